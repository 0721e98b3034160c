/*
 * Drives the send window the way a user would and checks what it shows, asks and hands back. One
 * table test calls the entry check directly; the fixture tests fill a values record for a
 * document, pass it to the window and mostly run the window modally with a script of clicks and
 * edits. The fixture copies the entries back into the record after OK, so a second preparation
 * sees what the previous run left there. Message boxes and file dialogs are answered by
 * expectations, which must be queued before the action that opens them.
 */
#include "features/mail/windows/send_email_wnd.h"

#include "core/base/message_templates.h"
#include "core/base/settings.h"
#include "features/mail/rules/send_email_rules.h"
#include "features/mail/windows/compose_email_frame.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/send_email_document.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tvx::kit::testing;
using namespace tvx::print::testing;
using tvx::mailwindows::TSendEntryFault;

// The rows fix an order: a blank recipient comes first, then a malformed one, then the subject,
// then the path. "not an address" with an empty subject must give BadRecipient, not NoSubject, so
// moving the address check after the subject check breaks that row.
TEST(SendEmailRules, TheChecksStopAtTheFirstFaultInOrder) {
  struct Case {
    const char* recipient;
    const char* subject;
    bool store;
    const char* path;
    TSendEntryFault fault;
  } cases[] = {
      {"   ", "", true, "", TSendEntryFault::NoRecipient},
      {"a@b.pl", " \t", true, "", TSendEntryFault::NoSubject},
      {"a@b.pl", "FV/1", true, "  ", TSendEntryFault::NoAttachmentPath},
      {"a@b.pl", "FV/1", false, "", TSendEntryFault::None},
      {"abc", "FV/1", true, "/tmp/a.pdf", TSendEntryFault::BadRecipient},
      {"not an address", "", true, "", TSendEntryFault::BadRecipient},
      {"a@b.pl\r\nBcc: c@d.pl", "FV/1", false, "", TSendEntryFault::BadRecipient},
      {"Jan Zieliński <a@b.pl>", "FV/1", false, "", TSendEntryFault::None},
      {"jan@zielinscy@pl", "FV/1", false, "", TSendEntryFault::BadRecipient},
      {"jan@@zielinscy.pl", "FV/1", false, "", TSendEntryFault::BadRecipient},
      {"a@b.pl, c@d.pl", "FV/1", false, "", TSendEntryFault::SeveralRecipients},
      {"a@b.pl c@d.pl", "FV/1", false, "", TSendEntryFault::SeveralRecipients},
      {"Jan <a@b.pl>; Ewa <c@d.pl>", "FV/1", false, "", TSendEntryFault::SeveralRecipients},
      {"a@b.pl;", "FV/1", false, "", TSendEntryFault::BadRecipient},
  };
  // The recipient is printed on failure to point at the failing row; several rows share one, so
  // the expected fault has to be read with it.
  for (const Case& c : cases)
    EXPECT_EQ(tvx::mailwindows::CheckSendEntries(c.recipient, c.subject, c.store, c.path), c.fault) << c.recipient;
}

// The send window prepared for a document, the account set up unless a test says otherwise.
class SendWindow : public TPrintWindowsTest {
protected:
  // Window is a member and is built before this body runs, so these settings can reach it only
  // later, from Prepare on. A test that needs other settings changes them before it calls Prepare.
  SendWindow() {
    Settings().SetConfigureSMTP(true);
    Settings().SetEmailDefaultFontFace("Verdana");
    Settings().SetEmailDefaultFontSize(12);
  }
  // The templates belong to the settings, not to the fixture; left there, they would turn up in
  // the list of a later test.
  ~SendWindow() override { Settings().EmailTemplates().Clear(); }
  // The spaces around the address are deliberate: GetRecipient is expected to return it without
  // them. Values is not reset between calls, so a second Prepare starts from the stored folder and
  // check box.
  void Prepare(const char* fileName = "FV_12_2026") {
    tvx::kit::TSendEmailDocument document{" anna@example.pl ", "FV/12/2026", fileName, "/home/anna/Dokumenty"};
    tvx::kit::PrepareForDocument(Values, document);
    Window.PrepareForDocument(Values);
  }
  // Shows the window with the script; its modal result, the values stored after OK.
  int Run(std::function<void(TSendEmailWndEx&)> script) {
    const int result = Show<TSendEmailWndEx>(Window, std::move(script));
    // After Cancel the record keeps what Prepare put there, so tests can tell accepted entries
    // from abandoned ones.
    if (result == mrOk) Window.StoreValues(Values);
    return result;
  }
  tvx::TSendEmailValues Values;
  TSendEmailWndEx Window;
};

