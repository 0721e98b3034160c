// Many texts laid end to end in one buffer, each read back by its position: a list's column may
// hold a hundred thousand, and one buffer costs no allocation a text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TTextRun {
public:
  // The buffer the next text is appended to; EndText marks where it ends.
  std::string& Buffer() { return FBuffer; }
  void EndText() { FEnds.push_back(FBuffer.size()); }
  void Reserve(std::size_t texts) { FEnds.reserve(texts); }
  // Room for that many texts of together that many bytes, so that appending them moves nothing.
  void Reserve(std::size_t texts, std::size_t bytes) {
    FEnds.reserve(texts);
    FBuffer.reserve(bytes);
  }
  void Clear() {
    FBuffer.clear();
    FEnds.clear();
  }
  std::size_t Count() const { return FEnds.size(); }
  // The text at the position; valid until the next text is appended.
  std::string_view operator[](std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : FEnds[i - 1];
    return std::string_view(FBuffer).substr(begin, FEnds[i] - begin);
  }

private:
  std::string FBuffer;
  std::vector<std::size_t> FEnds;
};
