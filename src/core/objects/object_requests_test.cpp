// Tests of the requests that data objects and object lists send, against a recording server.
#include "core/objects/object_requests.h"

#include "core/objects/object_exceptions.h"
#include "core/objects/object_list.h"
#include "core/objects/testing/test_objects.h"

#include <gtest/gtest.h>

using namespace tvx::objects::testing;

namespace {

// Records every text request and direct call; answers text requests with `Answer`.
class TRecordingServer : public TObjectServer {
public:
  // Hands out 1, 2, 3 and so on without touching the object, so an id seen in a test was set by
  // InsertObject itself. The log keeps the order of the calls, which the insert test checks.
  uint32_t DirectInsert(TBasicDataObject& object, const TDuplicatePolicy*, const void*) override {
    Calls.push_back("insert " + std::to_string(ToNumber(object.ObjectType())));
    return ++LastId;
  }
  void DirectUpdate(TBasicDataObject& object, const TDuplicatePolicy*) override {
    Calls.push_back("update " + std::to_string(ToNumber(object.ObjectType())) + " " + std::to_string(object.Id()));
  }
  // Logs the call but fills nothing in, so the object keeps the values it had.
  void DirectRetrieve(TBasicDataObject& object) override {
    Calls.push_back("retrieve " + std::to_string(ToNumber(object.ObjectType())) + " " + std::to_string(object.Id()));
  }
  void DirectSelect(TSelectRequest&) override {}
  std::vector<std::string> SendForLines(const TRequestItems& items) override {
    Requests.push_back(items);
    // The same answer goes to every request until the test sets another one.
    return Answer;
  }
  int32_t LastError() const override { return 0; }

  std::vector<std::string> Calls;
  std::vector<TRequestItems> Requests;
  std::vector<std::string> Answer = {"OK"};
  uint32_t LastId = 0;
};

// An object without properties, which travels as request text.
class TBare : public TBasicDataObject {
public:
  // With no properties PropertyCount() is 0, which sends the stores and loads down the
  // SendForLines branch.
  TBare() : TBasicDataObject(kLineListType) {}
};

// A line that sorts by the first letter of its name.
class TSortedLine : public TTestLine {
public:
  TSortedLine(const std::string& name) { Name.SetAsText(name); }
  // Ignores the column and looks at one letter only, so "a1" and "a2" compare equal and a sort
  // that isn't stable would show.
  int CompareByColumn(const TBasicDataObject& other, uint32_t) const override {
    const std::string a = Name.AsText().substr(0, 1),
                      b = static_cast<const TSortedLine&>(other).Name.AsText().substr(0, 1);
    return a < b ? -1 : a > b ? 1 : 0;
  }
};

class RequestsTest : public ::testing::Test {
protected:
  void SetUp() override { RegisterTestFactory(); }
  TRecordingServer Server;
  // Declared after Server, so it is destroyed first and the port never points to a server that is
  // gone.
  const tvx::TScopedPort<TObjectServer*> ServerPort{kObjectServerPort, &Server};
};

// Drops the values, so a test can check which items are sent and in what order.
std::vector<std::string> Names(const TRequestItems& items) {
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(item.first);
  return names;
}

TSmartColsRange Columns(std::initializer_list<unsigned> ids) {
  TSmartColsRange set;
  for (unsigned id : ids) set.Include(id);
  return set;
}

} // namespace

TEST_F(RequestsTest, InsertAndUpdateRequestItems) {
  TTestLine line;
  line.SetId(9);
  EXPECT_EQ(Names(BuildUpdateRequest(line, false, nullptr)), (std::vector<std::string>{"action", "objecttype", "id"}))
      << "an empty changed set sends no property";
  // 0 marks every column as changed and the skip set then takes out 4022, so the update below
  // sends only 4021 and 4023.
  line.SetChangedColumns(Columns({0}));
  line.SetStoreSkipColumns(Columns({kLineQuantityId}));
  const TDuplicatePolicy policy{dmRefuse, dsAllObjects};
  EXPECT_EQ(Names(BuildUpdateRequest(line, true, &policy)),
            (std::vector<std::string>{"action", "objecttype", "id", "duplicates", "duplicationparam", "dismiss", "4021",
                                      "4023"}));
  const uint32_t dict = 1;
  // The same line still sends 4022 here, because the skip set holds for updates and not for
  // inserts.
  const TRequestItems insert = BuildInsertRequest(line, &policy, &dict);
  EXPECT_EQ(Names(insert),
            (std::vector<std::string>{"action", "objecttype", "duplicates", "duplicationparam", "duplicationcolumns",
                                      "savetodictionary", "dictsaveparam", "4021", "4022", "4023"}));
  EXPECT_EQ(insert[4].second, "4021;4022;4023");
  // Narrowing the changed set shortens the list of compared columns, item 4 of the request, to the
  // price column.
  line.SetChangedColumns(Columns({kLinePriceId}));
  EXPECT_EQ(BuildInsertRequest(line, &policy, nullptr)[4].second, "4023");
}

