// The document lists read in place give, for every served select, its parameters and periods,
// exactly the answer of reading every row through a working copy, on the test company and on a
// generated one with damaged and unusual stored documents among its invoices and notes.
#include "core/data/accounting_note.h"
#include "core/data/crt_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/interest_note.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/reminder.h"
#include "core/data/stock.h"
#include "core/objects/data_object.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/copying_lists_scope.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using namespace Queries;
using tvx::queries::testing::SelectTest;

namespace {

using Strings = std::vector<std::string>;
using namespace Qmdataspace;

// Parameter lists every select is asked with: none, periods with the payment columns off and on,
// the kinds, period and filters of the all-documents list, and the longer lists some selects need.
const std::vector<Strings> kParameterLists = {
    {},
    {"", ""},
    {"2024-02-01", "2024-02-29"},
    {"2024-02-01", "2024-02-29", "1"},
    {"", "", "1"},
    {"2024-03-10", "2024-03-10", "1"},
    {"2023-01-01", "2026-12-31", "1", "1"},
    {"", "", "", "1"},
    {"1;9;10", "", "", "1"},
    {"3;5;7", "2024-02-01", "2024-03-31", "0"},
    {"", "", "", "1", "1", "0"},
    {"", "", "", "1", "0", "1"},
    {"1;2", "", "", "0", "1", "1"},
    {"", "2024-01-01", "2024-12-31", "1", "0", "1"},
    {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
};

// The sales register's parameters: the period, the switches of the kinds and territories, and
// the switch leaving out invoices with a printed fiscal receipt.
const Strings kAllRegisterSwitches = {"1", "1", "1", "1", "1", "1", "1", "1"};
Strings RegisterParams(const char* from, const char* to, const Strings& switches = kAllRegisterSwitches,
                       const char* printed = "0") {
  Strings params = {from, to};
  params.insert(params.end(), switches.begin(), switches.end());
  params.push_back(printed);
  return params;
}
// Periods across the documents' VAT dates, a single day, no first day and no days, with switches
// that let in some kinds and territories only.
const std::vector<Strings> kRegisterParameterLists = {
    RegisterParams("2024-01-25", "2024-03-31"),
    RegisterParams("2024-01-25", "2024-03-31", kAllRegisterSwitches, "1"),
    RegisterParams("2024-02-01", "2024-02-29", {"1", "0", "1", "1", "1", "1", "0", "1"}),
    RegisterParams("2024-03-01", "2024-03-31", {"0", "0", "1", "1", "0", "0", "1", "1"}),
    RegisterParams("2024-02-10", "2024-02-10"),
    RegisterParams("", "2024-02-15", {"0", "1", "0", "0", "1", "0", "1", "1"}, "1"),
    RegisterParams("", ""),
};

class InPlaceReadingTest : public SelectTest {
protected:
  // Runs every served select with every parameter list, in place and through copies, and
  // compares the result lists.
  static void ExpectSameAnswers(const std::vector<Strings>& parameterLists = kParameterLists) {
    for (uint32_t id : ServedSelectIds())
      for (const Strings& params : parameterLists) {
        TSelectRequest reference;
        {
          const tvx::queries::testing::TCopyingListsScope copying;
          if (FailureOf(id, params, &reference) != 0) continue;
        }
        const TSelectRequest inPlace = Select(id, params);
        const std::string what = "select " + std::to_string(id) + " with " + std::to_string(params.size()) +
                                 " parameters, first '" + (params.empty() ? "" : params[0]) + "'";
        EXPECT_EQ(inPlace.ColumnIds, reference.ColumnIds) << what;
        EXPECT_EQ(inPlace.ColumnTypes, reference.ColumnTypes) << what;
        EXPECT_EQ(inPlace.Captions, reference.Captions) << what;
        ASSERT_EQ(inPlace.Values, reference.Values) << what;
      }
  }

  // The register tests' directory: six customers, the third with a discount, and seven products at
  // every rate the register shows (23 % twice), of 2 and 4 price decimals; answers the euro's id.
  static uint32_t AddRegisterDirectory(tvx::queries::testing::TCompanyBuilder& company) {
    for (int c = 0; c < 6; ++c)
      company.AddCustomer({"Nabywca " + std::to_string(c), "ul. Prosta " + std::to_string(c) + "\r\n00-950 Warszawa",
                           "521-00-03-1" + std::to_string(c)});
    UpdateFlat(otCustomer, company.CustomerId(2), {{CUSTOMER_DISCOUNT, "0.1"}});
    const double rates[] = {23, 8, 5, 0, -1, -2, 23};
    for (int p = 0; p < 7; ++p)
      company.AddProduct({"Wyrób " + std::to_string(p), "szt.", Currency::FromCents(777 + 311 * p), rates[p],
                          static_cast<uint8_t>(p % 3 == 0 ? 4 : 2), /*Fiscal=*/true, /*Stock=*/std::nullopt});
    return company.CurrencyId("EUR");
  }

  static const TBasicDataObject& StoredAt(TObjectType type, uint32_t index) {
    return *Dbstorage::DBStorage().ContainerByType(type)->GetObject(index);
  }
  static uint32_t LinkOf(TObjectType type, uint32_t index, uint16_t link) {
    return Dbstorage::KeyValueOf(StoredAt(type, index), link);
  }
};

TEST_F(InPlaceReadingTest, TestCompanyListsAreThoseOfTheCopies) {
  tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
  ExpectSameAnswers();
}

// Customers read in place: one with a receiver; one listed twice whose recipients are one of no
// kind, a payer whose customer record is gone, a second payer and a receiver; a directory entry
// of a customer that is gone.
TEST_F(InPlaceReadingTest, CustomerListsAreThoseOfTheCopies) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  const tvx::queries::testing::TPartyPlan receiver{"Odbiorca", "ul. Krótka 1\r\n00-001 Warszawa", "521-00-00-99"};
  company.AddCustomer({"Klient A", "ul. A", "521-00-00-11"}, /*listed=*/true, &receiver);
  const uint32_t payer = StoreFlat(otCustomer, {{CUSTOMER_NAME, "Płatnik"}, {CUSTOMER_NIP, "521-00-00-77"}});
  const uint32_t owner = StoreFlat(otCustomer, {{CUSTOMER_NAME, "Klient C"}, {CUSTOMER_DISCOUNT, "0.05"}});
  for (const std::string& customer : {std::to_string(owner), std::to_string(owner), std::string("987654")})
    StoreFlat(otCustomersDirItem, {{CUSTOMERSDIRITEM_CUSTOMER, customer}});
  const auto recipient = [&](const char* kind, uint32_t customer, const char* use) {
    StoreFlat(otActualRecipient, {{ACTUALRECIPIENT_OWNER, std::to_string(owner)},
                                  {ACTUALRECIPIENT_CUSTOMER, std::to_string(customer)},
                                  {ACTUALRECIPIENT_KIND, kind},
                                  {ACTUALRECIPIENT_USE, use}});
  };
  recipient("0", payer, "1");
  recipient("2", 987655, "1");
  recipient("2", payer, "0");
  recipient("1", payer, "1");
  ExpectSameAnswers();
  const TSelectRequest csv = Select(ToNumber(siCustomersCsv));
  EXPECT_EQ(csv.Values.size(), 2 * csv.ColumnIds.size());
}

// Products read in place with their stock: quantities in decimals and in hours and minutes, a
// stock item whose quantity part is gone and one without a quantity, a product listed twice, a
// fiscal one, a directory entry of a product that is gone; every stock range, with and without
// the fiscal names.
TEST_F(InPlaceReadingTest, ProductListsAreThoseOfTheCopies) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  company.AddProduct({"Śruba", "szt.", Currency::FromCents(1250), 23, 2, /*Fiscal=*/true, 1234.5678});
  company.AddProduct({"Usługa", "h", Currency::FromCents(9000), 8, 2, /*Fiscal=*/false, std::nullopt});
  company.AddProduct({"Klej", "kg", Currency::FromCents(799), 5, 3, /*Fiscal=*/false, 0.0});
  const uint32_t hours = StoreFlat(otProduct, {{PRODUCT_NAME, "Godziny"}, {PRODUCT_FISCAL, "1"}});
  const uint32_t none = StoreFlat(otProduct, {{PRODUCT_NAME, "Bez ilości"}});
  const uint32_t lost = StoreFlat(otProduct, {{PRODUCT_NAME, "Zgubiona ilość"}});
  for (const uint32_t product : {hours, hours, none, lost, 876543u})
    StoreFlat(otProductsDirItem, {{PRODUCTSDIRITEM_PRODUCT, std::to_string(product)}});
  const uint32_t duration =
      StoreFlat(otProductQuantity,
                {{PRODUCTQUANTITY_VALUE, "1.5"}, {PRODUCTQUANTITY_DECIMAL, "0"}, {PRODUCTQUANTITY_DIGITS, "2"}});
  StoreFlat(otStockItem, {{STOCKITEM_PRODUCT, std::to_string(hours)}, {STOCKITEM_QUANTITY, std::to_string(duration)}});
  StoreFlat(otStockItem, {{STOCKITEM_PRODUCT, std::to_string(none)}, {STOCKITEM_QUANTITY, "0"}});
  StoreFlat(otStockItem, {{STOCKITEM_PRODUCT, std::to_string(lost)}, {STOCKITEM_QUANTITY, "765432"}});
  ExpectSameAnswers({{}, {"0"}, {"1"}, {"2"}, {"3"}, {"0", "1"}, {"2", "1"}});
  const TSelectRequest list = Select(ToNumber(siProductsList), {"0"});
  EXPECT_NE(std::find(list.Values.begin(), list.Values.end(), "1:30"), list.Values.end());
}

