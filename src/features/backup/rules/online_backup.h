// TOnlineBackup: the model of the user's online backup account: what identifies the program and
// the account to the service, the remote folder as last listed (archives and subfolders), every
// operation of the service, the restore of a retrieved archive through the restore core, and the
// rule an access password meets.
#pragma once

#include "core/basics/date_time.h"
#include "core/objects/common_container.h"
#include "features/backup/rules/backup_archive.h"
#include "features/backup/rules/online_backup_client.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _xmlNode xmlNode;

namespace tvx::backup {

// The file types of stored archives.
enum class TRemoteFileType : int32_t { rftDatabase = 1, rftSettings = 2, rftCustom = 3 };

class TSubfolder {
public:
  virtual ~TSubfolder() = default;
  // From a "subfolder" element; false when one of its attributes is missing.
  virtual bool ReadXml(const xmlNode& node);

  int32_t FId = 0;
  std::string FName;
  int32_t FParent = 0; // negative for the account's top folder
};

class TRemoteFolderStructure {
public:
  TRemoteFolderStructure() { FSubfolders.SetOwnsObjects(true); }
  virtual ~TRemoteFolderStructure() = default;
  virtual uint32_t Count() const { return FSubfolders.Count(); }
  virtual TSubfolder* Subfolder(uint32_t index) const { return FSubfolders.At(index); }
  // The first subfolder whose parent is negative; null when there is none.
  virtual TSubfolder* Root() const;
  // Replaces the subfolders by those of a "structure" element (incomplete ones skipped).
  virtual void ReadXml(const xmlNode& node);

private:
  CommonContainer<TSubfolder> FSubfolders;
};

class TRemoteArchive {
public:
  virtual ~TRemoteArchive() = default;
  // From an "item" element; raises EDatabaseError when a required attribute is missing.
  virtual void ReadXml(const xmlNode& node);

  std::string FAppName;
  std::string FName;
  std::string FAppCode;
  int32_t FFileType = static_cast<int32_t>(TRemoteFileType::rftDatabase);
  TDateTime FCreationTime = 0;
  int32_t FSize = 0;
  int32_t FTransferSize = 0;
  std::string FDescription;
  bool FLocked = false;
  int32_t FFolder = 0;
};

class TRemoteFolder {
public:
  TRemoteFolder() { FArchives.SetOwnsObjects(true); }
  virtual ~TRemoteFolder() = default;
  // Fills the folder from the answer of the listing (a parsed "remotefolder" root).
  virtual void ReadXml(const xmlNode& root);
  virtual uint32_t Count() const { return FArchives.Count(); }
  virtual TRemoteArchive* Archive(uint32_t index) const { return FArchives.At(index); }
  // Takes the archive out of the list and destroys it.
  virtual void Remove(TRemoteArchive* archive) { FArchives.Remove(archive); }
  TRemoteFolderStructure& Structure() { return FStructure; }
  const TRemoteFolderStructure& Structure() const { return FStructure; }

private:
  CommonContainer<TRemoteArchive> FArchives;
  TRemoteFolderStructure FStructure;
};

// Parses an XML answer of the service: no entities, no DTD, nothing from the network, large text
// nodes allowed. The root's name is compared exactly, or without regard to case. Raises
// EDatabaseError "Nieprawidłowa odpowiedź serwera." for a text that does not parse or another root.
class TServiceXml {
public:
  TServiceXml(std::string_view text, std::string_view rootName, bool anyCase);
  ~TServiceXml();
  TServiceXml(const TServiceXml&) = delete;
  TServiceXml& operator=(const TServiceXml&) = delete;
  const xmlNode& Root() const { return *FRoot; }

private:
  void* FDocument = nullptr;
  xmlNode* FRoot = nullptr;
};

// The archive data of a retrieve answer ("archive" with "contents" elements, the last one's text
// Base64); empty when it has no "contents". EDatabaseError for an unusable answer.
std::string ReadArchiveAnswer(std::string_view text);
// The message of a password reset answer ("remindpassword" with "message" elements).
std::string ReadRemindPasswordAnswer(std::string_view text);
// The check value of a store: the sum of the bytes sampled at evenly spaced offsets, modulo 255.
int32_t ArchiveCheckValue(std::string_view data);
// An access password's rule: at least 8 characters of printable ASCII without blanks, the grave
// accent and the tilde, with a lower-case letter, an upper-case letter and a digit.
bool IsStrongBackupPassword(std::string_view password);

class TOnlineBackup {
public:
  using TArchiveEvent = std::function<void(TOnlineBackup& sender, TRemoteArchive& archive)>;
  using TRetrievedEvent =
      std::function<void(TOnlineBackup& sender, TRemoteArchive& archive, const std::string& data, bool& proceed)>;

