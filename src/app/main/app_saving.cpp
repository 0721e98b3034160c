// The savers of the settings and storage files, the automatic backup and the closing sequence.
//
// A stored change is saved through the storage file's journal (core/storage/storage_journal.h): only
// the changed objects are appended and synced, so the window does not wait for the whole store
// to be written, and the change is durable when the saver returns. The whole file is written at
// closing and before another company is opened, after which the folder holds it alone.
#include "app/main/app_saving.h"

#include "app/main/instance_lock.h"
#include "app/main/saving_refusal.h"
#include "core/base/application.h"
#include "core/base/failure_text.h"
#include "core/base/file_names.h"
#include "core/base/settings.h"
#include "core/base/settings_completeness.h"
#include "core/base/settings_store.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/whole_file.h"
#include "core/network/client.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/storage/db_storage.h"
#include "core/storage/multi_storage.h"
#include "core/storage/storage_journal.h"
#include "features/salesregister/windows/sales_register_format.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/document_output.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/services.h"
#include "ui/lists/base/list_print_format.h"
#include "ui/lists/base/xdi.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr const char* kAutobackupFolder = "Autobackup";

std::string CompanyFile(const std::string& name) { return MultiStorage().CurrentDataFolder() + name; }

struct TRescueCopy {
  std::string DataFile;
  std::string RescueFile;
};

TRescueCopy& PendingRescueCopy() {
  static TRescueCopy copy;
  return copy;
}

std::string Message(std::string_view section, std::string_view key, const std::string& a, const std::string& b) {
  return GTL_LngStr(section, key, GTL_StrArgsA(a, b), 2);
}

bool AskYes(const std::string& text) { return MsgBox(text, MB_YESNO | MB_ICONWARNING) == IDYES; }

std::string DataFilePath() { return CompanyFile(MyApp().DataFile()); }

enum class TDataWrite { Changes, Whole };

// The store's changes (through the journal) or the whole store, uncompressed, to the storage file;
// the error text when it failed.
bool WriteDataFile(TDataWrite what, std::string& error) {
  error = SavingRefusal(/*replacingDataFile=*/true);
  if (!error.empty()) return false;
  try {
    Dbstorage::TStorageJournal& journal = Dbstorage::StorageJournal();
    if (what == TDataWrite::Whole)
      journal.SaveWhole(Dbstorage::DBStorage(), DataFilePath());
    else
      journal.Save(Dbstorage::DBStorage(), DataFilePath());
    return true;
  } catch (const std::exception& e) {
    error = tvx::FailureReason(e);
    return false;
  }
}

// The folder for the user only; an existing one is kept as it is.
void MakeBackupFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
  throw std::runtime_error(folder + ": " + std::strerror(errno));
}

TReportPrintFormat ListFormatOf(const TMySettings& s) {
  return {s.ReportFontName(),  s.ReportFontSize(),    s.ReportMarginLeft(),
          s.ReportMarginTop(), s.ReportMarginRight(), s.ReportMarginBottom()};
}

TReportPrintFormat SalesRegisterFormatOf(const TMySettings& s) {
  return {s.SalesReportFontName(),  s.SalesReportFontSize(),    s.SalesReportMarginLeft(),
          s.SalesReportMarginTop(), s.SalesReportMarginRight(), s.SalesReportMarginBottom()};
}

} // namespace

void PushPrintParameters() {
  ListPrintFormat() = ListFormatOf(Settings());
  SalesRegisterPrintFormat() = SalesRegisterFormatOf(Settings());
  SetAutoOpenPDF(Settings().AutoOpenPDF());
}

