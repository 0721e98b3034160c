// Road test: the program started in English, as a new company with its hints on; every window of
// the window catalog made as the program makes it: no caption, title or action text is
// left as its Polish design text where the English language has a text of its own for it, or none.
// The windows the roads open when first needed take the GUI language too, and the calculation
// mode's pictures and charts behind "?" follow a switch of the language at once. Every message box
// shown while the GUI speaks English is read for Polish.
#include "app/fixture/modal_runner_fixture.h"
#include "app/fixture/startup_fixture.h"
#include "app/settings/app_settings_wnd.h"
#include "app/settings/settings_pages.h"
#include "core/data/cached_tables.h"
#include "core/translation/testing/language_fixture.h"
#include "core/translation/testing/language_words.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/currencies/windows/currency_select_wnd.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/windows/invoice_mode_frames.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/payments/windows/payment_receipt_wnd.h"
#include "features/salesregister/windows/new_sales_register_wnd.h"
#include "ui/kit/custom_message_wnd.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/language_frames.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/services.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/language_keys.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/xdi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace tvx::kit::testing;

namespace {

// What of a text reads as Polish in the English GUI: its words that the Polish GUI language writes
// and the English one never does.
std::vector<std::string> PolishOf(const std::string& text) {
  using namespace tvx::translation::testing;
  static const std::set<std::string> polish = LanguageWords(kGuiPolish);
  static const std::set<std::string> english = LanguageWords(kGuiEnglish);
  return PolishIn(text, polish, english);
}

bool GuiSpeaksEnglish() { return Settings().GUILanguage() == 1; }

// A message shown to the user in the English GUI fails the test when it reads as Polish.
void ExpectNoPolish(const std::string& what, const std::string& text) {
  if (!GuiSpeaksEnglish()) return;
  std::string found;
  for (const std::string& polish : PolishOf(text)) found += (found.empty() ? "" : ", ") + polish;
  if (!found.empty()) ADD_FAILURE() << what << " in the English GUI reads Polish (" << found << "): " << text;
}

// For its lifetime every message box the program shows passes a check of its caption and text
// for Polish, before the test's scripted boxes answer it.
class TPolishFreeBoxes {
public:
  TPolishFreeBoxes() {
    auto checking = std::make_unique<TChecking>();
    FChecking = checking.get();
    FChecking->Answering = tvx::kit::KitServices().SetMessageBoxes(std::move(checking));
  }
  ~TPolishFreeBoxes() { tvx::kit::KitServices().SetMessageBoxes(std::move(FChecking->Answering)); }
  TPolishFreeBoxes(const TPolishFreeBoxes&) = delete;
  TPolishFreeBoxes& operator=(const TPolishFreeBoxes&) = delete;

private:
  struct TChecking : tvx::kit::IMessageBoxes {
    int Show(QWidget* owner, const std::string& caption, const std::string& text, unsigned flags) override {
      ExpectNoPolish("a message box's caption", caption);
      ExpectNoPolish("a message box", text);
      return Answering->Show(owner, caption, text, flags);
    }
    std::unique_ptr<tvx::kit::IMessageBoxes> Answering;
  };
  TChecking* FChecking;
};

// A window of a message of its own (an icon, the message and its buttons) is read as a box is.
void ExpectNoPolishMessage(const TBaseForm& form) {
  if (const auto* message = dynamic_cast<const TCustomMessageWndBase*>(&form))
    ExpectNoPolish(std::string("the message of ") + form.metaObject()->className(), message->Message());
}

class EnglishWindowsRoad : public tvx::app::testing::ModalRunnerRoadFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    WriteSettings([](TMySettings& s) { s.SetGUILanguage(1); });
    Boxes.emplace();
    // A hint a window shows is closed as its reader would; any other modal window by its title bar.
    StartWithModalRunner([](TBaseForm& form) {
      TGuiDriver::ProcessEvents();
      ExpectNoPolishMessage(form);
      if (auto* tip = dynamic_cast<THTMLTipWnd*>(&form)) {
        TGuiDriver::Click(tip->BClose);
        return;
      }
      TGuiDriver::CloseByTitleBar(&form);
    });
    ASSERT_TRUE(Main);
  }
  void AfterStop() override { Boxes.reset(); }

  std::optional<TPolishFreeBoxes> Boxes;
};

