// Road test: "Drukuj" on a VAT invoice through the program as it starts, onto a stand-in of the
// system's print service that keeps the jobs it takes. A kept printer the service no longer has, a
// service that does not run and one that refuses the job: the user is told, naming the printer,
// is offered the printer dialog, and nothing goes out; a kept printer that is gone gives way to the
// service's default only with a word. The printer dialog's two copies print one original and the
// rest as copies, in one job of one copy named by the document's kind and number, from the invoice
// window and from the invoices list's batch print. A saved invoice's questioned NIP is asked about
// when saved, not again at every print nor when the invoice is opened again and printed. The same
// for every other kind: a goods note and an accounting note printed from their windows, and the
// batch prints of every list (goods notes, accounting notes, daily reports, demands, interest
// notes, transfer forms, cash slips), each document one job named by its kind and number with one
// original; a kind that marks no original repeated whole; a job no printer took told naming the
// printer, with the printer dialog offered.
#include "app/fixture/startup_fixture.h"
#include "core/basics/testing/run_tool.h"
#include "core/data/payment_documents.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/queries/testing/company_builder.h"
#include "features/accounting/windows/accounting_note_wnd.h"
#include "features/accounting/windows/accounting_notes_list_wnd.h"
#include "features/inventory/windows/goods_dispatched_note_wnd.h"
#include "features/inventory/windows/inventory_documents_list_wnd.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "features/payments/windows/remittance_wnd.h"
#include "features/payments/windows/slips_list_wnd.h"
#include "features/vindication/windows/interest_notes_list_wnd.h"
#include "features/vindication/windows/reminders_list_wnd.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/services.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/filters/filter_frames.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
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
using tvx::grid::ckName;
using tvx::grid::ckNetPrice;
using tvx::grid::ckQuantity;
using tvx::grid::ckRate;
using tvx::grid::TColumnKind;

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

// The row of the list's view that shows the text in one of its cells; invalid when none does.
QModelIndex RowShowing(const QAbstractItemModel& model, const std::string& text) {
  const QString wanted = QString::fromStdString(text);
  for (int row = 0; row < model.rowCount(); ++row)
    for (int column = 0; column < model.columnCount(); ++column)
      if (model.index(row, column).data().toString() == wanted) return model.index(row, column);
  return {};
}

// A kind chosen in a list's kind box (the box's name, the item) lists the documents of that kind.
struct TListedKind {
  const char* Box = nullptr;
  const char* Item = nullptr;
};

class PrintServiceRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  PrintServiceRoad() {
    Program.Company = [](TMySettings& s) {
      s.SetSeqNoMode(2);
      s.SetSellerName("Pracownia Kowalski");
      s.SetSellerNIP("525-000-00-01");
      s.SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
      s.SetGridNavigationHint(false);
      s.SetPrinterName("Biuro");
    };
    Program.Shown = true;
    Program.HintsAsInANewCompany = false;
  }
  void BeforeStart() override {
    // The program's printer, which no printer of the toolkit's backs here: every print on it goes
    // to the print service.
    Printer.setOutputFormat(QPrinter::PdfFormat);
    tvx::Ports().Provide<QPrinter*>(kCurrentPrinterPort, &Printer);
    tvx::Ports().Provide<IPrintService*>(kPrintServicePort, &Service);
    auto setup = std::make_unique<TCopiesSetup>();
    Setup = setup.get();
    tvx::kit::KitServices().SetPrinterSetup(std::move(setup));
  }
  void AfterStop() override {
    tvx::Ports().Withdraw(kPrintServicePort);
    tvx::Ports().Withdraw(kCurrentPrinterPort);
    ForgetCurrentPrinter();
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

  // The list's marking print of its selected rows ("Drukuj dokumenty" -> "Oryginał"), or its
  // "Drukuj dokumenty..." with its dialog, with the script run on the list before.
  void PrintOriginalsFromTheList(const std::function<void()>& before = {}, bool documents = false) {
    InInvoicesList([&](TInvoicesListWnd& list) {
      QAbstractItemView* rows = list.SelectResultFrame->List;
      ASSERT_GE(rows->model()->rowCount(), 1);
      QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier,
                        rows->visualRect(rows->model()->index(0, 0)).center());
      if (before) before();
      (documents ? list.PrintDocumentActions.back() : list.PrintDocumentActions[0])->trigger();
    });
  }
  // The invoices list opened from the main window, the script run in it; the list closed after.
  void InInvoicesList(const std::function<void(TInvoicesListWnd&)>& script) {
    Driver.ExpectModal<TInvoicesListWnd>([&](TInvoicesListWnd& list) {
      script(list);
      TGuiDriver::ProcessEvents();
      TGuiDriver::CloseByTitleBar(&list);
    });
    Main->Action("AInvoiceList")->trigger();
  }

  // The list the main window's command opens, with the row of the document's number clicked, the
  // script run in it; the list closed after.
  template <class TList>
  void InListAtRow(const char* command, const std::string& number, const std::function<void(TList&)>& script,
                   TListedKind kind = {}) {
    bool shown = false;
    Driver.ExpectModal<TList>([&](TList& list) {
      shown = true;
      if (kind.Box) {
        TGuiDriver::Choose(list.template findChild<QComboBox*>(QString::fromUtf8(kind.Box)),
                           QString::fromUtf8(kind.Item));
        TGuiDriver::ProcessEvents();
      }
      QAbstractItemView* rows = list.SelectResultFrame->List;
      const QModelIndex at = RowShowing(*rows->model(), number);
      ASSERT_TRUE(at.isValid()) << number << " is listed";
      rows->scrollTo(at);
      QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::NoModifier, rows->visualRect(at).center());
      script(list);
      TGuiDriver::ProcessEvents();
      if (list.isVisible()) TGuiDriver::CloseByTitleBar(&list);
    });
    Main->Action(command)->trigger();
    EXPECT_TRUE(shown) << command;
  }

  // The word of the first print of a window's showing, which stores the document before it prints.
  void ExpectStoredFirst() { Fakes.Boxes->Expect(IDOK, "Dokument zapisano przed wydrukiem."); }

  // A new invoice printed from its window after "Drukarka..." set the copies, on the service's
  // one printer, which the dialog keeps as the one it shows.
  void PrintANewInvoiceWithTheDialogsCopies(int copies) {
    Service.Queues = {QStringLiteral("Biuro")};
    Service.Default = QStringLiteral("Biuro");
    Setup->Copies = copies;
    WithNewInvoice(QStringLiteral("526-000-12-46"), [&](TRegularInvoiceWnd& w) {
      TGuiDriver::Click(w.BPrinter);
      ExpectStoredFirst();
      TGuiDriver::Click(w.BPrint);
    });
  }

  QPrinter Printer{QPrinter::HighResolution};
  TPrintServiceStandIn Service;
  TCopiesSetup* Setup = nullptr;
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
      // The service's own sentence in brackets after the program's, its full stop not doubled.
      {"the job refused",
       {QStringLiteral("Biuro")},
       "Printer not accepting jobs.",
       "nie przyjęła zadania wydruku na drukarce „Biuro” (Printer not accepting jobs). Nic"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Service.Queues = c.Queues;
    Service.Refusal = c.Refusal;
    Setup->Shown = 0;
    WithNewInvoice(QStringLiteral("526-000-12-46"), [&](TRegularInvoiceWnd& w) {
      // "Tak" opens the printer dialog; after it nothing is printed until the user prints again.
      ExpectStoredFirst();
      Fakes.Boxes->Expect(IDYES, c.Told);
      TGuiDriver::Click(w.BPrint);
      ASSERT_FALSE(Fakes.Boxes->Shown().empty());
      const std::string told = Fakes.Boxes->Shown().back().Text;
      EXPECT_NE(told.find("„Biuro”"), std::string::npos) << told;
      EXPECT_NE(told.find("Drukarka..."), std::string::npos) << told;
      EXPECT_NE(told.find("Nic nie zostało wydrukowane"), std::string::npos) << told;
      EXPECT_EQ(told.find(".. "), std::string::npos) << "no doubled full stop: " << told;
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
    ExpectStoredFirst();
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

// The warning that a print falls back to the default printer lets the user stop it there: Cancel
// prints nothing and tells nothing more, and the next print asks again. Once the service stops,
// the message names the printer the jobs went to.
TEST_F(PrintServiceRoad, TheFallbackWarningsCancelPrintsNothingAndAStoppedServiceNamesThePrinterOfTheJobs) {
  Service.Queues = {QStringLiteral("Magazyn"), QStringLiteral("Kadry"), QStringLiteral("Biuro 2")};
  Service.Default = QStringLiteral("Magazyn");
  WithNewInvoice(QStringLiteral("526-000-12-46"), [&](TRegularInvoiceWnd& w) {
    ExpectStoredFirst();
    Fakes.Boxes->Expect(IDCANCEL, "Drukarki „Biuro” nie ma już w systemie");
    TGuiDriver::Click(w.BPrint);
    EXPECT_EQ(Fakes.Boxes->Shown().size(), 2u) << "nothing more is told";
    ASSERT_FALSE(Fakes.Boxes->Shown().empty());
    EXPECT_NE(Fakes.Boxes->Shown().back().Flags & MB_OKCANCEL, 0u);
    EXPECT_TRUE(Service.Taken.empty()) << "Cancel prints nothing";

    Fakes.Boxes->Expect(IDOK, "Drukarki „Biuro” nie ma już w systemie");
    TGuiDriver::Click(w.BPrint);
    ASSERT_EQ(Service.Taken.size(), 1u);
    EXPECT_EQ(Service.Taken.front().Job.Printer, "Magazyn");

    Service.Queues.clear(); // the print service stopped
    Fakes.Boxes->Expect(IDNO, "drukarki „Magazyn” nie ma w systemie albo usługa drukowania nie działa");
    TGuiDriver::Click(w.BPrint);
  });
  EXPECT_EQ(Service.Taken.size(), 1u);
  EXPECT_TRUE(Fakes.Boxes->Done());
}

TEST_F(PrintServiceRoad, TheDialogsTwoCopiesPrintOneOriginalInOneJobNamedByKindAndNumber) {
  PrintANewInvoiceWithTheDialogsCopies(2);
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

// The copies set in the printer dialog are the copies of the window it was opened for: the next
// invoice, in a window of its own, prints its own copies.
TEST_F(PrintServiceRoad, TheDialogsCopiesEndWithTheWindowTheyWereSetFor) {
  PrintANewInvoiceWithTheDialogsCopies(2);
  Setup->Copies = 0;
  WithNewInvoice(QStringLiteral("526-000-12-46"), [&](TRegularInvoiceWnd& w) {
    ExpectStoredFirst();
    TGuiDriver::Click(w.BPrint);
  });
  ASSERT_EQ(Service.Taken.size(), 2u);
  EXPECT_EQ(Occurrences(Service.Taken[0].Text, "Usługa A"), 4u) << "the dialog's two sets";
  const std::string& next = Service.Taken[1].Text;
  EXPECT_EQ(Occurrences(next, "ORYGINAŁ"), 1u) << next;
  EXPECT_EQ(Occurrences(next, "KOPIA"), 1u) << "the settings' one copy alone: " << next;
  EXPECT_EQ(Occurrences(next, "Usługa A"), 2u) << next;
}

// A transfer form whose payee's account, typed, is no account a bank takes (its check digits
// wrong) is told before it prints, naming the field: "Nie" prints nothing, "Tak" prints it as it
// stands.
TEST_F(PrintServiceRoad, ATransferFormsAccountNoBankTakesIsToldBeforeItPrintsAndPrintsAfterYes) {
  Service.Queues = {QStringLiteral("Biuro")};
  Service.Default = QStringLiteral("Biuro");
  Settings().SellerAccounts() = {"61 1090 1014 0000 0712 1981 2874"};
  Settings().SetSellerDefaultAccount(0);
  Settings().SetRemittanceType(1); // an own transfer: the seller pays from the account above
  const QString wrong = QStringLiteral("61 1090 1014 0000 0712 1981 2875");
  InNewDocument<TRemittanceWnd>("ANewRemittanceForm", [&](TRemittanceWnd& w) {
    ASSERT_TRUE(w.RBOutgoing->isChecked());
    Fakes.Boxes->Expect(IDNO, "„Rachunek odbiorcy”");
    Fakes.Boxes->Expect(IDYES, "„Rachunek odbiorcy”");
    ExpectStoredFirst();
    TDesktopUser user;
    user.Click(w.CBRecipient->lineEdit())
        .TypeIntoFocus(QStringLiteral("Hurtownia Zielińscy"))
        .Click(w.CBRecipientsAccount->lineEdit())
        .Press(Qt::Key_A, Qt::ControlModifier)
        .TypeIntoFocus(wrong)
        .Click(w.EAmount)
        .TypeIntoFocus(QStringLiteral("100"))
        .Click(w.BPrint)
        .Look([&] { EXPECT_TRUE(Service.Taken.empty()) << "\"Nie\" prints nothing"; })
        .Click(w.BPrint);
    EXPECT_EQ(user.Play(), std::vector<std::string>{});
    EXPECT_TRUE(Fakes.Boxes->Done());
    ASSERT_EQ(Fakes.Boxes->Shown().size(), 3u);
    const std::string told = Fakes.Boxes->Shown()[1].Text;
    EXPECT_NE(told.find(wrong.toStdString()), std::string::npos) << told;
    ASSERT_EQ(Service.Taken.size(), 1u) << "\"Tak\" prints the form";
    EXPECT_EQ(w.CBRecipientsAccount->Text(), wrong.toStdString()) << "kept as it was typed";
  });
}

TEST_F(PrintServiceRoad, ASavedInvoicesQuestionedNipIsAskedWhenSavedNotAtEveryPrint) {
  Service.Queues = {QStringLiteral("Biuro")};
  WithNewInvoice(QStringLiteral("123-456-78-90"), [&](TRegularInvoiceWnd& w) {
    // The first print saves the typed buyer: asked then; the saved invoice prints without asking.
    Fakes.Boxes->Expect(IDYES, "NIP nabywcy wydaje się być nieprawidłowy");
    ExpectStoredFirst();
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
      // Unchanged since it was stored: printed without a store or a word.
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

// The printer dialog's copies count the same way from the invoice's window and from the list's
// "Drukuj dokumenty": the whole document as many times, the sets after the first as copies.
TEST_F(PrintServiceRoad, TheWindowAndTheListsBatchPrintCountTheDialogsCopiesAlike) {
  PrintANewInvoiceWithTheDialogsCopies(2);
  ASSERT_EQ(Service.Taken.size(), 1u);
  bool dialogShown = false;
  PrintOriginalsFromTheList(
      [&] {
        // "Drukuj dokumenty...": its "Drukarka..." sets the copies, "Drukuj" prints.
        Driver.ExpectModal<TPrintDocsWnd>([&](TPrintDocsWnd& dialog) {
          dialogShown = true;
          TGuiDriver::Click(dialog.BPrinter);
          TGuiDriver::Click(dialog.BPrint);
        });
      },
      /*documents=*/true);
  EXPECT_TRUE(dialogShown);
  ASSERT_EQ(Service.Taken.size(), 2u);
  const std::string& window = Service.Taken[0].Text;
  const std::string& list = Service.Taken[1].Text;
  EXPECT_EQ(Occurrences(window, "\f"), 4u) << window;
  EXPECT_EQ(Occurrences(list, "\f"), Occurrences(window, "\f")) << list;
  EXPECT_EQ(Occurrences(list, "ORYGINAŁ"), 1u) << list;
  EXPECT_EQ(Occurrences(list, "KOPIA"), Occurrences(window, "KOPIA")) << list;
}

// Ctrl+A and a marking print to a printer that is gone: the question comes once, and its "Anuluj"
// ends the run with nothing printed and nothing told as failed; the end names the documents not
// printed. Printed after "OK", the rows the user marked are still marked, in the list and as the
// view shows them.
TEST_F(PrintServiceRoad, OneCancelEndsTheListsRunOfThreeAndTheMarkedRowsStayMarked) {
  Service.Queues = {QStringLiteral("Magazyn")};
  Service.Default = QStringLiteral("Magazyn");
  for (int i = 0; i < 3; ++i)
    WithNewInvoice(QStringLiteral("526-000-12-46"), [&](TRegularInvoiceWnd& w) { TGuiDriver::Click(w.BSave); });
  ASSERT_TRUE(Service.Taken.empty());
  const std::size_t before = Fakes.Boxes->Shown().size();
  Fakes.Boxes->Expect(IDCANCEL, "Drukarki „Biuro” nie ma już w systemie");
  Fakes.Boxes->Expect(IDOK, "Drukowanie dokumentów przerwano; nie wydrukowano (ani nie zapisano do pliku): FV/1/");
  int selected = 0, shown = 0;
  bool active = false; // the list's window active and its rows focused: the marks drawn as marks
  const auto markAll = [&](TInvoicesListWnd& list) {
    TGuiDriver::Key(list.SelectResultFrame->List, Qt::Key_A, Qt::ControlModifier);
    TGuiDriver::ProcessEvents();
  };
  const auto readMarks = [&](TInvoicesListWnd& list) {
    TGuiDriver::ProcessEvents();
    selected = list.SelectResultFrame->GetSelectedCount();
    active = list.isActiveWindow() && list.SelectResultFrame->List->hasFocus();
    shown = static_cast<int>(list.SelectResultFrame->List->selectionModel()->selectedRows().size());
  };
  InInvoicesList([&](TInvoicesListWnd& list) {
    markAll(list);
    list.PrintDocumentActions[0]->trigger(); // "Oryginał"
    readMarks(list);
  });
  EXPECT_EQ(Fakes.Boxes->Shown().size(), before + 2) << "asked once, and nothing told as failed";
  EXPECT_NE(Fakes.Boxes->Shown().back().Text.find("FV/3/"), std::string::npos) << Fakes.Boxes->Shown().back().Text;
  EXPECT_TRUE(Service.Taken.empty());
  EXPECT_EQ(selected, 3);
  EXPECT_EQ(shown, 3);
  EXPECT_TRUE(active);

  Fakes.Boxes->Expect(IDOK, "Drukarki „Biuro” nie ma już w systemie");
  InInvoicesList([&](TInvoicesListWnd& list) {
    markAll(list);
    list.PrintDocumentActions[0]->trigger();
    readMarks(list);
  });
  EXPECT_EQ(Service.Taken.size(), 3u);
  EXPECT_EQ(selected, 3) << "the marks the sums count";
  EXPECT_EQ(shown, 3) << "and the marks the view shows";
  EXPECT_TRUE(active) << "in the active window, where the keys reach them";
  EXPECT_TRUE(Fakes.Boxes->Done());
}

// The documents of every other kind the program prints, stored as a company that has them.
class PrintServiceRoadOfEveryKind : public PrintServiceRoad {
protected:
  void SetUp() override {
    PrintServiceRoad::SetUp();
    if (HasFatalFailure()) return;
    const tvx::queries::testing::TTestCompany company = tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    // The loose cash slip and transfer form with the parties (and the form with the accounts)
    // they need to print.
    Qmdataspace::TPaymentReceipt slip;
    Qmdataspace::TRemittanceForm form;
    for (Qmdataspace::TPaymentDocument* document :
         std::initializer_list<Qmdataspace::TPaymentDocument*>{&slip, &form}) {
      document->SetId(document == &slip ? company.LooseCashSlip : company.LooseTransferForm);
      LoadObject(*document);
      document->SetRemitter("Hurtownia Zielińscy, ul. Piotrkowska 100, 90-004 Łódź");
      document->SetRecipient("Pracownia Kowalski, ul. Długa 5, 00-950 Warszawa");
      TSmartColsRange parties;
      parties.Include(PAYMENTDOCUMENTDATA_REMITTER);
      parties.Include(PAYMENTDOCUMENTDATA_RECIPIENT);
      document->PaymentData()->SetChangedColumns(parties);
      UpdateObject(*document->PaymentData());
    }
    form.SetRemittersAccount("61 1090 1014 0000 0712 1981 2874");
    form.SetRecipientsAccount("27 1140 2004 0000 3002 0135 5387");
    TSmartColsRange accounts;
    accounts.Include(REMITTANCEFORMDATA_REMITTERS_ACCOUNT);
    accounts.Include(REMITTANCEFORMDATA_RECIPIENTS_ACCOUNT);
    form.FormData()->SetChangedColumns(accounts);
    UpdateObject(*form.FormData());
    Service.Queues = {QStringLiteral("Biuro")};
    Service.Default = QStringLiteral("Biuro");
  }
  // The job the service took last.
  const TPrintServiceStandIn::TTaken& LastJob() const { return Service.Taken.back(); }
  // The payment documents' list of the month of the company's loose slip and form, opened on
  // 28 February, with the row of the number printed ("Drukuj dokumenty").
  void InSlipsOfFebruary(const std::string& number, const char* kind) {
    Fakes.Clock->Set(QDateTime(QDate(2024, 2, 28), QTime(10, 0)));
    InListAtRow<TSlipsListWnd>("ASlipList", number, [](TSlipsListWnd& l) { l.APrintDocs->trigger(); },
                               {"CBDocumentType", kind});
    Fakes.Clock->Set(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
  }
};

// The pages of a job: pdftotext ends each with a form feed.
std::size_t Pages(const std::string& text) { return Occurrences(text, "\f"); }

TEST_F(PrintServiceRoadOfEveryKind, AGoodsNoteAndAnAccountingNoteInTheirWindowsPrintTheDialogsCopiesAsCopies) {
  Setup->Copies = 2;
  struct TCase {
    const char* Kind;
    std::function<void()> Print; // the document opened from its list, "Drukarka..." and "Drukuj"
    std::string Title;
    std::size_t Copies; // after the one original
  };
  const auto inWindow = [this](auto* window) {
    using TWindow = std::remove_pointer_t<decltype(window)>;
    return [this](auto& list) {
      bool opened = false;
      Driver.ExpectModal<TWindow>([&](TWindow& w) {
        opened = true;
        TGuiDriver::Click(w.BPrinter);
        ExpectStoredFirst();
        TGuiDriver::Click(w.BPrint);
        TGuiDriver::Click(w.BCancel);
      });
      TGuiDriver::Key(list.SelectResultFrame->List, Qt::Key_Return);
      EXPECT_TRUE(opened);
    };
  };
  const TCase cases[] = {
      {"a goods dispatched note",
       [&] {
         // The test company's buyer has a tax id of no valid form: the print asks, as the save does.
         Fakes.Boxes->Expect(IDYES, "NIP odbiorcy wydaje się niepoprawny");
         InListAtRow<TInventoryDocumentsListWnd>("AInventoryDocumentsList", "WZ/1/03/2024",
                                                 inWindow(static_cast<TGoodsDispatchedNoteWnd*>(nullptr)));
       },
       // The original and its copy the settings ask for, and the set again as copies.
       "Wydanie zewnętrzne WZ/1/03/2024", 3},
      {"an accounting note",
       [&] {
         Fakes.Boxes->Expect(IDYES, "NIP adresata wydaje się niepoprawny");
         InListAtRow<TAccountingNotesListWnd>("AAccountingNotesList", "NK-K/1/2024",
                                              inWindow(static_cast<TAccountingNoteWnd*>(nullptr)));
       },
       // The note's window asks for the original: the dialog's second one is a copy.
       "Nota księgowa NK-K/1/2024", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Service.Taken.clear();
    c.Print();
    ASSERT_EQ(Service.Taken.size(), 1u) << "one job, of one copy";
    const TPrintServiceStandIn::TTaken& job = LastJob();
    EXPECT_EQ(job.Job.Title, c.Title);
    EXPECT_EQ(Occurrences(job.Text, "ORYGINAŁ"), 1u) << job.Text;
    EXPECT_EQ(Occurrences(job.Text, "KOPIA"), c.Copies) << job.Text;
    EXPECT_EQ(Pages(job.Text), 1 + c.Copies);
  }
}

TEST_F(PrintServiceRoadOfEveryKind, EveryListsBatchPrintMakesTheDialogsCopiesAsCopiesInOneJobNamedByKindAndNumber) {
  Printer.setCopyCount(2); // as the printer dialog leaves it
  struct TCase {
    const char* Kind;
    std::function<void()> Print; // the document's row selected in its list, and its print
    std::string Title;
    std::size_t Originals, Copies, Pages;
  };
  const TCase cases[] = {
      // "Oryginał": the original, and the dialog's second one as a copy.
      {"a goods dispatched note",
       [&] {
         InListAtRow<TInventoryDocumentsListWnd>("AInventoryDocumentsList", "WZ/2/03/2024",
                                                 [](TInventoryDocumentsListWnd& l) { l.APrintOrg->trigger(); });
       },
       "Wydanie zewnętrzne WZ/2/03/2024", 1, 1, 2},
      {"an accounting note",
       [&] {
         InListAtRow<TAccountingNotesListWnd>("AAccountingNotesList", "NK-K/1/2024",
                                              [](TAccountingNotesListWnd& l) { l.APrintOriginal->trigger(); });
       },
       "Nota księgowa NK-K/1/2024", 1, 1, 2},
      // Documents that mark no original go out whole as many times as the dialog says: the daily
      // report of the invoices list too, whose one page carries no marking.
      {"a daily report",
       [&] {
         InListAtRow<TInvoicesListWnd>("AInvoiceList", "RD/1/2024",
                                       [](TInvoicesListWnd& l) { l.PrintDocumentActions[0]->trigger(); },
                                       {"CBInvoiceType", "Zestawienia dzienne"});
       },
       "Dzienne zestawienie sprzedaży RD/1/2024", 0, 0, 2},
      {"a payment demand",
       [&] {
         InListAtRow<TRemindersListWnd>("AReminders", "WZA/1/2024",
                                        [](TRemindersListWnd& l) { l.APrintDocs->trigger(); });
       },
       "Wezwanie do zapłaty WZA/1/2024", 0, 0, 2},
      {"an interest note",
       [&] {
         InListAtRow<TInterestNotesListWnd>("AInterestNotes", "NO/1/2024",
                                            [](TInterestNotesListWnd& l) { l.APrintDocs->trigger(); });
       },
       "Nota odsetkowa NO/1/2024", 0, 0, 2},
      {"a transfer form", [&] { InSlipsOfFebruary("PP/1/2024", "Przelewy"); }, "Polecenie przelewu PP/1/2024", 0, 0, 2},
      // The cash slip's sheet holds its original and its copy; the second sheet two copies.
      {"a cash slip", [&] { InSlipsOfFebruary("KP/1/2024", "KP"); }, "Dowód wpłaty KP/1/2024", 1, 3, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Service.Taken.clear();
    c.Print();
    ASSERT_EQ(Service.Taken.size(), 1u) << "one job, of one copy";
    const TPrintServiceStandIn::TTaken& job = LastJob();
    EXPECT_EQ(job.Job.Title, c.Title);
    EXPECT_EQ(Occurrences(job.Text, "ORYGINAŁ"), c.Originals) << job.Text;
    EXPECT_EQ(Occurrences(job.Text, "KOPIA"), c.Copies) << job.Text;
    EXPECT_EQ(Pages(job.Text), c.Pages) << job.Text;
  }
}

TEST_F(PrintServiceRoadOfEveryKind, EveryListsBatchPrintNamesThePrinterThatTookNoJobAndOffersTheDialog) {
  Service.Refusal = "Printer not accepting jobs";
  struct TCase {
    const char* Kind;
    std::function<void()> Print;
    const char* Failed; // the number the run's warning names after, if it names them
  };
  const TCase cases[] = {
      {"goods notes",
       [&] {
         InListAtRow<TInventoryDocumentsListWnd>("AInventoryDocumentsList", "WZ/2/03/2024",
                                                 [](TInventoryDocumentsListWnd& l) { l.APrintOrg->trigger(); });
       },
       "WZ/2/03/2024"},
      {"accounting notes",
       [&] {
         InListAtRow<TAccountingNotesListWnd>("AAccountingNotesList", "NK-K/1/2024",
                                              [](TAccountingNotesListWnd& l) { l.APrintOriginal->trigger(); });
       },
       nullptr},
      {"reminders",
       [&] {
         InListAtRow<TRemindersListWnd>("AReminders", "WZA/1/2024",
                                        [](TRemindersListWnd& l) { l.APrintDocs->trigger(); });
       },
       nullptr},
      {"interest notes",
       [&] {
         InListAtRow<TInterestNotesListWnd>("AInterestNotes", "NO/1/2024",
                                            [](TInterestNotesListWnd& l) { l.APrintDocs->trigger(); });
       },
       nullptr},
      {"payment documents", [&] { InSlipsOfFebruary("KP/1/2024", "KP"); }, "KP/1/2024"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Kind);
    Setup->Shown = 0;
    const std::size_t before = Fakes.Boxes->Shown().size();
    Fakes.Boxes->Expect(IDYES, "nie przyjęła zadania wydruku na drukarce „Biuro”");
    if (c.Failed) Fakes.Boxes->Expect(IDOK, c.Failed);
    c.Print();
    ASSERT_GT(Fakes.Boxes->Shown().size(), before);
    const std::string told = Fakes.Boxes->Shown()[before].Text;
    EXPECT_NE(told.find("Drukarka..."), std::string::npos) << told;
    EXPECT_EQ(Setup->Shown, 1) << "the printer dialog is offered";
    EXPECT_TRUE(Fakes.Boxes->Done());
    EXPECT_TRUE(Service.Taken.empty());
    Settings().SetPrinterName("Biuro");
  }
}

} // namespace
