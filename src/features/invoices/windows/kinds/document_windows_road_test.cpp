// Road test: the receipt, margin invoice, correcting invoice, correcting note, daily report and
// VAT RR invoice windows as the invoice documents' module installs them, over the test company
// through the document factory and the program's services: new documents typed by
// control names are saved, reopened in edit mode and compared field by field with their lines
// and totals; Esc in a grid cell ends the edit only. The receipt purchaser's bad NIP is questioned
// whatever the territoriality, a blank seller refuses printing; the margin procedure's rows and
// number series; the correction's questions and refusals, its exempt switch and the pick of the
// corrected invoice; the note's one question for the corrected invoice and its addressee's
// dictionary copy; a correction printed to a vector PDF; the report's issuer becomes the default
// seller only when the seller dialog asked for it, its VAT date follows its date of sale; the VAT
// RR invoice's party roles by who prints it and its identity questions, asked once per save.
// Screenshots of the windows.

#include "app/fixture/road_services.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/basics/date_time.h"
#include "core/basics/testing/run_tool.h"
#include "core/data/basic_invoice.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/document_kinds.h"
#include "core/data/margin_invoice.h"
#include "core/data/product.h"
#include "core/data/receipt.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
#include "core/data/stock_managing_record.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/markup/testing/other_documents.h"
#include "core/objects/object_list.h"
#include "core/objects/object_types.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/rules/testing/forwarding_document_service.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/document_frames_ports.h"
#include "features/documents/windows/documents_module.h"
#include "features/documents/windows/seller_wnd.h"
#include "features/documents/windows/stored_document_service.h"
#include "features/invoices/rules/document_window_rules.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/rules/testing/scripted_invoice_output.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/crt_invoice_wnd.h"
#include "features/invoices/windows/kinds/crt_note_wnd.h"
#include "features/invoices/windows/kinds/daily_report_wnd.h"
#include "features/invoices/windows/kinds/document_window_frames.h"
#include "features/invoices/windows/kinds/document_windows_registration.h"
#include "features/invoices/windows/kinds/invoice_documents_module.h"
#include "features/invoices/windows/kinds/margin_invoice_wnd.h"
#include "features/invoices/windows/kinds/receipt_wnd.h"
#include "features/invoices/windows/kinds/rr_advanced_wnd.h"
#include "features/invoices/windows/kinds/rr_invoice_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/print/windows/copy_headers_frames.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::factory;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::TScriptedPrompter;

namespace {

// The invoice windows' service without touching the storage file.
class TNoFileService : public tvx::docshared::testing::TForwardingDocumentService {
public:
  // The base gets the stored document service to forward to, so documents still travel to the test
  // store and can be loaded back by id; this class replaces one call of it.
  TNoFileService() : TForwardingDocumentService(tvx::docshared::StoredDocumentService()) {}
  // Answers success whatever the argument and writes nothing, so a save in a window carries on as
  // if the data file had been written.
  bool SaveDataFile(bool) override { return true; }
};

// Common ground of the window tests. The windows come from DocumentWindowFor, which hands out the
// same instance for a kind until it is released, so whatever a test puts on a window (an external
// object, a dialog, a grid list) stays there after the test body unless it is taken off again.
class DocumentWindows : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is constructed, and the loop at the
    // end of this method may construct all the windows.
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    tvx::print::testing::SetUpPrinting();
    Settings().SetSeqNoMode(2);
    // The tests count on these seller details: a new correcting note shows this name as the
    // corrected invoice's purchaser, and a new daily report is stored with it as its issuer.
    Settings().SetSellerName("Pracownia Kowalski");
    Settings().SetSellerNIP("525-000-00-01");
    Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    Settings().SetGridNavigationHint(false); // read on an earlier day
    tvx::docshared::Install(Program);
    tvx::invoicewindows::Install(Program);
    Service = std::make_unique<TNoFileService>();
    // The port gets the address of the fixture's member, so what a window prints lands in
    // Output.Printed, where a test can count the documents or turn one into a PDF.
    tvx::Ports().Provide<tvx::invoicebase::IInvoiceOutput*>(tvx::invoicebase::kInvoiceOutputPort, &Output);
    // Asking for a window also builds it when there is none yet. The result is dereferenced
    // unchecked, which holds as long as every listed kind has a case in MakeWindow.
    for (TDocumentKind kind : tvx::invoicewindows::DocumentWindowKinds())
      tvx::invoicewindows::DocumentWindowFor(kind)->SetPrompter(&Prompter);
  }
  // Takes things down from the inside out: the service made after the modules goes first, then the
  // modules, the printing set-up and last the store of the base class.
  void TearDown() override {
    Service.reset();
    Program.WithdrawModules();
    tvx::print::testing::TearDownPrinting();
    SelectTest::TearDown();
  }
  // Translates a column kind into the column's present index in this window's grid. Tests address
  // cells this way because the windows do not share one set of columns: a margin invoice, for one,
  // has a single price column.
  template <class TWindow>
  static int Column(TWindow& window, tvx::grid::TColumnKind kind) {
    return window.ProductsGridFrame->Grid().Columns().Indexes.Of(kind);
  }
  // Esc in a cell of the grid ends the cell's edit only; the window stays open.
  template <class TWindow>
  static void ExpectEscEndsTheCellEditOnly(TWindow& w) {
    QTableView* list = w.ProductsGridFrame->List;
    // Row 0 must exist, so the tests call this after typing their first line.
    list->edit(list->model()->index(0, Column(w, tvx::grid::ckName)));
    // The pending events are run before the focus is read, so that the editor just opened has had
    // its chance to take it.
    TGuiDriver::ProcessEvents();
    QWidget* editor = QApplication::focusWidget();
    // A failed ASSERT returns from this helper alone; the calling test records the failure and
    // goes on with its next step.
    ASSERT_TRUE(editor && list->isAncestorOf(editor));
    TGuiDriver::Key(editor, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    // Qt disposes of a closed cell editor through the event loop, so the grid is asked about its
    // editor after the events have run, while the window's visibility is checked straight after
    // the key.
    TGuiDriver::ProcessEvents();
    EXPECT_FALSE(w.ProductsGridFrame->IsCellEditorFocused());
  }

  // The cast is to a reference, so a window class that does not belong to the kind throws
  // std::bad_cast at once instead of giving a null pointer to trip over later.
  template <class TWindow>
  static TWindow& Window(TDocumentKind kind) {
    return dynamic_cast<TWindow&>(*tvx::invoicewindows::DocumentWindowFor(kind));
  }

  TGuiDriver Driver;
  // Holds the script of expected messages with their answers. Expect queues entries in the order
  // they must come, Done tells whether the script was used up, and Shown keeps the messages of the
  // whole test, not just those since the last Done.
  TScriptedPrompter Prompter;
  // An empty Printed after PrintDocument is how the tests recognise a refused or declined output.
  tvx::invoicebase::testing::TScriptedInvoiceOutput Output;
  tvx::app::testing::TRoadServices Program;
  // Held by pointer so that SetUp can create it after the modules are installed and TearDown can
  // drop it before they are withdrawn.
  std::unique_ptr<TNoFileService> Service;
};

TEST_F(DocumentWindows, NewReceiptIsSavedAndReopenedAlike) {
  using namespace tvx::grid;
  // Filled inside the modal step below and read after it. ExpectModal only registers the step; it
  // runs when NewInvoiceDocument opens the window, so the captured locals must outlive that call.
  std::string number;
  Driver.ExpectModal<TReceiptWnd>([&](TReceiptWnd& w) {
    number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Jan Zieliński"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("ul. Polna 3\n90-004 Łódź"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("526-000-12-46"));
    // Typed with blanks around it on purpose: the stored agreement is expected as \"U/9/2026\",
    // without them.
    TGuiDriver::Type(TGuiDriver::Find(&w, "EAgreement"), QStringLiteral("  U/9/2026 "));
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    TGuiDriver::EditCell(list, 0, Column(w, ckName), QStringLiteral("Naprawa zegara"));
    TGuiDriver::EditCell(list, 0, Column(w, ckQuantity), QStringLiteral("3"));
    TGuiDriver::EditCell(list, 0, Column(w, ckGrossPrice), QStringLiteral("40"));
    ExpectEscEndsTheCellEditOnly(w);
    TGuiDriver::SaveScreenshot(&w, "receipt_wnd.png");
    TGuiDriver::Click(w.BSave);
  });
  TDocumentKind kind = dkReceipt;
  // Opens the window, runs the registered step and returns after the window has closed, so
  // everything typed above happens during this call.
  const uint32_t id = NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr);
  // The checks below load the document by this id, so a zero stops the test here.
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Done());

  TReceipt stored;
  // Loads into a fresh object, so the checks see what reached the store and not what the window
  // still holds.
  tvx::docshared::DocumentService().Load(stored, id, /*forEditing=*/false);
  EXPECT_EQ(stored.Data()->SerialNo.Value(), number);
  EXPECT_EQ(stored.Data()->Agreement.Value(), "U/9/2026");
  ASSERT_NE(stored.Purchaser(), nullptr);
  EXPECT_EQ(stored.Purchaser()->Name.Value(), "Jan Zieliński");
  EXPECT_EQ(stored.Purchaser()->Nip.Value(), "526-000-12-46");
  ASSERT_EQ(stored.Lines()->CountNotDeleted(), 1u);
  // Three pieces at a gross price of 40 make 120; the price was typed in the gross column, so no
  // tax is added on top.
  EXPECT_EQ(stored.GrossValue(), Currency(120));

  // The second step is for the reopened window and is consumed by the ShowInMode call after it.
  Driver.ExpectModal<TReceiptWnd>([&](TReceiptWnd& w) {
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo")), number);
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/EName")), "Jan Zieliński");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/ENIP")), "526-000-12-46");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "EAgreement")), "U/9/2026");
    QAbstractItemModel* model = w.ProductsGridFrame->List->model();
    EXPECT_EQ(model->data(model->index(0, Column(w, ckName))).toString(), QStringLiteral("Naprawa zegara"));
    EXPECT_EQ(w.windowTitle().toStdString(), DocumentTypeName(dkReceipt) + " " + number);
    // Opened again before this run has returned (a double click handled twice): the window keeps
    // the document it shows.
    EXPECT_EQ(ShowInMode(w, emOwnObject, nullptr, id + 1, nullptr), mrNone);
    // The refused second call asked for id + 1, so an unchanged ObjectId shows that it did not
    // replace the document even in part.
    EXPECT_EQ(w.ObjectId, static_cast<int32_t>(id));
    EXPECT_TRUE(w.isVisible());
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(ShowInMode(*tvx::invoicewindows::DocumentWindowFor(dkReceipt), emOwnObject, nullptr, id, nullptr),
            mrCancel);
}

