// The company manager's ports.
#include "app/companies/companies_ports.h"

namespace tvx::companies {

// Looks the port up on each call, falling back to a static session with both functions unset.
const TOnlineBackupSession& OnlineBackupSession() {
  static const TOnlineBackupSession none;
  const TOnlineBackupSession* provided = tvx::Ports().Find(kOnlineBackupSessionPort);
  return provided ? *provided : none;
}

} // namespace tvx::companies