// "CLASS: [SECTION] key shows TEXT" for every form of the window and of the windows in it.
std::vector<std::string> DesignTextsLeftIn(const std::string& className, QWidget& window) {
  std::vector<TBaseForm*> forms;
  if (auto* form = qobject_cast<TBaseForm*>(&window)) forms.push_back(form);
  for (TBaseForm* inner : window.findChildren<TBaseForm*>()) forms.push_back(inner);
  std::vector<std::string> left;
  for (const TBaseForm* form : forms)
    for (const std::string& text : DesignTextsLeft(*form)) left.push_back(className + ": " + text);
  return left;
}

TEST_F(EnglishWindowsRoad, EveryCatalogWindowShowsItsEnglishTexts) {
  const std::vector<std::string> names = tvx::kit::RegisteredWindowClasses();
  ASSERT_GT(names.size(), 20u) << "the modules registered their windows";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    QPointer<QWidget> window = tvx::kit::CatalogWindow(name);
    if (!window) continue;
    for (const std::string& left : DesignTextsLeftIn(name, *window)) ADD_FAILURE() << left;
  }
}

// The program started in the given GUI language. The settings window runs its own modal loop with
// SettingsScript; a hint is closed as its reader would; a window with a script of its own (by
// class name) is handled by it, any other modal window is closed by its title bar.
class LanguageRoad : public tvx::app::testing::ModalRunnerRoadFixture {
protected:
  explicit LanguageRoad(int32_t language) : FLanguage(language) {}
  void SetUp() override {
    StartupFixture::SetUp();
    WriteSettings([this](TMySettings& s) {
      s.SetGUILanguage(FLanguage);
      if (FView) s.SetView(*FView);
    });
    Boxes.emplace();
    StartWithModalRunner([this](TBaseForm& form) { RunModal(form); });
    ASSERT_TRUE(Main);
    Main->show();
    // The start-up hints come a moment after the main window shows: they have passed (closed by
    // their reader) before the road goes on, not in the middle of its typing.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Main->ActivateTimer->isActive(); }, 15000));
    TGuiDriver::ProcessEvents();
  }
  void AfterStop() override { Boxes.reset(); }

  void RunModal(TBaseForm& form) {
    ExpectNoPolishMessage(form);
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
    if (const auto script = Scripts.find(form.metaObject()->className()); script != Scripts.end()) {
      script->second(form);
      return;
    }
    TGuiDriver::CloseByTitleBar(&form);
  }

  // Tools -> Settings..., the localization page reached by a click on its item, the language
  // chosen and OK clicked.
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
    TGuiDriver::ProcessEvents();
  }

  // Tools -> Settings..., the invoices page, the calculation mode's "?" clicked, and in the window
  // it opens each of the three pictures clicked; the settings then left with "Anuluj".
  void OpenTheChartsFromTheSettings() {
    SettingsScript = [](TAppSettingsWnd& w) {
      w.SelectPage(w.PageOfClass("TSettingsPageInvoices"));
      ASSERT_EQ(w.GetSelectedPage(), SettingsPageInvoices);
      EXPECT_TRUE(TGuiDriver::Click(SettingsPageInvoices->InvoiceModeFrame->SBHint));
      EXPECT_TRUE(TGuiDriver::Click(w.BCancel));
    };
    Main->Action("ASettings")->trigger();
    TGuiDriver::ProcessEvents();
  }

  std::function<void(TAppSettingsWnd&)> SettingsScript;
  std::map<std::string, std::function<void(TBaseForm&)>> Scripts;
  std::optional<TPolishFreeBoxes> Boxes;

  // The view the program starts in; the company's own when none.
  std::optional<int8_t> FView;

private:
  int32_t FLanguage;
};

class PolishSwitchedToEnglishRoad : public LanguageRoad {
protected:
  PolishSwitchedToEnglishRoad() : LanguageRoad(0) {}
};

class EnglishRoad : public LanguageRoad {
protected:
  EnglishRoad() : LanguageRoad(1) {}
};

// The English GUI in the advanced view, where the lists stay open beside one another.
class EnglishListsRoad : public LanguageRoad {
protected:
  EnglishListsRoad() : LanguageRoad(1) { FView = xmMDI; }
};

// What the calculation mode's information window and its charts showed, window by window.
struct TChartsSeen {
  std::vector<std::string> Left;     // Polish design texts still shown
  std::vector<std::string> Pictures; // "PICTURE differs from a picture drawn now"
  std::vector<std::string> Captions; // the charts' captions, net, gross, mixed
  int Charts = 0;
};

