// The online backup service's client.
#include "features/backup/windows/online_backup_client.h"

#include "core/base/locale_conv.h"
#include "core/base/md5.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/ascii_text.h"
#include "core/rates/rates_http.h"
#include "core/storage/zip_stream.h"
#include "core/textconv/base64.h"
#include "features/backup/windows/online_backup_rules.h"

#include <cstring>
#include <utility>

namespace tvx::backup {

namespace F = OnlineBackupFields;

namespace {

using Network::InvalidAnswer;

// Every line gets a line break, the last one too: "a" and "b" give "a\r\nb\r\n", and no lines give
// an empty text. ReadServiceAnswer trims the joined text before hashing it, so the closing break
// does not count in the check value.
std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// Post uses this to decide on a new login, and Logout to treat a refused logout as done.
bool IsSessionLost(int32_t code) {
  return code == static_cast<int32_t>(TOnlineBackupError::obeNotLoggedIn) ||
         code == static_cast<int32_t>(TOnlineBackupError::obeSessionExpired);
}

// Wipes the values of a request that carried a password, then empties it.
void WipeRequest(Network::TRequest& request) {
  for (std::uint32_t i = 0; i < request.Count(); ++i) WipeSecret(request.ItemAt(i)->FValue);
  request.Clear();
}

std::string ConnectionText(const char* key) { return GTL_LngStr(kOnlineBackupSection, key); }

// A password as typed, trimmed of blanks and control characters.
std::string TrimmedPassword(const std::string& typed) { return std::string(TrimControl(typed)); }

} // namespace

std::string ToText(TOnlineBackupAction action) { return std::to_string(static_cast<int32_t>(action)); }

void WipeSecret(std::string& secret) {
  // The writes go through a volatile pointer because plain writes to a string that is cleared
  // right after could be optimised away. The bytes must be zeroed before clear(), which only
  // resets the length.
  volatile char* bytes = secret.data();
  for (std::size_t i = 0; i < secret.size(); ++i) bytes[i] = 0;
  secret.clear();
}

TServiceAnswer ReadServiceAnswer(std::string body) {
  // A zipped answer is unpacked in place, up to kMaxServiceAnswer; from here on both kinds of
  // answer are read the same way.
  if (Dbstorage::IsZipStream(body)) {
    try {
      Dbstorage::UnzipStream(body, kMaxServiceAnswer);
    } catch (const Dbstorage::EZipStreamError&) {
      InvalidAnswer();
    }
  }
  std::vector<std::string> lines;
  Network::SplitLines(body, lines);
  // back() and pop_back() below need a line to work on, and one line alone would be a check value
  // with nothing to check.
  if (lines.size() < 2 || TrimControl(body).empty()) InvalidAnswer();
  const std::string check(TrimControl(lines.back()));
  lines.pop_back();
  // The last line is the MD5 of the lines before it, joined with "\r\n" and trimmed. Both sides
  // are put in lower case, so the service may write the hex digits either way.
  if (LowerAscii(Md5Hex(TrimControl(JoinLines(lines)))) != LowerAscii(check)) InvalidAnswer();
  TServiceAnswer answer;
  // The check line is already gone, so a failure is exactly three lines: "FAIL", the code and the
  // message. Other answers go to the caller as plain lines.
  if (lines.size() == 3 && lines[0] == "FAIL") {
    answer.Failed = true;
    answer.Code = StrToIntSafe(lines[1]);
    answer.Message = lines[2];
    return answer;
  }
  answer.Lines = std::move(lines);
  return answer;
}

void TOnlineBackupClient::SendRequest(std::string& output, const Network::TRequest* request) {
  // Without a request of its own the caller sends FRequest, which it must have filled before.
  Post(output, request ? *request : FRequest, /*mayLogInAgain=*/true);
}

void TOnlineBackupClient::Post(std::string& output, const Network::TRequest& request, bool mayLogInAgain) {
  output.clear();
  // The session travels on a copy, so that the caller's request stays as it was given.
  Network::TRequest sent(request);
  // The session is added at each sending and not by the callers. A request repeated after a new
  // login therefore carries the new id.
  if (!FSessionId.empty()) sent.AddItem(F::kSession, FSessionId);
  std::vector<std::string> lines;
  sent.WriteLines(lines, -1);
  std::vector<std::pair<std::string, std::string>> fields;
  fields.reserve(lines.size());
  for (std::string& line : lines) {
    // Only the first "=" separates name and value, so "a=b=c" becomes "a" and "b=c", and Base64
    // padding at the end of a value survives.
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
      fields.emplace_back(line, std::string());
    else
      fields.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    WipeSecret(line);
  }
  WipeRequest(sent);

  TWaitCursor wait;
  std::string body;
  {
    // The destructor clears the field values however the block is left, by a finished post or by
    // one of the exceptions below. The fields may hold a password.
    struct TWipe {
      std::vector<std::pair<std::string, std::string>>& Fields;
      ~TWipe() {
        for (auto& field : Fields) WipeSecret(field.second);
      }
    } wipe{fields};
    tvx::rates::TPostOptions options;
    // One setting serves both as the limit for connecting and for a silent connection; the
    // deadline for the whole exchange is separate.
    options.stallTimeout = FReadTimeout;
    options.connectTimeout = FReadTimeout;
    options.deadline = FDeadline;
    options.minimumRate = FMinimumRate;
    options.maxBytes = FMaxAnswer;
    options.trustedCertificate = FTrustedCertificate;
    options.progress = FOnWork;
    // The HTTP client's own texts are for the log, not for the user: each failure is told in the
    // program's words; an exception of the progress event keeps its message.
    try {
      body = tvx::rates::PostForm(FServiceURL, fields, options);
    } catch (const ERatesTimeout&) {
      throw EConnectError(ConnectionText("ErrorServiceTimeout"));
    } catch (const ERatesUnreachable&) {
      throw EConnectError(ConnectionText("ErrorServiceUnreachable"));
    } catch (const ERatesTooLarge&) {
      // The limit is told in whole megabytes: 10485760 >> 20 gives 10.
      throw EConnectError(
          GTL_LngStr(kOnlineBackupSection, "ErrorServiceAnswerTooLarge", std::to_string(FMaxAnswer >> 20)));
    } catch (const ERatesError&) {
      throw EConnectError(ConnectionText("ErrorServiceConnection"));
    } catch (const EConnectError&) {
      // Without this handler the next one would catch the exception and wrap it again.
      throw;
    } catch (const std::exception& e) {
      throw EConnectError(e.what());
    }
  }

  TServiceAnswer answer = ReadServiceAnswer(std::move(body));
  if (answer.Failed) {
    // Set before anything is thrown, because Login and Logout read FLastError in their handlers to
    // learn why the service refused.
    FLastError = answer.Code;
    // The repeat is sent with mayLogInAgain false, so a session lost twice in a row ends in an
    // exception instead of an endless round of logins. If Login itself throws, the request is not
    // repeated.
    if (IsSessionLost(answer.Code) && mayLogInAgain) {
      Login();
      Post(output, request, /*mayLogInAgain=*/false);
      return;
    }
    throw EDatabaseError(answer.Message);
  }
  output = JoinLines(answer.Lines);
}

int TOnlineBackupClient::ParseLoginAnswer(const std::vector<std::string>& lines) {
  // All five values are reset first, so a field the answer leaves out does not keep its value from
  // an earlier login. If a name comes twice, the last one counts.
  FSessionId.clear();
  FHasPassword = false;
  FMaxFileCount = 0;
  FInformationLink.clear();
  FUserMessage.clear();
  for (const std::string& line : lines) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string_view name = std::string_view(line).substr(0, equals);
    const std::string value = line.substr(equals + 1);
    if (name == F::kSessionId) {
      FSessionId = value;
    } else if (name == F::kHasPassword) {
      FHasPassword = StrToIntSafe(value) != 0;
    } else if (name == F::kMaxFileCount) {
      FMaxFileCount = StrToIntSafe(value);
    } else if (name == F::kInformationLink) {
      FInformationLink = value;
    } else if (name == F::kUserMessage) {
      const std::optional<std::string> decoded = tvx::textconv::Base64Decode(value);
      // The message ends at its first zero byte: five bytes "ab", zero, "cd" give "ab". Text that
      // is not valid Base64 leaves the message empty.
      if (decoded) FUserMessage = decoded->substr(0, std::min(decoded->size(), std::strlen(decoded->c_str())));
    }
  }
  // Counts all lines of the answer, including those without "=" or with an unknown name.
  return static_cast<int>(lines.size());
}

