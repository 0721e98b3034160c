// The item grid frame on the offscreen platform: its model under Qt's model tester, typing lines
// into a window by control name and cell, its keys and its buttons.
#include "features/invoices/windows/items/products_grid_frame.h"

#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/crt_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
#include "core/network/object_services.h"
#include "core/network/testing/business_server_test.h"
#include "core/network/testing/stored_stock.h"
#include "core/translation/testing/language_fixture.h"
#include "features/invoices/windows/items/discount_wnd.h"
#include "features/invoices/windows/items/funds_wnd.h"
#include "features/invoices/windows/items/products_grid_model.h"
#include "features/invoices/windows/items/small_invoice_dialogs.h"
#include "features/products/rules/products_picker.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/refusal_note.h"
#include "ui/kit/testing/desktop_user.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/testing/user_keys.h"
#include "ui/kit/window_catalog.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

using namespace tvx::grid;
using tvx::products::TPickedProduct;
using tvx::products::TPickRequest;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::testing;
using namespace tvx::translation::testing;
using namespace Qmdataspace;

namespace {

// A window holding nothing but the grid, as the document windows embed it.
class TGridTestWnd : public TBaseForm {
  Q_OBJECT

public:
  // Builds a window around one frame and hands the grid the outside service these tests need, the
  // currency signs. The frame is the window's child, so Qt deletes it with the window.
  TGridTestWnd() {
    SetFormDesign(this, "GridTestWnd");
    setWindowTitle(QStringLiteral("Pozycje")); // a test window with no design caption
    Frame = new TProductsGridFrame(this);
    // Every currency id gets the same signs, so the summary reads "zł" whatever currency the
    // document holds.
    Frame->Grid().FCurrencies = [](uint32_t) { return TCurrencySigns{"zł", "PLN"}; };
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame);
    SetClientSize(760, 320);
  }
  TProductsGridFrame* Frame;
};

// Each test gets its own VAT invoice counted from net prices, the object services installed and
// the items' dialogs registered in the window catalog. Invoice is a member while the windows are
// locals of the test bodies, so a window that shows the invoice's lines is destroyed before the
// lines are.
class GridFrame : public tvx::network::testing::TBusinessServerTest {
protected:
  void SetUp() override {
    TBusinessServerTest::SetUp();
    Network::InstallObjectServices();
    EnsureApplication();
    // The expected texts, such as 16,50 and 200,00, are written with the default number format, so
    // settings left by an earlier test have to be replaced.
    SetRegionalSettings(TRegionalSettings{});
    // The catalog is emptied before the dialogs are registered, so the buttons that open a dialog
    // start from a fresh window and not from one another test used.
    ResetWindowCatalog();
    RegisterInvoiceDialogs();
    // With the flag on, the first test to enter the table would also get the hint page;
    // TheNavigationHintComesOnceARun turns it on for itself.
    Settings().SetGridNavigationHint(false); // read on an earlier day
    Invoice.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
    // From net means that the net price is what the tests type and the net value, VAT and gross
    // follow from it.
    Invoice.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromNet));
  }
  void TearDown() override {
    // The dialogs go first, while the catalog still knows them and the server of the base class is
    // still up; the base class is torn down last.
    DestroyCatalogWindows();
    ResetWindowCatalog();
    TBusinessServerTest::TearDown();
  }
  // Captures Qt's warnings (the model tester's reports).
  struct TWarnings {
    // The handler in force before is remembered and put back by the destructor, so the capture
    // ends with the object's scope even when an assertion leaves the test early.
    TWarnings() { Previous = qInstallMessageHandler(&TWarnings::Handler); }
    ~TWarnings() { qInstallMessageHandler(Previous); }
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString& text) {
      // Debug and info lines are dropped, because ordinary chatter would fail a test that expects
      // no message; warnings and anything graver are kept.
      if (type != QtDebugMsg && type != QtInfoMsg) Messages().push_back(text.toStdString());
    }
    // Qt takes a plain function as its handler, which can hold no object, so the list is static.
    // It outlives each TWarnings, and a test clears it before it starts to count.
    static std::vector<std::string>& Messages() {
      static std::vector<std::string> messages;
      return messages;
    }
    QtMessageHandler Previous;
  };
  // Looks the position up afresh at each call, because the columns depend on the document and its
  // discount type. The result is negative while the grid has no such column, as with ckDiscount
  // before per-line discounts are chosen.
  int Column(TProductsGridFrame& frame, TColumnKind kind) { return frame.Grid().Columns().Indexes.Of(kind); }
  // The window shown as the active one, its grid over the invoice's lines with one new line,
  // asking the prompter when one is given.
  TProductsGridFrame& ShowWithANewLine(TGridTestWnd& window, TScriptedPrompter* prompter = nullptr) {
    window.show();
    // The keys and the checks on the focus widget need an active window; showing it alone does not
    // promise that.
    QApplication::setActiveWindow(&window);
    TProductsGridFrame& frame = *window.Frame;
    // The prompter goes in before the lines, so that any message raised from here on is answered
    // by the script and opens no real box.
    if (prompter) frame.SetPrompter(prompter);
    // The order matters: the grid gets its list, Reload builds the table over it, and only then is
    // a line added. A fresh invoice has no lines, so the table ends with exactly one row.
    frame.SetObjectList(Invoice.Records());
    frame.Reload();
    frame.NewObject();
    return frame;
  }
  // The text the cell of the table shows.
  static QString CellText(const QTableView* list, int row, int column) {
    // Reads the display role, so the result is the formatted text the user sees, such as 7,00, and
    // not the stored number.
    return list->model()->data(list->model()->index(row, column)).toString();
  }
  // The cell's editor opened as the table opens it, the focus in it; null when none opened.
  static QLineEdit* EditorOpenedOn(QTableView* list, const QModelIndex& cell) {
    // The focus is given with the reason a program uses, which does not count as the user entering
    // the table and so brings no navigation hint.
    list->setFocus(Qt::OtherFocusReason);
    list->setCurrentIndex(cell);
    list->edit(cell);
    TGuiDriver::ProcessEvents();
    // The editor is recognised by holding the focus. When the cell opened none, the focus stays on
    // the table, which is no line edit, and the cast gives null.
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
  }

  // Declared before Invoice, so the language is already active when the invoice is built and is
  // still active when it is destroyed.
  TActiveLanguage Polish{kGuiPolishPart1};
  TRegularInvoice Invoice;
};

