// The pieces a settings page's table is made of: its groups and rows (a control captioned by its
// name, one without a caption, one with its label), the setting-up of counters (spin boxes whose
// edits have documented names of their own), wrapped notes, labelled combo boxes' items and their
// editing, the page of a control.
#pragma once

#include "core/basics/exceptions.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/settings/settings_bindings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace tvx::settings {

using tvx::kit::TFormGroup;
using tvx::kit::TFormRow;
using tvx::kit::TGroupColumns;
using tvx::kit::TMakeControl;
using tvx::kit::TRowPlace;

// The width of column 0 of a group whose controls in column 1 stand below an unlabelled one.
inline constexpr int kIndentWidth = 16;
// A page's group: the labels in column 0, their controls in column 1 taking the spare width.
inline constexpr TGroupColumns kPageColumns{2, 1, 0};
// The same below an unlabelled control, column 1 indented.
inline constexpr TGroupColumns kIndentedColumns{2, 1, kIndentWidth};
// Three columns, the last taking the spare width, column 1 indented or not.
inline constexpr TGroupColumns kThreeColumns{3, 2, 0};
inline constexpr TGroupColumns kIndentedThreeColumns{3, 2, kIndentWidth};

// A group of the page, captioned by its name.
inline TFormGroup PageGroup(TMakeControl make, const char* name, std::vector<TFormRow> rows,
                            TGroupColumns columns = kPageColumns) {
  return {make, name, name, tvx::kit::TGroupPlace::Body, 0, std::move(rows), columns};
}

// A control without a caption: an edit, a frame, a counter.
inline TFormRow Plain(TMakeControl make, const char* name, TSettingBinding setting = {},
                      TRowPlace place = TRowPlace::Next) {
  TFormRow row{make, name, nullptr, nullptr};
  row.Place = place;
  row.Setting = std::move(setting);
  return row;
}

// A control captioned by the design text of its name: a check box, a radio button, a button, a
// note, a combo box's items.
inline TFormRow Captioned(TMakeControl make, const char* name, TSettingBinding setting = {},
                          TRowPlace place = TRowPlace::Next) {
  TFormRow row = Plain(make, name, std::move(setting), place);
  row.CaptionKey = name;
  return row;
}

// A control with its label before it, captioned by the label's name.
inline TFormRow Labelled(TMakeControl label, const char* labelName, TMakeControl make, const char* name,
                         TSettingBinding setting = {}) {
  TFormRow row{make, name, label, labelName};
  row.Setting = std::move(setting);
  return row;
}

// The spin box's range; its edit named `editName`.
inline void SetUpCounter(QSpinBox* spin, const char* editName, int minimum, int maximum) {
  spin->setRange(minimum, maximum);
  if (auto* edit = spin->findChild<QLineEdit*>()) edit->setObjectName(QString::fromLatin1(editName));
}

// Notes under their controls: their texts wrapped.
inline void WrapNotes(std::initializer_list<QLabel*> notes) {
  for (QLabel* note : notes) note->setWordWrap(true);
}

// Labelled combo boxes' items: the page's design texts of their names.
inline void ItemsFromDesign(const QWidget* page, std::initializer_list<QComboBox*> boxes) {
  for (QComboBox* box : boxes) {
    const QString items = tvx::kit::DesignText(page, box->objectName().toStdString());
    tvx::kit::SetControlText(box, items);
    box->setProperty(tvx::kit::kDesignTextProperty, items);
  }
}

// Combo boxes whose text may be typed.
inline void MakeEditable(std::initializer_list<QComboBox*> boxes) {
  for (QComboBox* box : boxes) tvx::kit::MakeComboBoxEditable(box);
}

// The page of class T holding the control.
template <class T>
T& PageOf(const QWidget& control) {
  for (QWidget* p = control.parentWidget(); p; p = p->parentWidget())
    if (auto* page = qobject_cast<T*>(p)) return *page;
  throw Exception("A settings control lies outside its page.");
}

} // namespace tvx::settings
