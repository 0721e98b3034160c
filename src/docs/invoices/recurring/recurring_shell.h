// What the recurring invoices ask of the application shell above them (the automatic payment steps of a new document,
// saving the storage file, the document factory's cycle operations, the other lists), as a port the shell fills at
// start-up; tests fill it themselves.
#pragma once

#include "basics/date_time.h"

#include <cstdint>
#include <functional>
#include <string>

class QWidget;
class TBasicDataObject;

namespace Qmdataspace {
class TInvoiceCycle;
class TSaleDocument;
} // namespace Qmdataspace

namespace tvx::recurring {

struct TRecurringShell {
  // The transfer form, the paid mark and the cash slip that the settings add to a new document.
  std::function<void(Qmdataspace::TSaleDocument& document)> AutoPaymentSteps;
  // Writes the storage file, warning the user itself on a failure.
  std::function<bool()> SaveDataFile;
  // Reloads the invoices and payment documents lists open beside the windows.
  std::function<void()> ReloadDocumentLists;
  // Sends a product of a template line to the products dictionary; reloads the products list.
  std::function<void(const TBasicDataObject& product)> AutoSaveProduct;
  std::function<void()> ReloadProductsList;
  // The document factory: a new cycle's kind and template; a stored cycle's copy in its window.
  std::function<bool(Qmdataspace::TInvoiceCycle& cycle, uint32_t kind)> InitCycleTemplate;
  std::function<uint32_t(uint32_t id, QWidget* parent)> CloneInvoiceCycleById;
};

// The port; empty functions until the shell fills them (each does nothing, answering 0 or false).
TRecurringShell& RecurringShell();
void SetRecurringShell(TRecurringShell shell);

} // namespace tvx::recurring
