// The stock and product-name requests: a product's stock item, and the stock state and fiscal
// attributes of products found by their names in the products dictionary.
#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"
#include "core/data/directory_items.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/network/db_server.h"
#include "core/network/storage_tables.h"
#include "core/objects/object_property.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Network {

using Qmdataspace::TProduct;
using Qmdataspace::TProductQuantity;
using Qmdataspace::TProductsDirItem;
using Qmdataspace::TStockItem;

namespace {

// A name as the dictionary is searched by: trimmed of blanks and control characters, lower case.
std::string SearchKey(std::string_view name) { return LowerCaseUtf8(TrimControl(LowerCaseUtf8(name))); }

// The names of a "productnames" value: lower-cased, split at each line break (CR LF or CR; a
// break at the very end adds no name), each name trimmed and lower-cased again.
std::vector<std::string> AskedNames(std::string_view value) {
  std::vector<std::string> names;
  const std::string text = LowerCaseUtf8(value);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\r', start);
    if (end == std::string::npos) end = text.size();
    names.push_back(SearchKey(std::string_view(text).substr(start, end - start)));
    start = end + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return names;
}

// The listed products by search key, built in one walk of the products directory: the first listed
// product of a name is the one found; entries whose product is gone are skipped.
class TProductsByName {
public:
  TProductsByName() {
    Dbstorage::TGlobalContainer& directory = Table(otProductsDirItem);
    Dbstorage::TGlobalContainer& products = Table(otProduct);
    for (uint32_t i = 0; i < directory.Count(); ++i) {
      const auto* entry = dynamic_cast<const TProductsDirItem*>(directory.GetObject(i));
      if (!entry) continue;
      const auto* product = dynamic_cast<const TProduct*>(products.FindById(entry->Product.Value()));
      if (product) FByName.emplace(SearchKey(product->Name.Value()), product);
    }
  }
  // Null for an empty name or one that no listed product has.
  const TProduct* Find(const std::string& key) const {
    if (key.empty()) return nullptr;
    const auto found = FByName.find(key);
    return found == FByName.end() ? nullptr : found->second;
  }

private:
  std::unordered_map<std::string, const TProduct*> FByName;
};

// The first stock item of the product in the store's index on the item's product (a store
// without that index fails as one without the table).
const TStockItem* StockItemOf(uint32_t productId) {
  const Dbstorage::TMultiIndex<TBasicDataObject>* index = Table(otStockItem).FindMultiIndex(STOCKITEM_PRODUCT);
  if (!index) throw EServerError(ERROR_DBQUERY_FAILED);
  for (std::size_t n = 0, count = index->Count(productId); n < count; ++n)
    if (const auto* item = dynamic_cast<const TStockItem*>(index->ItemAt(productId, n))) return item;
  return nullptr;
}

std::string Number(double value) { return FloatToStrDot(value, -1); }

// Each asked name answers one line ended by CR LF.
template <typename Line>
std::string AnswerPerName(const TPostArray& post, Line line) {
  const std::vector<std::string> names = AskedNames(post.GetText(kParamProductNames));
  if (names.empty()) return {};
  const TProductsByName products;
  std::string answer;
  for (const std::string& name : names) {
    answer += line(products.Find(name));
    answer += "\r\n";
  }
  return answer;
}

} // namespace

void TDBServer::StockItemOfProduct() {
  const TStockItem* item = StockItemOf(static_cast<uint32_t>(FPost.GetInt("id")));
  WriteAnswer(std::to_string(item ? item->Id() : 0));
}

void TDBServer::StockByProductNames() {
  WriteAnswer(AnswerPerName(FPost, [](const TProduct* product) -> std::string {
    const TStockItem* item = product ? StockItemOf(product->Id()) : nullptr;
    if (!item) return "0;0;";
    const auto* quantity =
        dynamic_cast<const TProductQuantity*>(Table(otProductQuantity).FindById(item->QuantityLink.Value()));
    return std::to_string(item->Id()) + ";" + Number(quantity ? quantity->Value.Value() : 0.0) + ";" +
           product->UnitType.Value();
  }));
}

void TDBServer::ProductsByNames() {
  WriteAnswer(AnswerPerName(FPost, [](const TProduct* product) -> std::string {
    if (!product) return "0;0;0;";
    return std::to_string(product->Id()) + ";" + (product->Fiscal.Value() ? "1" : "0") + ";" +
           Number(product->TaxRate.Value()) + ";" + product->FiscalName.Value();
  }));
}

} // namespace Network
