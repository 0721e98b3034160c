// What the item grid asks of the layers above it, a port of the program's registry: how a picked
// product is loaded (through the store unless a test provides its own). Which products the user
// picks is the products picker's port (features/products/rules/products_picker.h).
#pragma once

#include "core/basics/port_registry.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Qmdataspace {
class TProduct;
} // namespace Qmdataspace

namespace tvx::grid {

// Loads the stored product of an id; null when there is none. While none (or an empty function) is
// provided, through the store.
using TProductLoader = std::function<std::unique_ptr<Qmdataspace::TProduct>(uint32_t productId)>;
inline constexpr tvx::TPortKey<TProductLoader> kProductLoaderPort{"ProductLoader"};
const TProductLoader& ProductLoader();

} // namespace tvx::grid
