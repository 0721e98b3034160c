// The VAT sales register: one record per VAT rate of each listed document, in złoty, its list of
// records with the rates in ascending order, and the register that owns them. Nothing of it is
// stored.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"
#include "core/data/items_list.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/objects/data_object.h"
#include "core/objects/document_kind.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Qmdataspace {

class TBasicDocumentData;
class TBasicInvoice;
class TCrtDocumentData;
class TCustomer;
class TDailyReportData;
class TSaleDocumentData;

class TSalesRegisterRecord : public TBasicDataObject {
public:
  explicit TSalesRegisterRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0);
  ~TSalesRegisterRecord() override;

  TUnsignedIntegerProperty DocumentType{this, 0, SALESREGISTERRECORD_DOCUMENT_TYPE};
  TUnsignedIntegerProperty DocumentId{this, 0, SALESREGISTERRECORD_DOCUMENT_ID};
  TVarcharProperty SerialNo{this, "", SALESREGISTERRECORD_SERIAL_NO};
  TDateProperty DateOfIssue{this, EmptyDate, SALESREGISTERRECORD_DATE_OF_ISSUE};
  TDateProperty DateOfSale{this, EmptyDate, SALESREGISTERRECORD_DATE_OF_SALE};
  // Long texts, as the customer's own name and address are: the register shows them whole.
  TTextProperty CustomerName{this, "", SALESREGISTERRECORD_CUSTOMER_NAME};
  TTextProperty CustomerAddress{this, "", SALESREGISTERRECORD_CUSTOMER_ADDRESS};
  TVarcharProperty CustomerNip{this, "", SALESREGISTERRECORD_CUSTOMER_NIP};
  TDoubleProperty TaxRate{this, 0.0, SALESREGISTERRECORD_TAX_RATE};
  TCurrencyProperty NetValue{this, Currency(), SALESREGISTERRECORD_NET_VALUE};
  TCurrencyProperty TaxAmount{this, Currency(), SALESREGISTERRECORD_TAX_AMOUNT};
  TCurrencyProperty GrossValue{this, Currency(), SALESREGISTERRECORD_GROSS_VALUE};
  TCurrencyProperty TotalNet{this, Currency(), SALESREGISTERRECORD_TOTAL_NET};
  TCurrencyProperty TotalTax{this, Currency(), SALESREGISTERRECORD_TOTAL_TAX};
  TCurrencyProperty TotalGross{this, Currency(), SALESREGISTERRECORD_TOTAL_GROSS};
  TUnsignedIntegerProperty SalesRegister{this, 0, SALESREGISTERRECORD_SALES_REGISTER};
};

class TSalesRegisterRecordsList : public TItemsListBase<Qmdataspace::TSalesRegisterRecord, otSalesRegisterRecord, 0> {
public:
  explicit TSalesRegisterRecordsList(TBasicDataObject* owner = nullptr,
                                     uint16_t linkId = SALESREGISTERRECORD_SALES_REGISTER);
  ~TSalesRegisterRecordsList() override;

  // The record at the index among all / among those not marked deleted, null when none.
  virtual TSalesRegisterRecord* RecordAt(uint32_t index) const;
  virtual TSalesRegisterRecord* NotDeletedRecordAt(uint32_t index) const;
  // The distinct rates of the records not marked deleted, compared exactly, in ascending order
  // (-3, -2, -1, 0, then the percentages from the lowest).
  virtual void CollectTaxRates(std::vector<double>& rates) const;
  // 0 for an index out of range.
  virtual double TaxRateAt(int index) const;
  virtual int TaxRateCount() const;
  // The collected rates above 0.
  virtual int PositiveTaxRateCount() const;
};

// The document's totals with its values per VAT rate, computed in one pass over its lines where
// its lines list can give them so (regular, RR, daily report and correcting invoice lines);
// nothing for any other document.
std::optional<TInvoiceTotals> TotalsInOnePass(const TBasicInvoice& document);

// Whether the register can give the document's amounts in złoty: its own currency is the home
// currency (1), or its amounts are recalculated into the home currency as its second currency.
bool SalesRegisterTakesDocument(const TBasicInvoice& document);
// The same read from a header alone, by the base rule of the second currency.
bool SalesRegisterTakesHeader(const TBasicDocumentData& header);

// What a register record shows of a document besides its amounts, read only: its id, header (never
// null), kind as its class takes it, date of sale and purchaser (null for none). A document gives
// its own (AddDocument); a list read where the store keeps the document gives the stored parts.
struct TRegisterEntry {
  uint32_t Id = 0;
  const TBasicDocumentData* Header = nullptr;
  TDocumentKind Kind = dkNone;
  TDateTime DateOfSale = EmptyDate;
  const TCustomer* Purchaser = nullptr;
};

// The parts a record's date of sale comes from, null where the document has none: a sale
// document's sale part, a correction's part (the corrected invoice's date of sale), a daily
// report's part (the day it sums up).
struct TDateOfSaleParts {
  const TSaleDocumentData* Sale = nullptr;
  const TCrtDocumentData* Correction = nullptr;
  const TDailyReportData* Report = nullptr;
};
// The date of sale a record shows: that of the first part given, in the order above; the empty
// date for none.
TDateTime RegisterDateOfSale(const TDateOfSaleParts& parts);

// Fills the record for the document and one of its VAT rates: kind, id, number, dates, the
// purchaser's name, address and NIP, the rate, the document's amounts at the rate and its totals,
// all in złoty. False, and the record left as it was, for a document the register cannot give in
// złoty (SalesRegisterTakesDocument).
bool FillSalesRegisterRecord(TSalesRegisterRecord& record, const TBasicInvoice& document, double rate);

class TSalesRegister : public TBasicDataObject {
public:
  explicit TSalesRegister(TBasicDataObject* owner = nullptr, uint16_t linkId = 0);
  ~TSalesRegister() override;

  // One new record per VAT rate of the document, in the document's rate order; none for a
  // document the register cannot give in złoty. The number of records added.
  virtual uint32_t AddDocument(const TBasicInvoice& document);
  // The records AddDocument adds for a document whose totals come in one pass, from its entry and
  // totals (their rates in the document's rate order).
  uint32_t AddEntry(const TRegisterEntry& entry, const TInvoiceTotals& totals);

  TSalesRegisterRecordsList* Records() const { return FRecords; }

private:
  TSalesRegisterRecordsList* FRecords = nullptr;
};

} // namespace Qmdataspace
