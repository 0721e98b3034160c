// The vindication window base over the real store with a small window of its own: a failed
// condition refused during an output and asked on OK, the tax-id question also while printing,
// the paper check before every output, Cancel after a print, the save in every edit mode, and
// what the advanced dialog's answers call.
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/document_kinds.h"
#include "core/data/reminder.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/vindication/rules/reminder_rules.h"
#include "features/vindication/windows/vindication_dialogs.h"
#include "features/vindication/windows/vindication_document_base_wnd.h"
#include "ui/kit/kit_hooks.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qmdataspace;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::TScriptedPrompter;

namespace {

// Runs a minimal window derived from TVindicationDocumentBaseWnd over one complete reminder and
// the test store, with the printing, the message boxes and the questions replaced by fakes. A test
// scripts the questions and boxes it expects, calls the window, then checks that the script was
// used up. The window edits the fixture's reminder itself, not a copy, so ids and values are read
// straight from it.
constexpr const char* kWnd = "REMINDERWND";

// A window over a reminder handed over by the test; its checks are the reminder's.
class TTestVindicationWnd : public TVindicationDocumentBaseWnd {
  Q_OBJECT

public:
  TTestVindicationWnd() : TVindicationDocumentBaseWnd(nullptr, kWnd) {
    ObjectType = otReminder;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ButtonPanel);
  }
  // Takes over the object under edit instead of filling controls. An object of another class
  // leaves FDocument null, which ValidateObject answers with false.
  void LoadControls(bool) override { FDocument = dynamic_cast<TReminder*>(EditedObject); }
  bool ValidateObject(bool strict) override {
    auto* reminder = dynamic_cast<TReminder*>(FDocument);
    return reminder && tvx::vindication::CheckReminder(FEditor, *reminder, strict);
  }
  void MakeDocumentScript(std::vector<std::string>& lines) override { lines.push_back("<page/>"); }
  // Only counts the calls, as InterestModeChanged does; the counters are never reset within a
  // test.
  void ApplyInterestRateToRecords() override { ++Applied; }
  void InterestModeChanged() override { ++ModeChanges; }
  // Ends the window as a button would, without showing it. CloseQuery works on the result set just
  // before and may replace it, so tests read ModalResult afterwards.
  bool CloseWith(int result) {
    SetModalResult(result);
    return CloseQuery();
  }

  int Applied = 0;
  int ModeChanges = 0;
};

class VindicationBaseWnd : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    // The paper errors come as the program shows them: in the message boxes.
    tvx::kit::InstallBaseMessageBoxes();
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    tvx::print::testing::SetUpPrinting();
    Settings().SetCustomersAutoSave(false);
    FillReminder(Reminder);
    Wnd.SetPrompter(&Prompter);
    // SetEditMode takes the handed-over object in, so ExternalObject is set first. Calling it
    // again later hands the same reminder over anew.
    Wnd.ExternalObject = &Reminder;
    Wnd.SetEditMode(emExternalStored);
  }
  void TearDown() override {
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }
  // Fills enough for the checks to pass without a question: number, date, currency, both parties
  // with addresses and one record. A test then spoils the one field it is about.
  static void FillReminder(TReminder& reminder) {
    TBasicDocumentData& data = *reminder.Data();
    data.SerialNo.SetValue("PZ/3/2024");
    data.DateOfIssue.SetValue(EncodeDate(2012, 4, 15));
    data.BaseCurrency.SetValue(kHomeCurrencyId);
    reminder.Seller()->Name.SetValue("Biuro Rachunkowe Nowak");
    reminder.Seller()->Address.SetValue("ul. Długa 5, 00-950 Warszawa");
    reminder.Purchaser()->Name.SetValue("Hurtownia Zielińscy");
    reminder.Purchaser()->Address.SetValue("ul. Piotrkowska 100, 90-004 Łódź");
    TReminderRecord& record = *reminder.Records()->NewItem();
    record.SetInserted(true);
    record.DocumentSeqNo.SetValue("FV/7/2012");
    // 100000 cents are 1000.00. Due on 10 February and reminded of on 15 April 2012, the record is
    // 65 days overdue.
    record.TotalAmount.SetValue(Currency::FromCents(100000));
    record.PaymentMaturity.SetValue(EncodeDate(2012, 2, 10));
  }

  TGuiDriver Driver;
  tvx::kit::testing::TFakeAppServices Services;
  tvx::kit::testing::TFakeServices Fakes;
  tvx::kit::testing::TFakePrinting Printing;
  TScriptedPrompter Prompter;
  TReminder Reminder;
  // Declared last and so destroyed first, while the prompter and the reminder it points to still
  // exist.
  TTestVindicationWnd Wnd;
};

