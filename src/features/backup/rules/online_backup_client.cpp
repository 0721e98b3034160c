// The online backup service's client.
#include "features/backup/rules/online_backup_client.h"

#include "core/base/locale_conv.h"
#include "core/base/md5.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/ascii_text.h"
#include "core/rates/rates_http.h"
#include "core/storage/zip_stream.h"
#include "core/textconv/base64.h"
#include "features/backup/rules/online_backup_rules.h"

#include <cstring>
#include <utility>

namespace tvx::backup {

namespace F = OnlineBackupFields;

namespace {

using Network::InvalidAnswer;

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

// A failure of the connection to the service's `server`, in the program's words.
std::string ConnectionText(const char* key, const std::string& server) {
  return GTL_LngStr(kOnlineBackupSection, key, server);
}

// A limit as the message names it: in whole MB from 1 MB on, in KB below.
std::string LimitText(std::size_t bytes) {
  return bytes >= (std::size_t{1} << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes >> 10) + " KB";
}

[[noreturn]] void RaiseTooLarge(const TAnswerLimits& limits) {
  throw EConnectError(GTL_LngStr(kOnlineBackupSection, "ErrorServiceAnswerTooLarge", LimitText(limits.MaxBytes)));
}

// A password as typed, trimmed of blanks and control characters.
std::string TrimmedPassword(const std::string& typed) { return std::string(TrimControl(typed)); }

} // namespace

std::string ToText(TOnlineBackupAction action) { return std::to_string(static_cast<int32_t>(action)); }

void WipeSecret(std::string& secret) {
  volatile char* bytes = secret.data();
  for (std::size_t i = 0; i < secret.size(); ++i) bytes[i] = 0;
  secret.clear();
}

TAnswerLimits AnswerLimitsOf(std::string_view action) {
  const int32_t code = StrToIntSafe(action); // untyped: the request's own action
  switch (static_cast<TOnlineBackupAction>(code)) {
  case TOnlineBackupAction::obaList: return kListingAnswerLimits;
  case TOnlineBackupAction::obaRetrieve: return kArchiveAnswerLimits;
  case TOnlineBackupAction::obaStore: {
    // Its answer is short; its request carries the archive.
    TAnswerLimits store = kShortAnswerLimits;
    store.Transfer = true;
    return store;
  }
  default: return kShortAnswerLimits;
  }
}

void RaiseOutOfMemory() { throw EConnectError(ConnectionText("ErrorServiceOutOfMemory")); }

TServiceAnswer ReadServiceAnswer(std::string body, const TAnswerLimits& limits) {
  if (Dbstorage::IsZipStream(body)) {
    try {
      Dbstorage::UnzipStream(body, limits.MaxBytes);
    } catch (const Dbstorage::EZipTooLarge&) {
      RaiseTooLarge(limits);
    } catch (const Dbstorage::EZipStreamError&) {
      InvalidAnswer();
    }
  }
  if (body.size() > limits.MaxBytes) RaiseTooLarge(limits);

  // One pass over the lines as SplitLines cuts them (at CR, LF or CR LF), counted as they come:
  // where the last one begins, the first four, and whether a break other than CR LF comes before
  // the last one. No line is copied.
  const std::string_view all(body);
  std::size_t count = 0;
  std::size_t lastStart = 0, lastEnd = 0;
  std::size_t loneBreakEnd = 0; // just after the last break that is not CR LF; 0 when none
  std::string_view first[4];
  const auto take = [&](std::size_t from, std::size_t to) {
    if (count < 4) first[count] = all.substr(from, to - from);
    lastStart = from;
    lastEnd = to;
    if (++count > limits.MaxLines) InvalidAnswer();
  };
  std::size_t start = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const char c = all[i];
    if (c != '\r' && c != '\n') continue;
    take(start, i);
    if (c == '\r' && i + 1 < all.size() && all[i + 1] == '\n')
      ++i;
    else
      loneBreakEnd = i + 1;
    start = i + 1;
  }
  if (start < all.size()) take(start, all.size());
  if (count < 2 || TrimControl(all).empty()) InvalidAnswer();
  const std::string_view check = TrimControl(all.substr(lastStart, lastEnd - lastStart));

