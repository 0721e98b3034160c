// Road tests of what the windows say in the started program: the welcome hint names the toolbar's
// button, a daily report's window is titled as one, the receipts list searches and aligns its
// columns, a long party name shows its start, the demand's rate head is whole, the seller's own
// tax id is asked about where it is edited, and a reminder saved after a question is output after
// the same question, naming what its addressee lacks.
#include "app/fixture/startup_fixture.h"
#include "app/settings/app_settings_wnd.h"
#include "app/settings/settings_pages.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/objects/program_services.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/windows/seller_wnd.h"
#include "features/documents/windows/serial_no_frame.h"
#include "features/fiscal/windows/fiscal_receipts_list_wnd.h"
#include "features/invoices/windows/kinds/daily_report_wnd.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/vindication/windows/reminder_frames.h"
#include "features/vindication/windows/reminder_wnd.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/list_search_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/smartlist/smart_list_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

using namespace Qmdataspace;
using namespace tvx::kit::testing;

namespace {

// Tests of this class open a window through a menu command or a program service and judge it in
// the callback given to ExpectModal. That callback has to be registered before the call that opens
// the window, because it runs while that call is still waiting, and it has to close the window or
// the call would not return.
class TextsRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  // A test calls Start itself, so its language and settings are on disk before the program comes
  // up.
  TextsRoad() {
    Program.InSetUp = false;
    Program.HintsAsInANewCompany = false;
  }
  // The builder was made on the program's store, so it is released before the base class takes the
  // store down.
  void TearDown() override {
    Company.reset();
    TGuiDriver::ProcessEvents();
    ProgramRoadFixture::TearDown();
  }

  // The order matters: WriteSettings saves the settings to the ini file the program then starts
  // from, and the builder needs the store of the started program. Language 0, the default, gives
  // the Polish texts the tests below compare with; the seller's name and address are filled in,
  // but no tax id.
  void Start(int language = 0) {
    WriteSettings([language](TMySettings& s) {
      s.SetGUILanguage(language);
      s.SetHintsAsShown();
      s.SetSellerName("Pracownia Kowalski");
      s.SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    });
    ProgramRoadFixture::Start();
    Company = std::make_unique<tvx::queries::testing::TCompanyBuilder>(Dbstorage::DBStorage());
  }

