// The item grid frame: the table, its keys, the summary and the buttons with their dialogs.
#include "features/invoices/windows/items/products_grid_frame.h"

#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/basic_document.h"
#include "core/data/crt_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/rr_invoice.h"
#include "features/invoices/rules/column_widths.h"
#include "features/invoices/rules/grid_document.h"
#include "features/invoices/windows/items/discount_wnd.h"
#include "features/invoices/windows/items/funds_wnd.h"
#include "features/invoices/windows/items/products_grid_model.h"
#include "features/invoices/windows/items/small_invoice_dialogs.h"
#include "ui/kit/cell_typing.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/number_field.h"
#include "ui/kit/prompter.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/dictionary_memo_frame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

using namespace tvx::grid;
using namespace tvx::kit;
using namespace Qmdataspace;

namespace {

constexpr const char* kSection = "PRODUCTSGRIDFRAME";

bool& NavigationHintShown() {
  static bool shown = false;
  return shown;
}

// The document part of a shared dialog is held only while it is shown.
template <class Window, class Document>
struct THeldDocument {
  Window& Wnd;
  THeldDocument(Window& wnd, Document* document) : Wnd(wnd) { Wnd.SetDocument(document); }
  ~THeldDocument() { Wnd.SetDocument(nullptr); }
};

QToolButton* MakeToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon) {
  auto* button = MakeControl<QToolButton>(parent, name);
  button->setIcon(parent->style()->standardIcon(icon));
  return button;
}

// The summary, the line moves and the buttons below the grid.
void MakeGridButtons(TProductsGridFrame& w) {
  w.LSummary = MakeControl<QLabel>(&w, "LSummary");
  w.BUp = MakeToolButton(&w, "BUp", QStyle::SP_ArrowUp);
  w.BDown = MakeToolButton(&w, "BDown", QStyle::SP_ArrowDown);
  w.BDelete = MakeToolButton(&w, "BDelete", QStyle::SP_TrashIcon);
  w.BSort = MakeToolButton(&w, "BSort", QStyle::SP_FileDialogListView);
  w.CBFlagZeroRate = MakeControl<QCheckBox>(&w, "CBFlagZeroRate");
  w.BAddEmpty = MakeControl<QPushButton>(&w, "BAddEmpty");
  w.BAddFromList = MakeControl<QPushButton>(&w, "BAddFromList");
  w.BInventory = MakeControl<QPushButton>(&w, "BInventory");
  w.BAddFiscal = MakeControl<QPushButton>(&w, "BAddFiscal");
  w.BComment = MakeControl<QPushButton>(&w, "BComment");
  w.BDiscounts = MakeControl<QPushButton>(&w, "BDiscounts");
  w.BFunds = MakeControl<QPushButton>(&w, "BFunds");
  w.BGDN = MakeControl<QPushButton>(&w, "BGDN");
}

// The goods dispatched note button's menu.
void MakeGdnMenu(TProductsGridFrame& w) {
  w.GDNMenu = new QMenu(&w);
  w.GDNMenu->setObjectName(QStringLiteral("GDNMenu"));
  w.popDrawGDN = w.GDNMenu->addAction(QString());
  w.popDrawGDN->setObjectName(QStringLiteral("popDrawGDN"));
  w.GDNMenu->addSeparator()->setObjectName(QStringLiteral("N1"));
  w.popVerifyAvailability = w.GDNMenu->addAction(QString());
  w.popVerifyAvailability->setObjectName(QStringLiteral("popVerifyAvailability"));
  w.popAcceptStocks = w.GDNMenu->addAction(QString());
  w.popAcceptStocks->setObjectName(QStringLiteral("popAcceptStocks"));
}

