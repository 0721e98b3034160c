// The main road of a VAT invoice through the whole program: the main window over a fresh company
// opens the invoices list, a new VAT invoice is typed into its window by control names and saved,
// the list shows and reopens it, it prints to a PDF-file printer and saves as a plain (image)
// PDF, and after the program is closed and started again the list still holds it. The list opens
// its rows in the program's own document windows. Screenshots of the windows on the way. The data
// exchange command imports a new customer, exports the customers to a file shown in the desktop's
// program, and the next start still holds the new one.
#include "app/fixture/startup_fixture.h"
#include "core/basics/testing/run_tool.h"
#include "core/basics/whole_file.h"
#include "core/data/document_kinds.h"
#include "core/storage/db_storage.h"
#include "features/csv/windows/csv_wnd.h"
#include "features/documents/windows/document_factory.h"
#include "features/invoices/rules/grid_columns.h"
#include "features/invoices/windows/items/discount_wnd.h"
#include "features/invoices/windows/items/products_grid_frame.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"
#include "features/invoices/windows/list/invoice_type_frame.h"
#include "features/invoices/windows/list/invoices_list_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/message_boxes.h"
#include "ui/lists/base/result_frame.h"
#include "ui/print/pipeline/print_pipeline.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace tvx::kit::testing;
using namespace tvx::factory;
using tvx::grid::ckDiscount;
using tvx::grid::ckName;
using tvx::grid::ckNetPrice;
using tvx::grid::ckQuantity;
using tvx::grid::ckRate;
using tvx::grid::TColumnKind;

namespace {

// Whether a line of the text holds the parts in this order.
bool HasLineWith(const std::string& text, const std::vector<std::string>& parts) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::size_t at = 0;
    bool all = true;
    for (const std::string& part : parts) {
      at = line.find(part, at);
      if (at == std::string::npos) {
        all = false;
        break;
      }
      at += part.size();
    }
    if (all) return true;
  }
  return false;
}

constexpr const char* kBuyer = "Hurtownia Zielińscy";

class MainRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  // The program as its run starts it, up to the message loop, when the test says; each start offers
  // one hint.
  MainRoad() {
    Program.Company = [](TMySettings& s) {
      s.SetSeqNoMode(2);
      s.SetSellerName("Pracownia Kowalski");
      s.SetSellerNIP("525-000-00-01");
      s.SetSellerAddress("ul. Długa 5\r\n00-950 Warszawa");
      s.SetGridNavigationHint(false); // read on an earlier day
    };
    Program.InSetUp = false;
    Program.Shown = true;
    Program.HintsAsInANewCompany = false;
  }
  void SetUp() override {
    ProgramRoadFixture::SetUp();
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setOutputFileName(QString::fromStdString(PrintedPdf()));
    tvx::Ports().Provide<QPrinter*>(kCurrentPrinterPort, &Printer);
  }
  void TearDown() override {
    Stop();
    tvx::Ports().Withdraw(kCurrentPrinterPort);
    ProgramRoadFixture::TearDown();
  }
  // The list's script while the invoices command keeps it open.
  void WithInvoicesList(const std::function<void(TInvoicesListWnd&)>& script) {
    bool shown = false;
    Driver.ExpectModal<TInvoicesListWnd>([&](TInvoicesListWnd& list) {
      shown = true;
      script(list);
      TGuiDriver::CloseByTitleBar(&list);
    });
    Main->Action("AInvoiceList")->trigger();
    EXPECT_TRUE(shown);
  }

  static int Column(TRegularInvoiceWnd& w, TColumnKind kind) {
    return w.ProductsGridFrame->Grid().Columns().Indexes.Of(kind);
  }
  static std::string Cell(TRegularInvoiceWnd& w, int row, TColumnKind kind) {
    QAbstractItemModel* model = w.ProductsGridFrame->List->model();
    return model->data(model->index(row, Column(w, kind))).toString().toStdString();
  }
  // Types into a cell of the grid, naming the cell when it cannot be edited.
  static void EditCell(TRegularInvoiceWnd& w, int row, TColumnKind kind, const QString& text) {
    try {
      TGuiDriver::EditCell(w.ProductsGridFrame->List, row, Column(w, kind), text);
    } catch (const EDriverError& e) {
      ADD_FAILURE() << "row " << row << ", column kind " << int(kind) << ": " << e.what();
    }
  }
  // The texts a list row shows, in column order.
  static std::vector<std::string> RowTexts(QTableView* view, int row) {
    std::vector<std::string> texts;
    for (int column = 0; column < view->model()->columnCount(); ++column)
      texts.push_back(view->model()->data(view->model()->index(row, column)).toString().toStdString());
    return texts;
  }
  static std::vector<std::string> SelectedRowTexts(TInvoicesListWnd& list) {
    QTableView* view = list.SelectResultFrame->List;
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    if (rows.size() != 1) return {};
    return RowTexts(view, rows.front().row());
  }
  // The popup menu's item of this caption, triggered.
  static void ChooseFromMenu(QMenu* menu, const QString& caption) {
    for (QAction* action : menu->actions())
      if (action->text() == caption) {
        action->trigger();
        TGuiDriver::ProcessEvents();
        menu->hide();
        return;
      }
    ADD_FAILURE() << "no menu item " << caption.toStdString();
  }
  // The two lines of the road typed into the grid, with the per-line discount chosen first.
  void TypeTheLines(TRegularInvoiceWnd& w) {
    Driver.ExpectModal<TDiscountWnd>([](TDiscountWnd& discounts) {
      EXPECT_TRUE(TGuiDriver::Click(discounts.RBProducts));
      EXPECT_TRUE(TGuiDriver::Click(discounts.RBIndividualProducts));
      EXPECT_TRUE(TGuiDriver::Click(discounts.BOK));
    });
    TGuiDriver::Click(w.ProductsGridFrame->BDiscounts);
    // The offscreen platform has no window manager to give the window back its activation.
    w.activateWindow();
    TGuiDriver::ProcessEvents();
    ASSERT_GE(Column(w, ckDiscount), 0) << "the per-line discount shows its column";
    QTableView* grid = w.ProductsGridFrame->List;
    EditCell(w, 0, ckName, QStringLiteral("Usługa A"));
    EditCell(w, 0, ckQuantity, QStringLiteral("2"));
    EditCell(w, 0, ckNetPrice, QStringLiteral("100"));
    EditCell(w, 0, ckRate, QStringLiteral("23"));
    EXPECT_TRUE(TGuiDriver::Click(w.ProductsGridFrame->BAddEmpty));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EditCell(w, 1, ckName, QStringLiteral("Towar B"));
    EditCell(w, 1, ckQuantity, QStringLiteral("3"));
    EditCell(w, 1, ckNetPrice, QStringLiteral("50"));
    EditCell(w, 1, ckRate, QStringLiteral("8"));
    EditCell(w, 1, ckDiscount, QStringLiteral("10"));
  }
  // The window shows the road's invoice: its number, buyer, lines and totals.
  void ExpectTheInvoice(TRegularInvoiceWnd& w, const std::string& number) {
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo")), number);
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/EName")), kBuyer);
    EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&w, "PurchaserFrame/ENIP")), "526-000-12-46");
    ASSERT_EQ(w.ProductsGridFrame->List->model()->rowCount(), 2);
    EXPECT_EQ(Cell(w, 0, ckName), "Usługa A");
    EXPECT_EQ(Cell(w, 1, ckName), "Towar B");
    EXPECT_EQ(Cell(w, 1, ckDiscount), "10");
    const std::string summary = TGuiDriver::Text(w.ProductsGridFrame->LSummary);
    for (const char* total : {"335,00", "56,80", "391,80"})
      EXPECT_NE(summary.find(total), std::string::npos) << total << " in " << summary;
  }

  std::string PrintedPdf() const { return Root + "/printed.pdf"; }
  std::string PlainPdf() const { return Root + "/plain.pdf"; }

  QPrinter Printer{QPrinter::HighResolution};
};

