// Backup archives: the two file forms (a database copy is the storage stream, optionally a
// one-entry ZIP archive; a settings copy is the settings INI file with "CreationDateTime" in
// "HEAD"), what a chosen file is taken for, and the restore core that replaces the store or the
// settings from an archive's bytes, all or nothing, and writes the company's file before it
// reports success. The local and the online backup share them.
#pragma once

#include "core/basics/date_time.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TMySettings;

namespace Dbstorage {
class TDBStorageCore;
} // namespace Dbstorage

namespace tvx {
class IProgramServices;
} // namespace tvx

namespace tvx::backup {

// The type of an archive; the numbers are those the backup windows and the online service use.
enum class TArchiveType : int32_t { atNone = 0, atDatabase = 1, atSettings = 2 };

constexpr int32_t ToNumber(TArchiveType type) { return static_cast<int32_t>(type); }

// The settings when the name's extension is exactly ".ini" (lower case), else the database.
TArchiveType ArchiveTypeOf(std::string_view fileName);

// The file name's extension with its dot: ".bck" or ".ini".
const char* ArchiveExtension(TArchiveType type);

// The name with ".<extension>" added when its last part has no extension (as a save dialog adds
// its default extension to a name typed without one).
std::string WithDefaultExtension(std::string fileName, std::string_view extension);

// The destination suggested for a new copy: the folder of `destination` (trimmed; with its closing
// "/"), or `outsideFolder` (the user's documents folder) when it names none or lies in
// `companyFolder`, so that the copy is not kept in the folder it is a copy of (`companyFolder`
// itself only without an outside folder), then the product name made safe for a file name,
// the type's word in the GUI language between " - " and " - " (ArchiveTitle), `now` as
// "yyyymmdd hhnn" and the type's extension.
// When a file (or anything else) already has that name, " (2)", " (3)", ... comes before the
// extension: the first name that none has.
// The archive's file name without folder and extension: the product name made safe for a file
// name, " - ", the type's word in the GUI language ("baza danych", "ustawienia"; [BACKUPWND]
// "ArchiveNameDatabase", "ArchiveNameSettings") made safe too, " - " and `stamp`.
std::string ArchiveTitle(TArchiveType type, const std::string& stamp);

std::string SuggestDestination(std::string_view destination, TArchiveType type, const std::string& companyFolder,
                               const std::string& outsideFolder, TDateTime now);

// True when something (a file, a folder, a dangling link) has the name.
bool PathTaken(const std::string& path);

// The folder part of a path with its closing "/"; empty when it has none.
std::string FolderOf(std::string_view path);

// --- making copies (each file written whole or not at all, for the user only)
// The whole store from memory, as one storage stream; a one-entry ZIP archive when compressed.
void WriteDatabaseCopy(Dbstorage::TDBStorageCore& storage, const std::string& fileName, bool compress);
// The settings as their INI file, with "CreationDateTime" in "HEAD"; the e-mail password is not in
// it (it lives in the secret store).
void WriteSettingsCopy(TMySettings& settings, const std::string& fileName);

// --- examining a chosen file
struct TArchiveInfo {
  TArchiveType Type = TArchiveType::atNone;
  TDateTime Time = 0; // when the archive was made; 0 when the file tells no time
};
// The type by the name; a database archive's save time from its header (ECorruptedStorage for a
// damaged one), a settings file's "CreationDateTime" (0 when it has none or it does not read).
// EFileError when the file cannot be read.
TArchiveInfo ExamineArchive(Dbstorage::TDBStorageCore& storage, const std::string& fileName);
// The value of the first line named "CreationDateTime" in a settings file's bytes, as a date-time;
// 0 when there is none or it is not "yyyy-mm-dd hh:nn:ss".
TDateTime SettingsCreationTime(std::string_view bytes);

// --- the restore core
// Called right before the settings are replaced, and right after.
struct TRestoreEvents {
  std::function<void()> Before;
  std::function<void()> After;
};

enum class TRestoreResult : uint8_t {
  Restored,       // replaced and written to the company's file
  InvalidArchive, // not an archive of the type: nothing changed
  TooLarge,       // larger than any archive of the type the program writes: nothing changed
  NotWritten,     // replaced in memory, but the company's file could not be written (the services
                  // told the user)
  NotKept,        // nothing changed: the rescue copy of what it would replace could not be written
                  // (the user was told)
};

// Before a restore replaces the company's store or settings, what it replaces is kept in the
// company's folder as a rescue copy (RescueFileName of the storage file or the settings file:
// "zk.dat_bck", "zk.ini_bck", a number added when the name is taken), written whole from memory
// (so with every change saved so far) in the form the restore takes back. Without an open company
// (no folder) nothing is kept. `rescueCopy`, when given, gets the copy's name (empty when none was
// made); the copy is removed again when the archive turns out not to be one of its type.

// The store replaced by the archive (a storage stream, zipped or not, or an old backup archive);
// on a damaged one nothing changes. One that holds more than the program reads raises
// EStorageTooLarge, and nothing changes either. Then the whole storage file is written and its journal
// removed, and the open list windows run their selects again.
TRestoreResult RestoreDatabase(std::string_view bytes, tvx::IProgramServices& services,
                               std::string* rescueCopy = nullptr);
// The settings made anew with their defaults and loaded from the archive, between the events;
// bytes that are not the program's settings, or more than kSettingsFileLimit of them (TooLarge),
// change nothing and call no event. Then the settings
// file is written and the open list windows refreshed. Keys missing from a real settings file
// keep their defaults: `defaulted`, when given, gets the sections of the settings file (in the
// order the settings write them) with a key the archive lacks, empty when it holds them all.
TRestoreResult RestoreSettings(std::string_view bytes, const TRestoreEvents& events, tvx::IProgramServices& services,
                               std::string* rescueCopy = nullptr, std::vector<std::string>* defaulted = nullptr);

} // namespace tvx::backup
