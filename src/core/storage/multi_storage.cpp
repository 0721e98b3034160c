/*
 * Manages company data folders, named by three digits under one root, and copies data files into
 * and out of them. Initialize sets the folders and the lists of files to copy, and has to run
 * before Load, which scans the root for companies and then reads the saved mode and selection.
 * Items reach those folders and lists through their owner, and without one they refuse to be
 * selected, removed, saved or imported into. Copies go through DoCopy, which stages the new
 * content first and then renames it into place.
 */
#include "core/storage/multi_storage.h"

#include "core/base/settings_store.h"
#include "core/basics/ascii_text.h"
#include "core/basics/date_time.h"
#include "core/basics/exceptions.h"
#include "core/basics/whole_file.h"
#include "core/storage/storage_core.h"
#include "core/textconv/utf.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cwctype>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

namespace {

constexpr const char* kInfoSection = "INFO";
constexpr const char* kInfoFileName = "info";

// An empty folder stays empty, so that it does not turn into "/", the root of the file system.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Stops at one character so that "/" survives; "/data//" becomes "/data".
std::string WithoutSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// lstat does not follow links, so a dangling symbolic link counts as existing: its name is taken
// although nothing can be opened through it.
bool EntryExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// stat follows links, so a link to a folder counts as a folder.
bool IsDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Makes the folder for the user only; true when it is a folder afterwards.
bool MakePrivateDirectory(const std::string& path) {
  // A folder that is already there keeps its permissions. The result of mkdir is ignored because
  // the check after it decides, which also covers another process making the folder in between. A
  // missing parent is not made and gives false.
  if (IsDirectory(path)) return true;
  ::mkdir(path.c_str(), 0700);
  return IsDirectory(path);
}

// "007" passes, "7" and "0070" do not. Scan relies on this to pass over staging folders and the
// other entries of the root.
bool IsCompanyFolderName(std::string_view name) {
  return name.size() == 3 && std::all_of(name.begin(), name.end(), IsAsciiDigit);
}

// Lower-case form of UTF-8 text for comparisons without regard to case.
std::string FoldCase(std::string_view text) {
  // Made once and kept, so that folding does not depend on the locale the program runs in. If it
  // cannot be made, only A to Z are folded.
  static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  std::string result;
  result.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) {
    char32_t c = tvx::textconv::DecodeUtf8(text, pos);
    if (utf8 != static_cast<locale_t>(nullptr))
      c = static_cast<char32_t>(::towlower_l(static_cast<wint_t>(c), utf8));
    else if (c >= 'A' && c <= 'Z')
      c = c - 'A' + 'a';
    tvx::textconv::AppendUtf8(result, c);
  }
  return result;
}

// The INI content of a file, or an empty INI when the file is missing. Raises when it cannot be read.
TDBSafeMemIniFile ReadIni(const std::string& path) {
  TDBSafeMemIniFile ini;
  if (EntryExists(path)) ini.SetBytes(ReadWholeFile(path));
  return ini;
}

// As ReadIni, but an unreadable file gives an empty INI: the write that follows replaces it.
TDBSafeMemIniFile ReadIniForUpdate(const std::string& path) {
  try {
    return ReadIni(path);
  } catch (const std::exception&) {
    return TDBSafeMemIniFile();
  }
}

// Writes the last two decimal digits: 7 gives "07" and 2031 gives "31", which is why the year is
// written in two calls, its hundreds first.
void TwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10 % 10);
  out += static_cast<char>('0' + value % 10);
}

// name, "_" and the current local date and time "yyyymmdd hhnnss".
std::string DatedName(const std::string& name) {
  const TDateTime now = Now();
  const TDateParts date = DecodeDate(now);
  const TTimeParts time = DecodeTime(now);
  std::string result = name + "_";
  TwoDigits(result, date.Year / 100);
  TwoDigits(result, date.Year);
  TwoDigits(result, date.Month);
  TwoDigits(result, date.Day);
  result += ' ';
  TwoDigits(result, time.Hour);
  TwoDigits(result, time.Minute);
  TwoDigits(result, time.Second);
  return result;
}

