// The receipt, margin invoice and VAT RR invoice windows over the test company through the
// document factory: a new document typed by control names is saved, reopened in edit mode and
// compared field by field with its lines and totals; Esc in a grid cell ends the edit only. The
// receipt's purchaser's bad NIP is questioned whatever the territoriality, a blank seller refuses
// printing; the margin procedure's rows and number series; the VAT RR invoice's party roles by
// who prints it and its identity questions, asked once per save. Screenshots of the windows.
#include "app/document_windows_shell_filling.h"
#include "app/invoice_windows_shell_filling.h"

#include "app/document_factory.h"
#include "base/settings.h"
#include "data/customer.h"
#include "data/document_kinds.h"
#include "data/margin_invoice.h"
#include "data/receipt.h"
#include "data/rr_invoice.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/invoices/base/testing/forwarding_document_service.h"
#include "docs/invoices/base/testing/scripted_invoice_output.h"
#include "docs/invoices/grid/grid_columns.h"
#include "docs/invoices/products_grid_frame.h"
#include "docs/invoices/windows/document_window_rules.h"
#include "docs/invoices/windows/document_windows_registration.h"
#include "docs/invoices/windows/document_window_frames.h"
#include "docs/invoices/windows/margin_invoice_wnd.h"
#include "docs/invoices/windows/receipt_wnd.h"
#include "docs/invoices/windows/rr_advanced_wnd.h"
#include "docs/invoices/windows/rr_invoice_wnd.h"
#include "gui/kit/object_base_wnd.h"
#include "gui/kit/testing/gui_driver.h"
#include "gui/kit/testing/scripted_prompter.h"
#include "masterdata/customers/customer_frame.h"
#include "print/windows/copy_headers_frames.h"
#include "objects/object_list.h"
#include "print/generators/testing/invoice_printing.h"
#include "queries/testing/select_test_store.h"
#include "storage/db_storage.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>

using namespace Qmdataspace;
using tvx::kit::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::kit::testing::TScriptedPrompter;

