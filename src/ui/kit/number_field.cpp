// Number fields: the whole text selected on entry, a text the kind does not take refused.
#include "ui/kit/number_field.h"

#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"
#include "ui/kit/base_form.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/entry_selection.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/prompter.h"
#include "ui/kit/refusal_note.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QModelIndex>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace tvx::kit {

namespace {

constexpr const char* kBehaviourName = "NumberField";
// Set on a control MakeFreeTextField gave the kind of free text.
constexpr const char* kFreeTextProperty = "tvxFreeText";
constexpr const char* kMessagesSection = "ERRORS";

QString TextOf(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(control)) return group->title();
  return {};
}

} // namespace

bool WindowCancelled(const QWidget* control) {
  const QWidget* window = control->window();
  const auto* form = qobject_cast<const TBaseForm*>(window);
  // Still shown, a modal window is being cancelled once its result is Cancel.
  if (window->isVisible()) return form && form->InModal() && form->ModalResult() == mrCancel;
  return !form || form->ModalResult() == mrCancel;
}

namespace {

// The Cancel of the control's window when it has the focus; none otherwise.
QAbstractButton* FocusedCancel(const QWidget* control) {
  auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
  const TBaseForm* form = button ? TBaseForm::FindParentBaseForm(button) : nullptr;
  return form && form->CancelsWindow(button) && form->isAncestorOf(control) ? button : nullptr;
}

// The window's Cancel that the user is pressing, the focus on it since the press: its click comes
// with the release. None when the focus is elsewhere.
QAbstractButton* PressedCancel(const QWidget* control) {
  QAbstractButton* button = FocusedCancel(control);
  return button && button->isDown() ? button : nullptr;
}

// Waits for the release of the pressed button, then asks again.
class TReleaseWait : public QObject {
public:
  TReleaseWait(QAbstractButton* button, std::function<void()> again) : QObject(button), FAgain(std::move(again)) {
    button->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::MouseButtonRelease && !FDone) {
      FDone = true;
      // After the release's click has been handled: Cancel has set the window's result then.
      QTimer::singleShot(0, this, [this] {
        FAgain();
        deleteLater();
      });
    }
    return false;
  }

private:
  std::function<void()> FAgain;
  bool FDone = false;
};

} // namespace

bool LeftForCancel(const QWidget* control, Qt::FocusReason reason) {
  return reason == Qt::MouseFocusReason && FocusedCancel(control);
}

void WhenRefusalMaySpeak(QObject* context, const QWidget* control, std::function<void(bool speak)> then) {
  QPointer<const QWidget> watched(control);
  QTimer::singleShot(0, context, [context, watched, then = std::move(then)]() mutable {
    if (!watched || WindowCancelled(watched)) {
      then(false);
      return;
    }
    if (QAbstractButton* cancel = PressedCancel(watched)) {
      QPointer<QObject> alive(context);
      new TReleaseWait(cancel, [alive, watched, then = std::move(then)]() mutable {
        if (!alive) return;
        WhenRefusalMaySpeak(alive, watched, std::move(then));
      });
      return;
    }
    then(true);
  });
}

