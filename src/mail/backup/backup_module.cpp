// The local backup's feature module.
#include "mail/backup/backup_module.h"

#include "mail/backup/backup_wnd.h"

namespace tvx::backup {

void Install(tvx::kit::TAppServices& /*services*/) { RegisterBackupWindows(); }

} // namespace tvx::backup