TEST_F(RequestsTest, InsertStoresPlainChildrenFirstAndSkipsReferentialOnes) {
  TTestInvoice invoice(true);
  auto* data = new TTestInvoiceData(&invoice, kDataLinkId);
  // A second child that is referential: it must not appear among the calls, and its id 55 must
  // survive the insert.
  auto* shared = new TTestInvoiceData(&invoice, kTotalId);
  shared->SetReferential(true);
  shared->SetId(55);
  // The list links its items through the quantity column, which is why the owner's id shows up
  // there as a quantity.
  auto* lines = new TBasicObjectList(kLineType, &invoice, kLineQuantityId);
  lines->AddNew()->SetInserted(true);
  // The data object is stored first and gets 1, the invoice gets 2 and the line gets 3, so the
  // call answers the id of the invoice and not the last one given out.
  EXPECT_EQ(InsertObject(invoice), 2u);
  EXPECT_EQ(Server.Calls, (std::vector<std::string>{"insert 202", "insert 201", "insert 204"}));
  EXPECT_EQ(invoice.DataLink.Value(), data->Id());
  EXPECT_EQ(shared->Id(), 55u);
  EXPECT_EQ(static_cast<TTestLine*>(lines->ItemAt(0))->Quantity.Value(), 2.0) << "the owner's id in the link column";
  EXPECT_EQ(lines->CountInserted(), 0u);
}

TEST_F(RequestsTest, ObjectsWithoutPropertiesTravelAsText) {
  TBare bare;
  Server.Answer = {"id=17"};
  EXPECT_EQ(InsertObject(bare), 17u);
  // A value that isn't all digits must raise an error and not become an id.
  Server.Answer = {"id=x"};
  EXPECT_THROW(InsertObject(bare), EDatabaseError);
  // The two lines reach the parser as one text joined by CR LF.
  Server.Answer = {"<?xml version=\"1.0\"?>", "<object><record/></object>"};
  bare.SetId(17);
  LoadObject(bare, 1);
  // No retrieve or skip columns are set, so the request ends with the id and has no columns item.
  EXPECT_EQ(Server.Requests.back(),
            (TRequestItems{{"action", "6"}, {"objecttype", "203"}, {"mode", "1"}, {"id", "17"}}));
  Server.Answer = {"garbage"};
  EXPECT_THROW(LoadObject(bare, 1), EDatabaseError);
}

TEST_F(RequestsTest, ReferentialObjectsAndAnswers) {
  TTestLine line;
  line.SetReferential(true);
  // Each of these three calls returns before it reaches the server, which the empty logs below
  // prove.
  UpdateObject(line);
  DeleteObject(line);
  EXPECT_FALSE(IsObjectLocked(line));
  EXPECT_TRUE(Server.Calls.empty());
  EXPECT_TRUE(Server.Requests.empty());
  UnlockObject(line);
  EXPECT_EQ(Server.Requests.size(), 1u) << "unlock is still sent";

  struct TCase {
    std::vector<std::string> answer;
    bool locked;
  };
  line.SetReferential(false);
  // Blanks and case don't matter for "no". The empty answer is the case to keep in mind: it counts
  // as locked.
  for (const TCase& c : {TCase{{" no "}, false}, TCase{{"No"}, false}, TCase{{}, true}, TCase{{"YES"}, true}}) {
    Server.Answer = c.answer;
    EXPECT_EQ(IsObjectLocked(line), c.locked);
  }
  Server.Answer = {"yEs"};
  EXPECT_TRUE(DataObjectExists(kLineType, 1));
  Server.Answer = {"12"};
  const uint32_t dict = 1;
  EXPECT_EQ(GetDataObjectCount(kLineType, &dict), 12);
  // The third item is there only because a directory parameter was passed.
  EXPECT_EQ(Names(Server.Requests.back()), (std::vector<std::string>{"action", "objecttype", "dictsaveparam"}));
  // The count of 3 cuts off the last of the four ids.
  DeleteDataObjects(kLineType, {3, 8, 12, 20}, 3);
  EXPECT_EQ(Server.Requests.back()[2], (std::pair<std::string, std::string>{"id", "3;8;12"}));
}

