// TInvoiceCyclesListWnd: the list of the stored recurring invoice definitions, where they are
// made, opened, cloned and deleted; TInvoiceCycleCreateWnd: the choice of a new definition's
// document family.
#pragma once

#include "core/objects/document_kind.h"
#include "ui/kit/base_form.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <cstdint>
#include <memory>

class QMenu;
class QPushButton;
class QRadioButton;

namespace Qmdataspace {
class TInvoiceCycle;
} // namespace Qmdataspace

// The id column of select 74.
inline constexpr uint32_t kInvoiceCycleIdColumn = 1421;

class TInvoiceCycleCreateWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TInvoiceCycleCreateWnd(QWidget* owner = nullptr);

  // 1 for the VAT family, 9 the margin invoice, 7 the receipt, 0 none.
  virtual Qmdataspace::TDocumentKind GetDocumentKind() const;

  QRadioButton* RBVAT;
  QRadioButton* RBMargin;
  QRadioButton* RBReceipt;
  QPushButton* BOK;
  QPushButton* BCancel;
};

class TInvoiceCyclesListWnd : public TObjectListBaseWndEx {
  Q_OBJECT

public:
  explicit TInvoiceCyclesListWnd(QWidget* owner = nullptr);
  ~TInvoiceCyclesListWnd() override;

  void OnShellLoaded() override;
  TBasicDataObject* GetExternalObject() override;
  void UpdateActions() override;

  void BNewClick();
  void BMenuClick();
  void BCloseClick();
  void ACloneExecute();

  // The definition prepared last by "Nowy..."; null before.
  Qmdataspace::TInvoiceCycle* Prepared() const { return FPrepared.get(); }
  // The create dialog; the program-wide one unless set.
  TInvoiceCycleCreateWnd* CreateWnd = nullptr;

  QObject* CyclesActionList;
  QAction* AClone;
  QMenu* PopupMenu;
  QPushButton* BNew;
  QPushButton* BMenu;
  QPushButton* BClose;

private:
  TInvoiceCycleCreateWnd& CreateDialog();

  std::unique_ptr<Qmdataspace::TInvoiceCycle> FPrepared;
};

// The list window of the window manager, null until first opened.
extern TInvoiceCyclesListWnd* InvoiceCyclesListWnd;
// Opens the list through the window manager in its view mode.
void ShowInvoiceCyclesList();
// Registers "TInvoiceCyclesListWnd", "TInvoiceCycleWnd", "TInvoiceCycleCreateWnd" and
// "TInvoiceCycleProgressWnd" in the window catalog.
void RegisterRecurringInvoiceWindows();
