// Little-endian binary writer and bounds-checked reader for binary records and storage streams.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Appends little-endian values to a byte buffer.
class TBinaryWriter {
public:
  void WriteBytes(const void* data, size_t count);
  void WriteBytes(std::string_view bytes) { WriteBytes(bytes.data(), bytes.size()); }
  void WriteU8(uint8_t v) { FBuffer.push_back(static_cast<char>(v)); }
  void WriteU16(uint16_t v) { WriteLE(v, 2); }
  void WriteU32(uint32_t v) { WriteLE(v, 4); }
  void WriteU64(uint64_t v) { WriteLE(v, 8); }
  void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
  void WriteI64(int64_t v) { WriteU64(static_cast<uint64_t>(v)); }
  void WriteDouble(double v);

  const std::string& Data() const { return FBuffer; }
  std::string TakeData() { return std::move(FBuffer); }
  size_t Size() const { return FBuffer.size(); }

private:
  void WriteLE(uint64_t v, int bytes);
  std::string FBuffer;
};

// Reads little-endian values from a byte range it does not own. Every read checks the bytes that
// remain and raises ECorruptedStorage instead of reading past the end.
class TBinaryReader {
public:
  explicit TBinaryReader(std::string_view data) : FData(data) {}

  void ReadBytes(void* target, size_t count);
  // The next `count` bytes as a view into the data (valid while the data lives).
  std::string_view ReadView(size_t count);
  uint8_t ReadU8() { return static_cast<uint8_t>(ReadLE(1)); }
  uint16_t ReadU16() { return static_cast<uint16_t>(ReadLE(2)); }
  uint32_t ReadU32() { return static_cast<uint32_t>(ReadLE(4)); }
  uint64_t ReadU64() { return ReadLE(8); }
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
  int64_t ReadI64() { return static_cast<int64_t>(ReadU64()); }
  double ReadDouble();

  size_t Position() const { return FPos; }
  size_t Remaining() const { return FData.size() - FPos; }
  bool AtEnd() const { return FPos == FData.size(); }

private:
  void Need(size_t count) const;
  uint64_t ReadLE(int bytes);
  std::string_view FData;
  size_t FPos = 0;
};
