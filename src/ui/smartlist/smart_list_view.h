// TSmartListView: the program's editable list of typed cells, with its items, columns, cells,
// row windows and user actions. In control mode every cell edits through its own control in the
// row; in grid mode cells are drawn text with a selection and one in-place editor at a time.
#pragma once

#include "core/base/number_input.h"
#include "ui/kit/base_form.h"
#include "ui/smartlist/smart_list_values.h"

#include <QColor>
#include <QFrame>
#include <QIcon>
#include <QRect>
#include <QScrollArea>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QHeaderView;
class QKeyEvent;
class QLineEdit;
class QStandardItemModel;
class QToolButton;

class TSmartListView;
class TSmartListItems;
class TSmartListItem;
class TSmartListColumns;
class TSmartListColumn;
class TSmartListCell;
class TSmartListBar;
class TSmartListUserAction;

using TNotifyEvent = std::function<void(void* sender)>;

// The edit dialog of a cell (the multi-select window of bit-set columns derives from it): the
// cell sets the item and column before showing it modally.
class TSmartListEditDialog : public TBaseForm {
  Q_OBJECT
public:
  explicit TSmartListEditDialog(QWidget* owner = nullptr) : TBaseForm(owner) {}
  TSmartListItem* FItem = nullptr;
  TSmartListColumn* FColumn = nullptr;
};

class TSmartListUserAction {
public:
  std::function<void(TSmartListView* sender, TSmartListItem* item, TSmartListUserAction* action)> OnTrigger;
  int ImageIndex = -1;
  std::string Hint;
  std::string Caption;
};

class TSmartListUserActions {
public:
  TSmartListUserAction* Add();
  void Delete(TSmartListUserAction* action);
  TSmartListUserAction* Items(int index) const { return FItems[static_cast<std::size_t>(index)].get(); }
  int Count() const { return static_cast<int>(FItems.size()); }

private:
  std::vector<std::unique_ptr<TSmartListUserAction>> FItems;
};

class TSmartListColumn {
public:
  explicit TSmartListColumn(TSmartListColumns* columns) : FColumns(columns) {}
  ~TSmartListColumn();

  int Index() const;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption);
  int Width() const { return FWidth; }
  void SetWidth(int width);
  Qt::Alignment Alignment() const { return FAlignment; }
  void SetAlignment(Qt::Alignment alignment);
  TDataType DataType() const { return FDataType; }
  void SetDataType(TDataType type);
  // What an editable cell of the column takes typed, by its data type, its editor and its
  // NumberKind: a number (a column of a number kind, an integer, number or amount column typed
  // into), a date, free text (a text column typed into or picked from its values); none for a
  // column not edited, a choice from a list, a check, a yes/no, a bit set, actions, a time.
  TInputKind InputKind() const;
  int Left() const;
  bool IsInView() const;
  void ScrollIntoView();
  void Delete();

  TEditMode EditMode = emEdit;
  int Digits = 2;
  bool Editable = true;
  TSmartListDictionary Dictionary;
  std::vector<std::string> StringValues;
  bool ShowEditButton = false;
  TSmartListEditDialog* EditDialog = nullptr;
  int EditButtonPicture = -1;
  int Tag = 0;
  // The numbers a cell's line edit takes as typed, a number field of the kit named by the
  // column's caption (number_field.h): a text that is no such number is refused where it was
  // typed and stored nowhere. None: an integer cell takes whole numbers, a number and an amount
  // cell numbers, any other cell any text.
  TNumberKind NumberKind = TNumberKind::None;
  // Whether the row holds the text its number cell takes (the number of its kind) within the
  // sums the program must hold: a text it does not is refused as a number beyond its kind is
  // (SetNumberFieldHeld) and stored nowhere. None: every number of the kind.
  std::function<bool(const TSmartListItem& item, const std::string& text)> HeldWith;
  std::function<void(void* sender)> OnMultiCheck;

  // The header check box of a check column (none while it has none).
  QCheckBox* HeaderCheckBox() const { return FCheckBox; }
  // Recomputes the header check box: checked when there are items and every one is checked.
  void DoCheckChanged();

