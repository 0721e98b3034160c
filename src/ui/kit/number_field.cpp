// Number fields: the whole text selected on entry, a text the kind does not take refused.
#include "ui/kit/number_field.h"

#include "core/base/locale_conv.h"
#include "ui/kit/base_form.h"
#include "ui/kit/entry_selection.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace tvx::kit {

namespace {

constexpr const char* kBehaviourName = "NumberField";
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
  if (window->isVisible()) return false;
  const auto* form = qobject_cast<const TBaseForm*>(window);
  return !form || form->ModalResult() == mrCancel;
}

namespace {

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
  explicit TNumberField(QWidget* control) : QObject(control), FControl(control) {
    setObjectName(QString::fromLatin1(kBehaviourName));
    control->installEventFilter(this);
    SelectWholeOnEntry(control);
  }

  TNumberKind Kind = TNumberKind::None;
  QPointer<QWidget> Caption;

  // The caption control's text, the text of the label whose buddy the field is, else the window's
  // title (a window of one field) and, last, the field's name.
  QString CaptionText() const {
    QString text = Caption ? CleanCaption(TextOf(Caption)) : QString();
    if (QWidget* window = FControl->window(); text.isEmpty() && window) {
      for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == FControl) text = CleanCaption(label->text());
      if (text.isEmpty()) text = window->windowTitle();
    }
    return text.isEmpty() ? FControl->objectName() : text;
  }

  // Whether the field takes its text; it refuses a text the user typed that its kind does not
  // take: the text it held when entered comes back and the message follows.
  bool TakesText() {
    QLineEdit* edit = Edit();
    return !edit || !edit->isModified() || IsNumberFieldInput(Kind, edit->text().toStdString());
  }

  bool Check() {
    QLineEdit* edit = Edit();
    if (!edit) return true;
    if (TakesText()) {
      FEntered = edit->text();
      return true;
    }
    const QString typed = edit->text();
    edit->setText(FEntered); // clears the modified flag: no handler takes the typed text
    Refuse(typed, TRefusal::ValueKept);
    return false;
  }

  // The field loses the focus for the reason: whether its text stands taken for the exit handlers.
  // Asked by the field's own filter and by the exit handlers' (which may come first), so it does
  // the same the second time.
  bool Left(Qt::FocusReason reason) {
    FLeftForWindow = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
    if (FLeftForWindow) return TakesText();
    // The button's press, which comes next, refuses the text and keeps it.
    if (reason == Qt::MouseFocusReason && !TakesText() && ForButtonTakingTexts()) return false;
    Check();
    return true;
  }

  // The typed text the field does not take stays, the message says so, and the field gets the
  // focus back (its page shown first) with the text selected.
  void RefuseKeeping() {
    if (QLineEdit* edit = Edit()) Refuse(edit->text(), TRefusal::TextKept);
  }

  // Whether the field is, or holds, the control.
  bool Holds(const QWidget* control) const {
    return control && (control == FControl || FControl->isAncestorOf(control));
  }
  bool Enabled() const { return FControl->isEnabled(); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::FocusIn:
      if (watched == FControl) Entered();
      break;
    case QEvent::FocusOut:
      if (watched == FControl) Left(static_cast<QFocusEvent*>(event)->reason());
      break;
    case QEvent::KeyPress: {
      const auto* press = static_cast<QKeyEvent*>(event);
      const int key = press->key();
      // A refused Enter goes no further: neither the field's own handlers nor the default button.
      if (watched == FControl && (key == Qt::Key_Return || key == Qt::Key_Enter) && !Check()) return true;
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
  QLineEdit* Edit() {
    if (auto* combo = qobject_cast<QComboBox*>(FControl)) return combo->lineEdit();
    return qobject_cast<QLineEdit*>(FControl);
  }

  void Entered() {
    QLineEdit* edit = Edit();
    if (!edit) return;
    // A typed text not taken yet (back after its refusal, or from a menu or another window) leaves
    // the value it would replace.
    if (!edit->isModified()) FEntered = edit->text();
    FLeftForWindow = false;
  }

  // Whether the focus goes to a button whose click has the field's window take its texts first.
  bool ForButtonTakingTexts() const {
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (!button) return false;
    const TBaseForm* form = TBaseForm::FindParentBaseForm(button);
    return form && form->TakesTextsFirst(button) && form->isAncestorOf(FControl);
  }

  // The pages that hide the field (of a tab widget or a stack) brought to the front.
  void ShowPage() {
    for (QWidget* page = FControl; page && !page->isWindow(); page = page->parentWidget()) {
      auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
      if (!stack || stack->currentWidget() == page) continue;
      if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
        tabs->setCurrentWidget(page);
      else
        stack->setCurrentWidget(page);
    }
  }

  enum class TRefusal { ValueKept, TextKept };

  // The message waits until the focus has moved where it goes: a box opened from the focus
  // change itself would take the click that caused it. The field then gets the focus back.
  void Refuse(const QString& typed, TRefusal refusal) {
    if (FRefusalQueued) return;
    FRefusalQueued = true;
    QTimer::singleShot(0, this, [this, typed, refusal] {
      FRefusalQueued = false;
      if (WindowCancelled(FControl)) return;
      const bool rate = Kind == TNumberKind::TaxRate;
      const char* key = refusal == TRefusal::ValueKept ? (rate ? "ErrorNotATaxRate" : "ErrorNotANumber")
                                                       : (rate ? "ErrorNotATaxRateKept" : "ErrorNotANumberKept");
      DefaultPrompter().Error(kMessagesSection, key, {CaptionText().toStdString(), typed.trimmed().toStdString()});
      if (refusal == TRefusal::TextKept) ShowPage();
      if (FControl->isVisible() && FControl->isEnabled()) {
        FControl->setFocus(Qt::OtherFocusReason);
        if (QLineEdit* edit = Edit()) edit->selectAll();
      }
    });
  }

  QWidget* FControl;
  QString FEntered;
  bool FLeftForWindow = false; // the focus went to a menu or another window
  bool FRefusalQueued = false;
};

TNumberField* BehaviourOf(const QWidget* control) {
  if (!control) return nullptr;
  for (QObject* child : control->children())
    if (child->objectName() == QLatin1String(kBehaviourName))
      if (auto* field = dynamic_cast<TNumberField*>(child)) return field;
  return nullptr;
}

} // namespace

