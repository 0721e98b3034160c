// Road test: a VAT invoice of the started program whose number holds slashes, printed into a file
// chosen in "Drukarka...": "Drukuj" proposes the document's file name, a name of its own without a
// folder separator, in the folder the dialog chose, and "Drukarka..." on the numbered invoice hands
// the print dialog the same name for the file it proposes. In the program's print dialog itself, a
// file typed in a folder that is not there is told as such, naming the folder, and the dialog
// stays for another name; its copies, clicked into and typed, are the number typed.
#include "app/fixture/startup_fixture.h"
#include "app/fixture/testing/new_invoice.h"
#include "core/base/settings.h"
#include "core/data/basic_document.h"
#include "core/markup/testing/invoice_printing.h"
#include "features/documents/rules/document_service.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "ui/kit/document_output.h"
#include "ui/kit/services.h"
#include "ui/kit/testing/user_keys.h"
#include "ui/print/pipeline/print_pipeline.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace tvx::kit::testing;
namespace fs = std::filesystem;

namespace {

class PrintToFileRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    if (HasFatalFailure()) return;
    TMySettings& s = Settings();
    s.SetSellerName("Firma Kowalski");
    s.SetSellerNIP("525-000-00-01");
    s.SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
    s.SetSeqNoMode(2);
    s.SetGridNavigationHint(false); // read on an earlier day
    tvx::print::testing::UsePrinterSheet(tvx::print::testing::kA4At600Dpi);
    Out = Root + "/wydruki";
    fs::create_directories(Out);
  }
  void TearDown() override {
    tvx::kit::PrintToFileChoice() = {};
    Settings().SetPrintToFile(false);
    ForgetCurrentPrinter();
    tvx::Ports().Withdraw(kPrinterSheetSourcePort);
    ProgramRoadFixture::TearDown();
  }
  // A new VAT invoice opened, its "Drukarka..." clicked and the invoice cancelled; whether it was shown.
  bool ClickThePrinterButtonOfANewInvoice() {
    bool shown = false;
    Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
      shown = true;
      TGuiDriver::Click(w.BPrinter);
      TGuiDriver::Click(w.BCancel);
    });
    Main->Action("ANewVAT")->trigger();
    return shown;
  }

  std::string Out;
};

// The program's print dialog as the user meets it: "Drukuj do pliku (PDF)" chosen in the printers'
// list, each file name typed in turn into the file field, clicked and emptied, and the confirming
// button clicked after each, for as long as the dialog stays; a box of the toolkit's own is read and
// closed.
class TTypedPrintFiles : public tvx::kit::IPrinterSetup {
public:
  explicit TTypedPrintFiles(std::vector<QString> files) : Files(std::move(files)) {}
  bool Setup(QWidget* owner, QPrinter& printer) override {
    std::unique_ptr<QPrintDialog> dialog = tvx::kit::MakePrinterDialog(owner, printer);
    QTimer toolkitBoxes;
    QObject::connect(&toolkitBoxes, &QTimer::timeout, [this] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ToolkitBoxes.push_back(box->text().toStdString());
        box->reject();
      }
    });
    toolkitBoxes.start(20);
    QTimer::singleShot(0, dialog.get(), [this, d = dialog.get()] {
      auto* printers = TGuiDriver::Find<QComboBox>(d, "printers");
      TGuiDriver::Choose(printers, printers->itemText(printers->count() - 1));
      auto* file = TGuiDriver::Find<QLineEdit>(d, "filename");
      QPushButton* confirm = d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
      for (const QString& name : Files) {
        if (!d->isVisible()) break;
        QTest::mouseClick(file, Qt::LeftButton);
        TGuiDriver::Clear(file);
        TGuiDriver::Type(file, name);
        TGuiDriver::Click(confirm);
        ++Confirmed;
      }
      if (d->isVisible()) d->reject();
    });
    return dialog->exec() == QDialog::Accepted;
  }
  std::vector<QString> Files;
  int Confirmed = 0;
  std::vector<std::string> ToolkitBoxes; // the texts of the toolkit's own boxes
};