private:
  friend class TSmartListColumns;
  friend class TSmartListView;
  friend class TSmartListItem;
  friend class TSmartListItems;
  void SetupCheckBox();
  void PositionCheckBox();
  void OnCheckBoxClick();

  TSmartListColumns* FColumns;
  TDataType FDataType = dtStr;
  int FWidth = 50;
  Qt::Alignment FAlignment = Qt::AlignLeft;
  std::string FCaption;
  QCheckBox* FCheckBox = nullptr;
  bool FClearingCheckBox = false;
};

class TSmartListColumns {
public:
  explicit TSmartListColumns(TSmartListView* list);
  ~TSmartListColumns();

  TSmartListColumn* Add();
  void Delete(TSmartListColumn* column);
  void Clear();
  TSmartListColumn* Columns(int index) const { return FColumns[static_cast<std::size_t>(index)].get(); }
  TSmartListColumn* operator[](int index) const { return Columns(index); }
  int Count() const { return static_cast<int>(FColumns.size()); }
  int TotalWidth() const;
  int GetColumnIndex(const TSmartListColumn* column) const;
  int HeaderHeight() const;
  TSmartListColumn* CheckColumn() const;
  QHeaderView* Header() const { return FHeader; }

private:
  friend class TSmartListView;
  friend class TSmartListColumn;
  void SetupHeader();
  void SyncSection(int index);
  void OnHeaderResize(int section, int newSize);

  TSmartListView* FList;
  std::vector<std::unique_ptr<TSmartListColumn>> FColumns;
  QWidget* FHeaderBoard = nullptr;
  QHeaderView* FHeader = nullptr;
  QStandardItemModel* FHeaderModel = nullptr;
  bool FSyncing = false;
};

// One cell: a region of its row, with its editor control and buttons as the row's children.
class TSmartListCell {
public:
  TSmartListCell(TSmartListBar* bar, TSmartListColumn* column);
  ~TSmartListCell();
  TSmartListCell(const TSmartListCell&) = delete;
  TSmartListCell& operator=(const TSmartListCell&) = delete;

  TSmartListItem* Item() const;
  int Index() const;
  TSmartListColumn* Column() const { return FColumn; }
  QWidget* Control() const { return FControl; }
  QToolButton* EditButton() const { return FEditButton; }
  const std::vector<QToolButton*>& ActionButtons() const { return FActionButtons; }
  QToolButton* UpButton() const { return FUpButton; }
  QToolButton* DownButton() const { return FDownButton; }
  QToolButton* DeleteButton() const { return FDeleteButton; }
  int Left() const { return FLeft; }
  QRect Rect() const;

  bool Editable() const { return FEditable; }
  void SetEditable(bool editable);
  TEditMode EditMode() const { return FEditMode; }
  void SetEditMode(TEditMode mode);
  void SetShowEditButton(bool show);
  void SetEditDialog(TSmartListEditDialog* dialog) { FEditDialog = dialog; }
  void SetEditButtonPicture(int picture);
  int Digits() const { return FDigits; }
  void SetDigits(int digits);
  QColor Color() const { return FColor; }
  void SetColor(const QColor& color);
  // The text's colour and weight when the cell is not selected (invalid: the palette's text).
  QColor TextColor() const { return FTextColor; }
  void SetTextColor(const QColor& color);
  bool Bold() const { return FBold; }
  void SetBold(bool bold);

