// The settings window's vindication page.
#include "features/vindication/windows/vindication_settings_page.h"

#include "core/base/settings.h"
#include "features/documents/windows/payment_frames.h"
#include "features/vindication/windows/requested_payment_date_mode_frame.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_table.h"
#include "ui/settings/settings_page_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

using namespace tvx::kit;
using namespace tvx::settings;

// Edits the reminder, interest note, printing and interest rate settings through a table of form
// groups. The table's entries both lay out the controls and say how values move between them and
// TMySettings. The constructor builds the page from this table, then sets the counters' ranges and
// attaches the change handlers. By default these handlers end in UpdateControls, which passes the
// current choices to VindicationLayout and applies the answer as enabled and visible states.
TSettingsPageVindication* SettingsPageVindication = nullptr;

namespace {

constexpr int kMaxReminderCounter = 100;
constexpr int kMaxInterestNoteCounter = 10000;
constexpr int kTimings = 4; // a date, days, weeks, months

// A timing list's item of its field 0 to 3 (another value leaves the list), and back (no item
// keeps the field).
TSettingBinding TimingSetting(TField<int32_t> field) {
  // The first function goes from the settings to the list, the second from the list to the
  // settings. Both capture the field by value because they are called after this function has
  // returned.
  return {[field](QWidget& c, const TMySettings& s) {
            const int32_t timing = (s.*field.Get)();
            // A stored -1 or 4 fails this test, so the list stays on the item it had. The cast is
            // unchecked, so this binding may be attached to a combo box only.
            if (timing >= 0 && timing < kTimings) static_cast<QComboBox&>(c).setCurrentIndex(timing);
          },
          [field](QWidget& c, TMySettings& s) {
            const int item = static_cast<QComboBox&>(c).currentIndex();
            // With nothing selected currentIndex is -1, and the stored timing is kept rather than
            // overwritten.
            if (item >= 0 && item < kTimings) (s.*field.Set)(item);
          }};
}

uint32_t TimingOf(const QComboBox& list) {
  // Casting -1 straight to uint32_t would give 4294967295, so an empty selection is read as 0, the
  // same as the first item.
  return list.currentIndex() < 0 ? 0 : static_cast<uint32_t>(list.currentIndex());
}

using S = TMySettings;

// The reminders' and interest notes' payment terms, a counter and its timing list in a row (a
// hidden counter leaves its place to the list).
TFormGroup SettlementsGroup() {
  using W = TSettingsPageVindication;
  // The order of the entries counts: each timing list comes right after its counter, because
  // Beside puts it in the row already begun.
  return PageGroup(
      Into<&W::GBVindicationSettlements>, "GBVindicationSettlements",
      {Labelled(Into<&W::LReminderAppointedDateCounter>, "LReminderAppointedDateCounter",
                Into<&W::UDReminderAppointedDateCounter>, "UDReminderAppointedDateCounter",
                SpinSetting(Field(&S::ReminderAppointedDateCounter, &S::SetReminderAppointedDateCounter))),
       StretchedRow(Captioned(Into<&W::CBReminderAppointedDateTiming>, "CBReminderAppointedDateTiming",
                              TimingSetting(Field(&S::ReminderAppointedDateTiming, &S::SetReminderAppointedDateTiming)),
                              TRowPlace::Beside)),
       Plain(Into<&W::ReminderRequestedPaymentDateModeFrame>, "ReminderRequestedPaymentDateModeFrame",
             FrameSetting(&TRequestedPaymentDateModeFrame::GetMode, &TRequestedPaymentDateModeFrame::SetMode,
                          Field(&S::ReminderRequestedPaymentDateMode, &S::SetReminderRequestedPaymentDateMode)),
             TRowPlace::Indented),
       Captioned(Into<&W::LInterestNotePaymentTerms>, "LInterestNotePaymentTerms"),
       Labelled(Into<&W::LInterestNotePaymentMode>, "LInterestNotePaymentMode", Into<&W::InterestNotePaymentModeFrame>,
                "InterestNotePaymentModeFrame",
                FrameSetting(&TPaymentModeFrame::GetPaymentMode, &TPaymentModeFrame::SetPaymentMode,
                             Field(&S::InterestNotePaymentMode, &S::SetInterestNotePaymentMode))),
       Labelled(Into<&W::LInterestNotePaymentTiming>, "LInterestNotePaymentTiming",
                Into<&W::UDInterestNotePaymentCounter>, "UDInterestNotePaymentCounter",
                SpinSetting(Field(&S::InterestNotePaymentCounter, &S::SetInterestNotePaymentCounter))),
       StretchedRow(Captioned(Into<&W::CBInterestNotePaymentTiming>, "CBInterestNotePaymentTiming",
                              TimingSetting(Field(&S::InterestNotePaymentTiming, &S::SetInterestNotePaymentTiming)),
                              TRowPlace::Beside))});
}

// The interest rate: one rate (with its field and "%" beside it), each customer's own, or the
// statutory rates; a single column.
TFormGroup InterestRateGroup() {
  using W = TSettingsPageVindication;
  // The three radio buttons stand for one stored mode, so a single binding on the first button
  // serves them all and the other two carry none. The binding knows the buttons by name, so its
  // strings must stay equal to the names given to the buttons in this group.
  return PageGroup(
      Into<&W::GBVindicationInterestRate>, "GBVindicationInterestRate",
      {Captioned(Into<&W::RBVindicationSingleInterestRate>, "RBVindicationSingleInterestRate",
                 OptionSetting({"RBVindicationSingleInterestRate", "RBVindicationIndividualInterestRates",
                                "RBVindicationAutoInterestRate"},
                               &InterestModeTicks, &StoredInterestMode,
                               Field(&S::VindicationInterestMode, &S::SetVindicationInterestMode))),
       // Stored whatever the mode.
       Plain(Into<&W::EVindicationSingleInterestRate>, "EVindicationSingleInterestRate",
             PercentSetting(Field(&S::VindicationSingleInterestRate, &S::SetVindicationSingleInterestRate),
                            TNumberKind::InterestRate),
             TRowPlace::Beside),
       Captioned(Into<&W::LVindicationSingleInterestRate>, "LVindicationSingleInterestRate", {}, TRowPlace::Beside),
       Captioned(Into<&W::RBVindicationIndividualInterestRates>, "RBVindicationIndividualInterestRates"),
       Captioned(Into<&W::RBVindicationAutoInterestRate>, "RBVindicationAutoInterestRate")},
      TGroupColumns{1});
}

// The payment terms, the printing (the place of issue, the reminders' serial number), the rate.
const std::vector<TFormGroup>& VindicationPage() {
  using W = TSettingsPageVindication;
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The entries name members of the page class, not the controls of one page, so the same
  // table can serve every instance.
  static const std::vector<TFormGroup> groups{
      SettlementsGroup(),
      PageGroup(
          Into<&W::GBVindicationPrinting>, "GBVindicationPrinting",
          {Labelled(Into<&W::LVindicationPlaceOfIssue>, "LVindicationPlaceOfIssue", Into<&W::EVindicationPlaceOfIssue>,
                    "EVindicationPlaceOfIssue",
                    TextSetting(Field(&S::VindicationPlaceOfIssue, &S::SetVindicationPlaceOfIssue), TTrim::Trimmed)),
           Captioned(Into<&W::CBReminderHideSerialNo>, "CBReminderHideSerialNo",
                     CheckSetting(Field(&S::ReminderHideSerialNo, &S::SetReminderHideSerialNo)), TRowPlace::Indented)}),
      InterestRateGroup(),
  };
  return groups;
}

} // namespace

