// Tests of the store's tables and its object and tree operations.
#include "core/base/seqno_expansion.h"
#include "core/storage/db_storage.h"
#include "core/storage/testing/storage_test_objects.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Dbstorage;
using namespace tvx::storage::testing;

namespace {

// Each test works on the one store DBStorage() returns and starts with it reset, so ids begin at 1
// again and the counts see only what the test itself stored. The reset in TearDown keeps a test's
// rows from whatever runs next in the process.
class StoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallTestClasses();
    ResetDBStorage();
  }
  void TearDown() override { ResetDBStorage(); }

  TDBStorage& Store() { return DBStorage(); }

  // Insert comes first because it writes the new id into `c`; the directory copy made from `c` and
  // the returned value both need that id. The directory entry is what puts the customer in the
  // dsDirectoryOnly scope, and a plain Insert leaves it out.
  uint32_t AddCustomer(const std::string& name) {
    TCustomer c;
    c.Name.SetAsText(name);
    Store().Insert(c);
    Store().SaveToDirectory(c, &c);
    return c.Id();
  }

  // A document with a data part and lines named by `products`, stored as a new tree.
  std::unique_ptr<TDocument> StoreDocument(const std::string& serial, std::vector<std::string> products) {
    // The returned document is the very object InsertTree worked on, so tests can read the ids of
    // the document, its data part and its lines straight from it.
    auto doc = std::make_unique<TDocument>();
    doc->Data->SerialNo.SetAsText(serial);
    doc->Data->IssueDate.SetAsText("2024-03-07");
    for (const auto& p : products) doc->Lines->AddLine()->Product.SetAsText(p);
    Store().InsertTree(*doc);
    return doc;
  }

  // Reads through a new document that knows only its id, so the names come from the store and not
  // from the object a test built. They come back in list order, which the tests compare too.
  std::vector<std::string> FetchedProducts(uint32_t id) {
    TDocument doc;
    doc.SetId(id);
    Store().Fetch(doc);
    std::vector<std::string> names;
    for (uint32_t i = 0; i < doc.Lines->Count(); ++i) names.push_back(doc.Lines->Line(i)->Product.AsText());
    return names;
  }
};

// Runs `f` and turns an EServerError into its code; 0 means that nothing was thrown. Other
// exception types pass through and fail the test instead of being taken for a code.
template <typename F>
uint32_t ErrorCode(F&& f) {
  try {
    f();
  } catch (const EServerError& e) {
    return e.Code();
  }
  return 0;
}

} // namespace

TEST_F(StoreTest, RegistersTheTablesInStreamOrder) {
  EXPECT_EQ(&Store(), &DBStorage());
  // The positions matter because the stream has its sections in table order.
  // FailedInsertAtTheIdLimitKeepsTheLastId also counts on customers being table 0 when it patches
  // the stream.
  ASSERT_EQ(Store().ContainerCount(), 78u);
  EXPECT_EQ(Store().ContainerAt(0)->ObjectType(), otCustomer);
  EXPECT_EQ(Store().ContainerAt(71)->ObjectType(), otInterestRate);
  EXPECT_TRUE(Store().ContainerAt(71)->FileName().empty());
  EXPECT_EQ(Store().ContainerAt(77)->ObjectType(), otOrder);
  EXPECT_EQ(Store().ContainerByType(otReminderData)->FileName(), "Data\\reminderdata.h");
  // A number read from a request or a file names a table only up to 0xFFFF: 0x10000 + 16 is no
  // customer.
  EXPECT_EQ(Store().ContainerByNumber(ToNumber(otCustomer)), Store().ContainerByType(otCustomer));
  EXPECT_EQ(Store().ContainerByNumber(0x10000 + ToNumber(otCustomer)), nullptr);
  // 12 and 97 are no object types; the sales register (53) has no table.
  for (TObjectType type : {ObjectTypeOf(12), otSalesRegisterRecord, ObjectTypeOf(97)})
    EXPECT_EQ(Store().ContainerByType(type), nullptr) << ToNumber(type);
  EXPECT_TRUE(Store().ContainerByType(otCustomer)->KeyProperties().Contains(CUSTOMER_NAME));
  EXPECT_TRUE(Store().ContainerByType(otProduct)->KeyProperties().Contains(PRODUCT_UNIT_TYPE));
  const TGlobalContainer* payments = Store().ContainerByType(otPayment);
  // A payment is tied to its owner by two values, the owner's id and the owner's type, because
  // each table counts its own ids and owners of two types can share one.
  ASSERT_EQ(payments->MultiIndexCount(), 2u);
  EXPECT_EQ(payments->MultiIndexAt(0)->PropertyId(), PAYMENT_DOCUMENT_ID);
  EXPECT_EQ(payments->MultiIndexAt(1)->PropertyId(), PAYMENT_DOCUMENT_TYPE);
  // A second registration keeps the first table and its file name.
  EXPECT_EQ(Store().RegisterContainer(otCustomer, "", "other.dat", false, otNone, nullptr),
            Store().ContainerByType(otCustomer));
  EXPECT_EQ(Store().ContainerByType(otCustomer)->FileName(), "Data\\customers.dat");
}