  bool InSelectionControlMode() const { return FEditMode != emEdit; }
  bool KeepsControl() const;
  bool CanSelect() const;
  bool CanFocus() const;
  bool Focused() const;
  bool Editing() const;
  // Grid mode: whether the in-place edit, holding a text the cell does not take, waits for the
  // click of the button the focus went to: one that has its window take its texts first (which
  // then refuses the text, keeping it) or the window's Cancel (which discards it).
  bool WaitsForButton(const QWidget* focused) const;
  // Grid mode: the cell's edit ended holding a text it does not take, which its hidden editor
  // keeps (the cell shows it marked) while the value stays as it was; the edit starts again with
  // it, and the window's Save refuses it.
  bool HoldsRefusedText() const;
  QString RefusedText() const;
  bool IsSelected() const;
  void Select();
  void SetFocus();
  void ScrollIntoView();
  bool StartEditing();
  void EndEditing();
  std::string BuildValueStr() const;
  int GetMinHeight() const;
  // Paints the cell on the row (Draw).
  void Draw(class QPainter& painter);
  // The program stored a value: the control shows it, or the cell repaints.
  void DoValueChanged();
  void RestoreValue();
  // In control mode: the cell's control holds the focus with its text selected and is not being
  // edited, so a character typed replaces the text.
  bool TypingOver() const { return FTypeOver; }

private:
  friend class TSmartListBar;
  friend class TSmartListItem;
  friend class TSmartListItems;
  friend class TSmartListColumn;
  friend class TSmartListView;
  void CreateControl();
  void CreateEditButton();
  void CreateActionButtons();
  QToolButton* CreateButton(int picture);
  void PositionControls();
  void DoArrangementChanged(int left);
  void Repaint();
  void WireEditor(QWidget* control);
  void OnEditChanged();
  void OnCheckBoxClicked();
  void OnComboSelected(int index);
  void OnControlEnter();
  void OnEditButtonClicked();
  void SetCheckSilently(bool checked);
  // Control mode: the focused control's text selected, waiting for what is typed.
  void EnterTypeOver();
  // Control mode: a key on the focused control by the cells' rule; true when it was taken.
  bool ControlKey(const QKeyEvent& key);
  // Control mode: a left click or double click on the control's line editor; true when taken.
  bool ControlMouse(QObject* watched, QEvent* event);
  // What the typed text stores; nothing for a text the cell does not take.
  std::optional<TSmartValue> InputValue(const std::string& text) const;
  // The numbers the cell's line edit takes (TSmartListColumn::NumberKind); None: any text.
  TNumberKind TypedNumberKind() const;
  // Makes the line edit a number field of the cell's kind, when it takes numbers.
  void MakeTypedNumberField(QLineEdit* edit) const;
  // The number field refuses a number with which the row's sums could not be held (HeldWith).
  void HoldNumberField(QLineEdit* edit) const;
  // Whether the row holds the number typed (TSmartListColumn::HeldWith; true without one).
  bool HoldsNumber(const std::string& text) const;
  // Control mode: the edit of the control ended (OnCellEditEnded).
  void EditEnded();

  void StoreInput(const TSmartValue& value);

  TSmartListBar* FBar;
  TSmartListColumn* FColumn;
  QWidget* FControl = nullptr;
  int FLeft = 0;
  QToolButton* FDeleteButton = nullptr;
  QToolButton* FEditButton = nullptr;
  QToolButton* FUpButton = nullptr;
  QToolButton* FDownButton = nullptr;
  std::vector<QToolButton*> FActionButtons;
  int FButtonSize;
  TEditMode FEditMode;
  bool FEditable;
  bool FShowEditButton;
  TSmartListEditDialog* FEditDialog;
  int FEditButtonPicture;
  int FDigits;
  TSmartValue FBackup;
  QColor FColor;
  QColor FTextColor;
  bool FBold = false;
  bool FClearing = false;
  bool FSettingControl = false;
  bool FTypeOver = false;
  bool FTypeOverClicked = false; // the text waits for the typing since a click: a further click edits it
  bool FEditKept = false;        // the focus left for a popup or another window while editing
  bool FGivingUp = false;        // Esc ends the in-place edit: nothing typed is taken
};

// The row window of one item.
class TSmartListBar : public QWidget {
  Q_OBJECT
public:
  TSmartListBar(TSmartListItem* item, QWidget* parent);
  ~TSmartListBar() override;

