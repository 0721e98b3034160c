// Reading stored goods notes in place.
#include "core/queries/stored_goods_note.h"

#include "core/data/customer.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/stored_document.h"

namespace Queries {

using namespace Qmdataspace;

namespace {

// Reads a stored goods dispatched or goods received note into a TStoredNote that the caller can
// use again for the next note. The object's class picks the line layout and the new note that
// stands in for missing parts; header, parties and inventory part follow, then the lines, and the
// totals last, as they are summed from what the lines gave. Discounts, amounts and totals are
// worked out only for a dispatched note, and only when asked for.
constexpr TLinesLayout kDispatchedLayout{GOODSDISPATCHEDNOTE_DATA,    otGoodsDispatchedNoteData,
                                         otGoodsDispatchedNoteRecord, GDNRECORD_DATA,
                                         GDNRECORD_PRODUCT,           GDNRECORD_QUANTITY};
constexpr TLinesLayout kReceivedLayout{GOODSRECEIVEDNOTE_DATA, otGoodsReceivedNoteData, otGoodsReceivedNoteSimpleRecord,
                                       GRNSIMPLERECORD_DATA,   GRNSIMPLERECORD_PRODUCT, GRNSIMPLERECORD_QUANTITY};

} // namespace

TNewNotes::TNewNotes()
    : FDispatched(std::make_unique<TGoodsDispatchedNote>()), FReceived(std::make_unique<TGoodsReceivedNote>()),
      FProduct(std::make_unique<TProduct>()), FQuantity(std::make_unique<TProductQuantity>()) {}

TNewNotes::~TNewNotes() = default;

bool ReadStoredGoodsNote(const TSelectContext& context, const TBasicDataObject& stored, const TNewNotes& fresh,
                         bool amounts, TStoredNote& note) {
  // The class is judged by the object itself. For an object of neither class only this flag is
  // written, and the rest of the note keeps its earlier content.
  note.Dispatched = dynamic_cast<const TGoodsDispatchedNote*>(&stored) != nullptr;
  if (!note.Dispatched && !dynamic_cast<const TGoodsReceivedNote*>(&stored)) return false;
  // The two note classes meet in their base class, and the cast gives the conditional that common
  // type.
  const TInventoryDocument& newNote =
      note.Dispatched ? static_cast<const TInventoryDocument&>(fresh.Dispatched()) : fresh.Received();
  const TLinesLayout& layout = note.Dispatched ? kDispatchedLayout : kReceivedLayout;
  const TStoredHeader head = StoredHeaderOf(context, stored, *newNote.Data());
  const TBasicDocumentData& header = *head.Header;
  note.Header = &header;
  const TDocumentKind kind = DocumentKindOf(header.DocumentType.Value());
  // The stored number is first turned into a kind, which the rule of the note's own class then
  // accepts or replaces.
  note.Kind = note.Dispatched ? DispatchedNoteKind(kind) : ReceivedNoteKind(kind);
  note.Issuer = head.Issuer;
  note.Recipient = head.Recipient;
  note.InventoryPart =
      &LinkedOr(context, stored, INVENTORYDOCUMENT_DATA, otInventoryDocumentData, *newNote.InventoryData());

  // The calculation mode and discount of a goods dispatched note; a received note has none.
  const TGoodsDispatchedNoteData& notePart = note.Dispatched
                                                 ? LinkedOr(context, stored, GOODSDISPATCHEDNOTE_DATA,
                                                            otGoodsDispatchedNoteData, *fresh.Dispatched().NoteData())
                                                 : *fresh.Dispatched().NoteData();
  const bool withAmounts = amounts && note.Dispatched;
  note.CalcMode = withAmounts ? CalcModeOf(notePart.CalcMode.Value()) : icmNone;
  const TSecondCurrency second = TSecondCurrency::OfHeader(&header);
  // One entry for each line, with its tax rate, from which the totals are made after the last
  // line.
  std::vector<TRateValues> entries;
  // Lines of the note read before must go, since the callback below only appends.
  note.Lines.clear();
  ForStoredLines(
      context, stored, layout, fresh.Product(), fresh.Quantity(), [&](const TProduct& product, double quantity) {
        TStoredLine& line = note.Lines.emplace_back();
        line.Product = &product;
        line.Quantity = quantity;
        // Without amounts the line keeps its zero discount and empty amounts.
        if (!withAmounts) return;
        line.Discount =
            DiscountOfType(notePart.DiscountType.Value(), notePart.Discount.Value(), note.Recipient, &product);
        // The line's own amounts are worked out without the second currency, while the entry for
        // the totals is worked out with it, hence the two calls.
        line.Amounts = LineAmountsOf(product, line.Quantity, line.Discount, note.CalcMode, {});
        TRateValues& entry = entries.emplace_back();
        static_cast<TLineAmounts&>(entry) = LineAmountsOf(product, line.Quantity, line.Discount, note.CalcMode, second);
        entry.Rate = product.TaxRate.Value();
      });
  // The empty totals also overwrite those left by an earlier note.
  note.Totals = withAmounts ? TotalsOfRateAmounts(entries, note.CalcMode, second) : TInvoiceTotals{};
  return true;
}

} // namespace Queries
