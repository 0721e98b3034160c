// Tests of the result frame's row logic: texts, sorting, selection, filter groups, the filter
// state, sums and column widths.
#include "ui/lists/base/result_rows.h"

#include "core/base/locale_conv.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "core/translation/testing/language_fixture.h"
#include "core/translation/translation.h"
#include "ui/lists/filters/testing/fixed_panel.h"
#include "ui/lists/filters/testing/result_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

using namespace tvx::lists::testing;

namespace {

constexpr uint32_t kId = 1, kName = 2, kAmount = 3, kDate = 4, kNote = 5;

// A query over rows kept by the test; each run copies them in, ordered by the order column.
class TTestQuery : public TSelectQuery {
public:
  void Run(int) override {
    ++Runs;
    SetColumns(FResult, {{kId, ctInteger, "Id"},
                         {kName, ctVarchar, "Name"},
                         {kAmount, ctCurrency, "Amount"},
                         {kDate, ctDate, "Date"},
                         {kNote, ctText, "Note"}});
    std::vector<std::vector<std::string>> rows = Rows;
    const int32_t column = OrderMode() == 1 ? IndexOfColumnIn(OrderBy()) : -1;
    if (column >= 0)
      std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        return CompareValuesByType(a[column], b[column], static_cast<int>(FResult.ColumnType(column))) < 0;
      });
    // Filled as the select executor's answer is: the values in one buffer the result takes over.
    TSelectRequest answer;
    for (uint32_t c = 0; c < FResult.ColumnCount(); ++c) {
      answer.ColumnIds.push_back(std::to_string(FResult.ColumnSymbol(c)));
      answer.ColumnTypes.push_back(std::to_string(FResult.ColumnType(c)));
      answer.Captions.push_back(FResult.ColumnAlias(c));
    }
    for (const auto& r : rows)
      for (const std::string& value : r) answer.Values.push_back(value);
    FResult.Fill(std::move(answer));
  }
  int32_t IndexOfColumnIn(uint32_t id) const { return FResult.IndexOfColumn(id); }

  std::vector<std::vector<std::string>> Rows;
  int Runs = 0;
};

class ResultRows : public ::testing::Test {
protected:
  void SetUp() override {
    SetRegionalSettings(TRegionalSettings{});
    Query.SetOrderMode(0);
    Query.Rows = {{"1", "Łódź", "10.00", "2024-03-05", "a\r\nb"},
                  {"2", "Lublin", "2.50", "", ""},
                  {"3", "ćma", "1.0049", "2023-12-31", ""},
                  {"4", "czapla", "0.0001", "2024-01-01", ""}};
    Rows.FQuery = &Query;
    Rows.FIdColumn = kId;
    Rows.FShowIdColumn = true;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const TSelectRecord* r : Rows.FRows) names.emplace_back(r->FieldAt(1)->Value());
    return names;
  }

  TTestQuery Query;
  TSelectResultRows Rows;
};

TEST_F(ResultRows, SortsLocallyByTypeInThePolishOrder) {
  Rows.FLocalSort = true;
  Rows.Reload(false);
  Rows.SortByColumn(kName);
  EXPECT_EQ(Names(), (std::vector<std::string>{"czapla", "ćma", "Lublin", "Łódź"}));
  Rows.SortByColumn(kName);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Łódź", "Lublin", "ćma", "czapla"}));
  Rows.SortByColumn(kAmount); // another column starts ascending
  EXPECT_TRUE(Rows.FAscending);
  EXPECT_EQ(Names(), (std::vector<std::string>{"czapla", "ćma", "Lublin", "Łódź"}));
  Rows.SortByColumn(kDate);
  EXPECT_EQ(Names().front(), "Lublin"); // no date first
}

TEST_F(ResultRows, KeepsTheSortOrderThroughRefilters) {
  Query.Rows = {{"1", "Łódź", "1", "", ""}, {"2", "lublin", "1", "", ""}, {"3", "Lublin", "1", "", ""},
                {"4", "ćma", "1", "", ""},  {"5", "Lublin", "1", "", ""}, {"6", "czapla", "1", "", ""}};
  Rows.FLocalSort = true;
  TFixedPanel panel;
  panel.Active = false;
  Rows.AttachFilter(kId, fkText, &panel, fgAll);
  Rows.Reload(false);
  Rows.SortByColumn(kName);
  const auto ids = [this] {
    std::vector<std::string> out;
    for (const TSelectRecord* r : Rows.FRows) out.emplace_back(r->FieldAt(0)->Value());
    return out;
  };
  // Equal names keep the order of the result; lower case before upper case.
  EXPECT_EQ(ids(), (std::vector<std::string>{"6", "4", "2", "3", "5", "1"}));
  panel.Values = {"1", "3", "6"};
  panel.Active = true;
  Rows.Refilter();
  EXPECT_EQ(ids(), (std::vector<std::string>{"6", "3", "1"}));
  panel.Active = false;
  Rows.Refilter();
  EXPECT_EQ(ids(), (std::vector<std::string>{"6", "4", "2", "3", "5", "1"}));
  Rows.SortByColumn(kName); // descending: equal names still in the order of the result
  EXPECT_EQ(ids(), (std::vector<std::string>{"1", "3", "5", "2", "4", "6"}));
}