TEST_F(RequestsTest, ListOperations) {
  TBasicObjectList list(kLineType, nullptr, 0);
  auto name = [&](uint32_t i) { return static_cast<TTestLine*>(list.ItemAt(i))->Name.AsText(); };
  for (const char* n : {"a", "b", "c", "d"}) static_cast<TTestLine*>(list.AddNew())->Name.SetAsText(n);
  // The "a" from index 0 ends up behind "c" and "d", and "b" slides to the front.
  list.MoveRange(0, 1, 2, 2);
  EXPECT_EQ((std::vector<std::string>{name(0), name(1), name(2), name(3)}),
            (std::vector<std::string>{"b", "c", "d", "a"}));
  list.MoveRange(2, 2, 0, 1);
  EXPECT_EQ(name(0), "c");
  list.MoveRange(0, 2, 1, 2);
  EXPECT_EQ(name(0), "c") << "overlapping runs change nothing";

  // All items compare equal: a stable sort keeps every one where it is.
  static_cast<TTestLine*>(list.AddNew())->Name.SetAsText("e");
  std::vector<TBasicDataObject*> order;
  for (uint32_t i = 0; i < list.Count(); ++i) order.push_back(list.ItemAt(i));
  list.Sort(kLineNameId);
  for (uint32_t i = 0; i < list.Count(); ++i) EXPECT_EQ(list.ItemAt(i), order[i]) << i;
  // The sort moved nothing, so index 4 is still the "e" added for it. The checks below count on
  // the four items that remain.
  list.Delete(4);

  TBasicObjectList sorted(kLineType, nullptr, 0);
  // Equal letters are mixed on purpose: a1, a2 and a3 must keep their order among themselves, and
  // so must c1 and c2.
  for (const char* n : {"c1", "a1", "b1", "a2", "c2", "a3"}) sorted.Add(new TSortedLine(n));
  sorted.Sort(kLineNameId);
  std::vector<std::string> names;
  for (uint32_t i = 0; i < sorted.Count(); ++i)
    names.push_back(static_cast<TTestLine*>(sorted.ItemAt(i))->Name.AsText());
  EXPECT_EQ(names, (std::vector<std::string>{"a1", "a2", "a3", "b1", "c1", "c2"}));

  TTestInvoiceData other;
  // An object of another type is refused, and the answer is the number of the type the list takes.
  // The object lives on the stack, so the list must not adopt it.
  EXPECT_EQ(list.Add(&other), ToNumber(kLineType));
  EXPECT_EQ(other.Parent(), nullptr);

  // Items marked as inserted were never stored, so marking all as deleted drops these two
  // outright. Of the four items two stay, both marked.
  list.ItemAt(0)->SetInserted(true);
  list.ItemAt(2)->SetInserted(true);
  list.MarkAllDeleted();
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.CountDeleted(), 2u);
  // Item 0 is still marked as deleted, so item 1 becomes the first one that is not, at index 0.
  list.ItemAt(1)->SetDeleted(false);
  EXPECT_EQ(list.IndexAmongNotDeleted(list.ItemAt(1)), 0);
  EXPECT_EQ(list.NotDeletedItemAt(0), list.ItemAt(1));

  list.ItemAt(0)->SetReferential(true);
  list.DeleteItems();
  ASSERT_FALSE(Server.Requests.empty());
  // Item 2 of a delete request is its id text, and here it must name the item that isn't
  // referential.
  EXPECT_EQ(Server.Requests.back()[2].second, std::to_string(list.ItemAt(1)->Id()));

  std::vector<std::string> lines;
  TBasicObjectList mixed(TBasicObjectList::kMixedType, nullptr, 0);
  mixed.AddNew();
  mixed.WriteXML(lines, false, true);
  EXPECT_EQ(lines[2], "<record listcount=\"0\" type=\"65535\" >");
}

TEST_F(RequestsTest, ListCollectsItsItemColumnsOnce) {
  TBasicObjectList list(kLineType, nullptr, 0);
  TRetrieveColsRange retrieve;
  // Starts from an empty range, so the two columns included next are all it holds.
  retrieve.Clear();
  retrieve.Include(kLineNameId);
  retrieve.Include(kLinePriceId);
  list.SetRetrieveColumns(retrieve);
  // The price column is both asked for and skipped, and skipping wins.
  list.SetRetrieveSkipColumns(Columns({kLinePriceId}));
  std::vector<uint32_t> columns;
  std::vector<TObjectType> types;
  list.CollectRetrieveColumns(columns, types);
  // The second call adds to the same vectors, so a column or type that is already there must not
  // be entered again.
  list.CollectRetrieveColumns(columns, types);
  EXPECT_EQ(columns, std::vector<uint32_t>{kLineNameId});
  EXPECT_EQ(types, std::vector<TObjectType>{kLineType});
}
