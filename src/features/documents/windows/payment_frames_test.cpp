// The payment frames: the rows of both combos, the controls shown for each payment and timing
// mode, loading and storing the terms, and the due date typed or picked in the calendar.
#include "features/documents/windows/payment_frames.h"

#include "core/base/locale_conv.h"
#include "core/data/payment_terms.h"
#include "features/documents/rules/payment_rules.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/number_field.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qmdataspace;
using namespace tvx::docshared;
using namespace tvx::kit::testing;

namespace {

// Two tests check the row, mode and layout functions without a widget; the others drive a shown
// TPaymentTermsFrame tied to the fixture's one TPaymentTerms. All of those but the last start with
// Load, which puts four values into the terms and has the frame show them. They then act on the
// controls and read back either the controls or, after StoreTerms, the terms. Gtest builds a new
// fixture for each test, so no selection or date carries over from one to the next.
TEST(PaymentRules, RowsAndModesMapBothWays) {
  // The index is the row and the value its mode. The two part after row 4: row 5 is mode 8 and row
  // 8 is mode 5, so a row number must not be used as a mode. The loop reads kPaymentModeRows
  // entries, so a new row needs its mode here too.
  const uint32_t modes[] = {0, 1, 2, 3, 4, 8, 9, 10, 5, 6, 7};
  for (int row = 0; row < kPaymentModeRows; ++row) {
    EXPECT_EQ(PaymentModeOfRow(row), modes[row]) << row;
    EXPECT_EQ(RowOfPaymentMode(modes[row]), row) << row;
  }
  // No row and rows past the last read as mode 7. Row 10 gives 7 as well, so a 7 alone does not
  // tell whether a row is selected.
  for (int row : {-1, 11, 40}) EXPECT_EQ(PaymentModeOfRow(row), 7u) << row;
  // The other way has no fallback mode: 11 belongs to no row and gives -1.
  EXPECT_EQ(RowOfPaymentMode(11), -1);
  for (int row : {-1, 0, 4}) EXPECT_EQ(TimingModeOfRow(row), 0u) << row;
  EXPECT_EQ(TimingModeOfRow(3), 3u);
}

// The payment mode decides first: 4, 7 and 8 hide everything whatever the timing, so 7 with timing
// 1 has no counter although 0 with timing 1 has one. Where the timing is shown, modes 1 to 3 take
// the counter and the others the calendar; the unknown timing 9 is laid out like the fixed date 0.
TEST(PaymentRules, LayoutByPaymentAndTimingMode) {
  struct Case {
    uint32_t Payment, Timing;
    bool Timing_, Counter, Calendar;
  } cases[] = {{0, 0, true, false, true},   {1, 2, true, true, false},   {1, 3, true, true, false},
               {0, 1, true, true, false},   {4, 2, false, false, false}, {8, 0, false, false, false},
               {7, 1, false, false, false}, {1, 9, true, false, true}};
  for (const Case& c : cases) {
    const TPaymentTermsLayout l = PaymentTermsLayout(c.Payment, c.Timing);
    EXPECT_EQ(l.TimingShown, c.Timing_) << c.Payment << "/" << c.Timing;
    // The mode combo is long exactly when the timing is hidden, so this needs no column of its own
    // in the cases.
    EXPECT_EQ(l.LongModeCombo, !c.Timing_);
    EXPECT_EQ(l.CounterShown, c.Counter) << c.Payment << "/" << c.Timing;
    EXPECT_EQ(l.CalendarShown, c.Calendar) << c.Payment << "/" << c.Timing;
  }
  EXPECT_EQ(CounterUnitGap(23), 5);
  EXPECT_EQ(UnitCalendarGap(23), 2);
}

class PaymentFrames : public ::testing::Test {
protected:
  // The frame has to be shown and the events processed, because isVisible() is false for the
  // children of a hidden window and the geometry is settled only by the layout. The regional
  // settings come before any date is loaded, since the expected texts such as "20.05.2024" depend
  // on them.
  PaymentFrames() {
    SetRegionalSettings(TRegionalSettings{});
    Frame.resize(420, 50);
    Frame.PaymentTerms = &Terms;
    Frame.show();
    TGuiDriver::ProcessEvents();
  }
  // The calendar window is no member of the fixture, so it is freed here; the body runs while
  // Frame and Terms still exist.
  ~PaymentFrames() override { FreeCalendarWnd(); }

