// The rows of the fiscal receipt selects (93 and 94) and how the lists read them from the stored
// receipts.
#pragma once

#include "core/data/fiscal_receipt.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/queries/stored_document.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace Queries {

struct TDateRange;
struct TSelectContext;

// One row: the receipt's id, header and data part (stored, or a new receipt's where the store
// lacks them), its totals, the linked invoice's number and, for the list, the products; the line
// of the CSV list's row (null for the list and for a receipt without lines).
struct TFiscalRow {
  uint32_t Id = 0;
  const Qmdataspace::TBasicDocumentData& Header;
  const Qmdataspace::TFiscalReceiptData& Part;
  Qmdataspace::TInvoiceTotals Totals = {};
  std::string InvoiceNumber = {};
  std::string Products = {};
  const TStoredLine* Line = nullptr;
};

// The number of the regular invoice the receipt was made from, read from the stored invoice's
// header; empty without a link, for a link to another type or to an invoice no longer stored.
std::string LinkedInvoiceNumber(const TSelectContext& context, const Qmdataspace::TFiscalReceiptData& part);

// What a walk gives for one receipt: its row without a line, and its lines in list order.
using TReceiptRow = std::function<void(TFiscalRow& row, std::span<const TStoredLine> lines)>;

// How the receipt lists read the receipts: `emit` is given every receipt of the period, in table
// order, with its lines and, with `withNames`, its products' fiscal names.
using TFiscalReceiptsReading = void (*)(TSelectContext& context, const TDateRange& period, bool withNames,
                                        const TReceiptRow& emit);

// The reading of the stored receipts in place: their parts by their links, their lines through
// their key index, each missing part read as a new receipt's.
void ListStoredFiscalReceipts(TSelectContext& context, const TDateRange& period, bool withNames,
                              const TReceiptRow& emit);

} // namespace Queries
