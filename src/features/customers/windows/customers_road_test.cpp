// Road test: the customers' documents with the program's services: each new document of the
// list runs the window of its kind, the duplicate test is extended action 33, and a family's list
// window is reloaded.
#include "app/fixture/road_services.h"
#include "core/base/settings.h"
#include "core/data/cached_tables.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/network/object_services.h"
#include "core/network/testing/scripted_client.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/select_query.h"
#include "core/objects/store_changes.h"
#include "core/objects/testing/fetching_server.h"
#include "core/objects/testing/reading_server.h"
#include "core/storage/db_storage.h"
#include "core/translation/testing/language_fixture.h"
#include "features/customers/rules/customer_documents.h"
#include "ui/kit/app_services.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/xdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace tvx::customers;
using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::objects::testing;
using namespace tvx::translation::testing;

namespace {

class TShownWnd : public TObjectBaseWnd {
public:
  bool SaveObject(bool) override { return true; }
};

// A select that counts its runs; the server answers it.
class TCountingQuery : public TSelectQuery {
public:
  void Run(int argument) override {
    ++Runs;
    TSelectQuery::Run(argument);
  }
  int Runs = 0;
};

class CustomersRoad : public ::testing::Test {
protected:
  void SetUp() override {
    Qmdataspace::RegisterQmDataObjectFactory();
    Qmdataspace::ResetCachedTables();
    RecreateSettings();
  }
  void TearDown() override {
    // The fetching server stood for the in-process one, which the other tests find again.
    Network::InstallObjectServices();
    Qmdataspace::ResetCachedTables();
    RecreateSettings();
  }
  tvx::app::testing::TRoadServices Program;
  TGuiDriver Driver;
  TFakeServices Fakes;
  TActiveLanguage Language{kGuiPolishPart1};
};

TEST_F(CustomersRoad, EachNewDocumentRunsTheWindowOfItsKind) {
  struct Case {
    Qmdataspace::TDocumentKind Kind;
  };
  const Case cases[] = {{Qmdataspace::dkVatInvoice},       {Qmdataspace::dkMarginInvoice},
                        {Qmdataspace::dkCashInSlip},       {Qmdataspace::dkRemittanceForm},
                        {Qmdataspace::dkPaymentDemand},    {Qmdataspace::dkInterestNote},
                        {Qmdataspace::dkAccountingNote},   {Qmdataspace::dkGoodsDispatchedNoteCorrection},
                        {Qmdataspace::dkGoodsReceivedNote}};
  TFetchingServer server;
  Qmdataspace::TCustomer customer;
  customer.Name.SetAsText("Alfa");
  tvx::TNewDocumentParts parts;
  parts.Customer = &customer;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind);
    TShownWnd window;
    Program.RegisterDocumentWindow(c.Kind, &window);
    bool shown = false;
    Driver.ExpectModal<TShownWnd>([&](TShownWnd& w) {
      shown = &w == &window;
      w.SetModalResult(mrCancel);
    });
    Qmdataspace::TDocumentKind kind = c.Kind;
    EXPECT_EQ(Program.NewDocument(kind, parts, nullptr), 0u);
    EXPECT_TRUE(shown);
    Program.RegisterDocumentWindow(c.Kind, nullptr);
  }
}

TEST_F(CustomersRoad, TheDuplicateTestPassesOnlyForTheServersOk) {
  Qmdataspace::TCustomer customer;
  for (const auto& [answer, unique] : {std::pair{"OK\r\n", true}, std::pair{"FAIL\r\n", false}}) {
    tvx::network::testing::TScriptedClient client;
    client.Answer = answer;
    EXPECT_EQ(Network::Client().IsDictionaryEntryUnique(customer), unique);
    ASSERT_EQ(client.Sent.size(), 1u);
    EXPECT_NE(std::find(client.Sent[0].begin(), client.Sent[0].end(), "exaction=33"), client.Sent[0].end());
  }
}

TEST_F(CustomersRoad, ReloadsOnlyTheFamilysListWindow) {
  ResetXDI();
  // Both lists open side by side, as the MDI view holds them.
  XDI().Mode = xmMDI;
  TObjectListBaseWnd reminders, invoices;
  reminders.setObjectName(
      QString::fromLatin1(tvx::kit::ListWindowName(DocumentListKind(TDocumentFamily::dfReminders))));
  invoices.setObjectName(QString::fromLatin1(tvx::kit::ListWindowName(DocumentListKind(TDocumentFamily::dfInvoices))));
  // Each list's select reads its family's tables and the documents' shared one.
  TReadingServer server;
  constexpr uint32_t kRemindersSelect = 1, kInvoicesSelect = 2;
  server.Reads[kRemindersSelect] = {otReminder, otReminderData, otBasicDocumentData, otVindicationDocumentData};
  server.Reads[kInvoicesSelect] = {otRegularInvoice, otRegularInvoiceData, otBasicDocumentData};
  TCountingQuery* remindersQuery = nullptr;
  TCountingQuery* invoicesQuery = nullptr;
  for (auto [form, query, select] : {std::tuple{&reminders, &remindersQuery, kRemindersSelect},
                                     std::tuple{&invoices, &invoicesQuery, kInvoicesSelect}}) {
    auto made = std::make_unique<TCountingQuery>();
    made->SetObjectType(select);
    made->Run(0); // what the list shows, read before the documents are stored
    made->Runs = 0;
    *query = made.get();
    form->ReplaceQuery(std::move(made));
    auto record = std::make_unique<TXDI::TFormData>();
    record->Form = form;
    XDI().Forms.push_back(std::move(record));
  }
  // A new document of the family stored: the lists follow the types the store reports changed.
  const auto store = [](TObjectType type) {
    const uint64_t before = tvx::StoreStamp();
    std::unique_ptr<TBasicDataObject> document = CreateDataObject(type, /*withoutParts=*/true);
    Dbstorage::DBStorage().Insert(*document);
    XDI().RefreshListsShowing(tvx::StoreChangesSince(before));
  };
  store(Qmdataspace::DocumentKindToObjectType(Qmdataspace::dkPaymentDemand));
  EXPECT_EQ(remindersQuery->Runs, 1);
  EXPECT_EQ(invoicesQuery->Runs, 0);
  store(Qmdataspace::DocumentKindToObjectType(Qmdataspace::dkAccountingNote));
  EXPECT_EQ(remindersQuery->Runs + invoicesQuery->Runs, 1);
  XDI().Forms.clear();
  ResetXDI();
  Dbstorage::ResetDBStorage();
}

} // namespace