// A generated company of every invoice-family kind, with lines at every rate, payments, a second
// currency and duplicates; then stored documents are damaged or changed as old files and other
// versions leave them: a kind the class does not take, missing parts, customers and products,
// other calculation modes and discount types, a simplified invoice without a name.
TEST_F(InPlaceReadingTest, GeneratedCompanyListsAreThoseOfTheCopies) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  std::mt19937 random(56);
  for (int c = 0; c < 12; ++c)
    company.AddCustomer({c == 3 ? "" : "Klient " + std::to_string(c), "ul. Długa " + std::to_string(c),
                         "521-00-00-" + std::to_string(10 + c)});
  const double rates[] = {23, 8, 5, 0, -1, -2};
  for (int p = 0; p < 10; ++p)
    company.AddProduct({"Towar " + std::to_string(p), "szt.", Currency::FromCents(1000 + 137 * p), rates[p % 6],
                        static_cast<uint8_t>(p % 3 == 0 ? 4 : 2), /*Fiscal=*/false, /*Stock=*/std::nullopt});
  const uint32_t euro = company.CurrencyId("EUR");
  const TDocumentKind kinds[] = {dkVatInvoice, dkVatInvoiceMP,  dkProFormaInvoice, dkInternalInvoice, dkVatInvoice,
                                 dkReceipt,    dkMarginInvoice, dkRRInvoice,       dkDailyReport,     dkVatInvoice};
  for (int d = 0; d < 120; ++d) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kinds[d % std::size(kinds)];
    plan.Number = d % 29 == 5 ? "" : "D/" + std::to_string(d);
    plan.Issued = EncodeDate(2024, 2, 1) + static_cast<double>(d % 50);
    plan.Customer = static_cast<std::size_t>(random() % 12);
    for (int l = 0, n = static_cast<int>(random() % 5); l < n; ++l)
      plan.Lines.push_back({static_cast<std::size_t>(random() % 10), 0.5 + static_cast<double>(random() % 7)});
    plan.Duplicate = d % 17 == 3;
    if (d % 7 == 2 && euro) {
      plan.CurrencyId = euro;
      plan.RecalcCurrencyId = 1;
      plan.ExchangeRate = 4.3127;
    }
    plan.TrackPayments = d % 3 != 0;
    for (int p = 0, n = static_cast<int>(random() % 3); p < n; ++p)
      plan.Payments.push_back({plan.Issued + static_cast<double>(random() % 40) - 5,
                               Currency::FromCents(static_cast<int64_t>(random() % 20000) - 2000)});
    company.AddDocument(plan);
  }
  const uint32_t invoices = Dbstorage::DBStorage().Count(otRegularInvoice);
  ASSERT_GT(invoices, 40u);
  const auto dataOf = [&](uint32_t i) { return LinkOf(otRegularInvoice, i, BASICDOCUMENT_DATA); };
  const auto invoicePartOf = [&](uint32_t i) { return LinkOf(otRegularInvoice, i, BASICINVOICE_DATA); };
  UpdateFlat(otBasicDocumentData, dataOf(0), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "9"}});
  UpdateFlat(otBasicDocumentData, dataOf(1), {{BASICDOCUMENTDATA_RECIPIENT, "987654"}});
  UpdateFlat(otRegularInvoice, StoredAt(otRegularInvoice, 2).Id(), {{BASICINVOICE_DATA, "0"}});
  UpdateFlat(otRegularInvoice, StoredAt(otRegularInvoice, 3).Id(), {{SALEDOCUMENT_DATA, "0"}});
  UpdateFlat(otRegularInvoice, StoredAt(otRegularInvoice, 4).Id(), {{REGULARINVOICE_DATA, "0"}});
  UpdateFlat(
      otBasicInvoiceData, invoicePartOf(5),
      {{BASICINVOICEDATA_CALC_MODE, "1"}, {BASICINVOICEDATA_DISCOUNT_TYPE, "2"}, {BASICINVOICEDATA_DISCOUNT, "0.15"}});
  UpdateFlat(otBasicInvoiceData, invoicePartOf(6),
             {{BASICINVOICEDATA_CALC_MODE, "2"}, {BASICINVOICEDATA_DISCOUNT_TYPE, "3"}});
  // The buyer's own discount: its customer's.
  for (const uint32_t i : {7u, 21u, 22u, 23u}) {
    UpdateFlat(otBasicInvoiceData, invoicePartOf(i), {{BASICINVOICEDATA_DISCOUNT_TYPE, "1"}});
    UpdateFlat(otCustomer,
               Dbstorage::KeyValueOf(*Dbstorage::DBStorage().ContainerByType(otBasicDocumentData)->FindById(dataOf(i)),
                                     BASICDOCUMENTDATA_RECIPIENT),
               {{CUSTOMER_DISCOUNT, "0.12"}});
  }
  UpdateFlat(otBasicInvoiceData, invoicePartOf(8), {{BASICINVOICEDATA_SIMPLIFIED, "1"}});
  UpdateFlat(otBasicInvoiceData, invoicePartOf(9), {{BASICINVOICEDATA_STORE_PAYMENT_INFORMATION, "0"}});
  const uint32_t lines = Dbstorage::DBStorage().Count(otRegInvoiceRecord);
  ASSERT_GT(lines, 3u);
  UpdateFlat(otRegInvoiceRecord, StoredAt(otRegInvoiceRecord, 0).Id(), {{REGINVOICERECORD_PRODUCT, "876543"}});
  UpdateFlat(otRegInvoiceRecord, StoredAt(otRegInvoiceRecord, 1).Id(), {{REGINVOICERECORD_QUANTITY, "0"}});
  for (uint32_t i = 0; i < 10; ++i) {
    const uint32_t data = dataOf(10 + i);
    UpdateFlat(otBasicDocumentData, data, {{BASICDOCUMENTDATA_DOCUMENT_TYPE, std::to_string(i % 2 ? 6 : 1)}});
    if (i == 4) UpdateFlat(otBasicDocumentData, data, {{BASICDOCUMENTDATA_RECIPIENT, "0"}});
  }
  // Receipts and margin invoices: every discount type (the buyer's own among them), lost parts, a
  // line whose product is gone and one whose quantity is gone.
  for (const TObjectType type : {otReceipt, otMarginInvoice}) {
    ASSERT_GE(Dbstorage::DBStorage().Count(type), 7u);
    const char* discountTypes[] = {"1", "2", "3", "0"};
    for (uint32_t i = 0; i < 4; ++i) {
      UpdateFlat(otBasicInvoiceData, LinkOf(type, i, BASICINVOICE_DATA),
                 {{BASICINVOICEDATA_DISCOUNT_TYPE, discountTypes[i]}, {BASICINVOICEDATA_DISCOUNT, "0.04"}});
      const TBasicDataObject* header =
          Dbstorage::DBStorage().ContainerByType(otBasicDocumentData)->FindById(LinkOf(type, i, BASICDOCUMENT_DATA));
      UpdateFlat(otCustomer, Dbstorage::KeyValueOf(*header, BASICDOCUMENTDATA_RECIPIENT),
                 {{CUSTOMER_DISCOUNT, "0.12"}});
    }
    UpdateFlat(type, StoredAt(type, 4).Id(), {{SALEDOCUMENT_DATA, "0"}});
    UpdateFlat(type, StoredAt(type, 5).Id(), {{BASICINVOICE_DATA, "0"}});
  }
  UpdateFlat(otReceipt, StoredAt(otReceipt, 6).Id(), {{RECEIPT_DATA, "0"}});
  UpdateFlat(otMarginInvoice, StoredAt(otMarginInvoice, 6).Id(), {{MARGININVOICE_DATA, "0"}});
  UpdateFlat(otReceiptRecord, StoredAt(otReceiptRecord, 0).Id(), {{RECEIPTRECORD_PRODUCT, "876543"}});
  UpdateFlat(otMarginInvoiceRecord, StoredAt(otMarginInvoiceRecord, 0).Id(), {{MARGININVOICERECORD_QUANTITYE, "0"}});
  ExpectSameAnswers();
}

// Documents whose sums lie beyond what an amount holds: the lists read in place add as the
// documents do (a sum that cannot be held is the document's 0, as its window refuses to show it),
// never a wrapped figure: two payments, two receipt lines, two overdue items of a reminder and a
// demand, two interest note items, two debits of an accounting note, each of 600 000 000 000 000 zł.
TEST_F(InPlaceReadingTest, SumsBeyondWhatAnAmountHoldsAreThoseOfTheCopies) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  company.AddCustomer({"Klient", "ul. Długa 1", "521-00-00-10"});
  const Currency big = Currency::FromCents(60'000'000'000'000'000);
  company.AddProduct({"Towar", "szt.", Currency::FromCents(10000), 23, 2, /*Fiscal=*/false, std::nullopt});
  company.AddProduct({"Wielki", "szt.", big, -1, 2, /*Fiscal=*/false, std::nullopt});
  const TDateTime issued = EncodeDate(2024, 3, 10);
  const auto plan = [&](TDocumentKind kind, const std::string& number) {
    tvx::queries::testing::TDocumentPlan made;
    made.Kind = kind;
    made.Number = number;
    made.Issued = issued;
    made.Amount = big;
    made.OverdueItems = 2;
    made.TrackPayments = true;
    return made;
  };
  tvx::queries::testing::TDocumentPlan invoice = plan(dkVatInvoice, "FV/1");
  invoice.Lines = {{0, 1}};
  invoice.Payments = {{issued, big}, {issued + 1, big}};
  company.AddDocument(invoice);
  tvx::queries::testing::TDocumentPlan receipt = plan(dkReceipt, "R/1");
  receipt.Lines = {{1, 1}, {1, 1}};
  company.AddDocument(receipt);
  company.AddDocument(plan(dkPaymentReminder, "WZP/1"));
  company.AddDocument(plan(dkPaymentDemand, "WZA/1"));
  tvx::queries::testing::TDocumentPlan interest = plan(dkInterestNote, "NO/1");
  interest.Adjust = [big](TBasicDocument& document) {
    auto& note = dynamic_cast<TInterestNote&>(document);
    auto* item = dynamic_cast<TInterestNoteRecord*>(note.Records()->AddNew());
    item->DocumentSeqNo.SetValue("FV/2");
    item->PaymentMaturity.SetValue(EncodeDate(2024, 1, 10));
    item->PaymentDate.SetValue(EncodeDate(2024, 2, 10));
    item->Amount.SetValue(big);
  };
  company.AddDocument(interest);
  tvx::queries::testing::TDocumentPlan accounting = plan(dkAccountingNote, "NK/1");
  accounting.Payments = {{issued, big}, {issued, big}};
  accounting.Adjust = [big](TBasicDocument& document) {
    auto* record = dynamic_cast<TAccountingNoteRecord*>(dynamic_cast<TAccountingNote&>(document).Records()->AddNew());
    record->Title.SetValue("Obciążenie drugie");
    record->Debit.SetValue(big);
  };
  company.AddDocument(accounting);
  ExpectSameAnswers();
}

