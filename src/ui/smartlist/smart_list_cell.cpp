// The smart list's cells and row windows: editor controls, buttons, layout, painting, in-place
// editing and the row's keys.
#include "ui/kit/base_form.h"
#include "ui/kit/cell_typing.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/control_events.h"
#include "ui/kit/elided_text.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/number_field.h"
#include "ui/kit/prompter.h"
#include "ui/kit/refusal_note.h"
#include "ui/smartlist/smart_list_editors.h"
#include "ui/smartlist/smart_list_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The way from a row window to its list runs through the row's item and that item's owner. The row
// sets its item in its initializer list, before it builds a cell, so a cell's constructor can
// already call this.
TSmartListView* ListOf(const TSmartListBar* bar) { return bar->Item()->Owner()->List(); }

// Cells of these kinds are never edited in place: CanSelect refuses them, and CanFocus lets one in
// only when its control is a TSmartListDateFrame in control mode.
bool DateKind(TDataType kind) { return kind == dtDateTime || kind == dtDate || kind == dtTime; }

} // namespace

// ---- a cell

TSmartListCell::TSmartListCell(TSmartListBar* bar, TSmartListColumn* column)
    : FBar(bar), FColumn(column), FButtonSize(ListOf(bar)->ButtonSize()), FEditMode(column->EditMode),
      FEditable(column->Editable), FShowEditButton(column->ShowEditButton), FEditDialog(column->EditDialog),
      FEditButtonPicture(column->EditButtonPicture), FDigits(column->Digits), FColor(QColor()) {
  // The members initialised above are the cell's own copies of the column's settings, so
  // SetEditable, SetDigits and their like change this cell and leave the column as it is. The
  // button size has to be known before the calls here, since CreateButton sizes by it.
  CreateControl();
  CreateEditButton();
  CreateActionButtons();
}

// The editor and the buttons are children of the row window, yet they go here. The row clears its
// cells before its QWidget base deletes the children that remain, and a deleted child leaves its
// parent's list, so nothing is deleted twice.
TSmartListCell::~TSmartListCell() {
  delete std::exchange(FControl, nullptr); // its focus leaving finds no cell
  delete FEditButton;
  delete FUpButton;
  delete FDownButton;
  delete FDeleteButton;
  for (QToolButton* b : FActionButtons) delete b;
}

TSmartListItem* TSmartListCell::Item() const { return FBar->Item(); }

int TSmartListCell::Index() const { return FColumn->Index(); }

// In the row window's coordinates. FLeft comes from the last DoArrangementChanged, so after a
// column's width changes the rectangles of the cells to its right hold only once the row is
// arranged again.
QRect TSmartListCell::Rect() const { return QRect(FLeft, 0, FColumn->Width(), FBar->height()); }

// In grid mode this parts two sorts of cells: one that keeps a permanent control, which takes the
// focus and cannot be selected, and one that shows painted text and gets an editor when editing
// starts.
bool TSmartListCell::KeepsControl() const { return ListOf(FBar)->AllowControlsInGrid && InSelectionControlMode(); }

// Selecting and focusing exclude each other, as CanFocus begins by refusing a cell that can be
// selected. Outside grid mode this is false for each cell, which the key and mouse handling below
// takes as "the cell has a control of its own".
bool TSmartListCell::CanSelect() const {
  const TSmartListView* list = ListOf(FBar);
  if (list->NavigationMode() != nmGrid) return false;
  const TSmartListItem* item = Item();
  const TDataType kind = FColumn->DataType();
  return item->Visible() && item->Enabled() && FEditable && !DateKind(kind) && kind != dtActions && !KeepsControl();
}

bool TSmartListCell::CanFocus() const {
  const TDataType kind = FColumn->DataType();
  // In control mode a date cell whose frame takes a typed date is entered as the others are.
  const bool typedDate = ListOf(FBar)->NavigationMode() == nmControls && qobject_cast<TSmartListDateFrame*>(FControl);
  // Visibility is asked relative to the row window, so a control counts as reachable also while
  // the row or its window is not shown; only a control hidden within the row itself is passed
  // over.
  return !CanSelect() && (!DateKind(kind) || typedDate) && kind != dtActions && FControl && FControl->isEnabled() &&
         FControl->isVisibleTo(FBar) && FControl->focusPolicy() != Qt::NoFocus;
}

// A selectable cell answers false even while its in-place editor has the focus. FocusedCellIndex
// is then -1, and RowKeyDown goes on to its branch for the selected cell. The second test finds
// the focus in a widget inside the control, such as the edit of a date frame.
bool TSmartListCell::Focused() const {
  if (CanSelect() || !FControl) return false;
  const QWidget* focused = QApplication::focusWidget();
  return FControl->hasFocus() || (focused && FControl->isAncestorOf(focused));
}

// There is no flag for editing: the state is read from the control. StartEditing marks its editor
// with the "inPlace" property and shows it, EndEditing hides it, and a hidden editor stays for the
// next time. Code that shows or hides the editor elsewhere would change this answer.
bool TSmartListCell::Editing() const {
  return FControl && !FControl->isHidden() && CanSelect() && FControl->property("inPlace").toBool();
}

bool TSmartListCell::IsSelected() const { return Item()->SelectedCell() == this; }

void TSmartListCell::Select() { Item()->Select(Index()); }

void TSmartListCell::SetFocus() {
  if (!CanFocus() || !Item()->Visible() || !Item()->Enabled()) return;
  // Also when the window is not active yet (a picker closing): the text waits for the typing.
  EnterTypeOver();
  FControl->setFocus(Qt::OtherFocusReason);
}

// Arms the type-over state: the whole text is selected and the next typed character replaces it. A
// cell that can be selected is left out, because StartEditing decides what its in-place editor
// selects.
void TSmartListCell::EnterTypeOver() {
  QLineEdit* edit = tvx::kit::CellLineEdit(FControl);
  if (!edit || CanSelect()) return;
  FTypeOver = true;
  FTypeOverClicked = false;
  edit->selectAll();
}

// Returns true when the key is used up; the row's event filter passes that on and the control
// never sees the key. It is called for cells that cannot be selected, after the row and the list's
// key handlers had their turn.
bool TSmartListCell::ControlKey(const QKeyEvent& key) {
  using tvx::kit::TCellKey;
  QLineEdit* edit = tvx::kit::CellLineEdit(FControl);
  const bool enter = tvx::kit::IsEnterKey(key);
  // Enter is the grid's key: a memo takes it as a new line, any other control keeps it from the
  // window's default button.
  if (!edit) return enter && !qobject_cast<QPlainTextEdit*>(FControl);
  switch (tvx::kit::CellKeyOf(key)) {
  case TCellKey::ckEdit:
    // Enter works as a switch. In a cell just entered FTypeOver is set, so Enter falls through and
    // opens the text for editing; pressed again, with FTypeOver cleared, it ends the edit here and
    // arms the type-over anew.
    if (enter && !FTypeOver) {
      // Enter ends the edit: the text stays, selected for the next typing.
      EnterTypeOver();
      EditEnded();
      return true;
    }
    FTypeOver = false;
    tvx::kit::StartEditByKey(*edit, key);
    return true;
  case TCellKey::ckTypeOver:
    // Only the first character replaces the text. With the state cleared, the characters after it
    // return false here and the edit inserts them itself.
    if (!FTypeOver) return false;
    FTypeOver = false;
    tvx::kit::StartTypedEdit(*edit, key.text());
    return true;
  case TCellKey::ckOther: break;
  }
  if (enter) return true;
  // These keys still go to the edit, which moves the caret or deletes. They end the type-over
  // state first, or the next character typed would replace the whole text instead of going in at
  // the caret.
  switch (key.key()) {
  case Qt::Key_Left:
  case Qt::Key_Right:
  case Qt::Key_Home:
  case Qt::Key_End:
  case Qt::Key_Backspace:
  case Qt::Key_Delete: FTypeOver = false; break;
  default: break;
  }
  return false;
}