TEST_F(VindicationBaseWnd, AnIncompleteRecipientIsTheSameQuestionWhilePrintingAndOnOk) {
  Reminder.Purchaser()->Address.SetValue("");
  Prompter.Expect(TPromptKind::Question, kWnd, "RecipientBlanksPrompt", /*answer=*/false);
  Wnd.PrintDocument(true, false);
  EXPECT_EQ(Printing.Prints, 0);
  EXPECT_EQ(Reminder.Id(), 0u) << "nothing is stored";
  // The refused question leaves the window in output mode; it is the accepted OK below that ends
  // it.
  EXPECT_TRUE(Wnd.OutputMode());

  Prompter.Expect(TPromptKind::Question, kWnd, "RecipientBlanksPrompt", true);
  EXPECT_TRUE(Wnd.CloseWith(mrOk));
  EXPECT_FALSE(Wnd.OutputMode());
  EXPECT_NE(Reminder.Id(), 0u);
  EXPECT_EQ(Wnd.ObjectId, static_cast<int32_t>(Reminder.Id()));
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(VindicationBaseWnd, ABadTaxIdIsAskedWhilePrintingAndYesPrints) {
  // Weighted by 6, 5, 7, 2, 3, 4, 5, 6, 7, the first nine digits add up to 230, and 230 mod 11 is
  // 10. No single check digit can equal 10, so the number is invalid whatever its last digit.
  Reminder.Purchaser()->Nip.SetValue("123-456-78-90");
  Prompter.Expect(TPromptKind::Question, kWnd, "InvalidNIPPrompt", true);
  Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
  Wnd.PrintDocument(true, false);
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(Printing.Prints, 1);
  EXPECT_TRUE(DataObjectExists(otReminder, Reminder.Id()));
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(VindicationBaseWnd, EveryOutputChecksThePaperFirst) {
  // 105 by 148 mm is A6, half of the A5 sheet the message names, so all three outputs below are
  // refused, each with its own box.
  tvx::print::testing::UsePrinterSheet(tvx::print::testing::SheetOfMm(105, 148));
  for (int i = 0; i < 3; ++i) Fakes.Boxes->Expect(IDOK, "A5");
  Wnd.PrintDocument(true, false);
  Wnd.PreviewDocument(true, false);
  Wnd.EmailDocument(true, false, true, false, false);
  EXPECT_EQ(Printing.Prints, 0);
  EXPECT_EQ(Printing.Previews, 0);
  EXPECT_TRUE(Printing.Saved.empty());
  EXPECT_EQ(Reminder.Id(), 0u);
  // The paper is checked before output mode is entered, unlike the recipient question, which
  // leaves it on when refused.
  EXPECT_FALSE(Wnd.OutputMode()) << "no output started";
  EXPECT_TRUE(Fakes.Boxes->Done()) << "each output told why";
}

TEST_F(VindicationBaseWnd, CancelAfterAPrintAnswersOkAndAFailedPrintDoesNot) {
  Printing.PrintResult = false;
  // The document is stored before the printer is called, so this box comes although the print then
  // fails.
  Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
  Wnd.PrintDocument(true, false);
  EXPECT_FALSE(Wnd.DocumentOutput);
  EXPECT_TRUE(Wnd.CloseWith(mrCancel));
  EXPECT_EQ(Wnd.ModalResult(), mrCancel);

  // Handed over again, the document is stored at the first print (the window cannot know what the
  // store holds of it), and that is said.
  Wnd.SetEditMode(emExternalStored);
  Printing.PrintResult = true;
  Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
  Wnd.PrintDocument(true, false);
  // A later failed print keeps what the first one did.
  Printing.PrintResult = false;
  // No further box is scripted: the print above has already stored the document.
  Wnd.PrintDocument(true, false);
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_TRUE(Wnd.DocumentOutput);
  EXPECT_TRUE(Wnd.CloseWith(mrCancel));
  // DocumentOutput turns Cancel into mrOk, because the document has been stored and printed by
  // then.
  EXPECT_EQ(Wnd.ModalResult(), mrOk);
}

TEST_F(VindicationBaseWnd, EveryEditModeStoresAndAStoredDocumentIsUpdated) {
  Wnd.SetEditMode(emExternalObject);
  ASSERT_TRUE(Wnd.SaveObject(false));
  const uint32_t id = Reminder.Id();
  ASSERT_NE(id, 0u);
  Reminder.Data()->PlaceOfIssue.SetValue("Łódź");
  ASSERT_TRUE(Wnd.SaveObject(false));
  EXPECT_EQ(Reminder.Id(), id);
  // A second object loaded by id shows what the store holds rather than what the edited reminder
  // has in memory.
  TReminder stored;
  stored.SetId(id);
  LoadObject(stored);
  EXPECT_EQ(stored.Data()->PlaceOfIssue.Value(), "Łódź");
  // One record, not two: the second save must not insert the record again.
  EXPECT_EQ(stored.Records()->CountNotDeleted(), 1u);
}

TEST_F(VindicationBaseWnd, TheAdvancedDialogCallsWhatItsAnswerChanged) {
  TVindicationAdvancedWnd advanced;
  Wnd.AdvancedWnd = &advanced;
  Reminder.VindicationData()->InterestMode.SetValue(imSingleRate);
  Reminder.VindicationData()->InterestRate.SetValue(0.13);
  // Applied and ModeChanges are running totals after the case, not its own calls. The cases share
  // one window, dialog and document, so each starts from what the one before stored and their
  // order matters.
  struct TCase {
    const char* Name;
    void (*Answer)(TVindicationAdvancedWnd&);
    int Applied;
    int ModeChanges;
  };
  // The rate stays 0.13 after the cancel, then becomes 0.07, 0.09 and 0.11. Only the second case
  // applies a rate to the records; the third changes the mode as well, which calls
  // InterestModeChanged alone, and the fourth calls neither.
  const TCase cases[] = {
      {"cancel", [](TVindicationAdvancedWnd& a) { TGuiDriver::Click(a.BCancel); }, 0, 0},
      {"rate in mode 1",
       [](TVindicationAdvancedWnd& a) {
         TGuiDriver::Clear(a.ESingleInterestRate);
         TGuiDriver::Type(a.ESingleInterestRate, QStringLiteral("7"));
         TGuiDriver::Click(a.BOK);
       },
       1, 0},
      {"mode and rate",
       [](TVindicationAdvancedWnd& a) {
         // Typed before the click on individual rates, since that click disables the box.
         TGuiDriver::Clear(a.ESingleInterestRate);
         TGuiDriver::Type(a.ESingleInterestRate, QStringLiteral("9"));
         TGuiDriver::Click(a.RBIndividualInterestRates);
         TGuiDriver::Click(a.BOK);
       },
       1, 1},
      {"rate in mode 2",
       [](TVindicationAdvancedWnd& a) {
         // The box is disabled in mode 2; a rate set there still changes no record.
         a.ESingleInterestRate->setText(QStringLiteral("11"));
         TGuiDriver::Click(a.BOK);
       },
       1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Scripted ahead of the call, because ShowAdvancedOptions returns only when the modal dialog
    // has been answered.
    Driver.ExpectModal<TVindicationAdvancedWnd>([&](TVindicationAdvancedWnd& a) { c.Answer(a); });
    Wnd.ShowAdvancedOptions();
    EXPECT_EQ(Wnd.Applied, c.Applied);
    EXPECT_EQ(Wnd.ModeChanges, c.ModeChanges);
  }
  EXPECT_EQ(Reminder.VindicationData()->InterestMode.Value(), uint32_t{imRecordRate});
  EXPECT_DOUBLE_EQ(Reminder.VindicationData()->InterestRate.Value(), 0.11);
  EXPECT_TRUE(Prompter.Done());
}

} // namespace

#include "vindication_base_wnd_test.moc"
