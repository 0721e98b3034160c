// The record mappings: old records with every field set to a value of its own, mapped into the
// current objects and compared property by property.
#include "core/data/basic_invoice.h"
#include "core/data/crt_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/data_object_factory.h"
#include "core/data/margin_invoice.h"
#include "core/data/payment_documents.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
#include "core/data/sale_document.h"
#include "core/objects/object_list.h"
#include "core/objects/property_ids.h"
#include "core/storage/db_storage.h"
#include "features/legacy/rules/legacy_converter.h"
#include "features/legacy/rules/legacy_documents.h"

#include <gtest/gtest.h>

using namespace Qmdataspace;

namespace {

// The quarter-day fraction matters: the date of issue must come out as 39500, so a mapping that
// copied the value with its time would miss by 0.75.
constexpr TDateTime kIssued = 39500.75; // 2008-02-22 18:00
// A whole day number, so the mapped date of sale can be compared with it unchanged.
constexpr TDateTime kSold = 39498.0;

std::string Text(const TBasicDataObject& object, uint32_t id) {
  const TObjectProperty* property = object.PropertyById(id);
  return property ? property->AsText() : "<none>";
}

// Derives each text from the name, so two parties in one document never share a value and a
// swapped seller and purchaser shows up at once. With "Anna" the tax number becomes "Anna-nip".
// The address has a line break to prove that it survives the mapping. FExtResource is filled
// although ExpectEntity compares nothing with it.
void Fill(TLegacy_Entity& e, const std::string& name, TLegacy_EntityType category = ecEntity) {
  e.FName = name;
  e.FNip = name + "-nip";
  e.FAddress = name + " street 1\r\n00-001 Town";
  e.FPhone = name + "-phone";
  e.FAccount = name + "-account";
  e.FRegon = name + "-regon";
  e.FKRS = name + "-krs";
  e.FPESEL = name + "-pesel";
  e.FIDNo = name + "-id";
  e.FIDIssuer = name + "-office";
  e.FIDDate = 36600;
  e.FCategory = category;
  e.FExtResource = "not converted";
  e.FComment = name + "-remark";
  e.FDiscount = 0.07;
}

// The counterpart of Fill: it rebuilds the expected texts from the same name, so a suffix changed
// in one must change in the other. Category and discount are left out because they depend on the
// document. Fill sets a discount of 0.07, for example, yet the purchaser of a regular invoice ends
// with 0.05.
void ExpectEntity(const TCustomer& party, const std::string& name) {
  EXPECT_EQ(party.Name.Value(), name);
  EXPECT_EQ(Text(party, CUSTOMER_NIP), name + "-nip");
  EXPECT_EQ(Text(party, CUSTOMER_ADDRESS), name + " street 1\r\n00-001 Town");
  EXPECT_EQ(Text(party, CUSTOMER_PHONE), name + "-phone");
  EXPECT_EQ(Text(party, CUSTOMER_ACCOUNT), name + "-account");
  EXPECT_EQ(Text(party, CUSTOMER_REGON), name + "-regon");
  EXPECT_EQ(Text(party, CUSTOMER_KRS), name + "-krs");
  EXPECT_EQ(Text(party, CUSTOMER_PESEL), name + "-pesel");
  EXPECT_EQ(Text(party, CUSTOMER_ID_NO), name + "-id");
  EXPECT_EQ(Text(party, CUSTOMER_ID_ISSUER), name + "-office");
  EXPECT_EQ(PropertyCast<TDateProperty>(party.PropertyById(CUSTOMER_ID_DATE))->Value(), 36600);
  EXPECT_EQ(Text(party, CUSTOMER_REMARKS), name + "-remark");
}

// Shares one converter and two old currency records among the tests. The storage behind
// DBStorage() is global, so it is reset both before and after each test to keep rows from leaking
// between them.
class LegacyMappings : public ::testing::Test {
protected:
  void SetUp() override {
    // The order counts: the factory is registered and the storage emptied before the default
    // tables are filled, and the converter indexes the currencies only once those rows exist.
    RegisterQmDataObjectFactory();
    Dbstorage::ResetDBStorage();
    Dbstorage::FillDefaultTables();
    Converter.IndexCurrencies();
    // Lower case on purpose: the tests expect it to find the stored "EUR" row, so the match must
    // ignore case.
    Eur.FISOCode = "eur";
    // A code that is expected to match no stored currency, used to reach the fallback to currency
    // id 1.
    Yen.FISOCode = "XYZ";
  }
  void TearDown() override { Dbstorage::ResetDBStorage(); }

