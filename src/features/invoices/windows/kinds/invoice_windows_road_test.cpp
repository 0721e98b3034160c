// Road test: the save sequence, outputs and stock commands of the invoice windows over the real
// store and server with the program's services and the invoice documents' own service, a scripted prompter and a
// scripted output: the road of a new VAT invoice, the number clash, the automatic payment documents and their clean-up,
// the warnings while printing, the stock commands and the simplified invoice; the fiscal receipt and the slips offered
// only with their windows.

#include "app/fixture/road_services.h"
#include "core/base/languages.h"
#include "core/base/message_templates.h"
#include "core/base/seqno_templates.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/testing/read_file.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/payment_documents.h"
#include "core/data/payments.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/data/stock.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/network/client.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/rules/testing/forwarding_document_service.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/documents_module.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/documents/windows/stored_document_service.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/rules/invoice_base_presenter.h"
#include "features/invoices/rules/regular_invoice_rules.h"
#include "features/invoices/rules/testing/scripted_invoice_output.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/invoice_documents_module.h"
#include "features/invoices/windows/kinds/invoice_windows_registration.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/fake_document_output.h"
#include "ui/kit/testing/gui_driver.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::factory;
using namespace tvx::invoicebase;
using tvx::TPromptKind;
using tvx::testing::TScriptedPrompter;

namespace {

// Takes invoices through saving, printing and the stock commands against a test store, first with
// the presenter alone and then with the real window. The presenter tests use an editor without
// widgets whose document is filled directly, while the window tests find controls by name or call
// the window itself. Expected messages are queued on a scripted prompter before the action that
// raises them, and Done tells afterwards whether they came. A forwarding service can refuse chosen
// store calls, and a scripted output records the prints. The fixtures build on one another, so
// each SetUp runs its base first.
constexpr const char* kBase = "INVOICEBASEWND";
constexpr const char* kRegular = "REGULARINVOICEWND";
constexpr const char* kStock = "GDNCOMMANDS";

// The invoice windows' service with the storage file left alone and failures a test injects.
class TTestService : public tvx::docshared::testing::TForwardingDocumentService {
public:
  TTestService() : TForwardingDocumentService(tvx::docshared::StoredDocumentService()) {}
  // Throws before forwarding, so a refused insert leaves nothing in the store.
  void Insert(TBasicDataObject& object) override {
    if (FailInsert) throw EDatabaseError("store refused");
    TForwardingDocumentService::Insert(object);
  }
  // Counts down only on updates of the invoice data part; other objects pass. With FailPartUpdates
  // at 1 the next such update is refused and the one after it goes through, which leaves a caller
  // free to store a correction.
  void Update(TBasicDataObject& object) override {
    if (FailPartUpdates > 0 && object.ObjectType() == otBasicInvoiceData) {
      --FailPartUpdates;
      throw EDatabaseError("update refused");
    }
    TForwardingDocumentService::Update(object);
  }
  void ReleaseStock(TStockManagingRecordsListBase& lines, uint32_t limit) override {
    if (FailRelease) throw EDatabaseError("stock refused");
    TForwardingDocumentService::ReleaseStock(lines, limit);
  }
  // Writes no file and reports success. It keeps the silent flag of each call, so a test can check
  // both how often the storage file was to be saved and whether a warning was allowed.
  bool SaveDataFile(bool silent) override {
    Saves.push_back(silent);
    return true;
  }
  bool FailInsert = false;
  int FailPartUpdates = 0;
  bool FailRelease = false;
  std::vector<bool> Saves;
};

// The window's part that the presenter asks for, without widgets: the document is already filled
// as a window's controls would fill it.
class THeadlessEditor : public IInvoiceEditor {
public:
  explicit THeadlessEditor(TScriptedPrompter& prompter) : Presenter(*this, prompter) {}
  // Without the check the document passes at once. With it the regular invoice's real rules run,
  // and their questions go through the presenter to the scripted prompter.
  bool ValidateObject(bool check) override {
    ++Validations;
    return !check || tvx::invoicewindows::CheckRegularInvoice(*Document, Presenter);
  }
  void AutoSaveDictionaries() override {
    tvx::invoicewindows::AutoSaveRegularInvoiceDictionaries(*Document, Presenter.Prompter());
  }
  TBasicInvoice* GetDocument() override { return Document.get(); }
  // Only counted: a test tells by it whether LoadDocument took a document over or refused it.
  void LoadControls(bool) override { ++Loads; }
  TInvoiceCopies Copies() override { return {cmOriginal, 1}; }
  void RefreshLines() override { ++LineRefreshes; }

