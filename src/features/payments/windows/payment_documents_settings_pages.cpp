// The settings window's cash slips and transfer forms pages.
#include "features/payments/windows/payment_documents_settings_pages.h"

#include "core/base/settings.h"
#include "features/payments/windows/remittance_frames.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_table.h"
#include "ui/settings/settings_page_parts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

using namespace tvx::kit;
using tvx::settings::Captioned;
using tvx::settings::Field;
using tvx::settings::kIndentedColumns;
using tvx::settings::kOutgoingTransfer;
using tvx::settings::kPurposeForCustomer;
using tvx::settings::kThreeColumns;
using tvx::settings::Labelled;
using tvx::settings::PageGroup;
using tvx::settings::ReceiptOptionTicks;
using tvx::settings::RemittanceOptionTicks;
using tvx::settings::SetUpCounter;
using tvx::settings::StoredReceiptOption;
using tvx::settings::StoredRemittanceOption;
using tvx::settings::TField;
using tvx::settings::WrapNotes;

// Describes two settings pages as tables whose rows tie controls to getters and setters of the
// settings, and adds the rules a table cannot express. A constructor builds its page first,
// because the controls it then limits and connects are members that the table fills in. Clicks and
// type changes lead to UpdateControls, which disables the choices that do not apply. The radio
// buttons are shown and stored through the option functions at the end, which turn a number into
// ticks and back. Those functions touch no widget, so they can be tested without a window.
TSettingsPagePaymentReceipts* SettingsPagePaymentReceipts = nullptr;
TSettingsPageSlips* SettingsPageSlips = nullptr;