  // A name that matches no action is reported with that name, so a renamed command is easy to tell
  // from a window that failed to open.
  QAction* Command(const char* name) const {
    QAction* action = Main->Action(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  }

  // Null until Start makes it; a test that starts the program twice resets it before Restart
  // resets the store.
  std::unique_ptr<tvx::queries::testing::TCompanyBuilder> Company;
};

TEST_F(TextsRoad, TheWelcomeHintNamesTheButtonTheToolbarShows) {
  for (const int language : {0, 1}) {
    SCOPED_TRACE(language);
    if (language == 1) {
      Stop();
      Company.reset();
      Restart();
    }
    Start(language);
    // Start has just marked the hints as shown, so this comes after it, and it lives to the end of
    // the pass to cover the wait below.
    THintsAsInANewCompany hints;
    auto* issue = Main->findChild<QToolButton*>(QStringLiteral("TBNewInvoice"));
    ASSERT_NE(issue, nullptr);
    const QString button = issue->text();
    ASSERT_FALSE(button.isEmpty());
    QString page;
    // The callback runs from the event loop during the wait, not here. Filling page is also the
    // signal that ends the wait, so page is declared outside the callback.
    Driver.ExpectModal<THTMLTipWnd>([&](THTMLTipWnd& tip) {
      page = tip.Browser->toPlainText();
      TGuiDriver::Click(tip.BClose);
    });
    Main->show();
    // The hint shows from a timer after the main window: waited for, not a fixed pause.
    static_cast<void>(QTest::qWaitFor([&page] { return !page.isEmpty(); }, 15000));
    // The result of the wait is dropped because this line judges it: the wait ends as soon as page
    // has text, or after 15 seconds with page still empty.
    ASSERT_FALSE(page.isEmpty()) << "the welcome hint is shown";
    EXPECT_TRUE(page.contains(button)) << "\"" << button.toStdString() << "\" in " << page.toStdString();
    // Both phrases are refused in both languages. Together with the check above, this means the
    // button's own text may not contain them either.
    EXPECT_FALSE(page.contains(QStringLiteral("Nowa faktura")) || page.contains(QStringLiteral("New invoice")))
        << page.toStdString();
  }
}

TEST_F(TextsRoad, ADailyReportsWindowIsTitledAsADailyReport) {
  Start();
  QString title;
  // The title is copied out because the window is closed by the time trigger returns and the
  // checks run.
  Driver.ExpectModal<TDailyReportWnd>([&](TDailyReportWnd& w) {
    title = w.windowTitle();
    TGuiDriver::Click(w.BCancel);
  });
  Command("ANewDaily")->trigger();
  EXPECT_TRUE(title.startsWith(QStringLiteral("Dzienne zestawienie sprzedaży"))) << title.toStdString();
  EXPECT_FALSE(title.contains(QStringLiteral("DZS"))) << title.toStdString();
}

TEST_F(TextsRoad, TheReceiptsListSearchesItsColumnsAndAlignsItsAmountsRight) {
  Start();
  // AddProduct returns the handle by which the receipt's line refers to the product.
  const std::size_t product =
      Company->AddProduct({.Name = "Kawa ziarnista", .NetPrice = Currency(40.0L), .TaxRate = 23});
  Company->AddDocument({.Kind = dkFiscalReceipt, .Issued = KitToday(), .Lines = {{product, 2}}, .Printed = true});
  bool looked = false;
  Driver.ExpectModal<TFiscalReceiptsListWnd>([&](TFiscalReceiptsListWnd& list) {
    QComboBox* columns = list.SearchFrame->CBColumn;
    QStringList offered;
    for (int i = 0; i < columns->count(); ++i) offered << columns->itemText(i);
    for (const char* column : {"Numer", "Sposób płatności", "Faktura"})
      EXPECT_TRUE(offered.contains(QString::fromUtf8(column))) << column << " in " << offered.join(", ").toStdString();
    TSelectResultFrame& frame = *list.SelectResultFrame;
    ASSERT_EQ(frame.GetVisibleRowCount(), 1);
    QAbstractItemModel* model = frame.List->model();
    // Columns are found by caption, so their order may change freely. simplified() folds line
    // breaks and repeated spaces, so a caption broken over two lines still matches.
    for (int c = 0; c < model->columnCount(); ++c) {
      const QString caption = model->headerData(c, Qt::Horizontal).toString().simplified();
      if (caption != QStringLiteral("Suma brutto") && caption != QStringLiteral("Suma VAT")) continue;
      // The alignment is a set of flags: testing the one bit accepts right alignment combined with
      // a vertical one, where an equality test would fail.
      const auto alignment = model->data(model->index(0, c), Qt::TextAlignmentRole).value<Qt::Alignment>();
      EXPECT_TRUE(alignment & Qt::AlignRight) << caption.toStdString() << " is aligned right";
      looked = true;
    }
    // The receipt is found by its number as the list shows it.
    columns->setCurrentIndex(static_cast<int>(offered.indexOf(QStringLiteral("Numer"))));
    list.SearchFrame->EPhrase->setFocus();
    TDesktopUser user;
    // The calls on the user queue steps that Play carries out in order, so Look checks the
    // selection after Return has searched. The phrase is the first six characters of the row's
    // first column, enough to find the single receipt.
    user.TypeIntoFocus(model->data(model->index(0, 0)).toString().left(6)).Press(Qt::Key_Return).Look([&] {
      EXPECT_EQ(frame.GetSelectedCount(), 1) << "the receipt of that number is found";
    });
    user.Play();
    TGuiDriver::Click(list.BClose);
  });
  Command("AFiscalReceiptList")->trigger();
  EXPECT_TRUE(looked) << "the amount columns are listed";
}

TEST_F(TextsRoad, ALongNameInThePurchasersFieldShowsItsStart) {
  Start();
  const std::string name = "Sklep Ogólnospożywczy Anna Jasińska i Wspólnicy Spółka Jawna w Koszalinie";
  TCustomer customer;
  customer.Name.SetValue(name);
  customer.Address.SetValue("ul. Zwycięstwa 12\r\n75-001 Koszalin");
  customer.Nip.SetValue("526-000-12-46");
  bool looked = false;
  Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
    QLineEdit* field = w.PurchaserFrame->EName;
    ASSERT_EQ(field->text().toStdString(), name);
    // This guards the premise: in a field wide enough for the whole name, the cursor's position
    // would prove nothing about which part is visible.
    ASSERT_GT(field->fontMetrics().horizontalAdvance(field->text()), field->width())
        << "the name is longer than its field";
    EXPECT_FALSE(field->hasFocus());
    // QLineEdit scrolls to keep its cursor in view, and setText leaves the cursor at the end,
    // which would show the tail of a long name. Position 0 is what brings the start into view.
    EXPECT_EQ(field->cursorPosition(), 0) << "the field shows the name's start";
    looked = true;
    TGuiDriver::Click(w.BCancel);
  });
  tvx::TNewDocumentParts parts;
  // The parts hold a pointer to the local customer, which therefore has to outlive the NewDocument
  // call.
  parts.Customer = &customer;
  TDocumentKind kind = dkVatInvoice;
  tvx::ProgramServices().NewDocument(kind, parts, Main.get());
  EXPECT_TRUE(looked);
}