  std::unique_ptr<TRegularInvoice> Document = std::make_unique<TRegularInvoice>();
  // Declared after Document, because members are built in the order of declaration: the presenter
  // receives this editor in its constructor, and the document exists by then.
  TInvoiceBasePresenter Presenter;
  int Validations = 0;
  int Loads = 0;
  int LineRefreshes = 0;
};

// The printouts' sample invoice, its lines new as the grid makes them.
void FillGoldenSample(TRegularInvoice& invoice) {
  tvx::print::testing::FillSampleInvoice(invoice);
  for (uint32_t i = 0; i < invoice.RecordsList()->Count(); ++i) invoice.RecordsList()->ItemAt(i)->SetInserted(true);
}

// The sample with a buyer whose NIP is valid, so that no question comes.
void FillSample(TRegularInvoice& invoice) {
  FillGoldenSample(invoice);
  invoice.Purchaser()->Nip.SetValue("526-000-12-46");
}

// Flattens a document into one text, so that a saved and a reloaded one can be compared in a
// single expectation that also prints the difference.
std::string XmlOf(const TBasicDataObject& object) {
  std::vector<std::string> lines;
  object.WriteXML(lines, /*asDocument=*/true, /*extended=*/false);
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class InvoiceSaving : public tvx::queries::testing::SelectTest {
protected:
  // The base opens the store first, because the default tables are filled into it.
  void SetUp() override {
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    tvx::print::testing::SetUpPrinting();
    // Mode 2 is the automatic numbering. The goods note test shows that modes 0 and 1 refuse to
    // draw a note.
    Settings().SetSeqNoMode(2);
    Settings().SetGridNavigationHint(false); // read on an earlier day
  }
  void TearDown() override {
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }

  // The golden sample invoice with another number, saved through a new editor; its id.
  uint32_t SaveSample(const std::string& number, TDocumentKind kind = dkVatInvoice, bool duplicate = false) {
    // A prompter of its own keeps this save apart from the messages the test expects. The buyer's
    // NIP is valid, so a number that clashes with nothing, or a duplicate, is saved without a
    // question.
    TScriptedPrompter prompter;
    THeadlessEditor editor(prompter);
    FillSample(*editor.Document);
    editor.Document->Data()->SerialNo.SetValue(number);
    editor.Document->Data()->DocumentType.SetValue(ToNumber(kind));
    editor.Document->Data()->Duplicate.SetValue(duplicate);
    EXPECT_TRUE(editor.Presenter.SaveObject());
    EXPECT_TRUE(prompter.Done());
    return editor.Document->Id();
  }

  // Reads a fresh copy from the store through the stored service, past the test's failures.
  // Expectations on it see what was really written and not what the editor still holds in memory.
  static std::unique_ptr<TRegularInvoice> Loaded(uint32_t id) {
    auto invoice = std::make_unique<TRegularInvoice>();
    tvx::docshared::StoredDocumentService().Load(*invoice, id, /*forEditing=*/false);
    return invoice;
  }

  tvx::app::testing::TRoadServices Program;
  TTestService Service;
  tvx::invoicebase::testing::TScriptedInvoiceOutput Output;
  TScriptedPrompter Prompter;
  // Declared after Prompter, which its initialiser uses: the members are built in this order.
  THeadlessEditor Editor{Prompter};
};

TEST_F(InvoiceSaving, NewVatInvoiceTakesTheNextNumberReloadsAlikeAndPrintsItsGoldenMarkup) {
  // The search gives null when the kind has no template yet, so one is added. Either way the
  // prefix and suffix are then set to known values.
  TSeqNoTemplate* numbering = Settings().SeqNoTemplates().FindByType(ToNumber(dkVatInvoice));
  if (!numbering) numbering = Settings().SeqNoTemplates().AddItem(ToNumber(dkVatInvoice), "", "", 0);
  numbering->Prefix = "FV/";
  numbering->Suffix = "/2026";
  SaveSample("FV/11/2026");
  // The save of the earlier invoice may have been recorded too. Clearing the list leaves only the
  // save under test.
  Service.Saves.clear();
  // The golden file's buyer, whose NIP the user lets pass.
  FillGoldenSample(*Editor.Document);
  Prompter.Expect(TPromptKind::Question, kRegular, "InvalidNIPPrompt", true);
  // The stored FV/11/2026 is the highest number between the prefix "FV/" and the suffix "/2026",
  // so the next one is 11 + 1, written FV/12/2026.
  Editor.Document->Data()->SerialNo.SetValue(Network::Client().NextDocumentNumber(
      dkVatInvoice, EncodeDate(2026, 12, 15), Network::SettingsNumbering(dkVatInvoice)));
  EXPECT_EQ(Editor.Document->Data()->SerialNo.Value(), "FV/12/2026");

  ASSERT_TRUE(Editor.Presenter.SaveObject());
  EXPECT_TRUE(Prompter.Done());
  EXPECT_NE(Editor.Document->Id(), 0u);
  EXPECT_TRUE(Editor.Presenter.Stored);
  // Exactly one save of the storage file, and not a silent one.
  EXPECT_EQ(Service.Saves, std::vector<bool>{false});

  const std::unique_ptr<TRegularInvoice> reloaded = Loaded(Editor.Document->Id());
  // Compares the whole document as XML, so a field lost or changed on the way through the store
  // shows up without being named here.
  EXPECT_EQ(XmlOf(*reloaded), XmlOf(*Editor.Document));
  // The printouts' own golden file, below src/ (five folders above this test's testdata/).
  const std::filesystem::path source =
      (std::filesystem::path(tvx::testing::TestDataDir()) / "../../../../..").lexically_normal();
  const std::string golden = tvx::testing::ReadFile((source / "core/markup/testdata/vat_invoice.markup").string());
  EXPECT_EQ(tvx::print::testing::JoinedMarkup(tvx::print::testing::PrintMarkup(*reloaded)), golden);
}

// Answers the question about a taken number first with No and then with Yes. Yes deletes the other
// invoice, but its cash slip must survive, since it records money that was paid.
TEST_F(InvoiceSaving, TakenNumberAsksAndYesReplacesTheOtherWhoseSlipStaysUnlinked) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  tvx::queries::testing::TDocumentPlan plan;
  plan.Number = "FV/1/2026";
  plan.Issued = EncodeDate(2026, 12, 1);
  plan.Customer = company.AddCustomer({"Firma", "ul. Prosta 1", "5260001246"});
  plan.TrackPayments = true;
  plan.CashSlips = 1;
  const uint32_t other = company.AddDocument(plan);
  const uint32_t slip = Loaded(other)->CashSlips()->ItemAt(0)->Id();

  FillSample(*Editor.Document);
  Editor.Document->Data()->SerialNo.SetValue("FV/1/2026");
  Prompter.Expect(TPromptKind::Question, kBase, "ReplacePrompt", false);
  // After No the save returns false and the invoice keeps the id 0, so it was not stored under any
  // number.
  EXPECT_FALSE(Editor.Presenter.SaveObject());
  EXPECT_EQ(Editor.Document->Id(), 0u);
  // The question has No as its default button, because Yes deletes a stored invoice.
  EXPECT_TRUE(Prompter.Shown().back().DefaultNo);

  Prompter.Expect(TPromptKind::Question, kBase, "ReplacePrompt", true);
  ASSERT_TRUE(Editor.Presenter.SaveObject());
  EXPECT_FALSE(DataObjectExists(otRegularInvoice, other));
  EXPECT_TRUE(DataObjectExists(otRegularInvoice, Editor.Document->Id()));
  ASSERT_TRUE(DataObjectExists(otPaymentReceipt, slip));
  const std::optional<Network::TObjectRef> found = Network::Client().PaymentDocumentParent(slip);
  // No parent at all and a parent with the id 0 both mean an unlinked slip, so the two are folded
  // into one value.
  const uint32_t parent = found ? found->Id : 0;
  EXPECT_EQ(parent, 0u);
  EXPECT_EQ(Prompter.Shown().back().Args, std::vector<std::string>{"FV/1/2026"});
}

// Only a document of the same kind that is no duplicate may be replaced. The three documents saved
// here share the number FV/5/2026, and all three must still be in the store at the end.
TEST_F(InvoiceSaving, DuplicatesAndOtherKindsAreNeverReplaced) {
  const uint32_t original = SaveSample("FV/5/2026");
  // A duplicate of the number asks nothing.
  const uint32_t duplicate = SaveSample("FV/5/2026", dkVatInvoice, /*duplicate=*/true);
  // A pro forma of the number warns and replaces nothing.
  FillSample(*Editor.Document);
  Editor.Document->Data()->SerialNo.SetValue("FV/5/2026");
  Editor.Document->Data()->DocumentType.SetValue(ToNumber(dkProFormaInvoice));
  Prompter.Expect(TPromptKind::Warning, kBase, "NumberOfOtherKindWarn");
  ASSERT_TRUE(Editor.Presenter.SaveObject());
  EXPECT_TRUE(Prompter.Done());
  for (uint32_t id : {original, duplicate, Editor.Document->Id()}) EXPECT_TRUE(DataObjectExists(otRegularInvoice, id));
  // Told once for the number: a print unchanged stores and says nothing, one after a change says
  // that it stored, and no more about the number.
  Editor.Presenter.PrintDocument();
  // The one message shown so far is the warning of the save. The print of the unchanged document
  // added none.
  EXPECT_EQ(Prompter.Shown().size(), 1u);
  Editor.Document->Data()->Agreement.SetValue("U/7/2026");
  Prompter.Expect(TPromptKind::Information, "OBJECTBASEWND", "DocumentSavedBeforePrint");
  Editor.Presenter.PrintDocument();
  EXPECT_TRUE(Prompter.Done());
  // Both prints went out, the silent one and the one that first stored the changed agreement.
  EXPECT_EQ(Output.Printed.size(), 2u);
}

// A print stores the document first. On that road a taken number is an error and not a question,
// so one click on print cannot delete another invoice. Nothing is stored and nothing is printed.
TEST_F(InvoiceSaving, ClashDuringAnOutputRefusesInsteadOfAsking) {
  SaveSample("FV/7/2026");
  FillSample(*Editor.Document);
  Editor.Document->Data()->SerialNo.SetValue("FV/7/2026");
  Prompter.Expect(TPromptKind::Error, kBase, "ReplaceRefusedWarn");
  Editor.Presenter.PrintDocument();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Editor.Document->Id(), 0u);
  EXPECT_TRUE(Output.Printed.empty());
}

// Automatic transfer form, paid mark and KP slip for every new document.
void AskForAutomaticPaymentDocuments() {
  TMySettings& s = Settings();
  s.SetRemittanceAutoCreate(true);
  s.SetRemittanceAutoCreateOption(4);
  s.SetPaymentReceiptAutoCreate(true);
  s.SetPaymentReceiptAutoCreateOption(2);
  s.SetAccountAutoPaid(true);
}

// Saves two invoices that differ only in PaymentsEdited. Unedited, the invoice gets one transfer
// form, one slip and one payment. Edited, it gets the form and the slip but no payment, so the
// automatic mark does not override what the user entered.
TEST_F(InvoiceSaving, EditedPaymentsSkipOnlyThePaidMark) {
  AskForAutomaticPaymentDocuments();
  for (bool edited : {false, true}) {
    // A new editor for each pass starts with an unstored document, so the second pass does not
    // update the first invoice.
    THeadlessEditor editor(Prompter);
    FillSample(*editor.Document);
    editor.Document->Data()->SerialNo.SetValue(edited ? "FV/21/2026" : "FV/20/2026");
    editor.Document->InvoiceData()->StorePaymentInformation.SetValue(true);
    editor.Presenter.PaymentsEdited = edited;
    ASSERT_TRUE(editor.Presenter.SaveObject());
    const std::unique_ptr<TRegularInvoice> stored = Loaded(editor.Document->Id());
    EXPECT_EQ(stored->TransferForms()->CountNotDeleted(), 1u) << edited;
    EXPECT_EQ(stored->CashSlips()->CountNotDeleted(), 1u) << edited;
    EXPECT_EQ(stored->Payments()->CountNotDeleted(), edited ? 0u : 1u);
  }
}

// The payment documents are added to the invoice before it is stored. If the store refuses, they
// must come out again, or the next try would add a second set.
TEST_F(InvoiceSaving, FailedStoreTakesTheAutomaticPaymentDocumentsOutAgain) {
  AskForAutomaticPaymentDocuments();
  FillSample(*Editor.Document);
  Editor.Document->InvoiceData()->StorePaymentInformation.SetValue(true);
  Service.FailInsert = true;
  EXPECT_THROW(Editor.Presenter.SaveObject(), EDatabaseError);
  // Count also includes records only marked as deleted, unlike CountNotDeleted, so 0 means that
  // the added ones are gone and not just marked.
  EXPECT_EQ(Editor.Document->TransferForms()->Count(), 0u);
  EXPECT_EQ(Editor.Document->Payments()->Count(), 0u);
  EXPECT_EQ(Editor.Document->CashSlips()->Count(), 0u);
  EXPECT_EQ(Editor.Document->Id(), 0u);
  EXPECT_FALSE(Editor.Presenter.Stored);
  // The next try adds them once.
  Service.FailInsert = false;
  ASSERT_TRUE(Editor.Presenter.SaveObject());
  EXPECT_EQ(Editor.Document->TransferForms()->CountNotDeleted(), 1u);
  EXPECT_EQ(Editor.Document->Payments()->CountNotDeleted(), 1u);
}

