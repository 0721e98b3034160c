// Named controls with the design texts of their names; rows of buttons.
#include "ui/kit/form_builder.h"

#include "ui/kit/base_form.h"
#include "ui/kit/entry_selection.h"
#include "ui/kit/form_table.h"
#include "ui/kit/form_texts.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace tvx::kit {

namespace {

// Whether a section may bear the object's class name: a class of the program's (its name, past
// the namespaces, begins with "T"), not a toolkit class nor a class without a meta-object of its own.
bool HasOwnSection(const QObject* object) {
  const char* name = object->metaObject()->className();
  const char* last = name;
  for (const char* c = name; *c; ++c)
    if (*c == ':') last = c + 1;
  return *last == 'T';
}

// The nearest window at or above the object; null when it is in none yet.
const QObject* WindowAt(const QObject* object) {
  for (const QObject* o = object; o; o = o->parent())
    if (qobject_cast<const TBaseForm*>(o)) return o;
  return nullptr;
}

} // namespace

QString DesignTextAt(const QObject* parent, std::string_view name) {
  const QObject* window = WindowAt(parent);
  for (const QObject* o = parent; o; o = o->parent()) {
    if (HasOwnSection(o))
      if (QString text = DesignText(FormSection(o), name); !text.isEmpty()) return text;
    if (o == window) break; // the window's owner has a section of its own
  }
  return {};
}

void ApplyDesignText(QObject* control) {
  const std::string name = control->objectName().toStdString();
  const QString text = DesignTextAt(control->parent(), name);
  if (text.isEmpty()) return;
  // A text that begins with "@" is the control's hint, not its caption (as ApplyFormTexts has it).
  if (text.startsWith(QLatin1Char('@'))) {
    const QString hint = text.mid(1);
    if (auto* action = qobject_cast<QAction*>(control)) {
      action->setToolTip(hint);
      action->setStatusTip(hint);
    } else if (auto* widget = qobject_cast<QWidget*>(control)) {
      widget->setToolTip(hint);
    }
    return;
  }
  if (!SetControlText(control, text)) return; // a kind of control without a text (a page)
  const QObject* window = WindowAt(control->parent());
  if (!window || !DesignText(FormSection(window), name).isEmpty()) control->setProperty(kDesignTextProperty, text);
}

void SetFormDesign(TBaseForm* form, const char* name) {
  const QString named = QString::fromLatin1(name);
  form->setObjectName(named);
  // The section of the name, not of the class: a base class's constructor may name the window.
  const QString caption = DesignText(named.toUpper().toStdString(), name);
  form->setWindowTitle(caption);
  form->setProperty(kDesignTextProperty, caption.isEmpty() ? QVariant() : QVariant(caption));
}

void SetDesignHint(QWidget* control, const QString& hint) {
  control->setToolTip(hint);
  control->setProperty(kDesignHintProperty, hint);
}

void ApplyDesignHint(QWidget* control) {
  const QString hint = DesignTextAt(control->parent(), control->objectName().toStdString() + ".Hint");
  if (!hint.isEmpty()) SetDesignHint(control, hint);
}

QComboBox* MakeEditableComboBox(QWidget* parent, const char* name) {
  auto* box = MakeControl<QComboBox>(parent, name);
  MakeComboBoxEditable(box);
  // As every field: entered, its text is selected for the typing.
  SelectWholeOnEntry(box);
  return box;
}

QPushButton* MakeButton(TBaseForm* form, QWidget* parent, const char* name, int modalResult) {
  auto* button = MakeControl<QPushButton>(parent, name);
  if (modalResult != mrNone) form->SetButtonModalResult(button, modalResult);
  return button;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right) {
  auto* row = new QHBoxLayout;
  for (QWidget* button : left) row->addWidget(button);
  row->addStretch(1);
  for (QWidget* button : right) row->addWidget(button);
  return row;
}

int AddLabelledRows(QGridLayout* grid, std::initializer_list<std::pair<QLabel*, QWidget*>> rows, int firstRow,
                    Qt::Alignment labelAlignment) {
  int row = firstRow;
  for (const auto& [label, control] : rows) {
    label->setBuddy(control);
    grid->addWidget(label, row, 0, labelAlignment);
    grid->addWidget(control, row++, 1);
  }
  return row;
}

} // namespace tvx::kit
