// Selects 32 and 33: the lists of correcting invoices and correcting notes, one row per document
// with a number, with the corrected document's number as the correction holds it; the correcting
// invoices with the differences of their lines and optionally their payment state.
#include "core/data/customer.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/document_walk.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/invoice_list_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_texts.h"

#include <array>
#include <vector>

namespace Queries {

namespace {

using namespace ListColumns;

// The corrected document's number as copied into the correction when it was made; the corrected
// document itself is not looked up.
TListColumn CorrectedNumber() {
  return {CRTDOCUMENTDATA_CI_SERIAL_NO, ctVarchar, "CRTDOCUMENTDATA_CI_SERIAL_NO",
          [](const TListedDocument& r) { return r.CorrectedNumber; }};
}

const std::vector<TListColumn>& CrtInvoiceColumns() {
  static const std::vector<TListColumn> columns = Joined({
      DocumentHead(),
      {CorrectedNumber(), Purchaser("CRTINVOICE_CI_PURCHASER"), Net(CRTINVOICE_NET_VALUE, "CRTINVOICE_NET_VALUE"),
       Tax(CRTINVOICE_TAX_AMOUNT, "CRTINVOICE_TAX_AMOUNT"), Gross(CRTINVOICE_GROSS_VALUE, "CRTINVOICE_GROSS_VALUE")},
      PaymentState("CRTINVOICE_SETTLED_AMOUNT", "CRTINVOICE_REMAINING_AMOUNT", PaymentSwitchOn),
      {CurrencyCode("CRTINVOICE_CURRENCY"), Products("CRTINVOICE_PRODUCTS")},
  });
  return columns;
}

const std::vector<TListColumn>& CrtNoteColumns() {
  static const std::vector<TListColumn> columns = Joined({
      DocumentHead(),
      {CorrectedNumber(),
       // Always the name, blank or not.
       Computed(
           CUSTOMER_NAME, ctVarchar, "CRTNOTE_RECIPIENT",
           [](const TListedDocument& r) { return r.Recipient ? PropertyText(r.Recipient->Name) : std::string(); })},
  });
  return columns;
}

void RunCrtInvoices(TSelectContext& context) {
  ListDocuments(context, otCrtInvoice, CrtInvoiceColumns(), NumberedFilter(), {PaymentSwitchOn(context)});
}

void RunCrtNotes(TSelectContext& context) { ListDocuments(context, otCrtNote, CrtNoteColumns(), NumberedFilter(), {}); }

constexpr std::array<TSelectBlock, 2> kCorrectingBlocks = {{
    {siCrtInvoicesList, RunCrtInvoices},
    {siCrtNotesList, RunCrtNotes},
}};

} // namespace

std::span<const TSelectBlock> CorrectingSelectBlocks() { return kCorrectingBlocks; }

} // namespace Queries