namespace {

// The shell's service without touching the storage file.
class TNoFileService : public tvx::invoicebase::testing::TForwardingDocumentService {
public:
  // The shell's own service is passed on as the one to forward to, so the documents are really
  // saved to and loaded from the test store.
  TNoFileService() : TForwardingDocumentService(ShellInvoiceDocumentService()) {}
  // Reports success, so that the windows carry on as after a real write of the file.
  bool SaveDataFile(bool) override { return true; }
};

// Runs the real windows over the test store, with the boxes and the printing scripted. The windows
// are installed anew for each test, and a test either opens them modally through the factory or
// works on one directly with a document of its own.
class DocumentWindows : public querytest::SelectTest {
protected:
  void SetUp() override {
    // Qt needs the application object before any widget is made, so this comes ahead of the
    // windows.
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    printtest::SetUpPrinting();
    Settings().SetSeqNoMode(2);
    // With the seller filled in, new documents are saved without a question about it. A receipt a
    // test makes itself and hands over as ExternalObject has a blank seller and is questioned.
    Settings().SetSellerName("Pracownia Kowalski");
    Settings().SetSellerNIP("525-000-00-01");
    Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    InstallInvoiceWindows();
    InstallDocumentWindows();
    Service = std::make_unique<TNoFileService>();
    // Printing goes to the scripted output, whose Printed list shows whether a document got that
    // far.
    tvx::invoicebase::SetInvoiceOutput(&Output);
    for (uint32_t kind : tvx::invoicewindows::DocumentWindowKinds())
      tvx::invoicewindows::DocumentWindowFor(kind)->SetPrompter(&Prompter);
  }
  void TearDown() override {
    // The teardown undoes the setup in reverse order: service, document windows, invoice windows,
    // printing, store. Each step was set up on top of those after it.
    Service.reset();
    UninstallDocumentWindows();
    UninstallInvoiceWindows();
    printtest::TearDownPrinting();
    SelectTest::TearDown();
  }
  template <class TWindow>
  static int Column(TWindow& window, tvx::grid::TColumnKind kind) {
    // Looks the column up by its kind in the window's current layout, so the tests do not depend
    // on where a column stands in a particular kind of document.
    return window.ProductsGridFrame->Grid().Columns().Indexes.Of(kind);
  }
  // Esc in an open cell editor of the grid ends the edit and leaves the window open.
  template <class TWindow>
  static void EscInACellEndsTheEditOnly(TWindow& w) {
    auto* list = w.ProductsGridFrame->List;
    list->edit(list->model()->index(0, Column(w, tvx::grid::ckName)));
    // The editor gets its focus through the event loop; without this the next line could find the
    // previously focused widget.
    TGuiDriver::ProcessEvents();
    QWidget* editor = QApplication::focusWidget();
    // Makes sure the key goes to a widget inside the grid. Sent elsewhere, Esc could close the
    // window and the test would say nothing about cell editing.
    ASSERT_TRUE(editor && list->isAncestorOf(editor));
    TGuiDriver::Key(editor, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    // Qt finishes closing a cell editor through the event loop, so the check that none is focused
    // has to wait for it.
    TGuiDriver::ProcessEvents();
    EXPECT_FALSE(tvx::invoicewindows::IsCellEditorFocused(*w.ProductsGridFrame));
  }
  template <class TWindow>
  static TWindow& Window(uint32_t kind) {
    // The cast is to a reference, so a kind registered with another window class throws at once
    // instead of handing on a null pointer.
    return dynamic_cast<TWindow&>(*tvx::invoicewindows::DocumentWindowFor(kind));
  }

  TGuiDriver Driver;
  TScriptedPrompter Prompter;
  tvx::invoicebase::testing::TScriptedInvoiceOutput Output;
  std::unique_ptr<TNoFileService> Service;
};

TEST_F(DocumentWindows, NewReceiptIsSavedAndReopenedAlike) {
  using namespace tvx::grid;
  std::string number;
  // The handler has to be in place before the document is opened, because NewInvoiceDocument
  // returns only when the modal window closes. It therefore must end with a click that closes the
  // window.
  Driver.ExpectModal<TReceiptWnd>([&](TReceiptWnd& w) {
    // The window proposes the number itself; it is remembered to be compared with the stored
    // document and the reopened window.
    number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Jan Zieliński"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("ul. Polna 3\n90-004 Łódź"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("526-000-12-46"));
    // The blanks on both sides are typed on purpose: the stored value must be "U/9/2026" without
    // them.
    TGuiDriver::Type(TGuiDriver::Find(&w, "EAgreement"), QStringLiteral("  U/9/2026 "));
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    TGuiDriver::EditCell(list, 0, Column(w, ckName), QStringLiteral("Naprawa zegara"));
    TGuiDriver::EditCell(list, 0, Column(w, ckQuantity), QStringLiteral("3"));
    // A receipt is priced in gross amounts, so 3 at 40 must give a gross value of 120 however the
    // tax is split.
    TGuiDriver::EditCell(list, 0, Column(w, ckGrossPrice), QStringLiteral("40"));
    // Done after the cells are filled, so an Esc that lost more than the open edit would show up
    // in the line compared later.
    EscInACellEndsTheEditOnly(w);
    TGuiDriver::SaveScreenshot(&w, "receipt_wnd.png");
    TGuiDriver::Click(w.BSave);
  });
  uint32_t kind = dkReceipt;
  const uint32_t id = NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr);
  // A zero id would mean that no document was saved, and the loading below would have nothing to
  // work on.
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Done());

  // A fresh object filled from the store, so the comparison is with what was saved and not with
  // what the window still holds.
  TReceipt stored;
  tvx::invoicebase::InvoiceDocumentService().Load(stored, id, /*forEditing=*/false);
  EXPECT_EQ(stored.Data()->SerialNo.Value(), number);
  EXPECT_EQ(stored.Data()->Agreement.Value(), "U/9/2026");
  ASSERT_NE(stored.Purchaser(), nullptr);
  EXPECT_EQ(stored.Purchaser()->Name.Value(), "Jan Zieliński");
  EXPECT_EQ(stored.Purchaser()->Nip.Value(), "526-000-12-46");
  ASSERT_EQ(stored.Lines()->CountNotDeleted(), 1u);
  EXPECT_EQ(stored.GrossValue(), Currency(120));

