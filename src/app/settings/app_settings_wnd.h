// TAppSettingsWnd: the program's settings window, its pages made from one table in list order.
// OK stores every page, switches the GUI language when it changed and writes the settings file.
#pragma once

#include "app/settings/app_settings_wnd_base.h"
#include "basics/entry_tables.h"

#include <span>

// One page of the window: the page's class, its single-instance variable (also the page's name
// and the key of its caption), and how it is made. A row whose page is not built has no maker and
// is left out of the window.
struct TSettingsPageRow {
  const char* ClassName;
  const char* Variable;
  TAppSettingsFrame* (*Make)(QWidget* owner);
};
// The window's pages in list order, as the modules added them (services.Add(kSettingsPages, row)).
inline constexpr tvx::TEntryKey<TSettingsPageRow> kSettingsPages{"SettingsPages"};

class TAppSettingsWnd : public TAppSettingsWndBase {
  Q_OBJECT

public:
  explicit TAppSettingsWnd(QWidget* owner = nullptr);
  ~TAppSettingsWnd() override;

  void CreatePages() override;
  void AcceptSettings() override;
  // The page made from the row of that class; null when the window has none.
  TAppSettingsFrame* PageOfClass(const char* className) const;
};

namespace tvx::settings {

// Where the settings window opens.
enum class TSettingsStart : uint8_t { FirstPage, Localization };

// Shows the catalog's settings window modally above parent on the page; its modal result
// (mrCancel when the window is not registered).
int ShowAppSettings(TSettingsStart start, QWidget* parent);

// Registers the settings window in the window catalog.
void RegisterSettingsWindows();
// The settings' own pages in list order, which the settings module adds.
std::span<const TSettingsPageRow> SettingsPageRows();

} // namespace tvx::settings
