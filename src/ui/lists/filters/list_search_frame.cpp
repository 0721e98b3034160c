// The list search frame.
#include "ui/lists/filters/list_search_frame.h"

#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/objects/property_index.h"
#include "core/objects/select_result.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/message_boxes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace tvx::kit;

namespace {

// Runs list searches from one row of controls. Find and FindNext pass the work to FSearch, and the
// phrase and column id are offered to it through the IListSearchInput getters. The outcome is kept
// in FFound, which alone decides whether the next button is enabled. FColumns and the combo box
// items match index for index, so they must be filled and cleared together.
constexpr const char* kSearchFrameSection = "LISTSEARCHFRAME";
// The widths of the column choice and the least width of the phrase, in average characters.
constexpr int kColumnChars = 10;
constexpr int kPhraseChars = 12;

// The warning of the section, in the active language; the design language's text without one.
std::string Warning(const char* key) {
  // A lookup that returns nothing or the key itself counts as a missing translation.
  std::string text = GTL_LngStr(kSearchFrameSection, key);
  return text.empty() || text == key ? tvx::DesignText(kSearchFrameSection, key) : text;
}

} // namespace

TListSearchFrame::TListSearchFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ListSearchFrame"));
  LColumn = MakeControl<QLabel>(this, "LColumn");
  CBColumn = MakeControl<QComboBox>(this, "CBColumn");
  CBColumn->setMaxVisibleItems(16);
  // As wide as a usual column caption whatever the captions are (a longer one shows its start);
  // the phrase takes the rest of the row.
  CBColumn->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  CBColumn->setMinimumContentsLength(kColumnChars);
  LPhrase = MakeControl<QLabel>(this, "LPhrase");
  EPhrase = MakeControl<QLineEdit>(this, "EPhrase");
  EPhrase->setMinimumWidth(EPhrase->fontMetrics().averageCharWidth() * kPhraseChars);
  BFind = MakeControl<QToolButton>(this, "BFind");
  BNext = MakeControl<QToolButton>(this, "BNext");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(LColumn);
  layout->addWidget(CBColumn);
  layout->addWidget(LPhrase);
  layout->addWidget(EPhrase, 1);
  layout->addWidget(BFind);
  layout->addWidget(BNext);
  OnClick(BFind, TCommandKind::Acts, [this] { Find(); });
  OnClick(BNext, TCommandKind::Acts, [this] { FindNext(); });
  // Without this filter the key presses of the phrase field would not reach eventFilter, and Enter
  // would not start a search.
  EPhrase->installEventFilter(this);
  // FFound is still false, so the next button starts disabled.
  UpdateButtons();
}

std::string TListSearchFrame::GetPhrase() const { return EPhrase->text().toStdString(); }

uint32_t TListSearchFrame::GetColumnId() const {
  const int index = CBColumn->currentIndex();
  // An empty combo box has index -1, which gives 0; FillColumns reads that 0 as no earlier choice.
  return index >= 0 && index < static_cast<int>(FColumns.size()) ? FColumns[static_cast<std::size_t>(index)].Id : 0;
}

void TListSearchFrame::UpdateButtons() { BNext->setEnabled(FFound); }

void TListSearchFrame::Find() {
  TWaitCursor wait;
  if (!FSearch) return;
  FFound = FSearch->FindFirst();
  if (!FFound) WarnMsg(Warning("ErrorNoRecordsFound"));
  UpdateButtons();
}

void TListSearchFrame::FindNext() {
  TWaitCursor wait;
  if (!FSearch) return;
  FFound = FSearch->FindNext();
  if (!FFound) WarnMsg(Warning("ErrorNoMoreRecords"));
  // A failed step turns the next button off until Find succeeds again.
  UpdateButtons();
}

void TListSearchFrame::AddColumn(uint32_t id, const std::string& caption) {
  FColumns.push_back({id, caption});
  // The column is already in FColumns when the item appears, so GetColumnId finds it even if
  // adding the first item selects it at once.
  CBColumn->addItem(QString::fromStdString(caption));
  if (CBColumn->currentIndex() < 0) CBColumn->setCurrentIndex(0);
}

bool TListSearchFrame::HasColumn(uint32_t id) const {
  for (const TColumn& c : FColumns)
    if (c.Id == id) return true;
  return false;
}

void TListSearchFrame::ResetFound() {
  FFound = false;
  UpdateButtons();
}

void TListSearchFrame::FillColumns(const TSelectResult& result, const TColumnSet& excluded) {
  // Must be read before the clearing below, which loses the current index.
  const uint32_t chosen = GetColumnId();
  FColumns.clear();
  CBColumn->clear();
  for (uint32_t c = 0; c < result.ColumnCount(); ++c) {
    const uint32_t id = result.ColumnSymbol(c);
    const uint32_t type = result.ColumnType(c);
    // When an id occurs twice in the result, the first column with it is kept.
    if (HasColumn(id) || (type != ctVarchar && type != ctText) || excluded.Contains(id)) continue;
    AddColumn(id, result.ColumnAlias(c));
  }
  // If the earlier column is gone, nothing is set here and the first column added stays chosen.
  for (std::size_t i = 0; chosen != 0 && i < FColumns.size(); ++i)
    if (FColumns[i].Id == chosen) CBColumn->setCurrentIndex(static_cast<int>(i));
}

bool TListSearchFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EPhrase && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt reports the main key as Return and the keypad key as Enter.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Find();
      // The key is consumed, so neither the line edit nor a default button of the window acts on
      // it as well.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}