  // Looks the id up by ISO code so the tests need not fix the number the default tables give to a
  // currency. The comparison here is case-sensitive, unlike the converter's, and 0 means that no
  // row matched.
  static uint32_t StoredCurrencyId(const std::string& iso) {
    const Dbstorage::TGlobalContainer* table = Dbstorage::DBStorage().ContainerByType(otCurrency);
    for (uint32_t i = 0; i < table->Count(); ++i)
      if (Text(*table->GetObject(i), CURRENCY_ISO) == iso) return table->GetObject(i)->Id();
    return 0;
  }

  // The document part every old document carries, each field its own value.
  void FillDocument(TLegacy_BasicDocument& d, TLegacy_DocumentType type) {
    // The type is a parameter because the same fields serve invoices, receipts, reports and
    // payment forms, while the expected kind and recalculation mode differ between them.
    d.FDocumentType = type;
    d.FSerialNo = "FV 7/2008";
    d.FDateOfIssue = kIssued;
    d.FPlaceOfIssue = "Place";
    d.FAgreement = "Agreement";
    // The choice of printer decides which old party becomes the seller on an RR invoice, so that
    // test overrides this value to see both directions.
    d.FPrintedBy = pbRecipient;
    d.FDuplicate = true;
    d.FDuplicateDate = 39510;
    d.FComment = "line 1\r\nline 2";
    // The document only points at the fixture's record and does not copy it, so Eur must outlive
    // every document filled here.
    d.FCurrencyRecord = &Eur;
    d.FRecalcToPLN = true;
    // Raw amounts count ten-thousandths: 41234 is 4.1234, the rate expected in the mapped
    // document.
    d.FExchangeRate = Currency::FromRaw(41234);
    d.FExchangeDenominator = 100;
    d.FUndefinedRecipient = true;
    d.FLanguage = 3;
  }
  // Adds the sale part on top of FillDocument. The two parties get different categories, and the
  // document discount of 0.05 differs from the 0.07 that Fill gives each party, so a check can
  // tell which of the two reached the result.
  void FillSale(TLegacy_SaleDocument& d, TLegacy_DocumentType type) {
    FillDocument(d, type);
    d.FTerritoriality = itrExport;
    d.FDiscount = 0.05;
    // A customer discount is expected to land on the purchaser of a regular invoice and on the
    // line of a margin invoice. The receipt test switches to disTotal for its line.
    d.FDiscountType = disCustomer;
    Fill(d.FSeller, "Seller");
    Fill(d.FPurchaser, "Buyer", ecPerson);
    d.FDateOfSale = kSold;
    d.FContinuousSale = true;
    // The timing mode, count and fixed date are all set together, although they describe
    // alternative terms, because the mapping must carry each one over independently.
    d.FPaymentTerms.FTiming = ptmWeek;
    d.FPaymentTerms.FTimingCount = 3;
    d.FPaymentTerms.FDate = 39530;
    d.FPaymentTerms.FPaymentType = ptCreditCard;
    d.FDelayedOwnershipTransfer = true;
  }

  TLegacyConverter Converter;
  TLegacy_CurrencyData Eur, Yen;
};

} // namespace

// Runs the three categories through new objects each time, so nothing mapped in one round can
// satisfy the checks of the next. An undefined category is expected as 0, not as one of the known
// kinds.
TEST_F(LegacyMappings, EntityEveryFieldAndCategory) {
  for (auto [category, expected] : {std::pair<TLegacy_EntityType, uint32_t>{ecEntity, ccOtherParty},
                                    {ecPerson, ccNaturalPerson},
                                    {ecUndefined, 0}}) {
    TCustomer customer;
    TLegacy_Entity old;
    Fill(old, "Anna", category);
    Converter.MapEntity(customer, old);
    ExpectEntity(customer, "Anna");
    EXPECT_EQ(customer.Category.Value(), expected) << int(category);
    EXPECT_DOUBLE_EQ(PropertyCast<TDoubleProperty>(customer.PropertyById(CUSTOMER_DISCOUNT))->Value(), 0.07);
    EXPECT_EQ(Text(customer, CUSTOMER_FAX), "") << "left at its default";
  }
}

