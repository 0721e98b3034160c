// The vindication dialogs and frames offscreen: the advanced dialog's enabling, Cancel and an
// unreadable rate, the text editor's default texts and trimming, and the choice frames' mappings.
#include "features/vindication/windows/vindication_dialogs.h"

#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/document_kinds.h"
#include "core/data/reminder.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/notemarkup/reminder_sample.h"
#include "features/currencies/windows/currency_frames.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

using namespace Qmdataspace;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::vindication::TAdvancedChange;

namespace {

// Drives the vindication dialogs and choice frames offscreen and checks both the widgets and what
// ends up in a reminder. The fixture fills Demand from the reminder sample as a payment demand
// before each test. A dialog is tested by registering a handler with ExpectModal before the call
// that opens it; the handler runs while the dialog is open and has to close it with OK or Cancel.
// What the handler did is then judged by the call's result and by Demand's vindication data. The
// frames need no modal run and are called directly.
class VindicationDialogs : public tvx::print::testing::TPrintingTest {
protected:
  // Qt widgets need an application object, so it is made before anything else.
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    tvx::print::testing::TPrintingTest::SetUp();
    tvx::notes::FillReminderSample(Demand, dkPaymentDemand, Settings().DemandTemplate());
  }

  TGuiDriver Driver;
  TReminder Demand;
};

