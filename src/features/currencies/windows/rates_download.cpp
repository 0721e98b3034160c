// The exchange-rate download under its progress window.
#include "features/currencies/windows/rates_download.h"

#include "core/base/text_lookup.h"
#include "features/currencies/rules/exchange_rate_logic.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/window_catalog.h"

#include <QCoreApplication>
#include <QThread>

TCurrExchngRatesUpdateWnd::TCurrExchngRatesUpdateWnd(QWidget* owner) : TProgressWnd(owner) {
  tvx::kit::SetFormDesign(this, "CurrExchngRatesUpdateWnd");
}

namespace tvx::currencies {

namespace {

TRatesDownload*& CurrentDownload() {
  static TRatesDownload* current = nullptr;
  return current;
}

TProgressWnd& DownloadWindow() {
  if (auto* window = tvx::kit::CatalogWindowAs<TProgressWnd>("TCurrExchngRatesUpdateWnd")) return *window;
  static TProgressWnd* own = new TCurrExchngRatesUpdateWnd();
  return *own;
}

bool OnGuiThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return application && QThread::currentThread() == application->thread();
}

} // namespace

TRatesDownload::TRatesDownload(QWidget* owner)
    : FOuter(CurrentDownload()), FWindow(FOuter ? FOuter->FWindow : &DownloadWindow()),
      FWait(tvx::rates::kRatesWaitPort, [this] { return Wait(); }) {
  if (!FOuter) {
    FPopup = std::make_unique<TPopupParent>(FWindow, owner);
    FWindow->Reset();
    FWindow->SetText(GTL_LngStr(kRatesUpdateSection, "LMessage"));
    // Only the abort button takes input while the bank's server is asked: nothing else can start
    // meanwhile, no second request of the server among it.
    FWindow->setWindowModality(Qt::ApplicationModal);
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
    QCoreApplication::processEvents();
  }
  CurrentDownload() = this;
}

TRatesDownload::~TRatesDownload() {
  CurrentDownload() = FOuter;
  HideWindow();
}

void TRatesDownload::HideWindow() {
  if (FOuter || !FPopup) return;
  FWindow->hide();
  FWindow->setWindowModality(Qt::NonModal);
  FPopup.reset();
}

tvx::IPrompter& TRatesDownload::Telling(tvx::IPrompter& prompter) {
  FTelling.Prompter = &prompter;
  return FTelling;
}

bool TRatesDownload::TTelling::Show(tvx::TPromptKind kind, const std::string& section, const std::string& key,
                                    const std::vector<std::string>& args, bool defaultNo) {
  FDownload.HideWindow();
  return Prompter->Show(kind, section, key, args, defaultNo);
}

TRatesDownload* TRatesDownload::Current() { return CurrentDownload(); }

bool TRatesDownload::Wait() {
  if (!OnGuiThread()) return true;
  if (FWindow->Aborted) return false;
  QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(tvx::rates::kRatesWaitSlice.count()));
  return !FWindow->Aborted;
}

} // namespace tvx::currencies
