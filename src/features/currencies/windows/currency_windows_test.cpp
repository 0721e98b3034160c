// Tests of the currencies' windows on the offscreen platform: the currency frame, the picker, the
// exchange-rate dialog against the loopback server, the selection frame in a host window, the
// currencies list and the currency editor over the in-process server.
#include "features/currencies/windows/currency_windows.h"

#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/basics/date_time.h"
#include "core/basics/testing/read_file.h"
#include "core/data/basic_document.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/rates/exchange_rates.h"
#include "core/translation/testing/language_fixture.h"
#include "features/currencies/rules/currencies_list_logic.h"
#include "features/currencies/rules/currency_selection_logic.h"
#include "features/currencies/rules/exchange_rate_logic.h"
#include "features/currencies/windows/currencies_list_wnd.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/currencies/windows/currency_select_wnd.h"
#include "features/currencies/windows/currency_wnd.h"
#include "features/currencies/windows/exchange_rate_wnd.h"
#include "features/currencies/windows/testing/currencies_fixture.h"
#include "ui/kit/command_gate.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/document_output.h"
#include "ui/kit/number_field.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_clicks.h"
#include "ui/kit/testing/user_keys.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace tvx::currencies;
using Qmdataspace::CurrencyIdByIsoCode;
using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using namespace tvx::translation::testing;

namespace {

// Drives the currencies' windows as a user would and checks what they show, return and store.
// SetUp registers the window classes anew for each test, and the tests reach the shared windows
// through Catalog by class name. A modal call blocks, so what is to happen inside it is queued on
// Driver first, and an error or question is announced to Prompter before the click that raises it.
// The base fixture supplies the stored currencies and the loopback rate server, while
// StorageWrites counts how often the program is told that the store changed.
class CurrencyWindows : public tvx::currencies::testing::CurrenciesTest {
protected:
  // The order matters: the classes must be registered before the exchange-rate dialog can be
  // looked up by name. The dialog starts with the default prompter, so it is given the test's own
  // here, which lets its errors be expected and answered.
  void SetUp() override {
    CurrenciesTest::SetUp();
    tvx::kit::ResetWindowCatalog();
    RegisterCurrencyWindows();
    Program.OnStoreChanged = [this] { ++StorageWrites; };
    Catalog<TExchangeRateWnd>("TExchangeRateWnd").SetPrompter(Prompter);
  }
  // The windows are destroyed before their registrations are dropped and before the base fixture
  // ends, the reverse of the set-up, so that no catalog window stays behind with this test's
  // prompter.
  void TearDown() override {
    tvx::kit::DestroyCatalogWindows();
    tvx::kit::ResetWindowCatalog();
    CurrenciesTest::TearDown();
  }
  template <class T>
  static T& Catalog(const char* name) {
    T* window = tvx::kit::CatalogWindowAs<T>(name);
    EXPECT_NE(window, nullptr) << name;
    return *window;
  }
  // Picks the currency of the code in the picker the next modal shows.
  void ExpectPick(const std::string& iso) {
    // The code is captured by value because the lambda runs only when the modal opens, after this
    // method has returned.
    Driver.ExpectModal<TCurrencySelectWnd>([iso](TCurrencySelectWnd& w) {
      // The picker keeps its range between uses, so the range is set here, whatever it was; the
      // refill then makes the rows agree with it before the loop reads them.
      w.CBRange->setCurrentIndex(0);
      w.Refill();
      for (int i = 0; i < w.List->topLevelItemCount(); ++i)
        if (w.List->topLevelItem(i)->text(1).toStdString() == iso) w.List->setCurrentItem(w.List->topLevelItem(i));
      // This click ends the modal, so the row must already be the current one.
      TGuiDriver::Click(w.BSelect);
    });
  }
  // The rate in the list's row of the currency; -1 without a row.
  static double RateShown(const TCurrenciesListWnd& list, const std::string& iso) {
    // Reads the query's result and not the list's drawn cells. The values there have a dot as the
    // decimal separator, while the windows' fields show a comma.
    const TSelectRecord* row = list.Query->FResult.FindRecord(CURRENCY_ISO, iso);
    return row ? ParseFloatDot(row->FieldBySymbol(CURRENCY_CURRENT_RATE)->Value()) : -1;
  }

