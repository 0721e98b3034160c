// The application object that keeps the event loop alive when an event handler throws.
#include "ui/kit/guarded_application.h"

#include "core/base/text_lookup.h"
#include "ui/kit/message_boxes.h"

#include <cstdio>
#include <exception>
#include <string>

namespace tvx::kit {

namespace {

bool ShowingEscapedError = false;

void ReportEscaped(std::string text) {
  if (text.empty()) text = GTL_LngStrW("ERRORS", "ErrorUnexpected");
  if (text.empty()) text = "An unexpected error occurred."; // no language loaded yet
  std::fprintf(stderr, "error in an event handler: %s\n", text.c_str());
  if (ShowingEscapedError) return;
  ShowingEscapedError = true;
  try {
    ErrorMsg(text);
  } catch (...) {
  }
  ShowingEscapedError = false;
}

} // namespace

bool DeliverGuarded(const std::function<bool()>& deliver) {
  try {
    return deliver();
  } catch (const std::exception& e) {
    ReportEscaped(e.what());
  } catch (...) {
    ReportEscaped(std::string());
  }
  return false;
}

bool TGuardedApplication::notify(QObject* receiver, QEvent* event) {
  return DeliverGuarded([&] { return QApplication::notify(receiver, event); });
}

} // namespace tvx::kit