// Old texts hold one byte per character and the new ones are UTF-8, so a letter outside ASCII
// grows: 0xB3 becomes the two bytes C5 82. A byte without a character must become the replacement
// character EF BF BD, with the letters around it kept.
TEST_F(LegacyMappings, OldTextsAreWindows1250) {
  TCustomer customer;
  TLegacy_Entity old;
  Fill(old, "x");
  // The literal is split because a hex escape swallows every hex digit after it: "\xB3ad" would be
  // read as one escape, not as a byte followed by "ad".
  old.FName = "Zak\xB3"
              "ad \xA3\xF3"
              "d\x9F"; // Zakład Łódź
  old.FComment = std::string("a\x98"
                             "b"); // 0x98 has no character
  Converter.MapEntity(customer, old);
  EXPECT_EQ(customer.Name.Value(), "Zak\xC5\x82"
                                   "ad \xC5\x81\xC3\xB3"
                                   "d\xC5\xBA");
  EXPECT_EQ(Text(customer, CUSTOMER_REMARKS), "a\xEF\xBF\xBD"
                                              "b");
}

TEST_F(LegacyMappings, ProductEveryField) {
  TLegacy_Product old;
  old.FName = "Widget";
  old.FSymbol = "W-1";
  old.FUnitType = "kg";
  old.FDiscount = 0.03;
  // 1234500 is 123.45, and with 23 percent tax this gives 151.8435, or 151.84 after rounding,
  // which is the gross price set next. Both prices are compared, so neither may be lost when the
  // product is calculated by gross.
  old.FNetPrice = Currency::FromRaw(1234500);
  old.FGrossPrice = Currency::FromRaw(1518400);
  old.FTaxRate = 23;
  old.FCalcBy = cbGross;
  TProduct product;
  Converter.MapProduct(product, old);
  EXPECT_EQ(product.Name.Value(), "Widget");
  EXPECT_EQ(product.Symbol.Value(), "W-1");
  EXPECT_EQ(product.UnitType.Value(), "kg");
  EXPECT_DOUBLE_EQ(product.Discount.Value(), 0.03);
  EXPECT_EQ(product.NetPrice.Value().Raw(), 1234500);
  EXPECT_EQ(product.GrossPrice.Value().Raw(), 1518400);
  EXPECT_DOUBLE_EQ(product.TaxRate.Value(), 23);
  EXPECT_EQ(product.CalcBy.Value(), 2u);
  // The old product sets nothing for this flag, so it must stay false.
  EXPECT_FALSE(product.Fiscal.Value());
}

TEST_F(LegacyMappings, DocumentKindsAndPrintedBy) {
  // The kinds are not a plain copy of the old numbers: 4 and 5 trade places, and the unknown 14
  // and 255 become 0. The numbers 8, 9 and 11 are not exercised here.
  const std::pair<int, uint32_t> kinds[] = {{0, 0}, {1, 1},   {2, 2},   {3, 3},   {4, 5},  {5, 4},  {6, 6},
                                            {7, 7}, {10, 10}, {12, 12}, {13, 13}, {14, 0}, {255, 0}};
  for (auto [old, kind] : kinds) EXPECT_EQ(ToNumber(Converter.MapDocumentType(static_cast<uint8_t>(old))), kind) << old;
  EXPECT_EQ(Converter.MapPrintedBy(1), 1u);
  EXPECT_EQ(Converter.MapPrintedBy(0), 0u);
  // A printer value outside the known ones counts as 0, the same as the issuer.
  EXPECT_EQ(Converter.MapPrintedBy(7), 0u);
}

