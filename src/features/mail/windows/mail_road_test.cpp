// Road test: a new VAT invoice of the started program sent by e-mail through the document
// window's e-mail command, its PDF signed, over a TLS server on loopback: the server takes a
// message whose PDF carries a valid signature, the temporary PDF is gone, a second send asks for
// neither password, and the SMTP password appears in no output and no message box; and the same
// through the send window filled by the user: its body in the settings' font, the attachment
// named after the document, kept where the user said, and the send window back after a
// cancelled signature or a failed send. A message sent says to whom in one line; a failed one
// does not.
#include "app/fixture/startup_fixture.h"
#include "app/fixture/testing/new_invoice.h"
#include "core/base/message_templates.h"
#include "core/base/secret_store.h"
#include "core/base/settings.h"
#include "core/basics/whole_file.h"
#include "core/data/basic_document.h"
#include "core/markup/testing/invoice_printing.h"
#include "features/documents/rules/document_service.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/mail/rules/email_markup.h"
#include "features/mail/rules/emailer.h"
#include "features/mail/rules/testing/smtp_test_server.h"
#include "features/mail/windows/compose_email_frame.h"
#include "features/mail/windows/mail_document_mail.h"
#include "features/mail/windows/mail_windows.h"
#include "features/mail/windows/send_email_wnd.h"
#include "ui/kit/document_output.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/pdf/testing/signing_fixtures.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/print/windows/signature_windows.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>

using namespace tvx::kit::testing;
using namespace tvx::mail::testing;
using tvx::print::testing::SetEdit;

