// Tests of the engine without a store: column sets, the capability XML, the import request and
// the file lines.
#include "features/csv/rules/csv_exchange.h"

#include "core/base/string_conversion.h"
#include "core/network/server_core.h"
#include "core/network/testing/scripted_client.h"
#include "core/objects/object_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Returns the members as a plain vector in the set's own order, so a comparison with it checks the
// order as well as the membership.
std::vector<unsigned> Ids(const TOrderedSet<unsigned>& set) { return set.Values(); }

// Follows one item through its selection calls, each step starting from the selection the step
// before left. Column 9 is selected first and is also ticked, so SelectColumns keeps it in front
// and appends only 3 and 5, in ascending order whatever the order of the ticks: 9, 3, 5.
TEST(CsvExchangeItem, SelectsColumns) {
  TCsvExchangeUtility utility;
  TCsvExchangeItem* item = utility.AddItem(otCustomer);
  item->SelectColumn(9);
  TColumnSet ticks;
  ticks.Include(5);
  ticks.Include(3);
  ticks.Include(9);
  item->SelectColumns(ticks);
  EXPECT_EQ(Ids(item->FSelectedColumns), (std::vector<unsigned>{9, 3, 5}));

  // The second Add(10) changes nothing, so the possible columns stay 30, 10, 20. SelectAllPossible
  // drops the earlier 9, 3, 5 instead of adding to them and sorts only the selection; the possible
  // columns keep the order in which they were added.
  item->FPossibleColumns.Add(30).Add(10).Add(20).Add(10);
  item->SelectAllPossible();
  EXPECT_EQ(Ids(item->FSelectedColumns), (std::vector<unsigned>{10, 20, 30}));
  EXPECT_EQ(Ids(item->FPossibleColumns), (std::vector<unsigned>{30, 10, 20}));

  item->DeselectColumn(20);
  EXPECT_EQ(Ids(item->FSelectedColumns), (std::vector<unsigned>{10, 30}));
  EXPECT_FALSE(item->IsColumnSelected(20));
  item->ClearSelection();
  EXPECT_TRUE(item->IsSelectionEmpty());
}

// A union keeps the left set's order and appends what only the right set has, in the right set's
// order: 3, 1, 2 with 2, 5, 3, 4 gives 3, 1, 2, 5, 4. Union leaves its operands as they are, while
// UnionWith changes the set it is called on, hence the copy of the const b.
TEST(OrderedSet, UnionsKeepTheFirstSetsOrder) {
  const TOrderedSet<unsigned> a{3, 1, 2};
  const TOrderedSet<unsigned> b{2, 5, 3, 4};
  EXPECT_EQ(a.Union(b).Values(), (std::vector<unsigned>{3, 1, 2, 5, 4}));
  EXPECT_EQ(a.Values(), (std::vector<unsigned>{3, 1, 2}));
  TOrderedSet<unsigned> c = b.Copy();
  c.UnionWith(a);
  EXPECT_EQ(c.Values(), (std::vector<unsigned>{2, 5, 3, 4, 1}));
}

TEST(CsvExchangeItem, FloatTextHasOnlyDigitsMinusAndTheSeparator) {
  TCsvExchangeUtility utility;
  const TCsvExchangeItem* item = utility.AddItem(otProduct);
  struct Case {
    double Value;
    char Separator;
    const char* Text;
  };
  // The cases rule out other number formats: 1234567 has no grouping and no trailing decimals,
  // 1e20 and -3e-7 are written out without an exponent, and 0.1 + 0.2, whose double is not the one
  // nearest to 0.3, must still give "0,3" and not all seventeen significant digits.
  const Case cases[] = {{12.5, ',', "12,5"},
                        {-0.25, '.', "-0.25"},
                        {1234567.0, ',', "1234567"},
                        {0.1 + 0.2, ',', "0,3"},
                        {1e20, '.', "100000000000000000000"},
                        {-3e-7, ',', "-0,0000003"},
                        {0, ',', "0"}};
  for (const Case& c : cases) EXPECT_EQ(item->FloatToCsvText(c.Value, c.Separator), c.Text) << c.Value;
}

// The item exists before the separator changes and still follows it, because it reads the option
// from its utility at each call and keeps no copy of its own.
TEST(CsvExchangeItem, AppliesTheDecimalSeparator) {
  TCsvExchangeUtility utility;
  const TCsvExchangeItem* item = utility.AddItem(otProduct);
  EXPECT_EQ(item->ApplyDecimalSeparator("12.50"), "12.50");
  utility.FDecimalSeparator = ',';
  EXPECT_EQ(item->ApplyDecimalSeparator("12.50"), "12,50");
}