namespace {

constexpr const char* kPageShowerName = "PageShower";

// What brings a page to the front, a child of the page.
class TPageShower : public QObject {
public:
  TPageShower(QWidget* page, std::function<void()> show) : QObject(page), Show(std::move(show)) {
    setObjectName(QString::fromLatin1(kPageShowerName));
  }
  std::function<void()> Show;
};

// Whether the widget is a page that its window shows one of several at a time: of a tab widget or
// a stack, or one the window shows by its own list (SetPageShower).
bool IsPage(const QWidget& page) {
  if (page.findChild<TPageShower*>(QString::fromLatin1(kPageShowerName), Qt::FindDirectChildrenOnly)) return true;
  const QWidget* parent = page.parentWidget();
  return parent && (qobject_cast<const QStackedWidget*>(parent) || qobject_cast<QStackedLayout*>(parent->layout()));
}

// A caption as a message names it: no mnemonic, no closing colon.
QString CleanCaption(QString text) {
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  while (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

// The behaviour of one field, a child of its control. It watches the control (which has the
// focus: the combo box of an editable combo box); what entering it selects is the kit's one rule.
class TNumberField : public QObject {
public:
  explicit TNumberField(QWidget* control, bool selectWholeOnEntry = true)
      : QObject(control), FControl(control), FSpin(qobject_cast<QAbstractSpinBox*>(control)),
        FCell(!selectWholeOnEntry) {
    setObjectName(QString::fromLatin1(kBehaviourName));
    control->installEventFilter(this);
    if (selectWholeOnEntry) SelectWholeOnEntry(control);
    if (QLineEdit* edit = Edit()) {
      // A spin box's edit keeps what is typed into it, a character the spin box would drop too:
      // the field refuses a text it does not take, with a word.
      if (FSpin) edit->setValidator(nullptr);
    }
    WatchEdit();
  }

  // Mended, or set by the program: the mark and the note go. An editable combo box may get its
  // line edit after it was made a number field (or a new one), which is watched once it is there.
  void WatchEdit() {
    QLineEdit* edit = Edit();
    if (!edit || edit == FWatched) return;
    FWatched = edit;
    connect(edit, &QLineEdit::textChanged, this, [this, edit] {
      if (!edit->isModified() || HoldsValue()) ClearRefusalNote(FControl);
    });
  }

  TNumberKind Kind = TNumberKind::None;
  std::optional<TNumberRange> Range;
  TTypedFieldRule Rule; // a field of another typed value: its rules in place of the kind's
  QPointer<QWidget> Caption;
  QString CaptionName; // names the field where no caption control does
  // A grid's cell editor the grid hid holding a refused text: shows it again, editing its cell.
  std::function<void()> Reenter;
  // A grid's field hidden with its row or between its edits: asked as a field of a page not shown.
  bool KeptWhileHidden = false;
  // Whether the number of a text the kind takes keeps the sums it is part of held (none: any).
  std::function<bool(const QString& text)> Held;

  // The caption control's text or the name given, the text of the label whose buddy the field is,
  // else the window's title (a window of one field) and, last, the field's name.
  QString CaptionText() const {
    QString text = Caption ? CleanCaption(TextOf(Caption)) : CleanCaption(CaptionName);
    if (QWidget* window = FControl->window(); text.isEmpty() && window) {
      // The label's buddy may be the frame that holds the field (and passes its focus on to it):
      // the label of the nearest such frame names the field.
      const QWidget* named = nullptr;
      for (const QLabel* label : window->findChildren<QLabel*>()) {
        const QWidget* buddy = label->buddy();
        if (!buddy || !(buddy == FControl || buddy->focusProxy() == FControl || buddy->isAncestorOf(FControl)))
          continue;
        if (named && named != buddy && !named->isAncestorOf(buddy)) continue;
        named = buddy;
        text = CleanCaption(label->text());
      }
      if (text.isEmpty()) text = window->windowTitle();
    }
    return text.isEmpty() ? FControl->objectName() : text;
  }

  // Whether the field takes its text; it refuses a text the user typed that its kind does not
  // take: the text it held when entered comes back and the message follows.
  bool TakesText() {
    QLineEdit* edit = Edit();
    return !edit || !edit->isModified() || TakesValue(edit->text());
  }

  bool HoldsValue() {
    QLineEdit* edit = Edit();
    return edit && TakesValue(edit->text());
  }

  // Whether the typed rule, else the kind (and the bounds), take the text, and the sums it is part
  // of hold its number.
  bool TakesValue(const QString& text) const { return KindTakes(text) && (!Held || Held(text)); }

  bool KindTakes(const QString& text) const {
    if (Rule.Takes) return Rule.Takes(text);
    if (FSpin && !qobject_cast<const QSpinBox*>(FSpin)) {
      QString copy = text;
      int position = 0;
      return FSpin->validate(copy, position) == QValidator::Acceptable;
    }
    if (RangeOf()) return WholeValue(FSpin ? SpinNumberText(text) : text).has_value();
    return IsNumberFieldInput(Kind, text.toStdString());
  }

  // The whole number the text holds within the field's bounds; none for a text it does not take as one.
  std::optional<int64_t> WholeValue(const QString& text) const {
    const std::optional<TNumberRange> range = RangeOf();
    if (!range || text.trimmed().isEmpty()) return std::nullopt;
    const std::optional<int64_t> value = TypedWholeOf(Kind, text.toStdString());
    if (!value || *value < range->Minimum || *value > range->Maximum) return std::nullopt;
    return value;
  }

  // The bounds given, or the spin box's own.
  std::optional<TNumberRange> RangeOf() const {
    if (Range) return Range;
    if (const auto* spin = qobject_cast<const QSpinBox*>(FSpin)) return TNumberRange{spin->minimum(), spin->maximum()};
    return std::nullopt;
  }

  // The number a spin box's text holds, without its prefix and suffix.
  QString SpinNumberText(QString text) const {
    if (const auto* spin = qobject_cast<const QSpinBox*>(FSpin)) {
      if (!spin->prefix().isEmpty() && text.startsWith(spin->prefix())) text.remove(0, spin->prefix().size());
      if (!spin->suffix().isEmpty() && text.endsWith(spin->suffix())) text.chop(spin->suffix().size());
    }
    return text;
  }

  // The whole number the field's text holds, as WholeValue reads it.
  std::optional<int64_t> HeldWholeValue() {
    QLineEdit* edit = Edit();
    return edit ? WholeValue(FSpin ? SpinNumberText(edit->text()) : edit->text()) : std::nullopt;
  }

  // A field of a typed rule takes the text it takes as its value; a spin box the number typed.
  void Take() {
    if (!TakesText()) return;
    if (Rule.Take) Rule.Take();
    if (FSpin) FSpin->interpretText();
  }

  bool Check() {
    WatchEdit();
    QLineEdit* edit = Edit();
    if (!edit) return true;
    if (TakesText()) {
      FEntered = edit->text();
      return true;
    }
    // The typed text stays, the field marked and the note beside it (a grid's cell shows the text
    // marked while its value stays); the keys go on where the user goes.
    Refuse(edit->text(), TRefusal::Noted);
    return false;
  }

  // The field loses the focus for the reason: whether its text stands taken for the exit handlers.
  // Asked by the field's own filter and by the exit handlers' (which may come first), so it does
  // the same the second time.
  bool Left(Qt::FocusReason reason) {
    FLeftForWindow = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
    if (FLeftForWindow) return TakesText();
    // The button's press, which comes next, refuses the text and keeps it; a click on the
    // window's Cancel discards it (DiscardNumberFields), with nothing to say.
    if (reason == Qt::MouseFocusReason && !TakesText() && (ForButtonTakingTexts() || LeftForCancel(FControl, reason)))
      return false;
    // A refused text is no text for the exit handlers.
    return Check();
  }

  // The typed text the field does not take stays, the message (in the words for a command of the
  // kind) says so, and the field gets the focus back (its page shown first) with the text selected.
  void RefuseKeeping(TCommandKind kind) {
    if (QLineEdit* edit = Edit()) {
      FRefusingFor = kind;
      Refuse(edit->text(), TRefusal::TextKept);
    }
  }

  // A text typed since the field was entered and not taken goes: the field shows again what it
  // held, unsaid.
  void Discard() {
    QLineEdit* edit = Edit();
    if (edit && edit->isModified() && edit->text() != FEntered) edit->setText(FEntered);
    if (edit) edit->setModified(false);
    ClearRefusalNote(FControl);
  }

  // Whether the window hides the field by its own logic: the field, or a frame that holds it, hidden
  // in the window, not as a page a tab, a stack or the window's own list of pages does not show.
  bool HiddenByWindow() const {
    if (Cell()) return false;
    // Up to the form whose logic it is: a form hidden whole (a minimised sub-window's, a page of
    // another window) hides no field of its own.
    for (const QWidget* w = FControl; w && !w->isWindow() && !qobject_cast<const TBaseForm*>(w); w = w->parentWidget())
      if (w->isHidden() && !IsPage(*w)) return true;
    return false;
  }

  // Whether the field is, or holds, the control.
  bool Holds(const QWidget* control) const {
    return control && (control == FControl || FControl->isAncestorOf(control));
  }
  bool Enabled() const { return FControl->isEnabled(); }
  // A grid's field: a cell's editor, or a field the grid hides with its row; its grid answers Escape.
  bool Cell() const { return FCell || KeptWhileHidden; }
  const QWidget* Control() const { return FControl; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::FocusIn:
      if (watched == FControl) {
        Entered();
        // A spin box shows its value again as it is entered: the refused text stays instead.
        if (FSpin && !TakesText()) return PassToEdit(event);
      }
      break;
    case QEvent::FocusOut:
      if (watched == FControl) {
        Left(static_cast<QFocusEvent*>(event)->reason());
        // A spin box would turn the text into its value, or back into the one it held.
        if (FSpin && !TakesText()) return PassToEdit(event);
      }
      break;
    case QEvent::Hide:
      // Hidden by its window's logic, the field lets a refused text go: it shows what it held
      // when it comes back.
      if (watched == FControl && !TakesText() && HiddenByWindow()) {
        Discard();
        break;
      }
      if (watched == FControl && FSpin && !TakesText()) return true;
      break;
    case QEvent::KeyPress: {
      const auto* press = static_cast<QKeyEvent*>(event);
      const int key = press->key();
      // A refused Enter goes no further: neither the field's own handlers nor the default button;
      // as at the window's default button, the typed text stays and the message says so.
      if (watched == FControl && (key == Qt::Key_Return || key == Qt::Key_Enter) && !TakesText()) {
        RefuseKeeping(TCommandKind::Stores);
        return true;
      }
      // Escape on a refused text gives the text up first, the field showing what it held; the next
      // Escape closes the window. A grid's cell leaves the key to its grid, which does the same.
      if (watched == FControl && key == Qt::Key_Escape && press->modifiers() == Qt::NoModifier && !Cell() &&
          !TakesText()) {
        Discard();
        if (QLineEdit* edit = Edit()) edit->selectAll();
        return true;
      }
      // The keypad's decimal key writes the regional decimal separator, whatever the keyboard's
      // layout gives it.
      if (watched == FControl && (press->modifiers() & Qt::KeypadModifier) &&
          (key == Qt::Key_Period || key == Qt::Key_Comma) && Edit()) {
        const std::string& separator = RegionalSettings().DecimalSeparator;
        Edit()->insert(QString::fromStdString(separator.empty() ? std::string(".") : separator));
        return true;
      }
      break;
    }
    default: break;
    }
    return false;
  }

private:
  // The line edit of the field: the control, or the combo box's (which it may get after it was
  // made a number field).
  QLineEdit* Edit() const {
    if (auto* combo = qobject_cast<QComboBox*>(FControl)) return combo->lineEdit();
    if (FSpin) return FSpin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return qobject_cast<QLineEdit*>(FControl);
  }

  // The focus event goes to the spin box's edit alone (its caret), not to the spin box.
  bool PassToEdit(QEvent* event) {
    if (QLineEdit* edit = Edit()) QCoreApplication::sendEvent(edit, event);
    FControl->update();
    return true;
  }

  void Entered() {
    WatchEdit();
    QLineEdit* edit = Edit();
    if (!edit) return;
    // A typed text not taken yet (back after its refusal, or from a menu or another window) leaves
    // the value it would replace; its note shows again.
    if (!edit->isModified()) FEntered = edit->text();
    FLeftForWindow = false;
    ShowRefusalNoteAgain(FControl);
  }

  // Whether the focus goes to a command whose click asks the field's window's gate first.
  bool ForButtonTakingTexts() const {
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (!button || !CommandTakesTexts(button)) return false;
    const TBaseForm* form = GateForm(button);
    return form && form->isAncestorOf(FControl);
  }

  // The pages that hide the field (of a tab widget, a stack or a window's own list of pages)
  // brought to the front.
  void ShowPage() {
    for (QWidget* page = FControl; page && !page->isWindow(); page = page->parentWidget()) {
      if (auto* shower =
              page->findChild<TPageShower*>(QString::fromLatin1(kPageShowerName), Qt::FindDirectChildrenOnly);
          shower && !page->isVisible() && shower->Show)
        shower->Show();
      auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
      if (!stack || stack->currentWidget() == page) continue;
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
        tabs->setCurrentWidget(page);
      else
        stack->setCurrentWidget(page);
    }
  }

  // The message of the refusal.
  TTypedRefusal Message(const std::string& caption, const std::string& text, TRefusal refusal) const {
    if (Held && KindTakes(QString::fromStdString(text)))
      return {RefusalKey(refusal, "NoteSumsNotHeld", "ErrorSumsNotHeldKept", "ErrorSumsNotHeld"), {caption, text}};
    if (Rule.Refusal) return Rule.Refusal(caption, text, refusal);
    if (const std::optional<TNumberRange> range = RangeOf())
      return {RefusalKey(refusal, "NoteNotInRange", "ErrorNotInRangeKept", "ErrorNotInRange"),
              {caption, std::to_string(range->Minimum), std::to_string(range->Maximum), text}};
    return NumberRefusal(Kind, caption, text, refusal);
  }

  // The message waits until the focus has moved where it goes (WhenRefusalMaySpeak): a box
  // opened from the focus change itself would take the click that caused it. The field then gets
  // the focus back. A note takes nothing: it is shown beside the field, the focus where it went.
  // A command's refusal that comes while the note of the field's leaving still waits (the click
  // right after the focus left) is the one said: in a box, the focus given back.
  void Refuse(const QString& typed, TRefusal refusal) {
    if (FRefusalQueued) {
      if (refusal != TRefusal::Noted) FQueuedRefusal = refusal;
      return;
    }
    FRefusalQueued = true;
    FQueuedRefusal = refusal;
    WhenRefusalMaySpeak(this, FControl, [this, typed](bool speak) {
      FRefusalQueued = false;
      const TRefusal refusal = FQueuedRefusal;
      if (!speak) return;
      const std::string caption = CaptionText().toStdString();
      const TTypedRefusal message = Message(caption, typed.trimmed().toStdString(), refusal);
      if (refusal == TRefusal::Noted) {
        // The user may have mended the text meanwhile.
        if (QLineEdit* edit = Edit(); edit && !TakesText())
          ShowRefusalNote(FControl,
                          QString::fromStdString(PromptText(kMessagesSection, message.Key, message.Arguments)));
        return;
      }
      // How to go on: the text mended or given up by Escape; "nothing stored" where the command stores.
      std::vector<std::string> arguments = message.Arguments;
      if (refusal == TRefusal::TextKept) arguments.push_back(RefusalEnding(FRefusingFor, /*cell=*/false));
      DefaultPrompter().Error(kMessagesSection, message.Key, arguments);
      if (refusal == TRefusal::TextKept) ShowPage();
      if (!FControl->isVisible() && Reenter) Reenter();
      if (FControl->isVisible() && FControl->isEnabled()) {
        FControl->setFocus(Qt::OtherFocusReason);
        if (QLineEdit* edit = Edit()) edit->selectAll();
      }
    });
  }

  QWidget* FControl;
  QAbstractSpinBox* FSpin;      // the control when it is a spin box
  QPointer<QLineEdit> FWatched; // the line edit whose changes clear the mark
  QString FEntered;
  bool FCell; // a grid's cell editor: its grid answers Escape
  TCommandKind FRefusingFor = TCommandKind::Stores;
  bool FLeftForWindow = false; // the focus went to a menu or another window
  bool FRefusalQueued = false;
  TRefusal FQueuedRefusal = TRefusal::Noted;
};

TNumberField* BehaviourOf(const QWidget* control) {
  if (!control) return nullptr;
  for (QObject* child : control->children())
    if (child->objectName() == QLatin1String(kBehaviourName))
      if (auto* field = dynamic_cast<TNumberField*>(child)) return field;
  return nullptr;
}

void MakeField(QWidget* control, TNumberKind kind, std::optional<TNumberRange> range, QWidget* caption) {
  if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control)) return;
  TNumberField* field = BehaviourOf(control);
  if (!field) field = new TNumberField(control);
  field->Kind = kind;
  field->Range = range;
  field->Caption = caption;
  // The number typed is the number taken: an editable combo box completes no typed "3" to an item's "32".
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) combo->setCompleter(nullptr);
}

} // namespace

