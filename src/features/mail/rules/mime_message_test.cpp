/*
 * Checks the messages that TEmailer builds, mostly through a second reader: Fill sets up a sender,
 * Parsed saves the built message and runs Python's e-mail parser over it, and the tests look for
 * lines in what that prints. One test compares the bytes with a stored file instead, which works
 * because the date is fixed and the generator is seeded. Entries that must be refused are checked
 * by the exception and its Polish text, for which the fixture loads the language resources. The
 * last test draws message identifiers directly, without a sender.
 */
#include "features/mail/rules/mime_message.h"

#include "core/base/text_lookup.h"
#include "core/basics/testing/read_file.h"
#include "core/basics/whole_file.h"
#include "core/translation/translation.h"
#include "features/mail/rules/emailer.h"
#include "features/mail/rules/testing/smtp_test_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace {

using namespace tvx::mail;
using tvx::mail::testing::ParsedMessage;
using tvx::mail::testing::RunFolder;

// The Polish GUI language for the texts of the failures.
class MimeMessage : public ::testing::Test {
protected:
  void SetUp() override {
    FShell = GTL_CreateNewShell();
    GTL_ActivateShell(FShell);
    // A failure here skips the test's body, but TearDown still runs and frees the shell.
    ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
  }
  void TearDown() override { GTL_FreeShell(FShell); }

  // A sender of one message with a fixed date and identifiers.
  static void Fill(TEmailer& e, TMessageIdGenerator& generator) {
    e.FFrom = "biuro@firma-kowalski.pl";
    e.FDisplayName = "Firma Kowalski";
    // The name has Polish letters and so goes out as an encoded word, while the sender's plain
    // ASCII name above stays readable; both ways are covered by one message.
    e.FRecipient = "Hurtownia Zielińscy <ksiegowosc@zielinscy.pl>";
    // 38 bytes in UTF-8, so it fits a single encoded word of at most 45.
    e.FSubject = "Faktura – zażółć gęślą jaźń";
    e.FBody = "[B]Dzień dobry,[/B]\r\nw załączeniu faktura.";
    e.FMailAgent = "Tarvenix";
    e.FDate = EncodeDate(2024, 3, 15) + EncodeTime(10, 0, 0);
    e.FUtcOffsetMinutes = 60;
    // Only the address is kept, so the generator must outlive the sender; the tests declare it
    // first.
    e.FGenerator = &generator;
  }
  // Python's reading of the message.
  static std::string Parsed(TEmailer& e) {
    // Every call overwrites the same file, so only the latest message can be looked at afterwards.
    const std::string file = RunFolder() + "/parsed.eml";
    WriteWholeFile(file, e.BuildMessage(), 0600);
    return ParsedMessage(file);
  }
  static bool Has(const std::string& text, const std::string& line) {
    // The line break after the text makes the value match to its very end: "X-Mailer: Tarvenix"
    // would not be found in a line that goes on after the name.
    return text.find(line + "\n") != std::string::npos;
  }

private:
  uint32_t FShell = 0;
};

TEST_F(MimeMessage, EqualsTheGoldenFile) {
  // The seed fixes both the identifier and the boundary. They come from one sequence, so a change
  // in the number or order of draws changes the golden file too.
  TMessageIdGenerator generator(42);
  TEmailer e;
  Fill(e, generator);
  e.FReplyTo = "ksiegowa@firma-kowalski.pl";
  e.FPriority = 2;
  e.FReturnReceipt = true;
  TEmailerAttachment* pdf = e.FAttachments.Add();
  pdf->FData = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< >>\nendobj\n%%EOF\n";
  // Letters outside ASCII make the writer use the percent-encoded form of the file name.
  pdf->FDisplayName = "FV 1_2024 zażółć.pdf";
  const std::string written = e.BuildMessage();
  EXPECT_EQ(e.FMessageSize, static_cast<int32_t>(written.size()));
  const std::string golden = tvx::testing::TestDataPath("message_golden.eml");
  // With the variable set, the file is rewritten first and the comparison below holds by itself;
  // such a run proves nothing until the file's changes have been read.
  if (std::getenv("TVX_UPDATE_GOLDEN")) WriteWholeFile(golden, written, 0644);
  EXPECT_EQ(written, ReadWholeFile(golden));
}

