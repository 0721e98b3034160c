/*
 * Drives the compose frame, its dialogs and the templates window with simulated clicks and keys,
 * then checks the text, list and settings that result. One fixture hosts a bare frame, the other
 * the whole templates window over three sample templates. A modal dialog blocks the click that
 * opens it, so its handler is queued first and runs inside that click; answers to message boxes
 * are queued ahead in the same way. A test that needs the templates window open therefore does its
 * work in a handler and checks the outcome once ShowModal has returned.
 */
#include "core/base/message_templates.h"
#include "core/base/settings.h"
#include "features/mail/rules/email_markup.h"
#include "features/mail/windows/compose_dialogs.h"
#include "features/mail/windows/compose_email_frame.h"
#include "features/mail/windows/message_templates_wnd.h"
#include "features/mail/windows/preview_email_wnd.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/testing/browser_clicks.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/testing/scripted_color_dialog.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace tvx::kit::testing;
using tvx::compose::TComposeCommand;

// The frame inside a window of its own, as the send window holds it.
class ComposeWindows : public tvx::print::testing::TPrintWindowsTest {
protected:
  ComposeWindows() {
    Host.setObjectName(QStringLiteral("Host"));
    // Host owns the frame as its Qt parent, so the fixture never deletes it.
    Frame = new TComposeEmailFrame(&Host);
    Frame->resize(600, 400);
    Host.show();
  }
  ~ComposeWindows() override { Host.hide(); }