// Drives the grid through adding, editing, deleting, moving, sorting, a change of columns and a
// change of document while Qt's tester watches the model. A row or column change announced
// wrongly, or not at all, becomes a warning and fails the test at the end.
TEST_F(GridFrame, ModelTesterStaysSilentThroughAScriptedSession) {
  TWarnings warnings;
  TWarnings::Messages().clear();
  TGridTestWnd window;
  TProductsGridFrame& frame = *window.Frame;
  // Attached before the first list is set, so it sees the model's first filling too. In this mode
  // a broken rule is written as a Qt warning, which TWarnings collects; the tester's default
  // reports to Qt Test, which does not run these tests.
  QAbstractItemModelTester tester(frame.List->model(), QAbstractItemModelTester::FailureReportingMode::Warning);
  TProductsGrid& grid = frame.Grid();
  frame.SetObjectList(Invoice.Records());
  frame.Reload();
  // Three lines leave room for each step: the middle one is deleted, two remain, and the first can
  // still move down past the other.
  for (int i = 0; i < 3; ++i) grid.NewObject();
  grid.SetCellText(0, Column(frame, ckNetPrice), "10");
  grid.SetCellText(1, Column(frame, ckQuantity), "3");
  grid.SetSelection(1, 2);
  grid.DeleteSelected();
  grid.SetSelection(0, 2);
  grid.MoveSelectedDown();
  grid.Sort();
  // Discount type 3 is the per-line discount, which adds a column, so this Reload changes the
  // width of the model under the tester and not just its rows.
  Invoice.InvoiceData()->DiscountType.SetValue(3);
  frame.Reload();

  // A correction invoice follows in the same frame without a new model, so the change from one
  // kind of document to another is watched as well.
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
  // The last state to pass is a grid with no list at all: the model has to give up its rows
  // without a warning.
  frame.SetObjectList(nullptr);
  // The text after the check is evaluated only when the check fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(TWarnings::Messages().empty()) << TWarnings::Messages().front();
}

// Types two whole lines by column and reads back the summary and the computed cells, so the path
// from an editor through the model and the grid's sums to the label is covered in one go.
TEST_F(GridFrame, TypesTwoLinesReadsTheSummaryAndTakesAScreenshot) {
  TGuiDriver driver;
  TGridTestWnd window;
  TProductsGridFrame& frame = ShowWithANewLine(window);
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  struct Line {
    const char* name;
    const char* quantity;
    const char* price;
    const char* rate;
  };
  const Line lines[] = {{"Długopis", "2", "10", "23"}, {"Zeszyt", "3", "5,50", "8"}};
  for (int row = 0; row < 2; ++row) {
    // The first row came from ShowWithANewLine. The second is made by Tab from the rate, the last
    // editable cell of the row above, and so the loop needs no call that adds a line.
    if (row > 0) TGuiDriver::KeyInCell(list, row - 1, Column(frame, ckRate), Qt::Key_Tab);
    ASSERT_EQ(list->model()->rowCount(), row + 1) << "Tab from the last editable cell adds a line";
    TGuiDriver::EditCell(list, row, Column(frame, ckName), QString::fromUtf8(lines[row].name));
    TGuiDriver::EditCell(list, row, Column(frame, ckQuantity), QString::fromUtf8(lines[row].quantity));
    TGuiDriver::EditCell(list, row, Column(frame, ckNetPrice), QString::fromUtf8(lines[row].price));
    TGuiDriver::EditCell(list, row, Column(frame, ckRate), QString::fromUtf8(lines[row].rate));
  }
  // Net is 2 × 10,00 + 3 × 5,50 = 20,00 + 16,50 = 36,50. VAT is 23% of 20,00 = 4,60 and 8% of
  // 16,50 = 1,32, together 5,92, which makes the gross 42,42.
  EXPECT_EQ(TGuiDriver::Text(TGuiDriver::Find(&window, "LSummary")),
            "Razem netto: 36,50 zł\nRazem brutto: 42,42 zł\nRazem VAT: 5,92 zł");
  // The net value was never typed: 3 × 5,50 = 16,50 is worked out from the line's quantity and
  // price.
  EXPECT_EQ(CellText(list, 1, Column(frame, ckNetValue)).toStdString(), "16,50");
  EXPECT_EQ(CellText(list, 0, Column(frame, ckName)), QString::fromUtf8("Długopis"));
  TGuiDriver::SaveScreenshot(&window, "products_grid_frame.png");
}

