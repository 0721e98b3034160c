// TOnlineBackupClient: the client of the online backup service: HTTPS form posts of numbered
// actions, the checked answers, the session of a login, the password prompt of a login and the
// failures as exceptions. No windows: the prompt and the error box are functions it is given.
#pragma once

#include "core/basics/exceptions.h"
#include "core/network/database_client.h"
#include "core/network/request.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The HTTP exchange failed (no connection, TLS, a time-out, an answer over the limit, an abort from
// the progress event); the message is the program's own, in the GUI language.
TVX_DECLARE_EXCEPTION(EConnectError, Exception)
// The user gave up at the password prompt (Cancel): the window says nothing and stays not connected.
TVX_DECLARE_EXCEPTION(ELoginCancelled, Exception)

namespace tvx::backup {

// The form fields of the service, also the value names of its login answer.
namespace OnlineBackupFields {
inline constexpr const char* kLogin = "obckfld_login";
inline constexpr const char* kPassword = "obckfld_password";
inline constexpr const char* kClientVersion = "obckfld_clientver";
inline constexpr const char* kAction = "obckfld_action";
inline constexpr const char* kFileName = "obckfld_filename";
inline constexpr const char* kControlSum = "obckfld_controlsum";
inline constexpr const char* kArchiveContent = "obckfld_archivecontent";
inline constexpr const char* kArchiveSize = "obckfld_archivesize";
inline constexpr const char* kAppCode = "obckfld_appcode";
inline constexpr const char* kSessionId = "obckfld_sessionid";
inline constexpr const char* kEmail = "obckfld_email";
inline constexpr const char* kHasPassword = "obckfld_haspassword";
inline constexpr const char* kMaxFileCount = "obckfld_maxfilecount";
inline constexpr const char* kInformationLink = "obckfld_informationlink";
inline constexpr const char* kUserMessage = "obckfld_usermessage";
inline constexpr const char* kClientLanguage = "obckfld_clientlang";
inline constexpr const char* kDescription = "obckfld_description";
inline constexpr const char* kFileType = "obckfld_filetype";
// The session field every post carries last while logged in.
inline constexpr const char* kSession = "PHPSESSID";
} // namespace OnlineBackupFields

// The actions of the service, the value of "obckfld_action".
enum class TOnlineBackupAction : int32_t {
  obaLogin = 1,
  obaLogout = 2,
  obaList = 3,
  obaStore = 4,
  obaRetrieve = 5,
  obaDelete = 6,
  obaCreatePassword = 7,
  obaChangePassword = 8,
  obaRemindPassword = 10,
  obaLock = 13,
  obaUnlock = 14,
  obaSetDescription = 15,
};
std::string ToText(TOnlineBackupAction action);

// The codes of the service's failure answers that the client acts on.
enum class TOnlineBackupError : int32_t {
  obeNotLoggedIn = 1,
  obeSessionExpired = 2,
  obePasswordNeeded = 3, // also a wrong password
};

// The endpoint below the service's base address.
inline constexpr std::string_view kOnlineBackupEndpoint = "/programs/onlinebackup/server.php";
// The text of a cancelled prompt after a wrong password, in the GUI language (Polish while no
// language is loaded).
std::string LoginFailedText();

// What the answer to one action may cost: its bytes as received and unzipped, its lines (the check
// value's among them), and whether the exchange moves an archive, whose deadline grows with the
// bytes moved; every other exchange ends within the client's deadline as it stands.
struct TAnswerLimits {
  std::size_t MaxBytes;
  std::size_t MaxLines;
  bool Transfer;
};
// The short answers (a login's, a failure's, the "not read" ones): a few lines, a message of the
// service among them. 64 KB holds many times what they carry, and even a service that trickles
// one at 40 KB/s, naming no length, is refused within two seconds.
inline constexpr TAnswerLimits kShortAnswerLimits{std::size_t{64} << 10, 1000, false};
// A listing: some hundred bytes an archive, one line each at the most, thousands of archives.
inline constexpr TAnswerLimits kListingAnswerLimits{std::size_t{8} << 20, std::size_t{1} << 16, false};
// An archive: its Base64 text, whose lines, when it is broken into lines, hold 64 characters or more.
inline constexpr TAnswerLimits kArchiveAnswerLimits{std::size_t{1} << 30, std::size_t{1} << 25, true};
// The limits of the answer to an action, by the value of its "obckfld_action" (the short
// answers' for an unknown one).
TAnswerLimits AnswerLimitsOf(std::string_view action);

// An answer of the service after its checks: the body lines, or the failure it reports.
struct TServiceAnswer {
  bool Failed = false;
  int32_t Code = 0;
  std::string Message; // the failure's text (UTF-8)
  std::string Text;    // the body lines, each ended by CR LF
};
// Reads a received body: unzipped when it is a one-entry ZIP archive, split into lines, its last
// line the MD5 check value of the lines before it; in memory of about its size. An answer over the
// limits' bytes raises EConnectError (the program's message); one that fails the checks or holds
// more lines than the limits EDatabaseError "Nieprawidłowa odpowiedź serwera.".
TServiceAnswer ReadServiceAnswer(std::string body, const TAnswerLimits& limits = kArchiveAnswerLimits);

// Raises EConnectError with the program's message for an answer that does not fit in memory.
[[noreturn]] void RaiseOutOfMemory();
// Runs a step of an exchange; a lack of memory is told in the program's words.
template <class Step>
decltype(auto) TellingMemoryFailure(Step&& step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    RaiseOutOfMemory();
  }
}

