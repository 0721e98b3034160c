// The select ids: every numbered select a list, a lookup or the request server asks for, with its
// name and what serves it. The numbers are sent in requests and stored with the lists; they never
// change. This is the one list: the executor's blocks, the server and the windows name the ids
// from here.
#pragma once

#include <cstdint>
#include <string_view>

// Gives selects fixed numbers and ties each listed number to a name and to the part that serves
// it. ToNumber and SelectIdOf convert between the typed id and the number in a request. SelectIdOf
// accepts any number, so FindSelectId is the step that tells a known id from an unknown one. It
// looks the number up in kSelectIds, whose entries also say whether the executor can run the
// select. A new id therefore needs both an enumerator and a table entry; with the enumerator alone
// it still converts, but the lookup answers null.
enum class TSelectId : uint32_t {
  // Has no entry in kSelectIds, so FindSelectId(0) answers null just as it does for an unknown
  // number.
  siNone = 0, // a list that no select fills
  // The numbers have gaps: after 1 the next one in use is 16. An id therefore can't serve as an
  // index into kSelectIds, where 16 stands at position 1.
  siRemarksDictionary = 1,
  siCustomersList = 16,
  siProductsList = 17,
  siCustomersCsv = 18,
  siProductsCsv = 19,
  siRegularInvoiceLines = 20,
  siCurrenciesWithTables = 21,
  siCurrenciesList = 22,
  siCustomersPicker = 23,
  siProductsPicker = 24,
  siVatInvoicesList = 25,
  siVatMPInvoicesList = 26,
  siProFormaInvoicesList = 27,
  siInternalInvoicesList = 28,
  siRRInvoicesList = 29,
  siMarginInvoicesList = 30,
  siReceiptsList = 31,
  siCrtInvoicesList = 32,
  siCrtNotesList = 33,
  siDailyReportsList = 34,
  siAllInvoices = 35,
  // One of three ids marked ssQueriesForServer, with siLastNumber and siNextNumber. Its block has
  // no columns, so it can't fill a list.
  siDocumentNumbers = 36,
  siReceiptLines = 37,
  siLastNumber = 38,
  siNextNumber = 39,
  siProductsPickerOnePrice = 40,
  siMarginInvoiceLines = 41,
  siDailyReportLines = 42,
  siRRInvoiceLines = 43,
  siSalesRegister = 44,
  siCrtInvoiceLines = 45,
  // The distance from a list id to its CSV id differs by group, so one can't be calculated from
  // the other. Here it is 21 (25 and 46), for the cash slips 4 (58 and 62), and for the dispatched
  // notes 5 (83 and 88).
  siVatInvoicesCsv = 46,
  siVatMPInvoicesCsv = 47,
  siProFormaInvoicesCsv = 48,
  siInternalInvoicesCsv = 49,
  siRRInvoicesCsv = 50,
  siMarginInvoicesCsv = 51,
  siReceiptsCsv = 52,
  siCrtInvoicesCsv = 53,
  siCrtNotesCsv = 54,
  siDailyReportsCsv = 55,
  siInvoiceCashSlips = 56,
  siInvoiceTransferForms = 57,
  siCashInSlipsList = 58,
  siCashOutSlipsList = 59,
  siTransferFormsList = 60,
  siPaymentDocumentsList = 61,
  siCashInSlipsCsv = 62,
  siCashOutSlipsCsv = 63,
  siTransferFormsCsv = 64,
  siDocumentPayments = 65,
  siReminderItems = 66,
  siRemindersList = 67,
  siInterestNoteItems = 68,
  siInterestNotesList = 69,
  siRemindersCsv = 70,
  siDemandsCsv = 71,
  siInterestNotesCsv = 72,
  siCycleCustomers = 73,
  siInvoiceCycles = 74,
  siAccountingNoteRecords = 75,
  siAccountingNotesList = 76,
  siAccountingNotesCsv = 77,
  // Known by name but marked ssNone, as are siOrdersList and siOrdersCsv: FindSelectId finds the
  // entry, yet running the select fails.
  siStockItems = 78,
  siStockItemEventIds = 79,
  siStockItemEvents = 80,
  siDispatchedNoteLines = 81,
  siInventoryDocumentsList = 82,
  siDispatchedNotesList = 83,
  siReceivedNotesList = 84,
  siDispatchedNoteCorrectionsList = 85,
  siReceivedNoteCorrectionsList = 86,
  siReceivedNoteLines = 87,
  siDispatchedNotesCsv = 88,
  siReceivedNotesCsv = 89,
  siDispatchedNoteCorrectionsCsv = 90,
  siReceivedNoteCorrectionsCsv = 91,
  siFiscalReceiptLines = 92,
  siFiscalReceiptsList = 93,
  siFiscalReceiptsCsv = 94,
  siInterestRates = 95,
  siActualIssuers = 96,
  // 97, 98 and 100 belong to no enumerator, so FindSelectId answers null for them.
  siOrdersList = 99,
  siOrdersCsv = 101,
  siActualRecipients = 102,
  siSalesRegisterCurrencies = 103,
};
using enum TSelectId;