// The grid above the zero rate switch, the line moves with the summary and the buttons.
void LayOutGridFrame(TProductsGridFrame& w) {
  auto* moves = new QHBoxLayout;
  for (QWidget* control : std::initializer_list<QWidget*>{w.BUp, w.BDown, w.BDelete, w.BSort})
    moves->addWidget(control);
  moves->addWidget(w.LSummary, 1);
  auto* buttons = new QHBoxLayout;
  for (QWidget* control : std::initializer_list<QWidget*>{w.BAddEmpty, w.BAddFromList, w.BInventory, w.BAddFiscal,
                                                          w.BComment, w.BDiscounts, w.BFunds, w.BGDN})
    buttons->addWidget(control);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(&w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(w.List, 1);
  layout->addWidget(w.CBFlagZeroRate);
  layout->addLayout(moves);
  layout->addLayout(buttons);
}

} // namespace

void TProductsGridFrame::ResetNavigationHintShown() { NavigationHintShown() = false; }

// The table's cell editors: a typed text the cell cannot take is refused before it reaches the
// line, which keeps its value; the cell shows the text marked, and its editor opens again with it.
class TGridCellDelegate : public QStyledItemDelegate {
public:
  explicit TGridCellDelegate(TProductsGridFrame& frame) : QStyledItemDelegate(&frame), FFrame(frame) {}

  // The frame sees the editor's double click: the edit goes on keeping the text.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor) editor->installEventFilter(&FFrame);
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (const auto* refused = FFrame.RefusedAt(index.row(), index.column())) {
      if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(refused->Text);
        line->selectAll();
        return;
      }
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    const QMetaProperty property = editor->metaObject()->userProperty();
    const QString text = property.isValid() ? property.read(editor).toString() : QString();
    const std::string key = FFrame.FGrid.RefusedCellText(index.row(), index.column(), text.toStdString());
    if (!key.empty()) {
      FFrame.CellTextRefused(index, text, key);
      return;
    }
    FFrame.CellTextTaken(index);
    QStyledItemDelegate::setModelData(editor, model, index);
  }

  // Enter on a text the cell does not take ends no edit: the message says so, the text kept in
  // the editor.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && IsEnterKey(*static_cast<QKeyEvent*>(event)))
      if (auto* line = qobject_cast<QLineEdit*>(object); line && FFrame.RefuseEnter(*line)) return true;
    return QStyledItemDelegate::eventFilter(object, event);
  }

protected:
  // A refused text shows in its cell as it was typed, marked.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (const auto* refused = FFrame.RefusedAt(index.row(), index.column())) {
      option->text = refused->Text;
      option->backgroundBrush = tvx::kit::RefusalMarkColor();
    }
  }

private:
  TProductsGridFrame& FFrame;
};