// Overwrites a secret's bytes before its memory is given back.
void WipeSecret(std::string& secret);

class TOnlineBackupClient : public Network::TNetworkClient {
public:
  // The progress of a running post: whether it is sending, and the bytes sent or received.
  using TWorkEvent = std::function<void(bool sending, int64_t bytes)>;
  // Asks for the account password; nullopt when the user cancelled.
  using TPasswordPrompt = std::function<std::optional<std::string>()>;

  TOnlineBackupClient() = default;

  // Posts the request (FRequest when null) and gives the checked answer lines, each ended by CR
  // LF; a "FAIL" 1 or 2 answer logs in once again and repeats the post. Raises EConnectError or
  // EDatabaseError.
  void SendRequest(std::string& output, const Network::TRequest* request) override;
  void Send(std::string& output, const Network::TRequest* request) { SendRequest(output, request); }
  // The answer lines joined by CR LF, without the last CR LF.
  std::string SendForText(const Network::TRequest* request) override;

  // Resets the login state and fills it from a login answer's lines; the number of lines read.
  virtual int ParseLoginAnswer(const std::vector<std::string>& lines);
  // Action 1 with FLogin, FClientVersion and FLanguage, asking for the password when needed.
  virtual void Login();
  // Action 2, then the session forgotten (kept when the post fails).
  virtual void Logout();
  // Actions 7 and 8; their answer replaces the login state.
  virtual void CreatePassword(const std::string& password, const std::string& email);
  virtual void ResetPassword(const std::string& password, const std::string& email);

  bool IsLoggedIn() const { return !FSessionId.empty(); }
  const std::string& SessionId() const { return FSessionId; }
  bool HasPassword() const { return FHasPassword; }
  int32_t MaxFileCount() const { return FMaxFileCount; }
  const std::string& InformationLink() const { return FInformationLink; }
  const std::string& UserMessage() const { return FUserMessage; }

  std::string FServiceURL;
  std::string FClientVersion;
  std::string FLogin;
  TWorkEvent FOnWork;
  int32_t FLanguage = -1;
  // The prompt of a login (the password window) and the error box of a wrong password.
  TPasswordPrompt FPasswordPrompt;
  std::function<void(const std::string& message)> FShowError;
  // No byte for this long ends a post as timed out.
  std::chrono::milliseconds FReadTimeout{30000};
  // Every post ends within this time; an archive's transfer's lengthened by what its bytes take at
  // FMinimumRate (bytes a second): a 100 MB archive may take an hour at the slowest rate, a login
  // never more than this.
  std::chrono::milliseconds FDeadline{120000};
  std::size_t FMinimumRate = 32 * 1024;
  // Tests only: the file of the one certificate trusted instead of the system's.
  std::string FTrustedCertificate;

private:
  void Post(std::string& output, const Network::TRequest& request, bool mayLogInAgain);
  // One post of the request and its answer read within the limits of its action.
  TServiceAnswer Exchange(const Network::TRequest& request);
  // Login's steps: the tries and the password prompt.
  void LoginAsked();
  void SendPasswordChange(TOnlineBackupAction action, const std::string& password, const std::string& email);

  std::string FSessionId;
  std::string FInformationLink;
  bool FHasPassword = false;
  int32_t FMaxFileCount = 0;
  std::string FUserMessage;
};

// The program's one client, made on first use.
TOnlineBackupClient& OnlineBackupClient();

} // namespace tvx::backup