TEST_F(PrintToFileRoad, AFileTypedInAFolderThatIsNotThereIsToldNamingTheFolderAndTheDialogStays) {
  struct TCase {
    const char* Name;
    std::string File;
    std::string Folder; // the one told missing
  };
  const TCase cases[] = {
      {"a missing folder", Out + "/brak/wydruk.pdf", Out + "/brak"},
      {"below a missing folder", Out + "/brak/12/2017.pdf", Out + "/brak/12"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    tvx::kit::PrintToFileChoice() = {};
    Settings().SetPrintFileName("");
    const std::size_t boxes = Fakes.Boxes->Shown().size();
    const std::string kept = Out + "/wydruk.pdf";
    auto typed = std::make_unique<TTypedPrintFiles>(
        std::vector<QString>{QString::fromStdString(c.File), QString::fromStdString(kept)});
    TTypedPrintFiles* setup = typed.get();
    const std::unique_ptr<tvx::kit::IPrinterSetup> scripted = tvx::kit::KitServices().SetPrinterSetup(std::move(typed));
    Fakes.Boxes->Expect(IDOK, "Folder " + c.Folder + " nie istnieje");
    ASSERT_TRUE(ClickThePrinterButtonOfANewInvoice());
    EXPECT_EQ(setup->Confirmed, 2) << "the dialog stays after the missing folder is told";
    EXPECT_EQ(setup->ToolkitBoxes, std::vector<std::string>{}) << "no read-only message of the toolkit's";
    ASSERT_EQ(Fakes.Boxes->Shown().size(), boxes + 1);
    EXPECT_NE(Fakes.Boxes->Shown().back().Flags & MB_ICONERROR, 0u);
    EXPECT_FALSE(fs::exists(Out + "/brak")) << "nothing is made in the missing folder's place";
    EXPECT_FALSE(fs::exists(kept)) << "the dialog chooses the file and writes nothing";
    EXPECT_TRUE(tvx::kit::PrintToFileChoice().Chosen) << "the file typed next is taken";
    EXPECT_EQ(Settings().PrintFileName(), kept);
  }
}

// A file typed in the program's print dialog ("Plik wyjściowy") is the file "Drukuj" writes: no
// second window asks for another name.
TEST_F(PrintToFileRoad, TheFileTypedInThePrintDialogIsTheFileWrittenAskedOnce) {
  tvx::kit::PrintToFileChoice() = {};
  const std::string typedFile = Out + "/faktura z okna.pdf";
  auto typed = std::make_unique<TTypedPrintFiles>(std::vector<QString>{QString::fromStdString(typedFile)});
  TTypedPrintFiles* setup = typed.get();
  const std::unique_ptr<tvx::kit::IPrinterSetup> scripted = tvx::kit::KitServices().SetPrinterSetup(std::move(typed));
  bool shown = false;
  Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
    shown = true;
    tvx::app::testing::TypeABuyerAndALine(w);
    TGuiDriver::Click(w.BPrinter);
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
    TGuiDriver::Click(w.BPrint);
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ANewVAT")->trigger();
  ASSERT_TRUE(shown);
  EXPECT_EQ(setup->Confirmed, 1);
  EXPECT_TRUE(Fakes.Dialogs->Proposed.empty()) << "no second window asks for a file";
  EXPECT_TRUE(fs::is_regular_file(typedFile)) << "the typed file is written";
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(Out)) written.push_back(entry.path().filename().string());
  EXPECT_EQ(written, std::vector<std::string>{"faktura z okna.pdf"}) << "and no other";
}

