// Tests of the invoices list's batch output over documents of the test company, through a
// recording output port: rows taken and skipped, progress and abort, the incomplete and failure
// warnings, PDF names with " (n)", the overwrite question, a failed save that keeps the old file,
// and signing with its password memory and the Abort / Retry / Ignore box.
#include "features/invoices/rules/batch_output.h"

#include "core/base/document_mail.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/testing/temp_folder.h"
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"
#include "core/queries/testing/invoice_list_test.h"
#include "core/translation/testing/language_fixture.h"
#include "features/invoices/rules/testing/recording_batch_output.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

using namespace tvx::invoiceslist;
using tvx::TPromptKind;
using tvx::invoiceslist::testing::TRecordingOutput;
using tvx::testing::TScriptedPrompter;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte, so a comparison also covers control characters. A file that cannot
// be opened reads as an empty string, the same as an empty file.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test adds documents to the test company, describes them as list rows and passes both to a
// runner through Run. One Output serves the whole test, so its lists and counters add up over
// several runs unless the test resets them.
class BatchOutput : public tvx::queries::testing::InvoiceListTest {
protected:
  // The base sets up the test company first, because the buyer and the product are added to it
  // through Extra.
  void SetUp() override {
    InvoiceListTest::SetUp();
    Buyer = Extra->AddCustomer({"Hurtownia Nowa", "ul. Polna 2", "5260001246"});
    Item = Extra->AddProduct(tvx::queries::testing::Untaxed("Doradztwo", 10000));
    Folder = FScratch.Path();
    // The remembered certificate password outlives a single runner, so it is wiped before and
    // after each test. Otherwise a password from one test would spare the next one its question.
    tvx::WipeOutputSecrets();
  }
  void TearDown() override {
    tvx::WipeOutputSecrets();
    InvoiceListTest::TearDown();
  }
  // A VAT invoice of the buyer with this number; `noCustomer` leaves its purchaser empty.
  TBatchRow Invoice(const std::string& number, bool selected = true, bool noCustomer = false) {
    // The lambda edits the plan before the document is stored. The adjustment for `noCustomer`
    // blanks both name and address, which is what makes the batch treat the document as
    // incomplete.
    const uint32_t id =
        AddExtra(Qmdataspace::dkVatInvoice, Buyer, {{Item, 1}}, [&](tvx::queries::testing::TDocumentPlan& plan) {
          plan.Number = number;
          if (noCustomer)
            plan.Adjust = [](Qmdataspace::TBasicDocument& d) {
              d.Data()->Purchaser()->Name.SetValue("");
              d.Data()->Purchaser()->Address.SetValue("");
            };
        });
    return {otRegularInvoice, id, Qmdataspace::dkVatInvoice, selected, number}; // the number as the list shows it
  }
  // Plays one batch over `rows` as the list would: the runner gets callbacks for the number of
  // rows, the row at an index and the number of documents to process. The check of the prompter at
  // the end makes a missing prompt fail the test.
  TBatchResult Run(const TBatchRequest& request, const std::vector<TBatchRow>& rows, TScriptedPrompter& prompter,
                   Qmdataspace::TDocumentKind listKind = Qmdataspace::dkNone) {
    int selected = 0;
    for (const TBatchRow& r : rows) selected += r.Selected;
    // The number of documents the progress is measured against: every row with AllRows, otherwise
    // the selected ones. Four rows with three selected give 3, hence positions 33, 66 and 100.
    const int count = request.AllRows ? static_cast<int>(rows.size()) : selected;
    // A new runner for each call, so whatever a later run still knows, such as a password, was not
    // kept in the runner.
    TBatchRunner runner(Output, prompter);
    const TBatchResult result = runner.Run(
        request, listKind, [&] { return static_cast<int>(rows.size()); }, [&](int i) { return rows[i]; },
        [count] { return count; }, nullptr);
    EXPECT_TRUE(prompter.Done()) << "a prompt the test expected was not shown";
    return result;
  }
  // A request that saves the selected rows as PDF files into the scratch folder. With `prompt` on,
  // files already there raise a question, so tests that run twice remove their files or expect
  // that question.
  TBatchRequest Saving(bool prompt = true) const {
    TBatchRequest request;
    request.ToPdf = true;
    request.CopiesMode = 1;
    request.Folder = Folder.string();
    request.OverwritePrompt = prompt;
    return request;
  }
  std::string File(const std::string& name) const { return (Folder / name).string(); }

