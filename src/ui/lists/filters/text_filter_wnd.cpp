// The text filter panels.
#include "ui/lists/filters/text_filter_wnd.h"

#include "core/base/locale_conv.h"
#include "ui/kit/control_events.h"
#include "ui/kit/entry_selection.h"
#include "ui/kit/form_builder.h"
#include "ui/lists/filters/combo_text_start.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStringListModel>
#include <QToolButton>

using namespace tvx::kit;

namespace {

// Lets a list be filtered by a text, either picked or typed in a combo box, or typed in a plain
// edit that filters at each change. The combo panel fills itself late: LoadDistinctValues only
// notes where the values are, and EnsureValues makes the items once the box is used or its choice
// is read. A refill puts back the choice or the typed text without reporting a change. FBusy in
// the combo panel and FUpdating in the edit panel keep changes made by the code from being taken
// for the user's typing.
QStringList ItemsOf(const std::vector<std::string>& list) {
  QStringList items;
  items.reserve(static_cast<qsizetype>(list.size()));
  for (const std::string& item : list) items.push_back(QString::fromStdString(item));
  return items;
}

} // namespace

TListFilterWnd::TListFilterWnd(QWidget* parent) : TListFilterBaseFrame(parent) {
  setObjectName(QStringLiteral("ListFilterWnd"));
  CBDictionary = MakeControl<QComboBox>(this, "CBDictionary");
  CBDictionary->setMaxVisibleItems(16);
  // Confirming a typed text with Enter must not add it to the column's values.
  CBDictionary->setInsertPolicy(QComboBox::NoInsert);
  // Plain texts: a column's values, often a hundred thousand, held as one list.
  CBDictionary->setModel(new QStringListModel(CBDictionary));
  SBCheck = MakeControl<QToolButton>(this, "SBCheck");
  SBCheck->setCheckable(true);
  SBCheck->setText(QStringLiteral("\u2713"));
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(LDescription, 0, 0, 1, 2);
  layout->addWidget(CBDictionary, 1, 0);
  layout->addWidget(SBCheck, 1, 1);
  layout->setColumnStretch(0, 1);
  // Opening, focusing, a wheel turn or a key on the box (its line edit, when editable, hands the
  // focus and the keys to it) makes the values a refill left to be made first.
  CBDictionary->installEventFilter(this);
  // Fires for switching on and for switching off, since both change which rows pass.
  OnClick(SBCheck, TCommandKind::Acts, [this] { FireChange(); });
  // activated comes from a choice by the user, not from setCurrentIndex, so this connection needs
  // no FBusy check.
  connect(CBDictionary, &QComboBox::activated, this, [this] {
    if (IsActive()) FireChange();
  });
  // editTextChanged is also emitted when code changes the text, hence the FBusy check; without it
  // a refill would filter the list again.
  connect(CBDictionary, &QComboBox::editTextChanged, this, [this] {
    if (IsActive() && IsFreeTextMode() && !FBusy) FireChange();
  });
}

bool TListFilterWnd::IsActive() const { return SBCheck->isChecked(); }

void TListFilterWnd::SetActive(bool on) {
  // Pending values carry the active state noted at load time, so they are made before the state
  // changes.
  EnsureValues();
  const QSignalBlocker quiet(SBCheck);
  SBCheck->setChecked(on);
}

std::string TListFilterWnd::GetValue(int index) const {
  // The choice read is the one the box has with its values made.
  const_cast<TListFilterWnd*>(this)->EnsureValues();
  // The panel has a single value, so other indexes give an empty text.
  return index == 0 ? CBDictionary->currentText().toStdString() : std::string();
}

void TListFilterWnd::SetLocked(bool locked) {
  FLocked = locked;
  for (QWidget* w :
       {static_cast<QWidget*>(LDescription), static_cast<QWidget*>(CBDictionary), static_cast<QWidget*>(SBCheck)})
    w->setEnabled(!locked);
}

void TListFilterWnd::LoadDistinctValues(const TSelectResult& result, uint32_t columnId) {
  // Only the address of the result is kept: it must stay alive until EnsureValues runs or another
  // load or fill replaces the note. The choice is noted now because the box still holds the old
  // items.
  FPending = TPendingValues{&result, columnId, CBDictionary->currentIndex(), CBDictionary->currentText().toStdString(),
                            IsActive()};
}

