// The program's spin boxes, all made here: each is a number field of a whole number within its
// bounds (number_field.h). It selects its whole value when it is entered (a click, Tab or its
// window's own focus: entry_selection.h), so that a number typed replaces it; what is typed stays
// as typed, and a text that is no whole number within its bounds is refused naming the field and
// the bounds, never turned into another number. A dialog of the toolkit has its spin boxes made so
// as it is adapted (services.h, AdaptPrinterDialog).
#pragma once

class QSpinBox;
class QWidget;

namespace tvx::kit {

// A spin box on parent, named and given its design text as MakeControl (form_builder.h) makes a
// control; unnamed (null) for a window's table, whose builder names it. `caption` names the field
// in its refusals (a label); without one the label whose buddy it is names it.
QSpinBox* MakeSpinBox(QWidget* parent, const char* name = nullptr, QWidget* caption = nullptr);

} // namespace tvx::kit
