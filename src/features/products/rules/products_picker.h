// What a document asks of the products picker, a port of the program's registry: which products
// the user picks (the products' module provides the picker).
#pragma once

#include "core/basics/port_registry.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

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

} // namespace tvx::products
