// Tests of the invoices list window over a small stored company: its kind frame, caption, cell
// texts, sums, enabling, new documents through the program's services, deleting and the products filter.
#include "features/invoices/windows/list/invoices_list_wnd.h"

#include "core/base/settings.h"
#include "core/network/client.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/invoices/rules/invoices_list_operations.h"
#include "features/invoices/rules/testing/recording_batch_output.h"
#include "features/invoices/windows/list/invoice_type_frame.h"
#include "ui/kit/services.h"
#include "ui/kit/testing/fake_app_services.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/export/export_report_wnd.h"
#include "ui/lists/filters/products_filter.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

using namespace tvx::kit::testing;
using namespace Queries;

namespace {

// Checks the invoices list window and its kind combo with real queries over a small company. The
// fixture stores five documents, installs a fixed clock, a client and program services, then makes
// the window, runs the query and fills the list. The tests pick rows through SumOf, which also
// reads back the net sum, and they address documents by the ids kept in SetUp. Setting the
// selection or the kind from code is followed by a direct call of SelectionChanged or
// OnDocumentKindChanged. Settings, report dialogs and the window catalog are shared between tests,
// so SetUp or the test itself puts back what matters.
TEST(InvoiceTypeFrame, KindsBothWaysAndPickingFiresOnce) {
  EnsureApplication();
  TInvoiceTypeFrame frame;
  EXPECT_EQ(frame.GetDocumentKind(), Qmdataspace::dkNone);
  int changes = 0;
  frame.OnChange = [&changes](TInvoiceTypeFrame&) { ++changes; };
  frame.SetDocumentKind(Qmdataspace::dkMarginInvoice);
  EXPECT_EQ(frame.CBInvoiceType->currentIndex(), 4);
  frame.SetDocumentKind(Qmdataspace::dkProFormaInvoice);
  EXPECT_EQ(frame.CBInvoiceType->currentIndex(), 10);
  // The frame does not take dkOrder: the kind set before it stays, here the pro forma one, and the
  // combo does not fall back to dkNone.
  frame.SetDocumentKind(Qmdataspace::dkOrder);
  EXPECT_EQ(frame.GetDocumentKind(), Qmdataspace::dkProFormaInvoice);
  // None of the three SetDocumentKind calls fired OnChange, so code that sets the kind must tell
  // the list itself.
  EXPECT_EQ(changes, 0);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is sent by
  // hand. One change in all shows that moving the index does not count as a second one.
  frame.CBInvoiceType->setCurrentIndex(5);
  emit frame.CBInvoiceType->activated(5);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(frame.GetDocumentKind(), Qmdataspace::dkReceipt);
}

// The client of the store's own server: the title counts the documents stored.
class TCountClient : public Network::TClient {};

class InvoicesListWindow : public tvx::queries::testing::SelectTest {
protected:
  // Optional so that SetUp can fill it once the store is up and TearDown can drop it at a chosen
  // moment.
  std::optional<tvx::TScopedPort<Network::TClient*>> ClientPort;
  void SetUp() override {
    SelectTest::SetUp();
    EnsureApplication();
    // SetClock hands back the clock it replaces, which is kept for TearDown. The fixed day lies
    // after the documents' issue dates in March 2024, so the results do not depend on the day the
    // tests run.
    FClock =
        tvx::kit::KitServices().SetClock(std::make_unique<TFixedClock>(QDateTime(QDate(2024, 3, 20), QTime(12, 0))));
    ResetXDI();
    Settings().SetInvoiceType(0);
    // The options dialog test turns payment terms on and leaves them on, so the setting is put
    // back here, before the window is made.
    Settings().SetShowPaymentTerms(false);
    Settings().SetTaxationPeriod(1);
    tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
    const std::size_t customer = company.AddCustomer({"Firma Alfa", "ul. Prosta 1", "5260001246"});
    tvx::queries::testing::TProductPlan product;
    product.Name = "Usługa";
    // 10000 cents are 100.00, so a document's net value below is its quantity times 100.
    product.NetPrice = Currency::FromCents(10000);
    product.TaxRate = 0;
    const std::size_t p = company.AddProduct(product);
    const TDateTime march = EncodeDate(2024, 3, 10);
    // Stores a document with one line of the product and returns its id. The kind comes as a
    // number: 1 is the VAT invoice and 7 the receipt, as the later tests show.
    const auto add = [&](uint32_t kind, const std::string& number, bool duplicate, double quantity) {
      tvx::queries::testing::TDocumentPlan plan;
      plan.Kind = Qmdataspace::DocumentKindOf(kind);
      plan.Number = number;
      plan.Issued = march;
      plan.Customer = customer;
      plan.Lines = {{p, quantity}};
      plan.Duplicate = duplicate;
      return company.AddDocument(plan);
    };
    // The net values are 100, 200, 100, 400 and 800. "A/1" and "a/1" differ in letter case alone,
    // the duplicate repeats "A/1", and the receipt and the last invoice share "1/2024" across two
    // kinds, so each way of confusing numbers gives a different sum.
    FOriginal = add(1, "A/1", false, 1);
    FLower = add(1, "a/1", false, 2);
    FDuplicate = add(1, "A/1", true, 1);
    FReceipt = add(7, "1/2024", false, 4);
    FInvoice = add(1, "1/2024", false, 8);
    ClientPort.emplace(Network::kClientPort, &FCount);
    // Answers that the save worked and counts it, which lets a test check how often the storage
    // file is written.
    Program.OnSaveDataFile = [this](bool) {
      ++FSaves;
      return true;
    };
    // Made last, when the store, the client and the services are in place. RunQuery fetches the
    // result and RefillList puts its rows in the frame; a test that adds documents repeats both.
    FWnd = std::make_unique<TInvoicesListWnd>();
    FWnd->RunQuery();
    FWnd->RefillList();
  }
  // The window goes first, while the client, the clock and the store it was made with are still
  // there.
  void TearDown() override {
    FWnd.reset();
    // The port holds the address of FCount, which is declared later and so destroyed earlier than
    // ClientPort. Without this reset the port would outlast the client it points to.
    ClientPort.reset();
    tvx::kit::KitServices().SetClock(std::move(FClock));
    SelectTest::TearDown();
  }
  TSelectResultFrame& Frame() { return *FWnd->SelectResultFrame; }
  // Selects the rows of these ids (and kinds) and answers the first sum cell's text.
  std::string SumOf(const std::vector<std::pair<uint32_t, uint32_t>>& rows) {
    // Starting from no selection makes each call independent of the one before; an empty list of
    // rows just clears the selection.
    Frame().ClearSelection();
    for (int i = 0; i < Frame().GetVisibleRowCount(); ++i) {
      // Both the id and the kind must match for a row to be selected. An id that is not listed is
      // passed over silently.
      const auto ref = FWnd->RefOf(*Frame().GetVisibleRecord(i));
      for (const auto& [id, kind] : rows)
        if (ref.Id == id && ToNumber(ref.Kind) == kind) Frame().AddToSelection(i);
    }
    // The sums are computed anew here, so the cells read next belong to the selection just made.
    Frame().UpdateSums();
    for (const TSumCell& cell : Frame().SumCells())
      if (cell.ColumnId == BASICINVOICE_NET_VALUE) return cell.Text;
    // Returned when no sum cell belongs to the net value column; it differs from the "-" shown for
    // an empty selection.
    return "?";
  }

