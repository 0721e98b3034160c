// Road test: the main window's sales register command over the started program and the test
// company: the dialog, the window through the window manager with its rows and its one warning,
// ANew in the same window, the command a second time closing the window first, the print format
// through the settings' save and load, pictures of the dialog, the window and the format dialog,
// and the dialog's year as the user types it.
#include "app/fixture/startup_fixture.h"
#include "app/main/app_saving.h"
#include "app/main/main_wnd.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/salesregister/windows/new_sales_register_wnd.h"
#include "features/salesregister/windows/sales_register_format.h"
#include "features/salesregister/windows/sales_register_windows.h"
#include "features/salesregister/windows/sales_register_wnd.h"
#include "features/salesregister/windows/sales_report_dialogs.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace tvx::kit::testing;

namespace {

class SalesRegisterRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  SalesRegisterRoad() {
    Program.Company = [](TMySettings& s) { s.SetView(xmMDI); };
    Program.HintsAsInANewCompany = false;
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
  }
  void AfterStop() override { SalesRegisterPrintFormat() = TReportPrintFormat{"Arial", 8, 10, 10, 10, 10}; }
  void TearDown() override {
    TGuiDriver::ProcessEvents();
    ProgramRoadFixture::TearDown();
  }
  // The command with the dialog answered by its create button; the left-out euro invoice warns.
  void RunCommand() {
    Driver.ExpectModal<TNewSalesRegisterWnd>([](TNewSalesRegisterWnd& d) { TGuiDriver::Click(d.BCreate); });
    Fakes.Boxes->Expect(IDOK, "FV/0004/03/2024");
    Main->Action("ASalesRegister")->trigger();
    TGuiDriver::ProcessEvents();
  }
};

TEST_F(SalesRegisterRoad, TheCommandOpensTheRegisterAndASecondRunClosesItFirst) {
  QAction* command = Main->Action("ASalesRegister");
  ASSERT_TRUE(command->isEnabled());
  auto* button = Main->findChild<QToolButton*>(QStringLiteral("TBSalesRegister"));
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->isEnabled());

  RunCommand();
  ASSERT_NE(SalesRegisterWnd, nullptr);
  QPointer<TSalesRegisterWnd> first = SalesRegisterWnd;
  EXPECT_EQ(first->SelectResultFrame->GetVisibleRowCount(), 10);
  EXPECT_TRUE(first->windowTitle().endsWith(QStringLiteral("marzec 2024"))) << first->windowTitle().toStdString();

  // ANew asks again and runs the query in the same window.
  Driver.ExpectModal<TNewSalesRegisterWnd>([](TNewSalesRegisterWnd& d) {
    TGuiDriver::Choose(d.CBMonth, "luty");
    TGuiDriver::Click(d.BCreate);
  });
  TGuiDriver::TriggerAction(first, "ANew");
  EXPECT_EQ(SalesRegisterWnd, first.data());
  EXPECT_EQ(first->SelectResultFrame->GetVisibleRowCount(), 3);
  EXPECT_TRUE(first->windowTitle().endsWith(QStringLiteral("luty 2024")));

  // The command again: the open window is closed before the dialog shows.
  bool closedFirst = false;
  Driver.ExpectModal<TNewSalesRegisterWnd>([&](TNewSalesRegisterWnd& d) {
    closedFirst = SalesRegisterWnd == nullptr;
    TGuiDriver::Choose(d.CBMonth, "marzec");
    TGuiDriver::Click(d.BCreate);
  });
  Fakes.Boxes->Expect(IDOK, "FV/0004/03/2024");
  command->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(closedFirst);
  EXPECT_TRUE(first.isNull()) << "the closed window is gone";
  ASSERT_NE(SalesRegisterWnd, nullptr);
  EXPECT_EQ(SalesRegisterWnd->SelectResultFrame->GetVisibleRowCount(), 10);

  // Cancel in the dialog leaves the register closed.
  Driver.ExpectModal<TNewSalesRegisterWnd>([](TNewSalesRegisterWnd& d) { TGuiDriver::Click(d.BCancel); });
  command->trigger();
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(SalesRegisterWnd, nullptr);
}