TEST_F(MainRoad, ANewVatInvoiceIsSavedListedReopenedPrintedSavedAsPdfAndKeptAfterARestart) {
  Start();
  std::string number;

  WithInvoicesList([&](TInvoicesListWnd& list) {
    EXPECT_EQ(list.SelectResultFrame->GetVisibleRowCount(), 0);

    // A new VAT invoice from the list's New menu, typed in and saved.
    Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
      number = TGuiDriver::Text(TGuiDriver::Find(&w, "SerialNoFrame/ESerialNo"));
      TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/EName"), QString::fromUtf8(kBuyer));
      TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/MAddress"),
                       QStringLiteral("ul. Piotrkowska 100\n90-004 Łódź"));
      TGuiDriver::Type(TGuiDriver::Find(&w, "PurchaserFrame/ENIP"), QStringLiteral("526-000-12-46"));
      TypeTheLines(w);
      ExpectTheInvoice(w, number);
      TGuiDriver::SaveScreenshot(&w, "main_road_invoice_wnd.png");
      TGuiDriver::Click(w.BSave);
    });
    TGuiDriver::Click(list.BNew);
    ChooseFromMenu(list.PopupNew, QStringLiteral("F-ra VAT"));
    ASSERT_FALSE(number.empty()) << "automatic numbering gives the new invoice its number";

    // The list shows the stored invoice, selected.
    ASSERT_EQ(list.SelectResultFrame->GetVisibleRowCount(), 1);
    const std::vector<std::string> row = SelectedRowTexts(list);
    for (const std::string& text :
         {number, std::string(kBuyer), std::string("335,00"), std::string("56,80"), std::string("391,80")})
      EXPECT_NE(std::find(row.begin(), row.end(), text), row.end()) << text << " in the selected row";
    TGuiDriver::SaveScreenshot(&list, "main_road_invoices_list.png");

    // Enter opens it again alike; it prints to the PDF-file printer and saves as a plain PDF.
    Driver.ExpectModal<TRegularInvoiceWnd>([&](TRegularInvoiceWnd& w) {
      ExpectTheInvoice(w, number);
      TGuiDriver::SaveScreenshot(&w, "main_road_reopened_invoice_wnd.png");
      // Nobody changed it since it was stored: the print and the PDF store nothing and say nothing.
      const std::size_t boxes = Fakes.Boxes->Shown().size();
      TGuiDriver::Click(w.BPrint);
      EXPECT_EQ(Fakes.Boxes->Shown().size(), boxes);
      Fakes.Dialogs->Expect(PlainPdf());
      TGuiDriver::Click(w.BPDF);
      ChooseFromMenu(w.PdfMenu, QStringLiteral("Zapisz jako PDF (zwykły)..."));
      TGuiDriver::Click(w.BCancel);
    });
    TGuiDriver::Key(list.SelectResultFrame->List, Qt::Key_Return);
    EXPECT_EQ(list.SelectResultFrame->GetVisibleRowCount(), 1);
  });

  const std::string printed = RunTool("pdftotext -layout '" + PrintedPdf() + "' -");
  for (const std::string& text : {number, std::string("Pracownia Kowalski"), std::string(kBuyer),
                                  std::string("Usługa A"), std::string("Towar B")})
    EXPECT_NE(printed.find(text), std::string::npos) << text << " in\n" << printed;
  // The rate rows and the totals: net, VAT and gross in this order on one line each.
  const std::vector<std::vector<std::string>> amounts = {
      {"200,00", "46,00", "246,00"}, {"135,00", "10,80", "145,80"}, {"335,00", "56,80", "391,80"}};
  for (const std::vector<std::string>& row : amounts)
    EXPECT_TRUE(HasLineWith(printed, row)) << row.front() << " in\n" << printed;
  EXPECT_NE(printed.find("trzysta dziewięćdziesiąt jeden złotych 80/100"), std::string::npos) << printed;

  // The plain PDF holds its pages as images, one a page.
  const std::string images = RunTool("pdfimages -list '" + PlainPdf() + "' 2>&1");
  const std::string info = RunTool("pdfinfo '" + PlainPdf() + "' 2>&1");
  const std::size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  std::vector<int> imagePages;
  std::istringstream rows(images);
  for (std::string line; std::getline(rows, line);) {
    std::istringstream fields(line);
    std::string page, number, type;
    if (fields >> page >> number >> type && type == "image") imagePages.push_back(std::stoi(page));
  }
  const int pageCount = std::stoi(info.substr(pages + 6));
  ASSERT_GE(pageCount, 1);
  ASSERT_EQ(static_cast<int>(imagePages.size()), pageCount) << images;
  for (int page = 1; page <= pageCount; ++page) EXPECT_EQ(imagePages[page - 1], page) << images;
  EXPECT_TRUE(RunTool("pdftotext '" + PlainPdf() + "' -").find(number) == std::string::npos)
      << "an image page carries no text";

  // Closed and started again, the program lists the invoice.
  Stop();
  Restart();
  Start();
  WithInvoicesList([&](TInvoicesListWnd& list) {
    ASSERT_EQ(list.SelectResultFrame->GetVisibleRowCount(), 1);
    const std::vector<std::string> row = RowTexts(list.SelectResultFrame->List, 0);
    EXPECT_NE(std::find(row.begin(), row.end(), number), row.end());
    EXPECT_NE(std::find(row.begin(), row.end(), "391,80"), row.end());
  });
}

