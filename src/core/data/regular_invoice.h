// The regular invoice (VAT invoice, VAT invoice MP, pro forma, internal invoice): its base
// TRegularInvoiceBase, which answers the totals from its lines list, its data part
// TRegularInvoiceData and TRegularInvoice itself.
#pragma once

#include "core/data/regular_invoice_records_list.h"
#include "core/data/sale_document.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qmdataspace {

class TCrtInvoice;

class TFiscalReceipt;

// A sale document whose totals are those of its lines list (set by the concrete class, not owned
// here).
class TRegularInvoiceBase : public TSaleDocument {
public:
  using TSaleDocument::TSaleDocument;
  ~TRegularInvoiceBase() override;

  // The sale document's mask with 0x80 when a line is incomplete.
  uint32_t MissingParts() const override;
  Currency NetValue() const override;
  Currency TaxAmount() const override;
  Currency GrossValue() const override;
  Currency NetValue2() const override;
  Currency TaxAmount2() const override;
  Currency GrossValue2() const override;
  // The list's LargestTotal: the same value as the base's, from one pass over the lines.
  Currency LargestAmount() const override;
  int TaxRateCount() const override;
  double TaxRateAt(int index) const override;
  void ProductNames(std::vector<std::string>& names, bool noRepeats) const override;
  Currency NetValueForRate(double rate) const override;
  Currency TaxAmountForRate(double rate) const override;
  Currency GrossValueForRate(double rate) const override;
  Currency NetValue2ForRate(double rate) const override;
  Currency TaxAmount2ForRate(double rate) const override;
  Currency GrossValue2ForRate(double rate) const override;
  // On a VAT invoice kind (1, 2, 5, 6): exempt, sold on the issue date, no territoriality or
  // reverse charge, every line at rate -1 and the invoice by gross. False and unchanged otherwise.
  bool SetExempted() override;
  // Clears the exemption and sets the date of sale to the issue date; the lines stay. Always true.
  bool ClearExempted() override;

  // The lines list, null when there is none.
  TRegularInvoiceRecordsListBase* RecordsList() const { return FRecords; }

protected:
  // Sets the calculation mode to by gross (2), and every line's calc-by with it, unless it is so.
  void CalculateByGross();

  TRegularInvoiceRecordsListBase* FRecords = nullptr;
};

// The part that holds a regular invoice's lines.
class TRegularInvoiceData : public TBasicDataObject {
public:
  // Without `shell` the part owns its lines list.
  explicit TRegularInvoiceData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TRegularInvoiceData() override;

  // Null for a shell part.
  TRegularInvoiceRecordsList* Records() const { return FRecords; }

private:
  TRegularInvoiceRecordsList* FRecords = nullptr;
};

// Document kinds 1, 2, 6 and 8. A full invoice starts as kind 1 and keeps its kind within those
// four: any other kind set in its header leaves the kind it had.
class TRegularInvoice : public TRegularInvoiceBase {
public:
  // Without `shell` the invoice owns its data part with the lines list.
  explicit TRegularInvoice(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TRegularInvoice() override;

  // The base switch, and then the invoice is calculated by gross.
  bool SetSimplified() override;
  // Fills a new correcting invoice (any other document is left as it is) with this invoice's
  // number, dates, parties, currency and calculation and one line per line of this invoice, both
  // sides as the line stands; with `zeroAfter` every after side is set to quantity 0. The lines
  // carry no title (see the overload).
  void FillCorrectingInvoice(TBasicInvoice& correcting, bool zeroAfter) const override;
  // The same, every line titled `lineTitle` (the user's language's title of a correction).
  void FillCorrectingInvoice(TCrtInvoice& correcting, bool zeroAfter, const std::string& lineTitle) const;
  // Null without a data part.
  virtual TRegularInvoiceRecordsList* Records() const;
  // Fills this new invoice from a fiscal receipt: the seller as a new copy, the receipt's
  // calculation mode, currency, discount, order and source, the payment mode of its fiscal one
  // and a new copy of each line not marked deleted. Answers the number of lines copied.
  virtual uint32_t FillInvoiceFromFiscalReceipt(const TFiscalReceipt& receipt);

  // Null for a shell invoice.
  TRegularInvoiceData* RegularData() const { return FRegularData; }

  TUnsignedIntegerProperty RegularDataLink{this, 0, REGULARINVOICE_DATA};

private:
  TRegularInvoiceData* FRegularData = nullptr;
};

} // namespace Qmdataspace
