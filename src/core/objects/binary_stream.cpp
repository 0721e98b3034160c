// Little-endian binary writer and bounds-checked reader.
#include "core/objects/binary_stream.h"

#include "core/objects/object_exceptions.h"

#include <algorithm>

void TBinaryWriter::Reserve(size_t total) {
  if (total > FBuffer.size()) FBuffer.resize(total);
}

void TBinaryWriter::Grow(size_t count) {
  const size_t needed = FEnd + count;
  // The largest candidate wins. Taking in the capacity uses memory the string already holds. With
  // 256 bytes of size and capacity and 250 written, 10 more need 260, so doubling gives 512.
  FBuffer.resize(std::max({needed, FBuffer.capacity(), FBuffer.size() * 2, size_t{256}}));
}

void TBinaryReader::Fail() { throw ECorruptedStorage(); }

void TBinaryReader::More(size_t count) {
  if (!FSource || count > FBound - FPos) Fail();
  FData = FSource->Extend(FPos + count);
  // The bound is only what the source declares; a stream that ends earlier is caught here, before
  // FPos moves.
  if (count > FData.size() - FPos) Fail();
}

void TBinaryReader::ReadBytes(void* target, size_t count) {
  Need(count);
  if (count != 0) std::memcpy(target, FData.data() + FPos, count);
  FPos += count;
}

std::string_view TBinaryReader::ReadView(size_t count) {
  Need(count);
  std::string_view view = FData.substr(FPos, count);
  FPos += count;
  return view;
}
