// The correcting invoice: the line side TCrtSubrecord, the corrected line TCrtInvoiceRecord, their
// list TCrtInvoiceRecordsList with the correction's totals, the data part TCrtInvoiceData and the
// document TCrtInvoice.
#pragma once

#include "core/data/crt_document.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/data/stock_managing_record.h"
#include "core/objects/select_ids.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Qmdataspace {

class TCrtInvoice;
class TCrtInvoiceRecord;
class TProduct;
class TProductQuantity;

// One side (before or after the correction) of a corrected line: a product snapshot, a quantity
// and the side's stored values.
class TCrtSubrecord : public TBasicDataObject {
public:
  // Without `shell` the side owns its quantity and product snapshot.
  explicit TCrtSubrecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TCrtSubrecord() override;

  // The owning line, or null.
  virtual TCrtInvoiceRecord* Record() const;
  // By the invoice's discount type: 3 the side's own, 1 the purchaser's, 0 none, else the
  // invoice's; none outside an invoice.
  virtual double DiscountRate() const;
  virtual void SetDiscountRate(double rate);
  // Unit prices after the discount, as an invoice line of the invoice's mode has them.
  virtual Currency NetPrice() const;
  virtual Currency GrossPrice() const;
  // Recomputes and stores the side's values by the invoice's calculation mode; a mixed-mode side
  // also keeps its product's other unit price in step.
  virtual void Recalculate();

  // The calculation mode of the owning invoice; mixed outside one.
  TCalcMode CalcMode() const;
  // The stored values as the mode counts them: net (not by gross), gross (not by net), VAT
  // (mixed only); the second-currency amounts are left 0.
  TLineAmounts StoredAmounts(TCalcMode mode) const;
  // Whether the values Recalculate makes of the side can be held (LineAmountsFit) and its stored
  // values are such amounts; true without a product.
  bool AmountsFit(const TSecondCurrency& second) const;

  TProduct* Product() const { return FProduct; }
  TProductQuantity* QuantityPart() const { return FQuantity; }

  TCurrencyProperty NetValue{this, Currency(), CRTSUBRECORD_NET_VALUE};
  TCurrencyProperty GrossValue{this, Currency(), CRTSUBRECORD_GROSS_VALUE};
  TCurrencyProperty TaxAmount{this, Currency(), CRTSUBRECORD_TAX_AMOUNT};
  TUnsignedIntegerProperty QuantityLink{this, 0, CRTSUBRECORD_PRODUCT_QUANTITY};
  TUnsignedIntegerProperty ProductLink{this, 0, CRTSUBRECORD_PRODUCT};

private:
  double Quantity() const;

  TProductQuantity* FQuantity = nullptr;
  TProduct* FProduct = nullptr;
};

// The amounts of a corrected line from its two sides as they are: after less before as the mode
// counts the sides' stored values, in the document currency and (when in use) the second one.
TLineAmounts CorrectionAmountsOf(const TCrtSubrecord& before, const TCrtSubrecord& after, TCalcMode mode,
                                 const TSecondCurrency& second);
// A corrected line's share of the per-rate values from its two sides and their products' VAT
// rates: its differences under the after rate, or, when the rates differ, the before side negated
// under its rate and the after side under its own.
void AppendCorrectionRateAmounts(const TCrtSubrecord& before, double beforeRate, const TCrtSubrecord& after,
                                 double afterRate, TCalcMode mode, const TSecondCurrency& second,
                                 std::vector<TRateValues>& entries);

// One corrected line: its before and after sides. Its stock base has neither product nor quantity,
// so the line never moves stock.
class TCrtInvoiceRecord : public TStockManagingRecordBase {
public:
  // Without `shell` the line owns both sides.
  explicit TCrtInvoiceRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TCrtInvoiceRecord() override;

  // The correction amounts, after minus before, in the document currency.
  virtual Currency NetAmount() const;
  virtual Currency TaxAmount() const;
  virtual Currency GrossAmount() const;
  // The same in the second currency; equal to the above when it is not in use.
  virtual Currency NetAmount2() const;
  virtual Currency GrossAmount2() const;
  virtual Currency TaxAmount2() const;
  // The line's own (unstored) quantity part, set to after minus before.
  virtual TProductQuantity* QuantityDifference();
  // The line's list's part's document when it is a correcting invoice, else null.
  virtual TCrtInvoice* Invoice() const;
  // Name and title not blank and, unless the invoice is simplified, both sides' units.
  virtual bool IsComplete() const;
  // The after side's VAT rate differs from the before side's.
  virtual bool TaxRateChanged() const;
  // The after side's calc-by, its product's other price recomputed and the side recalculated.
  virtual void SetCalcBy(uint32_t value);

  // All six amounts for a mode and a second currency.
  TLineAmounts Amounts(TCalcMode mode, const TSecondCurrency& second) const;
  // The line's share of the per-rate values: its differences under the after side's rate, or, when
  // the rate changed, the before side negated under its rate and the after side under its own.
  void AppendRateAmounts(std::vector<TRateValues>& entries, TCalcMode mode, const TSecondCurrency& second) const;
  // The after side's rate (0 without one).
  double Rate() const;

  TCrtSubrecord* Before() const { return FBefore; }
  TCrtSubrecord* After() const { return FAfter; }

  TTextProperty Name{this, "", CRTINVOICERECORD_NAME};
  TTextProperty Title{this, "", CRTINVOICERECORD_TITLE};
  TUnsignedIntegerProperty BeforeLink{this, 0, CRTINVOICERECORD_BEFORE};
  TUnsignedIntegerProperty AfterLink{this, 0, CRTINVOICERECORD_AFTER};
  TUnsignedIntegerProperty InvoiceData{this, 0, CRTINVOICERECORD_INVOICE_DATA};

private:
  TCalcMode CalcMode() const;

