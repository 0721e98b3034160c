/*
 * Runs whole mail sessions against an SMTP server on loopback and checks both ends: the text Send
 * gives the user and the events the server recorded. The fixture writes the attachment, Fill
 * readies a sender for one server and TLS mode, and Outcome turns a return or an exception into
 * one string to compare. The waiter held by the fixture stands in for windows and clock, so a
 * minute without replies or an abort is staged by counting pauses. It gathers texts and counts
 * across sessions, so a loop that checks them clears it before each case.
 */
#include "core/base/document_mail.h"
#include "core/base/text_lookup.h"
#include "core/basics/whole_file.h"
#include "core/translation/translation.h"
#include "features/mail/rules/emailer.h"
#include "features/mail/rules/testing/smtp_test_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace tvx::mail;
using namespace tvx::mail::testing;

// A waiter without windows: its clock moves on when told, it asks for an abort when told, and it
// keeps the texts shown.
class TTestWaiter : public ISendWaiter {
public:
  void Reset() override { ++Resets; }
  void SetText(const std::string& text) override { Texts.push_back(text); }
  void SetPosition(int percent) override { Positions.push_back(percent); }
  bool AbortRequested() override {
    // Counted so that a test can show that a session without progress never asks.
    ++AbortAsked;
    // A negative AbortAfterPauses means no abort. With 5, the answer turns true at the first
    // question after the fifth pause and stays true.
    return AbortAfterPauses >= 0 && Pauses >= AbortAfterPauses;
  }
  TDateTime Now() override {
    // A TDateTime counts days, so 61 seconds are 61.0 / SecsPerDay. The jump is one second more
    // than kNoReplyLimitSeconds, enough for the watchdog to give up without a real minute passing.
    return Clock + (JumpAfterPauses >= 0 && Pauses >= JumpAfterPauses ? 61.0 / SecsPerDay : 0);
  }
  void Pause() override {
    ++Pauses;
    // A real sleep, so that the worker thread and the server get time to run: 30 pauses take at
    // least 150 ms.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Stands still unless a test sets JumpAfterPauses, so by default the watchdog sees no time pass,
  // however slow the machine is.
  TDateTime Clock = 45000;
  int AbortAfterPauses = -1;
  int JumpAfterPauses = -1;
  int Pauses = 0;
  int Resets = 0;
  int AbortAsked = 0;
  std::vector<std::string> Texts;
  std::vector<int> Positions;
};

// Googletest builds a new fixture for each test, so the waiter starts clean there; only further
// sessions inside one test see what earlier ones left in it.
class EmailerSession : public ::testing::Test {
protected:
  void SetUp() override {
    FShell = GTL_CreateNewShell();
    GTL_ActivateShell(FShell);
    ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
    Pdf = RunFolder() + "/FV 3_2024.pdf";
    std::string bytes = "%PDF-1.4\n";
    // The remainders run through all values from 0 to 250 and repeat every 251 bytes, so the file
    // holds zero bytes, line ends, dots and bytes above 127. A transfer that changes any of them
    // alters the checksum compared later.
    for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 31 % 251);
    WriteWholeFile(Pdf, bytes, 0600);
  }
  void TearDown() override { GTL_FreeShell(FShell); }

  // A sender of one message with the PDF to the server on loopback, trusting the certificate.
  void Fill(TEmailer& e, const TSmtpTestServer& server, TTlsMode mode, const TTestCertificate& trusted) {
    e.FHost = "localhost";
    e.FPort = server.Port();
    // Derived from the mode so that the two agree. It also matters once a test resets FTlsMode,
    // because the choice by port then starts from this flag.
    e.FUseSSL = mode != TTlsMode::None;
    // The test server listens on a port of its own, for which TlsModeFor would choose Implicit
    // whenever TLS is on; the mode set here overrides that.
    e.FTlsMode = mode;
    e.FTrustedCertificates = trusted.Cert;
    e.FFrom = "biuro@firma-kowalski.pl";
    e.FDisplayName = "Firma Kowalski";
    e.FRecipient = "ksiegowosc@zielinscy.pl";
    e.FSubject = "Faktura 3/2024";
    e.FBody = "W załączeniu faktura.";
    e.FMailAgent = "Tarvenix";
    // The sender keeps a plain pointer to the fixture's waiter. Assigning Waiter = {} later
    // changes its contents but not its address, so it may come after Fill.
    e.FWaiter = &Waiter;
    // Appends to the list, so Fill is meant to be called once per sender; a second call would
    // attach the PDF twice.
    TEmailerAttachment* a = e.FAttachments.Add();
    a->FFileName = Pdf;
    a->FDisplayName = "FV 3_2024.pdf";
  }
  // Send's failure text, or "sent".
  static std::string Outcome(TEmailer& e) {
    // ESendAborted has a handler of its own, and its prefix proves the type: an abort raised as an
    // EEmailError would come back without "aborted: ". A refused login is an EEmailError too and
    // can't be told apart here, so a test that needs the difference catches the exceptions itself.
    try {
      e.Send();
      return "sent";
    } catch (const EEmailError& error) {
      return error.Message();
    } catch (const tvx::ESendAborted& aborted) {
      return "aborted: " + aborted.Message();
    }
  }
  // Searching backwards from position 0 can match only at the very start, so a long text is not
  // scanned.
  static bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