// The invoice is stored before the printer is tried, so it stays stored when the print fails. The
// second print finds nothing changed and therefore brings no message.
TEST_F(InvoiceSaving, PrintingStoresANewDocumentEvenWhenThePrintFails) {
  FillSample(*Editor.Document);
  Output.PrintResult = false;
  // Said as stored before the print is tried, and only at the first print.
  Prompter.Expect(TPromptKind::Information, "OBJECTBASEWND", "DocumentSavedBeforePrint");
  Editor.Presenter.PrintDocument();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_NE(Editor.Document->Id(), 0u);
  EXPECT_TRUE(Editor.Presenter.Stored); // Cancel now answers OK to the opener
  // The payment documents are printed only after the invoice itself came out, so the failed print
  // leaves this count at 0 and the good one raises it to 1.
  EXPECT_EQ(Output.PaymentDocumentPrints, 0);
  Output.PrintResult = true;
  Editor.Presenter.PrintDocument();
  // The output records each attempt, also the failed one, which makes two.
  EXPECT_EQ(Output.Printed.size(), 2u);
  EXPECT_EQ(Output.PaymentDocumentPrints, 1);
  // A print into a file proposes the document's file name, its number and the buyer's NIP.
  ASSERT_EQ(Output.PrintedNames.size(), 2u);
  EXPECT_EQ(Output.PrintedNames.back(), Service.DocumentFileName(*Editor.Document));
  EXPECT_NE(Output.PrintedNames.back().find('_'), std::string::npos) << Output.PrintedNames.back();
  // The presenter must leave its output state after a print, or later saves would be checked by
  // the stricter rules of printing.
  EXPECT_FALSE(Editor.Presenter.OutputAction());
}

// One missing name is a question on save and an error on print, while a wrong NIP is a question on
// both roads. The same document goes through save, print, corrected print and save again.
TEST_F(InvoiceSaving, MissingPurchaserAsksOnSaveRefusesOnPrintAndTheNipIsAskedInBoth) {
  FillSample(*Editor.Document);
  Editor.Document->Purchaser()->Name.SetValue("");
  Editor.Document->Purchaser()->Nip.SetValue("123");
  // The questions come in this order. Yes to the missing name leads on to the NIP, and No there
  // stops the save.
  Prompter.Expect(TPromptKind::Question, kRegular, "PurchaserBlanksPrompt", true)
      .Expect(TPromptKind::Question, kRegular, "InvalidNIPPrompt", false);
  EXPECT_FALSE(Editor.Presenter.SaveObject());
  // On print the missing name ends the check at once: no question about the wrong NIP follows the
  // error.
  Prompter.Expect(TPromptKind::Error, kRegular, "PurchaserBlanksWarn");
  Editor.Presenter.PrintDocument();
  EXPECT_TRUE(Output.Printed.empty());
  Editor.Document->Purchaser()->Name.SetValue("Hurtownia Zielińscy");
  // With the name filled in, the print still asks about the NIP "123". After Yes the document is
  // stored, which is told, and then printed.
  Prompter.Expect(TPromptKind::Question, kRegular, "InvalidNIPPrompt", true)
      .Expect(TPromptKind::Information, "OBJECTBASEWND", "DocumentSavedBeforePrint");
  Editor.Presenter.PrintDocument();
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Output.Printed.size(), 1u);
  // After the print a save (from the payments window) asks again.
  Editor.Document->Purchaser()->Name.SetValue("");
  Prompter.Expect(TPromptKind::Question, kRegular, "PurchaserBlanksPrompt", true)
      .Expect(TPromptKind::Question, kRegular, "InvalidNIPPrompt", true);
  EXPECT_TRUE(Editor.Presenter.SaveObject());
  EXPECT_TRUE(Prompter.Done());
}

// The error comes for a plain save as well, not only for a print, and no Yes can pass it.
TEST_F(InvoiceSaving, NoNumberIsAnErrorAlsoWhenSaving) {
  FillSample(*Editor.Document);
  Editor.Document->Data()->SerialNo.SetValue("");
  Prompter.Expect(TPromptKind::Error, kBase, "ErrorNoSerialNo");
  EXPECT_FALSE(Editor.Presenter.SaveObject());
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(InvoiceSaving, CaptionNamesTheKindTheStoredNumberAndADuplicate) {
  FillSample(*Editor.Document);
  // The number is already in the document, but the caption leaves it out until the invoice has
  // been stored under it.
  EXPECT_EQ(Editor.Presenter.Caption(), DocumentTypeName(dkVatInvoice));
  ASSERT_TRUE(Editor.Presenter.SaveObject());
  EXPECT_EQ(Editor.Presenter.Caption(), DocumentTypeName(dkVatInvoice) + " FV/12/2026");
  // A duplicate of a stored invoice taken over by the number frame's search.
  THeadlessEditor copy(Prompter);
  // The id is that of a VAT invoice, so asking for it as a receipt is refused and the controls are
  // not loaded.
  EXPECT_FALSE(copy.Presenter.LoadDocument(dkReceipt, Editor.Document->Id()));
  EXPECT_EQ(copy.Loads, 0);
  ASSERT_TRUE(copy.Presenter.LoadDocument(dkVatInvoice, Editor.Document->Id()));
  EXPECT_EQ(copy.Loads, 1);
  // The copy takes the content and the number but not the id. A save would therefore insert a new
  // document beside the original, and the caption marks it as a duplicate in place of the number.
  EXPECT_EQ(copy.Document->Id(), 0u);
  EXPECT_EQ(copy.Document->Data()->SerialNo.Value(), "FV/12/2026");
  EXPECT_EQ(copy.Presenter.Caption(), DocumentTypeName(dkVatInvoice) + " (duplikat)");
}

// A transfer form may carry the invoice's number, a cash slip may not. The slip is "fv 1" and the
// invoice "FV 1", so the comparison must ignore case.
TEST_F(InvoiceSaving, SlipNumberedLikeTheInvoiceRefusesATransferFormDoesNot) {
  FillSample(*Editor.Document);
  Editor.Document->Data()->SerialNo.SetValue("FV 1");
  Editor.Document->NewTransferForm()->Data()->SerialNo.SetValue("FV 1");
  EXPECT_TRUE(Editor.Presenter.CheckSlipDuplication());
  Editor.Document->NewCashInSlip()->Data()->SerialNo.SetValue("fv 1");
  Prompter.Expect(TPromptKind::Error, "INVOICESLISTWND", "ErrorSlipDuplication");
  EXPECT_FALSE(Editor.Presenter.SaveObject());
  EXPECT_TRUE(Prompter.Done());
  // The refusal names the slip and where it is renumbered.
  EXPECT_NE(Prompter.Shown().back().Text.find("dokumentów płatności (fv 1). Zmień numer tego dowodu w jego oknie "
                                              "(Sprzedaż → Wystawione dokumenty płatności...)"),
            std::string::npos)
      << Prompter.Shown().back().Text;
}

// Walks along both sides of the value limits: 100,00 in euro and 450,00 in zloty pass, and one
// cent more asks. In dollars only the currency is asked about, although 1 000,00 is far above both
// limits.
TEST_F(InvoiceSaving, SimplifiedInvoiceLimitsAndCurrency) {
  struct TCase {
    uint32_t Currency;
    int64_t GrossCents;
    std::vector<const char*> Questions;
  };
  const uint32_t euro = 11, dollar = 2;
  const TCase cases[] = {
      {euro, 10000, {}},
      {euro, 10001, {"InvalidSimplifiedValuePrompt"}},
      {kHomeCurrencyId, 45000, {}},
      {kHomeCurrencyId, 45001, {"InvalidSimplifiedValuePrompt"}},
      {dollar, 100000, {"InvalidSimplifiedCurrencyPrompt"}},
  };
  for (const TCase& c : cases) {
    THeadlessEditor editor(Prompter);
    TRegularInvoice& invoice = *editor.Document;
    invoice.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
    invoice.Data()->BaseCurrency.SetValue(c.Currency);
    // Counting from gross makes the line's gross price the invoice total exactly. From net, adding
    // the 23% and rounding would move the sum off the limit being tested.
    invoice.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromGross));
    tvx::print::testing::AddLine(*invoice.RecordsList(), "Usługa", c.GrossCents, 23, 1, 0, pcbGross);
    ASSERT_TRUE(invoice.SetSimplified());
    for (const char* key : c.Questions) Prompter.Expect(TPromptKind::Question, kBase, key, true);
    // The queued answers are Yes, so the check passes in each case; what differs is which question
    // came before.
    EXPECT_TRUE(editor.Presenter.CheckSimplifiedInvoice()) << c.GrossCents;
    EXPECT_TRUE(Prompter.Done()) << c.Currency << " " << c.GrossCents;
  }
}

