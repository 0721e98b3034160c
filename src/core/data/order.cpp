// The order: its items and their realization, its materials, its data part and its kind.
#include "core/data/order.h"

#include "core/base/locale_conv.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"

namespace Qmdataspace {

// --- the item

TOrderItem::TOrderItem(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TRegInvoiceRecordBase(otOrderItem, owner, linkId) {
  if (shell) return;
  FProduct = new TProduct(this, ORDERITEM_PRODUCT);
  FQuantity = new TProductQuantity(this, ORDERITEM_QUANTITY);
}

TOrderItem::~TOrderItem() = default;

double TOrderItem::DiscountRate() const {
  const TOrder* order = Order();
  const TOrderData* data = order ? order->OrderData() : nullptr;
  if (!data) return 0.0;
  return DiscountOfType(data->DiscountType.Value(), data->Discount.Value(), order->Purchaser(), FProduct);
}

TCalcMode TOrderItem::CalcMode() const {
  const TOrder* order = Order();
  const TOrderData* data = order ? order->OrderData() : nullptr;
  return data ? CalcModeOf(data->CalcMode.Value()) : icmMixed;
}

double TOrderItem::RemainingQuantity() const {
  // Quantity() can't be used here, because this class overrides it to give the pending quantity.
  const double ordered = StoredQuantity();
  const double realized = Realized.Value();
  // With 10 ordered and 12 realized the result is 0, not -2.
  return ordered > realized ? ordered - realized : 0.0;
}

double TOrderItem::RealizedQuantity() const {
  const double realized = Realized.Value();
  return realized > 0 ? realized : 0.0;
}

TOrder* TOrderItem::Order() const { return dynamic_cast<TOrder*>(Document()); }

void TOrderItem::RealizePending(uint32_t state) {
  const double remaining = RemainingQuantity();
  // The remaining quantity is never below 0, so a pending quantity cut to it needs no second test
  // for a negative value. With 10 ordered, 4 realized and 8 pending, the pending quantity becomes
  // 6 and the realized one 10.
  if (remaining < FPendingQuantity)
    FPendingQuantity = remaining;
  else if (FPendingQuantity < 0)
    FPendingQuantity = 0.0;
  // An item with nothing to realize keeps its state, whatever `state` the caller passes.
  if (FPendingQuantity == 0) return;
  // The pending quantity is not cleared afterwards. An UnrealizePending that follows gives back
  // the same amount, while a second RealizePending would realize it again as far as something
  // remains.
  Realized.SetValue(Realized.Value() + FPendingQuantity);
  const double left = RemainingQuantity();
  // Both branches can only raise the state. An item at 1 with something left goes to 8, and one at
  // 9 with something left stays at 9 even when `state` is 12.
  if (state > State.Value() && left == 0)
    State.SetValue(state);
  else if (State.Value() < oisPartlyRealized && left > 0)
    State.SetValue(oisPartlyRealized);
}

void TOrderItem::UnrealizePending(uint32_t state) {
  const double realized = RealizedQuantity();
  // With 6 realized and 9 pending only 6 are given back, so the realized quantity does not fall
  // below 0.
  if (realized < FPendingQuantity)
    FPendingQuantity = realized;
  else if (FPendingQuantity < 0)
    FPendingQuantity = 0.0;
  if (FPendingQuantity == 0) return;
  Realized.SetValue(Realized.Value() - FPendingQuantity);
  // Unlike in RealizePending, `state` is taken without a comparison, so it can lower the item's
  // state, even while part of the quantity is still realized.
  State.SetValue(state);
}

// Either setting replaces a pending quantity entered before.
void TOrderItem::SetPendingToRemaining(bool on) { FPendingQuantity = on ? RemainingQuantity() : 0.0; }

void TOrderItem::SetPendingToRealized(bool on) { FPendingQuantity = on ? RealizedQuantity() : 0.0; }

// --- the items list

TOrderItemsList::TOrderItemsList(TBasicDataObject* owner, uint16_t linkId)
    : TRegularInvoiceRecordsListBase(otOrderItem, owner, linkId) {}

TOrderItemsList::~TOrderItemsList() = default;

TCalcMode TOrderItemsList::CalcMode() const {
  const TOrder* order = Order();
  const TOrderData* data = order ? order->OrderData() : nullptr;
  return data ? CalcModeOf(data->CalcMode.Value()) : icmMixed;
}

TOrder* TOrderItemsList::Order() const { return dynamic_cast<TOrder*>(Document()); }

TOrderItem* TOrderItemsList::OrderItemAt(uint32_t index) const {
  // The index counts items marked deleted too, so callers that want only live items test Deleted()
  // themselves.
  return index < Count() ? dynamic_cast<TOrderItem*>(TBasicObjectList::ItemAt(index)) : nullptr;
}

namespace {

// Calls the item operation on every item of the list not marked deleted, in list order.
template <class Operation>
void ForEachItem(const TOrderItemsList& list, Operation operation) {
  for (uint32_t i = 0; i < list.Count(); ++i)
    if (TOrderItem* item = list.OrderItemAt(i); item && !item->Deleted()) operation(*item);
}

} // namespace

void TOrderItemsList::RealizeAllPending(uint32_t state) {
  // Each item decides by its own quantities, so one call can leave some items at `state` and
  // others partly realized.
  ForEachItem(*this, [state](TOrderItem& item) { item.RealizePending(state); });
}

void TOrderItemsList::UnrealizeAllPending(uint32_t state) {
  ForEachItem(*this, [state](TOrderItem& item) { item.UnrealizePending(state); });
}

void TOrderItemsList::SetAllPendingToRemaining(bool on) {
  ForEachItem(*this, [on](TOrderItem& item) { item.SetPendingToRemaining(on); });
}

void TOrderItemsList::SetAllPendingToRealized(bool on) {
  ForEachItem(*this, [on](TOrderItem& item) { item.SetPendingToRealized(on); });
}

// --- the material and its list

TMaterial::TMaterial(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TStockManagingRecordBase(otMaterial, owner, linkId) {
  if (shell) return;
  FUsedQuantity = new TProductQuantity(this, MATERIAL_USED_QUANTITY);
  // A new material starts with nothing used, so its whole needed quantity remains.
  FUsedQuantity->Value.SetValue(0.0);
  FProduct = new TProduct(this, MATERIAL_PRODUCT);
  FQuantity = new TProductQuantity(this, MATERIAL_QUANTITY);
}

TMaterial::~TMaterial() = default;

double TMaterial::RemainingQuantity() const {
  const double needed = FQuantity ? FQuantity->Value.Value() : 0.0;
  const double used = FUsedQuantity ? FUsedQuantity->Value.Value() : 0.0;
  return needed - used;
}

TMaterialsList::TMaterialsList(TBasicDataObject* owner, uint16_t linkId)
    : TStockManagingRecordsListBase(otMaterial, owner, linkId) {}

TMaterialsList::~TMaterialsList() = default;

// --- the data part

TOrderData::TOrderData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otOrderData, owner, linkId) {
  if (shell) return;
  FPaymentTerms = new TPaymentTerms(this, ORDERDATA_PAYMENT_TERMS);
  // The part passes itself as the owner because the items reach the order, and with it the
  // discount and calculation mode, through list, part and order.
  FItems = new TOrderItemsList(this);
  FMaterials = new TMaterialsList(this);
}

TOrderData::~TOrderData() = default;

// --- the order

TOrder::TOrder(TBasicDataObject* owner, uint16_t linkId, bool shell) : TStockManagingDocument(owner, linkId, shell) {
  FObjectType = otOrder;
  if (shell) return;
  FOrderData = new TOrderData(this, ORDER_DATA);
  // The base class works on FLines, so it must point to the items list, which exists only once the
  // data part is made.
  FLines = FOrderData->Items();
  if (TBasicDocumentData* header = Data()) {
    header->DocumentType.SetValue(ToNumber(dkOrder));
    // The handler sees the new kind before it is stored and refuses a foreign one by putting the
    // current value back. That keeps the order's kind only because the header already holds
    // dkOrder.
    header->DocumentType.OnChange = [header](uint32_t* kind) {
      if (DocumentKindOf(*kind) != dkOrder) *kind = header->DocumentType.Value();
    };
  }
}

TOrder::~TOrder() = default;

uint32_t TOrder::MissingParts() const {
  uint32_t mask = TStockManagingDocument::MissingParts();
  const TCustomer* seller = Seller();
  if (!seller || !seller->IsComplete()) mask |= mpSeller;
  // An undetermined recipient lifts the purchaser check altogether, so even a missing purchaser
  // sets no bit.
  const bool undetermined = Data() && Data()->UndefinedRecipient.Value();
  const TCustomer* buyer = Purchaser();
  if (!undetermined && (!buyer || !buyer->IsComplete())) mask |= mpPurchaser;
  if (Items() && !Items()->AllComplete()) mask |= mpLines;
  return mask;
}

int TOrder::PartyRoleOf(const TCustomer& party) const {
  // The parties are compared by address, not by content: a copy of the seller has no role here.
  if (&party == Seller()) return prOwnParty;
  if (&party == Purchaser()) return prCounterparty;
  return prNone;
}

TPaymentTerms* TOrder::PaymentTerms() const { return FOrderData ? FOrderData->PaymentTerms() : nullptr; }
TOrderItemsList* TOrder::Items() const { return FOrderData ? FOrderData->Items() : nullptr; }
TMaterialsList* TOrder::Materials() const { return FOrderData ? FOrderData->Materials() : nullptr; }

namespace {

bool AnyItemSelected(const TOrderItemsList& items) {
  for (uint32_t i = 0; i < items.Count(); ++i)
    if (const TOrderItem* item = items.OrderItemAt(i); item && item->Selected()) return true;
  return false;
}

} // namespace

void TOrder::FillInventoryDocument(TInventoryDocument& note, TCustomer* supplier) const {
  if (note.Seller() && Seller()) note.Seller()->AssignAsNew(*Seller(), false);
  if (supplier && Purchaser()) supplier->AssignAsNew(*Purchaser(), false);
  if (note.Data() && Data()) note.Data()->BaseCurrency.SetValue(Data()->BaseCurrency.Value());

  const TOrderItemsList* items = Items();
  TBasicObjectList* lines = note.Lines();
  if (items && lines) {
    const bool onlySelected = AnyItemSelected(*items);
    for (uint32_t i = 0; i < items->Count(); ++i) {
      const TOrderItem* item = items->OrderItemAt(i);
      // The filter comes before AddNew, so a skipped item leaves no empty line in the note.
      if (!item || item->Deleted() || (onlySelected && !item->Selected()) || item->StockItemId() == 0) continue;
      // The note's list creates lines of its own type; the cast to the common base lets one loop
      // fill both kinds of note.
      auto* line = dynamic_cast<TStockManagingRecordBase*>(lines->AddNew());
      if (!line) continue;
      line->SetInserted(true);
      if (line->Product() && item->Product()) line->Product()->AssignAsNew(*item->Product(), false);
      if (TProductQuantity* quantity = line->QuantityPart()) {
        quantity->Decimal.SetValue(true);
        // This is the pending quantity, which starts at 0 and lives only in memory. Callers set it
        // first, for instance with SetAllPendingToRemaining, or the lines get a quantity of 0.
        quantity->Value.SetValue(item->Quantity());
        quantity->Digits.SetValue(GetDecimalPlaces(item->Quantity()));
      }
    }
  }
  // The link to the order is set even when no item gave a line.
  if (note.InventoryData()) note.InventoryData()->OrderId.SetValue(Id());
}

void TOrder::FillGoodsDispatchedNote(TGoodsDispatchedNote& note) const {
  FillInventoryDocument(note, note.Purchaser());
  TGoodsDispatchedNoteData* target = note.NoteData();
  // By this point the parties, currency and lines are already filled; without either data part
  // only the calculation mode and discount are left out.
  if (!target || !FOrderData) return;
  target->CalcMode.SetValue(FOrderData->CalcMode.Value());
  target->DiscountType.SetValue(FOrderData->DiscountType.Value());
  target->Discount.SetValue(FOrderData->Discount.Value());
}

void TOrder::FillGoodsReceivedNote(TGoodsReceivedNote& note) const { FillInventoryDocument(note, note.Supplier()); }

} // namespace Qmdataspace