namespace {

constexpr const char* kSmtpPassword = "Sekret-SMTP-7311";

// The document mail with the send window answered by the script and the test's own certificate
// authority; what it sent is recorded.
class TScriptedSendMail : public tvx::mailwindows::TMailDocumentMail {
public:
  int ShowSendEmailWnd(QWidget*) override {
    ++SendWindows;
    if (SendWindows > Sends) return mrCancel;
    tvx::TSendEmailValues& v = SendEmailValues();
    v.Recipient = "Hurtownia Zielińscy <ksiegowosc@zielinscy.pl>";
    v.Subject = "Faktura – zażółć gęślą jaźń";
    v.Body = "[B]Dzień dobry,[/B]\r\nw załączeniu faktura.";
    v.Sign = v.AllowSign && Sign;
    v.StoreAttachment = false;
    return mrOk;
  }
  void Send(const tvx::TEmailMessage& message) override {
    Attachments.push_back(message.AttachmentFile);
    TMailDocumentMail::Send(message);
  }
  int Sends = 1;
  bool Sign = true;
  int SendWindows = 0;
  std::vector<std::string> Attachments;

protected:
  void PrepareSender(tvx::mail::TEmailer& emailer) override {
    emailer.FTrustedCertificates = LocalhostCertificate().Cert;
  }
};

class MailRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  MailRoad() { Program.HintsAsInANewCompany = false; }
  void BeforeStart() override {
    TServerOptions options;
    options.Tls = "implicit";
    options.Certificate = LocalhostCertificate();
    options.Password = kSmtpPassword;
    Server = std::make_unique<TSmtpTestServer>(options);
  }
  void SetUp() override {
    Program.Language = Language;
    ProgramRoadFixture::SetUp();
    TMySettings& s = Settings();
    s.SetSellerName("Firma Kowalski");
    s.SetSellerNIP("525-000-00-01");
    s.SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    s.SetSeqNoMode(2);
    s.SetGridNavigationHint(false); // read on an earlier day
    s.SetEmailLogin("jan");
    s.SetEmailFrom("biuro@firma-kowalski.pl");
    s.SetEmailDescriptiveName("Firma Kowalski");
    s.SetEmailHost("localhost");
    s.SetEmailPort(Server->Port()); // neither 25 nor 587: TLS from the first byte
    s.SetEmailUseSSL(true);
    tvx::print::testing::UsePrinterSheet(tvx::print::testing::kA4At600Dpi);
    tvx::WipeOutputSecrets();
    tvx::Ports().Provide<tvx::IDocumentMail*>(tvx::kDocumentMailPort, &Mail);
    Folder = Root + "/received";
    std::filesystem::create_directories(Folder);
  }
  void AfterStop() override { Server.reset(); }
  void TearDown() override {
    tvx::Ports().Provide<tvx::IDocumentMail*>(tvx::kDocumentMailPort, &tvx::mailwindows::MailDocumentMail());
    tvx::WipeOutputSecrets();
    tvx::Ports().Withdraw(kPrinterSheetSourcePort);
    ProgramRoadFixture::TearDown();
  }
  void WithNewInvoice(const std::function<void(TRegularInvoiceWnd&)>& script) {
    bool shown = false;
    Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
      shown = true;
      tvx::app::testing::TypeABuyerAndALine(w);
      script(w);
      TGuiDriver::Click(w.BCancel);
    });
    Main->Action("ANewVAT")->trigger();
    EXPECT_TRUE(shown);
  }
  void ExpectSignatureWindow() {
    Driver.ExpectModal<TDigitalSignatureWndEx>([](TDigitalSignatureWndEx& w) {
      TGuiDriver::Type(w.ECertificateFile, QString::fromStdString(tvx::pdf::testing::Certificates().Current));
      TGuiDriver::Type(w.ESignatureReason, QStringLiteral("Faktura"));
      TGuiDriver::Click(w.BNext);
    });
  }
  void ExpectCertificatePassword() {
    Driver.ExpectModal<TCertificatePasswordWnd>([](TCertificatePasswordWnd& w) {
      TGuiDriver::Type(w.EPassword, QString::fromUtf8(tvx::pdf::testing::kPassword));
      TGuiDriver::Click(w.BOK);
    });
  }
  void ExpectSmtpPassword(const char* password) {
    Driver.ExpectModal<TSMTPPasswordWnd>([password](TSMTPPasswordWnd& w) {
      TGuiDriver::Type(w.EPassword, QString::fromUtf8(password));
      TGuiDriver::Click(w.BOK);
    });
  }
  // The one line that tells the user where a message went, once it was sent.
  void ExpectSentTo(const std::string& recipient) {
    Fakes.Boxes->Expect(IDOK, "Wiadomość wysłano do: " + recipient + ".");
  }
  // The word that the first output of the window's showing stored the invoice before its file.
  void ExpectStoredFirst() { Fakes.Boxes->Expect(IDOK, kStoredFirst); }
  // The first box was the word that the invoice was stored, every later one the line of a message
  // sent: each an information and nothing more.
  void ExpectOnlySentBoxes(size_t count) {
    const std::vector<TShownBox>& shown = Fakes.Boxes->Shown();
    ASSERT_EQ(shown.size(), count + 1);
    EXPECT_EQ(shown[0].Text, kStoredFirst);
    for (size_t i = 0; i < shown.size(); ++i) {
      if (i > 0) {
        EXPECT_EQ(shown[i].Text.rfind("Wiadomość wysłano do: ", 0), 0u) << "box: " << shown[i].Text;
      }
      EXPECT_NE(shown[i].Flags & MB_ICONINFORMATION, 0u) << shown[i].Text;
    }
  }

  static constexpr const char* kStoredFirst = "Dokument zapisano przed utworzeniem pliku PDF.";

  int32_t Language = 0; // the GUI language the company starts in: Polish
  std::unique_ptr<TSmtpTestServer> Server;
  TScriptedSendMail Mail;
  std::string Folder;
};

