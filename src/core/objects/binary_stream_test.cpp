#include "core/objects/binary_stream.h"

#include "core/objects/object_exceptions.h"
#include "core/objects/object_property.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

namespace {

enum : uint16_t { kStreamDate = 3151 };

std::string Hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

} // namespace

// The buffer grows ahead of the written bytes; asking for the data in between, reserving less or
// more than is written, and reusing a writer after TakeData must never lose or add a byte.
TEST(BinaryWriter, GrowthReservationAndDataKeepExactlyTheWrittenBytes) {
  TBinaryWriter w;
  w.WriteU8(0x01);
  w.WriteU16(0x0302);
  EXPECT_EQ(Hex(w.Data()), "010203");
  w.WriteU32(0x07060504);
  w.WriteU64(0x0f0e0d0c0b0a0908ULL);
  w.WriteI32(-2);
  w.WriteBytes("xy");
  w.WriteBytes(nullptr, 0);
  EXPECT_EQ(Hex(w.Data()), "0102030405060708090a0b0c0d0e0ffeffffff7879");
  EXPECT_EQ(w.Size(), 21u);

  const std::string first = w.TakeData();
  EXPECT_EQ(first.size(), 21u);
  EXPECT_EQ(w.Size(), 0u);
  EXPECT_TRUE(w.Data().empty());

  w.Reserve(4);
  std::string expected;
  for (int i = 0; i < 10000; ++i) {
    w.WriteU16(static_cast<uint16_t>(i));
    expected.push_back(static_cast<char>(i & 0xFF));
    expected.push_back(static_cast<char>(i >> 8));
    if (i == 5000) {
      EXPECT_EQ(w.Data(), expected);
    }
  }
  w.Reserve(1 << 20);
  w.WriteDouble(1.5);
  const uint64_t bits = std::bit_cast<uint64_t>(1.5);
  for (int b = 0; b < 8; ++b) expected.push_back(static_cast<char>((bits >> (8 * b)) & 0xFF));
  EXPECT_EQ(w.Size(), expected.size());
  EXPECT_EQ(w.TakeData(), expected);
}

// Every read kind stopped one byte short raises, and a failed read consumes nothing.
TEST(BinaryReader, EveryShortReadRaisesAndKeepsThePosition) {
  const std::string bytes = "\x01\x02\x03\x04\x05\x06\x07\x08";
  struct TCase {
    const char* name;
    size_t available;
    void (*read)(TBinaryReader&);
  };
  const TCase cases[] = {
      {"u8", 0, [](TBinaryReader& r) { r.ReadU8(); }},         {"u16", 1, [](TBinaryReader& r) { r.ReadU16(); }},
      {"u32", 3, [](TBinaryReader& r) { r.ReadU32(); }},       {"u64", 7, [](TBinaryReader& r) { r.ReadU64(); }},
      {"double", 7, [](TBinaryReader& r) { r.ReadDouble(); }}, {"view", 7, [](TBinaryReader& r) { r.ReadView(8); }},
  };
  for (const TCase& c : cases) {
    TBinaryReader r(std::string_view(bytes).substr(0, c.available));
    EXPECT_THROW(c.read(r), ECorruptedStorage) << c.name;
    EXPECT_EQ(r.Position(), 0u) << c.name;
  }
  TBinaryReader r(bytes);
  EXPECT_EQ(r.ReadU16(), 0x0201);
  EXPECT_EQ(r.ReadU32(), 0x06050403u);
  EXPECT_EQ(r.ReadU16(), 0x0807);
  EXPECT_TRUE(r.AtEnd());
}

// A date read from a stream is cut to its day; whole days stay as they are bit for bit, except
// that a negative zero becomes the zero a save writes.
TEST(BinaryReader, DatesReadFromAStreamAreWholeDays) {
  struct TCase {
    double stored;
    double read;
  };
  const TCase cases[] = {{45000.0, 45000.0}, {45000.75, 45000.0}, {-0.0, 0.0}, {-5.0, -5.0}, {2.0, 2.0}};
  for (const TCase& c : cases) {
    TBinaryWriter w;
    w.WriteDouble(c.stored);
    const std::string stream = w.TakeData();
    TDateProperty date(nullptr, 1.0, kStreamDate);
    TBinaryReader r(stream);
    date.ReadFromStream(r, "");
    EXPECT_EQ(std::bit_cast<uint64_t>(date.Value()), std::bit_cast<uint64_t>(c.read)) << c.stored;
  }
}