// A reload after a save or after the list's own run keeps the column and direction the user
// sorted by, and the selected record stays where it was shown.
TEST_F(ResultRows, AReloadKeepsTheUsersSortAndTheSelectedRowInItsPlace) {
  Rows.FLocalSort = true;
  const std::vector<std::string> descending{"Łódź", "Lublin", "ćma", "czapla"};
  for (const bool rerun : {true, false}) {
    SCOPED_TRACE(rerun ? "the query run by the reload" : "the query run before, the result kept");
    Rows.Reload(false);
    Rows.SortByColumn(kName);
    Rows.SortByColumn(kName);
    ASSERT_EQ(Names(), descending);
    Rows.SelectRow(1);
    if (!rerun) Query.Execute();
    Rows.Reload(/*keepResult=*/!rerun);
    EXPECT_EQ(Names(), descending);
    EXPECT_FALSE(Rows.FAscending);
    ASSERT_EQ(Rows.GetSelectedCount(), 1);
    EXPECT_TRUE(Rows.IsRowSelected(1));
    EXPECT_EQ(Rows.FocusedRow(), 1);
  }
}

// The window hears of the selection once a reload is done, as the selection then is: never of an
// empty selection while the row is selected again unheard.
TEST_F(ResultRows, AReloadTellsTheSelectionAsItStandsAfterIt) {
  struct TCase {
    const char* Name;
    std::vector<std::vector<std::string>> RowsAfter;
    std::vector<int> Told; // the selected counts the window hears of, in order
  };
  const std::vector<std::vector<std::string>> before = Query.Rows;
  const std::vector<TCase> cases{
      {"the row still there", before, {1}},
      {"the row moved", {before[2], before[1], before[0]}, {1}},
      {"the row gone", {before[0], before[1], before[3]}, {0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Query.Rows = before;
    Rows.Reload(false);
    Rows.SelectRow(2);
    std::vector<int> told;
    std::vector<uint32_t> ids;
    Rows.OnSelectionChanged = [&] {
      told.push_back(Rows.GetSelectedCount());
      ids.push_back(Rows.GetSelectedId(0));
    };
    Query.Rows = c.RowsAfter;
    Rows.Reload(false);
    Rows.OnSelectionChanged = nullptr;
    EXPECT_EQ(told, c.Told);
    if (!told.empty() && told.back() == 1) {
      EXPECT_EQ(ids.back(), 3u);
    }
  }
}

TEST_F(ResultRows, WithoutLocalSortANewColumnReRunsTheQueryAndKeepsTheSelectedId) {
  Rows.Reload(false);
  Rows.SelectRowById(3);
  Rows.SortByColumn(kName);
  EXPECT_EQ(Query.Runs, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"czapla", "ćma", "Lublin", "Łódź"}));
  EXPECT_EQ(Rows.GetSelectedId(0), 3u);
  EXPECT_EQ(Rows.GetSelectedCount(), 1);
  Rows.SortByColumn(kName); // the sort column again: nothing shown changes
  EXPECT_EQ(Query.Runs, 2);
  EXPECT_EQ(Names().front(), "czapla");
}