void TOnlineBackupClient::Login() {
  // Builds the login request. A null password stands for the first try, which sends an empty one;
  // the position of the password field differs between the two forms.
  auto loginRequest = [this](const std::string* password) {
    Network::TRequest request;
    request.AddItem(F::kAction, ToText(TOnlineBackupAction::obaLogin));
    request.AddItem(F::kLogin, FLogin);
    if (!password) {
      request.AddItem(F::kPassword, "");
      request.AddItem(F::kClientVersion, FClientVersion);
    } else {
      request.AddItem(F::kClientVersion, FClientVersion);
      request.AddItem(F::kPassword, *password);
    }
    request.AddItem(F::kClientLanguage, std::to_string(FLanguage));
    return request;
  };
  // A login never logs in again by itself: a "FAIL" 1 or 2 to it ends it with the service's text.
  auto send = [this](Network::TRequest& request) {
    std::string output;
    try {
      Post(output, request, /*mayLogInAgain=*/false);
    } catch (...) {
      // Post wipes only its own copy, so the request built here is wiped on both ways out.
      WipeRequest(request);
      throw;
    }
    WipeRequest(request);
    std::vector<std::string> lines;
    Network::SplitLines(output, lines);
    return lines;
  };
  auto passwordNeeded = [this] { return FLastError == static_cast<int32_t>(TOnlineBackupError::obePasswordNeeded); };

  std::vector<std::string> lines;
  try {
    // The first try goes without a password. Only if the service answers that one is needed is the
    // user asked.
    Network::TRequest first = loginRequest(nullptr);
    lines = send(first);
  } catch (const EDatabaseError&) {
    if (!passwordNeeded()) throw;
    std::optional<std::string> typed = FPasswordPrompt ? FPasswordPrompt() : std::nullopt;
    // No prompt set, or the first prompt cancelled, rethrows the service's own refusal. Cancelling
    // after a wrong password ends in ELoginCancelled instead.
    if (!typed) throw;
    for (;;) {
      std::string password = TrimmedPassword(*typed);
      // The password passes from the typed text to the trimmed copy to the request, and each
      // holder is wiped as soon as the next one has it.
      WipeSecret(*typed);
      Network::TRequest again = loginRequest(&password);
      WipeSecret(password);
      try {
        lines = send(again);
        break;
      } catch (const EDatabaseError& wrong) {
        // Only another demand for the password keeps the loop going; any other refusal leaves
        // Login.
        if (!passwordNeeded()) throw;
        if (FShowError) FShowError(wrong.what());
        typed = FPasswordPrompt ? FPasswordPrompt() : std::nullopt;
        if (!typed) throw ELoginCancelled(std::string(kLoginFailedText));
      }
    }
  }
  ParseLoginAnswer(lines);
}

