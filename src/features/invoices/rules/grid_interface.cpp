// The enabling table of the item grid's buttons.
#include "features/invoices/rules/grid_interface.h"

#include "core/data/document_kinds.h"

using namespace Qmdataspace;

namespace tvx::grid {

namespace {

// Computes the state of the grid's buttons from one plain input, without touching a document or a
// window. UpdateInterface starts from TGridButtons, where a control is visible and enabled, and
// overwrites what the input restricts; a state it does not mention stays true. Without a document
// the stock commands and deletion are switched off.
bool KindOffersDispatchNotes(TDocumentKind kind) {
  switch (kind) {
  case dkVatInvoice:
  case dkVatInvoiceMP:
  case dkProFormaInvoice:
  case dkReceipt:
  case dkInternalInvoice:
  case dkMarginInvoice:
  case dkDailyReport:
  case dkFiscalReceipt: return true;
  default: return false;
  }
}

} // namespace

TGridButtons UpdateInterface(const TInterfaceInput& in) {
  TGridButtons b;
  const bool inventory = IsInventoryDocumentKind(in.DocumentKind);
  const bool fiscal = in.Mode == gmFiscalReceipt;
  const bool pairs = in.Mode == gmCorrection;

  b.CBFlagZeroRate.Visible = in.Mode == gmMargin;
  b.BFunds.Visible = false;

  if (in.HasDocument) {
    const bool kindTest = KindOffersDispatchNotes(in.DocumentKind);
    const bool gdnMode = in.Mode != gmCorrection;
    b.BGDN.Visible = gdnMode && kindTest && in.InventoryAvailable;
    // Unlike Visible, this leaves the mode out, so in a correction the button can be enabled while
    // hidden.
    b.BGDN.Enabled = kindTest && in.InventoryAvailable && in.GDNEnabled;
    const bool stockFree =
        !in.StockAccepted && !in.HasDispatchNote && !in.HasReceiptDispatchNote && in.InventoryAvailable;
    b.popDrawGDN.Enabled = stockFree && in.DocumentKind != dkDailyReport;
    b.popVerifyAvailability.Enabled = stockFree;
    b.popAcceptStocks.Enabled = stockFree;
  } else {
    b.BGDN = {false, false};
    b.popDrawGDN.Enabled = b.popVerifyAvailability.Enabled = b.popAcceptStocks.Enabled = false;
  }

  b.BAddFiscal.Visible = fiscal;
  b.BAddFiscal.Enabled = !in.FiscalReceiptPrinted;
  b.BAddEmpty.Visible = b.BAddFromList.Visible = !inventory && !fiscal;
  b.BInventory.Visible = inventory;
  b.BAddEmpty.Enabled = b.BAddFromList.Enabled = b.BInventory.Enabled = b.BFunds.Enabled = !in.StockAccepted;
  b.BDiscounts.Enabled = !in.FiscalReceiptPrinted;

  if (in.HasDocument) {
    b.CommentCaptionKey = in.HasRemarks ? "BCommentEdit" : "BCommentEmpty";
    b.BComment.Visible = !fiscal;
    b.BFunds.Visible = in.DocumentKind == dkRRInvoice;
    b.BDelete.Enabled = in.SelectedRow >= 0 && !in.StockAccepted && !in.FiscalReceiptPrinted;
  } else {
    b.BDelete.Enabled = false;
  }

  // In correction mode a line takes a pair of rows, so sorting and moving count in steps of two.
  const int unit = pairs ? 2 : 1;
  b.BSort.Enabled = in.RowCount > unit;
  const bool selected = in.SelectedRow >= 0 && in.SelectedRow < in.RowCount;
  b.BUp.Enabled = selected && in.SelectedRow >= unit;
  // Whole units are compared: with six rows in pairs, row 3 lies in pair 1 and 1 < 2 allows the
  // move, while row 4 lies in pair 2, the last, and 2 < 2 does not.
  b.BDown.Enabled = selected && in.SelectedRow / unit < in.RowCount / unit - 1;
  return b;
}

} // namespace tvx::grid
