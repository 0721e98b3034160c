// TProductsListWnd: the list of saved products (select 17) on three tabs (all, stock-managed,
// without stock), the product card for adding and opening, and a new document of almost any
// kind whose lines are the selected products.
#pragma once

#include "core/objects/document_kind.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <cstdint>
#include <vector>

class QMenu;
class QPushButton;
class QTabBar;

namespace tvx {
class IPrompter;
} // namespace tvx

class TProductsListWnd : public TObjectListBaseWnd {
  Q_OBJECT

public:
  explicit TProductsListWnd(QWidget* owner = nullptr);

  void OnShellLoaded() override;
  // Refused, with nothing deleted, while a selected product has a stock item.
  void DeleteSelectedObjects() override;
  void UpdateActions() override;
  void ApplyXDIMode() override;
  virtual void UpdateCaption();
  virtual void AfterRunQuery();
  virtual void BeforeRunQuery();
  // A document of the kind whose lines are the selected products, in selection order.
  virtual void NewDocumentFromSelected(Qmdataspace::TDocumentKind kind);
  virtual void ShowAllProducts();
  virtual void ShowStockManagedProducts();
  virtual void ShowNonStockManagedProducts();
  void ANewFiscalReceiptExecute();
  void SetPrompter(tvx::IPrompter& prompter) { FPrompter = &prompter; }

  QWidget* FiltersPanel;
  QTabBar* TabControl;
  QWidget* Panel2;
  QPushButton* BAdd;
  QPushButton* BMenu;
  QPushButton* BClose;
  TListSearchFrame* SearchPanel;
  QMenu* PopupMenu;
  QMenu* popIssue = nullptr;
  // The document actions in the order of ProductDocumentActions().
  std::vector<QAction*> DocumentActions;
  // Set while the window itself changes the tab.
  bool FTabChanging = false;
  // The presses of "Menu..." of every products list in this run (the second shows the hint).
  static int FMenuClicks;

private:
  void MakeIssueMenu();
  void SelectTab(int tab);
  void RBAllProductsClick();
  void BMenuClick();
  std::vector<uint32_t> SelectedIds() const;
  // The document of the selected products through the program's services; its stored id, 0 when none.
  uint32_t NewDocumentOfSelected(Qmdataspace::TDocumentKind kind);

  tvx::IPrompter* FPrompter;
};

// The list window of the window manager, null until first opened.
extern TProductsListWnd* ProductsListWnd;
// Opens the list through the window manager with the tab of the range (1 all, 2 stock-managed,
// 3 without stock); a list the modal manager keeps re-runs its query with that tab.
void ShowProductsList(int range);
