// Little-endian binary writer and bounds-checked reader.
#include "objects/binary_stream.h"

#include "objects/object_exceptions.h"

#include <bit>
#include <cstring>

// Converts numbers to and from little-endian bytes by shifting, so the result does not depend on
// the machine's byte order. Doubles travel as their 64-bit pattern. The reader checks the length
// before it moves, so a failed read leaves its position unchanged.
void TBinaryWriter::WriteBytes(const void* data, size_t count) {
  if (count != 0)
    FBuffer.append(static_cast<const char*>(data), count);
}

// Lowest byte first: 0x1234 in two bytes is stored as 34 12.
void TBinaryWriter::WriteLE(uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    FBuffer.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void TBinaryWriter::WriteDouble(double v) { WriteU64(std::bit_cast<uint64_t>(v)); }

void TBinaryReader::Need(size_t count) const {
  if (count > Remaining())
    throw ECorruptedStorage();
}

void TBinaryReader::ReadBytes(void* target, size_t count) {
  Need(count);
  if (count != 0)
    std::memcpy(target, FData.data() + FPos, count);
  FPos += count;
}

std::string_view TBinaryReader::ReadView(size_t count) {
  Need(count);
  std::string_view view = FData.substr(FPos, count);
  FPos += count;
  return view;
}

uint64_t TBinaryReader::ReadLE(int bytes) {
  Need(static_cast<size_t>(bytes));
  uint64_t v = 0;
  // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended over the higher
  // bits.
  for (int i = 0; i < bytes; ++i)
    v |= static_cast<uint64_t>(static_cast<unsigned char>(FData[FPos + i])) << (8 * i);
  FPos += static_cast<size_t>(bytes);
  return v;
}

double TBinaryReader::ReadDouble() { return std::bit_cast<double>(ReadU64()); }
