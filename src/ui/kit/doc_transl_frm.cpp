// The editor of one document language: its sections, keys and texts as a grid, with save, undo
// and copy from another language.
#include "ui/kit/doc_transl_frm.h"

#include "core/base/document_template.h"
#include "core/base/languages.h"
#include "core/base/text_lookup.h"
#include "core/base/user_languages.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/language_frames.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/qt_colors.h"
#include "ui/kit/qt_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace tvx::kit;

// Shows one language of the documents as a three-column grid and writes the edited texts back to
// its file. SetGrid reads the record's sections and entries into FRowsData and makes one grid row
// for each element, so both share the same row index. Edits live in the grid items alone until
// Save takes them from there. Load, Undo and CopyFrom all lead to SetGrid, and FFilling keeps the
// cell handlers quiet while code changes the items. FChanged drives the save and undo buttons and
// the star in the tab caption.
static constexpr int kValueColumn = 2;
static constexpr int kLockedDarkenPercent = 7;

// Pairs are formed from the left: "###" is one pair and a single hash, which gives "####". A pair
// is written unchanged, so a second pass over the result changes nothing.
std::string DoubleSingleHashes(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '#') {
      out += text[i];
      continue;
    }
    out += "##";
    // Skips the second hash of a pair; otherwise "##" would come out as "####".
    if (i + 1 < text.size() && text[i + 1] == '#') ++i;
  }
  return out;
}

namespace {

std::string Lower(std::string s) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which
  // the bytes of UTF-8 letters have where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

QColor Darkened(const QColor& color, int percent) { return ToQColor(DarkenColor(FromQColor(color), percent)); }

QFont GridFont() { return QFont(QStringLiteral("Arial"), 8); }

// Draws the cells as the editor shows them: locked cells darker, each kind of row in its colour.
class TTranslationCellDelegate : public QStyledItemDelegate {
public:
  explicit TTranslationCellDelegate(TDocTranslFrm* frame) : QStyledItemDelegate(frame), FFrame(frame) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int row = index.row();
    const int column = index.column();
    const auto& rows = FFrame->RowsData();
    // The row data and the table are refilled one after the other, so a repaint may ask for a row
    // that has no data.
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    const TRowData& data = rows[static_cast<std::size_t>(row)];
    const QPalette& palette = option.palette;
    // Compared by index, not by selection state, since a locked cell cannot be selected but can
    // still be the current one.
    const bool focused = FFrame->FStringGrid->currentIndex() == index;
    QColor background = palette.color(QPalette::Base);
    QColor text = Qt::black;
    QFont font = GridFont();
    if (focused) {
      background = palette.color(QPalette::Highlight);
      text = Qt::white;
    } else {
      // The order matters: the number column is locked too, and the next line replaces its
      // darkened colour with that of a button.
      if (FFrame->IsCellLocked(row, column)) background = Darkened(background, kLockedDarkenPercent);
      if (column == 0) background = palette.color(QPalette::Button);
      switch (data.Mode) {
      case TRowMode::rmSection:
        text = QColor(0, 128, 0);
        font.setBold(column == 1);
        break;
      case TRowMode::rmInclude: text = QColor(128, 0, 0); break;
      case TRowMode::rmValue:
        // A search from position 0 backwards can match only at the beginning, so this tests for
        // the prefix, in any letter case.
        if (Lower(data.Name).rfind("_comment_", 0) == 0 && column > 0)
          text = Qt::gray;
        else if (column == 1)
          text = QColor(128, 0, 0);
        else if (column == kValueColumn)
          text = QColor(0, 0, 128);
        break;
      case TRowMode::rmNull: break;
      }
    }
    painter->save();
    painter->fillRect(option.rect, background);
    painter->setFont(font);
    painter->setPen(text);
    const QRect area = option.rect.adjusted(2, 1, -3, -1);
    // Line breaks turn into blanks for display alone; the item keeps them, and Save reads the
    // item.
    const QString shown = QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString().replace('\n', ' '),
                                                        Qt::ElideRight, area.width());
    const Qt::Alignment align = Qt::AlignVCenter | (column == 0 ? Qt::AlignHCenter : Qt::AlignLeft);
    painter->drawText(area, static_cast<int>(align | Qt::TextSingleLine), shown);
    painter->restore();
  }

