// The one warning after a batch output about the documents it could not put out.
#include "gui/lists/core/batch_failures.h"

#include "gui/kit/core/prompter.h"

namespace tvx::lists {

void WarnFailedOutputs(tvx::kit::IPrompter& prompter, const std::string& section,
                       const std::vector<std::string>& names) {
  if (names.empty()) return;
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  prompter.Warning(section, "CantPrintOrSaveSome", {joined});
}

} // namespace tvx::lists
