// The backup archives' forms, their examination and the restore core.
#include "features/backup/rules/backup_archive.h"

#include "core/base/application.h"
#include "core/base/failure_text.h"
#include "core/base/file_names.h"
#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/base/settings_completeness.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/basics/whole_file.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/program_services.h"
#include "core/storage/db_storage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

namespace tvx::backup {

namespace {

constexpr std::string_view kCreationKey = "CreationDateTime";

} // namespace

namespace {

// Keeps what a restore replaces as a rescue copy in the company's folder, written by `write`; the
// copy's name in `rescue` (empty without a company). False, after the user was told why, when it
// could not be written: the restore must not go on.
bool KeepRescueCopy(tvx::IProgramServices& services, const std::string& companyFile,
                    const std::function<void(const std::string&)>& write, std::string& rescue) {
  rescue.clear();
  std::string folder = services.CompanyFolder();
  if (folder.empty()) return true;
  if (folder.back() != '/') folder += '/';
  const std::string name = RescueFileName(folder + companyFile);
  try {
    write(name);
  } catch (const std::exception& e) {
    ShowBaseMessage(TBaseMessageKind::Error,
                    GTL_LngStr("GENERAL", "ErrorRestoreRescueCopy", GTL_StrArgsA(name, tvx::FailureReason(e)), 2));
    return false;
  }
  rescue = name;
  return true;
}

// The rescue copy of a restore that changed nothing is of no use.
void DropRescueCopy(const std::string& rescue) {
  if (!rescue.empty()) std::remove(rescue.c_str());
}

} // namespace

TArchiveType ArchiveTypeOf(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos && name.substr(dot) == ".ini") return TArchiveType::atSettings;
  return TArchiveType::atDatabase;
}

const char* ArchiveExtension(TArchiveType type) { return type == TArchiveType::atSettings ? ".ini" : ".bck"; }

std::string WithDefaultExtension(std::string fileName, std::string_view extension) {
  const std::size_t slash = fileName.find_last_of('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  if (start < fileName.size() && fileName.find('.', start) == std::string::npos) {
    fileName += '.';
    fileName += extension;
  }
  return fileName;
}

std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

namespace {

// Whether `folder` is `outer` or lies inside it, the paths compared as written (normalised).
bool FolderWithin(const std::string& folder, const std::string& outer) {
  if (outer.empty()) return false;
  const auto normal = [](const std::string& path) {
    std::string text = std::filesystem::path(path).lexically_normal().string();
    if (text.empty() || text.back() != '/') text += '/';
    return text;
  };
  const std::string inner = normal(folder), base = normal(outer);
  return inner.compare(0, base.size(), base) == 0;
}

} // namespace

std::string ArchiveTitle(TArchiveType type, const std::string& stamp) {
  const char* key = type == TArchiveType::atSettings ? "ArchiveNameSettings" : "ArchiveNameDatabase";
  const std::string what = tvx::LanguageText("BACKUPWND", key);
  return GetSafeFileName(MyApp().ProductName()) + " - " + GetSafeFileName(what) + " - " + stamp;
}

std::string SuggestDestination(std::string_view destination, TArchiveType type, const std::string& companyFolder,
                               const std::string& outsideFolder, TDateTime now) {
  std::string folder = FolderOf(TrimControl(destination));
  if (folder.empty() || FolderWithin(folder, companyFolder)) {
    folder = outsideFolder.empty() ? companyFolder : outsideFolder;
    if (!folder.empty() && folder.back() != '/') folder += '/';
  }
  const TDateParts d = DecodeDate(now);
  const TTimeParts t = DecodeTime(now);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d %02d%02d", d.Year, d.Month, d.Day, t.Hour, t.Minute);
  const std::string name = folder + ArchiveTitle(type, stamp);
  std::string suggested = name + ArchiveExtension(type);
  // Bounded, so that a folder that answers every name as taken still gets a proposal.
  constexpr int kMostTried = 1000;
  for (int n = 2; n <= kMostTried && PathTaken(suggested); ++n)
    suggested = name + " (" + std::to_string(n) + ")" + ArchiveExtension(type);
  return suggested;
}

