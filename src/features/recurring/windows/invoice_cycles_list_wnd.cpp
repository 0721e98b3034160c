// The recurring invoices list and the creation dialog.
#include "features/recurring/windows/invoice_cycles_list_wnd.h"

#include "core/base/text_lookup.h"
#include "core/data/invoice_cycle.h"
#include "core/docrules/document_defaults.h"
#include "core/objects/object_types.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "features/recurring/windows/invoice_cycle_progress_wnd.h"
#include "features/recurring/windows/invoice_cycle_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/menus.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

using namespace tvx::kit;
using namespace Qmdataspace;

// Lists the stored recurring invoice definitions and starts the making of new ones and the cloning
// of old ones. For a new definition the creation dialog asks for the document family; on OK the
// base class's AddExternalObject is called, and GetExternalObject prepares a definition of the
// chosen kind for it. Cloning is left to the application services, after which the list is
// refreshed and the copy selected. The windows are registered by class name and shared through
// pointers that go back to null when a window is destroyed.
TInvoiceCyclesListWnd* InvoiceCyclesListWnd = nullptr;

namespace {

// Filled by SharedWindow on first use. Because the same dialog comes back each time, it remembers
// the last choice.
TInvoiceCycleCreateWnd* InvoiceCycleCreateWnd = nullptr;

} // namespace

TInvoiceCycleCreateWnd::TInvoiceCycleCreateWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "InvoiceCycleCreateWnd");
  auto* label = MakeControl<QLabel>(this, "LDocumentType");
  RBVAT = MakeControl<QRadioButton>(this, "RBVAT");
  RBMargin = MakeControl<QRadioButton>(this, "RBMargin");
  RBReceipt = MakeControl<QRadioButton>(this, "RBReceipt");
  // The default is set only here, at construction. Later openings show the choice made before.
  RBVAT->setChecked(true);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  SetCancelButton(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(label);
  for (QRadioButton* radio : {RBVAT, RBMargin, RBReceipt}) layout->addWidget(radio);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BOK);
  buttons->addWidget(BCancel);
  layout->addLayout(buttons);
  // Ties the dialog to the size its layout asks for, so it grows with longer texts and cannot be
  // resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Radio buttons with a common parent exclude each other, so the order of the tests does not
// matter. BNewClick does not look at the kind; GetExternalObject asks for it after the dialog has
// closed.
TDocumentKind TInvoiceCycleCreateWnd::GetDocumentKind() const {
  if (RBVAT->isChecked()) return dkVatInvoice;
  if (RBMargin->isChecked()) return dkMarginInvoice;
  if (RBReceipt->isChecked()) return dkReceipt;
  return dkNone;
}

TInvoiceCyclesListWnd::TInvoiceCyclesListWnd(QWidget* owner) : TObjectListBaseWndEx(owner) {
  SetFormDesign(this, "InvoiceCyclesListWnd");
  // The editor is fetched from the catalog by name, so the list opens the shared definition window
  // and does not own one.
  EditWnd = CatalogWindowAs<TObjectBaseWnd>("TInvoiceCycleWnd");
  ObjectType = otInvoiceCycle;
  Query->SetObjectType(ToNumber(siInvoiceCycles));

  CyclesActionList = new QObject(this);
  CyclesActionList->setObjectName(QStringLiteral("CyclesActionList"));
  AClone = MakeListAction(CyclesActionList, "AClone");
  OnClick(AClone, TCommandKind::Outputs, [this] { ACloneExecute(); });

  PopupMenu = MakeControl<QMenu>(this, "PopupMenu");
  // AOpen, ASelectAll and ADelete come from the base class; only AClone is made here.
  PopupMenu->addActions({AOpen, AClone});
  PopupMenu->addSeparator();
  PopupMenu->addActions({ASelectAll, ADelete});
  new TPaintMenu(PopupMenu, PopupMenu);

  TSelectResultFrame& frame = *SelectResultFrame;
  frame.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&frame, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu->popup(SelectResultFrame->mapToGlobal(at)); });
  frame.FIdColumn = kInvoiceCycleIdColumn;
  frame.FShowIdColumn = false;
  // The id column is hidden from the user, but it stays the frame's id column, by which rows are
  // found and selected.
  frame.FHiddenColumns.Include(kInvoiceCycleIdColumn);
  frame.FillColumnData(2, 4);
  frame.SetColumnWidths({0.5, 0.2, 0.15, 0.15});
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  QPalette palette = frame.List->palette();
  palette.setColor(QPalette::Text, QColor(0, 0, 128));
  frame.List->setPalette(palette);

  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("Panel2"));
  BNew = MakeControl<QPushButton>(panel, "BNew");
  BMenu = MakeControl<QPushButton>(panel, "BMenu");
  BClose = MakeControl<QPushButton>(panel, "BClose");
  auto* buttons = new QHBoxLayout(panel);
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(BNew);
  buttons->addWidget(BMenu);
  buttons->addStretch(1);
  buttons->addWidget(BClose);
  OnClick(BNew, TCommandKind::Acts, [this] { BNewClick(); });
  OnClick(BMenu, TCommandKind::Acts, [this] { BMenuClick(); });
  OnClick(BClose, TCommandKind::Acts, [this] { BCloseClick(); });

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(SelectResultFrame, 1);
  layout->addWidget(panel);
  SetClientSize(640, 420);
  // Called last, as it needs both the frame and AClone. With nothing selected yet, cloning starts
  // disabled.
  UpdateActions();
}

