// Creating a window's named controls with their design texts, and the layout pieces they go into.
#pragma once

#include "gui/kit/core/control_texts.h"

#include <QString>

#include <initializer_list>
#include <utility>

class QAbstractButton;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class TBaseForm;

namespace tvx::kit {

// Makes a control of type T on parent, named (its objectName is the control's documented name),
// showing its design text; a text given here is recorded as the control's design text, whose key
// the window's language section is expected to hold.
template <class T>
T* MakeControl(QWidget* parent, const char* name, const QString& designText = {}) {
  T* control = new T(parent);
  control->setObjectName(QString::fromLatin1(name));
  if (!designText.isEmpty()) {
    SetControlText(control, designText);
    control->setProperty(kDesignTextProperty, designText);
  }
  return control;
}

// Sets the window's own name and design caption.
void SetFormDesign(TBaseForm* form, const char* name, const QString& caption);
// Sets a hint (tooltip) as the control's design hint (language key "<name>.Hint").
void SetDesignHint(QWidget* control, const QString& hint);

// A push button of the window that sets the given modal result when clicked (mrNone: none).
QPushButton* MakeButton(TBaseForm* form, QWidget* parent, const char* name, const QString& designText, int modalResult);

// The margin around a dialog's controls, in pixels.
inline constexpr int kDialogMargin = 9;

// A row of buttons: those of left at the left edge, those of right at the right edge, a stretch
// between them; each button at least as wide as its text needs.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right);

// Puts each label in column 0 of grid and its control beside it in column 1, a row each from
// firstRow on; answers the next free row.
int AddLabelledRows(QGridLayout* grid, std::initializer_list<std::pair<QLabel*, QWidget*>> rows, int firstRow = 0,
                    Qt::Alignment labelAlignment = {});

} // namespace tvx::kit