  TGuiDriver Driver;
  // Starts at 0 in each test, as the test framework builds a new fixture object for each one.
  int StorageWrites = 0;
};

} // namespace

TEST_F(CurrencyWindows, TheCurrencyFrameShowsOnlyStoredIds) {
  StoreCurrenciesWithGap();
  TCurrencyFrame frame;
  frame.SetCurrencyId(5);
  EXPECT_EQ(frame.FCurrencyId, 5u);
  EXPECT_EQ(TGuiDriver::Text(frame.EISO), "HUF");
  // Id 3 lies in the gap of the stored ids. The frame must fall back to 0 and an empty code, and
  // not go on showing the forint of id 5.
  frame.SetCurrencyId(3);
  EXPECT_EQ(frame.FCurrencyId, 0u);
  EXPECT_EQ(TGuiDriver::Text(frame.EISO), "");
}

TEST_F(CurrencyWindows, ThePickerOpensOnTheCurrencysTableAndReturnsItsRowsId) {
  StoreCurrenciesWithGap();
  // A currency of table B, while the forint used below is found under range 1, so the two halves
  // of the test need different ranges.
  const uint32_t loti = StoreCurrency({"LSL", "loti", "B", 0.28, 1});
  auto& picker = Catalog<TCurrencySelectWnd>("TCurrencySelectWnd");
  picker.SetCurrencyId(loti);
  // Queued before ShowModal, which does not return until one of the clicks in the lambda closes
  // the window.
  Driver.ExpectModal<TCurrencySelectWnd>([&](TCurrencySelectWnd& w) {
    EXPECT_EQ(w.CBRange->currentIndex(), 2);
    EXPECT_EQ(TGuiDriver::Text(w.CBRange), "Tabela B");
    ASSERT_EQ(w.List->selectedItems().size(), 1);
    EXPECT_EQ(TCurrencySelectWnd::RowCurrencyId(*w.List->selectedItems().front()), loti);
    EXPECT_TRUE(w.BSelect->isEnabled());
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(picker.ShowModal(), mrCancel);

  // The same picker again, last left on range 2. The forint's own table must win over the kept
  // range, or the forint would have no row to select.
  picker.SetCurrencyId(5);
  Driver.ExpectModal<TCurrencySelectWnd>([&](TCurrencySelectWnd& w) {
    EXPECT_EQ(w.CBRange->currentIndex(), 1);
    ASSERT_EQ(w.List->selectedItems().size(), 1);
    EXPECT_EQ(w.List->selectedItems().front()->text(1).toStdString(), "HUF");
    TGuiDriver::Click(w.BSelect);
  });
  ASSERT_EQ(picker.ShowModal(), mrOk);
  // The caller reads the choice from this field once the result is mrOk.
  EXPECT_EQ(picker.FCurrencyId, 5u);
}

TEST_F(CurrencyWindows, TheDialogDownloadsShowsTheTablesDateAndDenominatorAndCancelKeepsTheCallersValues) {
  RestoreBuiltInCurrencies();
  Serve2017();
  auto& dialog = Catalog<TExchangeRateWnd>("TExchangeRateWnd");
  // The three values go in before ShowModal, because the dialog fills its fields from them when it
  // is shown.
  dialog.SetCurrencyId(CurrencyIdByIsoCode("HUF"));
  dialog.SetRateDate(EncodeDate(2017, 12, 21));
  dialog.SetRate(1.5);
  Driver.ExpectModal<TExchangeRateWnd>([](TExchangeRateWnd& w) {
    EXPECT_EQ(TGuiDriver::Text(w.ERate), "1,5000");
    TGuiDriver::Click(w.BDownload);
    EXPECT_EQ(TGuiDriver::Text(w.ERate), "1,3394");
    // The rate belongs to 100 units: 1,3394 PLN for 100 HUF is 0,013394 PLN for one. The label
    // must therefore change together with the rate.
    EXPECT_EQ(TGuiDriver::Text(w.LRate), "PLN : 100 HUF");
    // The 21st was asked for and the bank's table used is that of the 20th; the field shows the
    // table's own date.
    EXPECT_EQ(DateToIsoStr(w.DateFrame->Date()), "2017-12-20");
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_EQ(dialog.ShowModal(), mrCancel);
  // The download had put 1,3394 and the 20th into the fields. After Cancel the dialog still
  // answers with the 1.5 and the 21st it was given, so a download alone commits nothing.
  EXPECT_DOUBLE_EQ(dialog.Rate(), 1.5);
  EXPECT_EQ(DateToIsoStr(dialog.RateDate()), "2017-12-21");

  // An unusable rate keeps the dialog open; the home currency has nothing to download.
  dialog.SetCurrencyId(1);
  Driver.ExpectModal<TExchangeRateWnd>([this](TExchangeRateWnd& w) {
    EXPECT_FALSE(w.BDownload->isEnabled());
    w.ERate->setText(QStringLiteral("0"));
    // Announced before the click, since the refusal is raised while the click is being handled.
    Prompter.Expect(TPromptKind::Error, kExchangeRateSection, "ErrorInvalidRate");
    TGuiDriver::Click(w.BOK);
    EXPECT_TRUE(w.isVisible());
    // The same open dialog takes a second try: 0 was refused, 2,5 is accepted and closes it.
    w.ERate->setText(QStringLiteral("2,5"));
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_DOUBLE_EQ(dialog.Rate(), 2.5);
  EXPECT_TRUE(RatesServer.Requests().size() > 0);
}

// Without a network the download says where the rate can be typed in by hand, and the rate typed
// into the dialog is taken with the dialog's date.
TEST_F(CurrencyWindows, WithoutANetworkTheDialogSaysWhereToTypeTheRateAndTakesTheOneTyped) {
  RestoreBuiltInCurrencies();
  RatesSettings().BaseUrl = "http://127.0.0.1:1/"; // nothing listens there: the connection is refused
  auto& dialog = Catalog<TExchangeRateWnd>("TExchangeRateWnd");
  dialog.SetCurrencyId(CurrencyIdByIsoCode("EUR"));
  dialog.SetRateDate(EncodeDate(2026, 12, 23));
  dialog.SetRate(4.1975);
  Driver.ExpectModal<TExchangeRateWnd>([this](TExchangeRateWnd& w) {
    Prompter.Expect(TPromptKind::Error, kRatesUpdateSection, "ErrorServerUnreachableNoWnd");
    // The refused connection ends in the expected error and the dialog stays open, so the next
    // lines can go on using it.
    TGuiDriver::Click(w.BDownload);
    EXPECT_EQ(TGuiDriver::Text(w.ERate), "4,1975") << "nothing downloaded, nothing changed";
    w.ERate->setText(QStringLiteral("4,2150"));
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_DOUBLE_EQ(dialog.Rate(), 4.215);
  // The date that goes back to the caller is the one set before the dialog opened, as no table's
  // date replaced it.
  EXPECT_EQ(DateToIsoStr(dialog.RateDate()), "2026-12-23");
  // The expectation above names the message by section and key only, so the wording the user sees
  // is checked here, once in each language.
  for (const auto& [language, advice] :
       {std::pair{kGuiPolish, "wpisz kurs ręcznie: w oknie waluty"},
        std::pair{kGuiEnglish, "type the rate in by hand: in the currency's window"}}) {
    const TActiveLanguage active(language);
    const std::string text = tvx::PromptText(kRatesUpdateSection, "ErrorServerUnreachableNoWnd", {"(refused)"});
    EXPECT_NE(text.find(advice), std::string::npos) << text;
  }
}

TEST_F(CurrencyWindows, TheSelectionFramePicksEuroAndTakesTheDownloadedRate) {
  RestoreBuiltInCurrencies();
  Serve2017();
  // The stored forint is quoted for 1 unit; the bank's table quotes it for 100.
  StoredByCode("HUF")->Denominator.SetValue(1);
  // Declared before the host window and so destroyed after it: the frame keeps only a pointer to
  // this document.
  Qmdataspace::TBasicDocument document;
  document.Data()->DocumentType.SetValue(1);
  document.Data()->BaseCurrency.SetValue(1);
  // Recalculation is on but its currency is 0, so the frame starts with no second currency and
  // hides the rate field.
  document.Data()->RecalcBetweenCurrencies.SetValue(true);
  document.Data()->RecalcCurrency.SetValue(0);

  TBaseForm host;
  host.setObjectName(QStringLiteral("HostWnd"));
  auto* frame = new TCurrencySelectionFrame(&host);
  auto* layout = new QVBoxLayout(&host);
  layout->addWidget(frame);
  frame->SetPrompter(Prompter);
  int changes = 0;
  frame->OnChange = [&](TCurrencySelectionFrame*) { ++changes; };
  frame->FDocument = &document;
  frame->LoadFromDocument();
  host.resize(520, 90);
  // Qt reports a child as visible only while its window is shown, so the isVisible checks below
  // need a host that is really on the offscreen platform.
  host.show();
  TGuiDriver::ProcessEvents();
  EXPECT_FALSE(frame->EExchangeRate->isVisible()) << "no second currency yet";
  EXPECT_EQ(changes, 0) << "loading fires nothing";

  // The button's click opens the picker and returns only after it closes, so the pick is queued
  // first.
  ExpectPick("EUR");
  TGuiDriver::Click(frame->RecalcCurrencyFrame->SBChange);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(TGuiDriver::Text(frame->RecalcCurrencyFrame->EISO), "EUR");
  EXPECT_TRUE(frame->EExchangeRate->isVisible());
  EXPECT_EQ(TGuiDriver::Text(frame->EExchangeRate), "1,0000") << "the stored rate of the picked currency";

  Driver.ExpectModal<TExchangeRateWnd>([](TExchangeRateWnd& w) {
    w.DateFrame->SetDate(EncodeDate(2017, 12, 21));
    TGuiDriver::Click(w.BDownload);
    EXPECT_EQ(TGuiDriver::Text(w.ERate), "4,1975");
    TGuiDriver::Click(w.BOK);
  });
  TGuiDriver::Click(frame->SBSearchExchangeRate);
  EXPECT_EQ(TGuiDriver::Text(frame->EExchangeRate), "4,1975");
  EXPECT_EQ(TGuiDriver::Text(frame->EDenominator), "1");
  // The frame takes the date of the table, the 20th, and not the 21st that was typed into the
  // dialog.
  EXPECT_EQ(DateToIsoStr(frame->FRateDate), "2017-12-20");
  // The accepted dialog brings a rate, a denominator and a date, yet counts as one change: the
  // pick was the first, this is the second.
  EXPECT_EQ(changes, 2);
  TGuiDriver::SaveScreenshot(&host, "currency_selection_frame.png");

  // The swap fires nothing; the forint's download brings the table's denominator.
  TGuiDriver::Click(frame->SBRevertCurrencies);
  EXPECT_EQ(changes, 2);
  // After the swap the euro is the base currency, so the forint picked next replaces the euro and
  // not the złoty.
  EXPECT_EQ(frame->BaseCurrencyFrame->FCurrencyId, CurrencyIdByIsoCode("EUR"));
  ExpectPick("HUF");
  TGuiDriver::Click(frame->BaseCurrencyFrame->SBChange);
  // Still the stored denominator, set to 1 at the top of the test; picking a currency does not ask
  // the bank.
  EXPECT_EQ(TGuiDriver::Text(frame->EDenominator), "1");
  Driver.ExpectModal<TExchangeRateWnd>([](TExchangeRateWnd& w) {
    w.DateFrame->SetDate(EncodeDate(2017, 12, 21));
    TGuiDriver::Click(w.BDownload);
    TGuiDriver::Click(w.BOK);
  });
  TGuiDriver::Click(frame->SBSearchExchangeRate);
  EXPECT_EQ(TGuiDriver::Text(frame->EExchangeRate), "1,3394");
  // Rate and denominator have to arrive together. With the old 1 kept beside 1,3394, one forint
  // would be worth as much as a hundred are.
  EXPECT_EQ(TGuiDriver::Text(frame->EDenominator), "100");

  // The document gets the values only through StoreToDocument, so the frame's contents are
  // validated first.
  ASSERT_TRUE(frame->Validate());
  frame->StoreToDocument();
  EXPECT_EQ(document.Data()->BaseCurrency.Value(), CurrencyIdByIsoCode("HUF"));
  EXPECT_DOUBLE_EQ(document.Data()->ExchangeRate.Value(), 1.3394);
  EXPECT_EQ(document.Data()->Denominator.Value(), 100);
  EXPECT_EQ(DateToIsoStr(document.Data()->ExchangeRateDate.Value()), "2017-12-20");

  // A rate cleared by hand is refused with the page brought forward, and never stored.
  int activations = 0;
  frame->OnActivateRequest = [&](TCurrencySelectionFrame*) { ++activations; };
  frame->EExchangeRate->setText(QString());
  Prompter.Expect(TPromptKind::Error, kCurrencySelectionSection, "ErrorInvalidRate");
  EXPECT_FALSE(frame->Validate());
  // The refusal asks once for the frame's page, so that the user can see the field at fault.
  EXPECT_EQ(activations, 1);
  frame->StoreToDocument();
  // The field is empty at this point, yet the document keeps the 1.3394 stored before.
  EXPECT_DOUBLE_EQ(document.Data()->ExchangeRate.Value(), 1.3394);

  // A rate typed wrong and left: "NBP" acts on it, fetching the bank's rate over it.
  frame->EExchangeRate->setText(QStringLiteral("1,3394"));
  // Clicks, types and tabs away instead of calling setText, because the field judges its text when
  // the user leaves it. The last check makes sure that the text really was refused; otherwise the
  // steps after it would prove nothing.
  const auto leaveRefused = [&] {
    tvx::kit::testing::UserClicks(frame->EExchangeRate);
    tvx::kit::testing::UserTypes(QStringLiteral("abc"));
    tvx::kit::testing::UserPresses(Qt::Key_Tab);
    TGuiDriver::ProcessEvents();
    ASSERT_FALSE(tvx::kit::NumberFieldTakesText(frame->EExchangeRate)) << TGuiDriver::Text(frame->EExchangeRate);
  };
  leaveRefused();
  Driver.ExpectModal<TExchangeRateWnd>([](TExchangeRateWnd& w) {
    w.DateFrame->SetDate(EncodeDate(2017, 12, 21));
    TGuiDriver::Click(w.BDownload);
    TGuiDriver::Click(w.BOK);
  });
  // Pressed with a mouse event while the field still holds the refused text: the button must work
  // all the same, as its download replaces that text.
  QTest::mouseClick(frame->SBSearchExchangeRate, Qt::LeftButton);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(TGuiDriver::Text(frame->EExchangeRate), "1,3394") << "the bank's rate over the refused text";
  // With the bank's rate in place, no field of the window holds a refused text any longer.
  EXPECT_TRUE(tvx::kit::WindowTextsTaken(&host));
  // Refused again, then "Przelicz na:" unticked: the rate is hidden and asked no more; ticked again,
  // it shows the rate it held.
  leaveRefused();
  QTest::mouseClick(frame->CBRecalc, Qt::LeftButton);
  TGuiDriver::ProcessEvents();
  ASSERT_FALSE(frame->EExchangeRate->isVisible());
  EXPECT_TRUE(tvx::kit::WindowTextsTaken(&host)) << "a field the window hid is not asked";
  QTest::mouseClick(frame->CBRecalc, Qt::LeftButton);
  TGuiDriver::ProcessEvents();
  ASSERT_TRUE(frame->EExchangeRate->isVisible());
  // The field returns with the last good rate and not with the "abc" that was in it when it was
  // hidden.
  EXPECT_EQ(TGuiDriver::Text(frame->EExchangeRate), "1,3394");
  EXPECT_TRUE(tvx::kit::NumberFieldTakesText(frame->EExchangeRate));
}

TEST_F(CurrencyWindows, TheListUpdatesTheRatesRebuildsTheCachesAndWritesTheStorageFile) {
  RestoreBuiltInCurrencies();
  Serve2017();
  TCurrenciesListWnd list;
  list.SetPrompter(Prompter);
  list.RunQuery();
  list.RefillList();
  EXPECT_DOUBLE_EQ(RateShown(list, "EUR"), 1.0);
  EXPECT_EQ(list.windowTitle().toStdString(), "Waluty (liczba wszystkich: 150 / widocznych: 150)");

  // A cancelled date dialog sends nothing.
  list.AUpdateExecute();
  // The date was asked for, but no answer has been set yet, which stands for Cancel; hence no
  // request and no write.
  EXPECT_EQ(RatesDateQuestions, 1);
  EXPECT_TRUE(RatesServer.Requests().empty());
  EXPECT_EQ(StorageWrites, 0);

  RatesDateAnswer = EncodeDate(2017, 12, 21);
  // The address is kept to show that the cache is refilled in place: after the update the same
  // list object must hold the new rate.
  const Qmdataspace::TCurrenciesList* cached = Qmdataspace::CurrenciesList();
  list.AUpdateExecute();
  EXPECT_DOUBLE_EQ(RateShown(list, "EUR"), 4.1975);
  EXPECT_EQ(list.Query->FResult.FindRecord(CURRENCY_ISO, "EUR")->FieldBySymbol(CURRENCY_RATE_DATE)->Value(),
            "2017-12-20");
  EXPECT_EQ(Qmdataspace::CurrenciesList(), cached);
  EXPECT_DOUBLE_EQ(Qmdataspace::FindCurrency(CurrencyIdByIsoCode("EUR"))->CurrentRate.Value(), 4.1975);
  // One reload and one write for the whole update, not one for each currency whose rate changed.
  EXPECT_EQ(IsoDictionaryReloads, 1);
  EXPECT_EQ(StorageWrites, 1);

  // The next day's table is missing: the reported failure, nothing changed or written.
  RatesServer.Serve("dir.txt", "\xEF\xBB\xBF"
                               "a246z171220\r\nb051z171220\r\na247z171221\r\nb052z171221\r\n");
  // The directory now names tables of the 21st too. The 22nd leads to those, as the 21st led to
  // the tables of the 20th before.
  RatesDateAnswer = EncodeDate(2017, 12, 22);
  Prompter.Expect(TPromptKind::Error, kRatesUpdateSection, "ErrorExceptionNoWnd");
  list.AUpdateExecute();
  // The rate, the write count and the reload count are all as the first update left them: a failed
  // download must not leave a part of its work behind.
  EXPECT_DOUBLE_EQ(RateShown(list, "EUR"), 4.1975);
  EXPECT_EQ(StorageWrites, 1);
  EXPECT_EQ(IsoDictionaryReloads, 1);
}

TEST_F(CurrencyWindows, RestoreBringsTheNamesBackAndTheEditorSendsNoCodeOrDenominator) {
  RestoreBuiltInCurrencies();
  TCurrenciesListWnd list;
  list.SetPrompter(Prompter);
  // SetUp gave the test's prompter to the exchange-rate dialog only, so the editor gets it here.
  Catalog<TCurrencyWnd>("TCurrencyWnd").SetPrompter(Prompter);
  list.RunQuery();
  list.RefillList();
  const uint32_t euro = CurrencyIdByIsoCode("EUR");
  list.SelectResultFrame->SelectRowById(euro);
  // The stored denominator changes behind the editor's back; its update must not send its own.
  Driver.ExpectModal<TCurrencyWnd>([this, euro](TCurrencyWnd& w) {
    EXPECT_TRUE(w.EISO->isReadOnly());
    EXPECT_TRUE(w.EDenominator->isReadOnly());
    EXPECT_TRUE(w.GBExchangeRate->isVisible());
    // Done after the editor has loaded its fields, so the editor shows the old denominator while
    // the store holds 7. A save that sent the column would put the old value back.
    StoredByCode("EUR")->Denominator.SetValue(7);
    // The spaces around the name are there to be trimmed; the store must hold "moje euro".
    w.ENamePL->setText(QStringLiteral("  moje euro "));
    w.ECurrentRate->setText(QStringLiteral("abc"));
    Prompter.Expect(TPromptKind::Error, kCurrencySection, "ErrorInvalidRate");
    TGuiDriver::Click(w.BSave);
    EXPECT_TRUE(w.isVisible()) << "an unreadable rate keeps the editor open";
    w.ECurrentRate->setText(QStringLiteral("4,5"));
    TGuiDriver::Click(w.BSave);
    (void)euro;
  });
  // Opens the editor on the selected row, so the row must be selected and the modal's steps queued
  // before this call.
  list.OpenSelectedObject();
  EXPECT_EQ(Stored(euro)->NamePl.Value(), "moje euro");
  EXPECT_DOUBLE_EQ(Stored(euro)->CurrentRate.Value(), 4.5);
  // Still the 7 set behind the editor's back, which shows that the update left this column out.
  EXPECT_EQ(Stored(euro)->Denominator.Value(), 7u);
  EXPECT_EQ(Stored(euro)->Iso.Value(), "EUR");
  EXPECT_EQ(Qmdataspace::FindCurrency(euro)->NamePl.Value(), "moje euro") << "the cached table rebuilt";
  EXPECT_GE(StorageWrites, 1);

  // The count so far is known only as at least 1, so it is noted here and the restore is measured
  // against it.
  const int writes = StorageWrites;
  // The last argument is the answer the prompter gives, a yes, without which there would be no
  // restore to check.
  Prompter.Expect(TPromptKind::Question, kCurrenciesListSection, "RestorePrompt", true);
  list.ARestoreExecute();
  EXPECT_EQ(Stored(euro)->NamePl.Value(), "euro");
  EXPECT_EQ(Qmdataspace::FindCurrency(euro)->NamePl.Value(), "euro");
  EXPECT_EQ(StorageWrites, writes + 1);
}

TEST_F(CurrencyWindows, TheHomeCurrencysNamesAndSignAreReadOnlyWithoutARate) {
  RestoreBuiltInCurrencies();
  auto& editor = Catalog<TCurrencyWnd>("TCurrencyWnd");
  // Id 1 is the home currency. The edit mode is set after the id, as it is what loads the object
  // and fills the controls.
  editor.ObjectId = 1;
  editor.SetEditMode(emOwnObject);
  for (QLineEdit* edit : {editor.ENamePL, editor.ENamePLPlural24, editor.ENamePLPlural59, editor.ENameEN, editor.ESign})
    EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
  // The editor is never shown in this test, so isVisible would be false for either currency.
  // isHidden tells whether the group itself was hidden.
  EXPECT_TRUE(editor.GBExchangeRate->isHidden());
  // The same window goes on to an ordinary currency, so what was locked and hidden for the home
  // currency must be undone.
  editor.ObjectId = static_cast<int32_t>(CurrencyIdByIsoCode("USD"));
  editor.SetEditMode(emOwnObject);
  EXPECT_FALSE(editor.ENamePL->isReadOnly());
  EXPECT_FALSE(editor.GBExchangeRate->isHidden());
  editor.CancelChanges();
}