TEST_F(MimeMessage, PythonReadsTheHeadersAndTheParts) {
  TMessageIdGenerator generator(1);
  TEmailer e;
  Fill(e, generator);
  const std::string pdfFile = RunFolder() + "/faktura.pdf";
  std::string bytes = "%PDF-1.4\n";
  // 7 and 256 have no common factor, so each run of 256 steps yields every byte value once, zero
  // and line breaks included. The 5009 bytes make 6680 characters of Base64, which also tests the
  // splitting into lines.
  for (int i = 0; i < 5000; ++i) bytes += static_cast<char>(i * 7 % 256);
  WriteWholeFile(pdfFile, bytes, 0600);
  TEmailerAttachment* pdf = e.FAttachments.Add();
  pdf->FFileName = pdfFile;
  pdf->FDisplayName = "FV 7_2024.pdf";
  const std::string parsed = Parsed(e);
  EXPECT_TRUE(Has(parsed, "header Subject: Faktura – zażółć gęślą jaźń")) << parsed;
  EXPECT_TRUE(Has(parsed, "header From: Firma Kowalski <biuro@firma-kowalski.pl>")) << parsed;
  EXPECT_TRUE(Has(parsed, "header To: Hurtownia Zielińscy <ksiegowosc@zielinscy.pl>")) << parsed;
  EXPECT_TRUE(Has(parsed, "header Date: Fri, 15 Mar 2024 10:00:00 +0100")) << parsed;
  EXPECT_TRUE(Has(parsed, "header MIME-Version: 1.0")) << parsed;
  EXPECT_TRUE(Has(parsed, "header X-Mailer: Tarvenix")) << parsed;
  // The attachment has no content type set, hence the general one. The hash is taken from the file
  // on disk, so it covers reading, encoding and decoding together.
  EXPECT_TRUE(Has(parsed, "attachment FV 7_2024.pdf application/octet-stream " + tvx::mail::testing::Sha256Of(pdfFile)))
      << parsed;
  // The reader removes line breaks from the HTML before printing, so this matches only while the
  // markup's HTML has none itself.
  EXPECT_TRUE(Has(parsed, "html utf-8 " + e.EmailMarkupToHtml(e.FBody))) << parsed;
  EXPECT_TRUE(Has(parsed, "defects 0")) << parsed;
  // Neither asked for: no reply address, no receipt, no priority.
  for (const char* absent : {"Reply-To", "Disposition-Notification-To", "Return-Receipt-To", "Priority", "X-Priority"})
    EXPECT_EQ(parsed.find(std::string("header ") + absent + ":"), std::string::npos) << absent;
}

TEST_F(MimeMessage, PriorityReplyAddressAndReceiptHeaders) {
  const struct {
    uint8_t Priority;
    const char* Priority_;
    const char* XPriority;
  } priorities[] = {{0, "non-urgent", "4"}, {1, nullptr, nullptr}, {2, "urgent", "2"}};
  for (const auto& p : priorities) {
    TMessageIdGenerator generator(1);
    TEmailer e;
    Fill(e, generator);
    e.FPriority = p.Priority;
    e.FReplyTo = "Księgowość <ksiegowa@firma-kowalski.pl>";
    e.FReturnReceipt = true;
    const std::string parsed = Parsed(e);
    if (p.Priority_) {
      EXPECT_TRUE(Has(parsed, std::string("header Priority: ") + p.Priority_)) << parsed;
      EXPECT_TRUE(Has(parsed, std::string("header X-Priority: ") + p.XPriority)) << parsed;
    } else {
      // This finds "X-Priority:" as well, since that ends in the same text.
      EXPECT_EQ(parsed.find("Priority:"), std::string::npos) << parsed;
    }
    EXPECT_TRUE(Has(parsed, "header Reply-To: Księgowość <ksiegowa@firma-kowalski.pl>")) << parsed;
    EXPECT_TRUE(Has(parsed, "header Disposition-Notification-To: Firma Kowalski <biuro@firma-kowalski.pl>")) << parsed;
    EXPECT_TRUE(Has(parsed, "header Return-Receipt-To: Firma Kowalski <biuro@firma-kowalski.pl>")) << parsed;
  }
}

TEST_F(MimeMessage, LineBreaksInHeaderTextsAddNoHeaders) {
  TMessageIdGenerator generator(1);
  TEmailer e;
  Fill(e, generator);
  e.FSubject = "Faktura\r\nBcc: ofiara@example.com";
  e.FDisplayName = "Firma\nX-Injected: 1";
  const std::string parsed = Parsed(e);
  // The line break is dropped and the two pieces join, so the would-be header is only part of the
  // subject.
  EXPECT_TRUE(Has(parsed, "header Subject: FakturaBcc: ofiara@example.com")) << parsed;
  EXPECT_EQ(parsed.find("header Bcc:"), std::string::npos) << parsed;
  EXPECT_EQ(parsed.find("header X-Injected:"), std::string::npos) << parsed;

  // An address with a control character is refused before anything is sent.
  const std::string refused[] = {"ofiara@example.com\r\nRCPT TO:<inny@example.com>", "bez-malpy", "a@"};
  // In turn: a line break with a second command behind it, no "@" at all, and nothing after the
  // "@".
  for (const std::string& address : refused) {
    TEmailer bad;
    Fill(bad, generator);
    bad.FRecipient = address;
    try {
      bad.BuildMessage();
      ADD_FAILURE() << "sent to " << address;
    } catch (const EEmailError& error) {
      EXPECT_NE(error.Message().find("Podczas wysyłania wiadomości wystąpił błąd."), std::string::npos)
          << error.Message();
      // The first address holds line breaks; they must not get into the text shown to the user.
      EXPECT_EQ(error.Message().find('\n'), std::string::npos) << error.Message();
    }
  }
}

