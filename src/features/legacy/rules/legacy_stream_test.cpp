// Tests of the old data field encodings, the version signatures and the container base.
#include "features/legacy/rules/legacy_stream.h"

#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "features/legacy/rules/legacy_master.h"
#include "features/legacy/rules/testing/legacy_fixture_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

using namespace tvx::legacy::testing;

namespace {

// The container base with nothing of its own to read.
class TTestContainer : public TLegacy_BasicContainer {
public:
  // Nothing to read, since the container tests fill it through Add.
  void LoadFromStream(TLegacy_Stream&, std::string_view) override {}
};

TEST(LegacyStream, TextsHaveAByteCountInFront) {
  // The explicit length of 2 is needed because a plain literal would end at its first zero byte.
  EXPECT_EQ(TFixtureBytes().Text("").Bytes(), std::string("\x00\x00", 2));
  const std::string long300(300, 'x');
  // Kept in a named string because the stream only views the bytes; its constructor from a
  // temporary string is deleted.
  const std::string bytes = TFixtureBytes().Text(long300).Bytes();
  ASSERT_EQ(bytes.size(), 302u);
  // 300 is 0x012C, and the low byte 2C comes first.
  EXPECT_EQ(bytes.substr(0, 2), "\x2C\x01");
  TLegacy_Stream stream(bytes);
  EXPECT_EQ(stream.ReadText(), long300);
  EXPECT_TRUE(stream.AtEnd());
  // The bytes stay as they are (Windows-1250 "złoty").
  const std::string text = TFixtureBytes().Text("z\xB3oty").Bytes();
  TLegacy_Stream cp1250(text);
  EXPECT_EQ(cp1250.ReadText(), "z\xB3oty");
}

TEST(LegacyStream, NumbersAreLittleEndian) {
  // The negative values check that the sign survives, and 0xABCD, above 0x7FFF, that the 16-bit
  // count is read as unsigned. The reads below must follow this same order, as the stream carries
  // no field types.
  const std::string bytes = TFixtureBytes().Integer(-2).Count(0xABCD).Amount(-123456789).Real(0.001).Byte(7).Bytes();
  TLegacy_Stream stream(bytes);
  EXPECT_EQ(stream.ReadInteger(), -2);
  EXPECT_EQ(stream.ReadCount(), 0xABCD);
  EXPECT_EQ(stream.ReadAmount().Raw(), -123456789);
  EXPECT_EQ(stream.ReadReal(), 0.001);
  EXPECT_EQ(stream.ReadByte(), 7);
  EXPECT_TRUE(stream.AtEnd());
}

// Compares whole messages, so the wording and the offset in TLegacy_Stream's faults are both fixed
// by this test.
TEST(LegacyStream, ShortReadsRaiseNamingTheOffset) {
  struct Case {
    std::string Bytes;
    void (*Read)(TLegacy_Stream&);
    std::string Message;
  };
  // The first literal is split after \x00 because the letters a, b and c are hex digits and would
  // be taken into the escape. The one-byte case fails in the count itself, before any text length
  // is known.
  const Case cases[] = {
      {std::string("\x05\x00"
                   "abc",
                   5),
       [](TLegacy_Stream& s) { s.ReadText(); }, "text of 5 bytes with 3 left at byte 0"},
      {std::string("\x05", 1), [](TLegacy_Stream& s) { s.ReadText(); },
       "16-bit number needs 2 bytes, 1 left at byte 0"},
      {"abc", [](TLegacy_Stream& s) { s.ReadInteger(); }, "integer needs 4 bytes, 3 left at byte 0"},
      {"1234567", [](TLegacy_Stream& s) { s.ReadAmount(); }, "amount needs 8 bytes, 7 left at byte 0"},
      {"x1234567", [](TLegacy_Stream& s) { s.ReadByte(), s.ReadReal(); }, "real needs 8 bytes, 7 left at byte 1"},
      {"", [](TLegacy_Stream& s) { s.ReadByte(); }, "byte needs 1 bytes, 0 left at byte 0"},
  };
  for (const Case& c : cases) {
    TLegacy_Stream stream(c.Bytes);
    try {
      c.Read(stream);
      // Reached only when the read did not throw, which would otherwise let the case pass
      // unnoticed.
      ADD_FAILURE() << c.Message;
    } catch (const ELegacy_InvalidStreamFormat& e) {
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

TEST(LegacyStream, DocumentLinesOfAFileStayWithinTheBound) {
  TLegacy_Stream stream(std::string_view("\0\0", 2));
  // 1000000 / 10000 gives 100 claims, which fill the file's bound exactly. ClaimLines reads no
  // bytes, so the two in the stream play no part.
  for (std::size_t i = 0; i < kLegacyFileLineLimit / kLegacyDocumentLineLimit; ++i)
    stream.ClaimLines(kLegacyDocumentLineLimit);
  // A document without lines is still accepted when nothing is left of the bound.
  stream.ClaimLines(0);
  try {
    stream.ClaimLines(1);
    ADD_FAILURE() << "one line past the file's bound was taken";
  } catch (const ELegacy_TooManyLines& e) {
    EXPECT_NE(e.Message().find("more than 1000000 document lines"), std::string::npos) << e.Message();
  }
  TLegacy_Stream another(std::string_view("\0\0", 2));
  EXPECT_NO_THROW(another.ClaimLines(kLegacyDocumentLineLimit)) << "each stream counts its own lines";
}

TEST(LegacyStream, RefusesNumbersThatAreNoNumbers) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (double value : bad) {
    const std::string bytes = TFixtureBytes().Real(value).Bytes();
    // Each read gets its own stream, because the eight bytes are taken before the value is checked
    // and a second read would fail for lack of bytes instead.
    TLegacy_Stream real(bytes);
    EXPECT_THROW(real.ReadReal(), ELegacy_InvalidStreamFormat);
    TLegacy_Stream date(bytes);
    EXPECT_THROW(date.ReadDate(), ELegacy_InvalidStreamFormat);
  }
  // Dates outside the years 1 to 9999.
  for (double value : {1e300, -693594.0, 2958466.0}) {
    const std::string bytes = TFixtureBytes().Date(value).Bytes();
    TLegacy_Stream date(bytes);
    EXPECT_THROW(date.ReadDate(), ELegacy_InvalidStreamFormat) << value;
  }
  // The first day, day 0 and noon of the last day: the accepted side of both bounds.
  for (double value : {-693593.0, 0.0, 2958465.5}) {
    const std::string bytes = TFixtureBytes().Date(value).Bytes();
    TLegacy_Stream date(bytes);
    EXPECT_EQ(date.ReadDate(), value);
  }
}

TEST(LegacySignatures, RankInTheOrderOfTheVersions) {
  // The fixtures keep their own list of signatures, so this compares two separately written
  // orders; a new version has to be added to both.
  const auto& all = FixtureSignatures();
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(Legacy_SignaturePosition(all[i]), static_cast<int>(i));
    EXPECT_TRUE(Legacy_KnownFileVersion(all[i]));
    // The required version is the first argument, so the newest signature meets every requirement
    // and the oldest requirement is met by every signature.
    EXPECT_TRUE(Legacy_RequireFileVersion(all[i], "QM182XAR09"));
    EXPECT_TRUE(Legacy_RequireFileVersion("QM100KWZ05", all[i]));
    // Outside the list: every gate closed.
    EXPECT_FALSE(Legacy_RequireFileVersion(all[i], "QM190XAR10"));
  }
  EXPECT_FALSE(Legacy_KnownFileVersion("QM190XAR10"));
  EXPECT_FALSE(Legacy_KnownFileVersion("qm100kwz05"));
  // The archive signature begins with a known version, but only a match of the whole text counts.
  EXPECT_FALSE(Legacy_KnownFileVersion("QM150KWZ06BCK"));
  EXPECT_FALSE(Legacy_RequireFileVersion("QM110KWZ06", "QM100KWZ05"));
  struct Order {
    const char* Before;
    const char* Middle;
    const char* After;
  };
  // The signatures with a four-digit number rank between their neighbours: 1201 after 120 and
  // before 140, 1401 after 140 and before 150.
  for (const Order& o :
       {Order{"QM120KWZ06", "QM1201KW06", "QM140KWZ06"}, Order{"QM140KWZ06", "QM1401KW06", "QM150KWZ06"}}) {
    EXPECT_TRUE(Legacy_RequireFileVersion(o.Before, o.Middle));
    EXPECT_FALSE(Legacy_RequireFileVersion(o.After, o.Middle));
    EXPECT_TRUE(Legacy_RequireFileVersion(o.Middle, o.After));
  }
}

TEST(LegacySignatures, ReadsTheSignatureAtTheStartOfAFile) {
  const tvx::testing::TTempFolder scratch("tvx_legacy_signature");
  const std::string& folder = scratch.Path();
  // Not one of the known signatures, so a result equal to it can only be the fallback.
  const std::string current = "QM271XAR16";
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Expected;
  };
  // One case for each way out: no length at all, a declared length of 12 instead of 10, a length
  // of 10 with four bytes behind it, and a full match.
  const Case cases[] = {
      {"empty.dat", "", current},
      {"twelve.dat", TFixtureBytes().Text("QM180KWZ08ab").Bytes(), current},
      {"short.dat",
       std::string("\x0A\x00"
                   "QM18",
                   6),
       current},
      {"good.dat", ContainerFile("QM180KWZ08", {}), "QM180KWZ08"},
  };
  for (const Case& c : cases) {
    WriteWholeFile(folder + "/" + c.Name, c.Bytes, 0600);
    EXPECT_EQ(ReadVersionSignature(folder + "/" + c.Name, 10, current), c.Expected) << c.Name;
  }
  EXPECT_EQ(ReadVersionSignature(folder + "/missing.dat", 10, current), current);
  EXPECT_EQ(ReadVersionSignature(folder, 10, current), current); // a folder cannot be read
}

TEST(LegacyContainer, GrowsByAHundredAndFreesOnlyWhatItOwns) {
  TTestContainer container;
  EXPECT_EQ(container.Capacity(), 100u);
  // The 101st record is the one that no longer fits the first hundred places, which takes the
  // capacity to 200.
  for (int i = 0; i < 101; ++i) container.Add(new TLegacy_CurrencyData);
  EXPECT_EQ(container.Capacity(), 200u);
  EXPECT_EQ(container.Count(), 101);
  TLegacy_CurrencyData outsider;
  // The outsider lives on the stack, so freeing it would be an error; it must be refused even
  // though the second argument is true.
  EXPECT_FALSE(container.Remove(&outsider, true));
  EXPECT_EQ(container.Count(), 101);
  container.Clear();
  EXPECT_EQ(container.Count(), 0);
  EXPECT_EQ(container.First(), nullptr);
  container.Add(new TLegacy_CurrencyData);
  // After Clear the capacity starts again from one step of a hundred rather than staying at 200.
  EXPECT_EQ(container.Capacity(), 100u);

  TTestContainer borrowed;
  // Has to be set before the record is deleted from the container, as `kept` is a local that must
  // not be freed.
  borrowed.SetOwns(false);
  TLegacy_CurrencyData kept;
  kept.FName = "kept";
  borrowed.Add(&kept);
  EXPECT_TRUE(borrowed.Delete(&kept));
  EXPECT_EQ(kept.FName, "kept"); // still alive: ASan would see a free
  EXPECT_EQ(borrowed.Count(), 0);
}

TEST(LegacyContainer, FindsByKeyExactly) {
  TTestContainer container;
  // Two names that differ only in case, so a search that ignored case would return 0 for "Euro"
  // instead of 1.
  for (const char* name : {"euro", "Euro", "dolar"}) {
    auto* currency = new TLegacy_CurrencyData;
    currency->FName = name;
    container.Add(currency);
  }
  EXPECT_EQ(container.FindIndexByKeyID("Euro"), 1);
  EXPECT_EQ(container.FindIndexByKeyID("EURO"), -1);
  EXPECT_EQ(container.FindPointerByKeyID("dolar"), container.Last());
  EXPECT_EQ(container.GetIndex(container.Last()), 2);
  // With three records the valid indexes are 0 to 2; the positions just outside give null rather
  // than raising.
  EXPECT_EQ(container.GetPointer(3), nullptr);
  EXPECT_EQ(container.GetPointer(-1), nullptr);
}

} // namespace
