// The shared part of the select blocks: context, captions and column declarations.
#include "core/queries/select_frame.h"

#include "core/base/text_lookup.h"
#include "core/objects/select_request.h"
#include "core/storage/db_storage.h"

#include <algorithm>

namespace Queries {

namespace {
// Gives select blocks their shared steps: building the context of a run, looking up captions,
// declaring columns and appending values to the request. Columns and values both go into the
// request held by the context, so a block must declare its columns first and then add one value
// per column for each row.
constexpr std::string_view kCaptionSection = "DBALIASES";
// The text room reserved for each value a select announces.
constexpr std::size_t kTypicalValueBytes = 8;
} // namespace

TSelectContext::TSelectContext(Dbstorage::TDBStorage& storage, TSelectRequest& request, const TListReadings& readings)
    : Storage(storage), Request(request), Params(request.Params), Readings(readings) {}

TSelectId TSelectContext::SelectId() const { return SelectIdOf(Request.SelectId); }

std::string ColumnCaption(TCaptionMode mode, std::string_view key) {
  switch (mode) {
  case TCaptionMode::Key:
  case TCaptionMode::EmptyKeyLookup: return GTL_LngStr(kCaptionSection, key);
  case TCaptionMode::EmptyText: return {};
  }
  // Reached only by a mode outside the enumerators, which then gets an empty caption.
  return {};
}

void DeclareColumn(TSelectContext& context, uint32_t id, uint32_t type, TCaptionMode mode, std::string_view key) {
  context.Storage.AddResultColumn(context.Request, id, type, ColumnCaption(mode, key));
}

bool ColumnAsked(const TSelectContext& context, uint32_t id) {
  const std::vector<uint32_t>& only = context.Request.OnlyColumns;
  return only.empty() || std::find(only.begin(), only.end(), id) != only.end();
}

void AppendSelectValue(TSelectContext& context, std::string_view value) { context.Request.Values.push_back(value); }

// Counts values, not rows: 100 rows of 5 columns ask for room for 500 values and 4000 bytes of
// text.
void ReserveSelectValues(TSelectContext& context, std::size_t count) {
  // Most values are short: numbers, dates, amounts.
  context.Request.Values.reserve(count, count * kTypicalValueBytes);
}

bool KeepsColumnsAndValues(const TSelectRequest& request) { return request.AnswerFits(); }

} // namespace Queries
