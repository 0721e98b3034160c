// The customers list's view dialog.
#include "features/customers/windows/customers_list_view_wnd.h"

#include "core/base/settings.h"
#include "features/customers/rules/customers_list_logic.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/window_catalog.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace tvx::kit;

// Lets the user switch the customer column view kept in the settings. RunCustomersViewDialog
// places the catalog's dialog and shows it modally, FormShow checks the button of the saved view,
// and BOKClick stores a changed choice. Callers learn only whether the view changed and read the
// view itself from the settings.
TCustomersListViewWnd::TCustomersListViewWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "CustomersListViewWnd");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  LHeader = MakeControl<QLabel>(this, "LHeader");
  RBBasic = MakeControl<QRadioButton>(this, "RBBasic");
  RBExtended = MakeControl<QRadioButton>(this, "RBExtended");
  RBBasic->setChecked(true);
  // BOK carries no result of its own: BOKClick decides between mrOk and mrCancel after looking at
  // the choice.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(LHeader);
  layout->addWidget(RBBasic);
  layout->addWidget(RBExtended);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(300, 120);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

void TCustomersListViewWnd::SetView(int32_t view) {
  if (view == tvx::customers::clvBasic) RBBasic->setChecked(true);
  if (view == tvx::customers::clvExtended) RBExtended->setChecked(true);
}

int32_t TCustomersListViewWnd::GetView() const {
  if (RBBasic->isChecked()) return tvx::customers::clvBasic;
  if (RBExtended->isChecked()) return tvx::customers::clvExtended;
  return 0;
}

void TCustomersListViewWnd::FormShow() { SetView(Settings().CustomersListView()); }

void TCustomersListViewWnd::BOKClick() {
  int32_t view = Settings().CustomersListView();
  // view goes in as the saved setting and comes back as the one to store. With basic saved and
  // RBBasic checked the answer is false, and nothing is written.
  if (!tvx::customers::AcceptChosenView(GetView(), view)) {
    SetModalResult(mrCancel);
    return;
  }
  Settings().SetCustomersListView(view);
  AppServices().SaveCompanySettings(/*silent=*/false);
  SetModalResult(mrOk);
}

bool RunCustomersViewDialog(QWidget* anchor) {
  auto* dialog = CatalogWindowAs<TCustomersListViewWnd>("TCustomersListViewWnd");
  if (!dialog || !anchor) return false;
  dialog->adjustSize();
  const QPoint topRight = anchor->mapToGlobal(QPoint(anchor->width(), 0));
  // Uses the width that adjustSize has just settled: with the anchor's right edge at 900 and a
  // dialog 320 wide, the left edge lands at 580.
  dialog->move(topRight.x() - dialog->frameGeometry().width(), topRight.y());
  TPopupParent popup(dialog, anchor);
  return dialog->ShowModal() == mrOk;
}
