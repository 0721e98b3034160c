// The settings window's vindication page.
#include "docs/other/vindication/vindication_settings_page.h"

#include "base/locale_conv.h"
#include "base/settings.h"
#include "docs/other/vindicationframes/requested_payment_date_mode_frame.h"
#include "docs/shared/windows/payment_frames.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_table.h"
#include "gui/settings/settings_page_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::settings;

// Builds the settings page for reminders, interest notes and the interest rate, and moves its
// values to and from the settings. The Make functions create the controls, LayOutVindicationPage
// places them, and Table() ties each stored control to a settings field by the control's name.
// Changes in the timing lists, the payment mode or the rate buttons lead to UpdateControls, which
// asks VindicationLayout what to show or enable. That function and the two interest mode
// conversions work on plain values, without widgets.
TSettingsPageVindication* SettingsPageVindication = nullptr;

namespace {

constexpr int kMaxReminderCounter = 100;
constexpr int kMaxInterestNoteCounter = 10000;
// Both directions of a timing row check against this bound, so a new item in the lists needs a
// higher value here.
constexpr int kTimings = 4; // a date, days, weeks, months

// A timing list's item of its field 0 to 3 (another value leaves the list), and back (no item
// keeps the field).
TSettingsRow TimingRow(const char* control, TField<int32_t> field) {
  // The field's getter and setter are captured by value, so the row does not depend on the
  // caller's argument. The casts below are unchecked: the named control must be a combo box.
  return {control,
          [field](QWidget& c, const TMySettings& s) {
            const int32_t timing = (s.*field.Get)();
            // A stored 2 selects the third item; a stored 7 fails the test and leaves the
            // selection alone.
            if (timing >= 0 && timing < kTimings) static_cast<QComboBox&>(c).setCurrentIndex(timing);
          },
          [field](QWidget& c, TMySettings& s) {
            const int item = static_cast<QComboBox&>(c).currentIndex();
            // With nothing selected the index is -1, so the setter is not called and the stored
            // value survives the save.
            if (item >= 0 && item < kTimings) (s.*field.Set)(item);
          }};
}

// An empty selection counts as 0. Casting its index of -1 directly would give 4294967295, which
// matches no timing.
uint32_t TimingOf(const QComboBox& list) {
  return list.currentIndex() < 0 ? 0 : static_cast<uint32_t>(list.currentIndex());
}

// A hidden counter leaves its place in the row to the timing list.
QHBoxLayout* TimingRow(QSpinBox* counter, QComboBox* timing) {
  // The row is made without a parent; the grid takes ownership when the caller adds it with
  // addLayout.
  auto* row = new QHBoxLayout;
  row->addWidget(counter);
  row->addWidget(timing, 1);
  return row;
}

// The reminders' and interest notes' payment terms.
void MakeSettlementsGroup(TSettingsPageVindication& w) {
  // The names given to the controls are also the keys of the rows in Table(), so renaming a
  // control means changing its row as well.
  w.GBVindicationSettlements = CaptionedControl<QGroupBox>(&w, &w, "GBVindicationSettlements");
  QWidget* s = w.GBVindicationSettlements;
  w.LReminderAppointedDateCounter = CaptionedControl<QLabel>(&w, s, "LReminderAppointedDateCounter");
  w.UDReminderAppointedDateCounter =
      MakeCounter(s, "UDReminderAppointedDateCounter", "EReminderAppointedDateCounter", 0, kMaxReminderCounter);
  w.CBReminderAppointedDateTiming = CaptionedControl<QComboBox>(&w, s, "CBReminderAppointedDateTiming");
  w.ReminderRequestedPaymentDateModeFrame =
      Named(new TRequestedPaymentDateModeFrame(s), "ReminderRequestedPaymentDateModeFrame");
  w.LInterestNotePaymentTerms = CaptionedControl<QLabel>(&w, s, "LInterestNotePaymentTerms");
  w.LInterestNotePaymentMode = CaptionedControl<QLabel>(&w, s, "LInterestNotePaymentMode");
  w.InterestNotePaymentModeFrame = Named(new TPaymentModeFrame(s), "InterestNotePaymentModeFrame");
  w.LInterestNotePaymentTiming = CaptionedControl<QLabel>(&w, s, "LInterestNotePaymentTiming");
  // This counter starts at 1, while the reminder's counter above also allows 0.
  w.UDInterestNotePaymentCounter =
      MakeCounter(s, "UDInterestNotePaymentCounter", "EInterestNotePaymentCounter", 1, kMaxInterestNoteCounter);
  w.CBInterestNotePaymentTiming = CaptionedControl<QComboBox>(&w, s, "CBInterestNotePaymentTiming");
}

// The place of issue and the reminders' serial number.
void MakePrintingGroup(TSettingsPageVindication& w) {
  w.GBVindicationPrinting = CaptionedControl<QGroupBox>(&w, &w, "GBVindicationPrinting");
  QWidget* p = w.GBVindicationPrinting;
  w.LVindicationPlaceOfIssue = CaptionedControl<QLabel>(&w, p, "LVindicationPlaceOfIssue");
  w.EVindicationPlaceOfIssue = MakeControl<QLineEdit>(p, "EVindicationPlaceOfIssue");
  w.CBReminderHideSerialNo = CaptionedControl<QCheckBox>(&w, p, "CBReminderHideSerialNo");
}

// The interest rate: one rate, each customer's own, or the statutory rates.
void MakeInterestRateGroup(TSettingsPageVindication& w) {
  w.GBVindicationInterestRate = CaptionedControl<QGroupBox>(&w, &w, "GBVindicationInterestRate");
  QWidget* r = w.GBVindicationInterestRate;
  w.RBVindicationSingleInterestRate = CaptionedControl<QRadioButton>(&w, r, "RBVindicationSingleInterestRate");
  w.EVindicationSingleInterestRate = MakeControl<QLineEdit>(r, "EVindicationSingleInterestRate");
  w.EVindicationSingleInterestRate->setMaximumWidth(80);
  w.LVindicationSingleInterestRate = CaptionedControl<QLabel>(&w, r, "LVindicationSingleInterestRate");
  w.RBVindicationIndividualInterestRates =
      CaptionedControl<QRadioButton>(&w, r, "RBVindicationIndividualInterestRates");
  w.RBVindicationAutoInterestRate = CaptionedControl<QRadioButton>(&w, r, "RBVindicationAutoInterestRate");
}

// The three groups' grids, one above the other.
void LayOutVindicationPage(TSettingsPageVindication& w) {
  auto* settlements = new QGridLayout(w.GBVindicationSettlements);
  settlements->addWidget(w.LReminderAppointedDateCounter, 0, 0);
  settlements->addLayout(TimingRow(w.UDReminderAppointedDateCounter, w.CBReminderAppointedDateTiming), 0, 1);
  settlements->addWidget(w.ReminderRequestedPaymentDateModeFrame, 1, 1);
  // The heading spans both columns; the mode and timing rows below it use one column for the label
  // and one for the control.
  settlements->addWidget(w.LInterestNotePaymentTerms, 2, 0, 1, 2);
  settlements->addWidget(w.LInterestNotePaymentMode, 3, 0);
  settlements->addWidget(w.InterestNotePaymentModeFrame, 3, 1);
  settlements->addWidget(w.LInterestNotePaymentTiming, 4, 0);
  settlements->addLayout(TimingRow(w.UDInterestNotePaymentCounter, w.CBInterestNotePaymentTiming), 4, 1);
  settlements->setColumnStretch(1, 1);
  auto* printing = new QGridLayout(w.GBVindicationPrinting);
  AddLabelledRows(printing, {{w.LVindicationPlaceOfIssue, w.EVindicationPlaceOfIssue}});
  // The single labelled pair takes row 0, so the check box goes to row 1, under the edit. Another
  // labelled pair would need it moved further down.
  printing->addWidget(w.CBReminderHideSerialNo, 1, 1);
  printing->setColumnStretch(1, 1);
  auto* rate = new QGridLayout(w.GBVindicationInterestRate);
  auto* single = new QHBoxLayout;
  single->addWidget(w.RBVindicationSingleInterestRate);
  single->addWidget(w.EVindicationSingleInterestRate);
  single->addWidget(w.LVindicationSingleInterestRate);
  // The stretch takes the spare width, which keeps the button, the narrow edit and the label after
  // it together at the left.
  single->addStretch(1);
  rate->addLayout(single, 0, 0);
  rate->addWidget(w.RBVindicationIndividualInterestRates, 1, 0);
  rate->addWidget(w.RBVindicationAutoInterestRate, 2, 0);
  QVBoxLayout* layout = PageLayout(&w);
  layout->addWidget(w.GBVindicationSettlements);
  layout->addWidget(w.GBVindicationPrinting);
  layout->addWidget(w.GBVindicationInterestRate);
  // Spare height goes below the last group, so the groups stay at the top of a tall window.
  layout->addStretch(1);
}

} // namespace

