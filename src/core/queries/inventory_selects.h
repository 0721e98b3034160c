// The rows of the inventory document lists (selects 82-86) and how they read them from the stored
// goods notes.
#pragma once

#include "core/data/document_kinds.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/storage/storage_core.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Qmdataspace {
class TBasicDocumentData;
class TCustomer;
} // namespace Qmdataspace

namespace Queries {

struct TDateRange;
struct TSelectContext;

// One row: the note's type, id and header (stored, or a new note's where the store lacks it), its
// kind as the note's class takes it, its parties, totals (a goods dispatched note's; 0 for the
// others), product names and whether it was accepted.
struct TInventoryRow {
  TObjectType ObjectType = otNone;
  uint32_t Id = 0;
  const Qmdataspace::TBasicDocumentData& Header;
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
  const Qmdataspace::TCustomer* Issuer = nullptr;
  const Qmdataspace::TCustomer* Recipient = nullptr; // a goods received note's supplier
  Qmdataspace::TInvoiceTotals Totals = {};
  std::string Products = {};
  bool Accepted = false;
};

using TEmitInventoryRow = std::function<void(const TInventoryRow& row)>;

// How the lists read a table of goods notes: `emit` is given the row of every note of the table
// in the period, in table order, with its totals when `withTotals` asks for them.
using TInventoryDocumentsReading = void (*)(TSelectContext& context, TObjectType table, const TDateRange& period,
                                            bool withTotals, const TEmitInventoryRow& emit);

// The reading of the stored notes in place (ReadStoredGoodsNote).
void ListStoredInventoryDocuments(TSelectContext& context, TObjectType table, const TDateRange& period, bool withTotals,
                                  const TEmitInventoryRow& emit);

} // namespace Queries
