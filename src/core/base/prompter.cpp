// The text of a prompt, from the GUI language.
#include "core/base/prompter.h"

#include "core/translation/translation.h"

namespace tvx {

std::string PromptText(const std::string& section, const std::string& key, const std::vector<std::string>& args) {
  return GTL_GetString(section, key, args, static_cast<int>(args.size()));
}

} // namespace tvx
