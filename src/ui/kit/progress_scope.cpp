// The wait under a progress window and the nesting of waits.
#include "ui/kit/progress_scope.h"

#include "ui/kit/popup_parent.h"
#include "ui/kit/progress_wnd.h"

#include <QCoreApplication>
#include <QThread>

namespace tvx::kit {

namespace {

TProgressScope*& CurrentScope() {
  static TProgressScope* current = nullptr;
  return current;
}

} // namespace

// A nested scope borrows the outer scope's window and ignores its own window, text and owner;
// FWindow's initialiser reads FOuter, so FOuter has to be initialised first.
TProgressScope::TProgressScope(TProgressWnd& window, const std::string& text, QWidget* owner)
    : FOuter(CurrentScope()), FWindow(FOuter ? FOuter->FWindow : &window) {
  if (!FOuter) {
    FPopup = std::make_unique<TPopupParent>(FWindow, owner);
    FWindow->Reset();
    FWindow->SetText(text);
    // Only the abort button takes input meanwhile: nothing else can start during the wait.
    FWindow->setWindowModality(Qt::ApplicationModal);
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
    // Lets the window appear before the caller's work holds up the event loop.
    QCoreApplication::processEvents();
  }
  CurrentScope() = this;
}

TProgressScope::~TProgressScope() {
  Hide();
  // Scopes must end in the reverse order of their making, or this would bring back the wrong one.
  CurrentScope() = FOuter;
}

TProgressScope* TProgressScope::Current() { return CurrentScope(); }

bool TProgressScope::Aborted() const { return FWindow->Aborted; }

void TProgressScope::Hide() {
  // FPopup is set only by the outermost scope, so a nested scope's Hide, or a second one, does
  // nothing.
  if (!FPopup) return;
  FWindow->hide();
  FWindow->setWindowModality(Qt::NonModal);
  FPopup.reset();
}

bool TProgressScope::OnGuiThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application && QThread::currentThread() == application->thread();
}

bool TProgressScope::Wait(std::chrono::milliseconds slice) {
  if (FWindow->Aborted) return false;
  // The slice is an upper limit, not a sleep; an abort clicked here shows in the second check.
  QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(slice.count()));
  return !FWindow->Aborted;
}

} // namespace tvx::kit
