// The document lists shared out among threads: the same values in the same order as on one
// thread, and a failing row ending the list as it would there.
#include "objects/data_object.h"
#include "objects/object_types.h"
#include "objects/server_errors.h"
#include "queries/document_walk.h"
#include "queries/select_frame.h"
#include "queries/testing/invoice_list_test.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

using namespace Queries;

namespace {

using querytest::Strings;

// Sets how walks are shared out while it lives.
class TWalkThreadsScope {
public:
  explicit TWalkThreadsScope(const TWalkThreads& threads) : FKept(SetWalkThreads(threads)) {}
  ~TWalkThreadsScope() { SetWalkThreads(FKept); }
  TWalkThreadsScope(const TWalkThreadsScope&) = delete;
  TWalkThreadsScope& operator=(const TWalkThreadsScope&) = delete;

private:
  TWalkThreads FKept;
};

class ParallelWalkTest : public querytest::InvoiceListTest {};

TEST_F(ParallelWalkTest, ListsGiveTheValuesOfOneThreadInTheSameOrder) {
  const struct {
    uint32_t SelectId;
    Strings Params;
  } cases[] = {
      {25, {}},
      {25, {"", "", "1"}},
      {25, {"2024-02-01", "2024-02-29", "1"}},
      {26, {"", "", "1"}},
      {27, {}},
      {28, {"", "", "1"}},
      {29, {"", "", "1"}},
      {30, {"", "", "1"}},
      {31, {"", "", "1"}},
      {32, {"", "", "1"}},
      {33, {}},
      {34, {}},
      {35, {}},
      {35, {"", "", "", "1"}},
      {35, {"1;5", "2024-02-01", "2024-03-31", "1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "select " << c.SelectId << " with " << testing::PrintToString(c.Params));
    TSelectRequest alone, shared;
    {
      const TWalkThreadsScope one({1, 256});
      alone = Select(c.SelectId, c.Params);
    }
    for (const TWalkThreads threads : {TWalkThreads{4, 1}, TWalkThreads{3, 2}, TWalkThreads{16, 1000}}) {
      const TWalkThreadsScope scope(threads);
      shared = Select(c.SelectId, c.Params);
      EXPECT_EQ(shared.ColumnIds, alone.ColumnIds);
      EXPECT_EQ(shared.Values, alone.Values) << threads.Threads << " threads, blocks of " << threads.BlockSize;
    }
    EXPECT_FALSE(alone.Values.empty());
  }
}

TEST_F(ParallelWalkTest, AFailingRowEndsTheListWithTheRowsBeforeIt) {
  const TWalkThreadsScope scope({4, 1});
  TSelectRequest request;
  TSelectContext context(Dbstorage::DBStorage(), request);
  std::vector<uint32_t> walked;
  {
    const TWalkThreadsScope one({1, 256});
    ListDocumentRows(context, otRegularInvoice, {}, {}, [&](TBasicDataObject& document, std::vector<std::string>&) {
      walked.push_back(document.Id());
    });
  }
  ASSERT_GE(walked.size(), 4u);
  const uint32_t failing = walked[2];
  std::atomic<int> rowsAfter{0};
  EXPECT_THROW(ListDocumentRows(context, otRegularInvoice, {}, {},
                                [&](TBasicDataObject& document, std::vector<std::string>& values) {
                                  if (document.Id() == failing) throw EServerError(ERROR_DBQUERY_FAILED);
                                  if (document.Id() > failing) ++rowsAfter;
                                  values.push_back(std::to_string(document.Id()));
                                }),
               EServerError);
  // The rows before the failing one are there, in order, and nothing after it.
  EXPECT_EQ(request.Values, (std::vector<std::string>{std::to_string(walked[0]), std::to_string(walked[1])}));
  // Rows after it may have been computed by other threads meanwhile, but never appended.
  EXPECT_LE(rowsAfter.load(), static_cast<int>(walked.size()) - 3);
}

} // namespace
