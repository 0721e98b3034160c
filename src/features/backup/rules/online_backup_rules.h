// What the online backup window shows and allows, without Qt: the enabling of its controls from
// the login and the selection, the texts and state image of an archive's row, the subfolder filter,
// the sort order and the progress of a transfer.
#pragma once

#include "features/backup/rules/online_backup.h"

#include <cstdint>
#include <string>

namespace tvx::backup {

// The language section of the window and its messages.
inline constexpr const char* kOnlineBackupSection = "ONLINEBACKUPWND";

// The list's columns in their order.
enum class TOnlineBackupColumn : int32_t {
  obcApplication = 0,
  obcCreated = 1,
  obcSize = 2,
  obcType = 3,
  obcDescription = 4
};
inline constexpr int kOnlineBackupColumnCount = 5;

struct TOnlineBackupControls {
  // The caption "OnlineBackupWndConnected", LDirectory's use, SBDisconnect in place of SBConnect;
  // the frame, LDirectory, DirectoryListing and LSubDirs enabled; ADisconnect, AStoreData,
  // AStoreSettings and AList enabled.
  bool LoggedIn = false;
  bool ResetPasswordShown = false; // SBResetPassword in place of SBCreatePassword
  bool Connect = false;            // AConnect, ARemindPassword
  bool OneSelected = false;        // ARetrieve, ARestore, ADescription
  bool AnySelected = false;        // ADelete, ALock, AUnlock
  bool CreatePassword = false;     // ACreatePassword
  bool ResetPassword = false;      // AResetPassword
};
TOnlineBackupControls OnlineBackupControlsFor(bool loggedIn, bool hasPassword, int selected);

// The enabled state of an action by its name for those controls ("AHelp" always).
bool ActionEnabled(const TOnlineBackupControls& controls, const std::string& action);

// The size as whole kilobytes and "K": bytes / 1024 rounded half away from zero to two decimals,
// then cut; a non-zero size that gives 0 shows "1K".
std::string SizeText(int32_t bytes);
// 2 x protected + not a database.
int StateImageOf(const TRemoteArchive& archive);
// The language key of the file type's text; empty for an unknown type ("???").
const char* FileTypeKey(int32_t fileType);

// Whether the archive is listed under the chosen subfolder (none, or the top folder: all).
bool IsArchiveShown(const TRemoteArchive& archive, const TSubfolder* chosen, const TSubfolder* root);

// The percentage of a transfer: done x 100 / total, cut; 100 for a total of 0.
int TransferPercent(int64_t done, int64_t total);

} // namespace tvx::backup