  TCrtSubrecord* FBefore = nullptr;
  TCrtSubrecord* FAfter = nullptr;
  // Not a child: neither stored nor sent.
  std::unique_ptr<TProductQuantity> FDifference;
};

// The lines of one correcting invoice, filled by select 45 (by CRTINVOICERECORD_INVOICE_DATA). Every
// amount is computed anew on each call; lines marked deleted count for nothing.
class TCrtInvoiceRecordsList : public TStockManagingRecordsListBase {
public:
  static constexpr uint32_t kSelectId = ToNumber(siCrtInvoiceLines);

  explicit TCrtInvoiceRecordsList(TBasicDataObject* owner, uint16_t linkId = CRTINVOICERECORD_INVOICE_DATA);
  ~TCrtInvoiceRecordsList() override;

  // The parent of the list's parent when it is a correcting invoice, else null.
  virtual TCrtInvoice* Invoice() const;
  virtual TCrtInvoiceRecord* NotDeletedRecordAt(uint32_t index) const;
  virtual TCrtInvoiceRecord* RecordAt(uint32_t index) const;
  virtual bool AllComplete() const;

  // Every rate with its values and the document totals, as an invoice's lines give them.
  virtual TInvoiceTotals Totals() const;
  // The same of the list's first `count` items.
  TInvoiceTotals TotalsOfFirst(uint32_t count) const;
  virtual Currency NetValue() const;
  virtual Currency TaxAmount() const;
  virtual Currency GrossValue() const;
  virtual Currency NetValue2() const;
  virtual Currency TaxAmount2() const;
  virtual Currency GrossValue2() const;
  // The rates the lines count under (a changed line's before rate too), highest first.
  virtual void CollectTaxRates(std::vector<double>& rates) const;
  virtual int TaxRateCount() const;
  // 0 for an index out of range.
  virtual double TaxRateAt(int index) const;
  virtual void SetCalcByForAll(uint32_t value);
  virtual void RecalculateAfterSides();
  virtual bool AnyTaxRateChanged() const;
  virtual Currency NetValueForRate(double rate) const;
  virtual Currency TaxAmountForRate(double rate) const;
  virtual Currency GrossValueForRate(double rate) const;
  virtual Currency NetValue2ForRate(double rate) const;
  virtual Currency TaxAmount2ForRate(double rate) const;
  virtual Currency GrossValue2ForRate(double rate) const;
  // The names of the lines not marked deleted; with `noRepeats` each text once.
  void ProductNames(std::vector<std::string>& names, bool noRepeats) const;

private:
  TCalcMode CalcMode() const;
};

class TCrtInvoiceData : public TBasicDataObject {
public:
  // Without `shell` the part owns the lines list.
  explicit TCrtInvoiceData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TCrtInvoiceData() override;

  TCrtInvoiceRecordsList* Records() const { return FRecords; }

  TVarcharProperty Settlement{this, "", CRTINVOICEDATA_SETTLEMENT};

private:
  TCrtInvoiceRecordsList* FRecords = nullptr;
};

// Document kind 5, which it keeps. Its amounts are the differences of its lines; a correction that
// lowers the amount names the seller as the paying party.
class TCrtInvoice : public TCrtDocument {
public:
  // Without `shell` the invoice owns its data part with the lines.
  explicit TCrtInvoice(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TCrtInvoice() override;

  // Null without a data part.
  virtual TCrtInvoiceRecordsList* Records() const;

  // The correction's mask with 0x80 for an incomplete line.
  uint32_t MissingParts() const override;
  Currency NetValue() const override;
  Currency TaxAmount() const override;
  Currency GrossValue() const override;
  Currency NetValue2() const override;
  Currency TaxAmount2() const override;
  Currency GrossValue2() const override;
  // The purchaser pays when the gross difference is positive, else the seller.
  TCustomer* PurchaserParty() const override;
  TCustomer* SupplierParty() const override;
  // With their sign.
  Currency AbsGrossValue2() const override;
  Currency AbsGrossValue() const override;
  int TaxRateCount() const override;
  double TaxRateAt(int index) const override;
  // The issue date.
  TDateTime DueDate() const override;
  void ProductNames(std::vector<std::string>& names, bool noRepeats) const override;
  Currency NetValueForRate(double rate) const override;
  Currency TaxAmountForRate(double rate) const override;
  Currency GrossValueForRate(double rate) const override;
  Currency NetValue2ForRate(double rate) const override;
  Currency TaxAmount2ForRate(double rate) const override;
  Currency GrossValue2ForRate(double rate) const override;
  // The base switch, then the invoice by gross.
  bool SetSimplified() override;
  // On a VAT kind: exempt, the corrected date of sale set to its issue date, no territoriality or
  // reverse charge, both sides of every line at -1 and the invoice by gross.
  bool SetExempted() override;
  // Clears the exemption and sets the corrected date of sale to its issue date.
  bool ClearExempted() override;
  // The correcting invoice's own seller and purchaser.
  TCustomer* CorrectedSeller() const override;
  TCustomer* CorrectedPurchaser() const override;

  TCrtInvoiceData* CrtData() const { return FCrtData; }

  TUnsignedIntegerProperty CrtDataLink{this, 0, CRTINVOICE_DATA};

private:
  void CalculateByGross();

  TCrtInvoiceData* FCrtData = nullptr;
};

} // namespace Qmdataspace
