// The phrase dictionary frame over a scripted memo dictionary select and a recording server, the
// remarks window that keeps or drops the phrase edits, and the multilingual value editor.
#include "ui/lists/base/dictionary_memo_frame.h"

#include "core/objects/dictionary.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/request_actions.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_request.h"
#include "core/objects/testing/recording_server.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/base/multilingual_edit_wnd.h"
#include "ui/lists/base/remarks_wnd.h"
#include "ui/smartlist/smart_list_view.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::objects::testing;
using namespace tvx::translation::testing;

namespace {

// Recorded requests carry their kind as text, so both action numbers are turned into text once;
// SendForLines compares them with the last request and the tests pass them to OfKind.
const std::string kStoreAction = std::to_string(raStoreNewObject);
const std::string kDeleteAction = std::to_string(raDeleteObjects);

// Answers the memo dictionary select with its rows; every other request is recorded.
class TMemoServer : public TRecordingServer {
public:
  // The order of the members matters: Rows is filled by position, and the load-from test unpacks
  // the same three values by position.
  struct TRow {
    uint32_t Id;
    uint32_t Dictionary;
    std::string Text;
  };
  // Every row is answered whatever its dictionary, so leaving out the phrases of other
  // dictionaries is the frame's work and can be tested. Selects counts the calls, since these
  // selects are not added to Seen here.
  void DirectSelect(TSelectRequest& request) override {
    ++Selects;
    EXPECT_EQ(request.SelectId, ToNumber(siRemarksDictionary));
    // The values below are one flat list, row after row, so each row must push its values in this
    // order; the three default rows give nine values.
    request.ColumnIds = {std::to_string(MEMODICTITEM_ID), std::to_string(MEMODICTITEM_DICTID),
                         std::to_string(MEMODICTITEM_VALUE)};
    request.ColumnTypes = {std::to_string(ctInteger), std::to_string(ctInteger), std::to_string(ctVarchar)};
    request.Captions = {"", "", ""};
    for (const TRow& row : Rows) {
      request.Values.push_back(std::to_string(row.Id));
      request.Values.push_back(std::to_string(row.Dictionary));
      request.Values.push_back(row.Text);
    }
  }
  // A store by request text is answered with the new id.
  std::vector<std::string> SendForLines(const TRequestItems& items) override {
    // The base call comes first because it records the request: Seen.back() is then the one being
    // answered. Its own answer is dropped.
    TRecordingServer::SendForLines(items);
    if (Seen.back().Kind == kStoreAction) return {"id=" + std::to_string(NextId++)};
    return {};
  }
  // Dictionary 5 has rows 1 and 3, with a row of dictionary 7 between them, so a correct load must
  // skip one in the middle.
  std::vector<TRow> Rows = {{1, 5, "Zapłacono gotówką"}, {2, 7, "Inny słownik"}, {3, 5, "Dziękujemy"}};
  int Selects = 0;
};

// Reads the combo box rather than the dictionary behind it, so the tests compare what is offered
// to the user, in the shown order.
std::vector<std::string> Phrases(const TDictionaryMemoFrame& frame) {
  std::vector<std::string> texts;
  for (int i = 0; i < frame.CBDictionary->count(); ++i) texts.push_back(frame.CBDictionary->itemText(i).toStdString());
  return texts;
}

class PhraseFrame : public ::testing::Test {
protected:
  // The id goes first because the load takes the entries of the id set at that moment; with the
  // initial id 0 no row would match.
  void SetUp() override {
    Frame.SetDictionaryId(5);
    Frame.LoadDictionary();
  }
  // The save button is left out because it does not depend on a selected phrase.
  bool PhraseButtonsEnabled() const {
    return Frame.SBRevert->isEnabled() && Frame.SBAppend->isEnabled() && Frame.SBDelete->isEnabled();
  }

