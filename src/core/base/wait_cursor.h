// The hourglass scope object: the busy cursor for the lifetime of an operation that may take long.
#pragma once

#include "core/basics/port_registry.h"

#include <cstdint>
#include <functional>

using TCursor = std::int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crHourGlass = -11;

// How the windows read and set the screen cursor, the port under kCursorHooksPort (the kit provides
// it); without hooks (the core alone) nothing is shown.
struct TCursorHooks {
  std::function<TCursor()> Get;
  std::function<void(TCursor)> Set;
};
inline constexpr tvx::TPortKey<TCursorHooks> kCursorHooksPort{"CursorHooks"};

// Remembers the screen cursor and shows the hourglass; the destructor puts the remembered one back,
// so nested objects restore in reverse order.
class TWaitCursor {
public:
  TWaitCursor();
  virtual ~TWaitCursor();
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

private:
  TCursor FOldCursor = crDefault;
};