TProductsGridFrame::TProductsGridFrame(QWidget* parent) : QWidget(parent), FPrompter(&DefaultPrompter()) {
  setObjectName(QStringLiteral("ProductsGridFrame"));
  List = MakeControl<QTableView>(this, "List");
  FModel = new TProductsGridModel(FGrid, this);
  List->setModel(FModel);
  auto* delegate = new TGridCellDelegate(*this);
  List->setItemDelegate(delegate);
  // Esc on an editor opened again with a refused text gives the text up: the line keeps its value.
  connect(delegate, &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            if (hint != QAbstractItemDelegate::RevertModelCache || FRefusalShowing) return;
            const QModelIndex current = List->currentIndex();
            DropRefused(current.row(), current.column());
          });
  List->setSelectionMode(QAbstractItemView::SingleSelection);
  List->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Typing, F2, Enter, a double click and a click on the current cell open a cell's editor by the
  // cells' one rule (the table's filter), at once: the keys typed right after the click are the
  // editor's.
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List->setTabKeyNavigation(true);
  List->verticalHeader()->hide();
  List->setFont(QFont(QStringLiteral("Arial"), 8));
  List->installEventFilter(this);
  List->viewport()->installEventFilter(this);
  // A refused cell's text keeps every command of the window from acting, as a refused field does.
  AddOwnGate(this, [this](TCommandKind kind) { return CommitEdit(/*saving=*/true, kind); });

  MakeGridButtons(*this);
  MakeGdnMenu(*this);
  LayOutGridFrame(*this);
  OnClick(BAddEmpty, TCommandKind::Acts, [this] { BAddEmptyClick(); });
  for (QPushButton* pick : {BAddFromList, BInventory, BAddFiscal})
    OnClick(pick, TCommandKind::Acts, [this] { PickClick(); });
  OnClick(BDelete, TCommandKind::Acts, [this] { BDeleteClick(); });
  OnClick(BUp, TCommandKind::Acts, [this] { BUpClick(); });
  OnClick(BDown, TCommandKind::Acts, [this] { BDownClick(); });
  OnClick(BSort, TCommandKind::Acts, [this] { BSortClick(); });
  OnClick(BComment, TCommandKind::Acts, [this] { BCommentClick(); });
  OnClick(BDiscounts, TCommandKind::Acts, [this] { BDiscountsClick(); });
  OnClick(BFunds, TCommandKind::Acts, [this] { BFundsClick(); });
  OnClick(BGDN, TCommandKind::Acts, [this] { BGDNClick(); });
  connect(CBFlagZeroRate, &QCheckBox::clicked, this, [this] { CBFlagZeroRateClick(); });
  OnClick(popDrawGDN, TCommandKind::Outputs, [this] {
    if (FOnDrawGDN) FOnDrawGDN(*this);
  });
  OnClick(popVerifyAvailability, TCommandKind::Acts, [this] {
    if (FOnVerifyAvailability) FOnVerifyAvailability(*this);
  });
  OnClick(popAcceptStocks, TCommandKind::Outputs, [this] {
    if (FOnAcceptStocks) FOnAcceptStocks(*this);
  });
  connect(List->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current, const QModelIndex&) {
            if (!FFollowing) FGrid.SetSelection(current.row(), current.column());
          });
  connect(FModel, &QAbstractItemModel::modelReset, this, [this] { ApplyColumnWidths(); });
  FModel->OnSummaryChanged = [this] { ShowSummary(); };
  FModel->OnInterfaceChanged = [this] { UpdateInterface(); };
  FModel->OnSelectionMoved = [this] { FollowSelection(); };
  ApplyTexts();
  UpdateInterface();
}

TProductsGridFrame::~TProductsGridFrame() {
  // The model goes first: it lets go of the grid it shows.
  List->setModel(nullptr);
  delete FModel;
}

void TProductsGridFrame::SetPrompter(tvx::IPrompter* prompter) { FPrompter = prompter ? prompter : &DefaultPrompter(); }

bool TProductsGridFrame::SetObjectList(TBasicObjectList* list) { return FGrid.SetObjectList(list); }

void TProductsGridFrame::Reload() {
  FRefused.clear();
  FGrid.Reload();
  CBFlagZeroRate->setChecked(FGrid.ZeroRateFlag());
}

bool TProductsGridFrame::IsListFocused() const { return List->hasFocus() || IsCellEditorFocused(); }

bool TProductsGridFrame::IsCellEditorFocused() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && focus != List && List->isAncestorOf(focus);
}

void TProductsGridFrame::ApplyTexts() {
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{CBFlagZeroRate, BAddEmpty, BAddFromList, BInventory,
                                                                    BAddFiscal, BDiscounts, BFunds, BGDN})
    b->setText(QString::fromStdString(GTL_LngStr(kSection, b->objectName().toStdString())));
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{BUp, BDown, BDelete, BSort})
    b->setToolTip(QString::fromStdString(GTL_LngStr(kSection, b->objectName().toStdString() + ".Hint")));
  for (QAction* a : {popDrawGDN, popVerifyAvailability, popAcceptStocks})
    a->setText(QString::fromStdString(GTL_LngStr(kSection, a->objectName().toStdString())));
}

