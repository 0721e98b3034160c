// TAppSettingsWnd: the program's settings window, its pages made from the rows the modules added
// (kSettingsPages: the program's own pages and the features'), placed in the window's order.
// OK stores every page, switches the GUI language when it changed and writes the settings file.
#pragma once

#include "app/settings/app_settings_wnd_base.h"
#include "ui/settings/settings_page.h"

#include <cstdint>
#include <span>

class TAppSettingsWnd : public TAppSettingsWndBase {
  Q_OBJECT

public:
  // What TakeChosenLanguage gives when the GUI language stayed.
  static constexpr int32_t kNoLanguageChange = -1;

  explicit TAppSettingsWnd(QWidget* owner = nullptr);
  ~TAppSettingsWnd() override;

  void CreatePages() override;
  // Stores every page and writes the settings file; a changed GUI language is noted for the
  // window's caller (TakeChosenLanguage), which switches to it once the window has closed.
  void AcceptSettings() override;
  // The page made from the row of that class; null when the window has none.
  TAppSettingsFrame* PageOfClass(const char* className) const;
  // The GUI language code the last OK chose in place of another, forgotten once taken;
  // kNoLanguageChange when the language stayed.
  int32_t TakeChosenLanguage();

private:
  int32_t FChosenLanguage = kNoLanguageChange;
};

namespace tvx::settings {

// Where the settings window opens.
enum class TSettingsStart : uint8_t { FirstPage, Localization };

// Shows the catalog's settings window modally above parent on the page; its modal result
// (mrCancel when the window is not registered). A GUI language its OK changed is switched to from
// the event loop, after this has returned.
int ShowAppSettings(TSettingsStart start, QWidget* parent);
// Loads the GUI language of the code and gives every window and open list its texts; false, with
// nothing changed, for a code that is not a GUI language or a language that does not load.
bool SwitchGuiLanguage(int32_t code);

// Registers the settings window in the window catalog.
void RegisterSettingsWindows();
// The program's own pages, which the settings module adds.
std::span<const TSettingsPageRow> ProgramSettingsPageRows();
// The window's pages in list order, by their variables (TSettingsPageRow::Variable).
std::span<const char* const> SettingsPageOrder();

} // namespace tvx::settings
