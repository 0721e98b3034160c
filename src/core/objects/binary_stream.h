// Little-endian binary writer and bounds-checked reader for binary records and storage streams.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Appends little-endian values to a byte buffer. The buffer grows ahead of the bytes written (at
// least doubling) and is cut to the written size when the data is asked for.
class TBinaryWriter {
public:
  void WriteBytes(const void* data, size_t count) {
    if (count != 0) std::memcpy(Room(count), data, count);
  }
  void WriteBytes(std::string_view bytes) { WriteBytes(bytes.data(), bytes.size()); }
  void WriteU8(uint8_t v) { *Room(1) = static_cast<char>(v); }
  void WriteU16(uint16_t v) { WriteLE(v); }
  void WriteU32(uint32_t v) { WriteLE(v); }
  void WriteU64(uint64_t v) { WriteLE(v); }
  void WriteI32(int32_t v) { WriteU32(static_cast<uint32_t>(v)); }
  void WriteI64(int64_t v) { WriteU64(static_cast<uint64_t>(v)); }
  void WriteDouble(double v) { WriteU64(std::bit_cast<uint64_t>(v)); }
  // Makes room for `total` bytes in all, so that writing that much allocates nothing more.
  void Reserve(size_t total);

  const std::string& Data() const {
    FBuffer.resize(FEnd);
    return FBuffer;
  }
  std::string TakeData() {
    FBuffer.resize(FEnd);
    FEnd = 0;
    std::string data = std::move(FBuffer);
    FBuffer.clear();
    return data;
  }
  size_t Size() const { return FEnd; }

private:
  // `count` writable bytes at the end of the written data, which they join.
  char* Room(size_t count) {
    if (FBuffer.size() - FEnd < count) Grow(count);
    char* at = FBuffer.data() + FEnd;
    FEnd += count;
    return at;
  }
  void Grow(size_t count);
  template <typename T>
  void WriteLE(T v) {
    char* at = Room(sizeof(T));
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, &v, sizeof(T));
    } else {
      for (size_t i = 0; i < sizeof(T); ++i) at[i] = static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xFF);
    }
  }
  // Bytes up to FEnd are written; the rest up to size() is room.
  mutable std::string FBuffer;
  size_t FEnd = 0;
};

// The bytes of a stream that is made while it is read (an archive's entry unpacked as far as its
// reader goes), all in one place that only grows.
class TBinaryReaderSource {
public:
  virtual ~TBinaryReaderSource() = default;
  // The bytes made so far, from the first: at least `size` of them, fewer when the stream ends
  // before; the same memory as before, longer.
  virtual std::string_view Extend(size_t size) = 0;
  // The most bytes the stream may hold (what it declares of itself).
  virtual size_t Bound() const = 0;
};

// Reads little-endian values from a byte range it does not own. Every read checks the bytes that
// remain and raises ECorruptedStorage instead of reading past the end.
class TBinaryReader {
public:
  explicit TBinaryReader(std::string_view data) : FData(data), FBound(data.size()) {}
  // Over the bytes of a source, asked for more whenever a read passes those it gave.
  explicit TBinaryReader(TBinaryReaderSource& source) : FSource(&source), FBound(source.Bound()) {}

  void ReadBytes(void* target, size_t count);
  // The next `count` bytes as a view into the data (valid while the data lives).
  std::string_view ReadView(size_t count);
  uint8_t ReadU8() { return ReadLE<uint8_t>(); }
  uint16_t ReadU16() { return ReadLE<uint16_t>(); }
  uint32_t ReadU32() { return ReadLE<uint32_t>(); }
  uint64_t ReadU64() { return ReadLE<uint64_t>(); }
  int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
  int64_t ReadI64() { return static_cast<int64_t>(ReadU64()); }
  double ReadDouble() { return std::bit_cast<double>(ReadU64()); }

  size_t Position() const { return FPos; }
  // The bytes after the position: over a source, as many as it may still hold.
  size_t Remaining() const { return FBound - FPos; }
  bool AtEnd() const { return Remaining() == 0; }

private:
  void Need(size_t count) {
    if (count > FData.size() - FPos) More(count);
  }
  // Asks the source for the bytes up to `count` after the position; raises when there are none.
  void More(size_t count);
  [[noreturn]] static void Fail();
  template <typename T>
  T ReadLE() {
    Need(sizeof(T));
    const char* at = FData.data() + FPos;
    FPos += sizeof(T);
    T v;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&v, at, sizeof(T));
    } else {
      uint64_t x = 0;
      for (size_t i = 0; i < sizeof(T); ++i) x |= static_cast<uint64_t>(static_cast<unsigned char>(at[i])) << (8 * i);
      v = static_cast<T>(x);
    }
    return v;
  }
  std::string_view FData;
  TBinaryReaderSource* FSource = nullptr;
  size_t FBound = 0; // FData's size, or the source's bound
  size_t FPos = 0;
};
