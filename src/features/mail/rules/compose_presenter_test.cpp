/*
 * Drives the compose presenter through a fake view, without windows. The fake keeps what it was
 * last shown and gives scripted answers, so a test acts on the presenter and then reads the view's
 * fields and the template list. Because the fake reports no edits, a test changes its text and
 * then calls Edited() itself. Each test starts from three templates in template-editing mode with
 * nothing selected.
 */
#include "features/mail/rules/compose_presenter.h"

#include "core/base/message_templates.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace tvx::compose;

// The frame as the presenter sees it: editors, the list, the controls, scripted answers.
class TFakeView : public IComposeView {
public:
  std::string Title() override { return TitleText; }
  std::string Body() override { return BodyText; }
  // Writes to the strings that Title() and Body() return, so a loaded template can be edited and
  // saved as in real editors.
  void ShowTexts(const std::string& title, const std::string& body) override {
    TitleText = title;
    BodyText = body;
  }
  void ShowList(const std::vector<std::string>& entries, int selected) override {
    Entries = entries;
    ListSelected = selected;
  }
  void ShowControls(const TComposeControls& controls) override { Controls = controls; }
  TSaveAnswer AskSaveChanges() override {
    ++SaveQuestions;
    return SaveAnswer;
  }
  bool AskDelete() override { return DeleteAnswer; }
  // An empty queue acts as a cancelled dialog, so a test scripts only the names it wants given.
  std::optional<std::string> AskNewName() override {
    if (Names.empty()) return std::nullopt;
    std::optional<std::string> name = Names.front();
    Names.pop_front();
    return name;
  }
  void ShowDuplicateError() override { ++DuplicateErrors; }

  std::string TitleText, BodyText;
  std::vector<std::string> Entries;
  // The presenter sends -1 or a valid index, so -2 tells that no list has been shown yet.
  int ListSelected = -2;
  TComposeControls Controls;
  TSaveAnswer SaveAnswer = TSaveAnswer::Cancel;
  int SaveQuestions = 0;
  bool DeleteAnswer = true;
  std::deque<std::optional<std::string>> Names;
  int DuplicateErrors = 0;
};

class ComposePresenter : public ::testing::Test {
protected:
  void SetUp() override {
    Templates.Add("Faktura", "Faktura do zapłaty", "W załączniku faktura.");
    Templates.Add("Przypomnienie", "Przypomnienie", "Prosimy o zapłatę.");
    Templates.Add("Żółty", "Ż", "ż");
    // The mode is set before the list, so the controls shown with the list already follow template
    // editing.
    Presenter.SetTemplateEditMode(true);
    Presenter.SetTemplates(&Templates);
  }
  // The presenter holds a reference to the view and a pointer to the templates, so both are
  // declared before it and outlive it.
  TMessageTemplates Templates;
  TFakeView View;
  TComposePresenter Presenter{View};
};

TEST_F(ComposePresenter, TheListShowsNamesWithTheDefaultMarkWhichMoves) {
  EXPECT_EQ(View.Entries, (std::vector<std::string>{"Faktura", "Przypomnienie", "Żółty"}));
  EXPECT_EQ(View.ListSelected, -1);
  EXPECT_FALSE(View.Controls.EditorsEnabled) << "nothing selected in template-editing mode";
  // Making a template the default needs a current one, hence the pick first.
  Presenter.PickEntry(1);
  Presenter.MakeDefault();
  EXPECT_EQ(View.Entries[1], "Przypomnienie (domyślny)");
  Presenter.PickEntry(0);
  Presenter.MakeDefault();
  // The whole list is compared, to show that the mark left the second entry as well as reached the
  // first.
  EXPECT_EQ(View.Entries, (std::vector<std::string>{"Faktura (domyślny)", "Przypomnienie", "Żółty"}));
  EXPECT_EQ(Templates.GetDefault(), Templates.getPointer(0));
}

TEST_F(ComposePresenter, PickingLoadsAndAnEditAsksBeforeTheNextPick) {
  Presenter.PickEntry(0);
  EXPECT_EQ(View.TitleText, "Faktura do zapłaty");
  EXPECT_EQ(View.BodyText, "W załączniku faktura.");
  EXPECT_FALSE(View.Controls.SaveEnabled);
  // Stands for typing: the text changes in the view first, then the presenter hears of it.
  View.BodyText = "Zmieniona treść";
  Presenter.Edited();
  EXPECT_TRUE(View.Controls.SaveEnabled);
  EXPECT_TRUE(View.Controls.UndoEnabled);

  // Cancel: the edited template stays loaded and current, and the list shows it again.
  View.SaveAnswer = TSaveAnswer::Cancel;
  // Set by hand, as a real list would already have moved to the pick; the check for 0 below then
  // proves that the presenter put it back.
  View.ListSelected = 1; // the user's pick in the list
  Presenter.PickEntry(1);
  EXPECT_EQ(View.SaveQuestions, 1);
  EXPECT_EQ(Presenter.Current(), Templates.getPointer(0));
  EXPECT_EQ(View.ListSelected, 0);
  EXPECT_EQ(View.BodyText, "Zmieniona treść");
  EXPECT_TRUE(Presenter.Modified());

  // No: dropped; Yes: saved into the template.
  View.SaveAnswer = TSaveAnswer::No;
  // The first template still has its old content, so the dropped edit went nowhere.
  Presenter.PickEntry(1);
  EXPECT_EQ(Templates.getPointer(0)->Content, "W załączniku faktura.");
  EXPECT_EQ(View.BodyText, "Prosimy o zapłatę.");
  View.TitleText = "Nowy temat";
  Presenter.Edited();
  View.SaveAnswer = TSaveAnswer::Yes;
  // Saving happens before the selection moves, so the new subject must land in template 1, the one
  // being left, and not in template 2.
  Presenter.PickEntry(2);
  EXPECT_EQ(Templates.getPointer(1)->Title, "Nowy temat");
  // One question for each of the three picks made with unsaved edits: Cancel, No and Yes.
  EXPECT_EQ(View.SaveQuestions, 3);
}

