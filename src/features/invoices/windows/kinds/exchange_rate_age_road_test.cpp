// Road test: a company that invoices in euro, on 24.12.2026, the program started as it starts and
// used as a user uses it: the euro's rate typed by hand into the currency window for 20.12.2017
// (without a network, as the download would say), a new VAT invoice in euro recalculated into the
// zloty, whose currency frame tells beside the rate that the rate is older than the week before
// 23.12.2026, whose "NBP" dialog proposes 23.12.2026, and whose save asks first: "Nie" keeps the
// window with nothing stored, "Tak" saves. The rate typed into the dialog for the day it proposes
// fits and saves without a question.
#include "app/fixture/startup_fixture.h"
#include "app/main/main_wnd.h"
#include "app/main/program_main.h"
#include "core/base/locale_conv.h"
#include "core/data/cached_tables.h"
#include "core/data/currency.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"
#include "core/objects/object_types.h"
#include "core/queries/testing/select_test_store.h"
#include "core/rates/exchange_rates.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"
#include "features/currencies/rules/exchange_rate_text.h"
#include "features/currencies/windows/currencies_list_wnd.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/currencies/windows/currency_wnd.h"
#include "features/currencies/windows/exchange_rate_wnd.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/stored_document_service.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/windows/frames/advanced_invoice_wnd.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using tvx::queries::testing::DictionaryProductsNamed;

namespace {

// The text of a line edit is shown whole: it needs no more room than the edit's frame leaves.
bool ShowsWhole(const QLineEdit* edit) {
  const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit) : 0;
  const QMargins margins = edit->textMargins();
  // Qt's line edit keeps 2 pixels on either side of its text.
  const int room = edit->width() - 2 * frame - margins.left() - margins.right() - 4;
  return edit->fontMetrics().horizontalAdvance(edit->text()) <= room;
}

class ExchangeRateAge : public tvx::app::testing::ProgramRoadFixture {
protected:
  ExchangeRateAge() { Program.HintsAsInANewCompany = false; }
  void BeforeStart() override {
    Fakes.Clock->Set(QDateTime(QDate(2026, 12, 24), QTime(10, 0)));
    Clock.emplace(kClockPort, [] { return EncodeDate(2026, 12, 24) + 10.0 / 24; });
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    Euro = CurrencyIdByIsoCode("EUR");
    ASSERT_NE(Euro, 0u);
    Settings().SetCurrency(static_cast<int32_t>(Euro)); // new documents in euro
    Settings().SetSeqNoMode(2);                         // numbered by the program
    Hints.emplace();
    Settings().SetSellerName("Biuro Rachunkowe Nowak Sp. z o.o.");
    Settings().SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    Settings().SetSellerNIP("525-000-00-01");
    // No network: nothing listens there.
    RatesSettings().BaseUrl = "http://127.0.0.1:1/";
    Invoice = dynamic_cast<TRegularInvoiceWnd*>(AppServices().DocumentWindow(dkVatInvoice));
    Advanced = CatalogWindowAs<TAdvancedInvoiceWnd>("TAdvancedInvoiceWnd");
    Dialog = CatalogWindowAs<TExchangeRateWnd>("TExchangeRateWnd");
    ASSERT_NE(Invoice, nullptr);
    ASSERT_NE(Advanced, nullptr);
    ASSERT_NE(Dialog, nullptr);
    Frame = TGuiDriver::Find<TCurrencySelectionFrame>(Advanced, "CurrencySelectionFrame");
    ASSERT_NE(Frame, nullptr);
  }
  void AfterStop() override {
    ResetRatesSettings();
    Clock.reset();
  }
  void TearDown() override {
    Hints.reset();
    ProgramRoadFixture::TearDown();
  }

  static uint32_t StoredInvoices() { return Dbstorage::DBStorage().Count(otRegularInvoice); }
  // The one invoice stored, read back from the store.
  static std::unique_ptr<TRegularInvoice> TheStoredInvoice() {
    auto invoice = std::make_unique<TRegularInvoice>();
    const uint32_t id = Dbstorage::DBStorage().ContainerByType(otRegularInvoice)->GetObject(0)->Id();
    tvx::docshared::StoredDocumentService().Load(*invoice, id, /*forEditing=*/false);
    return invoice;
  }

