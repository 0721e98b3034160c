// Road test: the GUI language switched three times through the settings window's OK, clicked as
// a user in the window's own modal loop, while the program holds every list window in the
// multi-window view (some open, the others closed with their deletion still pending) and has
// shown and closed every document window: nothing is used after it is freed, and every window,
// the lists' filters and the message boxes' buttons then read in the chosen language.
#include "app/fixture/modal_runner_fixture.h"
#include "app/fixture/startup_fixture.h"
#include "app/settings/app_settings_wnd.h"
#include "app/settings/settings_pages.h"
#include "core/base/settings_store.h"
#include "core/base/text_lookup.h"
#include "core/data/document_kinds.h"
#include "core/data/invoice_cycle.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "core/translation/translation.h"
#include "features/invoices/windows/list/invoice_type_frame.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "ui/kit/control_texts.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/language_frames.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/list_filter.h"
#include "ui/lists/filters/period_filter_wnd.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace tvx::kit::testing;

namespace {

// The main window's commands that open a list window.
const char* const kListCommands[] = {
    "AInvoiceList", "ASlipList",          "AAccountingNotesList",    "AFiscalReceiptList", "ACyclicInvoices",
    "AReminders",   "AInterestNotes",     "AInventoryDocumentsList", "ARecipientList",     "ACurrencies",
    "AProductList", "AStockProductsList", "ASalesRegister"};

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

class LanguageSwitchRoad : public tvx::app::testing::ModalRunnerRoadFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    WriteSettings([](TMySettings& s) {
      s.SetGUILanguage(0);
      s.SetView(xmMDI);
    });
    // The settings window runs its own modal loop; a hint is closed as its reader would; any
    // other modal window (a document's, a list's dialog) is closed by its title bar.
    StartWithModalRunner([this](TBaseForm& form) { RunModal(form); });
    ASSERT_TRUE(Main);
    Main->show();
    TGuiDriver::ProcessEvents();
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
    for (const char* command : tvx::app::testing::kNewDocumentCommands) {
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

  std::function<void(TAppSettingsWnd&)> SettingsScript;
  std::vector<std::string> Closed;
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

namespace {

// The program in the advanced view with its lists, used as a user at a desktop uses it.
class AdvancedViewRoad : public LanguageSwitchRoad {
protected:
  void SetUp() override {
    LanguageSwitchRoad::SetUp();
    // The start's hint, which its reader closes, before the user goes on.
    Main->ShowStartupHints();
    TGuiDriver::ProcessEvents();
    ASSERT_TRUE(ActivateAndWait(Main.get()));
    Main->MdiArea->setFocus(Qt::ActiveWindowFocusReason);
    TGuiDriver::ProcessEvents();
  }
  // What a list's sub-window shows of it: where it stands, how large, whether it is shown.
  struct TShownList {
    std::string Class;
    QRect Geometry;
    bool Shown;
    bool operator==(const TShownList&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const TShownList& list) {
      const QRect& g = list.Geometry;
      return out << list.Class << " at " << g.x() << "," << g.y() << " " << g.width() << "x" << g.height()
                 << (list.Shown ? " shown" : " not shown");
    }
  };
  std::vector<TShownList> ShownLists() const {
    std::vector<TShownList> shown;
    for (QMdiSubWindow* sub : Main->MdiArea->subWindowList(QMdiArea::StackingOrder))
      shown.push_back({sub->widget()->metaObject()->className(), sub->geometry(),
                       sub->isVisible() && sub->widget()->isVisible() && !sub->isMinimized()});
    return shown;
  }
  static QWidget* ListTable(QMdiSubWindow* sub) {
    auto* list = qobject_cast<TObjectListBaseWnd*>(sub ? sub->widget() : nullptr);
    return list ? list->SelectResultFrame->List : nullptr;
  }
};

// Whether a shortcut of that context on that widget reaches the focused widget, as the
// application's shortcut map decides: an action in a menu reaches it as the menu's own item does.
bool ShortcutReaches(const QObject* on, Qt::ShortcutContext context, const QWidget* focus, int depth = 0) {
  if (context == Qt::ApplicationShortcut) return true;
  if (auto* menu = qobject_cast<const QMenu*>(on)) {
    if (depth > 8 || !menu->menuAction()) return false;
    for (const QObject* holder : menu->menuAction()->associatedObjects())
      if (ShortcutReaches(holder, context, focus, depth + 1)) return true;
    return false;
  }
  const auto* widget = qobject_cast<const QWidget*>(on);
  if (!widget || !focus || !widget->isVisible() || !widget->isEnabled()) return false;
  switch (context) {
  case Qt::WidgetShortcut: return widget == focus;
  case Qt::WidgetWithChildrenShortcut: return widget == focus || widget->isAncestorOf(focus);
  case Qt::WindowShortcut: {
    // A shortcut of an MDI sub-window reaches only what lies inside the sub-window.
    const QWidget* holder = widget;
    while (holder && holder->windowType() != Qt::SubWindow && !holder->isWindow()) holder = holder->parentWidget();
    if (holder && holder->windowType() == Qt::SubWindow) return holder == focus || holder->isAncestorOf(focus);
    return widget->window() == focus->window();
  }
  case Qt::ApplicationShortcut: return true;
  }
  return false;
}

// Every key that two actions reaching the focused widget share, with the actions' names.
std::vector<std::string> SharedKeys(const QWidget* focus) {
  std::map<QString, std::vector<std::string>> actionsByKey;
  std::set<const QAction*> actions;
  for (QWidget* window : QApplication::topLevelWidgets())
    for (QAction* action : window->findChildren<QAction*>()) actions.insert(action);
  for (const QAction* action : actions) {
    bool reaches = false;
    for (const QObject* on : action->associatedObjects())
      reaches = reaches || ShortcutReaches(on, action->shortcutContext(), focus);
    if (!reaches) continue;
    const QObject* owner = action->parent() ? action->parent()->parent() : nullptr;
    const std::string name = (action->objectName().isEmpty() ? action->text() : action->objectName()).toStdString() +
                             " of " + (owner ? owner->metaObject()->className() : "none");
    for (const QKeySequence& key : action->shortcuts())
      actionsByKey[key.toString(QKeySequence::PortableText)].push_back(name);
  }
  std::vector<std::string> shared;
  for (const auto& [key, names] : actionsByKey) {
    if (names.size() < 2) continue;
    std::string line = key.toStdString() + ":";
    for (const std::string& name : names) line += " " + name;
    shared.push_back(line);
  }
  return shared;
}

// Every list of the advanced view focused in its turn: no key reaches two actions, and Ctrl+W
// from a focused list opens the currencies, as the command's menu item says.
TEST_F(AdvancedViewRoad, NoTwoActionsReachableFromAFocusedListShareAKey) {
  for (const char* command : kListCommands) Main->Action(command)->trigger();
  TGuiDriver::ProcessEvents();
  ASSERT_GE(Main->MdiArea->subWindowList().size(), 10);
  for (QMdiSubWindow* sub : Main->MdiArea->subWindowList()) {
    const std::string list = sub->widget()->metaObject()->className();
    QWidget* table = ListTable(sub);
    ASSERT_NE(table, nullptr) << list;
    Main->MdiArea->setActiveSubWindow(sub);
    table->setFocus(Qt::MouseFocusReason);
    TGuiDriver::ProcessEvents();
    for (const std::string& shared : SharedKeys(table)) ADD_FAILURE() << list << " focused, " << shared;
  }

  Main->ListWindow("ACurrencies")->close();
  TGuiDriver::ProcessEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(Main->ListWindow("ACurrencies"), nullptr);
  QMdiSubWindow* invoices = Main->MdiArea->subWindowList().front();
  ASSERT_TRUE(ActivateAndWait(Main.get()));
  TDesktopUser user;
  user.Click(ListTable(invoices)).Press(Qt::Key_W, Qt::ControlModifier);
  EXPECT_EQ(user.Play(), std::vector<std::string>{});
  TObjectListBaseWnd* currencies = Main->ListWindow("ACurrencies");
  ASSERT_NE(currencies, nullptr) << "Ctrl+W from a focused list opens the currencies";
  EXPECT_EQ(Main->MdiArea->activeSubWindow(), currencies->parentWidget());
  EXPECT_TRUE(invoices->isVisible()) << "and closes no list";
}

// Three lists open and placed apart, one focused: the GUI language switched through the settings'
// OK leaves every list shown where it was, as large, in the same order and the same one active,
// with its caption in the new language.
TEST_F(AdvancedViewRoad, ALanguageSwitchKeepsTheListsWhereTheyWere) {
  // The language's list is opened and chosen from as on a desktop; the offscreen platform gives
  // the opened list no keys.
  if (QGuiApplication::platformName() == QStringLiteral("offscreen")) GTEST_SKIP() << "runs on an X display";
  TDesktopUser opening;
  opening.Press(Qt::Key_L, Qt::ControlModifier)
      .Press(Qt::Key_K, Qt::ControlModifier)
      .Press(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(opening.Play(), std::vector<std::string>{});
  const QList<QMdiSubWindow*> subs = Main->MdiArea->subWindowList();
  ASSERT_EQ(subs.size(), 3);
  for (int i = 0; i < subs.size(); ++i) subs[i]->setGeometry(20 + 260 * i, 10 + 40 * i, 520, 360 - 30 * i);
  TDesktopUser focusing;
  focusing.Click(ListTable(subs[1]));
  EXPECT_EQ(focusing.Play(), std::vector<std::string>{});
  ASSERT_EQ(Main->MdiArea->activeSubWindow(), subs[1]);
  const std::vector<TShownList> before = ShownLists();
  std::vector<QString> captions;
  for (QMdiSubWindow* sub : subs) captions.push_back(sub->windowTitle());

  auto* settings = tvx::kit::CatalogWindowAs<TAppSettingsWnd>("TAppSettingsWnd");
  ASSERT_NE(settings, nullptr);
  // The list of languages opened with a click, the one after Polish taken with the keys.
  TDesktopUser user;
  user.Press(Qt::Key_U, Qt::ControlModifier)
      .ClickCell(settings->PagesList, 2, 0)
      .Click(SettingsPageLocalization->GUILanguageFrame->CBLanguage)
      .Press(Qt::Key_Down)
      .Press(Qt::Key_Return)
      .Click(settings->BOK);
  EXPECT_EQ(user.Play(), std::vector<std::string>{});
  TGuiDriver::ProcessEvents();
  ASSERT_EQ(Settings().GUILanguage(), 1);

  EXPECT_EQ(ShownLists(), before) << "every list shown where it was, as large, in its order";
  EXPECT_EQ(Main->MdiArea->activeSubWindow(), subs[1]);
  for (int i = 0; i < subs.size(); ++i) EXPECT_NE(subs[i]->windowTitle(), captions[i]) << "in the new language";
  EXPECT_EQ(subs[0]->windowTitle().left(7).toStdString(), "Issued ");
}

} // namespace

namespace {

// Two lists opened one after the other stand apart, so that the first is not hidden by the second;
// Ctrl+F4 in the focused one closes it and leaves the other.
TEST_F(AdvancedViewRoad, ListsOpenApartAndCtrlF4ClosesTheFocusedOne) {
  Main->Action("ASlipList")->trigger();
  Main->Action("AReminders")->trigger();
  TGuiDriver::ProcessEvents();
  QMdiSubWindow* slips = qobject_cast<QMdiSubWindow*>(Main->ListWindow("ASlipList")->parentWidget());
  QMdiSubWindow* reminders = qobject_cast<QMdiSubWindow*>(Main->ListWindow("AReminders")->parentWidget());
  ASSERT_TRUE(slips && reminders);
  EXPECT_NE(slips->pos(), reminders->pos()) << "the second list lies exactly over the first";
  const QRect visibleOfFirst = QRegion(slips->geometry()).subtracted(reminders->geometry()).boundingRect();
  EXPECT_TRUE(!visibleOfFirst.isEmpty()) << "the first list is hidden by the second";

  ASSERT_TRUE(ActivateAndWait(Main.get()));
  QPointer<QMdiSubWindow> closed = reminders;
  TDesktopUser user;
  user.Click(ListTable(reminders)).Press(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_EQ(user.Play(), std::vector<std::string>{});
  TGuiDriver::ProcessEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(closed) << "Ctrl+F4 closes the focused list";
  EXPECT_EQ(Main->ListWindow("AReminders"), nullptr);
  ASSERT_NE(Main->ListWindow("ASlipList"), nullptr);
  EXPECT_TRUE(slips->isVisible()) << "and only that one";
}

// Documents of the kinds other than VAT invoices are reached in the advanced view through the
// invoices list's kind choice, which stays above the list; the title counts what is shown.
TEST_F(AdvancedViewRoad, TheInvoicesListReachesEveryKindThroughItsKindChoice) {
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  company.AddCustomer({"Hurtownia Zielińscy", "ul. Polna 3\r\n00-001 Warszawa", "526-000-12-46"});
  const std::size_t product = company.AddProduct({.Name = "Usługa montażu", .NetPrice = Currency::FromCents(10000)});
  struct TKindCase {
    Qmdataspace::TDocumentKind Kind;
    const char* Number;
  };
  const TKindCase kinds[] = {{Qmdataspace::dkVatInvoice, "FV/1/2026"},
                             {Qmdataspace::dkProFormaInvoice, "PRO/1/2026"},
                             {Qmdataspace::dkMarginInvoice, "FVM/1/2026"},
                             {Qmdataspace::dkReceipt, "R/1/2026"}};
  for (const TKindCase& k : kinds)
    company.AddDocument({.Kind = k.Kind, .Number = k.Number, .Issued = KitToday(), .Lines = {{product, 1}}});

  Main->Action("AInvoiceList")->trigger();
  TGuiDriver::ProcessEvents();
  auto* list = qobject_cast<TInvoicesListWnd*>(Main->ListWindow("AInvoiceList"));
  ASSERT_NE(list, nullptr);
  QComboBox* choice = list->InvoiceTypeFrame->CBInvoiceType;
  ASSERT_TRUE(choice->isVisibleTo(list)) << "the kind choice is shown in the advanced view";
  for (const TKindCase& k : kinds) {
    SCOPED_TRACE(k.Number);
    int row = -1;
    for (int r = 0; r < choice->count(); ++r)
      if (list->InvoiceTypeFrame->IndexToKind(r) == k.Kind) row = r;
    ASSERT_GE(row, 0);
    // Chosen with the keys from the focused choice, as a user steps through its rows.
    TDesktopUser user;
    user.ClickOpen(choice).Press(Qt::Key_Escape).Press(Qt::Key_Home);
    for (int r = 0; r < row; ++r) user.Press(Qt::Key_Down);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    TGuiDriver::ProcessEvents();
    ASSERT_EQ(list->ListKind(), k.Kind);
    TSelectResultFrame& frame = *list->SelectResultFrame;
    ASSERT_EQ(frame.GetVisibleRowCount(), 1);
    bool listed = false;
    for (int c = 0; c < frame.List->model()->columnCount(); ++c)
      listed = listed || frame.List->model()->index(0, c).data().toString() == QString::fromLatin1(k.Number);
    EXPECT_TRUE(listed) << "the document of the kind is listed";
    EXPECT_TRUE(list->windowTitle().contains(QStringLiteral("widoczne: 1"))) << list->windowTitle().toStdString();
  }
}

// Each action of a list window, named (by its text where it has no name), and whether it is enabled.
std::vector<std::pair<std::string, bool>> ActionStates(const QWidget& list) {
  std::vector<std::pair<std::string, bool>> states;
  for (const QAction* action : list.findChildren<QAction*>())
    if (!action->isSeparator())
      states.emplace_back((action->objectName().isEmpty() ? action->text() : action->objectName()).toStdString(),
                          action->isEnabled());
  return states;
}

// Every list of the advanced view over the test company, nothing selected in its focused grid:
// Ctrl+A selects every row and leaves each action of the list as enabled as a selection of all the
// rows with the mouse does (a click on the first row, Shift and a click on the last); in the
// invoices list the marking prints and saves come on.
TEST_F(AdvancedViewRoad, CtrlAInEveryListEnablesItsActionsAsAMouseSelectionOfAllRowsDoes) {
  using tvx::queries::testing::Day;
  tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
  // A second note of the kinds the test company has one of, and two recurring invoices.
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  company.AddCustomer({"Hurtownia Zielińscy", "ul. Polna 3\r\n00-001 Warszawa", "526-000-12-46"});
  company.AddDocument({.Kind = Qmdataspace::dkInterestNote,
                       .Number = "NO/2/2024",
                       .Issued = Day(3, 12),
                       .Amount = Currency::FromCents(2500)});
  company.AddDocument({.Kind = Qmdataspace::dkAccountingNote,
                       .Number = "NK-K/2/2024",
                       .Issued = Day(3, 12),
                       .Amount = Currency::FromCents(40000)});
  for (const char* description : {"Abonament serwisowy", "Najem lokalu"}) {
    Qmdataspace::TInvoiceCycle cycle;
    cycle.DocumentType.SetValue(ToNumber(Qmdataspace::dkVatInvoice));
    cycle.Description.SetValue(description);
    Dbstorage::DBStorage().Insert(cycle);
  }
  for (const char* command : kListCommands) Main->Action(command)->trigger();
  TGuiDriver::ProcessEvents();
  ASSERT_GE(Main->MdiArea->subWindowList().size(), 10);
  ASSERT_TRUE(ActivateAndWait(Main.get()));
  for (QMdiSubWindow* sub : Main->MdiArea->subWindowList()) {
    auto* list = qobject_cast<TObjectListBaseWnd*>(sub->widget());
    ASSERT_NE(list, nullptr);
    SCOPED_TRACE(list->metaObject()->className());
    TSelectResultFrame& frame = *list->SelectResultFrame;
    QTableView* table = frame.List;
    const int rows = table->model()->rowCount();
    EXPECT_GE(rows, 2) << "the list shows several of the test company's rows";
    if (rows < 2) continue;
    Main->MdiArea->setActiveSubWindow(sub);
    TDesktopUser mouse;
    mouse.ClickCell(table, 0, 0).ClickCell(table, rows - 1, 0, Qt::ShiftModifier);
    EXPECT_EQ(mouse.Play(), std::vector<std::string>{});
    ASSERT_EQ(frame.GetSelectedCount(), rows);
    const auto byMouse = ActionStates(*list);

    // A row clicked and clicked again with Ctrl leaves nothing selected; then Ctrl+A.
    TDesktopUser unselecting;
    unselecting.ClickCell(table, 0, 0).ClickCell(table, 0, 1, Qt::ControlModifier);
    EXPECT_EQ(unselecting.Play(), std::vector<std::string>{});
    ASSERT_EQ(frame.GetSelectedCount(), 0);
    const auto unselected = ActionStates(*list);
    TDesktopUser keys;
    keys.Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(keys.Play(), std::vector<std::string>{});
    EXPECT_EQ(frame.GetSelectedCount(), rows);
    EXPECT_EQ(ActionStates(*list), byMouse);

    // The marking prints and saves of the selected rows (the last of each menu takes no selection).
    if (auto* invoices = qobject_cast<TInvoicesListWnd*>(list))
      for (const std::vector<QAction*>* marking : {&invoices->PrintDocumentActions, &invoices->SaveDocumentActions})
        for (std::size_t i = 0; i + 1 < marking->size(); ++i) {
          const std::string name = (*marking)[i]->objectName().toStdString();
          EXPECT_TRUE((*marking)[i]->isEnabled()) << name << " after Ctrl+A";
          for (const auto& [state, on] : unselected)
            if (state == name) {
              EXPECT_FALSE(on) << name << " with nothing selected";
            }
        }
  }
}

// Every list of the advanced view: each filter it applies can be reached there, in its header or in
// a panel the view shows; a filter's panel is hidden only where the column's header filters it.
TEST_F(AdvancedViewRoad, EveryListsFiltersAreReachableInTheAdvancedView) {
  for (const char* command : kListCommands) Main->Action(command)->trigger();
  TGuiDriver::ProcessEvents();
  for (QMdiSubWindow* sub : Main->MdiArea->subWindowList()) {
    auto* list = qobject_cast<TObjectListBaseWnd*>(sub->widget());
    ASSERT_NE(list, nullptr);
    SCOPED_TRACE(list->metaObject()->className());
    const TSelectResultFrame& frame = *list->SelectResultFrame;
    for (const std::unique_ptr<TListFilter>& filter : frame.Filters()) {
      if (frame.IsHeaderFilter(filter.get())) continue;
      const auto* panel = dynamic_cast<const QWidget*>(filter->FPanel);
      ASSERT_NE(panel, nullptr);
      if (panel->isVisibleTo(list)) continue;
      EXPECT_TRUE(frame.HasHeaderFilter(filter->FColumnId))
          << panel->objectName().toStdString() << " filters column " << filter->FColumnId
          << ", which has no header filter, and is hidden";
    }
  }
}

} // namespace
