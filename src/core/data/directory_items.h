// The entries of the customers and products dictionaries: each names one stored customer or
// product by its id.
#pragma once

#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"

namespace Qmdataspace {

class TCustomersDirItem : public TBasicDataObject {
public:
  TCustomersDirItem() : TBasicDataObject(otCustomersDirItem) {}
  TUnsignedIntegerProperty Customer{this, 0, CUSTOMERSDIRITEM_CUSTOMER};
};

class TProductsDirItem : public TBasicDataObject {
public:
  TProductsDirItem() : TBasicDataObject(otProductsDirItem) {}
  TUnsignedIntegerProperty Product{this, 0, PRODUCTSDIRITEM_PRODUCT};
};

} // namespace Qmdataspace