// The scripts of the information window and the chart window: every text checked, each picture
// compared with one drawn now in the active language, each of the three charts opened by a
// click on its picture and compared with one loaded now.
void WatchTheCharts(std::map<std::string, std::function<void(TBaseForm&)>>& scripts, TChartsSeen& seen) {
  scripts["TInvoiceModeInfoWnd"] = [&seen](TBaseForm& form) {
    auto& info = static_cast<TInvoiceModeInfoWnd&>(form);
    for (const std::string& left : DesignTextsLeftIn("TInvoiceModeInfoWnd", info)) seen.Left.push_back(left);
    TInvoiceModeSelectionFrame now;
    TInvoiceModeSelectionFrame* shown = info.InvoiceModeSelectionFrame;
    const std::pair<QLabel*, QLabel*> pictures[] = {
        {shown->NetImage, now.NetImage}, {shown->GrossImage, now.GrossImage}, {shown->MixedImage, now.MixedImage}};
    for (const auto& [picture, drawnNow] : pictures) {
      if (picture->pixmap().toImage() != drawnNow->pixmap().toImage())
        seen.Pictures.push_back(picture->objectName().toStdString() + " differs from a picture drawn now");
      QTest::mouseClick(picture, Qt::LeftButton, {}, picture->rect().center());
    }
    TGuiDriver::Click(info.SBClose);
  };
  scripts["TInvoiceModeChartWnd"] = [&seen](TBaseForm& form) {
    auto& chart = static_cast<TInvoiceModeChartWnd&>(form);
    for (const std::string& left : DesignTextsLeftIn("TInvoiceModeChartWnd", chart)) seen.Left.push_back(left);
    seen.Captions.push_back(TGuiDriver::Text(chart.LCaption));
    static const char* const kResources[] = {"NETINVOICECHART", "GROSSINVOICECHART", "MIXEDINVOICECHART"};
    if (seen.Charts < 3) {
      TInvoiceModeChartWnd now;
      now.LoadChart(kResources[seen.Charts]);
      if (chart.Image->pixmap().toImage() != now.Image->pixmap().toImage())
        seen.Pictures.push_back(std::string(kResources[seen.Charts]) + " differs from a chart loaded now");
    }
    ++seen.Charts;
    TGuiDriver::Click(chart.SBClose);
  };
}

TEST_F(PolishSwitchedToEnglishRoad, TheCalculationModeChartsTakeTheNewLanguageAtOnce) {
  TChartsSeen polish;
  WatchTheCharts(Scripts, polish);
  OpenTheChartsFromTheSettings();
  ASSERT_EQ(polish.Charts, 3) << "each picture opened its chart";
  EXPECT_EQ(polish.Captions,
            (std::vector<std::string>{"Faktura netto - schemat poglądowy", "Faktura brutto - schemat poglądowy",
                                      "Faktura mieszana - schemat poglądowy"}));
  EXPECT_EQ(polish.Pictures, std::vector<std::string>{});

  SwitchThroughSettings(1);
  TChartsSeen english;
  WatchTheCharts(Scripts, english);
  OpenTheChartsFromTheSettings();
  ASSERT_EQ(english.Charts, 3);
  EXPECT_EQ(english.Captions, (std::vector<std::string>{"Net invoice - overview", "Gross invoice - overview",
                                                        "Mixed invoice - overview"}));
  EXPECT_EQ(english.Left, std::vector<std::string>{});
  EXPECT_EQ(english.Pictures, std::vector<std::string>{}) << "the pictures still show the Polish texts";
}

// The information window and the charts are made when "?" is first clicked, after the start.
TEST_F(EnglishRoad, WindowsMadeWhenFirstNeededSpeakTheGuiLanguage) {
  TChartsSeen seen;
  WatchTheCharts(Scripts, seen);
  OpenTheChartsFromTheSettings();
  ASSERT_EQ(seen.Charts, 3);
  EXPECT_EQ(seen.Captions, (std::vector<std::string>{"Net invoice - overview", "Gross invoice - overview",
                                                     "Mixed invoice - overview"}));
  EXPECT_EQ(seen.Left, std::vector<std::string>{});
  EXPECT_EQ(seen.Pictures, std::vector<std::string>{});
}

