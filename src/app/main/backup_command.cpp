// The local backup command of the main window.
#include "app/main/backup_command.h"

#include "app/companies/companies_ports.h"
#include "app/main/main_wnd.h"
#include "app/main/startup.h"
#include "core/base/application.h"
#include "core/base/settings.h"
#include "features/backup/rules/online_backup.h"
#include "features/backup/windows/backup_wnd.h"
#include "features/backup/windows/online_backup_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/window_catalog.h"

#include <optional>

namespace {

// What the command undoes when the window closed, in this order: the pop-up parent cleared, the
// status bar brought up to date, the events unbound.
class TBackupShowing {
public:
  // The handlers hold the main window by reference, so it must outlive this object, whose
  // destructor takes them off again. They are bound before the window is shown, so that no restore
  // can run without them.
  TBackupShowing(tvx::backup::TBackupWnd& window, TQM280XAR17& main) : FWindow(window), FMain(main) {
    FWindow.SetOnBeforeRestore([&main] { main.BeforeBackupRestore(); });
    FWindow.SetOnAfterRestore([&main] { main.AfterBackupRestore(); });
    FParent.emplace(&window, &main);
  }
  ~TBackupShowing() {
    // FParent is optional so that it can be ended here, first; as a plain member it would be
    // destroyed only after this body, behind the status bar update.
    FParent.reset();
    FMain.UpdateStatusBar();
    FWindow.SetOnBeforeRestore({});
    FWindow.SetOnAfterRestore({});
  }
  // A copy would run the undoing a second time and could unbind the handlers while the window is
  // still open.
  TBackupShowing(const TBackupShowing&) = delete;
  TBackupShowing& operator=(const TBackupShowing&) = delete;

private:
  tvx::backup::TBackupWnd& FWindow;
  TQM280XAR17& FMain;
  std::optional<TPopupParent> FParent;
};

// The same for the online backup window and the model's events.
class TOnlineBackupShowing {
public:
  explicit TOnlineBackupShowing(tvx::backup::TOnlineBackupWnd& window, TQM280XAR17& main) : FMain(main) {
    // The restore events belong to the shared model, not to the window, so they must be cleared at
    // the end or they would keep pointing at this main window.
    tvx::backup::TOnlineBackup& model = tvx::backup::OnlineBackup();
    model.FOnBeforeRestore = [&main](tvx::backup::TOnlineBackup&, tvx::backup::TRemoteArchive& archive) {
      main.BeforeOnlineRestore(archive.FFileType);
    };
    model.FOnAfterRestore = [&main](tvx::backup::TOnlineBackup&, tvx::backup::TRemoteArchive& archive) {
      main.AfterOnlineRestore(archive.FFileType);
    };
    FParent.emplace(&window, &main);
  }
  ~TOnlineBackupShowing() {
    FParent.reset();
    FMain.UpdateStatusBar();
    tvx::backup::TOnlineBackup& model = tvx::backup::OnlineBackup();
    model.FOnBeforeRestore = nullptr;
    model.FOnAfterRestore = nullptr;
    // Read again after closing, so that a GUI language changed while the window was open reaches
    // the model.
    model.FLanguage = Settings().GUILanguage();
  }
  TOnlineBackupShowing(const TOnlineBackupShowing&) = delete;
  TOnlineBackupShowing& operator=(const TOnlineBackupShowing&) = delete;

private:
  TQM280XAR17& FMain;
  std::optional<TPopupParent> FParent;
};

} // namespace

// Copies the settings into the shared model. Later changes to the settings do not follow by
// themselves, so this has to run again after them.
void ConfigureOnlineBackup() {
  tvx::backup::TOnlineBackup& model = tvx::backup::OnlineBackup();
  const TMySettings& settings = Settings();
  model.FServiceURL = tvx::backup::OnlineBackupEndpoint(settings.OnlineBackupServiceAddress());
  model.FLogin = settings.OnlineBackupLogin();
  model.FClientVersion = MyApp().VersionSign();
  model.FLanguage = settings.GUILanguage();
}

void ShowOnlineBackupWindow(TQM280XAR17& main) {
  auto* window = tvx::kit::CatalogWindowAs<tvx::backup::TOnlineBackupWnd>("TOnlineBackupWnd");
  if (!window) return;
  // Declared before ShowModal so that its destructor undoes the bindings on return, even when an
  // exception leaves the function.
  TOnlineBackupShowing showing(*window, main);
  window->ShowModal();
}

void ShowBackupWindow(TQM280XAR17& main) {
  auto* window = tvx::kit::CatalogWindowAs<tvx::backup::TBackupWnd>("TBackupWnd");
  if (!window) return;
  TBackupShowing showing(*window, main);
  window->ShowModal();
}

void InstallBackupCommand() {
  TQM280XAR17::SetCommandHandler("ABackup", [] {
    // MainWnd is tested when the command runs, not when it is installed, so installing may come
    // before the main window exists.
    if (MainWnd) ShowBackupWindow(*MainWnd);
  });
  TQM280XAR17::SetCommandHandler("AOnlineBackup", [] {
    if (MainWnd) ShowOnlineBackupWindow(*MainWnd);
  });
  // Lets the companies code query and end the online session through a port, without including the
  // backup feature.
  tvx::Ports().Provide<tvx::companies::TOnlineBackupSession>(
      tvx::companies::kOnlineBackupSessionPort,
      {[] { return tvx::backup::OnlineBackup().IsLoggedIn(); }, [] { tvx::backup::OnlineBackup().Logout(); }});
  // The address and login come from the current settings, so they are copied anew for each company
  // opened, whatever the flag says.
  StartupHooks().CompanyOpened.push_back([](bool) { ConfigureOnlineBackup(); });
}