TEST_F(DocumentWindows, ReceiptQuestionsABadNipOfAForeignPurchaserAndRefusesPrintingForABlankSeller) {
  using namespace tvx::grid;
  // This test does not run the window modally: it hands over a receipt, lets SetEditMode load it
  // into the controls, and then calls validation and printing directly.
  auto& w = dynamic_cast<TReceiptWnd&>(*tvx::invoicewindows::DocumentWindowFor(dkReceipt));
  TReceipt receipt;
  receipt.InvoiceData()->Territoriality.SetValue(2);
  w.ExternalObject = &receipt;
  w.SetEditMode(emExternalStored);
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Hans Weber"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("Hauptstraße 1, Berlin"));
  // Fails the NIP check sum: the weights 6, 5, 7, 2, 3, 4, 5, 6, 7 over the first nine digits give
  // 230, which leaves 10 modulo 11, and 10 cannot be a check digit.
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("1234567890"));
  // Saving: the blank seller is a question, the NIP another.
  Prompter.Expect(TPromptKind::Question, "RECEIPTWND", "SellerBlanksPrompt", true)
      .Expect(TPromptKind::Question, "RECEIPTWND", "InvalidNIPPrompt", false);
  // The first question is answered Yes, which lets the check go on to the NIP; the No given there
  // makes the whole validation fail.
  EXPECT_FALSE(w.ValidateObject(true));
  EXPECT_TRUE(Prompter.Done());
  // Printing refuses at once.
  Prompter.Expect(TPromptKind::Error, "RECEIPTWND", "SellerBlanksWarn");
  // The same blank seller that was a question on saving is an error on printing. It ends the
  // output before the NIP is reached, so one message is scripted, not two.
  w.PrintDocument(/*saveFirst=*/true, /*reload=*/false);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_TRUE(Output.Printed.empty());
  // The receipt is a local object and the window outlives it, so the grid must let go of its lines
  // before the test returns.
  w.ProductsGridFrame->SetObjectList(nullptr);
}

// --- the correcting invoice

// A purchaser's NIP that passes the check.
constexpr const char* kPurchaserNip = "526-000-12-46";

// A stored VAT invoice of the sample (its kind given) in the store; its id.
uint32_t StoreSampleInvoice(TDocumentKind kind, const char* number) {
  TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  // Overrides the kind of the sample, so one set of lines and parties can be stored either as a
  // VAT invoice or as a VAT MP invoice.
  invoice.Data()->DocumentType.SetValue(ToNumber(kind));
  invoice.Data()->SerialNo.SetValue(number);
  // This NIP has a matching check sum (127 leaves 6 modulo 11, and 6 is its last digit), so a
  // correction made from this invoice raises no NIP question that a script would have to answer.
  invoice.Purchaser()->Nip.SetValue(kPurchaserNip);
  for (uint32_t i = 0; i < invoice.RecordsList()->Count(); ++i) invoice.RecordsList()->ItemAt(i)->SetInserted(true);
  tvx::docshared::DocumentService().Insert(invoice);
  // Read after Insert, since callers use the id to find the invoice in the store.
  return invoice.Id();
}

// The index counts the pairs that are not deleted, in step with CountNotDeleted, so a deleted pair
// shifts the ones behind it.
TCrtInvoiceRecord* Pair(const TCrtInvoice& invoice, uint32_t index) {
  return invoice.Records()->NotDeletedRecordAt(index);
}

// The text of a vector PDF of the markup as pdftotext lays it out.
std::string PdfTextOf(const tvx::invoicebase::TMarkup& markup, const std::string& path) {
  TPDFParams params;
  InitPDFParams(params);
  // A failed output is recorded with EXPECT because ASSERT needs a function returning void; the
  // text is then still read, and the caller's searches fail as well.
  EXPECT_TRUE(SaveDocumentToPDF(markup, path, params, /*showProgress=*/false)) << LastPrintError();
  // The dash sends the text to standard output, from where RunTool returns it; the single quotes
  // keep a path with blanks in one piece for the shell.
  return RunTool("pdftotext -layout '" + path + "' -");
}

TEST_F(DocumentWindows, CorrectionOfAStoredInvoiceIsSavedReopenedAlikeAndPrintedToPdf) {
  using namespace tvx::grid;
  // The correction starts from this stored invoice: two units of Usługa A at 100.00 net and 23 %,
  // and Towar B for 135.00 net at 8 %.
  const uint32_t invoiceId = StoreSampleInvoice(dkVatInvoice, "FV/12/2026");
  std::string number;
  // The changed rate is questioned on the save.
  Prompter.Expect(TPromptKind::Question, "CRTINVOICEWND", "DifferentRatesWarn", true);
  Driver.ExpectModal<TCrtInvoiceWnd>([&](TCrtInvoiceWnd& w) {
    number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "CrtFrame/ESerialNo")), "FV/12/2026");
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    // Rows: each pair's before row, then its after row.
    TGuiDriver::EditCell(list, 1, Column(w, ckQuantity), QStringLiteral("1"));
    // Two lines give two pairs and so four rows. The after row of pair n is row 2n + 1, which is
    // why the edits go to rows 1 and 3 and leave the before rows 0 and 2 as they came from the
    // invoice.
    ASSERT_EQ(list->model()->rowCount(), 4);
    TGuiDriver::EditCell(list, 3, Column(w, ckRate), QStringLiteral("23"));
    // The after rows' names are the lines' correction titles, in place of the placeholder.
    TGuiDriver::EditCell(list, 1, Column(w, ckName), QStringLiteral("zwrot towaru"));
    TGuiDriver::EditCell(list, 3, Column(w, ckName), QStringLiteral("zmiana stawki"));
    // Another text with blanks around it; it is expected back, from the store and in print, as
    // \"Zwrot przelewem\".
    TGuiDriver::Type(TGuiDriver::Find(&w, "ESettlement"), QStringLiteral(" Zwrot przelewem  "));
    // Esc in a cell ends its edit only.
    list->edit(list->model()->index(1, Column(w, ckQuantity)));
    TGuiDriver::ProcessEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && w.ProductsGridFrame->List->isAncestorOf(editor));
    TGuiDriver::Key(editor, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    TGuiDriver::ProcessEvents();
    EXPECT_FALSE(w.ProductsGridFrame->IsCellEditorFocused());
    TGuiDriver::SaveScreenshot(&w, "crt_invoice_wnd.png");
    TGuiDriver::Click(w.BSave);
  });
  // The window opens here already filled from the invoice; the registered step edits it, and the
  // rate question scripted before it is answered Yes while saving.
  const uint32_t id = NewCorrectingInvoice(invoiceId, /*deriveOption=*/false, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Done());

  TCrtInvoice stored;
  tvx::docshared::DocumentService().Load(stored, id, /*forEditing=*/false);
  EXPECT_EQ(stored.Data()->SerialNo.Value(), number);
  EXPECT_EQ(DocumentKindOf(stored.Data()->DocumentType.Value()), dkCrtInvoice);
  EXPECT_EQ(stored.CorrectionData()->SerialNo.Value(), "FV/12/2026");
  // Nobody typed this date: it comes with the corrected invoice, like the purchaser's name checked
  // below.
  EXPECT_EQ(stored.CorrectionData()->DateOfIssue.Value(), EncodeDate(2026, 12, 15));
  EXPECT_EQ(stored.CrtData()->Settlement.Value(), "Zwrot przelewem");
  EXPECT_EQ(stored.Purchaser()->Name.Value(), "Hurtownia Zielińscy");
  ASSERT_EQ(stored.Records()->CountNotDeleted(), 2u);
  // The before sides must keep the invoice's values while the after sides carry the edits, as the
  // document's totals are the difference between the two.
  EXPECT_EQ(Pair(stored, 0)->Before()->QuantityPart()->Value.Value(), 2.0);
  EXPECT_EQ(Pair(stored, 0)->After()->QuantityPart()->Value.Value(), 1.0);
  EXPECT_EQ(Pair(stored, 1)->Before()->Product()->TaxRate.Value(), 8.0);
  EXPECT_EQ(Pair(stored, 1)->After()->Product()->TaxRate.Value(), 23.0);
  EXPECT_EQ(Pair(stored, 0)->Title.Value(), "zwrot towaru");
  EXPECT_EQ(Pair(stored, 1)->Title.Value(), "zmiana stawki");
  // Usługa A: one of two at 100.00 + 23 % less; Towar B: 135.00 net from 8 % to 23 %.
  EXPECT_EQ(stored.NetValue(), Currency::FromCents(-10000));
  // In full: -123.00 for the returned unit, plus 166.05 less 145.80 for the changed rate, which is
  // -102.75. The net value above moves by -100.00 only, as the rate change leaves the net of Towar
  // B alone.
  EXPECT_EQ(stored.GrossValue(), Currency::FromCents(-12300 + 16605 - 14580));

  Driver.ExpectModal<TCrtInvoiceWnd>([&](TCrtInvoiceWnd& w) {
    EXPECT_EQ(w.windowTitle().toStdString(), DocumentTypeName(dkCrtInvoice) + " " + number);
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo")), number);
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "CrtFrame/ESerialNo")), "FV/12/2026");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "ESettlement")), "Zwrot przelewem");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/EName")), "Hurtownia Zielińscy");
    // The object the window itself holds after loading, compared below with the one loaded by the
    // test.
    auto& shown = dynamic_cast<TCrtInvoice&>(*w.GetDocument());
    ASSERT_EQ(shown.Records()->CountNotDeleted(), 2u);
    // The inner loop runs over pointers to the Before and After member functions, so one body
    // compares both sides of a pair: four sides in all, each by quantity, rate, net and gross.
    for (uint32_t i = 0; i < 2; ++i)
      for (auto side : {&TCrtInvoiceRecord::Before, &TCrtInvoiceRecord::After}) {
        const TCrtSubrecord& a = *(Pair(shown, i)->*side)();
        const TCrtSubrecord& b = *(Pair(stored, i)->*side)();
        EXPECT_EQ(a.QuantityPart()->Value.Value(), b.QuantityPart()->Value.Value()) << i;
        EXPECT_EQ(a.Product()->TaxRate.Value(), b.Product()->TaxRate.Value()) << i;
        EXPECT_EQ(a.NetValue.Value(), b.NetValue.Value()) << i;
        EXPECT_EQ(a.GrossValue.Value(), b.GrossValue.Value()) << i;
      }
    EXPECT_EQ(shown.NetValue(), stored.NetValue());
    EXPECT_EQ(shown.TaxAmount(), stored.TaxAmount());
    EXPECT_EQ(shown.GrossValue(), stored.GrossValue());
    // Printed as stored: the changed rate answered at the store is not asked again, nothing is
    // stored and nothing said.
    TGuiDriver::Click(w.BPrint);
    // Without this click the modal run would not end; printing leaves the window open.
    TGuiDriver::Click(w.BCancel);
  });
  // Ends with mrOk although Cancel closed the window, because a print came before it. In the
  // receipt's test, where nothing is printed, the same button gives mrCancel.
  EXPECT_EQ(ShowInMode(*tvx::invoicewindows::DocumentWindowFor(dkCrtInvoice), emOwnObject, nullptr, id, nullptr), mrOk);
  EXPECT_TRUE(Prompter.Done());
  // Guards the front() call below, which must not be made on an empty list.
  ASSERT_EQ(Output.Printed.size(), 1u);

  // The folder and the PDF in it are removed when this object goes out of scope, so the text has
  // to be read before the test ends.
  QTemporaryDir folder;
  const std::string text = PdfTextOf(Output.Printed.front(), folder.filePath("correcting.pdf").toStdString());
  EXPECT_NE(text.find("faktury nr FV/12/2026"), std::string::npos) << text;
  EXPECT_NE(text.find("Sposób rozliczenia korekty: Zwrot przelewem"), std::string::npos) << text;
  // The printed table must label all three parts of a correction: the state before, the state
  // after and the difference.
  for (const char* row : {"przed", "po", "różnica"}) EXPECT_NE(text.find(row), std::string::npos) << row;
  EXPECT_NE(text.find("Usługa A"), std::string::npos);
  EXPECT_NE(text.find("Towar B"), std::string::npos);
  // Typed as the name of row 3, so finding it shows that a line's title travels from the grid
  // through the store to the page.
  EXPECT_NE(text.find("zmiana stawki"), std::string::npos) << text;
  EXPECT_EQ(text.find("tytuł korekty"), std::string::npos) << "the placeholder is never printed";
}

