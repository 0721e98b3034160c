// The rules of the inventory documents' edit windows, without Qt: a failed condition as a question
// or an error, the tax-id question, the store with the number clash and the dictionary copies,
// the acceptance that books the stock, and the goods dispatched note's own checks, availability,
// kind switch and the sale documents drawn from it.
#pragma once

#include "core/basics/date_time.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Qmdataspace {
class TGoodsDispatchedNote;
class TGoodsReceivedNote;
class TInventoryDocument;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::inventory {

inline constexpr const char* kInventoryBaseSection = "INVENTORYDOCUMENTBASEWND";
inline constexpr const char* kDispatchedNoteSection = "GOODSDISPATCHEDNOTEWND";
inline constexpr const char* kReceivedNoteSection = "GOODSRECEIVEDNOTEWND";

// The kinds of the note window's kind box: item 0 is 18, item 1 is 19; anything else dkNone / -1.
Qmdataspace::TDocumentKind DispatchedKindOfItem(int item);
int ItemOfDispatchedKind(Qmdataspace::TDocumentKind kind);

// The same for the received note's kind box: item 0 is 20, item 1 is 21.
Qmdataspace::TDocumentKind ReceivedKindOfItem(int item);
int ItemOfReceivedKind(Qmdataspace::TDocumentKind kind);

// The stock direction of an acceptance.
enum class TStockDirection : uint8_t { Out, In };

class TInventoryDocumentEditor {
public:
  // `section` is the window's language section (it includes the base's).
  TInventoryDocumentEditor(tvx::IPrompter& prompter, std::string section);

  // While set a failed condition refuses with its error (outputs, acceptance, drawing).
  bool StrictChecks = false;
  // Set when an action other than OK stored the document (acceptance, drawing); cleared at every
  // load, so that a Cancel close reports the store of this document only.
  bool StoredByAction = false;

  // `failed` false passes; while strict the error shows and false; else the Yes/No warning
  // question, false only for No. Both texts take the arguments.
  bool ConfirmCondition(bool failed, const std::string& promptKey, const std::string& errorKey,
                        const std::vector<std::string>& args = {});
  // An empty or valid tax id passes; otherwise the question, asked even while strict.
  bool ConfirmNIP(const std::string& taxId, const std::string& promptKey);

  // Stores the document (inserted without id, else updated whole) after the number clash: another
  // document of its kind with the number asks "ReplacePrompt" starting on No and is refused while
  // strict; one of another kind only warns. The replaced ones are deleted, the dictionary copies
  // made (`autoSave`), the open customers and products lists reloaded, and the program told of the
  // stored change. False when nothing was stored.
  bool Store(Qmdataspace::TInventoryDocument& document, const std::function<void()>& autoSave);

  // The acceptance. `validate` stores the controls and checks them (strict); `checkBefore` is the
  // window's own condition. A new note is stored at the save question's Yes (the number clash
  // settled first) and stays stored whatever follows; then the accept question, and the note is
  // stored, stored as accepted and its lines booked, all or nothing. An accepted note is refused.
  // True when the note was accepted.
  bool Accept(Qmdataspace::TInventoryDocument& document, const std::function<bool()>& validate,
              const std::function<bool()>& checkBefore, const std::function<void()>& autoSave);

  tvx::IPrompter& Prompter() const { return FPrompter; }
  const std::string& Section() const { return FSection; }

private:
  // The number clash of the document: false when the store must not go on; `replace` set when
  // the others of its kind are to be deleted.
  bool SettleNumberClash(const Qmdataspace::TInventoryDocument& document, bool& replace);

  tvx::IPrompter& FPrompter;
  std::string FSection;
};

// --- the goods dispatched note

// The checks of a note whose controls were stored, in their order: the missing parts (the number
// always refuses), then, when verbose, negative quantities outside a correction, the recipient's
// tax id unless undefined, and an empty list.
bool CheckDispatchedNote(TInventoryDocumentEditor& editor, const Qmdataspace::TGoodsDispatchedNote& note, bool verbose);

// The undefined recipient's values cleared.
void ClearUndefinedRecipient(Qmdataspace::TGoodsDispatchedNote& note);

// The availability check: the lines' stock refreshed and cut to it. The outcome.
enum class TAvailability : uint8_t { NoStockManaged, Available, Cut };
TAvailability CheckDispatchAvailability(Qmdataspace::TGoodsDispatchedNote& note);

// After the user chose a kind: the kind the number frame compares with (dkNone: the stored number
// again) and whether the corrected document's text is emptied.
struct TKindSwitch {
  Qmdataspace::TDocumentKind CompareKind = Qmdataspace::dkNone;
  bool ClearCorrected = false;
};
TKindSwitch SwitchDispatchedKind(Qmdataspace::TGoodsDispatchedNote& note, Qmdataspace::TDocumentKind newKind,
                                 Qmdataspace::TDocumentKind loadedKind);

// The columns of a product's dictionary copy (the invoices' rules name them).
using TProductDictionaryColumns = std::vector<uint32_t> (*)(bool fiscal, uint32_t discountType);
// The recipient and the products copied to their dictionaries as the settings ask; true when
// products were left out: a note in another currency without a rate into złoty has no złoty prices.
bool AutoSaveDispatchedNoteDictionaries(Qmdataspace::TGoodsDispatchedNote& note,
                                        TProductDictionaryColumns productColumns);

// A stored sale document is linked to the note.
bool NoteInvoiced(const Qmdataspace::TInventoryDocument& note);

// Draws a sale document of the kind (1, 2, 9 or 7) from the note: numbering must be automatic, the
// recipient defined, the note valid (strict) and stored (a new note at the save question's Yes,
// before the drawing's question; a stored one after that question); the document gets the
// invoice defaults, the note's lines, its payment documents and the next number, and is stored;
// its date and number follow the clock's time when it is made (the window's clock).
// `validate` stores the controls and checks them. True when a document was stored.
bool DrawSaleDocument(TInventoryDocumentEditor& editor, Qmdataspace::TGoodsDispatchedNote& note,
                      Qmdataspace::TDocumentKind kind, const TClockFunction& clock,
                      const std::function<bool(bool verbose)>& validate, const std::function<void()>& autoSave);

// Draws a fiscal receipt: the note valid (strict), in PLN, of fiscal products, the calculation
// question, stored; the receipt is shown in its window by `show` (true when it was stored).
bool DrawFiscalReceipt(TInventoryDocumentEditor& editor, Qmdataspace::TGoodsDispatchedNote& note,
                       const std::function<bool(bool verbose)>& validate, const std::function<void()>& autoSave);

// --- the goods received note

// The checks of a received note whose controls were stored, in their order: the missing parts
// (the number always refuses; the supplier, issuer and lines ask or refuse), then, when verbose,
// negative quantities outside a correction, the supplier's tax id unless undefined, an empty list.
bool CheckReceivedNote(TInventoryDocumentEditor& editor, const Qmdataspace::TGoodsReceivedNote& note, bool verbose);

// The undefined supplier's values cleared.
void ClearUndefinedSupplier(Qmdataspace::TGoodsReceivedNote& note);

// As SwitchDispatchedKind, with 21 as the correction.
TKindSwitch SwitchReceivedKind(Qmdataspace::TGoodsReceivedNote& note, Qmdataspace::TDocumentKind newKind,
                               Qmdataspace::TDocumentKind loadedKind);

// The supplier added to the customers' dictionary as the settings ask (never the products).
void AutoSaveReceivedNoteSupplier(Qmdataspace::TGoodsReceivedNote& note);

} // namespace tvx::inventory
