// What the invoice frames ask of the layers above them: the default seller fillers (the invoice
// documents' module sets them) and the invoices picker (the window catalog's unless a test sets
// its own).
#pragma once

#include "basics/date_time.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Qmdataspace {
class TBasicDocument;
class TCustomer;
} // namespace Qmdataspace

namespace tvx::frames {

struct TSellerFillers {
  // The party from the default seller of the settings.
  std::function<void(Qmdataspace::TCustomer& party)> FillSeller;
  // The document's actual issuers and their flag from the settings.
  std::function<void(Qmdataspace::TBasicDocument& document)> SetActualIssuers;
};
// Until set, each does nothing.
void SetSellerFillers(TSellerFillers fillers);
const TSellerFillers& SellerFillers();

// The row picked in the invoices picker.
struct TPickedDocument {
  uint32_t Kind = 0;
  uint32_t Id = 0;
};
// Shows the program's invoices picker offering the kinds (bits 0..31 of the set); nothing when it
// was closed without a pick.
using TInvoicesPicker = std::function<std::optional<TPickedDocument>(uint32_t kinds)>;
// Until set (and after an empty one), the picker of the window catalog (PickStoredInvoice), so
// nothing is picked while the catalog has none.
void SetInvoicesPicker(TInvoicesPicker picker);
const TInvoicesPicker& InvoicesPicker();

} // namespace tvx::frames
