// TCurrExchngRatesUpdateWnd, the progress window of an exchange-rate download, and TRatesDownload,
// the scope a download runs in as the user sees it: while it lives the window stands
// application-modal over the program with its abort button, showing what the download waits for
// and for how long, and the download's waits (through the rates layer's wait) keep the program
// painting and end at once when the user aborts. A download is a wait of the kit's
// (TProgressScope), which nests it: a download inside another wait shares that wait's window and
// abort.
#pragma once

#include "core/base/prompter.h"
#include "core/basics/port_registry.h"
#include "core/rates/rates_http.h"
#include "ui/kit/progress_scope.h"
#include "ui/kit/progress_wnd.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;

class TCurrExchngRatesUpdateWnd : public TProgressWnd {
  Q_OBJECT

public:
  explicit TCurrExchngRatesUpdateWnd(QWidget* owner = nullptr);
  // The status wraps, and the window grows to show it whole (the server's name and the seconds of
  // the longest wait's line among it).
  void SetText(const std::string& text) override;
};

namespace tvx::currencies {

class TRatesDownload : public tvx::kit::TProgressScope {
public:
  // Shows the progress window over the owner's window (none: centred on the desktop).
  explicit TRatesDownload(QWidget* owner = nullptr);

  // The download that runs now, the innermost wait; null between downloads and while the
  // innermost wait is another kind's.
  static TRatesDownload* Current();
  // What tells the download's outcome: `prompter`, before whose first message the progress
  // window goes away.
  tvx::IPrompter& Telling(tvx::IPrompter& prompter);

private:
  class TTelling : public tvx::IPrompter {
  public:
    explicit TTelling(TRatesDownload& download) : FDownload(download) {}
    bool Show(tvx::TPromptKind kind, const std::string& section, const std::string& key,
              const std::vector<std::string>& args, bool defaultNo) override;
    tvx::IPrompter* Prompter = nullptr;

  private:
    TRatesDownload& FDownload;
  };
  // One slice of the download's wait: the window shows what is waited for and for how long, and the
  // events run; false once the user aborted. Off the GUI thread it lets nothing run and never
  // aborts.
  bool Wait(const tvx::rates::TWaitState& state);

  TTelling FTelling{*this};
  std::string FShown; // the window's text as this download last set it
  tvx::TScopedPort<tvx::rates::TRatesWait> FWait;
};

} // namespace tvx::currencies
