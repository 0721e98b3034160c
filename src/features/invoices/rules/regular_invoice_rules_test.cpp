// The regular invoice window's rules as tables: the kind combo both ways, the states of the
// controls for the Part's cases, and the columns of the dictionary copies.
#include "features/invoices/rules/regular_invoice_rules.h"

#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/currency.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"
#include "core/data/stock_managing_record.h"
#include "core/docrules/document_defaults.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_list.h"
#include "core/objects/property_ids.h"
#include "features/documents/rules/testing/forwarding_document_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::invoicewindows;

namespace {

TEST(RegularInvoiceRules, KindComboRowsBothWays) {
  const std::pair<int, TDocumentKind> rows[] = {
      {0, dkVatInvoice}, {1, dkVatInvoiceMP}, {2, dkProFormaInvoice}, {3, dkInternalInvoice}, {4, dkMarginInvoice}};
  for (const auto& [row, kind] : rows) {
    EXPECT_EQ(ComboIndexToKind(row), kind);
    EXPECT_EQ(KindToComboIndex(kind), row);
  }
  EXPECT_EQ(ComboIndexToKind(-1), dkVatInvoice);
  EXPECT_EQ(ComboIndexToKind(5), dkVatInvoice);
  EXPECT_EQ(KindToComboIndex(dkReceipt), 0);
}

TEST(RegularInvoiceRules, ControlStatesFollowTheDocument) {
  // A VAT invoice paid by transfer, opened from the invoices list.
  TRegularInvoiceState vat;
  vat.Kind = dkVatInvoice;
  vat.PaymentMode = pmTransfer;
  vat.FiscalReceiptWindow = true;

  TRegularInvoiceControls c = RegularInvoiceControls(vat);
  EXPECT_TRUE(c.SimplifiedVisible && c.SimplifiedEnabled && c.ExemptedVisible && c.ExemptedEnabled);
  EXPECT_TRUE(c.KindComboVisible && c.DelayedOwnershipVisible && c.PurchaserEnabled && c.DateOfSaleEnabled);
  EXPECT_TRUE(c.FiscalReceiptEnabled && c.InventoryEnabled);
  EXPECT_FALSE(c.UndefinedRecipientVisible || c.DuplicateVisible || c.MarginProcedureVisible);

  // Tax-exempt: the date of sale cannot be edited and the invoice cannot be simplified.
  TRegularInvoiceState exempt = vat;
  exempt.Exempted = true;
  c = RegularInvoiceControls(exempt);
  EXPECT_FALSE(c.DateOfSaleEnabled);
  EXPECT_FALSE(c.SimplifiedEnabled);

  // Simplified: no exemption.
  TRegularInvoiceState simplified = vat;
  simplified.Simplified = true;
  EXPECT_FALSE(RegularInvoiceControls(simplified).ExemptedEnabled);

  // Pro forma and internal invoices cannot be exempt; an internal one has no delayed ownership.
  TRegularInvoiceState internal = vat;
  internal.Kind = dkInternalInvoice;
  c = RegularInvoiceControls(internal);
  EXPECT_FALSE(c.ExemptedEnabled);
  EXPECT_FALSE(c.DelayedOwnershipVisible);
  EXPECT_TRUE(c.UndefinedRecipientVisible);
  EXPECT_TRUE(c.PurchaserEnabled);
  internal.UndefinedRecipient = true;
  EXPECT_FALSE(RegularInvoiceControls(internal).PurchaserEnabled);
  TRegularInvoiceState proForma = vat;
  proForma.Kind = dkProFormaInvoice;
  EXPECT_TRUE(RegularInvoiceControls(proForma).ExemptedEnabled);

  // Delayed ownership needs cash or transfer.
  TRegularInvoiceState card = vat;
  card.PaymentMode = 4;
  EXPECT_FALSE(RegularInvoiceControls(card).DelayedOwnershipVisible);

  // Opened from the fiscal receipt windows: no receipt button, no stock commands.
  TRegularInvoiceState fiscal = vat;
  fiscal.FiscalRelated = true;
  fiscal.FromFiscalWindows = true;
  c = RegularInvoiceControls(fiscal);
  EXPECT_FALSE(c.FiscalReceiptEnabled);
  EXPECT_FALSE(c.InventoryEnabled);
  TRegularInvoiceState inventory = vat;
  inventory.FromInventoryList = true;
  c = RegularInvoiceControls(inventory);
  EXPECT_FALSE(c.FiscalReceiptEnabled);
  EXPECT_TRUE(c.InventoryEnabled);
  // Without the fiscal receipt window the button is shown but cannot be used.
  TRegularInvoiceState noReceiptWindow = vat;
  noReceiptWindow.FiscalReceiptWindow = false;
  c = RegularInvoiceControls(noReceiptWindow);
  EXPECT_TRUE(c.FiscalReceiptVisible);
  EXPECT_FALSE(c.FiscalReceiptEnabled);

  // A duplicate shows its date; a margin invoice its procedure in place of the kind.
  TRegularInvoiceState duplicate = vat;
  duplicate.Duplicate = true;
  EXPECT_TRUE(RegularInvoiceControls(duplicate).DuplicateVisible);
  TRegularInvoiceState margin = vat;
  margin.Regular = false;
  margin.Kind = dkMarginInvoice;
  c = RegularInvoiceControls(margin);
  EXPECT_TRUE(c.MarginProcedureVisible);
  EXPECT_FALSE(c.KindComboVisible || c.SimplifiedVisible || c.ExemptedVisible);
}

bool HasColumn(const std::vector<uint32_t>& columns, uint32_t column) {
  return std::find(columns.begin(), columns.end(), column) != columns.end();
}

TEST(RegularInvoiceRules, DictionaryColumnsByDiscountEmailAndFiscalProduct) {
  const std::vector<uint32_t> plain = CustomerDictionaryColumns(0, false);
  EXPECT_EQ(plain.size(), 6u);
  EXPECT_FALSE(HasColumn(plain, CUSTOMER_DISCOUNT) || HasColumn(plain, CUSTOMER_EMAIL));
  EXPECT_TRUE(HasColumn(CustomerDictionaryColumns(1, false), CUSTOMER_DISCOUNT));
  EXPECT_FALSE(HasColumn(CustomerDictionaryColumns(3, false), CUSTOMER_DISCOUNT));
  EXPECT_TRUE(HasColumn(CustomerDictionaryColumns(0, true), CUSTOMER_EMAIL));

  EXPECT_TRUE(HasColumn(ProductDictionaryColumns(false, 0), PRODUCT_TAX_RATE));
  EXPECT_FALSE(HasColumn(ProductDictionaryColumns(true, 0), PRODUCT_TAX_RATE));
  EXPECT_FALSE(HasColumn(ProductDictionaryColumns(false, 2), PRODUCT_DISCOUNT));
  EXPECT_TRUE(HasColumn(ProductDictionaryColumns(false, 3), PRODUCT_DISCOUNT));
  EXPECT_EQ(ProductDictionaryColumns(true, 0).size(), 7u);
}

} // namespace

