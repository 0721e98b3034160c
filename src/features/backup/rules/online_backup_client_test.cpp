// The online backup client against the stand-in service over HTTPS: the session field, the
// answers' checks and forms, a lost session's new login, the password prompt, the failures of the
// connection; the answer reader and the login answer without the service.
#include "features/backup/rules/online_backup_client.h"

#include "core/base/md5.h"
#include "core/rates/rates_http.h"
#include "core/storage/zip_stream.h"
#include "core/translation/testing/language_fixture.h"
#include "features/backup/rules/testing/online_backup_service.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

using namespace tvx::backup;
using tvx::backup::testing::FieldOf;
using tvx::backup::testing::TOnlineBackupService;
using tvx::backup::testing::TPostedFields;

namespace {

std::string Checked(const std::string& text) { return text + Md5Hex(std::string(TrimControl(text))) + "\r\n"; }

class OnlineBackupClient : public ::testing::Test {
protected:
  static void SetUpTestSuite() { Service = new TOnlineBackupService; }
  static void TearDownTestSuite() {
    delete Service;
    Service = nullptr;
  }
  void SetUp() override {
    Service->Reset();
    Service->Prepare(Client);
    Client.FLogin = "jan.kowalski";
    Client.FClientVersion = "TVX100";
    Client.FLanguage = 0;
    Client.FPasswordPrompt = [this]() -> std::optional<std::string> {
      ++Prompts;
      if (Typed.empty()) return std::nullopt;
      std::optional<std::string> next = Typed.front();
      Typed.pop_front();
      return next;
    };
    Client.FShowError = [this](const std::string& message) { Errors.push_back(message); };
  }
  // A post of action 3 as the model makes it.
  std::vector<std::string> List() {
    Client.FRequest.Clear();
    Client.FRequest.AddItem(OnlineBackupFields::kAction, "3");
    std::vector<std::string> lines;
    Client.SendForLines(lines, nullptr);
    return lines;
  }
  static std::string Message(const std::function<void()>& work) {
    try {
      work();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "(no failure)";
  }

  static TOnlineBackupService* Service;
  TOnlineBackupClient Client;
  std::deque<std::optional<std::string>> Typed; // the prompt's answers; nullopt: Cancel
  int Prompts = 0;
  std::vector<std::string> Errors;
};

TOnlineBackupService* OnlineBackupClient::Service = nullptr;

TEST_F(OnlineBackupClient, SessionFieldIsLastWhileLoggedInAndAbsentOtherwise) {
  EXPECT_FALSE(Client.IsLoggedIn());
  Client.Login();
  ASSERT_TRUE(Client.IsLoggedIn());
  const std::string session = Client.SessionId();
  EXPECT_EQ(Client.MaxFileCount(), 20);
  EXPECT_FALSE(Client.HasPassword());
  EXPECT_EQ(Client.InformationLink(), "https://example.invalid/onlinebackup");
  List();
  Client.Logout();
  EXPECT_FALSE(Client.IsLoggedIn());
  const std::vector<TPostedFields> posts = Service->Posts();
  ASSERT_EQ(posts.size(), 3u);
  EXPECT_EQ(posts[0], (TPostedFields{{"obckfld_action", "1"},
                                     {"obckfld_login", "jan.kowalski"},
                                     {"obckfld_password", ""},
                                     {"obckfld_clientver", "TVX100"},
                                     {"obckfld_clientlang", "0"}}))
      << "logged out: no session field";
  EXPECT_EQ(posts[1], (TPostedFields{{"obckfld_action", "3"}, {"PHPSESSID", session}}));
  EXPECT_EQ(posts[2], (TPostedFields{{"obckfld_action", "2"}, {"PHPSESSID", session}}));
  EXPECT_EQ(Client.FRequest.Count(), 1u) << "the session travels on a copy of the request";
}

TEST_F(OnlineBackupClient, ALostSessionLogsInOnceAndOnlyTheSecondAnswerReachesTheCaller) {
  Client.Login();
  const std::string first = Client.SessionId();
  Service->Script(R"({"action": 3, "fail": 2, "message": "Sesja wygasła."})");
  const std::vector<std::string> lines = List();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().find("<remotefolder>"), 0u);
  EXPECT_EQ(lines.size(), 2u) << "the failure's lines are not passed on";
  EXPECT_NE(Client.SessionId(), first);
  const std::vector<TPostedFields> posts = Service->Posts();
  ASSERT_EQ(posts.size(), 4u);
  EXPECT_EQ(FieldOf(posts[2], "obckfld_action"), "1");
  EXPECT_EQ(FieldOf(posts[3], "obckfld_action"), "3");
  EXPECT_EQ(posts[3].back().second, Client.SessionId()) << "the repeat carries the new session last";

