// The program's services as the rules reach them, and the null services before any are set.
#include "core/objects/program_services.h"

#include "core/base/settings.h"

namespace tvx {

IProgramServices::~IProgramServices() = default;

namespace {

class TNullProgramServices final : public IProgramServices {
public:
  bool SaveDataFile(bool /*silent*/) override { return true; }
  bool SaveWholeDataFile(bool /*silent*/) override { return true; }
  void StoreChanged() override {}
  void AutoSaveToDictionary(const TBasicDataObject& /*object*/, bool /*add*/) override {}
  void ReloadLists(std::initializer_list<TListKind> /*lists*/) override {}
  void ReloadAllLists() override {}
  void CurrenciesChanged() override {}
  uint32_t NewDocument(Qmdataspace::TDocumentKind& /*kind*/, const TNewDocumentParts& /*parts*/,
                       QWidget* /*parent*/) override {
    return 0;
  }
  uint32_t ShowDocumentWindow(Qmdataspace::TBasicDocument& /*document*/, QWidget* /*parent*/) override { return 0; }
  std::string CompanyFolder() const override { return {}; }
  TMySettings& CompanySettings() override { return Settings(); }
  bool SaveCompanySettings(bool /*silent*/) override { return true; }
};

TNullProgramServices gNullServices;
IProgramServices* gServices = nullptr;

} // namespace

IProgramServices& ProgramServices() { return gServices ? *gServices : gNullServices; }

IProgramServices* SetProgramServices(IProgramServices* services) {
  IProgramServices* previous = gServices;
  gServices = services;
  return previous;
}

} // namespace tvx
