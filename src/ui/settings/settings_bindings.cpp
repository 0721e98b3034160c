// The settings bindings of the settings pages' rows.
#include "ui/settings/settings_bindings.h"

#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/base/settings.h"
#include "core/basics/exceptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

namespace tvx::settings {

namespace {

// The button of the option in the group of the first, which raises when the group lacks it (a
// programming error).
QRadioButton* ButtonOf(const QWidget& first, const char* name) {
  if (!name) return nullptr;
  // The buttons are looked up below the first one's parent, nested children included, so an
  // option's name must be unique there.
  auto* button = first.parentWidget()->findChild<QRadioButton*>(QString::fromLatin1(name));
  if (!button) throw Exception(std::string("The settings page has no option button ") + name + ".");
  return button;
}

} // namespace

TSettingBinding CheckSetting(TField<bool> field) {
  // The cast is unchecked, here and in the other bindings: the row's control must really be of the
  // widget class its binding names. The field is captured by value because the lambdas run long
  // after this call returns.
  return {[field](QWidget& c, const TMySettings& s) { static_cast<QCheckBox&>(c).setChecked((s.*field.Get)()); },
          [field](QWidget& c, TMySettings& s) { (s.*field.Set)(static_cast<QCheckBox&>(c).isChecked()); }};
}

TSettingBinding BitSetting(TField<int32_t> field, int32_t bit) {
  return {[field, bit](QWidget& c, const TMySettings& s) {
            static_cast<QCheckBox&>(c).setChecked(((s.*field.Get)() & bit) != 0);
          },
          [field, bit](QWidget& c, TMySettings& s) {
            // The other bits are read from the settings at store time, so several check boxes can
            // share one field and store in turn. With the field at 6 and bit 2, others is 4:
            // ticked stores 6, unticked stores 4.
            const int32_t others = (s.*field.Get)() & ~bit;
            (s.*field.Set)(others | (static_cast<QCheckBox&>(c).isChecked() ? bit : 0));
          }};
}

TSettingBinding TextSetting(TField<std::string> field, TTrim trim) {
  return {[field](QWidget& c, const TMySettings& s) {
            static_cast<QLineEdit&>(c).setText(QString::fromStdString((s.*field.Get)()));
          },
          [field, trim](QWidget& c, TMySettings& s) {
            const QString text = static_cast<QLineEdit&>(c).text();
            (s.*field.Set)((trim == TTrim::Trimmed ? text.trimmed() : text).toStdString());
          }};
}

TSettingBinding ComboTextSetting(TField<std::string> field) {
  return {[field](QWidget& c, const TMySettings& s) {
            auto& combo = static_cast<QComboBox&>(c);
            // Dropping the selection first lets the edit show a text that is not in the list. The
            // order matters, as deselecting an item afterwards would clear the edit text again.
            combo.setCurrentIndex(-1);
            combo.setEditText(QString::fromStdString((s.*field.Get)()));
          },
          [field](QWidget& c, TMySettings& s) {
            (s.*field.Set)(static_cast<QComboBox&>(c).currentText().trimmed().toStdString());
          }};
}

TSettingBinding OptionSetting(TOptionButtons buttons, TOptionTicks (*ticks)(int32_t),
                              int32_t (*stored)(const TOptionTicks&, int32_t), TField<int32_t> field) {
  return {[buttons, ticks, field](QWidget& c, const TMySettings& s) {
            const TOptionTicks shown = ticks((s.*field.Get)());
            const bool tick[3] = {shown.First, shown.Second, shown.Third};
            // Qt ignores setChecked(false) on the checked button of an exclusive group, so showing
            // no tick at all needs the exclusion off. When one option is ticked the exclusion
            // stays on: going from the first to the second, unticking the first does nothing, and
            // ticking the second then clears it.
            const bool none = !shown.First && !shown.Second && !shown.Third;
            for (std::size_t i = 0; i < buttons.size(); ++i) {
              QRadioButton* button = ButtonOf(c, buttons[i]);
              if (!button) continue;
              // An option without a button unticks them all, so that a store keeps it.
              button->setAutoExclusive(!none);
              button->setChecked(tick[i]);
              // Switched back on so that the user's clicks again leave one button ticked.
              button->setAutoExclusive(true);
            }
          },
          [buttons, stored, field](QWidget& c, TMySettings& s) {
            // An option without a button stays false here. The current field value goes to
            // `stored` along with the ticks, which lets it answer with that value when nothing is
            // ticked.
            bool tick[3] = {false, false, false};
            for (std::size_t i = 0; i < buttons.size(); ++i)
              if (QRadioButton* button = ButtonOf(c, buttons[i])) tick[i] = button->isChecked();
            (s.*field.Set)(stored({tick[0], tick[1], tick[2]}, (s.*field.Get)()));
          }};
}

TSettingBinding SpinSetting(TField<int32_t> field) {
  // QSpinBox clamps setValue to its range, so that range must cover the field's values for a load
  // and store to give back the same number.
  return {[field](QWidget& c, const TMySettings& s) { static_cast<QSpinBox&>(c).setValue((s.*field.Get)()); },
          [field](QWidget& c, TMySettings& s) { (s.*field.Set)(static_cast<QSpinBox&>(c).value()); }};
}

TSettingBinding PercentSetting(TField<double> field, TNumberKind kind) {
  return {[field](QWidget& c, const TMySettings& s) {
            static_cast<QLineEdit&>(c).setText(QString::fromStdString(PercentToStr((s.*field.Get)())));
          },
          [field, kind](QWidget& c, TMySettings& s) {
            const std::string typed = static_cast<QLineEdit&>(c).text().toStdString();
            // Text that yields no number leaves the field as it was. Otherwise the percent is
            // rounded before it becomes a fraction: 12.5 is stored as 0.125, and 33.33333 becomes
            // 33.3333 and then 0.333333.
            if (const std::optional<double> percent = TypedNumberOf(kind, typed))
              (s.*field.Set)(RoundToDecimals(*percent, 4) * 0.01);
          },
          kind};
}

TSettingBinding BothSettings(TSettingBinding first, TSettingBinding second) {
  return {[first, second](QWidget& c, const TMySettings& s) {
            // Both bindings get the same control, so its class must suit both, and where they set
            // the same property the second one's value is what shows.
            first.Load(c, s);
            second.Load(c, s);
          },
          [first, second](QWidget& c, TMySettings& s) {
            // The second store sees the settings as the first has already changed them.
            first.Store(c, s);
            second.Store(c, s);
          }};
}

} // namespace tvx::settings