  Driver.ExpectModal<TReceiptWnd>([&](TReceiptWnd& w) {
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo")), number);
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/EName")), "Jan Zieliński");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/ENIP")), "526-000-12-46");
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "EAgreement")), "U/9/2026");
    QAbstractItemModel* model = w.ProductsGridFrame->List->model();
    EXPECT_EQ(model->data(model->index(0, Column(w, ckName))).toString(), QStringLiteral("Naprawa zegara"));
    EXPECT_EQ(w.windowTitle().toStdString(), DocumentTypeName(dkReceipt) + " " + number);
    TGuiDriver::Click(w.BCancel);
  });
  // The window is closed by Cancel this time, as the reopening only reads the fields; the result
  // must say so.
  EXPECT_EQ(ShowInMode(*tvx::invoicewindows::DocumentWindowFor(dkReceipt), emOwnObject, nullptr, id, nullptr),
            mrCancel);
}

TEST_F(DocumentWindows, ReceiptQuestionsABadNipOfAForeignPurchaserAndRefusesPrintingForABlankSeller) {
  using namespace tvx::grid;
  auto& w = dynamic_cast<TReceiptWnd&>(*tvx::invoicewindows::DocumentWindowFor(dkReceipt));
  TReceipt receipt;
  // Set so that the test shows the NIP check does not depend on the territoriality.
  receipt.InvoiceData()->Territoriality.SetValue(2);
  // The document must be assigned before SetEditMode, which fills the window from it in this mode.
  w.ExternalObject = &receipt;
  w.SetEditMode(emExternalStored);
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Hans Weber"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("Hauptstraße 1, Berlin"));
  // Ten digits, but not a valid NIP: with the weights 6, 5, 7, 2, 3, 4, 5, 6, 7 the first nine sum
  // to 230, which leaves 10 modulo 11, and no single check digit can equal that.
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("1234567890"));
  // Saving: the blank seller is a question, the NIP another.
  Prompter.Expect(TPromptKind::Question, "RECEIPTWND", "SellerBlanksPrompt", true)
      .Expect(TPromptKind::Question, "RECEIPTWND", "InvalidNIPPrompt", false);
  // Yes to the blank seller lets the check go on to the NIP; No there makes the whole validation
  // fail. The scripted order is the order of the questions.
  EXPECT_FALSE(w.ValidateObject(true));
  EXPECT_TRUE(Prompter.Done());
  // Printing refuses at once.
  Prompter.Expect(TPromptKind::Error, "RECEIPTWND", "SellerBlanksWarn");
  // What saving allows after a question is an error for printing. The refusal comes before the NIP
  // is looked at, so there is a single box and nothing reaches the output.
  w.PrintDocument(/*saveFirst=*/true, /*reload=*/false);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_TRUE(Output.Printed.empty());
  // The window outlives the local receipt, so the grid must let go of its lines before they are
  // destroyed.
  w.ProductsGridFrame->SetObjectList(nullptr);
}

// --- the margin invoice window