// The number sent in a request; the id of a number read from one (any number is taken).
constexpr uint32_t ToNumber(TSelectId id) { return static_cast<uint32_t>(id); }
// The enumeration has a fixed 32-bit underlying type, so the cast is defined for numbers without
// an enumerator too. SelectIdOf(98) gives a value equal to none of the names, and ToNumber turns
// it back into 98. Code that needs a known id has to ask FindSelectId.
constexpr TSelectId SelectIdOf(uint32_t number) { return static_cast<TSelectId>(number); }

// What serves a select id.
enum class TSelectServer : uint8_t {
  // A block of the select executor (tvx_core_queries) with its columns: list queries and the request
  // server's select action.
  ssQueries,
  // A block of the select executor without columns, which only the request server's own handlers
  // (tvx_core_network: numbering, same-number check) run and read.
  ssQueriesForServer,
  // Nothing: a list carries the id, but the executor fails it as an unknown select.
  ssNone,
};
using enum TSelectServer;

// One row of the table below. The entries are compile-time constants, so a pointer to one stays
// valid for the whole run and is never freed.
struct TSelectIdEntry {
  // The key of the lookup. It must occur once in the table, because the search stops at the first
  // match and a second entry would never be found.
  TSelectId Id;
  // The enumerator's spelling, written by hand beside the id. The compiler does not compare the
  // two, so renaming an enumerator means changing this text as well. It views a string literal and
  // owns nothing.
  std::string_view Name;
  // Has to be checked after a successful lookup, since being in the table does not mean the select
  // can run: 99 is found, but with ssNone.
  TSelectServer Server;
};