  TSmartListItem* Item() const { return FItem; }
  int GetCellCount() const { return static_cast<int>(FCells.size()); }
  TSmartListCell* GetCell(int index) const { return FCells[static_cast<std::size_t>(index)].get(); }
  // The cell under a point of the row, none right of the last column.
  TSmartListCell* FindPointedCell(QPoint at) const;
  void CalculateHeight();
  void DoArrangementChanged();
  void SetFocusCell(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

private:
  friend class TSmartListItem;
  friend class TSmartListCell;
  // The row's own keys, seen before those of its controls; true when the key was taken.
  bool RowKeyDown(QKeyEvent* event, int& key);
  int FocusedCellIndex() const;
  // The cell whose control (or its line editor) that is; none for another object.
  TSmartListCell* CellOfControl(const QObject* control) const;

  TSmartListItem* FItem;
  std::vector<std::unique_ptr<TSmartListCell>> FCells;
  bool FDestroying = false;
};

class TSmartListItem {
public:
  explicit TSmartListItem(TSmartListItems* items);
  ~TSmartListItem();
  TSmartListItem(const TSmartListItem&) = delete;
  TSmartListItem& operator=(const TSmartListItem&) = delete;

  const TSmartValue& Values(int column) const { return FValues[static_cast<std::size_t>(column)]; }
  // The program's way of storing a value (SetValues).
  void SetValues(int column, const TSmartValue& value);
  // What an editor stored: kept, single check applied, OnValueChanged raised.
  void DoValueChanged(const TSmartValue& value, int column);
  bool Checked() const;
  void SetChecked(bool checked);
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  void SetColor(const QColor& color);
  int Index() const;
  int Top() const;
  int Height() const;
  int Left() const;
  int CellCount() const;
  TSmartListCell* Cells(int index) const;
  TSmartListCell* FocusedCell() const;
  TSmartListCell* SelectedCell() const { return FSelectedCell; }
  bool Focused() const;
  bool IsInView() const;
  TSmartListBar* Bar() const { return FBar; }
  TSmartListItems* Owner() const { return FItems; }
  void Delete();
  void Up();
  void Down();
  void Select(int column);
  bool IsSelected() const;
  void SetFocus();
  void SetFocus(int column);
  void ScrollIntoView();
  void Repaint();

  void* Data = nullptr;

private:
  friend class TSmartListItems;
  friend class TSmartListCell;
  friend class TSmartListBar;
  friend class TSmartListView;
  friend class TSmartListColumns;
  friend class TSmartListColumn;
  void ApplySingleCheck(int column);
  void DoColumnAdded(int index);
  void DoColumnDeleted(int index);

  TSmartListItems* FItems;
  TSmartListCell* FSelectedCell = nullptr;
  std::vector<TSmartValue> FValues;
  TSmartListBar* FBar = nullptr;
  bool FVisible = true;
};

class TSmartListItems {
public:
  explicit TSmartListItems(TSmartListView* list) : FList(list) {}
  ~TSmartListItems();

  TSmartListItem* Items(int index) const { return FItems[static_cast<std::size_t>(index)].get(); }
  TSmartListItem* operator[](int index) const { return Items(index); }
  int Count() const { return static_cast<int>(FItems.size()); }
  int GetItemIndex(const TSmartListItem* item) const;
  TSmartListItem* Add();
  void Delete(TSmartListItem* item);
  void DeleteChecked();
  void DeleteSelected();
  void Clear();
  void Up(TSmartListItem* item);
  void Down(TSmartListItem* item);
  void Swap(TSmartListItem* a, TSmartListItem* b);
  void Select(TSmartListItem* item, int column);
  void ClearSelection();

  TSmartListItem* Focused() const;
  TSmartListItem* Selected() const { return FSelected; }
  TSmartListCell* SelectedCell() const;
  TSmartListCell* EditedCell() const;
  TSmartListItem* Hovering() const { return FHovering; }
  TSmartListCell* LastEditedCell() const { return FLastEditedCell; }
  int CheckedCount() const;
  TSmartListItem* Checked() const;
  TSmartListItem* GetCheckedItems(int index) const;
  int EnabledCount() const;
  int VisibleCount() const;
  int EnabledAndVisibleCount() const;
  TSmartListView* List() const { return FList; }

