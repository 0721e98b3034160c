// TCurrency: one row of the company's currency table, with its names, codes and current rate.
#pragma once

#include "core/basics/date_time.h"
#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"

namespace Qmdataspace {

// The currency with this id is the home currency (the first row of the built-in table).
inline constexpr uint32_t kHomeCurrencyId = 1;

class TCurrency : public TBasicDataObject {
public:
  TCurrency() : TBasicDataObject(otCurrency) {}

  TVarcharProperty NamePl{this, "", CURRENCY_NAME_PL};
  TVarcharProperty NamePlPlural24{this, "", CURRENCY_NAME_PL_PLURAL_24};
  TVarcharProperty NamePlPlural59{this, "", CURRENCY_NAME_PL_PLURAL_59};
  TVarcharProperty NameEn{this, "", CURRENCY_NAME_EN};
  TVarcharProperty Iso{this, "", CURRENCY_ISO};
  TVarcharProperty Sign{this, "", CURRENCY_SIGN};
  TVarcharProperty NbpTable{this, "", CURRENCY_NBP_TABLE};
  // The number of currency units the rate is quoted for.
  TUnsignedIntegerProperty Denominator{this, 1, CURRENCY_DENOMINATOR};
  // The value of Denominator units in the home currency.
  TDoubleProperty CurrentRate{this, 1.0, CURRENCY_CURRENT_RATE};
  TDateProperty RateDate{this, EmptyDate, CURRENCY_RATE_DATE};
};

} // namespace Qmdataspace
