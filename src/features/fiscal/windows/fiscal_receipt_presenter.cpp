// The fiscal receipt window's print flow.
#include "features/fiscal/windows/fiscal_receipt_presenter.h"

#include "core/base/fiscal_registry.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/fiscal_receipt.h"
#include "features/fiscal/windows/device_exchange.h"
#include "ui/kit/prompter.h"

#include <string>

namespace tvx::fiscalwindows {

using namespace Qmdataspace;

namespace {

// Disconnects the device when it is connected, whatever way the print ends.
class TDisconnect {
public:
  explicit TDisconnect(TFiscalDeviceHandler& handler) : FHandler(handler) {}
  ~TDisconnect() {
    if (FHandler.Available() && FHandler.GetConnected()) FHandler.Disconnect();
  }
  TDisconnect(const TDisconnect&) = delete;
  TDisconnect& operator=(const TDisconnect&) = delete;

private:
  TFiscalDeviceHandler& FHandler;
};

} // namespace

TPrintOutcome PrintReceipt(TFiscalReceipt& receipt, TFiscalDeviceHandler* handler, IReceiptPrintHost& host,
                           tvx::IPrompter& prompter) {
  const TFiscalReceiptData* data = receipt.ReceiptData();
  if (!data || data->Printed.Value()) return TPrintOutcome::NotAsked;
  // Without a device the question to print and save has no sense: the refusal comes first and
  // names the window's own button that chooses a device (the main menu is out of reach while the
  // window is shown).
  if (!handler) {
    prompter.Error(kFiscalReceiptSection, "ErrorFiscalDeviceNotConfigured",
                   {GTL_LngStr(kFiscalReceiptSection, "BFiscalDevice")});
    return TPrintOutcome::NoDevice;
  }
  if (!prompter.Ask(kFiscalReceiptSection, "PrintPrompt")) return TPrintOutcome::NotAsked;
  if (!host.ValidateForPrint()) return TPrintOutcome::NotAsked;

  TWaitCursor wait;
  const char* refusal = nullptr;
  // A device that could not be initialized or connected is told as the communication test tells
  // it: on TCP/IP with its host, port and the reason.
  void (*deviceFailure)(TFiscalDeviceHandler&, tvx::IPrompter&) = nullptr;
  bool printed = false;
  bool aborted = false;
  std::string error;
  {
    // The device is asked under the progress window; the boxes come once it is gone.
    TDeviceExchange exchange;
    TDisconnect disconnect(*handler);
    if (!handler->Available())
      refusal = "ErrorFiscalDeviceHandlerNotAvailable";
    else if (!handler->Initialized() && !handler->Initialize())
      deviceFailure = &ReportInitializeFailure;
    else if (!handler->Connect())
      deviceFailure = &ReportConnectFailure;
    else if (!AllProductsFiscal(receipt))
      refusal = "ErrorNonFiscalProducts";
    else if (!HasProducts(receipt))
      refusal = "ErrorNoProducts";
    else if (!receipt.CheckNonZeroValues())
      refusal = "ErrorZeroValues";
    else if (!receipt.CheckTaxRates(*handler))
      refusal = "ErrorInvalidTaxRates";
    if (!refusal && !deviceFailure) printed = receipt.PrintOnFiscalDevice(*handler, error);
    aborted = exchange.Aborted();
  }
  if (refusal || deviceFailure) {
    // Aborted before the receipt went to the device: nothing was printed.
    if (aborted)
      prompter.Error("FISCALDEVICES", "ErrorCommunicationAborted");
    else if (deviceFailure)
      deviceFailure(*handler, prompter);
    else
      prompter.Error(kFiscalReceiptSection, refusal);
    return TPrintOutcome::Refused;
  }
  if (!printed) {
    // Aborted while the receipt went to the device: what it printed is not known.
    if (aborted)
      prompter.Error(kFiscalReceiptSection, "ErrorPrintAborted");
    else
      prompter.Error(kFiscalReceiptSection, "ErrorCannotPrintReceipt", {error});
    return TPrintOutcome::Failed;
  }
  // Printed, though the device reported a failure (its number moved on): the receipt is stored
  // as printed and the device's message shown.
  if (!error.empty()) prompter.Warning(kFiscalReceiptSection, "WarningPrintedWithDeviceError", {error});
  return host.StorePrinted() ? TPrintOutcome::Printed : TPrintOutcome::NotStored;
}

} // namespace tvx::fiscalwindows
