// What a document's item grid asks of the products, two ports of the program's registry: which
// products the user picks (the products' module provides the picker), how a picked product is
// loaded (through the store unless a test provides its own).
#pragma once

#include "core/basics/port_registry.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Qmdataspace {
class TProduct;
} // namespace Qmdataspace

namespace tvx::products {

// What the products picker is asked for.
struct TPickRequest {
  Qmdataspace::TDocumentKind DocumentKind = Qmdataspace::dkNone;
  bool FiscalOnly = false;       // a fiscal receipt
  bool StockManagedOnly = false; // an inventory document: the range "z magazynu", fixed
  bool RangeEnabled = true;
};
// One chosen row of the picker.
struct TPickedProduct {
  uint32_t ProductId = 0;
  uint32_t StockItemId = 0;
};
// The rows chosen after OK; nothing when the picker was cancelled.
using TProductsPicker = std::function<std::optional<std::vector<TPickedProduct>>(const TPickRequest& request)>;
inline constexpr tvx::TPortKey<TProductsPicker> kProductsPickerPort{"ProductsPicker"};
// Empty until one is provided: no picker, nothing is picked.
const TProductsPicker& ProductsPicker();

// Loads the stored product of an id; null when there is none. While none (or an empty function) is
// provided, through the store.
using TProductLoader = std::function<std::unique_ptr<Qmdataspace::TProduct>(uint32_t productId)>;
inline constexpr tvx::TPortKey<TProductLoader> kProductLoaderPort{"ProductLoader"};
const TProductLoader& ProductLoader();

} // namespace tvx::products
