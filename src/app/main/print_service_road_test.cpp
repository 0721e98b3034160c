// Road test: "Drukuj" on a VAT invoice through the program as it starts, onto a stand-in of the
// system's print service that keeps the jobs it takes. A kept printer the service no longer has, a
// service that does not run and one that refuses the job: the user is told, naming the printer,
// is offered the printer dialog, and nothing goes out; a kept printer that is gone gives way to the
// service's default only with a word. The printer dialog's two copies print one original and the
// rest as copies, in one job of one copy named by the document's kind and number, from the invoice
// window and from the invoices list's batch print. A saved invoice's questioned NIP is asked about
// when saved, not again at every print nor when the invoice is opened again and printed.
#include "app/fixture/startup_fixture.h"
#include "core/basics/testing/run_tool.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/services.h"
#include "ui/lists/base/result_frame.h"
#include "ui/print/pipeline/print_pipeline.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tvx::kit::testing;
using namespace tvx::grid;

namespace {

// The system's print service as a test has it: its queues, its default, and the jobs it took
// with the text of their pages; a refusal text makes it refuse every job.
class TPrintServiceStandIn : public IPrintService {
public:
  QStringList Printers() override { return Queues; }
  QString DefaultPrinter() override { return Default; }
  bool Submit(const TPrintJob& job, std::string& error) override {
    if (!Refusal.empty()) {
      error = Refusal;
      return false;
    }
    Taken.push_back({job, RunTool("pdftotext -layout '" + job.File + "' -")});
    return true;
  }

  struct TTaken {
    TPrintJob Job;
    std::string Text;
  };
  QStringList Queues;
  QString Default;
  std::string Refusal;
  std::vector<TTaken> Taken;
};

// The printer dialog where the user sets "Liczba kopii" and confirms.
class TCopiesSetup : public tvx::kit::IPrinterSetup {
public:
  bool Setup(QWidget*, QPrinter& printer) override {
    ++Shown;
    if (Copies) printer.setCopyCount(Copies);
    return true;
  }
  int Copies = 0;
  int Shown = 0;
};

std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

class PrintServiceRoad : public tvx::app::testing::StartupFixture {
protected:
  void SetUp() override {
    StartupFixture::SetUp();
    WriteSettings([](TMySettings& s) {
      s.SetGUILanguage(0);
      s.SetSeqNoMode(2);
      s.SetSellerName("Pracownia Kowalski");
      s.SetSellerNIP("525-000-00-01");
      s.SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
      s.SetGridNavigationHint(false);
      s.SetPrinterName("Biuro");
    });
    // The program's printer, which no printer of the toolkit's backs here: every print on it goes
    // to the print service.
    Printer.setOutputFormat(QPrinter::PdfFormat);
    tvx::Ports().Provide<QPrinter*>(kCurrentPrinterPort, &Printer);
    tvx::Ports().Provide<IPrintService*>(kPrintServicePort, &Service);
    auto setup = std::make_unique<TCopiesSetup>();
    Setup = setup.get();
    tvx::kit::KitServices().SetPrinterSetup(std::move(setup));
    auto hinted = std::make_shared<bool>(false);
    Driver.ExpectModal<THTMLTipWnd>([hinted](THTMLTipWnd& tip) {
      TGuiDriver::Click(tip.BClose);
      *hinted = true;
    });
    Main = StartProgram();
    ASSERT_TRUE(Main);
    Main->show();
    static_cast<void>(QTest::qWaitFor([hinted] { return *hinted; }, 15000));
  }
  void TearDown() override {
    if (Main) {
      Main->close();
      TGuiDriver::ProcessEvents();
      StopProgram(Main);
    }
    tvx::Ports().Withdraw(kPrintServicePort);
    tvx::Ports().Withdraw(kCurrentPrinterPort);
    ForgetCurrentPrinter();
    StartupFixture::TearDown();
  }

