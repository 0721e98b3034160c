// The local backup command of the main window.
#include "app/main/backup_command.h"

#include "app/main/main_wnd.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/window_catalog.h"
#include "mail/backup/backup_wnd.h"

#include <optional>

namespace {

// What the command undoes when the window closed, in this order: the pop-up parent cleared, the
// status bar brought up to date, the events unbound.
class TBackupShowing {
public:
  TBackupShowing(tvx::backup::TBackupWnd& window, TQM280XAR17& main) : FWindow(window), FMain(main) {
    FWindow.SetOnBeforeRestore([&main] { main.BeforeBackupRestore(); });
    FWindow.SetOnAfterRestore([&main] { main.AfterBackupRestore(); });
    FParent.emplace(&window, &main);
  }
  ~TBackupShowing() {
    FParent.reset();
    FMain.UpdateStatusBar();
    FWindow.SetOnBeforeRestore({});
    FWindow.SetOnAfterRestore({});
  }
  TBackupShowing(const TBackupShowing&) = delete;
  TBackupShowing& operator=(const TBackupShowing&) = delete;

private:
  tvx::backup::TBackupWnd& FWindow;
  TQM280XAR17& FMain;
  std::optional<TPopupParent> FParent;
};

} // namespace

void ShowBackupWindow(TQM280XAR17& main) {
  auto* window = tvx::kit::CatalogWindowAs<tvx::backup::TBackupWnd>("TBackupWnd");
  if (!window) return;
  TBackupShowing showing(*window, main);
  window->ShowModal();
}

void InstallBackupCommand() {
  TQM280XAR17::SetCommandHandler("ABackup", [] {
    if (MainWnd) ShowBackupWindow(*MainWnd);
  });
}
