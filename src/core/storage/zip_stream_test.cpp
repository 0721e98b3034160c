// Tests of the single-entry ZIP archives.
#include "core/storage/zip_stream.h"

#include "core/basics/testing/address_limit.h"
#include "core/basics/testing/temp_folder.h"
#include "core/storage/testing/zipped_tail.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>

using namespace Dbstorage;

TEST(ZipStream, RecognisesOnlyTheLocalHeaderSignature) {
  EXPECT_FALSE(IsZipStream(""));
  EXPECT_FALSE(IsZipStream("PK\x03"));
  EXPECT_FALSE(IsZipStream("PKxy"));
  EXPECT_FALSE(IsZipStream("QM271XAR16_BCK"));
  EXPECT_TRUE(IsZipStream(std::string("PK\x03\x04", 4)));
}

TEST(ZipStream, RoundTripsEmptySmallAndLargeContent) {
  std::string large;
  for (int i = 0; i < 300000; ++i) large += static_cast<char>((static_cast<long>(i) * 7919) % 251);
  for (const std::string& content : {std::string(), std::string("abc\0def", 7), large}) {
    std::string stream = content;
    ZipStreamInPlace(stream);
    EXPECT_TRUE(IsZipStream(stream));
    UnzipStream(stream);
    EXPECT_EQ(stream, content);
  }
}

TEST(ZipStream, EntryNameIsTheDigestOfTheTime) {
  const std::string a = ZipEntryName(2024, 3, 7, 9, 5, 1, 42);
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(a, ZipEntryName(2024, 3, 7, 9, 5, 1, 42));
  EXPECT_NE(a, ZipEntryName(2024, 3, 7, 9, 5, 1, 43));
}

TEST(ZipStream, EntryNameMatchesKnownDigest) {
  // MD5 of "07032024 090501042".
  EXPECT_EQ(ZipEntryName(2024, 3, 7, 9, 5, 1, 42), "F98219EA16AC1F306F5230A6F6690961");
}

TEST(ZipStream, UnwrapsTheFirstOfSeveralEntries) {
  const tvx::testing::TTempFolder folder("tvx_zip");
  const auto path = folder / "two_entries.zip";
  zipFile zf = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zf, nullptr);
  for (const char* text : {"first entry", "second entry"}) {
    ASSERT_EQ(zipOpenNewFileInZip(zf, text, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6), ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zf, text, static_cast<unsigned>(std::strlen(text))), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zf), ZIP_OK);
  }
  ASSERT_EQ(zipClose(zf, nullptr), ZIP_OK);
  std::ifstream in(path, std::ios::binary);
  std::string stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  UnzipStream(stream);
  EXPECT_EQ(stream, "first entry");
}

TEST(ZipStream, RefusesDamagedArchivesAndKeepsTheStream) {
  std::string content;
  for (int i = 0; i < 5000; ++i) content += "line " + std::to_string(i) + "\r\n";
  const std::string archive = ZipStream(content);
  // Flip bytes of the packed data (after the 30-byte local header and the 32-byte name).
  for (std::size_t at : {std::size_t{70}, archive.size() / 2, std::size_t{62}}) {
    std::string damaged = archive;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    const std::string before = damaged;
    EXPECT_THROW(UnzipStream(damaged), EZipStreamError) << at;
    EXPECT_EQ(damaged, before);
  }
  for (std::size_t cut : {std::size_t{4}, std::size_t{40}, archive.size() / 2}) {
    std::string truncated = archive.substr(0, cut);
    EXPECT_THROW(UnzipStream(truncated), EZipStreamError) << cut;
  }
}

TEST(ZipStream, RefusesAnEntryDeclaredLargerThanTheCaps) {
  std::string archive = ZipStream(std::string(100, 'x'));
  // The central directory entry's uncompressed size lies at offset 24 after its signature.
  const std::size_t central = archive.rfind(std::string("PK\x01\x02", 4));
  ASSERT_NE(central, std::string::npos);
  const std::uint32_t huge = 0x7FFFFFF0u;
  std::memcpy(archive.data() + central + 24, &huge, 4);
  EXPECT_THROW(UnzipStream(archive), EZipStreamError);
}

// Sets the sizes an archive's one entry declares, in its local header and central directory.
void DeclareSizes(std::string& archive, std::uint32_t packed, std::uint32_t unpacked) {
  const std::size_t central = archive.rfind(std::string("PK\x01\x02", 4));
  ASSERT_NE(central, std::string::npos);
  for (std::size_t sizes : {std::size_t{18}, central + 20}) {
    std::memcpy(archive.data() + sizes, &packed, 4);
    std::memcpy(archive.data() + sizes + 4, &unpacked, 4);
  }
}

TEST(ZipStream, ForgedSizesCostNothingAndABombStopsAtTheRatio) {
  // Headers that pass the declared-size checks (2 GiB unpacked, a packed size within the ratio)
  // over five real bytes: refused by the CRC and length check, without allocating the declared size.
  std::string forged = ZipStream("hello");
  DeclareSizes(forged, 0x7FFFFFF0u / 100, 0x7FFFFFF0u);
  const std::string before = forged;
  EXPECT_THROW(UnzipStream(forged), EZipStreamError);
  EXPECT_EQ(forged, before);

  // A real bomb (64 MiB of zeros, about 1000:1) whose headers claim an honest ratio.
  std::string bomb = ZipStream(std::string(64u << 20, '\0'));
  DeclareSizes(bomb, (64u << 20) / 10, 64u << 20);
  try {
    UnzipStream(bomb);
    ADD_FAILURE() << "the bomb was unpacked";
  } catch (const EZipStreamError& e) {
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }

  // An entry that inflates to more than it declares fails its check too.
  std::string longer = ZipStream(std::string(5000, 'y'));
  std::uint32_t packed = 0;
  std::memcpy(&packed, longer.data() + 18, 4);
  DeclareSizes(longer, packed, 4000);
  EXPECT_THROW(UnzipStream(longer), EZipStreamError);
}

// 2 GiB declared unpacked, 10.7 MB declared packed: within the ratio of what the headers declare,
// but not of the five packed bytes there.
constexpr std::uint32_t kForgedUnpacked = std::uint32_t{2} << 30;
constexpr std::uint32_t kForgedPacked = 10'737'419;

TEST(ZipStream, HeadersDeclaringMoreThanTheBytesHoldAreRefusedAsDamagedBeforeAnyReservation) {
  const std::string forged = tvx::storage::testing::ForgedZip(kForgedUnpacked, kForgedPacked);
  ASSERT_EQ(forged.size(), 105u);
  const tvx::testing::TAddressLimit limit(1536);
  EXPECT_EXIT(
      {
        limit.Enter();
        std::string stream = forged;
        try {
          UnzipStream(stream);
        } catch (const EZipTooLarge&) {
          std::_Exit(2);
        } catch (const EZipStreamError&) {
          std::_Exit(stream == forged ? 0 : 4);
        } catch (const std::bad_alloc&) {
          std::_Exit(3);
        }
        std::_Exit(1);
      },
      ::testing::ExitedWithCode(0), "");
}
