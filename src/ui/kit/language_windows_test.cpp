// The language windows: the pickers, the first-start language window, the document-language
// editor and the translator window, over the built-in languages and three user languages.
#include "core/base/languages.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/user_languages.h"
#include "core/basics/testing/temp_folder.h"
#include "core/basics/whole_file.h"
#include "ui/kit/doc_transl_frm.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/lang_wnd.h"
#include "ui/kit/language_frames.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/translator_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

// Drives the language pickers, the first-start window, the translator frame and the translator
// window as a user would, then checks the settings, the loaded texts and the saved files. The
// fixture sets up two GUI languages, three built-in document languages and three user languages
// kept in a scratch folder, and clears that shared state after each test. Message boxes and modal
// windows are answered by expectations, which have to be queued before the click or the show that
// brings them up.
constexpr std::int32_t kUser1 = 31;
constexpr std::int32_t kUser3 = 33;

class LanguageWindows : public ::testing::Test {
protected:
  LanguageWindows() {
    // Paths are made by plain concatenation, so the folder carries its closing slash.
    FFolder = FScratch.Path() + "/";
    ResetLanguages();
    EXPECT_TRUE(LoadEmbeddedGUILang(0, std::vector<std::int32_t>{10102, 10002, 10202}));
    EXPECT_TRUE(LoadEmbeddedGUILang(1, std::vector<std::int32_t>{10103, 10003, 10203}));
    ActivateGUILang(0);
    GUILanguages().FindByCode(0)->Load();
    // Codes 0, 1 and 2 are loaded from 10111, 10112 and 10113.
    for (std::int32_t code : {0, 1, 2}) EXPECT_TRUE(LoadEmbeddedDocLang(code, 10111 + code));
    RegisterUserDocLanguages(FFolder);
    // Done again after the document languages are loaded, so that every test starts with GUI
    // language 0, Polish, as the active one.
    ActivateGUILang(0);
    RecreateSettings();
    Settings().SetGUILanguage(0);
    // With the hint on, showing the translator window would bring up a modal tip that most tests
    // do not expect; the hint's own test switches it on.
    Settings().SetDocTranslHint(false);
  }
  // The body runs before the members are destroyed, so the scratch folder and the fakes still
  // exist while the two shared windows are freed.
  ~LanguageWindows() override {
    FreeTranslatorWnd();
    FreeHTMLTipWnd();
    ResetLanguages();
    RecreateSettings();
  }

  // A user language of three small sections, kept in a file of the test folder.
  TLanguageRecord* AddSmallLanguage() {
    auto* record = new TLanguageRecord();
    // Code 40 keeps clear of the built-in codes 0 to 2 and the user codes 31 to 33, so
    // FindByCode(40) can only mean this record.
    record->SetCode(40);
    record->SetFileName(FFolder + "small.dlng");
    record->SetDLLIndex(GTL_CreateNewShell());
    DocLanguages().Add(record);
    // Loading goes into the active shell, so the record's own is made active for it; the guard
    // puts the earlier one back on return.
    TActiveShellGuard guard;
    record->Activate();
    // The doubled hash in B and the include in TWO are there for the tests of the grid's rows and
    // of saving.
    EXPECT_TRUE(GTL_LoadShellMem("[HEAD]\r\nName=Small\r\nSymbol=SM\r\n\r\n[ONE]\r\nA=first\r\nB=x##y\r\n\r\n"
                                 "[TWO]\r\n$include=ONE;\r\nC=third\r\n\r\n[THREE]\r\nD=fourth\r\n\r\n"));
    return record;
  }
  // Gives the first row of that name, so a key present in several sections means the one in the
  // earliest section; -1 when there is none.
  static int RowOf(const TDocTranslFrm& frame, const std::string& key) {
    const auto& rows = frame.RowsData();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].Name == key) return static_cast<int>(i);
    return -1;
  }
  // Column 2 holds the values. A missing key is reported as a failure and gives null.
  static QTableWidgetItem* ValueCell(const TDocTranslFrm& frame, const std::string& key) {
    const int row = RowOf(frame, key);
    EXPECT_GE(row, 0) << key;
    return row < 0 ? nullptr : frame.FStringGrid->item(row, 2);
  }
  // Reads the language as it is loaded in memory, by its own shell index, so tests can compare it
  // with the grid and with the file separately.
  static std::string ShellValue(std::int32_t code, const char* section, const char* key) {
    std::string value;
    GTL_GetString_2(DocLanguages().FindByCode(code)->DLLIndex(), section, key, {}, 0, value);
    return value;
  }

  TGuiDriver FDriver;
  TFakeServices FFakes;
  tvx::testing::TTempFolder FScratch{"tvx_langwnd"};
  std::string FFolder;
};

} // namespace