void MakeNumberField(QWidget* control, TNumberKind kind, QWidget* caption) {
  MakeField(control, kind, std::nullopt, caption);
}

void MakeNumberField(QWidget* control, TNumberRange range, QWidget* caption) {
  MakeField(control, TNumberKind::Count, range, caption);
  // A combo box is as wide as its items by itself: it shows every number of the range whole.
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    const auto widest = std::max(QString::number(range.Minimum).size(), QString::number(range.Maximum).size());
    combo->setMinimumContentsLength(std::max(combo->minimumContentsLength(), static_cast<int>(widest)));
  }
}

void MakeNumberField(QWidget* control, TNumberKind kind, const QString& caption) {
  MakeNumberField(control, kind);
  if (TNumberField* field = BehaviourOf(control)) field->CaptionName = caption;
}

void MakeTypedField(QLineEdit* edit, TTypedFieldRule rule, QWidget* caption) {
  if (!edit) return;
  TNumberField* field = BehaviourOf(edit);
  if (!field) field = new TNumberField(edit);
  field->Kind = TNumberKind::None;
  field->Range = std::nullopt;
  field->Rule = std::move(rule);
  field->Caption = caption;
}

void MakeTypedField(QLineEdit* edit, TTypedFieldRule rule, const QString& caption) {
  MakeTypedField(edit, std::move(rule));
  if (TNumberField* field = BehaviourOf(edit)) field->CaptionName = caption;
}

