// The hourglass scope object.
#include "core/base/wait_cursor.h"

#include <utility>

namespace {

// Shows the hourglass while a TWaitCursor lives: the constructor saves the cursor and the
// destructor sets it back, each looking up the hooks anew and skipping absent ones.
const TCursorHooks& Hooks() {
  static const TCursorHooks none;
  const TCursorHooks* hooks = tvx::Ports().Find(kCursorHooksPort);
  return hooks ? *hooks : none;
}

} // namespace

TWaitCursor::TWaitCursor() {
  const TCursorHooks& hooks = Hooks();
  if (hooks.Get) FOldCursor = hooks.Get();
  if (hooks.Set) hooks.Set(crHourGlass);
}

TWaitCursor::~TWaitCursor() {
  const TCursorHooks& hooks = Hooks();
  if (hooks.Set) hooks.Set(FOldCursor);
}