TInvoiceCyclesListWnd::~TInvoiceCyclesListWnd() {
  // Only the shared window clears the pointer; another instance, such as one made in a test,
  // leaves it alone.
  if (InvoiceCyclesListWnd == this) InvoiceCyclesListWnd = nullptr;
}

void TInvoiceCyclesListWnd::OnShellLoaded() {
  TObjectListBaseWndEx::OnShellLoaded();
  const std::string clone = GTL_LngStr("INVOICECYCLESLISTWND", "AClone");
  if (!clone.empty()) AClone->setText(QString::fromStdString(clone));
}

void TInvoiceCyclesListWnd::UpdateActions() {
  TObjectListBaseWndEx::UpdateActions();
  // Cloning needs exactly one source, so it is off both for an empty selection and for two or more
  // rows.
  if (AClone) AClone->setEnabled(SelectResultFrame->GetSelectedCount() == 1);
}

// A dialog set in CreateWnd comes first, then the one from the catalog, and last a private one
// owned by this list. BNewClick and GetExternalObject both come through here, so they see the same
// dialog and the same choice.
TInvoiceCycleCreateWnd& TInvoiceCyclesListWnd::CreateDialog() {
  if (CreateWnd) return *CreateWnd;
  if (auto* dialog = CatalogWindowAs<TInvoiceCycleCreateWnd>("TInvoiceCycleCreateWnd")) return *dialog;
  CreateWnd = new TInvoiceCycleCreateWnd(this);
  return *CreateWnd;
}

void TInvoiceCyclesListWnd::BNewClick() {
  TInvoiceCycleCreateWnd& dialog = CreateDialog();
  TPopupParent popup(&dialog, this);
  if (dialog.ShowModal() != mrOk) return;
  AddExternalObject();
}

TBasicDataObject* TInvoiceCyclesListWnd::GetExternalObject() {
  // Replaces, and so destroys, the definition prepared before. The returned pointer stays owned by
  // the list and is good only until the next call or the end of the list.
  FPrepared = std::make_unique<TInvoiceCycle>();
  const TDocumentKind kind = CreateDialog().GetDocumentKind();
  // The floor drops the time of day, so the template starts from a whole date. When the template
  // cannot be set up for the kind, null is returned.
  const bool made = tvx::rules::InitCycleTemplate(*FPrepared, kind, std::floor(KitNow()));
  return made ? FPrepared.get() : nullptr;
}

void TInvoiceCyclesListWnd::ACloneExecute() {
  // The action is disabled in this case too, but the method is public, and reading the first
  // selected id needs a selected row.
  if (SelectResultFrame->GetSelectedCount() != 1) return;
  const uint32_t id = tvx::kit::AppServices().CloneInvoiceCycle(SelectResultFrame->GetSelectedId(0), this);
  // Zero means that no copy was made, so the list and its selection stay as they are.
  if (id == 0) return;
  // The copy has no row until the list is read again, so the refresh has to come before the
  // selection.
  RefreshList();
  SelectResultFrame->SelectRowById(id);
  UpdateActions();
}

void TInvoiceCyclesListWnd::BMenuClick() { PopupAtControl(BMenu, PopupMenu); }
void TInvoiceCyclesListWnd::BCloseClick() { close(); }

void ShowInvoiceCyclesList() { XDI().ShowForm(&InvoiceCyclesListWnd, 0); }

namespace {

// The window of a shared pointer, made on first use; the pointer is cleared when the window goes.
template <class T>
QWidget* SharedWindow(T*& window) {
  if (!window) {
    window = new T();
    // The connection outlives this call and writes through the captured reference, so the argument
    // has to be a variable that lives as long as the program, never a local one. Once it is null
    // again, the next request makes a new window.
    QObject::connect(window, &QObject::destroyed, [&window] { window = nullptr; });
  }
  return window;
}

} // namespace

void RegisterRecurringInvoiceWindows() {
  RegisterWindowClass("TInvoiceCycleWnd", [] { return SharedWindow(InvoiceCycleWnd); });
  RegisterWindowClass("TInvoiceCycleCreateWnd", [] { return SharedWindow(InvoiceCycleCreateWnd); });
  RegisterWindowClass("TInvoiceCyclesListWnd", [] { return SharedWindow(InvoiceCyclesListWnd); });
}
