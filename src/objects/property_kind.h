// The test of the property kinds' raw copies: whether another property is of a property's kind.
#pragma once

#include "objects/object_property.h"

#include <typeinfo>

// The other property as one of this kind, null when it is not: the exact class is tested first,
// which is what a copy between two objects of one type meets, before the cast.
template <typename Kind>
const Kind* SameKindAs(const Kind& self, const TObjectProperty& other) {
  if (typeid(other) == typeid(self)) return static_cast<const Kind*>(&other);
  return dynamic_cast<const Kind*>(&other);
}
