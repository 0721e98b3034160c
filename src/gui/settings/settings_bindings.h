// The control-to-field pairs of a settings page as one table: each row names a control of the
// page and how it shows its settings fields and gives them back; the page's LoadSettings and
// StoreSettings run the table in its order.
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class TMySettings;

namespace tvx::settings {

// A settings field by its getter and setter.
template <class T>
struct TField {
  const T& (TMySettings::*Get)() const;
  void (TMySettings::*Set)(T);
};
template <class T>
constexpr TField<T> Field(const T& (TMySettings::*get)() const, void (TMySettings::*set)(T)) {
  return {get, set};
}

struct TSettingsRow {
  const char* Control; // the control's name on the page
  std::function<void(QWidget& control, const TMySettings& settings)> Load;
  std::function<void(QWidget& control, TMySettings& settings)> Store;
};
using TSettingsTable = std::vector<TSettingsRow>;

// Each row's control (found by name below the page) from the settings, and back; a control the
// page does not hold is a programming error and raises.
void LoadRows(const QWidget& page, const TSettingsTable& table, const TMySettings& settings);
void StoreRows(const QWidget& page, const TSettingsTable& table, TMySettings& settings);

// A check box's tick.
TSettingsRow CheckRow(const char* control, TField<bool> field);
// A check box ticked while the bit of the field is set.
TSettingsRow BitRow(const char* control, TField<int32_t> field, int32_t bit);
// A line edit's text, stored trimmed or as typed.
enum class TTrim : uint8_t { Trimmed, AsTyped };
TSettingsRow TextRow(const char* control, TField<std::string> field, TTrim trim);
// An editable combo box's text, stored trimmed.
TSettingsRow ComboTextRow(const char* control, TField<std::string> field);
// A spin box's position.
TSettingsRow SpinRow(const char* control, TField<int32_t> field);

// Radio buttons below the row's control (a group box) standing for the values of an option:
// `ticks` gives the buttons an option ticks (none: every button unticked), `stored` the option
// of the ticked ones (none ticked: the stored option stays). A null name: no such button.
struct TOptionTicks {
  bool First = false;
  bool Second = false;
  bool Third = false;
};
using TOptionButtons = std::array<const char*, 3>;
TSettingsRow OptionRow(const char* group, TOptionButtons buttons, TOptionTicks (*ticks)(int32_t),
                       int32_t (*stored)(const TOptionTicks&, int32_t), TField<int32_t> field);

// A choice frame's value through the frame's own operations.
template <class TFrame, class TValue, class TStored>
TSettingsRow FrameRow(const char* control, TValue (TFrame::*get)() const, void (TFrame::*set)(TValue),
                      TField<TStored> field) {
  return {control,
          [set, field](QWidget& c, const TMySettings& s) {
            (static_cast<TFrame&>(c).*set)(static_cast<TValue>((s.*field.Get)()));
          },
          [get, field](QWidget& c, TMySettings& s) {
            (s.*field.Set)(static_cast<TStored>((static_cast<TFrame&>(c).*get)()));
          }};
}

} // namespace tvx::settings