// Works on a correction that is a member of the fixture and not stored: the window is shown
// without a modal loop, so a test can mix clicks with direct calls to the window and look at Crt
// after each step.
class CorrectingInvoiceWindow : public DocumentWindows {
protected:
  void SetUp() override {
    // Must come first, as it installs the modules and gives the windows their prompter before this
    // one is loaded.
    DocumentWindows::SetUp();
    // Starts with prices reckoned from net, so the switch to gross made by the simplified box can
    // be seen later.
    tvx::print::testing::FillCorrectingInvoice(Crt, icmFromNet);
    Crt.Purchaser()->Nip.SetValue(kPurchaserNip);
    // Has to be set before SetEditMode, which loads the controls from the object it finds here.
    Window().ExternalObject = &Crt;
    Window().SetEditMode(emExternalStored);
    // Focus changes and key input need a window that is on screen.
    Window().show();
  }
  void TearDown() override {
    Window().hide();
    // Crt dies with the fixture while the window may live on, so the grid drops its lines here.
    Window().ProductsGridFrame->SetObjectList(nullptr);
    DocumentWindows::TearDown();
  }
  // Hides the template of the same name in the base fixture, so these tests ask for their window
  // without naming class and kind.
  static TCrtInvoiceWnd& Window() {
    return dynamic_cast<TCrtInvoiceWnd&>(*tvx::invoicewindows::DocumentWindowFor(dkCrtInvoice));
  }
  TCrtInvoice Crt;
};

TEST_F(CorrectingInvoiceWindow, MissingCorrectedNumberAndChangedRateAskOnSaveAndRefuseOrAskOnPrint) {
  TCrtInvoiceWnd& w = Window();
  TGuiDriver::Clear(TGuiDriver::Find(&w, "CrtFrame/ESerialNo"));
  // The order matters: the missing number is asked about first, and its Yes leads on to the
  // changed rate, where No makes the validation fail.
  Prompter.Expect(TPromptKind::Question, "CRTINVOICEWND", "NoCorrectedSerialNoPrompt", true)
      .Expect(TPromptKind::Question, "CRTINVOICEWND", "DifferentRatesWarn", false);
  EXPECT_FALSE(w.ValidateObject(true));
  EXPECT_TRUE(Prompter.Done());

  Prompter.Expect(TPromptKind::Error, "CRTINVOICEWND", "NoCorrectedSerialNoWarn");
  // On output the missing number is an error instead of a question and ends the attempt, so the
  // rate is not asked about.
  w.PrintDocument(/*saveFirst=*/true, /*reload=*/false);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(Prompter.Shown().back().Text, "Nie podano numeru faktury korygowanej.");
  EXPECT_TRUE(Output.Printed.empty());

  // With the number the rate change is still a question during the output: No prints nothing.
  TGuiDriver::Type(TGuiDriver::Find(&w, "CrtFrame/ESerialNo"), QStringLiteral("FV/12/2026"));
  Prompter.Expect(TPromptKind::Question, "CRTINVOICEWND", "DifferentRatesWarn", false);
  w.PrintDocument(/*saveFirst=*/true, /*reload=*/false);
  EXPECT_TRUE(Prompter.Done());
  // Declining the question must have the same effect as a refusal: nothing reaches the output.
  EXPECT_TRUE(Output.Printed.empty());

  // A duplicate does not ask.
  Crt.Data()->Duplicate.SetValue(true);
  // The rates still differ, and the script is empty: marking the correction as a duplicate is what
  // silences the question.
  EXPECT_TRUE(w.ValidateObject(true));
  // Counted over the whole test: two questions from the first validation, the error of the first
  // print and the question of the second make four, so the duplicate has added none.
  EXPECT_TRUE(Prompter.Shown().size() == 4u);
}

TEST_F(CorrectingInvoiceWindow, ExemptionSetsEveryRateAndTiesTheDateOfSaleToTheDateOfIssue) {
  TCrtInvoiceWnd& w = Window();
  TCrtFrame& frame = *w.CrtFrame;
  const TDateTime issued = EncodeDate(2026, 12, 1);
  // The two dates must differ at the start; otherwise the box could appear to tie them without
  // having done anything.
  ASSERT_NE(Crt.CorrectionData()->DateOfSale.Value(), issued);
  w.CBExempted->click();
  // Both sides of each pair are checked: an exemption applied to the after side alone would turn
  // into a change of rate.
  for (uint32_t i = 0; i < Crt.Records()->CountNotDeleted(); ++i)
    for (TCrtSubrecord* side : {Pair(Crt, i)->Before(), Pair(Crt, i)->After()})
      EXPECT_EQ(side->Product()->TaxRate.Value(), TaxRateExempt) << i;
  EXPECT_EQ(Crt.CorrectionData()->DateOfSale.Value(), issued);
  EXPECT_EQ(frame.DateOfSaleFrame->Date(), issued);
  // While the box is ticked the date of sale follows the other field, so it is closed to typing.
  EXPECT_FALSE(frame.DateOfSaleFrame->EDate->isEnabled());
  EXPECT_FALSE(w.CBSimplified->isEnabled()) << "the switches exclude each other";

  // The date of sale moves with the date of issue, typed as the user types it and taken when the
  // field is left.
  const TDateTime later = EncodeDate(2026, 12, 3);
  // The field already shows a date, so it is emptied before the new one is typed.
  TGuiDriver::Clear(frame.IssueDateFrame->EDate);
  TGuiDriver::Type(frame.IssueDateFrame->EDate, QStringLiteral("3.12.2026"));
  // Moving the focus to the button beside it makes the user's leaving of the field happen, which
  // is when the typed date is taken.
  frame.IssueDateFrame->BChange->setFocus();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(frame.DateOfSaleFrame->Date(), later);
  // The field and the document are checked separately, since the frame could show the new date
  // without the correction having taken it.
  EXPECT_EQ(Crt.CorrectionData()->DateOfSale.Value(), later);

  // Unticking sets it once and frees the field.
  w.CBExempted->click();
  EXPECT_EQ(frame.DateOfSaleFrame->Date(), later);
  EXPECT_TRUE(frame.DateOfSaleFrame->EDate->isEnabled());
  EXPECT_TRUE(w.CBSimplified->isEnabled());
  // Here the date is set by code and the change handler called by hand, in place of typing and
  // leaving the field.
  frame.IssueDateFrame->SetDate(EncodeDate(2026, 12, 5));
  frame.IssueDateFrame->OnChange(frame.IssueDateFrame);
  // The date of issue is now 5 December and the date of sale still 3 December, so the tie is gone.
  EXPECT_EQ(frame.DateOfSaleFrame->Date(), later);

  w.CBSimplified->click();
  EXPECT_FALSE(w.CBExempted->isEnabled());
  // The fixture filled the correction with prices from net, so this value can only come from the
  // click.
  EXPECT_EQ(Crt.InvoiceData()->CalcMode.Value(), ToNumber(icmFromGross));
}

