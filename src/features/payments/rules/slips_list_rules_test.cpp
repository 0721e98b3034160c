// The payment documents list's rules: the select, row type and caption of each kind filter, the
// columns' widths, and the delete that fails halfway.
#include "features/payments/rules/slips_list_rules.h"

#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"
#include "core/objects/testing/recording_server.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::paymentdocs;

namespace {

TEST(SlipsListDelete, AFailureAtTheSecondOfThreeKeepsTheFirstDeletedAndStillReloads) {
  tvx::objects::testing::TRecordingServer server;
  // The request's text is the document's id, so only the second delete is refused.
  server.OnText = [](const tvx::objects::testing::TSeenRequest& seen) {
    if (seen.Text == "2") throw std::runtime_error("refused");
  };
  int afterwards = 0;
  EXPECT_THROW(DeleteListedDocuments({{ObjectTypeOf(52), 1, DocumentKindOf(11), 0, "KP/1"},
                                      {ObjectTypeOf(51), 2, DocumentKindOf(13), 0, ""},
                                      {ObjectTypeOf(52), 3, DocumentKindOf(12), 0, "KW/1"}},
                                     [&afterwards] { ++afterwards; }),
               std::runtime_error);
  // The callback ran exactly once although the delete threw.
  EXPECT_EQ(afterwards, 1);
  std::vector<std::string> asked;
  for (const auto& seen : server.Seen) asked.push_back(seen.Text);
  // The refused request was sent and recorded, while "3" is missing: the run stopped at the
  // failure.
  EXPECT_EQ(asked, (std::vector<std::string>{"1", "2"}));
}

// The expected selects and types are written as plain numbers, so a changed constant fails here.
// Kind 99 has no case of its own and must behave like dkNone, the list of all documents.
TEST(SlipsListQueries, EachKindHasItsSelectAndRowType) {
  const struct {
    TDocumentKind Kind;
    uint32_t Select;
    TObjectType Type;
    const char* Caption;
  } cases[] = {{dkNone, 61, ObjectTypeOf(0), "Caption"},
               {dkCashInSlip, 58, ObjectTypeOf(52), "CaptionKP"},
               {dkCashOutSlip, 59, ObjectTypeOf(52), "CaptionKW"},
               {dkRemittanceForm, 60, ObjectTypeOf(51), "CaptionRemittance"},
               {DocumentKindOf(99), 61, ObjectTypeOf(0), "Caption"}};
  for (const auto& c : cases) {
    EXPECT_EQ(SlipsListQuery(c.Kind).SelectId, c.Select) << c.Kind;
    EXPECT_EQ(SlipsListQuery(c.Kind).ObjectType, c.Type) << c.Kind;
    EXPECT_STREQ(SlipsListCaptionKey(c.Kind), c.Caption);
  }
  double total = 0;
  for (const double width : SlipsListColumnWidths()) total += width;
  // The widths are quotients of floating-point numbers, so their sum is compared with a tolerance.
  EXPECT_NEAR(total, 1.0, 1e-9);
  // One width for each shown column; a column added to the table changes this count.
  EXPECT_EQ(SlipsListColumnWidths().size(), 9u);
}

} // namespace
