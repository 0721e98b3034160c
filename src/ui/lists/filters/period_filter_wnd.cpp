// The period filter panels.
#include "ui/lists/filters/period_filter_wnd.h"

#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/services.h"

#include <QComboBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace tvx::kit;

namespace {

// Turns a choice in a combo box or a tree into the first and last day of a period, which GetValue
// returns as ISO texts under index 0 and 1. LoadDistinctValues takes dates from a result column or
// from the range fields; the list panels turn them into entries through FillPeriods, the tree
// panel into years for BuildTree. A combo row or an index stored in a tree node links the widget
// to its period, so both sides must be filled in step. While FBusy is set, selection signals do
// not reach FireChange.
constexpr const char* kSection = "PERIODFILTERS";

// Index 0 is the caption of the "all" entry in the month and quarter lists; the periods themselves
// count from 1.
std::string ListItem(const char* key, int index) {
  return GTL_GetListItem2(kSection, key, static_cast<std::uint32_t>(index));
}

} // namespace

// Built from year, month and day alone, so the time of day drops out and the result can be
// compared as a whole day.
TDateTime KitToday() {
  const QDate d = KitServices().Clock().Now().date();
  return EncodeDate(d.year(), d.month(), d.day());
}

std::vector<std::string> ActivePeriodValues(const TListFilterBaseFrame& period) {
  if (!period.IsActive()) return {std::string(), std::string()};
  return {period.GetValue(0), period.GetValue(1)};
}

// ---- month list

TListMonthFilterWnd::TListMonthFilterWnd(QWidget* parent) : TListFilterBaseFrame(parent) {
  setObjectName(QStringLiteral("ListMonthFilterWnd"));
  FExcludeEnabled = false;
  // Until the owner sets another range, a panel that does not read a column lists just the current
  // month.
  FRangeFrom = FRangeTo = KitToday();
  CBMonths = MakeControl<QComboBox>(this, "CBMonths");
  CBMonths->setMaxVisibleItems(16);
  SBCheck = MakeControl<QToolButton>(this, "SBCheck");
  SBCheck->setCheckable(true);
  SBCheck->setText(QStringLiteral("\u2713"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(LDescription, 0, 0, 1, 3);
  layout->addWidget(CBMonths, 1, 0);
  // Column 1 of this row stays free here; TListPeriodFilterWnd puts its type button there.
  layout->addWidget(SBCheck, 1, 2);
  layout->setColumnStretch(0, 1);
  OnClick(SBCheck, TCommandKind::Acts, [this] { FireChange(); });
  // A new month matters to the owner only while the filter is switched on, and selections made by
  // code under FBusy are not reported.
  OnChange(CBMonths, [this] {
    if (IsActive() && !FBusy) FireChange();
  });
}

bool TListMonthFilterWnd::IsActive() const { return SBCheck->isChecked(); }

void TListMonthFilterWnd::SetActive(bool on) {
  const QSignalBlocker quiet(SBCheck);
  SBCheck->setChecked(on);
}

// The combo row is used directly as an index into Entries(). With no row chosen, a row beyond the
// entries or an index other than 0 and 1, the result is empty.
std::string TListMonthFilterWnd::GetValue(int index) const {
  const int chosen = CBMonths->currentIndex();
  const auto& entries = Entries();
  if (chosen < 0 || chosen >= static_cast<int>(entries.size())) return {};
  const TPeriodEntry& e = entries[static_cast<std::size_t>(chosen)];
  if (index == 0) return DateToIsoStr(e.FirstDay);
  if (index == 1) return DateToIsoStr(e.LastDay);
  return {};
}

void TListMonthFilterWnd::SetLocked(bool locked) {
  FLocked = locked;
  for (QWidget* w : std::initializer_list<QWidget*>{LDescription, CBMonths, SBCheck}) w->setEnabled(!locked);
}

// Where the dates come from is decided here; FillPeriods is virtual, so TListPeriodFilterWnd
// builds months or quarters from the same dates.
void TListMonthFilterWnd::LoadDistinctValues(const TSelectResult& result, uint32_t columnId) {
  std::vector<std::string> dates;
  if (FFromColumn)
    GetDistinctValues(result, columnId, dates);
  else
    dates = MonthStartsBetween(FRangeFrom, FRangeTo);
  FillPeriods(dates);
}

// Number 0 marks the "all" entry, which is shown without its year. Number 3 of 2024 becomes list
// text 3 followed by " 2024".
std::string TListMonthFilterWnd::Caption(const TPeriodEntry& entry) const {
  if (entry.Number == 0) return ListItem("Months", 0);
  return ListItem("Months", entry.Number) + " " + std::to_string(entry.Year);
}

// Number and year identify an entry, since its row can shift whenever the list is rebuilt. Returns
// -1 when the period is not listed.
int TListMonthFilterWnd::IndexOfPeriod(int number, int year) const {
  const auto& entries = Entries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].Number == number && entries[i].Year == year) return static_cast<int>(i);
  return -1;
}