TEST_F(DocumentWindows, NewMarginInvoiceIsSavedAndReopenedAlike) {
  using namespace tvx::grid;
  // The number comes from the margin invoices' own series.
  if (TSeqNoTemplate* own = Settings().SeqNoTemplates().FindByType(dkMarginInvoice)) {
    // Whether or not the test company already has a series for this kind, both branches end with
    // the prefix "VM/" and no suffix, which tells its numbers from those of the other series.
    own->Prefix = "VM/";
    own->Suffix = "";
  } else {
    Settings().SeqNoTemplates().AddItem(dkMarginInvoice, "VM/", "", 0);
  }
  std::string number;
  Currency gross;
  Driver.ExpectModal<TMarginInvoiceWnd>([&](TMarginInvoiceWnd& w) {
    number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // prefix.
    EXPECT_EQ(number.rfind("VM/", 0), 0u) << number;
    // isVisibleTo asks whether the control would show whenever the window does, so the answer does
    // not depend on the state of the window itself.
    EXPECT_TRUE(w.MarginProcedureFrame->isVisibleTo(&w));
    EXPECT_FALSE(w.CBInvoiceType->isVisibleTo(&w));
    EXPECT_FALSE(w.CBSimplified->isVisibleTo(&w));
    EXPECT_FALSE(w.CBExempted->isVisibleTo(&w));
    EXPECT_FALSE(w.BFiscalReceipt->isVisibleTo(&w)) << "no fiscal receipt for a margin invoice";
    TGuiDriver::Choose(TGuiDriver::Find<QComboBox>(&w, "MarginProcedureFrame/CBMargin"), QStringLiteral("dzieła sztuki"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Galeria Nowa sp. z o.o."));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("ul. Mokotowska 1\n00-640 Warszawa"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("526-025-02-74"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "EAgreement"), QStringLiteral(" M/3 "));
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    TGuiDriver::EditCell(list, 0, Column(w, ckName), QStringLiteral("Obraz olejny"));
    TGuiDriver::EditCell(list, 0, Column(w, ckQuantity), QStringLiteral("2"));
    // The one price column of a margin invoice.
    TGuiDriver::EditCell(list, 0, Column(w, ckNetPrice), QStringLiteral("250"));
    EscInACellEndsTheEditOnly(w);
    TGuiDriver::SaveScreenshot(&w, "margin_invoice_wnd.png");
    // Read while the window still has the document, before the click closes it. The later checks
    // compare the stored and the reopened value with this one.
    gross = w.GetDocument()->GrossValue();
    TGuiDriver::Click(w.BSave);
  });
  uint32_t kind = dkMarginInvoice;
  const uint32_t id = NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Done());
  // 2 at 250 give 500: the price entered in the net price column counts as the gross price, with
  // no tax added.
  EXPECT_EQ(gross, Currency(500));

  TMarginInvoice stored;
  tvx::invoicebase::InvoiceDocumentService().Load(stored, id, /*forEditing=*/false);
  EXPECT_EQ(stored.Data()->DocumentType.Value(), dkMarginInvoice);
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
    // The choice goes from a later row back to the first, so a stored zero proves that the value
    // was overwritten and not just left out.
    TGuiDriver::Choose(w.MarginProcedureFrame->CBMargin, QStringLiteral("marża (do 31-12-2012)"));
    TGuiDriver::Click(w.BSave);
  });
  // Saved this time, hence mrOk.
  EXPECT_EQ(ShowInMode(Window<TMarginInvoiceWnd>(dkMarginInvoice), emOwnObject, nullptr, id, nullptr), mrOk);
  TMarginInvoice again;
  tvx::invoicebase::InvoiceDocumentService().Load(again, id, /*forEditing=*/false);
  EXPECT_EQ(again.MarginData()->Procedure.Value(), mprMargin);
  // Changing the procedure of an existing invoice must leave its number and its value alone.
  EXPECT_EQ(again.Data()->SerialNo.Value(), number);
  EXPECT_EQ(again.GrossValue(), gross);
}

TEST_F(DocumentWindows, MarginProcedureOutsideTheRowsShowsTheFirstAndIsWrittenBackAsZero) {
  auto& w = Window<TMarginInvoiceWnd>(dkMarginInvoice);
  TMarginInvoice invoice;
  // A value for which the combo has no row, as a stored document might hold.
  invoice.MarginData()->Procedure.SetValue(7);
  w.ExternalObject = &invoice;
  w.SetEditMode(emExternalStored);
  EXPECT_EQ(w.MarginProcedureFrame->CBMargin->currentIndex(), 0);
  // Without checking, ValidateObject still writes the fields back to the document but asks
  // nothing. The combo stands at row 0, so the 7 is replaced by mprMargin.
  EXPECT_TRUE(w.ValidateObject(/*check=*/false));
  EXPECT_EQ(invoice.MarginData()->Procedure.Value(), mprMargin);
  EXPECT_EQ(invoice.Data()->DocumentType.Value(), dkMarginInvoice) << "the kind combo does not touch it";
  w.ProductsGridFrame->SetObjectList(nullptr);
}

