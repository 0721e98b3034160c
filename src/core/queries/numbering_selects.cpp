// The document numbering selects: the next number from the numbering template (39) and the
// number of the last stored document of a kind (38), on the store's numbering index of the
// document data parts.
#include "core/base/text_fit.h"
#include "core/data/basic_document.h"
#include "core/data/document_kinds.h"
#include "core/objects/select_ids.h"
#include "core/objects/server_errors.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/storage/db_storage.h"
#include "core/storage/numbering_index.h"

#include <algorithm>

namespace Queries {

namespace {

using Qmdataspace::TBasicDocumentData;

// The widest counter the next number is padded to: a document number is a short text, and a
// width read from the request must not make the select build a text of gigabytes.
constexpr int32_t kMaxCounterWidth = 255;

// The numbering index of the document data parts (table 20); ERROR_DBQUERY_FAILED when the store
// has no such table.
const Dbstorage::TNumberingIndex& NumberingIndex(const TSelectContext& context) {
  const Dbstorage::TNumberingIndex* index = Dbstorage::NumberingIndexOf(context.Storage);
  if (!index) throw EServerError(ERROR_DBQUERY_FAILED);
  return *index;
}

// Parameters: kind, issue date, prefix template, suffix template, counter width. Every stored
// number of the prefix, digits and suffix form counts, whatever its document's kind.
void RunNextNumber(TSelectContext& context) {
  context.Params.Require(5);
  const auto kind = Qmdataspace::DocumentKindOf(static_cast<uint32_t>(context.Params.Integer(0)));
  const TDateTime date = context.Params.Date(1);
  if (Qmdataspace::DocumentKindToObjectType(kind) == otNone) return;
  const std::string prefix = context.Storage.ExpandSerialTemplate(context.Params.Text(2), date);
  const std::string suffix = context.Storage.ExpandSerialTemplate(context.Params.Text(3), date);
  const int32_t width = std::clamp(context.Params.Integer(4), 0, kMaxCounterWidth);
  const std::string counter = Dbstorage::IncrementedCounter(NumberingIndex(context).LargestCounter(prefix, suffix));
  AppendSelectValue(context, prefix + PadLeft(counter, '0', static_cast<std::size_t>(width)) + suffix);
}

// Parameter: kind. The number of the most recently stored document of the kind that has one.
void RunLastNumber(TSelectContext& context) {
  context.Params.Require(1);
  const auto kind = Qmdataspace::DocumentKindOf(static_cast<uint32_t>(context.Params.Integer(0)));
  if (Qmdataspace::DocumentKindToObjectType(kind) == otNone) return;
  const auto* data = dynamic_cast<const TBasicDocumentData*>(NumberingIndex(context).LatestNumbered(kind));
  if (data) AppendSelectValue(context, data->SerialNo.Value());
}

constexpr TSelectBlock kNumberingBlocks[] = {
    {siLastNumber, RunLastNumber, /*DeclaresColumns=*/false},
    {siNextNumber, RunNextNumber, /*DeclaresColumns=*/false},
};

} // namespace

std::span<const TSelectBlock> NumberingSelectBlocks() { return kNumberingBlocks; }

} // namespace Queries
