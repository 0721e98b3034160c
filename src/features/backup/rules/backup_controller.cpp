// The local backup window's logic.
#include "features/backup/rules/backup_controller.h"

#include "core/base/prompter.h"
#include "core/base/settings_completeness.h"
#include "core/base/settings_store.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/ascii_text.h"
#include "core/basics/whole_file.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/program_services.h"
#include "core/storage/db_storage.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tvx::backup {

namespace {

// "dd-mm-yyyy hh:nn".
std::string ShownTime(TDateTime time) {
  // Seconds are dropped: 5 March 2024, 9:07:41 becomes "05-03-2024 09:07". That is 16 characters,
  // well within the buffer, and snprintf would cut a longer text rather than overrun.
  const TDateParts d = DecodeDate(time);
  const TTimeParts t = DecodeTime(time);
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d %02d:%02d", d.Day, d.Month, d.Year, t.Hour, t.Minute);
  return text;
}

// The switch has no default, so a compiler can warn when a new archive type lacks its text. The
// return after it serves a number cast to the enum that matches no enumerator.
const char* SourceTypeKey(TArchiveType type) {
  switch (type) {
  case TArchiveType::atNone: return "LSourceTypeUnknown";
  case TArchiveType::atDatabase: return "LSourceTypeData";
  case TArchiveType::atSettings: return "LSourceTypeSettings";
  }
  return "LSourceTypeUnknown";
}

} // namespace

// Works from its arguments alone and keeps nothing, so it has to be called again whenever the
// destination, the copy type or the source changes.
TBackupControls ControlsFor(std::string_view destination, TArchiveType copyType, const TArchiveInfo& source) {
  TBackupControls controls;
  // The same trimmed test as in MakeCopy: a destination of blanks only leaves the button disabled.
  controls.BackupEnabled = !TrimControl(destination).empty();
  controls.CompressEnabled = copyType == TArchiveType::atDatabase;
  // A time of 0 means that none is known and shows as question marks; it does not stop the
  // restore, which depends on the source's type alone.
  controls.ArchiveDateTime =
      GTL_LngStr(kBackupSection, "ArchiveDateTime", source.Time == 0 ? std::string("???") : ShownTime(source.Time));
  controls.SourceType = GTL_LngStr(kBackupSection, SourceTypeKey(source.Type));
  controls.SourceEnabled = source.Type != TArchiveType::atNone;
  return controls;
}

bool TBackupController::MakeCopy(std::string_view destination, TArchiveType type, bool compress) {
  const std::string fileName(TrimControl(destination));
  if (fileName.empty()) return false;
  // The question is asked only when the name is taken, since the second operand is not evaluated
  // otherwise. Declining returns false before anything is written.
  if (PathTaken(fileName) && !FPrompter.Ask(kBackupSection, "OverwritePrompt", {fileName}, /*defaultNo=*/true))
    return false;
  {
    // The inner block ends the wait cursor before the success notice is shown.
    TWaitCursor busy;
    if (type == TArchiveType::atSettings) {
      // The copy is then written from the settings in memory, not from the company's file, so it
      // does not depend on the result of this save.
      tvx::ProgramServices().SaveCompanySettings(/*silent=*/true);
      WriteSettingsCopy(tvx::ProgramServices().CompanySettings(), fileName);
    } else {
      WriteDatabaseCopy(Dbstorage::DBStorage(), fileName, compress);
    }
  }
  FPrompter.Information(kBackupSection, "CreatedSuccessfully", {fileName});
  return true;
}

bool TBackupController::ChooseSource(const std::string& fileName) {
  TArchiveInfo info;
  try {
    TWaitCursor busy;
    info = ExamineArchive(Dbstorage::DBStorage(), fileName);
  } catch (const ECorruptedStorage&) {
    FPrompter.Error(kBackupSection, "ErrorInvalidArchive", {fileName});
    return false;
  }
  // Assigned only once the examination has succeeded, so the file name and its details change
  // together or not at all.
  FSourceFile = fileName;
  FSource = info;
  return true;
}

// The type found by ChooseSource picks the branch, but the bytes are read from disk again here.
// The first switch asks, reads and restores; the second turns the result into a message.
void TBackupController::Restore(const TRestoreEvents& events) {
  if (TrimControl(FSourceFile).empty()) return;
  TRestoreResult result = TRestoreResult::InvalidArchive;
  const char* restored = nullptr;
  std::string rescue;                 // what the restore replaced, kept
  std::vector<std::string> defaulted; // the settings' sections the archive did not hold whole
  switch (FSource.Type) {
  case TArchiveType::atNone: return;
  case TArchiveType::atDatabase: {
    if (!FPrompter.Ask(kBackupSection, "DataRestoreWarning")) return;
    TWaitCursor busy;
    const TFileBytes bytes = ReadWholeFileBytes(FSourceFile);
    try {
      result = RestoreDatabase(bytes.View(), tvx::ProgramServices(), &rescue);
    } catch (const EStorageTooLarge& e) {
      FPrompter.Error(kBackupSection, "ErrorArchiveTooManyLines", {FSourceFile, std::to_string(e.Limit())});
      return;
    }
    restored = "DataRestoredSuccessfully";
    break;
  }
  case TArchiveType::atSettings: {
    if (!FPrompter.Ask(kBackupSection, "SettingsRestoreWarning")) return;
    TWaitCursor busy;
    // Left empty only by a file over the limit, which becomes TooLarge below; other read errors
    // leave the method as exceptions.
    std::optional<std::string> bytes;
    try {
      bytes = ReadWholeFile(FSourceFile, kSettingsFileLimit);
    } catch (const EFileTooLarge&) {
      // Refused before it is read, as the restore refuses such bytes.
    }
    result =
        bytes ? RestoreSettings(*bytes, events, tvx::ProgramServices(), &rescue, &defaulted) : TRestoreResult::TooLarge;
    restored = "SettingsRestoredSuccessfully";
    break;
  }
  }
  switch (result) {
  case TRestoreResult::Restored:
    // Only a settings restore fills this list, so a database restore goes straight to the plain
    // notice. The warning replaces that notice and names the rescue copy as well.
    if (!defaulted.empty()) {
      FPrompter.Warning(kBackupSection, "SettingsRestoredWithDefaults", {tvx::SettingsSectionList(defaulted), rescue});
      return;
    }
    FPrompter.Information(kBackupSection, restored, {rescue});
    return;
  case TRestoreResult::InvalidArchive: FPrompter.Error(kBackupSection, "ErrorInvalidArchive", {FSourceFile}); return;
  case TRestoreResult::TooLarge:
    // The shift turns bytes into whole mebibytes: 3145728 >> 20 is 3, and any remainder is
    // dropped.
    FPrompter.Error(kBackupSection, "ErrorSettingsArchiveTooLarge", {std::to_string(kSettingsFileLimit >> 20)});
    return;
  case TRestoreResult::NotWritten: // the saver told the user
  case TRestoreResult::NotKept: return;
  }
}

} // namespace tvx::backup