// Shift+Tab from the last editable cell goes back a cell and adds no line, in the table and from
// an open editor; Tab from there adds one.
TEST_F(GridFrame, ShiftTabFromTheLastCellGoesBackAndAddsNoLine) {
  TGuiDriver driver;
  TGridTestWnd window;
  TProductsGridFrame& frame = ShowWithANewLine(window);
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  const int rate = Column(frame, ckRate);
  // Qt reports Shift+Tab as its own key, Backtab, so a handler that looks for Tab alone would not
  // see it.
  TGuiDriver::KeyInCell(list, 0, rate, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(list->model()->rowCount(), 1);
  EXPECT_LT(list->currentIndex().column(), rate) << "the table";
  // F2 opens the cell's editor, so the next Backtab goes to the editor and not to the table; both
  // ways have to end the same.
  TGuiDriver::KeyInCell(list, 0, rate, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  TGuiDriver::Key(editor, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(list->model()->rowCount(), 1);
  EXPECT_LT(list->currentIndex().column(), rate) << "an open editor";
  // The counter-check: a plain Tab in the very same cell adds a line. Without it the checks above
  // would also pass if the rate were not the last editable cell.
  TGuiDriver::KeyInCell(list, 0, rate, Qt::Key_Tab);
  EXPECT_EQ(list->model()->rowCount(), 2);
}

// A typed text a cell cannot take is refused with the cell's message; the line keeps its value
// and the editor opens again on that cell with the text, until it is mended or given up by Esc.
TEST_F(GridFrame, TextsThatAreNoNumberAreRefusedAndTheLineKeepsItsValues) {
  TGuiDriver driver;
  TScriptedPrompter prompter;
  TGridTestWnd window;
  TProductsGridFrame& frame = ShowWithANewLine(window, &prompter);
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  // These three values are what every refusal below must leave alone: 2 pieces at 100,00 with 23%,
  // a net value of 200,00.
  TGuiDriver::EditCell(list, 0, Column(frame, ckQuantity), "2");
  TGuiDriver::EditCell(list, 0, Column(frame, ckNetPrice), "100");
  TGuiDriver::EditCell(list, 0, Column(frame, ckRate), "23");
  // The pointer is the invoice's own line and stays good through the test, because no line is
  // added or deleted here; reading it shows what is stored apart from what the cell shows.
  auto* line = static_cast<TRegInvoiceRecord*>(Invoice.Records()->ItemAt(0));
  const auto cell = [&](TColumnKind kind) { return CellText(list, 0, Column(frame, kind)).toStdString(); };
  struct Case {
    TColumnKind kind;
    const char* typed;
    const char* key;
  };
  // Each kind of cell is tried with a word and with text that only looks like a number. "1,2,3"
  // has two decimal commas, an empty text is refused and not read as zero, and "-1" is no rate to
  // type although it is the value an exempt line stores.
  const Case cases[] = {{ckQuantity, "abc", "ErrorInvalidQuantity"}, {ckQuantity, "1,2,3", "ErrorInvalidQuantity"},
                        {ckQuantity, "", "ErrorInvalidQuantity"},    {ckNetPrice, "abc", "ErrorInvalidPrice"},
                        {ckNetPrice, "1,2,3", "ErrorInvalidPrice"},  {ckRate, "xyz", "ErrorInvalidTaxRate"},
                        {ckRate, "-1", "ErrorInvalidTaxRate"},       {ckRate, "", "ErrorInvalidTaxRate"}};
  // Opens the cell's editor, replaces its text and presses Enter.
  const auto typeInto = [&](TColumnKind kind, const char* typed) {
    QLineEdit* editor = EditorOpenedOn(list, list->model()->index(0, Column(frame, kind)));
    ASSERT_NE(editor, nullptr);
    // Cleared and not merely selected, because one of the cases types nothing: the old text would
    // then stay and Enter would take it.
    editor->clear();
    TGuiDriver::Type(editor, QString::fromUtf8(typed));
    TGuiDriver::Key(editor, Qt::Key_Return);
  };
  for (const Case& c : cases) {
    // The script must know the message before the key that raises it; the prompter answers while
    // Enter is still being handled.
    prompter.Expect(tvx::TPromptKind::Error, "PRODUCTSGRIDFRAME", c.key);
    typeInto(c.kind, c.typed);
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(prompter.Done()) << c.typed;
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the editor opens again: " << c.typed;
    // The editor holds the typed text as it was, not the line's old value, so the user can mend a
    // slip without typing all of it again.
    EXPECT_EQ(editor->text().toStdString(), c.typed);
    EXPECT_EQ(list->currentIndex().column(), Column(frame, c.kind));
    prompter.Expect(tvx::TPromptKind::Error, "PRODUCTSGRIDFRAME", c.key);
    // Without the saving flag the commit uses the same short message as Enter did. The false
    // result is what makes the calling window stop.
    EXPECT_FALSE(frame.CommitEdit()) << "a save stops while the text is refused: " << c.typed;
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(prompter.Done()) << "the save showed the message again: " << c.typed;
    // The editor is looked up again, because a refused commit opens the cell's editor anew and the
    // earlier pointer may belong to a closed one.
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().toStdString(), c.typed);
    TGuiDriver::Key(editor, Qt::Key_Escape);
    TGuiDriver::ProcessEvents();
    // No message is expected any more: Esc has dropped the text, and with nothing refused the
    // commit lets the save go on.
    EXPECT_TRUE(frame.CommitEdit()) << "Esc gives the text up: " << c.typed;
    EXPECT_EQ(line->Quantity(), 2.0) << c.typed;
    EXPECT_EQ(line->Product()->NetPrice.Value(), Currency(100)) << c.typed;
    EXPECT_EQ(line->Product()->TaxRate.Value(), 23.0) << c.typed;
    EXPECT_EQ(cell(ckNetValue), "200,00") << c.typed;
  }
  // The refusal's examples are written as the cells write numbers.
  TGuiDriver::EditCell(list, 0, Column(frame, ckNetPrice), "1250,5");
  // The price is read back from the cell so that the separators need not be written here; the
  // message must show the same number in the same form.
  const std::string shownPrice = cell(ckNetPrice);
  // The price goes back to 100, because the last check of the test counts on it.
  TGuiDriver::EditCell(list, 0, Column(frame, ckNetPrice), "100");
  for (const tvx::testing::TShownPrompt& shown : prompter.Shown()) {
    if (shown.Key == "ErrorInvalidPrice") {
      EXPECT_NE(shown.Text.find("100 albo " + shownPrice + "."), std::string::npos) << shown.Text;
    }
    if (shown.Key == "ErrorInvalidQuantity") {
      EXPECT_NE(shown.Text.find("2 albo 1,5."), std::string::npos) << shown.Text;
    }
  }
  // Accepted special forms and a mended text.
  TGuiDriver::EditCell(list, 0, Column(frame, ckRate), "zw");
  // The word for an exempt line is stored as -1, the very number that was refused when typed as
  // digits: only the word leads to it.
  EXPECT_EQ(line->Product()->TaxRate.Value(), -1.0);
  TGuiDriver::EditCell(list, 0, Column(frame, ckRate), "8%");
  // The percent sign is accepted and dropped, and the rate is kept in percent, 8 and not 0.08.
  EXPECT_EQ(line->Product()->TaxRate.Value(), 8.0);
  prompter.Expect(tvx::TPromptKind::Error, "PRODUCTSGRIDFRAME", "ErrorInvalidQuantity");
  // A number followed by a letter is refused as a whole; the 3 in front is not taken as the
  // quantity.
  TGuiDriver::EditCell(list, 0, Column(frame, ckQuantity), "3x");
  TGuiDriver::ProcessEvents();
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  TGuiDriver::Type(editor, "3");
  TGuiDriver::Key(editor, Qt::Key_Return);
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(prompter.Done());
  EXPECT_TRUE(frame.CommitEdit());
  // The mended text counts like any other: 3 × 100,00 = 300,00.
  EXPECT_EQ(cell(ckNetValue), "300,00");
}

// On the way to a save a refused cell's message speaks as every field's does: it names the
// column and the text typed, and says that nothing was saved.
TEST_F(GridFrame, ARefusalAtASaveNamesTheColumnAndTheTextAndSaysNothingWasSaved) {
  TGuiDriver driver;
  TScriptedPrompter prompter;
  TGridTestWnd window;
  TProductsGridFrame& frame = ShowWithANewLine(window, &prompter);
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  struct Case {
    TColumnKind kind;
    const char* typed;
    const char* key;
    const char* example; // a part of the message besides the column and the text
  };
  const Case cases[] = {{ckQuantity, "abc", "ErrorInvalidQuantityKept", "2 albo 1,5."},
                        {ckRate, "xyz", "ErrorInvalidTaxRateKept", "zw"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const int column = Column(frame, c.kind);
    // The caption is taken from the header, so the check holds for whatever the column is called.
    // A header may break over two lines, and simplified() turns the break into one blank, as the
    // message is expected to have it.
    const std::string caption = list->model()->headerData(column, Qt::Horizontal).toString().simplified().toStdString();
    prompter.Expect(tvx::TPromptKind::Error, "PRODUCTSGRIDFRAME", c.key);
    TGuiDriver::KeyInCell(list, 0, column, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    TGuiDriver::Type(editor, QString::fromUtf8(c.typed));
    // Enter was not pressed, so the text is still in the open editor and the commit itself has to
    // find it. With saving set, the message is the longer one whose key ends in "Kept".
    EXPECT_FALSE(frame.CommitEdit(/*saving=*/true));
    TGuiDriver::ProcessEvents();
    // This has to stop the test when nothing was shown, since back() on an empty list has no
    // meaning.
    ASSERT_FALSE(prompter.Shown().empty());
    const std::string& text = prompter.Shown().back().Text;
    for (const std::string& part : {"„" + caption + "”", std::string("„") + c.typed + "”",
                                    std::string("Nic nie zapisano"), std::string(c.example)})
      EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the cell is edited again";
    TGuiDriver::Key(editor, Qt::Key_Escape);
    TGuiDriver::ProcessEvents();
    // Once Esc has given the text up, the same call lets the save through, even for a line that is
    // otherwise still untouched.
    EXPECT_TRUE(frame.CommitEdit(/*saving=*/true));
  }
}

// A cell left by Tab holding a text it cannot take says so beside the table and takes no key:
// what is typed next goes to the next cell. The line keeps its value, the cell shows the text;
// a save refuses it in a message and the cell's editor opens with it again.
TEST_F(GridFrame, ACellLeftWithARefusedTextKeepsItAndTheNextKeysGoOn) {
  TGuiDriver driver;
  TScriptedPrompter prompter;
  TGridTestWnd window;
  TProductsGridFrame& frame = ShowWithANewLine(window, &prompter);
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  TGuiDriver::EditCell(list, 0, Column(frame, ckQuantity), "2");
  auto* line = static_cast<TRegInvoiceRecord*>(Invoice.Records()->ItemAt(0));
  // The index stays valid to the end, because the test changes cells but adds and removes no rows.
  const QModelIndex quantity = list->model()->index(0, Column(frame, ckQuantity));
  QLineEdit* editor = EditorOpenedOn(list, quantity);
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  // A date is a likely slip in a quantity cell: digits and dots, yet no number the cell takes.
  QTest::keyClicks(editor, QStringLiteral("15.01.2026"));
  QTest::keyClick(editor, Qt::Key_Tab);
  TGuiDriver::ProcessEvents();
  // Leaving the cell shows a note and not a box. A box would take the focus, and with it the keys
  // the user is already typing for the next cell.
  const QLabel* note = ShownRefusalNote(&window);
  ASSERT_NE(note, nullptr) << "the refusal is noted beside the table";
  EXPECT_NE(note->text().indexOf(QStringLiteral("Ilość")), -1) << note->text().toStdString();
  const QModelIndex next = list->currentIndex();
  EXPECT_NE(next.column(), quantity.column()) << "Tab went on";
  // The next cell takes what is typed at once after the Tab.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
  // The focus widget is asked for again, because typing the 5 opened an editor in the next cell
  // and Enter belongs to that editor.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(prompter.Shown().empty()) << "no box took the keys";
  // Which column follows and how it writes numbers is left open, so the check only looks for the
  // digit in the cell.
  EXPECT_NE(list->model()->data(next).toString().indexOf(QLatin1Char('5')), -1) << "the key went to the next cell";
  EXPECT_EQ(line->Quantity(), 2.0) << "the line keeps its quantity";
  prompter.Expect(tvx::TPromptKind::Error, "PRODUCTSGRIDFRAME", "ErrorInvalidQuantity");
  EXPECT_FALSE(frame.CommitEdit()) << "a save stops at the refused text";
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(prompter.Done());
  editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "the refused cell is edited again";
  // The refused cell is not the current one when the commit comes, so the commit has to bring the
  // user back to it from the cell Tab led to.
  EXPECT_EQ(list->currentIndex(), quantity);
  EXPECT_EQ(editor->text().toStdString(), "15.01.2026");
  editor->selectAll();
  TGuiDriver::Type(editor, "3");
  TGuiDriver::Key(editor, Qt::Key_Return);
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(frame.CommitEdit()) << "the mended text is taken";
  EXPECT_EQ(line->Quantity(), 3.0);
}

// A row command acts with a refused text: the line moved takes its refused text with it, the line
// deleted takes it away; sorting, which gives the lines new places, refuses until it is mended or
// given up.
TEST_F(GridFrame, ALinesRefusedTextGoesWithItsLineMovedOrDeleted) {
  TGuiDriver driver;
  TScriptedPrompter prompter;
  TGridTestWnd window;
  TProductsGridFrame& frame = ShowWithANewLine(window, &prompter);
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  // A quantity of 2 marks the first line, so it can be told from the added one after they change
  // places.
  TGuiDriver::EditCell(list, 0, Column(frame, ckQuantity), "2");
  TGuiDriver::Click(frame.BAddEmpty);
  TGuiDriver::ProcessEvents();
  ASSERT_EQ(Invoice.Records()->Count(), 2);
  QLineEdit* editor = EditorOpenedOn(list, list->model()->index(1, Column(frame, ckQuantity)));
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("xyz"));
  // Tab leaves the cell with "xyz" refused and noted under its row and column. Such a note is what
  // has to follow the line when the row number changes.
  QTest::keyClick(editor, Qt::Key_Tab);
  TGuiDriver::ProcessEvents();
  prompter.Expect(tvx::TPromptKind::Error, "PRODUCTSGRIDFRAME", "ErrorInvalidQuantityKept");
  EXPECT_FALSE(frame.CommitEdit(/*saving=*/true));
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(prompter.Done());
  editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr) << "the refused cell is edited again";
  EXPECT_EQ(list->currentIndex().row(), 1);
  EXPECT_EQ(editor->text().toStdString(), "xyz");
  // Moved up, the line takes its refused text with it.
  TGuiDriver::Click(frame.BUp);
  TGuiDriver::ProcessEvents();
  // The mark of the first line is now at index 1, which shows that the lines themselves were moved
  // and not just the selection.
  ASSERT_EQ(static_cast<TRegInvoiceRecord*>(Invoice.Records()->ItemAt(1))->Quantity(), 2.0)
      << "the first line went down as the refused one came up";
  prompter.Expect(tvx::TPromptKind::Error, "PRODUCTSGRIDFRAME", "ErrorInvalidQuantityKept");
  EXPECT_FALSE(frame.CommitEdit(/*saving=*/true));
  TGuiDriver::ProcessEvents();
  EXPECT_TRUE(prompter.Done());
  editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  // The text was noted for row 1, and the line moved to row 0. A note that kept its old row would
  // reopen the wrong line's cell, and "xyz" would appear beside a quantity of 2.
  EXPECT_EQ(list->currentIndex().row(), 0) << "the refused text is its line's, now the first";
  EXPECT_EQ(editor->text().toStdString(), "xyz");
  // Sorting would give the lines new places: it refuses, saying how to give the text up, and stores
  // nothing it would not have stored.
  prompter.Expect(tvx::TPromptKind::Error, "PRODUCTSGRIDFRAME", "ErrorInvalidQuantityKept");
  TGuiDriver::Click(frame.BSort);
  TGuiDriver::ProcessEvents();
  ASSERT_TRUE(prompter.Done());
  // The closing sentence is the last argument handed to the message, after the column, the text
  // and the examples.
  const std::string ending = prompter.Shown().back().Args.back();
  EXPECT_EQ(ending, RefusalEnding(TCommandKind::Acts, /*cell=*/true));
  // Sorting stores nothing, so its message must not claim that nothing was saved; that ending
  // belongs to commands that store.
  EXPECT_EQ(ending.find("Nic nie zapisano"), std::string::npos) << ending;
  editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  // The current line is the refused one, and its editor is open again after the sort was turned
  // down. Deleting is still allowed, because the text has nowhere to stay once its line is gone.
  TGuiDriver::Click(frame.BDelete);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(Invoice.Records()->Count(), 1) << "the refused line is deleted";
  EXPECT_TRUE(frame.CommitEdit(/*saving=*/true)) << "its text went with it";
  // Three messages in all, two from the saves and one from the sort. Moving and deleting raised
  // none.
  EXPECT_EQ(prompter.Shown().size(), 3u);
}

// Every refusal of a grid's cell says why in both languages: every column's kind, every reason it
// refuses a text for, noted beside the cell and said at a command that stores and at one that
// outputs, the column and the text named.
TEST(GridRefusals, EveryColumnAndReasonHasItsWordsInBothLanguages) {
  // The samples differ in what is wrong with them: a word, a number of 25 digits, five decimals,
  // sixteen decimals, 230 where a percentage is wanted, zero, and a negative number.
  const char* const samples[] = {"abc", "1000000000000000000000000", "1,23456", "1,2345678901234567", "230", "0", "-5"};
  // A set, because many columns share the same reason. ErrorLineTooLarge is put in by hand: the
  // loop below judges one typed text at a time and is not counted on to produce it.
  std::set<std::string> keys{"ErrorLineTooLarge"};
  // Collects the reasons by trying every column kind with every sample, once with and once without
  // the demand for more than zero. An empty key means that the column takes the text.
  for (int kind = 0; kind < kColumnKindCount; ++kind)
    for (const bool aboveZero : {false, true})
      for (const char* typed : samples)
        if (std::string key = TProductsGrid::RefusedNumberText(static_cast<TColumnKind>(kind), typed, aboveZero);
            !key.empty())
          keys.insert(std::move(key));
  // Guards the collection itself: if a sample stopped reaching its reason, the loop over the
  // languages would check fewer messages and still pass.
  for (const char* reason :
       {"ErrorInvalidQuantity", "ErrorInvalidPrice", "ErrorInvalidValue", "ErrorInvalidDiscount", "ErrorInvalidTaxRate",
        "ErrorNumberTooLarge", "ErrorValueDecimals", "ErrorPriceDecimals", "ErrorNumberNotExact", "ErrorDiscountRange",
        "ErrorTaxRateRange", "ErrorQuantityNotPositive", "ErrorPriceNotPositive"})
    EXPECT_EQ(keys.count(reason), 1u) << "the samples meet " << reason;
  for (const int language : {kGuiPolishPart1, kGuiEnglishPart1}) {
    TActiveLanguage active{language};
    for (const std::string& key : keys) {
      SCOPED_TRACE(std::string(language == kGuiPolishPart1 ? "Polish, " : "English, ") + key);
      // The examples are asked for inside the language loop, after the language is set, so that
      // any words among them are in the language of the message.
      const std::vector<std::string> examples = TProductsGrid::RefusalExamples(key);
      const std::string note = tvx::PromptText("PRODUCTSGRIDFRAME", key, examples);
      EXPECT_FALSE(note.empty());
      // A "%s" left in the text shows that the message has more places than values were given for
      // it.
      EXPECT_EQ(note.find("%s"), std::string::npos) << note;
      for (const TCommandKind command : {TCommandKind::Stores, TCommandKind::Outputs}) {
        // The order is that of the message's places: column, typed text, the examples of the
        // reason, then the ending. One value too few would leave a "%s", which is checked below.
        std::vector<std::string> arguments{"Ilość", "xyz"};
        arguments.insert(arguments.end(), examples.begin(), examples.end());
        const std::string ending = RefusalEnding(command, /*cell=*/true);
        arguments.push_back(ending);
        const std::string said = tvx::PromptText("PRODUCTSGRIDFRAME", key + "Kept", arguments);
        EXPECT_NE(said.find("Ilość"), std::string::npos) << said;
        EXPECT_NE(said.find("xyz"), std::string::npos) << said;
        EXPECT_NE(said.find(ending), std::string::npos) << said;
        // The key's name is the same in both languages, so one check shows that each message says
        // how to give the text up.
        EXPECT_NE(said.find("Escape"), std::string::npos) << said;
        EXPECT_EQ(said.find("%s"), std::string::npos) << said;
      }
    }
  }
}

// Esc means three things by place: in a cell editor it drops the edit, in the table it does
// nothing, and elsewhere it may close the window. The test checks the first two and the way out of
// the table by Ctrl+Tab.
TEST_F(GridFrame, EscStaysInTheTableAndCtrlTabLeavesIt) {
  TGuiDriver driver;
  TGridTestWnd window;
  ShowWithANewLine(window);
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  TGuiDriver::KeyInCell(list, 0, 1, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible()) << "Esc in the table closes nothing";
  list->edit(list->model()->index(0, 1));
  TGuiDriver::ProcessEvents();
  QWidget* editor = QApplication::focusWidget();
  // The focus has left the table for an editor inside it; otherwise the "x" and the Esc below
  // would try the table a second time.
  ASSERT_NE(editor, list);
  TGuiDriver::Type(editor, "x");
  TGuiDriver::Key(editor, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible()) << "Esc in a cell editor ends the edit only";
  EXPECT_EQ(QApplication::focusWidget(), list);
  EXPECT_EQ(CellText(list, 0, 1), "") << "the edit is dropped";
  // Ending the edit gives the focus back to the table, which is what keeps a further Esc from
  // closing the window.
  EXPECT_TRUE(window.Frame->IsListFocused());
  TGuiDriver::KeyInCell(list, 0, 1, Qt::Key_Tab, Qt::ControlModifier);
  // Plain Tab walks through the cells, so Ctrl+Tab is the key that leads out, to the first control
  // under the table that takes the focus.
  EXPECT_EQ(QApplication::focusWidget(), TGuiDriver::Find(&window, "BAddEmpty"));
  TGuiDriver::KeyInCell(list, 0, 1, Qt::Key_Down);
}

// The first time the user enters a grid in a run, the navigation hint shows beside the window
// (while its flag asks for it), the table keeping the focus; closed with its box unticked, it
// still does not come again in the same run.
TEST_F(GridFrame, TheNavigationHintComesOnceARun) {
  TGuiDriver driver;
  TGridTestWnd window;
  // That the hint was shown is remembered for the whole run, so a test that entered a table
  // earlier could have used it up.
  TProductsGridFrame::ResetNavigationHintShown();
  Settings().SetGridNavigationHint(true);
  ASSERT_TRUE(ActivateAndWait(&window));
  window.Frame->SetObjectList(Invoice.Records());
  window.Frame->Reload();
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  auto* add = TGuiDriver::Find<QWidget>(&window, "BAddEmpty");
  list->setFocus(Qt::OtherFocusReason);
  TGuiDriver::ProcessEvents();
  // Focus given by the program neither shows the hint nor uses it up: the entry by Tab below still
  // brings it.
  EXPECT_EQ(HintShownBeside(), nullptr) << "not when the program puts the focus into the table (a new or picked line)";
  // The focus has to leave first, because setFocus on a widget that already has it sends no focus
  // event.
  add->setFocus();
  list->setFocus(Qt::TabFocusReason);
  TGuiDriver::ProcessEvents();
  THTMLTipWnd* hint = HintShownBeside();
  ASSERT_NE(hint, nullptr);
  EXPECT_NE(hint->URL().find("navigation"), std::string::npos) << hint->URL();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(hint));
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(QApplication::focusWidget(), list) << "the table keeps the focus";
  // Unticking the box leaves the setting on, so the last check can tell "shown once in this run"
  // from "switched off by the user".
  hint->CBDontShow->setChecked(false);
  TGuiDriver::Click(hint->BClose);
  EXPECT_EQ(HintShownBeside(), nullptr);
  EXPECT_TRUE(Settings().GridNavigationHint()) << "kept for the next run";
  add->setFocus();
  list->setFocus(Qt::MouseFocusReason);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(HintShownBeside(), nullptr) << "once a run";
}

// Takes one document through three things the buttons do: the refusal to delete the only line, the
// menu events handed to the owner, and a discount dialog whose answer changes the columns.
TEST_F(GridFrame, LastLineRefusalMenuEventsAndDiscountWindow) {
  TGuiDriver driver;
  TScriptedPrompter prompter;
  TGridTestWnd window;
  TProductsGridFrame& frame = ShowWithANewLine(window, &prompter);
  frame.Grid().SetSelection(0, 1);
  // A document keeps at least one line, so deleting the last one is answered with a message and
  // the row count stays at 1.
  prompter.Expect(tvx::TPromptKind::Error, "PRODUCTSGRIDFRAME", "ErrorOneProduct");
  EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QToolButton>(&window, "BDelete")));
  EXPECT_EQ(frame.Grid().RowCount(), 1);

  int drawn = 0;
  frame.FOnDrawGDN = [&drawn](TProductsGridFrame&) { ++drawn; };
  EXPECT_TRUE(TGuiDriver::TriggerAction(&frame, "popDrawGDN"));
  EXPECT_EQ(drawn, 1);
  Invoice.InvoiceData()->DispatchAccepted.SetValue(true);
  // The menu follows the document only when the frame is told to look again, so each change of the
  // flag needs this call.
  frame.UpdateInterface();
  EXPECT_FALSE(TGuiDriver::TriggerAction(&frame, "popDrawGDN")) << "disabled with the stock accepted";
  Invoice.InvoiceData()->DispatchAccepted.SetValue(false);
  frame.UpdateInterface();

  // The negative index shows that the column is absent at the start, so finding it after the
  // dialog is the dialog's doing.
  EXPECT_LT(Column(frame, ckDiscount), 0);
  // What to do in the dialog is said before the click, because the click returns only when the
  // modal window has closed.
  driver.ExpectModal<TDiscountWnd>([](TDiscountWnd& wnd) {
    EXPECT_TRUE(wnd.RBCustomer->isEnabled());
    // The kind is chosen first and then its finer form: a discount on products, set for each
    // product by itself. Together they give the type 3 checked below.
    wnd.RBProducts->click();
    wnd.RBIndividualProducts->click();
    TGuiDriver::Click(wnd.BOK);
  });
  EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&window, "BDiscounts")));
  EXPECT_EQ(Invoice.InvoiceData()->DiscountType.Value(), 3u);
  ASSERT_GE(Column(frame, ckDiscount), 0) << "the per-line discount column came";
  EXPECT_TRUE(frame.Grid().IsCellEditable(0, Column(frame, ckDiscount)));
  // The catalog keeps one discount window and uses it again. It must not go on pointing at a
  // document that may be gone by the next time it opens.
  EXPECT_EQ(CatalogWindowAs<TDiscountWnd>("TDiscountWnd")->Document(), nullptr)
      << "the shared window lets go of the document";
}

