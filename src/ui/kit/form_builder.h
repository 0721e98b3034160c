// Creating a window's named controls with their design texts, and the layout pieces they go into.
#pragma once

#include "ui/kit/control_texts.h"
#include "ui/kit/number_field.h"

#include <QString>

#include <initializer_list>
#include <string_view>
#include <utility>

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;
class TBaseForm;

namespace tvx::kit {

// The design text of the key `name` in the built-in Polish GUI language (the design language), in
// the section of the nearest of `parent` and its owners up to its window whose class has a section
// holding the key: a frame's own section comes before its window's, and while a base class's
// constructor runs the window's section is the base's (each section's "$include"s followed).
// Empty when none holds it.
QString DesignTextAt(const QObject* parent, std::string_view name);

// Gives the control, named already, the design text of its name (DesignTextAt its parent): its
// caption, its items (a combo box) or, for a text beginning with "@", its hint. A caption its
// window's section holds (or one of a control not yet in a window) is recorded as the control's
// design text (kDesignTextProperty), which the window's keys are checked by; a frame's own
// caption outside its window's section is not. A control whose key no section holds keeps its text.
void ApplyDesignText(QObject* control);

// Makes a control of type T on parent, named (its objectName is the control's documented name),
// showing the design text of its name from the design language (ApplyDesignText). A line edit, a
// memo or a combo box takes free text (MakeFreeTextField, number_field.h) unless it is made a
// number field or a date field afterwards.
template <class T>
T* MakeControl(QWidget* parent, const char* name) {
  T* control = new T(parent);
  control->setObjectName(QString::fromLatin1(name));
  ApplyDesignText(control);
  MakeFreeTextField(control);
  return control;
}

// An editable combo box on parent, made as MakeControl makes a control and made editable by
// MakeComboBoxEditable (number_field.h): the text typed into it is the text kept, its items offered
// by its drop-down list.
QComboBox* MakeEditableComboBox(QWidget* parent, const char* name);

// Names the window and gives it its design caption: the design language's text of the key `name`
// in the section of that name upper-cased (the section of the window's own class, "ACCOUNTWND"
// for "AccountWnd", also when a base class's constructor names it), recorded as the window's
// design text. A name the language has no caption for leaves the window without a title.
void SetFormDesign(TBaseForm* form, const char* name);
// Sets a hint (tooltip) as the control's design hint (language key "<name>.Hint").
void SetDesignHint(QWidget* control, const QString& hint);
// Gives the control, named already, the design hint of its key "<name>.Hint" (DesignTextAt its
// parent) as SetDesignHint does; a key no section holds leaves it without one.
void ApplyDesignHint(QWidget* control);

// A push button of the window, captioned as MakeControl does, that sets the given modal result
// when clicked (mrNone: none).
QPushButton* MakeButton(TBaseForm* form, QWidget* parent, const char* name, int modalResult);

// The margin around a dialog's controls, in pixels.
inline constexpr int kDialogMargin = 9;

// A row of buttons: those of left at the left edge, those of right at the right edge, a stretch
// between them; each button at least as wide as its text needs.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right);

// Puts each label in column 0 of grid and its control beside it in column 1, a row each from
// firstRow on, the label the control's buddy; answers the next free row.
int AddLabelledRows(QGridLayout* grid, std::initializer_list<std::pair<QLabel*, QWidget*>> rows, int firstRow = 0,
                    Qt::Alignment labelAlignment = {});

} // namespace tvx::kit