// The invoice classes beside the regular invoice read in place, on a generated company of RR
// invoices, daily reports, receipts, margin invoices, correcting invoices and notes (of invoices in
// zloty and in euro, with and without tracked payments, cash slips and transfer forms); then their
// stored documents are damaged or changed as old files and other versions leave them: every fund
// rule and who prints an RR invoice, other calculation modes and discount types, a kind the class
// does not take, a simplified correction without a name, lost parts, sides, products, quantities
// and parties.
TEST_F(InPlaceReadingTest, OtherInvoiceClassesAreThoseOfTheCopies) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  std::mt19937 random(5657);
  for (int c = 0; c < 6; ++c)
    company.AddCustomer({c == 2 ? "" : "Klient " + std::to_string(c), "ul. Leśna " + std::to_string(c),
                         "521-00-02-1" + std::to_string(c)});
  UpdateFlat(otCustomer, company.CustomerId(1), {{CUSTOMER_DISCOUNT, "0.1"}});
  const double rates[] = {23, 8, 5, 0, -1, -2};
  for (int p = 0; p < 8; ++p)
    company.AddProduct({"Towar " + std::to_string(p), p % 2 ? "kg" : "szt.", Currency::FromCents(1099 + 173 * p),
                        rates[p % 6], static_cast<uint8_t>(p % 3 == 0 ? 4 : 2), /*Fiscal=*/false, std::nullopt});
  UpdateFlat(otProduct, company.ProductId(3), {{PRODUCT_DISCOUNT, "0.25"}});
  const uint32_t euro = company.CurrencyId("EUR");
  const TDocumentKind kinds[] = {dkRRInvoice, dkDailyReport, dkVatInvoice, dkReceipt, dkMarginInvoice, dkVatInvoice};
  std::vector<uint32_t> corrected;
  const auto plan = [&](TDocumentKind kind, int d) {
    tvx::queries::testing::TDocumentPlan made;
    made.Kind = kind;
    made.Number = "I/" + std::to_string(d);
    made.Issued = EncodeDate(2024, 2, 1) + static_cast<double>(d % 45);
    made.Customer = static_cast<std::size_t>(random() % 6);
    for (int l = 0, n = d % 13 == 6 ? 0 : 1 + static_cast<int>(random() % 4); l < n; ++l)
      made.Lines.push_back({static_cast<std::size_t>(random() % 8), 0.5 + static_cast<double>(random() % 9)});
    if (d % 5 == 1 && euro) {
      made.CurrencyId = euro;
      made.RecalcCurrencyId = 1;
      made.ExchangeRate = 4.3127;
    }
    made.TrackPayments = d % 3 != 0;
    for (int p = 0, n = static_cast<int>(random() % 3); p < n; ++p)
      made.Payments.push_back({made.Issued + static_cast<double>(random() % 30) - 3,
                               Currency::FromCents(static_cast<int64_t>(random() % 30000) - 3000)});
    made.CashSlips = d % 4 == 1 ? 1 : 0;
    made.TransferForms = d % 4 == 2 ? 1 : 0;
    return made;
  };
  for (int d = 0; d < 90; ++d) {
    const TDocumentKind kind = kinds[d % std::size(kinds)];
    const uint32_t id = company.AddDocument(plan(kind, d));
    if (kind == dkVatInvoice) corrected.push_back(id);
  }
  // Each VAT invoice corrected by an invoice, every third also by a note.
  for (std::size_t i = 0; i < corrected.size(); ++i)
    for (const TDocumentKind kind : {dkCrtInvoice, dkCrtNote}) {
      if (kind == dkCrtNote && i % 3 != 0) continue;
      tvx::queries::testing::TDocumentPlan correction = plan(kind, 100 + static_cast<int>(i));
      correction.Lines.clear();
      correction.Number = (kind == dkCrtNote ? "NK/" : "KOR/") + std::to_string(i);
      correction.Corrected = corrected[i];
      company.AddDocument(correction);
    }
  Dbstorage::TDBStorage& store = Dbstorage::DBStorage();
  ASSERT_GE(store.Count(otRRInvoice), 14u);
  ASSERT_GE(store.Count(otDailyReport), 14u);
  ASSERT_GE(store.Count(otCrtInvoice), 20u);
  ASSERT_GE(store.Count(otCrtNote), 7u);
  const auto idOf = [&](TObjectType type, uint32_t i) { return StoredAt(type, i).Id(); };
  const auto headerOf = [&](TObjectType type, uint32_t i) { return LinkOf(type, i, BASICDOCUMENT_DATA); };
  // RR invoices: every fund rule, printed by either side, a kind the class does not take, lost
  // parts, other calculation modes and discounts.
  const std::vector<std::pair<uint16_t, std::string>> funds[] = {
      {{RRINVOICEDATA_COMPENSATE_FUND, "1"},
       {RRINVOICEDATA_FUND_COMPENSATION_METHOD, "1"},
       {RRINVOICEDATA_FUND_PER_UNIT_RATE, "1.25"},
       {RRINVOICEDATA_FUND, "3"}},
      {{RRINVOICEDATA_COMPENSATE_FUND, "1"},
       {RRINVOICEDATA_FUND_COMPENSATION_METHOD, "1"},
       {RRINVOICEDATA_FUND_PER_UNIT_RATE, "0.37"},
       {RRINVOICEDATA_APPROXIMATE_FUND_AMOUNT, "0"}},
      {{RRINVOICEDATA_COMPENSATE_FUND, "1"},
       {RRINVOICEDATA_FUND_NET_PERCENT, "0.0125"},
       {RRINVOICEDATA_APPROXIMATE_FUND_AMOUNT, "0"},
       {RRINVOICEDATA_FUND, "100"}},
      {{RRINVOICEDATA_COMPENSATE_FUND, "0"}, {RRINVOICEDATA_FUND, "2"}},
      {{RRINVOICEDATA_COMPENSATE_FUND, "1"}, {RRINVOICEDATA_FUND_COMPENSATION_METHOD, "7"}},
  };
  // On invoices with lines, some of them of other calculation modes and discounts (below).
  for (uint32_t i = 0; i < std::size(funds); ++i)
    UpdateFlat(otRRInvoiceData, LinkOf(otRRInvoice, 9 + i, RRINVOICE_DATA), funds[i]);
  for (const uint32_t i : {1u, 3u, 6u})
    UpdateFlat(otBasicDocumentData, headerOf(otRRInvoice, i), {{BASICDOCUMENTDATA_PRINTED_BY, "1"}});
  UpdateFlat(otBasicDocumentData, headerOf(otRRInvoice, 2), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "1"}});
  UpdateFlat(otBasicDocumentData, headerOf(otRRInvoice, 4), {{BASICDOCUMENTDATA_RECIPIENT, "987654"}});
  UpdateFlat(otRRInvoice, idOf(otRRInvoice, 5), {{RRINVOICE_DATA, "0"}});
  UpdateFlat(otRRInvoice, idOf(otRRInvoice, 6), {{SALEDOCUMENT_DATA, "0"}});
  UpdateFlat(otRRInvoice, idOf(otRRInvoice, 7), {{BASICINVOICE_DATA, "0"}});
  const char* modes[] = {"1", "2", "3"};
  const char* discountTypes[] = {"1", "2", "3", "0"};
  for (const TObjectType type : {otRRInvoice, otDailyReport, otCrtInvoice})
    for (uint32_t i = 0; i < 6; ++i)
      UpdateFlat(otBasicInvoiceData, LinkOf(type, 8 + i, BASICINVOICE_DATA),
                 {{BASICINVOICEDATA_CALC_MODE, modes[i % 3]},
                  {BASICINVOICEDATA_DISCOUNT_TYPE, discountTypes[i % 4]},
                  {BASICINVOICEDATA_DISCOUNT, "0.05"}});
  UpdateFlat(otRRInvoiceRecord, idOf(otRRInvoiceRecord, 0), {{RRINVOICERECORD_PRODUCT, "876543"}});
  UpdateFlat(otRRInvoiceRecord, idOf(otRRInvoiceRecord, 1), {{RRINVOICERECORD_QUANTITY, "0"}});
  // Daily reports: a buyer's discount with a purchaser in the header, lost parts and lines.
  UpdateFlat(otBasicDocumentData, headerOf(otDailyReport, 8),
             {{BASICDOCUMENTDATA_RECIPIENT, std::to_string(company.CustomerId(1))}});
  UpdateFlat(otBasicDocumentData, headerOf(otDailyReport, 0), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "7"}});
  UpdateFlat(otDailyReport, idOf(otDailyReport, 1), {{DAILYREPORT_DATA, "0"}});
  UpdateFlat(otDailyReport, idOf(otDailyReport, 2), {{BASICINVOICE_DATA, "0"}});
  UpdateFlat(otDailyRecord, idOf(otDailyRecord, 0), {{DAILYRECORD_PRODUCT, "876543"}});
  UpdateFlat(otDailyRecord, idOf(otDailyRecord, 1), {{DAILYRECORD_QUANTITY, "0"}});
  // Correcting invoices: a simplified one without a name, a kind not taken, lost parts; lines
  // whose before or after side is gone, a side's product with another rate or gone, a quantity gone.
  UpdateFlat(otBasicInvoiceData, LinkOf(otCrtInvoice, 0, BASICINVOICE_DATA), {{BASICINVOICEDATA_SIMPLIFIED, "1"}});
  UpdateFlat(otBasicDocumentData, headerOf(otCrtInvoice, 0),
             {{BASICDOCUMENTDATA_RECIPIENT, std::to_string(company.CustomerId(2))}});
  UpdateFlat(otBasicDocumentData, headerOf(otCrtInvoice, 1), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "4"}});
  UpdateFlat(otCrtInvoice, idOf(otCrtInvoice, 2), {{CRTDOCUMENT_DATA, "0"}});
  UpdateFlat(otCrtInvoice, idOf(otCrtInvoice, 3), {{CRTINVOICE_DATA, "0"}});
  UpdateFlat(otCrtInvoice, idOf(otCrtInvoice, 4), {{BASICINVOICE_DATA, "0"}});
  UpdateFlat(otBasicDocumentData, headerOf(otCrtInvoice, 5), {{BASICDOCUMENTDATA_ISSUER, "987654"}});
  // Paid by a cash slip that takes over its values: the header is gone.
  UpdateFlat(otCrtInvoice, idOf(otCrtInvoice, 9), {{BASICDOCUMENT_DATA, "0"}});
  ASSERT_GE(store.Count(otCrtInvoiceRecord), 6u);
  UpdateFlat(otCrtInvoiceRecord, idOf(otCrtInvoiceRecord, 0), {{CRTINVOICERECORD_BEFORE, "0"}});
  UpdateFlat(otCrtInvoiceRecord, idOf(otCrtInvoiceRecord, 1), {{CRTINVOICERECORD_AFTER, "876543"}});
  const uint32_t otherRate =
      StoreFlat(otProduct, {{PRODUCT_NAME, "Po korekcie"}, {PRODUCT_TAX_RATE, "-3"}, {PRODUCT_GROSS_PRICE, "12.5"}});
  // The first line of the corrections by net and by gross, where the rates count apart.
  for (const uint32_t i : {8u, 9u}) {
    const Dbstorage::TGlobalContainer& records = *store.ContainerByType(otCrtInvoiceRecord);
    for (uint32_t r = 0; r < records.Count(); ++r)
      if (Dbstorage::KeyValueOf(*records.GetObject(r), CRTINVOICERECORD_INVOICE_DATA) ==
          LinkOf(otCrtInvoice, i, CRTINVOICE_DATA)) {
        UpdateFlat(otCrtSubrecord, Dbstorage::KeyValueOf(*records.GetObject(r), CRTINVOICERECORD_AFTER),
                   {{CRTSUBRECORD_PRODUCT, std::to_string(otherRate)}});
        break;
      }
  }
  UpdateFlat(otCrtSubrecord, LinkOf(otCrtInvoiceRecord, 3, CRTINVOICERECORD_BEFORE), {{CRTSUBRECORD_PRODUCT, "0"}});
  UpdateFlat(otCrtSubrecord, LinkOf(otCrtInvoiceRecord, 4, CRTINVOICERECORD_AFTER),
             {{CRTSUBRECORD_PRODUCT_QUANTITY, "0"}});
  UpdateFlat(otCrtInvoiceRecord, idOf(otCrtInvoiceRecord, 5),
             {{CRTINVOICERECORD_TITLE, ""}, {CRTINVOICERECORD_NAME, "Inna nazwa"}});
  // Correcting notes: lost wordings and corrected invoice's part, a recipient gone.
  UpdateFlat(otCrtNote, idOf(otCrtNote, 0), {{CRTNOTE_DATA, "0"}});
  UpdateFlat(otCrtNote, idOf(otCrtNote, 1), {{CRTDOCUMENT_DATA, "0"}});
  UpdateFlat(otBasicDocumentData, headerOf(otCrtNote, 2), {{BASICDOCUMENTDATA_RECIPIENT, "987654"}});
  // Receipts and margin invoices: lost data parts.
  UpdateFlat(otReceipt, idOf(otReceipt, 0), {{RECEIPT_DATA, "0"}});
  UpdateFlat(otMarginInvoice, idOf(otMarginInvoice, 1), {{MARGININVOICE_DATA, "0"}});
  // The sales register of the damaged daily reports and correcting invoices too.
  std::vector<Strings> parameterLists = kParameterLists;
  parameterLists.insert(parameterLists.end(), kRegisterParameterLists.begin(), kRegisterParameterLists.end());
  ExpectSameAnswers(parameterLists);
  const TSelectRequest corrections = Select(ToNumber(siCrtInvoicesList));
  EXPECT_EQ(corrections.Values.size() / corrections.ColumnIds.size(), store.Count(otCrtInvoice) - 1)
      << "every correcting invoice is listed, the damaged ones too, but the one without its header";
}