// True keeps the click from the edit. The cast to a mouse event holds because the row's filter
// calls this for presses and double clicks only. Clicks on other parts of a control, such as a
// combo box's arrow, go through untouched.
bool TSmartListCell::ControlMouse(QObject* watched, QEvent* event) {
  QLineEdit* edit = tvx::kit::CellLineEdit(FControl);
  if (!edit || watched != edit || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
  if (event->type() == QEvent::MouseButtonDblClick) {
    // A double click edits keeping the text (the in-place editor of the grid as well).
    if (CanSelect() && !Editing()) return false;
    FTypeOver = false;
    tvx::kit::StartKeptEdit(*edit);
    return true;
  }
  if (CanSelect()) return false;
  // Traced for a cell without the focus: the first click focuses it, selects the text and sets
  // FTypeOverClicked; the second finds the focus and both flags set, so it falls to the end and
  // the edit places its caret. A cell entered by the keys has FTypeOverClicked unset, so its first
  // click still only selects.
  if (!FControl->hasFocus() || (FTypeOver && !FTypeOverClicked)) {
    // A click selects the cell, also one the window or the keys entered: its text waits for the
    // typing (F2, Enter or a double click edit it). A further click, or a click in a cell being
    // edited, puts the caret where it points.
    FControl->setFocus(Qt::MouseFocusReason);
    EnterTypeOver();
    // Set after EnterTypeOver, which clears it. In the other order a cell would never count as
    // clicked, and further clicks would go on selecting the whole text.
    FTypeOverClicked = true;
    return true;
  }
  FTypeOver = false;
  return false;
}

void TSmartListCell::ScrollIntoView() {
  FColumn->ScrollIntoView();
  Item()->ScrollIntoView();
}

void TSmartListCell::Repaint() { FBar->update(Rect()); }

void TSmartListCell::SetEditable(bool editable) {
  if (FEditable == editable) return;
  FEditable = editable;
  // The order matters: the new control is empty until DoValueChanged fills it, the row's height is
  // taken from the controls' heights, and the arrangement centres the controls in that height.
  // SetEditMode follows the same steps.
  CreateControl();
  DoValueChanged();
  FBar->CalculateHeight();
  FBar->DoArrangementChanged();
}

void TSmartListCell::SetEditMode(TEditMode mode) {
  if (FEditMode == mode) return;
  FEditMode = mode;
  CreateControl();
  DoValueChanged();
  FBar->CalculateHeight();
  FBar->DoArrangementChanged();
}

void TSmartListCell::SetShowEditButton(bool show) {
  if (FShowEditButton == show) return;
  FShowEditButton = show;
  CreateEditButton();
  FBar->CalculateHeight();
  FBar->DoArrangementChanged();
}

void TSmartListCell::SetEditButtonPicture(int picture) {
  FEditButtonPicture = picture;
  CreateEditButton();
  // The new button has the same size whatever its picture, so the row's height stands. It still
  // has to be placed, as a fresh button lies at the row's corner.
  PositionControls();
}

// The digits serve both ways: BuildValueStr formats the value by them and InputValue hands them to
// the parsing of typed numbers. The value itself is not touched here, only shown again.
void TSmartListCell::SetDigits(int digits) {
  FDigits = digits;
  DoValueChanged();
}

void TSmartListCell::SetColor(const QColor& color) {
  FColor = color;
  // Draw fills the cell with FColor, but these controls lie over that fill. They get the colour
  // through their own palette and paint their background with it.
  if (FControl && (qobject_cast<QCheckBox*>(FControl) || qobject_cast<TSmartListDateFrame*>(FControl) ||
                   qobject_cast<TSmartListDateTimeFrame*>(FControl))) {
    QPalette palette = FControl->palette();
    palette.setColor(QPalette::Window, color);
    FControl->setPalette(palette);
    FControl->setAutoFillBackground(true);
  }
  Repaint();
}

void TSmartListCell::SetTextColor(const QColor& color) {
  if (color == FTextColor) return;
  FTextColor = color;
  Repaint();
}

void TSmartListCell::SetBold(bool bold) {
  if (bold == FBold) return;
  FBold = bold;
  Repaint();
}

// Builds the permanent control for the column's kind and the cell's edit mode. FControl stays null
// for a cell that is not editable, for a grid cell that keeps no control, and for kinds that have
// none, so its users test it first. The caller fills in the value and places the control.
void TSmartListCell::CreateControl() {
  const TDataType kind = FColumn->DataType();
  if (kind == dtActions) return;
  delete std::exchange(FControl, nullptr); // its focus leaving finds no cell
  if (!FEditable) return;
  TSmartListView* list = ListOf(FBar);
  const bool grid = list->NavigationMode() == nmGrid;
  // In grid mode a selectable cell gets its in-place editor when editing starts, and a date cell
  // that keeps no control shows its text only.
  if (grid && !KeepsControl()) return;
  auto makeEdit = [&] {
    auto* edit = new QLineEdit(FBar);
    edit->setAlignment(FColumn->Alignment() | Qt::AlignVCenter);
    edit->setFrame(false);
    return edit;
  };
  auto makeCombo = [&](bool editable, const std::vector<std::string>& items) {
    auto* combo = new QComboBox(FBar);
    if (editable) tvx::kit::MakeComboBoxEditable(combo);
    for (const std::string& s : items) combo->addItem(QString::fromStdString(s));
    return combo;
  };
  const bool combo = FEditMode == emCombo || FEditMode == emComboList;
  switch (kind) {
  case dtStr:
    FControl = FEditMode == emCombo ? static_cast<QWidget*>(makeCombo(true, FColumn->StringValues)) : makeEdit();
    break;
  case dtText: {
    auto* memo = new QPlainTextEdit(FBar);
    memo->setFrameShape(QFrame::NoFrame);
    // Room for two lines and the document's margin above and below: with a line spacing of 16 and
    // a margin of 4 the memo is 2 * 16 + 2 * 4 = 40 pixels high.
    memo->setFixedHeight(2 * memo->fontMetrics().lineSpacing() +
                         2 * static_cast<int>(memo->document()->documentMargin()));
    FControl = memo;
    break;
  }
  case dtBool:
    // Yes stands at index 0 and No at index 1. DoValueChanged and OnComboSelected count on that
    // order, so the items cannot be swapped here alone.
    FControl = combo ? static_cast<QWidget*>(makeCombo(false, {kSmartListYes, kSmartListNo})) : new QCheckBox(FBar);
    break;
  case dtInt:
    if (combo) {
      std::vector<std::string> captions;
      // The captions go in by the dictionary's own order, so an item's index in the box is its
      // index in the dictionary. OnComboSelected turns it back into the stored id by that index.
      for (int i = 0; i < FColumn->Dictionary.Count(); ++i) captions.push_back(FColumn->Dictionary.Captions(i));
      FControl = makeCombo(FEditMode == emCombo, captions);
    } else {
      FControl = makeEdit();
    }
    break;
  case dtFloat:
  case dtCurr: FControl = makeEdit(); break;
  case dtDateTime: FControl = new TSmartListDateTimeFrame(FBar); break;
  case dtDate: FControl = new TSmartListDateFrame(FBar); break;
  case dtCheck: FControl = new QCheckBox(FBar); break;
  case dtBitSet:
  case dtTime:
  case dtActions: return;
  }
  FControl->setFont(list->font());
  // The font is set first because the size hint depends on it. GetMinHeight takes the height set
  // here for the row's; a memo keeps its fixed height, which a resize does not override.
  FControl->resize(FControl->width(), FControl->sizeHint().height());
  WireEditor(FControl);
  // Made a number field after the row watches it: the field refuses a text before the row sees
  // the key or the focus leave.
  if (auto* edit = qobject_cast<QLineEdit*>(FControl)) MakeTypedNumberField(edit);
  FControl->setVisible(true);
}

// The column's own number kind goes before the one derived from its data type. A whole-number
// column shown as a combo box counts as no number field, since its texts are the dictionary's
// captions and not digits.
TNumberKind TSmartListCell::TypedNumberKind() const {
  if (FColumn->NumberKind != TNumberKind::None) return FColumn->NumberKind;
  switch (FColumn->DataType()) {
  case dtInt: return FEditMode == emCombo || FEditMode == emComboList ? TNumberKind::None : TNumberKind::Whole;
  case dtFloat: return TNumberKind::Price; // a number kept to four decimals
  case dtCurr: return TNumberKind::Amount;
  default: return TNumberKind::None;
  }
}

void TSmartListCell::MakeTypedNumberField(QLineEdit* edit) const {
  const TNumberKind kind = TypedNumberKind();
  if (kind == TNumberKind::None) return;
  tvx::kit::MakeNumberField(edit, kind, QString::fromStdString(FColumn->Caption()));
  HoldNumberField(edit);
}

void TSmartListCell::HoldNumberField(QLineEdit* edit) const {
  tvx::kit::KeepTextWhileHidden(edit);
  if (!FColumn->HeldWith) return;
  // The callback holds the cell's pointer. The cell deletes its control when it goes or replaces
  // it, so the callback does not outlive the cell.
  tvx::kit::SetNumberFieldHeld(edit, [this](const QString& text) { return HoldsNumber(text.toStdString()); });
}

// A column without a rule, or a cell without an item, holds any text. The rule gets the row's item
// and the text before it is stored, so it can weigh the new number against the row's present
// values.
bool TSmartListCell::HoldsNumber(const std::string& text) const {
  return !FColumn->HeldWith || !Item() || FColumn->HeldWith(*Item(), text);
}

// Reached from Enter in ControlKey and from the focus leaving the cell in the row's event filter.
// A cell finished with Enter and then left therefore reports twice, and a handler of
// OnCellEditEnded must bear a repeated call.
void TSmartListCell::EditEnded() {
  TSmartListView* list = ListOf(FBar);
  if (list->NavigationMode() != nmControls || !list->OnCellEditEnded) return;
  if (!tvx::kit::NumberFieldTakesText(FControl)) return; // the field keeps the refused text
  list->OnCellEditEnded(list, Item(), Index());
}

// Joins a control to the cell: its events pass through the row's filter, its changes come to the
// cell's handlers. Each connection has the control as its context, so it ends with the control
// when CreateControl or StartEditing replaces it.
void TSmartListCell::WireEditor(QWidget* control) {
  control->installEventFilter(FBar);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { OnEditChanged(); });
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) {
    memo->installEventFilter(FBar);
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [this] { OnEditChanged(); });
  } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
    QObject::connect(check, &QCheckBox::toggled, check, [this] { OnCheckBoxClicked(); });
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    // The keys typed in an editable combo box go to its inner edit and not to the box, so the edit
    // needs the filter too. The activated signal below comes from the user's choice and not from
    // setCurrentIndex, so filling the box does not store a value.
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(FBar);
    QObject::connect(combo, &QComboBox::activated, combo, [this](int index) { OnComboSelected(index); });
  } else if (auto* frame = qobject_cast<TSmartListDateFrame*>(control)) {
    // Tab in the edit of a typed date goes on by the row's keys.
    frame->EDate->installEventFilter(FBar);
    frame->SetAlignment(FColumn->Alignment());
    frame->Caption = FColumn->Caption();
    frame->OnDateChange = [this](QWidget*, TDateTime date) {
      // The frame may report a change also when DoValueChanged sets its date. The flag keeps such
      // a report from being stored as the user's input.
      if (!FSettingControl) Item()->DoValueChanged(date, Index());
    };
  } else if (auto* frame = qobject_cast<TSmartListDateTimeFrame*>(control)) {
    frame->SetAlignment(FColumn->Alignment());
    frame->OnDateChange = [this](QWidget*, TDateTime date) {
      if (!FSettingControl) Item()->DoValueChanged(date, Index());
    };
  }
}

