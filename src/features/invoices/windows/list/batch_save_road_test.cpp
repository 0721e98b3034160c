// Road test: nine invoices of the started program's invoices list saved as PDF files through the
// list's quick save ("Zapisz dokumenty (PDF)" -> "Oryginał") on a home without a documents folder:
// the first save asks for the folder, proposing the documents folder, which is made, and writes
// every file there; a folder that cannot take the files is named with the reason; "Anuluj" of the
// run's one progress window stops the run after the document in progress and tells how many
// files were written.
#include "app/fixture/startup_fixture.h"
#include "core/base/settings.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/progress_wnd.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/period_filter_wnd.h"
#include "ui/print/pipeline/preview_progress_wnd.h"
#include "ui/print/windows/print_docs_dialogs.h"
#include "ui/print/windows/save_docs_wnd.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace tvx::kit::testing;
namespace fs = std::filesystem;

namespace {

// An environment variable set for the test's lifetime, the old value back at its end.
class TScopedEnv {
public:
  TScopedEnv(const char* name, const std::string& value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~TScopedEnv() {
    if (FOld)
      ::setenv(FName, FOld->c_str(), 1);
    else
      ::unsetenv(FName);
  }

private:
  const char* FName;
  std::optional<std::string> FOld;
};

class BatchSaveRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  BatchSaveRoad() { Program.HintsAsInANewCompany = false; }
  void BeforeStart() override {
    Home = Root + "/home";
    fs::create_directories(Home);
    HomeEnv = std::make_unique<TScopedEnv>("HOME", Home);
    ConfigEnv = std::make_unique<TScopedEnv>("XDG_CONFIG_HOME", Home + "/.config");
    Documents = Home + "/Documents";
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    tvx::print::testing::UsePrinterSheet(tvx::print::testing::kA4At600Dpi);
    Company = std::make_unique<tvx::queries::testing::TCompanyBuilder>(Dbstorage::DBStorage());
    Company->AddCustomer({"Hurtownia Zielińscy", "ul. Polna 3\r\n00-001 Warszawa", "526-000-12-46"});
    const std::size_t product = Company->AddProduct({.Name = "Usługa montażu", .NetPrice = Currency(100.0L)});
    for (int n = 1; n <= 9; ++n)
      Company->AddDocument(
          {.Number = "FV/" + std::to_string(n) + "/2024", .Issued = KitToday(), .Lines = {{product, 1}}});
  }
  void AfterStop() override {
    tvx::Ports().Withdraw(kPrinterSheetSourcePort);
    ConfigEnv.reset();
    HomeEnv.reset();
  }
  void TearDown() override {
    Company.reset();
    TGuiDriver::ProcessEvents();
    ProgramRoadFixture::TearDown();
  }

  // The hint shown on top, closed as the user closes it.
  static void CloseHint() {
    if (auto* tip = qobject_cast<THTMLTipWnd*>(QApplication::activeModalWidget()))
      QTest::mouseClick(tip->BClose, Qt::LeftButton, Qt::NoModifier, tip->BClose->rect().center());
  }
  // The invoices list opened from the toolbar, every row selected, then "Zapisz dokumenty (PDF)"
  // -> "Oryginał".
  void SaveAllAsOriginals() {
    THintsAsInANewCompany hints;
    // The welcome screen a new company's main window shows once it is up, read and closed.
    bool welcomed = false;
    Driver.ExpectModal<THTMLTipWnd>([&](THTMLTipWnd& tip) {
      welcomed = true;
      TGuiDriver::Click(tip.BClose);
    });
    Main->show();
    // It shows from a timer after the main window: on a loaded machine later than any fixed pause.
    ASSERT_TRUE(QTest::qWaitFor([&welcomed] { return welcomed; }, 60000)) << "the welcome screen showed";
    auto* open = Main->findChild<QToolButton*>(QStringLiteral("TBIssuedInvoices"));
    ASSERT_NE(open, nullptr);
    bool saved = false;
    TDesktopUser user;
    const auto list = [] { return qobject_cast<TInvoicesListWnd*>(QApplication::activeModalWidget()); };
    user.Click(open)
        .Look(CloseHint)
        .Look([&] {
          // The first row clicked, the last one with Shift.
          ASSERT_NE(list(), nullptr) << "the invoices list is open";
          QTableView* view = list()->SelectResultFrame->List;
          ASSERT_EQ(view->model()->rowCount(), 9);
          QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                            view->visualRect(view->model()->index(0, 1)).center());
          QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                            view->visualRect(view->model()->index(8, 1)).center());
        })
        .Look([&] {
          ASSERT_NE(list(), nullptr);
          ASSERT_EQ(list()->SelectResultFrame->GetSelectedCount(), 9);
          ASSERT_TRUE(TGuiDriver::TriggerAction(list(), QStringLiteral("ASaveOrg")));
          saved = true;
        });
    user.Play();
    EXPECT_TRUE(saved);
  }
  static std::vector<std::string> PdfFiles(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
      if (entry.path().extension() == ".pdf") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
  }

  std::string Home, Documents;
  std::unique_ptr<TScopedEnv> HomeEnv, ConfigEnv;
  std::unique_ptr<tvx::queries::testing::TCompanyBuilder> Company;
};

