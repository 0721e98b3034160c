// What the document frames ask of the layers above them, two ports of the program's registry: the
// default seller fillers (the documents' module provides them) and the invoices picker (the
// window catalog's unless a test provides its own).
#pragma once

#include "core/basics/date_time.h"
#include "core/basics/port_registry.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace Qmdataspace {
class TBasicDocument;
class TCustomer;
} // namespace Qmdataspace

namespace tvx::docshared {

struct TSellerFillers {
  // The party from the default seller of the settings.
  std::function<void(Qmdataspace::TCustomer& party)> FillSeller;
  // The document's actual issuers and their flag from the settings.
  std::function<void(Qmdataspace::TBasicDocument& document)> SetActualIssuers;
};
inline constexpr tvx::TPortKey<TSellerFillers> kSellerFillersPort{"SellerFillers"};
// Those provided; until then (and in place of an empty function) each does nothing.
TSellerFillers SellerFillers();

// The row picked in the invoices picker.
struct TPickedDocument {
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
  uint32_t Id = 0;
};
// Shows the program's invoices picker offering the kinds (bits 0..31 of the set); nothing when it
// was closed without a pick.
using TInvoicesPicker = std::function<std::optional<TPickedDocument>(uint32_t kinds)>;
// What the window catalog's "TInvoicesPickWnd" answers besides being a window: shown modally above
// the parent offering the kinds, the row picked.
class IStoredInvoicePicker {
public:
  virtual ~IStoredInvoicePicker() = default;
  virtual std::optional<TPickedDocument> PickStored(uint32_t kinds, QWidget* parent) = 0;
};
inline constexpr tvx::TPortKey<TInvoicesPicker> kInvoicesPickerPort{"InvoicesPicker"};
// The one provided; until then (and in place of an empty one), the picker of the window catalog
// ("TInvoicesPickWnd"), so nothing is picked while the catalog has none.
const TInvoicesPicker& InvoicesPicker();

} // namespace tvx::docshared