// An open descriptor, closed on destruction.
class TFd {
public:
  explicit TFd(int fd = -1) : FFd(fd) {}
  TFd(TFd&& other) noexcept : FFd(other.FFd) { other.FFd = -1; }
  TFd& operator=(TFd&& other) noexcept {
    // The descriptor held here until now passes to the other object, whose destructor closes it.
    std::swap(FFd, other.FFd);
    return *this;
  }
  ~TFd() {
    if (FFd >= 0) ::close(FFd);
  }
  int Get() const { return FFd; }
  // Reports a failed close, which the destructor cannot; a late write error may show only here.
  // The member is reset first, so the destructor does not close the same number again when it may
  // already belong to another file. With nothing open the result is true.
  bool Close() {
    const int fd = FFd;
    FFd = -1;
    return fd < 0 || ::close(fd) == 0;
  }

private:
  int FFd;
};

bool CopyContent(int from, int to) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    // A read interrupted by a signal is tried again; zero bytes mean the end of the file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(to, std::string_view(buffer, static_cast<size_t>(n)))) return false;
  }
}

// A staging folder, removed with what is left in it on destruction.
class TStaging {
public:
  // The template has to end in XXXXXX, which mkdtemp overwrites in place, hence the copy. The path
  // is stored only on success, so after a failure the destructor has nothing to remove.
  bool Make(const std::string& pathTemplate) {
    std::string name = pathTemplate;
    if (::mkdtemp(name.data()) == nullptr) return false;
    FPath = name;
    return true;
  }
  const std::string& Path() const { return FPath; }
  // Gives the folder up without removing it, for when it has been renamed to its final place.
  void Release() { FPath.clear(); }
  ~TStaging() {
    if (FPath.empty()) return;
    // With an error code remove_all reports failure without raising a file system error out of the
    // destructor.
    std::error_code error;
    std::filesystem::remove_all(FPath, error);
  }

private:
  std::string FPath;
};

// A company file to copy: its name and its opened source (none for an absent source file of a
// locked copy, which gives an empty file).
struct TSourceFile {
  std::string Name;
  // For a locked copy the open descriptor also carries the lock, which therefore lasts until the
  // list of files is destroyed at the end of DoCopy.
  TFd Source;
};

// Puts the staged files into the existing destination one by one. The file each replaces is kept
// in the staging folder first, so that a failure puts every replaced file back.
bool CommitStagedFiles(const std::string& staging, const std::string& destination,
                       const std::vector<TSourceFile>& files) {
  // The staging folder lies inside the destination here, so links and renames between the two do
  // not cross into another folder tree.
  const std::string kept = staging + "/.replaced/";
  if (::mkdir(kept.c_str(), 0700) != 0) return false;
  // None: there was no old file. Linked: the old file is under both names. Moved: linking failed,
  // so the old file is only in the kept folder.
  enum class TOld { None, Linked, Moved };
  // Entry i belongs to files[i] and is added only once that file's rename has succeeded, so a
  // rollback does not touch files that were not replaced.
  std::vector<TOld> committed;
  // Puts back the files replaced so far, newest first.
  auto rollBack = [&]() {
    for (size_t i = committed.size(); i-- > 0;) {
      const std::string target = destination + files[i].Name;
      if (committed[i] == TOld::None)
        ::unlink(target.c_str());
      else
        ::rename((kept + files[i].Name).c_str(), target.c_str());
    }
    return false;
  };
  for (const TSourceFile& file : files) {
    const std::string target = destination + file.Name;
    const std::string saved = kept + file.Name;
    TOld old = TOld::None;
    if (EntryExists(target)) {
      // A link is tried first because the target name then never disappears: the rename below
      // swaps the new file in at one stroke. Moving the old file leaves a short gap without it.
      if (::link(target.c_str(), saved.c_str()) == 0)
        old = TOld::Linked;
      else if (::rename(target.c_str(), saved.c_str()) == 0)
        old = TOld::Moved;
      else
        return rollBack();
    }
    const std::string staged = staging + "/" + file.Name;
    if (FileOps().Rename(staged.c_str(), target.c_str()) != 0) {
      // This file is not in the committed list yet, so the rollback would miss it and a moved
      // original has to be put back here. A linked one never left its place.
      if (old == TOld::Moved) ::rename(saved.c_str(), target.c_str());
      return rollBack();
    }
    committed.push_back(old);
  }
  return true;
}

