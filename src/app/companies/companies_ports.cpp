// The company manager's ports.
#include "app/companies/companies_ports.h"

namespace tvx::companies {

namespace {

TOnlineBackupSession& Session() {
  static TOnlineBackupSession session;
  return session;
}

} // namespace

void SetOnlineBackupSession(TOnlineBackupSession session) { Session() = std::move(session); }

const TOnlineBackupSession& OnlineBackupSession() { return Session(); }

} // namespace tvx::companies
