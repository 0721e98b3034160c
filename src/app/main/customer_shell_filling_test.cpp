// The customers' port as the shell fills it: each new-document operation runs the window of its
// kind, the duplicate test is extended action 33, and a family's list window is reloaded.
#include "app/main/customer_shell_filling.h"

#include "app/main/document_factory.h"
#include "app/main/testing/fetching_server.h"
#include "base/settings.h"
#include "data/cached_tables.h"
#include "data/customer.h"
#include "data/data_object_factory.h"
#include "data/document_kinds.h"
#include "gui/kit/core/object_base_wnd.h"
#include "gui/kit/core/testing/fake_services.h"
#include "gui/kit/core/testing/gui_driver.h"
#include "gui/kit/core/testing/language_fixture.h"
#include "gui/lists/core/object_list_base_wnd.h"
#include "gui/lists/core/xdi.h"
#include "masterdata/customers/customer_shell.h"
#include "network/testing/scripted_client.h"
#include "objects/select_query.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace tvx::customers;
using namespace tvx::kit;
using namespace tvx::kit::testing;

namespace {

// Drives the installed port from the customers' side and watches what the shell does with each
// request. Stub windows registered per document kind stand in for the real ones, a scripted client
// answers the duplicate request, and counting queries show which list was refreshed. The fixture
// installs the port afresh for each test and empties it afterwards, along with the cached tables
// and settings. The window registry and the window manager's forms are global too, so the tests
// that fill them clean up themselves.
class TShownWnd : public TObjectBaseWnd {
public:
  bool SaveObject(bool) override { return true; }
};

class TCountingQuery : public TSelectQuery {
public:
  void Run(int) override { ++Runs; }
  int Runs = 0;
};

class CustomerShellFilling : public ::testing::Test {
protected:
  void SetUp() override {
    Qmdataspace::RegisterQmDataObjectFactory();
    Qmdataspace::ResetCachedTables();
    RecreateSettings();
    InstallCustomerShell();
  }
  void TearDown() override {
    SetCustomerShell({});
    Qmdataspace::ResetCachedTables();
    RecreateSettings();
  }
  TGuiDriver Driver;
  TFakeServices Fakes;
  TActiveLanguage Language{kGuiPolishPart1};
};

TEST_F(CustomerShellFilling, EachOperationRunsTheWindowOfItsKind) {
  struct Case {
    TNewDocumentOperation Operation;
    uint32_t Kind;
  };
  using enum TNewDocumentOperation;
  // Invoices and payment documents appear with two kinds each, to show that the window follows the
  // kind passed and not just the operation.
  const Case cases[] = {
      {ndoInvoice, 1},           {ndoInvoice, 9},       {ndoPaymentDocument, 11}, {ndoPaymentDocument, 13},
      {ndoReminder, 15},         {ndoInterestNote, 16}, {ndoAccountingNote, 17},  {ndoGoodsDispatchedNote, 19},
      {ndoGoodsReceivedNote, 20}};
  tvx::app::testing::TFetchingServer server;
  Qmdataspace::TCustomer customer;
  customer.Name.SetAsText("Alfa");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    TShownWnd window;
    RegisterDocumentWindow(c.Kind, &window);
    bool shown = false;
    Driver.ExpectModal<TShownWnd>([&](TShownWnd& w) {
      // Comparing addresses proves that this very stub was run, not merely some window of its
      // type.
      shown = &w == &window;
      // Cancelling makes the operation answer 0, which is expected below.
      w.SetModalResult(mrCancel);
    });
    // The operation takes the kind by reference, so it gets a writable copy of the constant case.
    uint32_t kind = c.Kind;
    EXPECT_EQ(CustomerShell().NewDocument(c.Operation, kind, customer, nullptr), 0u);
    EXPECT_TRUE(shown);
    // Unregistered before the stub leaves scope, so the registry keeps no pointer to a destroyed
    // window.
    RegisterDocumentWindow(c.Kind, nullptr);
  }
}

TEST_F(CustomerShellFilling, TheDuplicateTestPassesOnlyForTheServersOk) {
  Qmdataspace::TCustomer customer;
  for (const auto& [answer, unique] : {std::pair{"OK\r\n", true}, std::pair{"FAIL\r\n", false}}) {
    tvx::network::testing::TScriptedClient client;
    client.Answer = answer;
    EXPECT_EQ(Network::Client().IsDictionaryEntryUnique(customer), unique);
    // Exactly one request per question; its parameters are then searched for the action, whatever
    // their order.
    ASSERT_EQ(client.Sent.size(), 1u);
    EXPECT_NE(std::find(client.Sent[0].begin(), client.Sent[0].end(), "exaction=33"), client.Sent[0].end());
  }
}

TEST_F(CustomerShellFilling, ReloadsOnlyTheFamilysListWindow) {
  ResetXDI();
  TObjectListBaseWnd reminders, invoices;
  // The reload finds windows by objectName, so the plain list windows take the names the shell
  // looks for.
  reminders.setObjectName(QString::fromStdString(DocumentListWindowName(TDocumentFamily::dfReminders)));
  invoices.setObjectName(QString::fromStdString(DocumentListWindowName(TDocumentFamily::dfInvoices)));
  TCountingQuery* remindersQuery = nullptr;
  TCountingQuery* invoicesQuery = nullptr;
  for (auto [form, query] : {std::pair{&reminders, &remindersQuery}, std::pair{&invoices, &invoicesQuery}}) {
    auto made = std::make_unique<TCountingQuery>();
    *query = made.get();
    form->ReplaceQuery(std::move(made));
    auto record = std::make_unique<TXDI::TFormData>();
    record->Form = form;
    XDI().Forms.push_back(std::move(record));
  }
  CustomerShell().ReloadDocumentList(TDocumentFamily::dfReminders);
  EXPECT_EQ(remindersQuery->Runs, 1);
  EXPECT_EQ(invoicesQuery->Runs, 0);
  CustomerShell().ReloadDocumentList(TDocumentFamily::dfAccountingNotes);
  // No accounting notes window is registered, so the sum stays at the 1 run from the reminders.
  EXPECT_EQ(remindersQuery->Runs + invoicesQuery->Runs, 1);
  // The records point to forms on this test's stack, so they are dropped before those forms are
  // destroyed.
  XDI().Forms.clear();
  ResetXDI();
}

} // namespace