namespace {

// The products a save sends to the dictionary, as they were sent: their values and columns.
class TDictionaryRecorder : public tvx::docshared::testing::TForwardingDocumentService {
public:
  TDictionaryRecorder() : TForwardingDocumentService(tvx::docshared::DocumentService()) {}
  void AutoSaveToDictionary(const TBasicDataObject& object, bool /*add*/) override {
    const auto* product = dynamic_cast<const TProduct*>(&object);
    if (!product) return;
    auto& sent = Sent.emplace_back(std::make_unique<TProduct>());
    sent->AssignValues(*product, /*onlyChanged=*/false);
    Columns.push_back(product->GetChangedColumns());
  }
  std::vector<std::unique_ptr<TProduct>> Sent;
  std::vector<TSmartColsRange> Columns;
};

class DictionaryPrices : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterQmDataObjectFactory();
    RecreateSettings();
  }
  void TearDown() override { RecreateSettings(); }
  // A document in euro at 4.2735 zł (or in złoty) with no lines yet.
  static std::unique_ptr<TRegularInvoice> Document(TDocumentKind kind, bool inEuro, double rate = 4.2735) {
    auto document = std::make_unique<TRegularInvoice>();
    TBasicDocumentData& header = *document->Data();
    header.DocumentType.SetValue(ToNumber(kind));
    header.BaseCurrency.SetValue(inEuro ? kEuro : kHomeCurrencyId);
    header.RecalcBetweenCurrencies.SetValue(inEuro);
    header.RecalcCurrency.SetValue(kHomeCurrencyId);
    header.ExchangeRate.SetValue(inEuro ? rate : 1.0);
    header.Denominator.SetValue(1);
    return document;
  }
  static TStockManagingRecordBase& NewLine(TRegularInvoice& document) {
    return *dynamic_cast<TStockManagingRecordBase*>(document.RecordsList()->AddNew());
  }
  static constexpr uint32_t kEuro = 2;
};