  // The clock that was in use before the test.
  std::unique_ptr<tvx::kit::IClock> FClock;
  TCountClient FCount;
  tvx::kit::testing::TFakeAppServices Program;
  std::unique_ptr<TInvoicesListWnd> FWnd;
  // Ids given by the builder in SetUp, used to find rows whatever the list's order.
  uint32_t FOriginal = 0, FLower = 0, FDuplicate = 0, FReceipt = 0, FInvoice = 0;
  int FSaves = 0;
};

// The title counts the documents of the kind the list shows: all of them in the list of every
// kind, the VAT invoices alone (not the receipt) in the VAT list, none in the pro forma and the
// correction lists, whatever the store holds beside.
TEST_F(InvoicesListWindow, CaptionCountsTheDocumentsOfItsKindAndTheVisibleRows) {
  // The list opens on every kind, and the duplicate is a row of its own beside its original.
  EXPECT_EQ(Frame().GetVisibleRowCount(), 5);
  EXPECT_EQ(FWnd->windowTitle().toStdString(), "Wystawione dokumenty (łącznie: 5 / widoczne: 5)");
  // Four VAT invoices, the duplicate among them, and one receipt make the five above. The titles
  // are looked for as substrings, so three entries check just the counts.
  const std::pair<Qmdataspace::TDocumentKind, const char*> lists[] = {
      {Qmdataspace::dkVatInvoice, "Wystawione faktury VAT (łącznie: 4 / widoczne: 4)"},
      {Qmdataspace::dkProFormaInvoice, "(łącznie: 0 / widoczne: 0)"},
      {Qmdataspace::dkCrtInvoice, "(łącznie: 0 / widoczne: 0)"},
      {Qmdataspace::dkReceipt, "(łącznie: 1 / widoczne: 1)"},
  };
  for (const auto& [kind, title] : lists) {
    FWnd->InvoiceTypeFrame->SetDocumentKind(kind);
    FWnd->OnDocumentKindChanged();
    EXPECT_NE(FWnd->windowTitle().toStdString().find(title), std::string::npos)
        << kind << ": " << FWnd->windowTitle().toStdString();
  }
}

TEST_F(InvoicesListWindow, TheDuplicatesNumberNamesIt) {
  const auto& columns = Frame().FColumnIds;
  // The position in FColumnIds serves as the column index for CellText. A column that is not found
  // gives the list's size, one past the last valid position.
  const int number =
      static_cast<int>(std::find(columns.begin(), columns.end(), BASICDOCUMENTDATA_SERIAL_NO) - columns.begin());
  ASSERT_LT(number, Frame().GetVisibleColumnCount());
  int seen = 0;
  for (int i = 0; i < Frame().GetVisibleRowCount(); ++i) {
    const TSelectRecord& record = *Frame().GetVisibleRecord(i);
    // The row is found by id, because the original carries the same number and its text could not
    // tell the two apart.
    if (FWnd->RefOf(record).Id != FDuplicate) continue;
    EXPECT_EQ(Frame().CellText(i, number), "A/1 (duplikat)");
    ++seen;
  }
  // Without this count the test would pass even if the duplicate were not listed at all.
  EXPECT_EQ(seen, 1);
}

TEST_F(InvoicesListWindow, SumsCountEveryRowButADuplicateBesideItsOriginal) {
  EXPECT_EQ(SumOf({}), "-");
  // 100 + 200: numbers that differ in letter case alone are two documents, and both count.
  EXPECT_EQ(SumOf({{FOriginal, 1}, {FLower, 1}}), "300,00");
  // The duplicate adds nothing while its original is selected too; selected alone, as in the next
  // check, it brings its own 100.
  EXPECT_EQ(SumOf({{FOriginal, 1}, {FDuplicate, 1}}), "100,00");
  EXPECT_EQ(SumOf({{FDuplicate, 1}}), "100,00");
  // 400 + 800: the same number in two kinds is no duplicate. The thousands are set apart by a
  // no-break space, hence the escape.
  EXPECT_EQ(SumOf({{FReceipt, 7}, {FInvoice, 1}}), "1\u00a0200,00");
}

// The rows that share a number are found again for the rows of every refill and refilter.
TEST_F(InvoicesListWindow, SumsLeaveOutTheDuplicateAmongTheRowsOfEveryRefill) {
  // Together with the fill in SetUp this makes three results, so anything kept from an earlier one
  // would show in the sums.
  for (int refill = 0; refill < 2; ++refill) {
    FWnd->RunQuery();
    FWnd->RefillList();
    EXPECT_EQ(SumOf({{FOriginal, 1}, {FDuplicate, 1}}), "100,00") << refill;
    EXPECT_EQ(SumOf({{FOriginal, 1}, {FLower, 1}, {FDuplicate, 1}}), "300,00") << refill;
  }
  // Filters the rows already loaded, with no new query.
  Frame().Refilter();
  EXPECT_EQ(SumOf({{FOriginal, 1}, {FDuplicate, 1}}), "100,00");
}

TEST_F(InvoicesListWindow, OpeningAndOperationsFollowTheSelection) {
  Frame().ClearSelection();
  FWnd->SelectionChanged();
  EXPECT_FALSE(FWnd->AOpen->isEnabled());
  EXPECT_EQ(FWnd->EditWindowKind(), Qmdataspace::dkNone);
  // EditWindowKind is dkNone here, so the call must return without opening a window.
  FWnd->OpenSelectedObject(); // nothing selected: nothing happens
  // Called for its selection alone; the sum it returns is not needed.
  SumOf({{FReceipt, 7}});
  FWnd->SelectionChanged();
  EXPECT_TRUE(FWnd->AOpen->isEnabled());
  EXPECT_FALSE(FWnd->ACorrect->isEnabled());
  EXPECT_FALSE(FWnd->ADrawGDN->isEnabled()) << "no window for goods dispatched notes";
  // The selection stays on the receipt and just the program's answer changes. The action follows
  // it at the next SelectionChanged.
  Program.OnHasDocumentWindow = [](Qmdataspace::TDocumentKind) { return true; };
  FWnd->SelectionChanged();
  EXPECT_TRUE(FWnd->ADrawGDN->isEnabled());
  EXPECT_EQ(FWnd->EditWindowKind(), Qmdataspace::dkReceipt);
  SumOf({{FInvoice, 1}});
  FWnd->SelectionChanged();
  // An invoice can be corrected, while the receipt selected before could not.
  EXPECT_TRUE(FWnd->ACorrect->isEnabled());
  EXPECT_EQ(FWnd->EditWindowKind(), Qmdataspace::dkVatInvoice);
}

TEST_F(InvoicesListWindow, ANewDocumentOfAnotherKindIsSelectedOnlyWhereItIsListed) {
  uint32_t asked = 0;
  // The kind is passed by reference, so the service may store another kind than asked. Here a VAT
  // invoice is asked for and the existing receipt comes back, which the window must look up by the
  // returned kind and id.
  Program.OnNewDocument = [&asked, this](Qmdataspace::TDocumentKind& kind, const tvx::TNewDocumentParts&, QWidget*) {
    asked = ToNumber(kind);
    kind = Qmdataspace::dkReceipt;
    return FReceipt;
  };
  FWnd->NewDocument(Qmdataspace::dkVatInvoice);
  EXPECT_EQ(asked, 1u);
  // The list of every kind holds the receipt, so it becomes the one selected row.
  ASSERT_EQ(Frame().GetSelectedCount(), 1);
  EXPECT_EQ(FWnd->RefOf(*Frame().GetSelectedRecord(0)).Id, FReceipt);
  FWnd->InvoiceTypeFrame->SetDocumentKind(Qmdataspace::dkVatInvoice);
  FWnd->OnDocumentKindChanged();
  // Cleared so that a row still selected from the first half cannot blur the check. The VAT list
  // does not hold the receipt, so nothing gets selected.
  Frame().ClearSelection();
  FWnd->NewDocument(Qmdataspace::dkVatInvoice);
  EXPECT_EQ(Frame().GetSelectedCount(), 0);
}

TEST_F(InvoicesListWindow, DeletingReloadsAndWritesTheStorageFile) {
  // Keeps the confirmation question from opening, which nobody would answer here.
  FWnd->AskBeforeDelete = false;
  SumOf({{FOriginal, 1}, {FReceipt, 7}});
  FWnd->DeleteSelectedDocuments(true);
  // Five less two, without a RunQuery in the test: the deletion reloads the list itself.
  EXPECT_EQ(Frame().GetVisibleRowCount(), 3);
  // One write for the whole deletion, not one for each of the two documents.
  EXPECT_EQ(FSaves, 1);
}

// The products column repeats its names in other letter case: the combo offers each once, the
// spelling first in the Polish order, and typed text keeps the rows holding it in any case.
TEST_F(InvoicesListWindow, TheProductsFilterOffersEachCaseGroupOnceAndMatchesTypedText) {
  // Adds to the store the window already reads, so the query has to run again before the new
  // documents show.
  tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
  const std::size_t customer = company.AddCustomer({"Firma Beta", "ul. Krzywa 2", "5260001253"});
  for (const char* name : {"PAPIER A4", "Papier A4", "papier a4"}) {
    tvx::queries::testing::TProductPlan product;
    product.Name = name;
    product.NetPrice = Currency::FromCents(1000);
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = Qmdataspace::dkVatInvoice;
    plan.Number = std::string(name) + "/1";
    plan.Issued = EncodeDate(2024, 3, 12);
    plan.Customer = customer;
    plan.Lines = {{company.AddProduct(product), 1}};
    company.AddDocument(plan);
  }
  FWnd->RunQuery();
  FWnd->RefillList();
  TListFilterWnd& filter = *FWnd->ProductsFilter;
  // Fills the combo before its entries are read.
  filter.EnsureValues();
  std::vector<std::string> entries;
  for (int i = 0; i < filter.CBDictionary->count(); ++i)
    entries.push_back(filter.CBDictionary->itemText(i).toStdString());
  // Eight documents give two entries: three spellings fold into one, and the product of the five
  // fixture documents appears once.
  EXPECT_EQ(entries, (std::vector<std::string>{"papier a4", "Usługa"}));

  filter.SetActive(true);
  // The text lies inside the name and mixes letter cases, so it proves a search that is neither
  // bound to the start nor to the case. Setting it refilters at once.
  filter.CBDictionary->setEditText(QStringLiteral("PIER a"));
  EXPECT_EQ(Frame().GetVisibleRowCount(), 3);
  filter.CBDictionary->setEditText(QStringLiteral("usł"));
  EXPECT_EQ(Frame().GetVisibleRowCount(), 5);
}

TEST_F(InvoicesListWindow, BatchActionsPrintTheSelectedOrEveryVisibleRowInListOrder) {
  tvx::invoiceslist::testing::TRecordingOutput output;
  // Declared after the output and so destroyed before it: the port never points to a recorder that
  // is gone.
  const tvx::TScopedPort<tvx::invoiceslist::IBatchOutput*> provided(tvx::invoiceslist::kBatchOutputPort, &output);
  TSelectResultFrame& frame = Frame();
  // The expected numbers are read from the list itself, so the test does not depend on its sort
  // order.
  std::vector<std::string> visible;
  for (int i = 0; i < frame.GetVisibleRowCount(); ++i)
    visible.emplace_back(frame.GetVisibleRecord(i)->FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO)->Value());
  ASSERT_GE(visible.size(), 3u);
  frame.ClearSelection();
  // Selected in reverse on purpose: the print must come out as row 0, then row 2.
  frame.AddToSelection(2);
  frame.AddToSelection(0);
  FWnd->SelectionChanged();
  FWnd->PrintDocumentActions[0]->trigger(); // APrintOrg
  EXPECT_EQ(output.Printed, (std::vector<std::string>{visible[0], visible[2]}));
  EXPECT_EQ(output.PaymentPrints, (std::vector<std::string>{visible[0] + " KP KW PP", visible[2] + " KP KW PP"}))
      << "the marking actions print the payment documents";
  // The run is over when trigger returns, with the flag cleared and the window usable again.
  EXPECT_FALSE(FWnd->FPrinting);
  EXPECT_TRUE(FWnd->isEnabled());

