// Fuzz target: select XML read into a select result (the table of a select answer), each field
// read through the typed getters and found by its column's alias, the first record's also by its
// value.
#include "core/objects/select_result.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TSelectResult result;
  if (!result.ReadXMLText(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  for (uint32_t r = 0; r < result.RecordCount(); ++r) {
    const TSelectRecord* record = result.RecordAt(r);
    for (uint32_t c = 0; c < result.ColumnCount(); ++c) {
      const TSelectField* field = record->FieldAt(c);
      (void)field->AsInteger();
      (void)field->AsFloat();
      (void)field->AsDate();
      (void)field->AsTime();
      (void)field->AsDateTime();
      (void)record->FieldByAlias(result.ColumnAlias(c));
      if (r == 0) (void)result.FindRecord(result.ColumnSymbol(c), field->Value());
    }
  }
  return 0;
}