TEST_F(StoreTest, IdsAreNeverReused) {
  TCustomer c;
  // The preset id is ignored: Insert takes the table's next id and overwrites the 7 with 1.
  c.SetId(7);
  Store().Insert(c);
  EXPECT_EQ(c.Id(), 1u);
  Store().Insert(c);
  EXPECT_EQ(c.Id(), 2u);
  // Deleting the highest id does not step the counter back: 2 is gone, yet the next insert gets 3.
  Store().Delete(otCustomer, 2);
  Store().Insert(c);
  EXPECT_EQ(c.Id(), 3u);
  // Clearing drops the rows but keeps the counter, so numbering goes on with 4. An old link to a
  // cleared row can therefore never hit a newer one.
  Store().ClearContainer(otCustomer);
  EXPECT_EQ(Store().Count(otCustomer), 0u);
  Store().Insert(c);
  EXPECT_EQ(c.Id(), 4u);
}

TEST_F(StoreTest, ReportsErrorCodes) {
  TCustomer c;
  c.SetId(99);
  EXPECT_EQ(ErrorCode([&] { Store().Update(c); }), ERROR_OBJECT_DOESNT_EXIST);
  EXPECT_EQ(ErrorCode([&] { Store().Retrieve(c); }), ERROR_OBJECT_DOESNT_EXIST);
  // The same missing id 99 is no error for a referential object: Retrieve returns quietly and
  // leaves the fields as they were.
  c.SetReferential(true);
  c.Name.SetAsText("kept");
  EXPECT_EQ(ErrorCode([&] { Store().Retrieve(c); }), 0u);
  EXPECT_EQ(c.Name.AsText(), "kept");
  TBasicDataObject orphan(ObjectTypeOf(12));
  EXPECT_EQ(ErrorCode([&] { Store().Insert(orphan); }), ERROR_DBQUERY_FAILED);
  EXPECT_EQ(ErrorCode([&] { Store().Count(otSalesRegisterRecord); }), ERROR_DBQUERY_FAILED);
  // The request carries no parameter, so there is no parent id to select by, and it is refused as
  // incomplete before any result is made.
  TSelectRequest request;
  EXPECT_EQ(ErrorCode([&] {
              Store().SelectChildIds(request, otRegInvoiceRecord, kChildIdColumn, REGINVOICERECORD_INVOICE_DATA);
            }),
            ERROR_INVALID_REQUEST);
}

