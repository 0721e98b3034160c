// The program's services to the feature modules: the documents over the document factory, the
// storage file with its warnings, the copies into the server's dictionaries, the list windows the
// window manager holds, the caches of the currencies and the current company.
#pragma once

#include "features/documents/windows/document_services.h"

class TProgramServices : public tvx::factory::TDocumentServices {
public:
  bool SaveDataFile(bool silent) override;
  bool SaveWholeDataFile(bool silent) override;
  void StoreChanged() override;
  void AutoSaveToDictionary(const TBasicDataObject& object, bool add) override;
  void RefreshLists(const std::vector<std::string>& windowNames) override;
  void ReloadAllLists() override;
  void CurrenciesChanged() override;
  std::string CompanyFolder() const override;
  bool SaveCompanySettings(bool silent) override;
};

// The program's single services; the program start sets them before the modules install.
TProgramServices& ProgramServices();