  // The euro's rate typed by hand into the currency window, opened from the currencies list as
  // its "Edytuj..." opens it; the date field shows the date typed whole.
  void TypeTheEurosRate(const char* rate, const char* date) {
    TCurrenciesListWnd list;
    list.RunQuery();
    list.RefillList();
    QTimer::singleShot(0, &list, [this, &list] {
      list.SelectResultFrame->SelectRowById(Euro);
      list.OpenSelectedObject();
    });
    auto* editor = CatalogWindowAs<TCurrencyWnd>("TCurrencyWnd");
    ASSERT_NE(editor, nullptr);
    TDesktopUser user;
    user.Click(editor->ECurrentRate)
        .TypeIntoFocus(QString::fromUtf8(rate))
        .Click(editor->RateDateFrame->EDate)
        .TypeIntoFocus(QString::fromUtf8(date))
        .Press(Qt::Key_Tab)
        .Look([editor, date] {
          EXPECT_EQ(editor->RateDateFrame->EDate->text().toStdString(), date);
          EXPECT_TRUE(ShowsWhole(editor->RateDateFrame->EDate)) << "\"Data kursu\" shows its whole date";
          TGuiDriver::SaveScreenshot(editor, "currency_window_rate_date.png");
        })
        .Click(editor->BSave);
    EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "the currency window saved and closed";
    const TCurrency* euro = FindCurrency(Euro);
    ASSERT_NE(euro, nullptr);
    EXPECT_EQ(tvx::currencies::ExchangeRateToStr(euro->CurrentRate.Value()), rate);
    EXPECT_EQ(DateToStrRegional(euro->RateDate.Value()), date);
  }

  // The new VAT invoice opened by the main window's command, its buyer and one line typed in.
  void OpenANewInvoice(TDesktopUser& user) {
    auto* list = TGuiDriver::Find<QTableView>(Invoice, "ProductsGridFrame/List");
    ASSERT_NE(list, nullptr);
    user.Look([this] { Main->Action("ANewVAT")->trigger(); })
        .Click(TGuiDriver::Find(Invoice, "PurchaserFrame/EName"))
        .TypeIntoFocus(QStringLiteral("Hurtownia Zielińscy"))
        .Click(TGuiDriver::Find(Invoice, "PurchaserFrame/MAddress"))
        .TypeIntoFocus(QStringLiteral("ul. Piotrkowska 100, 90-004 Łódź"))
        // A click into the first line's name, whose column the grid knows once it shows the lines.
        .Look([this, list] {
          const int name = Invoice->ProductsGridFrame->Grid().Columns().Indexes.Of(tvx::grid::ckName);
          const QModelIndex cell = list->model()->index(0, name);
          ASSERT_TRUE(cell.isValid());
          QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(cell).center());
        })
        .TypeIntoFocus(QStringLiteral("Tłumaczenie umowy"))
        .Press(Qt::Key_Return);
  }
  // In the advanced options: the recalculation into the zloty ticked, the rate fields shown.
  void RecalculateIntoTheZloty(TDesktopUser& user) {
    user.Click(Invoice->BAdvanced).Click(Frame->CBRecalc).Look([this] {
      EXPECT_EQ(Frame->BaseCurrencyFrame->EISO->text().toStdString(), "EUR");
      EXPECT_EQ(Frame->RecalcCurrencyFrame->EISO->text().toStdString(), "PLN");
      ASSERT_TRUE(Frame->EExchangeRate->isVisible());
    });
  }

  std::optional<tvx::TScopedPort<TClockFunction>> Clock;
  uint32_t Euro = 0;
  TRegularInvoiceWnd* Invoice = nullptr;
  TAdvancedInvoiceWnd* Advanced = nullptr;
  TExchangeRateWnd* Dialog = nullptr;
  TCurrencySelectionFrame* Frame = nullptr;
};

TEST_F(ExchangeRateAge, ANineYearOldRateIsShownBesideTheRateAndTheSaveAsksFirst) {
  TypeTheEurosRate("4,1975", "20.12.2017");
  TDesktopUser user;
  OpenANewInvoice(user);
  RecalculateIntoTheZloty(user);
  user.Look([this] {
    EXPECT_EQ(Frame->EExchangeRate->text().toStdString(), "4,1975") << "the stored rate";
    ASSERT_TRUE(Frame->LRateAge->isVisible()) << "the rate's age is told beside it";
    const std::string note = Frame->LRateAge->text().toStdString();
    EXPECT_NE(note.find("20.12.2017"), std::string::npos) << note;
    EXPECT_NE(note.find("23.12.2026"), std::string::npos) << note;
    TGuiDriver::SaveScreenshot(Advanced, "advanced_options_stale_rate.png");
  });
  // The "NBP" dialog proposes the working day before the invoice's date.
  user.Click(Frame->SBSearchExchangeRate)
      .Look([this] { EXPECT_EQ(Dialog->DateFrame->EDate->text().toStdString(), "23.12.2026"); })
      .Click(Dialog->BCancel)
      .Click(Advanced->BOK);
  // Saved with the old rate: the question first, "Nie" keeps the window with nothing stored.
  Fakes.Boxes->Expect(IDNO, "Kurs z dnia 20.12.2017 jest starszy niż tydzień przed 23.12.2026");
  user.Click(Invoice->BSave).Look([this] {
    EXPECT_TRUE(Invoice->isVisible()) << "\"Nie\" keeps the window open";
    EXPECT_EQ(StoredInvoices(), 0u) << "and stores nothing";
  });
  Fakes.Boxes->Expect(IDYES, "Zapisać mimo to?");
  user.Click(Invoice->BSave);
  EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "\"Tak\" saves and closes the window";
  ASSERT_GE(Fakes.Boxes->Shown().size(), 2u);
  EXPECT_TRUE(Fakes.Boxes->Shown().back().Flags & MB_DEFBUTTON2) << "the question starts on \"Nie\"";
  ASSERT_EQ(StoredInvoices(), 1u);
  const std::unique_ptr<TRegularInvoice> stored = TheStoredInvoice();
  EXPECT_EQ(DateToStrRegional(stored->Data()->ExchangeRateDate.Value()), "20.12.2017");
  EXPECT_DOUBLE_EQ(stored->Data()->ExchangeRate.Value(), 4.1975);
}