void PullPrintParameters() {
  TMySettings& s = Settings();
  const TReportPrintFormat& list = ListPrintFormat();
  s.SetReportFontName(list.FontName);
  s.SetReportFontSize(list.FontSize);
  s.SetReportMarginLeft(list.MarginLeft);
  s.SetReportMarginTop(list.MarginTop);
  s.SetReportMarginRight(list.MarginRight);
  s.SetReportMarginBottom(list.MarginBottom);
  const TReportPrintFormat& sales = SalesRegisterPrintFormat();
  s.SetSalesReportFontName(sales.FontName);
  s.SetSalesReportFontSize(sales.FontSize);
  s.SetSalesReportMarginLeft(sales.MarginLeft);
  s.SetSalesReportMarginTop(sales.MarginTop);
  s.SetSalesReportMarginRight(sales.MarginRight);
  s.SetSalesReportMarginBottom(sales.MarginBottom);
}

namespace {

// The settings file that the load refused (too large, not a regular file, unreadable), kept as it
// is: the program runs on its defaults and replaces the file only once it has been moved away.
struct TKeptSettingsFile {
  bool Kept = false;
  dev_t Device = 0;
  ino_t Inode = 0;
};

TKeptSettingsFile& KeptSettingsFile() {
  static TKeptSettingsFile kept;
  return kept;
}

void KeepSettingsFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return;
  KeptSettingsFile() = {true, info.st_dev, info.st_ino};
}

// True while the refused file still lies under the settings file's name.
bool SettingsFileKept(const std::string& path) {
  const TKeptSettingsFile& kept = KeptSettingsFile();
  struct stat info {};
  return kept.Kept && ::stat(path.c_str(), &info) == 0 && info.st_dev == kept.Device && info.st_ino == kept.Inode;
}

// What the start found under the settings file's name, for what it tells of a company whose
// settings are gone.
enum class TSettingsFound { Settings, Missing, Empty };

TSettingsFound& SettingsFound() {
  static TSettingsFound found = TSettingsFound::Settings;
  return found;
}

bool FileMissing(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) != 0 && errno == ENOENT;
}

// What ExamineSettingsFile found, for the load that follows it.
struct TSettingsExamination {
  bool Made = false;
  std::string Path;
  TSettingsFound Found = TSettingsFound::Settings;
  std::optional<TFileRefusal> Refusal; // the file could not be read
  tvx::TSettingsDamage Damage = tvx::TSettingsDamage::None;
  std::string Bytes; // a damaged file as it was found
};

TSettingsExamination& Examination() {
  static TSettingsExamination examination;
  return examination;
}

// The refused file is one the program may not open: its mode or owner bars the user.
bool BarredByPermission(const TFileRefusal& refusal) {
  return refusal.Fault == TFileFailure::CannotOpen && (refusal.SystemError == EACCES || refusal.SystemError == EPERM);
}

// What the user can do to get settings back that took their defaults: the windows' places come
// back as the windows are placed again; the rest from a settings backup or the settings window.
std::string RecoveryAdvice(const std::vector<std::string>& defaulted) {
  const bool places = std::find(defaulted.begin(), defaulted.end(), "WINDOWS") != defaulted.end();
  const bool others =
      std::any_of(defaulted.begin(), defaulted.end(), [](const std::string& s) { return s != "WINDOWS"; });
  std::string advice = others ? GTL_LngStr("ERRORS", "SettingsRecoveryAdvice") : std::string();
  if (places) advice += (advice.empty() ? "" : " ") + GTL_LngStr("ERRORS", "WindowPlacesRecoveryAdvice");
  return advice;
}

// A warning that the company's settings were lost in part or whole: the start's welcome tip, which
// leads a new company to fill in its settings, is not shown after it.
void WarnSettingsLost(const std::string& text) {
  WarnMsg(text);
  Settings().SetShowWelcomeScreen(false);
}

// The first words of the warning of a damaged settings file, by its damage.
const char* DamageKey(tvx::TSettingsDamage damage) {
  switch (damage) {
  case tvx::TSettingsDamage::NotText: return "SettingsFileNotText";
  case tvx::TSettingsDamage::SectionsMissing: return "SettingsFileSectionsMissing";
  case tvx::TSettingsDamage::None:
  case tvx::TSettingsDamage::Cut: break;
  }
  return "SettingsFileCut";
}

} // namespace