TEST_F(DocumentWindows, MarginInvoiceQuestionsABlankPurchaserWhenSavingAndRefusesPrinting) {
  auto& w = Window<TMarginInvoiceWnd>(dkMarginInvoice);
  TMarginInvoice invoice;
  w.ExternalObject = &invoice;
  w.SetEditMode(emExternalStored);
  // The regular invoice's messages.
  Prompter.Expect(TPromptKind::Question, "REGULARINVOICEWND", "PurchaserBlanksPrompt", false);
  // The answer No to the question about the purchaser stops the save.
  EXPECT_FALSE(w.ValidateObject(true));
  EXPECT_TRUE(Prompter.Done());
  Prompter.Expect(TPromptKind::Error, "REGULARINVOICEWND", "PurchaserBlanksWarn");
  // The same blank purchaser is now an error and not a question, and nothing may be printed.
  w.PrintDocument(/*saveFirst=*/true, /*reload=*/false);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_TRUE(Output.Printed.empty());
  w.ProductsGridFrame->SetObjectList(nullptr);
}

// --- the VAT RR invoice window

TEST_F(DocumentWindows, NewRRInvoiceIsSavedAndReopenedAlike) {
  using namespace tvx::grid;
  std::string number;
  Currency gross;
  Driver.ExpectModal<TRRInvoiceWnd>([&](TRRInvoiceWnd& w) {
    number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
    // Printed by the purchaser: the recipient block is the supplier with the identity fields.
    EXPECT_EQ(w.GBIssuer->title(), QStringLiteral("Nabywca:"));
    EXPECT_EQ(w.GBRecipient->title(), QStringLiteral("Dostawca:"));
    // The identity controls belong to the supplier, so they show only while the recipient block
    // stands for the supplier.
    EXPECT_TRUE(w.PurchaserFrame->CBSupplierIsPerson->isVisibleTo(&w));
    // The controls keep the name PurchaserFrame although the block is the supplier here; what is
    // typed must end up in SupplierParty().
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Stanisław Rolnik"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("Wola 12\n26-600 Radom"));
    // This NIP is valid, so that only the PESEL is questioned: the weighted sum is 169, which
    // leaves 4 modulo 11, the last digit.
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("526-025-02-74"));
    // The check digit is wrong: with the weights 1, 3, 7, 9, 1, 3, 7, 9, 1, 3 the first ten digits
    // sum to 102, which calls for 8, and the number ends in 9.
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EPESEL"), QStringLiteral("44051401459"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EIDNo"), QStringLiteral("ABC 123456"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EIDIssuer"), QStringLiteral("Prezydent Miasta Radomia"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "EAgreement"), QStringLiteral("RR/7 "));
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    TGuiDriver::EditCell(list, 0, Column(w, ckName), QStringLiteral("Pszenica"));
    TGuiDriver::EditCell(list, 0, Column(w, ckQuantity), QStringLiteral("10"));
    TGuiDriver::EditCell(list, 0, Column(w, ckNetPrice), QStringLiteral("80"));
    EscInACellEndsTheEditOnly(w);
    TGuiDriver::SaveScreenshot(&w, "rr_invoice_wnd.png");
    gross = w.GetDocument()->GrossValue();
    // The bad PESEL is one question of the save, not one more of a silent validation.
    Prompter.Expect(TPromptKind::Question, "RRINVOICEWND", "InvalidSupplierPESELPrompt", true);
    // The scripted Yes lets the save go through, and the PESEL is stored as typed, bad digit
    // included.
    TGuiDriver::Click(w.BSave);
  });
  uint32_t kind = dkRRInvoice;
  const uint32_t id = NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Done());
  // The net value is 10 at 80, so 800; the flat-rate refund comes on top. The test asks only for
  // more than the net value and so does not depend on the rate.
  EXPECT_GT(gross, Currency(800));

  TRRInvoice stored;
  tvx::invoicebase::InvoiceDocumentService().Load(stored, id, /*forEditing=*/false);
  EXPECT_EQ(stored.Data()->DocumentType.Value(), dkRRInvoice);
  EXPECT_EQ(stored.Data()->SerialNo.Value(), number);
  EXPECT_EQ(stored.Data()->Agreement.Value(), "RR/7");
  // Zero is printing by the purchaser, the state the titles above showed; the next test but one
  // step further sets it to 1 for the supplier.
  EXPECT_EQ(stored.Data()->PrintedBy.Value(), 0u);
  ASSERT_NE(stored.SupplierParty(), nullptr);
  EXPECT_EQ(stored.SupplierParty()->Name.Value(), "Stanisław Rolnik");
  EXPECT_EQ(stored.SupplierParty()->Nip.Value(), "526-025-02-74");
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
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(ShowInMode(Window<TRRInvoiceWnd>(dkRRInvoice), emOwnObject, nullptr, id, nullptr), mrCancel);
}