TEST_F(LegacyMappings, RegularInvoiceDocumentInvoiceSaleAndLines) {
  TLegacy_RegularInvoice old;
  FillSale(old, dtVatMpInvoice);
  // The line is built with the list it belongs to and then handed over with Add; the test itself
  // does not delete it afterwards.
  auto* line = new TLegacy_RegInvoiceRecord(&old.FProducts);
  line->FName = "Bolt";
  line->FSymbol = "B";
  line->FUnitType = "szt";
  // 2.00 net and 2.46 gross at 23 percent agree with each other, so the stored net price can be
  // checked exactly without any rounding in between.
  line->FNetPrice = Currency::FromRaw(20000);
  line->FGrossPrice = Currency::FromRaw(24600);
  line->FTaxRate = 23;
  line->FCalcBy = cbNet;
  line->FQuantity.FIsDecimal = false;
  line->FQuantity.FValue = 4;
  old.FProducts.Add(line);
  TRegularInvoice invoice;
  Converter.MapRegularInvoice(invoice, old);

  const TBasicDocumentData& data = *invoice.Data();
  EXPECT_EQ(data.DocumentType.Value(), 2u);
  EXPECT_EQ(data.SerialNo.Value(), "FV 7/2008");
  EXPECT_EQ(data.DateOfIssue.Value(), 39500) << "the date without its time";
  EXPECT_EQ(data.PlaceOfIssue.Value(), "Place");
  EXPECT_EQ(data.Agreement.Value(), "Agreement");
  EXPECT_EQ(data.PrintedBy.Value(), 1u);
  EXPECT_TRUE(data.Duplicate.Value());
  EXPECT_EQ(data.DuplicateDate.Value(), 39510);
  EXPECT_EQ(data.Remarks.Value(), "line 1\r\nline 2") << "a long text keeps its line breaks";
  // The record says "eur" and the table "EUR", so this also covers the case-insensitive match.
  EXPECT_EQ(data.BaseCurrency.Value(), StoredCurrencyId("EUR"));
  // Id 1 is what an unknown currency falls back to. If EUR had that id, the check above would pass
  // even when the lookup had failed.
  EXPECT_NE(StoredCurrencyId("EUR"), 1u);
  EXPECT_TRUE(data.RecalcBetweenCurrencies.Value());
  // Recalculation to PLN is stored as the target currency with id 1.
  EXPECT_EQ(data.RecalcCurrency.Value(), 1u);
  EXPECT_DOUBLE_EQ(data.ExchangeRate.Value(), 4.1234);
  EXPECT_EQ(data.Denominator.Value(), 100);
  // Mode 2 is expected for regular and RR invoices and payment receipts, while receipts, margin
  // and correcting invoices get mode 1.
  EXPECT_EQ(data.RecalcMode.Value(), 2u);
  EXPECT_TRUE(data.UndefinedRecipient.Value());
  EXPECT_EQ(data.Language.Value(), 3u);

  const TBasicInvoiceData& part = *invoice.InvoiceData();
  EXPECT_EQ(part.Territoriality.Value(), 2u);
  EXPECT_DOUBLE_EQ(part.Discount.Value(), 0.05);
  EXPECT_EQ(part.DiscountType.Value(), 1u);
  // FillSale sets no VAT date, so the expected value is the mapped date of issue, already cut to
  // the whole day 39500.
  EXPECT_EQ(part.VatDate.Value(), data.DateOfIssue.Value());
  // Printed by the recipient: the issuer party is the seller.
  ExpectEntity(*invoice.Seller(), "Seller");
  ExpectEntity(*invoice.Purchaser(), "Buyer");
  EXPECT_EQ(invoice.Purchaser()->Category.Value(), ccNaturalPerson);
  // The document's 0.05 replaces the 0.07 that came with the purchaser record; the seller, checked
  // next, keeps its own 0.07.
  EXPECT_DOUBLE_EQ(invoice.Purchaser()->Discount.Value(), 0.05) << "the customer discount of the recipient";
  EXPECT_DOUBLE_EQ(invoice.Seller()->Discount.Value(), 0.07);

  const TSaleDocumentData& sale = *invoice.SaleData();
  EXPECT_EQ(sale.DateOfSale.Value(), kSold);
  EXPECT_TRUE(sale.ContinuousSale.Value());
  EXPECT_TRUE(sale.DelayedOwnershipTransfer.Value());
  const TPaymentTerms& terms = *sale.PaymentTerms();
  EXPECT_EQ(terms.TimingMode.Value(), 2u);
  EXPECT_EQ(terms.Count.Value(), 3);
  EXPECT_EQ(terms.Date.Value(), 39530);
  // Compared as text through the property id, so the credit card type appears as "4" and not as a
  // number.
  EXPECT_EQ(Text(terms, PAYMENTTERMS_MODE), "4");

  // Stops the test when the line is missing, since the checks below read item 0.
  ASSERT_EQ(invoice.Records()->Count(), 1u);
  const auto& record = *dynamic_cast<TStockManagingRecordBase*>(invoice.Records()->ItemAt(0));
  EXPECT_EQ(record.Product()->Name.Value(), "Bolt");
  EXPECT_EQ(record.Product()->Symbol.Value(), "B");
  EXPECT_EQ(record.Product()->NetPrice.Value().Raw(), 20000);
  EXPECT_EQ(record.Product()->CalcBy.Value(), 1u);
  EXPECT_FALSE(record.QuantityPart()->Decimal.Value());
  EXPECT_DOUBLE_EQ(record.QuantityPart()->Value.Value(), 4);
}

