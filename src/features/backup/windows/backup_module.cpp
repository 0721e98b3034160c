// The local and online backup's feature module.
#include "features/backup/windows/backup_module.h"

#include "features/backup/rules/online_backup_client.h"
#include "features/backup/windows/backup_wnd.h"
#include "features/backup/windows/online_backup_dialogs.h"
#include "features/backup/windows/online_backup_wnd.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/window_catalog.h"

#include <QLineEdit>

namespace tvx::backup {

using namespace tvx::kit;

std::optional<std::string> AskAccountPassword() {
  auto* prompt = tvx::kit::CatalogWindowAs<TOnlineBackupPasswordWnd>("TOnlineBackupPasswordWnd");
  if (!prompt) return std::nullopt;
  std::optional<std::string> password;
  if (prompt->ShowModal() == mrOk) password = prompt->GetPassword();
  // The password lives no longer in the edit than in the client.
  prompt->EPassword->clear();
  return password;
}

void Install(tvx::kit::TAppServices& /*services*/) {
  RegisterBackupWindows();
  RegisterOnlineBackupWindows();
  TOnlineBackupClient& client = OnlineBackupClient();
  client.FPasswordPrompt = &AskAccountPassword;
  client.FShowError = [](const std::string& message) { ErrorMsg(message); };
}

} // namespace tvx::backup