// --- capabilities

TEST(CsvCapabilities, RoundTrip) {
  // The two items differ where a round trip could lose something: the first has columns out of
  // ascending order and a selection in yet another order, the second has import switched off and
  // nothing selected.
  TCsvExchangeUtility written;
  TCsvExchangeItem* customers = written.AddItem(otCustomer);
  customers->FQueryId = TSelectId::siCustomersCsv;
  customers->FPossibleColumns.Add(422).Add(424).Add(423);
  customers->SelectColumn(424);
  customers->SelectColumn(422);
  TCsvExchangeItem* invoices = written.AddItem(otRegularInvoice);
  invoices->FQueryId = TSelectId::siVatInvoicesCsv;
  invoices->FCanImport = false;
  invoices->FPossibleColumns.Add(1793);
  // The line already there must be gone afterwards, since WriteCapabilities replaces the content:
  // the XML declaration is expected at index 0.
  std::vector<std::string> lines{"old"};
  written.WriteCapabilities(lines);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(lines[2], "\t<object>");
  EXPECT_EQ(lines[3], "\t\t<type>16</type>");
  EXPECT_EQ(lines[7], "\t\t<possiblecolumns>422;424;423</possiblecolumns>");
  EXPECT_EQ(lines[8], "\t\t<selectedcolumns>424;422</selectedcolumns>");

  TCsvExchangeUtility read;
  ASSERT_TRUE(read.ReadCapabilities(lines));
  EXPECT_TRUE(read.FCapabilitiesLoaded);
  ASSERT_EQ(read.Count(), 2u);
  for (uint32_t i = 0; i < 2; ++i) {
    const TCsvExchangeItem* a = written.Item(i);
    const TCsvExchangeItem* b = read.Item(i);
    EXPECT_EQ(b->FObjectType, a->FObjectType);
    EXPECT_EQ(b->FQueryId, a->FQueryId);
    EXPECT_EQ(b->FCanImport, a->FCanImport);
    EXPECT_EQ(b->FCanExport, a->FCanExport);
    EXPECT_EQ(b->FPossibleColumns, a->FPossibleColumns);
    EXPECT_EQ(b->FSelectedColumns, a->FSelectedColumns);
    // The item's back pointer must lead to the utility that read it, not to the one that wrote the
    // XML, as the item takes its CSV options through that pointer.
    EXPECT_EQ(b->FUtility, &read);
  }
}

// An object becomes an item only with a type other than 0, a query and at least one possible
// column, so the first three are left out without failing the read. In the fourth the unknown
// element and the repeated query do no harm, and 5;5;7 becomes 5, 7.
TEST(CsvCapabilities, SkipsIncompleteObjectsAndDropsRepeatedColumns) {
  TCsvExchangeUtility utility;
  ASSERT_TRUE(utility.ReadCapabilities({
      "<csvcapabilities>",
      "<object><type>16</type><possiblecolumns>422</possiblecolumns></object>",               // no query
      "<object><type>16</type><query>18</query><possiblecolumns></possiblecolumns></object>", // no columns
      "<object><type>0</type><query>18</query><possiblecolumns>1</possiblecolumns></object>",
      "<object><type>17</type><query>19</query><import>1</import><export>0</export><other>x</other>"
      "<query>19</query><possiblecolumns>5;5;7</possiblecolumns><selectedcolumns>7</selectedcolumns></object>",
      "</csvcapabilities>",
  }));
  ASSERT_EQ(utility.Count(), 1u);
  const TCsvExchangeItem* item = utility.Item(0);
  EXPECT_EQ(item->FObjectType, otProduct);
  EXPECT_TRUE(item->FCanImport);
  EXPECT_FALSE(item->FCanExport);
  EXPECT_EQ(Ids(item->FPossibleColumns), (std::vector<unsigned>{5, 7}));
  EXPECT_EQ(Ids(item->FSelectedColumns), (std::vector<unsigned>{7}));
}

// Covers text that is no XML, a foreign root, a root that is never closed and no lines at all.
// Each must leave the item added beforehand in place and the loaded flag unset, so a failed read
// does not pass for a loaded one.
TEST(CsvCapabilities, RefusesOtherTextAndKeepsTheItems) {
  for (const std::vector<std::string>& text : std::vector<std::vector<std::string>>{
           {"not xml at all"}, {"<other><object/></other>"}, {"<csvcapabilities>"}, {}}) {
    TCsvExchangeUtility utility;
    utility.AddItem(otCustomer);
    // The guard is needed for the last case, which has no first line to show.
    EXPECT_FALSE(utility.ReadCapabilities(text)) << (text.empty() ? "" : text[0]);
    EXPECT_EQ(utility.Count(), 1u);
    EXPECT_FALSE(utility.FCapabilitiesLoaded);
  }
}

