// A document-like tree (document, data part, list of lines) stored, loaded, updated and deleted
// through the object requests, the client and the server.
#include "core/network/database_client.h"
#include "core/network/object_services.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_list.h"
#include "core/objects/object_requests.h"
#include "core/storage/db_storage.h"
#include "core/storage/testing/storage_test_objects.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Network;
using tvx::storage::testing::TDocumentData;
using tvx::storage::testing::TLine;

namespace {

// The number the lines list puts in its query; the select executor of the fixture answers this one
// and throws for any other.
constexpr uint32_t kLinesSelect = 77;

class TTreeDocument : public TBasicDataObject {
public:
  // With withParts false both Data and Lines stay null, so such a shell must not be given to
  // AddLine or Products, which use Lines unchecked.
  explicit TTreeDocument(bool withParts = true) : TBasicDataObject(otRegularInvoice) {
    if (!withParts) return;
    Data = new TDocumentData(this, BASICDOCUMENT_DATA);
    Lines = new TBasicObjectList(otRegInvoiceRecord, this, REGINVOICERECORD_INVOICE_DATA);
    Lines->Query().SetObjectType(kLinesSelect);
  }
  // A total of zero never makes a duplicate: two documents of 100 match, two with the default
  // total do not. An object of another class fails the cast and does not match either.
  bool IsDuplicateOf(const TBasicDataObject& other) const override {
    const auto* doc = dynamic_cast<const TTreeDocument*>(&other);
    return doc && Total.Value() != Currency() && doc->Total.Value() == Total.Value();
  }
  // The cast is unchecked, so the list has to hold TLine objects, the class TTreeFactory makes for
  // otRegInvoiceRecord. The inserted mark is what CountInserted counts until the tree is stored.
  TLine* AddLine(const std::string& product) {
    auto* line = static_cast<TLine*>(Lines->AddNew());
    line->Product.SetAsText(product);
    line->SetInserted(true);
    return line;
  }
  std::vector<std::string> Products() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < Lines->Count(); ++i)
      names.push_back(static_cast<TLine*>(Lines->ItemAt(i))->Product.AsText());
    return names;
  }
  // Has the same property id as the link given to the Data part, so storing the part leaves its id
  // here, ready to be written with the parent.
  TUnsignedIntegerProperty DataLink{this, 0, BASICDOCUMENT_DATA};
  TCurrencyProperty Total{this, Currency(), BASICINVOICE_NET_VALUE};
  TDocumentData* Data = nullptr;
  TBasicObjectList* Lines = nullptr;
};

class TTreeFactory : public TDataObjectFactory {
public:
  // The flag has the opposite sense to the constructor's: withoutParts true becomes withParts
  // false. A type outside the three gives null.
  std::unique_ptr<TBasicDataObject> CreateObject(TObjectType objectType, bool withoutParts) override {
    switch (objectType) {
    case otBasicDocumentData: return std::make_unique<TDocumentData>();
    case otRegInvoiceRecord: return std::make_unique<TLine>();
    case otRegularInvoice: return std::make_unique<TTreeDocument>(!withoutParts);
    default: return nullptr;
    }
  }
};

class ObjectTreeTest : public ::testing::Test {
protected:
  // Optional because the port is to be taken in SetUp and given back in TearDown, not over the
  // whole life of the fixture object.
  std::optional<tvx::TScopedPort<Dbstorage::TSelectExecutor>> Executor;
  void SetUp() override {
    // Registered by address, so it has to outlive SetUp; being static, the one object serves every
    // test of the fixture.
    static TTreeFactory factory;
    ResetDataObjectFactories();
    RegisterDataObjectFactory(&factory);
    InstallObjectServices();
    Dbstorage::ResetDBStorage();
    ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
    // Stands in for the real selects: it collects the ids of the stored lines whose invoice link
    // matches the request, which is how a loaded document finds its lines.
    Executor.emplace(Dbstorage::kSelectExecutorPort,
                     [](Dbstorage::TDBStorage& store, Dbstorage::TSelectRequest& request) {
                       if (request.SelectId != kLinesSelect) throw EServerError(ERROR_QUERY_DOESNT_EXIST);
                       store.SelectChildIds(request, otRegInvoiceRecord, tvx::storage::testing::kChildIdColumn,
                                            REGINVOICERECORD_INVOICE_DATA);
                     });
  }
  void TearDown() override {
    Executor.reset();
    Dbstorage::ResetDBStorage();
    ResetDataObjectFactories();
    tvx::storage::testing::InstallTestClasses();
  }
  static uint32_t Count(TObjectType type) { return Dbstorage::DBStorage().Count(type); }

  // The common starting point: a total of 100, a serial number and the lines chleb and mleko. The
  // returned object is the one that was inserted, so it carries the new ids and the values to
  // compare with.
  static std::unique_ptr<TTreeDocument> StoredDocument() {
    auto doc = std::make_unique<TTreeDocument>();
    doc->Total.SetAsText("100");
    doc->Data->SerialNo.SetAsText("FV/1/2024");
    doc->AddLine("chleb");
    doc->AddLine("mleko");
    InsertObject(*doc);
    return doc;
  }
  // Builds a new object each time, so that the checks see what the store holds and not values left
  // in memory.
  static std::unique_ptr<TTreeDocument> Loaded(uint32_t id) {
    auto doc = std::make_unique<TTreeDocument>();
    doc->SetId(id);
    LoadObject(*doc);
    return doc;
  }
};

} // namespace

