// The main window's commands that the features serve: a list shown in a list window of the
// feature's own class, or a window the feature opens itself. A feature module adds them to the
// program's table (services.Add(kListCommands, ...)); the main window enables and runs them.
#pragma once

#include "core/basics/entry_tables.h"
#include "ui/lists/base/xdi.h"

#include <functional>
#include <string>

class QWidget;

namespace tvx::lists {

struct TListCommand {
  std::string Action; // the main window's command ("AInvoiceList")
  // The list window's class and the variable holding its window; or null, and
  const TXDI::TFormClass* FormClass = nullptr;
  void* Variable = nullptr;
  // what the command opens itself above the main window.
  std::function<void(QWidget* mainWindow)> Open;
};
inline constexpr tvx::TEntryKey<TListCommand> kListCommands{"ListCommands"};

// The command showing the list in a window of class T kept in the variable.
template <class T>
TListCommand ListWindowCommand(std::string action, T** variable) {
  return {std::move(action), &TXDI::FormClassOf<T>(), variable, {}};
}
// The command opening what the function shows.
inline TListCommand OpeningCommand(std::string action, std::function<void(QWidget* mainWindow)> open) {
  return {std::move(action), nullptr, nullptr, std::move(open)};
}

// The command of that action added last; null when no feature serves it.
const TListCommand* FindListCommand(const std::string& action);

} // namespace tvx::lists
