// TStockManagingRecordBase and TStockManagingRecordsListBase: document lines that name a product
// and a quantity, and the lists of them that ask the stock and apply a document to it.
#pragma once

#include "core/objects/data_object.h"
#include "core/objects/object_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Qmdataspace {

class TProduct;
class TProductQuantity;

// A line with a product snapshot and a quantity. The subclass declares the link properties of the
// two parts and makes them (unless it is made as a shell, when both stay null). The three stock
// fields are learnt from the server and never stored, copied or loaded.
class TStockManagingRecordBase : public TBasicDataObject {
public:
  TStockManagingRecordBase(TObjectType objectType, TBasicDataObject* owner = nullptr, uint16_t linkId = 0,
                           bool referential = false);
  ~TStockManagingRecordBase() override;

  // The value of the quantity part (0 without one).
  virtual double Quantity() const;
  // Asks the server for the stock item and stock quantity of the product (by its name).
  virtual void RefreshStockInfo();
  // Asks the server for the product's fiscal flag and fiscal name and, with `updateTaxRate`, its
  // VAT rate where the line's invoice allows a change of rate.
  virtual void RefreshFiscalInfo(bool updateTaxRate);
  // Stores the value in the quantity part with its number of decimals.
  virtual void SetQuantity(double value);

  TProduct* Product() const { return FProduct; }
  TProductQuantity* QuantityPart() const { return FQuantity; }
  uint32_t StockItemId() const { return FStockItemId; }
  void SetStockItemId(uint32_t id) { FStockItemId = id; }
  double StockQuantity() const { return FStockQuantity; }
  void SetStockQuantity(double quantity) { FStockQuantity = quantity; }
  bool ExceedsStock() const { return FExceedsStock; }
  void SetExceedsStock(bool exceeds) { FExceedsStock = exceeds; }

protected:
  // The members from the smallest alignment up, so that they fill the end of the base and leave
  // no padding between them (a store holds a line per line of every document).
  // The last availability check cut this line's quantity to the stock.
  bool FExceedsStock = false;
  // Object id of the product's stock item; 0 when it has none or nothing is known.
  uint32_t FStockItemId = 0;
  // What the stock item held when the server last answered.
  double FStockQuantity = 0.0;
  // The owned parts, set by the subclass's constructor.
  TProduct* FProduct = nullptr;
  TProductQuantity* FQuantity = nullptr;
};

// A list of stock-managed lines with the stock bookkeeping of a whole document.
class TStockManagingRecordsListBase : public TBasicObjectList {
public:
  TStockManagingRecordsListBase(TObjectType itemType, TBasicDataObject* owner, uint16_t linkId,
                                uint32_t ownerTypeColumn = 0);
  ~TStockManagingRecordsListBase() override;

  // The base exchange of values, then the stock fields when both items are stock-managed lines.
  void SwapItemValues(TBasicDataObject* a, TBasicDataObject* b) override;

  // The lines not marked deleted that have a stock item.
  virtual uint32_t CountStockManaged() const;
  // The item at the index among all items, or null when it is not a stock-managed line.
  virtual TStockManagingRecordBase* StockRecordAt(uint32_t index) const;
  // One request for the stock state of every line not marked deleted.
  virtual void RefreshStockInfo();
  // One request for the fiscal attributes of every line not marked deleted.
  virtual void RefreshFiscalInfo(bool updateTaxRate);
  // Moves the stock by the lines: out (receive false) or in. Every stock item concerned gets its
  // new quantity and one event per line, or, when a store step fails, none does and the failure
  // passes on. `historyLimit` holds each item's events to that number (0: no limit).
  virtual void ApplyToStock(bool receive, uint32_t historyLimit);
  // Cuts the lines of each stock item to what it holds; true when nothing had to be cut.
  virtual bool CheckStockAvailability();
  // Every line's product is fiscal and has a fiscal name.
  virtual bool AllProductsFiscal() const;
  // The names of the products of the lines not marked deleted that are not fiscal or have no
  // fiscal name, each once, in list order.
  std::vector<std::string> NonFiscalProductNames() const;
  // Some line's quantity is below 0.
  virtual bool HasNegativeQuantity() const;

protected:
  // The line at the position among those not marked deleted, or null.
  TStockManagingRecordBase* NotDeletedRecordAt(uint32_t n) const;
};

// Appends to `lines` a new line (marked inserted) whose product snapshot and quantity are copies,
// as new objects, of `line`'s; null when the list cannot make a stock-managed line.
TStockManagingRecordBase* AppendLineCopy(TBasicObjectList& lines, const TStockManagingRecordBase& line);

// Clears `names` and appends the PRODUCT_NAME (with `fiscal` the PRODUCT_FISCAL_NAME) of each
// stock-managed line of the list not marked deleted, in list order; with `noRepeats` each text once.
void CollectLineNames(const TBasicObjectList& list, std::vector<std::string>& names, bool noRepeats, bool fiscal);

} // namespace Qmdataspace
