// A document list's filter row made from its table in both window modes, the ids of the listed
// rows, and the language's texts given to the actions and menus.
#include "ui/lists/base/document_list_form.h"

#include "core/objects/property_ids.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/testing/sample_customers.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/lists/filters/text_filter_wnd.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <map>

using namespace tvx::kit::testing;
using namespace tvx::translation::testing;
using namespace tvx::lists;
using namespace tvx::lists::testing;

namespace {

// Checks the document list's filter row on real widgets. TFilteredList builds the row from a table
// of two filters in its constructor, and the tests read back the layout order, the filters
// attached to the result frame's columns and the period filter that counts as shown. The outcome
// depends on the global XDI().Mode, so a test sets the mode before it constructs the list, and the
// fixture puts the old value back. Two further tests do without the row: one reads ids from a
// filled customer list, the other runs the text lookup over bare actions and a menu.
constexpr uint32_t kTitleColumn = 4321;

// The constructor does all the work, so a test chooses just the mode and the columns that lose
// their header filter in the MDI view. Parts keeps what the row's maker answers, for comparison
// with the filters the frame and the window hold.
class TFilteredList : public TDocumentListWnd<TObjectListBaseWnd> {
public:
  // The row of the accounting notes: a leading panel, the customer and title filters, a button.
  explicit TFilteredList(std::vector<uint32_t> mdiUnfiltered = {}) {
    // Comes first because it is the parent of Kind, which the row's maker then takes as a finished
    // leading control.
    QWidget* row = MakeFiltersPanel(*this, *this);
    Kind = new QWidget(row);
    Kind->setObjectName(QStringLiteral("InvoiceTypeFilterPanel"));
    // The number closing each filter's entry is its stretch: 11 and 9 come back from the layout in
    // the modal test, while the leading panel, the period and the button have 0.
    Parts = MakeDocumentFilterRow(*this, *this, {Kind},
                                  {{"CustomerFilterPanel", "CustomerFilter", TTextFilterKind::Names, CUSTOMER_NAME, 11},
                                   {"TitleFilterPanel", "TitleFilter", TTextFilterKind::Products, kTitleColumn, 9}},
                                  {[this](QWidget* filters) {
                                     // The button is made inside the callback because its parent
                                     // is known only when the row's maker passes it in.
                                     Button = new QPushButton(filters);
                                     Button->setObjectName(QStringLiteral("BPayments"));
                                     return static_cast<QWidget*>(Button);
                                   },
                                   std::move(mdiUnfiltered)});
  }

  QWidget* Kind = nullptr;
  QPushButton* Button = nullptr;
  TFilterRowParts Parts;
};

class DocumentListForm : public ::testing::Test {
protected:
  // GoogleTest runs this after a failed ASSERT too, so a mode set by one test does not reach the
  // next.
  void TearDown() override { XDI().Mode = FMode; }