void ExamineSettingsFile() {
  const std::string path = CompanyFile(MyApp().IniFile());
  KeptSettingsFile() = {};
  TSettingsExamination& examination = Examination();
  examination = {};
  examination.Made = true;
  examination.Path = path;
  if (FileMissing(path)) {
    examination.Found = TSettingsFound::Missing;
    return;
  }
  std::string bytes;
  try {
    bytes = ReadWholeFile(path, kSettingsFileLimit);
  } catch (const EFileError& failure) {
    if (failure.Refusal().Fault == TFileFailure::Other) return; // the load tells it
    // Nothing of the file is read: it is kept as it is, and nothing writes it.
    examination.Refusal = failure.Refusal();
    KeepSettingsFile(path);
    return;
  } catch (const std::exception&) {
    return;
  }
  if (!tvx::HoldsProgramSettings(bytes)) {
    examination.Found = TSettingsFound::Empty;
    return;
  }
  examination.Damage = tvx::SettingsFileDamage(bytes);
  if (examination.Damage == tvx::TSettingsDamage::None) return;
  examination.Bytes = std::move(bytes);
  // Held as found until the user was told (a window's place written meanwhile is not).
  KeepSettingsFile(path);
}

bool SettingsFileBarred() {
  const TSettingsExamination& examination = Examination();
  return examination.Made && examination.Refusal && BarredByPermission(*examination.Refusal);
}

bool LoadSettings() {
  const std::string path = CompanyFile(MyApp().IniFile());
  if (!Examination().Made || Examination().Path != path) ExamineSettingsFile();
  const TSettingsExamination examination = std::exchange(Examination(), {});
  SettingsFound() = examination.Found;
  if (examination.Refusal) {
    // Nothing of the file was read: it is kept, and that is told once.
    PushPrintParameters();
    const TFileRefusal& refusal = *examination.Refusal;
    if (BarredByPermission(refusal))
      WarnSettingsLost(GTL_LngStr("ERRORS", "SettingsFileBarred", GTL_StrArgsA(path, refusal.SystemText), 2));
    else
      WarnSettingsLost(Message("ERRORS", "SettingsFileKept", path, tvx::FileRefusalReason(refusal)));
    return false;
  }
  try {
    Settings().LoadFromFile(path);
    PushPrintParameters();
    if (examination.Damage == tvx::TSettingsDamage::None) return true;
    // The damaged file is kept beside under its rescue name, as it was found, before anything
    // rewrites it; when the copy cannot be written, the file itself stays kept as a refused one.
    const std::string copy = RescueFileName(path);
    std::string copyError;
    try {
      WriteWholeFile(copy, examination.Bytes, 0600);
    } catch (const std::exception& failure) {
      copyError = tvx::FailureReason(failure); // the user's words, the system's text in brackets
    }
    if (!copyError.empty()) {
      WarnSettingsLost(Message("ERRORS", "SettingsFileCutNotKept", path, copyError));
      return false;
    }
    const std::vector<std::string> defaulted = tvx::DefaultedSettingsSections(examination.Bytes);
    WarnSettingsLost(
        GTL_LngStr("ERRORS", DamageKey(examination.Damage), path) + " " +
        GTL_LngStr("ERRORS", "SettingsFileCopyKept", GTL_StrArgsA(tvx::SettingsSectionList(defaulted), copy), 2) + " " +
        RecoveryAdvice(defaulted));
    KeptSettingsFile() = {};
    return true;
  } catch (const std::exception& e) {
    const auto* refused = dynamic_cast<const ESettingsFileError*>(&e);
    if (!refused || refused->Refusal().Fault == TFileFailure::Other) {
      WarnSettingsLost(Message("ERRORS", "ErrorLoadSettings", MyApp().IniFile(), tvx::FailureReason(e)));
      return false;
    }
    KeepSettingsFile(path);
    PushPrintParameters();
    WarnSettingsLost(Message("ERRORS", "SettingsFileKept", path, tvx::FileRefusalReason(refused->Refusal())));
    return false;
  }
}

