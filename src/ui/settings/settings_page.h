// TAppSettingsFrame, the base of one page of the settings window built from its form groups,
// TTableSettingsPage, a page whose rows bind its controls to the settings, and the row by which a
// module adds its page to the window (services.Add(kSettingsPages, row)).
#pragma once

#include "core/basics/entry_tables.h"
#include "ui/kit/base_form.h"
#include "ui/kit/form_table.h"
#include "ui/settings/settings_bindings.h"

#include <QObject>

#include <vector>

class TMySettings;

// What holds the pages (the settings window): told when a page's texts changed.
class ISettingsPagesHost {
public:
  // Each list item's caption from its page's.
  virtual void RenewPageCaptions() = 0;

protected:
  ~ISettingsPagesHost() = default;
};

// One page: a form without border laid into the window's content panel; its caption (the form's
// title) is shown in the page list and the title strip.
class TAppSettingsFrame : public TBaseForm {
  Q_OBJECT

public:
  explicit TAppSettingsFrame(QWidget* owner = nullptr);

  // False refuses the OK; a page that refuses shows its own message first.
  virtual bool ValidatePage() { return true; }
  // The controls from the settings, and back. The program's pages work on Settings() and ignore
  // the reference.
  virtual void LoadSettings(TMySettings* settings) = 0;
  virtual void StoreSettings(TMySettings* settings) = 0;

  // A page's texts change after its window's: the window's list takes the new caption.
  void OnShellLoaded() override;

protected:
  // Makes the page's groups (a table in static storage) one below the other at the page's
  // margin, kept at the top of the page.
  void BuildPage(const std::vector<tvx::kit::TFormGroup>& groups);

  tvx::kit::TFormTable FTable;
};

// A page whose controls are bound to the settings by the rows of its table.
class TTableSettingsPage : public TAppSettingsFrame {
  Q_OBJECT

public:
  explicit TTableSettingsPage(QWidget* owner = nullptr) : TAppSettingsFrame(owner) {}

  // The rows' settings, then UpdateControls.
  void LoadSettings(TMySettings* settings) override;
  void StoreSettings(TMySettings* settings) override;
  // Brings the dependent controls up to date; nothing in the base.
  virtual void UpdateControls() {}
};

// One page of the settings window: the page's class, its single-instance variable (also the
// page's name and the key of its caption), and how it is made. A row whose page is not built has
// no maker and is left out of the window.
struct TSettingsPageRow {
  const char* ClassName;
  const char* Variable;
  TAppSettingsFrame* (*Make)(QWidget* owner);
};
// The pages the modules added, in the order added; the settings window places them in its own
// order of pages.
inline constexpr tvx::TEntryKey<TSettingsPageRow> kSettingsPages{"SettingsPages"};

namespace tvx::settings {

// A page of class T kept in its variable while it exists.
template <class T, T** Variable>
TAppSettingsFrame* MakePage(QWidget* owner) {
  auto* page = new T(owner);
  *Variable = page;
  QObject::connect(page, &QObject::destroyed, [] { *Variable = nullptr; });
  return page;
}

// The row of a page of class T (a Q_OBJECT class, its class name from its meta object) kept in its
// variable, named `variable`.
template <class T, T** Variable>
TSettingsPageRow PageRow(const char* variable) {
  return {T::staticMetaObject.className(), variable, &MakePage<T, Variable>};
}

} // namespace tvx::settings
