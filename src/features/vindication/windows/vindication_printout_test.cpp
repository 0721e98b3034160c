// The reminders' outputs: the designer's example previewed and printed again when asked, the
// module's registration of both examples, a demand's vector PDF, and the list's batch print with
// incomplete documents and a sheet below A5.
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/base/text_lookup.h"
#include "core/basics/testing/run_tool.h"
#include "core/data/document_kinds.h"
#include "core/data/interest_note.h"
#include "core/data/reminder.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/notemarkup/interest_note_sample.h"
#include "core/notemarkup/reminder_sample.h"
#include "features/documents/windows/document_factory.h"
#include "features/vindication/rules/reminder_designer_sample.h"
#include "features/vindication/rules/reminder_rules.h"
#include "features/vindication/windows/vindication_module.h"
#include "ui/kit/layout_samples.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/print/pipeline/testing/printout_text.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::vindication;
using tvx::TPromptKind;
using tvx::print::testing::ExpectInOrder;
using tvx::print::testing::JoinedMarkup;

namespace {

// Follows the reminders' and interest notes' outputs to their results: markup joined into a
// string, text read back from a written PDF, and the arguments a batch hands to its output
// function. For each test the fixture installs a message handler that collects texts in Messages.
// The documents start from the designer's samples, so the expected amounts come from the sample
// records, and tests add or spoil single fields to reach a case. The PDF checks run the pdftotext
// tool, which has to be installed.
class ReminderOutputs : public tvx::print::testing::TPrintingTest {
protected:
  // Optional, so that the handler can be installed after the base set-up and removed before the
  // base tear-down, not live as long as the fixture.
  std::optional<tvx::TScopedPort<TBaseMessageHandler>> MessagesPort;
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    tvx::print::testing::TPrintingTest::SetUp();
    MessagesPort.emplace(kBaseMessageHandlerPort, [this](TBaseMessageKind, const std::string& text) {
      Messages.push_back(text);
      return true;
    });
  }
  // The handler writes into this fixture, so it is removed first.
  void TearDown() override {
    MessagesPort.reset();
    tvx::print::testing::TPrintingTest::TearDown();
  }
  // A complete demand numbered `number` (the designer's sample with a number).
  static void FillDemand(TReminder& demand, const std::string& number) {
    tvx::notes::FillReminderSample(demand, dkPaymentDemand, Settings().DemandTemplate());
    demand.Data()->SerialNo.SetValue(number);
    // The sample hides its number, so without this line the heading would come out bare.
    demand.Data()->HideSerialNo.SetValue(false);
  }
  // The text pdftotext reads from the demand's PDF, written as a document's PDF is.
  static void ReadDemandPdf(TReminder& demand, std::string& text) {
    // The text comes back through a parameter because the ASSERT macros need a function returning
    // void. Callers wrap the call in ASSERT_NO_FATAL_FAILURE, as a failure here would otherwise
    // not stop them.
    TMarkupLines lines;
    ASSERT_TRUE(MakeReminderMarkup(demand, lines));
    // The folder is deleted when this object goes out of scope, so the PDF has to be read before
    // the function returns.
    QTemporaryDir folder;
    const std::string path = folder.filePath("demand.pdf").toStdString();
    TPDFParams params;
    InitPDFParams(params);
    ASSERT_TRUE(SaveDocumentToPDF(lines, path, params, /*showProgress=*/false)) << LastPrintError();
    // -layout keeps the columns of a table row on one line, and the final dash sends the text to
    // standard output.
    text = RunTool("pdftotext -layout '" + path + "' -");
  }

  std::vector<std::string> Messages;
};

