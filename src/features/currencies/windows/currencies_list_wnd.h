// TCurrenciesListWnd: the company's currencies (select 22), edited one at a time in the currency
// editor, their exchange rates updated from the national bank's tables for a chosen day, or the
// built-in currency table restored.
#pragma once

#include "ui/lists/base/object_list_base_wnd.h"

class QMenu;
class QPushButton;
class TListSearchFrame;

namespace tvx {
class IPrompter;
} // namespace tvx

class TCurrenciesListWnd : public TObjectListBaseWnd {
  Q_OBJECT

public:
  explicit TCurrenciesListWnd(QWidget* owner = nullptr);

  void OnShellLoaded() override;
  void OpenSelectedObject() override;
  void UpdateActions() override;
  virtual void UpdateCaption();
  void AUpdateExecute();
  void ARestoreExecute();
  void SetPrompter(tvx::IPrompter& prompter) { FPrompter = &prompter; }

  QPushButton* BMenu;
  QPushButton* BUpdate;
  QPushButton* BClose;
  TListSearchFrame* SearchPanel;
  QMenu* PopupMenu;
  QAction* AUpdate;
  QAction* ARestore;
  // The presses of "Menu..." in this run (the second shows the context-menus hint).
  static int FMenuClicks;

private:
  void BMenuClick();
  // The list, the dictionary of the editable lists and the currency table read anew, and the
  // storage file written.
  void CurrenciesChanged();

  tvx::IPrompter* FPrompter;
};

// The list window of the window manager, null until first opened.
extern TCurrenciesListWnd* CurrenciesListWnd;
// Opens the list through the window manager in its view mode.
void ShowCurrenciesList();
