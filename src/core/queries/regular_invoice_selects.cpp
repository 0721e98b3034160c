// Selects 25-28: the lists of VAT, VAT MP, pro-forma and internal invoices, one row per invoice
// of the select's kind with a number, optionally with its payment terms and payment state.
#include "core/data/document_kinds.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/queries/document_walk.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/invoice_list_columns.h"
#include "core/queries/select_executor.h"

#include <array>
#include <vector>

namespace Queries {

namespace {

// Used twice, as the condition of the column and as a flag to ListDocuments, so that both agree
// for a select.
bool FiscalReceiptColumn(const TSelectContext& context) { return context.SelectId() != siInternalInvoicesList; }

// Built once and shared by the four selects; the conditions inside decide per run which columns
// appear. The order here is the order of the values in a row.
const std::vector<TListColumn>& RegularInvoiceColumns() {
  using namespace ListColumns;
  static const std::vector<TListColumn> columns = Joined({
      DocumentHead(),
      {Purchaser("REGULARINVOICE_PURCHASER"), PaymentMode(PAYMENTTERMS_MODE, "PAYMENTTERMS_MODE", PaymentSwitchOn),
       DueDate(PaymentSwitchOn), Net(REGULARINVOICE_NET_VALUE, "REGULARINVOICE_NET_VALUE"),
       Tax(REGULARINVOICE_TAX_AMOUNT, "REGULARINVOICE_TAX_AMOUNT"),
       Gross(REGULARINVOICE_GROSS_VALUE, "REGULARINVOICE_GROSS_VALUE")},
      PaymentState("BASICINVOICE_PAID_AMOUNT", "BASICINVOICE_REMAINING_AMOUNT", PaymentSwitchOn),
      {CurrencyCode("REGULARINVOICE_CURRENCY"), Products("REGULARINVOICE_PRODUCTS"),
       FiscalReceipt(FiscalReceiptColumn)},
  });
  return columns;
}

// The select id alone decides the document kind, so one runner serves all four: 26 lists VAT MP
// invoices, 28 internal ones.
void RunRegularInvoices(TSelectContext& context) {
  const TDataPartFilter filter{{Qmdataspace::SelectIdToDocumentKind(ToNumber(context.SelectId()))},
                               /*SkipBlankNumber=*/true};
  ListDocuments(context, otRegularInvoice, RegularInvoiceColumns(), filter,
                {PaymentSwitchOn(context), FiscalReceiptColumn(context)});
}

// Each select needs its own entry here, even though the runner is the same.
constexpr std::array<TSelectBlock, 4> kRegularInvoiceBlocks = {{
    {siVatInvoicesList, RunRegularInvoices},
    {siVatMPInvoicesList, RunRegularInvoices},
    {siProFormaInvoicesList, RunRegularInvoices},
    {siInternalInvoicesList, RunRegularInvoices},
}};

} // namespace

// The span views a constant with static lifetime, so callers may keep it.
std::span<const TSelectBlock> RegularInvoiceSelectBlocks() { return kRegularInvoiceBlocks; }

} // namespace Queries
