// The invoice line TRegInvoiceRecordBase with its unit prices and amounts in the document
// currency and the second currency, the regular invoice's line TRegInvoiceRecord, and the
// conversion of amounts into the second currency.
#pragma once

#include "core/base/money.h"
#include "core/data/calc_mode.h"
#include "core/data/stock_managing_record.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"

#include <cstdint>

namespace Qmdataspace {

class TBasicDocument;
class TBasicDocumentData;
class TBasicInvoice;
class TBasicInvoiceData;
class TCustomer;
class TRegularInvoice;

// A net, VAT and gross triple converted into the second currency by the recalculation mode
// (TRecalcMode: each amount, from net, from gross; any other mode leaves the triple). The first
// converts amount × rate / denominator, the second amount × denominator / rate, to cents; a
// negative VAT rate counts as 0.
void RecalcAmountsForeignToHome(Currency& net, Currency& vat, Currency& gross, double vatRate, double rate,
                                int denominator, uint32_t recalcMode);
void RecalcAmountsHomeToForeign(Currency& net, Currency& vat, Currency& gross, double vatRate, double rate,
                                int denominator, uint32_t recalcMode);

class TProduct;

// round(quantity × price, 2), half away from zero.
Currency RoundedLineAmount(double quantity, Currency price);
// PRODUCT_PRICE_PRECISION, 0 counted as 2.
int PriceDecimalsOf(const TProduct& product);
// The unit prices after the discount of a product sold in `quantity` under a calculation mode
// (TCalcMode): the price the mode (or, mixed, the calc-by) names, or the one computed from
// it; 0 when neither applies.
Currency DiscountedNetPrice(const TProduct& product, double quantity, double discount, TCalcMode mode);
Currency DiscountedGrossPrice(const TProduct& product, double quantity, double discount, TCalcMode mode);

// A line's discount fraction by its invoice part's discount type: 3 the line product's own, 1 the
// discount of `buyer` (0 when null), 0 none, any other the invoice part's; none without a part.
double LineDiscountRate(const TBasicInvoiceData* part, const TCustomer* buyer, const TProduct* product);
// The same rule for a document part of another class: its discount type and discount given.
double DiscountOfType(uint32_t discountType, double documentDiscount, const TCustomer* buyer, const TProduct* product);

// How a document's amounts go into its second currency, read once from its header.
struct TSecondCurrency {
  bool InUse = false;
  // The document's own currency is the home currency (1): amounts go abroad.
  bool FromHome = false;
  double Rate = 1.0;
  int Denominator = 1;
  uint32_t RecalcMode = 0;

  // Not in use for a null document or one without a header.
  static TSecondCurrency Of(const TBasicDocument* document);
  // The same from a header alone (as the store keeps it), for a document class that keeps the
  // base rule of SecondCurrencyInUse; not in use without a header.
  static TSecondCurrency OfHeader(const TBasicDocumentData* header);
  // One amount, rounded to `decimals`.
  Currency Convert(Currency amount, int decimals = 2) const;
  void ConvertTriple(Currency& net, Currency& vat, Currency& gross, double vatRate) const;
  // How many times an amount its conversion makes (1 when not in use or without a rate).
  long double Factor() const;
};

// The six amounts of a line: document currency and second currency.
struct TLineAmounts {
  Currency Net, Tax, Gross;
  Currency Net2, Tax2, Gross2;
};

// The six amounts of a line of `product` sold in `quantity` with the discount fraction, under a
// calculation mode (TCalcMode) and the document's second currency: the rule of every
// invoice line, also for a line read from the store as it is.
TLineAmounts LineAmountsOf(const TProduct& product, double quantity, double discount, TCalcMode mode,
                           const TSecondCurrency& second);
// Whether every amount LineAmountsOf makes of the line (in the second currency too) can be held as
// an amount; a line whose values cannot be held is refused, never wrapped or saturated.
bool LineAmountsFit(const TProduct& product, double quantity, double discount, TCalcMode mode,
                    const TSecondCurrency& second);

class TRegInvoiceRecordBase : public TStockManagingRecordBase {
public:
  using TStockManagingRecordBase::TStockManagingRecordBase;
  ~TRegInvoiceRecordBase() override;

  // The discount fraction of the line and the calculation mode of its document (TCalcMode).
  virtual double DiscountRate() const = 0;
  virtual TCalcMode CalcMode() const = 0;
  // Into the product's PRODUCT_DISCOUNT (its hook keeps it within 0..1).
  virtual void SetDiscountRate(double rate);

  virtual Currency NetAmount() const;
  virtual Currency GrossAmount() const;
  virtual Currency TaxAmount() const;
  virtual Currency NetAmount2() const;
  virtual Currency GrossAmount2() const;
  virtual Currency TaxAmount2() const;

  // The unit and the name are not blank.
  virtual bool IsComplete() const;
  // The line's list's owner's owner, or null.
  virtual TBasicDocument* Document() const;

  // Unit prices after the discount, and in the second currency.
  virtual Currency NetPrice() const;
  virtual Currency GrossPrice() const;
  virtual Currency NetPrice2() const;
  virtual Currency NetPriceFromAmount2() const;
  virtual Currency GrossPrice2() const;
  virtual Currency GrossPriceFromAmount2() const;

  // The product's PRODUCT_CALC_BY, and its other price recomputed from the one now named.
  virtual void SetCalcBy(uint32_t value);

  // The six amounts at once for a calculation mode and a document's second currency; every
  // amount operation above is one of these for the line's own mode and document.
  TLineAmounts Amounts(TCalcMode mode, const TSecondCurrency& second) const;
  // Whether those amounts can be held (LineAmountsFit); true without a product.
  bool AmountsFit(TCalcMode mode, const TSecondCurrency& second) const;

protected:
  // The value of the quantity part as stored (0 without one).
  double StoredQuantity() const;
  // PRODUCT_PRICE_PRECISION, 0 counted as 2.
  int PriceDecimals() const;
};

// The line of a regular invoice.
class TRegInvoiceRecord : public TRegInvoiceRecordBase {
public:
  // Without `shell` the line owns its product copy and its quantity.
  explicit TRegInvoiceRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TRegInvoiceRecord() override;

  // By the invoice part's discount type: 3 the line's own, 1 the buyer's, 0 none, else the
  // invoice's. A line outside an invoice answers as a new invoice would: no discount.
  double DiscountRate() const override;
  // The invoice part's calculation mode; mixed (the invoice part's default) outside an invoice.
  TCalcMode CalcMode() const override;
  // On a simplified invoice only the name must not be blank.
  bool IsComplete() const override;
  // The regular invoice whose records list holds the line, or null.
  virtual TRegularInvoice* Invoice() const;

  TUnsignedIntegerProperty InvoiceData{this, 0, REGINVOICERECORD_INVOICE_DATA};
  TUnsignedIntegerProperty ProductLink{this, 0, REGINVOICERECORD_PRODUCT};
  TUnsignedIntegerProperty QuantityLink{this, 0, REGINVOICERECORD_QUANTITY};

private:
  // The invoice-family document of the line, or null.
  TBasicInvoice* OwningInvoice() const;
};

} // namespace Qmdataspace