  TRecordingOutput Output;
  std::size_t Buyer = 0, Item = 0;
  tvx::testing::TTempFolder FScratch{"tvx_batch"};
  fs::path Folder;
};

TEST_F(BatchOutput, PrintsTheCompleteSelectedRowsAndWarnsOnceAboutTheIncompleteOne) {
  // A/2 has no purchaser and A/4 is not selected, so three rows are processed and two are printed.
  const std::vector<TBatchRow> rows = {Invoice("A/1"), Invoice("A/2", true, true), Invoice("A/3"),
                                       Invoice("A/4", false)};
  TBatchRequest request;
  request.CopiesMode = 1;
  request.PrintKP = request.PrintKW = request.PrintTransfers = true; // as the marking actions do
  TScriptedPrompter prompter;
  // The prompt is expected once. Run fails the test if it does not come.
  prompter.Expect(TPromptKind::Warning, kInvoicesListSection, "CantPrintIncomplete");
  const TBatchResult result = Run(request, rows, prompter);
  EXPECT_EQ(prompter.Shown().front().Args, (std::vector<std::string>{"A/2"})) << "the incomplete one is named";
  EXPECT_EQ(Output.Printed, (std::vector<std::string>{"A/1", "A/3"}));
  // The slash of the number cannot stand in a file name, so it becomes an underscore.
  EXPECT_EQ(Output.PrintedNames, (std::vector<std::string>{"A_1", "A_3"})) << "each print proposes its file name";
  EXPECT_EQ(Output.PaymentPrints, (std::vector<std::string>{"A/1 KP KW PP", "A/3 KP KW PP"}));
  // The incomplete A/2 still counts as a step: 1, 2 and 3 of 3 give 33, 66 and 100 with the
  // fraction dropped. The unselected A/4 takes no part in the count.
  EXPECT_EQ(Output.Positions, (std::vector<int>{33, 66, 100}));
  EXPECT_EQ(Output.Texts, (std::vector<std::string>{"A/1", "A/2", "A/3"}));
  EXPECT_TRUE(result.Incomplete);
  EXPECT_EQ(Output.Finishes, 1);
}

TEST_F(BatchOutput, AllRowsInListOrderWithoutPaymentDocumentsTheDialogLeftOut) {
  // The numbers are out of order and just one row is selected, so the result shows both that the
  // list order is kept and that AllRows ignores the selection.
  const std::vector<TBatchRow> rows = {Invoice("B/3", false), Invoice("B/1", false), Invoice("B/2", true)};
  TBatchRequest request;
  request.AllRows = true;
  TScriptedPrompter prompter;
  Run(request, rows, prompter);
  EXPECT_EQ(Output.Printed, (std::vector<std::string>{"B/3", "B/1", "B/2"}));
  // The request leaves PrintKP, PrintKW and PrintTransfers at their defaults, which ask for no
  // payment documents.
  EXPECT_TRUE(Output.PaymentPrints.empty());
  EXPECT_EQ(Output.Positions, (std::vector<int>{33, 66, 100}));
}

TEST_F(BatchOutput, AbortStopsBeforeTheNextRowAndAFailedPrintIsNamedAfterTheRun) {
  const std::vector<TBatchRow> rows = {Invoice("C/1"), Invoice("C/2"), Invoice("C/3")};
  // The abort comes during the first document. That document is still tried, and the run stops
  // before C/2.
  Output.AbortAtPass = 1;
  Output.FailPrinting = "C/1";
  TScriptedPrompter prompter;
  // Two separate messages in a fixed order: first the document that failed, then the ones the
  // abort left out. C/1 was tried, so it belongs to the first message and not to the second.
  prompter.Expect(TPromptKind::Warning, kInvoicesListSection, "CantPrintOrSaveSome")
      .Expect(TPromptKind::Information, kInvoicesListSection, "PrintCancelled");
  const TBatchResult result = Run(TBatchRequest{}, rows, prompter);
  // Printed records the attempt, so C/1 is listed although its printing fails.
  EXPECT_EQ(Output.Printed, (std::vector<std::string>{"C/1"})) << "the document in progress is finished";
  EXPECT_EQ(result.Failed, (std::vector<std::string>{"C/1"}));
  ASSERT_EQ(prompter.Shown().size(), 2u);
  EXPECT_EQ(prompter.Shown()[0].Args, (std::vector<std::string>{"C/1"}));
  EXPECT_EQ(prompter.Shown()[1].Args, (std::vector<std::string>{"C/2, C/3"})) << "the documents the run left";
}