TEST_F(MailRoad, ASignedInvoiceReachesTheServerAndThePasswordIsAskedOnce) {
  Mail.Sends = 2;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    ExpectSignatureWindow();
    ExpectCertificatePassword();
    ExpectSmtpPassword(kSmtpPassword);
    ExpectStoredFirst();
    ExpectSentTo("Hurtownia Zielińscy <ksiegowosc@zielinscy.pl>");
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
    // The same host and login: neither the certificate's nor the account's password is asked.
    ExpectSignatureWindow();
    ExpectSentTo("Hurtownia Zielińscy <ksiegowosc@zielinscy.pl>");
    TGuiDriver::TriggerAction(&w, "popEmail");
  });
  const std::string output = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(output.find(kSmtpPassword), std::string::npos) << output;
  ExpectOnlySentBoxes(2);
  for (const TShownBox& box : Fakes.Boxes->Shown()) EXPECT_EQ(box.Text.find(kSmtpPassword), std::string::npos);

  ASSERT_EQ(Mail.Attachments.size(), 2u);
  for (const std::string& file : Mail.Attachments) EXPECT_FALSE(std::filesystem::exists(file)) << file;
  const std::string events = Server->Events();
  EXPECT_NE(events.find("DATA 2"), std::string::npos) << events;
  EXPECT_EQ(events.find("refused"), std::string::npos) << events;
  const std::string parsed = ParsedMessage(Server->MessageFile(1), Folder);
  EXPECT_NE(parsed.find("header Subject: Faktura – zażółć gęślą jaźń"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("header To: Hurtownia Zielińscy <ksiegowosc@zielinscy.pl>"), std::string::npos) << parsed;
  EXPECT_NE(parsed.find("header X-Mailer: "), std::string::npos) << parsed;
  std::string pdf;
  for (const auto& entry : std::filesystem::directory_iterator(Folder)) pdf = entry.path().string();
  ASSERT_FALSE(pdf.empty()) << parsed;
  EXPECT_EQ(pdf.substr(pdf.size() - 4), ".pdf");
  const std::string report = RunCommand("pdfsig " + Quoted(pdf));
  EXPECT_NE(report.find("Signature Field Name: Digital signature"), std::string::npos) << report;
  EXPECT_NE(report.find("Signature is Valid"), std::string::npos) << report;
  for (int n : {1, 2}) EXPECT_EQ(Server->Message(n).find(kSmtpPassword), std::string::npos);
}

TEST_F(MailRoad, ARefusedPasswordIsShownWithoutItAndAsksAgain) {
  Mail.Sends = 2;
  const char* wrong = "Zle-Haslo-5520";
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    ExpectSignatureWindow();
    ExpectCertificatePassword();
    ExpectSmtpPassword(wrong);
    ExpectStoredFirst();
    Fakes.Boxes->Expect(IDOK, "Podczas wysyłania wiadomości wystąpił błąd.");
    // The failed send brings the send window back; the account's password is asked again.
    ExpectSignatureWindow();
    ExpectSmtpPassword(kSmtpPassword);
    ExpectSentTo("Hurtownia Zielińscy <ksiegowosc@zielinscy.pl>");
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
  });
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 3u) << "the store, the failure, then the message sent";
  EXPECT_EQ(Fakes.Boxes->Shown()[1].Text.find(wrong), std::string::npos) << Fakes.Boxes->Shown()[1].Text;
  EXPECT_EQ(Fakes.Boxes->Shown()[1].Text.find("wysłano"), std::string::npos) << Fakes.Boxes->Shown()[1].Text;
  const std::string events = Server->Events();
  EXPECT_NE(events.find("refused"), std::string::npos) << events;
  EXPECT_NE(events.find("DATA 1"), std::string::npos) << events;
  EXPECT_EQ(events.find("DATA 2"), std::string::npos) << events;
  for (const std::string& file : Mail.Attachments) EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

