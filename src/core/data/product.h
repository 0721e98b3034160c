// The product record: dictionary products and the product copies that document lines own.
#pragma once

#include "core/base/money.h"
#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"

#include <cstdint>

namespace Qmdataspace {

// PRODUCT_CALC_BY values: which of the two prices is the base the other follows.
enum TProductCalcBy : uint32_t {
  pcbNone = 0,
  pcbNet = 1,
  pcbGross = 2,
};

// A sold item with its prices and VAT rate. The dictionary's products are stored products listed
// by table 19; every document line keeps its own copy.
class TProduct : public TBasicDataObject {
public:
  // `referential` marks a copy that stands for a stored product of the dictionary.
  explicit TProduct(TBasicDataObject* parent = nullptr, uint16_t linkId = 0, bool referential = false);
  ~TProduct() override;

  // The same name without regard to case, or else the same non-blank fiscal name.
  bool IsDuplicateOf(const TBasicDataObject& other) const override;

  // The value hooks of the discount, the two prices and the VAT rate: the discount is kept within
  // 0..1, the prices pass unchanged, a negative rate other than -1, -2, -3 becomes 0.
  virtual void ClampDiscount(double& value);
  virtual void NetPriceChanging(Currency& value);
  virtual void GrossPriceChanging(Currency& value);
  virtual void NormalizeTaxRateHook(double& value);
  // Makes the other price follow the base price (PRODUCT_CALC_BY) at the product's precision;
  // a negative rate counts as 0. No base price changes nothing.
  virtual void RecalcPrices();
  // The name is not blank.
  virtual bool IsComplete() const;

  TTextProperty Name{this, "", PRODUCT_NAME};
  TVarcharProperty Symbol{this, "", PRODUCT_SYMBOL};
  TVarcharProperty UnitType{this, "", PRODUCT_UNIT_TYPE};
  THookedDoubleProperty Discount{this, 0.0, PRODUCT_DISCOUNT};
  THookedCurrencyProperty NetPrice{this, Currency(), PRODUCT_NET_PRICE};
  THookedCurrencyProperty GrossPrice{this, Currency(), PRODUCT_GROSS_PRICE};
  THookedDoubleProperty TaxRate{this, 0.0, PRODUCT_TAX_RATE};
  TUnsignedIntegerProperty CalcBy{this, pcbNone, PRODUCT_CALC_BY};
  // Decimals of the unit prices, 2 or 4; 0 counts as 2.
  TByteProperty PricePrecision{this, 0, PRODUCT_PRICE_PRECISION, "QM191XAR11"};
  TBooleanProperty Fiscal{this, false, PRODUCT_FISCAL, "QM260XAR13"};
  TVarcharProperty FiscalName{this, "", PRODUCT_FISCAL_NAME, "QM260XAR13"};
};

} // namespace Qmdataspace