// The picked invoice must replace the corrected invoice's data, the purchaser and the lines, but
// not the correction's own number.
TEST_F(CorrectingInvoiceWindow, PickingAVatMpInvoiceReplacesTheCorrectedDataButKeepsTheOwnNumber) {
  TCrtInvoiceWnd& w = Window();
  const uint32_t picked = StoreSampleInvoice(dkVatInvoiceMP, "FVMP/3/2026");
  uint32_t offered = 0;
  // Stands in for the dialog that picks an invoice: it notes which kinds the window asked for and
  // answers with the invoice stored above.
  tvx::Ports().Provide<tvx::docshared::TInvoicesPicker>(
      tvx::docshared::kInvoicesPickerPort, [&](uint32_t kinds) -> std::optional<tvx::docshared::TPickedDocument> {
        offered = kinds;
        return tvx::docshared::TPickedDocument{dkVatInvoiceMP, picked};
      });
  // Read before the pick, to be compared with the field and with the document afterwards.
  const std::string own = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
  TGuiDriver::Click(TGuiDriver::Find<QToolButton>(&w, "CrtFrame/SBSearch"));
  // The picker captures locals of this test by reference, so it must be off the port before they
  // go out of scope.
  tvx::Ports().Withdraw(tvx::docshared::kInvoicesPickerPort);
  // The argument is a set of bits, one per kind at the position of the kind's number; exactly
  // these two kinds may be offered for correction.
  EXPECT_EQ(offered, (1u << ToNumber(dkVatInvoice)) | (1u << ToNumber(dkVatInvoiceMP)));
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "CrtFrame/ESerialNo")), "FVMP/3/2026");
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo")), own);
  EXPECT_EQ(Crt.Data()->SerialNo.Value(), own) << "the correction took the number it shows, not the picked one's";
  EXPECT_EQ(DocumentKindOf(Crt.CorrectionData()->Type.Value()), dkVatInvoiceMP);
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/EName")), "Hurtownia Zielińscy");
  // One pair for each line of the picked invoice; pairs left from the fixture's correction would
  // raise the count.
  ASSERT_EQ(Crt.Records()->CountNotDeleted(), 2u);
  EXPECT_EQ(Pair(Crt, 0)->Name.Value(), "Usługa A");
  EXPECT_EQ(Pair(Crt, 1)->Name.Value(), "Towar B");
}

// --- the correcting note

// Records the dictionary copies with their add flag.
class TDictionaryService : public TNoFileService {
public:
  // Does not forward the call, so the dictionary stays untouched; the object's type and the add
  // flag are enough for the test.
  void AutoSaveToDictionary(const TBasicDataObject& object, bool add) override {
    Copies.push_back({object.ObjectType(), add});
  }
  // One entry per call, in the order of the calls.
  std::vector<std::pair<TObjectType, bool>> Copies;
};

TEST_F(DocumentWindows, NewCorrectingNoteIsSavedReopenedAlikeWithItsAddresseeAddedToTheDictionary) {
  TDictionaryService dictionary;
  // Takes the place of the fixture's service for this test, so that the copies made by the
  // window's save are recorded.
  tvx::Ports().Provide<tvx::docshared::IDocumentService*>(tvx::docshared::kDocumentServicePort, &dictionary);
  // Switches on the saving of customers to the dictionary, which the check of Copies depends on.
  Settings().SetCustomersAutoSave(true);
  std::string number;
  Driver.ExpectModal<TCrtNoteWnd>([&](TCrtNoteWnd& w) {
    number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "RecipientFrame/EName"), QStringLiteral("Hurtownia Zielińscy"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "RecipientFrame/MAddress"), QStringLiteral("ul. Piotrkowska 100"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "RecipientFrame/ENIP"), QString::fromLatin1(kPurchaserNip));
    TGuiDriver::Type(TGuiDriver::Find(&w, "CrtFrame/ESerialNo"), QStringLiteral("FV/12/2026"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "ECISellerName"), QStringLiteral("Pracownia Kowalski"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "MCISellerAddress"), QStringLiteral("ul. Długa 5"));
    // Blanks around the NIP, like the line break and blanks in the two contents below, must be
    // gone in the stored note.
    TGuiDriver::Type(TGuiDriver::Find(&w, "ECISellerNIP"), QStringLiteral(" 525-000-00-01 "));
    // The company stands as the corrected invoice's purchaser of a new note.
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "ECIPurchaserName")), "Pracownia Kowalski");
    TGuiDriver::Type(TGuiDriver::Find(&w, "MIncorrect"), QStringLiteral("  Nabywca: Hurtownia Zielinscy\n"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "MCorrected"), QStringLiteral("Nabywca: Hurtownia Zielińscy  "));
    TGuiDriver::SaveScreenshot(&w, "crt_note_wnd.png");
    TGuiDriver::Click(w.BSave);
  });
  TDocumentKind kind = dkCrtNote;
  const uint32_t id = NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Done());
  // Exactly one copy is expected: the addressee is added to the dictionary, while the corrected
  // invoice's seller and purchaser, typed in the same window, are not.
  EXPECT_EQ(dictionary.Copies, (std::vector<std::pair<TObjectType, bool>>{{otCustomer, true}}));

  TCrtNote stored;
  dictionary.Load(stored, id, /*forEditing=*/false);
  EXPECT_EQ(stored.Data()->SerialNo.Value(), number);
  EXPECT_EQ(stored.Purchaser()->Name.Value(), "Hurtownia Zielińscy");
  EXPECT_EQ(stored.CorrectionData()->SerialNo.Value(), "FV/12/2026");
  // These two parties describe the corrected invoice and are stored apart from the note's
  // addressee, who is kept as its purchaser.
  EXPECT_EQ(stored.CorrectedSeller()->Nip.Value(), "525-000-00-01");
  EXPECT_EQ(stored.CorrectedPurchaser()->Name.Value(), "Pracownia Kowalski");
  EXPECT_EQ(stored.IncorrectContent()->Value(), "Nabywca: Hurtownia Zielinscy");
  EXPECT_EQ(stored.CorrectedContent()->Value(), "Nabywca: Hurtownia Zielińscy");

  Driver.ExpectModal<TCrtNoteWnd>([&](TCrtNoteWnd& w) {
    EXPECT_EQ(w.windowTitle().toStdString(), DocumentTypeName(dkCrtNote) + " " + number);
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "RecipientFrame/EName")), "Hurtownia Zielińscy");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "CrtFrame/ESerialNo")), "FV/12/2026");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "ECISellerName")), "Pracownia Kowalski");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "ECISellerNIP")), "525-000-00-01");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "ECIPurchaserName")), "Pracownia Kowalski");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "MIncorrect")), "Nabywca: Hurtownia Zielinscy");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "MCorrected")), "Nabywca: Hurtownia Zielińscy");
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(ShowInMode(*tvx::invoicewindows::DocumentWindowFor(dkCrtNote), emOwnObject, nullptr, id, nullptr),
            mrCancel);
}

TEST_F(DocumentWindows, NoteAsksOneQuestionForTheCorrectedInvoiceAndTakesPartiesFromPicks) {
  auto& w = dynamic_cast<TCrtNoteWnd&>(*tvx::invoicewindows::DocumentWindowFor(dkCrtNote));
  TCrtNote note;
  // The note's own seller is filled in, as are the addressee and both contents below, so that the
  // corrected invoice is the one thing left to ask about.
  note.Seller()->Name.SetValue("Pracownia Kowalski");
  note.Seller()->Address.SetValue("ul. Długa 5");
  w.ExternalObject = &note;
  w.SetEditMode(emExternalStored);
  TGuiDriver::Type(TGuiDriver::Find(&w, "RecipientFrame/EName"), QStringLiteral("Jan Zieliński"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "RecipientFrame/MAddress"), QStringLiteral("ul. Polna 3"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "RecipientFrame/ENIP"), QStringLiteral("526-000-12-46"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "MIncorrect"), QStringLiteral("a"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "MCorrected"), QStringLiteral("b"));
  // No corrected number, seller nor purchaser: one question.
  Prompter.Expect(TPromptKind::Question, "CRTNOTEWND", "CrtInvoiceBlanksPrompt", false);
  // Three blanks (number, seller and purchaser) lead to a single scripted question; a separate one
  // for each would not fit the script.
  EXPECT_FALSE(w.ValidateObject(true));
  EXPECT_TRUE(Prompter.Done());

  // A picked addressee is shown as the corrected seller; a picked invoice makes its purchaser the
  // addressee and its parties the corrected ones.
  w.AddresseeChanged();
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "ECISellerName")), "Jan Zieliński");
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "ECISellerNIP")), "526-000-12-46");
  // The invoice is stored first, as the argument is evaluated before the call, and the note then
  // loads it by id.
  w.LoadCorrectedInvoice(dkVatInvoice, StoreSampleInvoice(dkVatInvoice, "FV/12/2026"));
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "RecipientFrame/EName")), "Hurtownia Zielińscy");
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "CrtFrame/ESerialNo")), "FV/12/2026");
  // The picked invoice overwrites the corrected seller that was copied from the addressee a moment
  // ago.
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "ECISellerName")), "Biuro Rachunkowe Nowak Sp. z o.o.");
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "ECIPurchaserNIP")), kPurchaserNip);
}

