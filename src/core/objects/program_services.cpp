// The program's services as the rules reach them, and the null services' answers before any are
// set.
#include "core/objects/program_services.h"

#include "core/base/settings.h"

namespace tvx {

IProgramServices::~IProgramServices() = default;

bool IProgramServices::SaveDataFile(bool /*silent*/) { return true; }
bool IProgramServices::SaveWholeDataFile(bool /*silent*/) { return true; }
void IProgramServices::StoreChanged() {}
void IProgramServices::AutoSaveToDictionary(const TBasicDataObject& /*object*/, bool /*add*/) {}
void IProgramServices::ReloadAllLists() {}
void IProgramServices::CurrenciesChanged() {}
uint32_t IProgramServices::NewDocument(Qmdataspace::TDocumentKind& /*kind*/, const TNewDocumentParts& /*parts*/,
                                       QWidget* /*parent*/) {
  return 0;
}
uint32_t IProgramServices::ShowDocumentWindow(Qmdataspace::TBasicDocument& /*document*/, QWidget* /*parent*/) {
  return 0;
}
std::string IProgramServices::CompanyFolder() const { return {}; }
TMySettings& IProgramServices::CompanySettings() { return Settings(); }
bool IProgramServices::SaveCompanySettings(bool /*silent*/) { return true; }
bool IProgramServices::SaveWindowPlaces() { return true; }

namespace {

IProgramServices gNullServices;
IProgramServices* gServices = nullptr;

} // namespace

IProgramServices& ProgramServices() { return gServices ? *gServices : gNullServices; }

IProgramServices* SetProgramServices(IProgramServices* services) {
  IProgramServices* previous = gServices;
  gServices = services;
  return previous;
}

} // namespace tvx