TEST_F(BatchSaveRoad, TheFirstSaveAsksForTheFolderProposingTheDocumentsFolderMadeAndWritesEveryFile) {
  ASSERT_FALSE(fs::exists(Documents));
  Fakes.Dialogs->Expect(Documents); // the user takes the folder proposed
  SaveAllAsOriginals();
  ASSERT_EQ(Fakes.Dialogs->Proposed, (std::vector<std::string>{Documents}));
  struct stat info {};
  ASSERT_EQ(::stat(Documents.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u) << "made for the user only";
  const std::vector<std::string> files = PdfFiles(Documents);
  ASSERT_EQ(files.size(), 9u);
  for (const std::string& file : files) EXPECT_EQ(file.rfind("FV_", 0), 0u) << file;
  EXPECT_TRUE(Fakes.Boxes->Shown().empty()) << Fakes.Boxes->Shown().front().Text;
  EXPECT_EQ(SaveDocsWnd().GetDirectory(), Documents) << "the next save uses it without asking";
}

TEST_F(BatchSaveRoad, AFolderThatCannotTakeTheFilesIsNamedWithTheReasonAndNothingIsWritten) {
  std::ofstream(Documents) << "not a folder";
  Fakes.Dialogs->Expect(Documents);
  Fakes.Boxes->Expect(IDOK, "Nie można zapisać dokumentów w folderze " + Documents +
                                ": nie jest to folder, lecz plik. Żaden plik nie został zapisany.");
  SaveAllAsOriginals();
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 1u);
  EXPECT_NE(Fakes.Boxes->Shown()[0].Flags & MB_ICONERROR, 0u);
  EXPECT_TRUE(PdfFiles(Home).empty());
  EXPECT_TRUE(fs::is_regular_file(Documents)) << "the file stays";
}

// While the run goes on only its own progress window is up; a click on its "Anuluj" after the
// first document ends the run once that document is written.
TEST_F(BatchSaveRoad, AnulujOfTheRunsProgressWindowStopsItAndTellsHowManyFilesWereWritten) {
  Fakes.Dialogs->Expect(Documents);
  Fakes.Boxes->Expect(IDOK, "Zapisywanie dokumentów przerwano: w folderze " + Documents + " zapisano ");
  bool clicked = false, coveringWindow = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && qobject_cast<TPreviewProgressWnd*>(top)) coveringWindow = true;
    TSaveDocsProgressWnd& progress = SaveDocsProgressWnd();
    if (clicked || !progress.isVisible() || progress.GetPosition() == 0) return;
    auto* abort = progress.findChild<QPushButton*>(QStringLiteral("BAbort"));
    ASSERT_NE(abort, nullptr);
    ASSERT_TRUE(abort->isVisible() && abort->isEnabled());
    QTest::mouseClick(abort, Qt::LeftButton, Qt::NoModifier, abort->rect().center());
    clicked = true;
  });
  watch.start(0);
  SaveAllAsOriginals();
  watch.stop();
  ASSERT_TRUE(clicked) << "the run's progress window was shown with its position";
  EXPECT_FALSE(coveringWindow) << "no window of each file's over the run's own";
  const std::vector<std::string> files = PdfFiles(Documents);
  EXPECT_GE(files.size(), 1u);
  EXPECT_LT(files.size(), 9u) << "the run stopped";
  ASSERT_EQ(Fakes.Boxes->Shown().size(), 1u);
  EXPECT_NE(Fakes.Boxes->Shown()[0].Text.find("zapisano " + std::to_string(files.size()) + " z 9 dokumentów."),
            std::string::npos)
      << Fakes.Boxes->Shown()[0].Text;
}

} // namespace
