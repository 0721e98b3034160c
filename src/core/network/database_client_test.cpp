// Tests of the database client: the answer checks, FAIL answers, compressed answers, meta blocks,
// and requests sent through the server.
#include "core/network/database_client.h"

#include "core/base/md5.h"
#include "core/network/db_server.h"
#include "core/storage/db_storage.h"
#include "core/storage/testing/storage_test_objects.h"
#include "core/storage/zip_stream.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

using namespace Network;

namespace {

// Exercises the client first with handmade replies given directly to CheckAnswer, then with
// requests that travel through the real server and storage. WithDigest builds a reply from a body
// and its digest line, and InvalidAnswerMessage turns a raised error into text that can be
// compared. Client, server and handler table outlive a single test, so the fixture resets the
// storage and the last error code, and tests that alter other shared state set it themselves.
std::string WithDigest(const std::string& body, const std::string& digestOf) {
  return body + "\r\n" + Md5Hex(digestOf);
}
// Matches what CheckAnswer computes only for a body already trimmed and broken by CR LF; other
// bodies need the form with two arguments.
std::string WithDigest(const std::string& body) { return WithDigest(body, body); }

// Gives "accepted" when nothing is thrown, so one comparison serves both outcomes. Exceptions of
// other types pass through and fail the test.
std::string InvalidAnswerMessage(const std::string& reply) {
  try {
    DatabaseClient().CheckAnswer(reply);
  } catch (const EDatabaseError& e) {
    return e.Message();
  }
  return "accepted";
}

class ClientTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::storage::testing::InstallTestClasses();
    Dbstorage::ResetDBStorage();
    // A fatal failure in SetUp keeps the test body from running.
    ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
    // The client is shared by the tests, so a code left by an earlier one would otherwise show up
    // here.
    DatabaseClient().FLastError = 0;
  }
  void TearDown() override { Dbstorage::ResetDBStorage(); }
};

} // namespace

TEST_F(ClientTest, AcceptsAnswersWithTheirDigestInEitherCase) {
  EXPECT_EQ(DatabaseClient().CheckAnswer("OK\r\nE0AA021E21DDDBD6D8CECEC71E9CF564"), std::vector<std::string>{"OK"});
  EXPECT_EQ(DatabaseClient().CheckAnswer("OK\r\ne0aa021e21dddbd6d8cecec71e9cf564"), std::vector<std::string>{"OK"});
  // With the digest line removed one line remains, and a failure needs at least two.
  EXPECT_EQ(DatabaseClient().CheckAnswer(WithDigest("FAIL")), std::vector<std::string>{"FAIL"})
      << "the bare word is an answer, not a failure";
}

TEST_F(ClientTest, RefusesDamagedAnswers) {
  const std::string invalid = "Nieprawidłowa odpowiedź serwera.";
  // The replies stop at different checks yet give the same message. Both meta cases carry a
  // correct digest, so they reach the search for the opening line and the XML parser. The
  // archive's length is given explicitly: 2 letters, 2 control bytes and 7 letters make 11.
  const std::vector<std::string> replies = {
      "OK",                                                // no digest line
      "",                                                  // nothing
      " \r\n \r\n",                                        // blanks only
      WithDigest("OK", "OK!"),                             // tampered body
      WithDigest("2024-01-01\n2024-02-01"),                // digest over a lone LF
      "OK\r\nE0AA021E21DDDBD6D8CECEC71E9CF564 ",           // digest line not trimmed
      WithDigest("OK\r\n</meta>"),                         // meta block without its start
      WithDigest("OK\r\n<meta>\r\n<a><b></a>\r\n</meta>"), // meta text that does not parse
      std::string("PK\x03\x04garbage", 11),                // damaged archive
  };
  for (const std::string& reply : replies) EXPECT_EQ(InvalidAnswerMessage(reply), invalid) << reply;
  // Only a FAIL answer writes the code, so refused replies leave the 0 from SetUp.
  EXPECT_EQ(DatabaseClient().FLastError, 0);
  // Turns off the comparison alone: the last line is still removed as the digest, which leaves
  // "OK".
  DatabaseClient().FCheckAnswers = false;
  EXPECT_EQ(DatabaseClient().CheckAnswer(WithDigest("OK", "x")), std::vector<std::string>{"OK"});
  // Restored because later tests use the same client.
  DatabaseClient().FCheckAnswers = true;
}