  // The lines before the check value, each ended by CR LF: the body's own bytes when every break
  // among them is one, else the lines joined anew.
  const bool joined = loneBreakEnd != 0 && loneBreakEnd <= lastStart;
  std::string text;
  if (joined) {
    text.reserve(lastStart + lastStart / 2);
    for (std::size_t i = 0; i < lastStart; ++i) {
      const char c = all[i];
      if (c != '\r' && c != '\n') {
        text += c;
        continue;
      }
      text += "\r\n";
      if (c == '\r' && i + 1 < lastStart && all[i + 1] == '\n') ++i;
    }
  }
  const std::string_view lines = joined ? std::string_view(text) : all.substr(0, lastStart);
  if (!SameAsciiText(Md5Hex(TrimControl(lines)), check)) InvalidAnswer();
  TServiceAnswer answer;
  if (count == 4 && first[0] == "FAIL") {
    answer.Failed = true;
    answer.Code = StrToIntSafe(first[1]); // untyped: the service's answer
    answer.Message = first[2];
    return answer;
  }
  if (joined) {
    answer.Text = std::move(text);
  } else {
    body.resize(lastStart);
    answer.Text = std::move(body);
  }
  return answer;
}

void TOnlineBackupClient::SendRequest(std::string& output, const Network::TRequest* request) {
  Post(output, request ? *request : FRequest, /*mayLogInAgain=*/true);
}

std::string TOnlineBackupClient::SendForText(const Network::TRequest* request) {
  std::string text;
  SendRequest(text, request);
  if (text.size() >= 2) text.resize(text.size() - 2);
  return text;
}

void TOnlineBackupClient::Post(std::string& output, const Network::TRequest& request, bool mayLogInAgain) {
  output.clear();
  TServiceAnswer answer = TellingMemoryFailure([&] { return Exchange(request); });
  if (answer.Failed) {
    FLastError = answer.Code;
    if (IsSessionLost(answer.Code) && mayLogInAgain) {
      Login();
      Post(output, request, /*mayLogInAgain=*/false);
      return;
    }
    throw EDatabaseError(answer.Message);
  }
  output = std::move(answer.Text);
}

TServiceAnswer TOnlineBackupClient::Exchange(const Network::TRequest& request) {
  // The session travels on a copy, so that the caller's request stays as it was given.
  Network::TRequest sent(request);
  if (!FSessionId.empty()) sent.AddItem(F::kSession, FSessionId);
  std::vector<std::string> lines;
  sent.WriteLines(lines, -1);
  std::vector<std::pair<std::string, std::string>> fields;
  fields.reserve(lines.size());
  std::string action;
  for (std::string& line : lines) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos)
      fields.emplace_back(line, std::string());
    else
      fields.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    if (fields.back().first == F::kAction && action.empty()) action = fields.back().second;
    WipeSecret(line);
  }
  WipeRequest(sent);
  const TAnswerLimits limits = AnswerLimitsOf(action);

  TWaitCursor wait;
  std::string body;
  {
    struct TWipe {
      std::vector<std::pair<std::string, std::string>>& Fields;
      ~TWipe() {
        for (auto& field : Fields) WipeSecret(field.second);
      }
    } wipe{fields};
    tvx::rates::TPostOptions options;
    options.stallTimeout = FReadTimeout;
    options.connectTimeout = FReadTimeout;
    options.deadline = FDeadline;
    options.minimumRate = limits.Transfer ? FMinimumRate : 0;
    options.maxBytes = limits.MaxBytes;
    options.trustedCertificate = FTrustedCertificate;
    options.progress = FOnWork;
    // The HTTP client's own texts are for the log, not for the user: each failure is told in the
    // program's words, naming the service's server; an exception of the progress event keeps its
    // message.
    const std::string server = tvx::rates::ServerOf(FServiceURL);
    try {
      body = tvx::rates::PostForm(FServiceURL, fields, options);
    } catch (const ERatesTimeout&) {
      throw EConnectError(ConnectionText("ErrorServiceTimeout", server));
    } catch (const ERatesUnreachable&) {
      throw EConnectError(ConnectionText("ErrorServiceUnreachable", server));
    } catch (const ERatesTooLarge&) {
      RaiseTooLarge(limits);
    } catch (const ERatesHttpStatus& refused) {
      // The service answered, refusing: its status named, with what the user can check.
      const bool forbidden = refused.Status() == 401 || refused.Status() == 403;
      throw EConnectError(GTL_LngStr(kOnlineBackupSection, forbidden ? "ErrorServiceForbidden" : "ErrorServiceStatus",
                                     GTL_StrArgsA(server, std::to_string(refused.Status())), 2));
    } catch (const ERatesError&) {
      throw EConnectError(ConnectionText("ErrorServiceConnection", server));
    } catch (const EConnectError&) {
      throw;
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& e) {
      throw EConnectError(e.what());
    }
  }
  return ReadServiceAnswer(std::move(body), limits);
}

