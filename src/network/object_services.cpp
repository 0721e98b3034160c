// The object model's services filled by the network layer.
#include "network/object_services.h"

#include "network/database_client.h"
#include "objects/dictionary.h"

namespace Network {

void InstallObjectServices() {
  tvx::Ports().Provide<TObjectServer*>(kObjectServerPort, &DatabaseClient());
  tvx::Ports().Provide(kMetaHandlersPort, TMetaHandlers{InvalidatePublicDictionaries, InvalidatePublicLists});
  InstallDictionaryObjectMaker();
}

} // namespace Network
