// Road test of the fiscal receipt window printing on the Novitus handler over the printer's
// double (TCP): the receipt stored printed with the printer's number, and a close that fails
// after the printer counted the receipt stored printed with its warning, not printable again.
#include "base/fiscal_registry.h"
#include "base/settings.h"
#include "data/fiscal_receipt.h"
#include "data/product.h"
#include "data/product_quantity.h"
#include "docs/invoices/base/testing/forwarding_document_service.h"
#include "docs/invoices/windows/stored_document_service.h"
#include "fiscal/core/novitus_fiscal_handler.h"
#include "fiscal/windows/fiscal_receipt_wnd.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/testing/fake_app_services.h"
#include "gui/kit/core/testing/fake_services.h"
#include "gui/kit/core/testing/gui_driver.h"
#include "gui/kit/core/testing/language_fixture.h"
#include "gui/kit/core/testing/scripted_prompter.h"
#include "objects/object_requests.h"
#include "objects/object_server.h"
#include "platform/fiscalprinter/testing/fake_fiscal_printer.h"
#include "queries/testing/select_test_store.h"
#include "storage/db_storage.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Qmdataspace;
using tvx::fiscalprinter::testing::TFakeFiscalPrinter;
using tvx::kit::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::kit::testing::TScriptedPrompter;

namespace {

// Clicks the receipt window's print button against a fake printer on a local TCP port, then checks
// the window, the printer and the stored receipt. SetUp builds the whole chain: a new device
// registry, an active Novitus handler connected to the fake's port, and a window over a receipt of
// two lines. Each test scripts the prompts it expects before the click. TearDown puts back the
// global state, which would otherwise reach the next test.
constexpr const char* kSection = "FISCALRECEIPTWND";

class TTestService : public tvx::invoicebase::testing::TForwardingDocumentService {
public:
  TTestService() : TForwardingDocumentService(tvx::invoicewindows::StoredDocumentService()) {}
  // Answers success without writing a data file; other calls are left to the forwarding base.
  bool SaveDataFile(bool) override { return true; }
};

// Returns void because ASSERT_NE needs that. A failed assertion ends only this helper, not the
// test that called it.
void AddLine(TFiscalReceipt& receipt, const std::string& name, int64_t grossCents, double rate) {
  auto* record = dynamic_cast<TRegInvoiceRecordBase*>(receipt.Records()->AddNew());
  ASSERT_NE(record, nullptr);
  TProduct& product = *record->Product();
  product.Name.SetValue(name);
  product.FiscalName.SetValue(name);
  product.Fiscal.SetValue(true);
  product.UnitType.SetValue("szt.");
  product.TaxRate.SetValue(rate);
  // The gross price leads, so the rate, this mode and the price are set before RecalcPrices. The
  // first line's 1000 cents are 10.00 gross, which at 23 percent means about 8.13 net.
  product.CalcBy.SetValue(pcbGross);
  product.GrossPrice.SetValue(Currency::FromCents(grossCents));
  product.RecalcPrices();
  record->QuantityPart()->Value.SetValue(1.0);
}

class NovitusReceiptRoad : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    SelectTest::SetUp();
    Dbstorage::FillDefaultTables();
    // The registry is renewed before the handler is made, because the handler is given the
    // registry's address.
    RecreateFiscalDevice();
    Handler = new TNovitusFiscalDeviceHandler(&FiscalDevice());
    // StartTcp gives the port in use, so the test needs no fixed number, and the fake is started
    // before the handler is activated.
    Handler->SetPortConfigString("PortName=TCP/IP;Host=127.0.0.1;Port=" + std::to_string(Printer.StartTcp()) +
                                 ";ConnectionTimeout=2000;Timeout=2000");
    FiscalDevice().RegisterHandler(Handler);
    Handler->Activate();
    tvx::kit::SetAppServices(&Program);
    Window = std::make_unique<TFiscalReceiptWnd>();
    Window->SetPrompter(&Prompter);
    Receipt = std::make_unique<TFiscalReceipt>();
    Receipt->ReceiptData()->PaymentMode.SetValue(fpmCash);
    AddLine(*Receipt, "Kawa", 1000, 23);
    AddLine(*Receipt, "Herbata", 550, 8);
    // The window gets a plain pointer, and the fixture goes on owning the receipt.
    Window->ExternalObject = Receipt.get();
    Window->SetEditMode(emExternalStored);
    Window->show();
    TGuiDriver::ProcessEvents();
  }
  void TearDown() override {
    // The window has to go before the receipt it points to. Left to the destructors, Receipt would
    // go first, as members are destroyed in reverse order of declaration.
    Window.reset();
    // Program belongs to this fixture, so the global pointer to it must be cleared before the
    // fixture is destroyed.
    tvx::kit::SetAppServices(nullptr);
    RecreateFiscalDevice();
    SelectTest::TearDown();
  }
  int32_t StoredNumber() {
    // Loading into a fresh object by id checks what was stored, not what the window left in
    // memory.
    TFiscalReceipt stored;
    stored.SetId(Receipt->Id());
    LoadObject(stored);
    EXPECT_TRUE(stored.ReceiptData()->Printed.Value());
    return stored.ReceiptData()->OrdinalNumber.Value();
  }

  TFakeFiscalPrinter Printer;
  TNovitusFiscalDeviceHandler* Handler = nullptr;
  tvx::kit::testing::TActiveLanguage Polish{tvx::kit::testing::kGuiPolishPart1};
  tvx::kit::testing::TFakeServices Fakes;
  TGuiDriver Driver;
  TScriptedPrompter Prompter;
  TTestService Service;
  tvx::kit::testing::TFakeAppServices Program;
  std::unique_ptr<TFiscalReceiptWnd> Window;
  std::unique_ptr<TFiscalReceipt> Receipt;
};

