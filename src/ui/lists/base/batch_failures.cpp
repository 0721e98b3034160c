// The one warning after a batch output about the documents it could not put out.
#include "ui/lists/base/batch_failures.h"

#include "ui/kit/prompter.h"

namespace tvx::lists {

void WarnFailedOutputs(tvx::IPrompter& prompter, const std::string& section, const std::vector<std::string>& names) {
  if (names.empty()) return;
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  prompter.Warning(section, "CantPrintOrSaveSome", {joined});
}

} // namespace tvx::lists
