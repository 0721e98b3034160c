// Tests of the server core: the answer format, FAIL answers and error texts, and the object
// actions and direct calls on the store.
#include "core/base/md5.h"
#include "core/network/database_client.h"
#include "core/network/db_server.h"
#include "core/storage/db_storage.h"
#include "core/storage/testing/storage_test_objects.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Network;

namespace {

// Gives the tests the answer writers outside a request.
class TTestServer : public TDBServer {
public:
  // FReply is the string the answer writers append to, and HandleRequest is not involved here. It
  // points at a local, so it is set back to null before that string goes out of scope.
  std::string Fail(uint32_t code) {
    std::string reply;
    FReply = &reply;
    AnswerFail(code);
    FReply = nullptr;
    return reply;
  }
};

// Hashes exactly the bytes it is given. The server trims the body first, so a caller whose body
// ends in CR LF or blanks has to pass TrimControl(body).
std::string Digest(std::string_view body) { return Md5Hex(body); }

// Fits only codes that have a text. With an empty message the body would end in CR LF, which the
// server leaves out of its digest, so such answers are spelled out in the tests instead.
std::string FailAnswer(uint32_t code, const std::string& message) {
  const std::string body = "FAIL\r\n" + std::to_string(code) + "\r\n" + message;
  return body + "\r\n" + Digest(body);
}

class ServerTest : public ::testing::Test {
protected:
  // The store is shared by the whole process, so it is emptied before each test. The literal ids
  // in the tests (the first customer stored is 1) depend on that.
  void SetUp() override {
    tvx::storage::testing::InstallTestClasses();
    Dbstorage::ResetDBStorage();
    // These parts hold the Polish texts, the starting language of every test. A test that loads
    // the 10103 set switches to English, and this load switches back for the next one.
    ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
  }
  void TearDown() override {
    tvx::Ports().Withdraw(Dbstorage::kSelectExecutorPort);
    Dbstorage::ResetDBStorage();
  }

  static std::string Reply(const std::vector<std::string>& lines) {
    std::string reply;
    DBServer().HandleRequest(lines, reply);
    return reply;
  }
  // The body of a reply whose digest line is checked.
  static std::string Body(const std::vector<std::string>& lines) {
    const std::string reply = Reply(lines);
    // The body may hold CR LF itself, as FAIL and XML answers do, while the hex digest holds none.
    // The last CR LF is therefore the one that separates the two.
    const std::size_t cut = reply.rfind("\r\n");
    EXPECT_NE(cut, std::string::npos);
    const std::string body = reply.substr(0, cut);
    EXPECT_EQ(reply.substr(cut + 2), Digest(TrimControl(body)));
    return body;
  }
  // Skips the 6 bytes of "FAIL" CR LF and reads up to the next CR LF: in "FAIL\r\n23\r\n..." the
  // break is found at 8, which leaves the two characters "23". Any other answer comes back as a
  // text that matches no code, so the failed comparison shows what was answered.
  static std::string FailCode(const std::vector<std::string>& lines) {
    const std::string body = Body(lines);
    if (body.rfind("FAIL\r\n", 0) != 0) return "no failure: " + body;
    return body.substr(6, body.find("\r\n", 6) - 6);
  }

  // A complete store request: 422 is the name, 423 the address and 437 the discount. All three are
  // sent because action 4 refuses a customer with an item missing.
  static std::vector<std::string> StoreCustomer(const std::string& name, std::vector<std::string> extra = {}) {
    std::vector<std::string> lines = {"action=4", "objecttype=16", "422=" + name, "423=Street 1", "437=3"};
    lines.insert(lines.end(), extra.begin(), extra.end());
    return lines;
  }
  // Asks the store directly, so what a request did is checked without relying on the server's own
  // count action.
  static uint32_t Count(TObjectType type) { return Dbstorage::DBStorage().Count(type); }
  // The result points at the stored object itself, not a copy, so it must not be used after that
  // customer is deleted. The cast is unchecked: the customer table has to hold the test class
  // installed in SetUp.
  static tvx::storage::testing::TCustomer* Stored(uint32_t id) {
    return static_cast<tvx::storage::testing::TCustomer*>(
        Dbstorage::DBStorage().ContainerByType(otCustomer)->FindById(id));
  }
};

} // namespace