// Every select id, ascending.
inline constexpr TSelectIdEntry kSelectIds[] = {
    {siRemarksDictionary, "siRemarksDictionary", ssQueries},
    {siCustomersList, "siCustomersList", ssQueries},
    {siProductsList, "siProductsList", ssQueries},
    {siCustomersCsv, "siCustomersCsv", ssQueries},
    {siProductsCsv, "siProductsCsv", ssQueries},
    {siRegularInvoiceLines, "siRegularInvoiceLines", ssQueries},
    {siCurrenciesWithTables, "siCurrenciesWithTables", ssQueries},
    {siCurrenciesList, "siCurrenciesList", ssQueries},
    {siCustomersPicker, "siCustomersPicker", ssQueries},
    {siProductsPicker, "siProductsPicker", ssQueries},
    {siVatInvoicesList, "siVatInvoicesList", ssQueries},
    {siVatMPInvoicesList, "siVatMPInvoicesList", ssQueries},
    {siProFormaInvoicesList, "siProFormaInvoicesList", ssQueries},
    {siInternalInvoicesList, "siInternalInvoicesList", ssQueries},
    {siRRInvoicesList, "siRRInvoicesList", ssQueries},
    {siMarginInvoicesList, "siMarginInvoicesList", ssQueries},
    {siReceiptsList, "siReceiptsList", ssQueries},
    {siCrtInvoicesList, "siCrtInvoicesList", ssQueries},
    {siCrtNotesList, "siCrtNotesList", ssQueries},
    {siDailyReportsList, "siDailyReportsList", ssQueries},
    {siAllInvoices, "siAllInvoices", ssQueries},
    {siDocumentNumbers, "siDocumentNumbers", ssQueriesForServer},
    {siReceiptLines, "siReceiptLines", ssQueries},
    {siLastNumber, "siLastNumber", ssQueriesForServer},
    {siNextNumber, "siNextNumber", ssQueriesForServer},
    {siProductsPickerOnePrice, "siProductsPickerOnePrice", ssQueries},
    {siMarginInvoiceLines, "siMarginInvoiceLines", ssQueries},
    {siDailyReportLines, "siDailyReportLines", ssQueries},
    {siRRInvoiceLines, "siRRInvoiceLines", ssQueries},
    {siSalesRegister, "siSalesRegister", ssQueries},
    {siCrtInvoiceLines, "siCrtInvoiceLines", ssQueries},
    {siVatInvoicesCsv, "siVatInvoicesCsv", ssQueries},
    {siVatMPInvoicesCsv, "siVatMPInvoicesCsv", ssQueries},
    {siProFormaInvoicesCsv, "siProFormaInvoicesCsv", ssQueries},
    {siInternalInvoicesCsv, "siInternalInvoicesCsv", ssQueries},
    {siRRInvoicesCsv, "siRRInvoicesCsv", ssQueries},
    {siMarginInvoicesCsv, "siMarginInvoicesCsv", ssQueries},
    {siReceiptsCsv, "siReceiptsCsv", ssQueries},
    {siCrtInvoicesCsv, "siCrtInvoicesCsv", ssQueries},
    {siCrtNotesCsv, "siCrtNotesCsv", ssQueries},
    {siDailyReportsCsv, "siDailyReportsCsv", ssQueries},
    {siInvoiceCashSlips, "siInvoiceCashSlips", ssQueries},
    {siInvoiceTransferForms, "siInvoiceTransferForms", ssQueries},
    {siCashInSlipsList, "siCashInSlipsList", ssQueries},
    {siCashOutSlipsList, "siCashOutSlipsList", ssQueries},
    {siTransferFormsList, "siTransferFormsList", ssQueries},
    {siPaymentDocumentsList, "siPaymentDocumentsList", ssQueries},
    {siCashInSlipsCsv, "siCashInSlipsCsv", ssQueries},
    {siCashOutSlipsCsv, "siCashOutSlipsCsv", ssQueries},
    {siTransferFormsCsv, "siTransferFormsCsv", ssQueries},
    {siDocumentPayments, "siDocumentPayments", ssQueries},
    {siReminderItems, "siReminderItems", ssQueries},
    {siRemindersList, "siRemindersList", ssQueries},
    {siInterestNoteItems, "siInterestNoteItems", ssQueries},
    {siInterestNotesList, "siInterestNotesList", ssQueries},
    {siRemindersCsv, "siRemindersCsv", ssQueries},
    {siDemandsCsv, "siDemandsCsv", ssQueries},
    {siInterestNotesCsv, "siInterestNotesCsv", ssQueries},
    {siCycleCustomers, "siCycleCustomers", ssQueries},
    {siInvoiceCycles, "siInvoiceCycles", ssQueries},
    {siAccountingNoteRecords, "siAccountingNoteRecords", ssQueries},
    {siAccountingNotesList, "siAccountingNotesList", ssQueries},
    {siAccountingNotesCsv, "siAccountingNotesCsv", ssQueries},
    {siStockItems, "siStockItems", ssNone},
    {siStockItemEventIds, "siStockItemEventIds", ssQueries},
    {siStockItemEvents, "siStockItemEvents", ssQueries},
    {siDispatchedNoteLines, "siDispatchedNoteLines", ssQueries},
    {siInventoryDocumentsList, "siInventoryDocumentsList", ssQueries},
    {siDispatchedNotesList, "siDispatchedNotesList", ssQueries},
    {siReceivedNotesList, "siReceivedNotesList", ssQueries},
    {siDispatchedNoteCorrectionsList, "siDispatchedNoteCorrectionsList", ssQueries},
    {siReceivedNoteCorrectionsList, "siReceivedNoteCorrectionsList", ssQueries},
    {siReceivedNoteLines, "siReceivedNoteLines", ssQueries},
    {siDispatchedNotesCsv, "siDispatchedNotesCsv", ssQueries},
    {siReceivedNotesCsv, "siReceivedNotesCsv", ssQueries},
    {siDispatchedNoteCorrectionsCsv, "siDispatchedNoteCorrectionsCsv", ssQueries},
    {siReceivedNoteCorrectionsCsv, "siReceivedNoteCorrectionsCsv", ssQueries},
    {siFiscalReceiptLines, "siFiscalReceiptLines", ssQueries},
    {siFiscalReceiptsList, "siFiscalReceiptsList", ssQueries},
    {siFiscalReceiptsCsv, "siFiscalReceiptsCsv", ssQueries},
    {siInterestRates, "siInterestRates", ssQueries},
    {siActualIssuers, "siActualIssuers", ssQueries},
    {siOrdersList, "siOrdersList", ssNone},
    {siOrdersCsv, "siOrdersCsv", ssNone},
    {siActualRecipients, "siActualRecipients", ssQueries},
    {siSalesRegisterCurrencies, "siSalesRegisterCurrencies", ssQueries},
};

// The entry of an id; null for a number that is no select id.
constexpr const TSelectIdEntry* FindSelectId(uint32_t number) {
  // A plain scan from the front, which the gaps in the numbering make necessary; it does not rely
  // on the ascending order. Being constexpr, the lookup also works in compile-time checks.
  for (const TSelectIdEntry& entry : kSelectIds)
    if (ToNumber(entry.Id) == number) return &entry;
  // Reached for 0, for the gaps such as 2 or 97, and for anything above 103. Callers must test for
  // null before reading the entry.
  return nullptr;
}
