// The inventory documents list's rules alone: the select, columns and caption of each kind, the
// actions the selected rows' kinds allow, and the deletion row by row that fails halfway.
#include "features/inventory/rules/inventory_list_rules.h"

#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"
#include "core/objects/testing/recording_server.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::inventory;

namespace {

// Checks the list's rules without a window: two tests walk tables of kinds and expected results,
// and the third runs the deletion against a recording server that refuses one request. The tables
// spell out select numbers, column counts and caption keys as literals, so a change to a mapping
// in the rules has to be repeated here.
TEST(InventoryListRules, EachKindHasItsSelectColumnsAndCaption) {
  const struct {
    TDocumentKind Kind;
    uint32_t Select;
    std::size_t Columns;
    const char* Caption;
  } cases[] = {{dkNone, 82, 5, "Caption"},
               {dkGoodsDispatchedNote, 83, 9, "CaptionGDN"},
               {dkGoodsDispatchedNoteCorrection, 85, 9, "CaptionGDNCrt"},
               {dkGoodsReceivedNote, 84, 5, "CaptionGRN"},
               {dkGoodsReceivedNoteCorrection, 86, 5, "CaptionGRNCrt"}};
  for (const auto& c : cases) {
    EXPECT_EQ(InventoryListSelect(c.Kind), c.Select) << c.Kind;
    const std::vector<double>& widths = InventoryListWidths(c.Kind);
    EXPECT_EQ(widths.size(), c.Columns) << c.Kind;
    double sum = 0;
    for (const double w : widths) sum += w;
    // The shares are decimal fractions that binary doubles hold only approximately, so their sum
    // is compared with a tolerance.
    EXPECT_NEAR(sum, 1.0, 1e-9) << c.Kind;
    EXPECT_STREQ(InventoryListCaptionKey(c.Kind), c.Caption);
  }
}

TEST(InventoryListRules, ActionsFollowTheSelectedRowsKinds) {
  const struct {
    std::vector<uint32_t> Kinds;
    bool Clone, Correct, Draw, Print;
  } cases[] = {
      {{}, false, false, false, false},      {{18}, true, true, true, true},
      {{19}, true, false, true, true},       {{20}, true, true, false, true},
      {{21}, true, false, false, true},      {{18, 19}, false, false, true, true},
      {{18, 20}, false, false, false, true}, {{20, 21}, false, false, false, true},
  };
  for (const auto& c : cases) {
    std::vector<TDocumentKind> kinds;
    // The table holds plain numbers, which become kinds here before the rule sees them.
    for (uint32_t number : c.Kinds) kinds.push_back(DocumentKindOf(number));
    const TInventoryListActions a = InventoryListActions(kinds);
    // Labels a failed expectation with the row's kinds, since the loop alone would not tell which
    // row broke.
    const std::string what = ::testing::PrintToString(c.Kinds);
    EXPECT_EQ(a.Clone, c.Clone) << what;
    EXPECT_EQ(a.Correct, c.Correct) << what;
    EXPECT_EQ(a.Draw, c.Draw) << what;
    EXPECT_EQ(a.Print, c.Print) << what;
  }
}

TEST(InventoryListRules, AFailureAtTheSecondOfThreeKeepsTheFirstDeletedAndStillReloads) {
  // The recording server puts back the store's server of the other tests when it goes.
  tvx::objects::testing::TRecordingServer server;
  // The request's text is the note's id, so only the second note is refused; the first and third
  // would pass.
  server.OnText = [](const tvx::objects::testing::TSeenRequest& seen) {
    if (seen.Text == "2") throw std::runtime_error("refused");
  };
  int afterwards = 0;
  EXPECT_THROW(DeleteListedNotes({{otGoodsDispatchedNote, 1}, {otGoodsReceivedNote, 2}, {otGoodsDispatchedNote, 3}},
                                 [&afterwards] { ++afterwards; }),
               std::runtime_error);
  // Exactly one call is expected, which catches a skipped callback as well as one run for each
  // note.
  EXPECT_EQ(afterwards, 1) << "the list reloads and the file is written after a failure too";
  std::vector<std::string> asked;
  for (const auto& seen : server.Seen) asked.push_back(seen.Text);
  // The refused request is recorded too, so "2" appears; the missing "3" proves that the loop
  // stopped at the failure.
  EXPECT_EQ(asked, (std::vector<std::string>{"1", "2"}));
}

} // namespace
