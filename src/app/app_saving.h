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

// Each answers whether to go on; see the messages in app_saving.cpp.
bool LoadSettings();
bool SaveSettings(bool silent);
bool SaveDataFile(bool silent);
bool SaveDataFileOnExit();
bool SaveDataFileOrFail();
bool Autobackup(bool silent);
// Closes the list windows, then saves settings, data and backup; false keeps the program open.
bool CloseApplicationData();

// The backup file name of the moment: "autobackup yyyy-mm-dd hh.nn.bck".
std::string AutobackupFileName(double now);

// Opens the help page in the desktop's viewer; an error box when it is missing or cannot be opened.
void OpenHelpFile(const std::string& fullFileName);

// Stores a copy of the object in the server's dictionary; the object itself is not changed.
void AutoSaveToDictionary(const TBasicDataObject& object, bool add);

// Makes every stored change of a window write the storage file.
void InstallStoreChangedSaving();

// The storage file may not be replaced while its rescue copy does not exist: the start-up sets
// this when the copy of an unreadable storage file failed, so that the next save does not destroy
// the only copy of the old data. The savers then fail with a message naming both files.
void RequireRescueCopy(const std::string& dataFile, const std::string& rescueFile);
void ClearRescueCopyRequirement();
// Why the company's files may not be written now (empty when they may): this copy holds the lock
// of another company folder than the current one, or (replacing the storage file) the rescue copy
// above is missing.
std::string SavingRefusal(bool replacingDataFile);
