// The receipt and daily report windows over the test company through the document factory: a new
// document typed by control names is saved, reopened in edit mode and compared field by field
// with its lines and totals; the receipt's purchaser's bad NIP is questioned whatever the
// territoriality, a blank seller refuses printing; the report's issuer becomes the default seller
// only when the seller dialog asked for it, its VAT date follows its date of sale; Esc in a grid
// cell ends the edit only. Screenshots of the windows.
#include "app/document_windows_shell_filling.h"
#include "app/invoice_windows_shell_filling.h"

#include "app/document_factory.h"
#include "base/settings.h"
#include "basics/date_time.h"
#include "data/basic_invoice.h"
#include "data/customer.h"
#include "data/daily_report.h"
#include "data/document_kinds.h"
#include "data/product.h"
#include "data/receipt.h"
#include "data/stock_managing_record.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/invoices/base/testing/forwarding_document_service.h"
#include "docs/invoices/base/testing/scripted_invoice_output.h"
#include "docs/invoices/frames/seller_wnd.h"
#include "docs/invoices/grid/grid_columns.h"
#include "docs/invoices/products_grid_frame.h"
#include "docs/invoices/windows/daily_report_wnd.h"
#include "docs/invoices/windows/document_window_rules.h"
#include "docs/invoices/windows/document_windows_registration.h"
#include "docs/invoices/windows/receipt_wnd.h"
#include "gui/kit/date_frames.h"
#include "gui/kit/object_base_wnd.h"
#include "gui/kit/testing/gui_driver.h"
#include "gui/kit/testing/scripted_prompter.h"
#include "masterdata/customers/customer_frame.h"
#include "objects/object_list.h"
#include "print/generators/testing/invoice_printing.h"
#include "queries/testing/select_test_store.h"
#include "storage/db_storage.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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
  TNoFileService() : TForwardingDocumentService(ShellInvoiceDocumentService()) {}
  bool SaveDataFile(bool) override { return true; }
};

class DocumentWindows : public querytest::SelectTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    printtest::SetUpPrinting();
    Settings().SetSeqNoMode(2);
    Settings().SetSellerName("Pracownia Kowalski");
    Settings().SetSellerNIP("525-000-00-01");
    Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    InstallInvoiceWindows();
    InstallDocumentWindows();
    Service = std::make_unique<TNoFileService>();
    tvx::invoicebase::SetInvoiceOutput(&Output);
    for (uint32_t kind : tvx::invoicewindows::DocumentWindowKinds())
      tvx::invoicewindows::DocumentWindowFor(kind)->SetPrompter(&Prompter);
  }
  void TearDown() override {
    Service.reset();
    UninstallDocumentWindows();
    UninstallInvoiceWindows();
    printtest::TearDownPrinting();
    SelectTest::TearDown();
  }
  template <class TWindow>
  static int Column(TWindow& window, tvx::grid::TColumnKind kind) {
    return window.ProductsGridFrame->Grid().Columns().Indexes.Of(kind);
  }
  // Esc in a cell of the grid ends the cell's edit only; the window stays open.
  template <class TWindow>
  static void ExpectEscEndsTheCellEditOnly(TWindow& w) {
    QTableView* list = w.ProductsGridFrame->List;
    list->edit(list->model()->index(0, Column(w, tvx::grid::ckName)));
    TGuiDriver::ProcessEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && list->isAncestorOf(editor));
    TGuiDriver::Key(editor, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    TGuiDriver::ProcessEvents();
    EXPECT_FALSE(tvx::invoicewindows::IsCellEditorFocused(*w.ProductsGridFrame));
  }

  TGuiDriver Driver;
  TScriptedPrompter Prompter;
  tvx::invoicebase::testing::TScriptedInvoiceOutput Output;
  std::unique_ptr<TNoFileService> Service;
};