// No secret store answers: the page's note says so (the settings' tests), the password is asked
// once in the run and kept in no file.
TEST_F(MailRoad, WithoutASecretStoreThePasswordIsAskedOncePerRunAndWrittenNowhere) {
  auto unavailable = std::make_shared<TMemorySecretStore>();
  unavailable->SetAvailable(false);
  const tvx::TScopedPort<std::shared_ptr<TSecretStore>> secrets(kSecretStorePort, unavailable);
  Settings().SetConfigureSMTP(true);
  Settings().SetEmailPassword(""); // as every start without a store finds it
  Mail.Sends = 2;
  Mail.Sign = false;
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    ExpectSmtpPassword(kSmtpPassword);
    ExpectStoredFirst();
    ExpectSentTo("Hurtownia Zielińscy <ksiegowosc@zielinscy.pl>");
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
    ExpectSentTo("Hurtownia Zielińscy <ksiegowosc@zielinscy.pl>");
    TGuiDriver::TriggerAction(&w, "popEmail"); // asks nothing: the prompt is expected once
  });
  ExpectOnlySentBoxes(2);
  const std::string events = Server->Events();
  EXPECT_NE(events.find("DATA 2"), std::string::npos) << events;
  EXPECT_EQ(events.find("refused"), std::string::npos) << events;
  Settings().SaveToFile(IniFile());
  EXPECT_EQ(Settings().EmailPassword(), "") << "the settings never held it";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Root)) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = TryReadWholeFile(entry.path().string(), 1u << 30).value_or(std::string());
    EXPECT_EQ(bytes.find(kSmtpPassword), std::string::npos) << entry.path();
  }
  EXPECT_TRUE(unavailable->Secrets().empty());
}

// The program's own mail with the send window, trusting the test's certificate authority; the
// attachment files it was given are recorded.
class TTrustingMail : public tvx::mailwindows::TMailDocumentMail {
public:
  void Send(const tvx::TEmailMessage& message) override {
    Attachments.push_back(message.AttachmentFile);
    TMailDocumentMail::Send(message);
  }
  std::vector<std::string> Attachments;

protected:
  void PrepareSender(tvx::mail::TEmailer& emailer) override {
    emailer.FTrustedCertificates = LocalhostCertificate().Cert;
  }
};

class SendWindowRoad : public MailRoad {
protected:
  void SetUp() override {
    MailRoad::SetUp();
    Settings().SetConfigureSMTP(true);
    Settings().SetEmailDefaultFontFace("Verdana");
    Settings().SetEmailDefaultFontSize(12);
    tvx::Ports().Provide<tvx::IDocumentMail*>(tvx::kDocumentMailPort, &Real);
  }
  // Fills the send window as the user does and presses Send: the body typed, then made bold.
  void ExpectSendWindow(bool store, const std::string& path = {}, bool sign = false) {
    Driver.ExpectModal<TSendEmailWndEx>([=, this](TSendEmailWndEx& w) {
      SetEdit(&w, "EAddress", "ksiegowosc@zielinscy.pl");
      SetEdit(&w, "ComposeFrame/ETitle", "Faktura – zażółć gęślą jaźń");
      QPlainTextEdit* body = w.ComposeFrame->MMessage;
      body->clear();
      TGuiDriver::Type(body, QString::fromUtf8(kTypedBody));
      body->selectAll();
      TGuiDriver::Key(body, Qt::Key_B, Qt::ControlModifier);
      if (w.CBStoreAttachment->isChecked() != store) TGuiDriver::Click(w.CBStoreAttachment);
      if (!path.empty()) SetEdit(&w, "EAttachmentPath", QString::fromStdString(path));
      if (w.CBSign->isChecked() != sign) TGuiDriver::Click(w.CBSign);
      WindowPath = w.GetAttachmentPath();
      TGuiDriver::Click(w.BSend);
    });
  }
  void ExpectSendWindowCancelled() {
    Driver.ExpectModal<TSendEmailWndEx>([](TSendEmailWndEx& w) {
      EXPECT_EQ(w.GetRecipient(), "ksiegowosc@zielinscy.pl") << "the entries stay";
      EXPECT_EQ(w.GetBody(), std::string("[B]") + kTypedBody + "[/B]");
      TGuiDriver::Click(w.BCancel);
    });
  }
  std::string ParsedLine(const std::string& parsed, const std::string& start) {
    std::istringstream lines(parsed);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind(start, 0) == 0) return line;
    return {};
  }

  static constexpr const char* kTypedBody = "Dzień dobry, w załączeniu faktura.";
  TTrustingMail Real;
  std::string WindowPath;
};

