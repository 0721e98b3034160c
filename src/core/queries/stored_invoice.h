// Reading a stored invoice-family document where the store keeps it (regular invoices, receipts,
// margin invoices, RR invoices, daily reports, correcting invoices and notes): its header,
// parties, parts, lines and totals, and what its class's rules give from them, each value the one
// a working copy of the document gives.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/data/calc_mode.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/queries/stored_document.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TBasicDataObject;

namespace Qmdataspace {
class TBasicDocumentData;
class TBasicInvoiceData;
class TCrtDocumentData;
class TCrtInvoiceRecord;
class TCrtNoteData;
class TCustomer;
class TDailyReportData;
class TPaymentTerms;
class TProduct;
class TRRInvoiceData;
class TSaleDocumentData;
} // namespace Qmdataspace

namespace Queries {

struct TSelectContext;

// A corrected line read in place: the stored line, the product of its after side, the quantity
// after less the quantity before, and the amounts after less before in the document currency.
struct TStoredCorrectionLine {
  const Qmdataspace::TCrtInvoiceRecord* Record = nullptr;
  const Qmdataspace::TProduct* After = nullptr;
  double QuantityDifference = 0;
  Qmdataspace::TLineAmounts Amounts{};
};

// A stored document read in place. Each part the store lacks is read as a new part of its class,
// as a fetch into a new document leaves it.
struct TStoredInvoice {
  TObjectType Type = otNone;
  uint32_t Id = 0;
  const Qmdataspace::TBasicDocumentData* Header = nullptr;
  bool HeaderStored = false;
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone; // the header's kind as the class takes it
  const Qmdataspace::TBasicInvoiceData* InvoicePart = nullptr;
  const TBasicDataObject* StoredInvoicePart = nullptr; // null where the store lacks it: no payments
  const Qmdataspace::TCustomer* Purchaser = nullptr;   // the header's purchaser and seller
  const Qmdataspace::TCustomer* Seller = nullptr;
  // A sale document: its sale part and payment terms; null for any other.
  const Qmdataspace::TSaleDocumentData* SalePart = nullptr;
  const Qmdataspace::TPaymentTerms* Terms = nullptr;
  Qmdataspace::TCalcMode Mode = Qmdataspace::icmNone;
  Currency Net{}, Tax{}, Gross{};
  // Lines of a full invoice line each, or corrected lines: the totals per VAT rate and in both
  // currencies that the class's lines list gives (Net, Tax and Gross are their document
  // totals); none for lines priced by gross alone.
  Qmdataspace::TInvoiceTotals Totals{};
  Currency Payable{};  // PayableAmount
  Currency AbsGross{}; // AbsGrossValue, whose sign is that of the payments
  // The parties of the payment (PurchaserParty, SupplierParty); null where the class has none.
  const Qmdataspace::TCustomer* Payer = nullptr;
  const Qmdataspace::TCustomer* Payee = nullptr;
  TDateTime DueDate = 0;
  // The lines in the order a fetch gives them: invoice lines (full, with their amounts in the
  // document currency) or lines priced by gross alone (their amount as the gross one).
  bool GrossOnly = false;
  std::vector<TStoredLine> Lines;
  std::vector<TStoredCorrectionLine> CorrectionLines;
  // An RR invoice: its data part, fund contribution and the parties that sell and buy.
  const Qmdataspace::TRRInvoiceData* RRPart = nullptr;
  Currency FundAmount{};
  const Qmdataspace::TCustomer* Selling = nullptr;
  const Qmdataspace::TCustomer* Buying = nullptr;
  // A correction: the corrected invoice's part; a correcting note: its wordings.
  const Qmdataspace::TCrtDocumentData* CorrectionPart = nullptr;
  const Qmdataspace::TCrtNoteData* NotePart = nullptr;
  // A daily report: its data part.
  const Qmdataspace::TDailyReportData* ReportPart = nullptr;

  // AmountToBePaid: the absolute payable amount with the sign of AbsGross.
  Currency AmountToBePaid() const;
  // The purchaser as the class answers it (TBasicDocument::Purchaser): none for a daily report,
  // whatever its header holds.
  const Qmdataspace::TCustomer* ClassPurchaser() const;
  // The date of sale the sales register shows: the sale part's, the corrected invoice's, the
  // report's day; the empty date for a class without one.
  TDateTime RegisterDateOfSale() const;
  // The lines' product names (a correction's line names), each followed by CR LF.
  std::string ProductNames() const;
};

// The new parts the reading stands in for parts the store lacks.
std::unique_ptr<TNewParts> StoredInvoiceNewParts();

// Whether the type is one the reading in place reads.
bool ReadsStoredInvoice(TObjectType type);

// Reads the stored document into `invoice` (whose lists are reused) when its type is one
// ReadsStoredInvoice takes; false otherwise. `newParts` is made by StoredInvoiceNewParts.
bool ReadStoredInvoice(const TSelectContext& context, const TBasicDataObject& stored, const TNewParts& newParts,
                       TStoredInvoice& invoice);

} // namespace Queries
