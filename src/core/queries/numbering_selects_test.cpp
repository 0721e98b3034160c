// Tests of the next-number and last-number selects.
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/select_test_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tvx::queries::testing::SelectTest;

namespace {

using Strings = std::vector<std::string>;

// Runs selects 39 and 38 directly on a store of document headers and checks the values they
// append. Next asks with a fixed date, 5 March 2024, so the expanded templates are known in
// advance. Numbers pile up within a test, so each expectation depends on what was stored before
// it.
class NumberingTest : public SelectTest {
protected:
  static uint32_t StoreNumber(const std::string& number, uint32_t kind = 1) {
    return StoreFlat(otBasicDocumentData,
                     {{BASICDOCUMENTDATA_SERIAL_NO, number}, {BASICDOCUMENTDATA_DOCUMENT_TYPE, std::to_string(kind)}});
  }
  // A select that appends no value gives an empty list here, not a list with an empty text.
  static Strings Next(const std::string& prefix, const std::string& suffix, const std::string& width = "4",
                      const std::string& kind = "1") {
    return Select(39, {kind, "2024-03-05", prefix, suffix, width}).Values.ToStrings();
  }
};

TEST_F(NumberingTest, NextNumberCountsOnFromTheNumbersOfTheTemplatesForm) {
  EXPECT_EQ(Next("INV/", "/#MM#/#YYYY#"), Strings{"INV/0001/03/2024"});
  // Only 7 and 12 count, so the next is 13. The others have another month, another prefix, a
  // letter in the counter or nothing but spaces.
  for (const char* number :
       {"INV/0007/03/2024", "INV/12/03/2024", "INV/0003/02/2024", "PAR/0020/03/2024", "INV/A12/03/2024", "   "})
    StoreNumber(number);
  EXPECT_EQ(Next("INV/", "/#MM#/#YYYY#"), Strings{"INV/0013/03/2024"});
  // Every kind's numbers of the form count; the kind only has to have a class.
  StoreNumber("INV/0030/03/2024", 7);
  // The 30 stored under kind 7 is continued for kind 5.
  EXPECT_EQ(Next("INV/", "/#MM#/#YYYY#", "4", "5"), Strings{"INV/0031/03/2024"});
}

TEST_F(NumberingTest, TemplateCodesAndCounterWidth) {
  // Nothing stands between prefix and suffix here, so there is no counter to read and numbering
  // starts at 1.
  StoreNumber("INV//03/2024");
  EXPECT_EQ(Next("INV/", "/#MM#/#YYYY#"), Strings{"INV/0001/03/2024"});
  StoreNumber("R123");
  // The width is a minimum: 124 keeps its three digits at width 2, and -3 is clamped to 0.
  EXPECT_EQ(Next("R", "", "2"), Strings{"R124"});
  EXPECT_EQ(Next("R", "", "-3"), Strings{"R124"});
  // A width beyond any document number is cut to 255 digits.
  EXPECT_EQ(Next("R", "", "2147483647"), Strings{"R" + std::string(252, '0') + "124"});
  EXPECT_EQ(Next("#yyyy#/", "", "0"), Strings{"2024/1"});
  // A counter beyond 32 bits counts on whole instead of wrapping.
  StoreNumber("R4294967296");
  // The stored counter is 2^32. Cut to 32 bits it would be 0, and R123 would lead to R124 again.
  EXPECT_EQ(Next("R", "", "2"), Strings{"R4294967297"});
  EXPECT_EQ(Next("#MM#-#MM#/", "/#d#.#DD#.#rr#", "1"), Strings{"03-03/1/5.05.24"});
}

TEST_F(NumberingTest, KindsWithoutAClassGiveNoValueAndShortRequestsFail) {
  // Without the check of the kind this number would make the answer A2.
  StoreNumber("A1", 22);
  for (const char* kind : {"22", "0", "24"}) EXPECT_TRUE(Next("A", "", "1", kind).empty()) << kind;
  TSelectRequest request;
  // Four parameters are given where five are required, and the request fails before a value is
  // appended.
  EXPECT_EQ(FailureOf(39, {"1", "2024-03-05", "A", ""}, &request), ERROR_INVALID_REQUEST);
  EXPECT_TRUE(request.Values.empty());
  EXPECT_EQ(FailureOf(38, {}), ERROR_INVALID_REQUEST);
  EXPECT_TRUE(Select(38, {"22"}).Values.empty());
}

TEST_F(NumberingTest, LastNumberIsTheKindsLastStoredOneWithANumber) {
  EXPECT_TRUE(Select(38, {"5"}).Values.empty());
  StoreNumber("K/0090", 5);
  StoreNumber("K/0002", 5);
  StoreNumber("F/0100", 1);
  StoreNumber(" ", 5);
  // K/0002 was stored after K/0090, so it is the last one despite the smaller counter; the later
  // blank number is skipped.
  EXPECT_EQ(Select(38, {"5"}).Values, Strings{"K/0002"});
  EXPECT_EQ(Select(38, {"1"}).Values, Strings{"F/0100"});
  EXPECT_TRUE(Select(38, {"7"}).Values.empty());
  const TSelectRequest request = Select(38, {"5"});
  // The numbering selects are registered as declaring no columns, so their result is values alone.
  EXPECT_TRUE(request.ColumnIds.empty() && request.Captions.empty() && request.ColumnTypes.empty());
}

} // namespace
