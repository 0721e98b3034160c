// The settings window's skeleton: selecting pages, the page life cycle of show, OK and Cancel, and
// the page captions after a change of language.
#include "app/settings/app_settings_wnd_base.h"

#include "core/translation/testing/language_fixture.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/testing/gui_driver.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// A page editing one text of the test, refusing OK when told.
class TTestPage : public TAppSettingsFrame {
  Q_OBJECT

public:
  // The value and the log are references into the window that makes the page, so a test sees what
  // was stored without asking the page.
  TTestPage(QWidget* owner, int number, std::string& value, std::vector<int>& stored)
      : TAppSettingsFrame(owner), FNumber(number), FValue(value), FStored(stored) {
    // The design name, such as TestPage0, is also the key under which the language test gives the
    // page its caption.
    const QString name = QStringLiteral("TestPage%1").arg(number);
    SetFormDesign(this, name.toLatin1().constData());
    setWindowTitle(QStringLiteral("Strona %1").arg(number));
    EValue = MakeControl<QLineEdit>(this, "EValue");
    (new QVBoxLayout(this))->addWidget(EValue);
  }
  // Counts only refusals, so zero on a refusing page proves that it was not asked.
  bool ValidatePage() override {
    if (!Refuse) return true;
    ++Refusals;
    return false;
  }
  void LoadSettings(TMySettings*) override { EValue->setText(QString::fromStdString(FValue)); }
  // The page's number goes into the shared log, which thus shows which pages were stored and in
  // what order.
  void StoreSettings(TMySettings*) override {
    FValue = EValue->text().toStdString();
    FStored.push_back(FNumber);
  }

  QLineEdit* EValue;
  bool Refuse = false;
  int Refusals = 0;

private:
  int FNumber;
  std::string& FValue;
  std::vector<int>& FStored;
};

// A window with a chosen number of test pages, none of them selected at the start. It owns the
// values the pages edit and the log of stores, and keeps the pages under their own type so that
// tests can reach EValue and Refuse.
class TTestSettingsWnd : public TAppSettingsWndBase {
  Q_OBJECT

public:
  explicit TTestSettingsWnd(int count) : FCount(count) {
    SetFormDesign(this, "TestSettingsWnd");
    setWindowTitle(QStringLiteral("Ustawienia")); // a test window with no design caption
    // Sized in full before the pages are made: each page keeps a reference to its element, and a
    // vector that grew later could move them.
    Values.resize(static_cast<std::size_t>(count));
    InitializePages();
  }
  void CreatePages() override {
    for (int i = 0; i < FCount; ++i) {
      auto* page = new TTestPage(ContentPanel, i, Values[static_cast<std::size_t>(i)], Stored);
      Pages.push_back(page);
      AddPage(page, /*select=*/false);
    }
  }
  // Asks for visibility relative to the panel, so it also works before the window itself has been
  // shown; isVisible would be false for every page then.
  TAppSettingsFrame* Shown() const {
    for (TTestPage* page : Pages)
      if (page->isVisibleTo(ContentPanel)) return page;
    return nullptr;
  }
  // Shows the window modally and runs the script in it.
  void Show(TGuiDriver& driver, const std::function<void(TTestSettingsWnd&)>& script) {
    // The script is handed over first because ShowModal returns only once the window has closed.
    // The script therefore has to close it, by OK, Cancel or Escape.
    driver.ExpectModal<TTestSettingsWnd>([&script](TTestSettingsWnd& w) { script(w); });
    ShowModal();
  }

  std::vector<TTestPage*> Pages;
  std::vector<std::string> Values;
  std::vector<int> Stored;

private:
  int FCount;
};