// A list that runs its query itself and then refills without a re-run: the records the selection
// was made among are freed by the run, so the refill finds the row by the id noted before.
TEST_F(ResultRows, ARefillAfterTheQueryRanKeepsTheSelectedIdWithoutReadingTheFreedRows) {
  struct TCase {
    const char* Name;
    std::vector<int> Selected; // visible rows selected before the run, first one first
    std::vector<std::vector<std::string>> RowsAfter;
    int SelectedAfter; // the visible row selected after the refill; -1 none
  };
  const std::vector<std::vector<std::string>> before = Query.Rows;
  const std::vector<TCase> cases{
      {"same rows", {2}, before, 2},
      {"the row moved", {2}, {before[2], before[0], before[1]}, 0},
      {"the row gone", {2}, {before[0], before[1], before[3]}, -1},
      {"several selected: the first one", {1, 3}, {before[3], before[2], before[1]}, 2},
      {"nothing selected", {}, before, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Query.Rows = before;
    Rows.Reload(false);
    Rows.ClearSelection();
    for (int row : c.Selected) Rows.AddToSelection(row);
    Query.Rows = c.RowsAfter;
    Query.Execute();
    Rows.Reload(/*keepResult=*/true);
    ASSERT_EQ(Rows.GetSelectedCount(), c.SelectedAfter < 0 ? 0 : 1);
    if (c.SelectedAfter >= 0) {
      EXPECT_TRUE(Rows.IsRowSelected(c.SelectedAfter));
    }
  }
}

// Rows of two tables may share an id: with a kind column the reload finds the row of the same
// kind, whichever of the two comes first after the run.
TEST_F(ResultRows, ARefreshReselectsTheRowOfTheSameIdAndKind) {
  const std::vector<std::string> dispatched{"7", "WZ/1", "1.00", "2024-03-05", "18"};
  const std::vector<std::string> received{"7", "PZ/1", "2.00", "2024-03-06", "20"};
  Rows.FKindColumn = kNote;
  for (const bool receivedFirst : {false, true}) {
    SCOPED_TRACE(receivedFirst ? "the received note first after the run" : "the same order");
    Query.Rows = {dispatched, received};
    Rows.Reload(false);
    Rows.SelectRow(1); // the received note
    Query.Rows = receivedFirst ? std::vector<std::vector<std::string>>{received, dispatched}
                               : std::vector<std::vector<std::string>>{dispatched, received};
    Rows.Reload(false);
    ASSERT_EQ(Rows.GetSelectedCount(), 1);
    EXPECT_EQ(Rows.GetSelectedRecord(0)->FieldAt(1)->Value(), "PZ/1");
  }
  // The kind's row gone: nothing of the other kind is selected in its place.
  Query.Rows = {dispatched};
  Rows.Reload(false);
  EXPECT_EQ(Rows.GetSelectedCount(), 0);
}

TEST_F(ResultRows, FormatsDisplayTextsByTypeWhenAsked) {
  Query.Rows.push_back({"5", "zero", "1.00", "1899-12-30", ""});
  Rows.FillColumnData(2, 5);
  Rows.Reload(false);
  const TSelectRecord& first = *Rows.GetVisibleRecord(0);
  // A refill writes no display text; a zero date loses its value at once (sorts read values).
  EXPECT_EQ(first.FieldAt(3)->Display(), "");
  EXPECT_EQ(Rows.GetVisibleRecord(4)->FieldAt(3)->Value(), "");
  EXPECT_EQ(Rows.CellText(0, 3), "05.03.2024");
  EXPECT_EQ(first.FieldAt(4)->Display(), "a b"); // the whole row is written
  EXPECT_EQ(Rows.CellText(0, 2), "10,00");
  EXPECT_EQ(first.FieldAt(3)->Value(), "2024-03-05");
  EXPECT_EQ(Rows.GetVisibleRecord(1)->FieldAt(4)->Display(), "");
  EXPECT_EQ(Rows.CellText(1, 3), "");
  // Output and export ask for every row's texts.
  Rows.FormatCellTexts();
  EXPECT_EQ(Rows.GetVisibleRecord(2)->FieldAt(3)->Display(), "31.12.2023");
  EXPECT_EQ(Rows.GetVisibleRecord(3)->FieldAt(2)->Display(), "0,00");
}

TEST_F(ResultRows, AsksTheWindowForTheTextOfEachCellOnce) {
  std::vector<std::pair<uint32_t, uint32_t>> asked;
  Rows.OnFormatCell = [&](const TSelectResult& result, uint32_t row, uint32_t column, bool& format) {
    asked.emplace_back(row, column);
    if (column != 1) return;
    result.RecordAt(row)->FieldAt(column)->SetDisplay("#" + std::string(result.RecordAt(row)->FieldAt(0)->Value()));
    format = false;
  };
  Rows.FLocalSort = true;
  Rows.Reload(false);
  EXPECT_TRUE(asked.empty());
  Rows.SortByColumn(kName); // czapla, ćma, Lublin, Łódź
  EXPECT_EQ(Rows.CellText(0, 1), "#4");
  EXPECT_EQ(Rows.CellText(0, 4), "");
  EXPECT_EQ(Rows.CellText(3, 1), "#1");
  EXPECT_EQ(asked.size(), 10u); // two rows of five cells
  Rows.FormatCellTexts();
  EXPECT_EQ(asked.size(), 20u);
  EXPECT_EQ(Rows.CellText(1, 1), "#3");
}

TEST_F(ResultRows, SumsSelectedCurrencyExactly) {
  Rows.FShowSums = true;
  Rows.Reload(false);
  ASSERT_EQ(Rows.SumCells().size(), 1u);
  EXPECT_EQ(Rows.SumCells()[0].Text, "0,00");
  Rows.SelectRow(0);
  Rows.AddToSelection(1);
  EXPECT_EQ(Rows.SumCells()[0].Text, "12,50");
  Rows.SelectRow(2);
  Rows.AddToSelection(3);
  EXPECT_EQ(Rows.SumCells()[0].Text, "1,01"); // 1.0049 + 0.0001, not 1.00499999...
  Rows.OnSumsEnabled = [](bool& show) { show = false; };
  Rows.UpdateSums();
  EXPECT_EQ(Rows.SumCells()[0].Text, "-");

  Rows.FSumColumns.Exclude(0);
  Rows.FSumColumns.Include(kName);
  Rows.BuildSumCells();
  EXPECT_TRUE(Rows.SumCells().empty());
}

// A stored amount shows as the document's window shows it, read exactly and never through a
// double (922 337 203 685 477,58, not ...478,00); a sum of selected rows beyond what an amount holds
// shows the limit mark, in the strip, in its widest texts and in a report's sum, never a wrapped
// figure (two of 500 000 000 000 000,00 make no -844 674 407 370 955,16).
TEST_F(ResultRows, AStoredAmountShowsExactlyAndASumBeyondWhatAnAmountHoldsShowsTheLimit) {
  const tvx::translation::testing::TActiveLanguage polish(tvx::translation::testing::kGuiPolishPart1);
  // The thousands are grouped by no-break spaces, read here as blanks.
  const auto plain = [](std::string text) {
    for (std::size_t at = text.find("\u00A0"); at != std::string::npos; at = text.find("\u00A0", at))
      text.replace(at, 2, " ");
    return text;
  };
  const auto plainAll = [&plain](std::vector<std::string> texts) {
    for (std::string& text : texts) text = plain(text);
    return texts;
  };
  Query.Rows = {{"1", "KP/1", "922337203685477.58", "", ""},
                {"2", "KP/2", "10000000000000.00", "", ""},
                {"3", "FV/1", "500000000000000.00", "", ""},
                {"4", "FV/2", "500000000000000.00", "", ""},
                {"5", "KW/1", "-922337203685477.58", "", ""}};
  Rows.FShowSums = true;
  Rows.FillColumnData(2, 5);
  Rows.Reload(false);
  EXPECT_EQ(plain(std::string(Rows.CellText(0, 2))), "922 337 203 685 477,58");
  EXPECT_EQ(plain(std::string(Rows.CellText(4, 2))), "-922 337 203 685 477,58");
  const std::string limit = "poza zakresem (ponad 922 337 203 685 477,58)";
  struct Case {
    std::vector<int> Selected;
    std::string Sum;
  } const cases[] = {
      {{0, 1}, limit},
      {{2, 3}, limit},
      {{0, 4}, "0,00"},
      {{1, 2}, "510 000 000 000 000,00"},
      {{0, 4, 1, 2}, "510 000 000 000 000,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Sum);
    Rows.SelectRow(c.Selected[0]);
    for (std::size_t i = 1; i < c.Selected.size(); ++i) Rows.AddToSelection(c.Selected[i]);
    ASSERT_EQ(Rows.SumCells().size(), 1u);
    EXPECT_EQ(plain(Rows.SumCells()[0].Text), c.Sum);
    EXPECT_EQ(plain(TSelectResultRows::SumText(Rows.GetColumnSumCurrency(kAmount, /*selectedOnly=*/true))), c.Sum);
  }
  EXPECT_EQ(plainAll(Rows.SumRangeTexts(kAmount)), (std::vector<std::string>{limit, "-922 337 203 685 477,58"}));
}

TEST_F(ResultRows, CombinesFilterGroups) {
  Query.Rows = {{"1", "ab", "0", "", ""}, {"2", "a", "0", "", ""}, {"3", "b", "0", "", ""}, {"4", "c", "0", "", ""}};
  struct TCase {
    uint8_t group;
    bool secondActive;
    std::vector<std::string> expected;
  } cases[] = {
      {fgAny, true, {"ab", "a", "b"}},
      {fgExactlyOne, true, {"a", "b"}},
      {fgAny, false, {"ab", "a"}}, // a switched-off binding does not count
      {fgAll, true, {"ab"}},
  };
  for (const TCase& c : cases) {
    TSelectResultRows rows;
    rows.FQuery = &Query;
    TFixedPanel a("a"), b("b", c.secondActive);
    rows.AttachFilter(kName, fkText, &a, c.group);
    rows.AttachFilter(kName, fkText, &b, c.group);
    rows.Reload(false);
    std::vector<std::string> names;
    for (const TSelectRecord* r : rows.FRows) names.emplace_back(r->FieldAt(1)->Value());
    EXPECT_EQ(names, c.expected) << int(c.group) << c.secondActive;
  }
}

// A free-text filter typed letter by letter and deleted again shows at every keystroke the rows
// the match rule passes, also after a row was removed and with values the panel folded itself.
TEST_F(ResultRows, AFreeTextSearchTypedAndDeletedShowsWhatTheMatchRulePasses) {
  Query.Rows.clear();
  const char* const names[] = {"Papier biały", "PAPIER A4", "papierek", "Łódź Papier", "Zeszyt", "ŁÓDŹ",
                               "łódź mała",    "Pap",       ""};
  for (std::size_t i = 0; i < std::size(names); ++i)
    Query.Rows.push_back({std::to_string(i + 1), names[i], "1", "", ""});
  // The panel's values as typed or folded already; the rows' texts folded at the first pass or
  // with every refill.
  for (const auto& mode : {std::pair{false, false}, std::pair{true, false}, std::pair{true, true}}) {
    const bool folded = mode.first, onRefill = mode.second;
    TSelectResultRows rows;
    rows.FQuery = &Query;
    TFixedPanel panel("");
    panel.FValuesFolded = folded;
    panel.FFoldRowsOnRefill = onRefill;
    TListFilter* filter = rows.AttachFilter(kName, fkText, &panel, fgAll);
    rows.Reload(false);
    const auto shown = [&rows] {
      std::vector<std::string> out;
      for (const TSelectRecord* r : rows.FRows) out.emplace_back(r->FieldAt(1)->Value());
      return out;
    };
    // The rows of the result the rule passes, one by one.
    const auto passing = [&] {
      std::vector<std::string> out;
      for (uint32_t r = 0; r < Query.FResult.RecordCount(); ++r)
        if (filter->Matches(*Query.FResult.RecordAt(r)))
          out.emplace_back(Query.FResult.RecordAt(r)->FieldAt(1)->Value());
      return out;
    };
    const auto type = [&](const std::string& text) {
      panel.Values = {folded ? LowerCaseLocale(text) : text};
      rows.Refilter();
      EXPECT_EQ(shown(), passing()) << text << " folded " << folded << " on refill " << onRefill;
    };
    const std::string typed = "PaPier";
    for (std::size_t n = 1; n <= typed.size(); ++n) type(typed.substr(0, n));
    for (std::size_t n = typed.size(); n-- > 0;) type(typed.substr(0, n));
    type("ŁÓ");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Łódź Papier", "ŁÓDŹ", "łódź mała"}));
    type("papier");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Papier biały", "PAPIER A4", "papierek", "Łódź Papier"}));
    rows.RemoveRecord(rows.FRows[0]);
    type("pap");
    EXPECT_EQ(shown(), (std::vector<std::string>{"PAPIER A4", "papierek", "Łódź Papier", "Pap"}));
    panel.Values = {folded ? "a4" : "A4", folded ? "mała" : "MAŁA"}; // any of several values
    rows.Refilter();
    EXPECT_EQ(shown(), (std::vector<std::string>{"PAPIER A4", "łódź mała"}));
    // At the start or the end of each row's own text, never across two rows.
    panel.FMatchPosition = mpStart;
    type("pap");
    EXPECT_EQ(shown(), (std::vector<std::string>{"PAPIER A4", "papierek", "Pap"}));
    panel.FMatchPosition = mpEnd;
    type("ŹŁ");
    EXPECT_TRUE(shown().empty());
    type("papier");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Łódź Papier"}));
    panel.FMatchPosition = mpAnywhere;
    // The query run again over other rows as many: the new rows' texts are searched.
    const auto kept = Query.Rows;
    for (auto& row : Query.Rows) row[1] = row[1] == "Zeszyt" ? "Papier Zeszyt" : "Zeszyt";
    rows.Reload(false);
    type("papier");
    EXPECT_EQ(shown(), (std::vector<std::string>{"Papier Zeszyt"}));
    Query.Rows = kept;
  }
}

class FilterState : public ResultRows {
protected:
  void SetUp() override {
    ResultRows::SetUp();
    Query.Rows.clear();
    for (int i = 0; i < 10; ++i)
      Query.Rows.push_back({std::to_string(i + 1), std::string(1, char('a' + i)), "1", "", ""});
    Rows.FHeaderFiltersOn = true;
    Rows.FNoHeaderFilter.Include(kId);
    Rows.FNoHeaderFilter.Include(kAmount);
    Rows.FNoHeaderFilter.Include(kDate);
    Rows.FNoHeaderFilter.Include(kNote);
    Rows.Reload(false);
  }
  TListHeaderMultifilter& Header() {
    return *static_cast<TListHeaderMultifilter*>(Rows.FindHeaderFilter(kName)->FPanel);
  }
  void TickFirst(int count) {
    TMultifilterDict& dict = Header().Dictionary();
    for (uint32_t i = 0; i < dict.Count(); ++i) dict.At(i)->FChecked = static_cast<int>(i) < count;
    Header().PickerAccepted();
  }
};

TEST_F(FilterState, WritesTheShorterListOfEveryHeaderFilter) {
  ASSERT_EQ(Rows.GetHeaderFilterCount(), 1);
  TSelectResultRows none;
  EXPECT_EQ(none.SaveFilterState(), "<filters>\r\n</filters>\r\n");
  TickFirst(3);
  EXPECT_EQ(Rows.GetVisibleRowCount(), 3);
  EXPECT_EQ(Rows.SaveFilterState(),
            "<filters>\r\n<filter column=\"2\" rows=\"10\" positive=\"1\" >\r\n<value>a</value>\r\n"
            "<value>b</value>\r\n<value>c</value>\r\n</filter>\r\n</filters>\r\n");
  TickFirst(7);
  EXPECT_EQ(Rows.SaveFilterState(),
            "<filters>\r\n<filter column=\"2\" rows=\"10\" positive=\"0\" >\r\n<value>h</value>\r\n"
            "<value>i</value>\r\n<value>j</value>\r\n</filter>\r\n</filters>\r\n");
  TickFirst(10);
  EXPECT_EQ(Rows.SaveFilterState(),
            "<filters>\r\n<filter column=\"2\" rows=\"10\" positive=\"0\" >\r\n</filter>\r\n</filters>\r\n");
}

TEST_F(FilterState, ReadsValuesBackAndSkipsWhatDoesNotFit) {
  Query.Rows[0][1] = "A & <b>";
  Rows.Reload(false);
  TickFirst(1);
  const std::string saved = Rows.SaveFilterState();
  EXPECT_NE(saved.find("A &amp; &lt;b&gt;"), std::string::npos);
  TickFirst(10);
  int changes = 0;
  Rows.OnRowsChanged = [&changes] { ++changes; };
  Rows.LoadFilterState(saved);
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(Rows.GetVisibleRowCount(), 1);
  EXPECT_EQ(Rows.GetVisibleRecord(0)->FieldAt(1)->Value(), "A & <b>");

  Rows.LoadFilterState("not xml <");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Rows.GetVisibleRowCount(), 1);

  Rows.LoadFilterState("<filters><filter column=\"2\" rows=\"2\" "
                       "positive=\"1\"><value>a</value><value>b</value><value>c</value></filter>"
                       "<filter column=\"9\" rows=\"5\" positive=\"1\"><value>a</value></filter>"
                       "<filter rows=\"5\" positive=\"1\"><value>a</value></filter>"
                       "<other column=\"2\" rows=\"10\" positive=\"0\"><value>j</value></other></filters>");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(Rows.GetVisibleRowCount(), 9); // only the last element applied: j unticked
}

// 100 000 rows with repeated keys in every column (texts also of the same letters in other cases),
// sorted by each column both ways and summed, beside the order and totals of comparing every pair
// of values and adding every amount.
TEST_F(ResultRows, SortsAndSumsManyRowsAsComparingEveryValue) {
  const char* const names[] = {"Łódź", "lublin", "Ćma", "czapla", "Zakład 7", "zakład 10", "", " Ala", "ŁÓDŹ", "łódź"};
  const char* const dates[] = {"2024-03-05", "", "2023-12-31", "1899-12-30", "2024-01-01"};
  Query.Rows.clear();
  uint32_t seed = 12345;
  const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) % 100000u; };
  for (int i = 0; i < 100000; ++i) {
    const uint32_t amount = next();
    Query.Rows.push_back(
        {std::to_string(next() % 5000), names[next() % std::size(names)],
         std::to_string(amount / 100) + "." + std::to_string(amount % 100 / 10) + std::to_string(amount % 10),
         dates[next() % std::size(dates)], next() % 3 ? "x" : "a\r\nb"});
  }
  Rows.FLocalSort = true;
  Rows.FShowSums = true;
  Rows.Reload(false);
  const TSelectResult& result = Query.FResult;
  std::vector<const TSelectRecord*> records;
  Currency total;
  for (uint32_t r = 0; r < result.RecordCount(); ++r) {
    records.push_back(result.RecordAt(r));
    total += StrToCurrDot(result.RecordAt(r)->FieldAt(2)->Value());
  }
  for (uint32_t column = 0; column < result.ColumnCount(); ++column) {
    const int type = static_cast<int>(result.ColumnType(column));
    for (const bool ascending : {true, false}) {
      // The distinct values put in order by the comparison, equal ones sharing a place; the
      // records then stably by the places of their values, as a comparison of every pair would.
      std::vector<std::string> distinct;
      for (const TSelectRecord* r : records) distinct.emplace_back(r->FieldAt(column)->Value());
      std::sort(distinct.begin(), distinct.end());
      distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
      std::stable_sort(distinct.begin(), distinct.end(),
                       [&](const std::string& a, const std::string& b) { return CompareValuesByType(a, b, type) < 0; });
      std::map<std::string, int> place;
      for (std::size_t i = 0; i < distinct.size(); ++i)
        place[distinct[i]] = i > 0 && CompareValuesByType(distinct[i - 1], distinct[i], type) == 0
                                 ? place[distinct[i - 1]]
                                 : static_cast<int>(i);
      std::vector<int> placeOf;
      for (const TSelectRecord* r : records) placeOf.push_back(place[std::string(r->FieldAt(column)->Value())]);
      std::vector<std::size_t> order(records.size());
      std::iota(order.begin(), order.end(), std::size_t{0});
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int c = placeOf[a] - placeOf[b];
        return (ascending ? c : -c) < 0;
      });
      std::vector<const TSelectRecord*> expected;
      for (std::size_t i : order) expected.push_back(records[i]);
      Rows.SetSortOrder(result.ColumnSymbol(column), ascending);
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), Rows.FRows.begin(), Rows.FRows.end()))
          << "column " << column << (ascending ? " ascending" : " descending");
    }
  }
  Rows.SelectAll();
  ASSERT_EQ(Rows.SumCells().size(), 1u);
  EXPECT_EQ(Rows.SumCells()[0].Text, CurrToStrLng(total, 2, /*useUserLocale=*/true, /*plusSign=*/false));
  EXPECT_EQ(Rows.GetColumnSumCurrency(kAmount, /*selectedOnly=*/true), total);
  // A removed row leaves the sums of the others.
  const Currency first = StrToCurrDot(Rows.FRows[0]->FieldAt(2)->Value());
  Rows.RemoveRecord(Rows.FRows[0]);
  Rows.SelectAll();
  EXPECT_EQ(Rows.GetColumnSumCurrency(kAmount, /*selectedOnly=*/true), total - first);
}