// The digest is written out here because the other tests compute theirs with Md5Hex and would not
// notice if that function changed. Both bodies trim to "OK", so they share one digest.
TEST_F(ServerTest, OkAnswerGoldenBytes) {
  EXPECT_EQ(Reply({"action=7", "objecttype=16", "id=1"}), "OK\r\nE0AA021E21DDDBD6D8CECEC71E9CF564");
  EXPECT_EQ(AnswerText(" OK\r\n"), " OK\r\n\r\nE0AA021E21DDDBD6D8CECEC71E9CF564")
      << "the digest is of the trimmed body";
}

TEST_F(ServerTest, FailAnswersCarryCodeAndText) {
  EXPECT_EQ(Reply({}), FailAnswer(7, "Zapytanie do serwera jest nieprawidłowe."));
  // The key is in capitals, yet the answer is 13 (unknown action) and not 7 (invalid request), so
  // key names match regardless of case.
  EXPECT_EQ(Reply({"ACTION=99"}), FailAnswer(13, "Zażądano operacji nieznanego typu."));
  EXPECT_EQ(Reply({"action=21"}), FailAnswer(13, "Zażądano operacji nieznanego typu."));
  TTestServer server;
  // Code 26 has no text: the body still ends with the CR LF after the code, but the digest covers
  // only the part before it. The unknown code 99 below is answered the same way.
  EXPECT_EQ(server.Fail(26), "FAIL\r\n26\r\n\r\n" + Digest("FAIL\r\n26"));
  // The number is the value of kCsvImportLineLimit, so a change of that limit has to be made here
  // too.
  EXPECT_NE(server.Fail(27).find("(1000001)"), std::string::npos);
  EXPECT_EQ(server.Fail(99), "FAIL\r\n99\r\n\r\n" + Digest("FAIL\r\n99"));
  // The server object was built before this switch and still answers in English afterwards, so
  // texts must be looked up when needed and not kept from construction.
  ASSERT_TRUE(GTL_LoadMultiPartShellRes({10103, 10003, 10203}));
  EXPECT_EQ(server.Fail(14), FailAnswer(14, "Object does not exist."));
  EXPECT_EQ(server.ErrorText(13), "Unknow action type.");
}

TEST_F(ServerTest, EveryErrorCodeHasItsTextInBothLanguages) {
  TTestServer server;
  // The first pass reads the Polish texts loaded by SetUp, the second the English ones loaded at
  // the end of the first.
  for (int shell = 0; shell < 2; ++shell) {
    for (uint32_t code = 1; code <= 45; ++code) {
      // This code has no text in the resources, and its answer is checked in the test above.
      if (code == 26) continue;
      EXPECT_FALSE(server.ErrorText(code).empty()) << "code " << code << " language " << shell;
    }
    ASSERT_TRUE(GTL_LoadMultiPartShellRes({10103, 10003, 10203}));
  }
}

TEST_F(ServerTest, StoreNewObjectNeedsEveryPropertyItem) {
  EXPECT_EQ(Body(StoreCustomer("Kowalski")), "id=1");
  EXPECT_EQ(Stored(1)->Address.AsText(), "Street 1");
  // The address, item 423, is missing.
  EXPECT_EQ(FailCode({"action=4", "objecttype=16", "422=Nowak", "437=1"}), "7");
  EXPECT_EQ(FailCode({"action=4", "422=Nowak"}), "7");
  // No property items are sent either, but the answer is 12 and not 7: the type is checked before
  // the items.
  EXPECT_EQ(FailCode({"action=4", "objecttype=77"}), "12") << "a type the factory does not know";
  EXPECT_EQ(Count(otCustomer), 1u);
}

TEST_F(ServerTest, StoreNewObjectDuplicatePolicies) {
  ASSERT_EQ(Body(StoreCustomer("Kowalski")), "id=1");
  // Without "duplicates" no search is made, whatever the columns say.
  EXPECT_EQ(Body(StoreCustomer("Kowalski", {"duplicationcolumns=437"})), "id=2");
  Dbstorage::DBStorage().Delete(otCustomer, 2);

  // Scope 0 searches all customers, listed in the directory or not. Neither this refusal nor the
  // mode 3 request below uses up an id: 1 and 2 were given out, so the next new customer gets 3.
  EXPECT_EQ(FailCode(StoreCustomer("Kowalski", {"duplicates=1", "duplicationparam=0"})), "23");
  EXPECT_EQ(Count(otCustomer), 1u);

  // Mode 3: the stored customer takes the listed columns; nothing new is stored.
  EXPECT_EQ(Body({"action=4", "objecttype=16", "422=Kowalski", "423=Other 9", "437=8", "duplicates=3",
                  "duplicationparam=0", "duplicationcolumns=437"}),
            "id=1");
  EXPECT_EQ(Count(otCustomer), 1u);
  EXPECT_EQ(Stored(1)->Discount.Value(), 8u);
  // The request sent "Other 9" for 423, but only 437 is in duplicationcolumns, so the stored
  // address stays.
  EXPECT_EQ(Stored(1)->Address.AsText(), "Street 1");

  // Mode 2: the duplicate goes, the new one is stored.
  EXPECT_EQ(Body(StoreCustomer("Kowalski", {"duplicates=2", "duplicationparam=0"})), "id=3") << "ids are never reused";
  EXPECT_EQ(Count(otCustomer), 1u);
  EXPECT_FALSE(Dbstorage::DBStorage().Exists(otCustomer, 1));

  // Mode 0: no search.
  EXPECT_EQ(Body(StoreCustomer("Kowalski", {"duplicates=0", "duplicationparam=0"})), "id=4");
  EXPECT_EQ(Count(otCustomer), 2u);
}

