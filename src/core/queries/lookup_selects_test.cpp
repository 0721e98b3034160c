// Tests of the child-record lookups and of the payments of one document.
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_columns.h"
#include "core/queries/testing/select_test_store.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tvx::queries::testing::SelectTest;

namespace {

using Strings = std::vector<std::string>;
using LookupTest = SelectTest;

// Stores flat records through the shared fixture, runs selects by number and compares the columns,
// values and captions they answer with. The cases cover the order of the ids, the reading of the
// owner parameter, missing parameters, payments matched by id and type, and captions. Some
// expected ids are literal and rely on a table numbering its records from 1 as they are stored, so
// an extra record stored earlier in such a test shifts them.
TEST_F(LookupTest, ChildrenComeInTheOrderTheIndexFiledThem) {
  for (int i = 0; i < 39; ++i) StoreFlat(otRegInvoiceRecord, {{REGINVOICERECORD_INVOICE_DATA, "1"}});
  const uint32_t a = StoreFlat(otRegInvoiceRecord, {{REGINVOICERECORD_INVOICE_DATA, "17"}});
  const uint32_t b = StoreFlat(otRegInvoiceRecord, {{REGINVOICERECORD_INVOICE_DATA, "17"}});
  const uint32_t c = StoreFlat(otRegInvoiceRecord, {{REGINVOICERECORD_INVOICE_DATA, "99"}});
  ASSERT_EQ(a, 40u);
  // Moved away and back, 40 is filed after 41; 42 comes last.
  UpdateFlat(otRegInvoiceRecord, a, {{REGINVOICERECORD_INVOICE_DATA, "5"}});
  UpdateFlat(otRegInvoiceRecord, a, {{REGINVOICERECORD_INVOICE_DATA, "17"}});
  UpdateFlat(otRegInvoiceRecord, c, {{REGINVOICERECORD_INVOICE_DATA, "17"}});
  const TSelectRequest request = Select(20, {"17"});
  EXPECT_EQ(request.ColumnIds, Strings{"211"});
  EXPECT_EQ(request.ColumnTypes, Strings{"3"});
  EXPECT_EQ(request.Values, (Strings{"41", "40", "42"}));
  (void)b;
}

TEST_F(LookupTest, KeyReadingOfTheParameter) {
  // Filed under owner 0, so that parameters read as 0, the empty text and "abc", give a visible
  // row. Without it they would look the same as an owner with no records.
  const uint32_t orphan = StoreFlat(otReceiptRecord, {{RECEIPTRECORD_DATA, "0"}});
  // This record has id 2 and is the one "1x2" finds: the letter is skipped and the parameter reads
  // as 12.
  StoreFlat(otReceiptRecord, {{RECEIPTRECORD_DATA, "12"}});
  const struct {
    const char* param;
    Strings values;
  } cases[] = {{"", {std::to_string(orphan)}},
               {"abc", {std::to_string(orphan)}},
               {"-1", {}},
               {"1x2", {"2"}},
               {"4294967295", {}}};
  for (const auto& c : cases) EXPECT_EQ(Select(37, {c.param}).Values, c.values) << c.param;
}

TEST_F(LookupTest, EveryLookupWithoutItsParameterFailsWithInvalidRequest) {
  for (uint32_t id : {20u, 37u, 41u, 42u, 43u, 45u, 56u, 57u, 66u, 68u, 73u, 75u, 79u, 81u, 87u, 92u, 96u, 102u, 65u}) {
    TSelectRequest request;
    EXPECT_EQ(FailureOf(id, {}, &request), ERROR_INVALID_REQUEST) << id;
    // Holds the runners to reading their parameters before they declare a column.
    EXPECT_TRUE(request.ColumnIds.empty()) << id;
  }
  // The payments select needs the document type too, so the id alone is not enough.
  EXPECT_EQ(FailureOf(65, {"5"}), ERROR_INVALID_REQUEST);
}

TEST_F(LookupTest, PaymentsOfOneDocumentByItsIdAndType) {
  auto payment = [](const char* document, const char* type) {
    return StoreFlat(otPayment, {{PAYMENT_DOCUMENT_ID, document}, {PAYMENT_DOCUMENT_TYPE, type}});
  };
  const uint32_t first = payment("5", "22");
  payment("5", "65"); // the interest note part with the same id
  payment("6", "22");
  const uint32_t second = payment("5", "22");
  payment("5", "71");
  EXPECT_EQ(Select(65, {"5", "22"}).Values, (Strings{std::to_string(first), std::to_string(second)}));
  // Four payments share document id 5, and only one has type 65, so a lookup that ignored the type
  // would fail here.
  EXPECT_EQ(Select(65, {"5", "65"}).Values.size(), 1u);
  EXPECT_TRUE(Select(65, {"7", "22"}).Values.empty());
  EXPECT_EQ(Select(65, {"5", "22"}).ColumnIds, Strings{"1191"});
}

TEST_F(LookupTest, CaptionsAreLookedUpOnlyWhereTheMemberSaysSo) {
  // Gives texts to just the two keys that the lookup table names; the other selects must still
  // answer with an empty caption.
  ASSERT_TRUE(GTL_LoadShellMem("[HEAD]\nName=t\n[DBALIASES]\nPAYMENTRECEIPT_ID=Slip\nREMITTANCEFORM_ID=Form\n"));
  const struct {
    uint32_t id;
    const char* caption;
  } cases[] = {{56, "Slip"}, {57, "Form"}, {20, ""}, {65, ""}, {92, ""},
               {79, ""},     {81, ""},     {87, ""}, {96, ""}, {102, ""}};
  // The second parameter is there for select 65; the other lookups read only the first.
  for (const auto& c : cases) EXPECT_EQ(Select(c.id, {"1", "22"}).Captions, Strings{c.caption}) << c.id;
}

} // namespace
