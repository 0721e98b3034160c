// Tests: program services without Qt that record what the rules ask and answer as the test says;
// set as the program's services for their lifetime.
#pragma once

#include "core/objects/program_services.h"

#include <cstdint>
#include <functional>

namespace tvx::objects::testing {

// Passes each service call on to the std::function a test has set for it, and gives a neutral
// answer or does nothing while that is empty. Constructing it installs it and remembers the
// services set before, which the destructor puts back, so nested fakes must end in reverse order.
// It can't be copied, as a copy would restore those services a second time.
class TFakeProgramServices : public tvx::IProgramServices {
public:
  TFakeProgramServices() : FPrevious(tvx::SetProgramServices(this)) {}
  ~TFakeProgramServices() override { tvx::SetProgramServices(FPrevious); }
  TFakeProgramServices(const TFakeProgramServices&) = delete;
  TFakeProgramServices& operator=(const TFakeProgramServices&) = delete;

  bool SaveDataFile(bool silent) override { return OnSaveDataFile ? OnSaveDataFile(silent) : true; }
  void StoreChanged() override {
    if (OnStoreChanged) OnStoreChanged();
  }
  void AutoSaveToDictionary(const TBasicDataObject& object, bool add) override {
    if (OnAutoSaveToDictionary) OnAutoSaveToDictionary(object, add);
  }
  void CurrenciesChanged() override {
    if (OnCurrenciesChanged) OnCurrenciesChanged();
  }
  uint32_t NewDocument(Qmdataspace::TDocumentKind& kind, const tvx::TNewDocumentParts& parts,
                       QWidget* parent) override {
    // Without a handler the answer is 0 and the kind is left unchanged.
    return OnNewDocument ? OnNewDocument(kind, parts, parent) : 0;
  }
  uint32_t ShowDocumentWindow(Qmdataspace::TBasicDocument& document, QWidget* parent) override {
    return OnShowDocumentWindow ? OnShowDocumentWindow(document, parent) : 0;
  }

  // The handlers are looked up at each call, so a test may set or replace them between calls.
  std::function<bool(bool silent)> OnSaveDataFile; // empty: nothing to write, true
  std::function<void()> OnStoreChanged;
  std::function<void(const TBasicDataObject& object, bool add)> OnAutoSaveToDictionary;
  std::function<void()> OnCurrenciesChanged;
  std::function<uint32_t(Qmdataspace::TDocumentKind& kind, const tvx::TNewDocumentParts& parts, QWidget* parent)>
      OnNewDocument;
  std::function<uint32_t(Qmdataspace::TBasicDocument& document, QWidget* parent)> OnShowDocumentWindow;

private:
  // Not owned; it must outlive this object, which installs it again at its end.
  tvx::IProgramServices* FPrevious;
};

} // namespace tvx::objects::testing
