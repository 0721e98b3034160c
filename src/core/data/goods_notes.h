// Inventory documents: the inventory part and base document, the goods dispatched note (kinds 18
// and 19) and the goods received note (kinds 20 and 21) with their data parts, lines and lists.
#pragma once

#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/items_list.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/data/stock_managing_record.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qmdataspace {

class TGoodsDispatchedNote;
class TGoodsReceivedNote;

// Whether a note was accepted (its stock movement made), which stock it moves, what it corrects
// and which order it was made from.
class TInventoryDocumentData : public TBasicDataObject {
public:
  explicit TInventoryDocumentData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0);
  ~TInventoryDocumentData() override;

  TUnsignedIntegerProperty Stock{this, 1, INVENTORYDOCUMENTDATA_STOCK};
  TBooleanProperty Accepted{this, false, INVENTORYDOCUMENTDATA_ACCEPTED};
  TVarcharProperty CorrectedSerialNo{this, "", INVENTORYDOCUMENTDATA_CORRECTED_SERIAL_NO};
  TUnsignedIntegerProperty OrderId{this, 0, INVENTORYDOCUMENTDATA_ORDER_ID, "QM271XAR16"};
};

// The base of the goods notes: the header and the inventory part. It keeps the object type of the
// document base until a note class sets its own.
class TInventoryDocument : public TStockManagingDocument {
public:
  // Without `shell` the document owns its header and its inventory part.
  explicit TInventoryDocument(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TInventoryDocument() override;

  // Fills `names` with the product names of the lines not marked deleted (with `unique` each name
  // once, in the order of first appearance) and gives the number of those lines; the base leaves
  // the list and gives 0.
  virtual uint32_t ProductNames(std::vector<std::string>& names, bool unique) const;

  // Null for a shell document.
  TInventoryDocumentData* InventoryData() const { return FInventoryData; }
  // INVENTORYDOCUMENTDATA_ACCEPTED; false without the part.
  bool IsAccepted() const { return FInventoryData && FInventoryData->Accepted.Value(); }

  TUnsignedIntegerProperty InventoryDataLink{this, 0, INVENTORYDOCUMENT_DATA};

protected:
  // The parts of a correction taken from its source note (steps shared by both note kinds): kind,
  // today's date, not accepted, the source's number as the corrected one, language, currency and
  // order, the seller and purchaser copies as new objects. False when either lacks its parts.
  bool CopyCorrectionHeader(const TInventoryDocument& source, TDocumentKind correctionKind);

private:
  TInventoryDocumentData* FInventoryData = nullptr;
};

// GOODSDISPATCHEDNOTEDATA_DISCOUNT_TYPE values (any value not named takes the note's discount).
enum TNoteDiscountType : uint32_t {
  ndtNone = 0,
  ndtCustomer = 1,
  ndtNote = 2,
  ndtProduct = 3,
};

// The kind a goods dispatched note takes from a stored or given kind: 18 and 19 as they are, any
// other 18; and a goods received note: 20 and 21 as they are, any other 20.
TDocumentKind DispatchedNoteKind(TDocumentKind kind);
TDocumentKind ReceivedNoteKind(TDocumentKind kind);
// The kind of the correction of a goods note of the kind: 19 for 18, 21 for 20; dkNone for any other.
TDocumentKind GoodsNoteCorrectionKind(TDocumentKind kind);

// A line of a goods dispatched note: a full invoice line priced by the note's discount and mode.
class TGoodsDispatchedNoteRecord : public TRegInvoiceRecordBase {
public:
  // Without `shell` the line owns its product copy and its quantity.
  explicit TGoodsDispatchedNoteRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TGoodsDispatchedNoteRecord() override;

  // By the note's discount type: 3 the line's own, 1 the note purchaser's, 0 none, else the
  // note's discount; none outside a note.
  double DiscountRate() const override;
  // The note's calculation mode; mixed outside a note.
  TCalcMode CalcMode() const override;
  // The note whose list holds the line, or null.
  virtual TGoodsDispatchedNote* GoodsDispatchedNote() const;