// --- stock commands

class StockCommands : public InvoiceSaving {
protected:
  // Puts 5 pieces of one product in stock and empties the sample's lines, so that each test adds
  // only the stock lines it needs.
  void SetUp() override {
    InvoiceSaving::SetUp();
    tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
    tvx::queries::testing::TProductPlan plan;
    plan.Name = "Towar";
    plan.NetPrice = Currency::FromCents(1000);
    plan.Stock = 5;
    Product = company.AddProduct(plan);
    ProductId = company.ProductId(Product);
    FillSample(*Editor.Document);
    Editor.Document->RecordsList()->Clear();
  }
  // A new line of the stocked product.
  void AddStockLine(double quantity) { AddStockLineTo(*Editor.Document, quantity); }
  // The product id and the stock item id tie the line to the stock. A line made by AddLine alone,
  // as in the test just below, does not count as a stock line.
  void AddStockLineTo(TRegularInvoice& invoice, double quantity) const {
    TRegInvoiceRecordBase& line = tvx::print::testing::AddLine(*invoice.RecordsList(), "Towar", 1000, 23, quantity);
    line.SetInserted(true);
    line.Product()->SetId(ProductId);
    line.SetStockItemId(static_cast<uint32_t>(Network::Client().StockItemOfProduct(ProductId)));
  }
  double Quantity(uint32_t line) const {
    return dynamic_cast<TRegInvoiceRecordBase*>(Editor.Document->RecordsList()->ItemAt(line))
        ->QuantityPart()
        ->Value.Value();
  }
  // Loads the item from the store on each call, so it shows the stock really written and not a
  // quantity kept by a line.
  double StockLeft() const {
    TStockItem item;
    tvx::docshared::StoredDocumentService().Load(
        item, static_cast<uint32_t>(Network::Client().StockItemOfProduct(ProductId)), false);
    return item.Quantity()->Value.Value();
  }
  std::size_t Product = 0;
  uint32_t ProductId = 0;
};

TEST_F(StockCommands, WithoutStockLinesEachCommandSaysSoAndChangesNothing) {
  tvx::print::testing::AddLine(*Editor.Document->RecordsList(), "Usługa", 1000, 23, 1);
  // Runs the three commands through member pointers, since they share one rule: with no stock line
  // they give the same information and stop before any save, which the id 0 confirms.
  for (auto command : {&TInvoiceBasePresenter::DrawGoodsDispatchedNote, &TInvoiceBasePresenter::AcceptStocks,
                       &TInvoiceBasePresenter::CheckStockAvailability}) {
    Prompter.Expect(TPromptKind::Information, kStock, "NoStockManagedProducts");
    (Editor.Presenter.*command)();
  }
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Editor.Document->Id(), 0u);
}

// There are 5 pieces for lines of 3 and 4. The first line keeps its 3 and the second is cut from 4
// to 5 - 3 = 2, so lines of one item must be summed and not checked one by one.
TEST_F(StockCommands, TwoLinesOfOneItemOverStockAreCutInLineOrder) {
  AddStockLine(3);
  AddStockLine(4);
  Prompter.Expect(TPromptKind::Warning, kStock, "AvailabilityCheckFailed");
  Editor.Presenter.CheckStockAvailability();
  EXPECT_EQ(Quantity(0), 3);
  EXPECT_EQ(Quantity(1), 2);
  // The lines on screen are refreshed once for the whole check, not once for each line cut.
  EXPECT_EQ(Editor.LineRefreshes, 1);
  // The cut lines now ask for 3 + 2 = 5, which is all there is, so the second check passes.
  Prompter.Expect(TPromptKind::Information, kStock, "AvailabilityCheckOk");
  Editor.Presenter.CheckStockAvailability();
  EXPECT_TRUE(Prompter.Done());
}

// A note needs a number that the program gives, so the modes 0 and 1 are refused. The error comes
// before the question about saving, and the invoice gets no link.
TEST_F(StockCommands, GoodsNoteNeedsAutomaticNumbering) {
  AddStockLine(1);
  for (uint32_t mode : {0u, 1u}) {
    Settings().SetSeqNoMode(mode);
    Prompter.Expect(TPromptKind::Error, kStock, "ErrorDrawGDNNoAutoNumbering");
    Editor.Presenter.DrawGoodsDispatchedNote();
  }
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Editor.Document->InvoiceData()->SourceId.Value(), 0u);
}

// An unstored invoice has to be saved before a note can refer to it, so the question about saving
// comes first and the one about the note second.
TEST_F(StockCommands, GoodsNoteIsStoredAndLinked) {
  AddStockLine(2);
  Prompter.Expect(TPromptKind::Question, kStock, "SaveOnAcceptPrompt", true)
      .Expect(TPromptKind::Question, kStock, "DrawGDNPrompt", true)
      .Expect(TPromptKind::Information, kStock, "GDNIssuedSuccessfully");
  Editor.Presenter.DrawGoodsDispatchedNote();
  EXPECT_TRUE(Prompter.Done());
  const std::unique_ptr<TRegularInvoice> stored = Loaded(Editor.Document->Id());
  // The link is a pair of the note's kind and its id, read back from the store. The stock commands
  // use it to see that the goods are already dispatched.
  EXPECT_EQ(stored->InvoiceData()->SourceKind.Value(), static_cast<uint32_t>(dkGoodsDispatchedNote));
  EXPECT_TRUE(DataObjectExists(otGoodsDispatchedNote, stored->InvoiceData()->SourceId.Value()));
  // Linked: the commands do nothing more.
  Editor.Presenter.DrawGoodsDispatchedNote();
  Editor.Presenter.AcceptStocks();
  EXPECT_TRUE(Prompter.Done());
}

// Accepting stores a flag on the invoice and takes the line's 2 pieces from the 5 in stock, which
// leaves 3.
TEST_F(StockCommands, AcceptingMarksTheInvoiceAndReleasesTheStock) {
  AddStockLine(2);
  Prompter.Expect(TPromptKind::Question, kStock, "SaveOnAcceptPrompt", true)
      .Expect(TPromptKind::Question, kStock, "AcceptPrompt", true)
      .Expect(TPromptKind::Information, kStock, "StocksAcceptedSuccessfully");
  Editor.Presenter.AcceptStocks();
  EXPECT_TRUE(Prompter.Done()); // the flag's save asked nothing
  EXPECT_TRUE(Loaded(Editor.Document->Id())->InvoiceData()->DispatchAccepted.Value());
  EXPECT_EQ(StockLeft(), 3);
  EXPECT_EQ(Service.Saves.back(), false); // the storage file with its warning
}

// The flag and the stock must change together or not at all. One pass refuses the save of the flag
// and the other the release of the stock. After either the stock is still 5 and the invoice is not
// accepted, in memory or in the store.
TEST_F(StockCommands, FailedFlagSaveOrReleaseLeavesTheInvoiceUnacceptedAndTheStockAlone) {
  for (bool releaseFails : {false, true}) {
    THeadlessEditor editor(Prompter);
    FillSample(*editor.Document);
    editor.Document->RecordsList()->Clear();
    AddStockLineTo(*editor.Document, 2);
    editor.Document->Data()->SerialNo.SetValue(releaseFails ? "FV/31/2026" : "FV/30/2026");
    // In the first pass one update of the invoice part is refused. In the second updates work, so
    // a flag already stored can be taken back after the release fails.
    Service.FailPartUpdates = releaseFails ? 0 : 1;
    Service.FailRelease = releaseFails;
    Prompter.Expect(TPromptKind::Question, kStock, "SaveOnAcceptPrompt", true)
        .Expect(TPromptKind::Question, kStock, "AcceptPrompt", true);
    EXPECT_THROW(editor.Presenter.AcceptStocks(), EDatabaseError);
    EXPECT_TRUE(Prompter.Done());
    EXPECT_FALSE(editor.Document->InvoiceData()->DispatchAccepted.Value());
    // The invoice stays stored: the user agreed to that save, and only the acceptance failed.
    ASSERT_NE(editor.Document->Id(), 0u);
    EXPECT_FALSE(Loaded(editor.Document->Id())->InvoiceData()->DispatchAccepted.Value()) << releaseFails;
    EXPECT_EQ(StockLeft(), 5);
    // The exception must not leave the presenter in its output state, or the next save would be
    // treated as part of a print.
    EXPECT_FALSE(editor.Presenter.OutputAction());
  }
}

