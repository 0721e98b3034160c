// The document numbering selects: the next number from the numbering template (39) and the
// number of the last stored document of a kind (38), over the table of document data parts.
#include "queries/select_executor.h"

#include "base/seqno_expansion.h"
#include "data/basic_document.h"
#include "data/document_kinds.h"
#include "objects/server_errors.h"
#include "queries/select_frame.h"
#include "storage/db_storage.h"

#include <algorithm>

namespace Queries {

namespace {

using Dbstorage::TGlobalContainer;
using Qmdataspace::TBasicDocumentData;

constexpr uint32_t kLastNumberSelect = 38;
constexpr uint32_t kNextNumberSelect = 39;

const TGlobalContainer& DocumentDataTable(const TSelectContext& context) {
  const TGlobalContainer* table = context.Storage.ContainerByType(otBasicDocumentData);
  if (!table) throw EServerError(ERROR_DBQUERY_FAILED);
  return *table;
}

const TBasicDocumentData* NumberedData(const TBasicDataObject* object) {
  const auto* data = dynamic_cast<const TBasicDocumentData*>(object);
  return data && !data->SerialNo.IsBlank() ? data : nullptr;
}

// Parameters: kind, issue date, prefix template, suffix template, counter width. Every stored
// number of the prefix, digits and suffix form counts, whatever its document's kind.
void RunNextNumber(TSelectContext& context) {
  context.Params.Require(5);
  const auto kind = static_cast<uint32_t>(context.Params.Integer(0));
  const TDateTime date = context.Params.Date(1);
  if (Qmdataspace::DocumentKindToObjectType(kind) == 0) return;
  const std::string prefix = context.Storage.ExpandSerialTemplate(context.Params.Text(2), date);
  const std::string suffix = context.Storage.ExpandSerialTemplate(context.Params.Text(3), date);
  const int32_t width = context.Params.Integer(4);
  const TGlobalContainer& table = DocumentDataTable(context);
  uint32_t last = 0;
  for (uint32_t i = 0, n = table.Count(); i < n; ++i) {
    const TBasicDocumentData* data = NumberedData(table.GetObject(i));
    if (!data) continue;
    const std::string& number = data->SerialNo.Value();
    if (!context.Storage.SerialMatchesTemplate(number, prefix, suffix)) continue;
    last = std::max(last, static_cast<uint32_t>(context.Storage.ExtractSerialNumber(number, prefix, suffix)));
  }
  AppendSelectValue(context, tvx::MakeSeqNo(prefix, last + 1, static_cast<uint32_t>(std::max(width, 0)), suffix));
}

// Parameter: kind. The number of the most recently stored document of the kind that has one.
void RunLastNumber(TSelectContext& context) {
  context.Params.Require(1);
  const auto kind = static_cast<uint32_t>(context.Params.Integer(0));
  if (Qmdataspace::DocumentKindToObjectType(kind) == 0) return;
  const TGlobalContainer& table = DocumentDataTable(context);
  for (uint32_t i = table.Count(); i-- > 0;) {
    const TBasicDocumentData* data = NumberedData(table.GetObject(i));
    if (data && data->DocumentType.Value() == kind) return AppendSelectValue(context, data->SerialNo.Value());
  }
}

constexpr TSelectBlock kBlocks[] = {
    {kLastNumberSelect, RunLastNumber, /*DeclaresColumns=*/false},
    {kNextNumberSelect, RunNextNumber, /*DeclaresColumns=*/false},
};

} // namespace

std::span<const TSelectBlock> NumberingSelectBlocks() { return kBlocks; }

} // namespace Queries
