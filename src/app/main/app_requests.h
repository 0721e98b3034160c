// The application's own server requests: one free function per extended action, each sending one
// request through the request client and reading its answer.
#pragma once

#include "basics/date_time.h"

#include <cstdint>
#include <string>

class TBasicDataObject;

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

namespace Network {
class TNetworkClient;
} // namespace Network

// The client the requests go through: the database client unless another was set.
Network::TNetworkClient& RequestClient();
// Null restores the database client.
void SetRequestClient(Network::TNetworkClient* client);

// --- numbering
// The next number of the kind's series; prefix and suffix go unexpanded, the server expands them.
std::string GetNextDocumentNumber(uint32_t kind, TDateTime date, const std::string& prefix, const std::string& suffix,
                                  uint32_t padding);
// The next number of the kind's series for the date, by the kind's numbering template.
std::string NextDocumentNumber(uint32_t kind, TDateTime date);
// The latest number of the kind; empty when there is none.
std::string GetLastDocumentNumber(uint32_t kind);
bool OtherDocumentWithNumberExists(const Qmdataspace::TBasicDocument& document);
void DeleteOtherDocumentsWithNumber(const Qmdataspace::TBasicDocument& document);

// --- date ranges and counts of the lists; a range answer of another shape gives two empty dates
void GetDocumentsDateRange(int32_t exaction, TDateTime& first, TDateTime& last);
void GetInvoicesDateRange(TDateTime& first, TDateTime& last);
void GetPaymentDocumentsDateRange(TDateTime& first, TDateTime& last);
void GetRemindersDateRange(TDateTime& first, TDateTime& last);
void GetInterestNotesDateRange(TDateTime& first, TDateTime& last);
void GetAccountingNotesDateRange(TDateTime& first, TDateTime& last);
void GetInventoryDocumentsDateRange(TDateTime& first, TDateTime& last);
void GetFiscalReceiptsDateRange(TDateTime& first, TDateTime& last);
int32_t CountInvoices();
int32_t CountPaymentDocuments();
int32_t CountReminders();
int32_t CountInterestNotes();
int32_t CountAccountingNotes();
int32_t CountInventoryDocuments();
int32_t CountFiscalReceipts();

// --- links between documents
// False, with both outputs 0, unless the answer holds exactly an object type and an id.
bool FindPaymentDocumentParent(uint32_t paymentDocumentId, uint32_t& objectType, uint32_t& id);
void DeleteAttachedPaymentDocuments(uint32_t objectType, uint32_t id);
void DetachFiscalReceipts(uint32_t objectType, uint32_t id);
// False without a request for id 0 or object type 0.
bool HasFiscalReceipt(uint32_t objectType, uint32_t id);
bool HasInventoryDocumentOfType(uint32_t documentType, uint32_t documentId);

// --- stock
// 0 without a request for product 0.
int32_t GetStockItemIdOfProduct(uint32_t productId);
// Stock item 0 sends nothing and leaves both outputs as they are.
void GetStockEventsDateRange(uint32_t stockItemId, TDateTime& first, TDateTime& last);

// --- dictionary copies of customers and products
bool FiscalNameInUse(uint32_t productId, const std::string& fiscalName);
// True when no other stored entry duplicates the object.
bool IsDictionaryEntryUnique(const TBasicDataObject& object);
// `add` stores the object alone, otherwise with its owned parts.
void SaveObjectToDictionary(const TBasicDataObject& object, bool add);

// --- exchange rates
// Asks the server to download the national bank's rates valid on the day; the answer is not read.
void UpdateExchangeRates(TDateTime ratesDate);