TEST_F(StoreTest, StoresFetchesAndLooksUpATree) {
  auto doc = StoreDocument("F/1/03/2024", {"apples", "pears"});
  ASSERT_NE(doc->Id(), 0u);
  EXPECT_EQ(Store().Count(otBasicDocumentData), 1u);
  EXPECT_EQ(Store().Count(otRegInvoiceRecord), 2u);
  // InsertTree also sets the links in the caller's object: the document gets the id of its data
  // part, and each line gets the id of the document. Fetch and the selects rely on these links to
  // put the tree together again.
  EXPECT_EQ(doc->DataLink.Value(), doc->Data->Id());
  EXPECT_EQ(doc->Lines->Line(1)->Parent.Value(), doc->Id());

  TDocument fetched;
  fetched.SetId(doc->Id());
  Store().Fetch(fetched);
  EXPECT_EQ(fetched.Data->SerialNo.AsText(), "F/1/03/2024");
  EXPECT_EQ(FetchedProducts(doc->Id()), (std::vector<std::string>{"apples", "pears"}));

  TSelectRequest request;
  // The parent id travels as text, and so does the answer. With one result column, Values holds
  // one entry per line: ids 1 and 2, as these are the first lines in the table.
  request.Params = {std::to_string(doc->Id())};
  Store().SelectChildIds(request, otRegInvoiceRecord, kChildIdColumn, REGINVOICERECORD_INVOICE_DATA);
  EXPECT_EQ(request.ColumnIds, std::vector<std::string>{"2001"});
  EXPECT_EQ(request.ColumnTypes, std::vector<std::string>{"3"});
  EXPECT_EQ(request.Values, (std::vector<std::string>{"1", "2"}));
}

TEST_F(StoreTest, FetchLeavesTheNamedListsEmpty) {
  auto doc = StoreDocument("F/2/03/2024", {"apples", "pears"});
  TDocument fetched;
  fetched.SetId(doc->Id());
  // A line put in beforehand shows the difference between a list that is emptied and one that is
  // merely skipped; a skipped list would still count 1.
  fetched.Lines->AddLine()->Product.SetAsText("left over");
  Store().Fetch(fetched, TFetchOptions{{otRegInvoiceRecord}});
  EXPECT_EQ(fetched.Data->SerialNo.AsText(), "F/2/03/2024") << "parts are still read";
  EXPECT_EQ(fetched.Lines->Count(), 0u) << "a named list is emptied, not kept as it was";

  // This names the type of the document's data part, not of its list items, so the lines are read
  // again and the list emptied above fills with both.
  Store().Fetch(fetched, TFetchOptions{{otBasicDocumentData}});
  EXPECT_EQ(fetched.Lines->Count(), 2u) << "a list of another type is read";
}

TEST_F(StoreTest, StoreTreeAppliesInsertedDeletedAndModifiedLines) {
  auto doc = StoreDocument("A", {"one", "two", "three", "four"});
  TLineList& lines = *doc->Lines;
  // Clears the flag on all four lines, so that below only "three" counts as modified and the new
  // line as inserted.
  for (uint32_t i = 0; i < lines.Count(); ++i) lines.ItemAt(i)->SetModified(false);
  TLine* added = lines.AddLine();
  added->Product.SetAsText("five");
  added->SetInserted(true);
  // Marking a line as deleted does not take it out of the list, so index 2 is still "three" on the
  // next step. The stored row goes only when StoreTree runs.
  lines.ItemAt(1)->SetDeleted(true);
  TLine* changed = lines.Line(2);
  changed->Product.SetAsText("THREE");
  changed->SetModified(true);
  TSmartColsRange all;
  // Including column 0 marks all columns as changed. DuplicatePolicies uses the same range, and
  // there Discount is written without being named.
  all.Include(0);
  doc->SetChangedColumns(all);
  Store().StoreTree(*doc);
  EXPECT_EQ(FetchedProducts(doc->Id()), (std::vector<std::string>{"one", "THREE", "four", "five"}));
}

