// The fiscal receipt window's print without widgets: the print with its checks in their order,
// through the prompter, the device asked under the progress window of an exchange.
#pragma once

#include "features/fiscal/rules/fiscal_receipt_rules.h"

class TFiscalDeviceHandler;

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::fiscalwindows {

// What the print asks of the window.
class IReceiptPrintHost {
public:
  virtual ~IReceiptPrintHost() = default;
  // The controls into the receipt and its strict checks, as before an output.
  virtual bool ValidateForPrint() = 0;
  // The printed receipt is stored (and the storage file written); false, or an exception, when
  // it could not be.
  virtual bool StorePrinted() = 0;
};

enum class TPrintOutcome {
  NotAsked,  // printed before, or the user said No, or the receipt failed its checks
  NoDevice,  // no fiscal device is selected
  Refused,   // a check of the device or the receipt refused it; nothing printed
  Failed,    // the device did not print it
  Printed,   // printed and stored
  NotStored, // printed, but storing it failed
};

// The print: the question, the window's checks, the device's checks in their order, the print,
// the store; the device disconnected on every way out after the device was chosen.
TPrintOutcome PrintReceipt(Qmdataspace::TFiscalReceipt& receipt, TFiscalDeviceHandler* handler, IReceiptPrintHost& host,
                           tvx::IPrompter& prompter);

} // namespace tvx::fiscalwindows