TEST_F(SendWindowRoad, TheTypedBodyGoesInTheSettingsFontWithTheDocumentsFileName) {
  std::string fileName;
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    ExpectSendWindow(/*store=*/false);
    ExpectSmtpPassword(kSmtpPassword);
    ExpectStoredFirst();
    ExpectSentTo("ksiegowosc@zielinscy.pl");
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
    fileName = tvx::docshared::DocumentService().DocumentFileName(*w.GetDocument()) + ".pdf";
  });
  ExpectOnlySentBoxes(1);
  ASSERT_EQ(Real.Attachments.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Real.Attachments[0])) << "no file is left";
  EXPECT_EQ(std::filesystem::path(WindowPath).filename().string(), fileName);
  const std::string parsed = ParsedMessage(Server->MessageFile(1), Folder);
  std::string html = tvx::mail::EmailMarkupToHtml(std::string("[B]") + kTypedBody + "[/B]", "Verdana", 12);
  std::erase_if(html, [](char c) { return c == '\r' || c == '\n'; });
  EXPECT_EQ(ParsedLine(parsed, "html "), "html utf-8 " + html) << parsed;
  EXPECT_EQ(ParsedLine(parsed, "attachment ").rfind("attachment " + fileName + " ", 0), 0u) << parsed;
  EXPECT_NE(parsed.find("header To: ksiegowosc@zielinscy.pl"), std::string::npos) << parsed;
  EXPECT_EQ(Server->Events().find("DATA 2"), std::string::npos);
}

// A recipient that is no address is refused in the send window, naming the field, with the window
// open and before any password is asked; corrected, it is sent after one prompt.
TEST_F(SendWindowRoad, ARecipientThatIsNoAddressIsRefusedInTheWindowBeforeThePassword) {
  int passwordsAsked = 0;
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    Fakes.Boxes->Expect(IDOK, "\"Adres odbiorcy\"");
    Driver.ExpectModal<TSendEmailWndEx>([&](TSendEmailWndEx& sw) {
      SetEdit(&sw, "EAddress", "abc");
      SetEdit(&sw, "ComposeFrame/ETitle", "Faktura");
      TGuiDriver::Click(sw.BSend);
      EXPECT_TRUE(sw.isVisible()) << "the window stays open";
      EXPECT_EQ(passwordsAsked, 0) << "no password asked for a recipient the window refuses";
      EXPECT_EQ(sw.GetRecipient(), "abc") << "the typed text stays";
      SetEdit(&sw, "EAddress", "ksiegowosc@zielinscy.pl");
      TGuiDriver::Click(sw.BSend);
    });
    Driver.ExpectModal<TSMTPPasswordWnd>([&](TSMTPPasswordWnd& pw) {
      ++passwordsAsked;
      TGuiDriver::Type(pw.EPassword, QString::fromUtf8(kSmtpPassword));
      TGuiDriver::Click(pw.BOK);
    });
    ExpectStoredFirst();
    ExpectSentTo("ksiegowosc@zielinscy.pl");
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
  });
  EXPECT_EQ(passwordsAsked, 1);
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 3u) << "the refusal, the store, the message sent";
  const TShownBox& refused = Fakes.Boxes->Shown()[0];
  EXPECT_NE(refused.Text.find("\"abc\""), std::string::npos) << refused.Text;
  EXPECT_NE(Server->Message(1).find("ksiegowosc@zielinscy.pl"), std::string::npos);
}