bool PathTaken(const std::string& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

void WriteDatabaseCopy(Dbstorage::TDBStorageCore& storage, const std::string& fileName, bool compress) {
  storage.SaveToFile(fileName, compress);
}

void WriteSettingsCopy(TMySettings& settings, const std::string& fileName) {
  // The bytes of the settings alone, not merged into what the destination held before.
  std::ostringstream bytes;
  settings.SaveToStream(bytes);
  WriteWholeFile(fileName, bytes.str(), 0600);
}

TDateTime SettingsCreationTime(std::string_view bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    pos = end + 1;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || TrimControl(line.substr(0, equals)) != kCreationKey) continue;
    return IsoStrToDateTime(TrimControl(line.substr(equals + 1))); // untyped: the archive's own header
  }
  return 0;
}

TArchiveInfo ExamineArchive(Dbstorage::TDBStorageCore& storage, const std::string& fileName) {
  TArchiveInfo info;
  info.Type = ArchiveTypeOf(fileName);
  if (info.Type == TArchiveType::atDatabase) {
    // The header alone is read; the restore reads the whole archive and refuses it when damaged.
    info.Time = storage.ReadHeaderFromFile(fileName).SaveTime;
    return info;
  }
  // A file too large for settings shows no time; the restore refuses it.
  try {
    info.Time = SettingsCreationTime(ReadWholeFile(fileName, kSettingsFileLimit));
  } catch (const EFileTooLarge&) {
    info.Time = 0;
  }
  return info;
}

TRestoreResult RestoreDatabase(std::string_view bytes, tvx::IProgramServices& services, std::string* rescueCopy) {
  std::string rescue;
  const bool kept = KeepRescueCopy(
      services, MyApp().DataFile(),
      [](const std::string& name) { Dbstorage::DBStorage().SaveToFile(name, /*zip=*/false); }, rescue);
  if (rescueCopy) *rescueCopy = rescue;
  if (!kept) return TRestoreResult::NotKept;
  try {
    Dbstorage::DBStorage().LoadFromStream(bytes);
  } catch (const ECorruptedStorage& e) {
    DropRescueCopy(rescue);
    if (rescueCopy) rescueCopy->clear();
    // A store over the line limit is refused by its own message (the caller's).
    if (dynamic_cast<const EStorageTooLarge*>(&e)) throw;
    return TRestoreResult::InvalidArchive;
  }
  services.CurrenciesChanged();
  // The store was replaced as a whole: no list of changes describes it, so the whole file is
  // written and the journal of the old one removed.
  const bool written = services.SaveWholeDataFile(/*silent=*/false);
  services.ReloadAllLists();
  return written ? TRestoreResult::Restored : TRestoreResult::NotWritten;
}

TRestoreResult RestoreSettings(std::string_view bytes, const TRestoreEvents& events, tvx::IProgramServices& services,
                               std::string* rescueCopy, std::vector<std::string>* defaulted) {
  if (rescueCopy) rescueCopy->clear();
  if (defaulted) defaulted->clear();
  if (bytes.size() > kSettingsFileLimit) return TRestoreResult::TooLarge;
  if (!tvx::HoldsProgramSettings(bytes)) return TRestoreResult::InvalidArchive;
  const std::string text(bytes);
  // Read once beside the current settings, so that a file that does not load changes nothing.
  try {
    TMySettings trial;
    std::istringstream in(text);
    trial.LoadFromStream(in);
  } catch (const std::exception&) {
    return TRestoreResult::InvalidArchive;
  }
  std::string rescue;
  if (!KeepRescueCopy(
          services, MyApp().IniFile(),
          [&services](const std::string& name) { WriteSettingsCopy(services.CompanySettings(), name); }, rescue))
    return TRestoreResult::NotKept;
  if (rescueCopy) *rescueCopy = rescue;
  if (defaulted) *defaulted = tvx::DefaultedSettingsSections(bytes);
  if (events.Before) events.Before();
  std::istringstream in(text);
  // What the archive does not hold starts in the GUI's language, as a new company's settings do.
  TMySettings& settings = RecreateSettings();
  settings.SetBuiltInTexts(&tvx::LanguageText);
  settings.LoadFromStream(in);
  if (events.After) events.After();
  const bool written = services.SaveCompanySettings(/*silent=*/false);
  services.ReloadAllLists();
  return written ? TRestoreResult::Restored : TRestoreResult::NotWritten;
}

} // namespace tvx::backup
