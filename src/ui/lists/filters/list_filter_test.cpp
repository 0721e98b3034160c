// Tests of the filter match rule, the distinct values of a column and the value dictionary.
#include "ui/lists/filters/list_filter.h"

#include "core/objects/property_index.h"
#include "ui/lists/filters/multifilter_panel.h"
#include "ui/lists/filters/testing/fixed_panel.h"
#include "ui/lists/filters/testing/result_builder.h"

#include <gtest/gtest.h>

using namespace tvx::lists::testing;

namespace {

// Ticks exactly the given values of a header filter over the values a, b, c, d.
void TickOnly(TListHeaderMultifilter& panel, const std::vector<std::string>& ticked) {
  // A dictionary that is already filled carries its marks over here, but the loop below overwrites
  // the mark of every item, so the earlier state does not matter.
  panel.FillValues({"a", "b", "c", "d"});
  TMultifilterDict& dict = panel.Dictionary();
  for (uint32_t i = 0; i < dict.Count(); ++i)
    dict.At(i)->FChecked = std::find(ticked.begin(), ticked.end(), dict.At(i)->FValue) != ticked.end();
  // The counts and checked lists answer from the last index, so marks written directly into the
  // items stay unseen until this call.
  dict.RebuildIndex();
}

// Runs each case through a filter and panel of its own, so no choice leaks from one case to the
// next; only the result is shared, and it gains one row per case.
TEST(ListFilter, MatchesByKindAndPanelValues) {
  TSelectResult result;
  SetColumns(result, {{1, ctVarchar, "Name"}, {2, ctDate, "Date"}});
  struct TCase {
    const char* name;
    int32_t kind;
    uint32_t column; // 0: a column the result does not have
    // For a range these are its two bounds, accepted in either order: 2024-03-31 given first still
    // matches as the last day, and both end days belong to the range.
    std::vector<std::string> values;
    std::vector<std::string> excluded;
    // With exclusion on, the new value e passes when a, b, c are chosen and only d is excluded,
    // but is hidden when only a is chosen and three values are excluded.
    bool canExclude;
    // A partial value may sit anywhere in the text and in either letter case: OD is found in the
    // last word of the row text. An empty one matches nothing.
    bool partial;
    std::string rowText;
    // The shown text counts for the text column, where "shown" finds "Shown", but not for the date
    // column, where 05.03.2024 does not find the stored 2024-03-05.
    std::string rowDisplay;
    bool expected;
  } cases[] = {
      {"unknown column", fkText, 99, {"x"}, {}, false, false, "y", "", true},
      {"date by stored text", fkText, 2, {"2024-03-05"}, {}, false, false, "2024-03-05", "05.03.2024", true},
      {"date not by display", fkText, 2, {"05.03.2024"}, {}, false, false, "2024-03-05", "05.03.2024", false},
      {"text by display", fkText, 1, {"shown"}, {}, false, false, "stored", "Shown", true},
      {"case ignored", fkText, 1, {"ŁÓDŹ"}, {}, false, false, "łódź", "", true},
      {"range first day", fkDateRange, 2, {"2024-03-01", "2024-03-31"}, {}, false, false, "2024-03-01", "", true},
      {"range last day", fkDateRange, 2, {"2024-03-31", "2024-03-01"}, {}, false, false, "2024-03-31", "", true},
      {"range day before", fkDateRange, 2, {"2024-03-01", "2024-03-31"}, {}, false, false, "2024-02-29", "", false},
      {"range day after", fkDateRange, 2, {"2024-03-31", "2024-03-01"}, {}, false, false, "2024-04-01", "", false},
      {"range unset, dated row", fkDateRange, 2, {"", ""}, {}, false, false, "2024-03-05", "", false},
      {"range unset, no date", fkDateRange, 2, {"", ""}, {}, false, false, "", "", true},
      {"range unset, short text", fkDateRange, 2, {"", ""}, {}, false, false, "2024-03", "", true},
      {"other range kind", 21, 2, {"2024-03-01", "2024-03-31"}, {}, false, false, "2024-03-05", "", false},
      {"exclusion passes new", fkText, 1, {"a", "b", "c"}, {"d"}, true, false, "e", "", true},
      {"exclusion hides excluded", fkText, 1, {"a", "b", "c"}, {"D"}, true, false, "d", "", false},
      {"positive hides new", fkText, 1, {"a"}, {"b", "c", "d"}, true, false, "e", "", false},
      {"all excluded", fkText, 1, {}, {"a", "b"}, true, false, "a", "", false},
      {"partial anywhere", fkText, 1, {"OD"}, {}, false, true, "Łódź Kod", "", true},
      {"empty partial value", fkText, 1, {""}, {}, false, true, "anything", "", false},
      {"integer", fkInteger, 1, {"007"}, {}, false, false, "7", "", true},
      {"boolean", fkBoolean, 1, {"2"}, {}, false, false, "1", "", true},
      {"float", fkFloat, 1, {"1.50"}, {}, false, false, "1.5", "", true},
  };
  for (const TCase& c : cases) {
    TFixedPanel panel;
    panel.Values = c.values;
    panel.Excluded = c.excluded;
    panel.FCanExclude = c.canExclude;
    panel.FPartialMatch = c.partial;
    TListFilter filter;
    filter.FPanel = &panel;
    filter.FKind = c.kind;
    filter.FColumnId = c.column;
    filter.FColumnIndex = result.IndexOfColumn(c.column);
    // Column 99 is not in the result, so its row text y goes to place 0; the row passes although y
    // differs from x, because a filter without a column hides nothing.
    const uint32_t at = filter.FColumnIndex == 1 ? 1 : 0;
    std::vector<std::string> values(2);
    values[at] = c.rowText;
    TSelectRecord* row = AddRow(result, values);
    row->FieldAt(at)->SetDisplay(c.rowDisplay);
    EXPECT_EQ(filter.Matches(*row), c.expected) << c.name;
  }
}

// Checks that matching by record and matching by row position give the same answer after the row
// values are noted. Row "B" matches the ticked b, while " a " fails when only a is ticked, so case
// is folded but spaces are kept.
TEST(ListFilter, ValueDictionaryAnswersLikeTheValueLists) {
  TSelectResult result;
  SetColumns(result, {{1, ctVarchar, "Name"}});
  AddRows(result, {{"a"}, {"B"}, {"e"}, {" a "}, {""}});
  struct TCase {
    std::vector<std::string> ticked;
    std::vector<bool> expected; // a, B, e, " a ", ""
  } cases[] = {
      {{"a", "b", "c"}, {true, true, true, true, true}}, // d excluded: values outside it pass
      {{"a"}, {true, false, false, false, false}},       // a chosen: new values are hidden
      {{}, {false, false, false, false, false}},
  };
  for (const TCase& c : cases) {
    TListHeaderMultifilter panel;
    TListFilter filter;
    filter.FPanel = &panel;
    filter.FColumnId = 1;
    filter.FColumnIndex = 0;
    panel.FFilter = &filter;
    TickOnly(panel, c.ticked);
    // Comes after TickOnly, whose fill replaces the dictionary items and raises its generation, so
    // the rows are noted against the values the loop then matches.
    filter.NoteRowValues(result);
    for (uint32_t r = 0; r < result.RecordCount(); ++r) {
      EXPECT_EQ(filter.Matches(*result.RecordAt(r)), c.expected[r]) << r;
      EXPECT_EQ(filter.MatchesAt(*result.RecordAt(r), r), c.expected[r]) << r;
    }
  }
}

TEST(ListFilter, DistinctValuesAreSortedAndFoldedOnce) {
  TSelectResult result;
  SetColumns(result, {{1, ctVarchar, "Text"}, {2, ctDate, "Date"}, {3, ctInteger, "Number"}});
  AddRows(result, {{"b", "2024-03-05", "9"}, {"A", "2023-12-31", "10"}, {"a", "2024-03-05", "9"}, {"", "", "10"}});
  // Only the first of the two rows with 2024-03-05 gets a display text; the date list below still
  // holds that day once, in its stored form.
  result.RecordAt(0)->FieldAt(1)->SetDisplay("05.03.2024");
  TListHeaderMultifilter panel;
  // The old entry shows that the call replaces the list instead of adding to it.
  std::vector<std::string> list{"stale"};
  panel.GetDistinctValues(result, 1, list);
  EXPECT_EQ(list, (std::vector<std::string>{"", "A", "b"})); // the form met first in result order
  panel.GetDistinctValues(result, 2, list);
  EXPECT_EQ(list, (std::vector<std::string>{"", "2023-12-31", "2024-03-05"}));
  panel.GetDistinctValues(result, 3, list);
  // Numbers are sorted as text here, so "10" comes before "9".
  EXPECT_EQ(list, (std::vector<std::string>{"10", "9"}));
  // The result has no column 4, and the two numbers left from the call before must go.
  panel.GetDistinctValues(result, 4, list);
  EXPECT_TRUE(list.empty());

  TDistinctValues values;
  // Takes the place of the column, 0, where GetDistinctValues above takes its id, 1.
  CollectDistinctValues(result, 0, /*raw=*/false, values);
  // One entry per row, giving the place of its value in the sorted list "", A, b: the first row,
  // b, is 2, A and a share 1, and the empty text is 0.
  EXPECT_EQ(values.RowValues, (std::vector<uint32_t>{2, 1, 1, 0}));
}

TEST(MultifilterDict, FillKeepsMarksAndGivesNewValuesTheMajorityMark) {
  TListHeaderMultifilter header;
  // The dictionary is empty before this fill, so the default applies and all three values arrive
  // ticked.
  header.FillValues({"a", "b", "c"});
  EXPECT_FALSE(header.IsActive());
  int glyph = -1;
  header.OnGlyphChanged = [&glyph](bool active) { glyph = active ? 1 : 0; };
  // Writes the mark only; IsActive counts unticked values from the index, so the header turns
  // active when PickerAccepted rebuilds it.
  header.Dictionary().FindItem("b")->FChecked = false;
  header.PickerAccepted();
  EXPECT_TRUE(header.IsActive());
  EXPECT_EQ(glyph, 1);
  header.FillValues({"a", "b", "c", "d"}); // two of three were ticked: d arrives ticked
  EXPECT_TRUE(header.Dictionary().FindItem("d")->FChecked);
  EXPECT_FALSE(header.Dictionary().FindItem("B")->FChecked);

  TickOnly(header, {"a"});
  // With n = 4 and k = 1 the ticked side is the smaller one, so Fill remembers a and gives the
  // rest, e included, no tick.
  header.FillValues({"a", "b", "c", "d", "e"}); // one of four was ticked: e arrives unticked
  EXPECT_FALSE(header.Dictionary().FindItem("e")->FChecked);
  EXPECT_EQ(header.GetValueCount(), 1);
  EXPECT_EQ(header.GetValue(0), "a");
  EXPECT_EQ(header.Dictionary().At(0)->FCaption, "a");
  header.FillValues({""});
  EXPECT_EQ(header.Dictionary().At(0)->FCaption, "(pusty)");
}

// Traces the mark of the unsaved values: two of ten saved as ticked leave the other eight
// unticked, two saved as unticked leave eight ticked, and none saved as unticked ticks all ten.
TEST(MultifilterDict, LoadCheckedSetsSavedAndMajorityMarks) {
  const std::vector<std::string> ten{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  struct TCase {
    std::vector<std::string> saved;
    uint32_t rows;
    bool positive;
    std::string expectedTicked; // one letter per ticked value; "-" when unchanged
  } cases[] = {
      {{"A", "b"}, 10, true, "ab"},
      {{"a", "b"}, 10, false, "cdefghij"},
      {{"a", "b", "c"}, 2, true, "-"},
      {{}, 10, false, "abcdefghij"},
  };
  for (const TCase& c : cases) {
    TListHeaderMultifilter header;
    header.FillValues(ten);
    // Unticks j so that an untouched dictionary reads abcdefghi and can be told from one with
    // everything ticked; the case with three saved values but two rows relies on it.
    header.Dictionary().At(9)->FChecked = false;
    header.Dictionary().RebuildIndex();
    header.LoadValues(c.saved, c.rows, c.positive);
    std::string ticked;
    for (int i = 0; i < header.GetValueCount(); ++i) ticked += header.GetValue(i);
    EXPECT_EQ(ticked, c.expectedTicked == "-" ? "abcdefghi" : c.expectedTicked) << c.rows;
  }
}

} // namespace
