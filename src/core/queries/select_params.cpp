// Parameter readings and the issue-date period of the selects.
#include "core/queries/select_params.h"

#include "core/base/locale_conv.h"
#include "core/base/text_split.h"
#include "core/objects/server_errors.h"
#include "core/storage/db_storage.h"

namespace Queries {

// Reads a select's parameter texts by position and turns two of them into an issue-date period.
// The typed readings all go through Text, which checks the count before it indexes, so a missing
// position raises ERROR_INVALID_REQUEST. Whether a document falls in the period is left to the
// store.
void TSelectParams::Require(std::size_t count) const {
  if (FTexts.size() < count) throw EServerError(ERROR_INVALID_REQUEST);
}

const std::string& TSelectParams::Text(std::size_t position) const {
  Require(position + 1);
  return FTexts[position];
}

int32_t TSelectParams::Integer(std::size_t position) const { return StrToIntSafe(Text(position)); }
bool TSelectParams::Flag(std::size_t position) const { return Integer(position) != 0; }
TDateTime TSelectParams::Date(std::size_t position) const { return IsoStrToDate(Text(position)); }

std::vector<int32_t> TSelectParams::Integers(std::size_t position) const {
  std::vector<int32_t> values;
  SplitToInts(';', Text(position), values);
  return values;
}

TDateRange TDateRange::Read(const TSelectParams& params, std::size_t first) {
  TDateRange range;
  // Testing the second position covers the first as well. With only one bound the range stays 0 to
  // 0, which is unbounded.
  if (!params.Has(first + 1)) return range;
  range.From = params.Date(first);
  range.To = params.Date(first + 1);
  return range;
}

bool TDateRange::Contains(const Dbstorage::TDBStorage& storage, const TBasicDataObject& document) const {
  return storage.IsDocumentInDateRange(document, From, To);
}

} // namespace Queries