TEST_F(MainRoad, TheDataExchangeImportsANewCustomerExportsItToAShownFileAndKeepsItAfterARestart) {
  Start();
  const uint32_t before = Dbstorage::DBStorage().Count(otCustomer);
  const std::string imported = Root + "/nowi.csv";
  const std::string exported = Root + "/kontrahenci.csv";
  WriteWholeFile(imported, "Nowa Firma Łąka,5260001246\r\n", 0600);

  bool shown = false;
  Driver.ExpectModal<TCsvWndEx>([&](TCsvWndEx& w) {
    shown = true;
    EXPECT_EQ(w.windowHandle()->transientParent(), Main->windowHandle()) << "the window shows over the main window";
    const auto find = [&w](const char* name) { return TGuiDriver::Find(&w, name); };
    const auto execute = [&] { TGuiDriver::Click(qobject_cast<QPushButton*>(find("BExecute"))); };
    TGuiDriver::Choose(qobject_cast<QComboBox*>(find("CBDatabase")), QStringLiteral("Kontrahenci"));

    // The new customer's name and NIP, without a heading row, added to the dictionary.
    TGuiDriver::Choose(qobject_cast<QComboBox*>(find("CBOperationType")), QStringLiteral("import"));
    TGuiDriver::Choose(qobject_cast<QComboBox*>(find("CBImportMode")), QStringLiteral("dodaj nowe"));
    qobject_cast<QCheckBox*>(find("CBHeadingRow"))->setChecked(false);
    auto* columns = qobject_cast<QListWidget*>(find("ColumnsList"));
    for (int i = 0; i < columns->count(); ++i) {
      const unsigned id = columns->item(i)->data(Qt::UserRole).toUInt();
      columns->item(i)->setCheckState(id == CUSTOMER_NAME || id == CUSTOMER_NIP ? Qt::Checked : Qt::Unchecked);
    }
    qobject_cast<QLineEdit*>(find("EFile"))->setText(QString::fromStdString(imported));
    Fakes.Boxes->Expect(IDYES);
    Fakes.Boxes->Expect(IDOK, "1");
    execute();

    // Exported with the shown-file box ticked: the written file goes to the desktop's program.
    TGuiDriver::Choose(qobject_cast<QComboBox*>(find("CBOperationType")), QStringLiteral("eksport"));
    qobject_cast<QCheckBox*>(find("CBHeadingRow"))->setChecked(true);
    qobject_cast<QLineEdit*>(find("EFile"))->setText(QString::fromStdString(exported));
    qobject_cast<QCheckBox*>(find("CBShowFile"))->setChecked(true);
    TGuiDriver::SaveScreenshot(&w, "main_road_csv_wnd.png");
    execute();
    EXPECT_EQ(Fakes.Shell->Opened, (std::vector<std::string>{exported})) << "the written file is shown";
    TGuiDriver::CloseByTitleBar(&w);
  });
  Main->Action("AExchange")->trigger();
  ASSERT_TRUE(shown);

  EXPECT_EQ(Dbstorage::DBStorage().Count(otCustomer), before + 1);
  const std::string csv = ReadWholeFile(exported);
  EXPECT_TRUE(HasLineWith(csv, {"Nowa Firma Łąka", "5260001246"})) << csv;

  // Closed and started again, the program still holds the imported customer.
  Stop();
  Restart();
  Start();
  EXPECT_EQ(Dbstorage::DBStorage().Count(otCustomer), before + 1);
}

} // namespace