  // Members are built in this order and destroyed in reverse, so the driver, the language and the
  // server exist for the frame's whole life.
  TGuiDriver Driver;
  TActiveLanguage Polish{kGuiPolishPart1};
  TMemoServer Server;
  TDictionaryMemoFrame Frame;
};

TEST_F(PhraseFrame, LoadsThePhrasesOfItsDictionaryOnly) {
  EXPECT_EQ(Server.Selects, 1);
  EXPECT_EQ(Phrases(Frame), (std::vector<std::string>{"Zapłacono gotówką", "Dziękujemy"}));
  EXPECT_EQ(Frame.CBDictionary->currentIndex(), 0);
  EXPECT_TRUE(PhraseButtonsEnabled());

  // The server still answers with three rows, but none belongs to 99: the old phrases must go, and
  // with them the selection that the three buttons need.
  Frame.SetDictionaryId(99);
  Frame.LoadDictionary();
  EXPECT_TRUE(Phrases(Frame).empty());
  EXPECT_FALSE(Frame.SBRevert->isEnabled() || Frame.SBAppend->isEnabled() || Frame.SBDelete->isEnabled());
  EXPECT_TRUE(Frame.SBSave->isEnabled());
}

TEST_F(PhraseFrame, RevertAndAppendPutThePhraseIntoTheMemo) {
  Frame.SetText("Uwaga");
  Frame.CBDictionary->setCurrentIndex(1);
  Frame.SBAppend->click();
  // The memo's raw text is compared here, so the line break put before the appended phrase is
  // checked too.
  EXPECT_EQ(Frame.MText->toPlainText().toStdString(), "Uwaga\nDziękujemy");
  Frame.SBRevert->click();
  EXPECT_EQ(Frame.GetText(), "Dziękujemy");
}

TEST_F(PhraseFrame, SavingAPhraseAddsItOnceAndBlanksGiveOneEmptyPhrase) {
  Frame.SetText("  Dziękujemy  ");
  // Trimmed, the text equals a stored phrase, so the count stays at two.
  Frame.SBSave->click();
  EXPECT_EQ(Phrases(Frame).size(), 2u);
  Frame.SetText("Nowa fraza");
  Frame.SBSave->click();
  // The second save finds the phrase just added and adds nothing, yet the phrase stays selected at
  // index 2.
  Frame.SBSave->click();
  EXPECT_EQ(Phrases(Frame), (std::vector<std::string>{"Zapłacono gotówką", "Dziękujemy", "Nowa fraza"}));
  EXPECT_EQ(Frame.CBDictionary->currentIndex(), 2);
  // Blanks trim to an empty text, which counts as a phrase like any other: three phrases become
  // four, and the repeated save finds the empty one.
  Frame.SetText("   ");
  Frame.SBSave->click();
  Frame.SBSave->click();
  EXPECT_EQ(Phrases(Frame).size(), 4u);
  EXPECT_EQ(Phrases(Frame).back(), "");
}

TEST_F(PhraseFrame, SaveSendsNothingWithoutChangesAndThenOnlyWhatChanged) {
  // Counted after the load in SetUp, so a difference can come only from the save.
  const std::size_t before = Server.Seen.size();
  Frame.SaveDictionary();
  EXPECT_EQ(Server.Seen.size(), before);
  EXPECT_FALSE(Frame.IsModified());

  // A phrase added and deleted again costs no request; a stored one deleted is deleted once.
  Frame.SetText("Na chwilę");
  Frame.SBSave->click();
  // This relies on a saved phrase becoming the selected one: the delete hits "Na chwilę", which
  // has not been stored yet.
  Frame.SBDelete->click();
  // Index 0 is the stored phrase with id 1, which is why the delete request's text is expected to
  // be "1".
  Frame.CBDictionary->setCurrentIndex(0);
  Frame.SBDelete->click();
  Frame.SetText("Zostaje");
  Frame.SBSave->click();
  EXPECT_EQ(Phrases(Frame), (std::vector<std::string>{"Dziękujemy", "Zostaje"}));
  EXPECT_TRUE(Frame.IsModified());
  Frame.SaveDictionary();
  ASSERT_EQ(Server.OfKind(kDeleteAction).size(), 1u);
  EXPECT_EQ(Server.OfKind(kDeleteAction)[0].Text, "1");
  // Only "Zostaje" is stored; a request for the phrase that was added and deleted again would make
  // this two.
  EXPECT_EQ(Server.OfKind(kStoreAction).size(), 1u);
  EXPECT_FALSE(Frame.IsModified());

  // A successful store must also clear the record of changes, or the same entries would be sent
  // again.
  const std::size_t afterStore = Server.Seen.size();
  Frame.SaveDictionary();
  EXPECT_EQ(Server.Seen.size(), afterStore);
}

TEST_F(PhraseFrame, LoadFromCopiesTheEntriesOfItsDictionary) {
  TDictionaryMemoFrame other;
  other.SetDictionaryId(7);
  TDictionary source(otMemoDictItem);
  // The second entry belongs to dictionary 5 and must be left out, although the other frame in
  // this fixture uses that id.
  for (const auto& [id, dictionary, text] : std::vector<TMemoServer::TRow>{{4, 7, "siedem"}, {5, 5, "pięć"}}) {
    // The cast holds because the dictionary was made for memo dictionary items. FNumber carries
    // the dictionary id that the load compares.
    auto* entry = static_cast<TDictionaryItem*>(source.AddNew());
    entry->SetId(id);
    entry->FNumber = dictionary;
    entry->FText = text;
  }
  other.LoadDictionaryFrom(source);
  EXPECT_EQ(Phrases(other), std::vector<std::string>{"siedem"});
}

// This SetUp replaces the base's without calling it, so the inherited Frame stays unloaded; the
// tests use the window's own DictFrame, which reads from the same Server.
class RemarksWnd : public PhraseFrame {
protected:
  void SetUp() override {
    Wnd.SetDictionaryKind(5);
    Wnd.LoadDictionary();
    Wnd.SetRemarks("  Termin 7 dni ");
    EXPECT_EQ(Wnd.GetRemarks(), "Termin 7 dni");
  }
  // Adds a phrase and deletes the first stored one in the open window, then ends it with button.
  void EditPhrasesAndEndWith(QPushButton* TRemarksWnd::*button) {
    // The handler has to be registered before ShowModal, which does not return until the window is
    // ended; hence each test calls this helper first.
    Driver.ExpectModal<TRemarksWnd>([button](TRemarksWnd& w) {
      w.DictFrame->SetText("Nowa");
      w.DictFrame->SBSave->click();
      w.DictFrame->CBDictionary->setCurrentIndex(0);
      w.DictFrame->SBDelete->click();
      TGuiDriver::Click(w.*button);
    });
  }

