// The registry of data-object factories and CreateDataObject, which makes an empty object of any
// object type.
#pragma once

#include "core/basics/port_registry.h"
#include "core/objects/object_types.h"

#include <cstdint>
#include <memory>

class TBasicDataObject;

class TDataObjectFactory {
public:
  virtual ~TDataObjectFactory() = default;
  // A new empty object of the class the type names, or null for a type the factory does not know.
  // `withoutParts` asks for a flat object without the child parts its class builds.
  virtual std::unique_ptr<TBasicDataObject> CreateObject(TObjectType objectType, bool withoutParts) = 0;
  // The dictionary items the object model makes itself; asked before CreateObject. The base knows
  // none until a dictionary maker is provided (kDictionaryObjectMakerPort).
  virtual std::unique_ptr<TBasicDataObject> CreateDictionaryObject(TObjectType objectType, bool withoutParts);
};

// False when the factory is registered already; the first factory registered becomes the default.
// The registry never owns or deletes a factory.
bool RegisterDataObjectFactory(TDataObjectFactory* factory);

// Made by the default factory (its dictionary step first); null before any registration and for
// an unknown type.
std::unique_ptr<TBasicDataObject> CreateDataObject(TObjectType objectType, bool withoutParts);

// The dictionary module provides the maker of its items under this key (otMemoDictItem); the base
// CreateDictionaryObject answers through it.
using TDictionaryObjectMaker = std::unique_ptr<TBasicDataObject> (*)(TObjectType objectType);
inline constexpr tvx::TPortKey<TDictionaryObjectMaker> kDictionaryObjectMakerPort{"DictionaryObjectMaker"};

// Empties the registry (tests).
void ResetDataObjectFactories();
