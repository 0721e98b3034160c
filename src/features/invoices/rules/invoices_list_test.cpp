// Tests of the invoices list's rules: the kind rows and colours, the list of each kind against
// its select, the caption, the enabling, the overdue test, the sums' groups, deleting and marking
// as paid.
#include "core/base/locale_conv.h"
#include "core/basics/exceptions.h"
#include "core/network/client.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_result.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/testing/select_test_store.h"
#include "features/invoices/rules/invoice_kinds.h"
#include "features/invoices/rules/invoices_list_operations.h"
#include "features/invoices/rules/invoices_list_query.h"
#include "features/invoices/rules/invoices_list_rules.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

using namespace tvx::invoiceslist;
using namespace Queries;

namespace {

// Checks the row-to-kind mapping in both directions, with the index into kinds as the row. The
// array has 11 entries, so a larger kKindRowCount would make the loop read past its end; a new row
// needs its kind added here at the same position.
TEST(InvoiceKinds, RowsAndKindsBothWays) {
  const Qmdataspace::TDocumentKind kinds[] = {
      Qmdataspace::dkNone,        Qmdataspace::dkVatInvoice,     Qmdataspace::dkVatInvoiceMP,
      Qmdataspace::dkRRInvoice,   Qmdataspace::dkMarginInvoice,  Qmdataspace::dkReceipt,
      Qmdataspace::dkCrtInvoice,  Qmdataspace::dkCrtNote,        Qmdataspace::dkInternalInvoice,
      Qmdataspace::dkDailyReport, Qmdataspace::dkProFormaInvoice};
  for (int row = 0; row < kKindRowCount; ++row) {
    EXPECT_EQ(KindOfRow(row), kinds[row]) << row;
    EXPECT_EQ(RowOfKind(kinds[row]), row) << row;
  }
  // Rows outside the range, here one before the first and one after the last, fall back to dkNone.
  // Row 0 gives dkNone too, so that result alone does not tell a bad row from the first one. The
  // other direction is unambiguous: a kind without a row gives -1.
  EXPECT_EQ(KindOfRow(-1), Qmdataspace::dkNone);
  EXPECT_EQ(KindOfRow(11), Qmdataspace::dkNone);
  EXPECT_EQ(RowOfKind(Qmdataspace::dkOrder), -1);
}

TEST(InvoiceKinds, ColoursByKindWithDarkBlueOutside) {
  // Colours keep red in the lowest byte, as kOverdueColor 0x0000FF shows, so 0x008100 is a green,
  // 0x000080 a dark red and 0x810000 a dark blue. Reading them as web colours would swap red and
  // blue.
  EXPECT_EQ(KindColor(Qmdataspace::dkRRInvoice), 0x008100);
  EXPECT_EQ(KindColor(Qmdataspace::dkCrtNote), 0x0060A8);
  EXPECT_EQ(KindColor(Qmdataspace::dkCrtInvoice), 0x000080);
  EXPECT_EQ(KindColor(Qmdataspace::dkProFormaInvoice), 0x505050);
  // The kinds without a colour of their own share one fallback, including dkOrder, which has no
  // row in the list of kinds.
  for (Qmdataspace::TDocumentKind kind :
       {Qmdataspace::dkNone, Qmdataspace::dkVatInvoice, Qmdataspace::dkVatInvoiceMP, Qmdataspace::dkReceipt,
        Qmdataspace::dkInternalInvoice, Qmdataspace::dkMarginInvoice, Qmdataspace::dkDailyReport,
        Qmdataspace::dkCashInSlip, Qmdataspace::dkOrder})
    EXPECT_EQ(KindColor(kind), 0x810000) << kind;
}

TEST(InvoiceKinds, EditWindowByKindAndByObjectType) {
  struct Case {
    Qmdataspace::TDocumentKind ListKind;
    TObjectType ObjectType;
    Qmdataspace::TDocumentKind Window;
  };
  // A list of one kind decides the window by itself; the row's object type counts when the list
  // kind is dkNone. The last case shows there is no second try: dkCashInSlip has no window here,
  // and the regular invoice type of the row does not supply one.
  const Case cases[] = {
      {Qmdataspace::dkProFormaInvoice, otNone, Qmdataspace::dkProFormaInvoice},
      {Qmdataspace::dkRRInvoice, otReceipt, Qmdataspace::dkRRInvoice}, // the list's kind decides, not the row's type
      {Qmdataspace::dkNone, otRegularInvoice, Qmdataspace::dkVatInvoice},
      {Qmdataspace::dkNone, otCrtInvoice, Qmdataspace::dkCrtInvoice},
      {Qmdataspace::dkNone, otDailyReport, Qmdataspace::dkDailyReport},
      {Qmdataspace::dkNone, otNone, Qmdataspace::dkNone},
      {Qmdataspace::dkNone, otCustomer, Qmdataspace::dkNone},
      {Qmdataspace::dkCashInSlip, otRegularInvoice, Qmdataspace::dkNone}};
  for (const Case& c : cases)
    EXPECT_EQ(EditWindowKindForList(c.ListKind, c.ObjectType), c.Window) << c.ListKind << " " << c.ObjectType;
}

TEST(InvoicesListEnablingTable, BySelectionKindsAndSettings) {
  // N is the number of selected rows and Payments the showPaymentTerms argument. The kinds are
  // plain numbers, turned into kinds by DocumentKindOf in the call below.
  struct Case {
    int N;
    uint32_t ListKind;
    uint32_t RowKind;
    bool Payments;
    bool Open, CloneWithSlips, Correct, DrawGDN, MakePaid, DeleteWithSlips;
  };
  // Rows worth comparing: with two rows selected, marking as paid, deleting and printing remain.
  // Switching Payments off takes away marking as paid and nothing else. For list kind 4 the row
  // kind 1 is ignored, so correcting stays off. Marking as paid follows the list's kind and not
  // the row's: kind 4 as a row of the all-kinds list allows it, while a list of kind 4 does not.
  const Case cases[] = {
      {0, 1, 0, true, false, false, false, false, false, false},
      {1, 1, 0, true, true, true, true, true, true, true},
      {1, 1, 0, false, true, true, true, true, false, true},
      {2, 1, 0, true, false, false, false, false, true, true},
      {1, 0, 2, true, true, true, true, true, true, true},
      {1, 0, 4, true, true, false, false, false, true, true},
      {1, 4, 1, true, true, false, false, false, false, true},
      {1, 10, 0, true, true, false, false, false, false, true},
      {1, 3, 0, true, true, true, false, false, true, true},
      {1, 7, 0, true, true, true, false, true, true, true},
      {2, 0, 10, true, false, false, false, false, true, true},
  };
  for (const Case& c : cases) {
    const TListEnabling e = InvoicesListEnabling(c.N, Qmdataspace::DocumentKindOf(c.ListKind),
                                                 Qmdataspace::DocumentKindOf(c.RowKind), c.Payments);
    SCOPED_TRACE(::testing::Message() << c.N << " " << c.ListKind << " " << c.RowKind << " " << c.Payments);
    EXPECT_EQ(e.Open, c.Open);
    // Clone and Duplicate are compared with the column of Open, Nullify with Correct and
    // PrintSelected with DeleteWithSlips. A rule that separates one of these pairs needs a column
    // of its own in Case.
    EXPECT_EQ(e.Clone, c.Open);
    EXPECT_EQ(e.Duplicate, c.Open);
    EXPECT_EQ(e.CloneWithSlips, c.CloneWithSlips);
    EXPECT_EQ(e.Correct, c.Correct);
    EXPECT_EQ(e.Nullify, c.Correct);
    EXPECT_EQ(e.DrawGDN, c.DrawGDN);
    EXPECT_EQ(e.MakeFullyPaid, c.MakePaid);
    EXPECT_EQ(e.DeleteWithSlips, c.DeleteWithSlips);
    EXPECT_EQ(e.PrintSelected, c.DeleteWithSlips);
  }
}

TEST(InvoicesListOverdue, RedExactlyFromTheOverdueDays) {
  const TDateTime today = IsoStrToDate("2024-04-15");
  // The initialisers follow the field order of TOverdueRow, and the first three are all bool, so
  // swapping them would compile unnoticed. 0.01 shows that the smallest remainder is enough. From
  // 10 to 15 April is 5 days, so a delay of 5 marks the row and a delay of 6 does not.
  TOverdueRow row{true, true, true, StrToCurrDot("0.01"), "2024-04-10"};
  EXPECT_TRUE(IsOverdue(row, true, 5, today));
  EXPECT_FALSE(IsOverdue(row, true, 6, today));
  EXPECT_FALSE(IsOverdue(row, false, 5, today));
  // Each copy below changes one field of the overdue row and asks with a delay of 0 days, so a
  // false result comes from that field and not from the delay.
  TOverdueRow paid = row;
  paid.Remaining = Currency();
  EXPECT_FALSE(IsOverdue(paid, true, 0, today));
  TOverdueRow noFlag = row;
  noFlag.PaymentsStored = false;
  EXPECT_FALSE(IsOverdue(noFlag, true, 0, today));
  TOverdueRow noColumns = row;
  noColumns.HasDueDate = false;
  EXPECT_FALSE(IsOverdue(noColumns, true, 0, today));
  TOverdueRow noDate = row;
  // 1899-12-30 is day zero of TDateTime and stands for no date. Taken as a real due date it would
  // lie more than a century before today and turn the row red.
  noDate.DueDate = "1899-12-30";
  EXPECT_FALSE(IsOverdue(noDate, true, 0, today));
  // An invoice due today is not overdue at the default delay of a day, as a demand's item due on
  // its issue day is not; only a delay of 0 days asked for marks it.
  TOverdueRow dueToday = row;
  dueToday.DueDate = "2024-04-15";
  EXPECT_FALSE(IsOverdue(dueToday, true, 1, today));
  EXPECT_TRUE(IsOverdue(dueToday, true, 0, today));

  TColor color = 0;
  EXPECT_TRUE(RowTextColor(Qmdataspace::dkRRInvoice, /*selected=*/false, true, /*overdue=*/true, color));
  EXPECT_EQ(color, kOverdueColor);
  // False means that no colour is set and the system's highlight text applies. The same selected
  // row in a list without focus, checked next, gets its kind's colour again.
  EXPECT_FALSE(RowTextColor(Qmdataspace::dkRRInvoice, true, /*listFocused=*/true, false, color));
  EXPECT_TRUE(RowTextColor(Qmdataspace::dkRRInvoice, true, /*listFocused=*/false, false, color));
  EXPECT_EQ(color, KindColor(Qmdataspace::dkRRInvoice));
}

// Records of a small result: number, duplicate flag, kind, currency.
class SumRows : public ::testing::Test {
protected:
  // Appends a record to FResult and to FAll, the list from which the groups are built. The
  // returned pointer is the row's identity in the expectations, since LeftOut compares and returns
  // record addresses.
  TSelectRecord* Add(const std::string& number, bool duplicate, Qmdataspace::TDocumentKind kind,
                     const std::string& currency = "PLN") {
    // The columns are created once, before the first record. Fields are added to a record by
    // position, so the AddField calls below must keep this column order: number, duplicate flag,
    // kind, currency.
    if (FResult.ColumnCount() == 0) {
      FResult.InsertColumn(0, BASICDOCUMENTDATA_SERIAL_NO, 1, "");
      FResult.InsertColumn(1, BASICDOCUMENTDATA_DUPLICATE, 1, "");
      FResult.InsertColumn(2, BASICDOCUMENTDATA_DOCUMENT_TYPE, 1, "");
      FResult.InsertColumn(3, CURRENCY_ISO, 1, "");
    }
    TSelectRecord* record = FResult.AddRecord();
    record->AddField(number);
    record->AddField(duplicate ? "1" : "0");
    record->AddField(std::to_string(ToNumber(kind)));
    record->AddField(currency);
    FAll.push_back(record);
    return record;
  }
  // Builds the groups from all records added so far, not just from those entering the sum, as the
  // list does on a refill. The list kind is dkNone because each record carries its kind in a
  // column.
  std::vector<const TSelectRecord*> LeftOut(const std::vector<const TSelectRecord*>& entering) {
    TSumGroups groups;
    groups.Build(SumRowsOf(FAll, Qmdataspace::dkNone));
    return groups.LeftOut(entering);
  }
  TSelectResult FResult;
  std::vector<TSelectRecord*> FAll;
};

// The numbers A/1 and a/1 differ in case only, so those invoices and dupA form one group. The
// receipt and the invoice numbered 1/2024 stay apart because their kinds differ.
TEST_F(SumRows, OnlyDuplicatesOfARowInTheSameSumAreLeftOut) {
  const TSelectRecord* a = Add("A/1", false, Qmdataspace::dkVatInvoice);
  const TSelectRecord* lower = Add("a/1", false, Qmdataspace::dkVatInvoice);
  const TSelectRecord* receipt = Add("1/2024", false, Qmdataspace::dkReceipt);
  const TSelectRecord* invoice = Add("1/2024", false, Qmdataspace::dkVatInvoice);
  const TSelectRecord* dupA = Add("a/1", true, Qmdataspace::dkVatInvoice);
  const TSelectRecord* dup1 = Add("X/9", true, Qmdataspace::dkVatInvoice);
  const TSelectRecord* dup2 = Add("x/9", true, Qmdataspace::dkVatInvoice);
  using V = std::vector<const TSelectRecord*>;
  // Two originals of one group both count; sharing a number does not make a row a duplicate, the
  // flag does.
  EXPECT_EQ(LeftOut({a, lower, receipt, invoice}), V{});
  // dupA leaves the sum because an original of its group enters it too. Entering alone, as in the
  // next check, it counts.
  EXPECT_EQ(LeftOut({a, dupA}), V{dupA});
  EXPECT_EQ(LeftOut({dupA}), V{});
  // Without an original the earliest entering duplicate takes its place: dup1 counts and dup2 is
  // left out. When dup1 does not enter, dup2 counts.
  EXPECT_EQ(LeftOut({dup1, dup2}), V{dup2});
  EXPECT_EQ(LeftOut({dup2}), V{});
}

TEST_F(SumRows, SameCurrencyOverTheRows) {
  const TSelectRecord* pln = Add("1", false, Qmdataspace::dkVatInvoice);
  const TSelectRecord* pln2 = Add("2", false, Qmdataspace::dkVatInvoice);
  const TSelectRecord* eur = Add("3", false, Qmdataspace::dkVatInvoice, "EUR");
  EXPECT_TRUE(HaveSameCurrency({pln, pln2}, true));
  EXPECT_FALSE(HaveSameCurrency({pln, eur}, true));
  // No rows is the one case where selectedOnly changes the answer here: an empty selection has no
  // common currency, while an empty list has nothing that differs.
  EXPECT_FALSE(HaveSameCurrency({}, true));
  EXPECT_TRUE(HaveSameCurrency({}, false));
}

TEST(InvoicesListOperations, MarkPaidItemsJoinIdsAndKinds) {
  // The ids and the kinds are joined in row order, so the first id, 5, belongs to the first kind,
  // 1, and 9 belongs to 7. The object types do not appear in the result. The vectors are compared
  // as a whole, so the order of the pairs counts as well.
  const auto items = MakeFullyPaidItems(
      {{ObjectTypeOf(28), 5, Qmdataspace::dkVatInvoice}, {ObjectTypeOf(32), 9, Qmdataspace::dkReceipt}});
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"action", "51"}, {"exaction", "13"}, {"id", "5;9"}, {"documenttype", "1;7"}};
  EXPECT_EQ(items, expected);
}