// The user's "Anuluj" at one document's print (a question, the file dialog) ends the run: nothing
// more is printed nor asked, what was not printed is not told as failed, and the end names every
// document not printed, the one cancelled first; a row not chosen is not one of them.
TEST_F(BatchOutput, OneCancelledPrintEndsTheRunAndNamesEveryDocumentNotPrinted) {
  // E/3 is not selected, so it must be missing from the list of documents not printed although it
  // lies after the cancelled one.
  const std::vector<TBatchRow> rows = {Invoice("E/1"), Invoice("E/2"), Invoice("E/3", false), Invoice("E/4")};
  Output.CancelPrinting = "E/2";
  TScriptedPrompter prompter;
  prompter.Expect(TPromptKind::Information, kInvoicesListSection, "PrintCancelled");
  const TBatchResult result = Run(TBatchRequest{}, rows, prompter);
  EXPECT_TRUE(result.Cancelled);
  // A cancelled print is no failure, so no failure warning is expected and the cancellation
  // message stands alone.
  EXPECT_TRUE(result.Failed.empty());
  EXPECT_EQ(result.NotPrinted, (std::vector<std::string>{"E/2", "E/4"}));
  // The shown text itself is checked here and not just its arguments, because the sentence has to
  // tell the user that nothing was saved to a file either.
  EXPECT_NE(prompter.Shown().back().Text.find("nie wydrukowano (ani nie zapisano do pliku): E/2, E/4."),
            std::string::npos)
      << prompter.Shown().back().Text;
  // The progress is closed once even when the run ends early.
  EXPECT_EQ(Output.Finishes, 1);
}

TEST_F(BatchOutput, ADocumentTheStoreCannotGiveAndAFailedPrintAreNamedAndTheRunGoesOn) {
  // The row is made from a real invoice and then given an id the store does not hold, like a
  // document that vanished after the list was read.
  TBatchRow gone = Invoice("D/2");
  gone.Id = 999999;
  gone.Number = "D/2";
  const std::vector<TBatchRow> rows = {Invoice("D/1"), gone, Invoice("D/3")};
  // D/1 fails at the printer and D/2 at loading. Both kinds of failure end up in one warning, in
  // row order.
  Output.FailPrinting = "D/1";
  TBatchRequest request;
  request.PrintKP = request.PrintKW = request.PrintTransfers = true;
  TScriptedPrompter prompter;
  prompter.Expect(TPromptKind::Warning, kInvoicesListSection, "CantPrintOrSaveSome");
  const TBatchResult result = Run(request, rows, prompter);
  EXPECT_EQ(Output.Printed, (std::vector<std::string>{"D/1", "D/3"}));
  // Payment documents follow a successful print of their invoice, so D/1 has none and D/2 never
  // gets that far.
  EXPECT_EQ(Output.PaymentPrints, (std::vector<std::string>{"D/3 KP KW PP"})) << "none after a failed print";
  EXPECT_EQ(result.Failed, (std::vector<std::string>{"D/1", "D/2"}));
  EXPECT_EQ(prompter.Shown().back().Args, (std::vector<std::string>{"D/1, D/2"}));
  // The row that could not be loaded still moves the progress, so the run ends at 100.
  EXPECT_EQ(Output.Positions, (std::vector<int>{33, 66, 100}));
}