TEST_F(StoreTest, ListItemsOfOwnersOfDifferentTypesStayApart) {
  // Two parts of different types under the same id, each with its payments.
  auto storeWithPayments = [&](TObjectType type, std::vector<int64_t> amounts) {
    TPaidPart part(type);
    for (int64_t a : amounts) part.Payments->AddPayment()->Amount.SetValue(Currency::FromRaw(a));
    Store().InsertTree(part);
    return part.Id();
  };
  // Both parts are the first row of their own table, so both get id 1.
  const uint32_t invoicePart = storeWithPayments(otBasicInvoiceData, {10, 20});
  const uint32_t notePart = storeWithPayments(otInterestNoteData, {5});
  // The rest proves something only if the two ids are equal; with different ids, a lookup by id
  // alone would pass as well.
  ASSERT_EQ(invoicePart, notePart);
  ASSERT_EQ(Store().Count(otPayment), 3u);
  auto fetchedAmounts = [&](TObjectType type, uint32_t id) {
    TPaidPart part(type);
    part.SetId(id);
    Store().Fetch(part);
    std::vector<int64_t> amounts;
    for (uint32_t i = 0; i < part.Payments->Count(); ++i) {
      // InsertTree filled in DocumentType from the owner's type, as the test never sets it. Fetch
      // has to match it together with the id.
      EXPECT_EQ(part.Payments->Payment(i)->DocumentType.Value(), ToNumber(type));
      amounts.push_back(part.Payments->Payment(i)->Amount.Value().Raw());
    }
    return amounts;
  };
  EXPECT_EQ(fetchedAmounts(otBasicInvoiceData, invoicePart), (std::vector<int64_t>{10, 20}));
  EXPECT_EQ(fetchedAmounts(otInterestNoteData, notePart), std::vector<int64_t>{5});

  // Of the three payments, the two of this owner go and one stays. Matching by id alone would take
  // the note's payment of 5 too.
  Store().Delete(otBasicInvoiceData, invoicePart);
  EXPECT_EQ(Store().Count(otPayment), 1u) << "the invoice part's payments went with it";
  EXPECT_EQ(fetchedAmounts(otInterestNoteData, notePart), std::vector<int64_t>{5});
}

TEST_F(StoreTest, UpdateMovesALineToItsNewParent) {
  auto a = StoreDocument("A", {"x"});
  auto b = StoreDocument("B", {});
  TLine line;
  line.SetId(a->Lines->Line(0)->Id());
  Store().Retrieve(line);
  line.Parent.SetValue(b->Id());
  TSmartColsRange changed;
  // Only the parent column is named as changed. The store must then also move the line in its
  // index by parent, because Fetch finds lines through their parent: A must lose "x" and B must
  // gain it.
  changed.Include(REGINVOICERECORD_INVOICE_DATA);
  line.SetChangedColumns(changed);
  Store().Update(line);
  EXPECT_TRUE(FetchedProducts(a->Id()).empty());
  EXPECT_EQ(FetchedProducts(b->Id()), std::vector<std::string>{"x"});
}

TEST_F(StoreTest, DeleteRemovesTheWholeTree) {
  auto keep = StoreDocument("K", {"k1"});
  auto gone = StoreDocument("G", {"g1", "g2"});
  // Before this there are two documents, two data parts and three lines. Deleting the document's
  // id takes its part and both of its lines along, which leaves one row in each table.
  Store().Delete(otRegularInvoice, gone->Id());
  EXPECT_EQ(Store().Count(otRegularInvoice), 1u);
  EXPECT_EQ(Store().Count(otBasicDocumentData), 1u);
  EXPECT_EQ(Store().Count(otRegInvoiceRecord), 1u);
  EXPECT_EQ(FetchedProducts(keep->Id()), std::vector<std::string>{"k1"});
  Store().Delete(otRegularInvoice, 999);
  EXPECT_EQ(Store().Count(otRegularInvoice), 1u);
}

