// The stock: the one TStock, its stock items (a product's quantity in stock) and the events that
// record every change of an item's quantity.
#pragma once

#include "core/data/items_list.h"
#include "core/objects/data_object.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"

#include <cstdint>

namespace Qmdataspace {

class TProduct;
class TProductQuantity;

// The id of the one stock object.
inline constexpr uint32_t kStockId = 1;

// One change of a stock item's quantity: what caused it, by how much and the quantity after it.
class TStockItemEvent : public TBasicDataObject {
public:
  // The time is the moment of construction.
  explicit TStockItemEvent(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TStockItemEvent() override;

  TProductQuantity* Change() const { return FChange; }
  TProductQuantity* UpdatedQuantity() const { return FUpdatedQuantity; }

  TUnsignedIntegerProperty StockItem{this, 0, STOCKITEMEVENT_STOCK_ITEM};
  TDateTimeProperty Time{this, 0.0, STOCKITEMEVENT_TIME};
  TTextProperty Description{this, "", STOCKITEMEVENT_DESCRIPTION};
  TUnsignedIntegerProperty DocumentType{this, 0, STOCKITEMEVENT_DOCUMENT_TYPE};
  TUnsignedIntegerProperty DocumentId{this, 0, STOCKITEMEVENT_DOCUMENT_ID};
  TUnsignedIntegerProperty ChangeLink{this, 0, STOCKITEMEVENT_QUANTITY_CHANGE};
  TUnsignedIntegerProperty UpdatedQuantityLink{this, 0, STOCKITEMEVENT_UPDATED_QUANTITY};

private:
  TProductQuantity* FChange = nullptr;
  TProductQuantity* FUpdatedQuantity = nullptr;
};

// The events of one stock item, in the order in which they were stored (select 79).
class TStockItemEventsList
    : public TItemsListBase<Qmdataspace::TStockItemEvent, otStockItemEvent, ToNumber(siStockItemEventIds)> {
public:
  TStockItemEventsList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn = 0);
  ~TStockItemEventsList() override;

  // Marks the first events deleted until at most `limit` not marked deleted remain; 0: no limit.
  virtual void TrimHistory(uint32_t limit);
};

// A product's stock: a reference to the product, the quantity in stock and its history.
class TStockItem : public TBasicDataObject {
public:
  // A new item holds nothing (quantity 0) and belongs to the one stock.
  explicit TStockItem(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false,
                      bool referential = false);
  ~TStockItem() override;

  // The product part only stands for the stored product: it is neither stored nor copied.
  TProduct* Product() const { return FProduct; }
  TProductQuantity* Quantity() const { return FQuantity; }
  TStockItemEventsList* Events() const { return FEvents; }

  TUnsignedIntegerProperty ProductLink{this, 0, STOCKITEM_PRODUCT};
  TUnsignedIntegerProperty QuantityLink{this, 0, STOCKITEM_QUANTITY};
  TUnsignedIntegerProperty Stock{this, kStockId, STOCKITEM_STOCK};

private:
  TProduct* FProduct = nullptr;
  TProductQuantity* FQuantity = nullptr;
  TStockItemEventsList* FEvents = nullptr;
};

// The stock items of the stock. No select fills it (78 has none): lists of items are filled by id.
class TStockItemsList : public TItemsListBase<Qmdataspace::TStockItem, otStockItem, ToNumber(siStockItems)> {
public:
  TStockItemsList(TBasicDataObject* owner, uint16_t linkId, uint32_t ownerTypeColumn = 0);
  ~TStockItemsList() override;
};

// The company's one stock; it is always object 1 of its table.
class TStock : public TBasicDataObject {
public:
  explicit TStock(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false, bool referential = false);
  ~TStock() override;

  virtual void StockChanged() {}

  TStockItemsList* Items() const { return FItems; }

  TVarcharProperty Text1{this, "", STOCK_TEXT1};
  TTextProperty Text2{this, "", STOCK_TEXT2};

private:
  TStockItemsList* FItems = nullptr;
};

} // namespace Qmdataspace
