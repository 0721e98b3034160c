// Tests: the customers' fixture.
#include "masterdata/customers/testing/customers_fixture.h"

#include "base/settings.h"
#include "data/customer.h"
#include "data/data_object_factory.h"
#include "gui/kit/core/document_output.h"
#include "gui/kit/core/window_catalog.h"
#include "masterdata/customers/customer_editor_logic.h"
#include "masterdata/customers/customer_windows.h"
#include "network/testing/extended_requests.h"
#include "objects/data_object.h"
#include "objects/object_requests.h"
#include "objects/request_actions.h"
#include "queries/customer_columns.h"

namespace tvx::customers::testing {

using namespace tvx::customers;

namespace {
// The business classes for every test of the customers, also those without a store.
const bool kFactoryRegistered = (Qmdataspace::RegisterQmDataObjectFactory(), true);
} // namespace

// Gives each test fresh settings, a catalog holding only the customers' windows, and a fake shell
// that records calls instead of opening windows.
void CustomersTest::SetUp() {
  SelectTest::SetUp();
  RecreateSettings();
  tvx::kit::ResetWindowCatalog();
  RegisterCustomerWindows();
  tvx::kit::SetStoreChangedHook([this] { ++StoreChanges; });
  TCustomerShell shell;
  shell.NewDocument = [this](TNewDocumentOperation operation, uint32_t& kind, const Qmdataspace::TCustomer& customer,
                             QWidget*) {
    // The id and name are copied out, so the record stays valid after the customer is gone. The
    // kind is recorded as passed in and left unchanged.
    FactoryCalls.push_back({operation, kind, customer.Id(), customer.Name.AsText()});
    return FactoryAnswer;
  };
  shell.ReloadDocumentList = [this](TDocumentFamily family) { ReloadedFamilies.push_back(family); };
  shell.ShowContextMenusHint = [this] { ++Hints; };
  SetCustomerShell(std::move(shell));
}

void CustomersTest::TearDown() {
  EXPECT_TRUE(Prompter.Done()) << "a scripted prompt was not shown";
  // The windows are destroyed while the shell and the hook are still in place, in case closing
  // them calls either.
  tvx::kit::DestroyCatalogWindows();
  tvx::kit::ResetWindowCatalog();
  // The shell's functions capture this fixture, so they must be dropped before it is destroyed;
  // the same holds for the hook below.
  SetCustomerShell({});
  tvx::kit::SetStoreChangedHook(nullptr);
  SelectTest::TearDown();
}

uint32_t CustomersTest::StoreCustomer(const TCustomerPlan& plan) {
  Qmdataspace::TCustomer customer;
  customer.Name.SetAsText(plan.Name);
  customer.Nip.SetAsText(plan.Nip);
  // Names the related customer and marks the entry as used. It runs only for a non-empty name, so
  // a plan without a receiver or payer creates no such entry.
  const auto add = [&](Qmdataspace::TActualRecipient* entry, const std::string& name) {
    entry->Customer()->Name.SetAsText(name);
    entry->Use.SetValue(true);
  };
  if (!plan.ReceiverName.empty()) add(customer.ActualRecipients()->ReceiverOrNew(), plan.ReceiverName);
  if (!plan.PayerName.empty()) add(customer.ActualRecipients()->PayerOrNew(), plan.PayerName);
  const uint32_t directory = kCustomersDirectoryParam;
  // A null pointer instead of the directory parameter stores the customer outside the customers'
  // directory.
  return InsertObject(customer, nullptr, plan.Listed ? &directory : nullptr);
}

bool CustomersTest::DuplicateFreeOnServer(const TBasicDataObject& object) {
  std::vector<std::string> lines;
  object.WriteXML(lines, /*asDocument=*/true, /*extended=*/false);
  // Sends the object's XML and type to the duplicate check; any answer other than exactly "OK"
  // gives false.
  return tvx::network::testing::AskExtended(
             eaDictionaryDuplicateCheck,
             {{"objectxml", JoinXmlLines(lines)}, {"objecttype", std::to_string(object.ObjectType())}}) == "OK";
}

std::vector<uint32_t> CustomersTest::SelectIds(uint32_t selectId) {
  const TSelectRequest request = Select(selectId, {"0"});
  std::vector<uint32_t> ids;
  std::size_t column = 0;
  while (column < request.ColumnIds.size() && request.ColumnIds[column] != std::to_string(CUSTOMER_ID)) ++column;
  const std::size_t width = request.ColumnIds.size();
  // Values holds the rows one after another. With 3 columns and the id in column 1, the loop reads
  // indexes 1, 4 and 7. The width test prevents an endless loop with a step of 0.
  for (std::size_t i = column; width && i < request.Values.size(); i += width)
    ids.push_back(std::stoul(request.Values[i]));
  return ids;
}

} // namespace tvx::customers::testing
