// TQmDataObjectFactory: the business factory that makes an empty object of the right class for
// every object type id of the data model.
#pragma once

#include "core/objects/data_object_factory.h"
#include "core/objects/dictionary.h"

#include <cstdint>
#include <memory>

namespace Qmdataspace {

class TQmDataObjectFactory : public TDataObjectFactory {
public:
  // A new object without owner, or null for a type that names no class (among them 12 to 15, 41,
  // 68, 88, 89 and the abstract document bases 21, 23 and 26). With `shell` a class that owns
  // parts or lists is made without them, as the store keeps its objects.
  std::unique_ptr<TBasicDataObject> CreateObject(TObjectType objectType, bool shell) override;
};

// The one factory, alive for the whole run; the registry does not own it.
TQmDataObjectFactory& DataObjectFactory();

// Registers the business factory (the first registered is the registry's default); at start-up,
// before any business object is made.
void RegisterQmDataObjectFactory();

// The object model's public lists have no source in this program.
TPublicListSource PublicListSource();

} // namespace Qmdataspace
