// Tests of what every select shares: the dispatch, the parameter readings, the period rule, the
// text forms, the column table and the document walk.
#include "core/queries/select_frame.h"

#include "core/base/locale_conv.h"
#include "core/basics/date_time.h"
#include "core/data/basic_document.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/test_amounts.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/queries/document_walk.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_texts.h"
#include "core/queries/testing/document_copies.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace Queries;
using tvx::queries::testing::ListDocumentRows;
using tvx::queries::testing::SelectTest;
using tvx::queries::testing::WalkDocuments;

namespace {

using tvx::data::testing::Day;

// Pins down the exact readings, texts and rows that the selects build on. The parameter and text
// tests work on plain values, while the dispatch and walk tests use the fixture's store. WalkTest
// adds two helpers: one stores an invoice and gives its id, the other walks the stored invoices
// and collects their numbers. The walk tests store invoices first, then build a context over a
// request and look at what the callback saw or what reached the request's values.
TEST(SelectParams, ReadsIntegersFromTheirDigits) {
  const struct {
    const char* text;
    int32_t value;
  } cases[] = {{"12abc", 12}, {"1a2", 12}, {"abc", 0}, {"-3", -3}, {"3-4", 34}, {"", 0}};
  // Digits are gathered across other characters, so "1a2" gives 12. In "3-4" the minus comes after
  // the first digit and is ignored, which gives 34, while a text without digits gives 0.
  for (const auto& c : cases) {
    const std::vector<std::string> texts = {c.text};
    EXPECT_EQ(TSelectParams(texts).Integer(0), c.value) << c.text;
  }
}

// The length is tested before the date: "2024-1-5" has only eight characters and reads as 0,
// though it names a real day. "2024-02-30" is long enough but no such day exists, so it is 0 too.
// Text after the tenth character, such as a time, is dropped, and slashes serve as well as dashes.
TEST(SelectParams, ReadsDatesFromTheFirstTenCharacters) {
  const struct {
    const char* text;
    TDateTime value;
  } cases[] = {{"2024-1-5", 0},
               {"2024-01-05 10:30", Day(2024, 1, 5)},
               {" 2024-01-05 ", Day(2024, 1, 5)},
               {"2024-02-30", 0},
               {"2024/03/07", Day(2024, 3, 7)}};
  for (const auto& c : cases) {
    const std::vector<std::string> texts = {c.text};
    EXPECT_EQ(TSelectParams(texts).Date(0), c.value) << c.text;
  }
}

TEST(SelectParams, MissingRequiredParameterFailsWithInvalidRequestAndOptionalOneTakesItsDefault) {
  // TSelectParams keeps a reference to this vector, so it needs a name and must live as long as
  // params; a temporary would be gone by the next statement.
  const std::vector<std::string> texts = {"7", "1;-2;;x3"};
  const TSelectParams params(texts);
  // The empty piece between two semicolons counts as 0 instead of being dropped, so the later
  // pieces keep their positions.
  EXPECT_EQ(params.Integers(1), (std::vector<int32_t>{1, -2, 0, 3}));
  // Two texts fill positions 0 and 1, so position 2 is the first missing one and gives the
  // default.
  EXPECT_EQ(params.Integer(2, 99), 99);
  EXPECT_FALSE(params.Flag(2, false));
  // EXPECT_THROW would check only the type of the exception; the catch is needed to compare its
  // code.
  try {
    params.Integer(2);
    FAIL() << "a missing parameter was read";
  } catch (const EServerError& e) {
    EXPECT_EQ(e.Code(), ERROR_INVALID_REQUEST);
  }
}

// One unit is a ten-thousandth: 125000 units are 12.5 and -2500000 are -250, with trailing zeros
// of the fraction left out. INT64_MIN is among the cases because its absolute value does not fit
// in int64_t, so a plain negation would overflow.
TEST(SelectTexts, WritesAmountsFromTheirUnitCount) {
  const struct {
    int64_t units;
    const char* text;
  } cases[] = {{0, "0"},
               {125000, "12.5"},
               {12345678, "1234.5678"},
               {1000000000000000 + 1, "100000000000.0001"},
               {-1, "-0.0001"},
               {-2500000, "-250"},
               {INT64_MIN, "-922337203685477.5808"}};
  for (const auto& c : cases) EXPECT_EQ(AmountText(Currency::FromRaw(c.units)), c.text) << c.units;
}

TEST(SelectTexts, WritesRatesDecimalsFlagsAndDates) {
  // A rate is a whole percentage written as a fraction, so 23 becomes 0.23. A negative rate is not
  // divided: -1 stays "-1".
  EXPECT_EQ(TaxRateText(23), "0.23");
  EXPECT_EQ(TaxRateText(-1), "-1");
  EXPECT_EQ(TaxRateText(8), "0.08");
  // Asking for 0 decimals still gives two, "12.50", while 4 pads the same amount to "12.5000".
  EXPECT_EQ(AmountWithDecimals(Currency::FromRaw(125000), 0), "12.50");
  EXPECT_EQ(AmountWithDecimals(Currency::FromRaw(125000), 4), "12.5000");
  EXPECT_EQ(NumberText(100), "100");
  EXPECT_EQ(NumberText(-0.25), "-0.25");
  EXPECT_EQ(FlagText(true), "1");
  EXPECT_EQ(FlagText(false), "0");
  EXPECT_EQ(DateText(0), "1899-12-30");
  // The fraction of a TDateTime is the time of day, here 18:00, and it must not show in the text
  // or move the day.
  EXPECT_EQ(DateText(Day(2024, 1, 5) + 0.75), "2024-01-05");
  EXPECT_EQ(SignedText(-3), "-3");
}

using DispatchTest = SelectTest;

TEST_F(DispatchTest, IdsWithoutABlockFailBeforeAnythingIsAppended) {
  for (uint32_t id : {0u, 78u, 99u, 101u, 200u}) {
    TSelectRequest request;
    // Five parameters go along, so the refusal cannot be put down to a missing one. The request is
    // handed in to show afterwards that its column lists and values stayed empty.
    EXPECT_EQ(FailureOf(id, {"1", "2", "3", "4", "5"}, &request), ERROR_QUERY_DOESNT_EXIST) << id;
    EXPECT_TRUE(request.ColumnIds.empty() && request.Captions.empty() && request.ColumnTypes.empty() &&
                request.Values.empty())
        << id;
  }
}

TEST_F(DispatchTest, RangeAndOrderFieldsChangeNothing) {
  const uint32_t owner = 3;
  for (int i = 0; i < 4; ++i) StoreFlat(otRegInvoiceRecord, {{REGINVOICERECORD_INVOICE_DATA, std::to_string(owner)}});
  TSelectRequest request;
  request.SelectId = 20;
  request.Params = {std::to_string(owner)};
  // Were these fields obeyed, a single row would come back. All four ids are expected, and in
  // ascending order although Ascending is false.
  request.FirstRow = 2;
  request.RowCount = 1;
  request.Ascending = false;
  Dbstorage::DBStorage().ExecuteSelect(request);
  EXPECT_EQ(request.Values, (std::vector<std::string>{"1", "2", "3", "4"}));
}

// The column table and the walk over a small table of regular invoices.
class WalkTest : public SelectTest {
protected:
  // A stored regular invoice of the kind, number and day with as many lines.
  static uint32_t StoreInvoice(Qmdataspace::TDocumentKind kind, const std::string& number, TDateTime issued, int lines,
                               bool duplicate = false) {
    Qmdataspace::TRegularInvoice invoice;
    invoice.Data()->DocumentType.SetValue(ToNumber(kind));
    invoice.Data()->SerialNo.SetValue(number);
    invoice.Data()->DateOfIssue.SetValue(issued);
    invoice.Data()->Duplicate.SetValue(duplicate);
    for (int i = 0; i < lines; ++i) {
      // Lines are named by position, P1, P2 and so on, so a test can tell which of them a walk
      // gave and in what order.
      auto* line = dynamic_cast<Qmdataspace::TRegInvoiceRecord*>(invoice.Records()->AddNew());
      line->Product()->Name.SetValue("P" + std::to_string(i + 1));
    }
    Dbstorage::DBStorage().InsertTree(invoice);
    // Read after the insertion, so that tests can fetch or delete parts of the stored invoice by
    // this id.
    return invoice.Id();
  }

