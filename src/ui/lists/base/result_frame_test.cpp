// Offscreen tests of the result frame's widgets: a header value filter driven through the
// picker, sums following the selection, debounced column rescaling.
#include "ui/lists/base/result_frame.h"

#include "core/base/locale_conv.h"
#include "core/objects/property_index.h"
#include "core/objects/select_query.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/filters/header_multifilter_button.h"
#include "ui/lists/filters/list_search_frame.h"
#include "ui/lists/filters/multifilter_picker_wnd.h"
#include "ui/lists/filters/testing/result_builder.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;
using namespace tvx::lists::testing;

namespace {

// These ids start at 1, while the positions the view and FieldAt take start at 0, so the city is
// column id 2 but position 1.
constexpr uint32_t kFrameId = 1, kFrameCity = 2, kFrameAmount = 3;

// 200 rows over five cities, each row 1.25.
class TCityQuery : public TSelectQuery {
public:
  void Run(int) override {
    SetColumns(FResult,
               {{kFrameId, ctInteger, "Nr"}, {kFrameCity, ctVarchar, "Miasto"}, {kFrameAmount, ctCurrency, "Kwota"}});
    static const char* cities[] = {"Gdańsk", "Kraków", "Łódź", "Poznań", "Warszawa"};
    // The cities repeat every five rows, so each has 40 of the 200 rows. Hiding one leaves 160.
    for (int i = 0; i < 200; ++i) AddRow(FResult, {std::to_string(i + 1), cities[i % 5], "1.25"});
  }
};

// Opens the frame shown and already filled. The tests below count on its 640 pixel width as well
// as on the 200 rows.
class ResultFrameGui : public ::testing::Test {
protected:
  void SetUp() override {
    // The settings are set before anything is filled, because the tests compare formatted sums
    // such as "0,00" with a decimal comma.
    SetRegionalSettings(TRegionalSettings{});
    Frame.resize(640, 400);
    Frame.FQuery = &Query;
    Frame.FIdColumn = kFrameId;
    Frame.FShowIdColumn = true;
    Frame.FHeaderFiltersOn = true;
    // The number and the amount are left out of the header filters, so the city is the column
    // whose button the test drives.
    Frame.FNoHeaderFilter.Include(kFrameId);
    Frame.FNoHeaderFilter.Include(kFrameAmount);
    Frame.FShowSums = true;
    Frame.FAutoAlign = true;
    Frame.FLocalSort = true;
    Frame.show();
    Frame.Reload(false);
    TGuiDriver::ProcessEvents();
  }