bool TellLostSettings() {
  const TSettingsFound found = SettingsFound();
  if (found == TSettingsFound::Settings) return false;
  // Told once a start: a second company start reads its own file again.
  SettingsFound() = TSettingsFound::Settings;
  const std::string path = CompanyFile(MyApp().IniFile());
  const char* key = found == TSettingsFound::Missing ? "SettingsFileMissing" : "SettingsFileEmpty";
  WarnSettingsLost(
      GTL_LngStr("ERRORS", key, GTL_StrArgsA(path, tvx::SettingsSectionList(tvx::ProgramSettingsSections())), 2) + " " +
      RecoveryAdvice(tvx::ProgramSettingsSections()));
  return true;
}

namespace {

struct TSettingsSave {
  bool Written = false;
  bool GoOn = true;
};

// How a failure is told: not at all, as a warning while the program goes on, or as the closing's
// question whether to end all the same.
enum class TSettingsFailure { Silent, Warn, Ask };

TSettingsSave SaveSettingsFile(TSettingsFailure failure) {
  // The file refused at the load is not replaced by what the program ran on; the user was told so
  // at the start, and the closing asks nothing about it.
  if (SettingsFileKept(CompanyFile(MyApp().IniFile()))) {
    if (failure == TSettingsFailure::Warn)
      WarnMsg(
          Message("ERRORS", "WarnCantSaveSettings", MyApp().IniFile(), GTL_LngStr("ERRORS", "SettingsFileKeptReason")));
    return {false, true};
  }
  try {
    if (const std::string refusal = SavingRefusal(/*replacingDataFile=*/false); !refusal.empty())
      throw std::runtime_error(refusal);
    PullPrintParameters();
    Settings().SaveToFile(CompanyFile(MyApp().IniFile()));
    return {true, true};
  } catch (const std::exception& e) {
    switch (failure) {
    case TSettingsFailure::Silent: break;
    case TSettingsFailure::Warn:
      WarnMsg(Message("ERRORS", "WarnCantSaveSettings", MyApp().IniFile(), tvx::FailureReason(e)));
      break;
    case TSettingsFailure::Ask:
      return {false, AskYes(Message("ERRORS", "ErrorSaveSettings", MyApp().IniFile(), tvx::FailureReason(e)))};
    }
    return {false, true};
  }
}

} // namespace

bool SaveSettings(bool silent) {
  return SaveSettingsFile(silent ? TSettingsFailure::Silent : TSettingsFailure::Ask).GoOn;
}

bool WriteSettingsFile(bool silent) {
  return SaveSettingsFile(silent ? TSettingsFailure::Silent : TSettingsFailure::Warn).Written;
}

bool WriteWindowPlaces() {
  const std::string path = CompanyFile(MyApp().IniFile());
  if (SettingsFileKept(path) || !SavingRefusal(/*replacingDataFile=*/false).empty()) return false;
  try {
    Settings().SavePlacesToFile(path);
    return true;
  } catch (const std::exception&) {
    return false; // written again with the other settings at the end
  }
}

void LoadDataFile() { Dbstorage::StorageJournal().Load(Dbstorage::DBStorage(), DataFilePath()); }

// A warning box (unless silent) when the write failed.
static bool WriteDataFileOrWarn(TDataWrite what, bool silent) {
  std::string error;
  if (WriteDataFile(what, error)) return true;
  if (!silent) WarnMsg(Message("GENERAL", "WarnCantSaveData", DataFilePath(), error));
  return false;
}

bool SaveDataFile(bool silent) { return WriteDataFileOrWarn(TDataWrite::Changes, silent); }