void TSmartListCell::CreateEditButton() {
  if (FColumn->DataType() == dtActions) return;
  delete FEditButton;
  FEditButton = nullptr;
  if (!FShowEditButton) return;
  FEditButton = CreateButton(FEditButtonPicture);
  FEditButton->setObjectName(QStringLiteral("EditButton"));
  tvx::kit::OnClick(FEditButton, tvx::kit::TCommandKind::Acts, [this] { OnEditButtonClicked(); });
}

QToolButton* TSmartListCell::CreateButton(int picture) {
  auto* button = new QToolButton(FBar);
  button->setAutoRaise(true);
  // Without a focus policy a click on the button leaves the focus where it is, so an edit in
  // progress is not ended by it.
  button->setFocusPolicy(Qt::NoFocus);
  button->resize(FButtonSize, FButtonSize);
  const TSmartListView* list = ListOf(FBar);
  // A picture index outside the list's images, a negative one included, leaves the button without
  // an icon.
  if (list->ButtonImages && picture >= 0 && picture < static_cast<int>(list->ButtonImages->size()))
    button->setIcon((*list->ButtonImages)[static_cast<std::size_t>(picture)]);
  // A child added to a parent already shown stays hidden until it is shown itself, and these
  // buttons are made again while the row is on screen.
  button->show();
  return button;
}

