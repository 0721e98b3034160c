// Small pieces the settings pages are built from: the page's layout, naming an embedded frame,
// a counter (a spin box whose edit has a documented name of its own), a control captioned by the
// page's language file, a note.
#pragma once

#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QString>
#include <QVBoxLayout>

namespace tvx::settings {

inline QVBoxLayout* PageLayout(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(tvx::kit::kDialogMargin, tvx::kit::kDialogMargin, tvx::kit::kDialogMargin,
                             tvx::kit::kDialogMargin);
  return layout;
}

template <class T>
T* Named(T* control, const char* name) {
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

// The spin box `name` of the range, its edit named `editName`.
inline QSpinBox* MakeCounter(QWidget* parent, const char* name, const char* editName, int minimum, int maximum) {
  auto* spin = tvx::kit::MakeControl<QSpinBox>(parent, name);
  spin->setRange(minimum, maximum);
  if (auto* edit = spin->findChild<QLineEdit*>()) edit->setObjectName(QString::fromLatin1(editName));
  return spin;
}

// The control `name` on parent, its caption the page's design text of the same key.
template <class T>
T* CaptionedControl(QWidget* /*page*/, QWidget* parent, const char* name) {
  return tvx::kit::MakeControl<T>(parent, name);
}

// The combo box `name` with its items from the page's language file.
inline QComboBox* CaptionedBox(QWidget* page, QWidget* parent, const char* name, bool editable) {
  auto* box = CaptionedControl<QComboBox>(page, parent, name);
  box->setEditable(editable);
  return box;
}

// A note under its controls: the label `name` with the page's design text, wrapped.
inline QLabel* MakeNote(QWidget* /*page*/, QWidget* group, const char* name) {
  auto* note = tvx::kit::MakeControl<QLabel>(group, name);
  note->setWordWrap(true);
  return note;
}

} // namespace tvx::settings