TEST(CsvCapabilities, FromTheServerOnceWhichHasNoSuchAction) {
  tvx::network::testing::TScriptedClient client;
  client.Fail = true;
  TCsvExchangeUtility utility;
  EXPECT_THROW(utility.LoadCapabilitiesFromServer(), EDatabaseError);
  ASSERT_EQ(client.Sent.size(), 1u);
  EXPECT_EQ(client.Sent[0], (std::vector<std::string>{"action=21"}));
  // Set by hand here, as a successful ReadCapabilities sets it. The client would still fail a
  // request, so the second call can return quietly only by sending none.
  utility.FCapabilitiesLoaded = true;
  utility.LoadCapabilitiesFromServer();
  EXPECT_EQ(client.Sent.size(), 1u);
}

// --- the import request

TEST(CsvImportRequest, SendsTheOptionsInOrderAndReadsTheCount) {
  struct Case {
    bool Heading;
    const char* Answer;
    uint32_t Count;
  };
  // An answer that is no number counts as 0 records and raises nothing. The 17 answered here has
  // nothing to do with the 17 expected as the object type below.
  for (const Case& c : {Case{true, "17\r\n", 17}, Case{false, "none\r\n", 0}}) {
    tvx::network::testing::TScriptedClient client;
    client.Answer = c.Answer;
    TCsvExchangeUtility utility;
    utility.FSeparator = ';';
    utility.FDecimalSeparator = ',';
    utility.FDateFormat = "dd-mm-yyyy";
    utility.FImportMode = tvx::csv::cimAddAndUpdate;
    utility.FHeadingRow = c.Heading;
    TCsvExchangeItem* item = utility.AddItem(otProduct);
    // Selected out of ascending order on purpose: the request must list the columns as they were
    // selected, 462;466;464, because that order tells which field of a line belongs to which
    // column.
    item->SelectColumn(462);
    item->SelectColumn(466);
    item->SelectColumn(464);
    EXPECT_EQ(item->Import({"A", "B"}), c.Count);
    std::vector<std::string> expected{"action=15",           "objecttype=17",         "columns=462;466;464",
                                      "csvfieldseparator=;", "csvdecimalseparator=,", "csvdateformat=dd-mm-yyyy",
                                      "csvimportmode=4"};
    // The heading option works by its presence: it is sent with an empty value, or not at all when
    // there is no heading row. The whole vector is compared, so the place of each field and the
    // absence of further ones are checked too.
    if (c.Heading) expected.push_back("csvincludesheaders=");
    expected.push_back("csvskippedrows=");
    expected.push_back("csvdata=A\r\nB\r\n");
    ASSERT_EQ(client.Sent.size(), 1u);
    EXPECT_EQ(client.Sent[0], expected);
  }
}

TEST(CsvImportRequest, ConvertsTheLinesFromTheCharsetAndRefusesOtherBytes) {
  tvx::network::testing::TScriptedClient client;
  client.Answer = "1\r\n";
  TCsvExchangeUtility utility;
  utility.FCharset = static_cast<uint32_t>(CharsetToCode("windows-1250"));
  TCsvExchangeItem* item = utility.AddItem(otCustomer);
  item->SelectColumn(422);
  // The k ends the second hex escape, as it is no hex digit; a letter from a to f there would be
  // read as part of the escape.
  EXPECT_EQ(item->Import({"\xA3\xB9ka"}), 1u); // "Łąka" in Windows-1250
  ASSERT_EQ(client.Sent.size(), 1u);
  EXPECT_EQ(client.Sent[0].back(), "csvdata=Łąka\r\n");

  // The same bytes read as UTF-8 are no text: refused, naming the line, before anything is sent.
  utility.FCharset = tvx::csv::kUtf8Charset;
  try {
    // 0xA3 can only continue a UTF-8 sequence, not start one, so the third line is refused. The
    // two good lines before it are not sent either: the count of requests below stays at 1.
    item->Import({"Name", "Firma", "\xA3\xB9ka"});
    ADD_FAILURE() << "no refusal";
  } catch (const tvx::csv::ECsvInvalidText&) {
  }
  EXPECT_EQ(client.Sent.size(), 1u);
  EXPECT_EQ(tvx::csv::FirstLineNotInCharset({"Name", "Firma", "\xA3\xB9ka"}, tvx::csv::kUtf8Charset), 3u);
  EXPECT_EQ(tvx::csv::FirstLineNotInCharset({"Łąka"}, tvx::csv::kUtf8Charset), std::nullopt);
  // 0x98 is no character of Windows-1250.
  EXPECT_EQ(tvx::csv::FirstLineNotInCharset({"a", "b\x98"}, static_cast<uint32_t>(CharsetToCode("windows-1250"))), 2u);
}