void TSmartListCell::CreateActionButtons() {
  if (FColumn->DataType() != dtActions) return;
  TSmartListView* list = ListOf(FBar);
  for (int i = 0; i < list->UserActions().Count(); ++i) {
    TSmartListUserAction* action = list->UserActions().Items(i);
    QToolButton* button = CreateButton(action->ImageIndex);
    if (!action->Hint.empty()) button->setToolTip(QString::fromStdString(action->Hint));
    if (!action->Caption.empty()) button->setText(QString::fromStdString(action->Caption));
    tvx::kit::OnClick(button, tvx::kit::TCommandKind::Acts, [this, list, action] {
      if (action->OnTrigger) action->OnTrigger(list, Item(), action);
    });
    FActionButtons.push_back(button);
  }
  TSmartListBar* bar = FBar;
  if (list->AllowUp) {
    FUpButton = CreateButton(list->UpPicture);
    FUpButton->setObjectName(QStringLiteral("UpButton"));
    tvx::kit::OnClick(FUpButton, tvx::kit::TCommandKind::Acts, [bar] { bar->Item()->Up(); });
  }
  if (list->AllowDown) {
    FDownButton = CreateButton(list->DownPicture);
    FDownButton->setObjectName(QStringLiteral("DownButton"));
    tvx::kit::OnClick(FDownButton, tvx::kit::TCommandKind::Acts, [bar] { bar->Item()->Down(); });
  }
  if (list->AllowDelete) {
    FDeleteButton = CreateButton(list->DeletePicture);
    FDeleteButton->setObjectName(QStringLiteral("DeleteButton"));
    // The row goes with its button, so it is deleted once the click is over.
    tvx::kit::OnClick(FDeleteButton, tvx::kit::TCommandKind::Acts, [bar, list] {
      // The row window is the timer's context: if the row goes before the timer fires, the call is
      // dropped and its pointer is not used. The question is asked inside the delayed call, so the
      // click has ended by then too.
      QTimer::singleShot(0, bar, [bar, list] {
        if (list->DeleteConfirmation && !ConfirmMsg(kSmartListDeleteConfirm)) return;
        bar->Item()->Delete();
      });
    });
  }
}

// The extra pixel leaves room for the grid line that Draw puts on the cell's bottom edge. An
// in-place editor is passed over, because it is sized by the row and must not size the row in
// turn. A cell with text alone takes one and a half font heights: 17 gives 25.5, floored to 25.
int TSmartListCell::GetMinHeight() const {
  if (FColumn->DataType() == dtActions) {
    int height = 0;
    for (const QToolButton* b : {FUpButton, FDownButton, FDeleteButton})
      if (b) height = std::max(height, b->height());
    for (const QToolButton* b : FActionButtons) height = std::max(height, b->height());
    if (height > 0) return height + 1;
  }
  if (FControl && !FControl->property("inPlace").toBool()) return FControl->height() + 1;
  if (FEditButton) return FEditButton->height() + 1;
  return static_cast<int>(std::floor(1.5 * FBar->fontMetrics().height()));
}

void TSmartListCell::DoArrangementChanged(int left) {
  FLeft = left;
  PositionControls();
}

void TSmartListCell::PositionControls() {
  const int width = FColumn->Width();
  const int rowHeight = FBar->height();
  if (FColumn->DataType() == dtActions) {
    std::vector<QToolButton*> buttons = FActionButtons;
    for (QToolButton* b : {FUpButton, FDownButton, FDeleteButton})
      if (b) buttons.push_back(b);
    const int n = static_cast<int>(buttons.size());
    // Half of the width the buttons leave free, never below 0. With a width of 100 and two buttons
    // of 20 it is 30, so the buttons begin at 0 when aligned left, at 30 when centred and at 60
    // when aligned right.
    const int start = std::max(0, (width - n * FButtonSize) / 2);
    const Qt::Alignment horizontal = FColumn->Alignment() & Qt::AlignHorizontal_Mask;
    const int offset = horizontal & Qt::AlignRight ? 2 * start : horizontal & Qt::AlignHCenter ? start : 0;
    for (int i = 0; i < n; ++i) buttons[static_cast<std::size_t>(i)]->move(FLeft + offset + i * FButtonSize, 0);
    return;
  }
  if (FControl) {
    int top = 0;
    if (qobject_cast<QCheckBox*>(FControl)) {
      const int size = FControl->height();
      // The check box is cut to a square so that its mark, and not a wide empty label area, stands
      // in the middle of the column. Its x is settled here; the last move keeps it and sets the
      // height only.
      FControl->resize(size, size);
      FControl->move(FLeft + (size < width ? (width - size) / 2 : 0), 0);
    } else {
      // One pixel stays free for the grid line on the right, and the edit button's width when
      // there is one. In a column of 80 with a button of 20 the control gets 59.
      FControl->resize(std::max(0, width - 1 - (FShowEditButton ? FButtonSize : 0)), FControl->height());
    }
    if (FControl->height() < rowHeight) top = (rowHeight - FControl->height()) / 2;
    FControl->move(qobject_cast<QCheckBox*>(FControl) ? FControl->x() : FLeft, top);
  }
  // The button begins where the control ends: with a width of 80 and a size of 20 its offset is
  // 59, and the last pixel is left to the grid line.
  if (FEditButton)
    FEditButton->move(FLeft + width - FButtonSize - 1, FButtonSize < rowHeight ? (rowHeight - FButtonSize) / 2 : 0);
}

std::string TSmartListCell::BuildValueStr() const {
  TValueTextParams params;
  params.Kind = FColumn->DataType();
  params.Digits = FDigits;
  params.Dictionary = &FColumn->Dictionary;
  params.GridMode = ListOf(FBar)->NavigationMode() == nmGrid;
  // The leading colons call the free function; without them the name would find this method
  // itself.
  return ::BuildValueStr(Item()->Values(Index()), params);
}