  output.Printed.clear();
  output.PaymentPrints.clear();
  output.PrintDialogOk = true;
  // Rows 0 and 2 are still selected, yet the dialog's choice of all rows wins and all five print.
  output.PrintChoice.AllRows = true;
  FWnd->PrintDocumentActions[3]->trigger(); // APrintDoc, the dialog's ignore boxes checked
  EXPECT_EQ(output.Printed, visible);
  EXPECT_TRUE(output.PaymentPrints.empty());
}

// The reports' summary row counts as the sum panel does, over the reported rows; the panel keeps
// the selection's sum.
TEST_F(InvoicesListWindow, TheReportsSummaryRowSumsTheReportedRowsAsTheListDoes) {
  TColumnSet chosen;
  chosen.Include(BASICDOCUMENTDATA_SERIAL_NO);
  chosen.Include(BASICINVOICE_NET_VALUE);
  const TSelectResult& result = FWnd->Query->FResult;
  // The cells follow the result's column order, not the order of Include, so the expected row is
  // built from the positions found there.
  const bool numberFirst =
      result.IndexOfColumn(BASICDOCUMENTDATA_SERIAL_NO) < result.IndexOfColumn(BASICINVOICE_NET_VALUE);
  const auto cells = [&](const char* net) {
    return numberFirst ? std::vector<std::string>{"", net} : std::vector<std::string>{net, ""};
  };
  std::vector<std::string> row;
  EXPECT_EQ(SumOf({{FOriginal, 1}, {FDuplicate, 1}}), "100,00");
  ASSERT_TRUE(FWnd->SummaryRowCells(/*selectedOnly=*/false, chosen, row));
  // 100 + 200 + 400 + 800; the duplicate's 100 is left out.
  EXPECT_EQ(row, cells("1\u00a0500,00")) << "every visible row, the duplicate beside its original once";
  ASSERT_TRUE(FWnd->SummaryRowCells(/*selectedOnly=*/true, chosen, row));
  EXPECT_EQ(row, cells("100,00"));
  // Summing all the rows for the report must not disturb the panel, which still shows the
  // selection's 100.
  Frame().UpdateSums();
  for (const TSumCell& cell : Frame().SumCells()) {
    if (cell.ColumnId != BASICINVOICE_NET_VALUE) continue;
    EXPECT_EQ(cell.Text, "100,00");
  }
  Frame().ClearSelection();
  EXPECT_FALSE(FWnd->SummaryRowCells(/*selectedOnly=*/true, chosen, row)) << "no selected rows";
  // The row held "100,00" from the call before; a refused summary also empties it.
  EXPECT_TRUE(row.empty());
}