// --- file lines

TEST(CsvFileLines, SplitAtEveryBreakAndSkipAByteOrderMark) {
  struct Case {
    std::string Bytes;
    std::vector<std::string> Lines;
  };
  // A CR after a LF is a break of its own, so "c\n\rd" has an empty line between c and d. Where
  // text starting with "a" follows the byte-order mark, the literal is split in two, since the "a"
  // would otherwise extend the last hex escape.
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b", ""}},
      {"a\rb\nc\n\rd", {"a", "b", "c", "", "d"}},
      {"\xEF\xBB\xBF"
       "a,b",
       {"a,b"}},
      {"\xEF\xBB\xBF", {"\xEF\xBB\xBF"}}, // the mark alone is the one line
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(tvx::csv::SplitCsvFileLines(c.Bytes), c.Lines) << c.Bytes;
  // Joining does not undo splitting exactly: the CR LF after the last line makes SplitCsvFileLines
  // find one more, empty line at the end.
  EXPECT_EQ(tvx::csv::JoinCsvFileLines({"a", "", "b"}), "a\r\n\r\nb\r\n");
}

// The count and the text made over the bytes agree with the lines split from them, also for
// breaks far into a long text and after a run of eight bytes without one.
TEST(CsvFileLines, CountedAndJoinedWithoutSplittingAsSplit) {
  // One MiB without a break. With its first byte cut off, the CR that follows is the last byte of
  // that MiB and the next LF or CR the first byte after it.
  const std::string block(std::size_t{1} << 20, 'x');
  const std::string cases[] = {"",
                               "a",
                               "a\r\nb\r\n",
                               "a\rb\nc\n\rd",
                               "\r\n\n\r\r",
                               "abcdefg\r\nhijklm\r\rxyz\n\nabcdefghijklmno\r",
                               "\xEF\xBB\xBF",
                               "\xEF\xBB\xBF\r\n",
                               "\xEF\xBB\xBF"
                               "a\rb",
                               block.substr(1) + "\r\nb",
                               block.substr(1) + "\r\rb",
                               block + "\n\r"};
  // The breaks at every place of a sixteen-byte step and of the bytes after the last whole step.
  std::vector<std::string> all(std::begin(cases), std::end(cases));
  // Each text holds five breaks (CR LF, CR, CR LF, LF and the final CR), so six lines, well below
  // the limit of 100 used in the comparisons; a capped count could not be compared with the split
  // lines.
  for (std::size_t before = 0; before < 40; ++before)
    all.push_back(std::string(before, 'x') + "\r\n\r\r\n\n" + std::string(before % 19, 'y') + "\r");
  for (const std::string& bytes : all) {
    const std::vector<std::string> lines = tvx::csv::SplitCsvFileLines(bytes);
    // Keeps a failure message short, as some of the texts are over a MiB long.
    const std::string shown = bytes.substr(0, 12);
    EXPECT_EQ(tvx::csv::CountCsvFileLines(bytes, 100), lines.size()) << shown;
    EXPECT_EQ(tvx::csv::CsvFileText(bytes), tvx::csv::JoinCsvFileLines(lines)) << shown;
    // Counted in two pieces cut anywhere (between a CR and its LF too) the count is the same.
    const std::size_t step = std::max<std::size_t>(1, bytes.size() / 7);
    // Texts below fourteen bytes are cut at every place, both ends included, as their step is 1.
    // The MiB texts are cut at only eight places, 149796 bytes apart. Without the lower bound of
    // 1, a text of four to six bytes would have a step of 0 and the loop would not end.
    for (std::size_t cut = 0; cut <= bytes.size(); cut += (bytes.size() - cut < 4 ? 1 : step)) {
      tvx::csv::TCsvLineCounter counter(100);
      counter.Add(std::string_view(bytes).substr(0, cut));
      counter.Add(std::string_view(bytes).substr(cut));
      EXPECT_EQ(counter.Lines(), lines.size()) << shown << " cut at " << cut;
    }
  }
  // Past the limit the count stops at limit + 1.
  const std::string many = std::string(3000, '\n');
  // 3000 breaks make 3001 lines. The first two calls both answer 3001, but only in the second does
  // that exceed the limit, so a caller has to compare the answer with the limit to know whether
  // the file is too long.
  EXPECT_EQ(tvx::csv::CountCsvFileLines(many, 3001), 3001u);
  EXPECT_EQ(tvx::csv::CountCsvFileLines(many, 3000), 3001u);
  EXPECT_EQ(tvx::csv::CountCsvFileLines(many, 10), 11u);
  // Counted as read, the file is refused in the piece where its count passes the limit.
  const auto countInPieces = [](const std::vector<std::string>& pieces, std::size_t limit) {
    // Answers the 1-based number of the piece at which the counter raised, or 0 when all pieces
    // fitted.
    tvx::csv::TCsvLineCounter counter(limit);
    std::size_t added = 0;
    try {
      for (const std::string& piece : pieces) {
        ++added;
        counter.Add(piece);
      }
    } catch (const tvx::csv::ECsvTooManyLines& e) {
      EXPECT_EQ(e.Limit(), limit);
      return added;
    }
    // Written as a std::size_t because both returns of the lambda must deduce the same type.
    return std::size_t{0};
  };
  // The first call ends exactly at its limit of 3001 lines; in the second the extra LF makes 3002,
  // refused at piece 2. In the third the first piece already passes 3000, so the others are not
  // counted.
  EXPECT_EQ(countInPieces({many, "x"}, 3001), 0u);
  EXPECT_EQ(countInPieces({many, "\n"}, 3001), 2u);
  EXPECT_EQ(countInPieces({many, "x", "y"}, 3000), 1u);
  // A CR and the LF opening the next piece are one break, which gives three lines here; counted
  // apart they would give five and a refusal. Two CRs in a row, below, remain two breaks, so the
  // second piece makes three lines against a limit of 2.
  EXPECT_EQ(countInPieces({"a\r", "\n", "b\r", "\nc"}, 3), 0u);
  EXPECT_EQ(countInPieces({"a\r", "\r", "b"}, 2), 2u);
}