void MakeCellNumberField(QLineEdit* edit, TNumberKind kind, const QString& caption) {
  if (!edit) return;
  TNumberField* field = BehaviourOf(edit);
  if (!field) field = new TNumberField(edit, /*selectWholeOnEntry=*/false);
  field->Kind = kind;
  field->Range = std::nullopt;
  field->CaptionName = caption;
}

void SetNumberFieldHeld(QWidget* control, std::function<bool(const QString& text)> held) {
  if (TNumberField* field = BehaviourOf(control)) field->Held = std::move(held);
}

void KeepTextWhileHidden(QWidget* control) {
  if (TNumberField* field = BehaviourOf(control)) field->KeptWhileHidden = true;
}

void SetCellReentry(QLineEdit* edit, std::function<void()> reenter) {
  if (TNumberField* field = BehaviourOf(edit)) field->Reenter = std::move(reenter);
}

void MakeSpinField(QAbstractSpinBox* spin, QWidget* caption) {
  if (!spin) return;
  TNumberField* field = BehaviourOf(spin);
  if (!field) field = new TNumberField(spin);
  const auto* whole = qobject_cast<const QSpinBox*>(spin);
  field->Kind = whole && whole->minimum() < 0 ? TNumberKind::Whole : TNumberKind::Count;
  field->Caption = caption;
}