TEST_F(StoreTest, DuplicatePolicies) {
  const uint32_t first = AddCustomer("Kowalski");
  TCustomer again;
  again.Name.SetAsText("Kowalski");
  // The name is a key property of customers, so a different discount does not stop the two from
  // being duplicates.
  again.Discount.SetValue(5);
  TSmartColsRange all;
  all.Include(0);
  again.SetChangedColumns(all);

  TDuplicatePolicy refuse{dmRefuse, dsAllObjects};
  EXPECT_EQ(ErrorCode([&] { Store().ApplyDuplicatesPolicy(again, &refuse); }), ERROR_DUPLICATED_OBJECT);
  EXPECT_EQ(Store().Count(otCustomer), 1u);

  TDuplicatePolicy update{dmUpdateDuplicates, dsAllObjects};
  // Updating writes the changed columns of `again` into the stored duplicate and returns that
  // row's id, which tells the caller that no new row is needed.
  EXPECT_EQ(Store().ApplyDuplicatesPolicy(again, &update), first);
  EXPECT_EQ(static_cast<TCustomer*>(Store().ContainerByType(otCustomer)->FindById(first))->Discount.Value(), 5u);

  TDuplicatePolicy replace{dmDeleteDuplicates, dsAllObjects};
  // The duplicate is deleted, but `again` is not stored in its place: the count falls to 0. The
  // returned 0 means there is no row to reuse, so inserting is left to the caller.
  EXPECT_EQ(Store().ApplyDuplicatesPolicy(again, &replace), 0u);
  EXPECT_EQ(Store().Count(otCustomer), 0u);
  // A null policy means no duplicate check at all, with the same answer 0.
  EXPECT_EQ(Store().ApplyDuplicatesPolicy(again, nullptr), 0u);
}

TEST_F(StoreTest, EditKeepingADuplicateStoredBeforeIsNotRefused) {
  const uint32_t first = AddCustomer("Kowalski");
  // The second Kowalski goes in without complaint because Insert does no duplicate check; only
  // ApplyDuplicatesPolicy does.
  const uint32_t second = AddCustomer("Kowalski");
  const uint32_t other = AddCustomer("Nowak");
  TDuplicatePolicy refuse{dmRefuse, dsAllObjects};
  TCustomer edit;
  // The id ties the edit to its stored row, which already has this name, so the edit adds no new
  // duplicate. Without the id it would be refused like `fresh` below.
  edit.SetId(second);
  edit.Name.SetAsText("Kowalski");
  edit.Discount.SetValue(7);
  EXPECT_EQ(ErrorCode([&] { Store().ApplyDuplicatesPolicy(edit, &refuse); }), 0u);
  // An edit that makes a new duplicate is refused, so is a new object.
  TCustomer renamed;
  renamed.SetId(other);
  renamed.Name.SetAsText("Kowalski");
  EXPECT_EQ(ErrorCode([&] { Store().ApplyDuplicatesPolicy(renamed, &refuse); }), ERROR_DUPLICATED_OBJECT);
  TCustomer fresh;
  fresh.Name.SetAsText("Kowalski");
  EXPECT_EQ(ErrorCode([&] { Store().ApplyDuplicatesPolicy(fresh, &refuse); }), ERROR_DUPLICATED_OBJECT);
  // The other policies still see the old duplicate.
  TDuplicatePolicy update{dmUpdateDuplicates, dsAllObjects};
  TSmartColsRange all;
  all.Include(0);
  edit.SetChangedColumns(all);
  // The answer is the other Kowalski, not the edited row itself: an object never counts as its own
  // duplicate.
  EXPECT_EQ(Store().ApplyDuplicatesPolicy(edit, &update), first);
}

TEST_F(StoreTest, ReplacingADocumentTakesItsPartsAlong) {
  auto old = std::make_unique<TDocument>();
  old->Total.SetAsText("5");
  old->Lines->AddLine();
  old->Lines->AddLine();
  Store().InsertTree(*old);
  auto kept = StoreDocument("kept", {"k"});
  TDocument fresh;
  // `fresh` matches `old` by the total "5"; `kept` has no total set, so its tree has to survive.
  // Two documents, two parts and three lines shrink to one of each.
  fresh.Total.SetAsText("5");
  TDuplicatePolicy replace{dmDeleteDuplicates, dsAllObjects};
  EXPECT_EQ(Store().ApplyDuplicatesPolicy(fresh, &replace), 0u);
  EXPECT_EQ(Store().Count(otRegularInvoice), 1u);
  EXPECT_EQ(Store().Count(otBasicDocumentData), 1u);
  EXPECT_EQ(Store().Count(otRegInvoiceRecord), 1u);
  EXPECT_EQ(FetchedProducts(kept->Id()), std::vector<std::string>{"k"});
  TSelectRequest request;
  request.Params = {std::to_string(old->Id())};
  Store().SelectChildIds(request, otRegInvoiceRecord, kChildIdColumn, REGINVOICERECORD_INVOICE_DATA);
  EXPECT_TRUE(request.Values.empty()) << "no stale index entries";
}

