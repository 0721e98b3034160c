// TDeviceExchange: one exchange with a fiscal device as the user sees it. While it lives the kit's
// progress window stands application-modal over the program with its abort button, and the
// device's waits (through the channels' exchange wait) keep the program painting and end at once
// when the user aborts. It is a wait of the kit's (TProgressScope), which nests it: an exchange
// inside another wait shares that wait's window and abort.
#pragma once

#include "core/fiscalprinter/transport.h"
#include "ui/kit/progress_scope.h"

class QWidget;
class TFiscalDeviceHandler;

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::fiscalwindows {

class TDeviceExchange : public tvx::kit::TProgressScope {
public:
  // Shows the progress window over the owner's window (none: centred on the desktop).
  explicit TDeviceExchange(QWidget* owner = nullptr);

  // The exchange that runs now, the innermost wait; null between exchanges and while the innermost
  // wait is another kind's.
  static TDeviceExchange* Current();
  // One slice of a device's wait: the events run; false once the user aborted.
  bool Wait();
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
