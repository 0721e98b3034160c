// The item grid frame on the offscreen platform: its model under Qt's model tester and its keys.
#include "docs/invoices/products_grid_frame.h"

#include "base/locale_conv.h"
#include "data/crt_invoice.h"
#include "data/document_kinds.h"
#include "data/regular_invoice.h"
#include "docs/invoices/discount_wnd.h"
#include "docs/invoices/products_grid_model.h"
#include "docs/invoices/small_invoice_dialogs.h"
#include "gui/kit/form_builder.h"
#include "gui/kit/testing/gui_driver.h"
#include "gui/kit/testing/language_fixture.h"
#include "gui/kit/testing/scripted_prompter.h"
#include "gui/kit/window_catalog.h"
#include "network/object_services.h"
#include "network/testing/business_server_test.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tvx::grid;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace Qmdataspace;

namespace {

// A window holding nothing but the grid, as the document windows embed it.
class TGridTestWnd : public TBaseForm {
  Q_OBJECT

public:
  TGridTestWnd() {
    SetFormDesign(this, "GridTestWnd", QStringLiteral("Pozycje"));
    Frame = new TProductsGridFrame(this);
    // Every currency id gets the same signs, so the grid's texts do not depend on stored
    // currencies.
    Frame->Grid().FCurrencies = [](uint32_t) { return TCurrencySigns{"zł", "PLN"}; };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame);
    SetClientSize(760, 320);
  }
  TProductsGridFrame* Frame;
};

class GridFrame : public networktest::TBusinessServerTest {
protected:
  void SetUp() override {
    TBusinessServerTest::SetUp();
    Network::InstallObjectServices();
    EnsureApplication();
    SetRegionalSettings(TRegionalSettings{});
    // The catalog outlives a single test, so it is emptied before the dialogs are registered
    // afresh.
    ResetWindowCatalog();
    RegisterInvoiceDialogs();
    // Kind and calculation mode are set before a test hands the records to the grid.
    Invoice.Data()->DocumentType.SetValue(dkVatInvoice);
    Invoice.InvoiceData()->CalcMode.SetValue(icmFromNet);
  }
  void TearDown() override {
    // The windows go first, while the catalog still knows them and the server of the base class is
    // still up.
    DestroyCatalogWindows();
    ResetWindowCatalog();
    // The hint is static and may hold a lambda that refers to a test's local counter; left in
    // place, it would dangle after the test.
    TProductsGridFrame::SetNavigationHint({});
    TBusinessServerTest::TearDown();
  }
  // Captures Qt's warnings (the model tester's reports).
  struct TWarnings {
    // The handler is process-wide, so the previous one is kept and put back by the destructor.
    TWarnings() { Previous = qInstallMessageHandler(&TWarnings::Handler); }
    ~TWarnings() { qInstallMessageHandler(Previous); }
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& text) {
      // Debug and info messages are dropped; warnings and anything graver are kept.
      if (type != QtDebugMsg && type != QtInfoMsg) Messages().push_back(text.toStdString());
    }
    // Static because Qt takes a plain function pointer, which cannot carry an object. The list
    // therefore survives the struct, and a test must clear it before use.
    static std::vector<std::string>& Messages() {
      static std::vector<std::string> messages;
      return messages;
    }
    QtMessageHandler Previous;
  };
  // Looks the place up by kind on each call, so the tests do not rely on a fixed column order.
  int Column(TProductsGridFrame& frame, TColumnKind kind) { return frame.Grid().Columns().Indexes.Of(kind); }

  TActiveLanguage Polish{kGuiPolishPart1};
  TRegularInvoice Invoice;
};

TEST_F(GridFrame, ModelTesterStaysSilentThroughAScriptedSession) {
  TWarnings warnings;
  TWarnings::Messages().clear();
  TGridTestWnd window;
  TProductsGridFrame& frame = *window.Frame;
  // Created after the handler is installed, so that reports from its first check are caught too.
  // In Warning mode a broken model rule becomes a message and does not stop the test.
  QAbstractItemModelTester tester(frame.List->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
  TProductsGrid& grid = frame.Grid();
  frame.SetObjectList(Invoice.Records());
  frame.Reload();
  for (int i = 0; i < 3; ++i) grid.NewObject();
  grid.SetCellText(0, Column(frame, ckNetPrice), "10");
  grid.SetCellText(1, Column(frame, ckQuantity), "3");
  grid.SetSelection(1, 2);
  grid.DeleteSelected();
  grid.SetSelection(0, 2);
  grid.MoveSelectedDown();
  grid.Sort();
  // The document is changed directly, not through the grid, so the reload has to bring the model
  // in line with it.
  Invoice.InvoiceData()->DiscountType.SetValue(3);
  frame.Reload();

  // A document of another class goes into the same frame, so the tester watches the same model
  // change over to correcting lines.
  TCrtInvoice crt;
  frame.SetObjectList(crt.Records());
  frame.Reload();
  grid.NewObject();
  grid.NewObject();
  grid.SetCellText(1, Column(frame, ckQuantity), "2");
  grid.SetSelection(1, 0);
  grid.MoveSelectedDown();
  grid.SetSelection(2, 0);
  grid.DeleteSelected();
  // The correcting invoice is declared after the window and is destroyed before it, so the frame
  // must let go of its records here.
  frame.SetObjectList(nullptr);
  // The streamed text is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(TWarnings::Messages().empty()) << TWarnings::Messages().front();
}

TEST_F(GridFrame, EscStaysInTheTableAndCtrlTabLeavesIt) {
  TGuiDriver driver;
  TGridTestWnd window;
  int hints = 0;
  // The "shown" mark is static as well; an earlier test could have used the hint up.
  TProductsGridFrame::ResetNavigationHintShown();
  TProductsGridFrame::SetNavigationHint([&hints] { ++hints; });
  // The window must be visible before the focus checks below can hold.
  window.show();
  window.Frame->SetObjectList(Invoice.Records());
  window.Frame->Reload();
  // Gives the list its row 0, to which the keys are sent.
  window.Frame->NewObject();
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  TGuiDriver::KeyInCell(list, 0, 1, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible()) << "Esc in the table closes nothing";
  EXPECT_TRUE(window.Frame->IsListFocused());
  TGuiDriver::KeyInCell(list, 0, 1, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), TGuiDriver::Find(&window, "BAddEmpty"));
  TGuiDriver::KeyInCell(list, 0, 1, Qt::Key_Down);
  // Counted after the last key, so this covers the whole session: whichever key raised the hint,
  // no other raised it again.
  EXPECT_EQ(hints, 1) << "the navigation hint comes once";
}

} // namespace

#include "products_grid_frame_test.moc"