// Texts that share long beginnings, begin one another, differ only in case or in a letter beyond
// ASCII, or are equal, sorted both ways as a stable sort comparing every pair puts them.
TEST_F(ResultRows, SortsTextsOfLongSharedBeginningsAsComparingEveryPair) {
  const char* const names[] = {
      "Firma Handlowa Nowak 10", "Firma Handlowa Nowak 1", "Firma Handlowa Nowak", "firma handlowa nowak 1",
      "Firma Handlowa Nowak 1", "Firma Handlowa Nowakowska", "Firma Handlowa Nowak 1 ", "Firma Handlowa Nowak ź",
      "Firma Handlowa Nowak z", "Firma Handlowa Nowak Ż", "", "Firma Handlowa Nowak 2", "Firma Handlowa Nowak 10",
      "Firma", "Firma Handlowa Nowak 1\tx", "Ćma", "Firma Handlowa Nowak 1",
      // Beginnings longer than the bytes a sort step reads at once.
      "Przedsiębiorstwo Handlowo-Usługowe Kowalski 1", "Przedsiębiorstwo Handlowo-Usługowe Kowalski 10",
      "Przedsiębiorstwo Handlowo-Usługowe kowalski 1", "Przedsiębiorstwo Handlowo-Usługowe Kowalski 1",
      "Przedsiębiorstwo Handlowo-Usługowe Kowalska",
      "Przedsiębiorstwo Handlowo-Usługowe Kowalski i Wspólnicy Spółka Jawna 2",
      "Przedsiębiorstwo Handlowo-Usługowe Kowalski i Wspólnicy Spółka Jawna 1",
      "Przedsiębiorstwo Handlowo-Usługowe Kowalski i Wspólnicy Spółka jawna 1",
      "Przedsiębiorstwo Handlowo-Usługowe Kowalski i Wspólnicy Spółka Jawna"};
  Query.Rows.clear();
  for (std::size_t i = 0; i < std::size(names); ++i) Query.Rows.push_back({std::to_string(i), names[i], "1", "", ""});
  Rows.FLocalSort = true;
  Rows.Reload(false);
  std::vector<const TSelectRecord*> records;
  for (uint32_t r = 0; r < Query.FResult.RecordCount(); ++r) records.push_back(Query.FResult.RecordAt(r));
  for (const bool ascending : {true, false}) {
    std::vector<const TSelectRecord*> expected = records;
    std::stable_sort(expected.begin(), expected.end(), [ascending](const TSelectRecord* a, const TSelectRecord* b) {
      const int c = CompareValuesByType(a->FieldAt(1)->Value(), b->FieldAt(1)->Value(), ctVarchar);
      return (ascending ? c : -c) < 0;
    });
    Rows.SetSortOrder(kName, ascending);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), Rows.FRows.begin(), Rows.FRows.end()))
        << (ascending ? "ascending" : "descending");
  }
}

