// Temporary and safe file names, listing the entries of a folder, and creating the company folders.
#include "core/base/file_names.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

namespace {

std::string TempFolder() {
  // An empty TMPDIR counts as unset. The folder therefore has at least one character when back()
  // is read, and it leaves here ending in a slash so that callers can append a name directly.
  const char* dir = std::getenv("TMPDIR");
  std::string folder = dir && *dir ? dir : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string HexOf(std::uint32_t value) {
  static const char hex[] = "0123456789ABCDEF";
  std::string text;
  // Digits are taken from the low end and put in front: 0x1A3 grows as "3", "A3", "1A3". The test
  // at the end of the loop lets 0 give "0" instead of an empty text.
  do {
    text.insert(text.begin(), hex[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return text;
}

unsigned AttributesOf(const std::filesystem::path& path, const std::string& name) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // The status follows links, so a link without a target ends here with 0, and ListFiles then
  // leaves it out whatever attributes are asked for.
  if (error) return 0;
  unsigned attributes = std::filesystem::is_directory(status) ? faDirectory : faArchive;
  if (!name.empty() && name[0] == '.' && name != "." && name != "..") attributes |= faHidden;
  if (access(path.c_str(), W_OK) != 0) attributes |= faReadOnly;
  return attributes;
}

} // namespace

// With a number given, only the name is built and no file is made: "kopia" and 0x2F give
// "kop2F.tmp" in the temporary folder. With 0, an empty file is created to hold the name, and the
// caller has to remove it; an empty result means failure.
std::string MakeTempFileName(std::string_view prefix, std::uint32_t unique) {
  std::string base = GetSafeFileName(prefix.substr(0, 3));
  const std::string folder = TempFolder();
  if (unique != 0) return folder + base + HexOf(unique) + ".tmp";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::uint32_t> numbers(1, 0xFFFF);
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string path = folder + base + HexOf(numbers(random)) + ".tmp";
    // O_EXCL makes the check and the creation one step, so two programs drawing the same number
    // cannot both get the file.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      return path;
    }
    // Only a name already taken is worth another draw; a missing folder or a lack of rights would
    // fail the same way each time.
    if (errno != EEXIST) return {};
  }
  return {};
}

// Control characters (NUL among them) go too: a name made of a document's number can then be
// written on any disk.
void MakeSafeFileName(std::string& name) {
  static constexpr std::string_view forbidden = "<>*?\\/:\"|";
  for (char& c : name) {
    // Where char is signed, the bytes of UTF-8 letters are negative and would pass for control
    // characters; the cast keeps such letters in the name.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || forbidden.find(c) != std::string_view::npos) c = '_';
  }
}

std::string GetSafeFileName(std::string_view name) {
  std::string result(name);
  MakeSafeFileName(result);
  return result;
}

void ListFiles(std::vector<std::string>& names, std::string_view mask, unsigned attributes) {
  names.clear();
  const std::size_t slash = mask.rfind('/');
  const std::string folder = slash == std::string_view::npos ? "." : std::string(mask.substr(0, slash + 1));
  std::string pattern(slash == std::string_view::npos ? mask : mask.substr(slash + 1));
  // To fnmatch "*.*" demands a dot, so names without one would be missed.
  if (pattern == "*.*" || pattern.empty()) pattern = "*";
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return;
  // The directory iterator skips these two entries, so they are added by hand.
  std::vector<std::string> candidates = {".", ".."};
  for (const auto& entry : it) candidates.push_back(entry.path().filename().string());
  for (const std::string& name : candidates) {
    if (fnmatch(pattern.c_str(), name.c_str(), 0) != 0) continue;
    // One shared bit is enough. A hidden file also carries faArchive, so asking for faArchive
    // alone lists it too.
    if ((AttributesOf(std::filesystem::path(folder) / name, name) & attributes) != 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
}

bool RegularFileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool CreateSharedDirectory(const std::string& path, bool /*inherit*/) {
  // Only the last folder of the path is made; a missing parent or an existing entry gives false.
  if (path.empty()) return false;
  return mkdir(path.c_str(), 0700) == 0;
}

namespace {

bool NamesSomething(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself, so a link without a target still counts as a taken name.
  return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

// A candidate is free only when neither it nor it with any companion suffix exists. If "a.bck" is
// taken, "a.bck.1" is tried next, then "a.bck.2". Nothing is created here.
std::string FreeFileName(const std::string& name, const std::vector<std::string_view>& companions) {
  const auto free = [&](const std::string& candidate) {
    if (NamesSomething(candidate)) return false;
    for (std::string_view suffix : companions)
      if (NamesSomething(candidate + std::string(suffix))) return false;
    return true;
  };
  if (free(name)) return name;
  for (unsigned n = 1;; ++n) {
    std::string numbered = name + "." + std::to_string(n);
    if (free(numbered)) return numbered;
  }
}

std::string RescueFileName(const std::string& file) { return FreeFileName(file + "_bck"); }