TEST(DocTranslHashes, EverySingleHashIsDoubledAndDoubledOnesStay) {
  struct TCase {
    const char* In;
    const char* Out;
  };
  // A run of an odd length gains one hash, so three become four, while a run of two stays as it
  // is.
  const TCase cases[] = {{"a#b", "a##b"}, {"a##b", "a##b"}, {"a#", "a##"},         {"#", "##"},
                         {"###", "####"}, {"", ""},         {"no hash", "no hash"}};
  for (const TCase& c : cases) EXPECT_EQ(DoubleSingleHashes(c.In), c.Out) << c.In;
}

TEST_F(LanguageWindows, TheLanguageWindowPreselectsPolishAndLoadsTheChoiceHoweverClosed) {
  struct TCase {
    const char* What;
    std::int32_t Before;
    const char* Preselected;
    // Null leaves the preselected language untouched.
    const char* Chosen;
    bool TitleBar;
    std::int32_t After;
    // A text looked up after closing; it shows that the language was really loaded and not just
    // noted in the settings.
    const char* TipText;
  };
  // Code 7 belongs to no GUI language, so the first item, Polish, is preselected and a plain OK
  // stores 0.
  const TCase cases[] = {
      {"first start, English by OK", -1, "Polski (PL)", "English (EN)", false, 1, "Do not show this tip again"},
      {"English known, Polish by the title bar", 1, "English (EN)", "Polski (PL)", true, 0,
       "Nie pokazuj więcej tej porady"},
      {"an unknown code takes the first", 7, "Polski (PL)", nullptr, false, 0, "Nie pokazuj więcej tej porady"},
  };
  for (const TCase& c : cases) {
    Settings().SetGUILanguage(c.Before);
    TLangWnd wnd;
    // ShowModal returns only once the window has closed, so what happens inside it is queued here
    // beforehand.
    FDriver.ExpectModal<TLangWnd>([&c](TLangWnd& w) {
      EXPECT_EQ(w.CBLanguages->count(), 2) << c.What;
      EXPECT_EQ(w.CBLanguages->currentText().toStdString(), c.Preselected) << c.What;
      EXPECT_TRUE(w.BOK->hasFocus()) << c.What;
      if (c.Before == -1) TGuiDriver::SaveScreenshot(&w, "lang_wnd.png");
      if (c.Chosen) TGuiDriver::Choose(w.CBLanguages, QString::fromUtf8(c.Chosen));
      if (c.TitleBar)
        TGuiDriver::CloseByTitleBar(&w);
      else
        TGuiDriver::Click(w.BOK);
    });
    wnd.ShowModal();
    EXPECT_EQ(Settings().GUILanguage(), c.After) << c.What;
    EXPECT_EQ(GTL_LngStr("HTMLTIPWND", "CBDontShow"), c.TipText) << c.What;
  }
}

TEST_F(LanguageWindows, PickersListTheLanguagesAndKeepTheirChoiceAcrossAnotherCompany) {
  TGUILanguageFrame gui;
  gui.Load();
  ASSERT_EQ(gui.CBLanguage->count(), 2);
  EXPECT_EQ(gui.CBLanguage->itemText(1).toStdString(), "English (EN)");
  TDocLanguageFrame docs;
  docs.Load();
  // Three built-in languages and three user ones.
  ASSERT_EQ(docs.CBLanguage->count(), 6);
  EXPECT_EQ(docs.CBLanguage->itemText(2).toStdString(), "German (DE)");
  EXPECT_EQ(docs.GetSelection(), -1);
  // No item has code 99, so the selection stays empty instead of falling on some other language.
  docs.SetSelection(99);
  EXPECT_EQ(docs.GetSelection(), -1);
  docs.SetSelection(32);
  EXPECT_EQ(docs.GetSelection(), 32);
  const QString shown = docs.CBLanguage->currentText();

  // Opening a company replaces the user languages' records; the picker holds codes only.
  RegisterUserDocLanguages(FFolder);
  EXPECT_EQ(docs.GetSelection(), 32);
  EXPECT_EQ(docs.ItemText(32), shown);
  // Filling the combo anew clears the selection, so a language has to be selected again
  // afterwards.
  docs.Load();
  docs.SetSelection(33);
  EXPECT_EQ(docs.GetSelection(), 33);
  docs.SetEnabled(false);
  EXPECT_FALSE(docs.GetEnabled());
}

