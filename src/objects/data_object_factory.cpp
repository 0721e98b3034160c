// The registry of data-object factories.
#include "objects/data_object_factory.h"

#include "objects/common_container.h"
#include "objects/data_object.h"

namespace {

// Keeps the registered factories and creates data objects through the default one, which is the
// first registered. CreateDataObject asks that factory for a dictionary object and, when it gets
// null, for an ordinary one. The registry does not own the factories, so they must outlive their
// registration.
struct TFactoryRegistry {
  TFactoryRegistry() { Factories.SetOwnsObjects(false); }
  CommonContainer<TDataObjectFactory> Factories;
  TDataObjectFactory* Default = nullptr;
  TDictionaryObjectMaker DictionaryMaker = nullptr;
};

TFactoryRegistry& Registry() {
  // Built on first use, so registration also works during static initialization.
  static TFactoryRegistry registry;
  return registry;
}

} // namespace

std::unique_ptr<TBasicDataObject> TDataObjectFactory::CreateDictionaryObject(uint16_t objectType, bool) {
  TDictionaryObjectMaker maker = Registry().DictionaryMaker;
  return maker ? maker(objectType) : nullptr;
}

bool RegisterDataObjectFactory(TDataObjectFactory* factory) {
  TFactoryRegistry& r = Registry();
  r.Factories.SetOwnsObjects(false);
  // Null and repeated registrations are refused and change nothing.
  if (!factory || r.Factories.IndexOf(factory) >= 0) return false;
  r.Factories.Add(factory);
  if (!r.Default) r.Default = factory;
  return true;
}

std::unique_ptr<TBasicDataObject> CreateDataObject(uint16_t objectType, bool withoutParts) {
  TDataObjectFactory* factory = Registry().Default;
  if (!factory) return nullptr;
  if (auto object = factory->CreateDictionaryObject(objectType, withoutParts)) return object;
  return factory->CreateObject(objectType, withoutParts);
}

void SetDictionaryObjectMaker(TDictionaryObjectMaker maker) { Registry().DictionaryMaker = maker; }

// The dictionary maker stays set; the next factory registered becomes the default.
void ResetDataObjectFactories() {
  TFactoryRegistry& r = Registry();
  r.Factories.Clear();
  r.Default = nullptr;
}