  // A new VAT invoice typed in from the invoices list, with the script run in its window.
  void WithNewInvoice(const QString& nip, const std::function<void(TRegularInvoiceWnd&)>& script) {
    bool shown = false;
    Driver.ExpectModal<TInvoicesListWnd>([&](TInvoicesListWnd& list) {
      Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
        shown = true;
        Number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
        TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QStringLiteral("Hurtownia Zielińscy"));
        TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"),
                         QStringLiteral("ul. Piotrkowska 100\n90-004 Łódź"));
        TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), nip);
        const auto column = [&](TColumnKind kind) { return w.ProductsGridFrame->Grid().Columns().Indexes.Of(kind); };
        QAbstractItemView* grid = w.ProductsGridFrame->List;
        TGuiDriver::EditCell(grid, 0, column(ckName), QStringLiteral("Usługa A"));
        TGuiDriver::EditCell(grid, 0, column(ckQuantity), QStringLiteral("2"));
        TGuiDriver::EditCell(grid, 0, column(ckNetPrice), QStringLiteral("100"));
        TGuiDriver::EditCell(grid, 0, column(ckRate), QStringLiteral("23"));
        script(w);
        TGuiDriver::Click(w.BCancel);
      });
      TGuiDriver::Click(list.BNew);
      for (QAction* action : list.PopupNew->actions())
        if (action->text() == QStringLiteral("F-ra VAT")) action->trigger();
      TGuiDriver::ProcessEvents();
      list.PopupNew->hide();
      TGuiDriver::CloseByTitleBar(&list);
    });
    Main->Action("AInvoiceList")->trigger();
    EXPECT_TRUE(shown);
  }

  // The list's marking print of its selected rows ("Drukuj dokumenty" -> "Oryginał"), with the
  // script run on the list before.
  void PrintOriginalsFromTheList(const std::function<void()>& before = {}) {
    Driver.ExpectModal<TInvoicesListWnd>([&](TInvoicesListWnd& list) {
      QAbstractItemView* rows = list.SelectResultFrame->List;
      ASSERT_GE(rows->model()->rowCount(), 1);
      QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                        rows->visualRect(rows->model()->index(0, 0)).center());
      if (before) before();
      list.PrintDocumentActions[0]->trigger(); // "Oryginał"
      TGuiDriver::ProcessEvents();
      TGuiDriver::CloseByTitleBar(&list);
    });
    Main->Action("AInvoiceList")->trigger();
  }

  QPrinter Printer{QPrinter::HighResolution};
  TPrintServiceStandIn Service;
  TCopiesSetup* Setup = nullptr;
  std::unique_ptr<TQM280XAR17> Main;
  std::string Number;
};

