// The readings of a select's parameter texts by position: integer, flag, date, list of integers
// and text, each knowing whether the request carries the parameter.
#pragma once

#include "core/basics/date_time.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Dbstorage {
class TDBStorage;
}
class TBasicDataObject;

namespace Queries {

class TSelectParams {
public:
  explicit TSelectParams(const std::vector<std::string>& texts) : FTexts(texts) {}

  std::size_t Count() const { return FTexts.size(); }
  bool Has(std::size_t position) const { return position < FTexts.size(); }
  // Fails with ERROR_INVALID_REQUEST unless the request carries at least `count` parameters.
  void Require(std::size_t count) const;

  // The required readings fail with ERROR_INVALID_REQUEST when the parameter is missing.
  // Integer: every digit in its order, negative when "-" comes before the first ("3-4" is 34).
  int32_t Integer(std::size_t position) const;
  bool Flag(std::size_t position) const;
  // The first ten characters of the trimmed text as year, month and day; the empty date (0) for
  // a shorter text or a day that does not exist.
  TDateTime Date(std::size_t position) const;
  // The ";"-separated pieces, each read as an integer.
  std::vector<int32_t> Integers(std::size_t position) const;
  const std::string& Text(std::size_t position) const;

  // The optional readings give the default when the request does not carry the parameter.
  int32_t Integer(std::size_t position, int32_t absent) const { return Has(position) ? Integer(position) : absent; }
  bool Flag(std::size_t position, bool absent) const { return Has(position) ? Flag(position) : absent; }
  TDateTime Date(std::size_t position, TDateTime absent) const { return Has(position) ? Date(position) : absent; }

private:
  const std::vector<std::string>& FTexts;
};

// A period of issue dates, both ends included; both ends empty lets every document through.
struct TDateRange {
  TDateTime From = 0;
  TDateTime To = 0;

  // Parameters `first` and `first` + 1 as the bounds, when the request carries both.
  static TDateRange Read(const TSelectParams& params, std::size_t first = 0);
  bool Unbounded() const { return From == 0 && To == 0; }
  // Whether the stored document's data part (by its link 1832) was issued in the period; false
  // for a bounded period when the document has no data part.
  bool Contains(const Dbstorage::TDBStorage& storage, const TBasicDataObject& document) const;
};

} // namespace Queries