// A stored invoice whose lines make totals that cannot be held (as a file from elsewhere may hold
// it) picked as the corrected invoice: refused naming its line, the correction takes none of it.
TEST_F(DocumentWindows, ACorrectedInvoiceWhoseTotalsCannotBeHeldIsRefusedNamingTheLine) {
  TRegularInvoice invoice;
  tvx::print::testing::FillSampleInvoice(invoice);
  invoice.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  invoice.Data()->SerialNo.SetValue("FV/13/2026");
  // Reckoning from net, with CalcBy set to net on each line below, makes the huge net price the
  // value the totals are built from.
  invoice.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
  for (uint32_t i = 0; i < invoice.RecordsList()->Count(); ++i) {
    auto* line = dynamic_cast<TStockManagingRecordBase*>(invoice.RecordsList()->ItemAt(i));
    line->SetInserted(true);
    line->Product()->CalcBy.SetValue(pcbNet);
    // With a quantity of 1 each line is worth 500,000,000,000,000.00 net, and the document's
    // totals add up at least two of them.
    line->Product()->NetPrice.SetValue(Currency::FromCents(50'000'000'000'000'000));
    line->SetQuantity(1);
  }
  // The refusal is about totals, so the sample must have more than one line to be added up.
  ASSERT_GE(invoice.RecordsList()->Count(), 2u);
  tvx::docshared::DocumentService().Insert(invoice);

  auto& w = Window<TCrtInvoiceWnd>(dkCrtInvoice);
  TCrtInvoice correction;
  w.ExternalObject = &correction;
  w.SetEditMode(emExternalStored);
  // Remembered before the load, as a refused invoice must leave the correction with the pairs it
  // had.
  const uint32_t pairs = correction.Records()->CountNotDeleted();
  Prompter.Expect(TPromptKind::Error, "PRODUCTSGRIDFRAME", "ErrorLinesNotHeld");
  w.LoadCorrectedInvoice(dkVatInvoice, invoice.Id());
  EXPECT_TRUE(Prompter.Done());
  EXPECT_EQ(correction.Records()->CountNotDeleted(), pairs) << "no line of it taken";
  // A refusal that came too late would already have put the invoice's number in the window.
  EXPECT_NE(TGuiDriver::Text(TGuiDriver::Find(&w, "CrtFrame/ESerialNo")), "FV/13/2026");
  ASSERT_FALSE(Prompter.Shown().empty());
  EXPECT_FALSE(Prompter.Shown().back().Args.front().empty()) << "the line is named";
  // The correction is local to this test, so the window must not keep pointing at it.
  w.ExternalObject = nullptr;
}

// --- the daily report

std::string LineName(const TDailyReport& report, uint32_t n) {
  // Counts the lines that are not deleted. A line of another type or without a product gives an
  // empty name, so the comparison fails with a readable message instead of a crash.
  const auto* line = dynamic_cast<const TStockManagingRecordBase*>(report.RecordsList()->NotDeletedItemAt(n));
  return line && line->Product() ? line->Product()->Name.Value() : std::string();
}

double LineQuantity(const TDailyReport& report, uint32_t n) {
  const auto* line = dynamic_cast<const TStockManagingRecordBase*>(report.RecordsList()->NotDeletedItemAt(n));
  // A quantity the tests do not type, so a missing line cannot pass for a matching one.
  return line ? line->Quantity() : -1.0;
}

TEST_F(DocumentWindows, NewDailyReportIsSavedAndReopenedAlike) {
  using namespace tvx::grid;
  // Set before the window opens, as the new report is to take the net prices typed below as the
  // base of its totals.
  Settings().SetInvoiceMode(ToNumber(icmFromNet));
  const TDateTime saleDay = EncodeDate(2026, 12, 14);
  std::string number;
  Driver.ExpectModal<TDailyReportWnd>([&](TDailyReportWnd& w) {
    number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
    // A new report lists its lines, as the stored default says.
    EXPECT_TRUE(w.RBDetailed->isChecked());
    EXPECT_FALSE(w.DuplicateFrame->isVisible());
    w.DateOfSaleFrame->SetDate(saleDay);
    // SetDate is followed by a call of the change handler, as in the other date tests, so that the
    // report takes the date and with it the VAT date.
    w.DateOfSaleFrame->OnChange(w.DateOfSaleFrame);
    // The new report starts as a detailed one, so choosing the other type shows that the choice is
    // stored.
    TGuiDriver::Click(TGuiDriver::Find<QRadioButton>(&w, "RBSummary"));
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    TGuiDriver::EditCell(list, 0, Column(w, ckName), QStringLiteral("Obiad dnia"));
    TGuiDriver::EditCell(list, 0, Column(w, ckQuantity), QStringLiteral("3"));
    TGuiDriver::EditCell(list, 0, Column(w, ckNetPrice), QStringLiteral("25"));
    TGuiDriver::EditCell(list, 0, Column(w, ckRate), QStringLiteral("8"));
    // A new report comes with one line ready for typing; the second has to be added before row 1
    // can be edited.
    TGuiDriver::Click(w.ProductsGridFrame->BAddEmpty);
    TGuiDriver::EditCell(list, 1, Column(w, ckName), QStringLiteral("Kawa"));
    TGuiDriver::EditCell(list, 1, Column(w, ckUnit), QStringLiteral("szt."));
    TGuiDriver::EditCell(list, 1, Column(w, ckQuantity), QStringLiteral("10"));
    TGuiDriver::EditCell(list, 1, Column(w, ckNetPrice), QStringLiteral("8"));
    TGuiDriver::EditCell(list, 1, Column(w, ckRate), QStringLiteral("23"));
    ExpectEscEndsTheCellEditOnly(w);
    TGuiDriver::SaveScreenshot(&w, "daily_report_wnd.png");
    TGuiDriver::Click(w.BSave);
  });
  TDocumentKind kind = dkDailyReport;
  const uint32_t id = NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  // The kind is handed over as a variable, and it must still name the report after the call.
  EXPECT_EQ(kind, dkDailyReport);
  EXPECT_TRUE(Prompter.Done());

  TDailyReport stored;
  tvx::docshared::DocumentService().Load(stored, id, /*forEditing=*/false);
  EXPECT_FALSE(number.empty());
  EXPECT_EQ(stored.Data()->SerialNo.Value(), number);
  EXPECT_EQ(stored.Data()->DocumentType.Value(), static_cast<uint32_t>(dkDailyReport));
  EXPECT_EQ(stored.DateOfSale()->Value(), saleDay);
  // The test sets no VAT date: it has followed the date of sale.
  EXPECT_EQ(stored.InvoiceData()->VatDate.Value(), saleDay);
  EXPECT_EQ(stored.ReportType()->Value(), static_cast<uint32_t>(drtSummary));
  ASSERT_NE(stored.Issuer(), nullptr);
  // Taken from the seller settings made in SetUp, as the issuer was not edited here.
  EXPECT_EQ(stored.Issuer()->Name.Value(), "Pracownia Kowalski");
  ASSERT_EQ(stored.RecordsList()->CountNotDeleted(), 2u);
  EXPECT_EQ(LineName(stored, 0), "Obiad dnia");
  EXPECT_EQ(LineQuantity(stored, 0), 3.0);
  EXPECT_EQ(LineName(stored, 1), "Kawa");
  EXPECT_EQ(LineQuantity(stored, 1), 10.0);
  // 3 at 25 and 10 at 8 give 75 + 80.
  EXPECT_EQ(stored.NetValue(), Currency(155));
  // 8 % of 75 is 6.00 and 23 % of 80 is 18.40, together 24.40; with the net of 155.00 that makes
  // the gross 179.40 below.
  EXPECT_EQ(stored.TaxAmount(), Currency::FromCents(2440));
  EXPECT_EQ(stored.GrossValue(), Currency::FromCents(17940));
  // Only the first line is taxed at 8 %, so the 80 of the other line must stay out.
  EXPECT_EQ(stored.NetValueForRate(8), Currency(75));

  Driver.ExpectModal<TDailyReportWnd>([&](TDailyReportWnd& w) {
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo")), number);
    EXPECT_EQ(w.DateOfSaleFrame->Date(), saleDay);
    EXPECT_EQ(w.IssueDateFrame->Date(), stored.Data()->DateOfIssue.Value());
    EXPECT_TRUE(w.RBSummary->isChecked());
    EXPECT_FALSE(w.RBDetailed->isChecked());
    QAbstractItemModel* model = w.ProductsGridFrame->List->model();
    EXPECT_EQ(model->data(model->index(0, Column(w, ckName))).toString(), QStringLiteral("Obiad dnia"));
    EXPECT_EQ(model->data(model->index(1, Column(w, ckName))).toString(), QStringLiteral("Kawa"));
    // The summary under the grid is searched for the net total as it is shown, with a decimal
    // comma.
    EXPECT_NE(TGuiDriver::Text(w.ProductsGridFrame->LSummary).find("155,00"), std::string::npos)
        << TGuiDriver::Text(w.ProductsGridFrame->LSummary);
    // The lists' abbreviation of the kind ("DZS") does not title the window: the report's name does.
    EXPECT_EQ(w.windowTitle().toStdString(), "Dzienne zestawienie sprzedaży " + number);
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(ShowInMode(*tvx::invoicewindows::DocumentWindowFor(dkDailyReport), emOwnObject, nullptr, id, nullptr),
            mrCancel);
}

// The report window on a report handed over to it, with a seller dialog of its own.
class DailyReportWindow : public DocumentWindows {
protected:
  void SetUp() override {
    DocumentWindows::SetUp();
    // The member hides the base fixture's template of the same name; it stays valid during the
    // test because the window belongs to the registry.
    Window = &dynamic_cast<TDailyReportWnd&>(*tvx::invoicewindows::DocumentWindowFor(dkDailyReport));
    // The dialog belongs to the fixture, so tests can change its controls behind the window's
    // back. TearDown has to take it off again.
    Window->SellerWnd = &Dialog;
    Report.Issuer()->Name.SetValue("Pracownia Kowalski");
    Report.Issuer()->Address.SetValue("ul. Długa 5\r\n00-950 Warszawa");
    // A line without a name: the report is not complete.
    Report.RecordsList()->AddNew();
    // The report is complete at this point but for its nameless line, because SetEditMode loads
    // what it finds.
    Window->ExternalObject = &Report;
    Window->SetEditMode(emExternalStored);
    Window->show();
  }
  void TearDown() override {
    Window->hide();
    Window->ProductsGridFrame->SetObjectList(nullptr);
    // Dialog is destroyed with the fixture, so the window must not keep its address.
    Window->SellerWnd = nullptr;
    DocumentWindows::TearDown();
  }
  // The issuer changed in the seller dialog, closed with OK.
  void EditIssuer(const QString& name, bool makeDefault) {
    Driver.ExpectModal<TSellerWnd>([&](TSellerWnd& d) {
      // The dialog opens with the present issuer's name in the field, so it is emptied before the
      // new name is typed.
      TGuiDriver::Clear(d.SellerFrame->EName);
      TGuiDriver::Type(d.SellerFrame->EName, name);
      d.CBMakeDefault->setChecked(makeDefault);
      TGuiDriver::Click(d.BOK);
    });
    // The click opens the dialog modally and returns when the step registered above has closed it.
    TGuiDriver::Click(Window->BIssuer);
  }
  // A strict validation of the report with its incomplete line, the question answered Yes.
  bool ValidateForSaving() {
    Prompter.Expect(TPromptKind::Question, "DAILYREPORTWND", "ProductsBlanksPrompt", true);
    // With the question answered Yes the incomplete line does not stand in the way, so the result
    // depends on the rest of the report.
    const bool valid = Window->ValidateObject(true);
    EXPECT_TRUE(Prompter.Done());
    return valid;
  }

  TSellerWnd Dialog;
  TDailyReport Report;
  TDailyReportWnd* Window = nullptr;
};

TEST_F(DailyReportWindow, TheIssuerBecomesTheDefaultSellerOnlyWhenTheDialogWasAskedTo) {
  // Each case names what is done in the dialog and the default seller expected after a strict
  // validation; only an edit with the box ticked may change it.
  const struct {
    const char* Name;
    bool Edit;
    bool MakeDefault;
    std::string DefaultSeller;
  } cases[] = {
      {"never edited", false, false, "Pracownia Kowalski"},
      {"edited, box clear", true, false, "Pracownia Kowalski"},
      {"edited, box ticked", true, true, "Kiosk Nowak"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each round starts again from the same default and issuer, because the round before may have
    // changed both; the SetEditMode below also clears the mark that the issuer was edited.
    Settings().SetSellerName("Pracownia Kowalski");
    Report.Issuer()->Name.SetValue("Pracownia Kowalski");
    Window->SetEditMode(emExternalStored);
    if (c.Edit) EditIssuer(QStringLiteral("Kiosk Nowak"), c.MakeDefault);
    EXPECT_EQ(Window->IssuerEdited(), c.Edit);
    // The shared dialog serves another document meanwhile: the report keeps what it was given.
    Dialog.SellerFrame->EName->setText(QStringLiteral("Inna firma"));
    // Ticked after the dialog was closed. In the case \"edited, box clear\" a window that read the
    // box only now would store a default seller nobody had asked for.
    Dialog.CBMakeDefault->setChecked(true);
    // Writing the controls only (no check) stores no default.
    EXPECT_TRUE(Window->ValidateObject(false));
    EXPECT_EQ(Settings().SellerName(), "Pracownia Kowalski");
    EXPECT_TRUE(ValidateForSaving());
    // The name must be the one confirmed with OK, not \"Inna firma\", which has stood in the
    // dialog since.
    EXPECT_EQ(Report.Issuer()->Name.Value(), c.Edit ? "Kiosk Nowak" : "Pracownia Kowalski");
    EXPECT_EQ(Settings().SellerName(), c.DefaultSeller);
  }
  // A fresh load forgets the edit.
  Window->SetEditMode(emExternalStored);
  // Checked after the round that did edit the issuer, so the mark was set before this load.
  EXPECT_FALSE(Window->IssuerEdited());
}

// What is typed before Cancel must reach neither the report nor the mark that its issuer was
// edited.
TEST_F(DailyReportWindow, TheIssuerDialogCancelledChangesNothing) {
  Driver.ExpectModal<TSellerWnd>([&](TSellerWnd& d) {
    TGuiDriver::Type(d.SellerFrame->EName, QStringLiteral("Kiosk Nowak"));
    TGuiDriver::Click(d.BCancel);
  });
  TGuiDriver::Click(Window->BIssuer);
  EXPECT_FALSE(Window->IssuerEdited());
  EXPECT_EQ(Report.Issuer()->Name.Value(), "Pracownia Kowalski");
  // The dialog got its own caption back.
  EXPECT_NE(Dialog.windowTitle(), QStringLiteral("Wystawca"));
}

TEST_F(DailyReportWindow, TheVatDateFollowsTheDateOfSaleNotTheIssueDate) {
  // Remembered to show that changing the date of issue leaves it alone; the date of sale, changed
  // afterwards, must move it.
  const TDateTime vatDate = Report.InvoiceData()->VatDate.Value();
  Window->IssueDateFrame->SetDate(EncodeDate(2026, 12, 20));
  Window->IssueDateFrame->OnChange(Window->IssueDateFrame);
  // Confirms that the handler did take the new date of issue, without which the unchanged VAT date
  // would prove nothing.
  EXPECT_EQ(Report.Data()->DateOfIssue.Value(), EncodeDate(2026, 12, 20));
  EXPECT_EQ(Report.InvoiceData()->VatDate.Value(), vatDate);
  Window->DateOfSaleFrame->SetDate(EncodeDate(2026, 12, 18));
  Window->DateOfSaleFrame->OnChange(Window->DateOfSaleFrame);
  EXPECT_EQ(Report.InvoiceData()->VatDate.Value(), EncodeDate(2026, 12, 18));
}

// The fixture's nameless line plays two parts: a question that can be waved through when saving,
// and an error that stops the output.
TEST_F(DailyReportWindow, AReportWithAnIncompleteLineIsSavedAfterYesAndNeverOutput) {
  EXPECT_TRUE(ValidateForSaving());
  Prompter.Expect(TPromptKind::Error, "DAILYREPORTWND", "ProductsBlanksWarn");
  // No answer can let this through: the error ends the attempt, although the same line was
  // accepted for saving just before.
  Window->PrintDocument(/*saveFirst=*/true, /*reload=*/false);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_TRUE(Output.Printed.empty());
  // An incomplete issuer is one more question when saving.
  Report.Issuer()->Address.SetValue("");
  Prompter.Expect(TPromptKind::Question, "DAILYREPORTWND", "SellerBlanksPrompt", false);
  // The issuer is asked about before the products, and No ends the check there, so the question
  // about the nameless line is not reached.
  EXPECT_FALSE(Window->ValidateObject(true));
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(DocumentWindows, AFreshLoadOfADailyReportMatchesItsLinesProductsAndKeepsTheirRates) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  tvx::queries::testing::TProductPlan coffee;
  coffee.Name = "Kawa";
  // Differs from the 8 % given to the report's lines, so a rate copied from the dictionary would
  // show.
  coffee.TaxRate = 23;
  coffee.Fiscal = true;
  company.AddProduct(coffee);
  TDailyReport report;
  // Adds a line and returns its product. The product belongs to the report's line, so the pointer
  // is good as long as the report keeps that line.
  const auto line = [&report](const char* name) {
    auto* record = dynamic_cast<TRegInvoiceRecordBase*>(report.RecordsList()->AddNew());
    record->Product()->Name.SetValue(name);
    record->Product()->TaxRate.SetValue(8);
    return record->Product();
  };
  TProduct* known = line("Kawa");
  TProduct* unknown = line("Ciasto dnia");
  // Set beforehand so that the load has something to clear: the product is in no dictionary, and
  // its fiscal mark must go.
  unknown->Fiscal.SetValue(true);
  unknown->FiscalName.SetValue("Ciasto");
  auto& w = Window<TDailyReportWnd>(dkDailyReport);
  w.ExternalObject = &report;
  // This fresh load is where the lines are matched with the dictionary by product name.
  w.SetEditMode(emExternalStored);
  EXPECT_TRUE(known->Fiscal.Value());
  EXPECT_EQ(known->FiscalName.Value(), "Kawa");
  EXPECT_EQ(known->TaxRate.Value(), 8) << "the report keeps its own rates";
  EXPECT_FALSE(unknown->Fiscal.Value()) << "a product not in the dictionary is not fiscal";
  EXPECT_EQ(unknown->TaxRate.Value(), 8);

  // Loading the controls again (not a fresh load) asks the server nothing.
  known->Fiscal.SetValue(false);
  // The mark was just cleared by hand; if the dictionary were asked again, Kawa would come back as
  // fiscal.
  w.LoadControls(/*first=*/false);
  EXPECT_FALSE(known->Fiscal.Value());
  // The report is local, so the grid gives up its lines before the report is destroyed.
  w.ProductsGridFrame->SetObjectList(nullptr);
}

// --- the margin invoice window

TEST_F(DocumentWindows, NewMarginInvoiceIsSavedAndReopenedAlike) {
  using namespace tvx::grid;
  // The number comes from the margin invoices' own series.
  if (TSeqNoTemplate* own = Settings().SeqNoTemplates().FindByType(ToNumber(dkMarginInvoice))) {
    // The pointer leads to the entry in the settings, so the change takes effect in place; the
    // other branch adds an entry when the kind has none.
    own->Prefix = "VM/";
    own->Suffix = "";
  } else {
    Settings().SeqNoTemplates().AddItem(ToNumber(dkMarginInvoice), "VM/", "", 0);
  }
  std::string number;
  Currency gross;
  Driver.ExpectModal<TMarginInvoiceWnd>([&](TMarginInvoiceWnd& w) {
    number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
    // rfind with position 0 can match only at the very start, so this asks whether the number
    // begins with \"VM/\".
    EXPECT_EQ(number.rfind("VM/", 0), 0u) << number;
    // isVisibleTo tells whether the control itself is hidden inside the window, so it can be asked
    // whatever the state of the window around it.
    EXPECT_TRUE(w.MarginProcedureFrame->isVisibleTo(&w));
    EXPECT_FALSE(w.CBInvoiceType->isVisibleTo(&w));
    EXPECT_FALSE(w.CBSimplified->isVisibleTo(&w));
    EXPECT_FALSE(w.CBExempted->isVisibleTo(&w));
    EXPECT_FALSE(w.BFiscalReceipt->isVisibleTo(&w)) << "no fiscal receipt for a margin invoice";
    TGuiDriver::Choose(TGuiDriver::Find<QComboBox>(&w, "MarginProcedureFrame/CBMargin"),
                       QStringLiteral("dzieła sztuki"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Galeria Nowa sp. z o.o."));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"),
                     QStringLiteral("ul. Mokotowska 1\n00-640 Warszawa"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("526-025-02-74"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "EAgreement"), QStringLiteral(" M/3 "));
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    TGuiDriver::EditCell(list, 0, Column(w, ckName), QStringLiteral("Obraz olejny"));
    TGuiDriver::EditCell(list, 0, Column(w, ckQuantity), QStringLiteral("2"));
    // The one price column of a margin invoice.
    TGuiDriver::EditCell(list, 0, Column(w, ckNetPrice), QStringLiteral("250"));
    ExpectEscEndsTheCellEditOnly(w);
    TGuiDriver::SaveScreenshot(&w, "margin_invoice_wnd.png");
    // Taken from the document in the window before it is saved, as the reference for the stored
    // and the reopened totals.
    gross = w.GetDocument()->GrossValue();
    TGuiDriver::Click(w.BSave);
  });
  TDocumentKind kind = dkMarginInvoice;
  const uint32_t id = NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Done());
  // 2 at 250 make 500. The price is typed in the column of kind ckNetPrice, yet no tax comes on
  // top: on a margin invoice it is the full price.
  EXPECT_EQ(gross, Currency(500));

  TMarginInvoice stored;
  tvx::docshared::DocumentService().Load(stored, id, /*forEditing=*/false);
  EXPECT_EQ(DocumentKindOf(stored.Data()->DocumentType.Value()), dkMarginInvoice);
  EXPECT_EQ(stored.Data()->SerialNo.Value(), number);
  EXPECT_EQ(stored.Data()->Agreement.Value(), "M/3");
  EXPECT_EQ(stored.MarginData()->Procedure.Value(), mprWorksOfArt);
  ASSERT_NE(stored.Purchaser(), nullptr);
  EXPECT_EQ(stored.Purchaser()->Name.Value(), "Galeria Nowa sp. z o.o.");
  EXPECT_EQ(stored.Purchaser()->Nip.Value(), "526-025-02-74");
  ASSERT_EQ(stored.Lines()->CountNotDeleted(), 1u);
  EXPECT_EQ(stored.GrossValue(), gross);

  // Reopened in edit mode: the same fields; choosing the first procedure stores 0.
  Driver.ExpectModal<TMarginInvoiceWnd>([&](TMarginInvoiceWnd& w) {
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo")), number);
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/EName")), "Galeria Nowa sp. z o.o.");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "EAgreement")), "M/3");
    EXPECT_EQ(w.MarginProcedureFrame->CBMargin->currentText(), QStringLiteral("dzieła sztuki"));
    QAbstractItemModel* model = w.ProductsGridFrame->List->model();
    EXPECT_EQ(model->data(model->index(0, Column(w, ckName))).toString(), QStringLiteral("Obraz olejny"));
    EXPECT_EQ(w.GetDocument()->GrossValue(), gross);
    EXPECT_EQ(w.windowTitle().toStdString(), DocumentTypeName(dkMarginInvoice) + " " + number);
    TGuiDriver::Choose(w.MarginProcedureFrame->CBMargin, QStringLiteral("marża (do 31-12-2012)"));
    TGuiDriver::Click(w.BSave);
  });
  // Saved again under the same id; the other field values are compared with the first save to show
  // that only the procedure has changed.
  EXPECT_EQ(ShowInMode(Window<TMarginInvoiceWnd>(dkMarginInvoice), emOwnObject, nullptr, id, nullptr), mrOk);
  TMarginInvoice again;
  tvx::docshared::DocumentService().Load(again, id, /*forEditing=*/false);
  EXPECT_EQ(again.MarginData()->Procedure.Value(), mprMargin);
  // Saving an existing invoice again must not draw a new number from the series.
  EXPECT_EQ(again.Data()->SerialNo.Value(), number);
  EXPECT_EQ(again.GrossValue(), gross);
}

TEST_F(DocumentWindows, MarginProcedureOutsideTheRowsShowsTheFirstAndIsWrittenBackAsZero) {
  auto& w = Window<TMarginInvoiceWnd>(dkMarginInvoice);
  TMarginInvoice invoice;
  // No row of the combo box stands for this value.
  invoice.MarginData()->Procedure.SetValue(7);
  w.ExternalObject = &invoice;
  w.SetEditMode(emExternalStored);
  EXPECT_EQ(w.MarginProcedureFrame->CBMargin->currentIndex(), 0);
  // A validation without checks asks nothing but still writes the controls to the document, so the
  // row shown replaces the 7.
  EXPECT_TRUE(w.ValidateObject(/*check=*/false));
  EXPECT_EQ(invoice.MarginData()->Procedure.Value(), mprMargin);
  EXPECT_EQ(DocumentKindOf(invoice.Data()->DocumentType.Value()), dkMarginInvoice)
      << "the kind combo does not touch it";
  w.ProductsGridFrame->SetObjectList(nullptr);
}

TEST_F(DocumentWindows, MarginInvoiceQuestionsABlankPurchaserWhenSavingAndRefusesPrinting) {
  auto& w = Window<TMarginInvoiceWnd>(dkMarginInvoice);
  TMarginInvoice invoice;
  w.ExternalObject = &invoice;
  w.SetEditMode(emExternalStored);
  // The regular invoice's messages.
  Prompter.Expect(TPromptKind::Question, "REGULARINVOICEWND", "PurchaserBlanksPrompt", false);
  // The empty invoice leads to one question about its purchaser, and the No ends the validation.
  EXPECT_FALSE(w.ValidateObject(true));
  EXPECT_TRUE(Prompter.Done());
  Prompter.Expect(TPromptKind::Error, "REGULARINVOICEWND", "PurchaserBlanksWarn");
  // The same blank is an error here, so nothing can be printed even if the user would agree to it.
  w.PrintDocument(/*saveFirst=*/true, /*reload=*/false);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_TRUE(Output.Printed.empty());
  w.ProductsGridFrame->SetObjectList(nullptr);
}

// --- the VAT RR invoice window

// The farmer who supplies, typed into the supplier's block of a VAT RR invoice printed by the
// purchaser; the PESEL is one the save asks about.
void TypeRRSupplier(TRRInvoiceWnd& w) {
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Stanisław Rolnik"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("Wola 12\n26-600 Radom"));
  // The NIP is valid (169 leaves 4 modulo 11, its last digit), which leaves the PESEL as the
  // identity number to ask about.
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("526-025-02-74"));
  // Fails its check sum: the weights 1, 3, 7, 9 repeated over the first ten digits give 102, which
  // calls for a last digit of 8, not 9.
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EPESEL"), QStringLiteral("44051401459"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EIDNo"), QStringLiteral("ABC 123456"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EIDIssuer"), QStringLiteral("Prezydent Miasta Radomia"));
}

TEST_F(DocumentWindows, NewRRInvoiceIsSavedAndReopenedAlike) {
  using namespace tvx::grid;
  std::string number;
  Currency gross;
  Driver.ExpectModal<TRRInvoiceWnd>([&](TRRInvoiceWnd& w) {
    number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
    // Printed by the purchaser: the recipient block is the supplier with the identity fields.
    EXPECT_EQ(w.GBIssuer->title(), QStringLiteral("Nabywca:"));
    EXPECT_EQ(w.GBRecipient->title(), QStringLiteral("Dostawca:"));
    // The box belongs to the supplier, so it is shown while the recipient block stands for the
    // supplier and hidden after the roles are swapped.
    EXPECT_TRUE(w.PurchaserFrame->CBSupplierIsPerson->isVisibleTo(&w));
    TypeRRSupplier(w);
    TGuiDriver::Type(TGuiDriver::Find(&w, "EAgreement"), QStringLiteral("RR/7 "));
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    TGuiDriver::EditCell(list, 0, Column(w, ckName), QStringLiteral("Pszenica"));
    TGuiDriver::EditCell(list, 0, Column(w, ckQuantity), QStringLiteral("10"));
    TGuiDriver::EditCell(list, 0, Column(w, ckNetPrice), QStringLiteral("80"));
    ExpectEscEndsTheCellEditOnly(w);
    TGuiDriver::SaveScreenshot(&w, "rr_invoice_wnd.png");
    // Read before the save; it must come back the same from the store and in the reopened window.
    gross = w.GetDocument()->GrossValue();
    // The bad PESEL is one question of the save, not one more of a silent validation.
    Prompter.Expect(TPromptKind::Question, "RRINVOICEWND", "InvalidSupplierPESELPrompt", true);
    // The question is scripted just before this click, so one asked earlier, while the fields were
    // being typed, would find no entry in the script.
    TGuiDriver::Click(w.BSave);
  });
  TDocumentKind kind = dkRRInvoice;
  const uint32_t id = NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Done());
  // 10 at 80 make 800 net, and the flat rate comes on top. The test does not tie itself to the
  // size of that rate.
  EXPECT_GT(gross, Currency(800));

  TRRInvoice stored;
  tvx::docshared::DocumentService().Load(stored, id, /*forEditing=*/false);
  EXPECT_EQ(DocumentKindOf(stored.Data()->DocumentType.Value()), dkRRInvoice);
  EXPECT_EQ(stored.Data()->SerialNo.Value(), number);
  EXPECT_EQ(stored.Data()->Agreement.Value(), "RR/7");
  // 0 stands for an invoice printed by the purchaser; the test of the swapped roles gets 1 for the
  // supplier.
  EXPECT_EQ(stored.Data()->PrintedBy.Value(), 0u);
  ASSERT_NE(stored.SupplierParty(), nullptr);
  EXPECT_EQ(stored.SupplierParty()->Name.Value(), "Stanisław Rolnik");
  EXPECT_EQ(stored.SupplierParty()->Nip.Value(), "526-025-02-74");
  // Stored just as typed, because the question about it was answered Yes.
  EXPECT_EQ(stored.SupplierParty()->Pesel.Value(), "44051401459");
  EXPECT_EQ(stored.SupplierParty()->IdNo.Value(), "ABC 123456");
  ASSERT_EQ(stored.Lines()->CountNotDeleted(), 1u);
  EXPECT_EQ(stored.NetValue(), Currency(800));
  EXPECT_EQ(stored.GrossValue(), gross);

  Driver.ExpectModal<TRRInvoiceWnd>([&](TRRInvoiceWnd& w) {
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo")), number);
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/EName")), "Stanisław Rolnik");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/EPESEL")), "44051401459");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "EAgreement")), "RR/7");
    QAbstractItemModel* model = w.ProductsGridFrame->List->model();
    EXPECT_EQ(model->data(model->index(0, Column(w, ckName))).toString(), QStringLiteral("Pszenica"));
    EXPECT_EQ(w.GetDocument()->GrossValue(), gross);
    EXPECT_EQ(w.windowTitle().toStdString(), DocumentTypeName(dkRRInvoice) + " " + number);
    // Printed as stored: nothing stored, nothing asked (the PESEL let stand) nor said.
    const std::size_t shown = Prompter.Shown().size();
    // The document equals what is stored, so this print takes the short way: no store, no message.
    TGuiDriver::Click(w.BPrint);
    EXPECT_EQ(Prompter.Shown().size(), shown);
    // The fund changed after the print (as the funds window changes it): the next print stores it
    // and says so, the PESEL let stand at the store not asked again.
    auto& rr = dynamic_cast<TRRInvoice&>(*w.GetDocument());
    ASSERT_NE(rr.CompensateFund(), nullptr);
    // Changed in the document itself and not through a control, so the window has to notice the
    // difference from the stored invoice when it prints.
    rr.CompensateFund()->SetValue(!rr.CompensateFund()->Value());
    Prompter.Expect(TPromptKind::Information, "OBJECTBASEWND", "DocumentSavedBeforePrint");
    TGuiDriver::Click(w.BPrint);
    EXPECT_TRUE(Prompter.Done());
    // One print of the unchanged invoice and one after the fund was changed.
    EXPECT_EQ(Output.Printed.size(), 2u);
    TGuiDriver::Click(w.BCancel);
  });
  // As with the correction, Cancel after a print ends the run with mrOk.
  EXPECT_EQ(ShowInMode(Window<TRRInvoiceWnd>(dkRRInvoice), emOwnObject, nullptr, id, nullptr), mrOk);
  tvx::docshared::DocumentService().Load(stored, id, /*forEditing=*/false);
  // The value was flipped in the window and not saved with the save button, so finding it set
  // shows that the second print stored it.
  EXPECT_NE(stored.CompensateFund()->Value(), false) << "what the second print told it stored";
}