namespace {

constexpr int kMaxMargin = 1000; // millimetres
constexpr int kMaxCopies = 100;

using S = TMySettings;

// Printing the slip with its invoice, creating it with it and for which invoices.
const std::vector<TFormGroup>& PaymentReceiptsPage() {
  using W = TSettingsPagePaymentReceipts;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The first radio button's row carries the setting for the pair, naming both buttons and
  // nullptr for the absent third. The second button's row therefore has no setting; giving it one
  // would make two rows store the same option.
  static const std::vector<TFormGroup> groups{PageGroup(
      Into<&W::GBPaymentReceipt>, "GBPaymentReceipt",
      {Captioned(Into<&W::CBPaymentReceiptPrintWithParent>, "CBPaymentReceiptPrintWithParent",
                 CheckSetting(Field(&S::PaymentReceiptPrintWithParent, &S::SetPaymentReceiptPrintWithParent))),
       Captioned(Into<&W::CBPaymentReceiptAutoCreate>, "CBPaymentReceiptAutoCreate",
                 CheckSetting(Field(&S::PaymentReceiptAutoCreate, &S::SetPaymentReceiptAutoCreate))),
       Captioned(Into<&W::RBPaymentReceiptAutoCreatePaidInCash>, "RBPaymentReceiptAutoCreatePaidInCash",
                 OptionSetting({"RBPaymentReceiptAutoCreatePaidInCash", "RBPaymentReceiptAutoCreateAny", nullptr},
                               &ReceiptOptionTicks, &StoredReceiptOption,
                               Field(&S::PaymentReceiptAutoCreateOption, &S::SetPaymentReceiptAutoCreateOption)),
                 TRowPlace::Indented),
       Captioned(Into<&W::RBPaymentReceiptAutoCreateAny>, "RBPaymentReceiptAutoCreateAny", {}, TRowPlace::Indented),
       Captioned(Into<&W::LPaymentReceiptAutoCreate>, "LPaymentReceiptAutoCreate")},
      kIndentedColumns)};
  return groups;
}

// The remittance rows with the kinds of created forms, the forms' margins and copies.
const std::vector<TFormGroup>& SlipsPage() {
  using W = TSettingsPageSlips;
  using F = TRemittanceChoiceFrame;
  // The getter and setter are taken from TRemittanceChoiceFrame, so one helper serves the type,
  // purpose and payment mode rows alike.
  auto choice = [](TField<uint32_t> field) { return FrameSetting(&F::GetValue, &F::SetValue, field); };
  // Here too a single row holds the option setting, now for three buttons. The order of the names
  // must match First, Second and Third of the ticks, which stand for 1, 2 and 4; swapping two
  // names would store the wrong option.
  static const std::vector<TFormGroup> groups{
      PageGroup(
          Into<&W::GBRemittance>, "GBRemittance",
          {Labelled(Into<&W::LRemittanceType>, "LRemittanceType", Into<&W::RemittanceTypeFrame>, nullptr,
                    choice(Field(&S::RemittanceType, &S::SetRemittanceType))),
           Labelled(Into<&W::LRemittancePurpose>, "LRemittancePurpose", Into<&W::RemittancePurposeFrame>, nullptr,
                    choice(Field(&S::RemittancePurpose, &S::SetRemittancePurpose))),
           Labelled(Into<&W::LRemittancePaymentMode>, "LRemittancePaymentMode", Into<&W::RemittancePaymentModeFrame>,
                    nullptr, choice(Field(&S::RemittancePaymentMode, &S::SetRemittancePaymentMode))),
           Captioned(Into<&W::CBRemittancePrintWithParent>, "CBRemittancePrintWithParent",
                     CheckSetting(Field(&S::RemittancePrintWithParent, &S::SetRemittancePrintWithParent))),
           Captioned(Into<&W::CBRemittanceAutoCreate>, "CBRemittanceAutoCreate",
                     CheckSetting(Field(&S::RemittanceAutoCreate, &S::SetRemittanceAutoCreate))),
           Captioned(Into<&W::RBRemittanceAutoCreateTransfer>, "RBRemittanceAutoCreateTransfer",
                     OptionSetting({"RBRemittanceAutoCreateTransfer", "RBRemittanceAutoCreateCashOnDelivery",
                                    "RBRemittanceAutoCreateAny"},
                                   &RemittanceOptionTicks, &StoredRemittanceOption,
                                   Field(&S::RemittanceAutoCreateOption, &S::SetRemittanceAutoCreateOption)),
                     TRowPlace::Indented),
           Captioned(Into<&W::RBRemittanceAutoCreateCashOnDelivery>, "RBRemittanceAutoCreateCashOnDelivery", {},
                     TRowPlace::Indented),
           Captioned(Into<&W::RBRemittanceAutoCreateAny>, "RBRemittanceAutoCreateAny", {}, TRowPlace::Indented),
           Captioned(Into<&W::LAutoCreate>, "LAutoCreate")}),
      PageGroup(
          Into<&W::GBForms>, "GBForms",
          {Captioned(Into<&W::CBRemittancePrintOnForm>, "CBRemittancePrintOnForm",
                     CheckSetting(Field(&S::RemittancePrintOnForm, &S::SetRemittancePrintOnForm))),
           Captioned(Into<&W::LPrintOnOriginal>, "LPrintOnOriginal"),
           Labelled(Into<&W::LTransferTopMargin>, "LTransferTopMargin", Into<&W::UDTransferTopMargin>,
                    "UDTransferTopMargin", SpinSetting(Field(&S::RemittanceTop, &S::SetRemittanceTop))),
           Labelled(Into<&W::LTransferLeftMargin>, "LTransferLeftMargin", Into<&W::UDTransferLeftMargin>,
                    "UDTransferLeftMargin", SpinSetting(Field(&S::RemittanceLeft, &S::SetRemittanceLeft))),
           Labelled(Into<&W::LTransferCopyCount>, "LTransferCopyCount", Into<&W::UDTransferCopyCount>,
                    "UDTransferCopyCount", SpinSetting(Field(&S::RemittanceCopyCount, &S::SetRemittanceCopyCount)))},
          kThreeColumns),
  };
  return groups;
}

} // namespace

// --- cash slips ---------------------------------------------------------------------------------

TSettingsPagePaymentReceipts::TSettingsPagePaymentReceipts(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPagePaymentReceipts");
  BuildPage(PaymentReceiptsPage());
  WrapNotes({LPaymentReceiptAutoCreate});
  OnClick(CBPaymentReceiptAutoCreate, [this] { UpdateControls(); });
}

