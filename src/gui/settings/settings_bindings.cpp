// The rows of the settings pages' tables.
#include "gui/settings/settings_bindings.h"

#include "base/settings.h"
#include "basics/exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace tvx::settings {

namespace {

// The name is looked up among all the page's descendants, so a control may sit in a nested group
// box. A name that matches nothing shows up only when a table runs, as the exception below.
QWidget& ControlOf(const QWidget& page, const char* name) {
  auto* control = page.findChild<QWidget*>(QString::fromLatin1(name));
  if (!control) throw Exception(std::string("The settings page has no control ") + name + ".");
  return *control;
}

// A null name gives null, which OptionRow passes over; a name that is given but not found still
// raises in ControlOf. The cast is unchecked, so the name must belong to a radio button.
QRadioButton* ButtonOf(QWidget& group, const char* name) {
  return name ? &static_cast<QRadioButton&>(ControlOf(group, name)) : nullptr;
}

} // namespace

void LoadRows(const QWidget& page, const TSettingsTable& table, const TMySettings& settings) {
  for (const TSettingsRow& row : table) row.Load(ControlOf(page, row.Control), settings);
}

// A row that raises ends the run, and the fields of the rows before it have already been set.
void StoreRows(const QWidget& page, const TSettingsTable& table, TMySettings& settings) {
  for (const TSettingsRow& row : table) row.Store(ControlOf(page, row.Control), settings);
}

TSettingsRow CheckRow(const char* control, TField<bool> field) {
  return {control,
          [field](QWidget& c, const TMySettings& s) { static_cast<QCheckBox&>(c).setChecked((s.*field.Get)()); },
          [field](QWidget& c, TMySettings& s) { (s.*field.Set)(static_cast<QCheckBox&>(c).isChecked()); }};
}

TSettingsRow BitRow(const char* control, TField<int32_t> field, int32_t bit) {
  return {control,
          [field, bit](QWidget& c, const TMySettings& s) {
            static_cast<QCheckBox&>(c).setChecked(((s.*field.Get)() & bit) != 0);
          },
          [field, bit](QWidget& c, TMySettings& s) {
            // Only this row's bit changes, so several check boxes can share one field. With bit 4
            // and a field of 13, others is 9; a ticked box stores 13 again, an unticked one 9.
            const int32_t others = (s.*field.Get)() & ~bit;
            (s.*field.Set)(others | (static_cast<QCheckBox&>(c).isChecked() ? bit : 0));
          }};
}

TSettingsRow TextRow(const char* control, TField<std::string> field, TTrim trim) {
  return {control,
          [field](QWidget& c, const TMySettings& s) {
            static_cast<QLineEdit&>(c).setText(QString::fromStdString((s.*field.Get)()));
          },
          [field, trim](QWidget& c, TMySettings& s) {
            const QString text = static_cast<QLineEdit&>(c).text();
            (s.*field.Set)((trim == TTrim::Trimmed ? text.trimmed() : text).toStdString());
          }};
}

TSettingsRow ComboTextRow(const char* control, TField<std::string> field) {
  return {control,
          [field](QWidget& c, const TMySettings& s) {
            auto& combo = static_cast<QComboBox&>(c);
            // The index goes first: in an editable combo box, clearing it also clears the edit
            // text, and the other order would lose the field's text.
            combo.setCurrentIndex(-1);
            combo.setEditText(QString::fromStdString((s.*field.Get)()));
          },
          [field](QWidget& c, TMySettings& s) {
            (s.*field.Set)(static_cast<QComboBox&>(c).currentText().trimmed().toStdString());
          }};
}

TSettingsRow OptionRow(const char* group, TOptionButtons buttons, TOptionTicks (*ticks)(int32_t),
                       int32_t (*stored)(const TOptionTicks&, int32_t), TField<int32_t> field) {
  return {group,
          [buttons, ticks, field](QWidget& c, const TMySettings& s) {
            const TOptionTicks shown = ticks((s.*field.Get)());
            const bool tick[3] = {shown.First, shown.Second, shown.Third};
            const bool none = !shown.First && !shown.Second && !shown.Third;
            for (std::size_t i = 0; i < buttons.size(); ++i) {
              QRadioButton* button = ButtonOf(c, buttons[i]);
              if (!button) continue;
              // An option without a button unticks them all, so that a store keeps it.
              button->setAutoExclusive(!none);
              // Qt ignores unticking the ticked button of an exclusive group. When moving from the
              // first button to the second, the first stays ticked until the second's
              // setChecked(true) releases it.
              button->setChecked(tick[i]);
              button->setAutoExclusive(true);
            }
          },
          [buttons, stored, field](QWidget& c, TMySettings& s) {
            // An option without a button stays false here.
            bool tick[3] = {false, false, false};
            for (std::size_t i = 0; i < buttons.size(); ++i)
              if (QRadioButton* button = ButtonOf(c, buttons[i])) tick[i] = button->isChecked();
            (s.*field.Set)(stored({tick[0], tick[1], tick[2]}, (s.*field.Get)()));
          }};
}

// QSpinBox keeps a value within its range: with a range of 1 to 10, a field of 50 shows as 10, and
// the next store writes 10.
TSettingsRow SpinRow(const char* control, TField<int32_t> field) {
  return {control, [field](QWidget& c, const TMySettings& s) { static_cast<QSpinBox&>(c).setValue((s.*field.Get)()); },
          [field](QWidget& c, TMySettings& s) { (s.*field.Set)(static_cast<QSpinBox&>(c).value()); }};
}

} // namespace tvx::settings