TEST_F(LegacyMappings, CurrencyRecalcAndCalculationModeCases) {
  struct TCase {
    TLegacy_CurrencyData* Currency;
    bool Recalc;
    uint32_t CurrencyId, RecalcCurrency;
  };
  const uint32_t eur = StoredCurrencyId("EUR");
  // The three cases are a known currency without recalculation, an unknown code with it, and no
  // currency record at all. Both the unknown code and the null pointer must give currency 1, and
  // without recalculation the target currency is 0 whatever the document currency is.
  for (const TCase& c : {TCase{&Eur, false, eur, 0}, TCase{&Yen, true, 1, 1}, TCase{nullptr, false, 1, 0}}) {
    TLegacy_RegularInvoice old;
    FillSale(old, dtVatInvoice);
    old.FCurrencyRecord = c.Currency;
    old.FRecalcToPLN = c.Recalc;
    TRegularInvoice invoice;
    Converter.MapRegularInvoice(invoice, old);
    EXPECT_EQ(invoice.Data()->BaseCurrency.Value(), c.CurrencyId);
    EXPECT_EQ(invoice.Data()->RecalcCurrency.Value(), c.RecalcCurrency);
    EXPECT_EQ(invoice.Data()->RecalcBetweenCurrencies.Value(), c.Recalc);
  }
  // 1808 by kind: each amount as given for the kinds 4, 5, 7 and 9.
  TLegacy_Receipt receipt;
  // The receipt stands for the kinds whose amounts are kept as given, hence mode 1 instead of the
  // 2 seen on a regular invoice.
  FillSale(receipt, dtReceipt);
  TReceipt converted;
  Converter.MapReceipt(converted, receipt);
  EXPECT_EQ(converted.Data()->RecalcMode.Value(), 1u);
}

// The printer decides the direction. When the issuer prints, the old seller becomes the purchaser
// and the old purchaser the seller; when the recipient prints, the parties keep their roles. The
// loop at the end covers the second direction together with the compensation methods.
TEST_F(LegacyMappings, RRInvoiceSellerFollowsThePrinter) {
  TLegacy_RRInvoice old;
  FillSale(old, dtRRInvoice);
  old.FPrintedBy = pbIssuer;
  old.FCompensateFund = true;
  // One above the highest accepted fund. It must become 0, while afFish, used in the loop below,
  // is the top of the range and must stay 8.
  old.FFund = 9;
  old.FFundCompensationMethod = afcmNetValue;
  old.FFundNetPercent = 0.02;
  old.FFundPerUnitRate = Currency::FromRaw(55);
  old.FApproximateFundAmount = false;
  TRRInvoice invoice;
  Converter.MapRRInvoice(invoice, old);
  EXPECT_EQ(invoice.Data()->PrintedBy.Value(), 0u);
  ExpectEntity(*invoice.Purchaser(), "Seller");
  ExpectEntity(*invoice.Seller(), "Buyer");
  const TRRInvoiceData& data = *invoice.RRData();
  EXPECT_TRUE(data.CompensateFund.Value());
  EXPECT_EQ(data.Fund.Value(), 0u) << "a fund outside 0..8";
  EXPECT_EQ(data.FundCompensationMethod.Value(), 2u);
  EXPECT_DOUBLE_EQ(data.FundNetPercent.Value(), 0.02);
  EXPECT_EQ(data.FundPerUnitRate.Value().Raw(), 55);
  EXPECT_FALSE(data.ApproximateFundAmount.Value());
  EXPECT_EQ(invoice.Data()->RecalcMode.Value(), 2u);

  // An unknown method such as 7 falls back to 1, the per-unit method. Only the first pair spells
  // out its type; the bare braces after it are converted to the same type.
  for (auto [method, expected] : {std::pair<uint8_t, uint32_t>{afcmMeasUnit, 1}, {afcmNetValue, 2}, {7, 1}}) {
    TLegacy_RRInvoice other;
    FillSale(other, dtRRInvoice);
    other.FPrintedBy = pbRecipient;
    other.FFund = afFish;
    other.FFundCompensationMethod = method;
    TRRInvoice converted;
    Converter.MapRRInvoice(converted, other);
    EXPECT_EQ(converted.RRData()->FundCompensationMethod.Value(), expected) << int(method);
    EXPECT_EQ(converted.RRData()->Fund.Value(), 8u);
    ExpectEntity(*converted.Seller(), "Seller");
  }
}