TEST_F(ExchangeRateAge, TheRateTypedForTheProposedDayFitsAndSavesWithoutAQuestion) {
  TypeTheEurosRate("4,1975", "20.12.2017");
  TDesktopUser user;
  OpenANewInvoice(user);
  RecalculateIntoTheZloty(user);
  // Without a network the user types the rate of the proposed day into the dialog.
  user.Click(Frame->SBSearchExchangeRate)
      .Click(Dialog->ERate)
      .TypeIntoFocus(QStringLiteral("4,2150"))
      .Click(Dialog->BOK)
      .Look([this] {
        EXPECT_EQ(Frame->EExchangeRate->text().toStdString(), "4,2150");
        EXPECT_FALSE(Frame->LRateAge->isVisible()) << "the rate of the proposed day fits";
      })
      .Click(Advanced->BOK)
      .Click(Invoice->BSave);
  EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "saved without a question";
  ASSERT_EQ(StoredInvoices(), 1u);
  const std::unique_ptr<TRegularInvoice> stored = TheStoredInvoice();
  EXPECT_EQ(DateToStrRegional(stored->Data()->ExchangeRateDate.Value()), "23.12.2026");
  EXPECT_DOUBLE_EQ(stored->Data()->ExchangeRate.Value(), 4.215);
}

// A price enters the products dictionary in złoty only at a rate the invoice has: saved in euro
// without the recalculation into the zloty (its rate the 1,0000 no one set), the line is not saved
// there, so its 950 EUR never becomes 950,00 zł, and the user is told; recalculated at 4,2150,
// 800 EUR enters as 3 372,00 zł.
TEST_F(ExchangeRateAge, AEuroPriceWithoutARateNeverEntersTheDictionaryAsZloty) {
  Settings().SetProductsAutoSave(true);
  // A click into the first line's net price, the price typed and Enter.
  const auto typePrice = [this](TDesktopUser& user, const char* price) {
    user.Look([this] {
          auto* list = TGuiDriver::Find<QTableView>(Invoice, "ProductsGridFrame/List");
          const int column = Invoice->ProductsGridFrame->Grid().Columns().Indexes.Of(tvx::grid::ckNetPrice);
          const QModelIndex cell = list->model()->index(0, column);
          ASSERT_TRUE(cell.isValid());
          QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(cell).center());
        })
        .TypeIntoFocus(QString::fromUtf8(price))
        .Press(Qt::Key_Return);
  };
  TDesktopUser user;
  OpenANewInvoice(user);
  typePrice(user, "950");
  Fakes.Boxes->Expect(IDOK, "nie zapisano w słowniku towarów");
  user.Click(Invoice->BSave);
  EXPECT_EQ(user.Play(), std::vector<std::string>{}) << "saved and closed";
  ASSERT_EQ(StoredInvoices(), 1u);
  EXPECT_TRUE(DictionaryProductsNamed("Tłumaczenie umowy").empty()) << "950 EUR is no price in złoty";

  TypeTheEurosRate("4,2150", "23.12.2026");
  TDesktopUser second;
  OpenANewInvoice(second);
  typePrice(second, "800");
  RecalculateIntoTheZloty(second);
  second.Click(Advanced->BOK).Click(Invoice->BSave);
  EXPECT_EQ(second.Play(), std::vector<std::string>{}) << "saved without a question";
  const std::vector<const TProduct*> priced = DictionaryProductsNamed("Tłumaczenie umowy");
  ASSERT_FALSE(priced.empty());
  EXPECT_EQ(priced.back()->NetPrice.Value(), Currency::FromCents(337200)) << "800 EUR at 4,2150";
}

} // namespace