TEST_F(StoreTest, DirectoryScopeAndDeleteAllOfType) {
  AddCustomer("Listed");
  TCustomer hidden;
  hidden.Name.SetAsText("Hidden");
  Store().Insert(hidden); // no directory entry
  EXPECT_EQ(Store().Count(otCustomersDirItem), 1u);

  TCustomer probe;
  probe.Name.SetAsText("Hidden");
  std::vector<uint32_t> ids;
  TDuplicatePolicy scoped{dmDeleteDuplicates, dsDirectoryOnly};
  // The hidden customer has the same name but no directory entry, so the narrower scope finds
  // nothing, while dsAllObjects below finds its id.
  Store().FindDuplicates(probe, scoped, ids);
  EXPECT_TRUE(ids.empty());
  TDuplicatePolicy all{dmDeleteDuplicates, dsAllObjects};
  Store().FindDuplicates(probe, all, ids);
  EXPECT_EQ(ids, std::vector<uint32_t>{hidden.Id()});

  // Unlike ClearContainer, this deletes only the customers listed in the directory, together with
  // their entries. The hidden one stays, so callers must not count on an empty table afterwards.
  Store().DeleteAllOfType(otCustomer);
  EXPECT_EQ(Store().Count(otCustomer), 1u);
  EXPECT_TRUE(Store().Exists(otCustomer, hidden.Id()));
  EXPECT_EQ(Store().Count(otCustomersDirItem), 0u);
}

TEST_F(StoreTest, ReverseIndexFindsTheLaterObject) {
  auto doc = StoreDocument("R", {"a", "b"});
  TReverseSimpleIndex index;
  index.Build(Store(), otRegInvoiceRecord, REGINVOICERECORD_INVOICE_DATA);
  // Both lines have the same key, the document's id. The later row wins, so the answer is "b"; a
  // key that no row has gives null.
  EXPECT_EQ(index.Find(doc->Id())->Id(), doc->Lines->Line(1)->Id());
  EXPECT_EQ(index.Find(doc->Id() + 1), nullptr);
}

TEST_F(StoreTest, DocumentDateRange) {
  auto doc = StoreDocument("D", {});
  const TDateTime issued = doc->Data->IssueDate.Value();
  TDocument orphan(false);
  // Points to a data part that is not stored. The document then counts as dated 0, so it lies in
  // the range 0 to 0 and in no later one.
  orphan.DataLink.SetValue(777);
  const TDateTime zero = 0, next = issued + 1;
  EXPECT_TRUE(Store().IsDocumentInDateRange(orphan, zero, zero));
  EXPECT_FALSE(Store().IsDocumentInDateRange(orphan, issued, issued));
  // Both ends belong to the range: one that starts and ends on the issue date still contains the
  // document, and one starting a day later does not.
  EXPECT_TRUE(Store().IsDocumentInDateRange(*doc, issued, issued));
  EXPECT_FALSE(Store().IsDocumentInDateRange(*doc, next, next));
}

TEST_F(StoreTest, FailedInsertAtTheIdLimitKeepsTheLastId) {
  // A stream whose customers table has reached the largest id.
  std::string stream;
  // The patch below writes at a fixed offset, which holds only for signatures of known length, so
  // both are set here. The stream is saved without zip because its bytes must be open to patching.
  Store().SetBackupSignature("QM271XAR16_BCK");
  Store().SetStorageSignature("QM271XAR16");
  Store().SaveToStream(stream, false);
  const std::uint32_t limit = kMaxIndexKey;
  // The head takes 30 bytes: 14 for the backup signature, 8 for the save time and 8 reserved. The
  // customers' section comes first, and its last id lies 14 bytes into it.
  std::memcpy(stream.data() + 30 + 14, &limit, 4);
  Store().LoadFromStream(stream);
  TCustomer c;
  // The id after the limit must not wrap round to a used or zero one. Insert throws instead and
  // leaves nothing half done: the counter still stands at the limit and no row was added.
  EXPECT_THROW(Store().Insert(c), EMaxIndexSizeExceeded);
  EXPECT_EQ(Store().ContainerByType(otCustomer)->LastId(), kMaxIndexKey);
  EXPECT_EQ(Store().Count(otCustomer), 0u);
}

