// TDeviceExchange: one exchange with a fiscal device as the user sees it. While it lives the kit's
// progress window stands application-modal over the program with its abort button, and the
// device's waits (through the channels' exchange wait) keep the program painting and end at once
// when the user aborts. Exchanges nest: an inner one shares the outer one's window and abort.
#pragma once

#include "core/fiscalprinter/transport.h"
#include "ui/kit/progress_scope.h"

#include <memory>
#include <string>

class QWidget;
class TFiscalDeviceHandler;
class TProgressWnd;

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::fiscalwindows {

class TDeviceExchange {
public:
  // Shows the progress window over the owner's window (none: centred on the desktop).
  explicit TDeviceExchange(QWidget* owner = nullptr);
  ~TDeviceExchange();
  TDeviceExchange(const TDeviceExchange&) = delete;
  TDeviceExchange& operator=(const TDeviceExchange&) = delete;

  // The user pressed the abort button during this exchange (or the outer one).
  bool Aborted() const;
  // The window shown; the outer exchange's for an inner one.
  TProgressWnd& Window() const { return FScope.Window(); }

  // The exchange that runs now, innermost; null between exchanges.
  static TDeviceExchange* Current();
  // One slice of a device's wait: the events run; false once the user aborted.
  bool Wait();

private:
  TDeviceExchange* FOuter;
  tvx::kit::TProgressScope FScope;
};

// The channels' exchange wait over the current exchange: outside one, or off the GUI thread, it
// lets nothing run and never aborts. The module provides it under kExchangeWaitPort.
tvx::fiscalprinter::TExchangeWait DeviceExchangeWait();

// The handler's Initialize after its setup window's OK, under an exchange; a failure the user did
// not abort is told through the prompter as the communication test tells it.
bool InitializeAfterSetup(TFiscalDeviceHandler& handler, tvx::IPrompter& prompter);

// The error box of a failed Initialize or Connect. The serial port's texts stand as they are; a
// handler on TCP/IP names its host and port and gives the device's message.
void ReportInitializeFailure(TFiscalDeviceHandler& handler, tvx::IPrompter& prompter);
void ReportConnectFailure(TFiscalDeviceHandler& handler, tvx::IPrompter& prompter);

} // namespace tvx::fiscalwindows