TSettingsPageVindication::TSettingsPageVindication(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageVindication", DesignText(this, "SettingsPageVindication"));
  MakeSettlementsGroup(*this);
  MakePrintingGroup(*this);
  MakeInterestRateGroup(*this);
  // The layout uses the pointers that the three Make calls set, so it must come after them.
  LayOutVindicationPage(*this);
  InterestNotePaymentModeFrame->OnChange = [this](TPaymentModeFrame*) { PaymentModeChanged(); };
  OnChange(CBReminderAppointedDateTiming, [this] { UpdateControls(); });
  OnChange(CBInterestNotePaymentTiming, [this] { UpdateControls(); });
  // Each of the three buttons needs the handler, since choosing either of the other two must
  // disable the single rate's edit.
  for (QRadioButton* button :
       {RBVindicationSingleInterestRate, RBVindicationIndividualInterestRates, RBVindicationAutoInterestRate})
    OnClick(button, [this] { UpdateControls(); });
}

const TSettingsTable& TSettingsPageVindication::Table() const {
  using S = TMySettings;
  // Built once and shared by later calls, so the rows hold control names and member pointers, not
  // the widgets of one page.
  static const TSettingsTable table{
      SpinRow("UDReminderAppointedDateCounter",
              Field(&S::ReminderAppointedDateCounter, &S::SetReminderAppointedDateCounter)),
      TimingRow("CBReminderAppointedDateTiming",
                Field(&S::ReminderAppointedDateTiming, &S::SetReminderAppointedDateTiming)),
      FrameRow("ReminderRequestedPaymentDateModeFrame", &TRequestedPaymentDateModeFrame::GetMode,
               &TRequestedPaymentDateModeFrame::SetMode,
               Field(&S::ReminderRequestedPaymentDateMode, &S::SetReminderRequestedPaymentDateMode)),
      FrameRow("InterestNotePaymentModeFrame", &TPaymentModeFrame::GetPaymentMode, &TPaymentModeFrame::SetPaymentMode,
               Field(&S::InterestNotePaymentMode, &S::SetInterestNotePaymentMode)),
      SpinRow("UDInterestNotePaymentCounter", Field(&S::InterestNotePaymentCounter, &S::SetInterestNotePaymentCounter)),
      TimingRow("CBInterestNotePaymentTiming", Field(&S::InterestNotePaymentTiming, &S::SetInterestNotePaymentTiming)),
      TextRow("EVindicationPlaceOfIssue", Field(&S::VindicationPlaceOfIssue, &S::SetVindicationPlaceOfIssue),
              TTrim::Trimmed),
      CheckRow("CBReminderHideSerialNo", Field(&S::ReminderHideSerialNo, &S::SetReminderHideSerialNo)),
      OptionRow(
          "GBVindicationInterestRate",
          {"RBVindicationSingleInterestRate", "RBVindicationIndividualInterestRates", "RBVindicationAutoInterestRate"},
          &InterestModeTicks, &StoredInterestMode, Field(&S::VindicationInterestMode, &S::SetVindicationInterestMode)),
      // Stored whatever the mode.
      {"EVindicationSingleInterestRate",
       [](QWidget& c, const S& s) {
         static_cast<QLineEdit&>(c).setText(QString::fromStdString(PercentToStr(s.VindicationSingleInterestRate())));
       },
       [](QWidget& c, S& s) {
         // The text is trimmed before it is converted, so spaces around the number do not reach
         // StrToPercent.
         s.SetVindicationSingleInterestRate(StrToPercent(static_cast<QLineEdit&>(c).text().trimmed().toStdString()));
       }},
  };
  return table;
}

