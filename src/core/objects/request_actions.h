// The action numbers of requests (key "action") and the numbers of the application's extended
// actions (key "exaction" of action 51). The numbers are sent in requests; they never change.
#pragma once

#include <cstdint>

enum TRequestAction : int32_t {
  raSelectRows = 3,
  raStoreNewObject = 4,
  raUpdateObject = 5,
  raFetchObject = 6,
  raUnlockObject = 7,
  raDeleteObjects = 8,
  raIsObjectLocked = 10,
  raObjectExists = 11,
  raCountObjects = 14,
  raImportCsv = 15,
  raKeyColumns = 16,
  raCsvCapabilities = 21, // sent by the CSV exchange; the server has no handler for it
  raExtendedAction = 51,
};

enum TExtendedAction : int32_t {
  eaNextSerialNumber = 1,
  eaLastSerialNumber = 2,
  eaRestoreCurrencies = 3,
  eaUpdateExchangeRates = 4,
  eaSerialNumberInUse = 5,
  eaDeleteDocumentsWithSerialNumber = 6,
  eaInvoicesDateRange = 7,
  eaCountInvoices = 8,
  eaPaymentDocumentsDateRange = 9,
  eaCountPaymentDocuments = 10,
  eaInvoiceOfInvoiceData = 11,
  eaDetachPaymentDocuments = 12,
  eaMakeFullyPaid = 13,
  eaRemindersDateRange = 14,
  eaCountReminders = 15,
  eaInterestNotesDateRange = 16,
  eaCountInterestNotes = 17,
  eaCountAccountingNotes = 18,
  eaAccountingNotesDateRange = 19,
  eaStockItemOfProduct = 20,
  eaStockEventsDateRange = 21,
  eaStockByProductNames = 22,
  eaCountInventoryDocuments = 23,
  eaInventoryDocumentsDateRange = 24,
  eaHasInvoiceFromDocument = 25,
  eaClearInventoryHistory = 26,
  eaCountFiscalReceipts = 27,
  eaFiscalReceiptsDateRange = 28,
  eaIsFiscalNameTaken = 29,
  eaProductsByNames = 30,
  eaDetachFiscalReceipts = 31,
  eaHasFiscalReceipt = 32,
  eaDictionaryDuplicateCheck = 33,
  eaSaveToDictionaryAlone = 34,     // the customer or product alone
  eaSaveToDictionaryWithParts = 35, // with its owned parts
};

// The highest extended action number.
inline constexpr int32_t kLastExtendedAction = eaSaveToDictionaryWithParts;
