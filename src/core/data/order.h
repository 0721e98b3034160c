// The order (document kind 23): its items with their pending and realized quantities, its
// materials, its data part TOrderData and TOrder itself with the goods notes filled from it.
#pragma once

#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/payment_terms.h"
#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/data/stock_managing_record.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"

#include <cstdint>

namespace Qmdataspace {

class TGoodsDispatchedNote;
class TGoodsReceivedNote;
class TInventoryDocument;
class TOrder;

// ORDERITEM_STATE: the state of a new item and of one partly realized; the callers choose the
// others.
enum TOrderItemState : uint32_t {
  oisNew = 1,
  oisPartlyRealized = 8,
};

// An ordered product. The quantity part holds the ordered quantity; what the stock operations and
// the documents made from the order see as the line's quantity is the pending quantity, which
// lives only in memory.
class TOrderItem : public TRegInvoiceRecordBase {
public:
  // Without `shell` the item owns its product copy and its ordered quantity.
  explicit TOrderItem(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TOrderItem() override;

  // The pending quantity.
  double Quantity() const override { return FPendingQuantity; }
  void SetQuantity(double value) override { FPendingQuantity = value; }
  // By the order's discount type: 3 the item's product, 1 the order's purchaser, 0 none, any other
  // the order's own discount; none outside an order.
  double DiscountRate() const override;
  // The order's calculation mode; mixed outside an order.
  TCalcMode CalcMode() const override;

  // The ordered quantity less the realized one, 0 when nothing remains.
  virtual double RemainingQuantity() const;
  // The realized quantity, 0 when it is not above 0.
  virtual double RealizedQuantity() const;
  // The order whose items list holds the item, or null.
  virtual TOrder* Order() const;
  // Realizes the pending quantity, cut to what remains (a negative one counts as 0): the item
  // becomes partly realized while something remains, and takes `state` once nothing remains and
  // `state` is above its own.
  virtual void RealizePending(uint32_t state);
  // Gives back the pending quantity, cut to what is realized (a negative one counts as 0), and
  // takes `state`; nothing changes when nothing is given back.
  virtual void UnrealizePending(uint32_t state);
  // The pending quantity becomes the remaining / the realized one, or 0 when `on` is clear.
  virtual void SetPendingToRemaining(bool on);
  virtual void SetPendingToRealized(bool on);

  TUnsignedIntegerProperty OrderData{this, 0, ORDERITEM_DATA};
  TUnsignedIntegerProperty State{this, oisNew, ORDERITEM_STATE};
  TUnsignedIntegerProperty ProductLink{this, 0, ORDERITEM_PRODUCT};
  TUnsignedIntegerProperty QuantityLink{this, 0, ORDERITEM_QUANTITY};
  TDoubleProperty Realized{this, 0.0, ORDERITEM_REALIZED};
  TDateProperty Date{this, EmptyDate, ORDERITEM_DATE};

private:
  double FPendingQuantity = 0.0;
};

// The items of one order; filled by id, not by a select.
class TOrderItemsList : public TRegularInvoiceRecordsListBase {
public:
  explicit TOrderItemsList(TBasicDataObject* owner, uint16_t linkId = ORDERITEM_DATA);
  ~TOrderItemsList() override;

  // The order's calculation mode; mixed outside an order.
  TCalcMode CalcMode() const override;
  // The parent of the list's parent when it is an order, else null.
  virtual TOrder* Order() const;
  // The item operation on every item not marked deleted, in list order.
  virtual void RealizeAllPending(uint32_t state);
  virtual void UnrealizeAllPending(uint32_t state);
  virtual void SetAllPendingToRemaining(bool on);
  virtual void SetAllPendingToRealized(bool on);

