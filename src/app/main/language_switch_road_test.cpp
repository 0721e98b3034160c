// Road test: the GUI language switched three times through the settings window's OK, clicked as
// a user in the window's own modal loop, while the program holds every list window in the
// multi-window view (some open, the others closed with their deletion still pending) and has
// shown and closed every document window: nothing is used after it is freed, and every window,
// the lists' filters and the message boxes' buttons then read in the chosen language.
#include "app/fixture/startup_fixture.h"
#include "app/main/program_windows.h"
#include "app/settings/app_settings_wnd.h"
#include "app/settings/settings_pages.h"
#include "core/base/settings_store.h"
#include "core/base/text_lookup.h"
#include "core/translation/translation.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/language_frames.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/period_filter_wnd.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace tvx::kit::testing;

namespace {

// The main window's commands that open a list window, and those that show a new document.
const char* const kListCommands[] = {
    "AInvoiceList", "ASlipList",          "AAccountingNotesList",    "AFiscalReceiptList", "ACyclicInvoices",
    "AReminders",   "AInterestNotes",     "AInventoryDocumentsList", "ARecipientList",     "ACurrencies",
    "AProductList", "AStockProductsList", "ASalesRegister"};
const char* const kDocumentCommands[] = {"ANewVAT",
                                         "ANewVATMP",
                                         "ANewVATRR",
                                         "ANewNote",
                                         "ANewCrt",
                                         "ANewProForma",
                                         "ANewReceipt",
                                         "ANewInternal",
                                         "ANewMargin",
                                         "ANewDaily",
                                         "ANewKP",
                                         "ANewKW",
                                         "ANewRemittanceForm",
                                         "ANewReminder",
                                         "ANewDemand",
                                         "ANewInterestNote",
                                         "ANewAccountingNote",
                                         "ANewGDN",
                                         "ANewGDNCrt",
                                         "ANewGRN",
                                         "ANewGRNCrt",
                                         "ANewFiscalReceipt"};

// The resources of the built-in GUI languages by code.
std::vector<int> LanguageResources(int32_t code) {
  return code == 0 ? std::vector<int>{10102, 10002, 10202} : std::vector<int>{10103, 10003, 10203};
}

// The text a control shows in the form its key gives it: a list's items end with ";".
QString ShownKeyText(const QObject* control) {
  if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
    QString items;
    for (int i = 0; i < combo->count(); ++i) items += combo->itemText(i) + QLatin1Char(';');
    return items;
  }
  return tvx::kit::ControlText(control);
}

QString AsKeyText(const QObject* control, const std::string& text) {
  QString value = QString::fromStdString(text);
  if (qobject_cast<const QComboBox*>(control) && !value.isEmpty() && !value.endsWith(QLatin1Char(';')))
    value += QLatin1Char(';');
  return value;
}

// The window a control belongs to (the nearest one above it; itself for a window).
const TBaseForm* OwnerForm(const QObject* object) {
  for (const QObject* o = object; o; o = o->parent())
    if (auto* form = qobject_cast<const TBaseForm*>(o)) return form;
  return nullptr;
}