TEST(AppSettingsWndBase, ShowingWithoutSelectionSelectsTheFirstPage) {
  TGuiDriver driver;
  TTestSettingsWnd window(3);
  // No page was added with select, so the selection seen in the script can only come from
  // FormShow.
  EXPECT_EQ(window.GetSelectedPage(), nullptr);
  window.Show(driver, [](TTestSettingsWnd& w) {
    EXPECT_EQ(w.GetSelectedPage(), w.Pages[0]);
    EXPECT_EQ(w.Shown(), w.Pages[0]);
    EXPECT_EQ(w.TitlePanel->text().toStdString(), "Strona 0");
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(window.ModalResult(), mrCancel);
}

TEST(AppSettingsWndBase, AWindowWithoutPagesShowsNothing) {
  TGuiDriver driver;
  TTestSettingsWnd window(0);
  window.Show(driver, [](TTestSettingsWnd& w) {
    EXPECT_EQ(w.PagesList->count(), 0);
    EXPECT_EQ(w.GetSelectedPage(), nullptr);
    // With no page to refuse, ValidatePages gives true and OK closes the window.
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(window.ModalResult(), mrOk);
}

TEST(AppSettingsWndBase, SelectionWithoutItemKeepsThePageShown) {
  TGuiDriver driver;
  TTestSettingsWnd window(3);
  window.SelectPage(window.Pages[1]);
  EXPECT_EQ(window.Shown(), window.Pages[1]);
  // Clearing the selection still emits the selection signal; PagesListSelectItem finds no item and
  // leaves the stack alone.
  window.PagesList->clearSelection();
  EXPECT_EQ(window.GetSelectedPage(), nullptr);
  EXPECT_EQ(window.Shown(), window.Pages[1]);
  window.SelectPage(window.Pages[2]);
  EXPECT_EQ(window.Shown(), window.Pages[2]);
}

TEST(AppSettingsWndBase, PagesByPositionAndForeignPages) {
  TGuiDriver driver;
  TTestSettingsWnd window(2);
  TTestSettingsWnd other(2);
  EXPECT_EQ(window.GetPageCount(), 2);
  EXPECT_EQ(window.GetPage(1), window.Pages[1]);
  EXPECT_EQ(window.GetPage(2), nullptr);
  EXPECT_EQ(window.GetPage(-1), nullptr);
  window.SelectPage(window.Pages[1]);
  // The other window's page 0 has the same caption as this window's page 0, but pages are looked
  // up by pointer, so it is not found and page 1 stays.
  window.SelectPage(other.Pages[0]);
  EXPECT_EQ(window.GetSelectedPage(), window.Pages[1]);
  EXPECT_EQ(window.Shown(), window.Pages[1]);
}

TEST(AppSettingsWndBase, TheFirstRefusingPageStopsTheOKAndNothingIsStored) {
  TGuiDriver driver;
  TTestSettingsWnd window(3);
  window.Pages[1]->Refuse = true;
  window.Pages[2]->Refuse = true;
  window.Show(driver, [](TTestSettingsWnd& w) {
    // Starts on page 0, so that the move to page 1 below can only come from the refused OK.
    w.SelectPage(w.Pages[0]);
    TGuiDriver::Click(w.BOK);
    EXPECT_TRUE(w.isVisible()) << "the window stays open";
    EXPECT_EQ(w.GetSelectedPage(), w.Pages[1]);
    EXPECT_EQ(w.Pages[1]->Refusals, 1);
    // Page 2 would refuse too, but the check stops at page 1 and never gets to it.
    EXPECT_EQ(w.Pages[2]->Refusals, 0);
    EXPECT_TRUE(w.Stored.empty());
    w.Pages[1]->Refuse = false;
    w.Pages[2]->Refuse = false;
    TGuiDriver::Click(w.BOK);
  });
  // One entry for each page: the refused OK stored nothing and the second one stored all three in
  // list order.
  EXPECT_EQ(window.Stored, (std::vector<int>{0, 1, 2}));
}

TEST(AppSettingsWndBase, CancelLosesTheEditsAndTheNextShowingLoadsTheStoredValues) {
  TGuiDriver driver;
  TTestSettingsWnd window(2);
  // Assigned after the pages were made, which is enough, as they read their values only when the
  // window is shown.
  window.Values = {"jeden", "dwa"};
  window.Show(driver, [](TTestSettingsWnd& w) {
    EXPECT_EQ(w.Pages[1]->EValue->text().toStdString(), "dwa");
    w.Pages[1]->EValue->setText(QStringLiteral("zmienione"));
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(window.Values[1], "dwa");
  EXPECT_TRUE(window.Stored.empty());
  window.Show(driver, [](TTestSettingsWnd& w) {
    EXPECT_EQ(w.GetSelectedPage(), w.Pages[0]) << "the page selected before stays selected";
    // The edit still held the cancelled text after the first showing; loading at the second one
    // replaced it with the stored value.
    EXPECT_EQ(w.Pages[1]->EValue->text().toStdString(), "dwa");
    TGuiDriver::Click(w.BCancel);
  });
}

TEST(AppSettingsWndBase, EscapeCancelsFromAPageAndFromTheList) {
  struct TCase {
    const char* What;
    std::function<QWidget*(TTestSettingsWnd&)> Focused;
  };
  const TCase cases[] = {{"a page's edit", [](TTestSettingsWnd& w) { return w.Pages[1]->EValue; }},
                         {"the pages list", [](TTestSettingsWnd& w) { return w.PagesList; }}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TGuiDriver driver;
    TTestSettingsWnd window(2);
    window.Values = {"jeden", "dwa"};
    // Page 1 has to be the one on show, since the first case sends the key to its edit.
    window.SelectPage(window.Pages[1]);
    window.Show(driver, [&c](TTestSettingsWnd& w) {
      w.Pages[1]->EValue->setText(QStringLiteral("zmienione"));
      TGuiDriver::Key(c.Focused(w), Qt::Key_Escape);
      EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(window.ModalResult(), mrCancel);
    EXPECT_TRUE(window.Stored.empty());
    EXPECT_EQ(window.Values[1], "dwa");
  }
}

TEST(AppSettingsWndBase, TheListTakesThePagesCaptionsOfANewLanguage) {
  TGuiDriver driver;
  TTestSettingsWnd window(2);
  // Selecting page 0 puts its first caption into the title, the text that the check below expects
  // to remain.
  window.SelectPage(window.Pages[0]);
  TActiveLanguage english(std::string("[HEAD]\nName=Test\n[TESTPAGE]\nTestPage0=Page zero\nTestPage1=Page one\n"));
  UpdateAllFormTexts();
  EXPECT_EQ(window.PagesList->item(0)->text().toStdString(), "Page zero");
  EXPECT_EQ(window.PagesList->item(1)->text().toStdString(), "Page one");
  // Only the list items are renewed with the language; the title is written by PagesListSelectItem
  // alone.
  EXPECT_EQ(window.TitlePanel->text().toStdString(), "Strona 0") << "the title changes at the next selection";
  window.SelectPage(window.Pages[1]);
  EXPECT_EQ(window.TitlePanel->text().toStdString(), "Page one");
}

} // namespace

#include "app_settings_wnd_base_test.moc"