// "=?" opens an encoded word for every mail reader, in a quoted name too: such a text is written
// as encoded words, so that it reads as typed.
TEST_F(MimeMessage, TextsThatLookLikeEncodedWordsReadAsTyped) {
  const struct {
    const char* Subject;
    const char* DisplayName;
    const char* FileName;
  } cases[] = {
      {"=?utf-8?q?nie_dekoduj?= to tekst", "=?utf-8?B?SW5ueQ==?=", "=?utf-8?q?plik?=.pdf"},
      {"Cena =?", "Firma =?iso-8859-2?q?x?= Kowalski", "a=?b.pdf"},
      {"Faktura =?UTF-8?B?Wm/FgmQ=?= nr 3/2024 dla klienta z bardzo długą nazwą firmy", "Kowalski =?", "f.pdf"},
  };
  // The third subject has 80 bytes and is split into words of 45 and 35, so joining them again is
  // tested as well.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Subject);
    TMessageIdGenerator generator(1);
    TEmailer e;
    Fill(e, generator);
    e.FSubject = c.Subject;
    e.FDisplayName = c.DisplayName;
    TEmailerAttachment* a = e.FAttachments.Add();
    a->FData = "%PDF-1.4\n";
    a->FDisplayName = c.FileName;
    const std::string parsed = Parsed(e);
    EXPECT_TRUE(Has(parsed, std::string("header Subject: ") + c.Subject)) << parsed;
    EXPECT_NE(parsed.find(std::string("header From: ") + c.DisplayName), std::string::npos) << parsed;
    // The blank after the name marks its end, as the reader prints the content type next.
    // "a=?b.pdf" travels as "a%3D%3Fb.pdf".
    EXPECT_NE(parsed.find(std::string("attachment ") + c.FileName + " "), std::string::npos) << parsed;
    EXPECT_TRUE(Has(parsed, "defects 0")) << parsed;
  }
}

TEST_F(MimeMessage, AttachmentsMissingUnreadableOrEmpty) {
  TMessageIdGenerator generator(1);
  TEmailer e;
  Fill(e, generator);
  TEmailerAttachment* empty = e.FAttachments.Add(); // a file without a name the recipient sees, no data
  // The path does not exist, yet the build must succeed: an attachment with neither a display name
  // nor data is left out.
  empty->FFileName = "/nonexistent/faktura.pdf";
  TEmailerAttachment* data = e.FAttachments.Add();
  data->FData = "dane";
  data->FDisplayName = "dane.txt";
  data->FContentType = "text/plain";
  const std::string parsed = Parsed(e);
  const std::string dataFile = RunFolder() + "/dane.txt";
  WriteWholeFile(dataFile, "dane", 0600);
  EXPECT_TRUE(Has(parsed, "attachment dane.txt text/plain " + tvx::mail::testing::Sha256Of(dataFile))) << parsed;
  EXPECT_EQ(parsed.find("faktura.pdf"), std::string::npos) << parsed;

  TEmailerAttachment* missing = e.FAttachments.Add();
  missing->FFileName = RunFolder() + "/brak.pdf";
  missing->FDisplayName = "FV 9_2024.pdf";
  try {
    e.BuildMessage();
    ADD_FAILURE() << "built without its attachment";
  } catch (const EEmailError& error) {
    // The text names the attachment as the recipient would see it, not by its path.
    EXPECT_EQ(error.Message(),
              "Nie można dołączyć pliku FV 9_2024.pdf. Być może został usunięty lub jest niedostępny.");
  }
}

TEST(MessageId, ThousandIdentifiersAreDistinctAndOfTheirForm) {
  std::set<std::string> seen;
  TIdMessageEx message;
  message.From.Address = "biuro@firma-kowalski.pl";
  for (int i = 0; i < 1000; ++i) {
    message.GenerateMessageId("", 16);
    const std::string& id = message.FMessageId;
    ASSERT_EQ(id.size(), 16 + std::string("@firma-kowalski.pl").size()) << id;
    EXPECT_EQ(id.substr(16), "@firma-kowalski.pl");
    for (char c : id.substr(0, 16)) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << id;
    seen.insert(id);
  }
  // A set keeps one copy of equal texts, so any repeated identifier would make it smaller than
  // 1000.
  EXPECT_EQ(seen.size(), 1000u);
  // Two generators of the system's entropy do not repeat each other.
  TMessageIdGenerator a, b;
  EXPECT_NE(a.Draw(16), b.Draw(16));
}

} // namespace
