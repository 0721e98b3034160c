// The select query.
#include "core/objects/select_query.h"

#include "core/objects/object_server.h"
#include "core/objects/store_changes.h"

// Turns the query's settings into a request, has the object server answer it in the same record,
// and either moves the answer into FResult (Run) or leaves it with the caller (RunForAnswer).
TSelectRequest TSelectQuery::NewRequest() const {
  TSelectRequest request;
  request.SelectId = FSelectId;
  request.Ascending = FAscending;
  request.FirstRow = FFirstRow;
  request.RowCount = FRowCount;
  request.Params = FParameters;
  return request;
}

void TSelectQuery::Run(int) {
  if (OnBeforeRun) OnBeforeRun(*this);
  TSelectRequest request = NewRequest();
  // Taken before the select, so a change stored while it runs leaves the result with an older
  // stamp instead of passing as already read.
  const uint64_t stamp = tvx::StoreStamp();
  // Must be alive during DirectSelect to note the types read.
  const tvx::TStoreReading reading;
  ObjectServer().DirectSelect(request);
  // Fill checks the record before it clears anything, so a failure keeps the previous result.
  FResult.Fill(std::move(request));
  FReadStamp = stamp;
  FReadTypes = reading.Types();
  if (OnAfterRun) OnAfterRun(*this);
}

int32_t TSelectQuery::IndexOfColumn(uint32_t id) const {
  for (std::size_t i = 0; i < FColumns.size(); ++i)
    if (FColumns[i].Id == id) return static_cast<int32_t>(i);
  return -1;
}

void TSelectQuery::SetParameters(const std::vector<std::string>* parameters) {
  FParameters = parameters ? *parameters : std::vector<std::string>();
}

// The select id, parameters, option, hooks and result survive.
void TSelectQuery::Reset() {
  FColumns.clear();
  FText.clear();
  FOrderColumn = 0;
  FOrderIndex = 0;
  FOrderMode = 0;
  FFirstRow = 0;
  FRowCount = 0;
  FAscending = true;
}

// FResult, its stamp and its read types stay untouched.
void TSelectQuery::RunForAnswer(TSelectRequest& answer, std::vector<uint32_t> onlyColumns) {
  answer = NewRequest();
  answer.OnlyColumns = std::move(onlyColumns);
  ObjectServer().DirectSelect(answer);
  if (!answer.AnswerFits()) FResult.ThrowInvalidReply();
}