// The default template fills subject and body as the send window opens; one without a subject
// leaves the document's number as the subject.
TEST_F(SendWindowRoad, TheDefaultTemplateFillsTheWindowAndAnEmptySubjectLeavesTheNumber) {
  // Added after the settings' own templates, which stay in the list.
  TMessageTemplates& templates = Settings().EmailTemplates();
  const TMessageTemplate* added[] = {templates.Add("Zwykły", "Faktura do zapłaty", "Prosimy o zapłatę."),
                                     templates.Add("Bez tematu", "", "W załączeniu faktura.")};
  for (const int preset : {0, 1}) {
    SCOPED_TRACE(preset);
    templates.SetDefault(added[preset]);
    std::string subject, body, number;
    WithNewInvoice([&](TRegularInvoiceWnd& w) {
      Driver.ExpectModal<TSendEmailWndEx>([&](TSendEmailWndEx& s) {
        subject = s.GetSubject();
        body = s.GetBody();
        TGuiDriver::Click(s.BCancel);
      });
      ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
      number = w.GetDocument()->Data()->SerialNo.Value();
    });
    ASSERT_FALSE(number.empty());
    EXPECT_EQ(subject, preset == 0 ? "Faktura do zapłaty" : number);
    EXPECT_EQ(body, preset == 0 ? "Prosimy o zapłatę." : "W załączeniu faktura.");
  }
  templates.Clear();
}

TEST_F(SendWindowRoad, AKeptAttachmentStaysAtTheChosenPath) {
  const std::string kept = Root + "/kept/faktura-dla-zielinskich.pdf";
  std::filesystem::create_directories(Root + "/kept");
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    ExpectSendWindow(/*store=*/true, kept);
    ExpectSmtpPassword(kSmtpPassword);
    ExpectStoredFirst();
    ExpectSentTo("ksiegowosc@zielinscy.pl");
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
  });
  ASSERT_EQ(Real.Attachments.size(), 1u);
  EXPECT_EQ(Real.Attachments[0], kept);
  EXPECT_TRUE(std::filesystem::exists(kept));
  const std::string parsed = ParsedMessage(Server->MessageFile(1), Folder);
  EXPECT_EQ(ParsedLine(parsed, "attachment ").rfind("attachment faktura-dla-zielinskich.pdf ", 0), 0u) << parsed;
}

// On an account without a documents folder the kept attachment goes where the send window
// proposed it: the folder is made. The message's PDF part is sent as a PDF.
TEST_F(SendWindowRoad, AKeptAttachmentMakesTheProposedDocumentsFolder) {
  const std::string home = Root + "/home";
  std::filesystem::create_directories(home);
  const char* oldHome = std::getenv("HOME");
  const std::string savedHome = oldHome ? oldHome : "";
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const std::string savedConfig = oldConfig ? oldConfig : "";
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
  tvx::DocumentMail().SendEmailValues().AttachmentPath.clear(); // no folder chosen earlier in the run
  std::string fileName;
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    ExpectSendWindow(/*store=*/true);
    ExpectSmtpPassword(kSmtpPassword);
    ExpectStoredFirst();
    ExpectSentTo("ksiegowosc@zielinscy.pl");
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
    fileName = tvx::docshared::DocumentService().DocumentFileName(*w.GetDocument()) + ".pdf";
  });
  if (oldHome)
    ::setenv("HOME", savedHome.c_str(), 1);
  else
    ::unsetenv("HOME");
  if (oldConfig)
    ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
  ExpectOnlySentBoxes(1);
  const std::string kept = home + "/Documents/" + fileName;
  EXPECT_EQ(WindowPath, kept);
  ASSERT_EQ(Real.Attachments.size(), 1u);
  EXPECT_EQ(Real.Attachments[0], kept);
  EXPECT_TRUE(std::filesystem::is_regular_file(kept));
  const std::string parsed = ParsedMessage(Server->MessageFile(1), Folder);
  EXPECT_EQ(ParsedLine(parsed, "attachment ").rfind("attachment " + fileName + " application/pdf ", 0), 0u) << parsed;
}

