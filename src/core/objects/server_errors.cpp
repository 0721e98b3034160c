// The language keys of the server's error codes and the exception that carries a code.
#include "core/objects/server_errors.h"

#include "core/base/text_lookup.h"

#include <string>

// Maps a code to its language key and builds the message of EServerError from that key. The switch
// is generated from TVX_SERVER_ERRORS, so a code added to that list gets its key here without an
// edit.
std::string_view ServerErrorKey(uint32_t code) {
  switch (code) {
#define TVX_SERVER_ERROR_KEY(name, code)                                                                               \
  case code: return #name;
    // X(ERROR_AUTH_FAILED, 3) becomes case 3 returning "ERROR_AUTH_FAILED", a literal, so the view
    // stays valid. A number listed twice would not compile.
    TVX_SERVER_ERRORS(TVX_SERVER_ERROR_KEY)
#undef TVX_SERVER_ERROR_KEY
  default: return {};
  }
}

namespace {
std::string MessageOf(TServerErrorCode code) {
  const std::string_view key = ServerErrorKey(code);
  return key.empty() ? "server error " + std::to_string(static_cast<uint32_t>(code)) : std::string(key);
}
} // namespace

EServerError::EServerError(TServerErrorCode code) : Exception(MessageOf(code)), FCode(code) {}
EServerError::EServerError(TServerErrorCode code, std::string text)
    : Exception(MessageOf(code)), FCode(code), FText(std::move(text)) {}

std::string InvalidReplyText() { return tvx::LanguageText("ERRORS", "ErrorInvalidServerReply"); }
