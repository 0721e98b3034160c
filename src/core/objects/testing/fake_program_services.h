// Tests: program services without Qt that record what the rules ask and answer as the test says;
// set as the program's services for their lifetime.
#pragma once

#include "core/base/settings.h"
#include "core/objects/program_services.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace tvx::testing {

class TFakeProgramServices : public tvx::IProgramServices {
public:
  TFakeProgramServices() : FPrevious(SetProgramServices(this)) {}
  ~TFakeProgramServices() override { SetProgramServices(FPrevious); }
  TFakeProgramServices(const TFakeProgramServices&) = delete;
  TFakeProgramServices& operator=(const TFakeProgramServices&) = delete;

  bool SaveDataFile(bool silent) override { return OnSaveDataFile ? OnSaveDataFile(silent) : true; }
  bool SaveWholeDataFile(bool /*silent*/) override { return true; }
  void StoreChanged() override {
    if (OnStoreChanged) OnStoreChanged();
  }
  void AutoSaveToDictionary(const TBasicDataObject& object, bool add) override {
    if (OnAutoSaveToDictionary) OnAutoSaveToDictionary(object, add);
  }
  void ReloadLists(std::initializer_list<TListKind> lists) override {
    ReloadedLists.insert(ReloadedLists.end(), lists);
  }
  void CurrenciesChanged() override {
    if (OnCurrenciesChanged) OnCurrenciesChanged();
  }
  uint32_t NewDocument(Qmdataspace::TDocumentKind& kind, const TNewDocumentParts& parts, QWidget* parent) override {
    return OnNewDocument ? OnNewDocument(kind, parts, parent) : 0;
  }
  uint32_t ShowDocumentWindow(Qmdataspace::TBasicDocument& /*document*/, QWidget* /*parent*/) override { return 0; }
  std::string CompanyFolder() const override { return {}; }
  TMySettings& CompanySettings() override { return Settings(); }
  bool SaveCompanySettings(bool /*silent*/) override { return true; }

  std::function<bool(bool silent)> OnSaveDataFile; // empty: nothing to write, true
  std::function<void()> OnStoreChanged;
  std::function<void(const TBasicDataObject& object, bool add)> OnAutoSaveToDictionary;
  std::function<void()> OnCurrenciesChanged;
  std::function<uint32_t(Qmdataspace::TDocumentKind& kind, const TNewDocumentParts& parts, QWidget* parent)>
      OnNewDocument;
  std::vector<TListKind> ReloadedLists; // every list asked, in order

private:
  IProgramServices* FPrevious;
};

} // namespace tvx::testing