private:
  TDocTranslFrm* FFrame;
};

} // namespace

// Builds controls, layouts and connections without showing a language yet. FCode is still -1 and
// FChanged false at the end, so saving and undoing start disabled.
TDocTranslFrm::TDocTranslFrm(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DocTranslFrame"));
  BSave = MakeControl<QPushButton>(this, "BSave");
  BUndo = MakeControl<QPushButton>(this, "BUndo");
  BCopyFrom = MakeControl<QPushButton>(this, "BCopyFrom");
  LanguageFrame = new TDocLanguageFrame(this);
  LanguageFrame->setObjectName(QStringLiteral("LanguageFrame"));
  GridPanel = MakeControl<QWidget>(this, "GridPanel");

  FStringGrid = new QTableWidget(GridPanel);
  FStringGrid->setObjectName(QStringLiteral("StringGrid"));
  FStringGrid->setColumnCount(3);
  FStringGrid->verticalHeader()->hide();
  FStringGrid->verticalHeader()->setDefaultSectionSize(QFontMetrics(GridFont()).height() + 6);
  FStringGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  FStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FStringGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
  FStringGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
  FStringGrid->setTabKeyNavigation(true);
  FStringGrid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  FStringGrid->setFont(GridFont());
  // A view does not own its delegate; the frame, given as parent, deletes it.
  FStringGrid->setItemDelegate(new TTranslationCellDelegate(this));
  // Keys reach the grid itself but mouse events its viewport, so eventFilter has to watch both
  // objects.
  FStringGrid->installEventFilter(this);
  FStringGrid->viewport()->installEventFilter(this);
  auto* gridLayout = new QVBoxLayout(GridPanel);
  gridLayout->setContentsMargins(0, 0, 0, 0);
  gridLayout->addWidget(FStringGrid);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  buttons->addWidget(BSave);
  buttons->addWidget(BUndo);
  buttons->addStretch(1);
  buttons->addWidget(BCopyFrom);
  buttons->addWidget(LanguageFrame);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addLayout(buttons);
  layout->addWidget(GridPanel, 1);
  setFocusPolicy(Qt::StrongFocus);

  OnClick(BSave, TCommandKind::Stores, [this] { BSaveClick(); });
  OnClick(BUndo, TCommandKind::Acts, [this] { BUndoClick(); });
  OnClick(BCopyFrom, TCommandKind::Acts, [this] { BCopyFromClick(); });
  connect(FStringGrid, &QTableWidget::cellChanged, this, &TDocTranslFrm::CellChanged);
  connect(FStringGrid, &QTableWidget::currentCellChanged, this,
          [this](int row, int column, int, int) { CurrentCellChanged(row, column); });
  // The picker needs its items before UpdateInterface selects a language in it.
  LanguageFrame->Load();
  UpdateInterface();
}

// Null gives the code -1, which shows an empty grid. Edits not yet saved are dropped without a
// question, since Load reads the grid anew.
void TDocTranslFrm::SetLngRecord(TLanguageRecord* record) {
  FCode = record ? record->Code() : -1;
  Load();
}

TLanguageRecord* TDocTranslFrm::LngRecord() const { return FCode < 0 ? nullptr : DocLanguages().FindByCode(FCode); }

// False when there is no record, so a caller that got true may use LngRecord() right after it
// without a null test.
bool TDocTranslFrm::IsUserLanguage() const {
  const TLanguageRecord* record = LngRecord();
  return record && record->ResID() == 0;
}

void TDocTranslFrm::SetTabSheet(QWidget* page) {
  FTabSheet = page;
  RefreshTabCaption();
}

// A QTabWidget keeps its pages in an inner stack, so it is not the direct parent of the page and
// is searched for upwards. The first tab widget found ends the search, whether or not the page is
// among its tabs.
void TDocTranslFrm::RefreshTabCaption() {
  if (!FTabSheet) return;
  for (QWidget* w = FTabSheet->parentWidget(); w; w = w->parentWidget()) {
    auto* tabs = qobject_cast<QTabWidget*>(w);
    if (!tabs) continue;
    const int index = tabs->indexOf(FTabSheet);
    if (index >= 0) tabs->setTabText(index, GetTitle() + (FChanged ? QStringLiteral("*") : QString()));
    return;
  }
}