  TFakeServices Services;
  TRemarksWnd Wnd;
};

TEST_F(RemarksWnd, CancelDropsThePhraseEditsOfThisShowing) {
  EditPhrasesAndEndWith(&TRemarksWnd::BCancel);
  EXPECT_EQ(Wnd.ShowModal(), mrCancel);
  // Both edits must be undone: the deleted phrase is back in its place and the added one is gone.
  EXPECT_EQ(Phrases(*Wnd.DictFrame), (std::vector<std::string>{"Zapłacono gotówką", "Dziękujemy"}));
  EXPECT_FALSE(Wnd.IsDictionaryModified());
}

TEST_F(RemarksWnd, OkKeepsThemForTheCallerToStore) {
  EditPhrasesAndEndWith(&TRemarksWnd::BOK);
  EXPECT_EQ(Wnd.ShowModal(), mrOk);
  EXPECT_EQ(Phrases(*Wnd.DictFrame), (std::vector<std::string>{"Dziękujemy", "Nowa"}));
  EXPECT_TRUE(Wnd.IsDictionaryModified());
  // Phrases are typed in the same memo as the remarks, so the text saved as a phrase is also the
  // accepted remark; deleting another phrase leaves it alone.
  EXPECT_EQ(Wnd.GetRemarks(), "Nowa");
  EXPECT_EQ(Wnd.GetDictionaryKind(), 5u);
}

TEST_F(RemarksWnd, ClosingByTheTitleBarIsACancel) {
  Driver.ExpectModal<TRemarksWnd>([](TRemarksWnd& w) {
    w.DictFrame->SetText("Nowa");
    w.DictFrame->SBSave->click();
    TGuiDriver::CloseByTitleBar(&w);
  });
  EXPECT_EQ(Wnd.ShowModal(), mrCancel);
  EXPECT_FALSE(Wnd.IsDictionaryModified());
}

// The two print languages every multilingual test sees: English in column 3, German in column 4.
void RegisterTestLanguages() {
  // The static's initialiser runs once per process, so further calls do not register the languages
  // again.
  static const bool registered = [] {
    RegisterPublicLanguage({1, 3});
    RegisterPublicLanguage({2, 4});
    return true;
  }();
  (void)registered;
}

TEST(MultiLingualEditWnd, ShowsTheDefaultAndEveryLanguageAndStoresThemBack) {
  TGuiDriver driver;
  TActiveLanguage polish{kGuiPolishPart1};
  RegisterTestLanguages();
  TMultiLingualDictionaryEditWnd wnd;
  // Position 0 the default text; a language's text at its column minus 1. Shorter than the
  // languages need: the missing text shows empty and is added on storing.
  std::vector<std::string> value = {"Faktura", "x", "Invoice"};
  wnd.Value = &value;
  wnd.LoadValue();
  TSmartListView* list = wnd.MultiLingualDictionaryEditFrame->ListView();
  // One row for the default text and one for each of the two registered languages.
  ASSERT_EQ(list->Count(), 3);
  auto cell = [list](int row, int column) { return ValueToText(list->Items()[row]->Values(column)); };
  EXPECT_EQ(cell(0, 0), "(domyślny)");
  EXPECT_EQ(cell(0, 1), "Faktura");
  EXPECT_EQ(cell(1, 0), "EN");
  // English has column 3, so its text is at position 2; German would be at position 3, past the
  // end of the three texts, and shows empty.
  EXPECT_EQ(cell(1, 1), "Invoice");
  EXPECT_EQ(cell(2, 0), "DE");
  EXPECT_EQ(cell(2, 1), "");
  EXPECT_FALSE(list->Columns()[0]->Editable);

  // Edits touch only the list's rows; the vector changes when StoreValue runs.
  list->Items()[2]->SetValues(1, std::string("Rechnung"));
  list->Items()[0]->SetValues(1, std::string("Faktura VAT"));
  wnd.StoreValue();
  // The vector grows to four for the German text, and "x" at position 1, which belongs to no
  // registered language, must survive.
  EXPECT_EQ(value, (std::vector<std::string>{"Faktura VAT", "x", "Invoice", "Rechnung"}));
}

} // namespace
