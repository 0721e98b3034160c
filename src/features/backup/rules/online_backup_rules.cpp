// The online backup window's rules.
#include "features/backup/rules/online_backup_rules.h"

#include <cmath>
#include <cstring>

namespace tvx::backup {

// Turns plain values into what the window shows, keeping no state between calls.
// OnlineBackupControlsFor reduces login, password and selection to flags, and ActionEnabled looks
// an action's name up in a table that points at one of those flags. All flags but
// ResetPasswordShown and Connect need the login, so a selection left over after logging out
// enables nothing. The other functions take one archive, file type or transfer each.
TOnlineBackupControls OnlineBackupControlsFor(bool loggedIn, bool hasPassword, int selected) {
  TOnlineBackupControls c;
  c.LoggedIn = loggedIn;
  c.ResetPasswordShown = hasPassword;
  c.Connect = !loggedIn;
  c.OneSelected = loggedIn && selected == 1;
  c.AnySelected = loggedIn && selected >= 1;
  c.CreatePassword = loggedIn && !hasPassword;
  c.ResetPassword = loggedIn && hasPassword;
  return c;
}

bool ActionEnabled(const TOnlineBackupControls& c, const std::string& action) {
  struct TRule {
    const char* Action;
    bool TOnlineBackupControls::*Field;
  };
  // A new action needs a row here: a name without one, other than "AHelp", counts as disabled.
  static const TRule rules[] = {
      {"AConnect", &TOnlineBackupControls::Connect},
      {"ARemindPassword", &TOnlineBackupControls::Connect},
      {"ADisconnect", &TOnlineBackupControls::LoggedIn},
      {"AStoreData", &TOnlineBackupControls::LoggedIn},
      {"AStoreSettings", &TOnlineBackupControls::LoggedIn},
      {"AList", &TOnlineBackupControls::LoggedIn},
      {"ARetrieve", &TOnlineBackupControls::OneSelected},
      {"ARestore", &TOnlineBackupControls::OneSelected},
      {"ADescription", &TOnlineBackupControls::OneSelected},
      {"ADelete", &TOnlineBackupControls::AnySelected},
      {"ALock", &TOnlineBackupControls::AnySelected},
      {"AUnlock", &TOnlineBackupControls::AnySelected},
      {"ACreatePassword", &TOnlineBackupControls::CreatePassword},
      {"AResetPassword", &TOnlineBackupControls::ResetPassword},
  };
  for (const TRule& rule : rules)
    if (action == rule.Action) return c.*rule.Field;
  return action == "AHelp";
}

std::string SizeText(int32_t bytes) {
  // 2042 bytes round to 1.99 and show "1K"; 2043 round to 2.00 and show "2K".
  const double kilobytes = std::round(static_cast<double>(bytes) / 1024.0 * 100.0) / 100.0;
  int64_t whole = static_cast<int64_t>(std::trunc(kilobytes));
  if (whole == 0 && bytes != 0) whole = 1;
  return std::to_string(whole) + "K";
}

int StateImageOf(const TRemoteArchive& archive) {
  // A locked archive that is no database gives 2 + 1 = 3, an unlocked database 0.
  return 2 * (archive.FLocked ? 1 : 0) +
         (archive.FFileType != static_cast<int32_t>(TRemoteFileType::rftDatabase) ? 1 : 0);
}

const char* FileTypeKey(int32_t fileType) {
  switch (fileType) {
  case 1: return "FileTypeData";
  case 2: return "FileTypeSettings";
  case 3: return "FileTypeCustom";
  default: return "";
  }
}

bool IsArchiveShown(const TRemoteArchive& archive, const TSubfolder* chosen, const TSubfolder* root) {
  // The top folder is known by its address, so `root` and `chosen` must point into the same set of
  // objects.
  if (!chosen || chosen == root) return true;
  return archive.FFolder == chosen->FId;
}

int TransferPercent(int64_t done, int64_t total) {
  if (total <= 0) return 100;
  // 199 of 200 gives 99: 100 is not reached before `done` equals `total`.
  return static_cast<int>(done * 100 / total);
}

} // namespace tvx::backup
