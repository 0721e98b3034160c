// The base of the settings pages.
#include "ui/settings/settings_page.h"

#include "core/base/settings.h"
#include "ui/kit/form_builder.h"

TAppSettingsFrame::TAppSettingsFrame(QWidget* owner) : TBaseForm(owner) {
  SetBorderStyle(TBorderStyle::bsNone);
  // A page lies inside the window: a child widget, not a window of its own.
  setWindowFlags(Qt::Widget);
}

void TAppSettingsFrame::BuildPage(const std::vector<tvx::kit::TFormGroup>& groups) {
  FTable.Build(*this, groups, /*foot=*/nullptr, {tvx::kit::kDialogMargin, /*Packed=*/true});
}

void TTableSettingsPage::LoadSettings(TMySettings*) {
  FTable.LoadSettings(Settings());
  UpdateControls();
}

void TTableSettingsPage::StoreSettings(TMySettings*) { FTable.StoreSettings(Settings()); }

void TAppSettingsFrame::OnShellLoaded() {
  TBaseForm::OnShellLoaded();
  for (QWidget* p = parentWidget(); p; p = p->parentWidget())
    if (auto* window = dynamic_cast<ISettingsPagesHost*>(p)) {
      window->RenewPageCaptions();
      return;
    }
}
