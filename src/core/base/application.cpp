// The application object and the program's folders.
#include "core/base/application.h"

#include "core/basics/exceptions.h"
#include "core/basics/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The program's version record (this platform has no version resources).
struct TVersionString {
  const char* name;
  const char* value;
};
constexpr TVersionString kVersionRecord[] = {
    {"\\ProductVersion", "2.8"},
    {"\\FileVersion", "2.8.0.17100"},
    {"\\ProductName", "Tarvenix"},
    {"\\LegalCopyright", "Copyright (C) 2026 Tarvenix"},
};

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// An empty field means "not set". The record is then asked through the virtual
// ExtractVersionFromRes, so a derived class that overrides it changes the result of each getter
// that comes through here.
std::string OrFromRecord(const TMyApplicationBase& app, const std::string& value, const char* name) {
  return value.empty() ? app.ExtractVersionFromRes(name) : value;
}

// Creates every missing folder of path for the user only.
void MakeFolders(const std::string& path) {
  // Starting at 1 keeps the leading '/' from being taken for an empty folder name, and running up
  // to path.size() includes the last part, which has no slash after it: "/a/b" gives "/a" at pos 2
  // and "/a/b" at pos 4.
  for (std::size_t pos = 1; pos <= path.size(); ++pos) {
    if (pos != path.size() && path[pos] != '/') continue;
    const std::string part = path.substr(0, pos);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
      throw Exception("Cannot create the folder " + part + ": " + std::strerror(errno));
  }
  // mkdir reports EEXIST for a plain file of that name too, so this last look makes sure that the
  // path is a folder.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) throw Exception("Cannot use the folder " + path);
}

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

} // namespace

std::string TMyApplicationBase::GetDirectory() const {
  char buffer[4096];
  // readlink writes no terminating null, so the string below is built from the returned length. A
  // failed call falls back to the current folder.
  const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return "./";
  std::string path(buffer, static_cast<std::size_t>(length));
  const std::size_t slash = path.rfind('/');
  // Cutting after the slash keeps it: "/opt/app/run" gives "/opt/app/".
  return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

std::string TMyApplicationBase::GetHintsDirectory() const { return GetDirectory() + "Hints/"; }

std::string TMyApplicationBase::GetShortName() const { return FTitle + " " + GetVersion() + FVersionSuffix; }

std::string TMyApplicationBase::GetFullName() const {
  return FTitle + " " + GetVersion() + " build " + GetBuild() + FVersionSuffix;
}

std::string TMyApplicationBase::ExtractVersionFromRes(const std::string& name) const {
  for (const TVersionString& entry : kVersionRecord)
    if (name == entry.name) return entry.value;
  return std::string();
}

std::string TMyApplicationBase::GetVersion() const { return OrFromRecord(*this, FVersion, "\\ProductVersion"); }
std::string TMyApplicationBase::GetFileVersion() const { return OrFromRecord(*this, FFileVersion, "\\FileVersion"); }
std::string TMyApplicationBase::GetCopyright() const { return OrFromRecord(*this, FCopyright, "\\LegalCopyright"); }
std::string TMyApplicationBase::GetProductName() const { return OrFromRecord(*this, FProductName, "\\ProductName"); }

std::string TMyApplicationBase::GetBuild() const {
  if (!FBuild.empty()) return FBuild;
  // Without FBuild the build comes from the record, even when FFileVersion is set: "2.8.0.17100"
  // gives "17100".
  const std::string fileVersion = ExtractVersionFromRes("\\FileVersion");
  const std::size_t dot = fileVersion.rfind('.');
  return dot == std::string::npos ? fileVersion : fileVersion.substr(dot + 1);
}

TMyApplication::TMyApplication() {
  FTitle = "Tarvenix";
  FVersionSign = "QM271XAR16";
  FArchiveVersionSign = "QM271XAR16_BCK";
  FMyMail = "kontakt@tarvenix.pl";
  FMyWWW = "https://www.tarvenix.pl";
  FIniFile = "zk.ini";
  FDataFile = "zk.dat";
  FLegacyDataFile = "legacy.dat";
  FHelpFile = "zk.chm";
}

TMyApplication& MyApp() {
  // The object is never deleted, so it can still be used by code that runs during static
  // destruction.
  static TMyApplication* app = new TMyApplication();
  return *app;
}

std::string DataDirectory() {
  std::string root = EnvOrEmpty("TARVENIX_DATA_DIR");
  if (root.empty()) {
    const std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is passed over, as the XDG base directory rules ask, and HOME
    // decides instead.
    if (!xdg.empty() && xdg.front() == '/') {
      root = WithSlash(xdg) + "Tarvenix";
    } else {
      const std::string home = EnvOrEmpty("HOME");
      if (home.empty()) throw Exception("Cannot find the data folder: HOME is not set");
      root = WithSlash(home) + ".local/share/Tarvenix";
    }
  }
  root = WithSlash(root);
  // The trailing '/' is taken off for MakeFolders, which would otherwise come to the last folder
  // twice, at the slash and at the end of the path.
  MakeFolders(root.substr(0, root.size() - 1));
  return root;
}

void SDL(const std::string& text, const std::string& fileName) {
  try {
    const std::string path = DataDirectory() + (fileName.empty() ? "debug.txt" : fileName);
    // O_APPEND puts each write at the current end of the file, so earlier lines stay; a new file
    // is readable and writable by its owner only.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    WriteAll(fd, text + "\r\n");
    ::close(fd);
  } catch (const Exception&) {
    // The debug log never reports a failure.
  }
}