// Both dialogs write to the document and not to a line, so the grid is left without lines here.
TEST_F(GridFrame, RemarksAndFundsWindowsThroughTheButtons) {
  TGuiDriver driver;
  TGridTestWnd window;
  window.show();
  TProductsGridFrame& frame = *window.Frame;
  frame.SetObjectList(Invoice.Records());
  frame.Reload();
  auto* comment = TGuiDriver::Find<QPushButton>(&window, "BComment");
  EXPECT_EQ(comment->text(), "Uwagi");
  driver.ExpectModal<TInvoiceRemarksWnd>([](TInvoiceRemarksWnd& wnd) {
    EXPECT_EQ(wnd.GetRemarks(), "");
    wnd.SetRemarks("Płatne przelewem");
    TGuiDriver::Click(wnd.BOK);
  });
  EXPECT_TRUE(TGuiDriver::Click(comment));
  EXPECT_EQ(Invoice.Data()->Remarks.Value(), "Płatne przelewem");
  // The dots on the button tell the user that there are remarks without opening the window.
  EXPECT_EQ(comment->text(), "Uwagi (...)");
  EXPECT_FALSE(TGuiDriver::Find<QPushButton>(&window, "BFunds")->isVisible()) << "funds are for VAT RR invoices";

  TRRInvoice rr;
  frame.SetObjectList(rr.Records());
  frame.Reload();
  auto* funds = TGuiDriver::Find<QPushButton>(&window, "BFunds");
  ASSERT_TRUE(funds->isVisible());
  driver.ExpectModal<TFundsWnd>([](TFundsWnd& wnd) {
    // The field shows percent while the document keeps a fraction: 0.001 × 100 = 0,1.
    EXPECT_EQ(wnd.ENetPercent->text(), "0,1");
    wnd.CBCompensate->click();
    EXPECT_TRUE(wnd.ENetPercent->isEnabled());
    // "zw" is a word the rate cell takes, but this field wants a percentage. OK still closes the
    // window and stores the ticked box, and the percentage stays as it was.
    wnd.ENetPercent->setText("zw");
    TGuiDriver::Click(wnd.BOK);
  });
  EXPECT_TRUE(TGuiDriver::Click(funds));
  EXPECT_TRUE(rr.RRData()->CompensateFund.Value());
  EXPECT_DOUBLE_EQ(rr.RRData()->FundNetPercent.Value(), 0.001) << "a rate word is no percentage: it stores nothing";
  EXPECT_EQ(CatalogWindowAs<TFundsWnd>("TFundsWnd")->Document(), nullptr);

  driver.ExpectModal<TFundsWnd>([](TFundsWnd& wnd) {
    // The box is ticked from the first visit, so this click unticks it; after Cancel the document
    // must still have it ticked.
    wnd.CBCompensate->click();
    TGuiDriver::Click(wnd.BCancel);
  });
  EXPECT_TRUE(TGuiDriver::Click(funds));
  EXPECT_TRUE(rr.RRData()->CompensateFund.Value()) << "a cancelled window changes nothing";
}