// Payment documents read in place with what they take over from the invoices they pay: slips and
// forms of VAT invoices in zloty and in euro, of an RR invoice printed by either side (its
// payments running outwards or inwards), a receipt, a margin invoice, a correction worth
// nothing, an invoice without lines, other calculation modes and discounts; their parties,
// amounts or both taken from the invoice or their own; a KW, a kind the slips do not take, parts
// and invoices gone, a purchaser whose customer record is gone, an invoice without its header.
TEST_F(InPlaceReadingTest, PaymentDocumentListsAreThoseOfTheCopies) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  for (int c = 0; c < 4; ++c)
    company.AddCustomer({"Klient " + std::to_string(c),
                         "ul. Polna " + std::to_string(c) + "\r\n00-00" + std::to_string(c) + " Radom",
                         "521-00-00-2" + std::to_string(c)});
  company.AddProduct({"Mąka", "kg", Currency::FromCents(1999), 5, 2, /*Fiscal=*/false, std::nullopt});
  company.AddProduct({"Usługa", "h", Currency::FromCents(15000), 23, 2, /*Fiscal=*/false, std::nullopt});
  const uint32_t euro = company.CurrencyId("EUR");
  ASSERT_NE(euro, 0u);
  const auto paid = [&](TDocumentKind kind, const std::string& number, int day, std::size_t customer,
                        std::vector<tvx::queries::testing::TLinePlan> lines, uint32_t currency = 1) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kind;
    plan.Number = number;
    plan.Issued = EncodeDate(2024, 2, 1) + day;
    plan.Customer = customer;
    plan.Lines = std::move(lines);
    plan.CurrencyId = currency;
    plan.CashSlips = 2;
    plan.TransferForms = 1;
    return company.AddDocument(plan);
  };
  const uint32_t vat = paid(dkVatInvoice, "FV/1/2024", 1, 0, {{0, 3}, {1, 2}});
  paid(dkVatInvoice, "FV/2/2024", 3, 1, {{1, 1}}, euro);
  paid(dkVatInvoice, "FV/3/2024", 5, 2, {});
  paid(dkRRInvoice, "RR/1/2024", 7, 3, {{0, 50}});
  paid(dkRRInvoice, "RR/2/2024", 9, 3, {{0, 20}});
  paid(dkReceipt, "PAR/1/2024", 11, 0, {{0, 1}, {1, 1}});
  paid(dkMarginInvoice, "VM/1/2024", 13, 1, {{1, 2}});
  tvx::queries::testing::TDocumentPlan correction;
  correction.Kind = dkCrtInvoice;
  correction.Number = "KOR/1/2024";
  correction.Issued = EncodeDate(2024, 2, 20);
  correction.Corrected = vat;
  correction.CashSlips = 1;
  correction.TransferForms = 1;
  company.AddDocument(correction);
  const uint32_t lost = paid(dkVatInvoice, "FV/4/2024", 21, 2, {{0, 1}});
  const uint32_t headless = paid(dkVatInvoice, "FV/5/2024", 23, 0, {{1, 1}});
  for (const TDocumentKind kind : {dkCashInSlip, dkCashOutSlip, dkRemittanceForm}) {
    tvx::queries::testing::TDocumentPlan loose;
    loose.Kind = kind;
    loose.Number = "WŁ/" + std::to_string(ToNumber(kind));
    loose.Issued = EncodeDate(2024, 2, 25);
    loose.Amount = Currency::FromCents(4321);
    company.AddDocument(loose);
  }
  UpdateFlat(otBasicDocumentData, LinkOf(otRRInvoice, 1, BASICDOCUMENT_DATA), {{BASICDOCUMENTDATA_PRINTED_BY, "1"}});
  const auto headerOf = [&](TObjectType type, uint32_t id) {
    return Dbstorage::KeyValueOf(*Dbstorage::DBStorage().ContainerByType(type)->FindById(id), BASICDOCUMENT_DATA);
  };
  UpdateFlat(otBasicDocumentData, headerOf(otRegularInvoice, lost), {{BASICDOCUMENTDATA_RECIPIENT, "987654"}});
  UpdateFlat(otRegularInvoice, headless, {{BASICDOCUMENT_DATA, "0"}});
  // Other calculation modes and discounts of the paid invoices.
  const auto invoicePartOf = [&](uint32_t i) { return LinkOf(otRegularInvoice, i, BASICINVOICE_DATA); };
  UpdateFlat(
      otBasicInvoiceData, invoicePartOf(0),
      {{BASICINVOICEDATA_CALC_MODE, "1"}, {BASICINVOICEDATA_DISCOUNT_TYPE, "2"}, {BASICINVOICEDATA_DISCOUNT, "0.15"}});
  UpdateFlat(otBasicInvoiceData, invoicePartOf(1),
             {{BASICINVOICEDATA_CALC_MODE, "2"}, {BASICINVOICEDATA_DISCOUNT_TYPE, "3"}});

  // Parties and amounts from the invoice or not, by turns; then the damaged and unusual ones.
  for (const TObjectType type : {otPaymentReceipt, otRemittanceForm}) {
    const uint32_t count = Dbstorage::DBStorage().Count(type);
    for (uint32_t i = 0; i < count; ++i) {
      const std::string parties = i % 3 != 1 ? "1" : "0";
      UpdateFlat(otPaymentDocumentData, LinkOf(type, i, PAYMENTDOCUMENT_DATA),
                 {{PAYMENTDOCUMENTDATA_REMITTER_FROM_PARENT, parties},
                  {PAYMENTDOCUMENTDATA_RECIPIENT_FROM_PARENT, parties},
                  {PAYMENTDOCUMENTDATA_AMOUNT_FROM_PARENT, i % 4 != 2 ? "1" : "0"},
                  {PAYMENTDOCUMENTDATA_REMITTER, "Wpłacający " + std::to_string(i)},
                  {PAYMENTDOCUMENTDATA_RECIPIENT, "Odbiorca " + std::to_string(i)},
                  {PAYMENTDOCUMENTDATA_AMOUNT, std::to_string(10 + i) + ".5"}});
    }
  }
  const auto slipHeader = [&](uint32_t i) { return LinkOf(otPaymentReceipt, i, BASICDOCUMENT_DATA); };
  UpdateFlat(otBasicDocumentData, slipHeader(1), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "12"}});
  UpdateFlat(otBasicDocumentData, slipHeader(5), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "12"}});
  UpdateFlat(otBasicDocumentData, slipHeader(8), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "13"}});
  UpdateFlat(otPaymentReceipt, StoredAt(otPaymentReceipt, 3).Id(), {{PAYMENTDOCUMENT_DATA, "0"}});
  UpdateFlat(otPaymentReceipt, StoredAt(otPaymentReceipt, 6).Id(), {{BASICDOCUMENT_DATA, "0"}});
  UpdateFlat(otPaymentReceipt, StoredAt(otPaymentReceipt, 7).Id(), {{PAYMENTRECEIPT_INVOICE_DATA, "987653"}});
  UpdateFlat(otRemittanceForm, StoredAt(otRemittanceForm, 0).Id(), {{REMITTANCEFORM_DATA, "0"}});
  UpdateFlat(otRemittanceFormData, LinkOf(otRemittanceForm, 1, REMITTANCEFORM_DATA),
             {{REMITTANCEFORMDATA_TRANSACTION_TYPE, "1"}, {REMITTANCEFORMDATA_RECIPIENTS_ACCOUNT, "PL00 1234"}});
  UpdateFlat(otBasicDocumentData, LinkOf(otRemittanceForm, 2, BASICDOCUMENT_DATA),
             {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "11"}, {BASICDOCUMENTDATA_AGREEMENT, "Zaliczka"}});
  ExpectSameAnswers({{}, {"", ""}, {"2024-02-01", "2024-02-15"}, {"2024-02-16", "2024-02-29", "1"}});
  const TSelectRequest all = Select(ToNumber(siPaymentDocumentsList));
  EXPECT_EQ(all.Values.size() / all.ColumnIds.size(),
            Dbstorage::DBStorage().Count(otPaymentReceipt) + Dbstorage::DBStorage().Count(otRemittanceForm))
      << "every document is listed, the damaged ones too";
}

} // namespace

