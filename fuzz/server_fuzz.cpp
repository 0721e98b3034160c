// Fuzz target: the program's request server handling one request end to end (parsing, dispatch,
// the object actions, the selects and the extended actions) over the test company. The store is
// loaded afresh from the company's saved stream for every input, so that no input sees what an
// earlier one stored. The input is the request's text, one "name=value" line a line.
#include "core/basics/date_time.h"
#include "core/basics/port_registry.h"
#include "core/data/cached_tables.h"
#include "core/data/data_object_factory.h"
#include "core/network/database_client.h"
#include "core/network/db_server.h"
#include "core/network/object_services.h"
#include "core/network/request.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "core/translation/translation.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string& CompanyStream() {
  static std::string stream;
  return stream;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Qmdataspace::RegisterQmDataObjectFactory();
  Network::InstallObjectServices();
  Queries::InstallSelectExecutor();
  // The failure texts of the answers come from the Polish GUI language.
  if (!GTL_LoadMultiPartShellRes({10102, 10002, 10202})) std::abort();
  Network::TDBServer::InstallProgramHandlers();
  // The rate update downloads from the national bank: not from a fuzz run.
  Network::TDBServer::SetExtendedActionHandler(eaUpdateExchangeRates, nullptr);
  // One fixed day, so that what an input does never depends on the day of the run.
  tvx::Ports().Provide(kClockPort, TClockFunction([] { return EncodeDate(2024, 3, 15) + 0.5; }));
  Dbstorage::TDBStorage& store = Dbstorage::DBStorage();
  store.Clock = [] { return EncodeDate(2024, 3, 15) + 0.5; };
  tvx::queries::testing::BuildTestCompany(store);
  store.SaveToStream(CompanyStream(), /*zip=*/false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dbstorage::ResetDBStorage();
  Qmdataspace::ResetCachedTables();
  Dbstorage::DBStorage().LoadFromStream(CompanyStream());
  std::vector<std::string> lines;
  Network::SplitLines(std::string_view(reinterpret_cast<const char*>(data), size), lines);
  std::string reply;
  Network::DBServer().HandleRequest(lines, reply);
  // Whatever the request, the answer is one the client accepts: its digest matches, and a
  // failure carries its code.
  Network::TDatabaseClient& client = Network::DatabaseClient();
  client.FLastError = -1;
  try {
    (void)client.CheckAnswer(std::move(reply));
  } catch (const Network::EDatabaseError&) {
    if (client.FLastError == -1) std::abort();
  }
  return 0;
}