// Reads the current state of the controls, not the stored settings, so the page follows choices
// that are not saved yet. It only shows, hides and enables; no value is changed, and a hidden
// counter keeps its number.
void TSettingsPageVindication::UpdateControls() {
  const TVindicationLayout rules =
      VindicationLayout({TimingOf(*CBReminderAppointedDateTiming), InterestNotePaymentModeFrame->GetPaymentMode(),
                         TimingOf(*CBInterestNotePaymentTiming), RBVindicationSingleInterestRate->isChecked()});
  EVindicationSingleInterestRate->setEnabled(rules.SingleRateEnabled);
  LVindicationSingleInterestRate->setEnabled(rules.SingleRateEnabled);
  ReminderRequestedPaymentDateModeFrame->SetEnabled(rules.DateModeEnabled);
  UDReminderAppointedDateCounter->setVisible(rules.ReminderCounterVisible);
  UDInterestNotePaymentCounter->setVisible(rules.InterestCounterVisible);
  CBInterestNotePaymentTiming->setVisible(rules.InterestTimingVisible);
  LInterestNotePaymentTiming->setVisible(rules.InterestTimingVisible);
}

namespace tvx::settings {

// The reminder part depends on its timing alone, the interest note part on payment mode first and
// timing second. Payment mode 1 with a date shows the timing list without the counter, with days
// it shows both, and payment mode 2 hides both whatever the timing.
TVindicationLayout VindicationLayout(const TVindicationStates& states) {
  TVindicationLayout layout;
  layout.SingleRateEnabled = states.SingleRate;
  layout.DateModeEnabled = states.ReminderTiming != kTimingDate;
  layout.ReminderCounterVisible = states.ReminderTiming != kTimingDate;
  // Payment modes other than 0 and 1 have no timing to set, so the list, its label and the counter
  // disappear together.
  const bool settled = states.InterestNotePaymentMode == 0 || states.InterestNotePaymentMode == 1;
  layout.InterestTimingVisible = settled;
  layout.InterestCounterVisible = settled && states.InterestNoteTiming != kTimingDate;
  return layout;
}

// Mode 2 gives false, true, false. A value outside 1 to 3 ticks nothing.
TOptionTicks InterestModeTicks(int32_t mode) { return {mode == 1, mode == 2, mode == 3}; }

// The reverse of InterestModeTicks. With nothing ticked the stored value is returned, so an
// unknown mode such as 5 shows no tick and is saved as 5 again.
int32_t StoredInterestMode(const TOptionTicks& ticks, int32_t stored) {
  if (ticks.First) return 1;
  if (ticks.Second) return 2;
  if (ticks.Third) return 3;
  return stored;
}

} // namespace tvx::settings