// The picker is replaced by a function that answers with one stored product at once. The first
// half shows that the pick loads the product from the server; the second shows that a fiscal
// receipt takes lines from the dictionary alone.
TEST_F(GridFrame, PickLoadsStoredProductsAndAFiscalReceiptAddsNoLineByTab) {
  TGuiDriver driver;
  const uint32_t pen = tvx::network::testing::StoreProduct("pen", "szt", /*fiscal=*/false, /*taxRate=*/8);
  TGridTestWnd window;
  TProductsGridFrame& frame = ShowWithANewLine(window);
  tvx::Ports().Provide<tvx::products::TProductsPicker>(
      tvx::products::kProductsPickerPort, [pen](const TPickRequest& request) {
        // An invoice may hold any product, so the request must not narrow the choice to fiscal
        // ones.
        EXPECT_FALSE(request.FiscalOnly);
        return std::optional<std::vector<TPickedProduct>>(std::vector<TPickedProduct>{{pen, 0}});
      });
  EXPECT_TRUE(TGuiDriver::Click(TGuiDriver::Find<QPushButton>(&window, "BAddFromList")));
  tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
  // The count goes 1 + 1 - 1 = 1: the picked line came in and the line nobody had filled in went.
  ASSERT_EQ(frame.Grid().RowCount(), 1) << "the untouched line gave way";
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  EXPECT_EQ(CellText(list, 0, Column(frame, ckName)), "pen");
  EXPECT_EQ(CellText(list, 0, Column(frame, ckRate)), "8");
  EXPECT_EQ(list->currentIndex().row(), 0) << "the picked line has the focus";

  TFiscalReceipt receipt;
  frame.SetObjectList(receipt.Records());
  frame.Reload();
  frame.NewObject();
  EXPECT_FALSE(TGuiDriver::Find<QPushButton>(&window, "BAddEmpty")->isVisible());
  EXPECT_TRUE(TGuiDriver::Find<QPushButton>(&window, "BAddFiscal")->isVisible());
  const int last = frame.Grid().ColumnCount() - 1;
  // In an invoice Tab at the end of the line would add a row; here the same key must leave the
  // count at 1.
  TGuiDriver::KeyInCell(list, 0, last, Qt::Key_Tab);
  EXPECT_EQ(frame.Grid().RowCount(), 1) << "only the dictionary adds lines to a fiscal receipt";
}

