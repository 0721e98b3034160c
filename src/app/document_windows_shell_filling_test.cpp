// The receipt window over the test company through the document factory: a new receipt typed by
// control names is saved, reopened in edit mode and compared field by field with its lines and
// totals; its purchaser's bad NIP is questioned whatever the territoriality, a blank seller
// refuses printing; Esc in a grid cell
// ends the edit only. Screenshots of the window.
#include "app/document_windows_shell_filling.h"
#include "app/invoice_windows_shell_filling.h"

#include "app/document_factory.h"
#include "base/settings.h"
#include "data/customer.h"
#include "data/document_kinds.h"
#include "data/receipt.h"
#include "docs/invoices/base/invoice_document_service.h"
#include "docs/invoices/base/testing/forwarding_document_service.h"
#include "docs/invoices/base/testing/scripted_invoice_output.h"
#include "docs/invoices/grid/grid_columns.h"
#include "docs/invoices/products_grid_frame.h"
#include "docs/invoices/windows/document_window_rules.h"
#include "docs/invoices/windows/document_windows_registration.h"
#include "docs/invoices/windows/receipt_wnd.h"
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
    // Esc in the grid ends the cell's edit only; the window stays open.
    list->edit(list->model()->index(0, Column(w, ckName)));
    TGuiDriver::ProcessEvents();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && w.ProductsGridFrame->List->isAncestorOf(editor));
    TGuiDriver::Key(editor, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    TGuiDriver::ProcessEvents();
    EXPECT_FALSE(tvx::invoicewindows::IsCellEditorFocused(*w.ProductsGridFrame));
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

} // namespace