// --- the window on screen

class RegularInvoiceWindow : public InvoiceSaving {
protected:
  // The application object comes first, because Qt needs one before a widget is made. The modules
  // are installed before the ports are set below, since installing provides an output of its own.
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    InvoiceSaving::SetUp();
    tvx::docshared::Install(Program);
    tvx::invoicewindows::Install(Program);
    // The test's own service and output stay in front of the module's.
    tvx::Ports().Provide<tvx::docshared::IDocumentService*>(tvx::docshared::kDocumentServicePort, &Service);
    tvx::Ports().Provide<tvx::invoicebase::IInvoiceOutput*>(tvx::invoicebase::kInvoiceOutputPort, &Output);
    Settings().SetSellerName("Biuro Rachunkowe Nowak Sp. z o.o.");
    Settings().SetSellerNIP("525-000-00-01");
    Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    // A window of the test's own takes the place of the module's single one for each regular kind,
    // so that the document factory opens the one that talks to the scripted prompter.
    Window = std::make_unique<TRegularInvoiceWnd>();
    Window->SetPrompter(&Prompter);
    for (TDocumentKind kind : tvx::invoicewindows::RegularInvoiceKinds())
      tvx::kit::AppServices().RegisterDocumentWindow(kind, Window.get());
  }
  // The registrations are cleared before the window is freed, so the registry does not keep a
  // pointer to it. The modules are withdrawn next, while the store is still open.
  void TearDown() override {
    for (TDocumentKind kind : tvx::invoicewindows::RegularInvoiceKinds())
      tvx::kit::AppServices().RegisterDocumentWindow(kind, nullptr);
    Window.reset();
    Program.WithdrawModules();
    InvoiceSaving::TearDown();
  }
  // Asks the grid for the column's present position by its kind, so the scripts do not depend on
  // the order of the columns.
  static int Column(TRegularInvoiceWnd& window, tvx::grid::TColumnKind kind) {
    return window.ProductsGridFrame->Grid().Columns().Indexes.Of(kind);
  }
  // Gives the text as the cell displays it, formatted, and not the value behind it.
  static QString Cell(TRegularInvoiceWnd& window, int row, tvx::grid::TColumnKind kind) {
    QAbstractItemModel* model = window.ProductsGridFrame->List->model();
    return model->data(model->index(row, Column(window, kind))).toString();
  }

  tvx::kit::testing::TGuiDriver Driver;
  std::unique_ptr<TRegularInvoiceWnd> Window;
};

TEST_F(RegularInvoiceWindow, NewVatInvoiceFilledByControlNamesIsSavedAndReopenedAlike) {
  using tvx::kit::testing::TGuiDriver;
  using namespace tvx::grid;
  std::string number;
  // Runs while NewInvoiceDocument is waiting in the modal window. The offered number is kept
  // outside the script for comparison when the invoice is reopened.
  Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
    number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Hurtownia Zielińscy"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"),
                     QStringLiteral("ul. Piotrkowska 100\n90-004 Łódź"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("526-000-12-46"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "EAgreement"), QStringLiteral("U/7/2026"));
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    TGuiDriver::EditCell(list, 0, Column(w, ckName), QStringLiteral("Usługa A"));
    TGuiDriver::EditCell(list, 0, Column(w, ckQuantity), QStringLiteral("2"));
    TGuiDriver::EditCell(list, 0, Column(w, ckNetPrice), QStringLiteral("100"));
    TGuiDriver::EditCell(list, 0, Column(w, ckRate), QStringLiteral("23"));
    TGuiDriver::SaveScreenshot(&w, "regular_invoice_wnd.png");
    TGuiDriver::Click(w.BSave);
  });
  TDocumentKind kind = dkVatInvoice;
  const uint32_t id = NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_FALSE(number.empty());
  EXPECT_TRUE(Prompter.Done());

  Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo")), number);
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/EName")), "Hurtownia Zielińscy");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/ENIP")), "526-000-12-46");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "EAgreement")), "U/7/2026");
    EXPECT_EQ(Cell(w, 0, ckName), QStringLiteral("Usługa A"));
    // 2 pieces at 100 net make the 200,00 zł. The total stands in the summary at once on opening,
    // without an edit to start the sum.
    EXPECT_NE(TGuiDriver::Text(w.ProductsGridFrame->LSummary).find("Razem netto: 200,00 zł"), std::string::npos)
        << TGuiDriver::Text(w.ProductsGridFrame->LSummary);
    EXPECT_EQ(w.windowTitle().toStdString(), DocumentTypeName(dkVatInvoice) + " " + number);
    TGuiDriver::Click(w.BCancel);
  });
  // Nothing was printed or saved in this second run, so Cancel gives mrCancel. After a print that
  // stored something it would be mrOk.
  EXPECT_EQ(ShowInMode(*Window, emOwnObject, nullptr, id, nullptr), mrCancel);
}

// A print stores the invoice first and says so every time it stores a change; one of the invoice
// unchanged since it was opened or stored stores nothing (the store's stamp stays) and says
// nothing. "Porzuć" then keeps exactly what the prints said they stored, drops what was typed
// after them, and answers OK.
TEST_F(RegularInvoiceWindow, EveryPrintThatStoresAChangeSaysSoAndCancelKeepsWhatWasTold) {
  using tvx::grid::ckQuantity;
  using tvx::kit::testing::TGuiDriver;
  const auto quantity = [](TRegularInvoiceWnd& w, const char* value) {
    TGuiDriver::EditCell(TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List"), 0, Column(w, ckQuantity),
                         QString::fromUtf8(value));
  };
  // The change stamp of the documents' container shows a write to it even if the values stayed
  // equal, so an unchanged stamp means that nothing was stored.
  const auto stamp = [] { return Dbstorage::DBStorage().ContainerByType(otBasicDocumentData)->ChangeStamp(); };
  Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
    // No NIP is typed for this buyer, and neither the save nor the prints ask about it: only a
    // wrong one brings the question.
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Firma"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("ul. Prosta 1"));
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    TGuiDriver::EditCell(list, 0, Column(w, tvx::grid::ckName), QStringLiteral("Usługa"));
    TGuiDriver::EditCell(list, 0, Column(w, tvx::grid::ckNetPrice), QStringLiteral("1500"));
    TGuiDriver::EditCell(list, 0, Column(w, tvx::grid::ckRate), QStringLiteral("23"));
    TGuiDriver::Click(w.BSave);
  });
  TDocumentKind kind = dkVatInvoice;
  const uint32_t id = NewInvoiceDocument(kind, false, nullptr, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  ASSERT_TRUE(Prompter.Done());

  Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
    // Nobody changed it: printed as stored, twice, without a store or a word.
    const uint64_t opened = stamp();
    TGuiDriver::Click(w.BPrint);
    TGuiDriver::Click(w.BPrint);
    EXPECT_EQ(stamp(), opened);
    EXPECT_TRUE(Prompter.Shown().empty());
    EXPECT_EQ(Output.Printed.size(), 2u);
    // Each changed quantity is a new change to store, so the message comes both times and not only
    // at the first print.
    for (const char* value : {"2", "3"}) {
      SCOPED_TRACE(value);
      quantity(w, value);
      Prompter.Expect(TPromptKind::Information, "OBJECTBASEWND", "DocumentSavedBeforePrint");
      TGuiDriver::Click(w.BPrint);
      EXPECT_TRUE(Prompter.Done());
    }
    // Printed again unchanged after the store: nothing more said.
    TGuiDriver::Click(w.BPrint);
    // Two messages in all, for the quantities 2 and 3.
    EXPECT_EQ(Prompter.Shown().size(), 2u);
    // This quantity is typed but not printed, so Cancel has to drop it.
    quantity(w, "4");
    EXPECT_EQ(w.BCancel->text().toStdString(), "Porzuć");
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(ShowInMode(*Window, emOwnObject, nullptr, id, nullptr), mrOk) << "a print stored: Cancel answers OK";
  // Two prints as opened, one each for the quantities 2 and 3, and one more unchanged: five.
  EXPECT_EQ(Output.Printed.size(), 5u);
  // 3 x 1 500,00 is 4 500,00 net, and 23% of it is 1 035,00, so the gross is 5 535,00 or 553500
  // cents. Had the last quantity of 4 been kept, it would be 7 380,00.
  EXPECT_EQ(Loaded(id)->GrossValue(), Currency::FromCents(553500)) << "3 x 1 500,00 + 23%, as the last print told";
}

