// What the company manager asks of the layers above it: whether the online backup holds a
// session, and ending it before another company or mode is opened.
#pragma once

#include <functional>

namespace tvx::companies {

struct TOnlineBackupSession {
  // True while the online backup client holds a session; unset: not logged in.
  std::function<bool()> IsLoggedIn;
  // Sends the log-out and forgets the session; unset: nothing to do.
  std::function<void()> Logout;
};

// Until set (and after an empty one), not logged in.
void SetOnlineBackupSession(TOnlineBackupSession session);
const TOnlineBackupSession& OnlineBackupSession();

} // namespace tvx::companies