TEST_F(PrintToFileRoad, TheProposedFileIsTheDocumentsFileNameWithoutFolders) {
  Fakes.PrinterSetup->PrintToFile = Out + "/wydruk.pdf"; // "Drukuj do pliku (PDF)" chosen there
  std::string number, fileName;
  bool shown = false;
  Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
    shown = true;
    tvx::app::testing::TypeABuyerAndALine(w);
    // "Drukarka..." chooses the file, "Drukuj" saves the invoice and prints it into that file; the
    // next "Drukuj" asks for a file of its own.
    TGuiDriver::Click(w.BPrinter);
    Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem.");
    TGuiDriver::Click(w.BPrint);
    EXPECT_TRUE(Fakes.Dialogs->Proposed.empty()) << "the file the dialog took is not asked for again";
    Fakes.Dialogs->Expect(Out + "/wybrany.pdf");
    TGuiDriver::Click(w.BPrint);
    number = w.GetDocument()->Data()->SerialNo.Value();
    fileName = tvx::docshared::DocumentService().DocumentFileName(*w.GetDocument()) + ".pdf";
    // "Drukarka..." again on the invoice as it is now numbered.
    TGuiDriver::Click(w.BPrinter);
    TGuiDriver::Click(w.BCancel);
  });
  Main->Action("ANewVAT")->trigger();
  ASSERT_TRUE(shown);
  ASSERT_NE(number.find('/'), std::string::npos) << "a number with slashes: " << number;
  EXPECT_EQ(fileName.find('/'), std::string::npos) << fileName;
  ASSERT_EQ(Fakes.Dialogs->Proposed.size(), 1u);
  EXPECT_EQ(Fakes.Dialogs->Proposed[0], Out + "/" + fileName) << "\"Drukuj\" proposes the document's file name";
  EXPECT_TRUE(fs::is_regular_file(Out + "/wydruk.pdf"));
  EXPECT_TRUE(fs::is_regular_file(Out + "/wybrany.pdf"));
  ASSERT_EQ(Fakes.PrinterSetup->DocNames.size(), 2u);
  EXPECT_EQ(Fakes.PrinterSetup->DocNames[1], fileName) << "the print dialog names its file after it";
}

// The program's print dialog as the user meets it: "Drukuj do pliku (PDF)" chosen, a click into
// the copies and a number typed, the file typed, the confirming button clicked; the copies the
// dialog gave the printer are recorded.
class TTypedCopies : public tvx::kit::IPrinterSetup {
public:
  TTypedCopies(QString copies, QString file) : Copies(std::move(copies)), File(std::move(file)) {}
  bool Setup(QWidget* owner, QPrinter& printer) override {
    std::unique_ptr<QPrintDialog> dialog = tvx::kit::MakePrinterDialog(owner, printer);
    QTimer::singleShot(0, dialog.get(), [this, d = dialog.get()] {
      auto* printers = TGuiDriver::Find<QComboBox>(d, "printers");
      TGuiDriver::Choose(printers, printers->itemText(printers->count() - 1));
      auto* copies = TGuiDriver::Find<QSpinBox>(d, "copies");
      auto* edit = copies->findChild<QLineEdit*>();
      QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
      TypeCharacter(QApplication::focusWidget(), Copies.front());
      Shown = copies->text();
      auto* file = TGuiDriver::Find<QLineEdit>(d, "filename");
      QTest::mouseClick(file, Qt::LeftButton);
      TGuiDriver::Clear(file);
      TGuiDriver::Type(file, File);
      FileShown = file->text();
      TGuiDriver::Click(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
      if (d->isVisible()) d->reject();
    });
    const bool accepted = dialog->exec() == QDialog::Accepted;
    Given = printer.copyCount();
    return accepted;
  }
  QString Copies;
  QString File;
  QString Shown;     // what the copies showed once typed
  QString FileShown; // what the file field showed once typed
  int Given = 0;     // the copies the dialog gave the printer
};

TEST_F(PrintToFileRoad, TheCopiesTypedAfterAClickAreTheNumberTyped) {
  auto typed = std::make_unique<TTypedCopies>(QStringLiteral("2"), QString::fromStdString(Out + "/kopie.pdf"));
  TTypedCopies* setup = typed.get();
  const std::unique_ptr<tvx::kit::IPrinterSetup> scripted = tvx::kit::KitServices().SetPrinterSetup(std::move(typed));
  ASSERT_TRUE(ClickThePrinterButtonOfANewInvoice());
  EXPECT_EQ(setup->Shown.toStdString(), "2") << "the click selected the 1, the 2 typed replaced it";
  EXPECT_EQ(setup->Given, 2) << setup->FileShown.toStdString();
}

} // namespace