QString TDocTranslFrm::GetTitle() const { return LanguageFrame->ItemText(FCode); }

// Drops what the grid holds and reads the record again. The picker has to be filled before the
// caption is refreshed, because the title is the text of its item.
void TDocTranslFrm::Load() {
  // The user languages may have been registered anew since the picker was filled.
  LanguageFrame->Load();
  SetGrid();
  FChanged = false;
  RefreshTabCaption();
  UpdateInterface();
}

// Decides by column and row kind alone, not by language: a value cell of a language that is not
// the user's is unlocked here, yet SetEditable gives it no edit flag. Rows out of range count as
// locked.
bool TDocTranslFrm::IsCellLocked(int row, int column) const {
  if (column != kValueColumn || row < 0 || row >= static_cast<int>(FRowsData.size())) return true;
  return FRowsData[static_cast<std::size_t>(row)].Mode != TRowMode::rmValue;
}

// Rebuilds the row data and the table for the language in FCode. A section A with two keys and a
// section B with one give six rows: [A], 1, 2, a blank row, [B], 3. Headings and blank rows carry
// the number 0, which is shown as an empty cell.
void TDocTranslFrm::SetGrid() {
  FFilling = true;
  FStringGrid->setHorizontalHeaderLabels({Q(GTL_LngStr("TranslationFrame", "GridCol0")),
                                          Q(GTL_LngStr("TranslationFrame", "GridCol1")),
                                          Q(GTL_LngStr("TranslationFrame", "GridCol2"))});
  FRowsData.clear();
  TLanguageRecord* record = LngRecord();
  if (record) {
    // The GTL_ calls below take section and value numbers but no record: they read the active
    // language, so the record has to be activated first.
    TActiveShellGuard guard;
    record->Activate();
    std::int32_t line = 0;
    const std::uint32_t sections = GTL_GetSectionCount();
    for (std::uint32_t s = 0; s < sections; ++s) {
      if (s > 0) FRowsData.push_back({TRowMode::rmNull, 0, {}, {}});
      FRowsData.push_back({TRowMode::rmSection, 0, "[" + GTL_GetSectionName(s) + "]", {}});
      const std::uint32_t values = GTL_GetValueCount(s);
      for (std::uint32_t v = 0; v < values; ++v) {
        const std::string key = GTL_GetValueName(s, v);
        // An include entry is numbered like a value but stays locked, since IsCellLocked opens
        // rmValue rows alone.
        const TRowMode mode = Lower(key) == "$include" ? TRowMode::rmInclude : TRowMode::rmValue;
        FRowsData.push_back({mode, ++line, key, GTL_GetValueW(s, v)});
      }
    }
  }
  FStringGrid->clearContents();
  FStringGrid->setRowCount(static_cast<int>(FRowsData.size()));
  const bool editable = IsUserLanguage();
  for (int row = 0; row < static_cast<int>(FRowsData.size()); ++row) {
    const TRowData& data = FRowsData[static_cast<std::size_t>(row)];
    const QString texts[3] = {data.Line >= 1 ? QString::number(data.Line) : QString(), Q(data.Name), Q(data.Value)};
    for (int column = 0; column < 3; ++column) FStringGrid->setItem(row, column, new QTableWidgetItem(texts[column]));
  }
  SetEditable(editable);
  // Row 0 is the first heading, so row 1 is the first that can hold a text. The text is noted by
  // hand because no signal comes when this cell was current already; Escape would then put back a
  // text of the language shown before.
  if (FRowsData.size() > 1) {
    FStringGrid->setCurrentCell(1, kValueColumn);
    FBackupedContent = FStringGrid->item(1, kValueColumn)->text();
  }
  FFilling = false;
  FrameResize();
}

// Changing the flags of an item raises cellChanged just as a new text does, hence FFilling;
// without it a mere refresh would mark a user language as changed.
void TDocTranslFrm::SetEditable(bool editable) {
  FFilling = true;
  for (int row = 0; row < FStringGrid->rowCount(); ++row) {
    for (int column = 0; column < 3; ++column) {
      QTableWidgetItem* item = FStringGrid->item(row, column);
      if (!item) continue;
      Qt::ItemFlags flags = Qt::ItemIsEnabled;
      if (!IsCellLocked(row, column)) {
        flags |= Qt::ItemIsSelectable;
        if (editable) flags |= Qt::ItemIsEditable;
      }
      item->setFlags(flags);
    }
  }
  FFilling = false;
}

