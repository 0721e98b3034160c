// Tests: program services that record what the features ask and answer as the test says; set as
// the program's services for their lifetime.
#pragma once

#include "core/objects/document_kind.h"
#include "ui/kit/app_services.h"

#include <functional>

namespace tvx::kit::testing {

// Passes each service call on to the handler a test has put in the matching std::function member,
// with the arguments unchanged, and returns that handler's result. Handlers are looked up at call
// time, so a test can set or replace them between calls. Without a handler the calls that return
// an id give 0 and the notifications do nothing. A test that wants a log of the calls keeps it in
// its handlers.
class TFakeAppServices : public tvx::kit::TAppServices {
public:
  // Fakes that overlap must end in reverse order: if A is made before B but ends first, B's end
  // puts the destroyed A back.
  TFakeAppServices() : FPrevious(SetAppServices(this)) {}
  // Runs before the members are destroyed, so the handlers still exist when the services are
  // switched back.
  ~TFakeAppServices() override { SetAppServices(FPrevious); }
  // A copy's destructor would put FPrevious back while the original is still in use.
  TFakeAppServices(const TFakeAppServices&) = delete;
  TFakeAppServices& operator=(const TFakeAppServices&) = delete;

  bool HasDocumentWindow(Qmdataspace::TDocumentKind kind) const override {
    // The qualified name bypasses virtual dispatch; a plain call would recurse without end.
    return OnHasDocumentWindow ? OnHasDocumentWindow(kind) : TAppServices::HasDocumentWindow(kind);
  }
  uint32_t NewDocument(Qmdataspace::TDocumentKind& kind, const TNewDocumentParts& parts, QWidget* parent) override {
    return OnNewDocument ? OnNewDocument(kind, parts, parent) : 0;
  }
  uint32_t CloneInvoice(TObjectType objectType, uint32_t id, Qmdataspace::TDocumentKind& kind, bool duplicate,
                        bool withSlips, QWidget* parent) override {
    return OnCloneInvoice ? OnCloneInvoice(objectType, id, kind, duplicate, withSlips, parent) : 0;
  }
  uint32_t NewCorrectingInvoice(uint32_t invoiceId, bool toZero, QWidget* parent) override {
    return OnNewCorrectingInvoice ? OnNewCorrectingInvoice(invoiceId, toZero, parent) : 0;
  }
  uint32_t CloneInvoiceCycle(uint32_t id, QWidget* parent) override {
    return OnCloneInvoiceCycle ? OnCloneInvoiceCycle(id, parent) : 0;
  }
  uint32_t ShowDocumentWindow(Qmdataspace::TBasicDocument& document, QWidget* parent) override {
    return OnShowDocumentWindow ? OnShowDocumentWindow(document, parent) : 0;
  }
  bool SaveDataFile(bool silent) override { return OnSaveDataFile ? OnSaveDataFile(silent) : true; }
  void StoreChanged() override {
    // Calling an empty std::function throws std::bad_function_call, hence the check.
    if (OnStoreChanged) OnStoreChanged();
  }
  void AutoSaveToDictionary(const TBasicDataObject& object, bool add) override {
    if (OnAutoSaveToDictionary) OnAutoSaveToDictionary(object, add);
  }
  void CurrenciesChanged() override {
    if (OnCurrenciesChanged) OnCurrenciesChanged();
  }

  std::function<bool(Qmdataspace::TDocumentKind kind)> OnHasDocumentWindow; // empty: the registered windows
  // Take kind by reference in the handler to change the caller's value; a by-value parameter also
  // compiles but loses the change.
  std::function<uint32_t(Qmdataspace::TDocumentKind& kind, const TNewDocumentParts& parts, QWidget* parent)>
      OnNewDocument;
  std::function<uint32_t(TObjectType objectType, uint32_t id, Qmdataspace::TDocumentKind& kind, bool duplicate,
                         bool withSlips, QWidget* parent)>
      OnCloneInvoice;
  std::function<uint32_t(uint32_t invoiceId, bool toZero, QWidget* parent)> OnNewCorrectingInvoice;
  std::function<uint32_t(uint32_t id, QWidget* parent)> OnCloneInvoiceCycle;
  std::function<uint32_t(Qmdataspace::TBasicDocument& document, QWidget* parent)> OnShowDocumentWindow;
  std::function<bool(bool silent)> OnSaveDataFile; // empty: nothing to write, true
  std::function<void()> OnStoreChanged;
  std::function<void(const TBasicDataObject& object, bool add)> OnAutoSaveToDictionary;
  std::function<void()> OnCurrenciesChanged;

private:
  // Declared last so that the handlers are already constructed, and empty, when its initializer
  // passes out this.
  TAppServices* FPrevious;
};

} // namespace tvx::kit::testing