// The cells take what is typed as a user types it: a character on the current cell replaces its
// text, F2, Enter and a double click edit it keeping the text with the caret at the end, and Enter
// never reaches the window's default button.
TEST_F(GridFrame, EveryCellTakesTypingOverAndEnterAndADoubleClickSelectTheTextF2KeepsTheCaret) {
  TGuiDriver driver;
  TGridTestWnd window;
  int saves = 0;
  auto* save = new QPushButton(QStringLiteral("Zapisz"), &window);
  window.layout()->addWidget(save);
  window.SetDefaultButton(save);
  // The count rises if an Enter meant for the grid slips through to the window and presses its
  // default button.
  tvx::kit::OnClick(save, tvx::kit::TCommandKind::Stores, [&saves] { ++saves; });
  TProductsGridFrame& frame = ShowWithANewLine(window);
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  // The cells are filled first, so that the typing below has an old text to replace and the
  // gestures have one to keep.
  TGuiDriver::EditCell(list, 0, Column(frame, ckName), QString::fromUtf8("Stół"));
  TGuiDriver::EditCell(list, 0, Column(frame, ckSymbol), "ST-1");
  TGuiDriver::EditCell(list, 0, Column(frame, ckNetPrice), "100");
  TGuiDriver::EditCell(list, 0, Column(frame, ckRate), "23");
  const auto cell = [&](int column) { return CellText(list, 0, column); };
  // Being a line edit with the focus is not enough; it must also lie inside the table, or the
  // focus in some other field would pass for an open cell.
  const auto editor = [&]() -> QLineEdit* {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return edit && list->isAncestorOf(edit) ? edit : nullptr;
  };
  struct Case {
    const char* kind;
    TColumnKind column;
    const char* typed;
    const char* stored; // as the cell shows it afterwards
  };
  // One column for each kind of value. The amount shows that the cell may write a number in its
  // own way: 7 typed, 7,00 shown.
  const Case cases[] = {{"text", ckName, "Krzesło", "Krzesło"},
                        {"symbol", ckSymbol, "K2", "K2"},
                        {"quantity", ckQuantity, "3", "3"},
                        {"amount", ckNetPrice, "7", "7,00"},
                        {"number", ckRate, "8", "8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const int column = Column(frame, c.column);
    // The cell is only made current and no editor is opened, so the first character typed has to
    // open it and must not be lost on the way.
    list->setCurrentIndex(list->model()->index(0, column));
    list->setFocus(Qt::OtherFocusReason);
    UserTypes(QString::fromUtf8(c.typed));
    ASSERT_NE(editor(), nullptr) << "typing opens the editor";
    EXPECT_EQ(editor()->text(), QString::fromUtf8(c.typed)) << "the typed text replaces the old";
    QTest::keyClick(editor(), Qt::Key_Return);
    TGuiDriver::ProcessEvents();
    EXPECT_EQ(editor(), nullptr) << "Enter ends the edit";
    EXPECT_EQ(cell(column), QString::fromUtf8(c.stored));
    // Taken once for all the gestures: each of them ends with Esc, so the cell shows the same text
    // when the next one starts.
    const QString shown = cell(column);
    for (int gesture = 0; gesture < 3; ++gesture) {
      SCOPED_TRACE(gesture == 0 ? "F2" : gesture == 1 ? "Enter" : "double click");
      list->setFocus(Qt::OtherFocusReason);
      if (gesture == 0) QTest::keyClick(list, Qt::Key_F2);
      if (gesture == 1) QTest::keyClick(list, Qt::Key_Return);
      if (gesture == 2)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->currentIndex()).center());
      TGuiDriver::ProcessEvents();
      ASSERT_NE(editor(), nullptr);
      EXPECT_EQ(editor()->text(), shown) << "the text is kept";
      if (gesture == 0) {
        EXPECT_FALSE(editor()->hasSelectedText());
        EXPECT_EQ(editor()->cursorPosition(), shown.size()) << "F2: the caret at the end";
      } else {
        // Enter and a double click select the whole text, so the next key replaces it; F2 selects
        // nothing and puts the caret behind the last character.
        EXPECT_EQ(editor()->selectedText(), shown) << "selected for the typing";
        UserTypes(QString::fromUtf8(c.typed));
        EXPECT_EQ(editor()->text(), QString::fromUtf8(c.typed)) << "what is typed replaces the text";
        // Home must move the caret within the editor and not make another cell current. For the
        // amount, "7" with a 1 typed in front gives "17".
        QTest::keyClick(editor(), Qt::Key_Home);
        UserTypes(QStringLiteral("1"));
        EXPECT_EQ(editor()->text(), QStringLiteral("1") + QString::fromUtf8(c.typed))
            << "the arrow keys move within the text";
      }
      QTest::keyClick(editor(), Qt::Key_Escape);
      TGuiDriver::ProcessEvents();
    }
    // A click on the current cell edits it at once, its text selected for the typing; a double
    // click on that editor goes on keeping the text.
    list->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->currentIndex()).center());
    // Checked without letting further events run first: the click opens the editor at once and
    // does not wait for a possible second click.
    ASSERT_NE(editor(), nullptr) << "a click on the current cell edits it";
    EXPECT_EQ(editor()->selectedText(), shown);
    QTest::mouseDClick(editor(), Qt::LeftButton, {}, editor()->rect().center());
    // A line edit by itself selects the word under a double click; here the whole text is
    // selected, as after the first click.
    EXPECT_EQ(editor()->selectedText(), shown) << "a double click on the editor selects the text again";
    QTest::keyClick(editor(), Qt::Key_Escape);
    TGuiDriver::ProcessEvents();
  }
  // Enter was pressed both on the table and in its editors, so both ways are covered by this
  // count.
  EXPECT_EQ(saves, 0) << "Enter in the grid never reaches the default button";
  EXPECT_TRUE(window.isVisible());
}