// A file's import counts its lines before anything else and sends nothing past the server's
// limit; its text is checked once, naming the line that is no text.
TEST(CsvImportRequest, AFileIsCountedThenCheckedThenSent) {
  tvx::network::testing::TScriptedClient client;
  client.Answer = "2\r\n";
  TCsvExchangeUtility utility;
  TCsvExchangeItem* item = utility.AddItem(otCustomer);
  item->SelectColumn(422);
  // Three things happen to the bytes on the way to the request: the byte-order mark is dropped,
  // the lone LF and the lone CR both become CR LF, and the last line gets the CR LF it lacked.
  EXPECT_EQ(item->ImportFile("\xEF\xBB\xBF"
                             "Name\nFirma\rŁąka")
                .Stored,
            2u);
  ASSERT_EQ(client.Sent.size(), 1u);
  EXPECT_EQ(client.Sent[0].back(), "csvdata=Name\r\nFirma\r\nŁąka\r\n");

  const std::size_t limit = Network::kCsvImportLineLimit;
  try {
    // One invalid byte on the last line: the count refuses first.
    item->ImportFile(std::string(limit, '\n') + "\xA3");
    ADD_FAILURE() << "no refusal";
  } catch (const tvx::csv::ECsvTooManyLines& e) {
    EXPECT_EQ(e.Limit(), limit);
  }
  // One break fewer than the limit makes exactly as many lines as the limit, which is still
  // accepted. The 2 is the client's scripted answer again, not a count of these lines.
  EXPECT_EQ(item->ImportFile(std::string(limit - 1, '\n')).Stored, 2u);
  EXPECT_EQ(client.Sent.size(), 2u);
  for (const uint32_t charset : {tvx::csv::kUtf8Charset, static_cast<uint32_t>(CharsetToCode("windows-1250"))}) {
    utility.FCharset = charset;
    try {
      item->ImportFile("a\r\nb\nc\x98\r\n");
      ADD_FAILURE() << "no refusal in " << charset;
    } catch (const tvx::csv::ECsvInvalidText& e) {
      EXPECT_EQ(e.Line(), 3u) << charset;
    }
  }
  // Still the two accepted files: neither the refusal for length nor the two for invalid text
  // reached the client.
  EXPECT_EQ(client.Sent.size(), 2u);
}

} // namespace