void TListFilterWnd::EnsureValues() {
  if (!FPending) return;
  // The note is taken out and cleared before the filling starts, because SelectValue calls
  // EnsureValues again; with the note still set the two would call each other without end.
  const TPendingValues pending = std::move(*FPending);
  FPending.reset();
  // Runs before the rows are read, so that whatever it prepares is in place for ValueItems.
  if (FPrepareValues) FPrepareValues();
  FillValueItems(ValueItems(*pending.Result, pending.ColumnId), pending.Index, pending.Text, pending.Active);
}

QStringList TListFilterWnd::ValueItems(const TSelectResult& result, uint32_t columnId) const {
  std::vector<std::string> list;
  GetDistinctValues(result, columnId, list);
  return ItemsOf(list);
}

void TListFilterWnd::FillValueCombo(const std::vector<std::string>& list) { FillValueItems(ItemsOf(list)); }

void TListFilterWnd::FillValueItems(const QStringList& items) {
  // Values given now replace those a refill left to be made.
  FPending.reset();
  FillValueItems(items, CBDictionary->currentIndex(), CBDictionary->currentText().toStdString(), IsActive());
}

// Swaps the items and then restores the state by text, since the same value may now stand at
// another index. An active panel selects its former text again, an inactive one without free text
// falls back to the first item, and a free-text box gets its typed text back.
void TListFilterWnd::FillValueItems(const QStringList& items, int index, const std::string& text, bool active) {
  FBusy = true;
  // A free-text box keeps what the user typed (an empty box stays empty), with its caret and its
  // selection: a refill changes the values offered, never the text typed over.
  QLineEdit* typed = IsFreeTextMode() ? CBDictionary->lineEdit() : nullptr;
  const QString typedText = typed ? typed->text() : QString();
  const int caret = typed ? typed->cursorPosition() : 0;
  const int selectionStart = typed ? typed->selectionStart() : -1;
  const int selectionLength = typed ? typed->selectionLength() : 0;
  CBDictionary->clear();
  // The cast relies on the constructor having given the box a QStringListModel. Setting the whole
  // list at once avoids an insertion per item.
  static_cast<QStringListModel*>(CBDictionary->model())->setStringList(items);
  // As when the items are added to the empty box: the first one is current.
  if (CBDictionary->currentIndex() < 0 && CBDictionary->count() > 0) CBDictionary->setCurrentIndex(0);
  if (index >= 0 && active) {
    // SelectValue ends in FireChange. With the handler set aside it reaches no one, so the refill
    // does not filter again; the handler is put back on the failing path too, or the panel would
    // stay silent afterwards.
    TChangeEvent change = std::move(FOnChange);
    FOnChange = nullptr;
    try {
      SelectValue(text);
    } catch (...) {
      FOnChange = std::move(change);
      FBusy = false;
      throw;
    }
    FOnChange = std::move(change);
  } else if (CBDictionary->count() > 0 && !IsFreeTextMode()) {
    CBDictionary->setCurrentIndex(0);
  }
  if (typed && typed->text() != typedText) {
    // An exact match makes the item current; otherwise findText gives -1 and the text is put back
    // as free text. With "pap" typed and only "Papier" listed, the box shows "pap" and no item is
    // chosen.
    CBDictionary->setCurrentIndex(CBDictionary->findText(typedText, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    if (typed->text() != typedText) CBDictionary->setEditText(typedText);
  }
  if (typed) {
    // Setting a selection also moves the caret, so the caret is restored by itself only when
    // nothing was selected.
    if (selectionStart >= 0)
      typed->setSelection(selectionStart, selectionLength);
    else
      typed->setCursorPosition(caret);
  }
  FBusy = false;
}

// Chooses the item equal to the text, letter case included, and adds the text when the column no
// longer has it, so an active filter keeps its value after a refill. Listeners hear one change,
// from the FireChange at the end.
void TListFilterWnd::SelectValue(const std::string& text) {
  EnsureValues();
  // This may run inside a refill, which is still busy afterwards, so the former state is restored
  // instead of false.
  const bool wasBusy = FBusy;
  FBusy = true;
  CBDictionary->setCurrentIndex(-1);
  const QString wanted = QString::fromStdString(text);
  int found = -1;
  for (int i = 0; i < CBDictionary->count() && found < 0; ++i)
    if (CBDictionary->itemText(i) == wanted) found = i;
  if (found < 0) {
    CBDictionary->addItem(wanted);
    found = CBDictionary->count() - 1;
  }
  CBDictionary->setCurrentIndex(found);
  FireChange();
  FBusy = wasBusy;
}

// Reports no change: a caller that wants the list filtered again has to see to it.
void TListFilterWnd::ClearSelection() {
  EnsureValues();
  const bool wasBusy = FBusy;
  FBusy = true;
  CBDictionary->setCurrentIndex(-1);
  FBusy = wasBusy;
}

void TListFilterWnd::SetFreeTextMode(bool on) {
  // Free text is matched as typed, never completed into the first word of the dictionary.
  if (on) {
    MakeComboBoxEditable(CBDictionary);
    // A click into a box showing a text selects it: what is typed replaces it.
    SelectWholeOnEntry(CBDictionary);
  } else
    CBDictionary->setEditable(false);
  KeepTextStartShown(*CBDictionary);
  // Typed text is looked for inside the cells and cannot be excluded; a chosen value is the other
  // way round.
  FPartialMatch = on;
  FExcludeEnabled = !on;
}

bool TListFilterWnd::IsFreeTextMode() const { return CBDictionary->isEditable(); }

// Looks for the typed text anywhere in an item: "ier a" is found in "Papier A4". An empty text
// counts as no match, although it would be found in every item.
bool TListFilterWnd::TextMatchesItem() const {
  const_cast<TListFilterWnd*>(this)->EnsureValues();
  const std::string typed = LowerCaseLocale(CBDictionary->currentText().toStdString());
  if (typed.empty()) return false;
  for (int i = 0; i < CBDictionary->count(); ++i)
    if (LowerCaseLocale(CBDictionary->itemText(i).toStdString()).find(typed) != std::string::npos) return true;
  return false;
}

// Runs before the box handles the event, and the event is passed on afterwards, so the click that
// opens the list already finds it filled. Once nothing is pending, events go straight through.
bool TListFilterWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CBDictionary && FPending) {
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu: EnsureValues(); break;
    default: break;
    }
  }
  return TListFilterBaseFrame::eventFilter(watched, event);
}

