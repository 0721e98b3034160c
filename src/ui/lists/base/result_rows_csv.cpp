// The result frame's CSV lines: its visible rows, in the order shown, through the CSV writer.
#include "core/objects/select_query.h"
#include "ui/lists/base/result_rows.h"

void TSelectResultRows::WriteCsv(std::vector<std::string>& lines, const TSelectResultFrameCsvSettings& settings) {
  if (!FQuery) return;
  FormatCellTexts();
  FBusy = true;
  try {
    WriteCsvLines(
        FQuery->FResult, FRows, [this](int row) { return IsRowSelected(row); }, lines, settings);
  } catch (...) {
    FBusy = false;
    throw;
  }
  FBusy = false;
}