// An answer already in the order of the sort column keeps it, equal keys in their order both ways.
TEST_F(ResultRows, SortsAnAnswerAlreadyInOrderKeepingEqualKeysInTheirOrder) {
  Query.Rows = {{"1", "a", "1.00", "", ""}, {"1", "b", "1.00", "", ""}, {"2", "c", "1.00", "", ""},
                {"2", "d", "1.00", "", ""}, {"2", "e", "1.00", "", ""}, {"3", "f", "1.00", "", ""}};
  Rows.FLocalSort = true;
  Rows.Reload(false);
  Rows.SetSortOrder(kId, true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
  Rows.SetSortOrder(kId, false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"f", "c", "d", "e", "a", "b"}));
  Rows.SetSortOrder(kName, false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"f", "e", "d", "c", "b", "a"}));
  Rows.SetSortOrder(kId, true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c", "d", "e", "f"}));
}

TEST(ColumnWidths, FillTheWidthFromFractionsOrShareItEqually) {
  EXPECT_EQ(AutoSizeWidths({0.5, 0.25, 0.25}, 3, 401), (std::vector<int>{201, 100, 100}));
  EXPECT_EQ(AutoSizeWidths({0.5, 0, 0.5}, 3, 300), (std::vector<int>{100, 100, 100}));
  EXPECT_EQ(AutoSizeWidths({0.5, 0.5}, 3, 300), (std::vector<int>{100, 100, 100}));
  EXPECT_EQ(RescaledWidths({100, 50}, 200, 300), (std::vector<int>{150, 75}));
}

