// The object model's services filled by the network layer.
#include "core/network/object_services.h"

#include "core/network/database_client.h"
#include "core/objects/dictionary.h"

namespace Network {

void InstallObjectServices() {
  tvx::Ports().Provide<TObjectServer*>(kObjectServerPort, &DatabaseClient());
  tvx::Ports().Provide(kMetaHandlersPort, TMetaHandlers{InvalidatePublicDictionaries, InvalidatePublicLists});
  InstallDictionaryObjectMaker();
}

} // namespace Network
