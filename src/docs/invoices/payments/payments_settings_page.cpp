// The settings window's payments page.
#include "docs/invoices/payments/payments_settings_page.h"

#include "base/settings.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_table.h"
#include "gui/settings/settings_page_parts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::settings;

// Builds the payments page, a main check box above eleven boxes for the payment modes, and ties
// each box to a setting. The constructor creates the controls under fixed names, and Table pairs
// the same names with getters and setters of TMySettings, so a name must match in both places.
// UpdateControls lets the main box enable or disable the rest.
TSettingsPagePayments* SettingsPagePayments = nullptr;

TSettingsPagePayments::TSettingsPagePayments(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPagePayments", DesignText(this, "SettingsPagePayments"));
  GBDefaultSettings = MakeControl<QGroupBox>(this, "GBDefaultSettings");
  QWidget* g = GBDefaultSettings;
  auto check = [g](const char* name) { return MakeControl<QCheckBox>(g, name); };
  CBStorePaymentInformation = check("CBStorePaymentInformation");
  LAutoPaid = MakeNote(this, g, "LAutoPaid");
  CBPaidInCash = check("CBPaidInCash");
  CBAccountSettled = check("CBAccountSettled");
  CBCash = check("CBCash");
  CBAccount = check("CBAccount");
  CBCard = check("CBCard");
  CBCashOnDelivery = check("CBCashOnDelivery");
  CBCompensation = check("CBCompensation");
  CBVoucher = check("CBVoucher");
  CBCheckque = check("CBCheckque");
  CBCredit = check("CBCredit");
  CBSkip = check("CBSkip");
  LAutoPaidNote = MakeNote(this, g, "LAutoPaidNote");

  auto* grid = new QGridLayout(GBDefaultSettings);
  grid->addWidget(CBStorePaymentInformation, 0, 0, 1, 3);
  grid->addWidget(LAutoPaid, 1, 0, 1, 3);
  // The order here is the order on the page, filled row by row with two boxes in each.
  const QCheckBox* modes[] = {CBPaidInCash,   CBAccountSettled, CBCash,     CBAccount, CBCard, CBCashOnDelivery,
                              CBCompensation, CBVoucher,        CBCheckque, CBCredit,  CBSkip};
  int index = 0;
  for (const QCheckBox* box : modes) {
    // Box 0 goes to row 2, column 1; box 3 to row 3, column 2; box 10 stands alone in row 7. The
    // cast is needed because the layout takes a non-const widget.
    grid->addWidget(const_cast<QCheckBox*>(box), 2 + index / 2, 1 + index % 2);
    ++index;
  }
  // With index at 11, rounding up gives row 2 + 12 / 2 = 8. Plain index / 2 would give row 7 and
  // put the note over the last box.
  grid->addWidget(LAutoPaidNote, 2 + (index + 1) / 2, 0, 1, 3);
  // No mode box stands in column 0, so its minimum width indents them below the main box; column 2
  // takes the spare width.
  grid->setColumnMinimumWidth(0, 16);
  grid->setColumnStretch(2, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBDefaultSettings);
  layout->addStretch(1);
  OnClick(CBStorePaymentInformation, [this] { UpdateControls(); });
}

const TSettingsTable& TSettingsPagePayments::Table() const {
  using S = TMySettings;
  // Built once and shared by all instances of the page, which works because the rows refer to
  // controls by name and not by pointer.
  static const TSettingsTable table{
      CheckRow("CBStorePaymentInformation", Field(&S::StorePaymentInformation, &S::SetStorePaymentInformation)),
      CheckRow("CBPaidInCash", Field(&S::PaidInCashAutoPaid, &S::SetPaidInCashAutoPaid)),
      CheckRow("CBAccountSettled", Field(&S::AccountSettledAutoPaid, &S::SetAccountSettledAutoPaid)),
      CheckRow("CBCash", Field(&S::CashAutoPaid, &S::SetCashAutoPaid)),
      CheckRow("CBAccount", Field(&S::AccountAutoPaid, &S::SetAccountAutoPaid)),
      CheckRow("CBCard", Field(&S::CardAutoPaid, &S::SetCardAutoPaid)),
      CheckRow("CBCashOnDelivery", Field(&S::CashOnDeliveryAutoPaid, &S::SetCashOnDeliveryAutoPaid)),
      CheckRow("CBCompensation", Field(&S::CompensationAutoPaid, &S::SetCompensationAutoPaid)),
      CheckRow("CBVoucher", Field(&S::VoucherAutoPaid, &S::SetVoucherAutoPaid)),
      CheckRow("CBCheckque", Field(&S::CheckqueAutoPaid, &S::SetCheckqueAutoPaid)),
      CheckRow("CBCredit", Field(&S::CreditAutoPaid, &S::SetCreditAutoPaid)),
      CheckRow("CBSkip", Field(&S::SkipAutoPaid, &S::SetSkipAutoPaid)),
  };
  return table;
}

void TSettingsPagePayments::UpdateControls() {
  // The main box is not in the list below, or clearing it would lock the user out. Disabling keeps
  // the ticks, so they reappear unchanged when it is ticked again.
  const bool kept = CBStorePaymentInformation->isChecked();
  for (QWidget* control : std::initializer_list<QWidget*>{LAutoPaid, CBPaidInCash, CBAccountSettled, CBCash, CBAccount,
                                                          CBCard, CBCashOnDelivery, CBCompensation, CBVoucher,
                                                          CBCheckque, CBCredit, CBSkip, LAutoPaidNote})
    control->setEnabled(kept);
}