TEST_F(ServerTest, StoreNewObjectWithDirectoryEntry) {
  EXPECT_EQ(Body(StoreCustomer("A", {"savetodictionary=", "dictsaveparam=1"})), "id=1");
  EXPECT_EQ(Body(StoreCustomer("B", {"savetodictionary="})), "id=2") << "the entry needs both keys";
  // Only A got an entry. The value of savetodictionary is empty, so it is the presence of the key
  // that counts.
  EXPECT_EQ(Count(otCustomersDirItem), 1u);
  // Scope 1 looks only at the customers the directory lists.
  EXPECT_EQ(Body(StoreCustomer("B", {"duplicates=1", "duplicationparam=1"})), "id=3");
  // Customer 2 is also named B but has no directory entry, so the request above found no
  // duplicate. A is listed, so here the search finds it.
  EXPECT_EQ(FailCode(StoreCustomer("A", {"duplicates=1", "duplicationparam=1"})), "23");
}

TEST_F(ServerTest, UpdateChangesOnlyTheItemsSent) {
  ASSERT_EQ(Body(StoreCustomer("Kowalski")), "id=1");
  // Unlike action 4, an update accepts missing property items, and a key that is no property, such
  // as "dismiss", does not make it fail.
  EXPECT_EQ(Body({"action=5", "objecttype=16", "id=1", "437=9", "dismiss="}), "OK");
  EXPECT_EQ(Stored(1)->Discount.Value(), 9u);
  EXPECT_EQ(Stored(1)->Name.AsText(), "Kowalski");
  EXPECT_EQ(Stored(1)->Address.AsText(), "Street 1");
  EXPECT_EQ(FailCode({"action=5", "objecttype=16", "id=42", "437=1"}), "14");
  EXPECT_EQ(FailCode({"action=5", "objecttype=16", "437=1"}), "7");
  ASSERT_EQ(Body(StoreCustomer("Nowak")), "id=2");
  EXPECT_EQ(FailCode({"action=5", "objecttype=16", "id=2", "422=Kowalski", "duplicates=1", "duplicationparam=0"}),
            "23");
  // The duplicate check has to come before anything is written: the refused update leaves the old
  // name in place.
  EXPECT_EQ(Stored(2)->Name.AsText(), "Nowak");
}

TEST_F(ServerTest, FetchAnswersObjectXml) {
  ASSERT_EQ(Body(StoreCustomer("A&B <\"x\">", {})), "id=1");
  EXPECT_EQ(Body({"action=6", "objecttype=16", "id=1", "mode=1"}),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<object>\r\n<record>\r\n"
            "<fld column=\"422\" value=\"A&amp;B &lt;&quot;x&quot;&gt;\" />\r\n"
            "<fld column=\"423\" value=\"Street 1\" />\r\n<fld column=\"437\" value=\"3\" />\r\n"
            "</record>\r\n</object>");
  EXPECT_EQ(FailCode({"action=6", "objecttype=16", "id=7"}), "14");
}