  // Sets all four values every time, so a second Load in the same test keeps nothing of the first
  // in the terms.
  void Load(uint32_t mode, uint32_t timing, int32_t count, TDateTime date) {
    Terms.Mode.SetValue(mode);
    Terms.TimingMode.SetValue(timing);
    Terms.Count.SetValue(count);
    Terms.Date.SetValue(date);
    Frame.LoadTerms();
    TGuiDriver::ProcessEvents();
  }
  // Reads the row's text rather than the current text, so it works whichever row is selected.
  std::string TimingRow0() const { return Frame.PaymentTimingFrame->CBPaymentTiming->itemText(0).toStdString(); }

  TGuiDriver Driver;
  TFakeServices Services;
  TPaymentTerms Terms;
  // Declared after Terms and so destroyed before it: the frame's PaymentTerms pointer stays valid
  // for the frame's whole life.
  TPaymentTermsFrame Frame;
};

// One frame takes the cases in turn, so each load must also undo what the one before it showed or
// hid: the voucher hides all the timing controls and the transfer after it brings the counter and
// the unit back.
TEST_F(PaymentFrames, LoadedTermsShowTheirControls) {
  const TDateTime due = EncodeDate(2024, 5, 20);
  struct Case {
    uint32_t Mode, Timing;
    int32_t Count;
    const char* ModeText;
    const char* UnitText;
    bool Counter, Calendar, Unit;
  } cases[] = {{8, 1, 3, "bon/voucher", nullptr, false, false, false},
               {1, 2, 14, "przelew", "tygodni", true, false, true},
               {0, 0, 1, "gotówka", "20.05.2024", false, true, true}};
  for (const Case& c : cases) {
    Load(c.Mode, c.Timing, c.Count, due);
    EXPECT_EQ(TGuiDriver::Text(Frame.CBPaymentMode), c.ModeText);
    EXPECT_EQ(Frame.UDPaymentTimingCounter->isVisible(), c.Counter) << c.Mode;
    EXPECT_EQ(Frame.PaymentMaturityFrame->isVisible(), c.Calendar) << c.Mode;
    EXPECT_EQ(Frame.PaymentTimingFrame->isVisible(), c.Unit) << c.Mode;
    EXPECT_EQ(Frame.LPaymentTiming->isVisible(), c.Unit) << c.Mode;
    // The voucher has no unit text to compare, as its unit combo is hidden.
    if (c.UnitText) {
      EXPECT_EQ(TGuiDriver::Text(Frame.PaymentTimingFrame->CBPaymentTiming), c.UnitText);
    }
    if (c.Counter) {
      EXPECT_EQ(Frame.UDPaymentTimingCounter->value(), c.Count);
      // counter, up-down, unit from left to right
      EXPECT_LT(Frame.UDPaymentTimingCounter->geometry().right(), Frame.PaymentTimingFrame->geometry().left());
    }
    if (c.Calendar) {
      EXPECT_LT(Frame.PaymentTimingFrame->geometry().right(), Frame.PaymentMaturityFrame->geometry().left());
    }
    // Storing straight after loading must change neither mode. For the voucher this means that
    // timing 1 survives although its controls are hidden.
    Frame.StoreTerms();
    EXPECT_EQ(Terms.Mode.Value(), c.Mode);
    EXPECT_EQ(Terms.TimingMode.Value(), c.Timing);
  }
}

TEST_F(PaymentFrames, CardHidesTheTimingAndWidensTheComboBackRestoresIt) {
  Load(1, 2, 14, EncodeDate(2024, 5, 20));
  int changes = 0;
  Frame.OnPaymentModeChange = [&](TPaymentTermsFrame* sender) {
    EXPECT_EQ(sender, &Frame);
    ++changes;
  };
  // Measured while the timing is shown; the combo must come back to exactly this width, not just
  // to a smaller one.
  const int narrow = Frame.CBPaymentMode->width();
  TGuiDriver::Choose(Frame.CBPaymentMode, QStringLiteral("płatność kartą"));
  EXPECT_FALSE(Frame.PaymentTimingFrame->isVisible());
  EXPECT_FALSE(Frame.UDPaymentTimingCounter->isVisible());
  EXPECT_FALSE(Frame.LPaymentTiming->isVisible());
  EXPECT_GT(Frame.CBPaymentMode->width(), narrow);
  TGuiDriver::Choose(Frame.CBPaymentMode, QStringLiteral("przelew"));
  // One call for each choice made in the combo. The handler was assigned after Load, so loading is
  // not counted.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Frame.CBPaymentMode->width(), narrow);
  EXPECT_TRUE(Frame.UDPaymentTimingCounter->isVisible());
  // Hiding the counter and the unit does not clear them: the 14 weeks loaded are there again.
  EXPECT_EQ(Frame.UDPaymentTimingCounter->value(), 14);
  EXPECT_EQ(TGuiDriver::Text(Frame.PaymentTimingFrame->CBPaymentTiming), "tygodni");
}

TEST_F(PaymentFrames, TimingChoiceRearrangesAndNotifies) {
  Load(1, 1, 7, EncodeDate(2024, 5, 20));
  int changes = 0;
  Frame.OnPaymentTimingChange = [&](TPaymentTermsFrame*) { ++changes; };
  // With a date loaded, row 0 carries that date as its text, so the fixed date is chosen by
  // "20.05.2024" and not by "data".
  TGuiDriver::Choose(Frame.PaymentTimingFrame->CBPaymentTiming, QStringLiteral("20.05.2024"));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(Frame.PaymentMaturityFrame->isVisible());
  EXPECT_FALSE(Frame.UDPaymentTimingCounter->isVisible());
}

TEST_F(PaymentFrames, CalendarButtonSetsTheDateOnlyOnOk) {
  Load(0, 0, 1, EncodeDate(2024, 5, 20));
  // The steps are handed over before the click, because the click opens a modal window and comes
  // back only once that is closed.
  Driver.ExpectModal<TCalendarWnd>([](TCalendarWnd& w) {
    EXPECT_EQ(w.Calendar->selectedDate(), QDate(2024, 5, 20));
    // Another date is picked before Cancel, so the check below shows that a real choice is
    // dropped.
    w.Calendar->setSelectedDate(QDate(2024, 6, 3));
    TGuiDriver::Click(w.BCancel);
  });
  TGuiDriver::Click(Frame.PaymentMaturityFrame->BChange);
  EXPECT_EQ(Terms.Date.Value(), EncodeDate(2024, 5, 20));
  EXPECT_EQ(TimingRow0(), "20.05.2024");
  Driver.ExpectModal<TCalendarWnd>([](TCalendarWnd& w) {
    w.Calendar->setSelectedDate(QDate(2024, 6, 3));
    TGuiDriver::Click(w.BOK);
  });
  TGuiDriver::Click(Frame.PaymentMaturityFrame->BChange);
  EXPECT_EQ(Terms.Date.Value(), EncodeDate(2024, 6, 3));
  EXPECT_EQ(TimingRow0(), "03.06.2024");
  EXPECT_EQ(Frame.PaymentTimingFrame->GetTimingMode(), 0u);
}

// A due date typed into the date field is the terms' fixed date once the field is left, and the
// timing's first row shows it; a text that is no date leaves the terms' date.
TEST_F(PaymentFrames, TypedDueDateIsTheTermsDate) {
  Load(1, 0, 1, EncodeDate(2024, 5, 20));
  QLineEdit* edit = Frame.PaymentMaturityFrame->EDate;
  EXPECT_EQ(edit->text().toStdString(), "20.05.2024");
  TGuiDriver::Clear(edit);
  TGuiDriver::Type(edit, QStringLiteral("3.6.2024"));
  Frame.StoreTerms(); // the window stores the terms before it saves, the focus still in the field
  EXPECT_EQ(Terms.Date.Value(), EncodeDate(2024, 6, 3));
  // The field is rewritten in the short date format: "3.6.2024" becomes "03.06.2024".
  EXPECT_EQ(edit->text().toStdString(), "03.06.2024");
  EXPECT_EQ(TimingRow0(), "03.06.2024");
  EXPECT_EQ(Terms.TimingMode.Value(), 0u);

  TGuiDriver::Clear(edit);
  // June has 30 days, so this text has the form of a date without being one.
  TGuiDriver::Type(edit, QStringLiteral("31.06.2024"));
  EXPECT_FALSE(tvx::kit::NumberFieldTakesText(edit)) << "the field refuses a text that is no date";
  Frame.StoreTerms();
  // The date kept is the 3 June stored above, not the 20 May first loaded.
  EXPECT_EQ(Terms.Date.Value(), EncodeDate(2024, 6, 3)) << "the terms keep their date";
  EXPECT_EQ(edit->text().toStdString(), "31.06.2024") << "the text typed is kept";
}

// With timing 0 the counter is hidden, so its value is set directly; StoreTerms writes it all the
// same and leaves the fixed date alone.
TEST_F(PaymentFrames, CounterIsStoredInDateModeToo) {
  Load(0, 0, 1, EncodeDate(2024, 5, 20));
  Frame.UDPaymentTimingCounter->setValue(30);
  Frame.StoreTerms();
  EXPECT_EQ(Terms.Count.Value(), 30);
  EXPECT_EQ(Terms.TimingMode.Value(), 0u);
  EXPECT_EQ(Terms.Date.Value(), EncodeDate(2024, 5, 20));
}

TEST_F(PaymentFrames, DocumentWithoutDueDateShowsTheFixedDateRowAgain) {
  Load(0, 0, 1, EncodeDate(2024, 5, 20));
  EXPECT_EQ(TimingRow0(), "20.05.2024");
  // Loaded over a document that had a date: unless row 0 gets its own text back, it would go on
  // showing 20.05.2024.
  Load(0, 0, 1, EmptyDate);
  EXPECT_EQ(TimingRow0(), "data");
  EXPECT_EQ(Frame.PaymentTimingFrame->GetTimingMode(), 0u);
}

TEST_F(PaymentFrames, SettersIgnoreValuesOutOfRangeAndNoRowReadsSkipAndFixedDate) {
  Frame.SetPaymentMode(1);
  Frame.SetPaymentMode(11);
  EXPECT_EQ(Frame.GetPaymentMode(), 1u);
  Frame.PaymentTimingFrame->SetTimingMode(2);
  Frame.PaymentTimingFrame->SetTimingMode(4);
  EXPECT_EQ(Frame.PaymentTimingFrame->GetTimingMode(), 2u);
  // Index -1 clears a Qt combo's selection. The two getters then differ: the payment mode reads 7
  // and the timing 0.
  Frame.CBPaymentMode->setCurrentIndex(-1);
  Frame.PaymentTimingFrame->CBPaymentTiming->setCurrentIndex(-1);
  EXPECT_EQ(Frame.GetPaymentMode(), 7u);
  EXPECT_EQ(Frame.PaymentTimingFrame->GetTimingMode(), 0u);
  Frame.SetReadOnly(true);
  EXPECT_TRUE(Frame.GetReadOnly());
  // Read-only is not the same as disabled: the timing frame stays enabled as a widget.
  EXPECT_TRUE(Frame.PaymentTimingFrame->isEnabled());

  TPaymentModeFrame mode;
  // A new mode frame starts on mode 0, so unlike the cleared combo above it does not read 7.
  EXPECT_EQ(mode.GetPaymentMode(), 0u);
  mode.SetPaymentMode(9);
  EXPECT_EQ(TGuiDriver::Text(mode.CBPaymentMode), "czek");
  mode.SetPaymentMode(12);
  EXPECT_EQ(mode.GetPaymentMode(), 9u);
}

} // namespace
