// Tests: the customers' fixture.
#include "features/customers/windows/testing/customers_fixture.h"

#include "core/base/settings.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/network/testing/extended_requests.h"
#include "core/objects/data_object.h"
#include "core/objects/object_requests.h"
#include "core/objects/request_actions.h"
#include "core/queries/customer_columns.h"
#include "features/customers/rules/customer_editor_logic.h"
#include "features/customers/rules/customers_list_logic.h"
#include "features/customers/windows/customer_windows.h"
#include "ui/kit/document_output.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/window_catalog.h"

namespace tvx::customers::testing {

using namespace tvx::customers;

namespace {
// The business classes for every test of the customers, also those without a store.
const bool kFactoryRegistered = (Qmdataspace::RegisterQmDataObjectFactory(), true);

// The operation of the list's action that issues the kind.
TNewDocumentOperation OperationOf(Qmdataspace::TDocumentKind kind) {
  // The first action with the kind wins. A kind that no action issues falls through to ndoInvoice,
  // so a recorded ndoInvoice alone does not prove that the list has an action for the kind;
  // compare the recorded kind as well.
  for (const TNewDocumentAction& action : NewDocumentActions())
    if (action.Kind == kind) return action.Operation;
  return TNewDocumentOperation::ndoInvoice;
}
} // namespace

// The catalog is emptied before the customers' windows are registered, so each test starts with
// just these entries. The program's callbacks and the modal runner capture this fixture, which is
// why TearDown has to put the earlier runner back.
void CustomersTest::SetUp() {
  SelectTest::SetUp();
  RecreateSettings();
  tvx::kit::ResetWindowCatalog();
  RegisterCustomerWindows();
  Program.OnStoreChanged = [this] { ++StoreChanges; };
  Program.OnNewDocument = [this](Qmdataspace::TDocumentKind& kind, const tvx::TNewDocumentParts& parts,
                                 QWidget*) -> uint32_t {
    // A request without a customer answers 0 and leaves no record, so FactoryCalls counts only
    // requests that carried one.
    if (!parts.Customer) return 0;
    FactoryCalls.push_back({OperationOf(kind), kind, parts.Customer->Id(), parts.Customer->Name.AsText()});
    return FactoryAnswer;
  };
  // The context-menus hint is counted, not shown; every other modal window goes on as before.
  FPreviousRunner = TBaseForm::SetModalRunner([this](TBaseForm& form) {
    // The hint is closed here as cancelled and never reaches the previous runner, so a test need
    // not expect it among its modal windows.
    if (dynamic_cast<THTMLTipWnd*>(&form)) {
      ++Hints;
      form.SetModalResult(mrCancel);
      return;
    }
    // The member is read when a window is shown, by which time the assignment around this lambda
    // has finished. An empty previous runner means that the form runs its own loop.
    if (FPreviousRunner)
      FPreviousRunner(form);
    else
      form.exec();
  });
}

// The catalog's windows are destroyed before the catalog is reset and while the fixture's services
// still exist.
void CustomersTest::TearDown() {
  EXPECT_TRUE(Prompter.Done()) << "a scripted prompt was not shown";
  tvx::kit::DestroyCatalogWindows();
  tvx::kit::ResetWindowCatalog();
  TBaseForm::SetModalRunner(std::move(FPreviousRunner));
  FreeHTMLTipWnd();
  SelectTest::TearDown();
}

uint32_t CustomersTest::StoreCustomer(const TCustomerPlan& plan) {
  Qmdataspace::TCustomer customer;
  customer.Name.SetAsText(plan.Name);
  customer.Nip.SetAsText(plan.Nip);
  const auto add = [&](Qmdataspace::TActualRecipient* entry, const std::string& name) {
    entry->Customer()->Name.SetAsText(name);
    entry->Use.SetValue(true);
  };
  // An empty name creates no entry at all, because ReceiverOrNew and PayerOrNew are called only
  // for a name that is given.
  if (!plan.ReceiverName.empty()) add(customer.ActualRecipients()->ReceiverOrNew(), plan.ReceiverName);
  if (!plan.PayerName.empty()) add(customer.ActualRecipients()->PayerOrNew(), plan.PayerName);
  const uint32_t directory = kCustomersDirectoryParam;
  return InsertObject(customer, nullptr, plan.Listed ? &directory : nullptr);
}

// The object travels as one XML text beside its numeric type. Only the exact answer "OK" counts as
// free of duplicates; any other text gives false.
bool CustomersTest::DuplicateFreeOnServer(const TBasicDataObject& object) {
  std::vector<std::string> lines;
  object.WriteXML(lines, /*asDocument=*/true, /*extended=*/false);
  return tvx::network::testing::AskExtended(eaDictionaryDuplicateCheck,
                                            {{"objectxml", JoinXmlLines(lines)},
                                             {"objecttype", std::to_string(ToNumber(object.ObjectType()))}}) == "OK";
}

std::vector<uint32_t> CustomersTest::SelectIds(uint32_t selectId) {
  const TSelectRequest request = Select(selectId, {"0"});
  std::vector<uint32_t> ids;
  std::size_t column = 0;
  while (column < request.ColumnIds.size() && request.ColumnIds[column] != std::to_string(CUSTOMER_ID)) ++column;
  // Values is one flat run of cells, row after row, so the column count is the step from one row
  // to the next. Without columns the step would be 0, and the test of width keeps the loop from
  // starting.
  const std::size_t width = request.ColumnIds.size();
  // With three columns and the id in the second, column is 1 and width 3, so six values give the
  // ids at 1 and 4.
  for (std::size_t i = column; width && i < request.Values.size(); i += width)
    ids.push_back(std::stoul(std::string(request.Values[i])));
  return ids;
}

} // namespace tvx::customers::testing
