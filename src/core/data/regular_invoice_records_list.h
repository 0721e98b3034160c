// The lists of invoice lines with their totals per VAT rate and for the whole document, in the
// document currency and the second currency: TRegularInvoiceRecordsListBase and the regular
// invoice's TRegularInvoiceRecordsList.
#pragma once

#include "core/base/money.h"
#include "core/data/calc_mode.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/stock_managing_record.h"
#include "core/objects/select_ids.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qmdataspace {

class TBasicDocument;
class TRegularInvoice;

// The values of one VAT rate in both currencies.
struct TRateValues : TLineAmounts {
  double Rate = 0.0;
};

// Every rate of a list, highest first (then 0, -1, -2, -3), with its values, and the document
// totals in both currencies.
struct TInvoiceTotals : TLineAmounts {
  std::vector<TRateValues> Rates;
  // False when a line's amount or a sum is beyond what an amount holds: then every amount is 0
  // and there are no rates, so that no total shows a wrapped figure.
  bool Held = true;

  // The values of the rate, all 0 for a rate that is not among them.
  TRateValues ForRate(double rate) const;
};

// The totals of amounts each counted under its rate (a line may give more than one entry): per
// rate by the calculation mode (by net the VAT once per rate from the summed net, by gross once
// per rate from the summed gross, mixed the sums of the amounts), in the second currency each rate's
// own amounts converted once (the document's totals there add the rates'), and the document
// totals; not held
// (TInvoiceTotals::Held) when a sum on the way is beyond what an amount holds.
TInvoiceTotals TotalsOfRateAmounts(const std::vector<TRateValues>& entries, TCalcMode mode,
                                   const TSecondCurrency& second);

class TRegularInvoiceRecordsListBase : public TStockManagingRecordsListBase {
public:
  using TStockManagingRecordsListBase::TStockManagingRecordsListBase;
  ~TRegularInvoiceRecordsListBase() override;

  // The item at the index among all items / among those not marked deleted, null when none.
  virtual TRegInvoiceRecordBase* RecordAt(uint32_t index) const;
  virtual TRegInvoiceRecordBase* NotDeletedRecordAt(uint32_t index) const;

  // Everything below is computed from the lines on each call, in one pass over them; lines
  // marked deleted count for nothing.
  //
  // Every rate with its values and the document totals. By net (mode 1) the VAT is taken once per
  // rate from the summed net, by gross (mode 2) once per rate from the summed gross, mixed
  // (mode 3) sums the lines' own amounts. Not held when a line's values (LineAmountsFit) or a sum
  // cannot be held.
  virtual TInvoiceTotals Totals() const;
  // The same of the list's first `count` items.
  TInvoiceTotals TotalsOfFirst(uint32_t count) const;

  virtual Currency NetValue() const;
  virtual Currency GrossValue() const;
  virtual Currency TaxAmount() const;
  virtual Currency NetValue2() const;
  virtual Currency GrossValue2() const;
  virtual Currency TaxAmount2() const;
  // Every line not marked deleted is complete (true for no lines).
  virtual bool AllComplete() const;
  // The parent of the list's parent, or null.
  virtual TBasicDocument* Document() const;
  // The distinct rates of the lines, highest first, then 0, -1, -2, -3; compared exactly.
  virtual void CollectTaxRates(std::vector<double>& rates) const;
  virtual int TaxRateCount() const;
  // 0 for an index out of range.
  virtual double TaxRateAt(int index) const;
  // The calculation mode of the list's document (TCalcMode).
  virtual TCalcMode CalcMode() const = 0;
  // The largest of the three totals and, with the second currency in use, of its three.
  virtual Currency LargestTotal() const;
  virtual Currency NetValueForRate(double rate) const;
  virtual Currency TaxAmountForRate(double rate) const;
  virtual Currency GrossValueForRate(double rate) const;
  virtual Currency NetValue2ForRate(double rate) const;
  virtual Currency TaxAmount2ForRate(double rate) const;
  virtual Currency GrossValue2ForRate(double rate) const;
  // The lines' names in list order; with `noRepeats` each text once.
  virtual void ProductNames(std::vector<std::string>& names, bool noRepeats) const;
  // SetCalcBy on every line not marked deleted.
  virtual void SetCalcByForAll(uint32_t value);
};

// The lines of one regular invoice, filled by select 20 (by REGINVOICERECORD_INVOICE_DATA).
class TRegularInvoiceRecordsList : public TRegularInvoiceRecordsListBase {
public:
  static constexpr uint32_t kSelectId = ToNumber(siRegularInvoiceLines);

  TRegularInvoiceRecordsList(TBasicDataObject* owner, uint16_t linkId = REGINVOICERECORD_INVOICE_DATA);
  ~TRegularInvoiceRecordsList() override;

  // The invoice part's calculation mode; mixed (its default) outside an invoice.
  TCalcMode CalcMode() const override;
  // The parent of the list's parent when it is a regular invoice, else null.
  virtual TRegularInvoice* Invoice() const;
};

} // namespace Qmdataspace
