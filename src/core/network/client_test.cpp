// The typed client against a scripted request client: the items each action sends, how it reads
// each answer, the calls that send nothing, and failures reaching the caller.
#include "core/network/client.h"

#include "core/base/locale_conv.h"
#include "core/base/seqno_templates.h"
#include "core/data/regular_invoice.h"
#include "core/network/testing/scripted_client.h"
#include "core/objects/data_object.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_property.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Network::Client;
using tvx::network::testing::TScriptedClient;

// The number 16 comes back in the dictionary cases as "objecttype=16"; change it here and those
// expected items must change with it.
constexpr TObjectType kRecordType = ObjectTypeOf(16);

// A record of three text columns.
class TRecord : public TBasicDataObject {
public:
  TRecord() : TBasicDataObject(kRecordType) {}
  // The last argument is the column id. The column set test marks 422 and 424 as changed and
  // expects them as "columns=422;424", so these ids and that case go together.
  TVarcharProperty Name{this, "", 422};
  TVarcharProperty City{this, "", 423};
  TVarcharProperty Street{this, "", 424};
};

// Only the days are compared: an answer of "2024-01-05 10:00:00" shows as 2024-01-05. The empty
// date shows as 1899-12-30, which is how the cases recognise an empty range.
std::string Dates(TDateTime first, TDateTime last) { return DateToIsoStr(first) + "|" + DateToIsoStr(last); }

// Takes the action as a member pointer, so one helper serves the range actions that have no
// arguments; the call still goes through virtual dispatch on whatever Client() returns at that
// moment.
std::string Range(Network::TDateRange (Network::TClient::*action)()) {
  const Network::TDateRange range = (Client().*action)();
  return Dates(range.First, range.Last);
}

// The stock item's range into the two dates; an item without a range leaves them as they are.
void ReadStockEvents(uint32_t stockItemId, TDateTime& first, TDateTime& last) {
  // No range and an empty range stay distinct: without one the caller's own start values survive,
  // while an empty range would overwrite them with 1899-12-30.
  if (const std::optional<Network::TDateRange> range = Client().StockEventsDateRange(stockItemId)) {
    first = range->First;
    last = range->Last;
  }
}

std::string Flag(bool value) { return value ? "true" : "false"; }

// The expected XML is written from the object itself, so the cases check that the action sends
// this form of it, with these two flags, and do not pin the XML text.
std::string XmlOf(const TBasicDataObject& object) {
  std::vector<std::string> lines;
  object.WriteXML(lines, true, false);
  return JoinXmlLines(lines);
}

std::string ParentOf(uint32_t id) {
  // The flag comes first because zeros alone could not tell a missing parent from one read as
  // zeros. "12;345" gives "true 12 345"; one value, three values, a negative one or a type out of
  // range gives "false 0 0", even where the id beside it is good.
  const std::optional<Network::TObjectRef> parent = Client().PaymentDocumentParent(id);
  return Flag(parent.has_value()) + " " + std::to_string(parent ? ToNumber(parent->ObjectType) : 0) + " " +
         std::to_string(parent ? parent->Id : 0);
}

std::string FullyPaid(const std::vector<Network::TDocumentRef>& documents) {
  switch (Client().MakeFullyPaid(documents)) {
  case Network::TFullyPaidAnswer::Marked: return "marked";
  case Network::TFullyPaidAnswer::Refused: return "refused";
  case Network::TFullyPaidAnswer::NotAsked: return "not asked";
  }
  // Reached only by a value that is none of the three enumerators. No case expects "?", so such an
  // answer fails the test.
  return "?";
}

struct TCase {
  const char* Name;
  // The action is kept as a closure because building the table must send nothing: the request has
  // to wait until the loop has set up the client and its answer.
  std::function<std::string()> Call;
  std::string Answer; // lines, each ended by CR LF
  std::string Result;
  std::vector<std::string> Items; // after action and exaction; empty with no exaction: nothing sent
  // 0 doubles as the mark of a call that must send nothing; the loop then skips the comparison of
  // items.
  int Exaction = 0;
};