TEST_F(ReminderOutputs, DesignerExamplePrintsAgainOnlyWhenThePreviewAsks) {
  for (const bool print : {false, true}) {
    std::vector<std::string> previewed, printed;
    TSampleOutput output{[&](const TMarkupLines& m) {
                           previewed.push_back(JoinedMarkup(m));
                           return print;
                         },
                         [&](const TMarkupLines& m) { printed.push_back(JoinedMarkup(m)); }};
    PreviewReminderSample(dkPaymentDemand, Settings().DemandTemplate(), output);
    ASSERT_EQ(previewed.size(), 1u);
    // The closing tag right after the heading shows that no number follows it.
    EXPECT_NE(previewed[0].find(">WEZWANIE DO ZAPŁATY</text>"), std::string::npos) << "the number is hidden";
    EXPECT_NE(previewed[0].find("QM/207/2012"), std::string::npos);
    EXPECT_NE(previewed[0].find("7 dni od dnia wystawienia"), std::string::npos);
    ASSERT_EQ(printed.size(), print ? 1u : 0u);
    if (print) {
      // The printout has to be the same markup the user saw in the preview.
      EXPECT_EQ(printed[0], previewed[0]);
    }
  }
}

TEST_F(ReminderOutputs, ModuleRegistersTheExamples) {
  tvx::kit::testing::TFakeAppServices services;
  // The samples are shared by the whole process, so whatever an earlier test registered is cleared
  // before the first check.
  tvx::kit::ResetLayoutSamples();
  EXPECT_FALSE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Reminder));
  Install(services);
  EXPECT_TRUE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Reminder));
  EXPECT_TRUE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Demand));
  EXPECT_TRUE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::InterestNote));
  // Withdrawing the modules has to take their samples away again, so no callback of a withdrawn
  // module stays registered.
  services.WithdrawModules();
  EXPECT_FALSE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::Demand));
  EXPECT_FALSE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::InterestNote));
}

TEST_F(ReminderOutputs, DemandPdfHoldsTheHeadingTheRecordAndTheTotals) {
  TReminder demand;
  FillDemand(demand, "PZ/4/2012");
  std::string text;
  ASSERT_NO_FATAL_FAILURE(ReadDemandPdf(demand, text));
  // The total is the principal plus the interest: 750,00 + 17,32 = 767,32.
  ExpectInOrder(text, {"WEZWANIE DO ZAPŁATY nr PZ/4/2012", "QM/207/2012", "750,00", "17,32",
                       "Łącznie należności główne + odsetki: 767,32 zł"});
}

TEST_F(ReminderOutputs, DemandTotalsSumTheRowsItListsAnInvoiceDueTodayAmongThem) {
  TReminder demand;
  FillDemand(demand, "PZ/5/2012");
  TReminderRecord& dueToday = *demand.Records()->NewItem();
  dueToday.DocumentSeqNo.SetValue("FV/88/2012");
  dueToday.DocumentDate.SetValue(EncodeDate(2012, 4, 1));
  // The amount is given in cents: 246372 is 2 463,72.
  dueToday.TotalAmount.SetValue(Currency::FromCents(246372));
  dueToday.PaymentMaturity.SetValue(demand.Data()->DateOfIssue.Value());
  // Secures the premise of the test: the invoice matures on the day of issue, so it has no delay
  // and should add principal but no interest.
  ASSERT_EQ(dueToday.Delay(), 0);
  std::string text;
  ASSERT_NO_FATAL_FAILURE(ReadDemandPdf(demand, text));
  // The principal is 750,00 + 2 463,72 = 3 213,72. The interest stays at 17,32, which makes 3
  // 231,04 together.
  ASSERT_NO_FATAL_FAILURE(ExpectInOrder(
      text, {"QM/207/2012", "750,00", "FV/88/2012", "2 463,72", "Łącznie zaległe należności główne: 3 213,72 zł",
             "Łącznie odsetki za zwłokę: 17,32 zł", "Łącznie należności główne + odsetki: 3 231,04 zł"}));
  const std::string shown = ReminderSummaryText(demand);
  // The thousands digit is left out of the search, so the check does not depend on which separator
  // follows it.
  EXPECT_NE(shown.find("213,72 zł"), std::string::npos) << "the window's summary: " << shown;
}

