/*
 * Drives the password prompt, the progress window and the document mail behind it through real
 * widgets. The prompt tests show one window twice and check what OK accepts and what the next show
 * starts with. The sending tests share a fixture that starts a loopback server, addresses the
 * message to its port and shows the progress window before sending. Because the send call returns
 * only once the sending has ended, whatever must happen during it is put on a timer beforehand.
 * Each of these tests then compares the text of the failure that ended the sending.
 */
#include "features/mail/windows/mail_windows.h"

#include "features/mail/rules/emailer.h"
#include "features/mail/rules/testing/smtp_test_server.h"
#include "features/mail/windows/mail_document_mail.h"
#include "ui/kit/document_output.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace tvx::kit::testing;
using namespace tvx::print::testing;
using tvx::mail::testing::TServerOptions;
using tvx::mail::testing::TSmtpTestServer;

using MailWindows = TPrintWindowsTest;

// Show runs the given steps on the visible window and returns the modal result it closed with, so
// each EXPECT_EQ also checks which button ended the prompt.
TEST_F(MailWindows, PasswordPromptNeedsOneCharacterAndTakesBlanksAsTyped) {
  TSMTPPasswordWnd wnd;
  EXPECT_EQ(Show<TSMTPPasswordWnd>(wnd,
                                   [](TSMTPPasswordWnd& w) {
                                     EXPECT_FALSE(w.BOK->isEnabled());
                                     // With OK disabled, Enter must not get round the button and
                                     // close the prompt with an empty password.
                                     TGuiDriver::Key(w.EPassword, Qt::Key_Return);
                                     EXPECT_TRUE(w.isVisible()) << "Enter on an empty edit";
                                     EXPECT_EQ(w.EPassword->echoMode(), QLineEdit::Password);
                                     SetEdit(&w, "EPassword", "x");
                                     EXPECT_TRUE(w.BOK->isEnabled());
                                     // Three blanks count as three characters: the prompt must not
                                     // trim, since a password may begin or end with a blank or
                                     // consist of blanks.
                                     SetEdit(&w, "EPassword", "   ");
                                     EXPECT_TRUE(w.BOK->isEnabled()) << "blanks are a password";
                                     TGuiDriver::Key(w.EPassword, Qt::Key_Return);
                                   }),
            mrOk);
  // The text stays readable after the window has closed, and comes back with its three blanks
  // intact.
  EXPECT_EQ(wnd.GetPassword(), "   ");
  // The same object is shown again, as happens to the program's single instance, so the blanks
  // accepted above must not be offered a second time.
  EXPECT_EQ(Show<TSMTPPasswordWnd>(wnd,
                                   [](TSMTPPasswordWnd& w) {
                                     EXPECT_EQ(w.GetPassword(), "") << "every show starts empty";
                                     EXPECT_FALSE(w.BOK->isEnabled());
                                     Press(&w, "BCancel");
                                   }),
            mrCancel);
}

TEST_F(MailWindows, TextsInBothLanguagesAndScreenshotsInPolish) {
  TSMTPPasswordWnd password;
  TSendEmailProgressWnd progress;
  for (const bool english : {false, true}) {
    UseLanguage(english);
    ExpectTextsInActiveLanguage(password, english ? "password prompt (English)" : "password prompt");
    ExpectTextsInActiveLanguage(progress, english ? "progress window (English)" : "progress window");
  }
  // The loop ends in English, so Polish is chosen again and both forms are given their texts anew
  // before the titles are compared.
  UseLanguage(false);
  tvx::kit::UpdateFormTexts(password);
  tvx::kit::UpdateFormTexts(progress);
  EXPECT_EQ(password.windowTitle().toStdString(), "Hasło do konta pocztowego");
  EXPECT_EQ(progress.windowTitle().toStdString(), "Wysyłanie wiadomości");
  password.show();
  TGuiDriver::SaveScreenshot(&password, "smtp_password_wnd.png");
  password.hide();
  progress.show();
  progress.SetText("Wysyłanie...");
  progress.SetPosition(40);
  TGuiDriver::SaveScreenshot(&progress, "send_email_progress_wnd.png");
  progress.hide();
}