TEST_F(SalesRegisterRoad, TheSavedAndLoadedSettingsCarryTheRegistersPrintFormat) {
  TPrintSalesReportFormatWnd& format = PrintSalesReportFormatWnd();
  LoadSalesReportPrintFormat(format);
  format.EFontSize->setValue(11);
  format.EMarginTop->setValue(14);
  StoreSalesReportPrintFormat(format);
  ASSERT_TRUE(SaveSettings(/*silent=*/true));
  SalesRegisterPrintFormat() = TReportPrintFormat{"Arial", 8, 10, 10, 10, 10};
  RecreateSettings();
  ASSERT_TRUE(LoadSettings());
  EXPECT_EQ(SalesRegisterPrintFormat(), (TReportPrintFormat{"Arial", 11, 10, 14, 10, 10}));

  RunCommand();
  ASSERT_NE(SalesRegisterWnd, nullptr);
  std::vector<std::string> lines;
  Driver.ExpectModal<TPrintSalesReportWnd>([&](TPrintSalesReportWnd& d) {
    SalesRegisterWnd->MakePrintScript(lines);
    TGuiDriver::Click(d.BClose);
  });
  SalesRegisterWnd->PrintList();
  std::string markup;
  for (const std::string& line : lines) markup += line;
  EXPECT_NE(markup.find("fontface=\"Arial\" fontsize=\"11pt\""), std::string::npos);
  EXPECT_NE(markup.find("padding-top=\"14mm\""), std::string::npos);
}

TEST_F(SalesRegisterRoad, PicturesOfTheDialogTheWindowAndTheFormatDialogInPolish) {
  TNewSalesRegisterWnd& dialog = NewSalesRegisterWnd();
  dialog.show();
  TGuiDriver::SaveScreenshot(&dialog, "sales_register_dialog.png");
  dialog.hide();
  RunCommand();
  ASSERT_NE(SalesRegisterWnd, nullptr);
  SalesRegisterWnd->resize(1100, 520);
  TGuiDriver::SaveScreenshot(SalesRegisterWnd, "sales_register_window.png");
  TPrintSalesReportFormatWnd& format = PrintSalesReportFormatWnd();
  LoadSalesReportPrintFormat(format);
  format.show();
  TGuiDriver::SaveScreenshot(&format, "sales_register_format.png");
  format.hide();
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Generuj rejestr sprzedaży VAT");
  EXPECT_EQ(format.windowTitle().toStdString(), "Formatowanie wydruku rejestru");
}

// The dialog's year as the user types it, the program started as it starts and the hints on: a
// text that is no year from 2000 to 2100 stays as typed and "Utwórz" refuses it naming the field
// and the years, with the dialog open and no register made; a year typed after a click is the
// register's.
class SalesRegisterYearRoad : public SalesRegisterRoad {
protected:
  std::optional<THintsAsInANewCompany> Hints;
  void SetUp() override {
    SalesRegisterRoad::SetUp();
    Hints.emplace();
  }
  void TearDown() override {
    Hints.reset();
    SalesRegisterRoad::TearDown();
  }
};

TEST_F(SalesRegisterYearRoad, AYearTypedIsTheRegistersAndAnyOtherTextIsRefusedNamingTheYears) {
  auto* dialog = tvx::kit::CatalogWindowAs<TNewSalesRegisterWnd>("TNewSalesRegisterWnd");
  ASSERT_NE(dialog, nullptr);
  auto* year = dialog->EYearM->findChild<QLineEdit*>();
  ASSERT_NE(year, nullptr);
  const auto run = [this] { Main->Action("ASalesRegister")->trigger(); };
  for (const char* typed : {"2O25", "3000", "1999", "abc"}) {
    SCOPED_TRACE(typed);
    Fakes.Boxes->Expect(IDOK, std::string("Pole „Rok” przyjmuje liczbę całkowitą od 2000 do 2100, a wpisano w nim „") +
                                  typed + "”. Nic nie zapisano");
    QTimer::singleShot(0, Main.get(), run);
    TDesktopUser user;
    QString seen;
    user.Click(year)
        .TypeIntoFocus(QString::fromLatin1(typed))
        .Look([&] { seen = year->text(); })
        .Click(dialog->BCreate);
    EXPECT_EQ(user.Play(), std::vector<std::string>{"TNewSalesRegisterWnd"}) << "the dialog stayed open";
    EXPECT_EQ(seen.toStdString(), typed) << "the text as typed";
    EXPECT_EQ(SalesRegisterWnd, nullptr) << "no register made";
  }
  EXPECT_TRUE(Fakes.Boxes->Done());

  QTimer::singleShot(0, Main.get(), run);
  TDesktopUser user;
  user.Click(year).TypeIntoFocus(QStringLiteral("2023")).Click(dialog->BCreate);
  EXPECT_EQ(user.Play(), std::vector<std::string>{});
  ASSERT_NE(SalesRegisterWnd, nullptr);
  EXPECT_TRUE(SalesRegisterWnd->windowTitle().endsWith(QStringLiteral("marzec 2023")))
      << SalesRegisterWnd->windowTitle().toStdString();
  EXPECT_EQ(dialog->EYearM->value(), 2023);
}

} // namespace