TEST(ColumnWidths, FitCaptionsAndContentsWithinTheWidth) {
  const struct {
    const char* Case;
    std::vector<int> Shares;
    std::vector<TColumnNeed> Needs;
    int Total;
    std::vector<int> Widths;
  } cases[] = {
      {"shares that hold their needs stay", {200, 100, 100}, {{50, 80}, {40, 0}, {90, 60}}, 400, {200, 100, 100}},
      {"a short share gets its need, the others give in proportion",
       {240, 40, 120},
       {{60, 0}, {70, 0}, {30, 0}},
       400,
       {220, 70, 110}},
      {"contents count as much as the caption", {100, 100}, {{20, 150}, {20, 10}}, 200, {150, 50}},
      {"needs over the width: each column its need, a long text half the width, the list scrolls",
       {100, 100, 100},
       {{50, 250}, {50, 0}, {50, 120}},
       300,
       {150, 50, 120}},
      {"not even the captions fit: each its caption", {50, 50}, {{80, 0}, {90, 200}}, 100, {80, 90}},
      {"every column at its need: the last one takes the rest", {0, 0}, {{30, 0}, {40, 0}}, 100, {30, 70}},
      // A number, a name, two amounts: the name gives up what the amounts need.
      {"a free text takes what the numbers leave",
       {100, 300, 100, 100},
       {{40, 110}, {60, 500, true}, {50, 90}, {50, 95}},
       600,
       {110, 305, 90, 95}},
      {"the widest free texts are cut first, to one width",
       {100, 100, 100, 100},
       {{40, 100}, {60, 420, true}, {30, 150, true}, {50, 300, true}},
       700,
       {100, 225, 150, 225}},
      {"a free text is cut no shorter than its caption; then the list scrolls",
       {100, 100},
       {{40, 140}, {120, 400, true}},
       200,
       {100, 120}},
  };
  for (const auto& c : cases) {
    const std::vector<int> widths = FitColumnWidths(c.Shares, c.Needs, c.Total);
    EXPECT_EQ(widths, c.Widths) << c.Case;
    if (std::accumulate(c.Widths.begin(), c.Widths.end(), 0) == c.Total) {
      EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), c.Total) << c.Case;
    }
  }
}

} // namespace
