// What the company manager asks of the layers above it, a port of the program's registry: whether
// the online backup holds a session, and ending it before another company or mode is opened.
#pragma once

#include "core/basics/port_registry.h"

#include <functional>

namespace tvx::companies {

struct TOnlineBackupSession {
  // True while the online backup client holds a session; unset: not logged in.
  std::function<bool()> IsLoggedIn;
  // Sends the log-out and forgets the session; unset: nothing to do.
  std::function<void()> Logout;
};

inline constexpr tvx::TPortKey<TOnlineBackupSession> kOnlineBackupSessionPort{"OnlineBackupSession"};
// The session provided; until then, not logged in.
const TOnlineBackupSession& OnlineBackupSession();

} // namespace tvx::companies
