// Tests of whole-file writing and reading, with the file-system calls failing on purpose.
#include "core/basics/whole_file.h"

#include "core/basics/testing/file_faults.h"
#include "core/basics/testing/named_pipe.h"
#include "core/basics/testing/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using tvx::testing::TFileFault;
using tvx::testing::TFileFaults;

class WholeFile : public testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tvx_whole_file_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    FFolder = pattern;
  }
  void TearDown() override { fs::remove_all(FFolder); }
  std::string Path(const char* name) const { return (FFolder / name).string(); }
  std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(FFolder), {})); }

  fs::path FFolder;
};

TEST_F(WholeFile, WritesTheBytesWithTheGivenModeAndReadsThemBack) {
  const std::string path = Path("a.dat");
  const std::string bytes("one\0two\r\n", 9);
  WriteWholeFile(path, bytes, 0600);
  EXPECT_EQ(ReadWholeFile(path), bytes);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  WriteWholeFile(path, "", 0640);
  EXPECT_EQ(ReadWholeFile(path), "");
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(WholeFile, TheTemporaryFileIsTheUsersOwnUntilItIsComplete) {
  const std::string path = Path("open.dat");
  tvx::testing::TWrittenModes written;
  WriteWholeFile(path, std::string(5000, 'x'), 0644);
  ASSERT_FALSE(written.Modes().empty());
  for (mode_t mode : written.Modes()) EXPECT_EQ(mode, 0600u);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST_F(WholeFile, ShortWritesAndInterruptionsStillWriteEverything) {
  const std::string path = Path("b.dat");
  const std::string bytes(200000, 'x');
  TFileFaults faults({TFileFault::ShortWrites, TFileFault::InterruptedWrite});
  WriteWholeFile(path, bytes, 0600);
  EXPECT_EQ(ReadWholeFile(path), bytes);
}

TEST_F(WholeFile, AFailureLeavesTheOldFileAndNoTemporaryFile) {
  const std::string path = Path("c.dat");
  WriteWholeFile(path, "old", 0600);
  for (TFileFault fault : tvx::testing::kFailingWrites) {
    TFileFaults faults({fault});
    try {
      WriteWholeFile(path, std::string(100000, 'n'), 0600);
      ADD_FAILURE() << "no failure with fault " << static_cast<int>(fault);
    } catch (const EFileError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    std::string error;
    EXPECT_FALSE(TryWriteWholeFile(path, "new", 0600, &error)) << static_cast<int>(fault);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(ReadWholeFile(path), "old") << static_cast<int>(fault);
    EXPECT_EQ(Entries(), 1u) << static_cast<int>(fault);
  }
  EXPECT_THROW(WriteWholeFile(Path("missing/d.dat"), "x", 0600), EFileError);
}

TEST_F(WholeFile, TheReaderNamesTheFileAndKeepsToItsLimit) {
  try {
    ReadWholeFile(Path("missing.dat"));
    ADD_FAILURE() << "a missing file was read";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.dat"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(TryReadWholeFile(Path("missing.dat")));
  EXPECT_THROW(ReadWholeFile(FFolder.string()), EFileError) << "a folder is no file";

  const std::string path = Path("e.dat");
  WriteWholeFile(path, std::string(70000, 'e'), 0600);
  EXPECT_EQ(ReadWholeFile(path, 70000).size(), 70000u);
  EXPECT_EQ(ReadWholeFile(path, SIZE_MAX).size(), 70000u);
  EXPECT_THROW(ReadWholeFile(path, 69999), EFileError);
  EXPECT_FALSE(TryReadWholeFile(path, 10));
  EXPECT_EQ(TryReadWholeFile(path)->size(), 70000u);

  // A file larger than the limit is refused by its size, before its bytes are read: a sparse file
  // of 64 GiB costs nothing to refuse.
  const std::string sparse = Path("sparse.dat");
  WriteWholeFile(sparse, "", 0600);
  ASSERT_EQ(::truncate(sparse.c_str(), off_t{64} << 30), 0);
  EXPECT_THROW(ReadWholeFile(sparse), EFileTooLarge);
  EXPECT_THROW(ReadWholeFileBytes(sparse), EFileTooLarge);
  EXPECT_THROW(ReadWholeFileBytes(sparse, kWholeFileLimit, [](std::string_view) { ADD_FAILURE() << "read"; }),
               EFileTooLarge);
  EXPECT_THROW(ReadWholeFile(path, 69999), EFileTooLarge);
}

TEST_F(WholeFile, TheBufferReaderGivesTheWholeFileWithinItsLimitAndTheHeadReaderItsStart) {
  const std::string path = Path("f.dat");
  std::string bytes(70000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  WriteWholeFile(path, bytes, 0600);
  EXPECT_EQ(ReadWholeFileBytes(path).View(), bytes);
  EXPECT_EQ(ReadWholeFileBytes(path, 70000).Size(), 70000u);
  EXPECT_EQ(ReadWholeFileBytes(path, SIZE_MAX).Size(), 70000u);
  EXPECT_THROW(ReadWholeFileBytes(path, 69999), EFileError);
  EXPECT_THROW(ReadWholeFileBytes(Path("missing.dat")), EFileError);
  // A file whose size the system does not know beforehand is read to its end all the same.
  EXPECT_NE(ReadWholeFileBytes("/proc/self/status").View().find("VmRSS"), std::string_view::npos);
  EXPECT_THROW(ReadWholeFileBytes("/proc/self/status", 10), EFileError);

  EXPECT_EQ(ReadFileHead(path, 30), bytes.substr(0, 30));
  WriteWholeFile(path, "abc", 0600);
  EXPECT_EQ(ReadFileHead(path, 30), "abc");
  EXPECT_EQ(ReadWholeFileBytes(path).View(), "abc");
  WriteWholeFile(path, "", 0600);
  EXPECT_EQ(ReadWholeFileBytes(path).Size(), 0u);
  EXPECT_EQ(ReadFileHead(path, 30), "");
  EXPECT_THROW(ReadFileHead(Path("missing.dat"), 30), EFileError);
}

// A watched read shows every byte once, in order and in bounded pieces, as it fills the buffer it
// answers, never a byte past the limit; a watch that raises stops the reading with its own
// exception and leaves no file open. A file whose size shows it too large is refused before any
// piece is shown.
TEST_F(WholeFile, AWatchedReadShowsEachPieceInOrderAndStopsWhenTheWatchRaises) {
  const std::string path = Path("g.dat");
  std::string bytes(3 * kWatchedPieceBytes + 17, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 13);
  WriteWholeFile(path, bytes, 0600);
  std::string shown;
  std::size_t pieces = 0;
  const TReadPieceWatch collect = [&](std::string_view piece) {
    EXPECT_LE(piece.size(), kWatchedPieceBytes);
    shown += piece;
    ++pieces;
  };
  EXPECT_EQ(ReadWholeFileBytes(path, kWholeFileLimit, collect).View(), bytes);
  EXPECT_EQ(shown, bytes);
  EXPECT_GE(pieces, 4u);

  shown.clear();
  EXPECT_THROW(ReadWholeFileBytes(path, 1000, collect), EFileTooLarge);
  EXPECT_EQ(shown, "") << "refused by its size before it was read";
  // A file that tells no size is shown up to the limit, then refused.
  EXPECT_THROW(ReadWholeFileBytes("/proc/self/status", 10, collect), EFileTooLarge);
  EXPECT_EQ(shown.size(), 10u);

  const auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
  };
  const auto before = openFiles();
  std::size_t seen = 0;
  const TReadPieceWatch stop = [&](std::string_view piece) {
    seen += piece.size();
    if (seen > kWatchedPieceBytes) throw std::runtime_error("enough");
  };
  EXPECT_THROW(ReadWholeFileBytes(path, kWholeFileLimit, stop), std::runtime_error);
  EXPECT_THROW(ReadWholeFileBytes(Path("missing.dat"), kWholeFileLimit, collect), EFileError);
  EXPECT_LE(seen, 2 * kWatchedPieceBytes);
  EXPECT_EQ(openFiles(), before);
}

// Only a regular file is read: a named pipe without a writer, a folder and a device are refused at
// once, by every reader, naming the file, and leave no file open.
TEST_F(WholeFile, WhatIsNotARegularFileIsRefusedAtOnceByEveryReader) {
  const tvx::testing::TNamedPipe pipe(Path("pipe.csv"));
  const auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
  };
  const auto before = openFiles();
  const TReadPieceWatch ignore = [](std::string_view) {};
  const std::function<void(const std::string&)> readers[] = {
      [](const std::string& p) { ReadWholeFile(p); },
      [](const std::string& p) { ReadWholeFile(p, 100); },
      [](const std::string& p) { ReadWholeFileBytes(p); },
      [&](const std::string& p) { ReadWholeFileBytes(p, kWholeFileLimit, ignore); },
      [](const std::string& p) { ReadFileHead(p, 30); },
  };
  for (const std::string& path : {pipe.Path(), FFolder.string(), std::string("/dev/null")}) {
    for (std::size_t i = 0; i < std::size(readers); ++i) {
      try {
        readers[i](path);
        ADD_FAILURE() << "reader " << i << " read " << path;
      } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": it is not a regular file"), std::string::npos) << e.what();
        EXPECT_EQ(e.Refusal().Fault, TFileFailure::NotRegular);
        EXPECT_EQ(e.Refusal().Path, path);
      }
    }
    EXPECT_FALSE(TryReadWholeFile(path)) << path;
  }
  EXPECT_EQ(openFiles(), before);
}