std::optional<int64_t> WholeNumberFieldValue(const QWidget* control) {
  TNumberField* field = BehaviourOf(control);
  return field ? field->HeldWholeValue() : std::nullopt;
}

QLineEdit* MakeNumberEdit(QWidget* parent, const char* name, TNumberKind kind, QWidget* caption) {
  auto* edit = MakeControl<QLineEdit>(parent, name);
  MakeNumberField(edit, kind, caption);
  return edit;
}

QLineEdit* MakeNumberEdit(QWidget* parent, const char* name, TNumberRange range, QWidget* caption) {
  auto* edit = MakeControl<QLineEdit>(parent, name);
  MakeNumberField(edit, range, caption);
  return edit;
}

TNumberKind NumberFieldKind(const QWidget* control) {
  const TNumberField* field = BehaviourOf(control);
  return field ? field->Kind : TNumberKind::None;
}

void MakeFreeTextField(QWidget* control) {
  if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
      qobject_cast<QTextEdit*>(control) || qobject_cast<QComboBox*>(control))
    control->setProperty(kFreeTextProperty, true);
}

void MakeComboBoxEditable(QComboBox* box) {
  box->setEditable(true);
  // Made editable, the box completes a typed text inline into its first item that begins with it,
  // and Tab takes the completion: without a completer the typed text stays as typed.
  box->setCompleter(nullptr);
  MakeFreeTextField(box);
}

