// The answer of a controller's check: passed, or the control (by its name) that gets the focus
// after the message.
#pragma once

#include <string>

namespace tvx::customers {

struct TCheckResult {
  std::string FocusControl; // empty: the check passed
  bool Passed() const { return FocusControl.empty(); }
};

// The text with the blanks and control characters at both ends removed.
std::string Trimmed(const std::string& text);

} // namespace tvx::customers
