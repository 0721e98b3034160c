// The summary line of the item grid.
#include "features/invoices/rules/grid_summary.h"

#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/data/amount_texts.h"
#include "core/data/cached_tables.h"
#include "core/data/crt_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/margin_invoice.h"
#include "core/data/regular_invoice_records_list.h"
#include "features/invoices/rules/grid_document.h"

using namespace Qmdataspace;

namespace tvx::grid {

// Builds the text under the grid from the totals of the lines and the currency of the document.
// SummaryText picks by mode the list class to cast the lines to, reads the totals from it and puts
// the amounts, each with the currency suffix, into a text looked up by key. Lines that are missing
// or of another class are shown with default totals.
std::optional<TCurrencySigns> CurrencySignsFromList(uint32_t currencyId) {
  const TCurrency* currency = FindCurrency(currencyId);
  if (!currency) return std::nullopt;
  // The sign as every shown amount carries it: "zł" only in the Polish GUI, PLN in another.
  return TCurrencySigns{ShownCurrencyMark(currencyId), currency->Iso.Value()};
}

// The blank belongs to the suffix, so an amount without a known currency ends at its last digit.
// An empty lookup function is tested for first, because calling one would throw.
std::string CurrencySuffix(const TBasicDocument* document, const TCurrencyLookup& currencies) {
  if (!document || !document->Data() || !currencies) return {};
  std::optional<TCurrencySigns> signs = currencies(document->Data()->BaseCurrency.Value());
  if (!signs) return {};
  return " " + (signs->Sign.empty() ? signs->Iso : signs->Sign);
}

namespace {

// Three arguments are passed whatever the text needs, so the list is padded to three, while the
// last argument carries the real count: a single amount leaves a[1] and a[2] empty and passes 1.
std::string Summary(const char* key, std::initializer_list<std::string> amounts) {
  std::vector<std::string> a(amounts);
  a.resize(3);
  return GTL_LngStr(kProductsGridSection, key, GTL_StrArgsA(a[0], a[1], a[2]), static_cast<int>(amounts.size()));
}

} // namespace

std::string SummaryText(TGridMode mode, const TBasicDocument* document, const TBasicObjectList* lines,
                        bool zeroRateShown, const TCurrencyLookup& currencies) {
  const std::string suffix = CurrencySuffix(document, currencies);
  auto text = [&suffix](Currency amount) { return CurrToStrLng(amount, 2, /*useUserLocale=*/true, false) + suffix; };
  const bool exempt = IsVatExempt(document);
  // Totals that cannot be held show no figure but the most an amount holds.
  const auto notHeld = [] { return Summary("TotalsNotHeldSummary", {LargestAmountText()}); };
  switch (mode) {
  case gmInvoice:
  case gmFiscalReceipt: {
    // One pass over the lines for the three totals.
    const auto* list = dynamic_cast<const TRegularInvoiceRecordsListBase*>(lines);
    const TInvoiceTotals totals = list ? list->Totals() : TInvoiceTotals();
    if (!totals.Held) return notHeld();
    const Currency net = totals.Net, gross = totals.Gross, vat = totals.Tax;
    if (mode == gmFiscalReceipt) return Summary("FiscalReceiptVatSummary", {text(gross), text(vat)});
    // The order decides: a fiscal receipt has already returned, and the RR kind comes before the
    // exemption, so an exempted RR invoice still shows net, gross and tax.
    if (GetDocumentKind(document) == dkRRInvoice) return Summary("VatRRSummary", {text(net), text(gross), text(vat)});
    if (exempt) return Summary("ExemptedVatSummary", {text(gross)});
    return Summary("VatSummary", {text(net), text(gross), text(vat)});
  }
  case gmReceipt: {
    const auto* list = dynamic_cast<const TGrossOnlyRecordsListBase*>(lines);
    // Only a list that is there can fail to hold its value; without one the default amount is
    // shown.
    if (list && !list->HeldGrossValue()) return notHeld();
    return Summary("RcpSummary", {text(list ? list->GrossValue() : Currency())});
  }
  case gmMargin: {
    const auto* list = dynamic_cast<const TMarginInvoiceRecordsList*>(lines);
    if (list && !list->HeldGrossValue()) return notHeld();
    std::string caption = Summary("RcpSummary", {text(list ? list->GrossValue() : Currency())});
    if (zeroRateShown) caption += "\r\n" + Summary("ZeroRateSummary", {text(list ? list->NilRateValue() : Currency())});
    return caption;
  }
  case gmCorrection: {
    const auto* list = dynamic_cast<const TCrtInvoiceRecordsList*>(lines);
    const TInvoiceTotals totals = list ? list->Totals() : TInvoiceTotals();
    if (!totals.Held) return notHeld();
    const Currency net = totals.Net, gross = totals.Gross, vat = totals.Tax;
    // An exempted correction shows the gross amount alone, as an exempted invoice does.
    if (exempt) return Summary("ExemptedCrtSummary", {text(gross)});
    return Summary("CrtSummary", {text(net), text(gross), text(vat)});
  }
  case gmNone: break;
  }
  return {};
}

} // namespace tvx::grid