// Paints one cell with the painter the row shares among its cells, in layers: background, the
// list's own drawing, the mark of a refused text, the text, the grid lines. While the list is
// being updated only the lines are drawn.
void TSmartListCell::Draw(QPainter& painter) {
  TSmartListView* list = ListOf(FBar);
  const QRect rect(FLeft, 0, FColumn->Width(), FBar->height());
  const QPalette& palette = FBar->palette();
  const QColor gridColor = palette.color(QPalette::Button);
  if (!list->UnderUpdate()) {
    QColor text;
    if (IsSelected() && !Editing()) {
      painter.fillRect(rect, palette.color(QPalette::Highlight));
      text = palette.color(QPalette::Base);
    } else {
      painter.fillRect(rect, FColor.isValid() ? FColor : palette.color(QPalette::Base));
      text = !FBar->isEnabled() ? QColor(Qt::gray) : FTextColor.isValid() ? FTextColor : palette.color(QPalette::Text);
    }
    const std::string value = BuildValueStr();
    bool draw = true;
    if (list->OnDrawCell) {
      // A handler takes over the text unless it sets this to true. The background is filled
      // already, so it draws on the cell's colour. A refused text's mark is painted after the
      // handler and covers what it drew.
      bool defaultDraw = false;
      list->OnDrawCell(list, Item(), Index(), value, rect, defaultDraw);
      draw = defaultDraw;
    }
    const bool grid = list->NavigationMode() == nmGrid;
    // Text is painted where no control shows the value: in a cell that is not editable, or in a
    // grid cell that keeps no control and is not being edited just now.
    const bool showsText = !FEditable || (grid && !Editing() && !KeepsControl());
    // A text the cell refused shows as it was typed, marked, until it is mended or given up.
    const bool refused = showsText && HoldsRefusedText();
    if (refused) {
      painter.fillRect(rect, tvx::kit::RefusalMarkColor());
      text = palette.color(QPalette::Text);
    }
    if (draw && showsText && FColumn->DataType() != dtActions) {
      QRect area = rect.adjusted(0, 0, FShowEditButton ? -(FButtonSize + 1) : 0, 0);
      const int inset = painter.fontMetrics().horizontalAdvance(QLatin1Char('i'));
      area.adjust(inset, 0, -inset, 0);
      painter.setPen(text);
      const QFont plain = painter.font();
      if (FBold) {
        QFont bold = plain;
        bold.setBold(true);
        painter.setFont(bold);
      }
      const QString shown = refused ? RefusedText() : QString::fromStdString(value);
      const QString elided = tvx::kit::ElidedToWidth(painter.fontMetrics(), shown, FColumn->Alignment(), area.width());
      painter.drawText(
          area,
          static_cast<int>((FColumn->Alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextSingleLine),
          elided);
      // The painter goes on to the next cell, so a bold font must not stay in it.
      painter.setFont(plain);
    }
  }
  painter.setPen(gridColor);
  // Each cell draws its bottom and right edges only; the lines at its left and top belong to its
  // neighbours. The controls leave these pixels free.
  painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
  painter.drawLine(rect.right(), rect.bottom(), rect.right(), rect.top());
}

void TSmartListCell::SetCheckSilently(bool checked) {
  auto* check = qobject_cast<QCheckBox*>(FControl);
  if (!check) return;
  // The toggled signal also comes when code changes the box. The flag makes OnCheckBoxClicked
  // ignore it, so nothing is stored and the column is told of no change.
  FClearing = true;
  check->setChecked(checked);
  FClearing = false;
}

// Brings the item's value to the screen: by a repaint when the cell shows text, otherwise by
// filling its control. FSettingControl is up while the control is filled, so that OnEditChanged
// and the date handlers do not store the shown, formatted text back as input.
void TSmartListCell::DoValueChanged() {
  TSmartListView* list = ListOf(FBar);
  const bool grid = list->NavigationMode() == nmGrid;
  if (!FEditable || !FControl || (grid && !KeepsControl() && !Editing())) {
    Repaint();
    return;
  }
  const TSmartValue& value = Item()->Values(Index());
  const TDataType kind = FColumn->DataType();
  FSettingControl = true;
  if (auto* check = qobject_cast<QCheckBox*>(FControl)) {
    FClearing = true;
    check->setChecked(ValueToBool(value));
    FClearing = false;
  } else if (auto* combo = qobject_cast<QComboBox*>(FControl); combo && kind == dtBool) {
    combo->setCurrentIndex(ValueToBool(value) ? 0 : 1);
  } else if (combo && kind == dtInt && FEditMode == emComboList) {
    combo->setCurrentIndex(FColumn->Dictionary.IndexOf(ValueToInt(value)));
  } else if (auto* date = qobject_cast<TSmartListDateFrame*>(FControl)) {
    date->SetDate(ValueToDouble(value));
  } else if (auto* dateTime = qobject_cast<TSmartListDateTimeFrame*>(FControl)) {
    dateTime->SetDate(ValueToDouble(value));
  } else {
    const QString text = QString::fromStdString(BuildValueStr());
    // A text the cell's number field refused stays in it, marked, until the user mends it or
    // gives it up: the row shown again (as a save takes the rows) does not put the value it kept
    // in its place, so that the save refuses it too.
    if (auto* edit = qobject_cast<QLineEdit*>(FControl); edit && tvx::kit::NumberFieldTakesText(edit)) {
      edit->setText(text);
      // Setting the text drops the selection. A cell still waiting for typing gets it back, so
      // that the next character replaces the new text as it would have the old one.
      if (FTypeOver && edit->hasFocus()) edit->selectAll();
    }
    if (auto* memo = qobject_cast<QPlainTextEdit*>(FControl)) memo->setPlainText(text);
    if (combo) {
      // Leaving the current item changes the text of the box's edit, so the value's text is set
      // after it. It may be a text that is not among the items.
      combo->setCurrentIndex(-1);
      combo->setEditText(text);
    }
  }
  FSettingControl = false;
  Repaint();
}

// An empty result means that the text is not to be stored, which OnEditChanged tells from a stored
// value. A number must pass the field's own check, then the column's rule, then the conversion;
// for a type other than the three numeric ones the text is the value.
std::optional<TSmartValue> TSmartListCell::InputValue(const std::string& text) const {
  // A text the cell's number field refuses is stored nowhere: the value stays as it was.
  if (!IsNumberFieldInput(TypedNumberKind(), text)) return std::nullopt;
  // Nor a number with which the row's sums could not be held.
  if (TypedNumberKind() != TNumberKind::None && !HoldsNumber(text)) return std::nullopt;
  const auto stored = [](const auto& value) -> std::optional<TSmartValue> {
    if (!value) return std::nullopt;
    return TSmartValue(*value);
  };
  switch (FColumn->DataType()) {
  case dtInt: return stored(StrToIntEx(text));
  case dtFloat: return stored(StrToDoubleEx(text, FDigits));
  case dtCurr: return stored(StrToCurrEx(text, FDigits));
  default: return TSmartValue(text);
  }
}

void TSmartListCell::StoreInput(const TSmartValue& value) { Item()->DoValueChanged(value, Index()); }

// Runs on each change of the text, so the item follows the typing. With 5 in the cell, typing 12
// over it stores 1 and then 12; if the text then becomes one that is refused, 5 is stored again
// from FBackup. The comparison before that spares storing it anew for each further refused change.
void TSmartListCell::OnEditChanged() {
  if (FSettingControl || !FControl) return;
  if (auto* edit = qobject_cast<QLineEdit*>(FControl)) {
    if (const std::optional<TSmartValue> value = InputValue(edit->text().toStdString()))
      StoreInput(*value);
    else if (TypedNumberKind() != TNumberKind::None && Item()->Values(Index()) != FBackup)
      // What was stored of the text as it was typed goes while it is no number: the value is the
      // one the cell was entered with.
      StoreInput(FBackup);
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(FControl)) StoreInput(memo->toPlainText().toStdString());
}

void TSmartListCell::OnCheckBoxClicked() {
  if (FClearing) return;
  // The cast holds because WireEditor connects this handler to check boxes alone. The value is
  // stored before the column is told, so its handler finds the new state in the row.
  StoreInput(static_cast<QCheckBox*>(FControl)->isChecked());
  if (FColumn->DataType() == dtCheck) FColumn->DoCheckChanged();
}

void TSmartListCell::OnComboSelected(int index) {
  auto* combo = static_cast<QComboBox*>(FControl);
  switch (FColumn->DataType()) {
  case dtBool: StoreInput(index == 0); return;
  case dtInt:
    // An index outside the dictionary stores nothing, and the value stays as it was.
    if (index >= 0 && index < FColumn->Dictionary.Count()) StoreInput(FColumn->Dictionary.Ids(index));
    return;
  default: StoreInput(combo->itemText(index).toStdString());
  }
}

void TSmartListCell::OnControlEnter() {
  TSmartListView* list = ListOf(FBar);
  // A control that takes the focus ends the grid's selection; otherwise a selected cell in this
  // row would go on receiving Enter, Tab and Esc in RowKeyDown.
  if (list->NavigationMode() == nmGrid && list->AllowControlsInGrid && KeepsControl()) list->Items().ClearSelection();
}

void TSmartListCell::OnEditButtonClicked() {
  if (!FEditDialog) return;
  // The dialog comes from the column, so it must be told which row it works on each time before it
  // opens.
  FEditDialog->FItem = Item();
  FEditDialog->FColumn = FColumn;
  FEditDialog->ShowModal();
}

// Returns true only if the editor was opened by this call: a cell already being edited, one that
// cannot be selected or one the list's handler refuses gives false. The editor is made the first
// time and shown again later, with the text it holds if that was refused.
bool TSmartListCell::StartEditing() {
  if (Editing() || !CanSelect()) return false;
  TSmartListView* list = ListOf(FBar);
  if (list->OnWantStartEditing) {
    bool allow = true;
    list->OnWantStartEditing(list, this, allow);
    if (!allow) return false;
  }
  auto* edit = qobject_cast<QLineEdit*>(FControl);
  if (!edit) {
    delete std::exchange(FControl, nullptr); // its focus leaving finds no cell
    edit = new QLineEdit(FBar);
    edit->setAlignment(FColumn->Alignment() | Qt::AlignVCenter);
    edit->setFont(list->font());
    // This mark tells the editor from a permanent control. Editing, GetMinHeight and
    // HoldsRefusedText all read it, and without it the cell would never count as being edited.
    edit->setProperty("inPlace", true);
    FControl = edit;
    WireEditor(edit);
    // A number cell's editor is a number field named after its column: the window's default
    // button keeps the window open on a text it does not take, as every number field does; the
    // grid's typing decides what its entry selects.
    if (const TNumberKind kind = TypedNumberKind(); kind != TNumberKind::None) {
      tvx::kit::MakeCellNumberField(edit, kind, QString::fromStdString(FColumn->Caption()));
      HoldNumberField(edit);
      // A button that takes the window's texts refuses a text this cell keeps: the cell is
      // edited again, holding it.
      tvx::kit::SetCellReentry(edit, [this] {
        TSmartListView* owner = ListOf(FBar);
        owner->GoTo(this, /*scroll=*/true);
        StartEditing();
      });
    }
  }
  const TSmartValue& value = Item()->Values(Index());
  // The value to go back to when Esc gives the edit up or the text is refused. It is taken before
  // the typing, which stores into the item as it goes.
  FBackup = value;
  // A text the cell refused as it was left is edited again as it was typed; its value is the one
  // it had.
  if (!HoldsRefusedText()) {
    // Filling the editor is no input: without the flag the text change would store the value
    // straight back into the item.
    FSettingControl = true;
    edit->setText(QString::fromStdString(ValueToText(value)));
    FSettingControl = false;
  }
  // The editor fills the cell but for the grid line's pixel on the right and at the bottom, and
  // the edit button's width.
  edit->setGeometry(FLeft, 0, std::max(0, FColumn->Width() - 1 - (FShowEditButton ? FButtonSize : 0)),
                    FBar->height() - 1);
  edit->show();
  edit->setFocus(Qt::OtherFocusReason);
  // Enter and a double click edit the text selected; F2, a click or a typed key then set their own.
  tvx::kit::StartKeptEdit(*edit);
  Repaint();
  list->Items().FLastEditedCell = this;
  if (list->OnStartEditing) list->OnStartEditing(this);
  return true;
}

// Closes the in-place editor in one of two ways. A text that is taken is in the item already, so
// hiding the editor is enough; a refused one is kept in the hidden editor while the item gets its
// former value back. FGivingUp, set for Esc, makes any text count as done with.
void TSmartListCell::EndEditing() {
  if (!Editing()) return;
  TSmartListView* list = ListOf(FBar);
  auto* edit = qobject_cast<QLineEdit*>(FControl);
  const bool refused = !FGivingUp && edit && !tvx::kit::NumberFieldTakesText(edit);
  if (refused) {
    // The editor keeps the refused text, hidden: the cell shows it marked, the note beside it
    // names the column, and the window's Save refuses it.
    tvx::kit::CheckNumberField(edit);
  } else if (edit) {
    // The cell took the typed text, or Esc gave it up: its number field has nothing more to say.
    edit->setModified(false);
    tvx::kit::ClearRefusalNote(edit);
  }
  // With the editor hidden Editing() is false, so a further call returns at once and Draw paints
  // the cell's text again.
  FControl->hide();
  // What was stored of the refused text as it was typed goes: the value is the one it had.
  if (refused) RestoreValue();
  Repaint();
  // The list takes the focus so that the grid's keys work on after the edit. OnEndEditing comes
  // last and finds the value, the editor and the focus settled.
  list->QWidget::setFocus(Qt::OtherFocusReason);
  if (list->OnEndEditing) list->OnEndEditing(this);
}

// Holds for an editor on view as well as a hidden one; EndEditing relies on the hidden one to keep
// the text. A permanent number field is left out by the property, as it shows its refused text
// itself.
bool TSmartListCell::HoldsRefusedText() const {
  auto* edit = qobject_cast<QLineEdit*>(FControl);
  return edit && edit->property("inPlace").toBool() && !tvx::kit::NumberFieldTakesText(edit);
}

QString TSmartListCell::RefusedText() const {
  return HoldsRefusedText() ? static_cast<QLineEdit*>(FControl)->text() : QString();
}

// True when the focus went from an edited cell with a refused text to a button of the same form
// that either takes the window's texts or cancels. A caller can then leave the edit open and let
// the button decide.
bool TSmartListCell::WaitsForButton(const QWidget* focused) const {
  auto* edit = qobject_cast<QLineEdit*>(FControl);
  auto* button = qobject_cast<const QAbstractButton*>(focused);
  if (!edit || !button || !Editing() || tvx::kit::NumberFieldTakesText(edit)) return false;
  const TBaseForm* form = tvx::kit::GateForm(edit);
  return form && form->isAncestorOf(button) &&
         (tvx::kit::CommandTakesTexts(button) || tvx::kit::LeftForCancel(edit, Qt::MouseFocusReason));
}

// FBackup is taken by StartEditing and by the focus entering a control, so this is meaningful only
// after one of them.
void TSmartListCell::RestoreValue() { Item()->SetValues(Index(), FBackup); }

// ---- a row window

TSmartListBar::TSmartListBar(TSmartListItem* item, QWidget* parent) : QWidget(parent), FItem(item) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt does not clear the background of such a widget, so paintEvent has to cover the whole row,
  // which it does before the cells draw.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(false);
  TSmartListView* list = item->Owner()->List();
  // Set before the cells are made: the height of a text cell comes from the row's font metrics.
  setFont(list->font());
  const TSmartListColumns& columns = list->Columns();
  FCells.reserve(static_cast<std::size_t>(columns.Count()));
  // One cell for each column, in the columns' order, so a cell's place in FCells is its column's
  // index. The height is worked out next, then the positions that depend on it, and the values are
  // shown last in controls already placed.
  for (int c = 0; c < columns.Count(); ++c)
    FCells.push_back(std::make_unique<TSmartListCell>(this, columns.Columns(c)));
  CalculateHeight();
  DoArrangementChanged();
  for (int c = 0; c < columns.Count(); ++c) FCells[static_cast<std::size_t>(c)]->DoValueChanged();
}