// The options matter only while slips are created automatically. Disabling a button leaves its
// tick alone, so clearing the box and ticking it again brings back the earlier choice.
void TSettingsPagePaymentReceipts::UpdateControls() {
  const bool options = CBPaymentReceiptAutoCreate->isChecked();
  RBPaymentReceiptAutoCreatePaidInCash->setEnabled(options);
  RBPaymentReceiptAutoCreateAny->setEnabled(options);
}

// --- transfer forms -----------------------------------------------------------------------------

TSettingsPageSlips::TSettingsPageSlips(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageSlips");
  BuildPage(SlipsPage());
  SetUpCounter(UDTransferTopMargin, "ETransferTopMargin", 0, kMaxMargin);
  SetUpCounter(UDTransferLeftMargin, "ETransferLeftMargin", 0, kMaxMargin);
  // Unlike the margins, the copies start at 1, so zero copies cannot be entered.
  SetUpCounter(UDTransferCopyCount, "ETransferCopyCount", 1, kMaxCopies);
  WrapNotes({LAutoCreate, LPrintOnOriginal});
  // A new type does not go straight to UpdateControls, because it may have to reset the purpose as
  // well.
  RemittanceTypeFrame->OnChange = [this](TRemittanceChoiceFrame&) { RemittanceTypeChanged(); };
  OnClick(CBRemittanceAutoCreate, [this] { UpdateControls(); });
}

// Works from what the controls show now and not from the stored settings, so a change counts
// before it is saved. With type 1 and the automatic creation box clear, the purpose frame and all
// three buttons are disabled.
void TSettingsPageSlips::UpdateControls() {
  const tvx::settings::TRemittanceEnabling rules =
      tvx::settings::RemittanceEnabling(RemittanceTypeFrame->GetValue(), CBRemittanceAutoCreate->isChecked());
  RemittancePurposeFrame->setEnabled(rules.Purpose);
  for (QRadioButton* button :
       {RBRemittanceAutoCreateTransfer, RBRemittanceAutoCreateCashOnDelivery, RBRemittanceAutoCreateAny})
    button->setEnabled(rules.Options);
}

// The purpose is reset along with the disabling of its frame, since the user could no longer
// correct a leftover value there. Going back to another type enables the frame again but leaves
// the purpose at 0; the earlier choice is not remembered.
void TSettingsPageSlips::RemittanceTypeChanged() {
  if (RemittanceTypeFrame->GetValue() == kOutgoingTransfer) RemittancePurposeFrame->SetValue(kPurposeForCustomer);
  UpdateControls();
}

namespace tvx::settings {

// One of the two buttons is ticked for any number: 2 gives {false, true, false}, while 0, 1 and 3
// give {true, false, false}. Third stays false because this page has no third button.
TOptionTicks ReceiptOptionTicks(int32_t option) { return {option != 2, option == 2, false}; }

// Reverses ReceiptOptionTicks for 1 and 2. An option of 3 does not survive the round trip: it is
// shown as the first button and so comes back as 1.
int32_t StoredReceiptOption(const TOptionTicks& ticks, int32_t stored) {
  if (ticks.First) return 1;
  if (ticks.Second) return 2;
  return stored;
}

// Compares whole values and does not test bits, as a bit test would tick both First and Second for
// 3.
TOptionTicks RemittanceOptionTicks(int32_t option) { return {option == 1, option == 2, option == 4}; }

// With 3 stored no button is ticked, and the fallback returns 3 again; without it, opening and
// saving the page would lose that option. Should several ticks be set, the order of the tests
// decides: {true, false, true} gives 1.
int32_t StoredRemittanceOption(const TOptionTicks& ticks, int32_t stored) {
  if (ticks.First) return 1;
  if (ticks.Second) return 2;
  if (ticks.Third) return 4;
  return stored;
}

// Each flag depends on one argument alone: type 0 without automatic creation gives {true, false},
// type 1 with it gives {false, true}.
TRemittanceEnabling RemittanceEnabling(uint32_t type, bool autoCreate) {
  return {type != kOutgoingTransfer, autoCreate};
}

} // namespace tvx::settings
