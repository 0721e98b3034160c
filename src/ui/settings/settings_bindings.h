// How a settings page's controls show their settings fields and give them back: the bindings of
// the rows of the page's form table (tvx::kit::TFormRow::Setting), run in the table's order by the
// page's LoadSettings and StoreSettings.
#pragma once

#include "core/base/option_ticks.h"
#include "ui/kit/form_table.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

class TMySettings;

namespace tvx::settings {

using tvx::kit::TSettingBinding;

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

// A check box's tick.
TSettingBinding CheckSetting(TField<bool> field);
// A check box ticked while the bit of the field is set.
TSettingBinding BitSetting(TField<int32_t> field, int32_t bit);
// A line edit's text, stored trimmed or as typed.
enum class TTrim : uint8_t { Trimmed, AsTyped };
TSettingBinding TextSetting(TField<std::string> field, TTrim trim);
// An editable combo box's text, stored trimmed.
TSettingBinding ComboTextSetting(TField<std::string> field);
// A spin box's position.
TSettingBinding SpinSetting(TField<int32_t> field);
// A line edit's percent of a fraction, stored from its trimmed text; the edit is a percent field.
TSettingBinding PercentSetting(TField<double> field, TNumberKind kind = TNumberKind::Percent);

// The radio buttons of an option, found by name in the group of the row's control (the first of
// them): `ticks` gives the buttons an option ticks (none: every button unticked), `stored` the
// option of the ticked ones (none ticked: the stored option stays). A null name: no such button.
using TOptionButtons = std::array<const char*, 3>;
TSettingBinding OptionSetting(TOptionButtons buttons, TOptionTicks (*ticks)(int32_t),
                              int32_t (*stored)(const TOptionTicks&, int32_t), TField<int32_t> field);

// A choice frame's value through the frame's own operations.
template <class TFrame, class TValue, class TStored>
TSettingBinding FrameSetting(TValue (TFrame::*get)() const, void (TFrame::*set)(TValue), TField<TStored> field) {
  return {[set, field](QWidget& c, const TMySettings& s) {
            (static_cast<TFrame&>(c).*set)(static_cast<TValue>((s.*field.Get)()));
          },
          [get, field](QWidget& c, TMySettings& s) {
            (s.*field.Set)(static_cast<TStored>((static_cast<TFrame&>(c).*get)()));
          }};
}

// Two bindings of one control, each loaded and stored in turn.
TSettingBinding BothSettings(TSettingBinding first, TSettingBinding second);

} // namespace tvx::settings