void TOnlineBackupClient::Logout() {
  Network::TRequest request;
  request.AddItem(F::kAction, ToText(TOnlineBackupAction::obaLogout));
  std::string output;
  // Logging in again only to log out would ask for the password: a session the service no longer
  // knows is as good as ended.
  try {
    Post(output, request, /*mayLogInAgain=*/false);
  } catch (const EDatabaseError&) {
    if (!IsSessionLost(FLastError)) throw;
  }
  // Reached after a successful logout or a lost session. Any other failure has thrown before, and
  // the session id is kept.
  FSessionId.clear();
}

void TOnlineBackupClient::SendPasswordChange(TOnlineBackupAction action, const std::string& password,
                                             const std::string& email) {
  // The request is built in FRequest, which stays whole while a lost session is renewed, since
  // Login works with requests of its own. It is wiped after success and after failure alike.
  FRequest.Clear();
  FRequest.AddItem(F::kAction, ToText(action));
  FRequest.AddItem(F::kPassword, password);
  FRequest.AddItem(F::kEmail, email);
  std::vector<std::string> lines;
  try {
    SendForLines(lines, nullptr);
  } catch (...) {
    WipeRequest(FRequest);
    throw;
  }
  WipeRequest(FRequest);
  // The answer is read like that of a login, so it replaces the session id, the password flag and
  // the message; what it leaves out becomes empty.
  ParseLoginAnswer(lines);
}

void TOnlineBackupClient::CreatePassword(const std::string& password, const std::string& email) {
  SendPasswordChange(TOnlineBackupAction::obaCreatePassword, password, email);
}

void TOnlineBackupClient::ResetPassword(const std::string& password, const std::string& email) {
  SendPasswordChange(TOnlineBackupAction::obaChangePassword, password, email);
}

TOnlineBackupClient& OnlineBackupClient() {
  // Built at the first call and then shared, so all callers work with the same session and
  // settings.
  static TOnlineBackupClient client;
  return client;
}

} // namespace tvx::backup