// Call with FBusy set, because clearing and refilling the combo box changes its current row. Rows
// are added in the order of Entries(), which GetValue depends on.
void TListMonthFilterWnd::ShowEntries(int rememberedNumber, int rememberedYear, int fallback) {
  CBMonths->clear();
  for (const TPeriodEntry& e : Entries()) CBMonths->addItem(Q(Caption(e)));
  // -1 means that nothing was remembered; 0 is a real number here, the "all" entry.
  int chosen = rememberedNumber >= 0 ? IndexOfPeriod(rememberedNumber, rememberedYear) : -1;
  // The fallback is capped to the last row: fallback 1 in a list with a single entry chooses row
  // 0. An empty list keeps -1.
  if (chosen < 0 && CBMonths->count() > 0) chosen = std::min(fallback, CBMonths->count() - 1);
  CBMonths->setCurrentIndex(chosen);
}

void TListMonthFilterWnd::FillPeriods(const std::vector<std::string>& dates) {
  FBusy = true;
  // The choice is noted as number and year before FMonths is replaced. If March 2024 stood in row
  // 0 and February is now listed before it, ShowEntries finds March again in row 1.
  const int chosen = CBMonths->currentIndex();
  int number = -1, year = 0;
  if (chosen >= 0 && chosen < static_cast<int>(FMonths.size())) {
    number = FMonths[static_cast<std::size_t>(chosen)].Number;
    year = FMonths[static_cast<std::size_t>(chosen)].Year;
  }
  FMonths = BuildPeriodEntries(dates, TPeriodType::Months, FIncludeAll, FIncludeCurrentMonth, KitToday());
  ShowEntries(number, year, 0);
  FBusy = false;
}

// An empty date or a period that is not listed leaves the choice alone and reports nothing.
// Otherwise the owner gets one FireChange, even while the filter is switched off, unlike in
// SelectCurrentPeriod.
void TListMonthFilterWnd::SelectValue(const std::string& text) {
  const TDateTime date = IsoStrToDate(text); // untyped: a stored date
  const int index = IndexOfPeriod(NumberOf(date), YearOf(date));
  if (date == EmptyDate || index < 0) return;
  FBusy = true;
  CBMonths->setCurrentIndex(index);
  FBusy = false;
  FireChange();
}

// Leaves the combo box without a row, so GetValue returns empty texts. The owner is not told.
void TListMonthFilterWnd::ClearSelection() {
  FBusy = true;
  CBMonths->setCurrentIndex(-1);
  FBusy = false;
}

// Only the flag changes here; the rows stay as they are until the next FillPeriods.
void TListMonthFilterWnd::SetIncludeCurrentMonth(bool on) {
  FIncludeCurrentMonth = on;
  FireChange();
}

void TListMonthFilterWnd::SetIncludeAll(bool on) {
  FIncludeAll = on;
  FireChange();
}

// Does nothing when today's period is not in the list. A successful choice is reported only while
// the filter is on.
void TListMonthFilterWnd::SelectCurrentPeriod() {
  const TDateTime today = KitToday();
  const int index = IndexOfPeriod(NumberOf(today), YearOf(today));
  if (index < 0) return;
  FBusy = true;
  CBMonths->setCurrentIndex(index);
  FBusy = false;
  if (IsActive()) FireChange();
}

void TListMonthFilterWnd::SelectAllPeriods() {
  // The "all" entry is found like a period, by number 0 and the year that AllPeriodsEntry gives
  // it.
  const int index = IndexOfPeriod(0, AllPeriodsEntry().Year);
  if (index < 0) return;
  FBusy = true;
  CBMonths->setCurrentIndex(index);
  FBusy = false;
  if (IsActive()) FireChange();
}

// ---- months or quarters

