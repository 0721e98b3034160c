// The program's services to the feature modules: the documents over the document factory, the
// storage file with its warnings (after which the list windows the window manager holds follow the
// store), the copies into the server's dictionaries, the caches of the currencies and the current
// company.
#pragma once

#include "features/documents/windows/document_services.h"

class TProgramServices : public tvx::factory::TDocumentServices {
public:
  // Each writes the file, then has the open lists follow the store (TXDI::FollowStoreSoon).
  bool SaveDataFile(bool silent) final;
  bool SaveWholeDataFile(bool silent) final;
  void StoreChanged() override;
  void AutoSaveToDictionary(const TBasicDataObject& object, bool add) override;
  void ReloadAllLists() override;
  void CurrenciesChanged() override;
  std::string CompanyFolder() const override;
  bool SaveCompanySettings(bool silent) override;
  bool SaveWindowPlaces() override;

protected:
  // The writes of the storage file, the store's changes or all of it, with their warnings.
  virtual bool WriteDataFile(bool silent);
  virtual bool WriteWholeDataFile(bool silent);
};

// The program's single services; the program start sets them before the modules install.
TProgramServices& ProgramServices();
