// The daily report: its kind, data part, lines and list, and the totals from its lines.
#include "core/data/daily_report.h"

#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/gross_only_records.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"

namespace Qmdataspace {

// The product and quantity receive the line as their parent and are owned through it, so the
// destructor deletes nothing itself. A shell line stops before creating them.
TDailyRecord::TDailyRecord(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TRegInvoiceRecordBase(otDailyRecord, owner, linkId) {
  if (shell) return;
  FProduct = new TProduct(this, DAILYRECORD_PRODUCT);
  FQuantity = new TProductQuantity(this, DAILYRECORD_QUANTITY);
}

TDailyRecord::~TDailyRecord() = default;

// The discount type picks the source: with 0.25 on the invoice and 0.5 on the product, type 2
// gives 0.25 and type 3 gives 0.5. Report() may be null here, for a line outside a report.
double TDailyRecord::DiscountRate() const { return DiscountByType(Report(), FProduct); }
// Asked anew on each call and not stored in the line, so a change of the report's mode reaches all
// its lines at once.
TCalcMode TDailyRecord::CalcMode() const { return InvoiceCalcMode(Report()); }
// The cast also turns a document of another class into null, so callers must check the result.
TDailyReport* TDailyRecord::Report() const { return dynamic_cast<TDailyReport*>(Document()); }

TDailyRecordsList::TDailyRecordsList(TBasicDataObject* owner, uint16_t linkId)
    : TRegularInvoiceRecordsListBase(otDailyRecord, owner, linkId) {
  // The query's object type is given the number of the select here, not otDailyRecord.
  Query().SetObjectType(kSelectId);
}

TDailyRecordsList::~TDailyRecordsList() = default;

TCalcMode TDailyRecordsList::CalcMode() const { return InvoiceCalcMode(Report()); }
TDailyReport* TDailyRecordsList::Report() const { return dynamic_cast<TDailyReport*>(Document()); }

TDailyReportData::TDailyReportData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otDailyReportData, owner, linkId) {
  // The link id is that of the lines' ReportData property, which ties each line to this part.
  if (!shell) FRecords = new TDailyRecordsList(this, DAILYRECORD_DATA);
}

TDailyReportData::~TDailyReportData() = default;

TDailyReport::TDailyReport(TBasicDataObject* owner, uint16_t linkId, bool shell) : TBasicInvoice(owner, linkId, shell) {
  // The base constructor is not told the object type, so it is set here, for shells too.
  FObjectType = otDailyReport;
  if (!shell) {
    FReportData = new TDailyReportData(this, DAILYREPORT_DATA);
    // From here on, writing another kind to the header leaves the daily report's kind in place.
    LockDocumentKind(Data(), dkDailyReport);
  }
  // Must follow the creation of the data part, or it would keep null for a full report as well.
  // For a shell it is null.
  FLines = RecordsList();
}

TDailyReport::~TDailyReport() = default;

TCustomer* TDailyReport::Purchaser() const { return nullptr; }

// Adds bits to the base class's mask and clears none. An empty list of lines counts as complete; a
// single incomplete line sets mpLines.
uint32_t TDailyReport::MissingParts() const {
  uint32_t mask = TBasicInvoice::MissingParts();
  if (const TDailyRecordsList* records = RecordsList(); records && !records->AllComplete()) mask |= mpLines;
  const TCustomer* seller = Seller();
  if (seller && (seller->Name.IsBlank() || seller->Address.IsBlank())) mask |= mpSeller;
  return mask;
}

// Does not look at the argument, so even a customer from outside the report gets prOwnParty.
int TDailyReport::PartyRoleOf(const TCustomer&) const { return prOwnParty; }

// The report stores no totals: this and the methods below pass the question to the lines list. A
// shell has no list and answers with a default Currency.
Currency TDailyReport::NetValue() const { return RecordsList() ? RecordsList()->NetValue() : Currency(); }
Currency TDailyReport::TaxAmount() const { return RecordsList() ? RecordsList()->TaxAmount() : Currency(); }
Currency TDailyReport::GrossValue() const { return RecordsList() ? RecordsList()->GrossValue() : Currency(); }
Currency TDailyReport::NetValue2() const { return RecordsList() ? RecordsList()->NetValue2() : Currency(); }
Currency TDailyReport::TaxAmount2() const { return RecordsList() ? RecordsList()->TaxAmount2() : Currency(); }
Currency TDailyReport::GrossValue2() const { return RecordsList() ? RecordsList()->GrossValue2() : Currency(); }
Currency TDailyReport::NetValueForRate(double rate) const {
  return RecordsList() ? RecordsList()->NetValueForRate(rate) : Currency();
}
Currency TDailyReport::TaxAmountForRate(double rate) const {
  return RecordsList() ? RecordsList()->TaxAmountForRate(rate) : Currency();
}
Currency TDailyReport::GrossValueForRate(double rate) const {
  return RecordsList() ? RecordsList()->GrossValueForRate(rate) : Currency();
}
Currency TDailyReport::NetValue2ForRate(double rate) const {
  return RecordsList() ? RecordsList()->NetValue2ForRate(rate) : Currency();
}
Currency TDailyReport::TaxAmount2ForRate(double rate) const {
  return RecordsList() ? RecordsList()->TaxAmount2ForRate(rate) : Currency();
}
Currency TDailyReport::GrossValue2ForRate(double rate) const {
  return RecordsList() ? RecordsList()->GrossValue2ForRate(rate) : Currency();
}

// Without a list the count is 0, so a loop over the rates does nothing. TaxRateAt then gives 0.0,
// which looks like a real zero rate, so go by the count first.
int TDailyReport::TaxRateCount() const { return RecordsList() ? RecordsList()->TaxRateCount() : 0; }
double TDailyReport::TaxRateAt(int index) const { return RecordsList() ? RecordsList()->TaxRateAt(index) : 0.0; }

TDateTime TDailyReport::DueDate() const { return EmptyDateTime; }

// `names` is cleared when there is no list, so the caller never keeps the names of an earlier
// call.
void TDailyReport::ProductNames(std::vector<std::string>& names, bool noRepeats) const {
  if (RecordsList())
    RecordsList()->ProductNames(names, noRepeats);
  else
    names.clear();
}

// Points into the data part, so the pointer must not outlive the report.
TDateProperty* TDailyReport::DateOfSale() const { return FReportData ? &FReportData->DateOfSale : nullptr; }
TUnsignedIntegerProperty* TDailyReport::ReportType() const { return FReportData ? &FReportData->ReportType : nullptr; }
TDailyRecordsList* TDailyReport::RecordsList() const { return FReportData ? FReportData->Records() : nullptr; }

} // namespace Qmdataspace