  TTestWaiter Waiter;
  std::string Pdf;

private:
  uint32_t FShell = 0;
};

// A plain character pointer, so one side of a concatenation has to be made a std::string first.
constexpr const char* kSendingError = "Podczas wysyłania wiadomości wystąpił błąd. Komunikat błędu: ";

TEST(TlsMode, StartTlsOnTheSubmissionPortsTlsFromTheFirstByteElsewhere) {
  // Port 2525 stands for "any other port", and the rows without SSL show that the flag is decided
  // before the port: 25 and 587 give None there, not StartTls.
  const struct {
    bool UseSsl;
    int32_t Port;
    TTlsMode Mode;
  } cases[] = {{true, 25, TTlsMode::StartTls},   {true, 587, TTlsMode::StartTls}, {true, 465, TTlsMode::Implicit},
               {true, 2525, TTlsMode::Implicit}, {false, 25, TTlsMode::None},     {false, 465, TTlsMode::None},
               {false, 587, TTlsMode::None}};
  for (const auto& c : cases) EXPECT_EQ(TlsModeFor(c.UseSsl, c.Port), c.Mode) << c.Port << " " << c.UseSsl;
}

TEST_F(EmailerSession, EachModeDeliversOneMessageWithTheAttachmentIntact) {
  // Where the server offers both mechanisms, LOGIN is expected; PLAIN is expected only where it
  // stands alone. The empty login of the first row means that no authentication takes place.
  const struct {
    const char* Name;
    const char* ServerTls;
    TTlsMode Mode;
    const char* Mechanisms;
    const char* Login;
    const char* AuthSeen; // nullptr: no authentication
  } cases[] = {
      {"plain connection", "none", TTlsMode::None, "", "", nullptr},
      {"plain connection, both mechanisms", "none", TTlsMode::None, "LOGIN,PLAIN", "jan", "AUTH LOGIN ok"},
      {"STARTTLS with LOGIN", "starttls", TTlsMode::StartTls, "LOGIN", "jan", "AUTH LOGIN ok"},
      {"STARTTLS with PLAIN alone", "starttls", TTlsMode::StartTls, "PLAIN", "jan", "AUTH PLAIN ok"},
      {"TLS from the first byte", "implicit", TTlsMode::Implicit, "LOGIN,PLAIN", "jan", "AUTH LOGIN ok"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TServerOptions options;
    options.Tls = c.ServerTls;
    options.Certificate = LocalhostCertificate();
    options.Mechanisms = c.Mechanisms;
    TSmtpTestServer server(options);
    TEmailer e;
    Fill(e, server, c.Mode, LocalhostCertificate());
    e.FLogin = c.Login;
    e.FPassword = "tajne";
    // Clears the texts and positions of the previous case; otherwise Texts[1] below would still be
    // the first session's.
    Waiter = {};
    EXPECT_EQ(Outcome(e), "sent");
    const std::string events = server.Events();
    if (c.AuthSeen) {
      EXPECT_NE(events.find(c.AuthSeen), std::string::npos) << events;
      // The first and the last "AUTH" being at the same place means there is exactly one. The
      // lower-case "auth=" of the MAIL event does not count, as the search is case-sensitive.
      EXPECT_EQ(events.find("AUTH"), events.rfind("AUTH")) << "one authentication: " << events;
    } else
      EXPECT_EQ(events.find("AUTH"), std::string::npos) << events;
    // The server's log writes its flags as True and False, so a login over STARTTLS gives "MAIL
    // biuro@firma-kowalski.pl auth=True tls=True".
    EXPECT_NE(events.find("MAIL biuro@firma-kowalski.pl auth=" + std::string(c.AuthSeen ? "True" : "False") +
                          " tls=" + (c.Mode == TTlsMode::None ? "False" : "True")),
              std::string::npos)
        << events;
    EXPECT_NE(events.find("RCPT ksiegowosc@zielinscy.pl"), std::string::npos) << events;
    EXPECT_NE(events.find("DATA 1"), std::string::npos) << events;
    // Messages are numbered from 1, so a second number would mean that the message was delivered
    // twice.
    EXPECT_EQ(events.find("DATA 2"), std::string::npos) << events;
    const std::string parsed = ParsedMessage(server.MessageFile(1));
    // The checksum is taken of the file on disk, so a match means that the attachment came through
    // encoding, transfer and decoding byte for byte.
    EXPECT_NE(parsed.find("attachment FV 3_2024.pdf application/octet-stream " + Sha256Of(Pdf)), std::string::npos)
        << parsed;
    // The size the sender reports has to equal the bytes the server received, headers and encoded
    // attachment included.
    EXPECT_EQ(e.FMessageSize, static_cast<int32_t>(server.Message(1).size()));
    // The stages in order, and the bar at its end.
    ASSERT_GE(Waiter.Texts.size(), 3u);
    EXPECT_EQ(Waiter.Texts[1], "Łączenie...");
    EXPECT_EQ(Waiter.Texts.back(), "Rozłączanie...");
    ASSERT_FALSE(Waiter.Positions.empty());
    EXPECT_EQ(Waiter.Positions.back(), 100);
  }
}

TEST_F(EmailerSession, StartTlsAskedOfAServerWithoutItEndsBeforeTheCredentials) {
  TServerOptions options; // offers AUTH in the clear, no STARTTLS
  TSmtpTestServer server(options);
  TEmailer e;
  Fill(e, server, TTlsMode::StartTls, LocalhostCertificate());
  e.FLogin = "jan";
  e.FPassword = "tajne";
  const std::string outcome = Outcome(e);
  EXPECT_TRUE(StartsWith(outcome, kSendingError)) << outcome;
  // The prefix alone would pass the check above, so the length shows that a reason follows it.
  EXPECT_GT(outcome.size(), std::string(kSendingError).size()) << "the reason is given";
  const std::string events = server.Events();
  // Proves that the session did reach the server; without it, the missing AUTH and MAIL could
  // merely mean that no connection was made.
  EXPECT_NE(events.find("EHLO"), std::string::npos) << events;
  EXPECT_EQ(events.find("AUTH"), std::string::npos) << events;
  EXPECT_EQ(events.find("MAIL"), std::string::npos) << events;
}

TEST_F(EmailerSession, RefusedLoginAndCertificatesGiveTheSendingErrorWithTheReason) {
  // The two certificate rows fail for different reasons. In the second the server's certificate is
  // not the trusted one; in the third it is trusted, but it was issued for another host than
  // localhost.
  const struct {
    const char* Name;
    TTestCertificate ServerCertificate;
    TTestCertificate Trusted;
    const char* Password;
  } cases[] = {
      {"wrong password", LocalhostCertificate(), LocalhostCertificate(), "złe hasło"},
      {"untrusted certificate", LocalhostCertificate(), OtherHostCertificate(), "tajne"},
      {"certificate of another host", OtherHostCertificate(), OtherHostCertificate(), "tajne"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TServerOptions options;
    options.Tls = "starttls";
    options.Certificate = c.ServerCertificate;
    TSmtpTestServer server(options);
    TEmailer e;
    Fill(e, server, TTlsMode::StartTls, c.Trusted);
    e.FLogin = "jan";
    e.FPassword = c.Password;
    const std::string outcome = Outcome(e);
    EXPECT_TRUE(StartsWith(outcome, kSendingError)) << outcome;
    EXPECT_GT(outcome.size(), std::string(kSendingError).size() + 3) << outcome;
    // The text is shown to the user, so the password must not appear in it, whatever the server or
    // libcurl answered.
    EXPECT_EQ(outcome.find(c.Password), std::string::npos) << outcome;
    const std::string events = server.Events();
    EXPECT_EQ(events.find("MAIL"), std::string::npos) << events;
    // Credentials go out once: a refused LOGIN is not tried again with PLAIN.
    EXPECT_EQ(events.find("AUTH PLAIN"), std::string::npos) << events;
  }
}

// A server that requires STARTTLS, asked without encryption ("brak"): the user reads that the
// server requires an encrypted connection and where to choose it, the server's own text in
// brackets, none of libcurl's; with TLS/SSL chosen the same server on the same port takes it.
TEST_F(EmailerSession, AServerRequiringEncryptionNamesTheEncryptionField) {
  TServerOptions options;
  options.Tls = "starttls";
  options.Certificate = LocalhostCertificate();
  TSmtpTestServer server(options);
  TEmailer plain;
  Fill(plain, server, TTlsMode::None, LocalhostCertificate());
  // No login is set, so the refusal comes from the server's 530 reply to a mail command and not
  // from an authentication.
  const std::string outcome = Outcome(plain);
  EXPECT_TRUE(StartsWith(outcome, kSendingError + std::string("serwer localhost:") + std::to_string(server.Port()) +
                                      " wymaga połączenia szyfrowanego"))
      << outcome;
  EXPECT_NE(outcome.find("„Szyfrowanie”"), std::string::npos) << outcome;
  EXPECT_NE(outcome.find("(odpowiedź serwera: 530"), std::string::npos) << outcome;
  EXPECT_EQ(outcome.find("MAIL failed"), std::string::npos) << outcome;
  EXPECT_EQ(outcome.find("szczegóły"), std::string::npos) << outcome;

  TEmailer encrypted;
  Fill(encrypted, server, TTlsMode::Implicit, LocalhostCertificate());
  // With the override gone, FUseSSL and the server's port lead to Implicit; the STARTTLS server
  // answers that handshake in plain SMTP, and the session succeeds through the second try with
  // STARTTLS.
  encrypted.FTlsMode.reset(); // TLS/SSL chosen: the port's choice
  EXPECT_EQ(Outcome(encrypted), "sent");
}

// A command the server refuses after the login (the sender, the recipient) is told with the
// server's own text and what to check, none of libcurl's words; it is no refused login (whose
// failure alone asks the password again).
TEST_F(EmailerSession, ACommandRefusedAfterTheLoginTellsTheServersTextAndWhatToCheck) {
  const struct {
    const char* Name;
    std::string RefuseMail;
    std::string RefuseRcpt;
    std::string Told;
    const char* Check;
  } cases[] = {
      {"the sender refused", "530 5.7.0 Sender address not owned by user jan", "",
       " nie przyjął adresu nadawcy biuro@firma-kowalski.pl (odpowiedź serwera: 530 5.7.0 Sender address not "
       "owned by user jan)",
       "sprawdź w ustawieniach poczty, czy adres nadawcy należy do konta"},
      {"the recipient refused", "", "553 5.1.3 Recipient address rejected",
       " nie przyjął adresu odbiorcy ksiegowosc@zielinscy.pl (odpowiedź serwera: 553 5.1.3 Recipient address rejected)",
       "sprawdź, czy adres odbiorcy jest wpisany poprawnie"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TServerOptions options;
    options.Tls = "starttls";
    options.Certificate = LocalhostCertificate();
    options.RefuseMail = c.RefuseMail;
    options.RefuseRcpt = c.RefuseRcpt;
    TSmtpTestServer server(options);
    TEmailer e;
    Fill(e, server, TTlsMode::StartTls, LocalhostCertificate());
    e.FLogin = "jan";
    e.FPassword = "tajne";
    std::string told;
    bool loginRefused = false;
    // EEmailLoginRefused derives from EEmailError, so its handler has to stand first. If Send
    // raised nothing, told would stay empty and the check of its start would fail.
    try {
      e.Send();
    } catch (const EEmailLoginRefused& refused) {
      loginRefused = true;
      told = refused.Message();
    } catch (const EEmailError& error) {
      told = error.Message();
    }
    EXPECT_FALSE(loginRefused);
    EXPECT_EQ(told.rfind(kSendingError + std::string("serwer localhost:") + std::to_string(server.Port()) + c.Told, 0),
              0u)
        << told;
    EXPECT_NE(told.find(c.Check), std::string::npos) << told;
    for (const char* libcurl : {"MAIL failed", "RCPT failed", "szczegóły"})
      EXPECT_EQ(told.find(libcurl), std::string::npos) << told;
    // Shows that the login had succeeded, so the refusal concerns the address alone.
    EXPECT_NE(server.Events().find("AUTH LOGIN ok"), std::string::npos) << server.Events();
  }
  // The counterpart to the cases above: a wrong password does raise EEmailLoginRefused, so the
  // flag staying false there means something.
  TSmtpTestServer server(TServerOptions{});
  TEmailer wrong;
  Fill(wrong, server, TTlsMode::None, LocalhostCertificate());
  wrong.FLogin = "jan";
  wrong.FPassword = "złe hasło";
  EXPECT_THROW(wrong.Send(), EEmailLoginRefused);
}

// A server on a port of its own that speaks STARTTLS: the TLS handshake from the first byte meets
// plain SMTP, and the session asks for STARTTLS on the same port, the certificate still verified.
TEST_F(EmailerSession, AStartTlsServerOnAPortOfItsOwnIsAskedForStartTls) {
  // In the last row the server does speak TLS and only its certificate fails; the expected text
  // names no STARTTLS, so a rejected certificate alone must not lead to the second try.
  const struct {
    const char* Name;
    const char* ServerTls;
    TTestCertificate Trusted;
    const char* Outcome; // "sent", or a text the failure holds
  } cases[] = {
      {"STARTTLS, certificate trusted", "starttls", LocalhostCertificate(), "sent"},
      {"STARTTLS, certificate untrusted", "starttls", OtherHostCertificate(),
       "próbowano szyfrowania TLS od początku połączenia, a potem STARTTLS, na porcie "},
      {"TLS from the first byte, certificate untrusted", "implicit", OtherHostCertificate(),
       "próbowano szyfrowania TLS od początku połączenia na porcie "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TServerOptions options;
    options.Tls = c.ServerTls;
    options.Certificate = LocalhostCertificate();
    TSmtpTestServer server(options);
    // The cases rest on the server's port being neither 25 nor 587; on those, STARTTLS would be
    // chosen at once and the second try would go untested.
    ASSERT_EQ(TlsModeFor(true, server.Port()), TTlsMode::Implicit);
    TEmailer e;
    Fill(e, server, TTlsMode::Implicit, c.Trusted);
    e.FTlsMode.reset(); // the port's choice
    e.FLogin = "jan";
    e.FPassword = "tajne";
    const std::string outcome = Outcome(e);
    const std::string events = server.Events();
    // Compared as std::string because == on two character pointers would compare addresses.
    if (std::string(c.Outcome) == "sent") {
      EXPECT_EQ(outcome, "sent");
      EXPECT_NE(events.find("MAIL biuro@firma-kowalski.pl auth=True tls=True"), std::string::npos) << events;
      continue;
    }
    EXPECT_TRUE(StartsWith(outcome, kSendingError)) << outcome;
    EXPECT_NE(outcome.find(c.Outcome + std::to_string(server.Port())), std::string::npos) << outcome;
    // With an untrusted certificate, neither the login nor the sender's address may leave the
    // program on either try.
    EXPECT_EQ(events.find("AUTH"), std::string::npos) << events;
    EXPECT_EQ(events.find("MAIL"), std::string::npos) << events;
  }
}

// Failures the user reads in the program's words, libcurl's text only after them.
TEST_F(EmailerSession, FailuresAreToldInTheProgramsWords) {
  // This server is started only to obtain a port number and ends with the inner block, so it no
  // longer listens when the session connects.
  int closedPort = 0;
  {
    TSmtpTestServer gone(TServerOptions{});
    closedPort = gone.Port();
  }
  TServerOptions silent;
  silent.Silent = true;
  TSmtpTestServer neverGreets(silent);
  const struct {
    const char* Name;
    int Port;
    const char* Outcome;
  } cases[] = {
      {"nothing listens", closedPort, "nie można połączyć się z serwerem localhost:"},
      // The clock of the wait stands still: the server's silence is ended by the reply time-out.
      {"accepts and never greets", neverGreets.Port(), "Zdalny host localhost:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TEmailer e;
    Fill(e, neverGreets, TTlsMode::None, LocalhostCertificate());
    // Replaces the port Fill took from the silent server, so that one Fill serves both rows.
    e.FPort = c.Port;
    // One second instead of the default 30 keeps the test short.
    e.FReadTimeoutSeconds = 1;
    Waiter = {};
    const std::string outcome = Outcome(e);
    if (c.Port == neverGreets.Port()) {
      // The time-out has a whole sentence of its own, without the general sending prefix, so the
      // full text is compared; the refused connection below has the prefix and ends in libcurl's
      // varying words.
      EXPECT_EQ(outcome, c.Outcome + std::to_string(c.Port) + " nie odpowiedział w wyznaczonym czasie.");
    } else {
      EXPECT_TRUE(StartsWith(outcome, kSendingError + std::string(c.Outcome) + std::to_string(c.Port) + "; "))
          << outcome;
    }
  }
}

TEST_F(EmailerSession, AMissingAttachmentConnectsNowhere) {
  TSmtpTestServer server(TServerOptions{});
  TEmailer e;
  Fill(e, server, TTlsMode::None, LocalhostCertificate());
  // Only the path changes; the display name stays, and it is the name the user reads in the
  // message.
  e.FAttachments.Items(0)->FFileName = RunFolder() + "/usunięta.pdf";
  EXPECT_EQ(Outcome(e), "Nie można dołączyć pliku FV 3_2024.pdf. Być może został usunięty lub jest niedostępny.");
  // Gives a connection made by mistake time to show up in the server's events before they are
  // checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(server.Events(), "");
  // The message is built before the waiter is reset, so a failed attachment ends Send before any
  // progress appears.
  EXPECT_EQ(Waiter.Resets, 0) << "nothing was shown";
}

TEST_F(EmailerSession, AServerThatNeverGreetsIsGivenUpAfterAMinuteAndTheWorkerEnds) {
  for (const bool showProgress : {true, false}) {
    SCOPED_TRACE(showProgress ? "with progress" : "without progress");
    TServerOptions options;
    options.Silent = true;
    TSmtpTestServer server(options);
    TEmailer e;
    Fill(e, server, TTlsMode::None, LocalhostCertificate());
    e.FShowProgress = showProgress;
    Waiter = {};
    // After 30 pauses, some 150 ms, the clock leaps by 61 seconds. The connection's own read
    // time-out is still 30 real seconds, so the watchdog is what ends this wait.
    Waiter.JumpAfterPauses = 30;
    EXPECT_EQ(Outcome(e),
              "Zdalny host localhost:" + std::to_string(server.Port()) + " nie odpowiedział w wyznaczonym czasie.");
    EXPECT_GE(Waiter.Pauses, 30);
    // Without progress the waiter serves only as clock and pause: no abort is asked for and no
    // text is set.
    if (!showProgress) {
      EXPECT_EQ(Waiter.AbortAsked, 0);
      EXPECT_TRUE(Waiter.Texts.empty());
    }
    // Waits at most about 5 seconds, well under the 30-second read time-out, so a worker that
    // merely ran into that time-out would fail the check. The silent server lives until the end of
    // the loop body, so its closing can't be what ends the worker.
    for (int i = 0; i < 500 && RunningSendWorkers() > 0; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(RunningSendWorkers(), 0) << "the worker stops at libcurl's next call";
  }
  JoinSendWorkers();
}

TEST_F(EmailerSession, AbortEndsTheWaitAtOnceAndTheWorkerAfterIt) {
  TServerOptions options;
  options.Silent = true;
  TSmtpTestServer server(options);
  TEmailer e;
  Fill(e, server, TTlsMode::None, LocalhostCertificate());
  // The clock is left standing still, so the watchdog can't be the one that ends this session.
  Waiter.AbortAfterPauses = 5;
  EXPECT_EQ(Outcome(e), "aborted: Przerwano na żądanie.") << "the user's own abort, no failure";
  // The abort is first reported after the fifth pause; a sixth would mean that Send went on
  // waiting after the answer.
  EXPECT_EQ(Waiter.Pauses, 5) << "no wait after the abort";
  ASSERT_GE(Waiter.Texts.size(), 2u);
  EXPECT_EQ(Waiter.Texts[1], "Łączenie...");
  for (int i = 0; i < 500 && RunningSendWorkers() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(RunningSendWorkers(), 0);
  JoinSendWorkers();
}

} // namespace