TEST_F(DocumentWindows, RRPrintedByTheSupplierSwapsThePartyRolesAndTheNipQuestioned) {
  auto& w = Window<TRRInvoiceWnd>(dkRRInvoice);
  TRRAdvancedWnd advanced;
  // A dialog of the test's own stands in for the window's, so that its Document can be examined
  // after it closes.
  w.AdvancedWnd = &advanced;
  TRRInvoice invoice;
  w.ExternalObject = &invoice;
  w.SetEditMode(emExternalStored);
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Hurtownia Zboża"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("ul. Młyńska 2\n26-600 Radom"));
  // Typed while the block is still the supplier. After the swap the same text belongs to the
  // purchaser, and the question below must name the purchaser's NIP.
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("1234567890"));
  // Also bad, but a PESEL is asked about only for a supplier in this block, so no question about
  // it is expected after the swap.
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EPESEL"), QStringLiteral("44051401459"));

  Driver.ExpectModal<TRRAdvancedWnd>([&](TRRAdvancedWnd& d) {
    EXPECT_EQ(d.Document, &invoice);
    TGuiDriver::Choose(d.PrintedByFrame->CBRRPrintedBy, QStringLiteral("dostawcę"));
    // The number of copies is not part of the invoice; after OK it must be found in the window's
    // Copies().
    d.CopyHeadersFrame->SetCopyCount(3);
    TGuiDriver::Click(d.BOK);
  });
  w.ShowAdvancedOptions();
  EXPECT_EQ(advanced.Document, nullptr) << "the dialog holds the invoice only while shown";
  // The choice "dostawcę" is stored in the invoice as 1, and the window swaps its titles and hides
  // the identity controls to match.
  EXPECT_EQ(invoice.Data()->PrintedBy.Value(), 1u);
  EXPECT_EQ(w.Copies().Count, 3u) << "the copies chosen belong to the window";
  EXPECT_EQ(w.GBIssuer->title(), QStringLiteral("Dostawca:"));
  EXPECT_EQ(w.GBRecipient->title(), QStringLiteral("Nabywca:"));
  EXPECT_FALSE(w.PurchaserFrame->CBSupplierIsPerson->isVisibleTo(&w));

  // Now the purchaser's NIP is the one questioned; a silent validation asks nothing.
  EXPECT_TRUE(w.ValidateObject(/*check=*/false));
  EXPECT_TRUE(Prompter.Done());
  Prompter.Expect(TPromptKind::Question, "RRINVOICEWND", "SupplierBlanksPrompt", true)
      .Expect(TPromptKind::Question, "RRINVOICEWND", "InvalidPurchaserNIPPrompt", false);
  // The supplier is now the issuer, and this invoice has none filled in, so that is asked first.
  // Yes goes on to the purchaser's NIP, and No there fails the validation.
  EXPECT_FALSE(w.ValidateObject(/*check=*/true));
  EXPECT_TRUE(Prompter.Done());

  // A slip of the invoice made elsewhere: the recipient block shows the stored party again.
  invoice.Purchaser()->Name.SetValue("Hurtownia Zboża S.A.");
  TRRInvoice slip;
  w.OnSlipCreated(slip);
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/EName")), "Hurtownia Zboża S.A.");
  // The dialog is a local of this test and the window outlives it, so the pointer is taken back
  // before the dialog is destroyed.
  w.AdvancedWnd = nullptr;
  w.ProductsGridFrame->SetObjectList(nullptr);
}

} // namespace