// The files of the run that are in the folder already are asked about once, before any document
// is made: replaced all, kept (the other documents saved), or nothing saved.
TEST_F(BatchOutput, SameNamesGetNumbersInARunAndFilesThereBeforeAreAskedAboutOnce) {
  // Three documents share one number, so their file names would collide without the added counter.
  const std::vector<TBatchRow> rows = {Invoice("X"), Invoice("X"), Invoice("X")};
  TScriptedPrompter first;
  EXPECT_EQ(Run(Saving(), rows, first).Written,
            (std::vector<std::string>{File("X.pdf"), File("X (1).pdf"), File("X (2).pdf")}))
      << "nothing asked for the files of this run";

  // These two rows lead to X.pdf and X (1).pdf, both left in the folder by the first run.
  const std::vector<TBatchRow> two = {rows[0], rows[1]};
  TScriptedPrompter replace;
  // The last argument is the user's answer: 0 replaces the files, 1 keeps them and saves the
  // others, 2 saves nothing.
  replace.ExpectChoice(kInvoicesListSection, "ExistingFilesPrompt", 0);
  // The marker content shows later whether the file was replaced. The temporary stream closes at
  // the end of the statement, so the file is complete before the run starts.
  std::ofstream(File("X.pdf")) << "old";
  EXPECT_EQ(Run(Saving(), two, replace).Written, (std::vector<std::string>{File("X.pdf"), File("X (1).pdf")}));
  ASSERT_EQ(replace.Shown().size(), 1u) << "one question for both files";
  // The question names the folder and the number of files already there, with the Polish plural
  // form that fits 2.
  EXPECT_EQ(replace.Shown()[0].Args, (std::vector<std::string>{Folder.string(), "2 pliki"}));
  EXPECT_EQ(ReadAll(File("X.pdf")), "X 1 0") << "replaced";

  // Sets up a mixed case: X.pdf is there with old content and X (1).pdf is not, so just one of the
  // two names is taken.
  std::ofstream(File("X.pdf")) << "old";
  fs::remove(File("X (1).pdf"));
  TScriptedPrompter skip;
  skip.ExpectChoice(kInvoicesListSection, "ExistingFilesPrompt", 1);
  const TBatchResult skipped = Run(Saving(), two, skip);
  // The second document keeps the name X (1).pdf although X.pdf is not written. The names are
  // settled for the whole run and do not move up when a file is kept.
  EXPECT_EQ(skipped.Written, (std::vector<std::string>{File("X (1).pdf")})) << "the new file is saved";
  EXPECT_EQ(skipped.Kept, (std::vector<std::string>{File("X.pdf")}));
  // A file kept at the user's wish is reported in Kept and does not count as a failure.
  EXPECT_TRUE(skipped.Failed.empty());
  EXPECT_EQ(ReadAll(File("X.pdf")), "old") << "the file there before is kept";

  TScriptedPrompter cancel;
  cancel.ExpectChoice(kInvoicesListSection, "ExistingFilesPrompt", 2);
  // Texts gets an entry for each document the progress shows, so an unchanged size proves that the
  // cancelled run began none.
  const std::size_t made = Output.Texts.size();
  const TBatchResult cancelled = Run(Saving(), two, cancel);
  EXPECT_TRUE(cancelled.Written.empty());
  EXPECT_EQ(Output.Texts.size(), made) << "no document is made";
  EXPECT_EQ(ReadAll(File("X.pdf")), "old");

  TScriptedPrompter off;
  // Without OverwritePrompt the script stays empty, and the old content must be gone afterwards.
  EXPECT_EQ(Run(Saving(/*prompt=*/false), {rows[0]}, off).Written, (std::vector<std::string>{File("X.pdf")}));
  EXPECT_EQ(ReadAll(File("X.pdf")), "X 1 0") << "replaced without a question";
}

TEST_F(BatchOutput, NamesDifferingInLetterCaseAreDifferentFiles) {
  // The numbers differ in letter case alone. If names were compared without regard to case, the
  // second file would be called A_1 (1).pdf.
  const std::vector<TBatchRow> rows = {Invoice("a/1"), Invoice("A/1")};
  TScriptedPrompter prompter;
  EXPECT_EQ(Run(Saving(), rows, prompter).Written, (std::vector<std::string>{File("a_1.pdf"), File("A_1.pdf")}));
}

