// Control events on the toolkit's signals and events.
#include "ui/kit/control_events.h"

#include "ui/kit/number_field.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <utility>

namespace tvx::kit {

namespace {

// Runs a handler when its control receives one kind of event; lives as the control's child.
class TEventHook : public QObject {
public:
  TEventHook(QWidget* control, QEvent::Type type, THandler handler)
      : QObject(control), FType(type), FHandler(std::move(handler)) {
    control->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == FType) {
      const bool mouse = FType == QEvent::MouseButtonRelease || FType == QEvent::MouseButtonDblClick;
      // A number field refuses a text it does not take before the exit handler sees it, or keeps
      // it unseen while it waits (number_field.h).
      if (FType == QEvent::FocusOut &&
          !NumberFieldLeft(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason()))
        return false;
      if (!mouse || static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) FHandler();
    }
    return false;
  }

private:
  QEvent::Type FType;
  THandler FHandler;
};

// The widget whose window the action's command belongs to: its parent, or a widget it was added to.
const QWidget* ActionWidget(const QAction& action) {
  // The window owning the action, also through a plain object that groups a window's actions.
  for (const QObject* owner = action.parent(); owner; owner = owner->parent())
    if (const auto* widget = qobject_cast<const QWidget*>(owner)) return widget;
  for (const QObject* object : action.associatedObjects())
    if (const auto* widget = qobject_cast<const QWidget*>(object)) return widget;
  return nullptr;
}

} // namespace

void OnChange(QLineEdit* edit, THandler handler) {
  QObject::connect(edit, &QLineEdit::textChanged, edit, [h = std::move(handler)] { h(); });
}

void OnChange(QPlainTextEdit* memo, THandler handler) {
  QObject::connect(memo, &QPlainTextEdit::textChanged, memo, std::move(handler));
}

void OnChange(QSpinBox* spin, THandler handler) {
  QObject::connect(spin, &QSpinBox::valueChanged, spin, [h = std::move(handler)] { h(); });
}

void OnChange(QComboBox* combo, THandler handler) {
  auto shared = std::make_shared<THandler>(std::move(handler));
  QObject::connect(combo, &QComboBox::activated, combo, [shared] { (*shared)(); });
  if (QLineEdit* edit = combo->lineEdit())
    QObject::connect(edit, &QLineEdit::textEdited, combo, [shared] { (*shared)(); });
}

void OnClick(QAbstractButton* button, TCommandKind kind, THandler handler) {
  SetCommandKind(button, kind);
  QObject::connect(button, &QAbstractButton::clicked, button, [button, h = std::move(handler)] {
    if (CommandTakesTexts(button) &&
        !WindowTextsTaken(button, CommandDeclaredAs(button, TCommandKind::Outputs) ? TCommandKind::Outputs
                                                                                   : TCommandKind::Stores))
      return;
    h();
  });
}

void OnClick(QCheckBox* check, THandler handler) {
  QObject::connect(check, &QCheckBox::toggled, check, [h = std::move(handler)] { h(); });
}

void OnClick(QRadioButton* radio, THandler handler) {
  // A radio group's change unchecks one button and checks another: the event belongs to the
  // button that became checked.
  QObject::connect(radio, &QRadioButton::toggled, radio, [h = std::move(handler)](bool on) {
    if (on) h();
  });
}

void OnUserClick(QAbstractButton* button, THandler handler) {
  QObject::connect(button, &QAbstractButton::clicked, button, [h = std::move(handler)] { h(); });
}

void OnClick(QAction* action, TCommandKind kind, THandler handler) {
  SetCommandKind(action, kind);
  QObject::connect(action, &QAction::triggered, action, [action, kind, h = std::move(handler)] {
    if (CommandTakesTexts(action) && !WindowTextsTaken(ActionWidget(*action), kind)) return;
    h();
  });
}

void OnClickRuns(QAbstractButton* button, QAction* action) {
  SetCommandRuns(button, action);
  QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
}

void OnClickRuns(QAction* item, QAction* action) {
  SetCommandRuns(item, action);
  QObject::connect(item, &QAction::triggered, action, &QAction::trigger);
}

void OnClick(QLabel* label, THandler handler) { new TEventHook(label, QEvent::MouseButtonRelease, std::move(handler)); }

void OnEnter(QWidget* control, THandler handler) { new TEventHook(control, QEvent::FocusIn, std::move(handler)); }

void OnExit(QWidget* control, THandler handler) { new TEventHook(control, QEvent::FocusOut, std::move(handler)); }

void OnDblClick(QWidget* control, THandler handler) {
  new TEventHook(control, QEvent::MouseButtonDblClick, std::move(handler));
}

} // namespace tvx::kit