// Stock movements read in place: changes in decimals and in hours and minutes, an event whose
// change part is gone, one without a change and with its updated quantity gone, events on the
// first and last moments of a period's days and one of another stock item; with and without a
// period.
TEST_F(InPlaceReadingTest, StockMovementsAreThoseOfTheCopies) {
  const auto quantity = [](const char* value, const char* decimal) {
    return StoreFlat(
        otProductQuantity,
        {{PRODUCTQUANTITY_VALUE, value}, {PRODUCTQUANTITY_DECIMAL, decimal}, {PRODUCTQUANTITY_DIGITS, "2"}});
  };
  const uint32_t item = StoreFlat(otStockItem, {{STOCKITEM_PRODUCT, "1"}});
  const uint32_t other = StoreFlat(otStockItem, {{STOCKITEM_PRODUCT, "2"}});
  const auto event = [](uint32_t stockItem, TDateTime time, uint32_t change, uint32_t updated) {
    TStockItemEvent stored(nullptr, 0, /*shell=*/true);
    stored.StockItem.SetValue(stockItem);
    stored.Time.SetValue(time);
    stored.Description.SetValue("Ruch " + std::to_string(change));
    stored.ChangeLink.SetValue(change);
    stored.UpdatedQuantityLink.SetValue(updated);
    Dbstorage::DBStorage().Insert(stored);
  };
  const TDateTime february = EncodeDate(2024, 2, 1);
  event(item, february + 0.25, quantity("2.5", "1"), quantity("2.5", "1"));
  event(item, february + 9, quantity("-1.5", "0"), quantity("1", "1"));
  event(item, february + 9.999, 765432, quantity("0", "1"));
  event(item, february + 10, 0, 765433);
  event(item, february + 28.5, quantity("-0.25", "1"), quantity("0.75", "1"));
  event(other, february + 9.5, quantity("4", "1"), quantity("4", "1"));
  const std::string id = std::to_string(item);
  ExpectSameAnswers({{id},
                     {id, "", ""},
                     {id, "2024-02-01", "2024-02-29"},
                     {id, "2024-02-10", "2024-02-10"},
                     {id, "2024-02-11", "2024-02-11"},
                     {std::to_string(other), "2024-02-10", "2024-02-10"},
                     {"0"}});
  const TSelectRequest tenth = Select(ToNumber(siStockItemEvents), {id, "2024-02-10", "2024-02-10"});
  ASSERT_EQ(tenth.Values.size(), 2 * tenth.ColumnIds.size());
  EXPECT_EQ(tenth.Values[3], "-1:30");
}

// Fiscal receipts and goods notes of every kind read in place, on a generated company whose
// stored documents are then changed as old files and other versions leave them: parts, products,
// quantities and parties gone, every discount type (a customer's discount among them), other
// calculation modes, a note kind its class does not take, a second currency, a receipt made
// from an invoice and one from a document of another type.
TEST_F(InPlaceReadingTest, ReceiptsAndGoodsNotesAreThoseOfTheCopies) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  std::mt19937 random(5656);
  for (int c = 0; c < 6; ++c)
    company.AddCustomer(
        {"Klient " + std::to_string(c), "ul. Polna " + std::to_string(c), "521-00-01-1" + std::to_string(c)});
  UpdateFlat(otCustomer, company.CustomerId(1), {{CUSTOMER_DISCOUNT, "0.1"}});
  const double rates[] = {23, 8, 5, 0, -1};
  for (int p = 0; p < 8; ++p)
    company.AddProduct({"Towar " + std::to_string(p), p % 2 ? "kg" : "szt.", Currency::FromCents(999 + 211 * p),
                        rates[p % 5], static_cast<uint8_t>(p % 3 == 0 ? 4 : 2), /*Fiscal=*/true, /*Stock=*/1000.0});
  UpdateFlat(otProduct, company.ProductId(2), {{PRODUCT_DISCOUNT, "0.2"}});
  const uint32_t euro = company.CurrencyId("EUR");
  const TDocumentKind kinds[] = {dkFiscalReceipt, dkGoodsDispatchedNote, dkGoodsDispatchedNoteCorrection,
                                 dkGoodsReceivedNote, dkGoodsReceivedNoteCorrection};
  uint32_t invoice = 0;
  for (int d = 0; d < 100; ++d) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kinds[d % std::size(kinds)];
    plan.Number = "N/" + std::to_string(d);
    plan.Issued = EncodeDate(2024, 2, 1) + static_cast<double>(d % 45);
    plan.Customer = static_cast<std::size_t>(random() % 6);
    // Every eleventh document has no lines.
    for (int l = 0, n = d % 11 == 7 ? 0 : 1 + static_cast<int>(random() % 3); l < n; ++l)
      plan.Lines.push_back({static_cast<std::size_t>(random() % 8), 0.25 + static_cast<double>(random() % 9)});
    plan.Printed = d % 2 == 0;
    plan.Accepted = d % 10 == 1 || d % 10 == 3; // notes of kinds 18 and 20
    if (d % 9 == 1 && euro) {
      plan.CurrencyId = euro;
      plan.RecalcCurrencyId = 1;
      plan.ExchangeRate = 4.2871;
    }
    company.AddDocument(plan);
    if (d == 0) invoice = company.AddDocument({.Kind = dkVatInvoice, .Number = "FV/1", .Issued = plan.Issued});
  }
  const auto linkOf = [&](TObjectType type, uint32_t i, uint16_t link) { return LinkOf(type, i, link); };
  const auto idOf = [&](TObjectType type, uint32_t i) { return StoredAt(type, i).Id(); };
  ASSERT_GT(Dbstorage::DBStorage().Count(otFiscalReceipt), 12u);
  ASSERT_GT(Dbstorage::DBStorage().Count(otGoodsDispatchedNote), 24u);
  // Receipts: a discount of each type, lost parts, a line without its product or its quantity, a
  // receipt made from the invoice and one from a document of another type.
  const char* discountTypes[] = {"1", "2", "3", "0"};
  for (uint32_t i = 0; i < 4; ++i)
    UpdateFlat(otBasicInvoiceData, linkOf(otFiscalReceipt, i, BASICINVOICE_DATA),
               {{BASICINVOICEDATA_DISCOUNT_TYPE, discountTypes[i]}, {BASICINVOICEDATA_DISCOUNT, "0.05"}});
  UpdateFlat(otBasicDocumentData, linkOf(otFiscalReceipt, 0, BASICDOCUMENT_DATA),
             {{BASICDOCUMENTDATA_RECIPIENT, std::to_string(company.CustomerId(1))}});
  UpdateFlat(otFiscalReceipt, idOf(otFiscalReceipt, 4), {{BASICDOCUMENT_DATA, "0"}});
  UpdateFlat(otFiscalReceipt, idOf(otFiscalReceipt, 5), {{FISCALRECEIPT_DATA, "0"}});
  UpdateFlat(otFiscalReceipt, idOf(otFiscalReceipt, 6), {{BASICINVOICE_DATA, "0"}});
  UpdateFlat(otFiscalReceiptData, linkOf(otFiscalReceipt, 7, FISCALRECEIPT_DATA),
             {{FISCALRECEIPTDATA_DOCUMENT_ID, std::to_string(invoice)},
              {FISCALRECEIPTDATA_DOCUMENT_TYPE, std::to_string(ToNumber(otRegularInvoice))},
              {FISCALRECEIPTDATA_TIME, "0.75"}});
  UpdateFlat(otFiscalReceiptData, linkOf(otFiscalReceipt, 8, FISCALRECEIPT_DATA),
             {{FISCALRECEIPTDATA_DOCUMENT_ID, std::to_string(invoice)},
              {FISCALRECEIPTDATA_DOCUMENT_TYPE, std::to_string(ToNumber(otGoodsDispatchedNote))}});
  ASSERT_GT(Dbstorage::DBStorage().Count(otFiscalReceiptRecord), 2u);
  UpdateFlat(otFiscalReceiptRecord, idOf(otFiscalReceiptRecord, 0), {{FISCALRECEIPTRECORD_PRODUCT, "876543"}});
  UpdateFlat(otFiscalReceiptRecord, idOf(otFiscalReceiptRecord, 1), {{FISCALRECEIPTRECORD_QUANTITY, "0"}});
  // Goods notes: a kind neither class takes, each calculation mode and discount type, lost parts
  // and parties, lines without their product or quantity.
  UpdateFlat(otBasicDocumentData, linkOf(otGoodsDispatchedNote, 0, BASICDOCUMENT_DATA),
             {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "5"}});
  UpdateFlat(otBasicDocumentData, linkOf(otGoodsReceivedNote, 0, BASICDOCUMENT_DATA),
             {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "18"}});
  // The table holds the notes (even places) and their corrections (odd places) in turn.
  for (uint32_t i = 1; i < 9; ++i)
    UpdateFlat(otGoodsDispatchedNoteData, linkOf(otGoodsDispatchedNote, i, GOODSDISPATCHEDNOTE_DATA),
               {{GOODSDISPATCHEDNOTEDATA_CALC_MODE, std::to_string(1 + i / 2 % 3)},
                {GOODSDISPATCHEDNOTEDATA_DISCOUNT_TYPE, std::to_string(i / 2 % 4)},
                {GOODSDISPATCHEDNOTEDATA_DISCOUNT, "0.07"}});
  UpdateFlat(otBasicDocumentData, linkOf(otGoodsDispatchedNote, 2, BASICDOCUMENT_DATA),
             {{BASICDOCUMENTDATA_RECIPIENT, std::to_string(company.CustomerId(1))}});
  UpdateFlat(otBasicDocumentData, linkOf(otGoodsDispatchedNote, 9, BASICDOCUMENT_DATA),
             {{BASICDOCUMENTDATA_RECIPIENT, "987654"}, {BASICDOCUMENTDATA_ISSUER, "0"}});
  UpdateFlat(otGoodsDispatchedNote, idOf(otGoodsDispatchedNote, 10), {{GOODSDISPATCHEDNOTE_DATA, "0"}});
  UpdateFlat(otGoodsDispatchedNote, idOf(otGoodsDispatchedNote, 11), {{INVENTORYDOCUMENT_DATA, "0"}});
  UpdateFlat(otGoodsDispatchedNote, idOf(otGoodsDispatchedNote, 12), {{BASICDOCUMENT_DATA, "0"}});
  UpdateFlat(otGoodsReceivedNote, idOf(otGoodsReceivedNote, 1), {{GOODSRECEIVEDNOTE_DATA, "0"}});
  UpdateFlat(otGoodsReceivedNote, idOf(otGoodsReceivedNote, 2), {{BASICDOCUMENT_DATA, "0"}});
  ASSERT_GT(Dbstorage::DBStorage().Count(otGoodsDispatchedNoteRecord), 2u);
  ASSERT_GT(Dbstorage::DBStorage().Count(otGoodsReceivedNoteSimpleRecord), 1u);
  UpdateFlat(otGoodsDispatchedNoteRecord, idOf(otGoodsDispatchedNoteRecord, 0), {{GDNRECORD_PRODUCT, "876543"}});
  UpdateFlat(otGoodsDispatchedNoteRecord, idOf(otGoodsDispatchedNoteRecord, 1), {{GDNRECORD_QUANTITY, "0"}});
  UpdateFlat(otGoodsReceivedNoteSimpleRecord, idOf(otGoodsReceivedNoteSimpleRecord, 0),
             {{GRNSIMPLERECORD_PRODUCT, "876543"}});
  ExpectSameAnswers();
}