TEST_F(BatchOutput, AFailedSaveKeepsTheOldFileAndIsNamedInTheWarning) {
  const std::vector<TBatchRow> rows = {Invoice("Y/1"), Invoice("Y/2")};
  // The old file holds control bytes, so the later comparison notices even a small change to it.
  std::ofstream(File("Y_1.pdf"), std::ios::binary) << "%PDF-old\x01\x02";
  const std::string before = ReadAll(File("Y_1.pdf"));
  Output.FailSaving = "Y/1";
  TScriptedPrompter prompter;
  // The user agrees to replace the file. It survives because the save fails, not because it was
  // chosen to be kept.
  prompter.ExpectChoice(kInvoicesListSection, "ExistingFilesPrompt", 0)
      .Expect(TPromptKind::Warning, kInvoicesListSection, "CantSaveSome");
  const TBatchResult result = Run(Saving(), rows, prompter);
  EXPECT_EQ(ReadAll(File("Y_1.pdf")), before);
  // One failed save does not end the run, and Y/2 is still written.
  EXPECT_EQ(result.Written, (std::vector<std::string>{File("Y_2.pdf")}));
  EXPECT_EQ(prompter.Shown().back().Args, (std::vector<std::string>{Folder.string(), "Y/1"}));
}

TEST_F(BatchOutput, AFailedSaveNamesTheFolderAndTheReasonTheOutputGave) {
  const std::vector<TBatchRow> rows = {Invoice("R/1"), Invoice("R/2")};
  Output.FailSaving = "R/2";
  // With a reason from the output, the warning uses another key, CantSaveSomeBecause, which takes
  // the reason as a third argument. The test before this one sets no reason and gets CantSaveSome.
  Output.SaveError = "nie można zapisać pliku PDF";
  TScriptedPrompter prompter;
  prompter.Expect(TPromptKind::Warning, kInvoicesListSection, "CantSaveSomeBecause");
  Run(Saving(), rows, prompter);
  EXPECT_EQ(prompter.Shown().back().Args,
            (std::vector<std::string>{Folder.string(), "R/2", "nie można zapisać pliku PDF"}));
}

// A folder that cannot take the files is told once with its reason; no document is made.
TEST_F(BatchOutput, AFolderThatCannotTakeTheFilesIsToldBeforeAnyDocument) {
  // The expected reasons are Polish texts, so the language is fixed while this test runs.
  const tvx::translation::testing::TActiveLanguage polish(tvx::translation::testing::kGuiPolish);
  // A plain file whose path is then given as the folder.
  std::ofstream(File("plik"), std::ios::binary) << "x";
  const struct {
    std::string Folder;
    const char* Reason;
  } cases[] = {{File("brak"), "taki folder nie istnieje"},
               {File("plik"), "nie jest to folder, lecz plik"},
               {"", "taki folder nie istnieje"}};
  for (const auto& c : cases) {
    // Names the folder in a failure message, since the three cases share the same checks.
    SCOPED_TRACE(c.Folder);
    TBatchRequest request = Saving();
    request.Folder = c.Folder;
    TScriptedPrompter prompter;
    prompter.Expect(TPromptKind::Error, kInvoicesListSection, "CantSaveInFolder");
    const TBatchResult result = Run(request, {Invoice("F/1")}, prompter);
    EXPECT_TRUE(result.Written.empty());
    EXPECT_EQ(result.Processed, 0u);
    // Starts adds up over the loop, so zero after each case means that none of the cases opened a
    // progress window.
    EXPECT_EQ(Output.Starts, 0) << "no progress window";
    ASSERT_EQ(prompter.Shown().size(), 1u);
    EXPECT_EQ(prompter.Shown()[0].Args, (std::vector<std::string>{c.Folder, c.Reason}));
  }
}

TEST_F(BatchOutput, ACancelledSaveStopsAfterTheCurrentDocumentAndTellsHowManyWereWritten) {
  const std::vector<TBatchRow> rows = {Invoice("K/1"), Invoice("K/2"), Invoice("K/3")};
  // The abort comes during the second of three documents. K/2 is finished and written, and K/3 is
  // not begun.
  Output.AbortAtPass = 2;
  TScriptedPrompter prompter;
  prompter.Expect(TPromptKind::Information, kInvoicesListSection, "SaveCancelled");
  const TBatchResult result = Run(Saving(), rows, prompter);
  EXPECT_TRUE(result.Cancelled);
  EXPECT_EQ(result.Written, (std::vector<std::string>{File("K_1.pdf"), File("K_2.pdf")}));
  EXPECT_FALSE(fs::exists(File("K_3.pdf")));
  // The message gives the folder, the number of files written and the number of documents chosen:
  // 2 of 3.
  EXPECT_EQ(prompter.Shown().back().Args, (std::vector<std::string>{Folder.string(), "2", "3"}));
}

