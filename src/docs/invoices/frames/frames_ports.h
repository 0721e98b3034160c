// What the invoice frames ask of the layers above them: the numbering requests, the default
// seller fillers, the invoices picker and the issue dates of the stored invoices. The shell sets
// them at start-up; tests set their own.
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

struct TNumberingRequests {
  // The number last used for the kind; empty when there is none.
  std::function<std::string(uint32_t kind)> LastNumber;
  // The next number of the kind's series; prefix and suffix go as templates.
  std::function<std::string(uint32_t kind, TDateTime date, const std::string& prefix, const std::string& suffix,
                            uint32_t padding)>
      NextNumber;
};
// Until set, both answer an empty number.
void SetNumberingRequests(TNumberingRequests requests);
const TNumberingRequests& NumberingRequests();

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

// The first and last issue date of the stored invoice-family documents.
using TDateRangeRequest = std::function<void(TDateTime& first, TDateTime& last)>;
// Until set, both are the empty date.
void SetInvoicesDateRange(TDateRangeRequest request);
const TDateRangeRequest& InvoicesDateRange();

} // namespace tvx::frames
