// The bank account number dialog.
#include "gui/kit/account_wnd.h"

#include "gui/kit/control_events.h"
#include "gui/kit/form_builder.h"

#include <QLineEdit>
#include <QPushButton>

using namespace tvx::kit;

// Asks for a bank account number in a small fixed-size dialog, filled by SetAccount and read by
// GetAccount, which trims the text. OK is available only while the trimmed text is not empty.
TAccountWnd::TAccountWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "AccountWnd", QStringLiteral("Numer rachunku bankowego"));
  SetBorderStyle(TBorderStyle::bsToolWindow);
  SetFormPosition(TPosition::poDesktopCenter);
  SetClientSize(403, 75);
  EAccount = MakeControl<QLineEdit>(this, "EAccount");
  EAccount->setGeometry(9, 9, 385, 23);
  // With mrNone the button does not close the dialog by itself; BOKClick does so after its own
  // check.
  BOK = MakeButton(this, this, "BOK", QStringLiteral("OK"), mrNone);
  BOK->setGeometry(238, 42, 75, 25);
  BCancel = MakeButton(this, this, "BCancel", QStringLiteral("Anuluj"), mrCancel);
  BCancel->setGeometry(319, 42, 75, 25);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnChange(EAccount, [this] { EAccountChange(); });
  OnClick(BOK, [this] { BOKClick(); });
}

void TAccountWnd::SetAccount(const std::string& account) { EAccount->setText(QString::fromStdString(account)); }

std::string TAccountWnd::GetAccount() const { return EAccount->text().trimmed().toStdString(); }

void TAccountWnd::EAccountChange() { BOK->setEnabled(!EAccount->text().trimmed().isEmpty()); }

void TAccountWnd::FormShow() {
  // Setting a text equal to the present one sends no change signal, so the button's state is
  // worked out here as well.
  EAccountChange();
  EAccount->setFocus();
}

void TAccountWnd::BOKClick() {
  if (!EAccount->text().trimmed().isEmpty()) SetModalResult(mrOk);
}

void TAccountWnd::FormClose(TCloseAction&) {
  // Closing by other means than OK, such as the title bar, counts as a cancel.
  if (ModalResult() != mrOk) SetModalResult(mrCancel);
}