TEST_F(BatchOutput, SigningAsksThePasswordUntilOneWorksAndRemembersItForTheCertificate) {
  const std::vector<TBatchRow> rows = {Invoice("S/1"), Invoice("S/2"), Invoice("S/3")};
  TBatchRequest request = Saving();
  request.Sign = true;
  request.CertificateFile = "/certs/firma.p12";
  // A wrong password, Retry, the right one; the others need no question.
  Output.Passwords = {"zle", "tajne"};
  // The first password fails, and Retry leads to a second question for the same document.
  Output.Choices = {TSignErrorChoice::Retry};
  TScriptedPrompter first;
  Run(request, rows, first);
  // Both questions belong to S/1. S/2 and S/3 are signed with the password that worked.
  EXPECT_EQ(Output.PasswordQuestions, 2);
  EXPECT_EQ(Output.SignErrors.size(), 1u);
  // The last file is checked because its password can only come from the memory.
  EXPECT_EQ(ReadAll(File("S_3.pdf")), "S/3 1 0 signed");

  // The same certificate in a later run: no question.
  Output.PasswordQuestions = 0;
  // The request still asks before overwriting. Files left from the first run would raise a
  // question this script does not expect.
  for (const char* f : {"S_1.pdf", "S_2.pdf", "S_3.pdf"}) fs::remove(File(f));
  TScriptedPrompter later;
  Run(request, {rows[0]}, later);
  EXPECT_EQ(Output.PasswordQuestions, 0);

  // Another certificate is asked for; a company switch forgets the password.
  request.CertificateFile = "/certs/Firma.p12";
  // The path differs from the first in one capital letter, and that is enough for the remembered
  // password not to apply.
  Output.Passwords = {"tajne"};
  fs::remove(File("S_1.pdf"));
  TScriptedPrompter other;
  Run(request, {rows[0]}, other);
  EXPECT_EQ(Output.PasswordQuestions, 1) << "names differing in letter case are other files";
  // Stands for the company switch. The certificate stays the same, so the next question can only
  // come from the wiped memory.
  tvx::WipeOutputSecrets();
  Output.Passwords = {"tajne"};
  fs::remove(File("S_1.pdf"));
  TScriptedPrompter switched;
  Run(request, {rows[0]}, switched);
  // The counter was not reset since the other certificate: one question then and one now make 2.
  EXPECT_EQ(Output.PasswordQuestions, 2);
}

TEST_F(BatchOutput, IgnoreKeepsTheFileUnsignedAndAbortEndsAfterThisDocument) {
  const std::vector<TBatchRow> rows = {Invoice("T/1"), Invoice("T/2"), Invoice("T/3")};
  TBatchRequest request = Saving();
  request.Sign = true;
  request.CertificateFile = "/certs/firma.p12";
  Output.Passwords = {"zle", "zle"};
  // One answer for each failed signing: T/1 is ignored and the run goes on, T/2 aborts.
  Output.Choices = {TSignErrorChoice::Ignore, TSignErrorChoice::Abort};
  TScriptedPrompter prompter;
  const TBatchResult result = Run(request, rows, prompter);
  EXPECT_EQ(ReadAll(File("T_1.pdf")), "T/1 1 0") << "kept unsigned";
  // Abort leaves the current file in place without a signature, just as Ignore does. The
  // difference is that T/3 is never begun.
  EXPECT_EQ(ReadAll(File("T_2.pdf")), "T/2 1 0");
  EXPECT_FALSE(fs::exists(File("T_3.pdf"))) << "the run ended after the second";
  EXPECT_TRUE(result.Aborted);
  // A cancelled password question leaves the file unsigned and goes on.
  Output.Passwords.clear();
  // The names must be free again, since the request asks about existing files.
  for (const char* f : {"T_1.pdf", "T_2.pdf"}) fs::remove(File(f));
  TScriptedPrompter cancelled;
  // All three documents are written this time, T/3 included, so a cancelled password question does
  // not end the run as Abort did.
  EXPECT_EQ(Run(request, rows, cancelled).Written.size(), 3u);
}

} // namespace
