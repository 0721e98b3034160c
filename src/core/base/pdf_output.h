// The PDF switches of one document output, as the rules hand them to the print library's outputs.
#pragma once

#include <string>

namespace tvx {

// The PDF switches of one output; the page comes from the current printer at 300 dpi.
struct TPdfOutput {
  bool AsGraphics = false;
  bool AskForPath = false; // the save dialog chooses the file, proposing the given name
  std::string UsersPath;   // out: the file chosen in the save dialog
  // The PDF goes to a new file beside the chosen one (out: StagedPath), which the caller signs
  // into the chosen name and removes: a signing that does not happen leaves no file under it.
  bool Staged = false;
  std::string StagedPath;
  // The output's own progress window; a batch that shows its own turns it off.
  bool ShowProgress = true;
};

} // namespace tvx