TInputKind InputKindOf(const QWidget* control) {
  if (const TNumberField* field = BehaviourOf(control)) {
    if (field->Rule.Takes) return field->Rule.Kind;
    if (field->Kind != TNumberKind::None) return TInputKind::Number;
  }
  return control && control->property(kFreeTextProperty).toBool() ? TInputKind::FreeText : TInputKind::None;
}

TInputKind InputKindOf(const QModelIndex& cell) {
  const QVariant given = cell.data(kInputKindRole);
  if (!given.isValid()) return TInputKind::None;
  const int value = given.toInt();
  for (const TInputKind kind : {TInputKind::FreeText, TInputKind::Number, TInputKind::Date})
    if (value == static_cast<int>(kind)) return kind;
  return TInputKind::None;
}

std::optional<TNumberRange> NumberFieldRange(const QWidget* control) {
  const TNumberField* field = BehaviourOf(control);
  return field ? field->Range : std::nullopt;
}

QString NumberFieldCaption(const QWidget* control) {
  const TNumberField* field = BehaviourOf(control);
  return field ? field->CaptionText() : QString();
}

bool CheckNumberField(QWidget* control) {
  TNumberField* field = BehaviourOf(control);
  return !field || field->Check();
}

bool NumberFieldTakesText(const QWidget* control) {
  TNumberField* field = BehaviourOf(control);
  return !field || field->TakesText();
}

