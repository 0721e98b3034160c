// The registry of data-object factories.
#include "core/objects/data_object_factory.h"

#include "core/objects/common_container.h"
#include "core/objects/data_object.h"

namespace {

struct TFactoryRegistry {
  // The registry does not own the factories: whoever registers one keeps it alive until
  // ResetDataObjectFactories.
  TFactoryRegistry() { Factories.SetOwnsObjects(false); }
  CommonContainer<TDataObjectFactory> Factories;
  TDataObjectFactory* Default = nullptr;
};

// Built on the first call, so static initialisers may register. There is no lock; register and
// reset while no other thread makes objects.
TFactoryRegistry& Registry() {
  static TFactoryRegistry registry;
  return registry;
}

} // namespace

std::unique_ptr<TBasicDataObject> TDataObjectFactory::CreateDictionaryObject(TObjectType objectType, bool) {
  // Asked for every object made: found again only when the ports change.
  thread_local tvx::TCachedPort<TDictionaryObjectMaker> tMaker(kDictionaryObjectMakerPort);
  const TDictionaryObjectMaker* maker = tMaker.Find();
  // Null, for a missing or empty maker, sends CreateDataObject on to CreateObject.
  return maker && *maker ? (*maker)(objectType) : nullptr;
}

bool RegisterDataObjectFactory(TDataObjectFactory* factory) {
  TFactoryRegistry& r = Registry();
  r.Factories.SetOwnsObjects(false);
  if (!factory || r.Factories.IndexOf(factory) >= 0) return false;
  r.Factories.Add(factory);
  // The first factory registered serves CreateDataObject; later ones do not replace it.
  if (!r.Default) r.Default = factory;
  return true;
}

std::unique_ptr<TBasicDataObject> CreateDataObject(TObjectType objectType, bool withoutParts) {
  TDataObjectFactory* factory = Registry().Default;
  if (!factory) return nullptr;
  if (auto object = factory->CreateDictionaryObject(objectType, withoutParts)) return object;
  return factory->CreateObject(objectType, withoutParts);
}

void ResetDataObjectFactories() {
  TFactoryRegistry& r = Registry();
  r.Factories.Clear();
  // Cleared with the list, so no pointer to a departed factory stays and the next one registered
  // becomes the default.
  r.Default = nullptr;
}
