// A numbered select run on the in-process server: the select id, positional parameters and row
// range go to the store directly, and the answer fills the query's own result.
#pragma once

#include "core/objects/object_types.h"
#include "core/objects/select_result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TSelectQuery {
public:
  struct TColumn {
    uint32_t Id = 0;
    std::string Name;
  };
  using TRunHook = std::function<void(TSelectQuery& query)>;

  TSelectQuery() = default;
  TSelectQuery(const TSelectQuery&) = delete;
  TSelectQuery& operator=(const TSelectQuery&) = delete;
  virtual ~TSelectQuery() = default;

  // Runs the select (the argument is not used); a failure raises EDatabaseError and keeps the
  // previous result.
  virtual void Run(int argument);
  virtual void AddColumn(uint32_t id, std::string name) { FColumns.push_back({id, std::move(name)}); }
  virtual int32_t IndexOfColumn(uint32_t id) const;
  virtual void SetText(std::string text) { FText = std::move(text); }
  virtual void SetLimit(uint32_t firstRow, uint32_t rowCount) {
    FFirstRow = firstRow;
    FRowCount = rowCount;
  }
  virtual void SetOrderByColumn(uint32_t id) {
    FOrderColumn = id;
    FOrderMode = 1;
  }
  virtual void SetOrderByIndex(uint32_t position) {
    FOrderIndex = position;
    FOrderMode = 2;
  }
  virtual uint8_t OrderMode() const { return FOrderMode; }
  virtual void SetOrderMode(uint8_t mode) { FOrderMode = mode; }
  virtual uint32_t OrderBy() const { return FOrderMode == 1 ? FOrderColumn : FOrderMode == 2 ? FOrderIndex : 0; }
  virtual void SetAscending(bool ascending) { FAscending = ascending; }
  virtual bool Ascending() const { return FAscending; }
  virtual void SetOption(int32_t option) { FOption = option; }
  virtual void SetObjectType(uint32_t selectId) { FSelectId = selectId; }
  virtual uint32_t ObjectType() const { return FSelectId; }
  // Null empties the parameters.
  virtual void SetParameters(const std::vector<std::string>* parameters);
  virtual void Execute() { Run(0); }
  virtual void ExecuteWith(int argument) { Run(argument); }
  // Drops the columns and text and the ordering and range (the order mode becomes 0).
  virtual void Reset();
  // Runs the select as Run does, without its hooks, asking only for the columns of the ids (every
  // column when there are none), and leaves the answer in `answer` for the caller to read where
  // the select wrote it: the result stays as it was. A failure, or an answer whose lists do not
  // fit together, raises EDatabaseError.
  virtual void RunForAnswer(TSelectRequest& answer, std::vector<uint32_t> onlyColumns);

  const std::vector<std::string>& Parameters() const { return FParameters; }
  const std::vector<TColumn>& Columns() const { return FColumns; }
  const std::string& Text() const { return FText; }
  int32_t Option() const { return FOption; }
  // The store's stamp (tvx::StoreStamp) when the result was last filled by Run; 0 before.
  uint64_t ReadStamp() const { return FReadStamp; }
  // The types whose tables that run read (tvx::TStoreReading), in the order of their numbers:
  // what the result shows follows their changes.
  const std::vector<TObjectType>& ReadTypes() const { return FReadTypes; }

  TSelectResult FResult;
  TRunHook OnBeforeRun;
  TRunHook OnAfterRun;

private:
  // A request of the select with the query's ordering, range and parameters.
  TSelectRequest NewRequest() const;

  std::vector<TColumn> FColumns;
  std::string FText;
  uint32_t FSelectId = 0;
  uint64_t FReadStamp = 0;
  std::vector<TObjectType> FReadTypes;
  uint32_t FOrderColumn = 0;
  uint32_t FOrderIndex = 1;
  uint8_t FOrderMode = 2;
  uint32_t FFirstRow = 0;
  uint32_t FRowCount = 0;
  bool FAscending = true;
  int32_t FOption = 0;
  std::vector<std::string> FParameters;
};