TEST_F(ServerTest, DeleteCountExistsLocksAndKeys) {
  for (const char* name : {"a", "b", "c"}) Body(StoreCustomer(name));
  EXPECT_EQ(Body({"action=14", "objecttype=16"}), "3");
  EXPECT_EQ(Body({"action=14", "objecttype=16", "dictsaveparam=1"}), "3");
  // Ids are separated by semicolons, and one that does not exist is passed over: 1 and 3 go, 9 is
  // ignored, and customer 2 remains.
  EXPECT_EQ(Body({"action=8", "objecttype=16", "id=1;9;3"}), "OK");
  EXPECT_EQ(Body({"action=14", "objecttype=16"}), "1");
  EXPECT_EQ(Body({"action=11", "objecttype=16", "id=2"}), "YES");
  EXPECT_EQ(Body({"action=11", "objecttype=16", "id=3"}), "NO");
  EXPECT_EQ(Body({"action=10", "objecttype=16", "id=2"}), "NO");
  EXPECT_EQ(Body({"action=14", "objecttype=31"}), "0");
  // The name is the customer's only key column. A type without key columns answers OK instead of
  // an empty body.
  EXPECT_EQ(Body({"action=16", "objecttype=16"}), "422");
  EXPECT_EQ(Body({"action=16", "objecttype=31"}), "OK");

  struct TCase {
    std::vector<std::string> lines;
    const char* code;
  };
  // A type without a table gives 5 and a missing key gives 7. A query gives 22 here because no
  // select executor is registered in this test.
  const std::vector<TCase> failures = {{{"action=16", "objecttype=9999"}, "5"},
                                       {{"action=14", "objecttype=9999"}, "5"},
                                       {{"action=11", "objecttype=9999", "id=1"}, "5"},
                                       {{"action=8", "objecttype=9999", "id=1"}, "5"},
                                       {{"action=8", "objecttype=16"}, "7"},
                                       {{"action=7", "id=1"}, "7"},
                                       {{"action=10", "objecttype=16"}, "7"},
                                       {{"action=11", "id=1"}, "7"},
                                       {{"action=14"}, "7"},
                                       {{"action=16"}, "7"},
                                       {{"action=3"}, "7"},
                                       {{"action=3", "query=5"}, "22"},
                                       {{"action=15"}, "7"}};
  for (const TCase& c : failures) EXPECT_EQ(FailCode(c.lines), c.code) << c.lines[0] << " " << c.lines.size();
}

TEST_F(ServerTest, ATypeNumberAboveTheTypesNamesNoTable) {
  // 65 552 is 0x10000 + 16: cut to 16 bits it would name the customers.
  Body(StoreCustomer("a"));
  const std::vector<std::vector<std::string>> requests = {{"action=16", "objecttype=65552"},
                                                          {"action=14", "objecttype=65552"},
                                                          {"action=14", "objecttype=65552", "dictsaveparam=1"},
                                                          {"action=11", "objecttype=65552", "id=1"},
                                                          {"action=8", "objecttype=65552", "id=1"}};
  for (const std::vector<std::string>& lines : requests) EXPECT_EQ(FailCode(lines), "5") << lines[0];
  EXPECT_EQ(Body({"action=8", "objecttype=65552", "id="}), "OK") << "no id, nothing to refuse";
  // A type cut to 16 bits would have let the delete of id 1 remove this customer.
  EXPECT_EQ(Count(otCustomer), 1u);
}

TEST_F(ServerTest, SelectRowsAnswersSelectXml) {
  std::vector<std::string> seenParams;
  const tvx::TScopedPort<Dbstorage::TSelectExecutor> executor(
      Dbstorage::kSelectExecutorPort, [&](Dbstorage::TDBStorage&, Dbstorage::TSelectRequest& request) {
        if (request.SelectId != 40) throw EServerError(ERROR_QUERY_DOESNT_EXIST);
        seenParams = request.Params;
        EXPECT_FALSE(request.Ascending);
        request.ColumnIds = {"422", "437"};
        request.ColumnTypes = {"6", "3"};
        request.Captions = {"Nazwa", "R<a>bat"};
        // Values run row by row, so four values over two columns make two records. In the type 6
        // column a lone LF or CR comes out as CR LF, while the type 3 column keeps its LF as it
        // is.
        request.Values = {"a\nb", "1\n2", "c\rd&", "3"};
      });
  EXPECT_EQ(Body({"action=3", "query=40", "ascending=0", "0=x", "2=z"}),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<select>\r\n<columns>\r\n"
            "<column symbol=\"422\" type=\"6\" alias=\"Nazwa\" />\r\n"
            "<column symbol=\"437\" type=\"3\" alias=\"R&lt;a&gt;bat\" />\r\n</columns>\r\n"
            "<record>\r\n<fld value=\"a&#13;&#10;b\" />\r\n<fld value=\"1&#10;2\" />\r\n</record>\r\n"
            "<record>\r\n<fld value=\"c&#13;&#10;d&amp;\" />\r\n<fld value=\"3\" />\r\n</record>\r\n</select>\r\n");
  // Parameters are read from key 0 upwards and stop at the first gap: without a key 1, the value
  // under 2 is not taken.
  EXPECT_EQ(seenParams, std::vector<std::string>{"x"});
  EXPECT_EQ(FailCode({"action=3", "query=41"}), "22");

  // The answer written after what the reply already holds: the digest covers its own body only.
  std::string reply = "earlier\r\n";
  DBServer().HandleRequest({"action=3", "query=40", "ascending=0"}, reply);
  ASSERT_TRUE(reply.starts_with("earlier\r\n<?xml"));
  // 9 is the length of "earlier" and its CR LF.
  const std::string answer = reply.substr(9);
  const std::size_t cut = answer.rfind("\r\n");
  EXPECT_EQ(answer.substr(cut + 2), Digest(TrimControl(answer.substr(0, cut))));
}