bool SaveWholeDataFile(bool silent) { return WriteDataFileOrWarn(TDataWrite::Whole, silent); }

bool SaveDataFileOnExit() {
  std::string error;
  if (WriteDataFile(TDataWrite::Whole, error)) return true;
  return AskYes(Message("GENERAL", "CantSaveDataPrompt", DataFilePath(), error));
}

bool SaveDataFileOrFail() {
  std::string error;
  if (WriteDataFile(TDataWrite::Changes, error)) return true;
  ErrorMsg(Message("GENERAL", "ErrorCantSaveData", DataFilePath(), error));
  return false;
}

std::string AutobackupFileName(double now) {
  const TDateParts d = DecodeDate(now);
  const TTimeParts t = DecodeTime(now);
  char name[64];
  std::snprintf(name, sizeof name, "autobackup %04d-%02d-%02d %02d.%02d.bck", d.Year, d.Month, d.Day, t.Hour, t.Minute);
  return name;
}

bool Autobackup(bool silent) {
  if (!Settings().DoAutobackup()) return true;
  std::string reason = SavingRefusal(/*replacingDataFile=*/false);
  if (reason.empty()) {
    try {
      const std::string folder = CompanyFile(kAutobackupFolder);
      MakeBackupFolder(folder);
      Dbstorage::DBStorage().SaveToFile(folder + "/" + AutobackupFileName(KitNow()), Settings().CompressAutobackup());
      return true;
    } catch (const std::exception& e) {
      reason = tvx::FailureReason(e);
    }
  }
  if (silent) return true;
  return AskYes(GTL_LngStr("GENERAL", "CantAutobackupPrompt", reason));
}

bool CloseApplicationData() {
  TWaitCursor busy;
  XDI().CloseAll();
  if (!SaveSettings(/*silent=*/false)) return false;
  if (!SaveDataFileOnExit()) return false;
  return Autobackup(/*silent=*/false);
}

void OpenHelpFile(const std::string& fullFileName) {
  struct stat st {};
  if (stat(fullFileName.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    ErrorMsg(GTL_LngStr("GENERAL", "CannotFindHelpFile"));
    return;
  }
  if (!tvx::kit::KitServices().Shell().Open(fullFileName)) ErrorMsg(GTL_LngStr("GENERAL", "CannotOpenHelpFile"));
}

void AutoSaveToDictionary(const TBasicDataObject& object, bool add) {
  std::unique_ptr<TBasicDataObject> copy = CreateDataObject(object.ObjectType(), false);
  if (!copy) return;
  copy->AssignAsNew(object, false);
  copy->SetChangedColumns(object.GetChangedColumns());
  Network::Client().SaveObjectToDictionary(*copy, add);
}

void RequireRescueCopy(const std::string& dataFile, const std::string& rescueFile) {
  PendingRescueCopy() = {dataFile, rescueFile};
}

void ClearRescueCopyRequirement() { PendingRescueCopy() = {}; }

namespace {

bool& CompanyLoadFailed() {
  static bool failed = false;
  return failed;
}

} // namespace

void SetCompanyLoadFailed(bool failed) { CompanyLoadFailed() = failed; }

std::string SavingRefusal(bool replacingDataFile) {
  const std::string& locked = LockedCompanyFolder();
  const std::string current = MultiStorage().CurrentDataFolder();
  if ((!locked.empty() && locked != current) || CompanyLoadFailed())
    return GTL_LngStr("STARTUP", "CompanyNotOpen", current);
  const TRescueCopy& pending = PendingRescueCopy();
  if (!replacingDataFile || pending.DataFile.empty() || RegularFileExists(pending.RescueFile)) return {};
  if (pending.DataFile != CompanyFile(MyApp().DataFile())) return {};
  return GTL_LngStr("STARTUP", "RescueCopyMissing", GTL_StrArgsA(pending.RescueFile, pending.DataFile), 2);
}