// The grid's navigation hint, made beside the invoice window when the user first clicks into a
// line, says what it says in English, its "do not show again" box too.
TEST_F(EnglishRoad, TheGridHintBesideANewInvoiceSpeaksTheGuiLanguage) {
  Settings().SetGridNavigationHint(true);
  // The hint shows once a run: a grid clicked into by an earlier test of this program counts not.
  TProductsGridFrame::ResetNavigationHintShown();
  std::vector<std::string> left;
  bool shown = false;
  Scripts["TRegularInvoiceWnd"] = [&](TBaseForm& form) {
    auto& w = static_cast<TRegularInvoiceWnd&>(form);
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    ASSERT_NE(list, nullptr);
    TDesktopUser user;
    user.ClickCell(list, 0, w.ProductsGridFrame->Grid().Columns().Indexes.Of(tvx::grid::ckName));
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    // On a real display the hint comes a moment after the click.
    (void)QTest::qWaitFor([] { return HintShownBeside() != nullptr; }, 3000);
    if (THTMLTipWnd* hint = HintShownBeside()) {
      shown = true;
      EXPECT_EQ(TGuiDriver::Text(hint->CBDontShow), "Do not show this tip again");
      for (const std::string& text : DesignTextsLeft(*hint)) left.push_back(text);
    }
    TGuiDriver::CloseByTitleBar(&w);
  };
  Main->Action("ANewVAT")->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(shown) << "the grid's hint showed";
  EXPECT_EQ(left, std::vector<std::string>{});
}

// A document kind has one English name: the main menu's "New" command and the invoices list's
// "New..." read alike.
TEST_F(EnglishRoad, EachDocumentKindHasOneNameInTheMainMenuAndInTheListsNew) {
  Main->Action("AInvoiceList")->trigger();
  TGuiDriver::ProcessEvents();
  TObjectListBaseWnd* list = Main->ListWindow("AInvoiceList");
  ASSERT_NE(list, nullptr);
  const auto shown = [](const QAction* a) { return a->text().remove(QLatin1Char('&')).toStdString(); };
  int compared = 0;
  for (const QAction* own : list->findChildren<QAction*>()) {
    const std::string name = own->objectName().toStdString();
    const QAction* menu = name.rfind("ANew", 0) == 0 ? Main->Action(name) : nullptr;
    if (!menu || own == menu) continue;
    EXPECT_EQ(shown(own), shown(menu)) << name;
    ++compared;
  }
  EXPECT_GE(compared, 5) << "the list's New... holds the kinds of the main menu";
}

