// Road test: the invoice frames' parts as the invoice documents' module installs them: the
// advanced options on the currencies' frames (the zloty check of OK, the recalculation mode, a rate
// refused before it is dropped, Cancel), on screen with screenshots, and the requests and fillers
// over the program's store.
#include "app/fixture/startup_fixture.h"
#include "core/base/locale_conv.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/network/client.h"
#include "core/queries/testing/company_builder.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/documents/windows/document_frames_ports.h"
#include "features/documents/windows/documents_module.h"
#include "features/documents/windows/invoice_mode_frames.h"
#include "features/invoices/windows/frames/advanced_invoice_wnd.h"
#include "features/invoices/windows/kinds/invoice_documents_module.h"
#include "ui/kit/form_texts.h"
#include "ui/print/windows/copy_headers_frames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::testing;

namespace {

// Checks the advanced options dialog with its real currency frames, then the number, date and
// seller lookups, over a test store. SetUp provides the part makers and the seller fillers before
// it builds the dialog. The dialog tests fill the shared Invoice, queue a script with
// Driver.ExpectModal and then call Execute, which runs that script while the dialog is up.
// Messages go to a scripted prompter, so each expected one is queued before the click that raises
// it. TearDown frees the dialog before it withdraws the ports.
class InvoiceFrameParts : public tvx::app::testing::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    SetRegionalSettings(TRegionalSettings{});
    Company = std::make_unique<tvx::queries::testing::TCompanyBuilder>(Dbstorage::DBStorage());
    Euro = Company->CurrencyId("EUR");
    Dollar = Company->CurrencyId("USD");
    // A currency id of 0 counts as missing here. A failed assertion in SetUp skips the test body
    // but still runs TearDown, where resetting an empty Wnd does nothing.
    ASSERT_NE(Euro, 0u);
    ASSERT_NE(Dollar, 0u);
    tvx::invoicewindows::InstallFrameParts(tvx::Ports());
    tvx::Ports().Provide(tvx::docshared::kSellerFillersPort, tvx::docshared::SettingsSellerFillers());
    Wnd = std::make_unique<TAdvancedInvoiceWnd>();
    Wnd->Prompter = &Prompter;
    // Type 1 is the VAT invoice: the last test asks for the newest number by DocumentKindOf(1) and
    // gets the one of a dkVatInvoice plan.
    Invoice.Data()->DocumentType.SetValue(1);
  }
  void TearDown() override {
    Wnd.reset();
    tvx::Ports().Withdraw(kAdvancedPartMakersPort);
    tvx::Ports().Withdraw(tvx::docshared::kSellerFillersPort);
    StartupFixture::TearDown();
  }
  // Writes the pair straight into the document at 4.3 for 1 unit. Call it before Execute, because
  // the dialog shows what the document holds when it opens.
  void SetCurrencies(uint32_t base, uint32_t second, bool recalc) {
    Invoice.Data()->BaseCurrency.SetValue(base);
    Invoice.Data()->RecalcCurrency.SetValue(second);
    Invoice.Data()->RecalcBetweenCurrencies.SetValue(recalc);
    Invoice.Data()->ExchangeRate.SetValue(4.3);
    Invoice.Data()->Denominator.SetValue(1);
  }
  // Finds the currency part by its object name. The installed part derives from
  // TCurrencySelectionFrame, so tests reach the frame's own controls and not only the part
  // interface.
  TCurrencySelectionFrame& CurrencyFrame(TAdvancedInvoiceWnd& w) {
    return *TGuiDriver::Find<TCurrencySelectionFrame>(&w, "CurrencySelectionFrame");
  }

  std::unique_ptr<tvx::queries::testing::TCompanyBuilder> Company;
  uint32_t Euro = 0, Dollar = 0;
  TScriptedPrompter Prompter;
  std::unique_ptr<TAdvancedInvoiceWnd> Wnd;
  TRegularInvoice Invoice;
  TCopiesChoice Copies;
};