TSettingsPageVindication::TSettingsPageVindication(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageVindication");
  // This has to come before the lines below: the control pointers have no initial values in the
  // class, and the rest of the constructor dereferences them.
  BuildPage(VindicationPage());
  // A reminder may be due after 0 units, while the interest note's counter below starts at 1.
  SetUpCounter(UDReminderAppointedDateCounter, "EReminderAppointedDateCounter", 0, kMaxReminderCounter);
  SetUpCounter(UDInterestNotePaymentCounter, "EInterestNotePaymentCounter", 1, kMaxInterestNoteCounter);
  EVindicationSingleInterestRate->setMaximumWidth(80);
  // The call goes through the virtual PaymentModeChanged instead of straight to UpdateControls, so
  // a derived page can add its own reaction.
  InterestNotePaymentModeFrame->OnChange = [this](TPaymentModeFrame*) { PaymentModeChanged(); };
  OnChange(CBReminderAppointedDateTiming, [this] { UpdateControls(); });
  OnChange(CBInterestNotePaymentTiming, [this] { UpdateControls(); });
  // All three buttons are watched, since the single rate is left by clicking one of the other two.
  for (QRadioButton* button :
       {RBVindicationSingleInterestRate, RBVindicationIndividualInterestRates, RBVindicationAutoInterestRate})
    OnClick(button, [this] { UpdateControls(); });
}

void TSettingsPageVindication::UpdateControls() {
  // The rules are worked out from what the controls show now, not from the stored settings, so
  // choices not yet saved count as well. Nothing is remembered between calls, so the method can be
  // run again at any time.
  const TVindicationLayout rules =
      VindicationLayout({TimingOf(*CBReminderAppointedDateTiming), InterestNotePaymentModeFrame->GetPaymentMode(),
                         TimingOf(*CBInterestNotePaymentTiming), RBVindicationSingleInterestRate->isChecked()});
  // The rate and its label are only disabled, not hidden, so the entered rate stays readable while
  // another mode is chosen.
  EVindicationSingleInterestRate->setEnabled(rules.SingleRateEnabled);
  LVindicationSingleInterestRate->setEnabled(rules.SingleRateEnabled);
  ReminderRequestedPaymentDateModeFrame->SetEnabled(rules.DateModeEnabled);
  UDReminderAppointedDateCounter->setVisible(rules.ReminderCounterVisible);
  // The counter has a flag of its own, while the caption below shares the list's flag. Hiding just
  // the counter therefore leaves the caption and the list in view.
  UDInterestNotePaymentCounter->setVisible(rules.InterestCounterVisible);
  CBInterestNotePaymentTiming->setVisible(rules.InterestTimingVisible);
  LInterestNotePaymentTiming->setVisible(rules.InterestTimingVisible);
}