TEST_F(NovitusReceiptRoad, APrintedReceiptTakesThePrintersNumber) {
  // The answer must be scripted before the click, because the prompt comes up while the click is
  // being handled.
  Prompter.Expect(TPromptKind::Question, kSection, "PrintPrompt", true);
  TGuiDriver::Click(Window->BPrint);
  EXPECT_TRUE(Prompter.Done());
  // A nonzero id shows that the receipt was saved; without one StoredNumber would have nothing to
  // load, so the test stops here.
  ASSERT_NE(Receipt->Id(), 0u);
  // The stored number equals the printer's own count, checked on the next line.
  EXPECT_EQ(StoredNumber(), 42);
  EXPECT_EQ(Printer.ReceiptCount(), 42);
  EXPECT_FALSE(Handler->GetConnected());
  EXPECT_FALSE(Window->BPrint->isEnabled());
}

TEST_F(NovitusReceiptRoad, ACloseFailingAfterTheCountIsStoredPrintedWithItsWarning) {
  // With this fault the printer still counts the receipt, but printing ends in error 24, which the
  // warning's text must mention.
  Printer.SetFaults({0, true, "", "", ""});
  Prompter.Expect(TPromptKind::Question, kSection, "PrintPrompt", true)
      .Expect(TPromptKind::Warning, kSection, "WarningPrintedWithDeviceError");
  TGuiDriver::Click(Window->BPrint);
  // This must be an ASSERT: the next line takes the last shown prompt, which needs at least one to
  // exist.
  ASSERT_TRUE(Prompter.Done());
  EXPECT_NE(Prompter.Shown().back().Text.find("Błąd drukarki nr 24"), std::string::npos);
  ASSERT_NE(Receipt->Id(), 0u);
  EXPECT_EQ(StoredNumber(), 42);
  // Printed: the window offers no second print.
  EXPECT_FALSE(Window->BPrint->isEnabled());
  // The count is the same as after a print without faults, so the error did not lead to a second
  // receipt.
  EXPECT_EQ(Printer.ReceiptCount(), 42);
}

} // namespace