TEST_F(DictionaryPrices, AForeignLineReachesTheDictionaryInZlotyAndComesBackAtTheSameRate) {
  const std::unique_ptr<TRegularInvoice> proForma = Document(dkProFormaInvoice, /*inEuro=*/true);
  TStockManagingRecordBase& line = NewLine(*proForma);
  TProduct& workshop = *line.Product();
  workshop.Name.SetValue("Design workshop (2 days)");
  workshop.TaxRate.SetValue(23);
  workshop.CalcBy.SetValue(pcbNet);
  workshop.NetPrice.SetValue(Currency::FromCents(95000));
  workshop.RecalcPrices();
  line.SetQuantity(2);

  TDictionaryRecorder dictionary;
  tvx::testing::TScriptedPrompter prompter; // nothing to say: the prices are in złoty
  AutoSaveRegularInvoiceDictionaries(*proForma, prompter);
  ASSERT_EQ(dictionary.Sent.size(), 1u);
  const TProduct& stored = *dictionary.Sent[0];
  EXPECT_EQ(stored.NetPrice.Value(), Currency::FromCents(405983)) << "950,00 EUR at 4,2735";
  EXPECT_EQ(stored.GrossPrice.Value(), Currency::FromCents(499359));
  EXPECT_EQ(workshop.NetPrice.Value(), Currency::FromCents(95000)) << "the document's own line is left as it was";

  const std::unique_ptr<TRegularInvoice> inZloty = Document(dkVatInvoice, /*inEuro=*/false);
  TStockManagingRecordBase& zlotyLine = NewLine(*inZloty);
  tvx::rules::InitInvoiceLine(zlotyLine, &stored, *inZloty);
  EXPECT_EQ(zlotyLine.Product()->NetPrice.Value(), Currency::FromCents(405983));

  const std::unique_ptr<TRegularInvoice> inEuro = Document(dkVatInvoice, /*inEuro=*/true);
  TStockManagingRecordBase& euroLine = NewLine(*inEuro);
  tvx::rules::InitInvoiceLine(euroLine, &stored, *inEuro);
  EXPECT_EQ(euroLine.Product()->NetPrice.Value(), Currency::FromCents(95000));
  EXPECT_EQ(euroLine.Product()->GrossPrice.Value(), Currency::FromCents(116850));
}

// A price reaches the dictionary in złoty only at a rate the document has: a document in euro not
// recalculated into złoty carries the rate 1 no user set, and its 950 EUR must not become
// 950,00 zł; such a line is not saved (a new entry would take its prices), and the user is told.
TEST_F(DictionaryPrices, AForeignLineWithoutARateIsNotSavedAndTheUserIsTold) {
  struct Case {
    const char* What;
    double Rate;
    bool Recalculated;
    uint32_t Into;
  } const cases[] = {
      {"no usable rate", 0.0, true, kHomeCurrencyId},
      {"not recalculated, the rate 1 left as it was", 1.0, false, kHomeCurrencyId},
      {"not recalculated, a rate left from before", 4.2735, false, kHomeCurrencyId},
      {"recalculated into another currency", 4.2735, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const std::unique_ptr<TRegularInvoice> proForma = Document(dkProFormaInvoice, /*inEuro=*/true, c.Rate);
    proForma->Data()->RecalcBetweenCurrencies.SetValue(c.Recalculated);
    proForma->Data()->RecalcCurrency.SetValue(c.Into);
    TProduct& workshop = *NewLine(*proForma).Product();
    workshop.Name.SetValue("Design workshop (2 days)");
    workshop.NetPrice.SetValue(Currency::FromCents(95000));
    TDictionaryRecorder dictionary;
    tvx::testing::TScriptedPrompter prompter;
    prompter.Expect(tvx::TPromptKind::Information, "INVOICEBASEWND", "DictionaryProductsLeftOut");
    AutoSaveRegularInvoiceDictionaries(*proForma, prompter);
    EXPECT_TRUE(prompter.Done());
    EXPECT_TRUE(dictionary.Sent.empty());
  }
}

} // namespace