// The controls lose the focus as they go: the row no longer watches them then.
TSmartListBar::~TSmartListBar() {
  // Deleting a focused control sends a focus event through the filter while the cells are being
  // cleared. With the flag up the filter passes it on without looking at cells that may be half
  // gone.
  FDestroying = true;
  FCells.clear();
}

// Goes by x alone, adding up the widths from the left. With columns of 50 and 80, x = 49 finds the
// first cell, 50 to 129 the second, and 130 none.
TSmartListCell* TSmartListBar::FindPointedCell(QPoint at) const {
  int right = 0;
  for (const auto& cell : FCells) {
    right += cell->Column()->Width();
    if (at.x() < right) return cell.get();
  }
  return nullptr;
}

// The tallest cell sets the row's height; a row without columns gets the height of a line of text.
// The cells are not moved here, so callers arrange them afterwards.
void TSmartListBar::CalculateHeight() {
  int height = 0;
  for (const auto& cell : FCells) height = std::max(height, cell->GetMinHeight());
  if (FCells.empty()) height = static_cast<int>(std::floor(1.5 * fontMetrics().height()));
  resize(width(), height);
}

void TSmartListBar::DoArrangementChanged() {
  const TSmartListColumns& columns = FItem->Owner()->List()->Columns();
  resize(columns.TotalWidth(), height());
  int left = 0;
  for (const auto& cell : FCells) {
    // The row has its full size by now, as each cell centres its controls in the row's height.
    cell->DoArrangementChanged(left);
    left += cell->Column()->Width();
  }
  update();
}

