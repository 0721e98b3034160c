// The base of the settings pages.
#include "gui/settings/settings_page.h"

#include "base/settings.h"

TAppSettingsFrame::TAppSettingsFrame(QWidget* owner) : TBaseForm(owner) {
  SetBorderStyle(TBorderStyle::bsNone);
  // A page lies inside the window: a child widget, not a window of its own.
  setWindowFlags(Qt::Widget);
}

void TTableSettingsPage::LoadSettings(TMySettings*) {
  tvx::settings::LoadRows(*this, Table(), Settings());
  UpdateControls();
}

void TTableSettingsPage::StoreSettings(TMySettings*) { tvx::settings::StoreRows(*this, Table(), Settings()); }

void TAppSettingsFrame::OnShellLoaded() {
  TBaseForm::OnShellLoaded();
  for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    if (auto* window = dynamic_cast<ISettingsPagesHost*>(p)) {
      window->RenewPageCaptions();
      return;
    }
}