TEST_F(ComposePresenter, ANameDifferingOnlyInCaseIsRefusedAndANewOneIsAddedLastAndLoaded) {
  // The first two differ from existing names only in case and are refused; the third is new and
  // loses its spaces.
  View.Names = {std::string("faktura"), std::string("żółty"), std::string("  Monit  ")};
  Presenter.AddTemplate();
  Presenter.AddTemplate();
  EXPECT_EQ(View.DuplicateErrors, 2);
  EXPECT_EQ(Templates.getCount(), 3);
  Presenter.AddTemplate();
  ASSERT_EQ(Templates.getCount(), 4);
  EXPECT_EQ(Templates.getPointer(3)->Description, "Monit");
  EXPECT_EQ(Presenter.Selected(), 3);
  EXPECT_EQ(View.ListSelected, 3);
  EXPECT_EQ(View.Entries.back(), "Monit");
  // A new template starts with empty texts, and loading it clears the editors.
  EXPECT_EQ(View.TitleText, "");
  EXPECT_EQ(View.BodyText, "");
  EXPECT_TRUE(View.Controls.EditorsEnabled);
  // A cancelled name dialog adds nothing.
  Presenter.AddTemplate();
  EXPECT_EQ(Templates.getCount(), 4);
}

TEST_F(ComposePresenter, DeletingTheLastSelectsTheNewLastAndTheOnlyOneLeavesNothing) {
  Presenter.PickEntry(2);
  View.DeleteAnswer = false;
  Presenter.DeleteTemplate();
  EXPECT_EQ(Templates.getCount(), 3) << "No at the question";
  View.DeleteAnswer = true;
  Presenter.DeleteTemplate();
  ASSERT_EQ(Templates.getCount(), 2);
  // Index 2 of 3 was deleted, which leaves 2 templates; index 2 no longer exists, so the last one,
  // 1, is taken.
  EXPECT_EQ(Presenter.Selected(), 1);
  EXPECT_EQ(Presenter.Current(), Templates.getPointer(1));
  EXPECT_EQ(View.BodyText, "Prosimy o zapłatę.");
  // The first of two: the entry at the same position follows.
  Presenter.PickEntry(0);
  Presenter.DeleteTemplate();
  ASSERT_EQ(Templates.getCount(), 1);
  // Index 0 is still valid after the deletion, so it stays selected and now means the former
  // second template.
  EXPECT_EQ(Presenter.Selected(), 0);
  EXPECT_EQ(View.TitleText, "Przypomnienie");
  Presenter.DeleteTemplate();
  EXPECT_EQ(Templates.getCount(), 0);
  EXPECT_EQ(Presenter.Current(), nullptr);
  // With no templates left, the selection is -1 and the controls fall back to the state of nothing
  // selected.
  EXPECT_EQ(View.ListSelected, -1);
  EXPECT_EQ(View.TitleText, "");
  EXPECT_EQ(View.BodyText, "");
  EXPECT_FALSE(View.Controls.EditorsEnabled);
  EXPECT_FALSE(View.Controls.DeleteEnabled);
}

TEST_F(ComposePresenter, OutsideTemplateEditingNothingIsAskedAndSelectingLoads) {
  Presenter.SetTemplateEditMode(false);
  EXPECT_FALSE(View.Controls.TemplateCommandsVisible);
  EXPECT_TRUE(View.Controls.EditorsEnabled);
  Presenter.SelectTemplate(Templates.getPointer(1));
  EXPECT_EQ(View.ListSelected, 1);
  EXPECT_EQ(View.TitleText, "Przypomnienie");
  Presenter.Edited();
  // The flag is set, yet the answer is true without a question, because only template-editing mode
  // protects edits.
  EXPECT_TRUE(Presenter.ConfirmSaveChanges());
  Presenter.PickEntry(0);
  EXPECT_EQ(View.SaveQuestions, 0);
  EXPECT_EQ(View.TitleText, "Faktura do zapłaty");
  // Has no place in the list, so SelectTemplate must return before touching the selection.
  TMessageTemplate stranger;
  Presenter.SelectTemplate(&stranger);
  EXPECT_EQ(Presenter.Selected(), 0) << "a template not in the list changes nothing";
}

} // namespace
