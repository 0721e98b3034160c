// The payment document window's rules: the parent, the questions, the duplicate numbers, the
// store and the snapshot; the cash slip's checks, kind switch and enabling.
#include "features/payments/rules/payment_doc_editor.h"

#include "core/base/prompter.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_documents.h"
#include "core/docrules/number_clash.h"
#include "core/network/client.h"
#include "core/objects/cols_range.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_list.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "core/objects/program_services.h"

#include <optional>

using namespace Qmdataspace;
using tvx::TPromptKind;

namespace tvx::paymentdocs {

namespace {

// A document without data counts as unnumbered, and an empty number never clashes with anything in
// CheckDuplication.
std::string NumberOf(const TBasicDocument& document) {
  return document.Data() ? document.Data()->SerialNo.Value() : "";
}

// A transfer form carries no number and is never asked about one.
bool IsNumbered(const TPaymentDocument& document) { return KindOf(document) != dkRemittanceForm; }

} // namespace

uint32_t PaymentLinkOf(const TPaymentDocument& document) {
  if (const auto* slip = dynamic_cast<const TPaymentReceipt*>(&document)) return slip->InvoiceData.Value();
  if (const auto* form = dynamic_cast<const TRemittanceForm*>(&document)) return form->InvoiceData.Value();
  return 0;
}

// A document of neither class stays unchanged, in line with the 0 that PaymentLinkOf gives for it.
void SetPaymentLink(TPaymentDocument& document, uint32_t link) {
  if (auto* slip = dynamic_cast<TPaymentReceipt*>(&document)) slip->InvoiceData.SetValue(link);
  if (auto* form = dynamic_cast<TRemittanceForm*>(&document)) form->InvoiceData.SetValue(link);
}

TBasicObjectList* ParentListFor(const TBasicInvoice& invoice, const TPaymentDocument& document) {
  if (dynamic_cast<const TPaymentReceipt*>(&document)) return invoice.CashSlips();
  if (dynamic_cast<const TRemittanceForm*>(&document)) return invoice.TransferForms();
  return nullptr;
}

TPaymentDocEditor::TPaymentDocEditor(tvx::IPrompter& prompter) : FPrompter(prompter) {}

TPaymentDocEditor::~TPaymentDocEditor() { End(); }

// Freeing the loaded parent also frees the document in its list, so the pointer is cleared with it
// and the document must not be used after this. A document whose parent was not loaded here stays
// alive.
void TPaymentDocEditor::End() {
  FStoredCopy.reset();
  FParent.reset();
  FDocument = nullptr;
}

// The document must not be one held by the parent of an earlier Begin, since End frees that parent
// first. Each early return leaves FDocument set, so the edit goes on without a loaded parent
// instead of failing.
void TPaymentDocEditor::Begin(TPaymentDocument* document, std::unique_ptr<TBasicDataObject>* owned) {
  End();
  FDocument = document;
  if (!document || !owned || owned->get() != document || document->ParentInvoice()) return;
  const uint32_t link = PaymentLinkOf(*document);
  if (link == 0) return;
  const std::optional<Network::TObjectRef> found = Network::Client().PaymentDocumentParent(link);
  if (!found || found->Id == 0) return;
  // Until the release below this pointer owns the new invoice, so every return on the way frees it
  // and leaves `owned` untouched.
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(found->ObjectType, false);
  auto* invoice = dynamic_cast<TBasicInvoice*>(made.get());
  if (!invoice || !DataObjectExists(found->ObjectType, found->Id)) return;
  invoice->SetId(found->Id);
  LoadObject(*invoice);
  TBasicObjectList* list = ParentListFor(*invoice, *document);
  if (!list) return;
  // The document takes the place of its stored copy: the parent keeps its other slips, so that
  // the numbers are compared with them as inside the invoice.
  int32_t at = -1;
  if (document->Id() != 0)
    if (TBasicDataObject* stored = list->FindById(document->Id())) {
      // The position is read before the removal. A stored slip at index 2 is taken out and the
      // edited one goes in at 2, so the order of the list is kept; without a stored copy it stays
      // -1.
      at = list->IndexOf(stored);
      list->Remove(stored);
    }
  // Ownership moves to the list but the object is the same, so FDocument and the window's own
  // pointer remain valid.
  list->Insert(owned->release(), at);
  made.release();
  FParent.reset(invoice);
}

// Asks the document instead of FParent, so a parent that was already in memory counts too.
TBasicInvoice* TPaymentDocEditor::Parent() const { return FDocument ? FDocument->ParentInvoice() : nullptr; }

bool TPaymentDocEditor::ConfirmOrFail(bool strict, const std::string& section, const std::string& prompt,
                                      const std::string& error) {
  if (!strict) return true;
  if (OutputMode) {
    FPrompter.Error(section, error);
    return false;
  }
  // Unlike the replace question in Store, this one starts on Yes.
  return FPrompter.Show(TPromptKind::Question, section, prompt, {}, /*defaultNo=*/false);
}

// Numbers are compared as exact strings, so a difference in case or spacing passes.
bool TPaymentDocEditor::CheckDuplication() {
  const TBasicInvoice* parent = Parent();
  if (!FDocument || !parent) return true;
  const std::string number = NumberOf(*FDocument);
  if (number.empty()) return true;
  if (number == NumberOf(*parent)) {
    FPrompter.Error(kBasePaymentDocSection, "ErrorParentDuplication");
    return false;
  }
  const TPaymentReceiptsList* slips = parent->CashSlips();
  for (uint32_t i = 0; slips && i < slips->Count(); ++i) {
    const TPaymentReceipt* sibling = slips->Item(i);
    // The document is normally in this very list and would clash with itself; a deleted slip no
    // longer holds its number.
    if (!sibling || sibling == FDocument || sibling->Deleted()) continue;
    if (NumberOf(*sibling) == number) {
      FPrompter.Error(kBasePaymentDocSection, "ErrorSiblingDuplication");
      return false;
    }
  }
  return true;
}

// All checks and questions come before the first write, so a false result means that nothing was
// written here.
bool TPaymentDocEditor::Store() {
  if (!FDocument) return false;
  if (!CheckDuplication()) return false;
  bool replace = false;
  if (IsNumbered(*FDocument)) {
    const std::string number = NumberOf(*FDocument);
    switch (tvx::rules::NumberClashOf(*FDocument)) {
    case tvx::rules::TNumberClash::None: break;
    case tvx::rules::TNumberClash::SameKind:
      // Another document is never replaced on the way to an output.
      if (OutputMode) {
        FPrompter.Error(kBasePaymentDocSection, "ReplaceRefusedWarn", {number});
        return false;
      }
      if (!FPrompter.Ask(kBasePaymentDocSection, "ReplacePrompt", {number}, /*defaultNo=*/true)) return false;
      replace = true;
      break;
    // Only a warning: the document is stored and the other one stays, as `replace` remains false.
    case tvx::rules::TNumberClash::OtherKind:
      FPrompter.Warning(kBasePaymentDocSection, "NumberOfOtherKindWarn", {number});
      break;
    }
  }
  if (FDocument->Id() != 0) {
    // Every column of the document and its parts: the window stored all of its controls.
    TSmartColsRange columns = FDocument->GetChangedColumns();
    columns.Include(0);
    FDocument->SetChangedColumns(columns);
    UpdateObject(*FDocument);
  } else {
    // The link has to be set before the insert to be stored with the document. A new document
    // without a parent keeps the link it has.
    if (FDocument->Inserted())
      if (const TBasicInvoice* parent = Parent()) SetPaymentLink(*FDocument, parent->InvoiceDataLink.Value());
    // With its Id set, a second Store of the same document takes the update branch.
    FDocument->SetId(InsertObject(*FDocument));
    FDocument->SetInserted(false);
  }
  // Runs after the write, so an exception while storing leaves the old holder of the number in
  // place.
  if (replace) Network::Client().DeleteOtherDocumentsWithNumber(*FDocument);
  tvx::ProgramServices().StoreChanged();
  return true;
}

// The snapshot is a separate object with its own parts, so edits to the document do not reach it.
// A later call replaces it.
void TPaymentDocEditor::KeepStoredCopy() {
  if (!FDocument || !Parent()) return;
  std::unique_ptr<TBasicDataObject> copy = CreateDataObject(FDocument->ObjectType(), /*withoutParts=*/false);
  if (!copy) return;
  copy->AssignValues(*FDocument, /*onlyChanged=*/false);
  FStoredCopy = std::move(copy);
}

// Values are written into the same object, so the parent's list still holds the document. The
// snapshot is kept and can be restored again.
void TPaymentDocEditor::RestoreStoredCopy() {
  if (!FDocument || !Parent() || !FStoredCopy) return;
  FDocument->AssignValues(*FStoredCopy, /*onlyChanged=*/false);
}

bool TPaymentDocEditor::CheckSlip(bool strict) {
  if (!FDocument) return false;
  const uint32_t mask = FDocument->MissingParts();
  if (mask == 0 || !strict) return true;
  // A missing number skips ConfirmOrFail because no answer may let it through.
  if (mask & mpSerialNo) {
    FPrompter.Error(kPaymentReceiptSection, "ErrorNoSerialNo");
    return false;
  }
  const struct {
    uint32_t Bit;
    const char* Prompt;
    const char* Error;
  } checks[] = {{mpRemitter, "RemitterBlankPrompt", "RemitterBlankError"},
                {mpRecipient, "RecipientBlankPrompt", "RecipientBlankError"},
                {mpPayableAmount, "PayableAmountBlankPrompt", "PayableAmountBlankError"}};
  // With payer and amount missing, the payer is asked first; No ends the check, Yes goes on to the
  // amount, and the payee is not mentioned.
  for (const auto& check : checks)
    if ((mask & check.Bit) && !ConfirmOrFail(strict, kPaymentReceiptSection, check.Prompt, check.Error)) return false;
  return true;
}

// For a slip loaded as cash-in, choosing item 1 gives cash-out with cash-in as CompareKind.
// Choosing item 0 afterwards returns to the loaded kind, so CompareKind is dkNone and the stored
// number applies again.
TSlipKindSwitch SwitchSlipKind(int chosenItem, int lastItem, TDocumentKind currentKind, TDocumentKind loadedKind) {
  TSlipKindSwitch change;
  change.Kind = currentKind;
  // A negative item means nothing is chosen and is treated like choosing the item already shown.
  if (chosenItem == lastItem || chosenItem < 0) return change;
  change.Changed = true;
  change.Kind = chosenItem == 0 ? dkCashInSlip : dkCashOutSlip;
  change.CompareKind = change.Kind == loadedKind ? dkNone : currentKind;
  return change;
}

// The from-parent flags count only while the slip has a parent; a standalone slip has all its
// fields open whatever they say. For an attached cash-out slip with only the payer taken from the
// parent, the payer is locked, the payee and its pick button are enabled, and the kind is fixed.
TSlipEnabling SlipEnabling(const TPaymentReceipt& slip, bool amountFromParentTicked, int kindItem) {
  TSlipEnabling e;
  const bool attached = slip.ParentInvoice() != nullptr;
  const TPaymentDocumentData* data = slip.PaymentData();
  e.ParentBoxes = attached;
  e.Amount = !attached || !amountFromParentTicked;
  e.Remitter = !(attached && data && data->RemitterFromParent.Value());
  e.RemitterPick = e.Remitter && kindItem == 0;
  e.Recipient = !(attached && data && data->RecipientFromParent.Value());
  e.RecipientPick = e.Recipient && kindItem == 1;
  e.Kind = !attached;
  return e;
}

} // namespace tvx::paymentdocs