  // Members are destroyed in reverse order, so the frame goes before the query that its FQuery
  // points to. Keep the frame declared after the query.
  TGuiDriver Driver;
  TFakeServices Services;
  TCityQuery Query;
  TSelectResultFrame Frame;
};

TEST_F(ResultFrameGui, HeaderPickerHidesAValueAndSumsFollowTheSelection) {
  ASSERT_EQ(Frame.List->model()->rowCount(), 200);
  for (int c = 0; c < 3; ++c) EXPECT_GT(Frame.List->columnWidth(c), 0) << c;
  EXPECT_EQ(Frame.List->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nr"));
  // A column with a filter button has something before its caption, so only the ending is
  // compared. "Nr" has no button and must match exactly.
  EXPECT_TRUE(Frame.List->model()->headerData(1, Qt::Horizontal).toString().endsWith(QStringLiteral(" Miasto")));
  TListHeaderMultifilterWnd* button = Frame.HeaderButton(kFrameCity);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isVisible());
  EXPECT_EQ(button->property("glyphIndex").toInt(), 0);

  // The handler is registered before the click, since the click opens the picker and the handler
  // has to act on it while it is open.
  Driver.ExpectModal<TListMultifilterPickerWnd>([](TListMultifilterPickerWnd& picker) {
    ASSERT_EQ(picker.List->count(), 5);
    EXPECT_EQ(picker.List->item(2)->text(), QStringLiteral("Łódź"));
    picker.List->item(2)->setCheckState(Qt::Unchecked);
    TGuiDriver::Click(picker.BOK);
  });
  EXPECT_TRUE(TGuiDriver::Click(button));
  // 200 rows less the 40 of the unchecked city.
  EXPECT_EQ(Frame.List->model()->rowCount(), 160);
  EXPECT_EQ(button->property("glyphIndex").toInt(), 1);
  for (int r = 0; r < Frame.GetVisibleRowCount(); ++r)
    ASSERT_NE(Frame.GetVisibleRecord(r)->FieldAt(1)->Value(), "Łódź");

  auto* sum = Frame.SumPanel->findChild<QLabel*>(QStringLiteral("Sum3"));
  ASSERT_NE(sum, nullptr);
  // The strip adds up the selection, not the visible rows: 160 rows are shown, yet the sum is zero
  // until some are selected. The text is trimmed because a sum label carries a blank at its
  // aligned side.
  EXPECT_EQ(sum->text().trimmed(), QStringLiteral("0,00"));
  QItemSelectionModel* selection = Frame.List->selectionModel();
  auto* model = Frame.List->model();
  // The block spans rows 0 to 3 over all three columns, so the sum is 4 × 1.25 = 5,00. The twelve
  // selected cells still count as four records.
  selection->select(QItemSelection(model->index(0, 0), model->index(3, 2)), QItemSelectionModel::ClearAndSelect);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(sum->text().trimmed(), QStringLiteral("5,00"));
  EXPECT_EQ(Frame.GetSelectedCount(), 4);

  // Cancel keeps the marks even after "None".
  Driver.ExpectModal<TListMultifilterPickerWnd>([](TListMultifilterPickerWnd& picker) {
    TGuiDriver::Click(picker.BNone);
    TGuiDriver::Click(picker.BCancel);
  });
  TGuiDriver::Click(button);
  EXPECT_EQ(Frame.List->model()->rowCount(), 160);
  int drawn = 0;
  // The handler checks that the text it is given is the field's shown text. It then sets
  // defaultDrawing so that the cell is still painted in the usual way.
  Frame.SetDrawCellEvent([&drawn](TSelectResultFrame&, const TSelectField* field, const std::string& text, QPainter&,
                                  const QRect&, QStyle::State, bool& defaultDrawing) {
    ++drawn;
    EXPECT_TRUE(field && field->Shown() == text);
    defaultDrawing = true;
  });
  // Taking the picture paints the frame, which calls the draw handler; the count below relies on
  // that.
  TGuiDriver::SaveScreenshot(&Frame, "result_frame.png");
  EXPECT_GT(drawn, 0);
}

TEST_F(ResultFrameGui, RescalesColumnsOnceAfterSeveralResizes) {
  // The pause that ends a run of resizes is made long here, so that a slow machine cannot end the
  // run between two resizes; it is then cut short.
  Frame.ResizeTimer->setInterval(60000);
  // These widths belong to the 640 pixel frame. The last resize doubles it to 1280, so the
  // expected widths are 200, 400 and 100, as if the sizes in between had never occurred.
  Frame.List->setColumnWidth(0, 100);
  Frame.List->setColumnWidth(1, 200);
  Frame.List->setColumnWidth(2, 50);
  Frame.resize(700, 400);
  TGuiDriver::ProcessEvents();
  Frame.resize(900, 400);
  TGuiDriver::ProcessEvents();
  Frame.resize(1280, 400);
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(Frame.ResizeTimer->isActive());
  // While the timer is still running the old width must stand, which shows that none of the three
  // resizes rescaled the columns by itself.
  EXPECT_EQ(Frame.List->columnWidth(0), 100);
  // Restarting with a zero interval replaces the long pause, so the timer fires as soon as the
  // wait below runs the event loop.
  Frame.ResizeTimer->start(0);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Frame.ResizeTimer->isActive(); }, 60000));
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Frame.List->columnWidth(0), 200);
  EXPECT_EQ(Frame.List->columnWidth(1), 400);
  EXPECT_EQ(Frame.List->columnWidth(2), 100);
}

// Does without the fixture because that shows the frame before filling it, and here the order is
// the reverse: the sums must be laid out although the rows came first.
TEST(ResultFrameSums, AFrameFilledBeforeItIsShownOpensWithItsSumsUnderTheirColumns) {
  TGuiDriver driver;
  TFakeServices services;
  SetRegionalSettings(TRegionalSettings{});
  TCityQuery query;
  TSelectResultFrame frame;
  frame.resize(640, 400);
  frame.FQuery = &query;
  frame.FIdColumn = kFrameId;
  frame.FShowIdColumn = true;
  frame.FShowSums = true;
  frame.FAutoAlign = true;
  frame.Reload(false); // as a list window does before it opens
  frame.show();
  TGuiDriver::ProcessEvents();
  auto* sum = frame.SumPanel->findChild<QLabel*>(QStringLiteral("Sum3"));
  ASSERT_NE(sum, nullptr);
  EXPECT_TRUE(sum->isVisible());
  EXPECT_EQ(sum->text().trimmed(), QStringLiteral("0,00"));
  // The header counts section positions from inside the list's border, while the label is placed
  // in the panel, so the border width is added.
  EXPECT_EQ(sum->x(), frame.List->frameWidth() + frame.List->horizontalHeader()->sectionViewportPosition(2));
  EXPECT_EQ(sum->width(), frame.List->columnWidth(2));
  EXPECT_EQ(sum->height(), frame.SumPanel->height());
}