TEST_F(StoreTest, NumberingUsesTheStoredNumbers) {
  const TDateTime date = EncodeDate(2024, 3, 7);
  EXPECT_EQ(Store().ExpandSerialTemplate("F/#MM#/#RRRR#", date), "F/03/2024");
  // Date 0 is day zero of TDateTime, 30 December 1899, so a zero date is expanded like any other
  // and not treated as missing.
  EXPECT_EQ(Store().ExpandSerialTemplate("#RRRR#-#MM#-#DD#", 0), "1899-12-30");
  const std::string prefix = Store().ExpandSerialTemplate("F/", date);
  const std::string suffix = Store().ExpandSerialTemplate("/#MM#/#RRRR#", date);
  // Only the first two count: for March 2024 the suffix is "/03/2024", which the February number
  // lacks, and "x" is no number. The largest is 7, so the next is 8, padded to three digits as
  // "F/008/03/2024".
  for (const char* number : {"F/1/03/2024", "F/7/03/2024", "F/3/02/2024", "F/x/03/2024"}) StoreDocument(number, {});
  uint32_t largest = 0;
  const TGlobalContainer& data = *Store().ContainerByType(otBasicDocumentData);
  for (uint32_t i = 0; i < data.Count(); ++i) {
    const std::string number = static_cast<TDocumentData*>(data.GetObject(i))->SerialNo.AsText();
    if (Store().SerialMatchesTemplate(number, prefix, suffix))
      largest = std::max(largest, static_cast<uint32_t>(Store().ExtractSerialNumber(number, prefix, suffix)));
  }
  EXPECT_EQ(tvx::MakeSeqNo(prefix, largest + 1, 3, suffix), "F/008/03/2024");
  // The search ignores case, so "#X#" is found by "#x#", and only the first hit is replaced; the
  // second placeholder stays in the text.
  std::string text = "a#X#b#x#";
  Store().ReplacePlaceholder(text, "#x#", "1");
  EXPECT_EQ(text, "a1b#x#");
}

