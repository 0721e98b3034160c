// The documents of a recurring invoice definition: the check of its template, and the run that
// makes, numbers and stores one document per customer, without widgets (the window hands it its
// progress window and prompter).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tvx {
class IPrompter;
} // namespace tvx

namespace Qmdataspace {
class TBasicInvoice;
class TCustomerToCycleAssignment;
class TInvoiceCycle;
} // namespace Qmdataspace

namespace tvx::recurring {

// The language section of the recurring invoice window.
inline constexpr const char* kCycleSection = "INVOICECYCLEWND";

// Strict: a template without a seller or with incomplete lines is refused with an error;
// otherwise the user is asked whether to go on. Then the products of the lines go to the products
// dictionary when the settings ask for it. False when refused.
bool ValidateCycleTemplate(const Qmdataspace::TInvoiceCycle& cycle, tvx::IPrompter& prompter, bool strict);

// What a run shows while it goes on: the progress window with its abort button, and the window
// disabled meanwhile.
class ICycleProgress {
public:
  virtual ~ICycleProgress() = default;
  // Reset, the window disabled, the progress shown.
  virtual void Start() = 0;
  // Lets pending events run (the abort button among them).
  virtual void ProcessMessages() = 0;
  virtual bool Aborted() const = 0;
  virtual void SetText(const std::string& text) = 0;
  virtual void SetPosition(int position) = 0;
  // The window enabled, the progress closed.
  virtual void Finish() = 0;
};

enum class TGenerationOutcome {
  Refused,   // the validation or a check stopped it, or the user said No: nothing made
  Completed, // every customer served
  Aborted,   // stopped by the user after some documents
  Failed,    // a document could not be made or stored
};

struct TGenerationResult {
  TGenerationOutcome Outcome = TGenerationOutcome::Refused;
  uint32_t Made = 0;               // documents stored
  uint32_t Total = 0;              // documents the run was to make
  std::vector<uint32_t> Documents; // the stored documents' ids, in order
  // The customers of the run not served (in list order); after an abort or a failure they stay
  // ticked for a run "only for the checked ones".
  std::vector<const Qmdataspace::TCustomerToCycleAssignment*> Pending;
  std::string Error; // the failure's text
};

class TCycleGenerator {
public:
  using TCheckedTest = std::function<bool(const Qmdataspace::TCustomerToCycleAssignment&)>;

  TCycleGenerator(Qmdataspace::TInvoiceCycle& cycle, tvx::IPrompter& prompter, ICycleProgress& progress);
  virtual ~TCycleGenerator() = default;

  // The validation (the window's own, else ValidateCycleTemplate strict) first; then the checks,
  // the questions, the loop and the end: the storage file written for what was stored, the
  // message, the lists reloaded.
  TGenerationResult Generate(bool onlyChecked, const TCheckedTest& isChecked,
                             const std::function<bool()>& validate = {});

protected:
  // Stores the new document with its parts and slips; its id.
  virtual uint32_t StoreDocument(Qmdataspace::TBasicInvoice& document);

private:
  bool Checks(bool onlyChecked, uint32_t total, uint32_t assigned);
  void MakeOne(const Qmdataspace::TCustomerToCycleAssignment& assignment, TGenerationResult& result);
  void Finish(TGenerationResult& result);

  Qmdataspace::TInvoiceCycle& FCycle;
  tvx::IPrompter& FPrompter;
  ICycleProgress& FProgress;
};

} // namespace tvx::recurring