// "Dodaj" leaves the focus in the new line's first editable cell, so a name typed next goes into
// it (its blanks add no lines); after a pick the first key typed is the picked line's quantity.
TEST_F(GridFrame, AnAddedOrPickedLineTakesTheNextTyping) {
  TGuiDriver driver;
  const uint32_t pen = tvx::network::testing::StoreProduct("pen", "szt", /*fiscal=*/false, /*taxRate=*/8);
  TGridTestWnd window;
  TProductsGridFrame& frame = ShowWithANewLine(window);
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  auto* add = TGuiDriver::Find<QPushButton>(&window, "BAddEmpty");
  // A real mouse click can leave the focus on the button, so the frame has to move it into the
  // table by itself.
  QTest::mouseClick(add, Qt::LeftButton);
  TGuiDriver::ProcessEvents();
  ASSERT_EQ(frame.Grid().RowCount(), 2);
  EXPECT_EQ(QApplication::focusWidget(), list);
  EXPECT_EQ(list->currentIndex().row(), 1);
  EXPECT_EQ(list->currentIndex().column(), Column(frame, ckName));
  // The blank in the name is the point: a button that still had the focus would be pressed by it
  // and add a line.
  UserTypes(QString::fromUtf8("Stół dębowy"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(frame.Grid().RowCount(), 2) << "the blank added no line";
  EXPECT_EQ(CellText(list, 1, Column(frame, ckName)), QString::fromUtf8("Stół dębowy"));

  tvx::Ports().Provide<tvx::products::TProductsPicker>(tvx::products::kProductsPickerPort, [pen](const TPickRequest&) {
    return std::optional<std::vector<TPickedProduct>>(std::vector<TPickedProduct>{{pen, 0}});
  });
  QTest::mouseClick(TGuiDriver::Find<QPushButton>(&window, "BAddFromList"), Qt::LeftButton);
  TGuiDriver::ProcessEvents();
  tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
  // The last line has a name by now, so the pick is added after it, 2 + 1 = 3, and no line gives
  // way.
  ASSERT_EQ(frame.Grid().RowCount(), 3);
  EXPECT_EQ(QApplication::focusWidget(), list);
  // No cell is chosen before typing: after a pick the current cell is already the quantity, the
  // one value the dictionary cannot know.
  UserTypes("5");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(CellText(list, 2, Column(frame, ckName)), "pen");
  EXPECT_EQ(CellText(list, 2, Column(frame, ckQuantity)), "5") << "the first key after the pick is the quantity";
}

// Insert adds a line where the grid's rules let a line be added (as Tab from the last cell does),
// from the table and from an open cell editor, whose text is taken first; the caret then stands in
// the new line's name. A fiscal receipt takes its lines only from the dictionary.
TEST_F(GridFrame, InsertAddsALineWithTheCaretInItsName) {
  TGuiDriver driver;
  TGridTestWnd window;
  TProductsGridFrame& frame = ShowWithANewLine(window);
  auto* list = TGuiDriver::Find<QTableView>(&window, "List");
  const int name = Column(frame, ckName), quantity = Column(frame, ckQuantity);
  const auto text = [list](int row, int column) { return CellText(list, row, column).toStdString(); };
  TGuiDriver::KeyInCell(list, 0, quantity, Qt::Key_F2);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_TRUE(editor && list->isAncestorOf(editor)) << "the quantity is being edited";
  editor->selectAll();
  UserTypes("3");
  // The key goes to the editor with the 3 still uncommitted, so the frame must take that text
  // before it adds the row.
  QTest::keyClick(editor, Qt::Key_Insert);
  TGuiDriver::ProcessEvents();
  ASSERT_EQ(frame.Grid().RowCount(), 2) << "Insert in a cell's editor adds a line";
  // Only the beginning is compared, so the check does not depend on how the cell writes the rest
  // of a quantity.
  EXPECT_EQ(text(0, quantity).rfind('3', 0), 0u) << text(0, quantity) << ": the text typed before is taken";
  EXPECT_EQ(list->currentIndex().row(), 1);
  EXPECT_EQ(list->currentIndex().column(), name);
  editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  // Insert opens the editor of the new name at once, while "Dodaj" leaves the focus on the table
  // with that cell current.
  ASSERT_TRUE(editor && list->isAncestorOf(editor)) << "the new line's name is being edited";
  UserTypes(QString::fromUtf8("Śruby"));
  QTest::keyClick(editor, Qt::Key_Return);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(text(1, name), "Śruby");

  list->setFocus();
  // The current cell is in the first of two lines, so a line put in beside it would be told from
  // one added at the end.
  list->setCurrentIndex(list->model()->index(0, quantity));
  QTest::keyClick(list, Qt::Key_Insert);
  TGuiDriver::ProcessEvents();
  ASSERT_EQ(frame.Grid().RowCount(), 3) << "Insert on the table adds a line at the end";
  EXPECT_EQ(list->currentIndex().row(), 2);
  EXPECT_EQ(list->currentIndex().column(), name);
  EXPECT_EQ(text(1, name), "Śruby") << "the lines keep their places";

  TFiscalReceipt receipt;
  frame.SetObjectList(receipt.Records());
  frame.Reload();
  frame.NewObject();
  list->setFocus();
  list->setCurrentIndex(list->model()->index(0, 0));
  QTest::keyClick(list, Qt::Key_Insert);
  TGuiDriver::ProcessEvents();
  // Insert follows the same rule as Tab: where the document takes no empty line, the key changes
  // nothing.
  EXPECT_EQ(frame.Grid().RowCount(), 1) << "only the dictionary adds lines to a fiscal receipt";
}

} // namespace

#include "products_grid_frame_test.moc"