// A user language still a copy of the reference is shown by its place; one the user named
// shows its own name and symbol, in the picker and on the translator's tab.
TEST_F(LanguageWindows, UserLanguagesShowTheirOwnNamesOrTheirPlace) {
  const auto items = [](const TLanguageFrameBase& frame) {
    std::vector<std::string> texts;
    for (int i = 0; i < frame.CBLanguage->count(); ++i) texts.push_back(frame.CBLanguage->itemText(i).toStdString());
    return texts;
  };
  TDocLanguageFrame docs;
  docs.Load();
  EXPECT_EQ(items(docs), (std::vector<std::string>{"Polish (PL)", "English (EN)", "German (DE)", "użytkownika 1",
                                                   "użytkownika 2", "użytkownika 3"}));

  // The second user language has code 32 and keeps its texts in this file.
  const std::string path = FFolder + "user2.dlng";
  std::string text = ReadWholeFile(path);
  for (const auto& [from, to] : {std::pair<std::string, std::string>{"Name=Polish", "Name=Kaszubski"},
                                 std::pair<std::string, std::string>{"Symbol=PL", "Symbol=CSB"}}) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
  }
  WriteWholeFile(path, text, 0644);
  // Editing the file changes neither the record nor the combo: registering reads the file again,
  // and Load then rebuilds the captions, which are copies of the record's texts.
  RegisterUserDocLanguages(FFolder);
  docs.Load();
  EXPECT_EQ(docs.ItemText(32).toStdString(), "Kaszubski (CSB)");
  EXPECT_EQ(docs.ItemText(31).toStdString(), "użytkownika 1");

  // Captions by place follow the GUI language, so the third one turns into "user 3", while a name
  // given by the user stays the same in both.
  ActivateGUILang(1);
  GUILanguages().FindByCode(1)->Load();
  docs.Load();
  EXPECT_EQ(docs.ItemText(33).toStdString(), "user 3");
  EXPECT_EQ(docs.ItemText(32).toStdString(), "Kaszubski (CSB)");
  TGuiDriver::SaveScreenshot(&docs, "doc_language_frame_user_named.png");
}

TEST_F(LanguageWindows, TheGridShowsSectionsWithSeparatorsBetweenThem) {
  TLanguageRecord* small = AddSmallLanguage();
  TDocTranslFrm frame;
  frame.SetLngRecord(small);
  struct TRow {
    TRowMode Mode;
    std::int32_t Line;
    const char* Name;
    const char* Value;
  };
  const std::vector<TRow> expected = {
      {TRowMode::rmSection, 0, "[HEAD]", ""},  {TRowMode::rmValue, 1, "Name", "Small"},
      {TRowMode::rmValue, 2, "Symbol", "SM"},  {TRowMode::rmNull, 0, "", ""},
      {TRowMode::rmSection, 0, "[ONE]", ""},   {TRowMode::rmValue, 3, "A", "first"},
      {TRowMode::rmValue, 4, "B", "x#y"},      {TRowMode::rmNull, 0, "", ""},
      {TRowMode::rmSection, 0, "[TWO]", ""},   {TRowMode::rmInclude, 5, "$include", "ONE;"},
      {TRowMode::rmValue, 6, "C", "third"},    {TRowMode::rmNull, 0, "", ""},
      {TRowMode::rmSection, 0, "[THREE]", ""}, {TRowMode::rmValue, 7, "D", "fourth"},
  };
  const auto& rows = frame.RowsData();
  ASSERT_EQ(rows.size(), expected.size());
  ASSERT_EQ(frame.FStringGrid->rowCount(), static_cast<int>(expected.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].Mode, expected[i].Mode) << i;
    EXPECT_EQ(rows[i].Line, expected[i].Line) << i;
    EXPECT_EQ(rows[i].Name, expected[i].Name) << i;
    EXPECT_EQ(rows[i].Value, expected[i].Value) << i;
    const int row = static_cast<int>(i);
    EXPECT_EQ(frame.FStringGrid->item(row, 0)->text().toStdString(),
              expected[i].Line ? std::to_string(expected[i].Line) : std::string())
        << i;
    // Only the text of a value row can be edited; the other cells cannot even be selected.
    const bool editable = expected[i].Mode == TRowMode::rmValue;
    EXPECT_EQ(bool(frame.FStringGrid->item(row, 2)->flags() & Qt::ItemIsEditable), editable) << i;
    EXPECT_FALSE(frame.FStringGrid->item(row, 1)->flags() & Qt::ItemIsSelectable) << i;
  }
  // Row 0 is a section header, so the current cell starts at the text of the first value, below
  // it.
  EXPECT_EQ(frame.FStringGrid->currentRow(), 1);
  EXPECT_EQ(frame.FStringGrid->currentColumn(), 2);
  EXPECT_EQ(GTL_GetActiveShell(), GUILanguages().FindByCode(0)->DLLIndex()) << "the GUI language is active again";
}