TEST_F(DocumentWindows, NewReceiptIsSavedAndReopenedAlike) {
  using namespace tvx::grid;
  std::string number;
  Driver.ExpectModal<TReceiptWnd>([&](TReceiptWnd& w) {
    number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Jan Zieliński"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("ul. Polna 3\n90-004 Łódź"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("526-000-12-46"));
    TGuiDriver::Type(TGuiDriver::Find(&w, "EAgreement"), QStringLiteral("  U/9/2026 "));
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    TGuiDriver::EditCell(list, 0, Column(w, ckName), QStringLiteral("Naprawa zegara"));
    TGuiDriver::EditCell(list, 0, Column(w, ckQuantity), QStringLiteral("3"));
    TGuiDriver::EditCell(list, 0, Column(w, ckGrossPrice), QStringLiteral("40"));
    ExpectEscEndsTheCellEditOnly(w);
    TGuiDriver::SaveScreenshot(&w, "receipt_wnd.png");
    TGuiDriver::Click(w.BSave);
  });
  uint32_t kind = dkReceipt;
  const uint32_t id = NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(Prompter.Done());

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
  EXPECT_EQ(ShowInMode(*tvx::invoicewindows::DocumentWindowFor(dkReceipt), emOwnObject, nullptr, id, nullptr),
            mrCancel);
}

TEST_F(DocumentWindows, ReceiptQuestionsABadNipOfAForeignPurchaserAndRefusesPrintingForABlankSeller) {
  using namespace tvx::grid;
  auto& w = dynamic_cast<TReceiptWnd&>(*tvx::invoicewindows::DocumentWindowFor(dkReceipt));
  TReceipt receipt;
  receipt.InvoiceData()->Territoriality.SetValue(2);
  w.ExternalObject = &receipt;
  w.SetEditMode(emExternalStored);
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Hans Weber"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"), QStringLiteral("Hauptstraße 1, Berlin"));
  TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("1234567890"));
  // Saving: the blank seller is a question, the NIP another.
  Prompter.Expect(TPromptKind::Question, "RECEIPTWND", "SellerBlanksPrompt", true)
      .Expect(TPromptKind::Question, "RECEIPTWND", "InvalidNIPPrompt", false);
  EXPECT_FALSE(w.ValidateObject(true));
  EXPECT_TRUE(Prompter.Done());
  // Printing refuses at once.
  Prompter.Expect(TPromptKind::Error, "RECEIPTWND", "SellerBlanksWarn");
  w.PrintDocument(/*saveFirst=*/true, /*reload=*/false);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_TRUE(Output.Printed.empty());
  w.ProductsGridFrame->SetObjectList(nullptr);
}

// --- the daily report

using tvx::kit::testing::TGuiDriver;

std::string LineName(const TDailyReport& report, uint32_t n) {
  const auto* line = dynamic_cast<const TStockManagingRecordBase*>(report.RecordsList()->NotDeletedItemAt(n));
  return line && line->Product() ? line->Product()->Name.Value() : std::string();
}

double LineQuantity(const TDailyReport& report, uint32_t n) {
  const auto* line = dynamic_cast<const TStockManagingRecordBase*>(report.RecordsList()->NotDeletedItemAt(n));
  return line ? line->Quantity() : -1.0;
}