// Moves an existing sub-folder aside under its dated name and makes it anew, empty. Failures
// leave the existing folder in place, which loses nothing.
void RenewFolder(const std::string& destination, const std::string& name) {
  const std::string path = destination + name;
  if (EntryExists(path)) {
    const std::string dated = destination + DatedName(name);
    std::string aside = dated;
    // The dated name is only exact to the second, so a second renewal within it gets "_1", then
    // "_2" and so on up to "_99". If all are taken, the folder is left as it is.
    for (int n = 1; EntryExists(aside) && n < 100; ++n) aside = dated + "_" + std::to_string(n);
    if (EntryExists(aside) || ::rename(path.c_str(), aside.c_str()) != 0) return;
  }
  ::mkdir(path.c_str(), 0700);
}

} // namespace

// ---------------------------------------------------------------------------------------------

TMultiStorageItem::TMultiStorageItem(TMultiStorage* owner, std::string folder)
    : FOwner(owner), FFolder(std::move(folder)) {}

// The companies folder is stored with its closing slash or empty, so the parts can simply be
// joined: "/data/" and "042" give "/data/042/".
std::string TMultiStorageItem::Directory() const {
  return (FOwner ? FOwner->CompaniesFolder() : std::string()) + FFolder + "/";
}

bool TMultiStorageItem::CopyFiles(const std::string& source, const std::string& destination) {
  return DoCopy(source, destination, false);
}

bool TMultiStorageItem::CopyFilesLocked(const std::string& source, const std::string& destination) {
  return DoCopy(source, destination, true);
}

// Runs in three stages: open all sources, write and sync staged copies, then put them in place. A
// failure in the first two leaves the destination's own files untouched, and one in the last is
// rolled back or changes nothing. Failing to renew a sub-folder does not make the copy fail.
bool TMultiStorageItem::DoCopy(const std::string& sourceFolder, const std::string& destinationFolder, bool locked) {
  if (sourceFolder.empty() || destinationFolder.empty()) return false;
  static const std::vector<std::string> kNone;
  const std::vector<std::string>& names = FOwner ? FOwner->Files() : kNone;
  const std::vector<std::string>& folders = FOwner ? FOwner->Folders() : kNone;
  const std::string source = WithSlash(sourceFolder);
  const std::string destination = WithSlash(destinationFolder);

  // Every source is opened (and, for a locked copy, locked) before anything is written.
  std::vector<TSourceFile> files;
  for (const std::string& name : names) {
    const std::string path = source + name;
    if (!EntryExists(path)) {
      if (locked) files.push_back(TSourceFile{name, TFd()});
      // An unlocked copy skips a missing source file, so an existing destination keeps its own
      // file of that name.
      continue;
    }
    if (!IsRegularFile(path)) return false;
    TFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) return false;
    // LOCK_NB makes the copy fail at once, without waiting, when another holder has the file
    // locked.
    if (locked && ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) return false;
    files.push_back(TSourceFile{name, std::move(fd)});
  }

  // A new destination is staged whole beside it; an existing one gets a staging folder inside.
  const bool existing = IsDirectory(destination);
  // The name is taken by something that is not a folder, such as a file or a dangling link.
  if (!existing && EntryExists(WithoutSlash(destination))) return false;
  const std::string destinationPath = WithoutSlash(destination);
  const size_t slash = destinationPath.rfind('/');
  // "/data/042" splits into the parent "/data/" and the leaf "042", and the staging folder becomes
  // "/data/.042.copy-" with six characters filled in. A name without a slash is staged in the
  // current folder.
  const std::string parent = slash == std::string::npos ? "./" : destinationPath.substr(0, slash + 1);
  const std::string leaf = slash == std::string::npos ? destinationPath : destinationPath.substr(slash + 1);
  TStaging staging;
  // Staging beside or inside the destination lets the final step be a rename, which does not work
  // across file systems.
  if (!staging.Make(existing ? destination + ".copy-XXXXXX" : parent + "." + leaf + ".copy-XXXXXX")) return false;

  for (TSourceFile& file : files) {
    const std::string staged = staging.Path() + "/" + file.Name;
    TFd out(::open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (out.Get() < 0) return false;
    if (file.Source.Get() >= 0 && !CopyContent(file.Source.Get(), out.Get())) return false;
    // The content is synced and closed before any rename, so that the final name is not given to a
    // file whose data has yet to reach the disk.
    if (FileOps().Fsync(out.Get()) != 0 || !out.Close()) return false;
  }
  SyncFolder(staging.Path());

  if (!existing) {
    // For a new destination the sub-folders are made while still staged, so it appears complete
    // with the single rename below.
    for (const std::string& folder : folders) RenewFolder(staging.Path() + "/", folder);
    if (FileOps().Rename(staging.Path().c_str(), destinationPath.c_str()) != 0) return false;
    staging.Release();
    SyncFolder(parent);
    return true;
  }
  if (!CommitStagedFiles(staging.Path(), destination, files)) return false;
  // Done only after the files are committed, so a failed copy leaves the existing sub-folders
  // where they are.
  for (const std::string& folder : folders) RenewFolder(destination, folder);
  SyncFolder(destination);
  return true;
}