// These old lines carry a single price, which the mapping must take as the gross one. The product
// is therefore calculated by gross (2), and its net price has to be worked out instead of copied.
TEST_F(LegacyMappings, ReceiptAndMarginLinesTakeTheGrossPrice) {
  TLegacy_Receipt old;
  FillSale(old, dtReceipt);
  // Overrides the customer discount from FillSale, so the line is checked with a discount on the
  // total too: 0.1 here, against the customer's 0.05 on the margin line below.
  old.FDiscountType = disTotal;
  old.FDiscount = 0.1;
  auto* line = new TLegacy_ReceiptRecord(&old.FProducts);
  line->FName = "Coffee";
  line->FUnitType = "cup";
  line->FQuantity.FValue = 2;
  line->FPrice = Currency::FromRaw(123000);
  old.FProducts.Add(line);
  TReceipt receipt;
  Converter.MapReceipt(receipt, old);
  ASSERT_EQ(receipt.RecordsList()->Count(), 1u);
  const TProduct& product = *dynamic_cast<TStockManagingRecordBase*>(receipt.RecordsList()->ItemAt(0))->Product();
  EXPECT_EQ(product.Name.Value(), "Coffee");
  EXPECT_EQ(product.UnitType.Value(), "cup");
  EXPECT_EQ(product.CalcBy.Value(), 2u);
  EXPECT_EQ(product.GrossPrice.Value().Raw(), 123000);
  // Only a nonzero result is required, because no old field holds a net price to compare with.
  EXPECT_NE(product.NetPrice.Value().Raw(), 0) << "the net price is derived";
  EXPECT_DOUBLE_EQ(product.Discount.Value(), 0.1) << "the line's effective discount";

  TLegacy_MarginInvoice margin;
  FillSale(margin, dtMarginInvoice);
  margin.FFlagZeroRate = true;
  auto* mline = new TLegacy_MrgInvoiceRecord(&margin.FProducts);
  mline->FName = "Tour";
  mline->FUnitType = "os";
  mline->FSymbol = "T1";
  mline->FTaxRate = 8;
  mline->FPrice = Currency::FromRaw(990000);
  margin.FProducts.Add(mline);
  TMarginInvoice invoice;
  Converter.MapMarginInvoice(invoice, margin);
  const TProduct& tour = *dynamic_cast<TStockManagingRecordBase*>(invoice.RecordsList()->ItemAt(0))->Product();
  EXPECT_EQ(tour.Symbol.Value(), "T1");
  EXPECT_DOUBLE_EQ(tour.TaxRate.Value(), 8);
  EXPECT_EQ(tour.GrossPrice.Value().Raw(), 990000);
  EXPECT_EQ(tour.CalcBy.Value(), 2u);
  EXPECT_DOUBLE_EQ(tour.Discount.Value(), 0.05) << "the customer discount applies to the line";
  EXPECT_TRUE(invoice.MarginData()->ShowNilRateAmount.Value());
  EXPECT_EQ(invoice.Data()->RecalcMode.Value(), 1u);
}