  // Declared first, so it is constructed before the language and outlives both it and the widgets
  // a test body makes.
  TGuiDriver Driver;
  TActiveLanguage Polish{kGuiPolishPart1};
  // Read while the fixture is constructed, before the test body can change the mode.
  int8_t FMode = XDI().Mode;
};

// The row's controls in layout order with their stretch.
std::vector<std::pair<std::string, int>> RowOrder(QWidget* row) {
  std::vector<std::pair<std::string, int>> order;
  // The cast is unchecked: the row must have a QHBoxLayout holding widgets alone, since a spacer
  // or a nested layout answers a null widget() in the loop.
  auto* layout = static_cast<QHBoxLayout*>(row->layout());
  for (int i = 0; i < layout->count(); ++i)
    order.emplace_back(layout->itemAt(i)->widget()->objectName().toStdString(), layout->stretch(i));
  return order;
}

TEST_F(DocumentListForm, TheRowFollowsItsTableAndTheModalViewFiltersByTheRowsPeriod) {
  XDI().Mode = xmModal;
  TFilteredList list;
  // The table names no period, yet its panel is expected between the leading panel and the first
  // filter; the button made by the callback closes the row.
  EXPECT_EQ(RowOrder(list.FiltersPanel), (std::vector<std::pair<std::string, int>>{{"InvoiceTypeFilterPanel", 0},
                                                                                   {"PeriodFilterPanel", 0},
                                                                                   {"CustomerFilterPanel", 11},
                                                                                   {"TitleFilterPanel", 9},
                                                                                   {"BPayments", 0}}));
  EXPECT_EQ(list.FilterPanel, list.FiltersPanel);
  EXPECT_EQ(list.PeriodFilter->parentWidget(), list.Parts.PeriodPanel);
  // An ASSERT, as the lines below index the vector and would read past its end if a filter were
  // missing.
  ASSERT_EQ(list.Parts.Filters.size(), 2u);
  EXPECT_EQ(list.CustomerFilter, list.Parts.Filters[0]);
  // The second name of a table entry goes to the filter's parent, not to the filter; the first
  // name is the panel's, seen in the layout order above.
  EXPECT_EQ(list.Parts.Filters[1]->parentWidget()->objectName(), QStringLiteral("TitleFilter"));
  for (TListFilterWnd* filter : list.Parts.Filters) EXPECT_TRUE(filter->IsFreeTextMode());
  EXPECT_FALSE(list.Parts.PeriodPanel->isHidden());
  EXPECT_TRUE(list.PeriodFilter->IsActive());

  TSelectResultFrame& frame = *list.SelectResultFrame;
  // The date of issue appears in no table entry: the row attaches its period filter to that column
  // by itself. The other two columns are those of the table.
  const std::map<uint32_t, TListFilterPanel*> attached{{BASICDOCUMENTDATA_DATE_OF_ISSUE, list.PeriodFilter},
                                                       {CUSTOMER_NAME, list.Parts.Filters[0]},
                                                       {kTitleColumn, list.Parts.Filters[1]}};
  for (const auto& [column, panel] : attached) {
    SCOPED_TRACE(column);
    ASSERT_NE(frame.FindFilter(column), nullptr);
    EXPECT_EQ(frame.FindFilter(column)->FPanel, panel);
  }
  // Compared by address, so the answer must be the list's own filter object.
  EXPECT_EQ(&ShownPeriodFilter(list), list.PeriodFilter);
}

TEST_F(DocumentListForm, TheMdiViewFiltersByTheAdvancedPeriodAndDropsTheSidePanelsHeaderFilters) {
  XDI().Mode = xmMDI;
  TFilteredList list({CUSTOMER_NAME, BASICDOCUMENTDATA_DATE_OF_ISSUE});
  EXPECT_TRUE(list.Parts.PeriodPanel->isHidden());
  ASSERT_NE(list.SelectResultFrame->FindFilter(BASICDOCUMENTDATA_DATE_OF_ISSUE), nullptr);
  // Losing the header filter does not detach a column: the date of issue is among the columns
  // passed in, and still filters through the advanced period.
  EXPECT_EQ(list.SelectResultFrame->FindFilter(BASICDOCUMENTDATA_DATE_OF_ISSUE)->FPanel, list.AdvancedPeriodFilter);
  EXPECT_EQ(list.AdvancedFiltersPanel->objectName(), QStringLiteral("AdvancedFiltersPanel"));
  EXPECT_TRUE(list.SelectResultFrame->FNoHeaderFilter.Contains(CUSTOMER_NAME));
  EXPECT_TRUE(list.SelectResultFrame->FNoHeaderFilter.Contains(BASICDOCUMENTDATA_DATE_OF_ISSUE));
  // The counter-case: a column that was not passed in keeps its header filter.
  EXPECT_FALSE(list.SelectResultFrame->FNoHeaderFilter.Contains(kTitleColumn));
  EXPECT_EQ(&ShownPeriodFilter(list), list.AdvancedPeriodFilter);
}

TEST_F(DocumentListForm, ListedIdsAreTheVisibleOrTheSelectedRowsInListOrder) {
  ResetSampleCustomers();
  TSampleCustomersWnd list;
  list.RunQuery();
  list.RefillList();
  TSelectResultFrame& frame = *list.SelectResultFrame;
  std::vector<uint32_t> all;
  for (const TSampleCustomer& customer : SampleCustomers()) all.push_back(customer.Id);
  EXPECT_EQ(ListedIds(frame, kCustomerIdColumn, /*selectedOnly=*/false), all);
  // With nothing selected the answer is empty; it does not fall back to all the rows.
  EXPECT_TRUE(ListedIds(frame, kCustomerIdColumn, /*selectedOnly=*/true).empty());
  // Row 3 is selected before row 1, so the expected order of 1, then 3 can come from the list
  // alone and not from the order of selection.
  frame.AddToSelection(3);
  frame.AddToSelection(1);
  EXPECT_EQ(ListedIds(frame, kCustomerIdColumn, /*selectedOnly=*/true), (std::vector<uint32_t>{all[1], all[3]}));
  // A column the rows lack lists nothing.
  EXPECT_TRUE(ListedIds(frame, kTitleColumn, /*selectedOnly=*/false).empty());
}

TEST_F(DocumentListForm, TextsComeFromTheSectionByObjectNameAndAnEmptyOneIsKeptOnlyWhenAsked) {
  const std::map<std::string, std::string> texts{{"AClone", "Klonuj"}, {"AEmpty", ""}, {"popPrint", "Drukuj"}};
  // Keeps two cases apart: nullopt for a key or section it lacks, and an empty string for AEmpty,
  // which is a text that exists.
  const tvx::kit::TTextLookup lookup = [&texts](const std::string& section,
                                                const std::string& key) -> std::optional<std::string> {
    if (section != "LIST") return std::nullopt;
    const auto found = texts.find(key);
    return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
  };
  // The flag changes the empty text alone: false clears the action's text, true leaves "design".
  // The missing key leaves "design" in both passes.
  for (const bool keepOnEmpty : {false, true}) {
    SCOPED_TRACE(keepOnEmpty);
    // Made anew in each pass, so a text set in the first cannot satisfy the second.
    QAction clone(QStringLiteral("design")), empty(QStringLiteral("design")), missing(QStringLiteral("design"));
    clone.setObjectName(QStringLiteral("AClone"));
    empty.setObjectName(QStringLiteral("AEmpty"));
    missing.setObjectName(QStringLiteral("AMissing"));
    QMenu menu(QStringLiteral("design"));
    menu.setObjectName(QStringLiteral("popPrint"));
    TranslateListTexts(lookup, "LIST", {&clone, &empty, &missing}, {&menu}, keepOnEmpty);
    EXPECT_EQ(clone.text(), QStringLiteral("Klonuj"));
    EXPECT_EQ(empty.text(), keepOnEmpty ? QStringLiteral("design") : QString());
    EXPECT_EQ(missing.text(), QStringLiteral("design"));
    EXPECT_EQ(menu.title(), QStringLiteral("Drukuj"));
  }
}

} // namespace
