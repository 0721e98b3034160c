// TCustomersListWnd: the list of saved customers (select 16) with its filters, the customer
// editor for adding and opening, and a new document of any kind for the selected customer.
#pragma once

#include "ui/lists/base/object_list_base_wnd.h"

#include <vector>

class QMenu;
class QPushButton;
class TListFilterWnd;
class TListMultifilterWnd;
class TListSearchFrame;

namespace tvx::customers {
struct TNewDocumentAction;
} // namespace tvx::customers

class TCustomersListWnd : public TObjectListBaseWnd {
  Q_OBJECT

public:
  explicit TCustomersListWnd(QWidget* owner = nullptr);

  void OnShellLoaded() override;
  void UpdateActions() override;
  void RunQuery() override;
  virtual void UpdateCaption();
  // Issues the action's document for the one selected customer; nothing for another selection.
  virtual void NewDocumentForCustomer(const tvx::customers::TNewDocumentAction& action);
  virtual void ApplyView();

  QWidget* FiltersPanel;
  QWidget* NameFilterPanel;
  TListMultifilterWnd* NameFilter;
  QWidget* AddressFilterPanel;
  TListFilterWnd* AddressFilter;
  QWidget* NipFilterPanel;
  TListMultifilterWnd* NipFilter;
  QPushButton* BView;
  QWidget* Panel2;
  QPushButton* BAdd;
  QPushButton* BMenu;
  QPushButton* BClose;
  TListSearchFrame* SearchPanel;
  QMenu* PopupMenu;
  QMenu* popIssue = nullptr;
  // The new-document actions in the order of NewDocumentActions().
  std::vector<QAction*> NewDocumentActions;
  // The presses of "Menu..." in this run (the second shows the context-menus hint).
  static int FMenuClicks;

private:
  void MakeFilters();
  void BMenuClick();
  void BViewClick();
};

// The list window of the window manager, null until first opened.
extern TCustomersListWnd* CustomersListWnd;
// Opens the list through the window manager in its view mode.
void ShowCustomersList();