// The list's reports go through the dialogs that offer an amount summary, titled by the kind shown;
// the summary row is added under the report's rows only when the dialog asks for it and the
// reported rows carry one currency, and the dialog counts for its own export only.
TEST_F(InvoicesListWindow, TheReportsSummaryRowIsAddedWhenAskedForAndTheRowsShareACurrency) {
  // Compared by address: the list must use these shared dialogs themselves.
  EXPECT_EQ(FWnd->PrintDialog, &PrintDocumentsReportWnd());
  EXPECT_EQ(FWnd->HtmlDialog, &DocumentsHtmlReportWnd());
  EXPECT_EQ(FWnd->PdfDialog, &DocumentsPdfReportWnd());
  TDocumentsHtmlReportWnd& dialog = DocumentsHtmlReportWnd();
  TColumnSet chosen;
  chosen.Include(BASICDOCUMENTDATA_SERIAL_NO);
  chosen.Include(BASICINVOICE_NET_VALUE);
  chosen.Include(BASICINVOICE_ID); // hidden: the report's rows leave it out, and so does the summary
  const TSelectResult& result = FWnd->Query->FResult;
  const bool numberFirst =
      result.IndexOfColumn(BASICDOCUMENTDATA_SERIAL_NO) < result.IndexOfColumn(BASICINVOICE_NET_VALUE);
  const std::vector<std::string> sums =
      numberFirst ? std::vector<std::string>{"", "1\u00a0500,00"} : std::vector<std::string>{"1\u00a0500,00", ""};
  // Prepares the export anew on each call, since one preparation serves a single report.
  const auto summary = [&](bool asked, bool selectedOnly, std::vector<std::string>& lines) {
    dialog.SetAddSummary(asked);
    FWnd->PrepareExportWnd(dialog);
    return FWnd->AppendTableSummary(lines, selectedOnly, chosen, tsHTML);
  };

  std::vector<std::string> lines{"row"};
  EXPECT_FALSE(summary(/*asked=*/false, /*selectedOnly=*/false, lines));
  EXPECT_EQ(lines, std::vector<std::string>{"row"});
  EXPECT_EQ(dialog.GetTitle(), "Wystawione dokumenty");
  ASSERT_TRUE(summary(/*asked=*/true, /*selectedOnly=*/false, lines));
  std::vector<std::string> expected{"row"};
  // The cells are appended after the lines already there, one entry for each visible chosen
  // column.
  expected.insert(expected.end(), sums.begin(), sums.end());
  EXPECT_EQ(lines, expected) << "every visible row, the duplicate beside its original once";
  EXPECT_FALSE(FWnd->AppendTableSummary(lines, false, chosen, tsHTML)) << "no export prepared since";
  EXPECT_FALSE(summary(/*asked=*/true, /*selectedOnly=*/true, lines)) << "no selected rows";
  EXPECT_EQ(lines, expected);

  // Two currencies among the reported rows: no summary row.
  Frame().SelectAll();
  // One row in another currency is enough to refuse the sum. With everything selected, both ranges
  // below cover the same mixed rows.
  TSelectField* currency = Frame().GetVisibleRecord(0)->FieldBySymbol(CURRENCY_ISO);
  ASSERT_NE(currency, nullptr);
  currency->SetValue("EUR");
  EXPECT_FALSE(summary(/*asked=*/true, /*selectedOnly=*/false, lines));
  EXPECT_FALSE(summary(/*asked=*/true, /*selectedOnly=*/true, lines));
  EXPECT_EQ(lines, expected);
  // The dialog is shared, so the choice is switched off again for whoever uses it next.
  dialog.SetAddSummary(false);

  FWnd->InvoiceTypeFrame->SetDocumentKind(Qmdataspace::dkReceipt);
  FWnd->OnDocumentKindChanged();
  FWnd->PrepareExportWnd(dialog);
  EXPECT_EQ(dialog.GetTitle(), "Wystawione rachunki");
  dialog.FResult = nullptr; // the shared dialog outlives the window's result
}