  // The numbers of the invoices the walk gives for the parameters, with the filter.
  static std::vector<std::string> Walked(std::vector<std::string> params, const TDataPartFilter& filter) {
    TSelectRequest request;
    request.Params = std::move(params);
    // The context refers to the request and, through Params, to its parameter texts, so the
    // request has to stay alive until the walk ends.
    TSelectContext context(Dbstorage::DBStorage(), request);
    std::vector<std::string> numbers;
    WalkDocuments(context, otRegularInvoice, TDateRange::Read(context.Params), filter, [&](TBasicDataObject& document) {
      numbers.push_back(dynamic_cast<Qmdataspace::TBasicDocument&>(document).Data()->SerialNo.Value());
    });
    return numbers;
  }
};

TEST_F(WalkTest, PeriodTakesBothEndsAndEmptyBoundsAsTheyStand) {
  StoreInvoice(Qmdataspace::DocumentKindOf(1), "A", Day(2023, 12, 31), 1);
  StoreInvoice(Qmdataspace::DocumentKindOf(1), "B", Day(2024, 1, 31), 1);
  StoreInvoice(Qmdataspace::DocumentKindOf(1), "C", Day(2024, 1, 1), 1);
  StoreInvoice(Qmdataspace::DocumentKindOf(1), "D", Day(2024, 2, 1), 1);
  const TDataPartFilter any;
  // Both bounds are included: B is issued on the last day and C on the first. B comes first
  // because the walk follows the stored order, not the dates.
  EXPECT_EQ(Walked({"2024-01-01", "2024-01-31"}, any), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(Walked({"", ""}, any), (std::vector<std::string>{"A", "B", "C", "D"}));
  // A lone first parameter sets no period at all, since both must be present, so every invoice
  // passes.
  EXPECT_EQ(Walked({"2024-01-01"}, any), (std::vector<std::string>{"A", "B", "C", "D"}));
  // Here the second parameter is present but empty and reads as day 0. The period then runs from
  // 2024 back to 1899, is not unbounded, and holds nothing.
  EXPECT_TRUE(Walked({"2024-01-01", ""}, any).empty());
}

TEST_F(WalkTest, CheapTestsPassOverKindsBlankNumbersAndDuplicates) {
  StoreInvoice(Qmdataspace::DocumentKindOf(1), "A", Day(2024, 1, 2), 1);
  StoreInvoice(Qmdataspace::DocumentKindOf(6), "B", Day(2024, 1, 2), 1);
  StoreInvoice(Qmdataspace::DocumentKindOf(1), "  ", Day(2024, 1, 2), 1);
  StoreInvoice(Qmdataspace::DocumentKindOf(1), "D", Day(2024, 1, 2), 1, /*duplicate=*/true);
  TDataPartFilter filter;
  filter.Kinds = {Qmdataspace::dkVatInvoice};
  // The kind alone removes only B; the blank number and the duplicate stay until their own flags
  // are set.
  EXPECT_EQ(Walked({}, filter), (std::vector<std::string>{"A", "  ", "D"}));
  filter.SkipBlankNumber = true;
  filter.SkipDuplicates = true;
  EXPECT_EQ(Walked({}, filter), (std::vector<std::string>{"A"}));
}

TEST_F(WalkTest, CopyIsFreedWhenTheRowFails) {
  StoreInvoice(Qmdataspace::DocumentKindOf(1), "A", Day(2024, 1, 2), 2);
  TSelectRequest request;
  TSelectContext context(Dbstorage::DBStorage(), request);
  // The sanitizers' leak check reports a copy that the failure leaves behind.
  EXPECT_THROW(WalkDocuments(context, otRegularInvoice, {}, {},
                             [](TBasicDataObject&) { throw EServerError(ERROR_DBQUERY_FAILED); }),
               EServerError);
}

TEST_F(WalkTest, AFailingRowEndsTheListWithTheRowsBeforeIt) {
  for (const char* number : {"A", "B", "C", "D", "E"})
    StoreInvoice(Qmdataspace::DocumentKindOf(1), number, Day(2024, 1, 2), 1);
  TSelectRequest request;
  TSelectContext context(Dbstorage::DBStorage(), request);
  std::vector<std::string> walked;
  EXPECT_THROW(ListDocumentRows(context, otRegularInvoice, {}, {},
                                [&](TBasicDataObject& document, TSelectValues& values) {
                                  const std::string number =
                                      dynamic_cast<Qmdataspace::TBasicDocument&>(document).Data()->SerialNo.Value();
                                  // Recorded before the throw, so D appears in walked but not in
                                  // the request's values. E is missing from both, which shows that
                                  // the walk stopped at the failing row.
                                  walked.push_back(number);
                                  if (number == "D") throw EServerError(ERROR_DBQUERY_FAILED);
                                  values.push_back(number);
                                }),
               EServerError);
  // The rows before the failing one, in order, and no row after it.
  EXPECT_EQ(request.Values, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(walked, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(WalkTest, LineRowsTakeTheFirstOrEveryLineAndADocumentWithoutLinesAsItsListSays) {
  const uint32_t two = StoreInvoice(Qmdataspace::DocumentKindOf(1), "A", Day(2024, 1, 2), 2);
  const uint32_t none = StoreInvoice(Qmdataspace::DocumentKindOf(1), "B", Day(2024, 1, 2), 0);
  // Fetches the invoice anew and gives one name per row. With eachLine false only the first line
  // makes a row; noLines decides whether an invoice without lines gives no row or a single one.
  auto rows = [](uint32_t id, bool eachLine, TNoLinesRow noLines) {
    Qmdataspace::TRegularInvoice invoice;
    invoice.SetId(id);
    Dbstorage::DBStorage().Fetch(invoice);
    std::vector<std::string> names;
    ForLineRows(invoice.Records(), eachLine, noLines, [&](const TBasicDataObject* line) {
      // The line is null for the single row of an invoice without lines, so a callback must test
      // it before the cast; "-" marks that row here.
      names.push_back(line ? dynamic_cast<const Qmdataspace::TRegInvoiceRecord*>(line)->Product()->Name.Value() : "-");
    });
    return names;
  };
  EXPECT_EQ(rows(two, false, TNoLinesRow::None), (std::vector<std::string>{"P1"}));
  EXPECT_EQ(rows(two, true, TNoLinesRow::None), (std::vector<std::string>{"P1", "P2"}));
  EXPECT_TRUE(rows(none, true, TNoLinesRow::None).empty());
  EXPECT_EQ(rows(none, false, TNoLinesRow::EmptyLine), (std::vector<std::string>{"-"}));
  // The wish for every line is the parameter at position 2. Leaving it out counts the same as "0".
  const std::vector<std::string> asked = {"", "", "1"}, notAsked = {"", "", "0"}, absent = {"", ""};
  EXPECT_TRUE(EachLineRequested(TSelectParams(asked)));
  EXPECT_FALSE(EachLineRequested(TSelectParams(notAsked)));
  EXPECT_FALSE(EachLineRequested(TSelectParams(absent)));
}

TEST_F(WalkTest, ColumnTableDeclaresConditionalColumnsOnceAndEveryRowFillsThem) {
  StoreInvoice(Qmdataspace::DocumentKindOf(1), "A/1", Day(2024, 1, 2), 1);
  StoreInvoice(Qmdataspace::DocumentKindOf(1), "A/2", Day(2024, 1, 3), 1);
  using Row = Qmdataspace::TBasicDocument;
  // The first two columns have no condition and are declared on both passes; the date column needs
  // a nonzero parameter 0. TDeclaredColumns keeps pointers into this table, so the table must
  // outlive it.
  const std::array<TColumn<Row>, 3> columns = {{
      {0, ctUnsigned, "", [](const Row& d) { return UnsignedText(d.Id()); }},
      {BASICDOCUMENTDATA_SERIAL_NO, ctVarchar, "BASICDOCUMENTDATA_SERIAL_NO",
       [](const Row& d) { return d.Data()->SerialNo.Value(); }},
      {BASICDOCUMENTDATA_DATE_OF_ISSUE, ctDate, "BASICDOCUMENTDATA_DATE_OF_ISSUE",
       [](const Row& d) { return DateText(d.Data()->DateOfIssue.Value()); },
       [](const TSelectContext& c) { return c.Params.Flag(0, false); }},
  }};
  for (const char* withDates : {"0", "1"}) {
    TSelectRequest request;
    request.Params = {withDates};
    TSelectContext context(Dbstorage::DBStorage(), request);
    // The constructor declares the columns in the request, so it has to run before the walk
    // appends the first value.
    const TDeclaredColumns<Row> declared(context, columns);
    WalkDocuments(context, otRegularInvoice, {}, {},
                  [&](TBasicDataObject& d) { declared.AppendRow(dynamic_cast<Row&>(d)); });
    EXPECT_TRUE(KeepsColumnsAndValues(request));
    // Without dates, two invoices of two columns give four values, id and number in turn. With
    // dates there are three columns and six values, the last being the issue date of the second
    // invoice.
    if (withDates[0] == '0') {
      EXPECT_EQ(request.ColumnIds, (std::vector<std::string>{"0", "1793"}));
      EXPECT_EQ(request.Values, (std::vector<std::string>{"1", "A/1", "2", "A/2"}));
    } else {
      EXPECT_EQ(request.ColumnTypes.size(), 3u);
      EXPECT_EQ(request.Values.back(), "2024-01-03");
    }
    EXPECT_EQ(request.Captions[0], "");
    EXPECT_EQ(request.Captions[1], ColumnCaption(TCaptionMode::Key, "BASICDOCUMENTDATA_SERIAL_NO"));
  }
}

// The walk serves every row with one working object; each row must see what a new copy fetched
// alone holds: no lines of an earlier row, and the defaults of a part the store does not hold.
TEST_F(WalkTest, EveryRowHoldsWhatANewCopyFetchedAloneHolds) {
  {
    // The first invoice carries three lines, a calculation mode and a discount of 0.25, so
    // anything the working object keeps from it would show up in the rows that follow.
    Qmdataspace::TRegularInvoice invoice;
    invoice.Data()->SerialNo.SetValue("A");
    invoice.InvoiceData()->CalcMode.SetValue(ToNumber(Qmdataspace::icmFromNet));
    invoice.InvoiceData()->Discount.SetValue(0.25);
    for (int i = 0; i < 3; ++i) invoice.Records()->AddNew();
    Dbstorage::DBStorage().InsertTree(invoice);
  }
  const uint32_t partless = StoreInvoice(Qmdataspace::DocumentKindOf(1), "B", Day(2024, 1, 3), 1);
  {
    // The fetch is needed to learn the id of the invoice data part. With that part deleted, the
    // walk must show its defaults for this invoice and not the first one's discount.
    Qmdataspace::TRegularInvoice invoice;
    invoice.SetId(partless);
    Dbstorage::DBStorage().Fetch(invoice);
    Dbstorage::DBStorage().Delete(otBasicInvoiceData, invoice.InvoiceData()->Id());
  }
  // No lines here, right after an invoice with one, so a line left over from the earlier row would
  // make the two texts differ.
  StoreInvoice(Qmdataspace::DocumentKindOf(6), "C", Day(2024, 1, 4), 0);
  StoreInvoice(Qmdataspace::DocumentKindOf(1), "D", Day(2024, 1, 5), 2);
  auto xml = [](const TBasicDataObject& object) {
    std::vector<std::string> lines;
    object.WriteXML(lines, /*asDocument=*/false, /*extended=*/true);
    return JoinXmlLines(lines);
  };
  TSelectRequest request;
  TSelectContext context(Dbstorage::DBStorage(), request);
  std::vector<uint32_t> walked;
  WalkDocuments(context, otRegularInvoice, {}, {}, [&](TBasicDataObject& document) {
    // A new object for each row is the yardstick: nothing from an earlier fetch can be in it.
    Qmdataspace::TRegularInvoice alone;
    alone.SetId(document.Id());
    Dbstorage::DBStorage().Fetch(alone);
    EXPECT_EQ(xml(document), xml(alone)) << document.Id();
    walked.push_back(document.Id());
  });
  // Without this count the test would also pass if the walk called back for no row at all.
  EXPECT_EQ(walked.size(), 4u);
}

} // namespace