// "[SECTION] key: shows ..." for every named control of every window that still shows the text
// its key has in the language `before` where the active language has another.
std::vector<std::string> TextsLeftIn(int32_t before) {
  struct TNamed {
    QPointer<QObject> Control;
    std::string Section;
    std::string Key;
    std::optional<std::string> Now;
    std::optional<std::string> Then;
  };
  std::vector<TNamed> named;
  for (TBaseForm* form : TBaseForm::AllForms()) {
    const std::string section = tvx::kit::FormSection(form);
    named.push_back({form, section, form->objectName().toStdString(), {}, {}});
    for (QObject* control : form->findChildren<QObject*>()) {
      const std::string key = control->objectName().toStdString();
      if (key.empty() || key.rfind("qt_", 0) == 0 || OwnerForm(control) != form) continue;
      named.push_back({control, section, key, {}, {}});
    }
  }
  const tvx::kit::TTextLookup now = tvx::kit::ActiveLanguageLookup();
  for (TNamed& n : named) n.Now = now(n.Section, n.Key);
  const uint32_t active = GTL_GetActiveShell();
  const uint32_t shell = GTL_CreateNewShell();
  GTL_ActivateShell(shell);
  EXPECT_TRUE(GTL_LoadMultiPartShellRes(LanguageResources(before)));
  const tvx::kit::TTextLookup then = tvx::kit::ActiveLanguageLookup();
  for (TNamed& n : named) n.Then = then(n.Section, n.Key);
  GTL_ActivateShell(active);
  GTL_FreeShell(shell);
  std::vector<std::string> left;
  for (const TNamed& n : named) {
    if (!n.Control || !n.Then || n.Then->empty() || n.Then->front() == '@' || (n.Now && *n.Now == *n.Then)) continue;
    const QString shown = qobject_cast<QWidget*>(n.Control.data()) && n.Control->isWidgetType() &&
                                  static_cast<QWidget*>(n.Control.data())->isWindow()
                              ? static_cast<QWidget*>(n.Control.data())->windowTitle()
                              : ShownKeyText(n.Control);
    if (shown == AsKeyText(n.Control, *n.Then))
      left.push_back("[" + n.Section + "] " + n.Key + (n.Now ? ": shows " : ": has no text and shows ") +
                     shown.toStdString());
  }
  return left;
}

// The text of a standard button of a message box as the kit's boxes make it.
std::string BoxButtonText(QMessageBox::StandardButton which) {
  QMessageBox box;
  box.addButton(which);
  return box.button(which)->text().remove(QLatin1Char('&')).toStdString();
}

class LanguageSwitchRoad : public tvx::app::testing::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    WriteSettings([](TMySettings& s) {
      s.SetGUILanguage(0);
      s.SetView(xmMDI);
    });
    // The settings window runs its own modal loop; a hint is closed as its reader would; any
    // other modal window (a document's, a list's dialog) is closed by its title bar.
    FDriverRunner = TBaseForm::SetModalRunner([this](TBaseForm& form) { RunModal(form); });
    InstallProgramWindows();
    ASSERT_EQ(InitializeApplication(/*atProgramStart=*/true), TStartupResult::Ready);
    Main = std::make_unique<TQM280XAR17>();
    CreateProgramWindows();
    tvx::kit::UpdateAllFormTexts();
    XDI().SetMode(static_cast<int8_t>(Settings().View()));
    Main->show();
    TGuiDriver::ProcessEvents();
  }
  void TearDown() override {
    if (Main) {
      // The list windows go with their variables cleared, as a change of the view does.
      XDI().SetMode(xmModal);
      TGuiDriver::ProcessEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      Main.reset();
      FreeProgramWindows();
    }
    TBaseForm::SetModalRunner(FDriverRunner);
    StartupFixture::TearDown();
  }

  void RunModal(TBaseForm& form) {
    if (auto* settings = dynamic_cast<TAppSettingsWnd*>(&form)) {
      QTimer::singleShot(0, settings, [this, settings] {
        if (SettingsScript) SettingsScript(*settings);
        if (settings->ModalResult() == mrNone) {
          ADD_FAILURE() << "the settings window was left open";
          settings->reject();
        }
      });
      settings->exec();
      return;
    }
    TGuiDriver::ProcessEvents();
    if (auto* tip = dynamic_cast<THTMLTipWnd*>(&form)) {
      TGuiDriver::Click(tip->BClose);
      return;
    }
    Closed.push_back(form.metaObject()->className());
    TGuiDriver::CloseByTitleBar(&form);
  }

  // The language chosen on the localization page, reached by a click on its item, and OK clicked.
  void SwitchThroughSettings(int32_t code) {
    SettingsScript = [code](TAppSettingsWnd& w) {
      QListWidgetItem* item = w.PagesList->item(2);
      ASSERT_NE(item, nullptr);
      QTest::mouseClick(w.PagesList->viewport(), Qt::LeftButton, {}, w.PagesList->visualItemRect(item).center());
      ASSERT_EQ(w.GetSelectedPage(), SettingsPageLocalization);
      TGuiDriver::Choose(SettingsPageLocalization->GUILanguageFrame->CBLanguage,
                         SettingsPageLocalization->GUILanguageFrame->ItemText(code));
      EXPECT_TRUE(TGuiDriver::Click(w.BOK));
    };
    Main->Action("ASettings")->trigger();
    EXPECT_EQ(TDBSafeMemIniFile(IniFile()).ReadInteger("LANGUAGES", "GUILanguage", -1), code)
        << "the choice is written before the windows take the new texts";
    TGuiDriver::ProcessEvents();
  }

  // Every list opened, every document window shown and closed, then every other list closed
  // without its deletion being carried out yet.
  void OpenAndCloseEverything() {
    for (const char* command : kListCommands) {
      const std::size_t windows = Main->MdiArea->subWindowList().size() + Closed.size();
      Main->Action(command)->trigger();
      // The stock shows in the products list's window, open already.
      if (std::string_view(command) == "AStockProductsList") continue;
      EXPECT_TRUE(Main->MdiArea->subWindowList().size() + Closed.size() > windows || Main->ListWindow(command))
          << command << " showed no window";
    }
    for (const char* command : kDocumentCommands) {
      const std::size_t shown = Closed.size();
      Main->Action(command)->trigger();
      EXPECT_GT(Closed.size(), shown) << command << " showed no window";
    }
    bool close = true;
    for (QMdiSubWindow* sub : Main->MdiArea->subWindowList()) {
      if (close) sub->close();
      close = !close;
    }
  }

  std::unique_ptr<TQM280XAR17> Main;
  std::function<void(TAppSettingsWnd&)> SettingsScript;
  std::vector<std::string> Closed;
  TBaseForm::TModalRunner FDriverRunner;
};

