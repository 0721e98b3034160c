// Fuzz target: the text decoders (UTF-8, code pages, entities, form encoding, Base64).
#include "core/textconv/base64.h"
#include "core/textconv/codepage.h"
#include "core/textconv/entities.h"
#include "core/textconv/form_encoding.h"
#include "core/textconv/utf.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Feeds the same bytes to one decoder after another and drops the results, so a run fails only by
// a crash, a sanitizer report or an exception that gets out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  (void)tvx::textconv::SanitizeUtf8(bytes);
  (void)tvx::textconv::Utf8ToUtf16(bytes);
  (void)tvx::textconv::DecodeEntities(bytes);
  (void)tvx::textconv::FormDecode(bytes);
  (void)tvx::textconv::Base64Decode(bytes);
  (void)tvx::textconv::FindEncodingInText(bytes);
  // ConversionError is an accepted outcome of this call alone.
  try {
    (void)tvx::textconv::ToUtf8(bytes, tvx::textconv::EncodingFromCodePage(1250));
  } catch (const tvx::textconv::ConversionError&) {
  }
  return 0;
}