TEST_F(ReminderOutputs, InterestNoteSamplePdfHoldsTheHeadingTheRecordAndTheTotal) {
  TInterestNote note;
  TMarkupLines lines;
  ASSERT_TRUE(tvx::notes::MakeInterestNoteSample(note, Settings().InterestNoteTemplate(), lines));
  QTemporaryDir folder;
  const std::string path = folder.filePath("interest_note.pdf").toStdString();
  TPDFParams params;
  InitPDFParams(params);
  ASSERT_TRUE(SaveDocumentToPDF(lines, path, params, /*showProgress=*/false)) << LastPrintError();
  const std::string text = RunTool("pdftotext -layout '" + path + "' -");
  ExpectInOrder(text, {"NOTA ODSETKOWA nr NO/1/2012", "FV/207/2012", "250,00", "60", "5,33",
                       "Łączna kwota odsetek: 5,33 zł (pięć złotych 33/100)", "7 dni"});
}

// Three documents go in: a complete demand, one without the purchaser's address, and a complete
// reminder. The middle one is skipped with a single warning, and the other two still come out in
// order.
TEST_F(ReminderOutputs, BatchSkipsIncompleteDocumentsWarnsOnceAndNeedsA5) {
  TReminder first, incomplete, last;
  FillDemand(first, "PZ/1/2012");
  FillDemand(incomplete, "PZ/2/2012");
  incomplete.Purchaser()->Address.SetValue("");
  // The number holds both a slash and a colon, so that both have to be replaced in the file name.
  FillDemand(last, "PZ/3:2012");
  // Turns the last sample into a reminder, so the batch has to choose the layout for each
  // document.
  last.Data()->DocumentType.SetValue(ToNumber(dkPaymentReminder));
  std::vector<std::string> names, markups;
  std::vector<std::string> titles;
  const TDocumentOutput output = [&](const TMarkupLines& m, const tvx::print::TDocumentPrintJob& job) {
    names.push_back(job.FileName);
    titles.push_back(tvx::factory::DocumentJobTitle(job.Kind, job.Number));
    EXPECT_EQ(job.Sets, 0u) << "a reminder marks no original: repeated whole";
    markups.push_back(JoinedMarkup(m));
    return true;
  };
  tvx::testing::TScriptedPrompter prompter;
  prompter.Expect(TPromptKind::Warning, "REMINDERSLISTWND", "CantPrintIncomplete");
  // The result counts the documents put out: three less the incomplete one.
  EXPECT_EQ(OutputReminders({&first, &incomplete, &last}, output, prompter), 2);
  EXPECT_TRUE(prompter.Done());
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], "PZ_1_2012");
  EXPECT_EQ(names[1].find_first_of("/:\\"), std::string::npos) << names[1];
  // Job titles keep the number as written; only the file names have its separators replaced.
  EXPECT_EQ(titles, (std::vector<std::string>{"Wezwanie do zapłaty PZ/1/2012", "Przypomnienie o zapłacie PZ/3:2012"}));
  EXPECT_NE(markups[0].find("WEZWANIE DO ZAPŁATY"), std::string::npos) << "a demand prints with its layout";
  EXPECT_NE(markups[1].find("PRZYPOMNIENIE"), std::string::npos);

  // An A6 sheet prints nothing and says why.
  tvx::print::testing::UsePrinterSheet(tvx::print::testing::SheetOfMm(105, 148));
  // The first batch filled the list, so it is emptied to show that the second one outputs nothing.
  names.clear();
  EXPECT_EQ(OutputReminders({&first}, output, prompter), 0);
  EXPECT_TRUE(names.empty());
  // One message in all: the first batch's warning went to the prompter, so only the paper size
  // refusal reached the message handler.
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_EQ(Messages[0], GTL_LngStr("ERRORS", "ErrorVindicationPaperSize"));
}

} // namespace