TEST_F(LanguageSwitchRoad, ThreeSwitchesWithWindowsOpenAndClosingLeaveEveryTextInTheChosenLanguage) {
  struct TSwitch {
    int32_t To;
    const char* Yes;
    const char* No;
    const char* IssueDate;
    const char* Issued;
  };
  const TSwitch switches[] = {{1, "Yes", "No", "Date of issue:", "Issued "},
                              {0, "Tak", "Nie", "Data wystawienia:", "Wystawione "},
                              {1, "Yes", "No", "Date of issue:", "Issued "}};
  int32_t before = 0;
  for (const TSwitch& s : switches) {
    SCOPED_TRACE("to language " + std::to_string(s.To));
    OpenAndCloseEverything();
    ASSERT_FALSE(Main->MdiArea->subWindowList().isEmpty());
    SwitchThroughSettings(s.To);
    for (const std::string& left : TextsLeftIn(before)) ADD_FAILURE() << left;
    for (const auto& record : XDI().Forms)
      if (record->MenuItem) {
        // An "&" of the caption stands doubled, so that the item shows it and no shortcut letter.
        QString caption = record->Form->GetWindowCaption();
        EXPECT_EQ(record->MenuItem->text().toStdString(),
                  caption.replace(QLatin1Char('&'), QStringLiteral("&&")).toStdString())
            << "the window menu's item of " << record->Form->metaObject()->className();
      }
    EXPECT_EQ(BoxButtonText(QMessageBox::Yes), s.Yes);
    EXPECT_EQ(BoxButtonText(QMessageBox::No), s.No);
    auto* invoices = qobject_cast<TInvoicesListWnd*>(Main->ListWindow("AInvoiceList"));
    if (!invoices) {
      Main->Action("AInvoiceList")->trigger();
      invoices = qobject_cast<TInvoicesListWnd*>(Main->ListWindow("AInvoiceList"));
    }
    ASSERT_NE(invoices, nullptr);
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(invoices, "AdvancedFiltersPanel/LIssueDate")), s.IssueDate);
    EXPECT_EQ(invoices->windowTitle().left(QString::fromLatin1(s.Issued).size()).toStdString(), s.Issued);
    before = s.To;
  }
}

} // namespace
