// The document lists shared out among threads: the same values in the same order as on one
// thread, and a failing row ending the list as it would there.
#include "objects/data_object.h"
#include "objects/object_types.h"
#include "objects/server_errors.h"
#include "queries/document_walk.h"
#include "queries/select_frame.h"
#include "queries/testing/invoice_list_test.h"
#include "queries/testing/walk_threads_scope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Queries;

namespace {

using tvx::queries::testing::Strings;
using tvx::queries::testing::TWalkThreadsScope;

// The fixture adds nothing to the invoice list test; both tests below take a run on one thread as
// the reference and repeat it under other thread settings.
class ParallelWalkTest : public tvx::queries::testing::InvoiceListTest {};

TEST_F(ParallelWalkTest, ListsGiveTheValuesOfOneThreadInTheSameOrder) {
  // The later cases pass dates or a closing "1", which for selects 25 to 28 switches on the
  // payment columns, so wider rows are compared as well.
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
      // The braces end this setting before the loop below sets its own.
      const TWalkThreadsScope one({1, 256});
      alone = Select(c.SelectId, c.Params);
    }
    // Block size 1 hands rows out singly, while 1000 puts a list of up to 1000 rows into one
    // block, leaving the other threads idle.
    for (const TWalkThreads threads : {TWalkThreads{4, 1}, TWalkThreads{3, 2}, TWalkThreads{16, 1000}}) {
      const TWalkThreadsScope scope(threads);
      shared = Select(c.SelectId, c.Params);
      EXPECT_EQ(shared.ColumnIds, alone.ColumnIds);
      EXPECT_EQ(shared.Values, alone.Values) << threads.Threads << " threads, blocks of " << threads.BlockSize;
    }
    // Two empty lists would also compare equal, so a case that lists nothing must fail.
    EXPECT_FALSE(alone.Values.empty());
  }
}

TEST_F(ParallelWalkTest, AFailingRowEndsTheListWithTheRowsBeforeIt) {
  std::vector<std::string> walked;
  {
    // The callback appends to a captured vector without a lock, so this walk has to stay on one
    // thread.
    const TWalkThreadsScope one({1, 256});
    TSelectRequest request;
    TSelectContext context(Dbstorage::DBStorage(), request);
    ListDocumentRows(context, otRegularInvoice, {}, {}, [&](TBasicDataObject& document, std::vector<std::string>&) {
      walked.push_back(std::to_string(document.Id()));
    });
  }
  // Index 3 is the failing row, so six rows leave at least two after it that could wrongly show
  // up.
  ASSERT_GE(walked.size(), 6u);
  const std::string failing = walked[3];
  const std::vector<std::string> before(walked.begin(), walked.begin() + 3);
  // The failing row alone in its block, first in it, in the middle of it.
  for (const TWalkThreads threads :
       {TWalkThreads{1, 256}, TWalkThreads{4, 1}, TWalkThreads{2, 4}, TWalkThreads{3, 2}}) {
    const TWalkThreadsScope scope(threads);
    // A fresh request for each setting keeps the values of an earlier round out of the comparison.
    TSelectRequest request;
    TSelectContext context(Dbstorage::DBStorage(), request);
    EXPECT_THROW(ListDocumentRows(context, otRegularInvoice, {}, {},
                                  [&](TBasicDataObject& document, std::vector<std::string>& values) {
                                    const std::string id = std::to_string(document.Id());
                                    // Throwing before the push keeps the failing id itself out of
                                    // the values.
                                    if (id == failing) throw EServerError(ERROR_DBQUERY_FAILED);
                                    values.push_back(id);
                                  }),
                 EServerError);
    // The rows before the failing one, in order, and nothing after it.
    EXPECT_EQ(request.Values, before) << threads.Threads << " threads, blocks of " << threads.BlockSize;
  }
}

} // namespace