TEST_F(ObjectTreeTest, StoresLoadsUpdatesAndDeletesATree) {
  auto doc = StoredDocument();
  ASSERT_NE(doc->Id(), 0u);
  EXPECT_EQ(doc->DataLink.Value(), doc->Data->Id()) << "the part's id is in the link before the parent is stored";
  EXPECT_EQ(Count(otBasicDocumentData), 1u);
  EXPECT_EQ(Count(otRegInvoiceRecord), 2u);
  // Storing clears the inserted marks; otherwise the next update would take the same lines for new
  // ones.
  EXPECT_EQ(doc->Lines->CountInserted(), 0u);

  auto loaded = Loaded(doc->Id());
  EXPECT_EQ(loaded->Data->SerialNo.AsText(), "FV/1/2024");
  EXPECT_EQ(loaded->Products(), (std::vector<std::string>{"chleb", "mleko"})) << "lines come through the select";
  // The select gets the parent's id and its object type as text; 28 is the number of a regular
  // invoice.
  EXPECT_EQ(loaded->Lines->Query().Parameters(), (std::vector<std::string>{std::to_string(doc->Id()), "28"}));

  // Only the changed columns are stored: a changed serial, the total left as stored.
  loaded->Total.SetAsText("999");
  loaded->Data->SerialNo.SetAsText("FV/2/2024");
  TSmartColsRange serial;
  serial.Include(BASICDOCUMENTDATA_SERIAL_NO);
  loaded->SetChangedColumns(serial);
  // The mark alone removes nothing from the store; the line goes when UpdateObject runs. With
  // chleb deleted and masło added, mleko comes first in the reloaded list.
  loaded->Lines->MarkDeleted(loaded->Lines->ItemAt(0));
  loaded->AddLine("masło");
  UpdateObject(*loaded);

  auto again = Loaded(doc->Id());
  EXPECT_EQ(again->Data->SerialNo.AsText(), "FV/2/2024");
  EXPECT_EQ(again->Total.AsText(), doc->Total.AsText());
  EXPECT_EQ(again->Products(), (std::vector<std::string>{"mleko", "masło"}));

  EXPECT_TRUE(DataObjectExists(otRegularInvoice, doc->Id()));
  // Two lines were stored, one deleted and one added, so the count is 2 again.
  EXPECT_EQ(GetDataObjectCount(otRegInvoiceRecord), 2);
  EXPECT_FALSE(IsObjectLocked(*again));
  UnlockObject(*again);
  DeleteObject(*again);
  EXPECT_FALSE(DataObjectExists(otRegularInvoice, doc->Id()));
  EXPECT_EQ(Count(otBasicDocumentData), 0u);
  EXPECT_EQ(Count(otRegInvoiceRecord), 0u);
}

// The copy has the same total of 100 as the stored document, so IsDuplicateOf matches and the
// policy refuses it. By then its data part is already in the store, which makes this a test of
// undoing a half-made insert.
TEST_F(ObjectTreeTest, AFailedInsertLeavesTheStoreAsItWas) {
  auto first = StoredDocument();
  TTreeDocument copy;
  copy.Total.SetAsText("100");
  copy.AddLine("x");
  const TDuplicatePolicy refuse{dmRefuse, dsAllObjects};
  try {
    InsertObject(copy, &refuse);
    ADD_FAILURE() << "a duplicate document was stored";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Obiekt już istnieje, a duplikaty nie są dozwolone.");
  }
  EXPECT_EQ(Count(otRegularInvoice), 1u);
  EXPECT_EQ(Count(otBasicDocumentData), 1u) << "the data part stored first is taken back";
  EXPECT_EQ(Count(otRegInvoiceRecord), 2u);
  // The ids given during the failed insert are taken back too, so neither object claims to be
  // stored.
  EXPECT_EQ(copy.Id(), 0u);
  EXPECT_EQ(copy.Data->Id(), 0u);
}

TEST_F(ObjectTreeTest, AFailedUpdateLeavesTheStoreAsItWas) {
  auto doc = StoredDocument();
  auto loaded = Loaded(doc->Id());
  TSmartColsRange all;
  all.Include(0);
  loaded->SetChangedColumns(all);
  loaded->Total.SetAsText("5");
  loaded->Data->SerialNo.SetAsText("changed");
  // The first line is only marked and stays in the list, which is why the second is still at index
  // 1 below. The update therefore carries a valid deletion and a line that must fail, and has to
  // undo everything else.
  loaded->Lines->MarkDeleted(loaded->Lines->ItemAt(0));
  loaded->Lines->ItemAt(1)->SetId(4000); // a line the store does not hold: its update fails
  EXPECT_THROW(UpdateObject(*loaded), EDatabaseError);
  auto after = Loaded(doc->Id());
  EXPECT_EQ(after->Total.AsText(), doc->Total.AsText());
  EXPECT_EQ(after->Data->SerialNo.AsText(), "FV/1/2024");
  EXPECT_EQ(after->Products(), (std::vector<std::string>{"chleb", "mleko"})) << "the deletion was not made";
}

// Of the two stored lines the first is made referential, so DeleteItems removes the second alone
// and one is left.
TEST_F(ObjectTreeTest, AListDeletesItsItemsWithOneRequest) {
  auto doc = StoredDocument();
  auto loaded = Loaded(doc->Id());
  loaded->Lines->ItemAt(0)->SetReferential(true);
  loaded->Lines->DeleteItems();
  EXPECT_EQ(Count(otRegInvoiceRecord), 1u) << "a referential item is not deleted";
}