TEST_F(LanguageWindows, SavingDoublesSingleHashesAndWritesTheFile) {
  TLanguageRecord* small = AddSmallLanguage();
  TDocTranslFrm frame;
  frame.SetLngRecord(small);
  frame.show();
  EXPECT_FALSE(frame.BSave->isEnabled());
  // Covers both changes made at saving: the outer blanks are dropped and the single hash is
  // doubled, so " Nr #1 " is written as "Nr ##1".
  ValueCell(frame, "A")->setText(QStringLiteral(" Nr #1 "));
  ValueCell(frame, "C")->setText(QStringLiteral("ends#"));
  EXPECT_TRUE(frame.Changed());
  EXPECT_TRUE(frame.BSave->isEnabled());
  EXPECT_TRUE(frame.BUndo->isEnabled());
  TGuiDriver::Click(frame.BSave);
  EXPECT_FALSE(frame.Changed());
  EXPECT_FALSE(frame.BSave->isEnabled());
  // A file that was not written reads as empty text, so the searches below fail with a message
  // instead of an exception.
  const std::string file = TryReadWholeFile(FFolder + "small.dlng").value_or("");
  EXPECT_NE(file.find("\r\nA=Nr ##1\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\r\nB=x##y\r\n"), std::string::npos) << "a doubled hash stays: " << file;
  EXPECT_NE(file.find("\r\nC=ends##\r\n"), std::string::npos) << file;
  // Reading halves the doubled hash, so the loaded text and the grid show "Nr #1" while the file
  // holds "Nr ##1".
  EXPECT_EQ(ShellValue(40, "ONE", "A"), "Nr #1");
  EXPECT_EQ(ValueCell(frame, "A")->text().toStdString(), "Nr #1") << "the grid is filled anew";
}

TEST_F(LanguageWindows, AFailedSaveKeepsTheEditsAndPutsTheLanguageBack) {
  TLanguageRecord* user = DocLanguages().FindByCode(kUser1);
  const std::string before = ShellValue(kUser1, "INVOICE", "PreviouslyIssued");
  // The folders in this path do not exist, so writing the file has to fail.
  const std::string badPath = FFolder + "missing/folder/user1.dlng";
  user->SetFileName(badPath);
  TDocTranslFrm frame;
  frame.SetLngRecord(user);
  frame.show();
  ValueCell(frame, "PreviouslyIssued")->setText(QStringLiteral("Zmienione"));
  // The failure is reported in a box that names the path.
  FFakes.Boxes->Expect(IDOK, badPath);
  TGuiDriver::Click(frame.BSave);
  // The edit stays in the grid for another try, while the loaded language goes back to the text
  // read before the save.
  EXPECT_TRUE(frame.Changed());
  EXPECT_EQ(ValueCell(frame, "PreviouslyIssued")->text().toStdString(), "Zmienione");
  EXPECT_EQ(ShellValue(kUser1, "INVOICE", "PreviouslyIssued"), before);
}