  std::function<void(void* sender)> OnItemDeleted;

private:
  friend class TSmartListItem;
  friend class TSmartListCell;
  friend class TSmartListBar;
  friend class TSmartListView;
  // Frees an item without asking; clears the selection, hover and last edited cell it held.
  void FreeItem(TSmartListItem* item);
  void AfterDelete();

  TSmartListView* FList;
  std::vector<std::unique_ptr<TSmartListItem>> FItems;
  TSmartListItem* FSelected = nullptr;
  TSmartListItem* FHovering = nullptr;
  TSmartListCell* FLastEditedCell = nullptr;
};

class TSmartListView : public QFrame {
  Q_OBJECT
public:
  explicit TSmartListView(QWidget* parent = nullptr);
  ~TSmartListView() override;

  TSmartListItems& Items() { return *FItems; }
  TSmartListColumns& Columns() { return *FColumns; }
  TSmartListUserActions& UserActions() { return FUserActions; }
  int Count() const { return FItems->Count(); }

  bool ShowColumnHeaders() const { return FShowColumnHeaders; }
  void SetShowColumnHeaders(bool show);
  TNavigationMode NavigationMode() const { return FNavigationMode; }
  void SetNavigationMode(TNavigationMode mode);
  bool AllowMultiCheck() const { return FAllowMultiCheck; }
  void SetAllowMultiCheck(bool allow);
  bool ColumnClick() const { return FColumnClick; }
  void SetColumnClick(bool click);
  Qt::CursorShape ItemCursor() const { return FItemCursor; }
  void SetItemCursor(Qt::CursorShape cursor);
  bool UnderUpdate() const { return FUnderUpdate; }
  bool Editing() const;
  int ItemsPerPage() const;
  int VirtualClientWidth() const;
  int VirtualClientHeight() const;
  // Floor(pixels per inch × 27 / 120 + 0.5): 22 at 96 dots per inch.
  int ButtonSize() const;
  QScrollArea* BarBoard() const { return FBarBoard; }
  QWidget* RowsHost() const { return FRowsHost; }

  void Clear();
  void Sort();
  void BeginUpdate();
  void EndUpdate();
  void Arrange();
  void ArrangeBars();
  void ArrangeBoards();
  // Focus as the list gives it (the first editable cell, or the view itself in grid mode).
  void SetFocus();
  void Defocus();
  static QWidget* FindNextToFocus(QWidget* control);
  TSmartListCell* FindNextEditableRightwards(const TSmartListCell* cell) const;
  // In control mode, where Tab goes from a cell: the first cell to its right that is editable and
  // can take the focus, a date cell as well, in the columns' shown order; none at the row's end.
  TSmartListCell* FindNextInTabOrder(const TSmartListCell* cell) const;
  // Where Shift+Tab goes from a cell: the first cell to its left that Tab would stop at and that
  // can be gone to; none at the row's start.
  TSmartListCell* FindPreviousInTabOrder(const TSmartListCell* cell) const;
  TSmartListCell* FindNextEditableLeftwards(const TSmartListCell* cell) const;
  TSmartListCell* FindNextEditableUpwards(const TSmartListCell* cell) const;
  TSmartListCell* FindNextEditableDownwards(const TSmartListCell* cell) const;

  bool ShowCheckBoxes = false; // kept; has no effect
  int UpPicture = 0, DownPicture = 1, DeletePicture = 2;
  bool AllowUp = true, AllowDown = true, AllowDelete = true;
  bool DeleteConfirmation = false;
  const std::vector<QIcon>* ButtonImages = nullptr;
  bool AutoArrange = true;
  bool AllowControlsInGrid = false;
  bool AutoDefocus = true;

