// The settings window's payments page.
#include "features/invoices/windows/payments/payments_settings_page.h"

#include "core/base/settings.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_table.h"
#include "ui/settings/settings_page_parts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

using namespace tvx::kit;
using namespace tvx::settings;

// Builds a settings page from a table that pairs check boxes with getters and setters of
// TMySettings. The constructor turns the table into widgets held in the page's members, and from
// then on a click on the first box makes UpdateControls enable or grey out everything below it.
TSettingsPagePayments* SettingsPagePayments = nullptr;

namespace {

// The box keeping the payments, then the payment modes two in a row below the note.
const std::vector<TFormGroup>& PaymentsPage() {
  using W = TSettingsPagePayments;
  using S = TMySettings;
  // The eleven modes alternate between these two places, so CBPaidInCash and CBAccountSettled
  // share a row and CBSkip, the eleventh, ends alone on the left. A mode inserted in the middle
  // swaps the side of those after it.
  constexpr TRowPlace left = TRowPlace::Indented;
  constexpr TRowPlace right = TRowPlace::NextColumn;
  // Built on the first call and then reused. It can outlive a page because it holds member
  // pointers, not widgets.
  static const std::vector<TFormGroup> groups{PageGroup(
      Into<&W::GBDefaultSettings>, "GBDefaultSettings",
      {Captioned(Into<&W::CBStorePaymentInformation>, "CBStorePaymentInformation",
                 CheckSetting(Field(&S::StorePaymentInformation, &S::SetStorePaymentInformation))),
       Captioned(Into<&W::LAutoPaid>, "LAutoPaid"),
       Captioned(Into<&W::CBPaidInCash>, "CBPaidInCash",
                 CheckSetting(Field(&S::PaidInCashAutoPaid, &S::SetPaidInCashAutoPaid)), left),
       Captioned(Into<&W::CBAccountSettled>, "CBAccountSettled",
                 CheckSetting(Field(&S::AccountSettledAutoPaid, &S::SetAccountSettledAutoPaid)), right),
       Captioned(Into<&W::CBCash>, "CBCash", CheckSetting(Field(&S::CashAutoPaid, &S::SetCashAutoPaid)), left),
       Captioned(Into<&W::CBAccount>, "CBAccount", CheckSetting(Field(&S::AccountAutoPaid, &S::SetAccountAutoPaid)),
                 right),
       Captioned(Into<&W::CBCard>, "CBCard", CheckSetting(Field(&S::CardAutoPaid, &S::SetCardAutoPaid)), left),
       Captioned(Into<&W::CBCashOnDelivery>, "CBCashOnDelivery",
                 CheckSetting(Field(&S::CashOnDeliveryAutoPaid, &S::SetCashOnDeliveryAutoPaid)), right),
       Captioned(Into<&W::CBCompensation>, "CBCompensation",
                 CheckSetting(Field(&S::CompensationAutoPaid, &S::SetCompensationAutoPaid)), left),
       Captioned(Into<&W::CBVoucher>, "CBVoucher", CheckSetting(Field(&S::VoucherAutoPaid, &S::SetVoucherAutoPaid)),
                 right),
       Captioned(Into<&W::CBCheckque>, "CBCheckque", CheckSetting(Field(&S::CheckqueAutoPaid, &S::SetCheckqueAutoPaid)),
                 left),
       Captioned(Into<&W::CBCredit>, "CBCredit", CheckSetting(Field(&S::CreditAutoPaid, &S::SetCreditAutoPaid)), right),
       Captioned(Into<&W::CBSkip>, "CBSkip", CheckSetting(Field(&S::SkipAutoPaid, &S::SetSkipAutoPaid)), left),
       Captioned(Into<&W::LAutoPaidNote>, "LAutoPaidNote")},
      kIndentedThreeColumns)};
  return groups;
}

} // namespace

TSettingsPagePayments::TSettingsPagePayments(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPagePayments");
  BuildPage(PaymentsPage());
  // Must follow BuildPage, as the label pointers are read here and the box's pointer on the next
  // line.
  WrapNotes({LAutoPaid, LAutoPaidNote});
  OnClick(CBStorePaymentInformation, [this] { UpdateControls(); });
}

// Works from the box on screen, not the stored setting. Disabling leaves the check marks as they
// are, so ticking the box again brings back the same choices.
void TSettingsPagePayments::UpdateControls() {
  const bool kept = CBStorePaymentInformation->isChecked();
  // A mode added to the table must be listed here too, or it stays enabled.
  // CBStorePaymentInformation is left out because, once disabled, it could not be ticked again.
  // The list type is spelled out since labels and check boxes have different pointer types.
  for (QWidget* control : std::initializer_list<QWidget*>{LAutoPaid, CBPaidInCash, CBAccountSettled, CBCash, CBAccount,
                                                          CBCard, CBCashOnDelivery, CBCompensation, CBVoucher,
                                                          CBCheckque, CBCredit, CBSkip, LAutoPaidNote})
    control->setEnabled(kept);
}