TEST_F(TextsRoad, TheDemandsRateHeadIsWhole) {
  Start();
  bool looked = false;
  Driver.ExpectModal<TReminderWnd>([&](TReminderWnd& w) {
    QHeaderView* header = w.ReminderRecordsFrame->ListView()->Columns().Header();
    ASSERT_NE(header, nullptr);
    const QAbstractItemModel* heads = header->model();
    for (int c = 0; c < header->count(); ++c) {
      const QString caption = heads->headerData(c, Qt::Horizontal).toString();
      if (caption.isEmpty()) continue;
      // The size hint is the width the header needs for its caption, so a narrower section would
      // cut it. Every captioned column is checked, not just the rate.
      EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << "\"" << caption.toStdString() << "\" is clipped";
      if (caption == QStringLiteral("Odsetki %")) looked = true;
    }
    TGuiDriver::Click(w.BCancel);
  });
  Command("ANewDemand")->trigger();
  EXPECT_TRUE(looked) << "the demand lists its interest rate";
}

TEST_F(TextsRoad, TheSellersOwnTaxIdIsAskedAboutAsABuyersIs) {
  Start();
  // This number passes the NIP checksum: the weights 6, 5, 7, 2, 3, 4, 5, 6, 7 over 526000124 give
  // 127, and 127 mod 11 is 6, its last digit.
  Settings().SetSellerNIP("526-000-12-46");
  auto* window = tvx::kit::CatalogWindowAs<TAppSettingsWnd>("TAppSettingsWnd");
  ASSERT_NE(window, nullptr);
  Driver.ExpectModal<TAppSettingsWnd>([&](TAppSettingsWnd& w) {
    w.SelectPage(SettingsPageSeller);
    TGuiDriver::ProcessEvents();
    QLineEdit* nip = SettingsPageSeller->SellerFrame->ENIP;
    nip->setFocus();
    TDesktopUser user;
    // Ctrl+A selects the old number so the typed one replaces it. For 123456789 the weighted sum
    // is 230, and 230 mod 11 is 10, which no single check digit can match, so the question must
    // come.
    user.Press(Qt::Key_A, Qt::ControlModifier).TypeIntoFocus(QStringLiteral("1234567890"));
    user.Play();
    // The answer is queued before the click, since the box is answered while the click is being
    // handled. One queued answer serves one box, so the second click on OK needs its own.
    Fakes.Boxes->Expect(IDNO, "NIP sprzedawcy wydaje się niepoprawny");
    TGuiDriver::Click(w.BOK);
    EXPECT_TRUE(Fakes.Boxes->Done());
    EXPECT_TRUE(w.isVisible()) << "No keeps the window open";
    EXPECT_EQ(w.GetSelectedPage(), SettingsPageSeller);
    Fakes.Boxes->Expect(IDYES, "NIP sprzedawcy wydaje się niepoprawny");
    TGuiDriver::Click(w.BOK);
  });
  Command("ASettings")->trigger();
  EXPECT_TRUE(Fakes.Boxes->Done());
  EXPECT_EQ(Settings().SellerNIP(), "1234567890") << "Yes keeps what was typed";

  // The issuer dialog of a daily report asks the same.
  Driver.ExpectModal<TDailyReportWnd>([&](TDailyReportWnd& w) {
    // Registered inside the outer callback, before EditIssuer opens the dialog. This part relies
    // on the first: the wrong number accepted there is the one the new report's issuer starts
    // with.
    Driver.ExpectModal<TSellerWnd>([&](TSellerWnd& seller) {
      EXPECT_EQ(seller.SellerFrame->ENIP->text(), QStringLiteral("1234567890"));
      Fakes.Boxes->Expect(IDNO, "NIP sprzedawcy wydaje się niepoprawny");
      TGuiDriver::Click(seller.BOK);
      EXPECT_TRUE(seller.isVisible()) << "No keeps the dialog open";
      TGuiDriver::Click(seller.BCancel);
    });
    w.EditIssuer();
    TGuiDriver::Click(w.BCancel);
  });
  Command("ANewDaily")->trigger();
  EXPECT_TRUE(Fakes.Boxes->Done());
}