// One dialog object goes through the whole test: cancelled, refused four times, accepted, then
// loaded by hand. Each stage starts from what the earlier one left in Demand.
TEST_F(VindicationDialogs, AdvancedDialogStoresOnOkOnlyAndRefusesAnUnreadableRate) {
  TVindicationAdvancedWnd wnd;
  tvx::testing::TScriptedPrompter prompter;
  wnd.Prompter = &prompter;
  // Cancel changes nothing.
  Driver.ExpectModal<TVindicationAdvancedWnd>([](TVindicationAdvancedWnd& w) {
    // The sample uses a rate for each record, so the single rate field stays disabled until its
    // radio button is chosen.
    EXPECT_TRUE(w.RBIndividualInterestRates->isChecked());
    EXPECT_FALSE(w.ESingleInterestRate->isEnabled());
    EXPECT_TRUE(w.CBHideSerialNo->isEnabled());
    TGuiDriver::Click(w.RBSingleInterestRate);
    EXPECT_TRUE(w.ESingleInterestRate->isEnabled());
    TGuiDriver::Click(w.BCancel);
  });
  // The handler switched the radio button before Cancel, so the unchanged mode shows that the
  // choice stayed in the dialog.
  EXPECT_FALSE(wnd.Edit(Demand));
  EXPECT_EQ(Demand.VindicationData()->InterestMode.Value(), uint32_t{imRecordRate});

  // A text that is no rate ("abc", two separators, a letter after the digits, a date) keeps the
  // dialog open with the error and stores no rate made of its digits; 7 then closes it as a mode
  // change.
  const QString refused[] = {QStringLiteral("abc"), QStringLiteral("1.5.0"), QStringLiteral("3,2x"),
                             QStringLiteral("15.01.2026")};
  // Each refused text must raise the error once. Done() at the end fails the test if an expected
  // prompt did not come.
  for (std::size_t i = 0; i < std::size(refused); ++i)
    prompter.Expect(TPromptKind::Error, "VINDICATIONADVANCEDWND", "InvalidInterestRateError");
  const double rateBefore = Demand.VindicationData()->InterestRate.Value();
  Driver.ExpectModal<TVindicationAdvancedWnd>([&](TVindicationAdvancedWnd& w) {
    TGuiDriver::Click(w.RBSingleInterestRate);
    for (const QString& text : refused) {
      // Set as the program sets a text: one the user types that is no number the field itself
      // refuses before the click goes on (the kit's number fields).
      w.ESingleInterestRate->setText(text);
      TGuiDriver::Click(w.BOK);
      // Lets pending events run first, so that a close the click had set off would be seen by the
      // visibility check.
      TGuiDriver::ProcessEvents();
      EXPECT_TRUE(w.isVisible()) << text.toStdString();
      EXPECT_EQ(Demand.VindicationData()->InterestMode.Value(), uint32_t{imRecordRate}) << text.toStdString();
      EXPECT_EQ(Demand.VindicationData()->InterestRate.Value(), rateBefore) << text.toStdString();
    }
    TGuiDriver::SaveScreenshot(&w, "vindication_advanced_wnd.png");
    // The field still holds the last refused text, the date, and the typed 7 has to stand alone.
    TGuiDriver::Clear(w.ESingleInterestRate);
    TGuiDriver::Type(w.ESingleInterestRate, QStringLiteral("7"));
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_TRUE(wnd.Edit(Demand));
  // Both the mode and the rate changed here; the mode change is the one reported.
  EXPECT_EQ(wnd.Change, TAdvancedChange::ModeChanged);
  EXPECT_EQ(Demand.VindicationData()->InterestMode.Value(), uint32_t{imSingleRate});
  // The rate is typed in percent and stored as a fraction: 7 becomes 0.07.
  EXPECT_DOUBLE_EQ(Demand.VindicationData()->InterestRate.Value(), 0.07);
  EXPECT_TRUE(prompter.Done());

  // A record linked to a stored invoice fixes the currency.
  Demand.Records()->NotDeletedItem(0)->DocumentId.SetValue(3);
  Demand.Records()->NotDeletedItem(0)->DocumentType.SetValue(ToNumber(dkVatInvoice));
  // The document is set and loaded by hand, without a modal run, because only the state of the
  // currency button is wanted.
  wnd.FDocument = &Demand;
  wnd.LoadFromDocument();
  EXPECT_FALSE(wnd.CurrencyFrame->SBChange->isEnabled());
}

// Follows the same steps as TVindicationDocumentBaseWnd::EditTexts: set the document and the
// defaults callback, load, show, and store on OK.
TEST_F(VindicationDialogs, TextEditorTakesDefaultsAndStoresTrimmedTextsOnOk) {
  TReminderTextEditorWnd& editor = ReminderTextEditorWnd();
  editor.FDocument = &Demand;
  editor.FOnDefault = [](TVindicationTextEditorWnd& sender) {
    sender.SetForeText("Domyślny tekst");
    sender.SetAfterText("Zamknięcie");
  };
  editor.LoadTexts();
  Driver.ExpectModal<TReminderTextEditorWnd>([](TReminderTextEditorWnd& w) {
    EXPECT_EQ(w.PGC->currentWidget(), w.TSForeText);
    TGuiDriver::SaveScreenshot(&w, "reminder_text_editor_wnd.png");
    // The button runs FOnDefault, which sets both texts. Only the fore text is replaced
    // afterwards, so the after text must reach the document as the default.
    TGuiDriver::Click(w.BDefault);
    // The outer spaces and the last line break have to go on storing, while the blank line between
    // the paragraphs has to stay.
    w.MForeText->setPlainText(QStringLiteral("  Szanowni Państwo,\n\nproszę o zapłatę.  \n"));
    TGuiDriver::Click(w.BOK);
  });
  if (editor.ShowModal() == mrOk) editor.StoreTexts();
  EXPECT_EQ(Demand.VindicationData()->ForeText.Value(), "Szanowni Państwo,\n\nproszę o zapłatę.");
  EXPECT_EQ(Demand.VindicationData()->AfterText.Value(), "Zamknięcie");
  EXPECT_EQ(&ReminderTextEditorWnd(), &editor) << "made once";
}

TEST_F(VindicationDialogs, ChoiceFramesMapItemsAndFireOnlyOnTheUsersChoice) {
  TRequestedPaymentDateModeFrame mode;
  int changes = 0;
  mode.OnChange = [&changes](TRequestedPaymentDateModeFrame&) { ++changes; };
  EXPECT_EQ(mode.CBRequestedPaymentDateMode->count(), 2);
  // With no item selected, GetMode falls back to counting from the issue.
  mode.CBRequestedPaymentDateMode->setCurrentIndex(-1);
  EXPECT_EQ(mode.GetMode(), uint32_t{rpdFromIssue});
  mode.SetMode(rpdFromReception);
  EXPECT_EQ(mode.GetMode(), uint32_t{rpdFromReception});
  // Neither 3 nor 0 has an item in the box, so both calls leave the earlier choice, index 1, in
  // place.
  mode.SetMode(3);
  mode.SetMode(0);
  EXPECT_EQ(mode.CBRequestedPaymentDateMode->currentIndex(), 1);
  // One setCurrentIndex and three SetMode calls have run by now without firing OnChange; the pick
  // through the driver below is the first to count.
  EXPECT_EQ(changes, 0);
  TGuiDriver::Choose(mode.CBRequestedPaymentDateMode, mode.CBRequestedPaymentDateMode->itemText(0));
  EXPECT_EQ(changes, 1);
  mode.SetEnabled(false);
  EXPECT_FALSE(mode.CBRequestedPaymentDateMode->isEnabled());

  // The second frame gets one more item, which stands for all kinds and is read back as dkNone.
  TReminderTypeFrame type, filter(nullptr, /*withAll=*/true);
  EXPECT_EQ(type.CBReminderType->count(), 2);
  EXPECT_EQ(filter.CBReminderType->count(), 3);
  type.SetKind(dkPaymentDemand);
  EXPECT_EQ(type.GetKind(), dkPaymentDemand);
  // An interest note is not among the kinds this frame offers, so the call is ignored and the
  // demand stays chosen.
  type.SetKind(dkInterestNote);
  EXPECT_EQ(type.GetKind(), dkPaymentDemand);
  filter.SetKind(dkNone);
  EXPECT_EQ(filter.GetKind(), dkNone);
  filter.SetKind(dkPaymentReminder);
  EXPECT_EQ(filter.CBReminderType->currentIndex(), 1);
}

} // namespace

namespace {

// A rate with decimals typed with the regional decimal comma comes back written with it.
TEST_F(VindicationDialogs, ATypedRateWithDecimalsComesBackWithTheDecimalComma) {
  // The first opening stores the rate, and the second shows how the stored value is written back
  // into the field.
  TVindicationAdvancedWnd wnd;
  Driver.ExpectModal<TVindicationAdvancedWnd>([](TVindicationAdvancedWnd& w) {
    TGuiDriver::Click(w.RBSingleInterestRate);
    TGuiDriver::Clear(w.ESingleInterestRate);
    TGuiDriver::Type(w.ESingleInterestRate, QStringLiteral("11,5"));
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_TRUE(wnd.Edit(Demand));
  // 11,5 percent is stored as 11.5 / 100 = 0.115.
  EXPECT_DOUBLE_EQ(Demand.VindicationData()->InterestRate.Value(), 0.115);
  Driver.ExpectModal<TVindicationAdvancedWnd>([](TVindicationAdvancedWnd& w) {
    EXPECT_EQ(w.ESingleInterestRate->text().toStdString(), "11,5");
    TGuiDriver::Click(w.BCancel);
  });
  // Opened only so that the handler above can read the field; it cancels, so Demand keeps its
  // rate.
  wnd.Edit(Demand);
}

} // namespace