bool HoldsRefusedText(const QWidget* control) {
  for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget())
    if (TNumberField* field = BehaviourOf(w)) return !field->Cell() && !field->TakesText();
  return false;
}

bool NumberFieldHoldsValue(const QWidget* control) {
  TNumberField* field = BehaviourOf(control);
  return field && field->HoldsValue();
}

bool NumberFieldLeft(QWidget* control, Qt::FocusReason reason) {
  TNumberField* field = BehaviourOf(control);
  return !field || field->Left(reason);
}

void SetPageShower(QWidget* page, std::function<void()> show) {
  if (!page) return;
  delete page->findChild<TPageShower*>(QString::fromLatin1(kPageShowerName), Qt::FindDirectChildrenOnly);
  new TPageShower(page, std::move(show));
}

void DiscardNumberFields(QWidget* window) {
  if (!window) return;
  for (QObject* child : window->findChildren<QObject*>(QString::fromLatin1(kBehaviourName)))
    if (auto* field = dynamic_cast<TNumberField*>(child)) field->Discard();
}

std::string RefusalEnding(TCommandKind kind, bool cell) {
  const bool stores = kind == TCommandKind::Stores;
  const char* key = cell ? (stores ? "RefusedCellNothingStored" : "RefusedCellGiveUp")
                         : (stores ? "RefusedNothingStored" : "RefusedGiveUp");
  return PromptText(kMessagesSection, key, {});
}

