// The text of a prompt, from the GUI language.
#include "core/base/prompter.h"

#include "core/translation/translation.h"

namespace tvx {

std::string PromptText(const std::string& section, const std::string& key, const std::vector<std::string>& args) {
  // A stored "||" breaks the line, as in every text of the language files; it is turned into a
  // break before the arguments go in, so an argument's own "||" (a document's number) stays.
  std::string text = GTL_GetString(section, key, {}, 0);
  for (std::size_t at = text.find("||"); at != std::string::npos; at = text.find("||", at + 2))
    text.replace(at, 2, "\r\n");
  return GTL_SubstituteArgs(text, args, static_cast<int>(args.size()));
}

} // namespace tvx