// A VAT RR line's flat rate is no VAT rate of its product, nor its quality a symbol: an entry of
// the dictionary keeps its own, a new one gets the default VAT rate and no symbol.
TEST_F(DocumentWindows, ARRLineEntersTheProductsDictionaryWithoutItsFlatRateAndQuality) {
  using namespace tvx::grid;
  using tvx::queries::testing::DictionaryProductsNamed;
  // Without this setting the save would leave the dictionary alone and there would be nothing to
  // compare.
  Settings().SetProductsAutoSave(true);
  // The default rate for new products. It differs from the 5 % of the known product, so the two
  // sources cannot be confused.
  Settings().SetTaxRate(8);
  TProduct known;
  known.Name.SetValue("Pszenica");
  known.Symbol.SetValue("PSZ-1");
  known.TaxRate.SetValue(5);
  known.NetPrice.SetValue(Currency::FromCents(7000));
  known.CalcBy.SetValue(pcbNet);
  // Brings the product's other prices into line with the net price, as CalcBy names net as the
  // base.
  known.RecalcPrices();
  tvx::queries::testing::StoreDictionaryProduct(known);
  Driver.ExpectModal<TRRInvoiceWnd>([&](TRRInvoiceWnd& w) {
    TypeRRSupplier(w);
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    // The first name is already in the dictionary and the second is not, so one save goes through
    // both the update and the addition of a product.
    const struct {
      const char* Name;
      const char* Quality;
      const char* Price;
    } lines[] = {{"Pszenica", "klasa II", "80"}, {"Jabłka (Idared)", "klasa I", "2,50"}};
    for (int row = 0; row < 2; ++row) {
      // The new invoice already has its first row; a further one has to be added.
      if (row > 0) TGuiDriver::Click(w.ProductsGridFrame->BAddEmpty);
      TGuiDriver::EditCell(list, row, Column(w, ckName), QString::fromUtf8(lines[row].Name));
      // In this window the symbol column holds the quality, which is how it could slip into a
      // product's symbol.
      TGuiDriver::EditCell(list, row, Column(w, ckSymbol), QString::fromUtf8(lines[row].Quality));
      TGuiDriver::EditCell(list, row, Column(w, ckQuantity), QStringLiteral("10"));
      TGuiDriver::EditCell(list, row, Column(w, ckNetPrice), QString::fromUtf8(lines[row].Price));
    }
    ASSERT_EQ(w.GetDocument()->Lines()->CountNotDeleted(), 2u);
    Prompter.Expect(TPromptKind::Question, "RRINVOICEWND", "InvalidSupplierPESELPrompt", true);
    TGuiDriver::Click(w.BSave);
  });
  TDocumentKind kind = dkRRInvoice;
  ASSERT_NE(NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr), 0u);
  EXPECT_TRUE(Prompter.Done());
  const std::vector<const TProduct*> wheat = DictionaryProductsNamed("Pszenica");
  // One entry: the line has updated the known product and not added a second one with its name.
  ASSERT_EQ(wheat.size(), 1u);
  EXPECT_EQ(wheat[0]->TaxRate.Value(), 5.0);
  EXPECT_EQ(wheat[0]->Symbol.Value(), "PSZ-1");
  // The price does follow the line, from 70.00 to 80.00, while the rate and the symbol keep the
  // dictionary's values.
  EXPECT_EQ(wheat[0]->NetPrice.Value(), Currency::FromCents(8000)) << "the price of the line";
  const std::vector<const TProduct*> apples = DictionaryProductsNamed("Jabłka (Idared)");
  ASSERT_EQ(apples.size(), 1u);
  EXPECT_EQ(apples[0]->TaxRate.Value(), 8.0) << "the default VAT rate";
  EXPECT_EQ(apples[0]->Symbol.Value(), "");
  EXPECT_EQ(apples[0]->NetPrice.Value(), Currency::FromCents(250));
  // 2.50 and 8 % of it, 0.20, make 2.70; the flat rate of the invoice has no part in it.
  EXPECT_EQ(apples[0]->GrossPrice.Value(), Currency::FromCents(270)) << "its net at 8 %";
}

