// How the lists read their rows of the stored objects, one reading per family of selects. The
// executor's lists read the stored objects in place (InPlaceListReadings); a select run with other
// readings (ExecuteSelectWith) answers from the same parameters, periods, tables and columns.
#pragma once

#include "core/queries/customer_selects.h"
#include "core/queries/fiscal_receipt_selects.h"
#include "core/queries/inventory_selects.h"
#include "core/queries/invoice_list_columns.h"
#include "core/queries/note_selects.h"
#include "core/queries/payment_document_selects.h"
#include "core/queries/product_selects.h"
#include "core/queries/sales_register_select.h"
#include "core/queries/vindication_selects.h"

namespace Queries {

class TCsvRowWriter;
struct TCsvRow;

// How a CSV list reads its table (core/queries/csv_document_rows.h): the rows of every stored document
// of the table in the period (parameters 0 and 1) that passes the filter, written by `writer`,
// `prepare` (when given) run on each document's row before its rows are written.
using TCsvDocumentsReading = void (*)(TSelectContext& context, TObjectType documentType, const TDataPartFilter& filter,
                                      TCsvRowWriter& writer, const std::function<void(TCsvRow& row)>& prepare);

struct TListReadings {
  TListedDocumentsReading ListedDocuments;
  TNotesReading<Qmdataspace::TInterestNoteRecord> InterestNotes;
  TNotesReading<Qmdataspace::TAccountingNoteRecord> AccountingNotes;
  TRemindersReading Reminders;
  TFiscalReceiptsReading FiscalReceipts;
  TRegisterReading RegisterDocuments;
  TInventoryDocumentsReading InventoryDocuments;
  TStockQuantitiesReading StockQuantities;
  TStockEventsReading StockEvents;
  TCustomersReading Customers;
  TPaymentDocumentsReading PaymentDocuments;
  TCsvDocumentsReading CsvDocuments;
};

} // namespace Queries