  TOnlineBackup() = default;
  virtual ~TOnlineBackup() = default;
  TOnlineBackup(const TOnlineBackup&) = delete;
  TOnlineBackup& operator=(const TOnlineBackup&) = delete;

  virtual TRemoteFolder& RemoteFolder() { return FRemoteFolder; }
  virtual bool IsLoggedIn() const { return Client().IsLoggedIn(); }
  virtual bool HasPassword() const { return Client().HasPassword(); }
  virtual int32_t MaxFileCount() const { return Client().MaxFileCount(); }
  virtual std::string InformationLink() const { return Client().InformationLink(); }
  virtual std::string UserMessage() const { return Client().UserMessage(); }
  virtual void StoreArchive(const std::string& data, const std::string& fileType);

  virtual void Login();
  virtual void Logout();
  virtual void ListRemoteFolder();
  virtual void StoreData();
  virtual void StoreSettings();
  // True when the retrieve ran to its end, false when FOnArchiveRetrieved stopped it. A database
  // or settings archive that cannot be restored raises ECorruptedStorage, nothing changed.
  virtual bool RetrieveArchive(TRemoteArchive& archive);
  virtual void DeleteArchive(TRemoteArchive* archive) { DeleteArchives(&archive, 1); }
  virtual void DeleteArchives(TRemoteArchive* const* archives, int count);
  virtual void LockArchive(TRemoteArchive* archive) { LockArchives(&archive, 1); }
  virtual void UnlockArchive(TRemoteArchive* archive) { UnlockArchives(&archive, 1); }
  virtual void LockArchives(TRemoteArchive* const* archives, int count);
  virtual void UnlockArchives(TRemoteArchive* const* archives, int count);
  virtual void SetArchiveDescription(TRemoteArchive& archive, const std::string& description);
  virtual void CreatePassword(const std::string& password, const std::string& email);
  virtual void ResetPassword(const std::string& password, const std::string& email);
  virtual std::string RemindPassword();

  // How the last restore ended (Restored, or NotWritten when the company's file was not written).
  TRestoreResult LastRestore() const { return FLastRestore; }
  // Where the last restore kept what it replaced (empty when it kept nothing).
  const std::string& LastRescueCopy() const { return FLastRescueCopy; }
  int64_t RetrieveSize() const { return FRetrieveSize; }
  int64_t StoreSize() const { return FStoreSize; }
  // The client the model sends through (the program's one by default; tests give their own).
  TOnlineBackupClient& Client() const { return FClient ? *FClient : OnlineBackupClient(); }
  void SetClient(TOnlineBackupClient* client) { FClient = client; }

  std::string FServiceURL;
  std::string FLogin;
  std::string FClientVersion;
  int32_t FLanguage = -1;
  TRetrievedEvent FOnArchiveRetrieved;
  TArchiveEvent FOnBeforeRestore;
  TArchiveEvent FOnAfterRestore;
  TOnlineBackupClient::TWorkEvent FOnWork;

private:
  void CopySettingsToClient();
  void SendNames(TOnlineBackupAction action, TRemoteArchive* const* archives, int count);

  TRemoteFolder FRemoteFolder;
  TOnlineBackupClient* FClient = nullptr;
  int64_t FRetrieveSize = 0;
  int64_t FStoreSize = 0;
  TRestoreResult FLastRestore = TRestoreResult::Restored;
  std::string FLastRescueCopy;
};

// The program's one model.
TOnlineBackup& OnlineBackup();

// The endpoint's address for the address of the settings: a base address ("https://host") with
// the endpoint's path added, or the endpoint's whole address ("https://host/programs/onlinebackup/
// server.php") as it is; empty when the address is empty or not https.
std::string OnlineBackupEndpoint(std::string_view serviceAddress);

} // namespace tvx::backup
