// The bank account number dialog.
#include "ui/kit/account_wnd.h"

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;

// Builds the account number dialog and sets mrOk only for text that is not blank. EAccountChange
// enables or disables BOK as the text changes and runs again from FormShow, while BOKClick checks
// the text once more. FormClose turns every other result into mrCancel.
TAccountWnd::TAccountWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "AccountWnd");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  SetFormPosition(TPosition::poDesktopCenter);
  EAccount = MakeControl<QLineEdit>(this, "EAccount");
  // With mrNone the button brings no result of its own, which leaves the decision to BOKClick.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(EAccount);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(403, 75);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnChange(EAccount, [this] { EAccountChange(); });
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

void TAccountWnd::SetAccount(const std::string& account) { EAccount->setText(QString::fromStdString(account)); }

std::string TAccountWnd::GetAccount() const { return EAccount->text().trimmed().toStdString(); }

void TAccountWnd::EAccountChange() { BOK->setEnabled(!EAccount->text().trimmed().isEmpty()); }

void TAccountWnd::FormShow() {
  EAccountChange();
  EAccount->setFocus();
}

void TAccountWnd::BOKClick() {
  if (!EAccount->text().trimmed().isEmpty()) SetModalResult(mrOk);
}

// A close by the title bar arrives without mrOk and so reports mrCancel.
void TAccountWnd::FormClose(TCloseAction&) {
  if (ModalResult() != mrOk) SetModalResult(mrCancel);
}