TEST_F(LanguageWindows, CopyingMarksTheTabAndUndoBringsTheOwnTextsBack) {
  TTranslatorWnd& wnd = TranslatorWnd();
  // Frames 0 to 2 are the built-in languages and 3 to 5 the user ones, so index 3 stands for code
  // 31.
  ASSERT_EQ(wnd.Frames().size(), 6u);
  wnd.show();
  TGuiDriver::ProcessEvents();
  TDocTranslFrm* user1 = wnd.Frames()[3];
  wnd.PGC->setCurrentIndex(3);
  EXPECT_FALSE(user1->BSave->isEnabled());
  EXPECT_TRUE(user1->BCopyFrom->isEnabled());
  EXPECT_FALSE(wnd.Frames()[1]->BCopyFrom->isEnabled()) << "a built-in language takes no copy";
  const QString caption = wnd.PGC->tabText(3);
  EXPECT_EQ(caption.toStdString(), "użytkownika 1");
  TGuiDriver::Choose(user1->LanguageFrame->CBLanguage, QStringLiteral("English (EN)"));
  // Copying overwrites the language's own texts, so it is confirmed first, in a box that names the
  // source.
  FFakes.Boxes->Expect(IDYES, "English (EN)");
  TGuiDriver::Click(user1->BCopyFrom);
  EXPECT_EQ(wnd.PGC->tabText(3), caption + "*");
  EXPECT_TRUE(user1->BSave->isEnabled());
  EXPECT_TRUE(user1->BUndo->isEnabled());
  EXPECT_EQ(ValueCell(*user1, "PreviouslyIssued")->text().toStdString(), "Advance invoices issued before:");
  EXPECT_TRUE(ValueCell(*user1, "PreviouslyIssued")->flags() & Qt::ItemIsEditable);
  // Only the texts are taken over; the frame still stands for its own language.
  EXPECT_EQ(user1->LanguageCode(), kUser1);
  TGuiDriver::SaveScreenshot(&wnd, "translator_wnd.png");

  FFakes.Boxes->Expect(IDYES, "");
  // Nothing was saved after the copy, so undoing can bring back the Polish text the language had
  // before, and the tab loses its star.
  TGuiDriver::Click(user1->BUndo);
  EXPECT_EQ(wnd.PGC->tabText(3), caption);
  EXPECT_FALSE(user1->BSave->isEnabled());
  EXPECT_EQ(ValueCell(*user1, "PreviouslyIssued")->text().toStdString(), "Wcześniej wystawione faktury zaliczkowe:");
  wnd.hide();
}

TEST_F(LanguageWindows, ClosingAsksForEveryChangedUserLanguageInTurn) {
  TTranslatorWnd& wnd = TranslatorWnd();
  wnd.show();
  TGuiDriver::ProcessEvents();
  TDocTranslFrm* user1 = wnd.Frames()[3];
  TDocTranslFrm* user3 = wnd.Frames()[5];
  ValueCell(*user1, "PreviouslyIssued")->setText(QStringLiteral("jeden"));
  ValueCell(*user3, "PreviouslyIssued")->setText(QStringLiteral("trzy"));
  // Moves away from the changed pages, so that the check for page 3 below proves that the question
  // itself switched to it.
  wnd.PGC->setCurrentIndex(0);

  // Cancel at the first question: the window stays, showing that language's page.
  FFakes.Boxes->Expect(IDCANCEL, "użytkownika 1");
  TGuiDriver::Click(wnd.BOK);
  EXPECT_TRUE(wnd.isVisible());
  EXPECT_EQ(wnd.PGC->currentIndex(), 3);

  // No to user 1, Yes to user 3: the first loses its edit, the second is saved, the window closes.
  FFakes.Boxes->Expect(IDNO, "użytkownika 1");
  FFakes.Boxes->Expect(IDYES, "użytkownika 3");
  TGuiDriver::Click(wnd.BOK);
  EXPECT_FALSE(wnd.isVisible());
  // Counts the boxes of both attempts: one from the cancelled closing and two from the second.
  EXPECT_EQ(FFakes.Boxes->Shown().size(), 3u);
  // The page of the language asked about last stays in front.
  EXPECT_EQ(wnd.PGC->currentIndex(), 5);
  EXPECT_FALSE(user1->Changed());
  EXPECT_EQ(ValueCell(*user1, "PreviouslyIssued")->text().toStdString(), "Wcześniej wystawione faktury zaliczkowe:");
  // The saved edit must have reached the loaded language as well as its file.
  EXPECT_EQ(ShellValue(kUser3, "INVOICE", "PreviouslyIssued"), "trzy");
  EXPECT_NE(TryReadWholeFile(FFolder + "user3.dlng").value_or("").find("PreviouslyIssued=trzy\r\n"), std::string::npos);
}