// The document mail sending to a server on loopback that never greets, the progress window shown
// as the document windows show it.
class SendingProgress : public MailWindows {
protected:
  void SetUp() override {
    TServerOptions options;
    // A silent server accepts the connection and says nothing, which holds the sender in its first
    // state until an abort or a time-out ends it.
    options.Silent = true;
    Server = std::make_unique<TSmtpTestServer>(options);
    Message.Recipient = "ksiegowosc@zielinscy.pl";
    Message.Sender = "biuro@firma-kowalski.pl";
    Message.Subject = "Faktura";
    Message.Host = "localhost";
    // The port is known only from the running server, so the server has to be made before this
    // line.
    Message.Port = Server->Port();
  }
  // The reply time-out's text, naming the server.
  std::string NoReply() const {
    return "Zdalny host localhost:" + std::to_string(Server->Port()) + " nie odpowiedział w wyznaczonym czasie.";
  }
  // The failure's text.
  std::string Send(tvx::mailwindows::TMailDocumentMail& mail = tvx::mailwindows::MailDocumentMail()) {
    // Follows the order a caller keeps: show the progress, send, close the progress. The default
    // argument is the program's shared mail object; a test that needs other time-outs passes its
    // own.
    mail.ShowSendProgress(nullptr);
    EXPECT_TRUE(mail.SendProgressVisible());
    EXPECT_EQ(SendEmailProgressWnd().windowModality(), Qt::ApplicationModal);
    // Stays "sent" when nothing is thrown, so a sending that succeeds unexpectedly fails the
    // comparison with the awaited error text.
    std::string error = "sent";
    try {
      mail.Send(Message);
    } catch (const std::exception& e) {
      error = e.what();
    }
    // Placed after the catch so that the shared progress window is closed on failure too and is
    // not left open for the next test.
    mail.CloseSendProgress();
    EXPECT_FALSE(mail.SendProgressVisible());
    return error;
  }

  // Runs then() once the progress window shows the sender's first state (the worker thread tells
  // it soon after the start, later on a loaded machine), or after ten seconds without one.
  static void WhenTheProgressShowsItsFirstState(std::function<void()> then) {
    // Has no parent and deletes itself after its last tick. It must be started before Send, during
    // which its ticks arrive.
    auto* poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, [poll, started, then = std::move(then)] {
      // Empty text means that no state has been reported yet; the ten-second limit lets then() run
      // regardless, so that its checks fail instead of the poll going on for ever.
      if (SendEmailProgressWnd().GetText().empty() && started->elapsed() < 10000) return;
      poll->stop();
      // Deferred, because a direct delete would destroy the timer and this very lambda while it is
      // still running.
      poll->deleteLater();
      then();
    });
    poll->start(50);
  }

  std::unique_ptr<TSmtpTestServer> Server;
  tvx::TEmailMessage Message;
};

TEST_F(SendingProgress, AbortEndsTheSending) {
  // Pressing Abort only after the first state appears makes sure that a sending under way is
  // interrupted, not one that has yet to begin.
  WhenTheProgressShowsItsFirstState([] {
    EXPECT_EQ(SendEmailProgressWnd().GetText(), "Łączenie...");
    Press(&SendEmailProgressWnd(), "BAbort");
  });
  EXPECT_EQ(Send(), "Przerwano na żądanie.");
}

// The sender with a reply time-out of a second, as a slow server meets it after the usual 30.
class TImpatientMail : public tvx::mailwindows::TMailDocumentMail {
protected:
  void PrepareSender(tvx::mail::TEmailer& emailer) override { emailer.FReadTimeoutSeconds = 1; }
};

TEST_F(SendingProgress, AServerThatNeverGreetsEndsInTheProgramsWordsAtTheReplyTimeOut) {
  TImpatientMail mail;
  std::string shown;
  // Only notes the text here; it is compared after Send has returned, when the window has already
  // been closed.
  WhenTheProgressShowsItsFirstState([&] { shown = SendEmailProgressWnd().GetText(); });
  EXPECT_EQ(Send(mail), NoReply());
  EXPECT_EQ(shown, "Łączenie...");
}

TEST_F(SendingProgress, AMinuteWithoutProgressOnTheKitsClockEndsTheWait) {
  // The kit's clock jumps a minute on, again every 200 ms, so that the jump comes after the
  // sender began its wait however late a loaded machine lets it begin.
  QTimer jumps;
  // 61 seconds is just over the minute, so one jump after the wait has begun is enough: a wait
  // begun at 12:00:00 next sees 12:01:01 or later.
  QObject::connect(&jumps, &QTimer::timeout, [this] { Services.Clock->Set(Services.Clock->Now().addSecs(61)); });
  jumps.start(200);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Send(), NoReply());
  // Real time under 20 seconds shows that the jumped clock ended the wait, since the usual reply
  // time-out of 30 seconds could not have passed yet.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
  // A worker may outlive the Send that gave up on it, so its end is awaited for up to 500 times 10
  // ms, which is 5 seconds.
  for (int i = 0; i < 500 && tvx::mail::RunningSendWorkers() > 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(tvx::mail::RunningSendWorkers(), 0);
}

} // namespace