TEST(TypedClient, SendTheirItemsAndReadTheirAnswers) {
  // The closures below hold the record and the invoice by reference, so both must be declared
  // before the table and outlive the loop.
  TRecord record;
  record.SetId(5);
  record.Name.SetValue("Kowalski & Syn");
  // Taken after the id and the name are set. The record is written again when a case runs, so
  // changing it below this line would make the sent "objectxml" differ from the expected one.
  const std::string xml = XmlOf(record);
  Qmdataspace::TRegularInvoice invoice;
  // The id 44 and the number below are what the numbered-document cases expect as
  // "referentialdocumentid" and "referentialseqno".
  invoice.SetId(44);
  invoice.Data()->SerialNo.SetValue("FV 1/2024");

  // The answers are not read alike, and several neighbouring cases pin the difference. The check
  // for another document's number accepts " YES " but not "yes"; the inventory check accepts
  // "yes"; the receipt check refuses " YES"; the fiscal name check refuses "yes"; the uniqueness
  // check takes "OK" but neither "ok" nor "YES". Sharing one reader among them would break some of
  // these rows.
  const std::vector<TCase> cases = {
      {"next number",
       [] {
         const TSeqNoTemplate numbering(1, "F/%Y/", "/X", 3);
         return Client().NextDocumentNumber(Qmdataspace::DocumentKindOf(1), EncodeDate(2024, 2, 29) + 0.5, &numbering);
       },
       "F/2024/007/X\r\n",
       "F/2024/007/X",
       {"documenttype=1", "documentdate=2024-02-29", "seqnoprefix=F/%Y/", "seqnosuffix=/X", "seqnopadding=3"},
       1},
      {"last number",
       [] { return Client().LastDocumentNumber(Qmdataspace::DocumentKindOf(4)); },
       "A/9\r\n",
       "A/9",
       {"documenttype=4"},
       2},
      {"last number NULL",
       [] { return Client().LastDocumentNumber(Qmdataspace::DocumentKindOf(4)); },
       "NULL\r\n",
       "",
       {"documenttype=4"},
       2},
      {"number exists, blanks",
       [&] { return Flag(Client().OtherDocumentWithNumberExists(invoice)); },
       " YES \r\n",
       "true",
       {"referentialseqno=FV 1/2024", "referentialdocumentid=44",
        "referentialobjecttype=" + std::to_string(ToNumber(invoice.ObjectType()))},
       5},
      {"number exists, lower case",
       [&] { return Flag(Client().OtherDocumentWithNumberExists(invoice)); },
       "yes\r\n",
       "false",
       {"referentialseqno=FV 1/2024", "referentialdocumentid=44",
        "referentialobjecttype=" + std::to_string(ToNumber(invoice.ObjectType()))},
       5},
      {"delete numbered",
       [&] {
         Client().DeleteOtherDocumentsWithNumber(invoice);
         // The action returns nothing, so a fixed "-" stands as the result and the row really
         // tests the items sent.
         return std::string("-");
       },
       "OK\r\n",
       "-",
       {"referentialseqno=FV 1/2024", "referentialdocumentid=44",
        "referentialobjecttype=" + std::to_string(ToNumber(invoice.ObjectType()))},
       6},
      {"invoice range",
       [] { return Range(&Network::TClient::InvoicesDateRange); },
       "2024-01-05 10:00:00\r\n2024-03-01\r\n",
       "2024-01-05|2024-03-01",
       {},
       7},
      {"range of one line",
       [] { return Range(&Network::TClient::InvoicesDateRange); },
       "2024-01-05\r\n",
       "1899-12-30|1899-12-30",
       {},
       7},
      {"range of three lines",
       [] { return Range(&Network::TClient::PaymentDocumentsDateRange); },
       "2024-01-05\r\n2024-01-06\r\n2024-01-07\r\n",
       "1899-12-30|1899-12-30",
       {},
       9},
      {"reminders range",
       [] { return Range(&Network::TClient::RemindersDateRange); },
       "2023-12-31\r\n2024-01-01\r\n",
       "2023-12-31|2024-01-01",
       {},
       14},
      {"interest notes range",
       [] { return Range(&Network::TClient::InterestNotesDateRange); },
       "",
       "1899-12-30|1899-12-30",
       {},
       16},
      {"accounting notes range",
       [] { return Range(&Network::TClient::AccountingNotesDateRange); },
       "2024-01-01\r\n2024-01-02\r\n",
       "2024-01-01|2024-01-02",
       {},
       19},
      {"inventory range",
       [] { return Range(&Network::TClient::InventoryDocumentsDateRange); },
       "2024-01-01\r\n2024-01-02\r\n",
       "2024-01-01|2024-01-02",
       {},
       24},
      {"receipts range",
       [] { return Range(&Network::TClient::FiscalReceiptsDateRange); },
       "2024-01-01\r\n2024-01-02\r\n",
       "2024-01-01|2024-01-02",
       {},
       28},
      {"count invoices", [] { return std::to_string(Client().CountInvoices()); }, "125\r\n", "125", {}, 8},
      {"count not a number", [] { return std::to_string(Client().CountInvoices()); }, "many\r\n", "0", {}, 8},
      {"count slips", [] { return std::to_string(Client().CountPaymentDocuments()); }, "3\r\n", "3", {}, 10},
      {"count invoices of a kind",
       [] { return std::to_string(Client().CountInvoices(Qmdataspace::dkProFormaInvoice)); },
       "1\r\n",
       "1",
       {"documenttype=6"},
       8},
      {"count demands",
       [] { return std::to_string(Client().CountReminders(Qmdataspace::dkPaymentDemand)); },
       "2\r\n",
       "2",
       {"documenttype=15"},
       15},
      {"count reminders", [] { return std::to_string(Client().CountReminders()); }, "4\r\n", "4", {}, 15},
      {"count interest notes", [] { return std::to_string(Client().CountInterestNotes()); }, "\r\n", "0", {}, 17},
      {"count accounting notes", [] { return std::to_string(Client().CountAccountingNotes()); }, "6\r\n", "6", {}, 18},
      {"count inventory", [] { return std::to_string(Client().CountInventoryDocuments()); }, "7\r\n", "7", {}, 23},
      {"count receipts", [] { return std::to_string(Client().CountFiscalReceipts()); }, "8\r\n", "8", {}, 27},
      {"parent found", [] { return ParentOf(9); }, "12;345\r\n", "true 12 345", {"id=9"}, 11},
      {"parent of one value", [] { return ParentOf(9); }, "12\r\n", "false 0 0", {"id=9"}, 11},
      {"parent of three values", [] { return ParentOf(9); }, "1;2;3\r\n", "false 0 0", {"id=9"}, 11},
      {"parent of a negative value", [] { return ParentOf(9); }, "-1;5\r\n", "false 0 0", {"id=9"}, 11},
      {"parent of a type above the types", [] { return ParentOf(9); }, "65564;5\r\n", "false 0 0", {"id=9"}, 11},
      {"detach slips",
       [] {
         Client().DetachPaymentDocuments(ObjectTypeOf(30), 8);
         return std::string("-");
       },
       "",
       "-",
       {"id=8", "objecttype=30"},
       12},
      {"stock item", [] { return std::to_string(Client().StockItemOfProduct(77)); }, "501\r\n", "501", {"id=77"}, 20},
      {"stock item of product 0", [] { return std::to_string(Client().StockItemOfProduct(0)); }, "501\r\n", "0", {}, 0},
      {"stock events range",
       [] {
         // Both start as 1899-12-31, a day that the answer does not hold, so the result proves
         // that both dates were written.
         TDateTime a = 1, b = 1;
         ReadStockEvents(3, a, b);
         return Dates(a, b);
       },
       "2024-05-01\r\n2024-06-01\r\n",
       "2024-05-01|2024-06-01",
       {"id=3"},
       21},
      {"stock events of item 0",
       [] {
         // Days 2 and 3 counted from 1899-12-30 are 1900-01-01 and 1900-01-02. They differ from
         // each other and from the empty date, so the expected text shows that neither was
         // touched.
         TDateTime a = 2, b = 3;
         ReadStockEvents(0, a, b);
         return Dates(a, b);
       },
       "2024-05-01\r\n2024-06-01\r\n",
       "1900-01-01|1900-01-02",
       {},
       0},
      {"inventory of type, any case",
       [] { return Flag(Client().HasInventoryDocumentOfType(Qmdataspace::DocumentKindOf(15), 6)); },
       "yes\r\n",
       "true",
       {"id=6", "documenttype=15"},
       25},
      {"inventory of type, no",
       [] { return Flag(Client().HasInventoryDocumentOfType(Qmdataspace::DocumentKindOf(15), 6)); },
       "NO\r\n",
       "false",
       {"id=6", "documenttype=15"},
       25},
      {"fiscal name",
       [] { return Flag(Client().FiscalNameInUse(12, "Chleb")); },
       "YES\r\n",
       "true",
       {"referentialproductid=12", "fiscalname=Chleb"},
       29},
      {"fiscal name, lower case",
       [] { return Flag(Client().FiscalNameInUse(12, "Chleb")); },
       "yes\r\n",
       "false",
       {"referentialproductid=12", "fiscalname=Chleb"},
       29},
      {"detach receipts",
       [] {
         Client().DetachFiscalReceipts(ObjectTypeOf(30), 8);
         return std::string("-");
       },
       "",
       "-",
       {"id=8", "objecttype=30"},
       31},
      {"has receipt",
       [] { return Flag(Client().HasFiscalReceipt(ObjectTypeOf(30), 8)); },
       "YES\r\n",
       "true",
       {"id=8", "objecttype=30"},
       32},
      {"has receipt, blanks",
       [] { return Flag(Client().HasFiscalReceipt(ObjectTypeOf(30), 8)); },
       " YES\r\n",
       "false",
       {"id=8", "objecttype=30"},
       32},
      {"has receipt, id 0",
       [] { return Flag(Client().HasFiscalReceipt(ObjectTypeOf(30), 0)); },
       "YES\r\n",
       "false",
       {},
       0},
      {"has receipt, type 0",
       [] { return Flag(Client().HasFiscalReceipt(ObjectTypeOf(0), 8)); },
       "YES\r\n",
       "false",
       {},
       0},
      {"fully paid",
       [] {
         // Neither the ids nor the kinds need sorting: the pairs 17/4 and 1/9 must go as "4;9" and
         // "17;1", since position alone ties a kind to its id.
         return FullyPaid({{Qmdataspace::DocumentKindOf(17), 4}, {Qmdataspace::DocumentKindOf(1), 9}});
       },
       "OK\r\n",
       "marked",
       {"id=4;9", "documenttype=17;1"},
       13},
      {"fully paid, another answer",
       [] {
         return FullyPaid({{Qmdataspace::DocumentKindOf(16), 4}});
       },
       "NO\r\n",
       "refused",
       {"id=4", "documenttype=16"},
       13},
      {"fully paid, nothing to mark", [] { return FullyPaid({}); }, "OK\r\n", "not asked", {}, 0},
      {"unique entry",
       [&] { return Flag(Client().IsDictionaryEntryUnique(record)); },
       "OK\r\n",
       "true",
       {"objectxml=" + xml, "objecttype=16"},
       33},
      {"unique entry, YES",
       [&] { return Flag(Client().IsDictionaryEntryUnique(record)); },
       "YES\r\n",
       "false",
       {"objectxml=" + xml, "objecttype=16"},
       33},
      {"unique entry, ok",
       [&] { return Flag(Client().IsDictionaryEntryUnique(record)); },
       "ok\r\n",
       "false",
       {"objectxml=" + xml, "objecttype=16"},
       33},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new client for each case, so that Sent holds the requests of this case alone.
    TScriptedClient client;
    // Must be set before the call, which reads its answer at once.
    client.Answer = c.Answer;
    EXPECT_EQ(c.Call(), c.Result);
    // The cases without a request still script a good answer, such as "501" for product 0, so a
    // call that did read it would also give the wrong result above.
    if (c.Exaction == 0) {
      EXPECT_TRUE(client.Sent.empty());
      continue;
    }
    // The vectors are compared whole, so the order of the items counts too: action, exaction, then
    // the items of the case.
    std::vector<std::string> expected = {"action=51", "exaction=" + std::to_string(c.Exaction)};
    expected.insert(expected.end(), c.Items.begin(), c.Items.end());
    // An assertion that stops the test, because the next line would index an empty vector if
    // nothing was sent. The remaining cases do not run then.
    ASSERT_EQ(client.Sent.size(), 1u);
    EXPECT_EQ(client.Sent[0], expected);
  }
}