// Compares what InvoicesListQuery promises with the columns of the select it names, so that the
// two cannot drift apart unnoticed.
class InvoicesListQueries : public tvx::queries::testing::SelectTest {
protected:
  // The columns the select of the query shows (those not hidden), in order.
  static std::vector<uint32_t> ShownColumns(const TInvoicesListQuery& query) {
    const TSelectRequest request = Select(query.SelectId, query.Params);
    std::vector<uint32_t> shown;
    for (const std::string& id : request.ColumnIds) {
      // Column ids arrive as text. An id that is not a number makes stoul throw, which fails the
      // test instead of dropping the column.
      const uint32_t column = static_cast<uint32_t>(std::stoul(id));
      if (!query.Hidden.Contains(column)) shown.push_back(column);
    }
    return shown;
  }
};

// Three documents are deleted and the second fails: the first stays done, the third is not
// reached, the callback still runs and the exception still gets to the caller.
TEST_F(InvoicesListQueries, AFailureAtTheSecondRowStillShowsAndSavesWhatWasDone) {
  // Detaching the receipts of the second document fails.
  class TFailingClient : public Network::TClient {
  public:
    // The id is recorded after the throw, so Detached holds just the documents whose receipts were
    // detached.
    void DetachFiscalReceipts(TObjectType, uint32_t id) override {
      if (id == 2) throw std::runtime_error("failed");
      Detached.push_back(id);
    }
    std::vector<uint32_t> Detached;
  } client;
  // Declared after client, so it is destroyed before it and the port does not outlast the object
  // it points to.
  const tvx::TScopedPort<Network::TClient*> clientPort(Network::kClientPort, &client);
  const std::vector<uint32_t>& detached = client.Detached;
  int afterwards = 0;
  EXPECT_THROW(DeleteListedDocuments({{ObjectTypeOf(28), 1, Qmdataspace::dkVatInvoice},
                                      {ObjectTypeOf(28), 2, Qmdataspace::dkVatInvoice},
                                      {ObjectTypeOf(28), 3, Qmdataspace::dkVatInvoice}},
                                     true, [&afterwards] { ++afterwards; }),
               std::runtime_error);
  // The callback runs once for the whole call, not once per document, and also when the call ends
  // with an exception.
  EXPECT_EQ(afterwards, 1);
  EXPECT_EQ(detached, std::vector<uint32_t>{1});
}

