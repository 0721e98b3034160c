// The company data folders: single-company mode (the company's files in the program folder) and
// multi-company mode (one folder "001", "002", ... per company with its "info" file), the list file
// "multistorage.info" and the copying of a company's files between folders.
//
// On this platform the program folder and the companies folder are both the data root
// (DataDirectory()): the single-company files and "multistorage.info" lie in it, and the company
// folders are its sub-folders. Folders are made for the user only (0700), files 0600.
#pragma once

#include "core/objects/common_container.h"

#include <cstdint>
#include <string>
#include <vector>

class TMultiStorage;

// One company folder under the companies folder.
class TMultiStorageItem {
public:
  explicit TMultiStorageItem(TMultiStorage* owner, std::string folder = std::string());
  TMultiStorageItem(const TMultiStorageItem&) = delete;
  TMultiStorageItem& operator=(const TMultiStorageItem&) = delete;

  // Copies the owner's company files that exist in `source` into `destination` and sets up the
  // company sub-folders there (an existing one is kept under its name, "_" and the date and time
  // "yyyymmdd hhnnss"; a new empty one is made). All files are first copied whole into a staging
  // folder beside (or, when `destination` exists, inside) the destination and then renamed into
  // place, so that a failure leaves the destination as it was. True on success.
  virtual bool CopyFiles(const std::string& source, const std::string& destination);
  // As CopyFiles, but every source file is opened and locked before anything is written, and a
  // file absent from `source` gives an empty file of that name in `destination`.
  virtual bool CopyFilesLocked(const std::string& source, const std::string& destination);
  virtual ~TMultiStorageItem() = default;
  // Select / RemoveItem of the owner with this company; false without an owner. After a
  // successful Remove this object no longer exists.
  virtual bool Select();
  virtual bool Remove();
  // Reads the description from the "info" file (empty when the file or the key is missing);
  // false only when the file cannot be read.
  virtual bool LoadInfo();
  // Writes the "info" file, creating the company folder first when needed; true on success.
  virtual bool SaveInfo();
  // Copies the company files from `folder` into the company's own folder (made when missing).
  virtual bool ImportFrom(const std::string& folder);
  virtual bool ImportFromProgramFolder();
  // Copies the company's files from its folder into the program folder.
  virtual bool ExportToProgramFolder();

  TMultiStorage* Owner() const { return FOwner; }
  const std::string& Folder() const { return FFolder; }
  // The company's folder: the owner's companies folder, the folder name and "/"; the folder name
  // and "/" without an owner.
  std::string Directory() const;
  const std::string& CompanyDescription() const { return FCompanyDescription; }
  void SetCompanyDescription(std::string description) { FCompanyDescription = std::move(description); }

protected:
  bool DoCopy(const std::string& source, const std::string& destination, bool locked);

  TMultiStorage* FOwner;
  std::string FFolder;
  std::string FCompanyDescription;
};

class TMultiStorage {
public:
  static constexpr std::uint8_t kModeNone = 0;
  static constexpr std::uint8_t kModeSingle = 1;
  static constexpr std::uint8_t kModeMulti = 2;

  TMultiStorage();
  TMultiStorage(const TMultiStorage&) = delete;
  TMultiStorage& operator=(const TMultiStorage&) = delete;

  // The folder of the current company's files with a trailing "/": the program folder in
  // single-company mode, the selected company's folder in multi-company mode; empty when there
  // is none (multi-company mode without a selected company, or before Load).
  virtual std::string CurrentDataFolder() const;
  // 1 for 1, 2 for 2, 0 otherwise.
  virtual int ModeToInt(std::uint8_t mode) const;
  virtual std::uint8_t IntToMode(int value) const;
  // The company at index (0 <= index < GetCount()).
  virtual TMultiStorageItem* GetItem(std::uint32_t index) const;
  virtual std::uint32_t GetCount() const;
  virtual ~TMultiStorage() = default;
  // True, and the company becomes the selected one, when it is in the list.
  virtual bool Select(TMultiStorageItem* item);
  // Rebuilds the list from the company folders (sorted by name). The selected company stays
  // selected when its folder is found again, otherwise none is.
  virtual void Scan();
  // Scans and reads the list file. A missing, empty or unreadable list file, no company, or a
  // "Mode" other than 1 or 2 give single-company mode. A "SelectedItem" naming no company
  // selects the first one.
  virtual void Load();
  virtual void SetSingleMode();
  // Writes the list file whole or not at all ("Mode", and "SelectedItem" when a company is
  // selected), after every company's "info" file when withDescriptions; true on success.
  virtual bool SaveInfo(bool withDescriptions);
  // Appends and returns a new company with an empty description and the smallest folder name
  // "001".."999" that no company uses and that names no existing entry of the companies folder.
  // Its folder is not made here. Raises Exception when every name is taken.
  virtual TMultiStorageItem* CreateItem();
  // Deletes the company's "info" file (its folder and other files stay) and takes the company
  // out of the list, freeing it. False when it is not in the list or "info" cannot be deleted.
  virtual bool RemoveItem(TMultiStorageItem* item);
  // The first company whose description (or folder name) equals the text without regard to
  // case; null when there is none.
  virtual TMultiStorageItem* FindByDescription(const std::string& description) const;
  virtual TMultiStorageItem* FindByFolder(const std::string& folder) const;

  // Sets the folders and file lists the program uses for its data root (program folder and
  // companies folder are both `dataRoot`, which is made when missing). Load is not called.
  void Initialize(const std::string& dataRoot);

  const std::string& InfoFile() const { return FInfoFile; }
  void SetInfoFile(std::string path) { FInfoFile = std::move(path); }
  // Folders are kept with a trailing "/".
  const std::string& ProgramFolder() const { return FProgramFolder; }
  void SetProgramFolder(const std::string& folder);
  const std::string& CompaniesFolder() const { return FCompaniesFolder; }
  void SetCompaniesFolder(const std::string& folder);
  std::uint8_t Mode() const { return FMode; }
  void SetMode(std::uint8_t mode) { FMode = mode; }
  TMultiStorageItem* Selected() const { return FSelected; }
  // The names of a company's files, and of its sub-folders, handled when a company is copied.
  std::vector<std::string>& Files() { return FFiles; }
  const std::vector<std::string>& Files() const { return FFiles; }
  std::vector<std::string>& Folders() { return FFolders; }
  const std::vector<std::string>& Folders() const { return FFolders; }

protected:
  std::string FInfoFile;
  std::string FProgramFolder;
  std::string FCompaniesFolder;
  CommonContainer<TMultiStorageItem> FItems;
  std::uint8_t FMode = kModeNone;
  TMultiStorageItem* FSelected = nullptr;
  std::vector<std::string> FFiles;
  std::vector<std::string> FFolders;
};

// The program's one company-folders object, made on the first call.
TMultiStorage& MultiStorage();
// Frees the object; the next MultiStorage() makes a new one (for tests).
void ResetMultiStorage();