TEST(TypedClient, ClearTheRequestBeforeWritingTheirItems) {
  TScriptedClient client;
  // A leftover item that a count of invoices does not write itself. Without the clearing it would
  // turn up in the request as "id=99".
  client.FRequest.AddItem("id", "99");
  client.Answer = "1\r\n";
  EXPECT_EQ(Client().CountInvoices(), 1);
  EXPECT_EQ(client.Sent.at(0), (std::vector<std::string>{"action=51", "exaction=8"}));
}

TEST(TypedClient, SendTheChangedColumnsToTheDictionaryUnlessAllAreStored) {
  struct TColumnsCase {
    const char* Name;
    TColumnSet Changed;
    bool Add;
    std::vector<std::string> Extra;
  };
  TColumnSet none, all, two;
  // Column 0 stands for the whole object, so it sends no "columns" item, just as the empty set
  // does.
  all.Include(0);
  // Included in falling order on purpose of the check: the expected item lists them rising,
  // "422;424".
  two.Include(424);
  two.Include(422);
  const std::vector<TColumnsCase> cases = {
      {"empty set, added", none, true, {}},
      {"column 0, updated", all, false, {}},
      {"two columns", two, true, {"columns=422;424"}},
  };
  for (const TColumnsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TScriptedClient client;
    // Created anew for each case, so the changed columns of one case do not reach the next.
    TRecord record;
    record.SetChangedColumns(TSmartColsRange(c.Changed));
    Client().SaveObjectToDictionary(record, c.Add);
    // Adding goes as exaction 34 and updating as 35; the "columns" item, when there is one, comes
    // last.
    std::vector<std::string> expected = {"action=51", c.Add ? "exaction=34" : "exaction=35",
                                         "objectxml=" + XmlOf(record), "objecttype=16"};
    expected.insert(expected.end(), c.Extra.begin(), c.Extra.end());
    ASSERT_EQ(client.Sent.size(), 1u);
    EXPECT_EQ(client.Sent[0], expected);
  }
}

TEST(TypedClient, PassFailuresToTheCaller) {
  TScriptedClient client;
  // Set before the calls, each of which needs to reach the client to fail. Swallowed failures
  // would pass for real answers here: an empty range, an empty number, or false.
  client.Fail = true;
  EXPECT_THROW(Client().InvoicesDateRange(), EDatabaseError);
  EXPECT_THROW(Client().NextDocumentNumber(Qmdataspace::DocumentKindOf(1), EncodeDate(2024, 1, 1), nullptr),
               EDatabaseError);
  // The type and the id must both be other than 0, or the call would return false without a
  // request and nothing would be thrown.
  EXPECT_THROW(Client().HasFiscalReceipt(ObjectTypeOf(30), 1), EDatabaseError);
  // The temporary record lives until the whole call has ended, so passing it by reference is
  // enough.
  EXPECT_THROW(Client().SaveObjectToDictionary(TRecord(), true), EDatabaseError);
}

} // namespace
