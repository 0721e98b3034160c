// The error codes of the request server (keys of the language section "DBSERVER") and
// EServerError, the one exception that carries such a code from the store and the server's
// handlers to the FAIL answer. The codes are sent in answers; they never change.
#pragma once

#include "core/basics/exceptions.h"

#include <cstdint>
#include <string>
#include <string_view>

// Each code with its language key; the key is the code's name. Code 26 has no key.
#define TVX_SERVER_ERRORS(X)                                                                                           \
  X(ERROR_USER_NOT_LOGGED, 1)                                                                                          \
  X(ERROR_SESSION_EXPIRED, 2)                                                                                          \
  X(ERROR_AUTH_FAILED, 3)                                                                                              \
  X(ERROR_DBSERVER_DOWN, 4)                                                                                            \
  X(ERROR_DBQUERY_FAILED, 5)                                                                                           \
  X(ERROR_OBJECT_IN_USE, 6)                                                                                            \
  X(ERROR_INVALID_REQUEST, 7)                                                                                          \
  X(ERROR_ALREADY_LOGGED, 8)                                                                                           \
  X(ERROR_NO_PRIVILEGES, 9)                                                                                            \
  X(ERROR_EMPTY_QUERY_RESULT, 10)                                                                                      \
  X(ERROR_UNKNOWN_COLUMN_IN_QUERY, 11)                                                                                 \
  X(ERROR_UNKNOWN_OBJECT_TYPE, 12)                                                                                     \
  X(ERROR_UNKNOWN_ACTION_TYPE, 13)                                                                                     \
  X(ERROR_OBJECT_DOESNT_EXIST, 14)                                                                                     \
  X(ERROR_OPERATION_FORBIDDEN, 15)                                                                                     \
  X(ERROR_INCOMPATIBLE_CLIENT, 16)                                                                                     \
  X(ERROR_UNDERPRIVILEGED_LOGIN, 17)                                                                                   \
  X(ERROR_LOGIN_ALREADY_EXISTS, 18)                                                                                    \
  X(ERROR_USER_SELF_DELETION, 19)                                                                                      \
  X(ERROR_USER_SELF_REVOCATION, 20)                                                                                    \
  X(ERROR_USER_SELF_DEACTIVATION, 21)                                                                                  \
  X(ERROR_QUERY_DOESNT_EXIST, 22)                                                                                      \
  X(ERROR_DUPLICATED_OBJECT, 23)                                                                                       \
  X(ERROR_CSV_LACKS_REQUIRED_COLUMNS, 24)                                                                              \
  X(ERROR_CSV_INVALID_COLUMN_COUNT, 25)                                                                                \
  X(ERROR_CSV_TO_MANY_IMPORT_LINES, 27)                                                                                \
  X(ERROR_INVALID_QUERY_PARAMS, 28)                                                                                    \
  X(ERROR_USER_PASSWORD_EXPIRED, 29)                                                                                   \
  X(ERROR_MISFORMATTED_USER_PASSWORD, 30)                                                                              \
  X(ERROR_NEW_PASSWORD_SAME_AS_PREVIOUS, 31)                                                                           \
  X(ERROR_USER_DOES_NOT_EXIST, 32)                                                                                     \
  X(ERROR_EMAIL_SENDING_FAILED, 33)                                                                                    \
  X(ERROR_OPERATION_NOT_SUPPORTED, 34)                                                                                 \
  X(ERROR_INVALID_REQUEST_PARAM, 35)                                                                                   \
  X(ERROR_GENERAL_CATASTROPHICAL_ERROR, 36)                                                                            \
  X(ERROR_UNINITIALIZED_ACCESS_RIGHTS, 37)                                                                             \
  X(ERROR_SIGNATURE_ALREADY_EXISTS, 38)                                                                                \
  X(ERROR_SESSION_DOES_NOT_EXIST, 39)                                                                                  \
  X(ERROR_SELF_ADMIN_LOGOUT, 40)                                                                                       \
  X(ERROR_USER_PASSWORD_DIFFER, 41)                                                                                    \
  X(ERROR_USER_PASSWORD_EMPTY, 42)                                                                                     \
  X(ERROR_USER_LOGIN_EMPTY, 43)                                                                                        \
  X(ERROR_MISFORMATTED_USER_LOGIN, 44)                                                                                 \
  X(ERROR_MISFORMATTED_USER_SIGNATURE, 45)                                                                             \
  X(ERROR_CSV_VALUE_TOO_LONG, 46)

enum TServerErrorCode : uint32_t {
#define TVX_SERVER_ERROR_ENUMERATOR(name, code) name = code,
  TVX_SERVER_ERRORS(TVX_SERVER_ERROR_ENUMERATOR)
#undef TVX_SERVER_ERROR_ENUMERATOR
};

// The highest code with a language key.
inline constexpr uint32_t kLastServerErrorCode = ERROR_CSV_VALUE_TOO_LONG;

// The language key of a code 1..46 (empty for 26 and for codes outside).
std::string_view ServerErrorKey(uint32_t code);

// A failure of a store operation or of a request handler, answered as FAIL with its code. The
// message is the code's language key (or "server error <code>" for a code without one).
class EServerError : public Exception {
public:
  explicit EServerError(TServerErrorCode code);
  // A failure whose answer gives `text` (the code's text with its details filled in) in place of
  // the code's own text.
  EServerError(TServerErrorCode code, std::string text);
  TServerErrorCode Code() const noexcept { return FCode; }
  const std::string& Text() const noexcept { return FText; }

private:
  TServerErrorCode FCode;
  std::string FText;
};

// The text of an answer of the server that cannot be read, in the GUI language (Polish while no
// language is loaded).
std::string InvalidReplyText();