int TOnlineBackupClient::ParseLoginAnswer(const std::vector<std::string>& lines) {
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
      FHasPassword = StrToIntSafe(value) != 0; // untyped: the service's answer
    } else if (name == F::kMaxFileCount) {
      FMaxFileCount = StrToIntSafe(value); // untyped: the service's answer
    } else if (name == F::kInformationLink) {
      FInformationLink = value;
    } else if (name == F::kUserMessage) {
      const std::optional<std::string> decoded = tvx::textconv::Base64Decode(value);
      if (decoded) FUserMessage = decoded->substr(0, std::min(decoded->size(), std::strlen(decoded->c_str())));
    }
  }
  return static_cast<int>(lines.size());
}

void TOnlineBackupClient::Login() {
  TellingMemoryFailure([this] { LoginAsked(); });
}

void TOnlineBackupClient::LoginAsked() {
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
    Network::TRequest first = loginRequest(nullptr);
    lines = send(first);
  } catch (const EDatabaseError&) {
    if (!passwordNeeded()) throw;
    std::optional<std::string> typed = FPasswordPrompt ? FPasswordPrompt() : std::nullopt;
    // Without a prompt the service's own refusal stands; the user's Cancel is no failure.
    if (!FPasswordPrompt) throw;
    if (!typed) throw ELoginCancelled(LoginFailedText());
    for (;;) {
      std::string password = TrimmedPassword(*typed);
      WipeSecret(*typed);
      Network::TRequest again = loginRequest(&password);
      WipeSecret(password);
      try {
        lines = send(again);
        break;
      } catch (const EDatabaseError& wrong) {
        if (!passwordNeeded()) throw;
        if (FShowError) FShowError(wrong.what());
        typed = FPasswordPrompt ? FPasswordPrompt() : std::nullopt;
        if (!typed) throw ELoginCancelled(LoginFailedText());
      }
    }
  }
  ParseLoginAnswer(lines);
}

std::string LoginFailedText() { return tvx::LanguageText("ERRORS", "ErrorOnlineBackupLogin"); }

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
  FSessionId.clear();
}

void TOnlineBackupClient::SendPasswordChange(TOnlineBackupAction action, const std::string& password,
                                             const std::string& email) {
  FRequest.Clear();
  FRequest.AddItem(F::kAction, ToText(action));
  FRequest.AddItem(F::kPassword, password);
  FRequest.AddItem(F::kEmail, email);
  std::vector<std::string> lines;
  try {
    TellingMemoryFailure([&] { SendForLines(lines, nullptr); });
  } catch (...) {
    WipeRequest(FRequest);
    throw;
  }
  WipeRequest(FRequest);
  TellingMemoryFailure([&] { ParseLoginAnswer(lines); });
}

void TOnlineBackupClient::CreatePassword(const std::string& password, const std::string& email) {
  SendPasswordChange(TOnlineBackupAction::obaCreatePassword, password, email);
}

void TOnlineBackupClient::ResetPassword(const std::string& password, const std::string& email) {
  SendPasswordChange(TOnlineBackupAction::obaChangePassword, password, email);
}

TOnlineBackupClient& OnlineBackupClient() {
  static TOnlineBackupClient client;
  return client;
}

} // namespace tvx::backup