TListPeriodFilterWnd::TListPeriodFilterWnd(QWidget* parent) : TListMonthFilterWnd(parent) {
  setObjectName(QStringLiteral("ListPeriodFilterWnd"));
  SBPeriodType = MakeControl<QToolButton>(this, "SBPeriodType");
  SBPeriodType->setCheckable(true);
  SBPeriodType->setText(QStringLiteral("Q"));
  // The cast relies on the base constructor having installed a QGridLayout; the button goes into
  // the cell left free between the combo box and the switch.
  static_cast<QGridLayout*>(layout())->addWidget(SBPeriodType, 1, 1);
  OnClick(SBPeriodType, TCommandKind::Acts,
          [this] { ChangeType(SBPeriodType->isChecked() ? TPeriodType::Quarters : TPeriodType::Months); });
}

// Follows FPeriodType, the same field that Entries() switches on, so a caption is read from the
// list that fits the entry.
std::string TListPeriodFilterWnd::Caption(const TPeriodEntry& entry) const {
  if (FPeriodType == TPeriodType::Months) return TListMonthFilterWnd::Caption(entry);
  if (entry.Number == 0) return ListItem("Quarters", 0);
  return ListItem("Quarters", entry.Number) + " " + std::to_string(entry.Year);
}

void TListPeriodFilterWnd::FillPeriods(const std::vector<std::string>& dates) {
  FBusy = true;
  int number = -1, year = 0;
  const int chosen = CBMonths->currentIndex();
  const auto& current = Entries();
  // Number 2 is February in one type and the second quarter in the other, so a choice is
  // remembered only if the list was filled for the type now set.
  if (FPeriodType == FFilledType && chosen >= 0 && chosen < static_cast<int>(current.size())) {
    number = current[static_cast<std::size_t>(chosen)].Number;
    year = current[static_cast<std::size_t>(chosen)].Year;
  }
  const TDateTime today = KitToday();
  const bool months = FPeriodType == TPeriodType::Months;
  FMonths.clear();
  FQuarters.clear();
  // With column dates only the current type is built and the other vector stays empty. With a
  // range both are built from the same dates.
  if (months || !FFromColumn)
    FMonths = BuildPeriodEntries(dates, TPeriodType::Months, FIncludeAll && (months || !FFromColumn),
                                 FIncludeCurrentMonth, today);
  if (!months || !FFromColumn)
    FQuarters = BuildPeriodEntries(dates, TPeriodType::Quarters, FIncludeAll && (!months || !FFromColumn),
                                   FIncludeCurrentMonth, today);
  // With the "all" entry included, the fallback is row 1, so that a period is preferred to "all".
  ShowEntries(number, year, FIncludeAll ? 1 : 0);
  FFilledType = FPeriodType;
  FBusy = false;
}

// Entries() switches to the other vector at once, while the combo box still shows the rows of the
// old type. FFilledType keeps the old type, so the next FillPeriods drops the remembered choice.
// The row is moved under FBusy, and the owner hears of the switch through FOnPeriodTypeChange
// instead of FireChange.
void TListPeriodFilterWnd::ChangeType(TPeriodType type) {
  FFilledType = FPeriodType;
  FPeriodType = type;
  {
    const QSignalBlocker quiet(SBPeriodType);
    SBPeriodType->setChecked(type == TPeriodType::Quarters);
  }
  FBusy = true;
  if (FIncludeAll && CBMonths->count() > 1)
    CBMonths->setCurrentIndex(1);
  else if (CBMonths->count() > 0)
    CBMonths->setCurrentIndex(0);
  FBusy = false;
  if (FOnPeriodTypeChange) FOnPeriodTypeChange(*this);
}

void TListPeriodFilterWnd::SetPeriodType(TPeriodType type) {
  // Setting the type already in use must not reset the chosen row or call the owner.
  if (type == FPeriodType) return;
  ChangeType(type);
}

void TListPeriodFilterWnd::SetLocked(bool locked) {
  TListMonthFilterWnd::SetLocked(locked);
  SBPeriodType->setEnabled(!locked);
}

// ---- period tree

TPanelPeriodFilterWnd::TPanelPeriodFilterWnd(QWidget* parent) : TListFilterBaseFrame(parent) {
  setObjectName(QStringLiteral("PanelPeriodFilterWnd"));
  FRangeFrom = FRangeTo = KitToday();
  LDescription->hide();
  TreeView = MakeControl<QTreeWidget>(this, "TreeView");
  TreeView->setHeaderHidden(true);
  TreeView->setIndentation(19);
  TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(TreeView);
  connect(TreeView, &QTreeWidget::itemSelectionChanged, this, [this] {
    if (!FBusy) FireChange();
  });
}

