// TAppSettingsWnd: the program's settings window, its pages made from the rows the modules added
// (kSettingsPages: the program's own pages and the features'), placed in the window's order.
// OK stores every page, switches the GUI language when it changed and writes the settings file.
#pragma once

#include "app/settings/app_settings_wnd_base.h"
#include "ui/settings/settings_page.h"

#include <span>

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
// The program's own pages, which the settings module adds.
std::span<const TSettingsPageRow> ProgramSettingsPageRows();
// The window's pages in list order, by their variables (TSettingsPageRow::Variable).
std::span<const char* const> SettingsPageOrder();

} // namespace tvx::settings
