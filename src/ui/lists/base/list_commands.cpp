// The main window's commands the features added: the one added last for an action.
#include "ui/lists/base/list_commands.h"

namespace tvx::lists {

const TListCommand* FindListCommand(const std::string& action) {
  const std::vector<const TListCommand*> commands = tvx::Entries().Of(kListCommands);
  for (auto it = commands.rbegin(); it != commands.rend(); ++it)
    if ((*it)->Action == action) return *it;
  return nullptr;
}

} // namespace tvx::lists