  TUnsignedIntegerProperty NoteData{this, 0, GDNRECORD_DATA};
  TUnsignedIntegerProperty ProductLink{this, 0, GDNRECORD_PRODUCT};
  TUnsignedIntegerProperty QuantityLink{this, 0, GDNRECORD_QUANTITY};
};

// The lines of one goods dispatched note, filled by select 81.
class TGoodsDispatchedNoteRecordsList : public TRegularInvoiceRecordsListBase {
public:
  static constexpr uint32_t kSelectId = ToNumber(siDispatchedNoteLines);

  TGoodsDispatchedNoteRecordsList(TBasicDataObject* owner, uint16_t linkId = GDNRECORD_DATA);
  ~TGoodsDispatchedNoteRecordsList() override;

  // The note's calculation mode; mixed outside a note.
  TCalcMode CalcMode() const override;
  // The list's parent's parent when it is a goods dispatched note, else null.
  virtual TGoodsDispatchedNote* GoodsDispatchedNote() const;
};

class TGoodsDispatchedNoteData : public TBasicDataObject {
public:
  // Without `shell` the part owns its lines list.
  explicit TGoodsDispatchedNoteData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TGoodsDispatchedNoteData() override;

  // Null for a shell part.
  TGoodsDispatchedNoteRecordsList* Records() const { return FRecords; }

  TUnsignedIntegerProperty DiscountType{this, ndtNone, GOODSDISPATCHEDNOTEDATA_DISCOUNT_TYPE};
  TDoubleProperty Discount{this, 0.0, GOODSDISPATCHEDNOTEDATA_DISCOUNT};
  TUnsignedIntegerProperty CalcMode{this, ToNumber(icmMixed), GOODSDISPATCHEDNOTEDATA_CALC_MODE};

private:
  TGoodsDispatchedNoteRecordsList* FRecords = nullptr;
};

// The goods dispatched note (kind 18) and its correction (19): goods leaving the stock when it is
// accepted. The seller is the issuer, the purchaser the recipient.
class TGoodsDispatchedNote : public TInventoryDocument {
public:
  // Without `shell` the note owns its parts, has kind 18 and keeps its kind within 18 and 19.
  explicit TGoodsDispatchedNote(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TGoodsDispatchedNote() override;

  // The base mask; 0x10 for an incomplete recipient (unless it is undefined), 0x8 for an
  // incomplete issuer, 0x80 for an incomplete line.
  uint32_t MissingParts() const override;
  uint32_t ProductNames(std::vector<std::string>& names, bool unique) const override;
  // The seller is the own party; the purchaser, or its receiver copy when that is in use, the
  // other.
  int PartyRoleOf(const TCustomer& party) const override;

  // The hook of the header's kind: any kind but 18 and 19 becomes 18.
  virtual void CheckKind(uint32_t* kind);
  // Null for a shell note.
  virtual TGoodsDispatchedNoteRecordsList* Records() const;
  // Makes this note the correction of `source` (kind 18 only; false and nothing changed for any
  // other): kind 19, every line's quantity negated (a negative source line gives 0).
  virtual bool MakeCorrection(const TGoodsDispatchedNote& source);

  // Null for a shell note.
  TGoodsDispatchedNoteData* NoteData() const { return FNoteData; }

  TUnsignedIntegerProperty NoteDataLink{this, 0, GOODSDISPATCHEDNOTE_DATA};

private:
  TGoodsDispatchedNoteData* FNoteData = nullptr;
};

// A line of a goods received note: a product and a quantity, no prices.
class TGoodsReceivedNoteSimpleRecord : public TStockManagingRecordBase {
public:
  // Without `shell` the line owns its product copy and its quantity.
  explicit TGoodsReceivedNoteSimpleRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TGoodsReceivedNoteSimpleRecord() override;

  // The note whose list holds the line (owner's owner's owner), or null.
  virtual TGoodsReceivedNote* GoodsReceivedNote() const;
  // The product's name and unit are not blank.
  virtual bool IsComplete() const;

