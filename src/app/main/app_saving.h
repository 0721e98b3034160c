// Keeping the company's settings file and storage file in step with memory, the automatic backup
// written at closing, and the copy of a document's customer or product into its dictionary.
#pragma once

#include <string>

class TBasicDataObject;

// The list and sales-register print formats and the PDF opening switch are held by their windows
// while the program runs: pushed from the settings when they are loaded (and after a company
// switch), the two formats pulled back before the settings are saved.
void PushPrintParameters();
void PullPrintParameters();

// Looks at the company's settings file before anything of the start reads or writes it (the
// language question, a window's place): a file that cannot be read, or that is damaged, is held as
// found (nothing writes it) until LoadSettings has told the user. LoadSettings examines the file
// itself when this was not called first.
void ExamineSettingsFile();
// True when the file examined is one the program may not read (its mode or owner bars it).
bool SettingsFileBarred();
// Each answers whether to go on; see the messages in app_saving.cpp.
bool LoadSettings();
// Tells the user that the company's settings are gone when the settings file LoadSettings found
// was missing or held none of the settings (empty, blanks, the windows' places alone): the start
// calls it once the company's store was read and holds the company's data, before anything writes
// the file, so that the defaults the program runs on are not taken for the company's own settings.
// True when it told.
bool TellLostSettings();
bool SaveSettings(bool silent);
// The settings file written while the program goes on (a settings window's OK, a restore): true
// only when it was written, so that a change is announced only once it is on disk; a failure is
// told as a warning unless silent (the program keeps the settings and writes them at closing).
bool WriteSettingsFile(bool silent);
// Writes the windows' places into the settings file, nothing else of the settings, silently (not
// over a settings file the start refused); false when not written.
bool WriteWindowPlaces();

// Loads the current company's storage file into the store and replays the journal a stop left
// beside it (then folded into the file). A missing file leaves the store as it is; a damaged one
// raises as TDBStorageCore::LoadFromFile does, the store unchanged. The start-up and every switch
// of company load the data file through this.
void LoadDataFile();
// Save the store's changes since the last save, durably (appended to the storage file's journal;
// the whole file when there is none yet or the changes are large); the store's own writes stay on
// the calling thread, and a failure is reported as each describes.
bool SaveDataFile(bool silent);
bool SaveDataFileOrFail();
// Write the whole storage file and remove its journal, so that the folder holds the file alone:
// at closing (with its question), and before another company is opened or a copy restored over
// the file (a warning unless silent; false on failure).
bool SaveDataFileOnExit();
bool SaveWholeDataFile(bool silent);
bool Autobackup(bool silent);
// Closes the list windows, then saves settings, data and backup; false keeps the program open.
bool CloseApplicationData();

// The backup file name of the moment: "autobackup yyyy-mm-dd hh.nn.bck".
std::string AutobackupFileName(double now);

// Opens the help page in the desktop's viewer; an error box when it is missing or cannot be opened.
void OpenHelpFile(const std::string& fullFileName);

// Stores a copy of the object in the server's dictionary; the object itself is not changed.
void AutoSaveToDictionary(const TBasicDataObject& object, bool add);

// The storage file may not be replaced while its rescue copy does not exist: the start-up sets
// this when the copy of an unreadable storage file failed, so that the next save does not destroy
// the only copy of the old data. The savers then fail with a message naming both files.
void RequireRescueCopy(const std::string& dataFile, const std::string& rescueFile);
void ClearRescueCopyRequirement();
// Why the company's files may not be written now (empty when they may): this copy holds the lock
// of another company folder than the current one, or (replacing the storage file) the rescue copy
// above is missing.
std::string SavingRefusal(bool replacingDataFile);
