// Tests of the reference table selects (remarks dictionary, currencies, interest rates, recurring
// invoice definitions) and of the numbered documents of chosen kinds.
#include "core/data/cached_tables.h"
#include "core/data/document_kinds.h"
#include "core/data/invoice_cycle.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_frame.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qmdataspace;

namespace {

using Strings = std::vector<std::string>;
using Views = std::vector<std::string_view>;
using ReferenceSelectsTest = tvx::queries::testing::SelectTest;

std::string Id(uint32_t id) { return std::to_string(id); }

// Neither the dictionary number nor a parameter sorts or narrows the rows: the entry of dictionary
// 2 was stored first and stays ahead of the one of dictionary 1. ListTable never reads the
// parameters, so passing "1" must give the same two entries.
TEST_F(ReferenceSelectsTest, RemarksEntriesOfEveryDictionaryInTableOrder) {
  const uint32_t a = StoreFlat(otMemoDictItem, {{MEMODICTITEM_DICTID, "2"}, {MEMODICTITEM_VALUE, "Paid in cash"}});
  const uint32_t b = StoreFlat(otMemoDictItem, {{MEMODICTITEM_DICTID, "1"}, {MEMODICTITEM_VALUE, "Thank you"}});
  for (const auto& params : {Strings{}, Strings{"1"}}) {
    const TSelectRequest request = Select(1, params);
    EXPECT_EQ(request.ColumnIds, (Strings{"171", "172", "173"}));
    // The types follow the declared columns: 3 for the two unsigned ids, 10 for the entry's text.
    EXPECT_EQ(request.ColumnTypes, (Strings{"3", "3", "10"}));
    EXPECT_EQ(request.Captions.at(2), Queries::ColumnCaption(Queries::TCaptionMode::Key, "MEMODICTITEM_VALUE"));
    EXPECT_EQ(request.Values, (Strings{Id(a), "2", "Paid in cash", Id(b), "1", "Thank you"}));
  }
}

// Both selects share one column table whose conditions test the select id, so the table letter
// appears in 21 alone, and the rate with its date in 22 alone.
TEST_F(ReferenceSelectsTest, CurrenciesWithTheirTableOrTheirRate) {
  const uint32_t eur = StoreFlat(otCurrency, {{CURRENCY_NAME_PL, "euro"},
                                              {CURRENCY_NAME_EN, "Euro"},
                                              {CURRENCY_ISO, "EUR"},
                                              {CURRENCY_NBP_TABLE, "A"},
                                              {CURRENCY_CURRENT_RATE, "4.1234"},
                                              {CURRENCY_RATE_DATE, "2024-03-04"}});
  // Names, rate and rate date stay unset here, to show what is written for a property without a
  // value.
  const uint32_t usd = StoreFlat(otCurrency, {{CURRENCY_ISO, "USD"}, {CURRENCY_NBP_TABLE, "B"}});
  const TSelectRequest tables = Select(21);
  EXPECT_EQ(tables.ColumnIds, (Strings{"321", "322", "325", "326", "328"}));
  // The caption key is CURRENCY_TABLE, although the property behind the column is
  // CURRENCY_NBP_TABLE.
  EXPECT_EQ(tables.Captions.back(), Queries::ColumnCaption(Queries::TCaptionMode::Key, "CURRENCY_TABLE"));
  EXPECT_EQ(tables.Values, (Strings{Id(eur), "euro", "Euro", "EUR", "A", Id(usd), "", "", "USD", "B"}));
  const TSelectRequest rates = Select(22);
  EXPECT_EQ(rates.ColumnIds, (Strings{"321", "322", "325", "326", "330", "331"}));
  EXPECT_EQ(rates.ColumnTypes, (Strings{"3", "6", "6", "12", "4", "8"}));
  // A rate is written with six decimals, so 4.1234 becomes 4.123400. The currency stored without a
  // rate shows 1.000000, and its unset date shows day zero, 1899-12-30.
  EXPECT_EQ(rates.Values, (Strings{Id(eur), "euro", "Euro", "EUR", "4.123400", "2024-03-04", Id(usd), "", "", "USD",
                                   "1.000000", "1899-12-30"}));
}

// The id is the only declared column, so rates stored without any property are enough.
TEST_F(ReferenceSelectsTest, InterestRateIds) {
  const uint32_t a = StoreFlat(otInterestRate, {});
  const uint32_t b = StoreFlat(otInterestRate, {});
  const TSelectRequest request = Select(95);
  EXPECT_EQ(request.ColumnIds, Strings{"2051"});
  EXPECT_EQ(request.Values, (Strings{Id(a), Id(b)}));
}

TEST_F(ReferenceSelectsTest, InvoiceCyclesTakeTheCurrencyOfTheirKindsTemplate) {
  // Must be the first currency stored: the definition without a template falls back to currency 1,
  // and the test expects that to read PLN.
  StoreFlat(otCurrency, {{CURRENCY_ISO, "PLN"}});
  const uint32_t eur = StoreFlat(otCurrency, {{CURRENCY_ISO, "EUR"}});
  ResetCachedTables();
  TInvoiceCycle receipts;
  receipts.Description.SetValue("Monthly receipt");
  receipts.DocumentType.SetValue(ToNumber(dkReceipt));
  // The two templates get different currencies, so reading the wrong one shows up: the kind is a
  // receipt, hence EUR, while the regular invoice template would give PLN.
  receipts.Receipt()->Data()->BaseCurrency.SetValue(eur);
  receipts.RegularInvoice()->Data()->BaseCurrency.SetValue(1);
  receipts.Assignments()->AddNew();
  receipts.Assignments()->AddNew();
  // The select fills its own copy from the store, so templates and assignments must be stored with
  // the definition to be seen.
  Dbstorage::DBStorage().InsertTree(receipts);
  TInvoiceCycle unset; // kind 0: no template
  unset.Description.SetValue("Draft");
  // This template holds EUR too, but kind 0 does not choose it, so the row must still show the
  // fallback PLN.
  unset.Receipt()->Data()->BaseCurrency.SetValue(eur);
  Dbstorage::DBStorage().InsertTree(unset);
  const TSelectRequest request = Select(74);
  EXPECT_EQ(request.ColumnIds, (Strings{"1421", "1422", "1426", "1427", "1428"}));
  // Two rows of five columns. An assertion, since the indexes below reach up to 9.
  ASSERT_EQ(request.Values.size(), 10u);
  EXPECT_EQ(request.Values[0], Id(receipts.Id()));
  EXPECT_EQ(request.Values[1], "Monthly receipt");
  EXPECT_EQ(request.Values[2], Dbstorage::DBStorage().DocumentTypeCaption(dkReceipt));
  // Without this check the comparison above would also pass if both captions were empty.
  EXPECT_FALSE(request.Values[2].empty());
  EXPECT_EQ((Views{request.Values[3], request.Values[4]}), (Views{"EUR", "2"}));
  // The second row starts at index 5, so 8 and 9 are its currency and customer count.
  EXPECT_EQ((Views{request.Values[8], request.Values[9]}), (Views{"PLN", "0"}));
}

// Works on bare data parts without their documents, because select 36 reads the stored headers
// directly.
class DocumentNumbersTest : public tvx::queries::testing::SelectTest {
protected:
  static uint32_t StoreHeader(TDocumentKind kind, const std::string& number, const std::string& issued = "2024-03-01",
                              bool duplicate = false) {
    return StoreFlat(otBasicDocumentData, {{BASICDOCUMENTDATA_DOCUMENT_TYPE, std::to_string(ToNumber(kind))},
                                           {BASICDOCUMENTDATA_SERIAL_NO, number},
                                           {BASICDOCUMENTDATA_DATE_OF_ISSUE, issued},
                                           {BASICDOCUMENTDATA_DUPLICATE, duplicate ? "1" : "0"}});
  }
  // The data part ids of the rows.
  static Strings Rows(const Strings& params) {
    const TSelectRequest request = Select(36, params);
    // Select 36 is registered as declaring no columns, so its rows come as a flat run of values.
    EXPECT_TRUE(request.ColumnIds.empty());
    Strings ids;
    // A row is four values: object type, data part id, kind and number. The ids therefore sit at
    // 1, 5, 9 and so on.
    for (std::size_t i = 1; i < request.Values.size(); i += 4) ids.emplace_back(request.Values[i]);
    return ids;
  }
};

// The kinds stored here are numbered 1, 11, 22 and 6, in the order a, b, c, e.
TEST_F(DocumentNumbersTest, KindsAndDatesByTheExactCountOfParameters) {
  const std::string a = Id(StoreHeader(dkVatInvoice, "A", "2024-01-10"));
  const std::string b = Id(StoreHeader(dkCashInSlip, "B", "2024-02-10"));
  const std::string c = Id(StoreHeader(dkFiscalReceipt, "C", "2024-03-10"));
  const std::string e = Id(StoreHeader(dkProFormaInvoice, "E", "2023-12-31"));
  // Its number and day would qualify, yet it appears in no expected list: TakesKind refuses what
  // is not a document kind even when no kinds are given.
  StoreHeader(DocumentKindOf(24), "D", "2024-03-10");
  const Strings all{a, b, c, e};
  // With three parameters both tests apply: "1;22" admits a and c, but the period ending
  // 2024-02-28 drops c of 10 March. Both ends of a period count, so a, issued on its first day,
  // stays. With an empty end the kinds still apply, which is why "6;11" keeps e of 2023.
  struct Case {
    Strings params;
    Strings rows;
  } cases[] = {
      {{}, all},
      {{"1;5;99"}, {a}},
      {{"11;22"}, {b, c}},
      {{""}, {}}, // an empty list lists no kind
      {{"2024-02-01", "2024-03-10"}, {b, c}},
      {{"2024-01-01", ""}, all}, // one empty bound: every date
      {{"", "2024-01-01"}, all},
      {{"1;22", "2024-01-10", "2024-02-28"}, {a}},
      {{"6;11", "2024-01-01", ""}, {b, e}},
      {{"11", "2024-01-01", "2024-01-31", "x"}, all}, // four parameters are all ignored
  };
  for (const Case& k : cases) {
    std::string label;
    // Brackets make an empty parameter visible: a first day without a last one reads
    // [2024-01-01][].
    for (const std::string& p : k.params) label += "[" + p + "]";
    EXPECT_EQ(Rows(k.params), k.rows) << label;
  }
}

TEST_F(DocumentNumbersTest, RowsHoldTheClassKindAndNumberAndSkipDuplicatesAndBlankNumbers) {
  const uint32_t kept = StoreHeader(dkVatInvoice, "FV/1");
  StoreHeader(dkVatInvoice, " \t", "2024-03-01");
  StoreHeader(dkVatInvoice, "", "2024-03-01");
  // Same number as the kept invoice, so only the duplicate mark can exclude it.
  StoreHeader(dkVatInvoice, "FV/1", "2024-03-01", /*duplicate=*/true);
  // This kind maps to object type 0, and the row is still listed with that 0 in front.
  const uint32_t noClass = StoreHeader(dkFiscalReceipt, "PAR/1");
  EXPECT_EQ(Select(36).Values, (Strings{std::to_string(ToNumber(DocumentKindToObjectType(dkVatInvoice))), Id(kept), "1",
                                        "FV/1", "0", Id(noClass), "22", "PAR/1"}));
}

} // namespace