TEST_F(LanguageWindows, AFailedSaveAtClosingKeepsTheWindowOpen) {
  TTranslatorWnd& wnd = TranslatorWnd();
  wnd.show();
  TGuiDriver::ProcessEvents();
  const std::string badPath = FFolder + "missing/user3.dlng";
  // The path is changed after the window was built, and the save still goes by it, as the box
  // expected below shows.
  DocLanguages().FindByCode(kUser3)->SetFileName(badPath);
  ValueCell(*wnd.Frames()[5], "PreviouslyIssued")->setText(QStringLiteral("trzy"));
  // Two boxes in this order: the question whether to save, then the report of the failure.
  FFakes.Boxes->Expect(IDYES, "użytkownika 3");
  FFakes.Boxes->Expect(IDOK, badPath);
  TGuiDriver::Click(wnd.BOK);
  EXPECT_TRUE(wnd.isVisible());
  EXPECT_TRUE(wnd.Frames()[5]->Changed());
  // The frame still holds its edit; hiding, unlike BOK, does not go through the closing question.
  wnd.hide();
}

TEST_F(LanguageWindows, ABuiltInLanguageIsExplainedOnceWhenEditingIsTried) {
  TDocTranslFrm frame;
  frame.SetLngRecord(DocLanguages().FindByCode(0));
  frame.show();
  TGuiDriver::ProcessEvents();
  EXPECT_FALSE(frame.BCopyFrom->isEnabled());
  EXPECT_FALSE(ValueCell(frame, "PreviouslyIssued")->flags() & Qt::ItemIsEditable);
  // One box is queued for two key presses, and the count at the end shows that the second press
  // brought up none.
  FFakes.Boxes->Expect(IDOK, "Języków wbudowanych nie można zmieniać");
  TGuiDriver::Key(frame.FStringGrid, Qt::Key_F2);
  TGuiDriver::Key(frame.FStringGrid, Qt::Key_F2);
  EXPECT_EQ(FFakes.Boxes->Shown().size(), 1u);
}

TEST_F(LanguageWindows, EscapePutsBackWhatTheCellHeldWhenSelected) {
  TDocTranslFrm frame;
  frame.SetLngRecord(DocLanguages().FindByCode(kUser1));
  frame.show();
  const int row = RowOf(frame, "PreviouslyIssued");
  // The cell is selected before the edit, because Escape goes back to what it held at that moment.
  frame.FStringGrid->setCurrentCell(row, 2);
  QTableWidgetItem* cell = frame.FStringGrid->item(row, 2);
  const QString original = cell->text();
  cell->setText(QStringLiteral("zmiana"));
  TGuiDriver::Key(frame.FStringGrid, Qt::Key_Escape);
  EXPECT_EQ(cell->text(), original);
}

TEST_F(LanguageWindows, TheTranslationHintShowsAtTheFirstActivationOnly) {
  Settings().SetDocTranslHint(true);
  TTranslatorWnd& wnd = TranslatorWnd();
  // Queued before the window is shown, since the tip comes up during its first activation.
  FDriver.ExpectModal<THTMLTipWnd>([](THTMLTipWnd& tip) {
    EXPECT_NE(tip.URL().find("doctransl_pl.html"), std::string::npos);
    // Leaving the box unchecked keeps the setting on, so the silence at the second show cannot
    // come from a cleared flag.
    tip.CBDontShow->setChecked(false);
    TGuiDriver::Click(tip.BClose);
  });
  wnd.show();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(wnd.isMaximized());
  wnd.hide();
  wnd.show(); // the hint's flag is still set, but this is no first activation
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(Settings().DocTranslHint());
  wnd.hide();
}