  // A second lost session in one send is not followed again.
  Service->Script(R"({"action": 3, "fail": 1, "message": "Nie zalogowano."})");
  Service->Script(R"({"action": 3, "fail": 1, "message": "Nadal nie zalogowano."})");
  EXPECT_EQ(Message([this] { List(); }), "Nadal nie zalogowano.");
  // A login answered by a lost session ends with an error.
  Client.Logout();
  Service->Script(R"({"action": 1, "fail": 1, "message": "Logowanie chwilowo niemożliwe."})");
  EXPECT_THROW(Client.Login(), EDatabaseError);
  EXPECT_FALSE(Client.IsLoggedIn());
}

TEST_F(OnlineBackupClient, AnswersAsTheServiceMayShapeThem) {
  Client.Login();
  struct Case {
    const char* What;
    const char* Directive;
    std::vector<std::string> Lines; // the lines the caller gets
    const char* Error;              // or the failure's text
  };
  const Case cases[] = {
      {"a zipped answer is read from its entry",
       R"({"action": 3, "zip": true, "lines": ["a=1", "b=2"]})",
       {"a=1", "b=2"},
       nullptr},
      {"the ZIP signature inside a text is text",
       R"({"action": 3, "lines": ["xPK\u0003\u0004y"]})",
       {"xPK\x03\x04y"},
       nullptr},
      {"an upper-case check value matches", R"({"action": 3, "upper": true, "lines": ["ok"]})", {"ok"}, nullptr},
      {"\"fail\" in lower case passes as three lines",
       R"({"action": 3, "lines": ["fail", "7", "nic"]})",
       {"fail", "7", "nic"},
       nullptr},
      {"FAIL with four lines is no failure",
       R"({"action": 3, "lines": ["FAIL", "7", "a", "b"]})",
       {"FAIL", "7", "a", "b"},
       nullptr},
      {"another failure code gives the service's text",
       R"({"action": 3, "fail": 9, "message": "Konto zablokowane."})",
       {},
       "Konto zablokowane."},
      {"a wrong check value",
       R"({"action": 3, "badsum": true, "lines": ["ok"]})",
       {},
       "Nieprawidłowa odpowiedź serwera."},
      {"garbage", R"({"action": 3, "garbage": true})", {}, "Nieprawidłowa odpowiedź serwera."},
      {"a check value alone", R"({"action": 3, "lines": []})", {}, "Nieprawidłowa odpowiedź serwera."},
  };
  for (const Case& c : cases) {
    Service->Script(c.Directive);
    if (c.Error) {
      EXPECT_EQ(Message([this] { List(); }), c.Error) << c.What;
    } else {
      std::vector<std::string> lines;
      EXPECT_NO_THROW(lines = List()) << c.What;
      EXPECT_EQ(lines, c.Lines) << c.What;
    }
  }
  EXPECT_EQ(Client.FLastError, 9) << "the code of the last failure stays";
}

TEST_F(OnlineBackupClient, ThePasswordPromptOfALogin) {
  Service->Account("jan.kowalski", "Tajne123");
  struct Case {
    const char* What;
    std::vector<std::optional<std::string>> Typed;
    const char* Error; // null: logged in
    int Prompts;
    std::size_t Errors;
  };
  const Case cases[] = {
      {"Cancel at the first prompt", {std::nullopt}, "Logowanie nie powiodło się.", 1, 0},
      {"the password, trimmed", {std::string("  Tajne123 ")}, nullptr, 1, 0},
      {"a wrong password twice and Cancel",
       {std::string("zle1"), std::string("zle2"), std::nullopt},
       "Logowanie nie powiodło się.",
       3,
       2},
      {"a wrong password, then the right one", {std::string("zle"), std::string("Tajne123")}, nullptr, 2, 1},
  };
  for (const Case& c : cases) {
    Service->Reset();
    Service->Account("jan.kowalski", "Tajne123");
    Client.ParseLoginAnswer({}); // forgets the session without a post
    Typed.assign(c.Typed.begin(), c.Typed.end());
    Prompts = 0;
    Errors.clear();
    if (c.Error) {
      EXPECT_EQ(Message([this] { Client.Login(); }), c.Error) << c.What;
      EXPECT_FALSE(Client.IsLoggedIn()) << c.What;
    } else {
      EXPECT_NO_THROW(Client.Login()) << c.What;
      EXPECT_TRUE(Client.IsLoggedIn()) << c.What;
      EXPECT_TRUE(Client.HasPassword()) << c.What;
    }
    EXPECT_EQ(Prompts, c.Prompts) << c.What;
    EXPECT_EQ(Errors.size(), c.Errors) << c.What;
    for (const std::string& error : Errors) EXPECT_EQ(error, "Nieprawidłowe hasło.") << c.What;
  }
  // The typed try sends its fields in the order the service reads them.
  const std::vector<TPostedFields> posts = Service->Posts();
  ASSERT_FALSE(posts.empty());
  EXPECT_EQ(posts.back(), (TPostedFields{{"obckfld_action", "1"},
                                         {"obckfld_login", "jan.kowalski"},
                                         {"obckfld_clientver", "TVX100"},
                                         {"obckfld_password", "Tajne123"},
                                         {"obckfld_clientlang", "0"}}));
  Service->Reset();
  Service->Account("jan.kowalski", "Tajne123");
  Client.ParseLoginAnswer({}); // forgets the session without a post
  Typed = {std::string("x"), std::nullopt};
  EXPECT_THROW(Client.Login(), ELoginCancelled);
}

TEST_F(OnlineBackupClient, ConnectionFailures) {
  Client.FReadTimeout = std::chrono::milliseconds(1000);
  Client.Login();
  Service->Script(R"({"action": 3, "stall": 4, "lines": ["late"]})");
  EXPECT_THROW(List(), EConnectError) << "no byte within the read time-out";

  // A service that answers with an HTTP error status is told by it: 403 as a refused access with
  // what to check, another status by its number; neither as a connection or certificate error.
  const tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  const struct {
    const char* Status;
    const char* Told;
  } statuses[] = {{"403", "odmówiła dostępu (odpowiedź HTTP 403: brak dostępu). Sprawdź adres usługi"},
                  {"500", "odpowiedziała błędem (odpowiedź HTTP 500)"}};
  for (const auto& s : statuses) {
    Service->Script(std::string(R"({"action": 3, "status": )") + s.Status + "}");
    const std::string told = Message([this] { List(); });
    EXPECT_NE(told.find(s.Told), std::string::npos) << told;
    EXPECT_NE(told.find(tvx::rates::ServerOf(Client.FServiceURL)), std::string::npos) << told;
    EXPECT_EQ(told.find("certyfikatu"), std::string::npos) << told;
  }

  TOnlineBackupService untrusted(/*trusted=*/false);
  TOnlineBackupClient other;
  untrusted.Prepare(other);
  other.FLogin = "jan";
  EXPECT_THROW(other.Login(), EConnectError) << "a certificate the client does not trust";

  TOnlineBackupClient plain;
  plain.FServiceURL = "http://127.0.0.1:1/programs/onlinebackup/server.php";
  EXPECT_THROW(plain.Login(), EConnectError) << "no https";

  // An exception from the progress event ends the post as a connection failure with its text.
  Client.FOnWork = [](bool, int64_t) { throw EConnectError("Operacja przerwana"); };
  EXPECT_EQ(Message([this] { List(); }), "Operacja przerwana");
  Client.FOnWork = nullptr;
  EXPECT_TRUE(Client.IsLoggedIn()) << "a failed post leaves the login state";
}

// Answers that never end, or never fit: each post ends with the program's own message (Polish
// here), whatever the service does.
TEST_F(OnlineBackupClient, APostEndsAtItsDeadlineAndAtTheAnswerLimit) {
  const tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  Client.Login();
  // A byte every five seconds: the read time-out never passes, the deadline does.
  Client.FDeadline = std::chrono::seconds(2);
  Service->Script(R"({"action": 3, "trickle": 5})");
  EXPECT_EQ(Message([this] { List(); }), "Usługa kopii online pod adresem " + tvx::rates::ServerOf(Client.FServiceURL) +
                                             " nie odpowiedziała w wymaganym czasie. Spróbuj ponownie później.");
  // A declared length past the listing's limit is refused as the head arrives: the service then
  // sends four bytes and waits a minute, so a client that waited for the body would end at its
  // deadline.
  Client.FDeadline = std::chrono::seconds(20);
  Service->Script(R"({"action": 3, "length": 107374182400})");
  EXPECT_EQ(Message([this] { List(); }), "Odpowiedź usługi kopii online jest większa niż 8 MB i została odrzucona.");
  // A body without a length that never ends is refused at the limit.
  Service->Script(R"({"action": 3, "endless": true})");
  EXPECT_EQ(Message([this] { List(); }), "Odpowiedź usługi kopii online jest większa niż 8 MB i została odrzucona.");
  // An answer within the limit still reads.
  EXPECT_NO_THROW(List());
  // No HTTP client's text reaches the user: a refused certificate is told in the program's words.
  TOnlineBackupService untrusted(/*trusted=*/false);
  TOnlineBackupClient other;
  untrusted.Prepare(other);
  other.FLogin = "jan";
  EXPECT_EQ(Message([&other] { other.Login(); }),
            "Połączenie z usługą kopii online pod adresem " + tvx::rates::ServerOf(other.FServiceURL) +
                " nie powiodło się (błąd połączenia lub certyfikatu albo usługa odpowiedziała błędem).");
  TOnlineBackupClient closed;
  closed.FServiceURL = "https://127.0.0.1:1/programs/onlinebackup/server.php";
  EXPECT_EQ(Message([&closed] { closed.Login(); }),
            "Nie można połączyć się z usługą kopii online pod adresem 127.0.0.1:1. Sprawdź połączenie z internetem.");
}

// Each answer costs what it carries: a login's, a listing's answer past what such an answer holds
// is refused with the program's message, as it comes (its declared length, its bytes, its
// unzipped size or its lines), however slowly it comes.
TEST_F(OnlineBackupClient, AnAnswerPastWhatItsActionCarriesIsRefused) {
  const tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  const std::string loginLimit = "Odpowiedź usługi kopii online jest większa niż 64 KB i została odrzucona.";
  const std::string listingLimit = "Odpowiedź usługi kopii online jest większa niż 8 MB i została odrzucona.";
  const std::string invalid = "Nieprawidłowa odpowiedź serwera.";
  struct Case {
    const char* What;
    int Action;
    const char* Directive;
    const std::string& Expected;
  };
  const Case cases[] = {
      {"10 MB of line breaks", 1, R"("fill": "\r\n", "size": 10485760)", loginLimit},
      {"10 MB of line breaks, no length", 1, R"("fill": "\n", "size": 10485760, "nolength": true)", loginLimit},
      {"zipped line breaks unpacking to 16 MiB", 1, R"("fill": "\r\n", "size": 16777216, "zip": true)", loginLimit},
      {"zipped line breaks within the bytes, past the lines", 1, R"("fill": "\r", "size": 61440, "zip": true)",
       invalid},
      {"a login answer at 40 KiB/s", 1, R"("fill": "obckfld_x=y\r\n", "size": 10485760, "rate": 40960)", loginLimit},
      {"a listing of 80 MB", 3, R"("fill": "<item name=\"a\"/>", "size": 83886080)", listingLimit},
  };
  Client.Login();
  for (const Case& c : cases) {
    Service->Script("{\"action\": " + std::to_string(c.Action) + ", " + c.Directive + "}");
    if (c.Action == 1) {
      TOnlineBackupClient other;
      Service->Prepare(other);
      EXPECT_EQ(Message([&other] { other.Login(); }), c.Expected) << c.What;
    } else {
      EXPECT_EQ(Message([this] { List(); }), c.Expected) << c.What;
      EXPECT_TRUE(Client.IsLoggedIn()) << c.What;
    }
  }
}

// A lack of memory anywhere in an exchange (here raised while the answer is awaited, and while a
// login asks for the password) is told in the program's words, not as "std::bad_alloc".
TEST_F(OnlineBackupClient, ALackOfMemoryIsToldInTheProgramsWords) {
  const tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  const std::string expected =
      "Zabrakło pamięci na odczytanie odpowiedzi usługi kopii online. Zamknij inne programy i spróbuj ponownie.";
  Client.FOnWork = [](bool, int64_t) { throw std::bad_alloc(); };
  EXPECT_EQ(Message([this] { Client.Login(); }), expected);
  Client.FOnWork = nullptr;
  EXPECT_FALSE(Client.IsLoggedIn());
  Service->Account("jan.kowalski", "Tajne123");
  Client.FPasswordPrompt = []() -> std::optional<std::string> { throw std::bad_alloc(); };
  EXPECT_EQ(Message([this] { Client.Login(); }), expected);
}

TEST(OnlineBackupAnswers, ReaderWithoutTheService) {
  const std::string zipped = Dbstorage::ZipStream(Checked("a=1\r\nb=2\r\n"));
  EXPECT_EQ(ReadServiceAnswer(zipped).Text, "a=1\r\nb=2\r\n");
  // Lines cut at CR, LF or CR LF come out ended by CR LF, the check value taken away.
  const std::string lone = "a=1\nb=2\rc=3\n" + Md5Hex("a=1\r\nb=2\r\nc=3");
  EXPECT_EQ(ReadServiceAnswer(lone).Text, "a=1\r\nb=2\r\nc=3\r\n");
  // The limits: the lines, the check value's among them, and the bytes unzipped.
  const TAnswerLimits three{1024, 3, false};
  EXPECT_NO_THROW(ReadServiceAnswer(Checked("a\r\nb\r\n"), three));
  EXPECT_THROW(ReadServiceAnswer(Checked("a\r\nb\r\nc\r\n"), three), EDatabaseError);
  EXPECT_THROW(ReadServiceAnswer(Dbstorage::ZipStream(Checked(std::string(2000, 'x') + "\r\n")), three), EConnectError);
  const TServiceAnswer failure = ReadServiceAnswer(Checked("FAIL\r\n-4x2\r\nZła rzecz\r\n"));
  EXPECT_TRUE(failure.Failed);
  EXPECT_EQ(failure.Code, -42);
  EXPECT_EQ(failure.Message, "Zła rzecz");
  for (const std::string& bad : {std::string("one line\r\n"), std::string("\r\n\r\n"), std::string("PK\x03\x04zzzz")})
    EXPECT_THROW(ReadServiceAnswer(bad), EDatabaseError) << bad;
}

TEST(OnlineBackupAnswers, LoginAnswerLines) {
  TOnlineBackupClient client;
  struct Case {
    const char* What;
    std::vector<std::string> Lines;
    bool LoggedIn;
    std::string Message;
  };
  const Case cases[] = {
      {"no message line", {"obckfld_sessionid=abc", "obckfld_haspassword=2", "obckfld_maxfilecount=7"}, true, ""},
      {"a zero byte cuts the message",
       {"obckfld_sessionid=abc", "obckfld_usermessage=PGI+aGk8L2I+AHRhaWw="},
       true,
       "<b>hi</b>"},
      {"names compared exactly; no session id: logged out",
       {"OBCKFLD_SESSIONID=abc", "obckfld_usermessage=aGk="},
       false,
       "hi"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(client.ParseLoginAnswer(c.Lines), static_cast<int>(c.Lines.size())) << c.What;
    EXPECT_EQ(client.IsLoggedIn(), c.LoggedIn) << c.What;
    EXPECT_EQ(client.UserMessage(), c.Message) << c.What;
  }
  client.ParseLoginAnswer({"obckfld_sessionid=s", "obckfld_haspassword=2", "obckfld_maxfilecount=x7"});
  EXPECT_TRUE(client.HasPassword());
  EXPECT_EQ(client.MaxFileCount(), 7);
}

} // namespace
