// The wait cursor on the application's override cursor.
#include "ui/kit/wait_cursor_hook.h"

#include "core/base/wait_cursor.h"

#include <QApplication>
#include <QCursor>

namespace tvx::kit {

namespace {

// The one override cursor entry that the hook owns; a box shown meanwhile stacks its own above it.
bool& OwnOverride() {
  static bool own = false;
  return own;
}

Qt::CursorShape ShapeOf(TCursor cursor) { return cursor == crHourGlass ? Qt::WaitCursor : Qt::ArrowCursor; }

} // namespace

void InstallWaitCursorHook() {
  TCursorHooks hooks;
  hooks.Get = [] {
    const QCursor* c = QApplication::overrideCursor();
    return OwnOverride() && c && c->shape() == Qt::WaitCursor ? crHourGlass : crDefault;
  };
  hooks.Set = [](TCursor cursor) {
    if (cursor == crDefault) {
      if (OwnOverride()) QApplication::restoreOverrideCursor();
      OwnOverride() = false;
      return;
    }
    if (OwnOverride())
      QApplication::changeOverrideCursor(ShapeOf(cursor));
    else
      QApplication::setOverrideCursor(ShapeOf(cursor));
    OwnOverride() = true;
  };
  tvx::Ports().Provide(kCursorHooksPort, std::move(hooks));
}

} // namespace tvx::kit
