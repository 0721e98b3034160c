// The exchange-rate download under its progress window.
#include "features/currencies/windows/rates_download.h"

#include "core/base/text_lookup.h"
#include "features/currencies/rules/exchange_rate_logic.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/window_catalog.h"

#include <QLabel>
#include <QLayout>

// Runs a download's waiting under a progress window the user can abort. TRatesDownload opens the
// progress scope on a shared window and hands its Wait to the rates layer's port. Each slice
// refreshes the text, then the scope says whether to go on. Messages pass through TTelling, which
// hides the window first.
TCurrExchngRatesUpdateWnd::TCurrExchngRatesUpdateWnd(QWidget* owner) : TProgressWnd(owner) {
  tvx::kit::SetFormDesign(this, "CurrExchngRatesUpdateWnd");
  LStatus->setWordWrap(true);
}

void TCurrExchngRatesUpdateWnd::SetText(const std::string& text) {
  TProgressWnd::SetText(text);
  if (!layout()) return;
  // Wrapped text gets taller as it gets longer; the window only grows, so a shorter text keeps the
  // size.
  const int needed = layout()->totalHeightForWidth(width());
  if (needed > height()) resize(width(), needed);
}

namespace tvx::currencies {

namespace {

TProgressWnd& DownloadWindow() {
  if (auto* window = tvx::kit::CatalogWindowAs<TProgressWnd>("TCurrExchngRatesUpdateWnd")) return *window;
  // Made once, when the catalogue has no such window, and kept for later downloads.
  static TProgressWnd* own = tvx::kit::WithFormTexts(new TCurrExchngRatesUpdateWnd());
  return *own;
}

} // namespace

TRatesDownload::TRatesDownload(QWidget* owner)
    : TProgressScope(DownloadWindow(), GTL_LngStr(kRatesUpdateSection, "LMessage"), owner),
      FWait(tvx::rates::kRatesWaitPort, [this](const tvx::rates::TWaitState& state) { return Wait(state); }) {}

tvx::IPrompter& TRatesDownload::Telling(tvx::IPrompter& prompter) {
  FTelling.Prompter = &prompter;
  return FTelling;
}

bool TRatesDownload::TTelling::Show(tvx::TPromptKind kind, const std::string& section, const std::string& key,
                                    const std::vector<std::string>& args, bool defaultNo) {
  FDownload.Hide();
  return Prompter->Show(kind, section, key, args, defaultNo);
}

TRatesDownload* TRatesDownload::Current() { return dynamic_cast<TRatesDownload*>(TProgressScope::Current()); }

bool TRatesDownload::Wait(const tvx::rates::TWaitState& state) {
  if (!tvx::kit::TProgressScope::OnGuiThread()) return true;
  std::string text = GTL_LngStr(kRatesUpdateSection, "LMessage") + "\n" + tvx::rates::WaitProgressText(state);
  // Waits within one second give the same line (12400 ms reads as 12 s), so the window is touched
  // only on a change.
  if (text != FShown) {
    FShown = std::move(text);
    Window().SetText(FShown);
  }
  return TProgressScope::Wait(tvx::rates::kRatesWaitSlice);
}

} // namespace tvx::currencies