TEST_F(PrintServiceRoad, APrintNoPrinterTakesIsToldNamingThePrinterOffersTheDialogAndSendsNothing) {
  struct TCase {
    const char* Name;
    QStringList Queues; // what the service has
    std::string Refusal;
    const char* Told; // what the message says
  };
  const TCase cases[] = {
      {"the kept printer removed", {QStringLiteral("Magazyn")}, {}, "drukarki „Biuro” nie ma w systemie"},
      {"the print service stopped", {}, {}, "drukarki „Biuro” nie ma w systemie albo usługa drukowania nie działa"},
      {"the job refused", {QStringLiteral("Biuro")}, "Printer not accepting jobs", "nie przyjęła zadania wydruku"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Service.Queues = c.Queues;
    Service.Refusal = c.Refusal;
    Setup->Shown = 0;
    WithNewInvoice(QStringLiteral("526-000-12-46"), [&](TRegularInvoiceWnd& w) {
      // "Tak" opens the printer dialog; after it nothing is printed until the user prints again.
      Fakes.Boxes->Expect(IDYES, c.Told);
      TGuiDriver::Click(w.BPrint);
      ASSERT_FALSE(Fakes.Boxes->Shown().empty());
      const std::string told = Fakes.Boxes->Shown().back().Text;
      EXPECT_NE(told.find("„Biuro”"), std::string::npos) << told;
      EXPECT_NE(told.find("Drukarka..."), std::string::npos) << told;
      EXPECT_NE(told.find("Nic nie zostało wydrukowane"), std::string::npos) << told;
      EXPECT_EQ(Setup->Shown, 1) << "the printer dialog is offered";
      // The dialog kept the printer it shows (none of the toolkit's here): the next print asks again.
      Fakes.Boxes->Expect(IDNO, "nie");
      TGuiDriver::Click(w.BPrint);
    });
    EXPECT_TRUE(Service.Taken.empty()) << "nothing went out";
    Settings().SetPrinterName("Biuro");
  }
}

TEST_F(PrintServiceRoad, AKeptPrinterThatIsGoneGivesWayToTheDefaultWithAWord) {
  Service.Queues = {QStringLiteral("Magazyn")};
  Service.Default = QStringLiteral("Magazyn");
  WithNewInvoice(QStringLiteral("526-000-12-46"), [&](TRegularInvoiceWnd& w) {
    Fakes.Boxes->Expect(IDOK, "Drukarki „Biuro” nie ma już w systemie");
    TGuiDriver::Click(w.BPrint);
    ASSERT_FALSE(Fakes.Boxes->Shown().empty());
    EXPECT_NE(Fakes.Boxes->Shown().back().Text.find("„Magazyn”"), std::string::npos);
    // Told once: the next print goes to the default without a word.
    TGuiDriver::Click(w.BPrint);
  });
  ASSERT_EQ(Service.Taken.size(), 2u);
  for (const auto& taken : Service.Taken) EXPECT_EQ(taken.Job.Printer, "Magazyn");
}

TEST_F(PrintServiceRoad, TheDialogsTwoCopiesPrintOneOriginalInOneJobNamedByKindAndNumber) {
  Service.Queues = {QStringLiteral("Biuro")};
  // The dialog keeps the printer it shows, which is the service's default here.
  Service.Default = QStringLiteral("Biuro");
  Setup->Copies = 2;
  WithNewInvoice(QStringLiteral("526-000-12-46"), [&](TRegularInvoiceWnd& w) {
    TGuiDriver::Click(w.BPrinter);
    TGuiDriver::Click(w.BPrint);
  });
  ASSERT_FALSE(Number.empty());
  ASSERT_EQ(Service.Taken.size(), 1u) << "one job, of one copy";
  const TPrintServiceStandIn::TTaken& job = Service.Taken.front();
  EXPECT_EQ(job.Job.Title, "Faktura VAT " + Number);
  EXPECT_EQ(job.Job.Media, "A4");
  EXPECT_EQ(Occurrences(job.Text, "ORYGINAŁ"), 1u) << job.Text;
  // The settings' one copy of a new company, and the set again as copies.
  EXPECT_EQ(Occurrences(job.Text, "KOPIA"), 3u) << job.Text;
  EXPECT_EQ(Occurrences(job.Text, "Usługa A"), 4u) << job.Text;
}

TEST_F(PrintServiceRoad, ASavedInvoicesQuestionedNipIsAskedWhenSavedNotAtEveryPrint) {
  Service.Queues = {QStringLiteral("Biuro")};
  WithNewInvoice(QStringLiteral("123-456-78-90"), [&](TRegularInvoiceWnd& w) {
    // The first print saves the typed buyer: asked then; the saved invoice prints without asking.
    Fakes.Boxes->Expect(IDYES, "NIP nabywcy wydaje się być nieprawidłowy");
    TGuiDriver::Click(w.BPrint);
    TGuiDriver::Click(w.BPrint);
    TGuiDriver::Click(w.BPrint);
  });
  EXPECT_EQ(Service.Taken.size(), 3u);
  // Opened again from the list, the saved invoice prints without the question too.
  bool reopened = false;
  Driver.ExpectModal<TInvoicesListWnd>([&](TInvoicesListWnd& list) {
    Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
      reopened = true;
      EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/ENIP")), "123-456-78-90");
      TGuiDriver::Click(w.BPrint);
      TGuiDriver::Click(w.BCancel);
    });
    QAbstractItemView* rows = list.SelectResultFrame->List;
    ASSERT_EQ(rows->model()->rowCount(), 1);
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                      rows->visualRect(rows->model()->index(0, 0)).center());
    TGuiDriver::Key(rows, Qt::Key_Return);
    TGuiDriver::CloseByTitleBar(&list);
  });
  Main->Action("AInvoiceList")->trigger();
  EXPECT_TRUE(reopened);
  EXPECT_EQ(Service.Taken.size(), 4u);
}

TEST_F(PrintServiceRoad, TheListsBatchPrintTellsAJobNoPrinterTookAndPrintsTheDialogsCopiesAsCopies) {
  Service.Queues = {QStringLiteral("Biuro")};
  Service.Default = QStringLiteral("Biuro");
  WithNewInvoice(QStringLiteral("526-000-12-46"), [&](TRegularInvoiceWnd& w) { TGuiDriver::Click(w.BSave); });
  ASSERT_FALSE(Number.empty());
  Service.Taken.clear();

  // Refused: told with the printer named and the dialog offered, then the run's failed documents.
  Service.Refusal = "Printer not accepting jobs";
  Fakes.Boxes->Expect(IDNO, "nie przyjęła zadania wydruku na drukarce „Biuro”");
  Fakes.Boxes->Expect(IDOK, Number);
  PrintOriginalsFromTheList();
  EXPECT_TRUE(Service.Taken.empty());

  // Taken: the dialog's two copies of an original are the original and a copy, in one job.
  Service.Refusal.clear();
  Printer.setCopyCount(2); // as the printer dialog leaves it
  Setup->Shown = 0;
  PrintOriginalsFromTheList();
  ASSERT_EQ(Service.Taken.size(), 1u);
  const TPrintServiceStandIn::TTaken& job = Service.Taken.front();
  EXPECT_EQ(job.Job.Title, "Faktura VAT " + Number);
  EXPECT_EQ(Occurrences(job.Text, "ORYGINAŁ"), 1u) << job.Text;
  EXPECT_EQ(Occurrences(job.Text, "KOPIA"), 1u) << job.Text;
  EXPECT_EQ(Setup->Shown, 0);
}

} // namespace