// One run goes through all three refusals. The script mends one field at a time, because a later
// check is reached only when the earlier ones pass.
TEST_F(SendWindow, EachCheckKeepsTheWindowOpenWithTheFocusOnItsField) {
  Prepare();
  EXPECT_EQ(Run([&](TSendEmailWndEx& w) {
              EXPECT_FALSE(w.EAttachmentPath->isEnabled()) << "storing is off";
              EXPECT_FALSE(w.SBAttachmentPath->isEnabled());
              SetEdit(&w, "EAddress", "   ");
              Services.Boxes->Expect(IDOK, "Należy podać adres odbiorcy.");
              TGuiDriver::Click(w.BSend);
              EXPECT_TRUE(w.isVisible());
              EXPECT_EQ(QApplication::focusWidget(), w.EAddress);

              SetEdit(&w, "EAddress", "biuro@zielinscy.pl");
              SetEdit(&w, "ComposeFrame/ETitle", " ");
              Services.Boxes->Expect(IDOK, "Wiadomość musi mieć temat.");
              TGuiDriver::Click(w.BSend);
              EXPECT_EQ(QApplication::focusWidget(), w.ComposeFrame->ETitle);

              SetEdit(&w, "ComposeFrame/ETitle", "Faktura FV/12/2026");
              // The tick is needed for the focus check as well: Qt does not give the focus to a
              // disabled widget, so the path edit must be enabled before Send can move there.
              TGuiDriver::Click(w.CBStoreAttachment);
              EXPECT_TRUE(w.EAttachmentPath->isEnabled());
              SetEdit(&w, "EAttachmentPath", "  ");
              Services.Boxes->Expect(IDOK, "należy podać ścieżkę i plik.");
              TGuiDriver::Click(w.BSend);
              EXPECT_EQ(QApplication::focusWidget(), w.EAttachmentPath);

              // Storing off again: the empty path is accepted, the empty body too.
              TGuiDriver::Click(w.CBStoreAttachment);
              EXPECT_FALSE(w.EAttachmentPath->isEnabled());
              TGuiDriver::Click(w.BSend);
            }),
            mrOk);
  EXPECT_EQ(Values.Recipient, "biuro@zielinscy.pl");
  EXPECT_EQ(Values.Subject, "Faktura FV/12/2026");
  EXPECT_EQ(Values.Body, "");
  EXPECT_FALSE(Values.StoreAttachment);
  EXPECT_EQ(Values.FontFace, "Verdana");
  EXPECT_EQ(Values.FontSize, 12u);
}

// Templates are added before Prepare, which is where the window takes them over. The default is
// the second one added, so a window that simply took the first would fail here.
TEST_F(SendWindow, ADefaultTemplateWithAnEmptySubjectGivesTheNumberAndItsBody) {
  TMessageTemplates& templates = Settings().EmailTemplates();
  templates.Add("Zwykły", "Zwykły temat", "Zwykła treść");
  templates.SetDefault(templates.Add("Faktura", "", "W załączniku faktura."));
  Prepare();
  EXPECT_EQ(Window.GetRecipient(), "anna@example.pl");
  EXPECT_EQ(Window.GetSubject(), "FV/12/2026");
  EXPECT_EQ(Window.GetBody(), "W załączniku faktura.");
  // The mark after the name is part of the item's text, so Choose further down has to be given the
  // whole string.
  EXPECT_EQ(Window.ComposeFrame->CBTemplates->currentText().toStdString(), "Faktura (domyślny)");
  // The window is not shown in this test, so isVisible would be false for any child; isVisibleTo
  // tells whether the button would appear together with the window.
  EXPECT_FALSE(Window.ComposeFrame->SBAdd->isVisibleTo(&Window)) << "no template commands here";
  // Another template picked in the window replaces subject and body, and nothing is asked.
  TGuiDriver::Choose(Window.ComposeFrame->CBTemplates, QStringLiteral("Zwykły"));
  EXPECT_EQ(Window.GetSubject(), "Zwykły temat");
  EXPECT_EQ(Window.GetBody(), "Zwykła treść");
  // Picked again, the template without a subject leaves the document's number, not an empty one.
  TGuiDriver::Choose(Window.ComposeFrame->CBTemplates, QStringLiteral("Faktura (domyślny)"));
  EXPECT_EQ(Window.GetSubject(), "FV/12/2026");
  EXPECT_EQ(Window.GetBody(), "W załączniku faktura.");
}