TListAutoSearchFilterWnd::TListAutoSearchFilterWnd(QWidget* parent) : TListFilterBaseFrame(parent) {
  setObjectName(QStringLiteral("ListAutoSearchFilterWnd"));
  FPartialMatch = true;
  FCanExclude = false;
  FExcludeEnabled = false;
  // FText is kept in lower case, so the values this panel hands out are already folded.
  FValuesFolded = true;
  FFoldRowsOnRefill = true;
  EValue = MakeControl<QLineEdit>(this, "EValue");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(LDescription);
  layout->addWidget(EValue, 1);
  OnChange(EValue, [this] { EValueChange(); });
}

void TListAutoSearchFilterWnd::SetLocked(bool locked) {
  FLocked = locked;
  LDescription->setEnabled(!locked);
  EValue->setEnabled(!locked);
}

void TListAutoSearchFilterWnd::SelectValue(const std::string& text) {
  // Setting the edit's text would call EValueChange and report the change a second time. The flag
  // is cleared on failure too, or later typing would be ignored.
  FUpdating = true;
  try {
    EValue->setText(QString::fromStdString(text));
    // Set before FireChange, because whoever handles the change reads the value from FText.
    FText = LowerCaseLocale(text);
    FireChange();
  } catch (...) {
    FUpdating = false;
    throw;
  }
  FUpdating = false;
}

// An emptied edit still fires: IsActive turns false with an empty FText, and the list has to show
// its rows again.
void TListAutoSearchFilterWnd::EValueChange() {
  if (FUpdating) return;
  FText = LowerCaseLocale(EValue->text().toStdString());
  FireChange();
}