  std::function<void(TSmartListItems* sender, TSmartListItem* item, int move, bool& allow)> OnItemMove;
  std::function<void(TSmartListItems* sender, TSmartListItem* item, bool& allow)> OnItemDelete;
  std::function<void(TSmartListView* sender, TSmartListItem* item, int column)> OnValueChanged;
  std::function<void(TSmartListView* sender, TSmartListItem* item, int column, const std::string& text,
                     const QRect& rect, bool& defaultDraw)>
      OnDrawCell;
  std::function<void(TSmartListView* sender, TSmartListItem* a, TSmartListItem* b, int& compare)> OnCompare;
  std::function<void(TSmartListView* sender, TSmartListItem* item, int column, QChar& key)> OnItemKeyPress;
  std::function<void(TSmartListView* sender, TSmartListItem* item, int column, int& key, Qt::KeyboardModifiers shift)>
      OnItemKeyDown;
  std::function<void(TSmartListView* sender, TSmartListItem* item, int column, int& key, Qt::KeyboardModifiers shift)>
      OnItemKeyUp;
  TNotifyEvent OnWantNewItem;
  TNotifyEvent OnWantToExit;
  TNotifyEvent OnSelectionChanged;
  TNotifyEvent OnStartEditing;
  TNotifyEvent OnEndEditing;
  // In control mode: the edit of a cell's control ended, by Enter or by the focus leaving the
  // control (not for a menu or another window), with a text it takes: the owner may show the
  // value it stored from it in its own form.
  std::function<void(TSmartListView* sender, TSmartListItem* item, int column)> OnCellEditEnded;
  std::function<void(TSmartListView* sender, TSmartListCell* cell, bool& allow)> OnWantStartEditing;
  TNotifyEvent OnScrolled;
  std::function<void(TSmartListView* sender, TSmartListItem* item)> OnItemClick;
  std::function<void(TSmartListView* sender, TSmartListItem* item)> OnStartItemHover;
  std::function<void(TSmartListView* sender, TSmartListItem* item)> OnEndItemHover;
  std::function<void(TSmartListView* sender, TSmartListColumn* column)> OnColumnClick;

  // The grid's key handling (the view's KeyDown); public so that a row hands Tab on.
  void GridKeyDown(int key, Qt::KeyboardModifiers modifiers);
  void DoScrolled();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  friend class TSmartListItems;
  friend class TSmartListItem;
  friend class TSmartListColumns;
  friend class TSmartListColumn;
  friend class TSmartListCell;
  friend class TSmartListBar;
  void DoArrangementChanged();
  void DoValueChangedEvent(TSmartListItem* item, int column);
  void GoTo(TSmartListCell* cell, bool scroll);
  void TabForward(void* sender, TSmartListCell* from);
  // Shift+Tab: the cell before, at the row's start the last cell of the row above; from the first
  // row's first cell the focus goes back to the control before the list. It never adds a row.
  void TabBackward(TSmartListCell* from);
  void DefocusBackwards();
  // A cell Shift+Tab stops at: one Tab stops at that can be gone to.
  bool StopsShiftTab(const TSmartListCell* cell) const;
  void HandleWheelStep(int delta, qint64 timestamp);
  void OnFocusChanged(QWidget* old, QWidget* now);
  void TypedInGrid(const QString& text);

  std::unique_ptr<TSmartListItems> FItems;
  std::unique_ptr<TSmartListColumns> FColumns;
  TSmartListUserActions FUserActions;
  QScrollArea* FBarBoard;
  QWidget* FRowsHost;
  bool FShowColumnHeaders = true;
  TNavigationMode FNavigationMode = nmControls;
  bool FUnderUpdate = false;
  qint64 FLastWheelTime = -1;
  Qt::CursorShape FItemCursor = Qt::ArrowCursor;
  bool FColumnClick = false;
  bool FAllowMultiCheck = true;
};

// The glyphs of the row buttons: 0 up, 1 down, 2 a red cross, 3 three dots.
const std::vector<QIcon>& SmartListButtonImages();
