// The inventory documents' edit rules.
#include "features/inventory/rules/inventory_editor.h"

#include "core/base/message_parts.h"
#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/base/tax_ids.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_note_acceptance.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/data/sale_document.h"
#include "core/docrules/dictionary_prices.h"
#include "core/docrules/document_defaults.h"
#include "core/docrules/number_clash.h"
#include "core/network/client.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/program_services.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/rules/held_lines.h"
#include "features/documents/rules/party_items.h"
#include "features/products/rules/products_list_logic.h"

#include <cmath>
#include <memory>
#include <utility>

using namespace Qmdataspace;

namespace tvx::inventory {

namespace {

// Serves twice in DrawSaleDocument: as the value the numbering setting is compared with, and as
// the index of the list item whose text the refusal quotes. The two must stay in step.
constexpr uint32_t kAutomaticNumbering = 2;
// The currency a note must have for a fiscal receipt, which is refused as not being in PLN for any
// other.
constexpr uint32_t kHomeCurrency = 1;
// These bits are tested against what a note's MissingParts() returns, so their values must match
// the ones set there.
constexpr uint32_t kMissingNumber = 0x1;
constexpr uint32_t kMissingIssuer = 0x8;
constexpr uint32_t kMissingRecipient = 0x10;
constexpr uint32_t kMissingLineData = 0x80;
// A received note reports its supplier by this bit, where a dispatched note uses
// kMissingRecipient.
constexpr uint32_t kMissingSupplier = 0x2000;

// A document without data gives an empty number, which SettleNumberClash treats like a blank one:
// nothing to clash with.
std::string NumberOf(const TBasicDocument& document) {
  return document.Data() ? document.Data()->SerialNo.Value() : std::string();
}

bool Blank(const std::string& text) { return TrimAsciiBlanks(text).empty(); }

// Strict for the time of one call, whatever it had before.
template <class F>
bool Strictly(TInventoryDocumentEditor& editor, F&& call) {
  // Takes the old value and sets the new one in one step. Calls can be nested: the inner one finds
  // true and puts true back, and the outer one then restores what the editor had at first.
  const bool before = std::exchange(editor.StrictChecks, true);
  const bool result = call();
  editor.StrictChecks = before;
  return result;
}

void CopyToDictionary(TBasicDataObject& object, const std::vector<uint32_t>& columns, bool add = false) {
  // The dictionary copy is steered by the object's changed columns, so they are swapped for the
  // wanted ones during the call and put back after it. Otherwise the note's own record of what
  // changed would be lost.
  const TSmartColsRange kept = object.GetChangedColumns();
  TSmartColsRange changed;
  for (const uint32_t column : columns) changed.Include(column);
  object.SetChangedColumns(changed);
  // An error stops here and does not travel on, so the line after the block that restores the
  // columns is reached in either case.
  try {
    tvx::docshared::DocumentService().AutoSaveToDictionary(object, add);
  } catch (...) {
    // The note stays stored; its dictionary copy is only a convenience.
  }
  object.SetChangedColumns(kept);
}

// The kind switch of a note whose correction is `correction`.
TKindSwitch SwitchKind(TInventoryDocument& note, TDocumentKind newKind, TDocumentKind loadedKind,
                       TDocumentKind correction) {
  TKindSwitch result;
  // Without data or with no kind chosen the note stays as it is, and the result keeps its default
  // values.
  if (!note.Data() || newKind == dkNone) return result;
  // Read before the new kind is written on the next line; afterwards the old one could no longer
  // be told.
  const TDocumentKind previous = KindOf(note);
  note.Data()->DocumentType.SetValue(ToNumber(newKind));
  // Going back to the kind the note was loaded with leaves nothing to compare with. A note loaded
  // as a dispatched note and switched to a correction gives dkGoodsDispatchedNote here, and
  // switching it back gives dkNone.
  result.CompareKind = newKind == loadedKind ? dkNone : previous;
  // False in one case alone, when the note was a correction and stays one. Switching to a
  // correction or away from it gives true, and so does choosing the plain kind again.
  result.ClearCorrected = previous != correction || newKind != correction;
  return result;
}

// One entry of the list given to ConfirmMissingParts: the bit to look for, the text that asks, and
// the text that refuses when the checks are strict.
struct TMissingPart {
  uint32_t Bit;
  const char* Prompt;
  const char* Warn;
  // The party whose missing items the texts name; none for the lines.
  const TCustomer* Party = nullptr;
  // Kept apart from Party because a note may have no party at all: the pointer is then null and
  // the text is still made from it. The flag decides whether the text gets an argument, not the
  // pointer.
  bool NamesItems = false;
};

// The missing parts of a note in their order: the number refuses, the others ask (or refuse).
bool ConfirmMissingParts(TInventoryDocumentEditor& editor, uint32_t mask, std::initializer_list<TMissingPart> parts) {
  if (mask == 0) return true;
  // Looked at before the list and refused in strict and lenient mode alike, since no answer of the
  // user could stand in for a number.
  if (mask & kMissingNumber) {
    editor.Prompter().Error(editor.Section(), "ErrorNoSerialNo");
    return false;
  }
  // The order of the list is the order of the questions, and the first refusal ends them. With a
  // mask of 0x18 on a dispatched note the recipient is asked about first and then the issuer. A
  // bit that no entry names is passed over.
  for (const TMissingPart& part : parts)
    if ((mask & part.Bit) != 0 &&
        !editor.ConfirmCondition(true, part.Prompt, part.Warn,
                                 part.NamesItems
                                     ? std::vector<std::string>{tvx::docshared::MissingPartyItemsText(part.Party)}
                                     : std::vector<std::string>{}))
      return false;
  return true;
}

} // namespace

// Turns the index in the window's kind list into a kind; ItemOfDispatchedKind is its inverse, and
// a change of the list's order must be made in both. Any other index, such as the -1 of an empty
// selection, gives dkNone, on which SwitchKind changes nothing.
TDocumentKind DispatchedKindOfItem(int item) {
  switch (item) {
  case 0: return dkGoodsDispatchedNote;
  case 1: return dkGoodsDispatchedNoteCorrection;
  default: return dkNone;
  }
}

// The received notes' pair to DispatchedKindOfItem, to be kept in step with ItemOfReceivedKind in
// the same way.
TDocumentKind ReceivedKindOfItem(int item) {
  switch (item) {
  case 0: return dkGoodsReceivedNote;
  case 1: return dkGoodsReceivedNoteCorrection;
  default: return dkNone;
  }
}

// A kind that is not in the list gives -1, the index by which a Qt list shows no selection.
int ItemOfReceivedKind(TDocumentKind kind) {
  if (kind == dkGoodsReceivedNote) return 0;
  if (kind == dkGoodsReceivedNoteCorrection) return 1;
  return -1;
}

int ItemOfDispatchedKind(TDocumentKind kind) {
  if (kind == dkGoodsDispatchedNote) return 0;
  if (kind == dkGoodsDispatchedNoteCorrection) return 1;
  return -1;
}

// The prompter is kept by reference and not owned, so it must live at least as long as the editor.
// The section names where all the texts of this editor are looked up.
TInventoryDocumentEditor::TInventoryDocumentEditor(tvx::IPrompter& prompter, std::string section)
    : FPrompter(prompter), FSection(std::move(section)) {}

// Returns true when the work may go on. StrictChecks decides what a failed condition means: an
// error box and a stop, or a question the user may answer with yes. The two keys are the texts of
// these two cases.
bool TInventoryDocumentEditor::ConfirmCondition(bool failed, const std::string& promptKey, const std::string& errorKey,
                                                const std::vector<std::string>& args) {
  if (!failed) return true;
  if (StrictChecks) {
    FPrompter.Error(FSection, errorKey, args);
    return false;
  }
  // The answer offered first is yes, unlike in the question about replacing a document, where it
  // is no.
  return FPrompter.Show(tvx::TPromptKind::Question, FSection, promptKey, args, /*defaultNo=*/false);
}

// A blank number passes, as a party need not have one. An invalid one leads to a question even in
// strict mode, so the user can keep a number that the check does not recognize.
bool TInventoryDocumentEditor::ConfirmNIP(const std::string& taxId, const std::string& promptKey) {
  if (Blank(taxId) || IsValidTaxId(taxId)) return true;
  return FPrompter.Ask(FSection, promptKey);
}

// Decides whether a document may be stored under its number. A false result means stop; `replace`
// tells the caller to delete the other documents with that number, which Store does after its own
// write.
bool TInventoryDocumentEditor::SettleNumberClash(const TInventoryDocument& document, bool& replace) {
  // Cleared before anything else, so that each early return leaves the caller with a definite no.
  replace = false;
  const std::string number = NumberOf(document);
  if (Blank(number)) return true;
  switch (tvx::rules::NumberClashOf(document)) {
  case tvx::rules::TNumberClash::None: return true;
  case tvx::rules::TNumberClash::SameKind:
    // Another document is never replaced on the way to an output, an acceptance or a drawing.
    if (StrictChecks) {
      FPrompter.Error(FSection, "ReplaceRefusedWarn", {number});
      return false;
    }
    // Offers no as the first answer, because agreeing leads to the deletion of another document.
    if (!FPrompter.Ask(FSection, "ReplacePrompt", {number}, /*defaultNo=*/true)) return false;
    replace = true;
    return true;
  // The same number on a document of another kind is allowed, so the user is told of it and the
  // store goes on.
  case tvx::rules::TNumberClash::OtherKind: FPrompter.Warning(FSection, "NumberOfOtherKindWarn", {number}); return true;
  }
  return true;
}

// The one way by which a note is written here; Accept and both drawings go through it too. It
// settles the clash, writes the note, deletes the documents it replaces, copies to the
// dictionaries and then reports the change. False means that the clash was not settled and nothing
// was written.
bool TInventoryDocumentEditor::Store(TInventoryDocument& document, const std::function<void()>& autoSave) {
  bool replace = false;
  if (!SettleNumberClash(document, replace)) return false;
  tvx::docshared::IDocumentService& service = tvx::docshared::DocumentService();
  // An Id of 0 marks a note that has not been stored yet.
  if (document.Id() != 0) {
    // Replaces whatever columns were marked while editing, so that these marks do not decide what
    // the update writes.
    TSmartColsRange all;
    all.Include(0);
    document.SetChangedColumns(all);
    service.Update(document);
  } else {
    service.Insert(document);
  }
  // Done after the note itself has been written: if that write throws, the documents to be
  // replaced are still there.
  if (replace) Network::Client().DeleteOtherDocumentsWithNumber(document);
  if (autoSave) autoSave();
  // Comes last, so that whoever reacts to the report finds the replacement and the dictionary
  // copies already done.
  service.StoreChanged();
  return true;
}

// Accepts a note after its checks, storing a new one first. `validate` must be set, while
// `checkBefore` and `autoSave` may be empty. False does not mean that nothing happened: a new note
// may have been stored by then, which StoredByAction tells the window.
bool TInventoryDocumentEditor::Accept(TInventoryDocument& document, const std::function<bool()>& validate,
                                      const std::function<bool()>& checkBefore, const std::function<void()>& autoSave) {
  if (document.IsAccepted()) {
    FPrompter.Error(FSection, "ErrorAlreadyAccepted");
    return false;
  }
  // Strict, so missing parts that a plain save merely asks about stop the acceptance with an
  // error.
  if (!Strictly(*this, validate)) return false;
  // Runs outside the strict mode, with the editor's own setting, so questions asked by it stay
  // questions.
  if (checkBefore && !checkBefore()) return false;
  // A new note is stored when the user agrees to it, whatever the acceptance then meets: the
  // program said it stores it. The clash is settled before that store, as before every other;
  // acceptance never replaces another.
  if (document.Id() == 0) {
    if (!FPrompter.Ask(FSection, "SaveOnAcceptPrompt")) return false;
    if (!Strictly(*this, [&] { return Store(document, autoSave); })) return false;
    // Set before the next question: if the user declines the acceptance, the note is stored all
    // the same and the caller has to know.
    StoredByAction = true;
    if (!FPrompter.Ask(FSection, "AcceptPrompt")) return false;
  } else {
    if (!FPrompter.Ask(FSection, "AcceptPrompt")) return false;
    // Needed for the call alone. In strict mode a clash with the same kind is refused, so this
    // stays false and nothing has to be deleted.
    bool replace = false;
    if (!Strictly(*this, [&] { return SettleNumberClash(document, replace); })) return false;
  }
  // Each result but Accepted ends here, with a box of its own where there is something to tell.
  // AlreadyAccepted is possible in spite of the check at the top, which looked at the document in
  // hand before the questions were asked.
  switch (AcceptInventoryDocument(document, StockHistoryLimit(Settings()))) {
  case TAcceptResult::Accepted: break;
  case TAcceptResult::AlreadyAccepted: FPrompter.Error(FSection, "ErrorAlreadyAccepted"); return false;
  case TAcceptResult::StockShort: FPrompter.Warning(FSection, "OnAcceptAvailabilityCheckFailed"); return false;
  case TAcceptResult::NotANote: return false;
  }
  StoredByAction = true;
  if (autoSave) autoSave();
  tvx::docshared::DocumentService().StoreChanged();
  return true;
}

// --- the goods dispatched note

bool CheckDispatchedNote(TInventoryDocumentEditor& editor, const TGoodsDispatchedNote& note, bool verbose) {
  // The quiet call checks nothing and lets everything pass; the work is done when `verbose` is
  // set.
  if (!verbose) return true;
  if (!ConfirmMissingParts(editor, note.MissingParts(),
                           {{kMissingRecipient, "RecipientBlanksPrompt", "RecipientBlanksWarn", note.Purchaser(), true},
                            {kMissingIssuer, "IssuerBlanksPrompt", "IssuerBlanksWarn", note.Seller(), true},
                            {kMissingLineData, "ProductsBlanksPrompt", "ProductsBlanksWarn"}}))
    return false;
  const TGoodsDispatchedNoteRecordsList* lines = note.Records();
  // A correction may lower quantities, so negative ones are allowed there. On a plain note they
  // are an error in both modes, with no question.
  if (lines && lines->HasNegativeQuantity() && KindOf(note) != dkGoodsDispatchedNoteCorrection) {
    editor.Prompter().Error(editor.Section(), "ErrorGDNContainsNegativeQuantities");
    return false;
  }
  const TBasicDocumentData* data = note.Data();
  // With the recipient marked as undefined, the tax number left in the party's fields does not
  // matter and is not checked.
  const bool undefined = data && data->UndefinedRecipient.Value();
  if (!undefined && note.Purchaser() && !editor.ConfirmNIP(note.Purchaser()->Nip.Value(), "InvalidNIPPrompt"))
    return false;
  // Lines marked as deleted do not count, so a note whose lines were all deleted is treated as
  // empty, just like one without a list.
  return editor.ConfirmCondition(!lines || lines->CountNotDeleted() == 0, "RecordsEmptyPrompt", "RecordsEmptyWarn");
}

void ClearUndefinedRecipient(TGoodsDispatchedNote& note) {
  // Empties the party's values but keeps the party object, so pointers to it stay valid. A note
  // whose recipient is defined is left alone.
  if (!note.Data() || !note.Data()->UndefinedRecipient.Value() || !note.Purchaser()) return;
  note.Purchaser()->ClearValues();
}

// Tells apart three cases: no line that manages stock, enough stock for the lines, and a check
// that failed, which gives Cut.
TAvailability CheckDispatchAvailability(TGoodsDispatchedNote& note) {
  TGoodsDispatchedNoteRecordsList* lines = note.Records();
  if (!lines) return TAvailability::NoStockManaged;
  // The stock figures are fetched anew before they are counted and compared, as those loaded with
  // the note may be out of date.
  lines->RefreshStockInfo();
  if (lines->CountStockManaged() == 0) return TAvailability::NoStockManaged;
  return lines->CheckStockAvailability() ? TAvailability::Available : TAvailability::Cut;
}

TKindSwitch SwitchDispatchedKind(TGoodsDispatchedNote& note, TDocumentKind newKind, TDocumentKind loadedKind) {
  return SwitchKind(note, newKind, loadedKind, dkGoodsDispatchedNoteCorrection);
}

// Copies the recipient and the products to the dictionaries, each if its setting is on. The result
// speaks of the products alone: true when at least one line was left out because its prices could
// not be given in złoty.
bool AutoSaveDispatchedNoteDictionaries(TGoodsDispatchedNote& note, TProductDictionaryColumns productColumns) {
  const TBasicDocumentData* data = note.Data();
  const TGoodsDispatchedNoteData* part = note.NoteData();
  if (!data || !part) return false;
  const uint32_t discountType = part->DiscountType.Value();
  TCustomer* recipient = note.Purchaser();
  // A recipient needs both a name and an address to be copied; with one of them blank the party is
  // skipped, and the products are still handled.
  if (Settings().CustomersAutoSave() && recipient && !data->UndefinedRecipient.Value() &&
      !Blank(recipient->Name.Value()) && !Blank(recipient->Address.Value())) {
    std::vector<uint32_t> columns = {CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP, ACTUALRECIPIENT_KIND,
                                     ACTUALRECIPIENT_USE};
    // The discount goes along when it is the customer's own; under another discount type it says
    // nothing about the customer.
    if (discountType == ndtCustomer) columns.push_back(CUSTOMER_DISCOUNT);
    // Sent when filled in, so a note without an e-mail does not pass an empty one to the
    // dictionary.
    if (!Blank(recipient->Email.Value())) columns.push_back(CUSTOMER_EMAIL);
    CopyToDictionary(*recipient, columns);
  }
  if (!Settings().ProductsAutoSave() || !note.Records()) return false;
  const TGoodsDispatchedNoteRecordsList& lines = *note.Records();
  bool leftOut = false;
  for (uint32_t i = 0; i < lines.CountNotDeleted(); ++i) {
    // A line of another class gives null here and is skipped together with lines that have no
    // product or no product name.
    const auto* line = dynamic_cast<const TStockManagingRecordBase*>(lines.NotDeletedItemAt(i));
    TProduct* product = line ? line->Product() : nullptr;
    if (!product || Blank(product->Name.Value())) continue;
    // The dictionary's prices are in złoty, whatever the note's currency: a line without a rate
    // into złoty is not saved.
    const tvx::rules::TDictionaryProduct sent = tvx::rules::DictionaryProductOf(*product, data);
    if (!sent.PricesKnown) {
      // Noted and passed over without a stop: the remaining lines are still copied, and the caller
      // learns of it from the result.
      leftOut = true;
      continue;
    }
    // What is sent is the product prepared with dictionary prices, while the columns are chosen by
    // the line's own fiscal flag and the note's discount type.
    CopyToDictionary(*sent.Product, productColumns(product->Fiscal.Value(), discountType));
  }
  return leftOut;
}

bool NoteInvoiced(const TInventoryDocument& note) {
  // A note that was not stored has no Id by which another document could refer to it, so the
  // server is not asked.
  if (note.Id() == 0) return false;
  return Network::Client().HasInventoryDocumentOfType(KindOf(note), note.Id());
}

// Makes a sale document of the given kind from a dispatched note. All that can refuse comes before
// the insert, but the note is stored on the way, so a false result can leave it stored with
// StoredByAction set.
bool DrawSaleDocument(TInventoryDocumentEditor& editor, TGoodsDispatchedNote& note, TDocumentKind kind,
                      const TClockFunction& clock, const std::function<bool(bool verbose)>& validate,
                      const std::function<void()>& autoSave) {
  tvx::IPrompter& prompter = editor.Prompter();
  const std::string& section = editor.Section();
  // The number of the new document is taken from the automatic numbering further down, with no
  // window in which the user could type one.
  if (Settings().SeqNoMode() != kAutomaticNumbering) {
    // The settings are out of reach while this modal window is shown: the refusal names the
    // window's own button that keeps the note and closes it, then the choice of the settings.
    prompter.Error(section, "ErrorDrawInvoiceNoAutoNumbering",
                   {GTL_LngStr(section, "BSave"), SettingsPagePlace("SettingsPageDocuments", {"GBNumbering"}),
                    GTL_GetListItem2("SEQNOMODEFRAME", "CBSeqNoMode", kAutomaticNumbering)});
    return false;
  }
  // The result of this quiet pass is dropped on purpose; the check that can stop the drawing is
  // the strict one below. In between comes the refusal of an undefined recipient, which
  // CheckDispatchedNote would let through without looking at the tax number.
  validate(false);
  if (note.Data() && note.Data()->UndefinedRecipient.Value()) {
    prompter.Error(section, "ErrorDrawInvoiceNoRecipient");
    return false;
  }
  if (!Strictly(editor, [&] { return validate(true); })) return false;
  // A new note is stored when the user agrees to it, before the question of the drawing.
  const bool saveFirst = note.Id() == 0;
  if (saveFirst) {
    if (!prompter.Ask(section, "BeforeDrawInvoiceSavePrompt")) return false;
    if (!Strictly(editor, [&] { return editor.Store(note, autoSave); })) return false;
    editor.StoredByAction = true;
  }
  // A no at this point leaves a new note stored, as the user agreed to that separately.
  if (!prompter.Ask(section, "DrawInvoicePrompt")) return false;
  if (!saveFirst) {
    if (!Strictly(editor, [&] { return editor.Store(note, autoSave); })) return false;
    editor.StoredByAction = true;
  }

  std::unique_ptr<TBasicDataObject> made = CreateDataObject(DocumentKindToObjectType(kind), /*withoutParts=*/false);
  // A borrowed pointer to the object that `made` owns. It is null when the kind does not lead to a
  // sale document, and the drawing then ends without a box.
  auto* document = dynamic_cast<TSaleDocument*>(made.get());
  if (!document || !document->Data()) return false;
  document->Data()->DocumentType.SetValue(ToNumber(kind));
  const TDateTime now = clock();
  // Dates count days, with the time of day as the fraction, so rounding 45000.75 down to 45000
  // leaves the date alone. The defaults come before the copy, so that what is taken from the note
  // lands on top of them.
  tvx::rules::ApplyInvoiceDefaults(*document, std::floor(now));
  document->CopyGoodsDispatchedNote(note);
  // Asked while the document exists in memory alone: a refusal leaves no invoice behind and uses
  // up no number.
  if (!tvx::docshared::LinesHeldOrRefused(*document, prompter)) return false;
  tvx::docshared::IDocumentService& service = tvx::docshared::DocumentService();
  // These three work on the contents copied from the note, so they have to follow the copy and
  // come before the insert.
  service.AutoCreateTransferForm(*document);
  service.AutoMarkPaid(*document);
  service.AutoCreatePaymentReceipt(*document);
  // Taken immediately before the insert, which keeps the time short in which another user could be
  // given the same number.
  document->Data()->SerialNo.SetValue(
      Network::Client().NextDocumentNumber(kind, now, Network::SettingsNumbering(kind)));
  service.Insert(*document);
  // The user is told which invoice was made: its kind and its number.
  prompter.Information(section, "InvoiceIssuedSuccessfully",
                       {service.DocumentTypeName(kind), document->Data()->SerialNo.Value()});
  // The store of the note has already reported its own change; this report is for the new
  // document.
  service.StoreChanged();
  return true;
}

// Opens the window of a new fiscal receipt filled from the note. The note is stored before that
// window opens, so giving up in the window returns false with the note already stored.
bool DrawFiscalReceipt(TInventoryDocumentEditor& editor, TGoodsDispatchedNote& note,
                       const std::function<bool(bool verbose)>& validate, const std::function<void()>& autoSave) {
  tvx::IPrompter& prompter = editor.Prompter();
  const std::string& section = editor.Section();
  if (!Strictly(editor, [&] { return validate(true); })) return false;
  // A note without data is refused by the same text as one in another currency, so the lines below
  // can rely on the data being there.
  if (!note.Data() || note.Data()->BaseCurrency.Value() != kHomeCurrency) {
    prompter.Error(section, "ErrorFiscalReceiptNotInPLN");
    return false;
  }
  // One product that is not fiscal is enough to refuse the whole receipt, and the text names those
  // products. A note without a list of lines is refused as well, with no names to give.
  if (!note.Records() || !note.Records()->AllProductsFiscal()) {
    prompter.Error(section, "ErrorNonFiscalProducts",
                   tvx::products::NonFiscalRefusalArgs(note.Records() ? note.Records()->NonFiscalProductNames()
                                                                      : std::vector<std::string>{}));
    return false;
  }
  // A note reckoned in another way than from gross prices may give other totals on the receipt, so
  // the user decides whether to go on.
  if (note.NoteData() && CalcModeOf(note.NoteData()->CalcMode.Value()) != icmFromGross &&
      !prompter.Ask(section, "CalculationModesDifferPrompt"))
    return false;
  // Asked for a new note alone; one that is already known is stored again without a question.
  if (note.Id() == 0 && !prompter.Ask(section, "BeforeDrawFiscalReceiptSavePrompt")) return false;
  if (!Strictly(editor, [&] { return editor.Store(note, autoSave); })) return false;
  editor.StoredByAction = true;
  // Made as every new receipt is (the seller, the settings' payment mode), then filled from the note.
  TFiscalReceipt receipt;
  tvx::rules::InitFiscalReceipt(receipt, &note, nullptr);
  if (!tvx::docshared::LinesHeldOrRefused(receipt, prompter)) return false;
  tvx::docshared::IDocumentService& service = tvx::docshared::DocumentService();
  // The receipt lives in this function, so the window has to be done with it when the call
  // returns. A result of 0 means that no receipt came of it, and no change is reported.
  if (service.ShowDocumentWindow(receipt, nullptr) == 0) return false;
  service.StoreChanged();
  return true;
}

// --- the goods received note

bool CheckReceivedNote(TInventoryDocumentEditor& editor, const TGoodsReceivedNote& note, bool verbose) {
  // Works like CheckDispatchedNote: the quiet call lets everything pass, and the order of the
  // checks is the same.
  if (!verbose) return true;
  // The supplier takes the recipient's place under its own bit, but the text keys are the same, so
  // their wording comes from the section of the editor in use.
  if (!ConfirmMissingParts(editor, note.MissingParts(),
                           {{kMissingSupplier, "RecipientBlanksPrompt", "RecipientBlanksWarn", note.Supplier(), true},
                            {kMissingIssuer, "IssuerBlanksPrompt", "IssuerBlanksWarn", note.Seller(), true},
                            {kMissingLineData, "ProductsBlanksPrompt", "ProductsBlanksWarn"}}))
    return false;
  const TGoodsReceivedNoteSimpleRecordsList* lines = note.Records();
  if (lines && lines->HasNegativeQuantity() && KindOf(note) != dkGoodsReceivedNoteCorrection) {
    editor.Prompter().Error(editor.Section(), "ErrorGRNContainsNegativeQuantities");
    return false;
  }
  const TBasicDocumentData* data = note.Data();
  // The flag is shared by both kinds of notes; on a received note it says that the supplier is
  // undefined.
  const bool undefined = data && data->UndefinedRecipient.Value();
  if (!undefined && note.Supplier() && !editor.ConfirmNIP(note.Supplier()->Nip.Value(), "InvalidNIPPrompt"))
    return false;
  return editor.ConfirmCondition(!lines || lines->CountNotDeleted() == 0, "RecordsEmptyPrompt", "RecordsEmptyWarn");
}

// The counterpart of ClearUndefinedRecipient, working on the supplier by the same flag.
void ClearUndefinedSupplier(TGoodsReceivedNote& note) {
  if (!note.Data() || !note.Data()->UndefinedRecipient.Value() || !note.Supplier()) return;
  note.Supplier()->ClearValues();
}

TKindSwitch SwitchReceivedKind(TGoodsReceivedNote& note, TDocumentKind newKind, TDocumentKind loadedKind) {
  return SwitchKind(note, newKind, loadedKind, dkGoodsReceivedNoteCorrection);
}

void AutoSaveReceivedNoteSupplier(TGoodsReceivedNote& note) {
  const TBasicDocumentData* data = note.Data();
  TCustomer* supplier = note.Supplier();
  // An undefined supplier has nothing worth keeping in the dictionary, and the setting that
  // governs the recipients governs the suppliers too.
  if (!data || !supplier || data->UndefinedRecipient.Value() || !Settings().CustomersAutoSave()) return;
  if (Blank(supplier->Name.Value()) || Blank(supplier->Address.Value())) return;
  std::vector<uint32_t> columns = {CUSTOMER_NAME, CUSTOMER_ADDRESS, CUSTOMER_NIP};
  if (!Blank(supplier->Email.Value())) columns.push_back(CUSTOMER_EMAIL);
  // Passes `add` as true, where the recipient of a dispatched note is copied with the default of
  // false. A blank e-mail is left out here as it is there.
  CopyToDictionary(*supplier, columns, /*add=*/true);
}

} // namespace tvx::inventory
