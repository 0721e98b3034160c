// Fuzz target: the composer markup of e-mail bodies and its HTML form.
#include "features/mail/rules/email_markup.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view markup(reinterpret_cast<const char*>(data), size);
  (void)tvx::mail::EmailMarkupToHtml(markup, "Arial", 10);
  return 0;
}
