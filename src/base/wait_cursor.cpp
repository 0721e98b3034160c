// The hourglass scope object.
#include "base/wait_cursor.h"

#include <utility>

namespace {

TCursorHooks& Hooks() {
  static TCursorHooks hooks;
  return hooks;
}

} // namespace

void SetCursorHooks(TCursorHooks hooks) { Hooks() = std::move(hooks); }

TWaitCursor::TWaitCursor() {
  const TCursorHooks& hooks = Hooks();
  if (hooks.Get) FOldCursor = hooks.Get();
  if (hooks.Set) hooks.Set(crHourGlass);
}

// Nested objects unwind in reverse: the inner one puts back the hourglass it found, the outer one
// the cursor from before both.
TWaitCursor::~TWaitCursor() {
  const TCursorHooks& hooks = Hooks();
  if (hooks.Set) hooks.Set(FOldCursor);
}
