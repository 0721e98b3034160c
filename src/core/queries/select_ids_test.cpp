// The one list of select ids against what serves them: the request server answers every id the
// list says is served and refuses the others as unknown selects, and every id a block of the
// executor serves is in the list.
#include "core/objects/select_ids.h"

#include "core/network/db_server.h"
#include "core/network/testing/extended_requests.h"
#include "core/objects/request_actions.h"
#include "core/objects/server_errors.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tvx::network::testing::SendRequest;
using tvx::network::testing::WithoutFailureText;

class SelectIdsTest : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    SelectTest::SetUp();
    Network::TDBServer::InstallProgramHandlers();
    tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
  }
  // The server's answer to the select action for the id; the sales register's selects get the
  // eleven parameters they need.
  static std::string AskSelect(TSelectId id) {
    tvx::network::testing::TRequestItems items = {{"action", std::to_string(raSelectRows)},
                                                  {"query", std::to_string(ToNumber(id))}};
    const std::size_t params = id == siSalesRegister || id == siSalesRegisterCurrencies ? 11 : 5;
    const char* texts[] = {"1", "22", "FV/", "/#MM#/#YYYY#", "4"};
    for (std::size_t i = 0; i < params; ++i) items.emplace_back(std::to_string(i), i < 5 ? texts[i] : "1");
    return WithoutFailureText(SendRequest(items));
  }
};

TEST_F(SelectIdsTest, TheServerAnswersEveryIdTheListSaysIsServed) {
  const std::string unknown = "FAIL\r\n" + std::to_string(ERROR_QUERY_DOESNT_EXIST);
  for (const TSelectIdEntry& entry : kSelectIds) {
    const std::string answer = AskSelect(entry.Id);
    if (entry.Server == ssNone) {
      EXPECT_EQ(answer, unknown) << entry.Name;
    } else {
      EXPECT_NE(answer.rfind("FAIL", 0), 0u) << entry.Name << ": " << answer;
    }
  }
}

TEST_F(SelectIdsTest, EveryServedIdIsInTheListWithWhatServesIt) {
  for (uint32_t number : Queries::ServedSelectIds()) {
    const TSelectIdEntry* entry = FindSelectId(number);
    ASSERT_NE(entry, nullptr) << "select " << number << " is served but not listed";
    const bool forServer = !Queries::FindSelectBlock(number)->DeclaresColumns;
    EXPECT_EQ(entry->Server, forServer ? ssQueriesForServer : ssQueries) << entry->Name;
  }
  for (const TSelectIdEntry& entry : kSelectIds)
    EXPECT_EQ(Queries::FindSelectBlock(ToNumber(entry.Id)) != nullptr, entry.Server != ssNone) << entry.Name;
}

TEST(SelectIds, AreAscendingAndNamedAsTheirEnumerators) {
  for (std::size_t i = 1; i < std::size(kSelectIds); ++i)
    EXPECT_LT(ToNumber(kSelectIds[i - 1].Id), ToNumber(kSelectIds[i].Id)) << kSelectIds[i].Name;
  EXPECT_EQ(FindSelectId(35)->Name, "siAllInvoices");
  EXPECT_EQ(FindSelectId(100), nullptr);
}

} // namespace