void TSmartListBar::SetFocusCell(int index) {
  if (index >= 0 && index < GetCellCount()) GetCell(index)->SetFocus();
}

// The answer is -1 also while a selected cell is edited in place, because Focused() leaves
// selectable cells out.
int TSmartListBar::FocusedCellIndex() const {
  for (std::size_t i = 0; i < FCells.size(); ++i)
    if (FCells[i]->Focused()) return static_cast<int>(i);
  return -1;
}

// Finds the cell whether the object is its control, the control's line edit or a widget deeper
// inside, as with the parts of a date frame. A cell without a control is passed over.
TSmartListCell* TSmartListBar::CellOfControl(const QObject* control) const {
  if (!control) return nullptr;
  for (const auto& cell : FCells) {
    QWidget* own = cell->Control();
    if (own && (own == control || tvx::kit::CellLineEdit(own) == control ||
                own->isAncestorOf(qobject_cast<const QWidget*>(control))))
      return cell.get();
  }
  return nullptr;
}

void TSmartListBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  for (const auto& cell : FCells) cell->Draw(painter);
}

void TSmartListBar::mousePressEvent(QMouseEvent* event) {
  TSmartListView* list = FItem->Owner()->List();
  if (TSmartListCell* cell = FindPointedCell(event->position().toPoint())) {
    // The first click on a cell selects it and gives the list the focus; the next one, finding it
    // selected, opens the editor. If StartEditing refuses, there is no edit to set up.
    if (cell->IsSelected()) {
      // A click on the selected cell edits it, its text waiting for the typing.
      auto* edit = cell->StartEditing() ? qobject_cast<QLineEdit*>(cell->Control()) : nullptr;
      if (edit) tvx::kit::StartClickedEdit(*edit);
    } else {
      if (cell->CanSelect()) cell->Select();
      list->SetFocus();
    }
  }
  if (list->OnItemClick) list->OnItemClick(list, FItem);
  QWidget::mousePressEvent(event);
}

void TSmartListBar::mouseDoubleClickEvent(QMouseEvent* event) {
  if (TSmartListCell* cell = FindPointedCell(event->position().toPoint())) cell->StartEditing();
  QWidget::mouseDoubleClickEvent(event);
}

void TSmartListBar::enterEvent(QEnterEvent* event) {
  TSmartListView* list = FItem->Owner()->List();
  list->Items().FHovering = FItem;
  if (list->OnStartItemHover) list->OnStartItemHover(list, FItem);
  QWidget::enterEvent(event);
}

void TSmartListBar::leaveEvent(QEvent* event) {
  TSmartListView* list = FItem->Owner()->List();
  if (list->OnEndItemHover) list->OnEndItemHover(list, FItem);
  // The hovered row is cleared only if it is still this one, so a row entered meanwhile keeps its
  // place. The handler above runs while it is still set.
  if (list->Items().FHovering == FItem) list->Items().FHovering = nullptr;
  QWidget::leaveEvent(event);
}

void TSmartListBar::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  TSmartListView* list = FItem->Owner()->List();
  // Moves made while the list is being updated are not reported as scrolling.
  if (list->AutoArrange && !list->UnderUpdate() && list->OnScrolled) list->DoScrolled();
}