TEST_F(InvoiceFrameParts, AdvancedOptionsRefuseARecalculationWithoutTheZloty) {
  SetCurrencies(Euro, Dollar, true);
  Driver.ExpectModal<TAdvancedInvoiceWnd>([this](TAdvancedInvoiceWnd& w) {
    EXPECT_EQ(CurrencyFrame(w).BaseCurrencyFrame->EISO->text(), "EUR");
    EXPECT_EQ(CurrencyFrame(w).RecalcCurrencyFrame->EISO->text(), "USD");
    // The mode belongs to a recalculation from the zloty, so for EUR and USD its label stays
    // hidden although the recalculation is on.
    EXPECT_FALSE(w.LCurrencyRecalcMode->isVisible());
    Prompter.Expect(TPromptKind::Error, "ADVANCEDINVOICEWND", "CurrenciesTheSameError");
    TGuiDriver::Click(w.BOK);
    EXPECT_TRUE(w.isVisible());
    // Switching the pair round changes nothing: neither is the zloty.
    TGuiDriver::Click(CurrencyFrame(w).SBRevertCurrencies);
    Prompter.Expect(TPromptKind::Error, "ADVANCEDINVOICEWND", "CurrenciesTheSameError");
    TGuiDriver::Click(w.BOK);
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(Wnd->Execute(Invoice, Copies), mrCancel);
  // The pair was swapped on screen and then cancelled, so the document must still hold EUR first
  // and USD second.
  EXPECT_EQ(Invoice.Data()->BaseCurrency.Value(), Euro);
  EXPECT_EQ(Invoice.Data()->RecalcCurrency.Value(), Dollar);
  EXPECT_TRUE(Prompter.Done());
}

TEST_F(InvoiceFrameParts, AdvancedOptionsFromTheZlotyShowTheRecalculationModeAndStoreIt) {
  // Currency 1 is the zloty, which makes this a pair that OK accepts with the recalculation on.
  SetCurrencies(1, Euro, true);
  Invoice.Data()->RecalcMode.SetValue(1);
  Driver.ExpectModal<TAdvancedInvoiceWnd>([](TAdvancedInvoiceWnd& w) {
    EXPECT_TRUE(w.LCurrencyRecalcMode->isVisible());
    auto* mode = TGuiDriver::Find<QComboBox>(&w, "CBCurrencyRecalcMode");
    EXPECT_TRUE(mode->isEnabled());
    // The stored mode 1 appears as the first text here, and the text chosen below comes back from
    // the document as mode 3.
    EXPECT_EQ(TGuiDriver::Text(mode), "wszystkie osobno");
    TGuiDriver::Choose(mode, QStringLiteral("od brutto"));
    TGuiDriver::Choose(TGuiDriver::Find<QComboBox>(&w, "CopyHeadersFrame/CBCopies"), QStringLiteral("tylko kopia"));
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(Wnd->Execute(Invoice, Copies), mrOk);
  EXPECT_EQ(Invoice.Data()->RecalcMode.Value(), 3u);
  EXPECT_TRUE(Invoice.Data()->RecalcBetweenCurrencies.Value());
  EXPECT_EQ(Copies.Mode, chCopy);
  // The dialog holds the document only while it runs: its currency part lets it go too.
  EXPECT_EQ(CurrencyFrame(*Wnd).FDocument, nullptr);
}

TEST_F(InvoiceFrameParts, AdvancedOptionsRefuseARateTheDocumentCouldNotTake) {
  SetCurrencies(1, Euro, true);
  Driver.ExpectModal<TAdvancedInvoiceWnd>([this](TAdvancedInvoiceWnd& w) {
    QLineEdit* rate = CurrencyFrame(w).EExchangeRate;
    ASSERT_TRUE(rate->isVisible());
    // Set as the program sets a text: a rate the user types that is not one the field itself
    // refuses before the click goes on (the kit's number fields).
    rate->setText(QStringLiteral("0"));
    Prompter.Expect(TPromptKind::Error, "CURRENCYSELECTIONFRAME", "ErrorInvalidRate");
    TGuiDriver::Click(w.BOK);
    EXPECT_TRUE(w.isVisible()) << "the typed rate is not dropped silently";
    // The refused 0 is emptied first, so the typed text is all the field holds. With the decimal
    // comma, "4,5" reaches the document as 4.5.
    rate->clear();
    TGuiDriver::Type(rate, QStringLiteral("4,5"));
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(Wnd->Execute(Invoice, Copies), mrOk);
  EXPECT_DOUBLE_EQ(Invoice.Data()->ExchangeRate.Value(), 4.5);
  EXPECT_TRUE(Prompter.Done());
}

// Runs one dialog twice, for a VAT invoice and then for a receipt of type 7. The second run shows
// that the parts hidden or disabled for a receipt follow the document handed over, not the one
// before it.
TEST_F(InvoiceFrameParts, AdvancedOptionsOnScreen) {
  TReceipt receipt;
  receipt.Data()->DocumentType.SetValue(7);
  SetCurrencies(1, Euro, true);
  UpdateFormTexts(*Wnd);
  Driver.ExpectModal<TAdvancedInvoiceWnd>([](TAdvancedInvoiceWnd& w) {
    EXPECT_TRUE(w.GBAccountance->isVisible());
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find<QLabel>(&w, "CopyHeadersFrame/LCopyCount")), "Liczba kopii:");
    TGuiDriver::SaveScreenshot(&w, "advanced_options_vat_invoice.png");
    TGuiDriver::Click(w.BCancel);
  });
  Wnd->Execute(Invoice, Copies);
  Driver.ExpectModal<TAdvancedInvoiceWnd>([](TAdvancedInvoiceWnd& w) {
    EXPECT_FALSE(w.GBAccountance->isVisible());
    EXPECT_FALSE(w.TerritorialityFrame->isEnabled());
    TGuiDriver::SaveScreenshot(&w, "advanced_options_receipt_real.png");
    TGuiDriver::Click(w.BCancel);
  });
  Wnd->Execute(receipt, Copies);
}

// Needs no dialog. Two invoices of 10 March and 2 May 2024 must give the later number as the last
// one and those two days as the ends of the date range.
TEST_F(InvoiceFrameParts, RequestsAndFillersReachTheProgramsStore) {
  const std::size_t customer = Company->AddCustomer({"Firma Alfa", "ul. Prosta 1", "5260001246"});
  tvx::queries::testing::TDocumentPlan plan;
  plan.Kind = dkVatInvoice;
  plan.Number = "FV 12/2024";
  plan.Issued = EncodeDate(2024, 3, 10);
  plan.Customer = customer;
  Company->AddDocument(plan);
  // The plan is reused, so the second invoice keeps the kind and the customer of the first and
  // differs only in number and date.
  plan.Number = "FV 13/2024";
  plan.Issued = EncodeDate(2024, 5, 2);
  Company->AddDocument(plan);
  EXPECT_EQ(Network::Client().LastDocumentNumber(DocumentKindOf(1)), "FV 13/2024");
  const Network::TDateRange range = Network::Client().InvoicesDateRange();
  const TDateTime first = range.First, last = range.Last;
  EXPECT_EQ(first, EncodeDate(2024, 3, 10));
  EXPECT_EQ(last, EncodeDate(2024, 5, 2));
  Settings().SetSellerName("Piekarnia Kłos");
  TCustomer seller;
  // The filler comes from the port provided in SetUp and reads the settings, so the seller name
  // set just above must arrive in an empty customer.
  tvx::docshared::SellerFillers().FillSeller(seller);
  EXPECT_EQ(seller.Name.Value(), "Piekarnia Kłos");
}

} // namespace