// The invoice window's summary marks its amounts as every other window of the English GUI does:
// PLN, never the Polish sign.
TEST_F(EnglishRoad, TheInvoiceSummaryMarksTheCurrencyAsTheOtherWindowsDo) {
  std::string summary;
  Scripts["TRegularInvoiceWnd"] = [&](TBaseForm& form) {
    summary = TGuiDriver::Text(TGuiDriver::Find(&form, "ProductsGridFrame/LSummary"));
    TGuiDriver::CloseByTitleBar(&form);
  };
  Main->Action("ANewVAT")->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_NE(summary.find(" PLN"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("zł"), std::string::npos) << summary;
}

// A refusal in the invoice's grid comes in an English message box, its examples written as the
// grid writes its amounts.
TEST_F(EnglishRoad, AGridRefusalSpeaksEnglishWithTheGridsNumbers) {
  Settings().SetGridNavigationHint(false);
  std::string price;
  Scripts["TRegularInvoiceWnd"] = [&](TBaseForm& form) {
    auto& w = static_cast<TRegularInvoiceWnd&>(form);
    auto* list = TGuiDriver::Find<QTableView>(&w, "ProductsGridFrame/List");
    ASSERT_NE(list, nullptr);
    const int column = w.ProductsGridFrame->Grid().Columns().Indexes.Of(tvx::grid::ckNetPrice);
    TDesktopUser user;
    user.ClickCell(list, 0, column).TypeIntoFocus(QStringLiteral("1250")).Press(Qt::Key_Return);
    // A one-time hint may stand beside the window; no other window waits for an answer.
    for (const std::string& open : user.Play()) EXPECT_EQ(open, "THTMLTipWnd");
    // The grid's 1250 with its grouping and decimals, as the example's 1250.50 must read.
    price = list->model()->data(list->model()->index(0, column)).toString().toStdString();
    ASSERT_GE(price.size(), 2u);
    Fakes.Boxes->Expect(IDOK, "The price must be a number, e.g. 100 or " + price.substr(0, price.size() - 2) + "50.");
    TDesktopUser again;
    // The refused text given up with Esc, so that the window closes.
    again.ClickCell(list, 0, column).TypeIntoFocus(QStringLiteral("abc")).Press(Qt::Key_Return).Press(Qt::Key_Escape);
    for (const std::string& open : again.Play()) EXPECT_EQ(open, "THTMLTipWnd");
    TGuiDriver::ProcessEvents();
  };
  Main->Action("ANewVAT")->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_NE(price.find(','), std::string::npos) << "the grid shows its amounts with a decimal comma: " << price;
  EXPECT_TRUE(Fakes.Boxes->Done()) << "the refusal was shown";
}

// The main window's commands that open a list window.
const char* const kListWindowCommands[] = {
    "AInvoiceList", "ASlipList",          "AAccountingNotesList",    "AFiscalReceiptList", "ACyclicInvoices",
    "AReminders",   "AInterestNotes",     "AInventoryDocumentsList", "ARecipientList",     "ACurrencies",
    "AProductList", "AStockProductsList", "ASalesRegister"};

// The heads of the columns of every list of the window, in the order they show.
std::vector<std::string> ColumnHeads(const QWidget& window) {
  std::vector<std::string> heads;
  for (const QHeaderView* header : window.findChildren<QHeaderView*>()) {
    if (header->orientation() != Qt::Horizontal || !header->model() || header->isHidden()) continue;
    for (int visual = 0; visual < header->count(); ++visual) {
      const int section = header->logicalIndex(visual);
      if (header->isSectionHidden(section)) continue;
      heads.push_back(header->model()->headerData(section, Qt::Horizontal).toString().trimmed().toStdString());
    }
  }
  return heads;
}

// Fails for each of the window's column heads that reads Polish, and when none is `named`.
void ExpectEnglishHeads(const std::string& where, const QWidget& window, const std::string& named = {}) {
  const std::vector<std::string> heads = ColumnHeads(window);
  EXPECT_FALSE(heads.empty()) << where << " shows no list";
  for (const std::string& head : heads) ExpectNoPolish(where + "'s column head", head);
  if (!named.empty()) {
    EXPECT_TRUE(std::find(heads.begin(), heads.end(), named) != heads.end()) << where << " heads no column " << named;
  }
}

// Every list the main window opens, the VAT register and the customer and currency pickers, as the
// user reaches them, head their columns in English; the currency picker names every currency
// by its English name, under the heads its language gives.
TEST_F(EnglishListsRoad, EveryListsColumnHeadsAndTheCurrencyPickerSpeakEnglish) {
  Scripts["TNewSalesRegisterWnd"] = [](TBaseForm& form) {
    EXPECT_TRUE(TGuiDriver::Click(static_cast<TNewSalesRegisterWnd&>(form).BCreate));
  };
  for (const char* command : kListWindowCommands) {
    Main->Action(command)->trigger();
    TGuiDriver::ProcessEvents();
  }
  int lists = 0;
  // The tax id is the VAT ID wherever a list shows it.
  const std::map<std::string, std::string> named = {{"TCustomersListWnd", "VAT ID"},
                                                    {"TSalesRegisterWnd", "Customer VAT ID"}};
  for (QMdiSubWindow* sub : Main->MdiArea->subWindowList()) {
    if (!sub->widget()) continue;
    const std::string name = sub->widget()->metaObject()->className();
    ExpectEnglishHeads(name, *sub->widget(), named.count(name) ? named.at(name) : std::string());
    ++lists;
  }
  EXPECT_GE(lists, 12) << "every list and the VAT register stand open";

  // The customer picker behind the purchaser's VAT ID button of a new invoice.
  bool customersPicked = false;
  Scripts["TCustomersPickWnd"] = [&](TBaseForm& form) {
    customersPicked = true;
    ExpectEnglishHeads("TCustomersPickWnd", form, "VAT ID");
    TGuiDriver::CloseByTitleBar(&form);
  };
  Scripts["TRegularInvoiceWnd"] = [](TBaseForm& form) {
    EXPECT_TRUE(TGuiDriver::Click(static_cast<TRegularInvoiceWnd&>(form).PurchaserFrame->SBNIP));
    TGuiDriver::ProcessEvents();
    TGuiDriver::CloseByTitleBar(&form);
  };
  Main->Action("ANewVAT")->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(customersPicked) << "the customer picker showed";

  // The currency picker behind a new cash slip's currency, every currency listed.
  std::vector<std::string> heads;
  int currencies = 0;
  Scripts["TCurrencySelectWnd"] = [&](TBaseForm& form) {
    auto& picker = static_cast<TCurrencySelectWnd&>(form);
    TGuiDriver::Choose(picker.CBRange, QStringLiteral("All currencies"));
    heads = ColumnHeads(picker);
    for (int row = 0; row < picker.List->topLevelItemCount(); ++row) {
      const QTreeWidgetItem& item = *picker.List->topLevelItem(row);
      const Qmdataspace::TCurrency* currency = Qmdataspace::FindCurrency(TCurrencySelectWnd::RowCurrencyId(item));
      ASSERT_NE(currency, nullptr);
      // Its English name, which may be a Polish word too ("złoty", "taka").
      EXPECT_EQ(item.text(0).toStdString(), currency->NameEn.Value()) << currency->Iso.Value();
      ++currencies;
    }
    TGuiDriver::CloseByTitleBar(&form);
  };
  Scripts["TPaymentReceiptWnd"] = [](TBaseForm& form) {
    EXPECT_TRUE(TGuiDriver::Click(static_cast<TPaymentReceiptWnd&>(form).CurrencyFrame->SBChange));
    TGuiDriver::ProcessEvents();
    TGuiDriver::CloseByTitleBar(&form);
  };
  Main->Action("ANewKP")->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(heads, (std::vector<std::string>{"Name", "ISO"}));
  EXPECT_GT(currencies, 30) << "the built-in currencies are listed";
}

// A new invoice-family document's window is titled by the kind's name as the main menu's "New"
// command gives it (one name for "Pro forma invoice" and for every other kind).
TEST_F(EnglishRoad, ANewInvoicesWindowIsTitledAsTheMenuNamesItsKind) {
  std::string title;
  const auto record = [&title](TBaseForm& form) {
    title = form.windowTitle().toStdString();
    TGuiDriver::CloseByTitleBar(&form);
  };
  for (const char* kind : {"TRegularInvoiceWnd", "TRRInvoiceWnd", "TCrtNoteWnd", "TCrtInvoiceWnd", "TReceiptWnd",
                           "TMarginInvoiceWnd", "TDailyReportWnd"})
    Scripts[kind] = record;
  int compared = 0;
  for (const char* command : tvx::app::testing::kNewDocumentCommands) {
    title.clear();
    Main->Action(command)->trigger();
    TGuiDriver::ProcessEvents();
    if (title.empty()) continue; // a kind outside the invoice family
    EXPECT_EQ(title, Main->Action(command)->text().remove(QLatin1Char('&')).toStdString()) << command;
    ++compared;
  }
  EXPECT_EQ(compared, 10) << "every invoice kind's window was titled";
}

// The check of the boxes knows Polish: a box in Polish fails an English road, whether its words
// have Polish letters or not; a name of the user's in an English box does not.
TEST_F(EnglishRoad, AMessageBoxInPolishFailsTheRoad) {
  Fakes.Boxes->Expect(IDOK);
  Fakes.Boxes->Expect(IDOK);
  Fakes.Boxes->Expect(IDOK);
  EXPECT_NONFATAL_FAILURE(WarnMsg("Nie wybrano dokumentu"), "reads Polish (Nie, dokumentu, wybrano)");
  EXPECT_NONFATAL_FAILURE(WarnMsg("Cannot write: błąd zapisu"), "reads Polish (błąd, zapisu)");
  WarnMsg("No document was chosen for Zielińscy"); // a name the user typed
}

// The main window's questions and refusals, answered as a user would: the change of the view
// to the advanced view, the help that cannot be found; a new invoice saved without its number.
TEST_F(EnglishRoad, TheMainWindowsQuestionsAndAnInvoicesRefusalSpeakEnglish) {
  Fakes.Boxes->Expect(IDNO, "advanced");
  Main->Action("AAdvancedView")->trigger();
  TGuiDriver::ProcessEvents();
  Fakes.Boxes->Expect(IDOK, "help");
  Main->Action("AHelp")->trigger();
  TGuiDriver::ProcessEvents();
  Scripts["TRegularInvoiceWnd"] = [&](TBaseForm& form) {
    auto& w = static_cast<TRegularInvoiceWnd&>(form);
    Fakes.Boxes->Expect(IDOK, "serial number");
    TGuiDriver::Click(w.BSave);
    TGuiDriver::ProcessEvents();
    TGuiDriver::CloseByTitleBar(&w);
  };
  Main->Action("ANewVAT")->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(Fakes.Boxes->Done()) << "every box was shown";
}

} // namespace