// Escape has three meanings by focus: in a cell editor it ends the edit, in the table it does
// nothing to the window, and in another field it cancels the invoice.
TEST_F(RegularInvoiceWindow, EscEndsACellEditKeepsTheTableAndElsewhereCancels) {
  using tvx::kit::testing::TGuiDriver;
  Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
    EXPECT_EQ(w.focusWidget(), w.SerialNoFrame->ESerialNo) << "the number frame takes the focus";
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    TGuiDriver::EditCell(list, 0, Column(w, tvx::grid::ckName), QStringLiteral("Usługa"));
    // Opens the editor and leaves it open, so that Escape can be sent to it. The events must run
    // before the focus is read.
    list->edit(list->model()->index(0, Column(w, tvx::grid::ckQuantity)));
    TGuiDriver::ProcessEvents();
    QWidget* editor = QApplication::focusWidget();
    // The editor has to be a child of the table and not the table itself, or the key below would
    // test the wrong widget.
    ASSERT_TRUE(editor && editor != list && list->isAncestorOf(editor));
    TGuiDriver::Key(editor, Qt::Key_Escape);
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(w.isVisible()) << "Esc in a cell editor ends the edit only";
    EXPECT_FALSE(w.ProductsGridFrame->IsCellEditorFocused());
    EXPECT_EQ(Cell(w, 0, tvx::grid::ckName), QStringLiteral("Usługa"));
    list->setFocus();
    TGuiDriver::Key(list, Qt::Key_Escape);
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(w.isVisible()) << "the table keeps its Esc";
    QWidget* agreement = TGuiDriver::Find(&w, "EAgreement");
    agreement->setFocus();
    TGuiDriver::Key(agreement, Qt::Key_Escape);
  });
  TDocumentKind kind = dkVatInvoice;
  // The last Escape cancelled the window, so no document was made and the returned id is 0.
  EXPECT_EQ(NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr), 0u);
  EXPECT_TRUE(Prompter.Done());
}

// The window used as a user of a new company uses it: the hints on, numbers typed by hand, cells
// entered with the mouse and every key typed to the focused widget.
class InvoiceAtTheDesktop : public RegularInvoiceWindow {
protected:
  // The hints are set up after the base, which had switched the navigation hint off. Mode 0 means
  // numbers typed by hand. The note that the hint was already shown outlives a window, so it is
  // reset for each test.
  void SetUp() override {
    RegularInvoiceWindow::SetUp();
    Hints.emplace();
    Settings().SetSeqNoMode(0);
    TProductsGridFrame::ResetNavigationHintShown(); // a new run
  }
  // The window goes first and the hint settings after it, the reverse of SetUp.
  void TearDown() override {
    RegularInvoiceWindow::TearDown();
    Hints.reset();
  }
  // Opens a new VAT invoice, activates it and runs the script in it; the window is closed after.
  void OnNewInvoice(const std::function<void(TRegularInvoiceWnd& w)>& script) {
    // The script may be captured by reference, because NewInvoiceDocument returns only after the
    // window has closed.
    Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
      ASSERT_TRUE(tvx::kit::testing::ActivateAndWait(&w));
      script(w);
      w.close();
    });
    TDocumentKind kind = dkVatInvoice;
    NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr);
  }
  // The hint of that page is shown beside the window, which stays the active one.
  static void ExpectHintBeside(TRegularInvoiceWnd& w, const std::string& page) {
    // A failed assertion leaves only this helper, not the calling script, so a caller that goes on
    // to use the hint checks the pointer again.
    THTMLTipWnd* hint = HintShownBeside();
    ASSERT_NE(hint, nullptr) << "the hint shows";
    EXPECT_NE(hint->URL().find(page), std::string::npos) << hint->URL();
    // Waits until the hint is really on screen and handles the pending events. A change of the
    // active window would have happened by then, so the check below cannot pass too early.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(hint));
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), &w) << "the hint does not take the focus";
  }
  std::optional<tvx::kit::testing::THintsAsInANewCompany> Hints;
};

// The click into the first line's name shows the grid's navigation hint; the name typed right
// after it is in the line whole.
TEST_F(InvoiceAtTheDesktop, ANameTypedAfterTheClickIntoTheGridKeepsEveryKey) {
  using tvx::kit::testing::TGuiDriver;
  OnNewInvoice([&](TRegularInvoiceWnd& w) {
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    tvx::kit::testing::TDesktopUser user;
    // These calls form a list of the user's steps, and Play carries them out. It returns the
    // windows that waited for an answer, so an empty list means the typing was not interrupted.
    user.ClickCell(list, 0, Column(w, tvx::grid::ckName))
        .TypeIntoFocus(QStringLiteral("Klej do parkietu"))
        .Press(Qt::Key_Return);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
    EXPECT_EQ(Cell(w, 0, tvx::grid::ckName).toStdString(), "Klej do parkietu");
    ExpectHintBeside(w, "navigation");
  });
  EXPECT_EQ(HintShownBeside(), nullptr) << "the hint goes with its window";
  // The setting is on at the start and off after the hint was closed with the window, so the next
  // new invoice will not show it.
  EXPECT_FALSE(Settings().GridNavigationHint()) << "closed with its box ticked, it is not shown again";
}

// The first key typed into the number shows the autonumbering hint; the number typed is in the
// field whole.
TEST_F(InvoiceAtTheDesktop, ANumberTypedWhileTheAutonumberingHintComesKeepsEveryKey) {
  using tvx::kit::testing::TGuiDriver;
  Settings().SetSeqNoMode(1); // the last number shown: the hint offers the automatic ones
  OnNewInvoice([&](TRegularInvoiceWnd& w) {
    tvx::kit::testing::TDesktopUser user;
    user.Click(w.SerialNoFrame->ESerialNo).TypeIntoFocus(QStringLiteral("FV/1/2026"));
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "no window waits for an answer";
    // The hint appears after the first key. A hint that took the focus would swallow the rest, so
    // the whole text is compared.
    EXPECT_EQ(w.SerialNoFrame->ESerialNo->text().toStdString(), "FV/1/2026");
    ExpectHintBeside(w, "numbering2");
  });
  EXPECT_FALSE(Settings().AutonumberingHint());
}

// A company that numbers by hand ("nie ingeruj, sam dopilnuję") is not told that the program
// numbers by itself.
TEST_F(InvoiceAtTheDesktop, ANumberTypedByHandShowsNoAutonumberingHint) {
  OnNewInvoice([&](TRegularInvoiceWnd& w) {
    tvx::kit::testing::TDesktopUser user;
    user.Click(w.SerialNoFrame->ESerialNo).TypeIntoFocus(QStringLiteral("FV/1/2026"));
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(w.SerialNoFrame->ESerialNo->text().toStdString(), "FV/1/2026");
    EXPECT_EQ(HintShownBeside(), nullptr);
  });
  // A hint that was not shown must not be marked as read: it can still come if the company later
  // changes its numbering.
  EXPECT_TRUE(Settings().AutonumberingHint());
}