// A correcting invoice takes its parties from the corrected document, and each line holds the
// state before and after the correction. A correcting note keeps two pairs of parties apart, which
// the second half checks with four different names.
TEST_F(LegacyMappings, CorrectingDocumentsKindsPartiesAndSides) {
  TLegacy_CrtInvoice old;
  FillDocument(old, dtCrtInvoice);
  old.FCISerialNo = "FV 1/2007";
  old.FCIDateOfIssue = 39400;
  old.FCIDateOfSale = 39399;
  old.FCIContinuousSale = true;
  Fill(old.FCISeller, "CISeller");
  Fill(old.FCIPurchaser, "CIBuyer");
  old.FCIType = dtVatInvoice;
  old.FSettlement = "settled";
  auto* line = new TLegacy_CrtInvoiceRecord(&old.FProducts);
  line->FName = "Widget";
  line->FTitle = "price";
  // Each side scales the same amounts, so mixed-up sides cannot match: the net price is 1.00, 2.00
  // and 3.00 for sides 0, 1 and 2. All three old subrecords are filled, but only the first two are
  // compared below, as Before and After.
  for (int side = 0; side < 3; ++side) {
    TLegacy_CrtSubrecord& s = line->FSubrecords[side];
    s.FNetPrice = Currency::FromRaw(10000 * (side + 1));
    s.FGrossPrice = Currency::FromRaw(12300 * (side + 1));
    s.FNetValue = Currency::FromRaw(20000 * (side + 1));
    s.FGrossValue = Currency::FromRaw(24600 * (side + 1));
    s.FTaxValue = Currency::FromRaw(4600 * (side + 1));
    s.FTaxRate = 5 + side;
    // The calculation direction differs per side as well, which shows that it is read from each
    // subrecord and not once for the line.
    s.FCalcBy = side == 0 ? cbNet : cbGross;
    s.FQuantity.FValue = 2 + side;
    s.FUnitType = "u" + std::to_string(side);
  }
  old.FProducts.Add(line);
  TCrtInvoice invoice;
  Converter.MapCrtInvoice(invoice, old);
  EXPECT_EQ(invoice.Data()->DocumentType.Value(), 5u);
  EXPECT_EQ(invoice.Data()->RecalcMode.Value(), 1u);
  const TCrtDocumentData& crt = *invoice.CorrectionData();
  EXPECT_EQ(crt.SerialNo.Value(), "FV 1/2007");
  EXPECT_EQ(crt.DateOfIssue.Value(), 39400);
  EXPECT_EQ(crt.DateOfSale.Value(), 39399);
  EXPECT_TRUE(crt.ContinuousSale.Value());
  // The type of the corrected document is mapped apart from the document's own type: 1 for the VAT
  // invoice being corrected, next to 5 for the correction itself.
  EXPECT_EQ(crt.Type.Value(), 1u);
  ExpectEntity(*invoice.Seller(), "CISeller");
  ExpectEntity(*invoice.Purchaser(), "CIBuyer");
  EXPECT_EQ(invoice.CrtData()->Settlement.Value(), "settled");
  ASSERT_EQ(invoice.Records()->Count(), 1u);
  const auto& record = *dynamic_cast<TCrtInvoiceRecord*>(invoice.Records()->ItemAt(0));
  EXPECT_EQ(record.Name.Value(), "Widget");
  EXPECT_EQ(record.Title.Value(), "price");
  for (int side = 0; side < 2; ++side) {
    const TCrtSubrecord& s = side == 0 ? *record.Before() : *record.After();
    EXPECT_EQ(s.Product()->NetPrice.Value().Raw(), 10000 * (side + 1)) << side;
    EXPECT_EQ(s.Product()->GrossPrice.Value().Raw(), 12300 * (side + 1)) << side;
    EXPECT_EQ(s.NetValue.Value().Raw(), 20000 * (side + 1)) << side;
    EXPECT_EQ(s.GrossValue.Value().Raw(), 24600 * (side + 1)) << side;
    EXPECT_EQ(s.TaxAmount.Value().Raw(), 4600 * (side + 1)) << side;
    EXPECT_DOUBLE_EQ(s.Product()->TaxRate.Value(), 5 + side) << side;
    EXPECT_EQ(s.Product()->CalcBy.Value(), side == 0 ? 1u : 2u) << side;
    EXPECT_DOUBLE_EQ(s.QuantityPart()->Value.Value(), 2 + side) << side;
    EXPECT_EQ(s.Product()->UnitType.Value(), "u" + std::to_string(side)) << side;
  }

  // The note's own issuer and recipient become its seller and purchaser, while the parties of the
  // corrected document go into the correction part.
  TLegacy_CrtNote note;
  FillDocument(note, dtCrtNote);
  Fill(note.FCISeller, "CISeller");
  Fill(note.FCIPurchaser, "CIBuyer");
  Fill(note.FIssuer, "Issuer");
  Fill(note.FRecipient, "Recipient");
  note.FIncorrectData = "wrong";
  note.FCorrectedData = "right";
  TCrtNote converted;
  Converter.MapCrtNote(converted, note);
  EXPECT_EQ(converted.Data()->DocumentType.Value(), 4u);
  EXPECT_EQ(converted.CorrectionData()->Type.Value(), 0u) << "old notes keep no corrected type";
  ExpectEntity(*converted.CorrectionData()->Seller(), "CISeller");
  ExpectEntity(*converted.CorrectionData()->Purchaser(), "CIBuyer");
  ExpectEntity(*converted.Seller(), "Issuer");
  ExpectEntity(*converted.Purchaser(), "Recipient");
  EXPECT_EQ(converted.NoteData()->IncorrectData.Value(), "wrong");
  EXPECT_EQ(converted.NoteData()->CorrectedData.Value(), "right");
}

