// The CSV text of a list: the choices of the CSV export dialog, the field text of a cell by its
// column type and the lines of the visible rows in the chosen character set.
#pragma once

#include "core/base/money.h"
#include "core/objects/cols_range.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TSelectField;
class TSelectRecord;
class TSelectResult;

struct TSelectResultFrameCsvSettings {
  bool SelectedRowsOnly = false;
  TColumnSet Columns; // empty: every column of the result
  char Separator = ',';
  char DecimalSeparator = ',';
  std::string DateFormat = "dd-mm-yyyy"; // a pattern of the date-format frame, in lower case
  uint8_t Charset = 12;                  // a code of the charset frame
  bool HeadingRow = false;
};

// The shortest decimal form of the value with up to 15 significant digits, in plain notation,
// without grouping, with the separator as decimal separator.
std::string FloatToDisplayText(double value, char separator);
// The same of an amount, exact at every size: its decimals without the zeros that end them.
std::string AmountToDisplayText(Currency amount, char separator);

// The UTF-8 text of one cell in the CSV file by the column type (before the charset conversion).
std::string CsvFieldText(const TSelectField& field, uint32_t columnType, const TSelectResultFrameCsvSettings& settings);

// Appends the lines of the rows (the visible rows in their shown order; selected tells whether
// the row of that index is selected) in the settings' charset: the heading row first when asked
// for. The lines list is not cleared.
void WriteCsvLines(const TSelectResult& result, const std::vector<TSelectRecord*>& rows,
                   const std::function<bool(int row)>& selected, std::vector<std::string>& lines,
                   const TSelectResultFrameCsvSettings& settings);