void MakeNumberField(QWidget* control, TNumberKind kind, QWidget* caption) {
  if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control)) return;
  TNumberField* field = BehaviourOf(control);
  if (!field) field = new TNumberField(control);
  field->Kind = kind;
  field->Caption = caption;
  // The number typed is the number taken: an editable combo box completes no typed "3" to an item's "32".
  if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) combo->setCompleter(nullptr);
}

QLineEdit* MakeNumberEdit(QWidget* parent, const char* name, TNumberKind kind, QWidget* caption) {
  auto* edit = MakeControl<QLineEdit>(parent, name);
  MakeNumberField(edit, kind, caption);
  return edit;
}

TNumberKind NumberFieldKind(const QWidget* control) {
  const TNumberField* field = BehaviourOf(control);
  return field ? field->Kind : TNumberKind::None;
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

bool NumberFieldLeft(QWidget* control, Qt::FocusReason reason) {
  TNumberField* field = BehaviourOf(control);
  return !field || field->Left(reason);
}

bool TakeNumberFields(QWidget* window) {
  if (!window) return true;
  std::vector<TNumberField*> fields;
  for (QObject* child : window->findChildren<QObject*>(QString::fromLatin1(kBehaviourName)))
    if (auto* field = dynamic_cast<TNumberField*>(child); field && field->Enabled()) fields.push_back(field);
  const QWidget* focused = QApplication::focusWidget();
  std::stable_partition(fields.begin(), fields.end(), [focused](const TNumberField* f) { return f->Holds(focused); });
  for (TNumberField* field : fields) {
    if (field->TakesText()) continue;
    field->RefuseKeeping();
    return false;
  }
  return true;
}

} // namespace tvx::kit