const char* RefusalKey(TRefusal refusal, const char* noted, const char* kept, const char* valueKept) {
  switch (refusal) {
  case TRefusal::Noted: return noted;
  case TRefusal::TextKept: return kept;
  case TRefusal::ValueKept: return valueKept;
  }
  return noted;
}

TTypedRefusal NumberRefusal(TNumberKind kind, const std::string& caption, const std::string& typed, TRefusal refusal) {
  const auto key = [refusal](const char* noted, const char* kept, const char* valueKept) {
    return RefusalKey(refusal, noted, kept, valueKept);
  };
  switch (NumberFieldInputOf(kind, typed)) {
  case TNumberInput::TooLarge:
    return {key("NoteNumberTooLarge", "ErrorNumberTooLargeKept", "ErrorNumberTooLarge"), {caption, typed}};
  case TNumberInput::TooManyDecimals:
    if (kind == TNumberKind::Amount)
      return {key("NoteAmountDecimals", "ErrorAmountDecimalsKept", "ErrorAmountDecimals"), {caption, typed}};
    if (kind == TNumberKind::Price || kind == TNumberKind::PositivePrice)
      return {key("NotePriceDecimals", "ErrorPriceDecimalsKept", "ErrorPriceDecimals"), {caption, typed}};
    return {key("NoteNumberDecimals", "ErrorNumberDecimalsKept", "ErrorNumberDecimals"),
            {caption, std::to_string(NumberKindDecimals(kind).value_or(0)), typed}};
  case TNumberInput::NotExact:
    return {key("NoteNotExact", "ErrorNotExactKept", "ErrorNotExact"), {caption, typed, std::to_string(kExactDigits)}};
  case TNumberInput::OutOfRange: {
    const TNumberKindRange range = NumberKindRange(kind).value_or(TNumberKindRange{});
    return {key("NoteNotInPercentRange", "ErrorNotInPercentRangeKept", "ErrorNotInPercentRange"),
            {caption, std::to_string(range.Minimum), std::to_string(range.Maximum), typed}};
  }
  case TNumberInput::NotPositive:
    return {key("NoteNotPositive", "ErrorNotPositiveKept", "ErrorNotPositive"), {caption, typed}};
  case TNumberInput::Taken:
  case TNumberInput::NotANumber: break;
  }
  if (kind == TNumberKind::TaxRate)
    return {key("NoteNotATaxRate", "ErrorNotATaxRateKept", "ErrorNotATaxRate"), {caption, typed}};
  return {key("NoteNotANumber", "ErrorNotANumberKept", "ErrorNotANumber"), {caption, typed}};
}

bool OfTheWindowItself(const QWidget* control, const QWidget* window) {
  for (const QWidget* w = control; w && w != window; w = w->parentWidget())
    if (w->isWindow() || qobject_cast<const QMdiSubWindow*>(w)) return false;
  return true;
}

bool TakeNumberFields(QWidget* window, TCommandKind kind) {
  if (!window) return true;
  std::vector<TNumberField*> fields;
  for (QObject* child : window->findChildren<QObject*>(QString::fromLatin1(kBehaviourName)))
    if (auto* field = dynamic_cast<TNumberField*>(child);
        field && field->Enabled() && OfTheWindowItself(field->Control(), window)) {
      // A field the window hides by its own logic is not asked: its refused text goes.
      if (field->HiddenByWindow()) {
        if (!field->TakesText()) field->Discard();
        continue;
      }
      fields.push_back(field);
    }
  const QWidget* focused = QApplication::focusWidget();
  std::stable_partition(fields.begin(), fields.end(), [focused](const TNumberField* f) { return f->Holds(focused); });
  for (TNumberField* field : fields) {
    if (field->TakesText()) continue;
    field->RefuseKeeping(kind);
    return false;
  }
  // The grids that keep their cells' refusals themselves.
  if (!OwnGatesTake(window, kind)) return false;
  for (TNumberField* field : fields) field->Take();
  return true;
}

} // namespace tvx::kit
