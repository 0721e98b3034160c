// The send window's values prepared for an invoice window's document: the subject, the body of
// the default template, the attachment in the documents folder and the settings' priority.
#include "core/base/message_templates.h"
#include "core/base/settings.h"
#include "ui/kit/document_output.h"
#include "ui/kit/send_email_document.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The settings' e-mail values a test changes, put back afterwards.
class SendEmailValues : public ::testing::Test {
protected:
  // The templates are cleared after they are copied, so each test starts with no default template
  // and adds just the ones it needs. Priority and receipt are only remembered here; a test that
  // depends on them sets them itself.
  void SetUp() override {
    FPriority = Settings().EmailPriority();
    FReceipt = Settings().EmailReturnReceipt();
    FTemplates.Copy(Settings().EmailTemplates());
    Settings().EmailTemplates().Clear();
  }
  // Runs after a failed expectation too, so changed settings do not reach the next test.
  void TearDown() override {
    Settings().SetEmailPriority(FPriority);
    Settings().SetEmailReturnReceipt(FReceipt);
    Settings().EmailTemplates().Copy(FTemplates);
  }
  // The blanks around the address are deliberate: the recipient must come out trimmed. The third
  // value is a file name without an extension, and ".pdf" is expected to be added to it.
  const tvx::kit::TSendEmailDocument Document{" anna@example.pl ", "FV/12/2026", "FV_12_2026_7250000002",
                                              "/home/anna/Dokumenty"};

private:
  int32_t FPriority = 0;
  bool FReceipt = false;
  TMessageTemplates FTemplates;
};

TEST_F(SendEmailValues, NumberIsTheSubjectAndTheDocumentNamesTheAttachmentInTheDocumentsFolder) {
  // A stored priority of 3 is expected as 2 in the window's values.
  Settings().SetEmailPriority(3);
  Settings().SetEmailReturnReceipt(true);
  tvx::TSendEmailValues values;
  // Leftovers of an earlier document, which must not survive: the subject becomes the number and,
  // with no default template, the body becomes empty.
  values.Subject = "the last document's";
  values.Body = "the last document's";
  tvx::kit::PrepareForDocument(values, Document);
  EXPECT_EQ(values.Recipient, "anna@example.pl");
  EXPECT_EQ(values.Subject, "FV/12/2026");
  EXPECT_EQ(values.Body, "");
  EXPECT_EQ(values.Priority, 2);
  EXPECT_TRUE(values.ReadReceipt);
  EXPECT_TRUE(values.AllowSign);
  EXPECT_EQ(values.AttachmentPath, "/home/anna/Dokumenty/FV_12_2026_7250000002.pdf");
  EXPECT_EQ(values.FontFace, Settings().EmailDefaultFontFace());
  EXPECT_EQ(values.FontSize, static_cast<uint32_t>(Settings().EmailDefaultFontSize()));

  // The folder chosen last time stays; a priority out of range leaves the window's.
  Settings().SetEmailPriority(7);
  // Just the folder part of this path may remain; the file name has to change to the new
  // document's.
  values.AttachmentPath = "/tmp/faktury/FV_11_2026.pdf";
  tvx::kit::PrepareForDocument(values, Document);
  EXPECT_EQ(values.AttachmentPath, "/tmp/faktury/FV_12_2026_7250000002.pdf");
  EXPECT_EQ(values.Priority, 2);
}

TEST_F(SendEmailValues, DefaultTemplateGivesSubjectAndBodyAndAnEmptySubjectIsTheNumber) {
  TMessageTemplates& templates = Settings().EmailTemplates();
  // Adding a template does not make it the default, so the first call below still uses the number
  // as the subject.
  templates.Add("Zwykła", "Zwykły temat", "Zwykła treść");
  TMessageTemplate* preset = templates.Add("Faktura", "Faktura do zapłaty", "W załączniku faktura.");
  tvx::TSendEmailValues values;
  tvx::kit::PrepareForDocument(values, Document);
  EXPECT_EQ(values.Subject, "FV/12/2026") << "no default template";
  templates.SetDefault(preset);
  tvx::kit::PrepareForDocument(values, Document);
  EXPECT_EQ(values.Subject, "Faktura do zapłaty");
  EXPECT_EQ(values.Body, "W załączniku faktura.");
  // The change goes through the pointer that Add returned, so it reaches the entry in the list.
  // Two blanks count as an empty subject, while the body still comes from the template.
  preset->Title = "  ";
  tvx::kit::PrepareForDocument(values, Document);
  EXPECT_EQ(values.Subject, "FV/12/2026");
  EXPECT_EQ(values.Body, "W załączniku faktura.");
}

} // namespace