  TUnsignedIntegerProperty ProductLink{this, 0, GRNSIMPLERECORD_PRODUCT};
  TUnsignedIntegerProperty QuantityLink{this, 0, GRNSIMPLERECORD_QUANTITY};
  TUnsignedIntegerProperty NoteData{this, 0, GRNSIMPLERECORD_DATA};
};

// The lines of one goods received note, filled by select 87.
class TGoodsReceivedNoteSimpleRecordsList : public TStockManagingRecordsListBase {
public:
  static constexpr uint32_t kSelectId = ToNumber(siReceivedNoteLines);

  TGoodsReceivedNoteSimpleRecordsList(TBasicDataObject* owner, uint16_t linkId = GRNSIMPLERECORD_DATA);
  ~TGoodsReceivedNoteSimpleRecordsList() override;

  // The list's parent's parent when it is a goods received note, else null.
  virtual TGoodsReceivedNote* GoodsReceivedNote() const;
  // The line at the position among those not marked deleted / among all, null when none.
  virtual TGoodsReceivedNoteSimpleRecord* NotDeletedRecordAt(uint32_t index) const;
  virtual TGoodsReceivedNoteSimpleRecord* RecordAt(uint32_t index) const;
  // Every line not marked deleted is complete (true for no lines).
  virtual bool AllComplete() const;
};

class TGoodsReceivedNoteData : public TBasicDataObject {
public:
  // Without `shell` the part owns its lines list.
  explicit TGoodsReceivedNoteData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TGoodsReceivedNoteData() override;

  // Null for a shell part.
  TGoodsReceivedNoteSimpleRecordsList* Records() const { return FRecords; }

private:
  TGoodsReceivedNoteSimpleRecordsList* FRecords = nullptr;
};

// The goods received note (kind 20) and its correction (21): goods entering the stock when it is
// accepted. The supplier of the goods is held in the header's purchaser part.
class TGoodsReceivedNote : public TInventoryDocument {
public:
  // Without `shell` the note owns its parts, has kind 20 and keeps its kind within 20 and 21.
  explicit TGoodsReceivedNote(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TGoodsReceivedNote() override;

  // The base mask; 0x2000 for an incomplete supplier (unless the recipient is undefined), 0x8 for
  // an incomplete issuer, 0x80 for an incomplete line.
  uint32_t MissingParts() const override;
  uint32_t ProductNames(std::vector<std::string>& names, bool unique) const override;
  // The seller is the own party, the supplier the other.
  int PartyRoleOf(const TCustomer& party) const override;

  // Null for a shell note.
  virtual TGoodsReceivedNoteSimpleRecordsList* Records() const;
  // The hook of the header's kind: any kind but 20 and 21 becomes 20.
  virtual void CheckKind(uint32_t* kind);
  // The header's purchaser part; null for a shell note.
  virtual TCustomer* Supplier() const;
  // Makes this note the correction of `source` (kind 20 only; false and nothing changed for any
  // other): kind 21, every line's quantity negated (a negative source line gives 0).
  virtual bool MakeCorrection(const TGoodsReceivedNote& source);

  // Null for a shell note.
  TGoodsReceivedNoteData* NoteData() const { return FNoteData; }

  TUnsignedIntegerProperty NoteDataLink{this, 0, GOODSRECEIVEDNOTE_DATA};

private:
  TGoodsReceivedNoteData* FNoteData = nullptr;
};

// The part of a note filled from an invoice-like document: its currency, calculation mode,
// discount and order, and a copy of each of its lines not marked deleted that has a stock item
// (the parties are the caller's). The number of the document's lines not marked deleted.
uint32_t FillNoteFromDocument(TGoodsDispatchedNote& note, const TBasicInvoice& document);

// Notes chosen by the user, in the order chosen (filled by its maker).
class TGoodsDispatchedNotesList : public TItemsListBase<Qmdataspace::TGoodsDispatchedNote, otGoodsDispatchedNote, 0> {
public:
  explicit TGoodsDispatchedNotesList(TBasicDataObject* owner = nullptr) : TItemsListBase(owner, 0, 0) {}
};

} // namespace Qmdataspace