// The grid's navigation hint, as high as its two lines need, leaves "Zapisz", "Porzuć" and the
// cell clicked into free, and Escape closes it and only it.
TEST_F(InvoiceAtTheDesktop, TheGridsHintLeavesSaveAndCancelFreeAndEscapeClosesIt) {
  using tvx::kit::testing::TGuiDriver;
  OnNewInvoice([&](TRegularInvoiceWnd& w) {
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    tvx::kit::testing::TDesktopUser user;
    user.ClickCell(list, 0, Column(w, tvx::grid::ckName));
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    ExpectHintBeside(w, "navigation");
    THTMLTipWnd* hint = HintShownBeside();
    ASSERT_NE(hint, nullptr);
    // The hint's frame is in screen coordinates, so the buttons' rectangles are mapped to the
    // screen before the two are compared.
    for (QPushButton* button : {w.BSave, w.BCancel})
      EXPECT_FALSE(hint->frameGeometry().intersects(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
          << button->text().toStdString() << " is covered";
    const QModelIndex current = list->currentIndex();
    EXPECT_EQ(current.column(), Column(w, tvx::grid::ckName));
    // The cell's rectangle is relative to the table's viewport, so it is mapped through the
    // viewport. Mapping through the table would be off by its headers.
    const QRect cell = list->visualRect(current);
    EXPECT_FALSE(hint->frameGeometry().intersects(QRect(list->viewport()->mapToGlobal(cell.topLeft()), cell.size())))
        << "the cell typed into is covered";
    EXPECT_LT(hint->frameGeometry().height(), 300) << "two lines of text are a strip";
    // On a real display the whole screen, the window manager's frames and the hint with it.
    if (QScreen* screen = QGuiApplication::primaryScreen();
        screen && QGuiApplication::platformName() != QStringLiteral("offscreen")) {
      // Without this variable the picture goes to the working directory.
      const char* dir = std::getenv("TVX_BUILD_DIR");
      screen->grabWindow(0).save(
          QString::fromStdString((dir ? std::string(dir) + "/" : std::string()) + "invoice_with_hint_screen.png"));
    }
    // The key goes to the focused widget in the invoice window, since the hint does not have the
    // focus. It must still close the hint and not reach the cancel of the invoice.
    user.Press(Qt::Key_Escape);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_EQ(HintShownBeside(), nullptr) << "Escape closes the hint";
    EXPECT_TRUE(w.isVisible()) << "and leaves the invoice open";
  });
  // Closing it with Escape counts as having read it, the same as closing it with the invoice.
  EXPECT_FALSE(Settings().GridNavigationHint());
}

// An edit window of the factory's registry (a slip's, a fiscal receipt's): on OK it stores the
// document it was handed.
class TFakeDocumentWnd : public TObjectBaseWnd {
public:
  // Only reports success and stores nothing. The receipt test inserts the receipt in its own
  // script before it sets the result.
  bool SaveObject(bool) override { return true; }
};

// The window on a document handed over to it, without showing it.
class RegularInvoiceWindowRules : public RegularInvoiceWindow {
protected:
  // The fake windows are locals of the tests and are gone by now, so their registrations are
  // cleared before the base takes the services down.
  void TearDown() override {
    for (TDocumentKind kind : {dkFiscalReceipt, dkCashInSlip})
      tvx::kit::AppServices().RegisterDocumentWindow(kind, nullptr);
    RegularInvoiceWindow::TearDown();
  }
  // Hands over the fixture's own invoice and shows the window without a modal loop. The window
  // edits that object in place, so tests can act on controls and read Invoice at once. The object
  // is set before the edit mode, which uses it.
  void Open(TDocumentKind kind) {
    FillSample(Invoice);
    Invoice.Data()->DocumentType.SetValue(ToNumber(kind));
    Window->ExternalObject = &Invoice;
    Window->SetEditMode(emExternalStored);
    Window->show();
  }
  void ChooseKind(const char* row) {
    tvx::kit::testing::TGuiDriver::Choose(Window->CBInvoiceType, QString::fromUtf8(row));
  }
  // The window keeps a pointer to this invoice. The base TearDown frees the window while this
  // member still exists.
  TRegularInvoice Invoice;
};

// Only a VAT invoice may be simplified here, so changing the kind has to clear the flag in the
// document as well as the box, or a hidden mark would be stored.
TEST_F(RegularInvoiceWindowRules, SimplifiedVatInvoiceTurnedInternalIsNoLongerSimplified) {
  Open(dkVatInvoice);
  Window->CBSimplified->setChecked(true);
  EXPECT_TRUE(Invoice.InvoiceData()->Simplified.Value());
  EXPECT_FALSE(Window->CBExempted->isEnabled());
  ChooseKind("wewnętrzna");
  EXPECT_EQ(Invoice.Data()->DocumentType.Value(), static_cast<uint32_t>(dkInternalInvoice));
  EXPECT_FALSE(Invoice.InvoiceData()->Simplified.Value());
  EXPECT_FALSE(Window->CBSimplified->isChecked());
  // isHidden tells what the window decided for this control alone; isVisible would also depend on
  // its parents being shown.
  EXPECT_FALSE(Window->CBUndefinedRecipient->isHidden());
  EXPECT_TRUE(Window->CBDelayedOwnership->isHidden());
}

TEST_F(RegularInvoiceWindowRules, ExemptInvoiceRatesItsLinesFreeAndItsDatesFollowTheIssueDate) {
  Open(dkVatInvoice);
  Window->CBExempted->setChecked(true);
  // The rate -1 stands for exempt, and ticking the box sets it on each line.
  for (uint32_t i = 0; i < Invoice.RecordsList()->Count(); ++i)
    EXPECT_EQ(dynamic_cast<TRegInvoiceRecordBase*>(Invoice.RecordsList()->ItemAt(i))->Product()->TaxRate.Value(), -1);
  EXPECT_FALSE(Window->DateOfSaleFrame->EDate->isEnabled());
  // The issue date typed as the user types it, taken when the field is left.
  using tvx::kit::testing::TGuiDriver;
  TGuiDriver::Clear(Window->IssueDateFrame->EDate);
  TGuiDriver::Type(Window->IssueDateFrame->EDate, QStringLiteral("18.12.2026"));
  // Moving the focus away ends the edit. Only then is the typed date taken over, and the sale date
  // and the VAT date, locked for an exempt invoice, follow it.
  Window->IssueDateFrame->BChange->setFocus();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Invoice.SaleData()->DateOfSale.Value(), EncodeDate(2026, 12, 18));
  EXPECT_EQ(Invoice.InvoiceData()->VatDate.Value(), EncodeDate(2026, 12, 18));
  EXPECT_EQ(Window->DateOfSaleFrame->Date(), EncodeDate(2026, 12, 18));
}

// The NIP "123" would bring a question on other invoices. With the recipient left undefined the
// whole buyer is out of the check, so validation passes without a message.
TEST_F(RegularInvoiceWindowRules, InternalInvoiceWithoutRecipientSkipsTheNipAndTheDictionary) {
  Open(dkInternalInvoice);
  Window->CBUndefinedRecipient->setChecked(true);
  EXPECT_FALSE(Window->PurchaserFrame->isEnabled());
  Invoice.Purchaser()->Nip.SetValue("123");
  // Shows the changed buyer in the frame, so that the wrong NIP is in the controls too when the
  // window validates.
  Window->PurchaserFrame->LoadCustomer();
  EXPECT_TRUE(Window->ValidateObject(/*check=*/true)); // no NIP question
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(RegularInvoiceWindowRules, OpenedFromTheFiscalReceiptsNoReceiptButtonAndNoInternalKind) {
  // Set before Open, because the buttons are enabled or disabled when the document is loaded.
  Window->OpenedFromFiscalWindows = true;
  Open(dkVatInvoice);
  EXPECT_FALSE(Window->BFiscalReceipt->isEnabled());
  EXPECT_FALSE(Window->ProductsGridFrame->BGDN->isEnabled());
  Prompter.Expect(TPromptKind::Error, kRegular, "ErrorInternalInFiscalRelated");
  ChooseKind("wewnętrzna");
  // The refused choice is undone in the list too, so it does not show a kind the document does not
  // have.
  EXPECT_EQ(Window->CBInvoiceType->currentIndex(), 0);
  EXPECT_EQ(Invoice.Data()->DocumentType.Value(), static_cast<uint32_t>(dkVatInvoice));
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(RegularInvoiceWindowRules, FiscalReceiptOfAnInvoiceInEuroIsRefusedBeforeAnySave) {
  TFakeDocumentWnd receiptWnd;
  // The receipt button works only when a receipt window is registered, so the fake is needed to
  // reach the refusal.
  tvx::kit::AppServices().RegisterDocumentWindow(dkFiscalReceipt, &receiptWnd);
  Open(dkVatInvoice);
  // Currency 11 is the euro, as in the test of the simplified limits. The refusal must come before
  // the save, so the invoice still has the id 0 afterwards.
  Invoice.Data()->BaseCurrency.SetValue(11);
  Prompter.Expect(TPromptKind::Error, kRegular, "ErrorFiscalReceiptNotInPLN");
  tvx::kit::testing::TGuiDriver::Click(Window->BFiscalReceipt);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Invoice.Id(), 0u);
}

TEST_F(RegularInvoiceWindowRules, TheFiscalReceiptAndTheSlipsWaitForTheirWindows) {
  using tvx::kit::testing::TGuiDriver;
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  // The products carry the names of the sample's lines and are fiscal, so the receipt is not
  // refused for its products.
  for (const char* name : {"Usługa A", "Towar B"}) {
    tvx::queries::testing::TProductPlan product;
    product.Name = name;
    product.Fiscal = true;
    company.AddProduct(product);
  }
  // The program has no fiscal receipt or slip window: the button cannot be used.
  Open(dkVatInvoice);
  EXPECT_TRUE(Window->BFiscalReceipt->isVisible());
  EXPECT_FALSE(Window->BFiscalReceipt->isEnabled());
  for (TDocumentKind kind : {dkCashInSlip, dkCashOutSlip, dkRemittanceForm})
    EXPECT_FALSE(Window->SlipWindowExists(kind)) << kind;

  TFakeDocumentWnd receiptWnd, slipWnd;
  tvx::kit::AppServices().RegisterDocumentWindow(dkFiscalReceipt, &receiptWnd);
  tvx::kit::AppServices().RegisterDocumentWindow(dkCashInSlip, &slipWnd);
  // Setting the mode again makes the window look at the registry once more. The windows registered
  // after Open would otherwise not enable the button.
  Window->SetEditMode(emExternalStored);
  EXPECT_TRUE(Window->SlipWindowExists(dkCashInSlip));
  EXPECT_FALSE(Window->SlipWindowExists(dkCashOutSlip));
  ASSERT_TRUE(Window->BFiscalReceipt->isEnabled());
  // First the different ways of counting are accepted and then the save of the invoice, which the
  // receipt needs for its link.
  Prompter.Expect(TPromptKind::Question, kRegular, "CalculationModesDifferPrompt", true)
      .Expect(TPromptKind::Question, kRegular, "BeforeFiscalReceiptSavePrompt", true);
  uint32_t linkedTo = 0;
  Driver.ExpectModal<TFakeDocumentWnd>([&](TFakeDocumentWnd& w) {
    EXPECT_EQ(&w, &receiptWnd);
    auto* receipt = dynamic_cast<TFiscalReceipt*>(w.EditedObject);
    ASSERT_NE(receipt, nullptr);
    // Read while the receipt window is up, before anything in the script stores it: the link has
    // to be there when the receipt is handed over.
    linkedTo = receipt->ReceiptData()->DocumentId.Value();
    // Does the part of a real receipt window, which stores the receipt and gives it its id before
    // it answers OK.
    receipt->SetId(InsertObject(*receipt));
    w.SetModalResult(mrOk);
  });
  ASSERT_TRUE(TGuiDriver::Click(Window->BFiscalReceipt));
  EXPECT_TRUE(Prompter.Done());
  EXPECT_NE(Invoice.Id(), 0u);
  EXPECT_EQ(linkedTo, Invoice.Id()) << "the receipt of the stored invoice";
  EXPECT_FALSE(Window->BFiscalReceipt->isEnabled()) << "one receipt per invoice";
  Window->CancelChanges();
}

// The refusal names the products that are not fiscal and says where they are marked so.
TEST_F(RegularInvoiceWindowRules, AReceiptOfAnInvoiceWithNonFiscalProductsNamesThemAndTheirPlace) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  // One product is fiscal and one is not, so the message must name only "Towar B" and leave the
  // other out.
  for (const auto& [name, fiscal] : {std::pair{"Usługa A", true}, std::pair{"Towar B", false}}) {
    tvx::queries::testing::TProductPlan product;
    product.Name = name;
    product.Fiscal = fiscal;
    company.AddProduct(product);
  }
  TFakeDocumentWnd receiptWnd;
  tvx::kit::AppServices().RegisterDocumentWindow(dkFiscalReceipt, &receiptWnd);
  Open(dkVatInvoice);
  Prompter.Expect(TPromptKind::Error, kRegular, "ErrorNonFiscalProducts");
  tvx::kit::testing::TGuiDriver::Click(Window->BFiscalReceipt);
  ASSERT_TRUE(Prompter.Done());
  // The whole text is compared, because it has to tell the user which product is wrong, where to
  // open it and what to fill in.
  EXPECT_EQ(Prompter.Shown().back().Text,
            "Faktura zawiera produkty, które nie są oznaczone jako fiskalne albo nie mają nazwy fiskalnej: Towar B. "
            "Na paragon mogą trafić tylko produkty fiskalne: otwórz każdy z nich w oknie Słowniki → Baza produktów..., "
            "zaznacz „Produkt fiskalny (może trafić na paragon)”, podaj jego nazwę fiskalną i zapisz go, a potem "
            "wystaw paragon ponownie.");
  EXPECT_EQ(Invoice.Id(), 0u) << "refused before any save";
}

TEST_F(RegularInvoiceWindowRules, StoredVatInvoiceSwitchedToProFormaAndBackShowsItsNumberAgain) {
  const uint32_t id = SaveSample("FV/40/2026");
  // The id is set before the mode, since setting the mode loads the document it names.
  Window->ObjectId = static_cast<int32_t>(id);
  Window->SetEditMode(emOwnObject);
  Window->show();
  const auto number = [this] { return Window->SerialNoFrame->ESerialNo->text().toStdString(); };
  EXPECT_EQ(number(), "FV/40/2026");
  EXPECT_EQ(Window->windowTitle().toStdString(), DocumentTypeName(dkVatInvoice) + " FV/40/2026");
  // A pro forma has numbers of its own, so the VAT number leaves the field. Going back must bring
  // the stored number and not the next free one, or the invoice would be renumbered by a change of
  // mind.
  ChooseKind("pro forma");
  EXPECT_NE(number(), "FV/40/2026");
  ChooseKind("VAT");
  EXPECT_EQ(number(), "FV/40/2026");
  Window->CancelChanges();
}

// The stored product has the name of the sample's second line but the rate 23 against the line's
// 8. That tells apart what loading takes from the dictionary and what it leaves as the document
// has it.
TEST_F(RegularInvoiceWindowRules, LoadingMatchesTheProductsKeepingTheRatesAndEndingTheExemptionTakesThem) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  tvx::queries::testing::TProductPlan stored;
  stored.Name = "Towar B";
  stored.NetPrice = Currency(50);
  stored.TaxRate = 23;
  stored.Fiscal = true;
  company.AddProduct(stored);
  Open(dkVatInvoice);
  const auto product = [this](uint32_t i) {
    return dynamic_cast<TRegInvoiceRecordBase*>(Invoice.RecordsList()->ItemAt(i))->Product();
  };
  // The fiscal flag and name come from the dictionary on loading, while the rate stays 8, because
  // the document may already have been issued with it.
  EXPECT_TRUE(product(1)->Fiscal.Value());
  EXPECT_EQ(product(1)->FiscalName.Value(), "Towar B");
  EXPECT_EQ(product(1)->TaxRate.Value(), 8) << "a load keeps the document's rates";
  EXPECT_FALSE(product(0)->Fiscal.Value());
  Window->CBExempted->setChecked(true);
  EXPECT_EQ(product(1)->TaxRate.Value(), -1);
  Window->CBExempted->setChecked(false);
  // The line had 8 before the exemption but gets 23: the earlier rate is not remembered, so the
  // dictionary decides. The first line has no stored product and stays at -1.
  EXPECT_EQ(product(1)->TaxRate.Value(), 23) << "the stored product's rate comes back";
  EXPECT_EQ(product(0)->TaxRate.Value(), -1) << "a product not in the dictionary keeps its rate";
  Window->CancelChanges();
}