// Reminders, demands, interest and accounting notes read in place, on a generated company of
// notes with several records, payments kept or not, every interest mode, payment terms and
// deadlines of every timing; then stored notes are damaged as old files leave them: kinds their
// classes do not take, headers, note parts, settings, terms and deadlines gone, a recipient gone,
// a record moved to another note, a payment of another owner type.
TEST_F(InPlaceReadingTest, NotesAndRemindersAreThoseOfTheCopies) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  std::mt19937 random(5657);
  for (int c = 0; c < 5; ++c)
    company.AddCustomer({"Dłużnik " + std::to_string(c), "ul. Krzywa " + std::to_string(c) + "\r\n26-600 Radom",
                         "521-00-02-1" + std::to_string(c)});
  const uint32_t euro = company.CurrencyId("EUR");
  const TDocumentKind kinds[] = {dkPaymentReminder, dkPaymentDemand, dkInterestNote, dkAccountingNote};
  const auto cents = [&](int64_t range, int64_t from) {
    return Currency::FromCents(static_cast<int64_t>(random() % static_cast<uint32_t>(range)) + from);
  };
  for (int d = 0; d < 64; ++d) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kinds[d % std::size(kinds)];
    plan.Number = "N/" + std::to_string(d);
    plan.Issued = EncodeDate(2024, 2, 1) + static_cast<double>(d % 45);
    plan.Customer = static_cast<std::size_t>(random() % 5);
    plan.Amount = cents(90000, -5000);
    plan.OverdueItems = 1 + static_cast<uint32_t>(d % 3);
    plan.TrackPayments = d % 3 != 0;
    if (d % 11 == 6 && euro) plan.CurrencyId = euro;
    for (int p = 0, n = static_cast<int>(random() % 3); p < n; ++p)
      plan.Payments.push_back({plan.Issued + static_cast<double>(random() % 30), cents(30000, -1000)});
    const int extra = d % 5 == 4 ? 0 : static_cast<int>(random() % 3);
    const Currency second = cents(50000, 0);
    const double rate = 5.5 + static_cast<double>(random() % 1000) / 137.0;
    plan.Adjust = [d, extra, second, rate, issued = plan.Issued](TBasicDocument& document) {
      auto* vindication = dynamic_cast<TVindicationDocument*>(&document);
      if (vindication && vindication->VindicationData()) {
        // Single rate, each record's rate and (every fourth) the statutory rates.
        vindication->VindicationData()->InterestMode.SetValue(d % 4 == 3 ? static_cast<int>(imStatutory) : 1 + d % 2);
        vindication->VindicationData()->InterestRate.SetValue(rate);
      }
      if (auto* reminder = dynamic_cast<TReminder*>(&document)) {
        for (uint32_t i = 0; i < reminder->Records()->Count(); ++i) {
          auto* item = dynamic_cast<TReminderRecord*>(reminder->Records()->ItemAt(i));
          item->PaidAmount.SetValue(i == 1 ? second : Currency());
          item->InterestRate.SetValue(rate + i);
          // The second item is not yet due.
          if (i == 1) item->PaymentMaturity.SetValue(issued + 3);
        }
        reminder->AppointedDate()->TimingMode.SetValue(static_cast<uint32_t>(d % 4));
        reminder->AppointedDate()->Count.SetValue(d % 7 - 2);
        reminder->AppointedDate()->Date.SetValue(issued + 14);
      }
      if (auto* note = dynamic_cast<TInterestNote*>(&document)) {
        for (int i = 0; i < extra; ++i) {
          auto* record = dynamic_cast<TInterestNoteRecord*>(note->Records()->AddNew());
          record->DocumentSeqNo.SetValue("FV/" + std::to_string(d) + "/" + std::to_string(i));
          record->DocumentDate.SetValue(issued - 70 + i);
          record->PaymentMaturity.SetValue(issued - 40 + 9 * i);
          record->PaymentDate.SetValue(issued - 20 - 15 * i);
          record->Amount.SetValue(second);
          record->InterestRate.SetValue(rate * (i + 1));
        }
        if (extra == 0 && d % 10 == 6) note->Records()->Clear();
        note->PaymentTerms()->Mode.SetValue(static_cast<uint32_t>(d % 3));
        note->PaymentTerms()->TimingMode.SetValue(static_cast<uint32_t>(d % 4));
        note->PaymentTerms()->Count.SetValue(d % 5 + 1);
        note->PaymentTerms()->Date.SetValue(issued + 10);
      }
      if (auto* note = dynamic_cast<TAccountingNote*>(&document)) {
        for (int i = 0; i < extra; ++i) {
          auto* record = dynamic_cast<TAccountingNoteRecord*>(note->Records()->AddNew());
          record->Title.SetValue(i == 0 ? "Obciążenie za N/" + std::to_string(d) : "Uznanie");
          record->Credit.SetValue(second);
        }
        if (extra == 0 && d % 10 == 7) note->Records()->Clear();
        note->PaymentTerms()->Mode.SetValue(static_cast<uint32_t>((d + 1) % 3));
        note->PaymentTerms()->TimingMode.SetValue(static_cast<uint32_t>((d + 1) % 4));
        note->PaymentTerms()->Count.SetValue(d % 6);
        note->PaymentTerms()->Date.SetValue(issued + 21);
      }
      document.Data()->Remarks.SetValue(d % 2 ? "Uwagi\r\ndo " + std::to_string(d) : std::string());
    };
    company.AddDocument(plan);
  }
  const auto idOf = [&](TObjectType type, uint32_t i) { return StoredAt(type, i).Id(); };
  ASSERT_GE(Dbstorage::DBStorage().Count(otReminder), 30u);
  ASSERT_GE(Dbstorage::DBStorage().Count(otInterestNote), 14u);
  ASSERT_GE(Dbstorage::DBStorage().Count(otAccountingNote), 14u);
  // Reminders and demands (the table holds them in turn): kinds the class does not take or takes
  // in place of the stored one, lost parts, settings, deadlines and parties.
  UpdateFlat(otBasicDocumentData, LinkOf(otReminder, 0, BASICDOCUMENT_DATA), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "9"}});
  UpdateFlat(otBasicDocumentData, LinkOf(otReminder, 2, BASICDOCUMENT_DATA), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "15"}});
  UpdateFlat(otBasicDocumentData, LinkOf(otReminder, 3, BASICDOCUMENT_DATA),
             {{BASICDOCUMENTDATA_RECIPIENT, "987654"}, {BASICDOCUMENTDATA_ISSUER, "0"}});
  UpdateFlat(otReminder, idOf(otReminder, 5), {{REMINDER_DATA, "0"}});
  UpdateFlat(otReminder, idOf(otReminder, 7), {{VINDICATIONDOCUMENT_DATA, "0"}});
  UpdateFlat(otReminderData, LinkOf(otReminder, 9, REMINDER_DATA), {{REMINDERDATA_APPOINTED_DATE, "765432"}});
  UpdateFlat(otReminder, idOf(otReminder, 11), {{BASICDOCUMENT_DATA, "0"}});
  ASSERT_GT(Dbstorage::DBStorage().Count(otReminderRecord), 3u);
  UpdateFlat(otReminderRecord, idOf(otReminderRecord, 2), {{REMINDERRECORD_REMINDER, "0"}});
  // Interest notes: a kind it does not take, lost parts, settings and terms, payments kept
  // without the flag, a record moved to the next note, a payment of another owner type.
  UpdateFlat(otBasicDocumentData, LinkOf(otInterestNote, 0, BASICDOCUMENT_DATA),
             {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "14"}});
  UpdateFlat(otInterestNote, idOf(otInterestNote, 1), {{INTERESTNOTE_DATA, "0"}});
  UpdateFlat(otInterestNote, idOf(otInterestNote, 2), {{VINDICATIONDOCUMENT_DATA, "765433"}});
  UpdateFlat(otInterestNoteData, LinkOf(otInterestNote, 4, INTERESTNOTE_DATA),
             {{INTERESTNOTEDATA_PAYMENT_TERMS, "765434"}});
  UpdateFlat(otInterestNoteData, LinkOf(otInterestNote, 6, INTERESTNOTE_DATA),
             {{INTERESTNOTEDATA_STORE_PAYMENT_INFORMATION, "0"}});
  UpdateFlat(otInterestNote, idOf(otInterestNote, 8), {{BASICDOCUMENT_DATA, "0"}});
  ASSERT_GT(Dbstorage::DBStorage().Count(otInterestNoteRecord), 2u);
  UpdateFlat(otInterestNoteRecord, idOf(otInterestNoteRecord, 0),
             {{INTERESTNOTERECORD_INTEREST_NOTE, std::to_string(LinkOf(otInterestNote, 3, INTERESTNOTE_DATA))}});
  ASSERT_GT(Dbstorage::DBStorage().Count(otPayment), 2u);
  UpdateFlat(otPayment, idOf(otPayment, 0), {{PAYMENT_DOCUMENT_TYPE, std::to_string(ToNumber(otAccountingNoteData))}});
  // Accounting notes: a kind it does not take, lost parts and terms, a recipient gone.
  UpdateFlat(otBasicDocumentData, LinkOf(otAccountingNote, 0, BASICDOCUMENT_DATA),
             {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "16"}, {BASICDOCUMENTDATA_RECIPIENT, "987655"}});
  UpdateFlat(otAccountingNote, idOf(otAccountingNote, 1), {{ACCOUNTINGNOTE_DATA, "0"}});
  UpdateFlat(otAccountingNoteData, LinkOf(otAccountingNote, 2, ACCOUNTINGNOTE_DATA),
             {{ACCOUNTINGNOTEDATA_PAYMENT_TERMS, "0"}, {ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION, "1"}});
  UpdateFlat(otAccountingNote, idOf(otAccountingNote, 3), {{BASICDOCUMENT_DATA, "765435"}});

  std::vector<Strings> parameterLists = kParameterLists;
  for (const Strings& reminders : std::vector<Strings>{{"0", "", ""},
                                                       {"14", "", ""},
                                                       {"15", "", ""},
                                                       {"15", "2024-02-01", "2024-02-29"},
                                                       {"0", "2024-02-10", "2024-03-05"},
                                                       {"2024-02-05", "2024-03-10", "1"}})
    parameterLists.push_back(reminders);
  ExpectSameAnswers(parameterLists);
  const TSelectRequest all = Select(ToNumber(siRemindersList), {"0", "", ""});
  EXPECT_EQ(all.Values.size() / all.ColumnIds.size(), Dbstorage::DBStorage().Count(otReminder))
      << "every reminder and demand is listed, the damaged ones too";
  const TSelectRequest interest = Select(ToNumber(siInterestNotesList), {"", "", "1"});
  EXPECT_NE(std::count_if(interest.Values.begin(), interest.Values.end(),
                          [](std::string_view value) { return value.find('.') != std::string_view::npos; }),
            0)
      << "the notes' interest is counted";
}