void TProductsGridFrame::UpdateInterface() {
  const TGridButtons b = FGrid.Buttons();
  auto apply = [](QWidget* w, const TControlState& state) {
    w->setVisible(state.Visible);
    w->setEnabled(state.Enabled);
  };
  apply(BUp, b.BUp);
  apply(BDown, b.BDown);
  apply(BDelete, b.BDelete);
  apply(BSort, b.BSort);
  apply(CBFlagZeroRate, b.CBFlagZeroRate);
  apply(BAddEmpty, b.BAddEmpty);
  apply(BAddFromList, b.BAddFromList);
  apply(BInventory, b.BInventory);
  apply(BAddFiscal, b.BAddFiscal);
  apply(BComment, b.BComment);
  apply(BDiscounts, b.BDiscounts);
  apply(BFunds, b.BFunds);
  apply(BGDN, b.BGDN);
  popDrawGDN->setEnabled(b.popDrawGDN.Enabled);
  popVerifyAvailability->setEnabled(b.popVerifyAvailability.Enabled);
  popAcceptStocks->setEnabled(b.popAcceptStocks.Enabled);
  BComment->setText(QString::fromStdString(GTL_LngStr(kSection, b.CommentCaptionKey)));
}

void TProductsGridFrame::ShowSummary() {
  QString text = QString::fromStdString(FGrid.Summary());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  LSummary->setText(text);
}

void TProductsGridFrame::FollowSelection() {
  FFollowing = true;
  const int row = FGrid.SelectedRow();
  const int column = FGrid.SelectedColumn();
  if (row >= 0 && row < FGrid.RowCount() && column >= 0 && column < FGrid.ColumnCount())
    List->setCurrentIndex(FModel->index(row, column));
  else
    List->setCurrentIndex(QModelIndex());
  FFollowing = false;
}

// The columns share the list's width by their fractions, each at least as wide as its caption
// and the texts of its cells.
void TProductsGridFrame::ApplyColumnWidths() {
  const std::vector<double> shares = FGrid.Columns().Shares();
  // (the table's own measure of the cells, reached through the view's public interface)
  const QAbstractItemView& view = *List;
  std::vector<int> needed(shares.size());
  for (std::size_t c = 0; c < shares.size(); ++c) {
    const int column = static_cast<int>(c);
    needed[c] = std::max(List->horizontalHeader()->sectionSizeHint(column), view.sizeHintForColumn(column));
  }
  const std::vector<int> widths = FitColumnWidths(shares, needed, List->viewport()->width());
  for (std::size_t c = 0; c < widths.size(); ++c) List->setColumnWidth(static_cast<int>(c), widths[c]);
}

void TProductsGridFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateInterface();
  ApplyColumnWidths();
}

bool TProductsGridFrame::IsLastEditableCell(int row, int column) const {
  if (row != FGrid.RowCount() - 1) return false;
  for (int c = column + 1; c < FGrid.ColumnCount(); ++c)
    if (FGrid.IsCellEditable(row, c)) return false;
  return true;
}

QLineEdit* TProductsGridFrame::OpenEditor(const QModelIndex& index) {
  if (!index.isValid() || !(FModel->flags(index) & Qt::ItemIsEditable)) return nullptr;
  List->setCurrentIndex(index);
  List->edit(index);
  QWidget* focused = QApplication::focusWidget();
  auto* editor = qobject_cast<QLineEdit*>(focused);
  return editor && List->isAncestorOf(editor) ? editor : nullptr;
}