TEST_F(LegacyMappings, DailyReport) {
  TLegacy_DailyReport old;
  FillDocument(old, dtDailyReport);
  Fill(old.FIssuer, "Shop");
  old.FDateOfSale = kSold;
  // The old report is reused and only its type changes between rounds, while the target object is
  // new each time.
  for (auto [type, expected] : {std::pair{drSummary, drtSummary}, std::pair{drDetailed, drtDetailed}}) {
    old.FReportType = type;
    TDailyReport report;
    Converter.MapDailyReport(report, old);
    EXPECT_EQ(report.Data()->DocumentType.Value(), 10u);
    ExpectEntity(*report.Issuer(), "Shop");
    EXPECT_EQ(report.ReportData()->DateOfSale.Value(), kSold);
    EXPECT_EQ(report.ReportData()->ReportType.Value(), static_cast<uint32_t>(expected));
  }
}

TEST_F(LegacyMappings, PaymentDocuments) {
  TLegacy_RemittanceForm form;
  FillDocument(form, dtRemittance);
  form.FPrintWithParent = true;
  form.FRemitter = "Payer";
  form.FRecipient = "Payee";
  form.FAmount = Currency::FromRaw(77000);
  form.FAmountFromParent = false;
  // The leading :: asks for the global pmCash, so a constant of the same name in Qmdataspace
  // cannot be picked through the using directive.
  form.FPaymentMode = ::pmCash;
  form.FRemittersAccount = "111";
  form.FRecipientsAccount = "222";
  form.FTransactionType = ttIncoming;
  form.FFormPurpose = fpPostal;
  TRemittanceForm converted;
  Converter.MapRemittanceForm(converted, form);
  EXPECT_EQ(converted.Data()->DocumentType.Value(), 13u);
  EXPECT_TRUE(converted.Data()->PrintWithParent.Value());
  const TPaymentDocumentData& pay = *converted.PaymentData();
  EXPECT_EQ(pay.Remitter.Value(), "Payer");
  EXPECT_EQ(pay.Recipient.Value(), "Payee");
  EXPECT_EQ(pay.Amount.Value().Raw(), 77000);
  EXPECT_FALSE(pay.AmountFromParent.Value());
  const TRemittanceFormData& data = *converted.FormData();
  EXPECT_EQ(data.PaymentMode.Value(), 0u);
  EXPECT_EQ(data.RemittersAccount.Value(), "111");
  EXPECT_EQ(data.RecipientsAccount.Value(), "222");
  EXPECT_EQ(data.TransactionType.Value(), 0u);
  EXPECT_EQ(data.Purpose.Value(), 1u);
  // Only the direction changes; FFormPurpose still says postal. The purpose must nevertheless drop
  // from 1 to 0, so it depends on the transaction type and is not a plain copy of the old field.
  form.FTransactionType = ttOutgoing;
  TRemittanceForm outgoing;
  Converter.MapRemittanceForm(outgoing, form);
  EXPECT_EQ(outgoing.FormData()->TransactionType.Value(), 1u);
  EXPECT_EQ(outgoing.FormData()->Purpose.Value(), 0u) << "what the old form shows of an outgoing transfer";

  TLegacy_PaymentReceipt slip;
  // Payment receipts share the document and payment parts with the remittance form but get kind 12
  // and not 13.
  FillDocument(slip, dtCashOut);
  slip.FRemitter = "Cashier";
  slip.FAmount = Currency::FromRaw(5000);
  slip.FAmountFromParent = false;
  TPaymentReceipt receipt;
  Converter.MapPaymentReceipt(receipt, slip);
  EXPECT_EQ(receipt.Data()->DocumentType.Value(), 12u);
  EXPECT_EQ(receipt.Data()->RecalcMode.Value(), 2u);
  EXPECT_EQ(receipt.PaymentData()->Remitter.Value(), "Cashier");
  EXPECT_EQ(receipt.PaymentData()->Amount.Value().Raw(), 5000);
}