TEST_F(ClientTest, FailAnswersRaiseWithTheServerMessage) {
  struct TCase {
    std::string body;
    int32_t code;
    std::string message;
  };
  const std::vector<TCase> cases = {
      {"FAIL\r\n23\r\nObiekt już istnieje, a duplikaty nie są dozwolone.", 23,
       "Obiekt już istnieje, a duplikaty nie są dozwolone."},
      {"FAIL\r\n26\r\n", 26, ""},
      {"FAIL\r\n7", 7, ""},
      // A message with a line break is still a failure.
      {"FAIL\r\n5\r\nfirst\r\nsecond", 5, "first\r\nsecond"},
  };
  for (const TCase& c : cases) {
    DatabaseClient().FLastError = 0;
    // The digest is made over the trimmed body, as CheckAnswer does: for the second case over
    // "FAIL\r\n26", without the final break.
    EXPECT_EQ(InvalidAnswerMessage(WithDigest(c.body, std::string(TrimControl(c.body)))), c.message) << c.body;
    EXPECT_EQ(DatabaseClient().FLastError, c.code) << c.body;
  }
}

TEST_F(ClientTest, UnzipsCompressedAnswersAndHandlesMetaBlocks) {
  // The archive wraps the whole reply with its digest line, so the digest is checked on the
  // unzipped text.
  const std::string zipped = Dbstorage::ZipStream("OK\r\nE0AA021E21DDDBD6D8CECEC71E9CF564");
  EXPECT_EQ(InvalidAnswerMessage(zipped), "accepted");

  int dictionaries = 0, lists = 0;
  // Declared after the counters its handlers capture by reference, so it is destroyed before them.
  const tvx::TScopedPort<TMetaHandlers> handlers(kMetaHandlersPort, {[&] { ++dictionaries; }, [&] { ++lists; }});
  EXPECT_EQ(DatabaseClient().CheckAnswer(WithDigest("OK\r\n<meta>\r\n<updatelists/>\r\n</meta>")),
            std::vector<std::string>{"OK"});
  EXPECT_EQ(lists, 1);
  EXPECT_EQ(dictionaries, 0);
  // The opening line matches despite its blanks, since it is trimmed before the comparison. Only
  // updatedicts counts here, so dictionaries goes from 0 to 1 and lists stays at 1.
  EXPECT_EQ(DatabaseClient().CheckAnswer(
                WithDigest("A\r\n <meta> \r\n<updatedicts/><UpdateLists/><x><updatelists/></x>\r\n</meta>")),
            std::vector<std::string>{"A"});
  EXPECT_EQ(dictionaries, 1);
  EXPECT_EQ(lists, 1) << "names are compared exactly, and only children of the root count";
}