// The row's keys, in order of precedence: Ctrl+Tab leaves the list, Tab and Shift+Tab go from the
// focused control, and the rest concerns the selected cell if it is in this row. True means the
// key is used up; on false the callers offer it to the list's handlers and the control.
bool TSmartListBar::RowKeyDown(QKeyEvent* event, int& key) {
  TSmartListView* list = FItem->Owner()->List();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
  TSmartListCell* selected = list->Items().SelectedCell();
  if (tab && ctrl) {
    if (list->OnWantToExit) list->OnWantToExit(this);
    return true;
  }
  const int focused = FocusedCellIndex();
  // Shift+Tab may come as Backtab or as Tab with the Shift modifier; both go backwards.
  const bool back = tab && (key == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier));
  if (back && focused >= 0) {
    list->TabBackward(GetCell(focused));
    return true;
  }
  if (tab && focused >= 0) {
    TSmartListCell* cell = GetCell(focused);
    const bool controls = list->NavigationMode() == nmControls;
    // The way on depends on the mode: the tab order among controls, or the next editable cell to
    // the right in a grid.
    const auto nextOf = [list, controls](const TSmartListCell* from) {
      return controls ? list->FindNextInTabOrder(from) : list->FindNextEditableRightwards(from);
    };
    if (TSmartListCell* next = nextOf(cell)) {
      list->GoTo(next, false);
      return true;
    }
    const int row = FItem->Index();
    // Nothing follows in this row. In the last one, row 2 of 3 for example, the list's handlers
    // are asked in turn: a new row first, then leaving the list, then giving up the focus by
    // itself. Only the first that applies is done.
    if (row == list->Items().Count() - 1) {
      if (list->OnWantNewItem)
        list->OnWantNewItem(this);
      else if (list->OnWantToExit)
        list->OnWantToExit(this);
      else if (list->AutoDefocus)
        list->Defocus();
      return true;
    }
    TSmartListCell* first = list->Items().Items(row + 1)->Cells(0);
    // The next row is entered at its first cell, or, if that cannot be entered, at the next one
    // found from it.
    list->GoTo(first->CanSelect() || first->CanFocus() ? first : nextOf(first), false);
    return true;
  }
  // From here on the keys belong to the selected cell, which may be in another row or missing.
  if (!selected || selected->Item() != FItem) return false;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    selected->EndEditing();
    return true;
  }
  if (tab) {
    // The edit is closed before the grid moves, so its text is taken or refused while the cell is
    // still the selected one.
    selected->EndEditing();
    list->GridKeyDown(key, event->modifiers());
    return true;
  }
  if (key == Qt::Key_Escape && selected->Editing()) {
    // The flag makes EndEditing drop a refused text without a note. It is lowered at once, since
    // it would let any later refused text pass as given up. The value goes back last, because the
    // typing stored into the item all along.
    selected->FGivingUp = true;
    selected->EndEditing();
    selected->FGivingUp = false;
    selected->RestoreValue();
    return true;
  }
  return false;
}

// Watches the cells' controls and their inner edits; returning true stops the event before the
// control sees it. Keys go first to the row, then to the list's handlers, and last to the cell's
// own key handling.
bool TSmartListBar::eventFilter(QObject* watched, QEvent* event) {
  auto* control = qobject_cast<QWidget*>(watched);
  if (!control || FItem == nullptr || FDestroying) return QWidget::eventFilter(watched, event);
  TSmartListView* list = FItem->Owner()->List();
  switch (event->type()) {
  case QEvent::KeyPress:
  case QEvent::ShortcutOverride: {
    auto* key = static_cast<QKeyEvent*>(event);
    int code = key->key();
    const bool tab = code == Qt::Key_Tab || code == Qt::Key_Backtab;
    if (event->type() == QEvent::ShortcutOverride) {
      // Accepting this event makes Qt deliver the key as an ordinary press instead of running a
      // shortcut bound to it, so Tab and Esc reach the row.
      if (tab || code == Qt::Key_Escape) event->accept();
      return false;
    }
    if (RowKeyDown(key, code)) return true;
    const int column = FocusedCellIndex();
    if (list->OnItemKeyDown && code != 0) {
      list->OnItemKeyDown(list, FItem, column, code, key->modifiers());
      // A handler uses the key up by setting the code to 0, and OnItemKeyPress below does the same
      // with a null character.
      if (code == 0) return true;
    }
    if (list->OnItemKeyPress && !key->text().isEmpty()) {
      QChar ch = key->text().at(0);
      list->OnItemKeyPress(list, FItem, column, ch);
      if (ch.isNull()) return true;
    }
    // A control inside the cell's (the edit of a typed date) takes its keys itself.
    TSmartListCell* cell = CellOfControl(control);
    const bool own = cell && (control == cell->Control() || control == tvx::kit::CellLineEdit(cell->Control()));
    return own && !cell->CanSelect() && cell->ControlKey(*key);
  }
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: {
    TSmartListCell* cell = CellOfControl(control);
    return cell && cell->ControlMouse(watched, event);
  }
  case QEvent::KeyRelease: {
    auto* key = static_cast<QKeyEvent*>(event);
    int code = key->key();
    if (list->OnItemKeyUp) list->OnItemKeyUp(list, FItem, FocusedCellIndex(), code, key->modifiers());
    return false;
  }
  case QEvent::FocusIn: {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    for (const auto& cell : FCells) {
      if (cell->Control() != control) continue;
      // The value the cell goes back to while it holds a text it does not take; one holding a
      // refused text still has the value it was entered with.
      if (tvx::kit::NumberFieldTakesText(control)) cell->FBackup = FItem->Values(cell->Index());
      cell->OnControlEnter();
      // Back from a popup or another window an edit goes on as it was; entered anew the cell is
      // selected, its text waiting for the typing.
      const bool back = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
      // FEditKept was set when the focus went to a popup or another window in the middle of an
      // edit. Only then, and only on such a return, are the caret and the text left alone.
      if (!back || !cell->FEditKept) cell->EnterTypeOver();
      cell->FEditKept = false;
    }
    return false;
  }
  case QEvent::FocusOut: {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    const bool away = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
    for (const auto& cell : FCells)
      if (cell->Control() == control) cell->FEditKept = !cell->FTypeOver && away;
    // The focus left the cell, not for a control inside it: its edit ended.
    TSmartListCell* cell = CellOfControl(control);
    const QWidget* now = QApplication::focusWidget();
    // The cell is asked where the focus is now, since moving from a date frame to the edit inside
    // it is no end of the edit. Going off to a popup or another window is none either.
    if (cell && !away && !(now && (now == cell->Control() || cell->Control()->isAncestorOf(now)))) cell->EditEnded();
    return false;
  }
  default: return QWidget::eventFilter(watched, event);
  }
}

// QWidget's own handling would turn Tab into a move of the focus before keyPressEvent saw it, so
// the row takes both Tab keys here.
bool TSmartListBar::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      keyPressEvent(key);
      return true;
    }
  }
  return QWidget::event(event);
}

// Gets the keys pressed while the row window itself has the focus, and those a control inside it
// left unhandled, which Qt passes on to the parent.
void TSmartListBar::keyPressEvent(QKeyEvent* event) {
  int code = event->key();
  if (RowKeyDown(event, code)) return;
  TSmartListView* list = FItem->Owner()->List();
  if (list->OnItemKeyPress && !event->text().isEmpty()) {
    QChar ch = event->text().at(0);
    list->OnItemKeyPress(list, FItem, FocusedCellIndex(), ch);
  }
  // Enter is the list's key: it never goes on to the window's default button.
  if (tvx::kit::IsEnterKey(*event)) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TSmartListBar::keyReleaseEvent(QKeyEvent* event) {
  TSmartListView* list = FItem->Owner()->List();
  int code = event->key();
  if (list->OnItemKeyUp) list->OnItemKeyUp(list, FItem, FocusedCellIndex(), code, event->modifiers());
  QWidget::keyReleaseEvent(event);
}
