// The rules of a payment document's edit window, without Qt: the parent sale document found for a
// linked document opened alone, the completeness questions that refuse during an output, the
// duplicate numbers against the parent and its other slips, the store with the number question,
// and the snapshot that Cancel writes back. Cash slips and transfer forms share them; the slips'
// own checks, kind switch and enabling follow.
#pragma once

#include "core/objects/document_kind.h"

#include <cstdint>
#include <memory>
#include <string>

class TBasicDataObject;
class TBasicObjectList;

namespace Qmdataspace {
class TBasicInvoice;
class TPaymentDocument;
class TPaymentReceipt;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::paymentdocs {

inline constexpr const char* kBasePaymentDocSection = "BASEPAYMENTDOCWND";
inline constexpr const char* kPaymentReceiptSection = "PAYMENTRECEIPTWND";

// The payment link of a slip (its invoice data link) or a transfer form; 0 for none.
uint32_t PaymentLinkOf(const Qmdataspace::TPaymentDocument& document);
void SetPaymentLink(Qmdataspace::TPaymentDocument& document, uint32_t link);
// The invoice's list that holds documents of the document's class: its cash slips or its
// transfer forms; null when it has none.
TBasicObjectList* ParentListFor(const Qmdataspace::TBasicInvoice& invoice,
                                const Qmdataspace::TPaymentDocument& document);

class TPaymentDocEditor {
public:
  explicit TPaymentDocEditor(tvx::IPrompter& prompter);
  ~TPaymentDocEditor();
  TPaymentDocEditor(const TPaymentDocEditor&) = delete;
  TPaymentDocEditor& operator=(const TPaymentDocEditor&) = delete;

  // Starts the edit of the document (not owned). With `owned` (the window's own object, which the
  // document is): a document whose link names a stored sale document and that has no parent in
  // memory gets the parent loaded, and takes the place of its stored copy in the parent's list;
  // the parent keeps its other slips, owns the document from then on, and `owned` is released.
  // A link to no document leaves it alone.
  void Begin(Qmdataspace::TPaymentDocument* document, std::unique_ptr<TBasicDataObject>* owned);
  // Frees the parent this editor loaded (with the document in its list) and the snapshot.
  void End();

  Qmdataspace::TPaymentDocument* Document() const { return FDocument; }
  // The sale document whose list holds the document; null for a standalone one.
  Qmdataspace::TBasicInvoice* Parent() const;
  bool LoadedParent() const { return FParent != nullptr; }

  // True from an output's validation until the window closes with OK: the completeness checks
  // then refuse with their error instead of asking.
  bool OutputMode = false;
  // Without strict the condition passes; during an output the error shows and the answer is
  // false; otherwise the Yes/No question (warning), false only for No.
  bool ConfirmOrFail(bool strict, const std::string& section, const std::string& prompt, const std::string& error);

  // The document's number against its parent's and the parent's other cash slips (errors
  // "ErrorParentDuplication", "ErrorSiblingDuplication"); a standalone or unnumbered one passes.
  bool CheckDuplication();
  // After the window stored its controls with their checks: the duplicate numbers, the number
  // question of a numbered document (only another of its kind may be replaced: "ReplacePrompt"
  // starting on No and refused during an output; another kind only warns), the update or the
  // store (a new item of a parent taking the parent's link first), the replaced documents
  // deleted, and the storage file written. False when nothing was stored.
  bool Store();

  // The snapshot of the values of a document with a parent, written back on Cancel.
  void KeepStoredCopy();
  void RestoreStoredCopy();
  bool HasStoredCopy() const { return FStoredCopy != nullptr; }

  // A cash slip's completeness: no number always refuses ("ErrorNoSerialNo"); no payer, no payee
  // and an amount not above 0 go through ConfirmOrFail, in this order.
  bool CheckSlip(bool strict);

  tvx::IPrompter& Prompter() const { return FPrompter; }

private:
  tvx::IPrompter& FPrompter;
  Qmdataspace::TPaymentDocument* FDocument = nullptr;
  std::unique_ptr<Qmdataspace::TBasicInvoice> FParent;
  std::unique_ptr<TBasicDataObject> FStoredCopy;
};

// --- the cash slip window's own rules

// The kind after a choice in the kind box (item 0 KP, 1 KW).
struct TSlipKindSwitch {
  bool Changed = false;                                  // the choice is not the item shown: the parties are exchanged
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone; // the slip's new kind
  Qmdataspace::TDocumentKind CompareKind =
      Qmdataspace::dkNone; // the kind the number frame compares with; dkNone: the stored number again
};
TSlipKindSwitch SwitchSlipKind(int chosenItem, int lastItem, Qmdataspace::TDocumentKind currentKind,
                               Qmdataspace::TDocumentKind loadedKind);

// What the slip window enables.
struct TSlipEnabling {
  bool ParentBoxes = false; // the link label, print with parent, amount from parent
  bool Amount = true;       // the amount and the currency
  bool Remitter = true;
  bool RemitterPick = true;
  bool Recipient = true;
  bool RecipientPick = false;
  bool Kind = true;
};
// kindItem: the item the kind box shows (0 KP, 1 KW).
TSlipEnabling SlipEnabling(const Qmdataspace::TPaymentReceipt& slip, bool amountFromParentTicked, int kindItem);

} // namespace tvx::paymentdocs
