// Tests of the extended-action dispatch.
#include "core/network/db_server.h"

#include "core/base/md5.h"

#include <gtest/gtest.h>

using namespace Network;

namespace {

// Sends requests, given as name=value lines, through DBServer().HandleRequest and compares the
// text of the answers. Body cuts the answer at its last line break, and Code reduces a failure to
// its error code. Handlers are installed per action number through the static
// TDBServer::SetExtendedActionHandler, so they are shared by the servers that the requests create.
// The fixture therefore empties the slots after each test.
std::string Body(const std::vector<std::string>& lines) {
  std::string reply;
  DBServer().HandleRequest(lines, reply);
  return reply.substr(0, reply.rfind("\r\n"));
}

// The prefix "FAIL\r\n" is 6 characters long, so a body "FAIL\r\n13\r\n..." gives "13". An answer
// without that prefix comes back whole and shows up in the failed comparison.
std::string Code(const std::vector<std::string>& lines) {
  const std::string body = Body(lines);
  if (body.rfind("FAIL\r\n", 0) != 0) return body;
  return body.substr(6, body.find("\r\n", 6) - 6);
}

class DispatchTest : public ::testing::Test {
protected:
  void TearDown() override {
    // Some handlers capture locals of their test by reference, so none may stay installed once the
    // test has returned.
    for (int32_t n = 1; n <= kLastExtendedAction; ++n) TDBServer::SetExtendedActionHandler(n, nullptr);
  }
};

} // namespace

TEST_F(DispatchTest, UnknownOrMissingNumbersAnswerUnknownAction) {
  TDBServer::SetExtendedActionHandler(eaRestoreCurrencies, [](TDBServer& server) { server.AnswerOk(); });
  for (const char* exaction : {"exaction=0", "exaction=36", "exaction=abc", "exaction=-3", "other=1"})
    EXPECT_EQ(Code({"action=51", exaction}), "13") << exaction;
  TDBServer::SetExtendedActionHandler(eaLastSerialNumber, nullptr);
  EXPECT_EQ(Code({"action=51", "exaction=2", "documenttype=1"}), "13") << "no handler installed";
  // The upper-case parameter name still reaches the handler installed at the start.
  EXPECT_EQ(Body({"action=51", "EXACTION=3"}), "OK");
}

TEST_F(DispatchTest, MissingParametersAnswerInvalidRequestBeforeTheHandler) {
  int calls = 0;
  for (int32_t n = 1; n <= kLastExtendedAction; ++n)
    TDBServer::SetExtendedActionHandler(n, [&](TDBServer& server) {
      ++calls;
      server.AnswerYes();
    });
  EXPECT_EQ(
      Code({"action=51", "exaction=1", "documenttype=1", "documentdate=2024-01-01", "seqnoprefix=F/", "seqnosuffix="}),
      "7");
  EXPECT_EQ(Code({"action=51", "exaction=5", "referentialseqno=1", "referentialobjecttype=22"}), "7");
  EXPECT_EQ(Code({"action=51", "exaction=34", "objecttype=16"}), "7");
  // A count of 0 shows that the refusals came from the parameter check and not from the handlers,
  // which would have answered YES.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Body({"action=51", "exaction=34", "objecttype=16", "objectxml=<object/>"}), "YES");
  EXPECT_EQ(Body({"action=51", "exaction=7"}), "YES");
  EXPECT_EQ(calls, 2);
}

TEST_F(DispatchTest, HandlerFailuresBecomeAnswers) {
  TDBServer::SetExtendedActionHandler(eaCountInvoices,
                                      [](TDBServer&) { throw EServerError(ERROR_OPERATION_FORBIDDEN); });
  // This handler answers first and throws afterwards: the OK already given must be dropped, so
  // that the reply starts with FAIL and 5.
  TDBServer::SetExtendedActionHandler(eaPaymentDocumentsDateRange, [](TDBServer& server) {
    server.AnswerOk();
    throw std::runtime_error("late");
  });
  TDBServer::SetExtendedActionHandler(eaCountPaymentDocuments, [](TDBServer& server) { server.AnswerFailWord(); });
  EXPECT_EQ(Code({"action=51", "exaction=8"}), "15") << "the code of the handler's EServerError";
  std::string reply;
  DBServer().HandleRequest({"action=51", "exaction=9"}, reply);
  EXPECT_EQ(reply.rfind("FAIL\r\n5\r\n", 0), 0u) << "one answer only: " << reply;
  EXPECT_EQ(Body({"action=51", "exaction=10"}), "FAIL");
}