TEST_F(ServerTest, NothingEscapesAsAnException) {
  const tvx::TScopedPort<Dbstorage::TSelectExecutor> executor(
      Dbstorage::kSelectExecutorPort,
      [](Dbstorage::TDBStorage&, Dbstorage::TSelectRequest&) { throw std::runtime_error("broken"); });
  EXPECT_EQ(FailCode({"action=3", "query=1"}), "5");
  // Every answer is one answer: a later request starts afresh.
  EXPECT_EQ(Body({"action=7", "objecttype=16", "id=1"}), "OK");
}

TEST_F(ServerTest, DirectCallsApplyThePolicies) {
  tvx::storage::testing::TCustomer first;
  first.Name.SetAsText("Kowalski");
  // The directory parameter travels as an untyped pointer to a uint32_t, and passing it is what
  // creates the directory entry. The later calls pass null and add none.
  const uint32_t dirParam = 1;
  EXPECT_EQ(DBServer().DirectInsert(first, nullptr, &dirParam), 1u);
  EXPECT_EQ(Count(otCustomersDirItem), 1u);

  tvx::storage::testing::TCustomer same;
  same.Name.SetAsText("Kowalski");
  same.Discount.SetValue(4);
  const TDuplicatePolicy refuse{dmRefuse}, replace{dmDeleteDuplicates}, takeOver{dmUpdateDuplicates}, none{dmNone};
  try {
    DBServer().DirectInsert(same, &refuse, nullptr);
    ADD_FAILURE() << "a duplicate was stored";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Obiekt już istnieje, a duplikaty nie są dozwolone.");
    EXPECT_EQ(DatabaseClient().FLastError, ERROR_DUPLICATED_OBJECT);
  }
  EXPECT_EQ(DBServer().DirectInsert(same, &takeOver, nullptr), 1u) << "an empty changed set means all columns";
  EXPECT_EQ(Stored(1)->Discount.Value(), 4u);
  EXPECT_EQ(Count(otCustomer), 1u);
  // The refused and the take-over insert used no id, so this one gets 2.
  EXPECT_EQ(DBServer().DirectInsert(same, &none, nullptr), 2u);
  tvx::storage::testing::TCustomer third;
  third.Name.SetAsText("Kowalski");
  EXPECT_EQ(DBServer().DirectInsert(third, &replace, nullptr), 3u);
  // Replacing removes every duplicate, here both customers 1 and 2, not just the first one found.
  EXPECT_EQ(Count(otCustomer), 1u);

  tvx::storage::testing::TCustomer loaded;
  loaded.SetId(3);
  DBServer().DirectRetrieve(loaded);
  EXPECT_EQ(loaded.Name.AsText(), "Kowalski");
  loaded.SetId(99);
  EXPECT_THROW(DBServer().DirectRetrieve(loaded), EDatabaseError);
  EXPECT_EQ(DatabaseClient().FLastError, ERROR_OBJECT_DOESNT_EXIST);

  tvx::storage::testing::TCustomer change;
  change.SetId(3);
  change.Discount.SetValue(7);
  TSmartColsRange changed;
  // Only the discount is marked as changed, so the blank name of this object does not overwrite
  // the stored one.
  changed.Include(CUSTOMER_DISCOUNT);
  change.SetChangedColumns(changed);
  DBServer().DirectUpdate(change, &none);
  EXPECT_EQ(Stored(3)->Discount.Value(), 7u);
  EXPECT_EQ(Stored(3)->Name.AsText(), "Kowalski");
  change.SetId(98);
  EXPECT_THROW(DBServer().DirectUpdate(change, nullptr), EDatabaseError);

  Dbstorage::TSelectRequest select;
  select.SelectId = 5;
  EXPECT_THROW(DBServer().DirectSelect(select), EDatabaseError);
  EXPECT_EQ(DatabaseClient().FLastError, ERROR_QUERY_DOESNT_EXIST);
}