// The node stores the position of its period in FPeriods. Entries of deleted nodes therefore stay
// in the vector until ClearTree, since erasing one would shift the positions held by other nodes.
QTreeWidgetItem* TPanelPeriodFilterWnd::AddNode(QTreeWidgetItem* parent, const QString& caption,
                                                const TPeriod& period) {
  FPeriods.push_back(period);
  auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView);
  node->setText(0, caption);
  node->setData(0, Qt::UserRole, static_cast<int>(FPeriods.size() - 1));
  return node;
}

// Null when nothing is selected. The pointer leads into FPeriods and is valid only until AddNode
// or ClearTree changes that vector.
const TPeriod* TPanelPeriodFilterWnd::SelectedPeriod() const {
  const auto selected = TreeView->selectedItems();
  if (selected.isEmpty()) return nullptr;
  const int index = selected.front()->data(0, Qt::UserRole).toInt();
  return index >= 0 && index < static_cast<int>(FPeriods.size()) ? &FPeriods[static_cast<std::size_t>(index)] : nullptr;
}

// The first top-level node is the "all" node, and selecting it means no filter. An empty tree is
// inactive; a built tree with no selection counts as active, though GetValue then returns empty
// texts.
bool TPanelPeriodFilterWnd::IsActive() const {
  return TreeView->topLevelItemCount() > 0 && !TreeView->topLevelItem(0)->isSelected();
}

// Switching on selects the "today" node, whatever was selected before; switching off selects
// "all". Neither is reported, and before the tree is built nothing happens.
void TPanelPeriodFilterWnd::SetActive(bool on) {
  FBusy = true;
  QTreeWidgetItem* node = on ? FTodayNode : TreeView->topLevelItem(0);
  if (node) TreeView->setCurrentItem(node);
  FBusy = false;
}

std::string TPanelPeriodFilterWnd::GetValue(int index) const {
  const TPeriod* p = SelectedPeriod();
  if (!p || index < 0 || index > 1) return {};
  return DateToIsoStr(index == 0 ? p->FirstDay : p->LastDay);
}

void TPanelPeriodFilterWnd::LoadDistinctValues(const TSelectResult& result, uint32_t columnId) {
  bool found = true;
  std::vector<uint16_t> years = TreeYears(result, columnId, FFromColumn, FRangeFrom, FRangeTo, KitToday(), found);
  // When the column is missing from the result, the present tree and its years stay untouched.
  if (!found) return;
  FYears = std::move(years);
  BuildTree();
}

// YearPeriods returns the whole year at 0, the months at 1 to 12 and the quarters at 13 to 16, so
// quarter 1 is read from 12 + 1.
QTreeWidgetItem* TPanelPeriodFilterWnd::AddYearNode(uint16_t year) {
  const std::vector<TPeriod> periods = YearPeriods(year);
  QTreeWidgetItem* node = AddNode(FYearNode, QString::number(year), periods[0]);
  for (int m = 1; m <= 12; ++m) AddNode(node, Q(ListItem("Months", m)), periods[static_cast<std::size_t>(m)]);
  for (int q = 1; q <= 4; ++q) AddNode(node, Q(ListItem("Quarters", q)), periods[static_cast<std::size_t>(12 + q)]);
  return node;
}