// Every refusal of the readers and the writer carries its typed reason, from which the windows
// word it: the file, the bound a file too large passed, the system's text where there is one.
TEST_F(WholeFile, RefusalsCarryTheFileTheBoundAndTheSystemsText) {
  const std::string large = Path("large.dat");
  WriteWholeFile(large, std::string(200, 'x'), 0600);
  const std::string missing = Path("missing.dat");
  const std::string inFile = large + "/copy.dat";
  struct Case {
    const char* What;
    std::function<void()> Run;
    TFileFailure Fault;
    std::string Path;
    std::size_t Bound;
    bool SystemText;
  };
  const Case cases[] = {
      {"too large by its size", [&] { ReadWholeFile(large, 100); }, TFileFailure::TooLarge, large, 100, false},
      {"too large, bytes", [&] { ReadWholeFileBytes(large, 150); }, TFileFailure::TooLarge, large, 150, false},
      {"missing", [&] { ReadWholeFile(missing); }, TFileFailure::CannotOpen, missing, 0, true},
      {"written into a file as a folder", [&] { WriteWholeFile(inFile, "x", 0600); }, TFileFailure::CannotWrite, inFile,
       0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    try {
      c.Run();
      ADD_FAILURE() << "no refusal";
    } catch (const EFileError& e) {
      EXPECT_EQ(e.Refusal().Fault, c.Fault);
      EXPECT_EQ(e.Refusal().Path, c.Path);
      EXPECT_EQ(e.Refusal().Bound, c.Bound);
      EXPECT_EQ(e.Refusal().SystemText.empty(), !c.SystemText) << e.Refusal().SystemText;
      EXPECT_NE(std::string(e.what()).find(c.Path), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(EFileError("a message of its own").Refusal().Fault, TFileFailure::Other);
}

// A large file's bytes are handed back as a reader passes them, in whole pages: what was passed
// reads as zeros (its memory went back), what was not is intact; a small file's buffer keeps
// all its bytes.
TEST_F(WholeFile, PassedBytesOfALargeFileAreHandedBackAndTheRestStays) {
  constexpr std::size_t kMegabyte = TFileBytes::kReleasableBytes;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::string path = Path("large.dat");
  const std::size_t size = 3 * kMegabyte + 12345;
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(1 + i % 251);
  WriteWholeFile(path, bytes, 0600);
  TFileBytes read = ReadWholeFileBytes(path);
  ASSERT_EQ(read.View(), bytes);
  const std::string_view view = read.View();
  const auto zeros = [](std::size_t count) { return std::string(count, '\0'); };
  const std::size_t passed = 2 * kMegabyte + 100;
  {
    const TPassedBytesRelease release(read);
    BytesPassed(bytes.data() + passed); // another buffer: nothing
    EXPECT_EQ(read.View(), bytes);
    BytesPassed(view.data() + passed);
  }
  // The pages wholly before the passed byte; the parts of pages around them stay.
  EXPECT_EQ(view.substr(page, passed - 2 * page), zeros(passed - 2 * page));
  EXPECT_EQ(view.substr(passed), std::string_view(bytes).substr(passed));
  BytesPassed(view.data() + size); // outside the scope: nothing
  EXPECT_EQ(view.substr(passed), std::string_view(bytes).substr(passed));

  // Reaching the end hands back every whole page, however little lies between; the last part
  // of a page stays.
  read.ReleaseBefore(size);
  EXPECT_EQ(view.substr(page, size - 2 * page), zeros(size - 2 * page));
  if ((reinterpret_cast<std::uintptr_t>(view.data()) + size) % page != 0) {
    EXPECT_EQ(view.back(), bytes.back());
  }

  const std::string smallPath = Path("small.dat");
  WriteWholeFile(smallPath, bytes.substr(0, 70000), 0600);
  TFileBytes small = ReadWholeFileBytes(smallPath);
  small.ReleaseBefore(70000);
  EXPECT_EQ(small.View(), std::string_view(bytes).substr(0, 70000));
}

// With another reader going through the same bytes, only what both have passed goes back: the
// bytes the other one has still to read stay intact however far this one has come.
TEST_F(WholeFile, PassedBytesStayUntilTheOtherReaderHasPassedThemToo) {
  constexpr std::size_t kMegabyte = TFileBytes::kReleasableBytes;
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::string path = Path("shared.dat");
  const std::size_t size = 4 * kMegabyte;
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(1 + i % 251);
  WriteWholeFile(path, bytes, 0600);
  TFileBytes read = ReadWholeFileBytes(path);
  const std::string_view view = read.View();
  const auto zeros = [](std::size_t count) { return std::string(count, '\0'); };
  std::atomic<std::size_t> otherAt{0};
  const TPassedBytesRelease release(read, otherAt);
  BytesPassed(view.data() + 3 * kMegabyte);
  EXPECT_EQ(view, bytes) << "the other reader has passed nothing";
  otherAt = 2 * kMegabyte + 100;
  BytesPassed(view.data() + 3 * kMegabyte);
  EXPECT_EQ(view.substr(page, 2 * kMegabyte - 2 * page), zeros(2 * kMegabyte - 2 * page));
  EXPECT_EQ(view.substr(2 * kMegabyte + 100), std::string_view(bytes).substr(2 * kMegabyte + 100));
  otherAt = size;
  BytesPassed(view.data() + 3 * kMegabyte + 100);
  EXPECT_EQ(view.substr(page, 3 * kMegabyte - 2 * page), zeros(3 * kMegabyte - 2 * page));
  EXPECT_EQ(view.substr(3 * kMegabyte + 100), std::string_view(bytes).substr(3 * kMegabyte + 100));
}

TEST(Fixtures, AMissingFixtureFailsNamingTheFile) {
  try {
    tvx::testing::ReadFixture("no_such_fixture.txt");
    ADD_FAILURE() << "a missing fixture was read";
  } catch (const EFileError& e) {
    EXPECT_NE(std::string(e.what()).find("no_such_fixture.txt"), std::string::npos) << e.what();
  }
}

} // namespace
