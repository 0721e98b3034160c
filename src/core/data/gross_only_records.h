// Lines that carry only gross amounts (the receipt's and the margin invoice's), their lists, the
// sale document that totals them, and the kind lock and discount rule that documents share.
#pragma once

#include "core/base/money.h"
#include "core/data/sale_document.h"
#include "core/data/stock_managing_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Qmdataspace {

class TProduct;

// A line's discount fraction by its document's BASICINVOICEDATA_DISCOUNT_TYPE: 3 the product's
// own, 1 the document's Purchaser's customer discount (0 without a purchaser, and always 0 when
// `customerDiscount` is false, when type 1 takes the document's discount like any other type),
// 0 none, any other the document's discount. No discount outside an invoice.
double DiscountByType(const TBasicInvoice* invoice, const TProduct* product, bool customerDiscount = true);
// The same rule from the document's invoice part and purchaser (each null when it has none).
double DiscountByType(const TBasicInvoiceData* part, const TCustomer* purchaser, const TProduct* product,
                      bool customerDiscount);

// The amount of a line priced by the product's gross price, sold in `quantity` with the discount
// fraction: the discounted price times the quantity, to cents (0 without a product).
Currency GrossOnlyAmountOf(const TProduct* product, double quantity, double discount);

// A line priced by its gross unit price (PRODUCT_GROSS_PRICE); no VAT is counted. The subclass
// makes the product and quantity parts.
class TGrossOnlyRecordBase : public TStockManagingRecordBase {
public:
  using TStockManagingRecordBase::TStockManagingRecordBase;
  ~TGrossOnlyRecordBase() override;

  // The list's parent's parent, or null.
  virtual TSaleDocument* OwningDocument() const;
  virtual double DiscountRate() const;
  // Into the product's PRODUCT_DISCOUNT.
  virtual void SetDiscountRate(double rate);
  // Calc-by gross, the gross price stored and the net price following it.
  virtual void SetGrossPrice(Currency price);
  virtual Currency GrossListPrice() const;
  // The list price in the second currency at the price decimals (the list price without one).
  virtual Currency GrossListPrice2() const;
  // The discounted price times the quantity, to cents.
  virtual Currency GrossAmount() const;
  // The amount in the second currency, to cents (the amount itself without one).
  virtual Currency GrossAmount2() const;
  // Whether both amounts can be held (LineAmountsFit of a line calculated from its gross price);
  // true without a product.
  bool AmountsFit() const;
  // The unit and the name are not blank.
  virtual bool IsComplete() const;
  // The list price after the discount (the list price with discount type 0).
  virtual Currency GrossPrice() const;
  // The second-currency amount over the quantity at the price decimals; without a second
  // currency the undiscounted list price.
  virtual Currency GrossPriceFromAmount2() const;

protected:
  // PRODUCT_PRICE_PRECISION, 0 counted as 2.
  int PriceDecimals() const;
};

// A list of gross-only lines; lines marked deleted count for nothing.
class TGrossOnlyRecordsListBase : public TStockManagingRecordsListBase {
public:
  using TStockManagingRecordsListBase::TStockManagingRecordsListBase;
  ~TGrossOnlyRecordsListBase() override;

  // The item at the index among all items / among those not marked deleted, null when none.
  virtual TGrossOnlyRecordBase* RecordAt(uint32_t index) const;
  virtual TGrossOnlyRecordBase* NotDeletedRecordAt(uint32_t index) const;
  // The sums of the lines' amounts; 0 when not held (HeldGrossValue).
  virtual Currency GrossValue() const;
  virtual Currency GrossValue2() const;
  // The sums, none when a line's amounts (TGrossOnlyRecordBase::AmountsFit) or a sum on the way
  // are beyond what an amount holds, so that no total shows a wrapped figure.
  std::optional<Currency> HeldGrossValue() const;
  std::optional<Currency> HeldGrossValue2() const;
  // True for no lines.
  virtual bool AllComplete() const;
  // The lines' PRODUCT_NAME in list order; with `noRepeats` each text once.
  virtual void ProductNames(std::vector<std::string>& names, bool noRepeats) const;
};

// A sale document of gross-only lines: net equals gross, the VAT is 0; the second-currency and
// per-rate totals stay those of the base (0).
class TGrossOnlyDocument : public TSaleDocument {
public:
  using TSaleDocument::TSaleDocument;
  ~TGrossOnlyDocument() override;

  // The sale document's mask with 0x80 when a line is incomplete.
  uint32_t MissingParts() const override;
  Currency NetValue() const override;
  Currency TaxAmount() const override;
  Currency GrossValue() const override;
  void ProductNames(std::vector<std::string>& names, bool noRepeats) const override;

protected:
  // The lines list, set by the concrete class (owned by its data part).
  TGrossOnlyRecordsListBase* FGrossRecords = nullptr;
};

} // namespace Qmdataspace
