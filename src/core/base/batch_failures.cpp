// The messages after a batch output about the documents it did not put out.
#include "core/base/batch_failures.h"

#include "core/base/prompter.h"

namespace tvx {

// The brackets come only with a reason: name "A1" and reason "no file" give "A1 (no file)", while
// an empty reason gives "A1" alone.
std::string OutputFailure(const std::string& name, const std::string& reason) {
  return reason.empty() ? name : name + " (" + reason + ")";
}

std::string JoinedOutputNames(const std::vector<std::string>& names) {
  std::string joined;
  // The separator is put before a name, and only once the text holds something, so "A" and "B"
  // give "A, B" with no comma at either end.
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

void WarnFailedOutputs(IPrompter& prompter, const std::string& section, const std::vector<std::string>& names) {
  if (names.empty()) return;
  prompter.Warning(section, "CantPrintOrSaveSome", {JoinedOutputNames(names)});
}

void TellLeftOutputs(IPrompter& prompter, const std::string& section, const std::vector<std::string>& names) {
  if (names.empty()) return;
  prompter.Information(section, "PrintCancelled", {JoinedOutputNames(names)});
}

} // namespace tvx