  std::string BodyText() const { return Frame->MMessage->toPlainText().toStdString(); }
  // selectedText gives U+2029 for a line break, not '\n', so a selection over several lines cannot
  // be compared with an ordinary multi-line string.
  std::string Selected() const { return Frame->MMessage->textCursor().selectedText().toStdString(); }
  // The first setPosition places anchor and caret together, the second moves only the caret: start
  // 2 and length 3 on "x abc y" select "abc" with the caret at 5. Length 0 just places the caret.
  // The cursor is a copy, so the box changes only at setTextCursor.
  void Select(int start, int length) {
    QTextCursor cursor(Frame->MMessage->document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    Frame->MMessage->setTextCursor(cursor);
  }
  // at() throws for a command that has no button, where operator[] would insert a null one.
  QToolButton* Button(TComposeCommand command) { return Frame->FormatButtons.at(command); }

  QWidget Host;
  TComposeEmailFrame* Frame;
  TColorDialogScope Colors;
};

TEST_F(ComposeWindows, TheToolbarWrapsTheBodyAsTheUserClicksAndTypes) {
  struct Case {
    const char* what;
    const char* body;
    // Offsets into body as Select takes them, in UTF-16 units.
    int start, length;
    std::function<void()> act;
    const char* text;
    // The selection expected afterwards; "" demands that nothing is selected, nullptr skips the
    // check.
    const char* selected;
  } cases[] = {
      {"bold over abc", "x abc y", 2, 3, [&] { TGuiDriver::Click(Button(TComposeCommand::Bold)); }, "x [B]abc[/B] y",
       "abc"},
      {"Ctrl+B without a selection", "x abc y", 2, 0,
       [&] { TGuiDriver::Key(Frame->MMessage, Qt::Key_B, Qt::ControlModifier); }, "x [B][/B]abc y", ""},
      {"Ctrl+U and Ctrl+I", "ab", 0, 2,
       [&] {
         // The first wrap leaves "ab" itself selected, so the second goes inside it: "[U]ab[/U]"
         // and then "[U][I]ab[/I][/U]".
         TGuiDriver::Key(Frame->MMessage, Qt::Key_U, Qt::ControlModifier);
         TGuiDriver::Key(Frame->MMessage, Qt::Key_I, Qt::ControlModifier);
       },
       "[U][I]ab[/I][/U]", "ab"},
      {"a picture replaces the selection", "x old y", 2, 3,
       [&] {
         // Queued before the button is clicked, because that click returns only once the dialog is
         // closed.
         Driver.ExpectModal<TComposeEmailImageWnd>([](TComposeEmailImageWnd& w) {
           EXPECT_EQ(w.GetValue(), "http://");
           w.EValue->end(/*mark=*/false);
           TGuiDriver::Type(w.EValue, QStringLiteral("a.pl/p.png"));
           TGuiDriver::Click(w.BOK);
         });
         TGuiDriver::Click(Button(TComposeCommand::Image));
       },
       "x [IMAGE]http://a.pl/p.png[/IMAGE] y", ""},
      {"a numbered list over a, an empty line and b", "a\n\nb", 0, 4,
       [&] { TGuiDriver::Click(Button(TComposeCommand::OrderedList)); }, "[OLIST]\n[LI]a[/LI]\n[LI]b[/LI]\n[/OLIST]",
       nullptr},
      {"red from the colour dialog", "abc", 0, 3,
       [&] {
         // The three channels 255, 0, 0 become the two-digit hex pairs of "#FF0000".
         Colors.Dialog->Expect(QColor(255, 0, 0));
         TGuiDriver::Click(Button(TComposeCommand::Color));
       },
       "[COLOR=\"#FF0000\"]abc[/COLOR]", "abc"},
      {"a cancelled colour dialog", "abc", 0, 3,
       [&] {
         // nullopt plays the cancelled dialog: neither the text nor the selection may change.
         Colors.Dialog->Expect(std::nullopt);
         TGuiDriver::Click(Button(TComposeCommand::Color));
       },
       "abc", "abc"},
      {"the size abc is refused, a size typed then taken", "x", 0, 1,
       [&] {
         Driver.ExpectModal<TComposeEmailFontSizeWnd>([this](TComposeEmailFontSizeWnd& w) {
           EXPECT_EQ(w.CBSize->currentText().toStdString(), "3") << "the frame's size is offered";
           // Both attempts run in the same open dialog: "abc" brings the error box and leaves the
           // dialog up, "14" is accepted and closes it.
           for (const char* typed : {"abc", "14"}) {
             // Selecting the whole text makes the typing replace it; otherwise the second attempt
             // would be added to the rejected "abc".
             w.CBSize->lineEdit()->selectAll();
             TGuiDriver::Type(w.CBSize->lineEdit(), QString::fromLatin1(typed));
             if (std::string(typed) == "abc")
               Services.Boxes->Expect(IDOK, "Pole „Rozmiar czcionki” przyjmuje liczbę całkowitą od 1 do 72, a "
                                            "wpisano w nim „abc”. Nic nie zapisano");
             TGuiDriver::Click(w.BOK);
             TGuiDriver::ProcessEvents();
           }
         });
         TGuiDriver::Click(Button(TComposeCommand::Size));
       },
       "[SIZE=\"14\"]x[/SIZE]", "x"},
      {"the font offered is the frame's", "x", 0, 1,
       [&] {
         // The lower-case name must come back as "Tahoma" in the dialog and in the tag. The cases
         // share one frame, so this face stays set for those that follow.
         Frame->FFontFace = "tahoma";
         Driver.ExpectModal<TComposeEmailFontFaceWnd>([](TComposeEmailFontFaceWnd& w) {
           EXPECT_EQ(w.GetFontFace(), "Tahoma");
           TGuiDriver::Click(w.BOK);
         });
         TGuiDriver::Click(Button(TComposeCommand::Font));
       },
       "[FONT=\"Tahoma\"]x[/FONT]", "x"},
      {"a link without a selection is its own text", "see ", 4, 0,
       [&] {
         // With nothing selected the address serves twice, as the URL value and as the visible
         // text, and the caret ends up without a selection.
         Driver.ExpectModal<TComposeEmailLinkWnd>([](TComposeEmailLinkWnd& w) {
           EXPECT_EQ(w.GetValue(), "http://");
           w.EValue->end(/*mark=*/false);
           TGuiDriver::Type(w.EValue, QStringLiteral("a.pl"));
           TGuiDriver::Click(w.BOK);
         });
         TGuiDriver::Click(Button(TComposeCommand::Link));
       },
       "see [URL=\"http://a.pl\"]http://a.pl[/URL]", ""},
  };
  for (const Case& c : cases) {
    // SetBody comes before Select because it puts the caret back at the start, which would undo a
    // selection made earlier.
    Frame->SetBody(c.body);
    Select(c.start, c.length);
    c.act();
    EXPECT_EQ(BodyText(), c.text) << c.what;
    if (c.selected) {
      EXPECT_EQ(Selected(), c.selected) << c.what;
    }
  }
  // The text box's undo takes the last wrap back in one step.
  Frame->SetBody("x abc y");
  // Opening and closing tag must form a single undo step: one undo turns "x [B]abc[/B] y" into the
  // original, not into a text with half a pair.
  Select(2, 3);
  TGuiDriver::Click(Button(TComposeCommand::Bold));
  Frame->MMessage->undo();
  EXPECT_EQ(BodyText(), "x abc y");
}

TEST_F(ComposeWindows, GettersTrimAndTheBodyLeavesWithCrLf) {
  Frame->SetTitle("  Faktura 1/2026 ");
  // The blanks and breaks at both ends go, while the CR LF between the two lines survives the trip
  // through the text box, whose plain text uses a bare '\n'. Filling the frame from code must not
  // count as an edit.
  Frame->SetBody("\r\n  Dzień dobry,\r\nw załączeniu faktura.  \r\n");
  EXPECT_EQ(Frame->GetTitle(), "Faktura 1/2026");
  EXPECT_EQ(Frame->GetBody(), "Dzień dobry,\r\nw załączeniu faktura.");
  EXPECT_FALSE(Frame->Modified());
}

// The templates window over a copy of three templates.
class TemplatesWindow : public tvx::print::testing::TPrintWindowsTest {
protected:
  // The default is marked on the source before SetTemplates, since the window works on its own
  // copy and would not see a later change.
  TemplatesWindow() {
    Source.Add("Faktura", "Faktura do zapłaty", "W załączniku faktura.");
    Source.Add("Przypomnienie", "Przypomnienie o płatności", "Prosimy o zapłatę.");
    Source.Add("żółty", "Ż", "ż");
    Source.SetDefault(Source.getPointer(0));
    Window.SetFontFace("Verdana");
    Window.SetFontSize(12);
    Window.SetTemplates(Source);
  }
  QComboBox* List() { return Window.ComposeFrame->CBTemplates; }
  std::string Entry(int i) { return List()->itemText(i).toStdString(); }
  // Queues the name dialog's handler, then clicks Add and returns when the dialog is done. For a
  // name already taken the caller must queue the answer to the error box beforehand.
  void AddNamed(const char* name) {
    Driver.ExpectModal<TNewMessageTemplateWnd>([name](TNewMessageTemplateWnd& w) {
      // Checked at every use, so a name typed earlier must not reappear in the field.
      EXPECT_EQ(w.GetValue(), "");
      TGuiDriver::Type(w.EValue, QString::fromUtf8(name));
      TGuiDriver::Click(w.BOK);
    });
    TGuiDriver::Click(Window.ComposeFrame->SBAdd);
  }
  TMessageTemplates Source;
  TMessageTemplatesWnd Window;
};

TEST_F(TemplatesWindow, ANameDifferingOnlyInCaseIsRefusedAndTheDefaultMarkMoves) {
  // Only queued here; the body runs during ShowModal below.
  Driver.ExpectModal<TMessageTemplatesWnd>([&](TMessageTemplatesWnd& w) {
    TComposeEmailFrame* f = w.ComposeFrame;
    EXPECT_TRUE(f->SBAdd->isVisible());
    EXPECT_FALSE(f->MMessage->isEnabled()) << "nothing selected yet";
    EXPECT_FALSE(f->SBDelete->isEnabled());
    EXPECT_EQ(Entry(0), "Faktura (domyślny)");
    // "FAKTURA" needs plain ASCII case folding against "Faktura", but "Żółty" against "żółty"
    // needs folding of Polish letters too.
    for (const char* taken : {"FAKTURA", "Żółty"}) {
      Services.Boxes->Expect(IDOK, "Tak opisany szablon już istnieje.");
      AddNamed(taken);
      EXPECT_EQ(List()->count(), 3) << taken;
    }
    AddNamed("Monit");
    ASSERT_EQ(List()->count(), 4);
    // The new template goes to the end of the list and becomes the selected one, index 3 after the
    // three samples.
    EXPECT_EQ(List()->currentIndex(), 3);
    EXPECT_TRUE(f->MMessage->isEnabled());
    TGuiDriver::Type(f->ETitle, QStringLiteral("Monit"));
    EXPECT_TRUE(f->SBSave->isEnabled());
    TGuiDriver::Click(f->SBSave);
    EXPECT_FALSE(f->SBSave->isEnabled());
    // There is one default at a time: marking entry 3 must also take the suffix off entry 0.
    TGuiDriver::Click(f->BDefault);
    EXPECT_EQ(Entry(0), "Faktura");
    EXPECT_EQ(Entry(3), "Monit (domyślny)");
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(Window.ShowModal(), mrOk);
  TMessageTemplates target;
  Window.GetTemplates(target);
  ASSERT_EQ(target.getCount(), 4);
  EXPECT_EQ(target.getPointer(3)->Title, "Monit");
  // Compares pointers, so the default has to be the target's own fourth template and not one that
  // still belongs to the window's list.
  EXPECT_EQ(target.GetDefault(), target.getPointer(3));
  EXPECT_EQ(Source.getCount(), 3) << "the source is the caller's, untouched";
  EXPECT_EQ(Source.GetDefault(), Source.getPointer(0));
}

TEST_F(TemplatesWindow, CancelAtTheQuestionKeepsTheEditedTemplateAndOkAsksToo) {
  Driver.ExpectModal<TMessageTemplatesWnd>([&](TMessageTemplatesWnd& w) {
    TComposeEmailFrame* f = w.ComposeFrame;
    TGuiDriver::Choose(List(), QStringLiteral("Przypomnienie"));
    EXPECT_EQ(f->GetTitle(), "Przypomnienie o płatności");
    // Loading a template leaves the caret at the start of the body, so the typed words land in
    // front of "Prosimy o zapłatę."
    TGuiDriver::Type(f->MMessage, QStringLiteral("Pilne! "));
    // Must be queued before the choice below, which raises the question while the list is
    // changing.
    Services.Boxes->Expect(IDCANCEL, "Szablon został zmieniony. Zapisać zmiany?");
    TGuiDriver::Choose(List(), QStringLiteral("żółty"));
    // The user's choice had already moved the list to "żółty"; Cancel has to move it back to index
    // 1, or the list would name one template while the editors show another.
    EXPECT_EQ(List()->currentIndex(), 1) << "the list shows the edited template again";
    EXPECT_EQ(f->GetBody(), "Pilne! Prosimy o zapłatę.");
    EXPECT_TRUE(f->Modified());
    // OK asks as well; Cancel keeps the window open, Yes saves and closes.
    Services.Boxes->Expect(IDCANCEL, "Zapisać zmiany?");
    TGuiDriver::Click(w.BOK);
    EXPECT_TRUE(w.isVisible());
    Services.Boxes->Expect(IDYES, "Zapisać zmiany?");
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(Window.ShowModal(), mrOk);
  TMessageTemplates target;
  Window.GetTemplates(target);
  // Answering Yes stored the edit in the window's copy, and GetTemplates hands it out.
  EXPECT_EQ(target.getPointer(1)->Content, "Pilne! Prosimy o zapłatę.");
}

TEST_F(TemplatesWindow, CancelLeavesTheSettingsTemplatesUntouchedAfterEditsAdditionsAndDeletions) {
  TMessageTemplates& settings = Settings().EmailTemplates();
  // Gives the settings the same three templates as Source, which then serves as the untouched
  // reference for the comparison at the end.
  settings.Copy(Source);
  Window.SetTemplates(settings);
  Driver.ExpectModal<TMessageTemplatesWnd>([&](TMessageTemplatesWnd& w) {
    TComposeEmailFrame* f = w.ComposeFrame;
    AddNamed("Nowy");
    TGuiDriver::Choose(List(), QStringLiteral("Faktura (domyślny)"));
    // Changes and saves the default template, so an edit, an addition and a deletion are all
    // pending when Cancel is clicked.
    TGuiDriver::Type(f->ETitle, QStringLiteral(" – zmiana"));
    TGuiDriver::Click(f->SBSave);
    TGuiDriver::Choose(List(), QStringLiteral("żółty"));
    Services.Boxes->Expect(IDYES, "Na pewno usunąć zaznaczony szablon?");
    TGuiDriver::Click(f->SBDelete);
    EXPECT_EQ(List()->count(), 3);
    // "Nowy" made four entries; deleting index 2 moves it from 3 to 2, and the selection stays on
    // that position.
    EXPECT_EQ(List()->currentIndex(), 2) << "the entry at the same position";
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(Window.ShowModal(), mrCancel);
  ASSERT_EQ(settings.getCount(), 3);
  // Compares whole templates, so the saved change to the first title would show up here if it had
  // reached the settings.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(*settings.getPointer(i) == *Source.getPointer(i)) << i;
  // Shown again, the window starts from the settings' list, nothing selected, the editors empty.
  Window.SetTemplates(settings);
  EXPECT_EQ(List()->count(), 3);
  EXPECT_EQ(List()->currentIndex(), -1);
  EXPECT_EQ(Window.ComposeFrame->GetTitle(), "");
  // Empties the list again so that the samples do not stay behind in the settings.
  settings.Clear();
}

TEST_F(TemplatesWindow, DeletingTheOnlyTemplateLeavesTheEditorsEmptyAndDisabled) {
  TMessageTemplates one;
  one.Add("Jedyny", "Temat", "Treść");
  Window.SetTemplates(one);
  TComposeEmailFrame* f = Window.ComposeFrame;
  TGuiDriver::Choose(List(), QStringLiteral("Jedyny"));
  EXPECT_EQ(f->GetBody(), "Treść");
  Services.Boxes->Expect(IDYES, "usunąć");
  // The window is not shown in this test, so the button is triggered directly through Qt's
  // click().
  f->SBDelete->click();
  EXPECT_EQ(List()->count(), 0);
  EXPECT_EQ(f->GetTitle(), "");
  EXPECT_EQ(f->GetBody(), "");
  // With no neighbour left to select, every control that needs a current template must be off.
  EXPECT_FALSE(f->MMessage->isEnabled());
  EXPECT_FALSE(f->ETitle->isEnabled());
  EXPECT_FALSE(f->SBPreview->isEnabled());
  EXPECT_FALSE(f->BDefault->isEnabled());
}

TEST_F(ComposeWindows, ThePreviewShowsTheFormattedBodyAndOnlyWebAndMailLinksLeaveIt) {
  Frame->FFontFace = "Verdana";
  Frame->FFontSize = 12;
  Frame->SetBody("[B]Dzień dobry[/B] [URL=\"https://example.pl/faktura\"]strona[/URL] "
                 "[URL=\"file:///etc/passwd\"]plik[/URL] [EMAIL=\"biuro@example.pl\"]poczta[/EMAIL]");
  // Built from the same body, face and size as the frame holds. The comparison thus shows that the
  // preview receives the frame's own font; it does not test the markup conversion itself.
  const std::string html = tvx::mail::EmailMarkupToHtml(Frame->GetBody(), "Verdana", 12);
  Driver.ExpectModal<TPreviewEmailWnd>([&](TPreviewEmailWnd& w) {
    EXPECT_EQ(w.FHtml, html);
    EXPECT_TRUE(w.Browser->toPlainText().contains(QStringLiteral("Dzień dobry")));
    EXPECT_TRUE(ClickLinkText(w.Browser, QStringLiteral("strona")));
    // The file link is present and takes the click, yet it must not appear among the opened
    // addresses below.
    EXPECT_TRUE(ClickLinkText(w.Browser, QStringLiteral("plik")));
    EXPECT_TRUE(ClickLinkText(w.Browser, QStringLiteral("poczta")));
    EXPECT_TRUE(w.Browser->toPlainText().contains(QStringLiteral("Dzień dobry"))) << "the page stays";
    TGuiDriver::Click(w.BClose);
  });
  TGuiDriver::Click(Frame->SBPreview);
  // Three clicks, two entries in click order; the mail link arrives with "mailto:" in front.
  EXPECT_EQ(Services.Shell->Opened,
            (std::vector<std::string>{"https://example.pl/faktura", "mailto:biuro@example.pl"}));
}

TEST_F(TemplatesWindow, TextsInBothLanguagesAndScreenshotsInPolish) {
  TPreviewEmailWnd preview;
  // No frame opens this preview, so its page is set by hand.
  preview.FHtml =
      tvx::mail::EmailMarkupToHtml("[B]Dzień dobry,[/B]\r\nw załączeniu [I]faktura[/I] FV/12/2026.", "Arial", 10);
  for (const bool english : {false, true}) {
    UseLanguage(english);
    const std::string suffix = english ? " (English)" : "";
    ExpectTextsInActiveLanguage(Window, "templates window" + suffix);
    ExpectTextsInActiveLanguage(preview, "preview" + suffix);
    ExpectTextsInActiveLanguage(ComposeEmailFontFaceWnd(), "font face" + suffix);
    ExpectTextsInActiveLanguage(ComposeEmailFontSizeWnd(), "font size" + suffix);
    ExpectTextsInActiveLanguage(ComposeEmailImageWnd(), "picture" + suffix);
    ExpectTextsInActiveLanguage(ComposeEmailLinkWnd(), "link" + suffix);
    ExpectTextsInActiveLanguage(ComposeEmailMailLinkWnd(), "mail link" + suffix);
    ExpectTextsInActiveLanguage(NewMessageTemplateWnd(), "new template" + suffix);
  }
  // The loop ends in English; titles and screenshots below are Polish.
  UseLanguage(false);
  // The form texts are refreshed after the switch, before the titles are read. The accessor must
  // return the same picture dialog here and in the title check for the refresh to count.
  for (TBaseForm* form : std::initializer_list<TBaseForm*>{&Window, &preview, &ComposeEmailImageWnd()})
    tvx::kit::UpdateFormTexts(*form);
  EXPECT_EQ(Window.windowTitle().toStdString(), "Szablony wiadomości e-mail");
  EXPECT_EQ(ComposeEmailImageWnd().windowTitle().toStdString(), "Wstaw grafikę (hiperłącze)");
  EXPECT_EQ(Window.ComposeFrame->FormatButtons.at(TComposeCommand::Bold)->toolTip().toStdString(),
            "Pogrubienie (Ctrl+B)");
  EXPECT_NE(preview.LWarning->text().toStdString().find("funkcje formatowania"), std::string::npos);
  // Shown without a modal loop, so the test can go on choosing and take the picture.
  Window.show();
  TGuiDriver::Choose(List(), QStringLiteral("Przypomnienie"));
  TGuiDriver::SaveScreenshot(&Window, "message_templates_wnd.png");
  Window.hide();
  preview.show();
  TGuiDriver::SaveScreenshot(&preview, "preview_email_wnd.png");
  preview.hide();
}

} // namespace