// A second send of the same invoice kept under the same name asks before replacing the first
// file; "Nie", the default, leaves it byte for byte and brings the send window back with the next
// free name.
TEST_F(SendWindowRoad, ASecondKeptAttachmentOfTheSameNameAsksAndNoKeepsTheFirst) {
  const std::string kept = Root + "/kept/faktura.pdf";
  std::filesystem::create_directories(Root + "/kept");
  std::string first, proposed;
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    ExpectSendWindow(/*store=*/true, kept);
    ExpectSmtpPassword(kSmtpPassword);
    ExpectStoredFirst();
    ExpectSentTo("ksiegowosc@zielinscy.pl");
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
    first = ReadWholeFile(kept);
    ExpectSendWindow(/*store=*/true, kept);
    Fakes.Boxes->Expect(IDNO, "Plik " + kept + " już istnieje. Czy zastąpić go nowym?");
    Driver.ExpectModal<TSendEmailWndEx>([&](TSendEmailWndEx& s) {
      proposed = s.GetAttachmentPath();
      TGuiDriver::Click(s.BCancel);
    });
    TGuiDriver::TriggerAction(&w, "popEmail");
  });
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(ReadWholeFile(kept), first) << "the first file stays as it was";
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 3u) << "the store, the message sent, then the question";
  EXPECT_EQ(Fakes.Boxes->Shown()[2].Flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) << "\"Nie\" the default";
  EXPECT_EQ(proposed, Root + "/kept/faktura (1).pdf");
  EXPECT_FALSE(std::filesystem::exists(proposed)) << "nothing written under the new name yet";
  EXPECT_EQ(Real.Attachments.size(), 1u) << "the second message is not sent";
  EXPECT_EQ(Server->Events().find("DATA 2"), std::string::npos);
}

TEST_F(SendWindowRoad, CancelInTheSignatureWindowBringsTheSendWindowBack) {
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    ExpectSendWindow(/*store=*/false, {}, /*sign=*/true);
    ExpectStoredFirst();
    Driver.ExpectModal<TDigitalSignatureWndEx>([](TDigitalSignatureWndEx& s) { TGuiDriver::Click(s.BCancel); });
    ExpectSendWindowCancelled();
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
  });
  EXPECT_TRUE(Real.Attachments.empty());
  EXPECT_EQ(Server->Events().find("DATA"), std::string::npos);
}

// A server that refuses the recipient after the login: told with the server's own text and what to
// check; sent again from the send window, the password is not asked again (the login did not fail).
TEST_F(SendWindowRoad, ARefusedRecipientIsToldInTheServersWordsAndAsksNoPasswordAgain) {
  TServerOptions options;
  options.Tls = "implicit";
  options.Certificate = LocalhostCertificate();
  options.Password = kSmtpPassword;
  options.RefuseRcpt = "553 5.1.3 Recipient address rejected";
  Server = std::make_unique<TSmtpTestServer>(options);
  Settings().SetEmailPort(Server->Port());
  int passwordsAsked = 0;
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    ExpectSendWindow(/*store=*/false);
    Driver.ExpectModal<TSMTPPasswordWnd>([&](TSMTPPasswordWnd& pw) {
      ++passwordsAsked;
      TGuiDriver::Type(pw.EPassword, QString::fromUtf8(kSmtpPassword));
      TGuiDriver::Click(pw.BOK);
    });
    ExpectStoredFirst();
    Fakes.Boxes->Expect(IDOK, "nie przyjął adresu odbiorcy ksiegowosc@zielinscy.pl");
    ExpectSendWindow(/*store=*/false);
    Fakes.Boxes->Expect(IDOK, "nie przyjął adresu odbiorcy ksiegowosc@zielinscy.pl");
    ExpectSendWindowCancelled();
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
  });
  EXPECT_EQ(passwordsAsked, 1);
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 3u) << "the store, then the two refusals";
  const std::string told = Fakes.Boxes->Shown()[1].Text;
  EXPECT_NE(told.find("(odpowiedź serwera: 553 5.1.3 Recipient address rejected)"), std::string::npos) << told;
  EXPECT_EQ(told.find("RCPT failed"), std::string::npos) << told;
  const std::string events = Server->Events();
  EXPECT_EQ(events.find("refused"), std::string::npos) << events;
  EXPECT_EQ(events.find("DATA"), std::string::npos) << events;
}

