// Tests of the goods' roads: the bakery whose documents they make (its seller, each new document
// numbered automatically) and a products picker that picks one stock item, as "Dodaj z magazynu…"
// picks it in the products picker.
#pragma once

#include "core/base/settings.h"
#include "features/products/rules/products_picker.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tvx::walk {

// The company's settings: its seller, and the numbering that proposes each new document's number.
inline void BakeryCompany(TMySettings& s) {
  constexpr int kAutomaticNumbering = 2;
  s.SetSellerName("Piekarnia Nowak");
  s.SetSellerAddress("ul. Długa 1\r\n00-001 Warszawa");
  s.SetSellerNIP("526-000-12-46");
  s.SetSeqNoMode(kAutomaticNumbering);
}

// Every products picker picks the product from its stock item, until the port is withdrawn.
inline void ProvideStockPicker(uint32_t product, uint32_t stockItem) {
  tvx::Ports().Provide<tvx::products::TProductsPicker>(
      tvx::products::kProductsPickerPort, [product, stockItem](const tvx::products::TPickRequest&) {
        return std::optional<std::vector<tvx::products::TPickedProduct>>(
            std::vector<tvx::products::TPickedProduct>{{product, stockItem}});
      });
}

} // namespace tvx::walk
