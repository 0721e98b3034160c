// The values of a select's answer in one buffer.
#include "core/objects/select_values.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

TSelectValues::TSelectValues(std::initializer_list<std::string_view> values) {
  reserve(values.size());
  for (const std::string_view value : values) push_back(value);
}

TSelectValues::TSelectValues(const std::vector<std::string>& values) {
  std::size_t bytes = 0;
  for (const std::string& value : values) bytes += value.size();
  reserve(values.size(), bytes);
  for (const std::string& value : values) push_back(value);
}

void TSelectValues::push_back(std::string_view value) {
  if (value.size() > std::numeric_limits<uint32_t>::max() - FText.size())
    throw std::length_error("select answer larger than 4 GiB");
  FText.append(value);
  FEnds.push_back(static_cast<uint32_t>(FText.size()));
}

namespace {

// Room for `more` beyond the size, at least doubling what there is, so that many small
// reservations one after another do not move the whole buffer each time.
template <typename Buffer>
void MakeRoom(Buffer& buffer, std::size_t more) {
  const std::size_t wanted = buffer.size() + more;
  if (wanted > buffer.capacity()) buffer.reserve(std::max(wanted, buffer.capacity() * 2));
}

} // namespace

void TSelectValues::reserve(std::size_t values, std::size_t textBytes) {
  MakeRoom(FEnds, values);
  MakeRoom(FText, textBytes);
}

void TSelectValues::clear() {
  FText.clear();
  FEnds.clear();
}

std::string_view TSelectValues::at(std::size_t index) const {
  if (index >= size()) throw std::out_of_range("select value index past the last value");
  return (*this)[index];
}

std::vector<std::string> TSelectValues::ToStrings() const {
  std::vector<std::string> texts;
  texts.reserve(size());
  for (const std::string_view value : *this) texts.emplace_back(value);
  return texts;
}

bool operator==(const TSelectValues& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < b.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