// The options dialog opens at the payments button; OK shows the payment columns at once, Cancel
// leaves the list as it was.
TEST_F(InvoicesListWindow, TheOptionsDialogOpensAtThePaymentsButtonAndOKShowsThePaymentColumns) {
  TGuiDriver Driver;
  // Puts a plain form under the name the button opens. The catalog is shared, so it is reset at
  // the end.
  tvx::kit::RegisterWindowClass("TInvoicesListPaymentsWnd", [] { return new TBaseForm(); });
  FWnd->InvoiceTypeFrame->SetDocumentKind(Qmdataspace::dkVatInvoice);
  FWnd->OnDocumentKindChanged();
  FWnd->show();
  const int without = Frame().GetVisibleColumnCount();
  // The button's top right corner on the screen, where the dialog's own top right corner must
  // land.
  const QPoint topRight = FWnd->BPayments->mapToGlobal(QPoint(FWnd->BPayments->width(), 0));
  const auto answer = [&](int result) {
    // Registered before the click, because the click does not return until the modal dialog is
    // answered.
    Driver.ExpectModal<TBaseForm>([&, result](TBaseForm& options) {
      // QRect::right() is left + width - 1, so one is added to get the true edge.
      EXPECT_EQ(options.frameGeometry().right() + 1, topRight.x());
      EXPECT_EQ(options.frameGeometry().top(), topRight.y());
      // Set for Cancel as well, so an unchanged column count proves that the list rereads the
      // setting only after OK.
      Settings().SetShowPaymentTerms(true);
      options.SetModalResult(result);
    });
    TGuiDriver::Click(FWnd->BPayments);
  };
  answer(mrCancel);
  EXPECT_EQ(Frame().GetVisibleColumnCount(), without) << "Cancel runs nothing";
  answer(mrOk);
  EXPECT_EQ(without, 8);
  // The payment terms add five columns to the eight.
  EXPECT_EQ(Frame().GetVisibleColumnCount(), 13);
  tvx::kit::ResetWindowCatalog();
}

} // namespace