bool TProductsGridFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == List || watched->parent() == List->viewport())) {
    // Insert adds a line, in the table and in a cell's editor alike.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Insert && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
      InsertLine();
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonDblClick && watched != List->viewport() &&
      watched->parent() == List->viewport()) {
    // The click that opened the current cell's editor selected its text; the double click edits
    // it keeping the text, as on any other cell.
    auto* editor = qobject_cast<QLineEdit*>(watched);
    if (!editor || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
    StartKeptEdit(*editor);
    return true;
  }
  if (watched == List->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    // A double click edits the cell keeping its text.
    const QModelIndex index = List->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (QLineEdit* editor = OpenEditor(index)) StartKeptEdit(*editor);
    return index.isValid();
  }
  if (watched == List->viewport() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)) {
    // A click on the current cell edits it, its whole text selected for the typing; a click on
    // another cell makes it the current one.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QModelIndex index = List->indexAt(mouse->position().toPoint());
    const bool current = mouse->button() == Qt::LeftButton && mouse->modifiers() == Qt::NoModifier && index.isValid() &&
                         index == List->currentIndex() && List->hasFocus();
    if (event->type() == QEvent::MouseButtonPress) {
      FPressedCurrent = current;
    } else if (std::exchange(FPressedCurrent, false) && current) {
      if (QLineEdit* editor = OpenEditor(index)) StartClickedEdit(*editor);
    }
    return QWidget::eventFilter(watched, event);
  }
  if (watched != List) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    // The hint comes when the user enters the table (a click, Tab, a shortcut), never when a
    // new or picked line takes the focus: the keys typed next belong to that line.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
      ShowNavigationHint();
  }
  if (event->type() == QEvent::ShortcutOverride) {
    // The table keeps Esc: a window around it does not close while the table has the focus.
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      event->accept();
      return true;
    }
  }
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QModelIndex current = List->currentIndex();
  if (key->key() == Qt::Key_Escape) return true;
  if (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ControlModifier)) {
    FocusNextControl();
    return true;
  }
  if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && current.isValid() &&
      IsLastEditableCell(current.row(), current.column())) {
    if (FGrid.AddEmptyLine())
      FollowSelection();
    else
      FocusNextControl();
    return true;
  }
  // Enter in an open cell editor ends the edit (its editor hands the text in); Enter on the table
  // sets the basis of a price cell and edits the cell. Either way Enter stays in the table: it
  // never reaches the window's default button.
  if (IsEnterKey(*key)) {
    if (current.isValid() && List->hasFocus()) {
      FGrid.EnterPressed(current.row(), current.column());
      if (QLineEdit* editor = OpenEditor(current)) StartKeptEdit(*editor);
    }
    return true;
  }
  if (List->hasFocus() && current.isValid()) {
    switch (CellKeyOf(*key)) {
    case TCellKey::ckEdit:
      if (QLineEdit* editor = OpenEditor(current)) StartEditByKey(*editor, *key);
      return true;
    case TCellKey::ckTypeOver:
      if (QLineEdit* editor = OpenEditor(current)) {
        StartTypedEdit(*editor, key->text());
        return true;
      }
      break;
    case TCellKey::ckOther: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TProductsGridFrame::FocusNextControl() {
  for (QWidget* w : std::initializer_list<QWidget*>{CBFlagZeroRate, BAddEmpty, BInventory, BComment})
    if (w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
}

void TProductsGridFrame::ShowNavigationHint() {
  if (NavigationHintShown()) return;
  NavigationHintShown() = true;
  ShowGridNavigationHint();
}

void TProductsGridFrame::CloseEditor() {
  QWidget* focused = QApplication::focusWidget();
  if (focused && focused != List && List->isAncestorOf(focused)) List->setFocus();
}

bool TProductsGridFrame::CommitEdit(bool saving, TCommandKind kind) {
  CloseEditor();
  if (FRefused.empty()) return true;
  if (FRefusalQueued) return false;
  FRefusalQueued = true;
  // The message waits until the click that asked for it is over; the cell's editor then opens
  // again with the refused text. The window's Cancel discards the texts without a word.
  WhenRefusalMaySpeak(this, this, [this, saving, kind](bool speak) {
    FRefusalQueued = false;
    if (!speak) FRefused.clear();
    if (FRefused.empty()) return;
    const TRefusedEdit refused = FRefused.front();
    if (saving)
      SayRefusalOfSave(refused, kind);
    else
      SayRefusal(refused.Key);
    const QModelIndex cell = FModel->index(refused.Row, refused.Column);
    if (!cell.isValid() || !FGrid.IsCellEditable(refused.Row, refused.Column)) {
      DropRefused(refused.Row, refused.Column);
      return;
    }
    EditAgain(cell);
  });
  return false;
}

bool TProductsGridFrame::RefuseEnter(QLineEdit& editor) {
  const QModelIndex cell = List->currentIndex();
  const std::string key = FGrid.RefusedCellText(cell.row(), cell.column(), editor.text().toStdString());
  if (key.empty()) return false;
  if (FRefusalQueued) return true;
  FRefusalQueued = true;
  WhenRefusalMaySpeak(this, this,
                      [this, key, cell = QPersistentModelIndex(cell), edit = QPointer<QLineEdit>(&editor)](bool speak) {
                        FRefusalQueued = false;
                        if (!speak) return;
                        SayRefusal(key);
                        if (edit) {
                          edit->setFocus(Qt::OtherFocusReason);
                          edit->selectAll();
                        } else if (cell.isValid() && RefusedAt(cell.row(), cell.column())) {
                          // The editor closed meanwhile, its text kept by the cell: it opens again with it.
                          EditAgain(cell);
                        }
                      });
  return true;
}

void TProductsGridFrame::SayRefusal(const std::string& key) {
  FRefusalShowing = true;
  FPrompter->Error(kSection, key, TProductsGrid::RefusalExamples(key));
  FRefusalShowing = false;
}

void TProductsGridFrame::SayRefusalOfSave(const TRefusedEdit& refused, TCommandKind kind) {
  QString caption = FModel->headerData(refused.Column, Qt::Horizontal, Qt::DisplayRole).toString();
  caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
  std::vector<std::string> arguments{caption.simplified().toStdString(), refused.Text.toStdString()};
  for (std::string& example : TProductsGrid::RefusalExamples(refused.Key)) arguments.push_back(std::move(example));
  // How to go on, "nothing saved" where the command would have stored.
  arguments.push_back(RefusalEnding(kind, /*cell=*/true));
  FRefusalShowing = true;
  FPrompter->Error(kSection, refused.Key + "Kept", arguments);
  FRefusalShowing = false;
}

void TProductsGridFrame::EditAgain(const QModelIndex& cell) {
  List->setCurrentIndex(cell);
  List->setFocus();
  List->edit(cell);
}

const TProductsGridFrame::TRefusedEdit* TProductsGridFrame::RefusedAt(int row, int column) const {
  const auto found = std::find_if(FRefused.begin(), FRefused.end(), [row, column](const TRefusedEdit& refused) {
    return refused.Row == row && refused.Column == column;
  });
  return found == FRefused.end() ? nullptr : &*found;
}

void TProductsGridFrame::DropRefused(int row, int column) {
  const auto before = FRefused.size();
  std::erase_if(FRefused,
                [row, column](const TRefusedEdit& refused) { return refused.Row == row && refused.Column == column; });
  if (FRefused.size() != before) List->viewport()->update();
}

void TProductsGridFrame::CellTextRefused(const QModelIndex& index, const QString& text, const std::string& key) {
  DropRefused(index.row(), index.column());
  FRefused.push_back(TRefusedEdit{index.row(), index.column(), text, key});
  List->viewport()->update();
  // Closed by the message of its Enter: that message said it.
  if (FRefusalShowing) return;
  // The note waits until the edit has ended and the focus has gone where the user sent it; it
  // takes neither, so the keys typed next go there. The window's Cancel discards the text without
  // a word.
  WhenRefusalMaySpeak(this, this, [this, row = index.row(), column = index.column()](bool speak) {
    if (!speak) {
      FRefused.clear();
      return;
    }
    const TRefusedEdit* refused = RefusedAt(row, column);
    if (!refused) return;
    const QString note =
        QString::fromStdString(tvx::PromptText(kSection, refused->Key, TProductsGrid::RefusalExamples(refused->Key)));
    ShowRefusalNoteAt(List->viewport(), List->visualRect(FModel->index(row, column)), note);
  });
}

void TProductsGridFrame::CellTextTaken(const QModelIndex& index) { DropRefused(index.row(), index.column()); }

void TProductsGridFrame::BAddEmptyClick() {
  TWaitCursor wait;
  const bool added = FGrid.NewObject() != nullptr;
  FollowSelection();
  FGrid.UpdateInterface();
  // The new line's first editable cell takes what is typed next.
  if (added) List->setFocus(Qt::OtherFocusReason);
}

void TProductsGridFrame::FollowRefusedLines(const std::function<void()>& command) {
  // The text typed into an open editor goes to its cell first; a refused one is kept by its cell.
  CloseEditor();
  std::vector<std::pair<const TBasicDataObject*, TRowSide>> lines;
  for (const TRefusedEdit& refused : FRefused) {
    const bool shown = refused.Row >= 0 && refused.Row < FGrid.RowCount();
    lines.emplace_back(shown ? FGrid.Row(refused.Row).Line : nullptr, shown ? FGrid.Row(refused.Row).Side : rsLine);
  }
  command();
  std::vector<TRefusedEdit> followed;
  for (std::size_t i = 0; i < FRefused.size() && i < lines.size(); ++i) {
    for (int row = 0; lines[i].first && row < FGrid.RowCount(); ++row) {
      if (FGrid.Row(row).Line != lines[i].first || FGrid.Row(row).Side != lines[i].second) continue;
      TRefusedEdit moved = FRefused[i];
      moved.Row = row;
      followed.push_back(std::move(moved));
      break;
    }
  }
  FRefused = std::move(followed);
  List->viewport()->update();
}

void TProductsGridFrame::InsertLine() {
  bool added = false;
  FollowRefusedLines([this, &added] {
    TWaitCursor wait;
    added = FGrid.AddEmptyLine();
  });
  if (!added) return;
  // The caret stands in the new line's name, the cell a user types first.
  const int row = FGrid.SelectedRow();
  const int name = FGrid.Columns().Indexes.Of(ckName);
  if (row >= 0 && name >= 0 && FGrid.IsCellEditable(row, name)) FGrid.SetSelection(row, name);
  FollowSelection();
  List->setFocus(Qt::OtherFocusReason);
  List->scrollTo(List->currentIndex());
  if (QLineEdit* editor = OpenEditor(List->currentIndex())) StartKeptEdit(*editor);
}

void TProductsGridFrame::PickClick() {
  CloseEditor();
  const TPickResult picked = FGrid.PickFromDictionary();
  if (picked.RefusedName) FPrompter->Error(kSection, "ErrorPickedTooLarge", {*picked.RefusedName, LargestAmountText()});
  if (!picked.Picked) return;
  // What is typed after a pick is the last picked line's quantity (its first editable cell when
  // the quantity cannot be typed).
  const int row = FGrid.SelectedRow();
  const int quantity = FGrid.Columns().Indexes.Of(ckQuantity);
  if (row >= 0 && quantity >= 0 && FGrid.IsCellEditable(row, quantity)) FGrid.SetSelection(row, quantity);
  FollowSelection();
  if (row >= 0) List->setFocus(Qt::OtherFocusReason);
}

void TProductsGridFrame::BDeleteClick() {
  // The deleted line's refused text goes with it.
  TDeleteResult result;
  FollowRefusedLines([this, &result] { result = FGrid.DeleteSelected(); });
  if (!result.RefusalKey.empty())
    FPrompter->Error(kSection, result.RefusalKey, TProductsGrid::RefusalExamples(result.RefusalKey));
}

void TProductsGridFrame::BUpClick() { MoveSelected(-1); }

void TProductsGridFrame::BDownClick() { MoveSelected(+1); }

void TProductsGridFrame::MoveSelected(int step) {
  CloseEditor();
  const int unit = FGrid.Mode() == gmCorrection ? 2 : 1;
  const int from = FGrid.SelectedRow();
  if (!(step < 0 ? FGrid.MoveSelectedUp() : FGrid.MoveSelectedDown())) return;
  // The lines exchange their values, row for row (a correction's pair of rows together): the
  // refused texts go with them.
  const int first = std::min(from / unit, from / unit + step) * unit;
  for (TRefusedEdit& refused : FRefused) {
    if (refused.Row >= first && refused.Row < first + unit)
      refused.Row += unit;
    else if (refused.Row >= first + unit && refused.Row < first + 2 * unit)
      refused.Row -= unit;
  }
  List->viewport()->update();
}

void TProductsGridFrame::BSortClick() {
  // Sorted, the lines take new places by their values: a refused text, which has none, is mended or
  // given up first (the message says how).
  if (!CommitEdit(/*saving=*/true, TCommandKind::Acts)) return;
  TWaitCursor wait;
  FGrid.Sort();
}

void TProductsGridFrame::BCommentClick() {
  TBasicDocument* document = FGrid.Document();
  if (!document || !document->Data()) return;
  const char* window = IsInvoiceFamily(document)       ? "TInvoiceRemarksWnd"
                       : IsInventoryDocument(document) ? "TInventoryRemarksWnd"
                                                       : nullptr;
  auto* remarks = window ? CatalogWindowAs<TRemarksWnd>(window) : nullptr;
  if (!remarks) return;
  remarks->SetRemarks(document->Data()->Remarks.Value());
  if (remarks->ShowModal() == mrOk) {
    document->Data()->Remarks.SetValue(remarks->GetRemarks());
    remarks->DictFrame->SaveDictionary();
  }
  FGrid.UpdateInterface();
}

void TProductsGridFrame::BDiscountsClick() {
  auto* window = CatalogWindowAs<TDiscountWnd>("TDiscountWnd");
  TBasicDocument* document = FGrid.Document();
  if (!window || !document) return;
  CloseEditor();
  FGrid.StoreAllItems(false);
  const TDocumentKind kind = GetDocumentKind(document);
  uint8_t kinds = dkbDocument | dkbLine;
  if (kind != dkDailyReport && kind != dkFiscalReceipt) kinds |= dkbCustomer;
  window->SetAllowedKinds(kinds);
  THeldDocument<TDiscountWnd, TBasicDocument> held(*window, document);
  window->LoadControls();
  if (window->ShowModal() != mrOk) return;
  window->StoreControls();
  if (auto* pairs = dynamic_cast<TCrtInvoiceRecordsList*>(FGrid.ObjectList())) pairs->RecalculateAfterSides();
  FGrid.Reload();
}

void TProductsGridFrame::BFundsClick() {
  auto* window = CatalogWindowAs<TFundsWnd>("TFundsWnd");
  auto* invoice = dynamic_cast<TRRInvoice*>(FGrid.Document());
  if (!window || !invoice) return;
  THeldDocument<TFundsWnd, TRRInvoice> held(*window, invoice);
  window->LoadFromDocument();
  if (window->ShowModal() == mrOk) window->StoreToDocument();
  FGrid.UpdateSummary();
}

void TProductsGridFrame::BGDNClick() { GDNMenu->popup(BGDN->mapToGlobal(QPoint(0, BGDN->height()))); }

void TProductsGridFrame::CBFlagZeroRateClick() { FGrid.SetZeroRateFlag(CBFlagZeroRate->isChecked()); }