TEST_F(InvoicesListQueries, EachKindsColumnsAreWhatItsSelectShows) {
  // With and Without are the numbers of visible columns with payments shown and not shown.
  struct Case {
    Qmdataspace::TDocumentKind Kind;
    uint32_t Select;
    TObjectType ObjectType;
    std::size_t With, Without;
  };
  // Payments add five columns for most kinds, three for dkCrtInvoice (11 against 8) and none for
  // dkCrtNote and dkDailyReport. dkOrder expects the same values as dkNone: a kind without a list
  // of its own gets the list of all kinds.
  const Case cases[] = {{Qmdataspace::dkNone, 35, ObjectTypeOf(0), 13, 8},
                        {Qmdataspace::dkVatInvoice, 25, ObjectTypeOf(28), 13, 8},
                        {Qmdataspace::dkVatInvoiceMP, 26, ObjectTypeOf(28), 13, 8},
                        {Qmdataspace::dkProFormaInvoice, 27, ObjectTypeOf(28), 13, 8},
                        {Qmdataspace::dkInternalInvoice, 28, ObjectTypeOf(28), 12, 7},
                        {Qmdataspace::dkRRInvoice, 29, ObjectTypeOf(45), 14, 9},
                        {Qmdataspace::dkCrtInvoice, 32, ObjectTypeOf(58), 11, 8},
                        {Qmdataspace::dkReceipt, 31, ObjectTypeOf(32), 10, 5},
                        {Qmdataspace::dkMarginInvoice, 30, ObjectTypeOf(35), 10, 5},
                        {Qmdataspace::dkCrtNote, 33, ObjectTypeOf(44), 4, 4},
                        {Qmdataspace::dkDailyReport, 34, ObjectTypeOf(38), 6, 6},
                        {Qmdataspace::dkOrder, 35, ObjectTypeOf(0), 13, 8}};
  for (const Case& c : cases) {
    for (const bool payments : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "kind " << c.Kind << " payments " << payments);
      const TInvoicesListQuery q = InvoicesListQuery(c.Kind, payments, "", "");
      EXPECT_EQ(q.SelectId, c.Select);
      EXPECT_EQ(q.ObjectType, c.ObjectType);
      EXPECT_EQ(q.Visible.size(), payments ? c.With : c.Without);
      ASSERT_EQ(q.Widths.size(), q.Visible.size());
      // The widths are shares of the list's width and must add up to 1, within rounding. The start
      // value 0.0 keeps the sum a double; an int 0 would cut every partial sum to a whole number.
      EXPECT_NEAR(std::accumulate(q.Widths.begin(), q.Widths.end(), 0.0), 1.0, 1e-12);
      // Compares order as well as content. A column added to a select must therefore be put into
      // Visible at the same place or into Hidden.
      EXPECT_EQ(ShownColumns(q), q.Visible);
      std::vector<std::string> params{"", "", payments ? "1" : "0"};
      // The select of all invoices takes one more parameter, in front of the period and the
      // payments flag, so the other positions shift by one.
      if (c.Select == ToNumber(siAllInvoices)) params.insert(params.begin(), "");
      EXPECT_EQ(q.Params, params);
      EXPECT_EQ(q.Hidden.Contains(CUSTOMER_NAME), c.Kind == Qmdataspace::dkRRInvoice);
      for (uint32_t hidden :
           std::initializer_list<uint32_t>{BASICINVOICE_ID, LISTED_OBJECT_TYPE, BASICDOCUMENTDATA_DUPLICATE,
                                           BASICINVOICEDATA_STORE_PAYMENT_INFORMATION})
        EXPECT_TRUE(q.Hidden.Contains(hidden));
    }
  }
}

