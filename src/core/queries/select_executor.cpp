// Dispatch of the numbered selects by a table of ids.
#include "core/queries/select_executor.h"

#include "core/objects/select_request.h"
#include "core/objects/server_errors.h"
#include "core/queries/select_frame.h"
#include "core/storage/db_storage.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <unordered_map>

namespace Queries {

namespace {

// Finds the block that answers a numbered select and runs it on a request. The id map is built
// once, on first use, from the spans of the select families, and lookup, listing and dispatch all
// read that one map. It keeps the addresses of the blocks, so the storage behind the spans must
// outlive it. A run looks up the id, builds a context over the store and the request, calls the
// block and then asserts the shape of the result.
const std::unordered_map<uint32_t, const TSelectBlock*>& BlocksById() {
  static const auto blocks = [] {
    std::unordered_map<uint32_t, const TSelectBlock*> map;
    const std::array families = {
        LookupSelectBlocks(),      NumberingSelectBlocks(),    RegularInvoiceSelectBlocks(),  ReferenceSelectBlocks(),
        CustomerSelectBlocks(),    ProductSelectBlocks(),      PaymentDocumentSelectBlocks(), VindicationSelectBlocks(),
        NoteSelectBlocks(),        InventorySelectBlocks(),    FiscalReceiptSelectBlocks(),   InvoiceCsvSelectBlocks(),
        DocumentCsvSelectBlocks(), InventoryCsvSelectBlocks(), InvoiceFamilySelectBlocks(),   CorrectingSelectBlocks(),
        AllInvoicesSelectBlocks(), SalesRegisterSelectBlocks()};
    for (std::span<const TSelectBlock> family : families)
      for (const TSelectBlock& block : family) {
        // emplace keeps the first block of an id and reports false for a second one. The flag is
        // read only by the assert, which vanishes under NDEBUG, hence maybe_unused.
        [[maybe_unused]] const bool added = map.emplace(ToNumber(block.Id), &block).second;
        assert(added && "two select blocks serve one id");
      }
    return map;
  }();
  return blocks;
}

} // namespace

const TSelectBlock* FindSelectBlock(uint32_t selectId) {
  const auto& blocks = BlocksById();
  const auto it = blocks.find(selectId);
  return it == blocks.end() ? nullptr : it->second;
}

std::vector<uint32_t> ServedSelectIds() {
  std::vector<uint32_t> ids;
  for (const auto& [id, block] : BlocksById()) ids.push_back(id);
  // The hash map walks its ids in no set order, so the ascending order comes from this sort.
  std::sort(ids.begin(), ids.end());
  return ids;
}

void ExecuteSelect(Dbstorage::TDBStorage& storage, TSelectRequest& request) {
  ExecuteSelectWith(storage, request, InPlaceListReadings());
}

void ExecuteSelectWith(Dbstorage::TDBStorage& storage, TSelectRequest& request, const TListReadings& readings) {
  const TSelectBlock* block = FindSelectBlock(request.SelectId);
  if (!block) throw EServerError(ERROR_QUERY_DOESNT_EXIST);
  // The context holds references only, so what the block appends lands directly in the caller's
  // request.
  TSelectContext context(storage, request, readings);
  block->Run(context);
  assert((!block->DeclaresColumns || KeepsColumnsAndValues(request)) && "a select broke the column and value shape");
  assert((block->DeclaresColumns || request.ColumnIds.empty()) && "a select without columns declared one");
}

void InstallSelectExecutor() {
  tvx::Ports().Provide<Dbstorage::TSelectExecutor>(Dbstorage::kSelectExecutorPort, ExecuteSelect);
}

} // namespace Queries