// Covers two separate guards: disallowing clears the box, and the getter reads false even if the
// box is ticked again afterwards.
TEST_F(SendWindow, SigningNotAllowedReadsFalseEvenWhenTicked) {
  Prepare();
  Window.SetSignAttachment(true);
  EXPECT_TRUE(Window.GetSignAttachment());
  Window.SetSignAllowed(false);
  EXPECT_FALSE(Window.GetSignAttachment());
  EXPECT_FALSE(Window.CBSign->isEnabled());
  // Set directly, since a click would not change a disabled box.
  Window.CBSign->setChecked(true);
  EXPECT_FALSE(Window.GetSignAttachment());
  Window.SetSignAllowed(true);
  // The tick made while signing was disallowed is still in the box, so allowing it again brings
  // back true without another SetSignAttachment.
  EXPECT_TRUE(Window.GetSignAttachment());
}

TEST_F(SendWindow, TheChosenFolderIsKeptForTheNextDocumentWithoutAnOverwriteQuestion) {
  Prepare();
  EXPECT_EQ(Window.GetAttachmentPath(), "/home/anna/Dokumenty/FV_12_2026.pdf");
  // The answer has no extension, while the stored path below ends in ".pdf".
  Services.Dialogs->Expect(std::string("/tmp/faktury/wybrany"));
  EXPECT_EQ(Run([&](TSendEmailWndEx& w) {
              TGuiDriver::Click(w.CBStoreAttachment);
              TGuiDriver::Click(w.SBAttachmentPath);
              EXPECT_EQ(w.EAttachmentPath->cursorPosition(), w.EAttachmentPath->text().size());
              TGuiDriver::Click(w.BSend);
            }),
            mrOk);
  // A single entry also proves that the dialog opened just once.
  EXPECT_EQ(Services.Dialogs->AskedOverwrite, std::vector<bool>{false});
  EXPECT_EQ(Values.AttachmentPath, "/tmp/faktury/wybrany.pdf");
  EXPECT_TRUE(Values.StoreAttachment);
  // The document offers /home/anna/Dokumenty again, but the folder stored by the last run wins:
  // /tmp/faktury plus the new file name and ".pdf".
  Prepare("FV_13_2026");
  EXPECT_EQ(Window.GetAttachmentPath(), "/tmp/faktury/FV_13_2026.pdf");
  EXPECT_TRUE(Window.GetStoreAttachment()) << "the box keeps its last state";
}

TEST_F(SendWindow, WithoutAnAccountTheWindowSaysSoOnShowAndOnSendAndStaysOpen) {
  Settings().SetConfigureSMTP(false);
  Prepare();
  // Queued ahead of Run because the window warns while it is being shown, before the script gets
  // control.
  Services.Boxes->Expect(IDOK, "należy skonfigurować dostęp do konta pocztowego");
  EXPECT_EQ(Run([&](TSendEmailWndEx& w) {
              EXPECT_FALSE(w.BSettings->isEnabled()) << "no e-mail settings window in the program";
              Services.Boxes->Expect(IDOK, "należy skonfigurować dostęp do konta pocztowego");
              TGuiDriver::Click(w.BSend);
              EXPECT_TRUE(w.isVisible());
              // The refused Send leaves the modal loop running, so the script has to end it
              // itself.
              TGuiDriver::Click(w.BCancel);
            }),
            mrCancel);
  // ASSERT rather than EXPECT, as the next check indexes both entries.
  ASSERT_EQ(Services.Boxes->Shown().size(), 2u);
  EXPECT_NE(Services.Boxes->Shown()[0].Flags, Services.Boxes->Shown()[1].Flags) << "a warning, then an error";
}

TEST_F(SendWindow, TextsInBothLanguagesAndAScreenshotInPolish) {
  Settings().EmailTemplates().Add("Faktura", "Faktura do zapłaty", "");
  Prepare();
  for (const bool english : {false, true}) {
    UseLanguage(english);
    ExpectTextsInActiveLanguage(Window, english ? "send window (English)" : "send window");
  }
  // The loop ends in English, so Polish is chosen again and the texts of the existing window are
  // refreshed before the title is read.
  UseLanguage(false);
  tvx::kit::UpdateFormTexts(Window);
  EXPECT_EQ(Window.windowTitle().toStdString(), "Wyślij dokument PDF e-mailem");
  Window.SetBody("[B]Dzień dobry,[/B]\r\nw załączeniu faktura FV/12/2026.");
  Window.show();
  TGuiDriver::SaveScreenshot(&Window, "send_email_wnd.png");
  Window.hide();
}

} // namespace
