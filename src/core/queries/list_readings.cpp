// The lists' reading of the stored objects in place.
#include "core/queries/list_readings.h"

#include "core/queries/csv_document_rows.h"

namespace Queries {

// Hands out one table of functions that read the stored objects in place, one function for each
// family of lists. The table is static and constant, so callers get the same object on each call
// and may keep the reference.
const TListReadings& InPlaceListReadings() {
  static constexpr TListReadings readings{
      .ListedDocuments = ListStoredDocuments,
      .InterestNotes = ListStoredInterestNotes,
      .AccountingNotes = ListStoredAccountingNotes,
      .Reminders = ListStoredReminders,
      .FiscalReceipts = ListStoredFiscalReceipts,
      .RegisterDocuments = ListStoredRegisterDocuments,
      .InventoryDocuments = ListStoredInventoryDocuments,
      .StockQuantities = StoredStockQuantities,
      .StockEvents = ForStoredStockEvents,
      .Customers = StoredCustomerRows,
      .PaymentDocuments = ListStoredPaymentDocuments,
      .CsvDocuments = WriteStoredCsvRows,
  };
  return readings;
}

} // namespace Queries
