// The inventory documents: parts, lines, lists, kinds, missing parts and corrections of the goods
// dispatched and goods received notes.
#include "core/data/goods_notes.h"

#include "core/basics/date_time.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"

namespace Qmdataspace {

namespace {

// The part that holds a line's list: the line's owner's owner.
TBasicDataObject* PartOfLine(const TBasicDataObject& line) {
  // Lines are nested as line, list, data part, note. Two Parent() steps reach the data part, and
  // the GoodsDispatchedNote() and GoodsReceivedNote() of a line take the third step themselves.
  TBasicDataObject* list = line.Parent();
  return list ? list->Parent() : nullptr;
}

const TGoodsDispatchedNoteData* NotePartOf(const TGoodsDispatchedNote* note) {
  // A null result stands for both no note and a shell note, so callers need one test for the two
  // cases.
  return note ? note->NoteData() : nullptr;
}

TCalcMode NoteCalcMode(const TGoodsDispatchedNote* note) {
  const TGoodsDispatchedNoteData* data = NotePartOf(note);
  // CalcMode is stored as a plain number and turned into the enum here. The line and its list both
  // read it through this function, so they cannot disagree on the mode.
  return data ? CalcModeOf(data->CalcMode.Value()) : icmMixed;
}

// Each line of the list not marked deleted gets the negative of its quantity, 0 where the source
// line was negative.
void NegateQuantities(TBasicObjectList& lines) {
  for (uint32_t i = 0; i < lines.Count(); ++i) {
    auto* line = dynamic_cast<TStockManagingRecordBase*>(lines.ItemAt(i));
    // Items of another type, deleted lines and shell lines without a quantity part keep what they
    // have.
    if (!line || line->Deleted() || !line->QuantityPart()) continue;
    const double negated = -line->QuantityPart()->Value.Value();
    // A quantity of 5 becomes -5, while -2 would become 2 and is held at 0, so no quantity handled
    // here ends above zero. The test is >= because negating 0 gives a negative zero, which this
    // turns into a plain 0.
    line->QuantityPart()->Value.SetValue(negated >= 0 ? 0.0 : negated);
  }
}

// The issuer (0x8) and line (0x80) bits shared by both notes; `otherParty` is the recipient or
// supplier, which gets `otherBit` when it is incomplete and the recipient is not undefined.
uint32_t NoteMissingParts(const TInventoryDocument& note, const TCustomer* otherParty, uint32_t otherBit,
                          bool linesComplete) {
  // The qualified call is needed: both notes override MissingParts() and call this function from
  // there, so a virtual call would come back here without end.
  uint32_t mask = note.TBasicDocument::MissingParts();
  const TBasicDocumentData* header = note.Data();
  // The undefined flag excuses only the other party. The issuer is checked below whatever the flag
  // says, and without a header the other party is not checked.
  if (otherParty && header && !header->UndefinedRecipient.Value() && !otherParty->IsComplete()) mask |= otherBit;
  if (const TCustomer* seller = note.Seller(); seller && !seller->IsComplete()) mask |= mpIssuer;
  if (!linesComplete) mask |= mpLines;
  return mask;
}

uint32_t LineNames(const TBasicObjectList* lines, std::vector<std::string>& names, bool unique) {
  // Cleared before the null test, so a shell note also leaves the caller an empty list and not
  // names from an earlier call.
  names.clear();
  if (!lines) return 0;
  CollectLineNames(*lines, names, unique, /*fiscal=*/false);
  // This counts lines and not names: for two lines of one product with `unique` set, `names` holds
  // one entry and the result is 2.
  return lines->CountNotDeleted();
}

} // namespace

// --- the inventory part and base document

TInventoryDocumentData::TInventoryDocumentData(TBasicDataObject* owner, uint16_t linkId)
    : TBasicDataObject(otInventoryDocumentData, owner, linkId) {}

// Nothing is deleted in the destructors of these classes. Parts are created with their holder as
// owner and belong to it through that link, so the member pointers are plain views of them.
TInventoryDocumentData::~TInventoryDocumentData() = default;

TInventoryDocument::TInventoryDocument(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TStockManagingDocument(owner, linkId, shell) {
  // A shell gets no part, which is why FInventoryData is tested for null before each use.
  if (!shell) FInventoryData = new TInventoryDocumentData(this, INVENTORYDOCUMENT_DATA);
}

TInventoryDocument::~TInventoryDocument() = default;

uint32_t TInventoryDocument::ProductNames(std::vector<std::string>&, bool) const { return 0; }

bool TInventoryDocument::CopyCorrectionHeader(const TInventoryDocument& source, TDocumentKind correctionKind) {
  TBasicDocumentData* header = Data();
  const TBasicDocumentData* sourceHeader = source.Data();
  // All tests come before the first write, so a false result leaves this document as it was.
  if (!header || !sourceHeader || !FInventoryData || !source.FInventoryData) return false;
  // The note's kind hook runs on this write. The kind must therefore be one the note accepts: 21
  // given to a dispatched note would end as 18.
  header->DocumentType.SetValue(ToNumber(correctionKind));
  header->DateOfIssue.SetValue(Today());
  // The source may already be accepted, but the correction is a new movement that has to be
  // accepted by itself.
  FInventoryData->Accepted.SetValue(false);
  FInventoryData->CorrectedSerialNo.SetAsText(sourceHeader->SerialNo.Value());
  header->Language.SetValue(sourceHeader->Language.Value());
  header->BaseCurrency.SetValue(sourceHeader->BaseCurrency.Value());
  FInventoryData->OrderId.SetValue(source.FInventoryData->OrderId.Value());
  // The parties are copied as new objects, so the correction's customers do not carry the ids of
  // the source's customers.
  if (Seller() && source.Seller()) Seller()->AssignAsNew(*source.Seller(), /*onlyChanged=*/false);
  if (Purchaser() && source.Purchaser()) Purchaser()->AssignAsNew(*source.Purchaser(), /*onlyChanged=*/false);
  return true;
}

// --- goods dispatched note: line and list

TGoodsDispatchedNoteRecord::TGoodsDispatchedNoteRecord(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TRegInvoiceRecordBase(otGoodsDispatchedNoteRecord, owner, linkId) {
  // A shell line stops here with a null product and quantity, so code that walks lines has to
  // allow for both.
  if (shell) return;
  FProduct = new TProduct(this, GDNRECORD_PRODUCT);
  FQuantity = new TProductQuantity(this, GDNRECORD_QUANTITY);
}

TGoodsDispatchedNoteRecord::~TGoodsDispatchedNoteRecord() = default;

double TGoodsDispatchedNoteRecord::DiscountRate() const {
  const TGoodsDispatchedNote* note = GoodsDispatchedNote();
  const TGoodsDispatchedNoteData* data = NotePartOf(note);
  if (!data) return 0.0;
  // `note` needs no test of its own, because NotePartOf() gives data only for a note that is not
  // null. The line's product is passed along for discount type 3, where the rate is the product's
  // own.
  return DiscountOfType(data->DiscountType.Value(), data->Discount.Value(), note->Purchaser(), FProduct);
}

TCalcMode TGoodsDispatchedNoteRecord::CalcMode() const { return NoteCalcMode(GoodsDispatchedNote()); }

TGoodsDispatchedNote* TGoodsDispatchedNoteRecord::GoodsDispatchedNote() const {
  TBasicDataObject* part = PartOfLine(*this);
  return part ? dynamic_cast<TGoodsDispatchedNote*>(part->Parent()) : nullptr;
}

TGoodsDispatchedNoteRecordsList::TGoodsDispatchedNoteRecordsList(TBasicDataObject* owner, uint16_t linkId)
    : TRegularInvoiceRecordsListBase(otGoodsDispatchedNoteRecord, owner, linkId) {
  Query().SetObjectType(kSelectId);
}

TGoodsDispatchedNoteRecordsList::~TGoodsDispatchedNoteRecordsList() = default;

TCalcMode TGoodsDispatchedNoteRecordsList::CalcMode() const { return NoteCalcMode(GoodsDispatchedNote()); }

TGoodsDispatchedNote* TGoodsDispatchedNoteRecordsList::GoodsDispatchedNote() const {
  // The cast gives null when the list hangs under another kind of document, and CalcMode() then
  // falls back to mixed.
  return dynamic_cast<TGoodsDispatchedNote*>(Document());
}

TGoodsDispatchedNoteData::TGoodsDispatchedNoteData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otGoodsDispatchedNoteData, owner, linkId) {
  if (!shell) FRecords = new TGoodsDispatchedNoteRecordsList(this, GDNRECORD_DATA);
}

TGoodsDispatchedNoteData::~TGoodsDispatchedNoteData() = default;

// --- goods dispatched note

TGoodsDispatchedNote::TGoodsDispatchedNote(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TInventoryDocument(owner, linkId, shell) {
  // Set before the shell test, so that a shell also reports the note's type and not that of the
  // document base.
  FObjectType = otGoodsDispatchedNote;
  if (shell) return;
  FNoteData = new TGoodsDispatchedNoteData(this, GOODSDISPATCHEDNOTE_DATA);
  Data()->DocumentType.SetValue(ToNumber(dkGoodsDispatchedNote));
  // The hook receives the address of the new value and may replace it. It holds a plain `this`, so
  // it is tied to this very note object, whose header it sits in. CheckKind() is virtual, so a
  // derived note can narrow the kinds further.
  Data()->DocumentType.OnChange = [this](uint32_t* kind) { CheckKind(kind); };
  // Lines() of the base returns this pointer. The assignment must follow the creation of
  // FNoteData, or Records() would still give null. Inside the constructor the call reaches this
  // class's Records(), not an override of a derived class.
  FLines = Records();
}

TGoodsDispatchedNote::~TGoodsDispatchedNote() = default;

TDocumentKind DispatchedNoteKind(TDocumentKind kind) {
  return kind == dkGoodsDispatchedNote || kind == dkGoodsDispatchedNoteCorrection ? kind : dkGoodsDispatchedNote;
}

TDocumentKind ReceivedNoteKind(TDocumentKind kind) {
  return kind == dkGoodsReceivedNote || kind == dkGoodsReceivedNoteCorrection ? kind : dkGoodsReceivedNote;
}

TDocumentKind GoodsNoteCorrectionKind(TDocumentKind kind) {
  if (kind == dkGoodsDispatchedNote) return dkGoodsDispatchedNoteCorrection;
  if (kind == dkGoodsReceivedNote) return dkGoodsReceivedNoteCorrection;
  return dkNone;
}

// Works in place: 19 stays 19, while 20 or 0 is overwritten with 18. A wrong kind is replaced
// silently and not reported.
void TGoodsDispatchedNote::CheckKind(uint32_t* kind) { *kind = ToNumber(DispatchedNoteKind(DocumentKindOf(*kind))); }

TGoodsDispatchedNoteRecordsList* TGoodsDispatchedNote::Records() const {
  return FNoteData ? FNoteData->Records() : nullptr;
}

uint32_t TGoodsDispatchedNote::MissingParts() const {
  const TGoodsDispatchedNoteRecordsList* lines = Records();
  // A note without a list counts as having complete lines, and so does one with an empty list.
  return NoteMissingParts(*this, Purchaser(), mpRecipient, !lines || lines->AllComplete());
}

uint32_t TGoodsDispatchedNote::ProductNames(std::vector<std::string>& names, bool unique) const {
  return LineNames(Records(), names, unique);
}

int TGoodsDispatchedNote::PartyRoleOf(const TCustomer& party) const {
  // Parties are told apart by address, not by id or content, so a copy of the seller has no role
  // in this note.
  if (&party == Seller()) return prOwnParty;
  const TCustomer* purchaser = Purchaser();
  if (!purchaser) return prNone;
  if (&party == purchaser) return prCounterparty;
  const TActualRecipientsList* recipients = purchaser->ActualRecipients();
  const TActualRecipient* receiver = recipients ? recipients->Receiver() : nullptr;
  // The receiver counts only while its Use flag is set. The purchaser itself keeps the
  // counterparty role in either case.
  if (receiver && receiver->Use.Value() && &party == receiver->Customer()) return prCounterparty;
  return prNone;
}

bool TGoodsDispatchedNote::MakeCorrection(const TGoodsDispatchedNote& source) {
  const TBasicDocumentData* sourceHeader = source.Data();
  // Only kind 18 passes, so a correction (19) cannot be corrected again.
  if (!sourceHeader || DocumentKindOf(sourceHeader->DocumentType.Value()) != dkGoodsDispatchedNote) return false;
  // CopyCorrectionHeader() stands last because it is the one operand that writes. The tests before
  // it must be able to refuse while this note is still unchanged.
  if (!FNoteData || !source.FNoteData || !CopyCorrectionHeader(source, dkGoodsDispatchedNoteCorrection)) return false;
  FNoteData->CalcMode.SetValue(source.FNoteData->CalcMode.Value());
  if (Records() && source.Records()) {
    Records()->AssignAsNew(*source.Records(), /*onlyChanged=*/false);
    // Runs after the copy and on this note's own list, so the source keeps its quantities.
    NegateQuantities(*Records());
  }
  return true;
}

uint32_t FillNoteFromDocument(TGoodsDispatchedNote& note, const TBasicInvoice& document) {
  // The currency is in the header and the other values in the invoice part, so each is copied only
  // if its own holder exists on both sides.
  if (note.Data() && document.Data()) note.Data()->BaseCurrency.SetValue(document.Data()->BaseCurrency.Value());
  const TBasicInvoiceData* part = document.InvoiceData();
  if (TGoodsDispatchedNoteData* noteData = note.NoteData(); noteData && part) {
    noteData->CalcMode.SetValue(part->CalcMode.Value());
    noteData->DiscountType.SetValue(part->DiscountType.Value());
    noteData->Discount.SetValue(part->Discount.Value());
  }
  if (note.InventoryData() && part) note.InventoryData()->OrderId.SetValue(part->OrderId.Value());
  const TBasicObjectList* lines = document.Lines();
  if (!lines) return 0;
  for (uint32_t i = 0; i < lines->Count(); ++i) {
    const auto* line = dynamic_cast<const TStockManagingRecordBase*>(lines->ItemAt(i));
    // Lines without a stock item are left out, as there is no stock to move for them. Nothing
    // clears the note's list first, so a second call adds the lines again.
    if (line && !line->Deleted() && line->StockItemId() != 0 && note.Records()) AppendLineCopy(*note.Records(), *line);
  }
  // Lines left out above for want of a stock item are still counted. With three lines, one of them
  // without a stock item, two are appended and the result is 3, so a caller can tell that some
  // were left out.
  return lines->CountNotDeleted();
}

// --- goods received note: line and list

TGoodsReceivedNoteSimpleRecord::TGoodsReceivedNoteSimpleRecord(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TStockManagingRecordBase(otGoodsReceivedNoteSimpleRecord, owner, linkId) {
  if (shell) return;
  FProduct = new TProduct(this, GRNSIMPLERECORD_PRODUCT);
  FQuantity = new TProductQuantity(this, GRNSIMPLERECORD_QUANTITY);
}

TGoodsReceivedNoteSimpleRecord::~TGoodsReceivedNoteSimpleRecord() = default;

TGoodsReceivedNote* TGoodsReceivedNoteSimpleRecord::GoodsReceivedNote() const {
  TBasicDataObject* part = PartOfLine(*this);
  // Null when the chain of owners is broken or ends at a document of another type.
  return part ? dynamic_cast<TGoodsReceivedNote*>(part->Parent()) : nullptr;
}

bool TGoodsReceivedNoteSimpleRecord::IsComplete() const {
  // The quantity plays no part here: a line with a name and a unit is complete even at 0. A shell
  // line has no product and is incomplete.
  return FProduct && !FProduct->Name.IsBlank() && !FProduct->UnitType.IsBlank();
}

TGoodsReceivedNoteSimpleRecordsList::TGoodsReceivedNoteSimpleRecordsList(TBasicDataObject* owner, uint16_t linkId)
    : TStockManagingRecordsListBase(otGoodsReceivedNoteSimpleRecord, owner, linkId) {
  Query().SetObjectType(kSelectId);
}

TGoodsReceivedNoteSimpleRecordsList::~TGoodsReceivedNoteSimpleRecordsList() = default;

TGoodsReceivedNote* TGoodsReceivedNoteSimpleRecordsList::GoodsReceivedNote() const {
  TBasicDataObject* part = Parent();
  return part ? dynamic_cast<TGoodsReceivedNote*>(part->Parent()) : nullptr;
}

TGoodsReceivedNoteSimpleRecord* TGoodsReceivedNoteSimpleRecordsList::NotDeletedRecordAt(uint32_t index) const {
  return dynamic_cast<TGoodsReceivedNoteSimpleRecord*>(NotDeletedItemAt(index));
}

TGoodsReceivedNoteSimpleRecord* TGoodsReceivedNoteSimpleRecordsList::RecordAt(uint32_t index) const {
  // The position is tested first, so ItemAt() is asked only for positions that exist.
  return index < Count() ? dynamic_cast<TGoodsReceivedNoteSimpleRecord*>(ItemAt(index)) : nullptr;
}

bool TGoodsReceivedNoteSimpleRecordsList::AllComplete() const {
  for (uint32_t i = 0; i < Count(); ++i) {
    const auto* line = dynamic_cast<const TGoodsReceivedNoteSimpleRecord*>(ItemAt(i));
    // Deleted lines are passed over, so deleting the one incomplete line makes the list complete.
    if (line && !line->Deleted() && !line->IsComplete()) return false;
  }
  return true;
}

TGoodsReceivedNoteData::TGoodsReceivedNoteData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otGoodsReceivedNoteData, owner, linkId) {
  if (!shell) FRecords = new TGoodsReceivedNoteSimpleRecordsList(this, GRNSIMPLERECORD_DATA);
}

TGoodsReceivedNoteData::~TGoodsReceivedNoteData() = default;

// --- goods received note

TGoodsReceivedNote::TGoodsReceivedNote(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TInventoryDocument(owner, linkId, shell) {
  FObjectType = otGoodsReceivedNote;
  if (shell) return;
  FNoteData = new TGoodsReceivedNoteData(this, GOODSRECEIVEDNOTE_DATA);
  Data()->DocumentType.SetValue(ToNumber(dkGoodsReceivedNote));
  Data()->DocumentType.OnChange = [this](uint32_t* kind) { CheckKind(kind); };
  // As in the dispatched note, the list exists only once FNoteData has been created, so this line
  // has to stay after it.
  FLines = Records();
}

TGoodsReceivedNote::~TGoodsReceivedNote() = default;

TGoodsReceivedNoteSimpleRecordsList* TGoodsReceivedNote::Records() const {
  return FNoteData ? FNoteData->Records() : nullptr;
}

void TGoodsReceivedNote::CheckKind(uint32_t* kind) { *kind = ToNumber(ReceivedNoteKind(DocumentKindOf(*kind))); }

// The supplier has no storage of its own. Whatever is written through Supplier() changes the
// purchaser part of the header, and the other way round.
TCustomer* TGoodsReceivedNote::Supplier() const { return Purchaser(); }

uint32_t TGoodsReceivedNote::MissingParts() const {
  const TGoodsReceivedNoteSimpleRecordsList* lines = Records();
  // Differs from the dispatched note in the bit alone: an incomplete other party is reported as a
  // missing supplier. The undefined recipient flag excuses the supplier too.
  return NoteMissingParts(*this, Supplier(), mpGoodsSupplier, !lines || lines->AllComplete());
}

uint32_t TGoodsReceivedNote::ProductNames(std::vector<std::string>& names, bool unique) const {
  return LineNames(Records(), names, unique);
}

int TGoodsReceivedNote::PartyRoleOf(const TCustomer& party) const {
  if (&party == Seller()) return prOwnParty;
  if (&party == Supplier()) return prCounterparty;
  return prNone;
}

bool TGoodsReceivedNote::MakeCorrection(const TGoodsReceivedNote& source) {
  const TBasicDocumentData* sourceHeader = source.Data();
  // The kind is tested before the header is copied, since the copy already overwrites this note's
  // kind, date and parties.
  if (!sourceHeader || DocumentKindOf(sourceHeader->DocumentType.Value()) != dkGoodsReceivedNote) return false;
  if (!CopyCorrectionHeader(source, dkGoodsReceivedNoteCorrection)) return false;
  if (Records() && source.Records()) {
    Records()->AssignAsNew(*source.Records(), /*onlyChanged=*/false);
    // Negated after the copy, as in the dispatched note: 1.5 becomes -1.5 and -1 becomes 0.
    NegateQuantities(*Records());
  }
  return true;
}

} // namespace Qmdataspace