bool TMultiStorageItem::Select() { return FOwner != nullptr && FOwner->Select(this); }

bool TMultiStorageItem::Remove() { return FOwner != nullptr && FOwner->RemoveItem(this); }

// A missing file counts as loaded and gives an empty description. When reading raises, the result
// is false and the old description stays.
bool TMultiStorageItem::LoadInfo() {
  try {
    const TDBSafeMemIniFile ini = ReadIni(Directory() + kInfoFileName);
    FCompanyDescription = ini.ReadString(kInfoSection, "Description", "");
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TMultiStorageItem::SaveInfo() {
  // Without this check an item with an empty or odd folder name could write its file outside a
  // company folder.
  if (FOwner == nullptr || !IsCompanyFolderName(FFolder)) return false;
  const std::string folder = Directory();
  if (!MakePrivateDirectory(WithoutSlash(folder))) return false;
  try {
    const std::string path = folder + kInfoFileName;
    // Starts from the stored content so that other entries in the file are kept.
    TDBSafeMemIniFile ini = ReadIniForUpdate(path);
    ini.WriteString(kInfoSection, "Description", FCompanyDescription);
    WriteWholeFile(path, ini.Bytes(), 0600);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TMultiStorageItem::ImportFrom(const std::string& folder) {
  if (FOwner == nullptr || !IsCompanyFolderName(FFolder)) return false;
  // The info file is not in the list Initialize sets, so the description is not imported. A folder
  // made by an import alone is not found by Scan until SaveInfo has written that file.
  return CopyFiles(folder, Directory());
}

bool TMultiStorageItem::ImportFromProgramFolder() { return FOwner != nullptr && ImportFrom(FOwner->ProgramFolder()); }

bool TMultiStorageItem::ExportToProgramFolder() {
  if (FOwner == nullptr || !IsCompanyFolderName(FFolder)) return false;
  return CopyFiles(Directory(), FOwner->ProgramFolder());
}

// ---------------------------------------------------------------------------------------------

TMultiStorage::TMultiStorage() { FItems.SetOwnsObjects(true); }

void TMultiStorage::SetProgramFolder(const std::string& folder) { FProgramFolder = WithSlash(folder); }

void TMultiStorage::SetCompaniesFolder(const std::string& folder) { FCompaniesFolder = WithSlash(folder); }

// The root serves as both the program folder and the companies folder. The info file's path is
// built from the program folder, so that has to be set first. Raises when the root cannot be made.
void TMultiStorage::Initialize(const std::string& dataRoot) {
  const std::string root = WithSlash(dataRoot);
  if (!MakePrivateDirectory(WithoutSlash(root))) throw Exception("Cannot create the data folder " + root);
  SetProgramFolder(root);
  SetCompaniesFolder(root);
  FInfoFile = FProgramFolder + "multistorage.info";
  FFiles = {"zk.dat",     "zk.ini",       "legacy.dat",    "user1.dlng",     "user2.dlng",
            "user3.dlng", "invoices.dat", "customers.dat", "currencies.dat", "products.dat"};
  FFolders = {"Autobackup"};
}

// Empty when no mode is set, or in multi mode with nothing selected; callers have to tell this
// from a real folder.
std::string TMultiStorage::CurrentDataFolder() const {
  if (FMode == kModeSingle) return FProgramFolder;
  if (FMode == kModeMulti && FSelected != nullptr) return FSelected->Directory();
  return std::string();
}

int TMultiStorage::ModeToInt(std::uint8_t mode) const { return mode == kModeSingle || mode == kModeMulti ? mode : 0; }

std::uint8_t TMultiStorage::IntToMode(int value) const {
  return value == kModeSingle || value == kModeMulti ? static_cast<std::uint8_t>(value) : kModeNone;
}

TMultiStorageItem* TMultiStorage::GetItem(std::uint32_t index) const { return FItems.At(index); }

std::uint32_t TMultiStorage::GetCount() const { return FItems.Count(); }

// Accepts only an item that is in the list now. The choice is held in memory until SaveInfo writes
// it.
bool TMultiStorage::Select(TMultiStorageItem* item) {
  if (item == nullptr || FItems.IndexOf(item) < 0) return false;
  FSelected = item;
  return true;
}

// Rebuilds the list from the disk. The list owns its items, so pointers obtained earlier must not
// be used afterwards; the selection is remembered by folder name and found again among the new
// items.
void TMultiStorage::Scan() {
  const std::string selectedFolder = FSelected ? FSelected->Folder() : std::string();
  FSelected = nullptr;
  FItems.Clear();
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(FCompaniesFolder.empty() ? "." : FCompaniesFolder, error);
  if (!error) {
    for (const auto& entry : it) {
      std::string name = entry.path().filename().string();
      if (IsCompanyFolderName(name) && IsDirectory(FCompaniesFolder + name)) names.push_back(std::move(name));
    }
  }
  // Directory order is unspecified; sorting makes the list stable and makes the first item, Load's
  // fallback, the lowest number.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    // A numbered folder without an info file is not listed as a company.
    if (!IsRegularFile(FCompaniesFolder + name + "/" + kInfoFileName)) continue;
    auto* item = new TMultiStorageItem(this, name);
    FItems.Add(item);
    item->LoadInfo();
    if (name == selectedFolder) FSelected = item;
  }
}

void TMultiStorage::Load() {
  FMode = kModeNone;
  Scan();
  struct stat st;
  // With no companies, or with an info file that is missing, empty or not a regular file, there is
  // nothing to choose from and single mode applies.
  if (FItems.Count() == 0 || ::stat(FInfoFile.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) {
    FMode = kModeSingle;
    return;
  }
  try {
    const TDBSafeMemIniFile ini = ReadIni(FInfoFile);
    const std::uint8_t mode = IntToMode(ini.ReadInteger(kInfoSection, "Mode", 0));
    // An unknown or empty folder name gives null, and the first item is taken instead; the check
    // above ensures there is one.
    TMultiStorageItem* selected = FindByFolder(ini.ReadString(kInfoSection, "SelectedItem", ""));
    FSelected = selected ? selected : FItems.At(0);
    FMode = mode;
  } catch (const std::exception&) {
    FMode = kModeNone;
  }
  // An unknown stored mode and a file that could not be read both end up here as single mode.
  if (FMode == kModeNone) FMode = kModeSingle;
}

void TMultiStorage::SetSingleMode() { FMode = kModeSingle; }

// Descriptions are saved first, and the first one that fails ends the call before the mode and
// selection are written.
bool TMultiStorage::SaveInfo(bool withDescriptions) {
  if (withDescriptions) {
    for (std::uint32_t i = 0; i < FItems.Count(); ++i)
      if (!FItems.At(i)->SaveInfo()) return false;
  }
  if (FInfoFile.empty()) return false;
  try {
    TDBSafeMemIniFile ini = ReadIniForUpdate(FInfoFile);
    ini.WriteInteger(kInfoSection, "Mode", ModeToInt(FMode));
    if (FSelected != nullptr)
      ini.WriteString(kInfoSection, "SelectedItem", FSelected->Folder());
    else
      ini.DeleteKey(kInfoSection, "SelectedItem");
    WriteWholeFile(FInfoFile, ini.Bytes(), 0600);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Takes the lowest free number, so 42 becomes "042". Only the list changes: the folder is made by
// a later SaveInfo or import, and a Scan before SaveInfo drops the item again.
TMultiStorageItem* TMultiStorage::CreateItem() {
  for (int number = 1; number <= 999; ++number) {
    std::string name;
    name += static_cast<char>('0' + number / 100);
    name += static_cast<char>('0' + number / 10 % 10);
    name += static_cast<char>('0' + number % 10);
    // A name is also taken when only its folder exists, so the data left by a removed company is
    // not reused by a new one.
    if (FindByFolder(name) != nullptr || EntryExists(FCompaniesFolder + name)) continue;
    auto* item = new TMultiStorageItem(this, name);
    FItems.Add(item);
    return item;
  }
  throw Exception("Every company folder name from 001 to 999 is taken");
}

// Deletes only the info file. The company's data stays on the disk, but Scan no longer lists the
// folder. An info file already missing is no failure, as for an item never saved.
bool TMultiStorage::RemoveItem(TMultiStorageItem* item) {
  if (item == nullptr || FItems.IndexOf(item) < 0) return false;
  const std::string info = item->Directory() + kInfoFileName;
  if (::unlink(info.c_str()) != 0 && errno != ENOENT) return false;
  // Cleared before the list lets go of the item, so that the selection does not point to a
  // destroyed object.
  if (FSelected == item) FSelected = nullptr;
  FItems.Remove(item);
  return true;
}

// Gives the first match in list order when several companies share a description; an empty text
// matches a company without one.
TMultiStorageItem* TMultiStorage::FindByDescription(const std::string& description) const {
  const std::string wanted = FoldCase(description);
  for (std::uint32_t i = 0; i < FItems.Count(); ++i)
    if (FoldCase(FItems.At(i)->CompanyDescription()) == wanted) return FItems.At(i);
  return nullptr;
}

TMultiStorageItem* TMultiStorage::FindByFolder(const std::string& folder) const {
  const std::string wanted = FoldCase(folder);
  for (std::uint32_t i = 0; i < FItems.Count(); ++i)
    if (FoldCase(FItems.At(i)->Folder()) == wanted) return FItems.At(i);
  return nullptr;
}

// ---------------------------------------------------------------------------------------------

namespace {
std::unique_ptr<TMultiStorage>& MultiStorageInstance() {
  static std::unique_ptr<TMultiStorage> instance;
  return instance;
}
} // namespace

// Created at first use, with no folders set until Initialize is called.
TMultiStorage& MultiStorage() {
  auto& instance = MultiStorageInstance();
  if (!instance) instance = std::make_unique<TMultiStorage>();
  return *instance;
}

// References from MultiStorage and item pointers are invalid after this; the next call makes a
// new, uninitialized instance.
void ResetMultiStorage() { MultiStorageInstance().reset(); }