// Writes the grid's texts into the record's language and then to its file. False means that there
// is no record or that the file was not written; in the second case the language in memory goes
// back to its backup, while the grid and FChanged keep the edits for another try. After a success
// the grid is read again, so that it shows what the language now holds.
bool TDocTranslFrm::Save() {
  TLanguageRecord* record = LngRecord();
  if (!record) return false;
  bool saved = false;
  {
    TActiveShellGuard guard;
    record->Activate();
    // Has to come before the first value is set, as this is the state a failed save goes back to.
    GTL_BackupShell();
    std::int32_t section = -1;
    for (int row = 0; row < static_cast<int>(FRowsData.size()); ++row) {
      const TRowData& data = FRowsData[static_cast<std::size_t>(row)];
      if (data.Mode == TRowMode::rmNull) continue;
      if (data.Mode == TRowMode::rmSection) {
        // Cutting one character at each end undoes the brackets SetGrid added: "[Main]" looks up
        // "Main". With a negative index, the rows up to the next heading are skipped.
        section = data.Name.size() >= 2 ? GTL_GetSectionIndex(data.Name.substr(1, data.Name.size() - 2)) : -1;
        continue;
      }
      if (section < 0) continue;
      const std::string text = DoubleSingleHashes(FStringGrid->item(row, kValueColumn)->text().trimmed().toStdString());
      const std::string key = FStringGrid->item(row, 1)->text().trimmed().toStdString();
      // Looked up by key, not by position: after CopyFrom the rows come from another language,
      // whose order may differ. A key this language lacks is passed over, so a copy adds no
      // entries.
      const std::int32_t value = GTL_GetValueIndex(static_cast<std::uint32_t>(section), key);
      if (value >= 0)
        GTL_SetValueFromRawW(static_cast<std::uint32_t>(section), static_cast<std::uint32_t>(value), text);
    }
    VerifyValues();
    // Activated again so that the file is written from this record, whatever language the
    // verification left active.
    record->Activate();
    saved = GTL_SaveShell(record->FileName());
    if (!saved) GTL_RestoreShell();
  }
  if (!saved) return false;
  SetGrid();
  FChanged = false;
  RefreshTabCaption();
  UpdateInterface();
  return true;
}

// A fresh read is enough: edits reach the record only in Save, so it still holds the texts from
// before them.
void TDocTranslFrm::Undo() {
  if (IsUserLanguage()) Load();
}

void TDocTranslFrm::Discard() {
  if (!IsUserLanguage()) return;
  Undo();
  UpdateInterface();
}

// Puts the other language's code into FCode just for the SetGrid call, so that its rows are read,
// then sets its own code back. The record itself is not touched: the copied texts count as edits
// until Save or Undo.
void TDocTranslFrm::CopyFrom(TLanguageRecord* record) {
  if (!IsUserLanguage() || !record || record->Code() == FCode) return;
  const std::int32_t own = FCode;
  FCode = record->Code();
  SetGrid();
  FCode = own;
  FChanged = true;
  // SetGrid set the flags by the source language, which may allow no editing; the target is a user
  // language, so they are set once more.
  SetEditable(true);
  RefreshTabCaption();
  UpdateInterface();
}

// False also when the record or the reference language is missing. Save goes on whatever the
// answer is.
bool TDocTranslFrm::VerifyValues() {
  TLanguageRecord* record = LngRecord();
  TLanguageRecord* reference = GetReferentialRes();
  if (!record || !reference) return false;
  return VerifyStrictValues(*record, *reference);
}

// Puts the picker back on the language shown, so a source picked for copying has to be read before
// this runs, as BCopyFromClick does.
void TDocTranslFrm::UpdateInterface() {
  BUndo->setEnabled(FChanged);
  BSave->setEnabled(FChanged);
  LanguageFrame->SetSelection(FCode);
  LanguageFrame->SetEnabled(IsUserLanguage());
  BCopyFrom->setEnabled(LanguageFrame->GetEnabled());
}