// Columns whose captions and values are wider than the narrow shares a window gives them.
class TUnitsQuery : public TSelectQuery {
public:
  void Run(int) override {
    SetColumns(FResult, {{1, ctInteger, "Nr"},
                         {2, ctVarchar, "Nazwa towaru lub usługi"},
                         {3, ctVarchar, "Jednostka miary"},
                         {4, ctCurrency, "Bieżący kurs"}});
    for (int i = 0; i < 30; ++i) AddRow(FResult, {std::to_string(i + 1), "Śruba", "opakowanie zbiorcze", "1234567.89"});
  }
};

TEST(ResultFrameColumns, FirstWidthsFitCaptionsAndContentsAndAWiderFrameWidensByTheFractions) {
  TGuiDriver driver;
  TFakeServices services;
  SetRegionalSettings(TRegionalSettings{});
  TUnitsQuery query;
  TSelectResultFrame frame;
  frame.resize(520, 300);
  frame.FQuery = &query;
  frame.FIdColumn = 1;
  frame.FShowIdColumn = true;
  frame.FHeaderFiltersOn = true;
  frame.FNoHeaderFilter.Include(1);
  frame.FNoHeaderFilter.Include(4);
  frame.FAutoAlign = true;
  // The fractions total 1.0. Of about 520 pixels, a share of 0.1 is some 52, too narrow for
  // "opakowanie zbiorcze", so the frame has to widen that column at the expense of the wide one.
  // They are set before the refill that first sizes the columns.
  frame.SetColumnWidths({0.05, 0.75, 0.1, 0.1});
  frame.show();
  frame.Reload(false);
  TGuiDriver::ProcessEvents();
  QHeaderView* header = frame.List->horizontalHeader();
  const QFontMetrics captions(header->font()), cells(frame.List->font());
  // Checks each column against its caption and its first row's cell, each measured in its own font
  // with 8 pixels to spare, and that the columns together do not exceed the usable width. With
  // filled set they must also come within 4 pixels of it.
  const auto fits = [&](const char* when, bool filled) {
    int total = 0;
    for (int c = 0; c < 4; ++c) {
      const QString caption = frame.List->model()->headerData(c, Qt::Horizontal).toString();
      const QString cell = frame.List->model()->data(frame.List->model()->index(0, c)).toString();
      EXPECT_GE(frame.List->columnWidth(c), captions.horizontalAdvance(caption) + 8) << when << " " << c;
      EXPECT_GE(frame.List->columnWidth(c), cells.horizontalAdvance(cell) + 8) << when << " " << c;
      total += frame.List->columnWidth(c);
    }
    EXPECT_LE(total, frame.UsableWidth()) << when;
    if (filled) {
      EXPECT_GE(total, frame.UsableWidth() - 4) << when;
    }
  };
  fits("first widths", true);
  // The name keeps the lion's share of what is left.
  EXPECT_GT(frame.List->columnWidth(1), frame.List->columnWidth(2));

  // Maximised: the columns widen as their fractions share the width.
  const std::vector<int> before = {frame.List->columnWidth(0), frame.List->columnWidth(1), frame.List->columnWidth(2),
                                   frame.List->columnWidth(3)};
  frame.resize(1040, 300);
  TGuiDriver::ProcessEvents();
  ASSERT_TRUE(QTest::qWaitFor([&frame] { return !frame.ResizeTimer->isActive(); }, 60000))
      << "the columns are rescaled";
  TGuiDriver::ProcessEvents();
  // From 520 to 1040 each column should double, give or take 2 pixels for rounding: one of 60 may
  // end between 118 and 122.
  for (int c = 0; c < 4; ++c)
    EXPECT_NEAR(frame.List->columnWidth(c), before[static_cast<std::size_t>(c)] * 1040.0 / 520, 2) << c;
  // Only the fit and the upper limit are checked here, as rounding while rescaling may leave a few
  // pixels unused.
  fits("maximised", false);
}

TEST_F(ResultFrameGui, RescalesColumnsOfAFrameResizedWhileHidden) {
  // As a sub-window being maximised: hidden, resized, shown again.
  Frame.List->setColumnWidth(0, 100);
  Frame.List->setColumnWidth(1, 200);
  Frame.List->setColumnWidth(2, 50);
  Frame.hide();
  // Qt holds back the resize event of a hidden widget until it is shown, so the frame learns of
  // its new width only on the next line.
  Frame.resize(1280, 400);
  Frame.show();
  TGuiDriver::ProcessEvents();
  // The wait also ends at once if the timer was never started, so it is the widths below that
  // prove the rescaling took place.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Frame.ResizeTimer->isActive(); }, 60000)) << "the columns are rescaled";
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Frame.List->columnWidth(0), 200);
  EXPECT_EQ(Frame.List->columnWidth(1), 400);
  EXPECT_EQ(Frame.List->columnWidth(2), 100);
}

