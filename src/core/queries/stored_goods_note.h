// Reading a stored goods note where the store keeps it: its header, parties and parts by their
// links and its lines through their key index, a missing part read as a new note's, with the
// amounts a goods dispatched note's lines have by its discount and calculation mode.
#pragma once

#include "core/data/calc_mode.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/queries/stored_document.h"

#include <cstdint>
#include <memory>
#include <vector>

class TBasicDataObject;

namespace Qmdataspace {
class TBasicDocumentData;
class TCustomer;
class TGoodsDispatchedNote;
class TGoodsReceivedNote;
class TInventoryDocumentData;
class TProduct;
class TProductQuantity;
} // namespace Qmdataspace

namespace Queries {

struct TSelectContext;

// New notes of both classes with their parts, a new product and a new quantity: what a note read
// in place has where the store lacks a part. Made once for a select run, before its rows.
class TNewNotes {
public:
  TNewNotes();
  ~TNewNotes();
  TNewNotes(const TNewNotes&) = delete;
  TNewNotes& operator=(const TNewNotes&) = delete;

  const Qmdataspace::TGoodsDispatchedNote& Dispatched() const { return *FDispatched; }
  const Qmdataspace::TGoodsReceivedNote& Received() const { return *FReceived; }
  const Qmdataspace::TProduct& Product() const { return *FProduct; }
  const Qmdataspace::TProductQuantity& Quantity() const { return *FQuantity; }

private:
  std::unique_ptr<Qmdataspace::TGoodsDispatchedNote> FDispatched;
  std::unique_ptr<Qmdataspace::TGoodsReceivedNote> FReceived;
  std::unique_ptr<Qmdataspace::TProduct> FProduct;
  std::unique_ptr<Qmdataspace::TProductQuantity> FQuantity;
};

// A stored note as its fetched copy gives it: the kind as the note's class takes it, the header's
// seller (issuer) and purchaser (recipient, a received note's supplier), the inventory part, the
// lines in the order a fetch gives them and, for a goods dispatched note with amounts asked for,
// its calculation mode and totals.
struct TStoredNote {
  bool Dispatched = false;
  const Qmdataspace::TBasicDocumentData* Header = nullptr;
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
  const Qmdataspace::TCustomer* Issuer = nullptr;
  const Qmdataspace::TCustomer* Recipient = nullptr;
  const Qmdataspace::TInventoryDocumentData* InventoryPart = nullptr;
  Qmdataspace::TCalcMode CalcMode = Qmdataspace::icmNone;
  std::vector<TStoredLine> Lines;
  Qmdataspace::TInvoiceTotals Totals{};
};

// Reads the stored note into `note`; false for an object of another class.
bool ReadStoredGoodsNote(const TSelectContext& context, const TBasicDataObject& stored, const TNewNotes& fresh,
                         bool amounts, TStoredNote& note);

} // namespace Queries