// The VAT sales register and its list of documents in other currencies, regular invoices read in
// place: every kind the register lets in, VAT dates across the period's bounds, territories,
// currencies in zloty, recalculated into zloty, foreign and without a currency, duplicates and
// blank numbers, calculation modes and discounts, parts, parties, products and quantities gone,
// invoices with printed and unprinted fiscal receipts; daily reports and correcting invoices
// beside them.
TEST_F(InPlaceReadingTest, SalesRegisterIsThatOfTheCopies) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  std::mt19937 random(5658);
  const uint32_t euro = AddRegisterDirectory(company);
  ASSERT_NE(euro, 0u);
  const TDocumentKind kinds[] = {dkVatInvoice,  dkVatInvoiceMP, dkInternalInvoice, dkProFormaInvoice,
                                 dkDailyReport, dkVatInvoice,   dkVatInvoice,      dkInternalInvoice};
  std::vector<uint32_t> vatInvoices;
  for (int d = 0; d < 80; ++d) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = kinds[d % std::size(kinds)];
    plan.Number = d % 23 == 11 ? "" : "R/" + std::to_string(d);
    plan.Issued = EncodeDate(2024, 1, 25) + static_cast<double>(d % 50);
    plan.VatDate = d % 5 == 2 ? plan.Issued + 7 : 0;
    plan.SaleDate = d % 4 == 1 ? plan.Issued - 2 : 0;
    plan.Customer = static_cast<std::size_t>(random() % 6);
    for (int l = 0, n = static_cast<int>(random() % 5); l < n; ++l)
      plan.Lines.push_back({static_cast<std::size_t>(random() % 7), 0.5 + static_cast<double>(random() % 9)});
    plan.Duplicate = d % 19 == 7;
    if (d % 6 == 3) {
      plan.CurrencyId = euro;
      plan.RecalcCurrencyId = d % 12 == 3 ? 1 : 0;
      plan.ExchangeRate = 4.3217;
    }
    const uint32_t id = company.AddDocument(plan);
    if (plan.Kind == dkVatInvoice) vatInvoices.push_back(id);
  }
  // Correcting invoices of some of the VAT invoices.
  for (std::size_t i = 0; i < 4; ++i) {
    tvx::queries::testing::TDocumentPlan correction;
    correction.Kind = dkCrtInvoice;
    correction.Number = "KOR/" + std::to_string(i);
    correction.Issued = EncodeDate(2024, 2, 10) + static_cast<double>(7 * i);
    correction.Corrected = vatInvoices.at(3 * i);
    company.AddDocument(correction);
  }
  const uint32_t invoices = Dbstorage::DBStorage().Count(otRegularInvoice);
  ASSERT_GT(invoices, 50u);
  const auto invoicePartOf = [&](uint32_t i) { return LinkOf(otRegularInvoice, i, BASICINVOICE_DATA); };
  const auto headerOf = [&](uint32_t i) { return LinkOf(otRegularInvoice, i, BASICDOCUMENT_DATA); };
  const auto idOf = [&](uint32_t i) { return StoredAt(otRegularInvoice, i).Id(); };
  // Territories, calculation modes and discounts.
  for (uint32_t i = 0; i < 12; ++i)
    UpdateFlat(otBasicInvoiceData, invoicePartOf(i),
               {{BASICINVOICEDATA_TERRITORIALITY, std::to_string(i % 4)},
                {BASICINVOICEDATA_CALC_MODE, std::to_string(1 + i % 3)},
                {BASICINVOICEDATA_DISCOUNT_TYPE, std::to_string(i / 3 % 4)},
                {BASICINVOICEDATA_DISCOUNT, "0.06"}});
  // A kind the class does not take, a currency without its recalculation, no currency, parts,
  // parties, products and quantities gone.
  UpdateFlat(otBasicDocumentData, headerOf(12), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "6"}});
  UpdateFlat(otBasicDocumentData, headerOf(13),
             {{BASICDOCUMENTDATA_BASE_CURRENCY, "0"},
              {BASICDOCUMENTDATA_RECALC_BETWEEN_CURRENCIES, "1"},
              {BASICDOCUMENTDATA_RECALC_CURRENCY, "1"}});
  UpdateFlat(otBasicDocumentData, headerOf(14), {{BASICDOCUMENTDATA_RECIPIENT, "987654"}});
  UpdateFlat(otRegularInvoice, idOf(15), {{SALEDOCUMENT_DATA, "0"}});
  UpdateFlat(otRegularInvoice, idOf(16), {{REGULARINVOICE_DATA, "0"}});
  UpdateFlat(otRegularInvoice, idOf(17), {{BASICINVOICE_DATA, "0"}});
  UpdateFlat(otBasicDocumentData, headerOf(18),
             {{BASICDOCUMENTDATA_BASE_CURRENCY, std::to_string(euro)}, {BASICDOCUMENTDATA_RECALC_CURRENCY, "0"}});
  ASSERT_GT(Dbstorage::DBStorage().Count(otRegInvoiceRecord), 3u);
  UpdateFlat(otRegInvoiceRecord, StoredAt(otRegInvoiceRecord, 0).Id(), {{REGINVOICERECORD_PRODUCT, "876543"}});
  UpdateFlat(otRegInvoiceRecord, StoredAt(otRegInvoiceRecord, 2).Id(), {{REGINVOICERECORD_QUANTITY, "0"}});
  // Fiscal receipts made from invoices, printed and not.
  for (uint32_t i = 0; i < 2; ++i)
    StoreFlat(otFiscalReceiptData, {{FISCALRECEIPTDATA_DOCUMENT_ID, std::to_string(idOf(20 + i))},
                                    {FISCALRECEIPTDATA_DOCUMENT_TYPE, std::to_string(ToNumber(otRegularInvoice))},
                                    {FISCALRECEIPTDATA_PRINTED, i == 0 ? "1" : "0"}});

  ExpectSameAnswers(kRegisterParameterLists);
  const TSelectRequest all = Select(ToNumber(siSalesRegister), RegisterParams("2024-01-25", "2024-03-31"));
  EXPECT_GT(all.Values.size() / all.ColumnIds.size(), 60u);
  const TSelectRequest foreign =
      Select(ToNumber(siSalesRegisterCurrencies), RegisterParams("2024-01-25", "2024-03-31"));
  EXPECT_GT(foreign.Values.size() / foreign.ColumnIds.size(), 2u);
}