TEST_F(ClientTest, SendsThroughTheServer) {
  auto& client = DatabaseClient();
  // FRequest keeps its items between calls, so leftovers would be sent along.
  client.FRequest.Clear();
  client.FRequest.AddItem("action", "4");
  client.FRequest.AddItem("objecttype", "16");
  // The value mixes a real line break with text that looks like an escaped one; requests travel as
  // lines, so the two must not be confused.
  for (const char* id : {"422", "423", "437"}) client.FRequest.AddItem(id, "x\r\ny %0D%0A");
  // A null request sends FRequest. The storage was just reset, so the first object gets id 1.
  EXPECT_EQ(client.SendForText(nullptr), "id=1");
  EXPECT_EQ(
      static_cast<tvx::storage::testing::TCustomer*>(Dbstorage::DBStorage().ContainerByType(otCustomer)->FindById(1))
          ->Name.AsText(),
      "x y %0D%0A")
      << "a short text joins its lines; the literal escape text survives";

  TRequest request;
  request.AddItem("action", "4");
  request.AddItem("objecttype", "16");
  try {
    client.SendForText(&request);
    ADD_FAILURE() << "a store request without its properties was accepted";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Zapytanie do serwera jest nieprawidłowe.");
    EXPECT_EQ(client.FLastError, ERROR_INVALID_REQUEST);
  }
  EXPECT_EQ(client.SendForLines({{"action", "14"}, {"objecttype", "16"}}), std::vector<std::string>{"1"});
  EXPECT_FALSE(client.IsBatching());
  client.BeginBatch();
  // FBatchAllowed is false by default, so BeginBatch returned before setting FBatching and nothing
  // is queued.
  client.QueueRequest(nullptr);
  EXPECT_EQ(client.FQueue.Count(), 0u);
}

TEST_F(ClientTest, StoreFailuresReachTheClientWithTheirCode) {
  auto& client = DatabaseClient();
  // Request items are pairs of strings, so the action's number is written as decimal text.
  auto action = [](TRequestAction a) { return std::pair<std::string, std::string>("action", std::to_string(a)); };
  struct TCase {
    TRequestItems items;
    TServerErrorCode code;
  };
  // The storage is empty after SetUp, so neither id 42 nor id 7 can be found.
  const std::vector<TCase> cases = {
      {{action(raUpdateObject), {"objecttype", "16"}, {"id", "42"}, {"437", "1"}}, ERROR_OBJECT_DOESNT_EXIST},
      {{action(raFetchObject), {"objecttype", "16"}, {"id", "7"}}, ERROR_OBJECT_DOESNT_EXIST},
      {{action(raCountObjects), {"objecttype", "9999"}}, ERROR_DBQUERY_FAILED},
      {{action(raSelectRows), {"query", "5"}}, ERROR_QUERY_DOESNT_EXIST},
  };
  for (const TCase& c : cases) {
    client.FLastError = 0;
    try {
      client.SendForLines(c.items);
      ADD_FAILURE() << "no failure for code " << c.code;
    } catch (const EDatabaseError& e) {
      // The message and the code travel on separate lines of the answer; comparing both shows that
      // they belong to the same error.
      EXPECT_EQ(e.Message(), DBServer().ErrorText(c.code));
      EXPECT_EQ(client.FLastError, static_cast<int32_t>(c.code));
    }
  }
  // A fixed text, because the loop compares the server's wording only with itself.
  EXPECT_EQ(DBServer().ErrorText(ERROR_OBJECT_DOESNT_EXIST), "Obiekt nie istnieje.");
}

TEST_F(ClientTest, SendForTextJoinsLinesWithoutAFinalBreak) {
  // Replaces the handler of exaction 7 with one whose answer is known. RequiredParameters lists
  // nothing for it, so the request needs no further items.
  TDBServer::SetExtendedActionHandler(eaInvoicesDateRange,
                                      [](TDBServer& server) { server.WriteAnswer("2024-01-05\r\n2024-03-07"); });
  TRequest request;
  request.AddItem("action", "51");
  request.AddItem("exaction", "7");
  EXPECT_EQ(DatabaseClient().SendForText(&request), "2024-01-05\r\n2024-03-07");
  std::vector<std::string> lines;
  DatabaseClient().SendForLines(lines, &request);
  EXPECT_EQ(lines, (std::vector<std::string>{"2024-01-05", "2024-03-07"}));
  // The table lives as long as the process. Null empties the slot, and exaction 7 is then an
  // unknown action until a handler is installed again.
  TDBServer::SetExtendedActionHandler(eaInvoicesDateRange, nullptr);
}