TEST_F(RegularInvoiceWindowRules, SendWindowGetsTheBuyersAddressTheNumberAndTheFileName) {
  tvx::kit::testing::TFakeMail mail;
  // With no template left, the body of the message is empty and the subject is the document's
  // number alone.
  Settings().EmailTemplates().Clear();
  Open(dkVatInvoice);
  Invoice.Purchaser()->Email.SetValue("biuro@zielinscy.pl");
  Window->PrepareSendEmailWnd();
  EXPECT_EQ(mail.Values.Recipient, "biuro@zielinscy.pl");
  EXPECT_EQ(mail.Values.Subject, "FV/12/2026");
  EXPECT_EQ(mail.Values.Body, "");
  EXPECT_TRUE(mail.Values.AllowSign);
  const std::string file = tvx::docshared::StoredDocumentService().DocumentFileName(Invoice) + ".pdf";
  // The length is checked first, because the subtraction below is unsigned and would wrap for a
  // shorter path. Only the end is compared, since the folder may differ.
  ASSERT_GE(mail.Values.AttachmentPath.size(), file.size());
  EXPECT_EQ(mail.Values.AttachmentPath.substr(mail.Values.AttachmentPath.size() - file.size()), file);
  // The address typed in the window goes to the buyer, trimmed.
  mail.Values.Recipient = "  ksiegowosc@zielinscy.pl ";
  Window->AfterSendEmailWnd();
  EXPECT_EQ(Invoice.Purchaser()->Email.Value(), "ksiegowosc@zielinscy.pl");
  Window->CancelChanges();
}

// After the print the window must be back to the rules of saving: a missing name is then a
// question that can be answered, where a print would give an error.
TEST_F(RegularInvoiceWindowRules, AfterAPrintASaveFromThePaymentsWindowStillAsks) {
  using tvx::kit::testing::TGuiDriver;
  Open(dkVatInvoice);
  Prompter.Expect(TPromptKind::Information, "OBJECTBASEWND", "DocumentSavedBeforePrint");
  TGuiDriver::Click(Window->BPrint);
  ASSERT_EQ(Output.Printed.size(), 1u);
  EXPECT_NE(Invoice.Id(), 0u);
  TGuiDriver::Find<QLineEdit>(Window.get(), "PurchaserFrame/EName")->clear();
  Prompter.Expect(TPromptKind::Question, kRegular, "PurchaserBlanksPrompt", false);
  // The answer No stops the store, and the window reports it, so the payments window can tell that
  // the invoice was not saved.
  EXPECT_FALSE(Window->StoreDocumentNow());
  EXPECT_TRUE(Prompter.Done());
  Window->CancelChanges();
}

} // namespace