TEST_F(DocumentWindows, RRPrintedByTheSupplierSwapsThePartyRolesAndTheNipQuestioned) {
  auto& w = Window<TRRInvoiceWnd>(dkRRInvoice);
  TRRAdvancedWnd advanced;
  // A dialog of the test's own takes the place of the shared one and must be taken off before the
  // test returns.
  w.AdvancedWnd = &advanced;
  TRRInvoice invoice;
  w.ExternalObject = &invoice;
  w.SetEditMode(emExternalStored);
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Hurtownia Zboża"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("ul. Młyńska 2\n26-600 Radom"));
  // Both this NIP and the PESEL below fail their checks, so the questions that come later show
  // which party's numbers are looked at.
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("1234567890"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EPESEL"), QStringLiteral("44051401459"));

  Driver.ExpectModal<TRRAdvancedWnd>([&](TRRAdvancedWnd& d) {
    // The dialog works directly on the window's invoice, so what is chosen there is in the
    // document once the dialog has closed with OK.
    EXPECT_EQ(d.Document, &invoice);
    TGuiDriver::Choose(d.PrintedByFrame->CBRRPrintedBy, QStringLiteral("dostawcę"));
    d.CopyHeadersFrame->SetCopyCount(3);
    TGuiDriver::Click(d.BOK);
  });
  w.ShowAdvancedOptions();
  EXPECT_EQ(advanced.Document, nullptr) << "the dialog holds the invoice only while shown";
  // The choice in the dialog has reached the invoice; the titles below must have changed with it.
  EXPECT_EQ(invoice.Data()->PrintedBy.Value(), 1u);
  EXPECT_EQ(w.Copies().Count, 3u) << "the copies chosen belong to the window";
  EXPECT_EQ(w.GBIssuer->title(), QStringLiteral("Dostawca:"));
  EXPECT_EQ(w.GBRecipient->title(), QStringLiteral("Nabywca:"));
  EXPECT_FALSE(w.PurchaserFrame->CBSupplierIsPerson->isVisibleTo(&w));

  // Now the purchaser's NIP is the one questioned; a silent validation asks nothing.
  EXPECT_TRUE(w.ValidateObject(/*check=*/false));
  EXPECT_TRUE(Prompter.Done());
  // The supplier is now the issuer block, which is empty in this new invoice, hence the first
  // question. The typed party has become the purchaser: its NIP is questioned and its bad PESEL no
  // longer is.
  Prompter.Expect(TPromptKind::Question, "RRINVOICEWND", "SupplierBlanksPrompt", true)
      .Expect(TPromptKind::Question, "RRINVOICEWND", "InvalidPurchaserNIPPrompt", false);
  EXPECT_FALSE(w.ValidateObject(/*check=*/true));
  EXPECT_TRUE(Prompter.Done());

  // A slip of the invoice made elsewhere: the recipient block shows the stored party again.
  invoice.Purchaser()->Name.SetValue("Hurtownia Zboża S.A.");
  TRRInvoice slip;
  // The name was changed in the invoice and not in the window, so the field can show it only if
  // this call loads the recipient block again.
  w.OnSlipCreated(slip);
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/EName")), "Hurtownia Zboża S.A.");
  // The dialog and the invoice are both local to this test, so the window gives up the one and its
  // grid the lines of the other.
  w.AdvancedWnd = nullptr;
  w.ProductsGridFrame->SetObjectList(nullptr);
}

} // namespace