  // The item at the index among all items, or null when it is none.
  TOrderItem* OrderItemAt(uint32_t index) const;
};

// A material the order needs: the needed quantity is the line's quantity part, the used quantity
// a part of its own.
class TMaterial : public TStockManagingRecordBase {
public:
  // Without `shell` the material owns its used quantity (0), product copy and needed quantity.
  explicit TMaterial(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TMaterial() override;

  // Needed less used; below 0 when more was used than needed.
  virtual double RemainingQuantity() const;

  // Null for a shell material.
  TProductQuantity* UsedQuantityPart() const { return FUsedQuantity; }

  TUnsignedIntegerProperty Value1{this, 0, MATERIAL_VALUE1};
  TUnsignedIntegerProperty Value2{this, 1, MATERIAL_VALUE2};
  TUnsignedIntegerProperty Value3{this, 1, MATERIAL_VALUE3};
  TUnsignedIntegerProperty OrderData{this, 0, MATERIAL_ORDER_DATA};
  TUnsignedIntegerProperty ProductLink{this, 0, MATERIAL_PRODUCT};
  TUnsignedIntegerProperty QuantityLink{this, 0, MATERIAL_QUANTITY};
  TUnsignedIntegerProperty UsedQuantityLink{this, 0, MATERIAL_USED_QUANTITY};

private:
  TProductQuantity* FUsedQuantity = nullptr;
};

// The materials of one order; filled by id, not by a select.
class TMaterialsList : public TStockManagingRecordsListBase {
public:
  explicit TMaterialsList(TBasicDataObject* owner, uint16_t linkId = MATERIAL_ORDER_DATA);
  ~TMaterialsList() override;
};

// The order's own part: discount, calculation mode, payment terms, items and materials.
class TOrderData : public TBasicDataObject {
public:
  // Without `shell` the part owns its payment terms, items list and materials list.
  explicit TOrderData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TOrderData() override;

  // Null for a shell part.
  TPaymentTerms* PaymentTerms() const { return FPaymentTerms; }
  TOrderItemsList* Items() const { return FItems; }
  TMaterialsList* Materials() const { return FMaterials; }

  TUnsignedIntegerProperty Value1{this, 8, ORDERDATA_VALUE1};
  TUnsignedIntegerProperty Value2{this, 1, ORDERDATA_VALUE2};
  TDateProperty Date{this, EmptyDate, ORDERDATA_DATE};
  TUnsignedIntegerProperty Value3{this, 0, ORDERDATA_VALUE3};
  // A fraction, used by discount type 2 (any type other than 0, 1, 3).
  TDoubleProperty Discount{this, 0.0, ORDERDATA_DISCOUNT};
  TUnsignedIntegerProperty DiscountType{this, 0, ORDERDATA_DISCOUNT_TYPE};
  // TCalcMode of the items.
  TUnsignedIntegerProperty CalcMode{this, ToNumber(icmMixed), ORDERDATA_CALC_MODE};
  TBooleanProperty Flag1{this, false, ORDERDATA_FLAG1};
  TBooleanProperty Flag2{this, false, ORDERDATA_FLAG2};
  TUnsignedIntegerProperty PaymentTermsLink{this, 0, ORDERDATA_PAYMENT_TERMS};
  TTextProperty Text1{this, "", ORDERDATA_TEXT1};
  TTextProperty Text2{this, "", ORDERDATA_TEXT2};

private:
  TPaymentTerms* FPaymentTerms = nullptr;
  TOrderItemsList* FItems = nullptr;
  TMaterialsList* FMaterials = nullptr;
};

// Document kind 23 only: any other kind set in its header leaves 23. Its lines are its items.
class TOrder : public TStockManagingDocument {
public:
  // Without `shell` the order owns its header and its data part (with the part's lists).
  explicit TOrder(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TOrder() override;

  // The number (0x1), the seller's name and address (0x2), the purchaser's unless it is
  // undetermined (0x4), and 0x80 when an item is incomplete.
  uint32_t MissingParts() const override;
  // The seller is the order's own party, the purchaser the counterparty.
  int PartyRoleOf(const TCustomer& party) const override;

  // The data part's; null for a shell order.
  virtual TPaymentTerms* PaymentTerms() const;
  virtual TOrderItemsList* Items() const;
  virtual TMaterialsList* Materials() const;
  // Fills a new goods dispatched / received note from the order: the parties as new copies (the
  // purchaser into a received note's supplier), the currency (a dispatched note also the
  // calculation mode and the discount), the order's id and one line per item not marked deleted
  // whose product has a stock item, of the selected items when any is selected, else of all: the
  // product copied as new and the item's pending quantity as a decimal quantity.
  virtual void FillGoodsDispatchedNote(TGoodsDispatchedNote& note) const;
  virtual void FillGoodsReceivedNote(TGoodsReceivedNote& note) const;

  // Null for a shell order.
  TOrderData* OrderData() const { return FOrderData; }

  TUnsignedIntegerProperty OrderDataLink{this, 0, ORDER_DATA};

private:
  // What both fills do: parties, currency, lines and the order's id; `supplier` is the note's
  // part that takes the order's purchaser.
  void FillInventoryDocument(TInventoryDocument& note, TCustomer* supplier) const;

  TOrderData* FOrderData = nullptr;
};

} // namespace Qmdataspace