void TDocTranslFrm::FrameResize() {
  const int ppi = logicalDpiX();
  // Room for the vertical scroll bar is kept whether it shows or not, so that its coming does not
  // push the columns past the edge.
  const int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FStringGrid);
  const int client = FStringGrid->contentsRect().width();
  // At 96 dpi this column is 96 * 70 / 120 = 56 pixels wide. With 400 pixels inside the frame and
  // a bar of 16, the key column gets 0.35 * 328, cut to 114, and the text the remaining 214. With
  // 800 pixels the key column stops at its cap of 200 and the text gets 528.
  const int col0 = ppi * 70 / 120;
  const int col1 = std::min(static_cast<int>(0.35 * (client - scroll - col0)), ppi * 250 / 120);
  FStringGrid->setColumnWidth(0, col0);
  FStringGrid->setColumnWidth(1, std::max(col1, 0));
  FStringGrid->setColumnWidth(2, std::max(client - scroll - col0 - col1, 0));
}

void TDocTranslFrm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FrameResize();
}

void TDocTranslFrm::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  FStringGrid->setFocus(event->reason());
}

void TDocTranslFrm::CurrentCellChanged(int row, int column) {
  if (FFilling || IsCellLocked(row, column)) return;
  if (QTableWidgetItem* item = FStringGrid->item(row, column)) FBackupedContent = item->text();
}

// The flag does not compare texts: typing the old text again leaves the language marked as changed
// until it is saved or loaded anew.
void TDocTranslFrm::CellChanged(int row, int column) {
  if (FFilling || !IsUserLanguage() || IsCellLocked(row, column)) return;
  FChanged = true;
  RefreshTabCaption();
  UpdateInterface();
}

// Comes at most once in the life of a frame, as nothing sets the flag back. The flag is set before
// the message, so that events handled while the message is open cannot bring up a second one.
void TDocTranslFrm::ShowEmbeddedWarning() {
  if (FEditWarnShown || IsUserLanguage() || !isVisible()) return;
  FEditWarnShown = true;
  WarnMsg(GTL_LngStr("TranslationFrame", "ErrorEmbeddedSchema"));
}

bool TDocTranslFrm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FStringGrid && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      // Leaves the cell editor and puts back what the cell held when it was selected.
      // (An open cell editor drops its own text on Escape before the grid sees a key.)
      QTableWidgetItem* item = FStringGrid->currentItem();
      if (item && item->text() != FBackupedContent) item->setText(FBackupedContent);
      return true;
    }
    // The key is not consumed here, so the grid still handles it after the warning.
    if (key->key() == Qt::Key_F2 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) ShowEmbeddedWarning();
  }
  if (watched == FStringGrid->viewport() && event->type() == QEvent::MouseButtonRelease) ShowEmbeddedWarning();
  return QWidget::eventFilter(watched, event);
}

void TDocTranslFrm::BSaveClick() {
  if (!IsUserLanguage()) return;
  // The check above has shown that the record exists, so the message can name its file.
  if (!Save()) ErrorMsg(GTL_LngStr("TranslationFrame", "ErrorCantSave", LngRecord()->FileName()));
}

void TDocTranslFrm::BUndoClick() {
  if (!IsUserLanguage()) return;
  if (MsgBox(GTL_LngStr("TranslationFrame", "UndoPrompt"), MB_YESNO | MB_ICONQUESTION) == IDNO) return;
  Undo();
  UpdateInterface();
}

// Replaces every text in the grid, so the user is asked first. A picked code without a record, or
// the language itself, ends the call silently.
void TDocTranslFrm::BCopyFromClick() {
  if (!IsUserLanguage()) return;
  const std::int32_t selected = LanguageFrame->GetSelection();
  TLanguageRecord* source = DocLanguages().FindByCode(selected);
  if (!source || selected == FCode) return;
  const std::string title = LanguageFrame->ItemText(selected).toStdString();
  if (MsgBox(GTL_LngStr("TranslationFrame", "CopyFromPrompt", title), MB_YESNO | MB_ICONQUESTION) == IDNO) return;
  CopyFrom(source);
}