void TPanelPeriodFilterWnd::BuildTree() {
  auto yearOf = [this](const QTreeWidgetItem* node) {
    return YearOf(FPeriods[static_cast<std::size_t>(node->data(0, Qt::UserRole).toInt())].FirstDay);
  };
  // An existing tree is only adjusted: years that stay keep their nodes, and with them their
  // selection and expansion.
  if (FTreeBuilt) {
    // Counts down because deleting a child moves the later ones forward.
    for (int i = FYearNode->childCount(); i-- > 0;) {
      const int year = yearOf(FYearNode->child(i));
      if (std::find(FYears.begin(), FYears.end(), year) == FYears.end()) delete FYearNode->child(i);
    }
    for (uint16_t year : FYears) {
      bool present = false;
      for (int i = 0; i < FYearNode->childCount() && !present; ++i) present = yearOf(FYearNode->child(i)) == year;
      if (!present) AddYearNode(year);
    }
    FYearNode->sortChildren(0, Qt::AscendingOrder);
    FitTreeWidth();
    return;
  }
  // Selecting the first node during the build must not be reported as a user's choice.
  FBusy = true;
  FTreeBuilt = true;
  const TDateTime today = KitToday();
  const TPeriod all = NamedPeriod(pkAll, today);
  // This node has to be added first, because IsActive and SetActive take top-level item 0 for
  // "all".
  FAllNode = AddNode(nullptr, Q(GTL_LngStr(kSection, "All")), all);
  TreeView->setCurrentItem(FAllNode);
  FYearNode = AddNode(nullptr, Q(GTL_LngStr(kSection, "Year")), all);
  for (uint16_t year : FYears) {
    QTreeWidgetItem* node = AddYearNode(year);
    if (year == YearOf(today)) node->setExpanded(true);
  }
  FYearNode->setExpanded(true);
  QTreeWidgetItem* special = AddNode(nullptr, Q(GTL_LngStr(kSection, "Special")), all);
  static const struct {
    TPeriodKind Kind;
    const char* Key;
  } named[] = {{pkPastYear, "PastYear"},         {pkPastQuarter, "PastQuarter"},
               {pkPastMonth, "PastMonth"},       {pkPastWeek, "PastWeek"},
               {pkCurrentYear, "CurrentYear"},   {pkCurrentQuarter, "CurrentQuarter"},
               {pkCurrentMonth, "CurrentMonth"}, {pkCurrentWeek, "CurrentWeek"},
               {pkYesterday, "Yesterday"},       {pkToday, "Today"}};
  for (const auto& n : named) {
    QTreeWidgetItem* node = AddNode(special, Q(GTL_LngStr(kSection, n.Key)), NamedPeriod(n.Kind, today));
    // Remembered for SetActive, which selects this node when the filter is switched on.
    if (n.Kind == pkToday) FTodayNode = node;
  }
  FYearNode->sortChildren(0, Qt::AscendingOrder);
  special->setExpanded(true);
  FBusy = false;
  FitTreeWidth();
}

void TPanelPeriodFilterWnd::FitTreeWidth() {
  // Every period's name whole, at its depth, beside a vertical scroll bar.
  const QFontMetrics metrics(TreeView->font());
  int widest = 0;
  const std::function<void(QTreeWidgetItem*, int)> measure = [&](QTreeWidgetItem* node, int depth) {
    // A node at depth 0 is indented by one step and a month under its year by three: with an
    // indentation of 19 that is 57 pixels before the text. Collapsed nodes are measured too, so
    // opening one needs no new width.
    widest = std::max(widest, (depth + 1) * TreeView->indentation() + metrics.horizontalAdvance(node->text(0)));
    for (int i = 0; i < node->childCount(); ++i) measure(node->child(i), depth + 1);
  };
  for (int i = 0; i < TreeView->topLevelItemCount(); ++i) measure(TreeView->topLevelItem(i), 0);
  const int scrollBar = TreeView->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TreeView);
  TreeView->setMinimumWidth(widest + 2 * TreeView->frameWidth() + scrollBar + 12);
}

uint8_t TPanelPeriodFilterWnd::GetSelectedPeriodKind() const {
  const TPeriod* p = SelectedPeriod();
  return p ? p->Kind : static_cast<uint8_t>(pkAll);
}

// Selects the last node of the kind in tree order; for a kind shared by many nodes, such as
// pkMonth, that is the last one found. Without a match the selection stays empty. The change is
// reported once, at the end.
void TPanelPeriodFilterWnd::SelectPeriodKind(uint8_t kind) {
  // The three top-level nodes carry pkAll, so a search for it would end on the last of them
  // instead of the "all" node.
  if (kind == pkAll) return;
  FBusy = true;
  QTreeWidgetItem* last = nullptr;
  for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
    const int index = (*it)->data(0, Qt::UserRole).toInt();
    if (FPeriods[static_cast<std::size_t>(index)].Kind == kind) last = *it;
  }
  TreeView->clearSelection();
  if (last) TreeView->setCurrentItem(last);
  FBusy = false;
  FireChange();
}

void TPanelPeriodFilterWnd::RefreshPeriods() {
  // BuildTree removes the nodes of years not listed here, so only the current year remains.
  FYears = {static_cast<uint16_t>(YearOf(KitToday()))};
  BuildTree();
}

void TPanelPeriodFilterWnd::ClearTree() {
  FBusy = true;
  // Makes the next BuildTree start from nothing; the update branch would use FYearNode, which is
  // reset below.
  FTreeBuilt = false;
  FYears.clear();
  TreeView->clear();
  FPeriods.clear();
  FAllNode = FTodayNode = FYearNode = nullptr;
  FBusy = false;
}