// Names, notes, a number, a date and a hidden text column.
class TSearchQuery : public TSelectQuery {
public:
  void Run(int) override {
    SetColumns(FResult, {{1, ctInteger, "Nr"},
                         {2, ctVarchar, "Nazwa"},
                         {3, ctText, "Uwagi"},
                         {4, ctDate, "Data"},
                         {5, ctVarchar, "Ukryta"},
                         {6, ctCurrency, "Kwota"}});
    // "jan" occurs in the names of rows 0 and 2, and "klient" in the notes of rows 1 and 3, in
    // differing case and position. The searches below depend on this layout.
    AddRows(FResult, {{"1", "Kowalski Jan", "", "2024-01-01", "x", "1"},
                      {"2", "Nowak", "stały KLIENT", "2024-01-02", "x", "1"},
                      {"3", "JANOWSKI", "", "2024-01-03", "x", "1"},
                      {"4", "Zieliński", "klient", "2024-01-04", "x", "1"}});
  }
};

// Joins a search frame to a filled result frame. The search is attached before the refill, because
// the refill is what fills its column list.
class ListSearchGui : public ::testing::Test {
protected:
  void SetUp() override {
    Frame.FQuery = &Query;
    Frame.FIdColumn = 1;
    Frame.FHiddenColumns.Include(5);
    Frame.FHeaderFiltersOn = true;
    Frame.AttachSearch(&Search, /*autoColumns=*/true);
    Query.SetOrderMode(0);
    Frame.show();
    Search.show();
    Frame.Reload(false);
  }
  // Gives the position among the visible rows, not the record's number, so it shifts when a filter
  // hides rows above.
  int SelectedRow() const { return Frame.IndexOfRecord(Frame.GetSelectedRecord(0)); }

  TGuiDriver Driver;
  TFakeServices Services;
  TSearchQuery Query;
  TSelectResultFrame Frame;
  TListSearchFrame Search;
};

TEST_F(ListSearchGui, OffersTextColumnsAndFindsIgnoringCaseAndPosition) {
  // Of the six columns only the two text ones that are shown are offered: the number, date and
  // amount are not text, and column 5 is hidden.
  ASSERT_EQ(Search.CBColumn->count(), 2);
  EXPECT_EQ(Search.CBColumn->itemText(0), QStringLiteral("Nazwa"));
  EXPECT_EQ(Search.CBColumn->itemText(1), QStringLiteral("Uwagi"));
  EXPECT_FALSE(Search.BNext->isEnabled());

  Services.Boxes->Expect(IDOK, "Nie znaleziono pasującego rekordu.");
  Search.Find(); // an empty phrase finds nothing
  Search.EPhrase->setText(QStringLiteral("jan"));
  TGuiDriver::Key(Search.EPhrase, Qt::Key_Return);
  EXPECT_EQ(SelectedRow(), 0);
  EXPECT_TRUE(Search.BNext->isEnabled());
  // Next goes on after row 0, passes "Nowak" and stops at "JANOWSKI" in row 2. One more step finds
  // nothing, reports it and disables the button.
  TGuiDriver::Click(Search.BNext);
  EXPECT_EQ(SelectedRow(), 2);
  Services.Boxes->Expect(IDOK, "Nie znaleziono więcej pasujących rekordów.");
  TGuiDriver::Click(Search.BNext);
  EXPECT_FALSE(Search.BNext->isEnabled());
  TGuiDriver::Click(Search.BFind); // find starts at the top again
  EXPECT_EQ(SelectedRow(), 0);
}

TEST_F(ListSearchGui, NeverFindsFilteredRowsAndKeepsTheColumnAfterARefill) {
  Search.CBColumn->setCurrentIndex(1);
  // The filter is looked up by column id 3, the notes, which is the entry at index 1 in the search
  // list.
  auto* names = static_cast<TListHeaderMultifilter*>(Frame.FindHeaderFilter(3)->FPanel);
  // The row holds "stały KLIENT", so the lookup by the lower-case text has to ignore case.
  // Accepting then applies the change without opening a picker.
  names->Dictionary().FindItem("stały klient")->FChecked = false;
  names->PickerAccepted();
  ASSERT_EQ(Frame.GetVisibleRowCount(), 3);
  Search.EPhrase->setText(QStringLiteral("KLIENT"));
  Search.Find();
  // "Nowak" also has the phrase in its notes and comes first, but its row is filtered out, so the
  // search lands on the last row.
  EXPECT_EQ(Frame.GetSelectedRecord(0)->FieldAt(1)->Value(), "Zieliński");
  // The refill rebuilds the search's column list. The chosen column must survive by its id, while
  // the search position is dropped and Next is disabled.
  Frame.Reload(false);
  EXPECT_EQ(Search.GetColumnId(), 3u);
  EXPECT_FALSE(Search.BNext->isEnabled());
}

} // namespace