TEST_F(SendWindowRoad, AFailedSendShowsTheErrorAndTheSendWindowAgain) {
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    ExpectSendWindow(/*store=*/false);
    ExpectSmtpPassword("Zle-Haslo-5520");
    ExpectStoredFirst();
    Fakes.Boxes->Expect(IDOK, "Podczas wysyłania wiadomości wystąpił błąd.");
    ExpectSendWindowCancelled();
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
  });
  ASSERT_EQ(Real.Attachments.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Real.Attachments[0]));
  EXPECT_NE(Server->Events().find("refused"), std::string::npos);
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 2u) << "the store, then the failure alone";
  EXPECT_EQ(Fakes.Boxes->Shown()[1].Text.find("wysłano"), std::string::npos) << Fakes.Boxes->Shown()[1].Text;
}

// The send road of an English-speaking user: the send window, the password prompt, the progress
// window and the boxes of the run speak the GUI's language, none of them Polish.
class EnglishSendWindowRoad : public SendWindowRoad {
protected:
  EnglishSendWindowRoad() { Language = 1; }
  // "WINDOW: [SECTION] key shows TEXT" for every text of the window and the windows in it that is
  // still its Polish design text.
  void ExpectNoDesignTextsLeft(const char* window, TBaseForm& form) {
    std::vector<TBaseForm*> forms{&form};
    for (TBaseForm* inner : form.findChildren<TBaseForm*>()) forms.push_back(inner);
    for (const TBaseForm* f : forms)
      for (const std::string& text : DesignTextsLeft(*f)) Left.push_back(std::string(window) + ": " + text);
  }
  std::vector<std::string> Left;
};

TEST_F(EnglishSendWindowRoad, TheSendWindowItsPasswordPromptAndItsProgressSpeakTheGuiLanguage) {
  WithNewInvoice([&](TRegularInvoiceWnd& w) {
    Driver.ExpectModal<TSendEmailWndEx>([&](TSendEmailWndEx& s) {
      ExpectNoDesignTextsLeft("send window", s);
      SetEdit(&s, "EAddress", "ksiegowosc@zielinscy.pl");
      TGuiDriver::Click(s.BSend);
    });
    Driver.ExpectModal<TSMTPPasswordWnd>([&](TSMTPPasswordWnd& p) {
      ExpectNoDesignTextsLeft("password prompt", p);
      TGuiDriver::Type(p.EPassword, QString::fromUtf8(kSmtpPassword));
      TGuiDriver::Click(p.BOK);
    });
    Fakes.Boxes->Expect(IDOK, "The document was saved before its PDF file was made.");
    Fakes.Boxes->Expect(IDOK, "The message was sent to: ksiegowosc@zielinscy.pl.");
    ASSERT_TRUE(TGuiDriver::TriggerAction(&w, "popEmail"));
  });
  ExpectNoDesignTextsLeft("progress window", SendEmailProgressWnd());
  EXPECT_EQ(Left, std::vector<std::string>{});
  ASSERT_FALSE(Fakes.Boxes->Shown().empty());
  for (const TShownBox& box : Fakes.Boxes->Shown()) {
    EXPECT_EQ(box.Text.find("Wiadomość"), std::string::npos) << box.Text;
    EXPECT_EQ(box.Caption.find("Wiadomość"), std::string::npos) << box.Caption;
  }
}

} // namespace