TEST_F(TextsRoad, AReminderIsSavedAsPdfAfterTheQuestionItsSaveAsksNamingWhatIsMissing) {
  Start();
  const std::string pdf = Root + "/przypomnienie.pdf";
  bool looked = false;
  Driver.ExpectModal<TReminderWnd>([&](TReminderWnd& w) {
    w.SerialNoFrame->ESerialNo->setText(QStringLiteral("UPO/1/2026"));
    // The addressee has a name and no address: the question names what is missing, and the PDF
    // asks it as a save does, never refusing with a bare error.
    w.RecipientFrame->EName->setText(QStringLiteral("Hurtownia Zielińscy"));
    // The answers are queued in the order the boxes come: the missing address, then the empty list
    // of invoices, as no record is added here, then the notice that the document was saved. The
    // file dialog's answer is queued too, all before the action runs.
    Fakes.Boxes->Expect(IDYES, "W danych adresata brakuje adresu. Czy mimo to kontynuować?");
    Fakes.Boxes->Expect(IDYES, "Lista zaległych faktur jest pusta. Czy mimo to kontynuować?");
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed utworzeniem pliku PDF.");
    Fakes.Dialogs->Expect(pdf);
    EXPECT_TRUE(TGuiDriver::TriggerAction(&w, "popSaveAsPdf"));
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(Fakes.Boxes->Done());
    // The file lies under the test's own root folder, which goes away with it at tear-down.
    EXPECT_TRUE(std::filesystem::exists(pdf)) << "the reminder is saved as a PDF";
    looked = true;
    TGuiDriver::Click(w.BCancel);
  });
  Command("ANewReminder")->trigger();
  // Without this the test would pass even if the window had never opened, since its other checks
  // sit in the callback.
  ASSERT_TRUE(looked);
}

} // namespace