// The sales register and its list of documents in other currencies over daily reports and
// correcting invoices read in place: in zloty, in euro recalculated into zloty or not, in zloty
// recalculated into euro; reports of every calculation mode and discount, with a purchaser in
// their header, lines moved, products of another rate and products and quantities gone;
// corrections lowering and raising quantities, changing the rates of their lines (to a special
// rate too), bringing every line to nothing, of invoices without lines, of every calculation
// mode; kinds the classes keep in place of the stored one, lost parts, sides, products and
// parties; territories, duplicates and VAT dates across the periods.
TEST_F(InPlaceReadingTest, SalesRegisterOfReportsAndCorrectionsIsThatOfTheCopies) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  std::mt19937 random(5659);
  const uint32_t euro = AddRegisterDirectory(company);
  ASSERT_NE(euro, 0u);
  UpdateFlat(otProduct, company.ProductId(1), {{PRODUCT_DISCOUNT, "0.2"}});
  // Zloty, euro recalculated into zloty, euro alone, zloty recalculated into euro.
  const std::pair<uint32_t, uint32_t> currencies[] = {{1, 0}, {euro, 1}, {euro, 0}, {1, euro}};
  const auto plan = [&](TDocumentKind kind, const std::string& prefix, int d) {
    tvx::queries::testing::TDocumentPlan made;
    made.Kind = kind;
    made.Number = prefix + std::to_string(d);
    made.Issued = EncodeDate(2024, 1, 27) + static_cast<double>(d % 60);
    made.VatDate = d % 7 == 3 ? made.Issued + 5 : 0;
    made.SaleDate = d % 5 == 2 ? made.Issued - 1 : 0;
    made.Customer = static_cast<std::size_t>(random() % 6);
    for (int l = 0, n = d % 11 == 9 ? 0 : 1 + static_cast<int>(random() % 4); l < n; ++l)
      made.Lines.push_back({static_cast<std::size_t>(random() % 7), 0.5 + static_cast<double>(random() % 7)});
    made.CurrencyId = currencies[d % 4].first;
    made.RecalcCurrencyId = currencies[d % 4].second;
    made.ExchangeRate = 4.3011 + 0.0173 * (d % 3);
    made.Duplicate = d % 17 == 13;
    return made;
  };
  for (int d = 0; d < 32; ++d) company.AddDocument(plan(dkDailyReport, "RD/", d));
  // The corrected invoices: of the kinds the register lets in and a pro forma one.
  const TDocumentKind correctedKinds[] = {dkVatInvoice, dkVatInvoiceMP, dkInternalInvoice, dkProFormaInvoice};
  std::vector<uint32_t> corrected;
  for (int d = 0; d < 14; ++d) corrected.push_back(company.AddDocument(plan(correctedKinds[d % 4], "FV/", d)));
  // The builder's corrections halve the first line's quantity; these also raise every quantity,
  // change the rates of the lines (the first to the exempt rate) or bring every line to nothing.
  for (int i = 0; i < 28; ++i) {
    tvx::queries::testing::TDocumentPlan correction = plan(dkCrtInvoice, "KOR/", 100 + i);
    correction.Lines.clear();
    correction.Corrected = corrected[static_cast<std::size_t>(i) % corrected.size()];
    correction.Adjust = [change = i % 4](TBasicDocument& document) {
      auto* invoice = dynamic_cast<TCrtInvoice*>(&document);
      for (uint32_t r = 0; invoice && invoice->Records() && r < invoice->Records()->Count(); ++r) {
        const TCrtInvoiceRecord* line = invoice->Records()->RecordAt(r);
        TCrtSubrecord* after = line ? line->After() : nullptr;
        if (!after || !after->Product() || !after->QuantityPart() || !line->Before()->Product()) continue;
        TProductQuantity& quantity = *after->QuantityPart();
        if (change == 1) quantity.Value.SetValue(quantity.Value.Value() * 3);
        if (change == 2)
          after->Product()->TaxRate.SetValue(r == 0 ? -1.0 : line->Before()->Product()->TaxRate.Value() == 23 ? 5 : 23);
        if (change == 3) quantity.Value.SetValue(0);
        after->Recalculate();
      }
    };
    company.AddDocument(correction);
  }
  Dbstorage::TDBStorage& store = Dbstorage::DBStorage();
  ASSERT_EQ(store.Count(otDailyReport), 32u);
  ASSERT_EQ(store.Count(otCrtInvoice), 28u);
  ASSERT_GE(store.Count(otDailyRecord), 40u);
  ASSERT_GE(store.Count(otCrtInvoiceRecord), 40u);
  const auto idOf = [&](TObjectType type, uint32_t i) { return StoredAt(type, i).Id(); };
  const auto headerOf = [&](TObjectType type, uint32_t i) { return LinkOf(type, i, BASICDOCUMENT_DATA); };
  // Calculation modes, discount types and territories.
  const char* modes[] = {"1", "2", "3"};
  const char* discountTypes[] = {"1", "2", "3", "0"};
  for (const TObjectType type : {otDailyReport, otCrtInvoice})
    for (uint32_t i = 0; i < 20; ++i)
      UpdateFlat(otBasicInvoiceData, LinkOf(type, 4 + i, BASICINVOICE_DATA),
                 {{BASICINVOICEDATA_CALC_MODE, modes[i % 3]},
                  {BASICINVOICEDATA_DISCOUNT_TYPE, discountTypes[i % 4]},
                  {BASICINVOICEDATA_DISCOUNT, "0.05"},
                  {BASICINVOICEDATA_TERRITORIALITY, i % 9 == 5   ? "2"
                                                    : i % 9 == 7 ? "1"
                                                                 : "0"}});
  // Daily reports: kinds the class keeps in place of the stored one, a purchaser with a discount
  // of the buyer's discount type, lost parts, lines with their product gone, of another rate or
  // moved to another report, a quantity gone.
  UpdateFlat(otBasicDocumentData, headerOf(otDailyReport, 0), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "1"}});
  UpdateFlat(otBasicDocumentData, headerOf(otDailyReport, 1), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "5"}});
  UpdateFlat(otBasicDocumentData, headerOf(otDailyReport, 4),
             {{BASICDOCUMENTDATA_RECIPIENT, std::to_string(company.CustomerId(2))}});
  UpdateFlat(otDailyReport, idOf(otDailyReport, 2), {{DAILYREPORT_DATA, "0"}});
  UpdateFlat(otDailyReport, idOf(otDailyReport, 3), {{DAILYREPORT_DATA, "765432"}});
  UpdateFlat(otDailyReport, idOf(otDailyReport, 25), {{BASICINVOICE_DATA, "0"}});
  UpdateFlat(otDailyReport, idOf(otDailyReport, 26), {{BASICDOCUMENT_DATA, "0"}});
  UpdateFlat(otDailyRecord, idOf(otDailyRecord, 0), {{DAILYRECORD_PRODUCT, "876543"}});
  UpdateFlat(otDailyRecord, idOf(otDailyRecord, 1), {{DAILYRECORD_QUANTITY, "0"}});
  UpdateFlat(otProduct, LinkOf(otDailyRecord, 6, DAILYRECORD_PRODUCT), {{PRODUCT_TAX_RATE, "-3"}});
  UpdateFlat(otDailyRecord, idOf(otDailyRecord, 9),
             {{DAILYRECORD_DATA, std::to_string(LinkOf(otDailyReport, 20, DAILYREPORT_DATA))}});
  // Correcting invoices: kinds the class keeps in place of the stored one, a recipient gone or
  // none, lost parts, lines whose sides are gone, a side without its product or of another rate,
  // a line moved to another correction.
  UpdateFlat(otBasicDocumentData, headerOf(otCrtInvoice, 0), {{BASICDOCUMENTDATA_DOCUMENT_TYPE, "1"}});
  UpdateFlat(otBasicDocumentData, headerOf(otCrtInvoice, 1), {{BASICDOCUMENTDATA_RECIPIENT, "987654"}});
  UpdateFlat(otBasicDocumentData, headerOf(otCrtInvoice, 2), {{BASICDOCUMENTDATA_RECIPIENT, "0"}});
  UpdateFlat(otCrtInvoice, idOf(otCrtInvoice, 3), {{CRTDOCUMENT_DATA, "0"}});
  UpdateFlat(otCrtInvoice, idOf(otCrtInvoice, 5), {{CRTINVOICE_DATA, "0"}});
  UpdateFlat(otCrtInvoice, idOf(otCrtInvoice, 6), {{CRTINVOICE_DATA, "765433"}});
  UpdateFlat(otCrtInvoice, idOf(otCrtInvoice, 26), {{BASICINVOICE_DATA, "0"}});
  UpdateFlat(otCrtInvoiceRecord, idOf(otCrtInvoiceRecord, 0), {{CRTINVOICERECORD_BEFORE, "0"}});
  UpdateFlat(otCrtInvoiceRecord, idOf(otCrtInvoiceRecord, 1), {{CRTINVOICERECORD_AFTER, "876543"}});
  UpdateFlat(otCrtSubrecord, LinkOf(otCrtInvoiceRecord, 2, CRTINVOICERECORD_BEFORE), {{CRTSUBRECORD_PRODUCT, "0"}});
  const uint32_t otherRate =
      StoreFlat(otProduct, {{PRODUCT_NAME, "Po korekcie"}, {PRODUCT_TAX_RATE, "-2"}, {PRODUCT_GROSS_PRICE, "7.5"}});
  UpdateFlat(otCrtSubrecord, LinkOf(otCrtInvoiceRecord, 3, CRTINVOICERECORD_AFTER),
             {{CRTSUBRECORD_PRODUCT, std::to_string(otherRate)}});
  UpdateFlat(otCrtInvoiceRecord, idOf(otCrtInvoiceRecord, 4),
             {{CRTINVOICERECORD_INVOICE_DATA, std::to_string(LinkOf(otCrtInvoice, 7, CRTINVOICE_DATA))}});

  ExpectSameAnswers(kRegisterParameterLists);
  // What the fixture makes: rows of reports and corrections, rates changed, amounts lowered and
  // raised, and documents left out for their currency.
  const TSelectRequest all = Select(ToNumber(siSalesRegister), RegisterParams("2024-01-25", "2024-03-31"));
  const std::size_t columns = all.ColumnIds.size();
  std::size_t reports = 0, corrections = 0, lowered = 0, raised = 0, exempt = 0;
  for (std::size_t v = 0; v + columns <= all.Values.size(); v += columns) {
    const std::string_view number = all.Values[v];
    reports += number.starts_with("RD/");
    if (!number.starts_with("KOR/")) continue;
    ++corrections;
    lowered += all.Values[v + 12].starts_with("-");
    raised += !all.Values[v + 12].starts_with("-") && all.Values[v + 12] != "0.000000";
    exempt += all.Values[v + 9] == "-1.000000";
  }
  EXPECT_GT(reports, 20u);
  EXPECT_GT(corrections, 20u);
  EXPECT_GT(lowered, 5u);
  EXPECT_GT(raised, 5u);
  EXPECT_GT(exempt, 2u);
  const TSelectRequest foreign =
      Select(ToNumber(siSalesRegisterCurrencies), RegisterParams("2024-01-25", "2024-03-31"));
  EXPECT_GT(foreign.Values.size() / foreign.ColumnIds.size(), 6u);
}
