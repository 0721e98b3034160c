// The select executor that the store runs: the blocks by select id, the dispatch and its
// installation.
#pragma once

#include "core/objects/select_ids.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Dbstorage {
class TDBStorage;
}
struct TSelectRequest;

namespace Queries {

struct TSelectContext;

// One select id and the block that answers it; blocks without columns serve only the request
// server's own handlers (numbering, same-number check).
struct TSelectBlock {
  TSelectId Id;
  void (*Run)(TSelectContext& context);
  bool DeclaresColumns = true;
};

// The blocks of each family of selects.
std::span<const TSelectBlock> LookupSelectBlocks();
std::span<const TSelectBlock> NumberingSelectBlocks();
std::span<const TSelectBlock> RegularInvoiceSelectBlocks();
std::span<const TSelectBlock> ReferenceSelectBlocks();
std::span<const TSelectBlock> CustomerSelectBlocks();
std::span<const TSelectBlock> ProductSelectBlocks();
std::span<const TSelectBlock> PaymentDocumentSelectBlocks();
std::span<const TSelectBlock> VindicationSelectBlocks();
std::span<const TSelectBlock> NoteSelectBlocks();
std::span<const TSelectBlock> InventorySelectBlocks();
std::span<const TSelectBlock> FiscalReceiptSelectBlocks();
std::span<const TSelectBlock> InvoiceCsvSelectBlocks();
std::span<const TSelectBlock> DocumentCsvSelectBlocks();
std::span<const TSelectBlock> InventoryCsvSelectBlocks();
std::span<const TSelectBlock> InvoiceFamilySelectBlocks();
std::span<const TSelectBlock> CorrectingSelectBlocks();
std::span<const TSelectBlock> AllInvoicesSelectBlocks();
std::span<const TSelectBlock> SalesRegisterSelectBlocks();

// The block of a select id; null when no block serves it.
const TSelectBlock* FindSelectBlock(uint32_t selectId);
// Every id a block serves, ascending.
std::vector<uint32_t> ServedSelectIds();

// Runs the block of the request's id; an id no block serves fails with ERROR_QUERY_DOESNT_EXIST
// before anything is appended. Failures are EServerError with the code.
void ExecuteSelect(Dbstorage::TDBStorage& storage, TSelectRequest& request);
struct TListReadings;
// ExecuteSelect with the lists reading their rows as `readings` does.
void ExecuteSelectWith(Dbstorage::TDBStorage& storage, TSelectRequest& request, const TListReadings& readings);
// Makes ExecuteSelect the store's executor.
void InstallSelectExecutor();

} // namespace Queries