TEST_F(StoreTest, CaptionsComeFromTheActiveLanguage) {
  // Captions come from the loaded language parts, so the comparisons below mean nothing if loading
  // fails; the assertion ends the test there.
  ASSERT_TRUE(GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
  EXPECT_EQ(Store().TableCaption(otCustomer), "Kontrahenci");
  EXPECT_EQ(Store().TableCaption(otCustomersDirItem), "");
  EXPECT_EQ(Store().QueryCaption(94), "Paragony fiskalne");
  EXPECT_EQ(Store().QueryCaption(20), "");
  EXPECT_EQ(Store().QueryCaption(95), "");
  EXPECT_EQ(Store().PropertyCaption(PRODUCT_CALC_BY), "Sposób liczenia");
  EXPECT_EQ(Store().PropertyCaption(PRODUCT_FISCAL), "Fiskalny");
  EXPECT_EQ(Store().PropertyCaption(MARGININVOICERECORD_QUANTITYE), "Ilość");
  // 474 is a select column only; 1926 lies above the captioned ids.
  for (uint32_t id : {uint32_t{PRODUCT_PRICE_PRECISION}, 474u, uint32_t{REGINVOICERECORD_INVOICE_DATA},
                      uint32_t{BASICDOCUMENT_DATA}, 1926u})
    EXPECT_EQ(Store().PropertyCaption(id), "") << id;
  EXPECT_EQ(Store().DocumentTypeCaption(Qmdataspace::dkVatInvoice), "F-ra VAT");
  for (Qmdataspace::TDocumentKind kind : {Qmdataspace::dkNone, Qmdataspace::dkFiscalReceipt, Qmdataspace::dkOrder})
    EXPECT_EQ(Store().DocumentTypeCaption(kind), "") << kind;
  // Loading another language takes effect at once: captions are looked up on each call and not
  // kept from the first language.
  ASSERT_TRUE(GTL_LoadMultiPartShellRes({10103, 10003, 10203}));
  EXPECT_EQ(Store().DocumentTypeCaption(Qmdataspace::dkRemittanceForm), "Remittance form");
}

TEST_F(StoreTest, NewCompanyGetsTheBuiltInTables) {
  FillDefaultTables();
  const TGlobalContainer& currencies = *Store().ContainerByType(otCurrency);
  ASSERT_EQ(currencies.Count(), 150u);
  EXPECT_EQ(currencies.LastId(), 150u);
  const auto& pln = *static_cast<TCurrency*>(currencies.GetObject(0));
  EXPECT_EQ(pln.Id(), 1u);
  EXPECT_EQ(pln.Iso.AsText(), "PLN");
  EXPECT_EQ(pln.Sign.AsText(), "zł");
  EXPECT_EQ(pln.Table.AsText(), "");
  // Every row but the first is in table A or B: 1 + 34 + 115 = 150. The two rows with a
  // denominator of 10000 are not among the 50 counted at 100.
  int tableA = 0, tableB = 0, per100 = 0;
  for (uint32_t i = 0; i < currencies.Count(); ++i) {
    const auto& c = *static_cast<TCurrency*>(currencies.GetObject(i));
    tableA += c.Table.AsText() == "A";
    tableB += c.Table.AsText() == "B";
    per100 += c.Denominator.Value() == 100;
    if (c.Iso.AsText() == "IDR" || c.Iso.AsText() == "VND") {
      EXPECT_EQ(c.Denominator.Value(), 10000u);
    }
    EXPECT_EQ(c.Rate.Value(), 1.0);
  }
  EXPECT_EQ(tableA, 34);
  EXPECT_EQ(tableB, 115);
  EXPECT_EQ(per100, 50);
  const TGlobalContainer& rates = *Store().ContainerByType(otInterestRate);
  ASSERT_EQ(rates.Count(), 53u);
  // Rates are stored newest first, so index 0 holds the latest start date and index 52, the last
  // of 53 rows, the earliest.
  const auto& newest = *static_cast<TInterestRate*>(rates.GetObject(0));
  EXPECT_EQ(newest.Start.AsText(), "2026-03-05");
  EXPECT_DOUBLE_EQ(newest.Rate.Value(), 0.0925);
  EXPECT_EQ(static_cast<TInterestRate*>(rates.GetObject(23))->Start.AsText(), "2016-01-01");
  EXPECT_EQ(static_cast<TInterestRate*>(rates.GetObject(52))->Start.AsText(), "1965-01-01");
  // Filling again must be harmless: a table that already has rows is left alone, so there are
  // still 150 currencies and not 300.
  FillDefaultTables();
  EXPECT_EQ(currencies.Count(), 150u);
}

TEST_F(StoreTest, BuiltInTablesNeverMergeIntoExistingRows) {
  TCurrency own;
  own.Iso.SetAsText("XYZ");
  Store().Insert(own);
  Store().Insert(own);
  // Leaves one row, with id 2. A single row of the user's own is enough to keep the built-in list
  // out; merging would give 151 rows.
  Store().Delete(otCurrency, 1);
  FillDefaultTables();
  EXPECT_EQ(Store().Count(otCurrency), 1u);
  // Reloading the built-in list on request replaces the rows and restarts the numbering.
  Store().ContainerByType(otCurrency)->LoadFromResource(kCurrenciesResource, true);
  EXPECT_EQ(Store().Count(otCurrency), 150u);
  // Here the counter does go back, to 150, whereas ClearContainer keeps it. Ids from before the
  // reload may now name other currencies.
  EXPECT_EQ(Store().ContainerByType(otCurrency)->LastId(), 150u);
  // Even with replacing asked for, an unknown resource leaves the table as it was instead of
  // emptying it first.
  Store().ContainerByType(otCurrency)->LoadFromResource(99999, true);
  EXPECT_EQ(Store().Count(otCurrency), 150u);
}
