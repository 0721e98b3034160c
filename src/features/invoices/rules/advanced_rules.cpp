// The rules of the advanced invoice options.
#include "features/invoices/rules/advanced_rules.h"

#include "core/data/document_kinds.h"

using namespace Qmdataspace;

namespace tvx::frames {

namespace {

// Folds == over the listed kinds with ||, so an empty list gives false.
template <class... Kinds>
bool KindIn(TDocumentKind kind, Kinds... kinds) {
  return ((kind == kinds) || ...);
}

} // namespace

// The result depends on s alone, so a change to its fields needs a new call.
TAdvancedControls AdvancedControls(const TAdvancedState& s) {
  TAdvancedControls c;
  const TDocumentKind k = s.Kind;
  c.TerritorialityEnabled = !KindIn(k, dkCrtNote, dkReceipt, dkMarginInvoice, dkDailyReport) && !s.Exempt;
  // With RecalcTicked and PlnPair set, a dkReceipt or dkMarginInvoice shows the mode but disabled,
  // as only the next rule excludes those kinds.
  c.RecalcModeVisible = s.RecalcTicked && s.PlnPair && !KindIn(k, dkCrtNote, dkDailyReport);
  c.RecalcModeEnabled = s.PlnPair && !KindIn(k, dkCrtNote, dkReceipt, dkMarginInvoice, dkDailyReport) &&
                        !(k == dkCrtInvoice && s.CalcMode == Qmdataspace::icmMixed);
  c.LanguageAndCopiesEnabled = k != dkDailyReport;
  c.CopiesForcedToOriginal = s.CycleTemplate;
  // This lists the kinds allowed, so a new kind stays off until added; the exclusion lists above
  // let it through.
  c.AccountingVisible =
      KindIn(k, dkVatInvoice, dkVatInvoiceMP, dkCrtInvoice, dkProFormaInvoice, dkInternalInvoice, dkDailyReport);
  c.VatDateEnabled = KindIn(k, dkVatInvoice, dkVatInvoiceMP, dkCrtInvoice, dkInternalInvoice, dkDailyReport);
  c.InvoiceModeEnabled = !s.Simplified && !s.Exempt;
  c.ReverseChargeEnabled = KindIn(k, dkVatInvoice, dkVatInvoiceMP, dkCrtInvoice, dkProFormaInvoice) && !s.Exempt;
  return c;
}

} // namespace tvx::frames