TEST_F(DocumentWindows, NewDailyReportIsSavedAndReopenedAlike) {
  using namespace tvx::grid;
  Settings().SetInvoiceMode(icmFromNet);
  const TDateTime saleDay = EncodeDate(2026, 12, 14);
  std::string number;
  Driver.ExpectModal<TDailyReportWnd>([&](TDailyReportWnd& w) {
    number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
    // A new report prints its summary only, as the stored default says.
    EXPECT_TRUE(w.RBSummary->isChecked());
    EXPECT_FALSE(w.DuplicateFrame->isVisible());
    w.DateOfSaleFrame->SetDate(saleDay);
    w.DateOfSaleFrame->OnChange(w.DateOfSaleFrame);
    TGuiDriver::Click(TGuiDriver::Find<QRadioButton>(&w, "RBDetailed"));
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    TGuiDriver::EditCell(list, 0, Column(w, ckName), QStringLiteral("Obiad dnia"));
    TGuiDriver::EditCell(list, 0, Column(w, ckQuantity), QStringLiteral("3"));
    TGuiDriver::EditCell(list, 0, Column(w, ckNetPrice), QStringLiteral("25"));
    TGuiDriver::EditCell(list, 0, Column(w, ckRate), QStringLiteral("8"));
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
  uint32_t kind = dkDailyReport;
  const uint32_t id = NewInvoiceDocument(kind, /*duplicate=*/false, nullptr, nullptr, nullptr);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(kind, static_cast<uint32_t>(dkDailyReport));
  EXPECT_TRUE(Prompter.Done());

  TDailyReport stored;
  tvx::invoicebase::InvoiceDocumentService().Load(stored, id, /*forEditing=*/false);
  EXPECT_FALSE(number.empty());
  EXPECT_EQ(stored.Data()->SerialNo.Value(), number);
  EXPECT_EQ(stored.Data()->DocumentType.Value(), static_cast<uint32_t>(dkDailyReport));
  EXPECT_EQ(stored.DateOfSale()->Value(), saleDay);
  EXPECT_EQ(stored.InvoiceData()->VatDate.Value(), saleDay);
  EXPECT_EQ(stored.ReportType()->Value(), static_cast<uint32_t>(drtDetailed));
  ASSERT_NE(stored.Issuer(), nullptr);
  EXPECT_EQ(stored.Issuer()->Name.Value(), "Pracownia Kowalski");
  ASSERT_EQ(stored.RecordsList()->CountNotDeleted(), 2u);
  EXPECT_EQ(LineName(stored, 0), "Obiad dnia");
  EXPECT_EQ(LineQuantity(stored, 0), 3.0);
  EXPECT_EQ(LineName(stored, 1), "Kawa");
  EXPECT_EQ(LineQuantity(stored, 1), 10.0);
  EXPECT_EQ(stored.NetValue(), Currency(155));
  EXPECT_EQ(stored.TaxAmount(), Currency::FromCents(2440));
  EXPECT_EQ(stored.GrossValue(), Currency::FromCents(17940));
  EXPECT_EQ(stored.NetValueForRate(8), Currency(75));

  Driver.ExpectModal<TDailyReportWnd>([&](TDailyReportWnd& w) {
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo")), number);
    EXPECT_EQ(w.DateOfSaleFrame->Date(), saleDay);
    EXPECT_EQ(w.IssueDateFrame->Date(), stored.Data()->DateOfIssue.Value());
    EXPECT_TRUE(w.RBDetailed->isChecked());
    EXPECT_FALSE(w.RBSummary->isChecked());
    QAbstractItemModel* model = w.ProductsGridFrame->List->model();
    EXPECT_EQ(model->data(model->index(0, Column(w, ckName))).toString(), QStringLiteral("Obiad dnia"));
    EXPECT_EQ(model->data(model->index(1, Column(w, ckName))).toString(), QStringLiteral("Kawa"));
    EXPECT_NE(TGuiDriver::Text(w.ProductsGridFrame->LSummary).find("155,00"), std::string::npos)
        << TGuiDriver::Text(w.ProductsGridFrame->LSummary);
    EXPECT_EQ(w.windowTitle().toStdString(), DocumentTypeName(dkDailyReport) + " " + number);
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
    Window = &dynamic_cast<TDailyReportWnd&>(*tvx::invoicewindows::DocumentWindowFor(dkDailyReport));
    Window->SellerWnd = &Dialog;
    Report.Issuer()->Name.SetValue("Pracownia Kowalski");
    Report.Issuer()->Address.SetValue("ul. Długa 5\r\n00-950 Warszawa");
    // A line without a name: the report is not complete.
    Report.RecordsList()->AddNew();
    Window->ExternalObject = &Report;
    Window->SetEditMode(emExternalStored);
    Window->show();
  }
  void TearDown() override {
    Window->hide();
    Window->ProductsGridFrame->SetObjectList(nullptr);
    Window->SellerWnd = nullptr;
    DocumentWindows::TearDown();
  }
  // The issuer changed in the seller dialog, closed with OK.
  void EditIssuer(const QString& name, bool makeDefault) {
    Driver.ExpectModal<TSellerWnd>([&](TSellerWnd& d) {
      TGuiDriver::Clear(d.SellerFrame->EName);
      TGuiDriver::Type(d.SellerFrame->EName, name);
      d.CBMakeDefault->setChecked(makeDefault);
      TGuiDriver::Click(d.BOK);
    });
    TGuiDriver::Click(Window->BIssuer);
  }
  // A strict validation of the report with its incomplete line, the question answered Yes.
  bool ValidateForSaving() {
    Prompter.Expect(TPromptKind::Question, "DAILYREPORTWND", "ProductsBlanksPrompt", true);
    const bool valid = Window->ValidateObject(true);
    EXPECT_TRUE(Prompter.Done());
    return valid;
  }

  TSellerWnd Dialog;
  TDailyReport Report;
  TDailyReportWnd* Window = nullptr;
};

TEST_F(DailyReportWindow, TheIssuerBecomesTheDefaultSellerOnlyWhenTheDialogWasAskedTo) {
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
    Settings().SetSellerName("Pracownia Kowalski");
    Report.Issuer()->Name.SetValue("Pracownia Kowalski");
    Window->SetEditMode(emExternalStored);
    if (c.Edit) EditIssuer(QStringLiteral("Kiosk Nowak"), c.MakeDefault);
    EXPECT_EQ(Window->IssuerEdited(), c.Edit);
    // The shared dialog serves another document meanwhile: the report keeps what it was given.
    Dialog.SellerFrame->EName->setText(QStringLiteral("Inna firma"));
    Dialog.CBMakeDefault->setChecked(true);
    // Writing the controls only (no check) stores no default.
    EXPECT_TRUE(Window->ValidateObject(false));
    EXPECT_EQ(Settings().SellerName(), "Pracownia Kowalski");
    EXPECT_TRUE(ValidateForSaving());
    EXPECT_EQ(Report.Issuer()->Name.Value(), c.Edit ? "Kiosk Nowak" : "Pracownia Kowalski");
    EXPECT_EQ(Settings().SellerName(), c.DefaultSeller);
  }
  // A fresh load forgets the edit.
  Window->SetEditMode(emExternalStored);
  EXPECT_FALSE(Window->IssuerEdited());
}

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
  const TDateTime vatDate = Report.InvoiceData()->VatDate.Value();
  Window->IssueDateFrame->SetDate(EncodeDate(2026, 12, 20));
  Window->IssueDateFrame->OnChange(Window->IssueDateFrame);
  EXPECT_EQ(Report.Data()->DateOfIssue.Value(), EncodeDate(2026, 12, 20));
  EXPECT_EQ(Report.InvoiceData()->VatDate.Value(), vatDate);
  Window->DateOfSaleFrame->SetDate(EncodeDate(2026, 12, 18));
  Window->DateOfSaleFrame->OnChange(Window->DateOfSaleFrame);
  EXPECT_EQ(Report.InvoiceData()->VatDate.Value(), EncodeDate(2026, 12, 18));
}

TEST_F(DailyReportWindow, AReportWithAnIncompleteLineIsSavedAfterYesAndNeverOutput) {
  EXPECT_TRUE(ValidateForSaving());
  Prompter.Expect(TPromptKind::Error, "DAILYREPORTWND", "ProductsBlanksWarn");
  Window->PrintDocument(/*saveFirst=*/true, /*reload=*/false);
  EXPECT_TRUE(Prompter.Done());
  EXPECT_TRUE(Output.Printed.empty());
  // An incomplete issuer is one more question when saving.
  Report.Issuer()->Address.SetValue("");
  Prompter.Expect(TPromptKind::Question, "DAILYREPORTWND", "SellerBlanksPrompt", false);
  EXPECT_FALSE(Window->ValidateObject(true));
  EXPECT_TRUE(Prompter.Done());
}

} // namespace
