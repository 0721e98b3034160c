// The program's spin boxes, all made here: each selects its whole value when it is entered (a
// click, Tab or its window's own focus: entry_selection.h), so that a number typed replaces it. A
// character that is no part of a number is refused as the toolkit's spin box refuses it.
#pragma once

class QSpinBox;
class QWidget;

namespace tvx::kit {

// A spin box on parent, named and given its design text as MakeControl (form_builder.h) makes a
// control; unnamed (null) for a window's table, whose builder names it.
QSpinBox* MakeSpinBox(QWidget* parent, const char* name = nullptr);

} // namespace tvx::kit