TEST_F(InvoicesListQueries, VatWidthsNormalisedAndThePeriodPassedThrough) {
  const TInvoicesListQuery q = InvoicesListQuery(Qmdataspace::dkVatInvoice, false, "2024-03-01", "2024-03-31");
  // The raw weights add up to 1.04, so each is divided by that: the first width is 0.12 / 1.04,
  // about 0.115. The loop runs over q.Widths and relies on there being no more than these eight,
  // the count for dkVatInvoice without payments.
  const double raw[] = {0.12, 0.14, 0.22, 0.12, 0.12, 0.12, 0.10, 0.10};
  const double total = std::accumulate(std::begin(raw), std::end(raw), 0.0);
  for (std::size_t i = 0; i < q.Widths.size(); ++i) EXPECT_NEAR(q.Widths[i], raw[i] / total, 1e-9);
  EXPECT_EQ(q.Params, (std::vector<std::string>{"2024-03-01", "2024-03-31", "0"}));
}

TEST_F(InvoicesListQueries, CaptionsAndTitlesByKind) {
  // The total comes first and the visible count second; 12 and 3 differ so that a swap shows. The
  // texts expect the Polish GUI language.
  EXPECT_EQ(InvoicesListCaption(Qmdataspace::dkVatInvoice, 12, 3),
            "Wystawione faktury VAT (łącznie: 12 / widoczne: 3)");
  EXPECT_EQ(InvoicesListCaption(Qmdataspace::dkNone, 12, 12), "Wystawione dokumenty (łącznie: 12 / widoczne: 12)");
  EXPECT_EQ(InvoicesListReportTitle(Qmdataspace::dkDailyReport), "Wystawione dzienne zestawienia sprzedaży");
  EXPECT_EQ(InvoicesListReportTitle(Qmdataspace::dkCrtNote), "Wystawione noty korygujące");
  EXPECT_EQ(NumberCellText("FV 3/2024", true), "FV 3/2024 (duplikat)");
  EXPECT_EQ(NumberCellText("FV 3/2024", false), "FV 3/2024");
  EXPECT_EQ(NoDueDateText(), "n/d");
}

} // namespace
