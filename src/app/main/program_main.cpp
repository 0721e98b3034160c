// The program's run: the start-up sequence, the main window and the shared windows, the texts of
// the GUI language, the saved view, the message loop.
#include "app/main/program_main.h"

#include "app/main/main_wnd.h"
#include "app/main/program_windows.h"
#include "app/main/startup.h"
#include "core/base/application.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "ui/kit/about_wnd.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/guarded_application.h"
#include "ui/kit/message_boxes.h"
#include "ui/lists/base/xdi.h"

#include <QApplication>

#include <exception>
#include <memory>

namespace {

// The splash window, made when the sequence first sets its label.
std::unique_ptr<TSplashWnd>& Splash() {
  static std::unique_ptr<TSplashWnd> splash;
  return splash;
}

void SetSplashLabel(const std::string& text) {
  if (!Splash()) {
    Splash() = std::make_unique<TSplashWnd>();
    Splash()->show();
  }
  Splash()->SetLabel(text);
}

// The windows made so far, on a run that ends before its message loop: they go before the
// application object does, never at the process's exit.
void FreeEarlyWindows() {
  Splash().reset();
  StartupHooks().SplashLabel = nullptr;
  FreeProgramWindows();
}

int Run() {
  std::unique_ptr<TQM280XAR17> mainWindow = StartProgram();
  if (!mainWindow) return 0;
  mainWindow->show();
  QApplication::exec();
  StopProgram(mainWindow);
  return 0;
}

} // namespace

std::unique_ptr<TQM280XAR17> StartProgram() {
  try {
    InstallProgramWindows();
    StartupHooks().SplashLabel = SetSplashLabel;
    if (InitializeApplication(/*atProgramStart=*/true) != TStartupResult::Ready) {
      FreeEarlyWindows();
      return nullptr;
    }
    SetSplashLabel(GTL_LngStr("INIT", "InitializingGUI"));
    auto mainWindow = std::make_unique<TQM280XAR17>();
    CreateProgramWindows();
    tvx::kit::UpdateAllFormTexts();
    Splash().reset();
    StartupHooks().SplashLabel = nullptr;
    XDI().SetMode(static_cast<int8_t>(Settings().View()));
    return mainWindow;
  } catch (...) {
    FreeEarlyWindows();
    throw;
  }
}

void StopProgram(std::unique_ptr<TQM280XAR17>& mainWindow) {
  XDI().DestroyAll();
  mainWindow.reset();
  FreeProgramWindows();
}

int RunProgram(int argc, char** argv) {
  tvx::kit::TGuardedApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromStdString(MyApp().Title()));
  // The desktop matches the windows to the installed menu entry (tarvenix.desktop) and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("tarvenix"));
  try {
    return Run();
  } catch (const std::exception& e) {
    FreeEarlyWindows();
    ErrorMsg(e.what());
  } catch (...) {
    FreeEarlyWindows();
    ErrorMsg(std::string());
  }
  return 0;
}
