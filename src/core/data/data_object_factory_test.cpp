// Tests of the business factory: the class of each type id, with and without parts, and null
// for the ids that name no class.
#include "core/data/data_object_factory.h"

#include "core/basics/date_time.h"
#include "core/data/accounting_note.h"
#include "core/data/crt_invoice.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/directory_items.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/interest_note.h"
#include "core/data/interest_rates.h"
#include "core/data/invoice_cycle.h"
#include "core/data/margin_invoice.h"
#include "core/data/order.h"
#include "core/data/payment_documents.h"
#include "core/data/payment_terms.h"
#include "core/data/payments.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/reminder.h"
#include "core/data/rr_invoice.h"
#include "core/data/sales_register.h"
#include "core/data/stock.h"
#include "core/data/testing/data_test_services.h"
#include "core/objects/binary_stream.h"
#include "core/objects/data_object.h"
#include "core/objects/object_list.h"
#include "core/objects/object_types.h"
#include "core/objects/record_arena.h"
#include "core/objects/version_signatures.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

namespace Qmdataspace {
namespace {

// One row of the table that drives most tests here. The tests take the type id to make an object,
// compare its dynamic class with Class, and use Part to see whether the owned part is there.
struct TFactoryCase {
  TObjectType Type;
  // A reference, because type_info cannot be copied. What typeid refers to lives until the program
  // ends, so the rows may hold it at namespace scope.
  const std::type_info& Class;
  // The part a full object owns (null for a class without parts); a shell owns none.
  const void* (*Part)(const TBasicDataObject&);
};

// The part that `Get` gives of a `T`.
template <class T, auto Get>
const void* PartOf(const TBasicDataObject& o) {
  // The member function is a template argument, not a captured value, so each instantiation is an
  // ordinary function that fits the plain function pointer in TFactoryCase. The cast is unchecked
  // and relies on the row naming the same class in its type, its typeid and here.
  return (static_cast<const T&>(o).*Get)();
}

// Every type the factory makes, with its class.
const TFactoryCase kCases[] = {
    {otMemoDictItem, typeid(TMemoDictItem), nullptr},
    {otCustomer, typeid(TCustomer),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TCustomer&>(o).ActualRecipients(); }},
    {otProduct, typeid(TProduct), nullptr},
    {otCustomersDirItem, typeid(TCustomersDirItem), nullptr},
    {otProductsDirItem, typeid(TProductsDirItem), nullptr},
    {otSaleDocumentData, typeid(TSaleDocumentData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TSaleDocumentData&>(o).PaymentTerms(); }},
    {otRegInvoiceRecord, typeid(TRegInvoiceRecord),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TRegInvoiceRecord&>(o).Product(); }},
    {otRegularInvoice, typeid(TRegularInvoice),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TRegularInvoice&>(o).Records(); }},
    {otRegularInvoiceData, typeid(TRegularInvoiceData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TRegularInvoiceData&>(o).Records(); }},
    {otProductQuantity, typeid(TProductQuantity), nullptr},
    {otCurrency, typeid(TCurrency), nullptr},
    {otCrtDocumentData, typeid(TCrtDocumentData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TCrtDocumentData&>(o).Seller(); }},
    {otCrtNoteData, typeid(TCrtNoteData), nullptr},
    {otCrtNote, typeid(TCrtNote),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TCrtNote&>(o).NoteData(); }},
    {otCrtSubrecord, typeid(TCrtSubrecord),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TCrtSubrecord&>(o).Product(); }},
    {otCrtInvoiceRecord, typeid(TCrtInvoiceRecord),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TCrtInvoiceRecord&>(o).After(); }},
    {otCrtInvoiceData, typeid(TCrtInvoiceData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TCrtInvoiceData&>(o).Records(); }},
    {otCrtInvoice, typeid(TCrtInvoice),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TCrtInvoice&>(o).Records(); }},
    {otRRInvoice, typeid(TRRInvoice),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TRRInvoice&>(o).Records(); }},
    {otRRInvoiceData, typeid(TRRInvoiceData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TRRInvoiceData&>(o).Records(); }},
    {otRRInvoiceRecord, typeid(TRRInvoiceRecord),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TRRInvoiceRecord&>(o).Product(); }},
    {otInventoryDocumentData, typeid(TInventoryDocumentData), nullptr},
    {otGoodsDispatchedNoteRecord, typeid(TGoodsDispatchedNoteRecord),
     [](const TBasicDataObject& o) -> const void* {
       // The lambda captures nothing, which is what lets it convert to the function pointer in the
       // row. A null part stays null when it converts to const void*, so the caller can test the
       // result for presence alone.
       return static_cast<const TGoodsDispatchedNoteRecord&>(o).Product();
     }},
    {otGoodsDispatchedNoteData, typeid(TGoodsDispatchedNoteData),
     [](const TBasicDataObject& o) -> const void* {
       return static_cast<const TGoodsDispatchedNoteData&>(o).Records();
     }},
    {otGoodsDispatchedNote, typeid(TGoodsDispatchedNote),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TGoodsDispatchedNote&>(o).Records(); }},
    {otGoodsReceivedNoteSimpleRecord, typeid(TGoodsReceivedNoteSimpleRecord),
     [](const TBasicDataObject& o) -> const void* {
       return static_cast<const TGoodsReceivedNoteSimpleRecord&>(o).Product();
     }},
    {otGoodsReceivedNoteData, typeid(TGoodsReceivedNoteData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TGoodsReceivedNoteData&>(o).Records(); }},
    {otGoodsReceivedNote, typeid(TGoodsReceivedNote),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TGoodsReceivedNote&>(o).Records(); }},
    {otPaymentDocument, typeid(TPaymentDocument),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TPaymentDocument&>(o).PaymentData(); }},
    {otPaymentDocumentData, typeid(TPaymentDocumentData), nullptr},
    {otRemittanceFormData, typeid(TRemittanceFormData), nullptr},
    {otRemittanceForm, typeid(TRemittanceForm),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TRemittanceForm&>(o).FormData(); }},
    {otPaymentReceipt, typeid(TPaymentReceipt),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TPaymentReceipt&>(o).PaymentData(); }},
    {otReminderRecord, typeid(TReminderRecord), nullptr},
    {otReminder, typeid(TReminder),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TReminder&>(o).Records(); }},
    {otReminderData, typeid(TReminderData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TReminderData&>(o).AppointedDate(); }},
    {otAppointedDate, typeid(TAppointedDate), nullptr},
    {otInterestNoteRecord, typeid(TInterestNoteRecord), nullptr},
    {otInterestNoteData, typeid(TInterestNoteData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TInterestNoteData&>(o).Payments(); }},
    {otInterestNote, typeid(TInterestNote),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TInterestNote&>(o).Records(); }},
    {otVindicationDocumentData, typeid(TVindicationDocumentData), nullptr},
    {otInvoiceCycle, typeid(TInvoiceCycle),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TInvoiceCycle&>(o).Assignments(); }},
    {otCustomerToCycleAssignment, typeid(TCustomerToCycleAssignment),
     [](const TBasicDataObject& o) -> const void* {
       return static_cast<const TCustomerToCycleAssignment&>(o).Customer();
     }},
    {otAccountingNoteData, typeid(TAccountingNoteData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TAccountingNoteData&>(o).Records(); }},
    {otAccountingNote, typeid(TAccountingNote),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TAccountingNote&>(o).Payments(); }},
    {otAccountingNoteRecord, typeid(TAccountingNoteRecord), nullptr},
    {otInterestRate, typeid(TInterestRate), nullptr},
    {otActualIssuer, typeid(TActualIssuer),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TActualIssuer&>(o).Customer(); }},
    {otActualRecipient, typeid(TActualRecipient),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TActualRecipient&>(o).Customer(); }},
    {otBasicDocumentData, typeid(TBasicDocumentData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TBasicDocumentData&>(o).Seller(); }},
    {otBasicInvoiceData, typeid(TBasicInvoiceData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TBasicInvoiceData&>(o).Payments(); }},
    {otPaymentTerms, typeid(TPaymentTerms), nullptr},
    {otReceipt, typeid(TReceipt), PartOf<TReceipt, &TReceipt::ReceiptData>},
    {otReceiptData, typeid(TReceiptData), PartOf<TReceiptData, &TReceiptData::Records>},
    {otReceiptRecord, typeid(TReceiptRecord), PartOf<TReceiptRecord, &TReceiptRecord::Product>},
    {otMarginInvoice, typeid(TMarginInvoice), PartOf<TMarginInvoice, &TMarginInvoice::MarginData>},
    {otMarginInvoiceData, typeid(TMarginInvoiceData), PartOf<TMarginInvoiceData, &TMarginInvoiceData::Records>},
    {otMarginInvoiceRecord, typeid(TMarginInvoiceRecord), PartOf<TMarginInvoiceRecord, &TMarginInvoiceRecord::Product>},
    {otDailyReport, typeid(TDailyReport), PartOf<TDailyReport, &TDailyReport::RecordsList>},
    {otDailyReportData, typeid(TDailyReportData), PartOf<TDailyReportData, &TDailyReportData::Records>},
    {otDailyRecord, typeid(TDailyRecord), PartOf<TDailyRecord, &TDailyRecord::Product>},
    {otSalesRegisterRecord, typeid(TSalesRegisterRecord), nullptr},
    {otSalesRegister, typeid(TSalesRegister), PartOf<TSalesRegister, &TSalesRegister::Records>},
    {otPayment, typeid(TPayment), nullptr},
    {otStockItem, typeid(TStockItem), PartOf<TStockItem, &TStockItem::Events>},
    {otStock, typeid(TStock), PartOf<TStock, &TStock::Items>},
    {otStockItemEvent, typeid(TStockItemEvent), PartOf<TStockItemEvent, &TStockItemEvent::Change>},
    {otInventoryDocument, typeid(TInventoryDocument), PartOf<TInventoryDocument, &TInventoryDocument::InventoryData>},
    {otFiscalReceiptData, typeid(TFiscalReceiptData), PartOf<TFiscalReceiptData, &TFiscalReceiptData::Records>},
    {otFiscalReceipt, typeid(TFiscalReceipt), PartOf<TFiscalReceipt, &TFiscalReceipt::ReceiptData>},
    {otFiscalReceiptRecord, typeid(TFiscalReceiptRecord), PartOf<TFiscalReceiptRecord, &TFiscalReceiptRecord::Product>},
    {otOrderItem, typeid(TOrderItem), PartOf<TOrderItem, &TOrderItem::Product>},
    {otMaterial, typeid(TMaterial), PartOf<TMaterial, &TMaterial::UsedQuantityPart>},
    {otOrderData, typeid(TOrderData), PartOf<TOrderData, &TOrderData::Items>},
    {otOrder, typeid(TOrder), PartOf<TOrder, &TOrder::OrderData>},
};

// Runs each row twice, first full and then as a shell, and checks class, reported type, owner, id
// and parts on the same object.
TEST(DataObjectFactory, MakesEachClassByItsTypeWithAndWithoutParts) {
  for (const TFactoryCase& c : kCases) {
    for (const bool shell : {false, true}) {
      std::unique_ptr<TBasicDataObject> object = DataObjectFactory().CreateObject(c.Type, shell);
      // Fatal, since the lines below dereference the object; the checks after it only record a
      // failure and go on to the next row.
      ASSERT_NE(object, nullptr) << ToNumber(c.Type);
      // typeid gives the dynamic class only when applied to the object itself; applied to the
      // smart pointer it would name the pointer type. Comparing typeids also demands the exact
      // class, where a dynamic_cast would accept a derived one.
      const TBasicDataObject& made = *object;
      EXPECT_EQ(typeid(made), c.Class) << ToNumber(c.Type);
      // A bare inventory document keeps the type of the document base until a note sets its own.
      EXPECT_EQ(object->ObjectType(), c.Type == otInventoryDocument ? otBasicDocument : c.Type) << ToNumber(c.Type);
      // The factory hands out objects without an owner; attaching them is left to the caller.
      EXPECT_EQ(object->Parent(), nullptr);
      // The one stock has its fixed id from the start.
      EXPECT_EQ(object->Id(), c.Type == otStock ? kStockId : 0u) << ToNumber(c.Type);
      // The sales register, never stored, has no shell form: it always owns its records.
      const bool ownsParts = c.Part && (!shell || c.Type == otSalesRegister);
      // For a customer, Part is set, so ownsParts is true when full and false as a shell, and the
      // child count must be nonzero and then zero. A currency has no Part, so it must have no
      // children in either form. A sales register must have children in both.
      EXPECT_EQ(object->ChildCount() != 0, ownsParts) << ToNumber(c.Type) << (shell ? " shell" : " full");
      if (c.Part) {
        // Checks the named accessor as well as the child count, so that a shell whose accessor
        // still returns something, or a full object whose part is not among its children, fails
        // here.
        EXPECT_EQ(c.Part(*object) != nullptr, ownsParts) << ToNumber(c.Type);
      }
    }
  }
}

// A value of the property's kind that no class has for a default.
void GiveValue(TObjectProperty& property, uint32_t n) {
  // The caller passes the property's index as n, so neighbouring properties of one kind mostly get
  // different values and a mix-up between two of them shows in the record. Booleans are the
  // exception, as they all become true.
  switch (property.TypeCode()) {
  case ctBoolean: property.SetAsText("1"); return;
  case ctDouble: property.SetAsText(std::to_string(n) + ".5"); return;
  case ctCurrency: property.SetAsText(std::to_string(n) + ".25"); return;
  // The remainder keeps the day between 10 and 27, which needs no zero padding and is valid in
  // March: n = 17 gives 27 and n = 18 starts again at 10.
  case ctDate: property.SetAsText("2023-03-" + std::to_string(10 + n % 18)); return;
  // Seconds stay between 10 and 49, two digits and below 60: n = 39 gives 49 and n = 40 gives 10
  // again.
  case ctDateTime: property.SetAsText("2023-03-04 05:06:" + std::to_string(10 + n % 40)); return;
  case ctTime: property.SetAsText("05:06:" + std::to_string(10 + n % 40)); return;
  case ctVarchar:
  case ctText: property.SetAsText("value " + std::to_string(n)); return;
  // Takes the kinds not named above as whole numbers from 7 to 206, so the value is not zero and
  // fits even in one unsigned byte: n = 0 gives 7, n = 199 gives 206 and n = 200 gives 7 again.
  default: property.SetAsText(std::to_string(7 + n % 200)); return;
  }
}

// The object the store makes to read a record into: without parts, every object of the section
// taking its defaults from one reading of the clock, placed in the section's arena.
std::unique_ptr<TBasicDataObject> MadeForARecord(TObjectType type) {
  // Both guards are named variables so that they last to the end of the function; unnamed
  // temporaries would be gone before the object is made. The return value is built before the
  // guards are destroyed, so the whole construction runs inside both.
  const TFrozenClock clock;
  const tvx::objects::TRecordArenaScope arena;
  return DataObjectFactory().CreateObject(type, /*withoutParts=*/true);
}

// For each class it fills a full object, writes it as a record and reads that into an object made
// the way the store makes one, first in the current format and then in the oldest. Reading must
// use up the record, and writing the result again must give the same bytes.
TEST(DataObjectFactory, AnObjectMadeForARecordHasTheClassesPropertiesAndReadsItWhole) {
  // A clock that moves, so that a default read from it twice would differ.
  TDateTime clock = EncodeDate(2024, 5, 17) + 0.5;
  // The lambda holds the local clock by reference, so the assignments to it further down turn the
  // time back for later readings. Each reading adds 1.25 before it returns: the first gives the
  // start plus 1.25, the second the start plus 2.5. The variable is declared before the port and
  // so outlives it.
  const tvx::TScopedPort<TClockFunction> moving(kClockPort, [&clock] { return clock += 1.25; });
  const std::string_view current = CurrentStorageSignature;
  // Relies on the list of signatures beginning with the oldest one.
  const std::string_view oldest = StorageSignature.front();
  for (const TFactoryCase& c : kCases) {
    SCOPED_TRACE(c.Type);
    std::unique_ptr<TBasicDataObject> full = DataObjectFactory().CreateObject(c.Type, false);
    std::unique_ptr<TBasicDataObject> made = MadeForARecord(c.Type);
    const TBasicDataObject &madeObject = *made, &fullObject = *full;
    ASSERT_EQ(typeid(madeObject), typeid(fullObject));
    // Fatal because the loops below address both objects by the same index; with fewer properties
    // in one of them, PropertyAt would be asked for a position that is not there.
    ASSERT_EQ(made->PropertyCount(), full->PropertyCount());
    for (uint32_t p = 0; p < full->PropertyCount(); ++p) {
      const TObjectProperty& mine = *made->PropertyAt(p);
      const TObjectProperty& theirs = *full->PropertyAt(p);
      EXPECT_EQ(mine.Id(), theirs.Id());
      // The property objects themselves must be of the same class, not just carry the same id,
      // because that class decides how the value is read and written.
      EXPECT_EQ(typeid(mine), typeid(theirs)) << theirs.Id();
      EXPECT_EQ(mine.SinceStorageVersion(), theirs.SinceStorageVersion()) << theirs.Id();
    }

    // Moves the properties away from their defaults. Without this, a property that ReadRecord
    // skipped would hold the same value as the one written, and the comparison of records would
    // not notice.
    for (uint32_t p = 0; p < full->PropertyCount(); ++p) GiveValue(*full->PropertyAt(p), p);
    // An id that a new object does not have, so finding 41 in the other object after the read
    // shows that it came from the record.
    full->SetId(41);
    const std::string record = tvx::data::testing::RecordAsOf(*full, current);
    TBinaryReader reader(record);
    made->ReadRecord(reader, current);
    // Bytes left over would mean that reading and writing disagree about the layout, even if the
    // values read so far look right.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(made->Id(), 41u);
    // Writing the object again compares its stored properties in one step, with no list of
    // properties to maintain per class.
    EXPECT_EQ(tvx::data::testing::RecordAsOf(*made, current), record);

    // A record of the oldest format: what it lacks keeps the default of a new object (today's
    // date among them), and the rest is the record's.
    clock = EncodeDate(2024, 5, 17) + 0.5;
    const std::unique_ptr<TBasicDataObject> fresh = DataObjectFactory().CreateObject(c.Type, false);
    // Turned back a second time because making fresh has already moved the clock. Otherwise a date
    // taken by default would be later in older than in fresh, and the last comparison would fail
    // for a reason that has nothing to do with the record.
    clock = EncodeDate(2024, 5, 17) + 0.5;
    std::unique_ptr<TBasicDataObject> older = MadeForARecord(c.Type);
    fresh->SetId(41);
    // Builds the expected result by hand on a new object. A property whose first storage version
    // passes the check against the oldest format takes the value from full; the others keep the
    // default that fresh was made with.
    for (uint32_t p = 0; p < full->PropertyCount(); ++p)
      if (IsSignatureNotOlder(full->PropertyAt(p)->SinceStorageVersion(), oldest))
        fresh->PropertyAt(p)->Assign(*full->PropertyAt(p));
    // Written from full, not from fresh, so the source also holds non-default values for
    // properties the old format has no place for. They must not turn up in the object read back.
    const std::string oldRecord = tvx::data::testing::RecordAsOf(*full, oldest);
    TBinaryReader oldReader(oldRecord);
    older->ReadRecord(oldReader, oldest);
    EXPECT_TRUE(oldReader.AtEnd());
    // Both are written in the current format on purpose. In the oldest format the newer properties
    // would be left out of both records, and a wrong default in one of them would go unseen.
    EXPECT_EQ(tvx::data::testing::RecordAsOf(*older, current), tvx::data::testing::RecordAsOf(*fresh, current));
  }
}

// A shallow pass over the listed types without added list items: insert a full object, fetch it
// into another and compare the number of direct children. The test of whole trees below looks
// deeper.
TEST(DataObjectFactory, NotesRemindersAndCyclesGoThroughTheStoreWhole) {
  tvx::data::testing::InstallDataTestServices();
  // The store is shared by the tests through DBStorage(), so it is reset here and again at the
  // end; otherwise one test's objects could affect another's results.
  tvx::data::testing::ResetStore();
  for (const TObjectType type :
       {otReminder, otReminderData, otReminderRecord, otAppointedDate, otInterestNote, otInterestNoteData,
        otInterestNoteRecord, otVindicationDocumentData, otInvoiceCycle, otCustomerToCycleAssignment, otAccountingNote,
        otAccountingNoteData, otAccountingNoteRecord}) {
    std::unique_ptr<TBasicDataObject> object = DataObjectFactory().CreateObject(type, false);
    Dbstorage::DBStorage().InsertTree(*object);
    // Inserting must give the object an id, and the fetch below needs that id to find it, so there
    // is no point in going on without one.
    ASSERT_NE(object->Id(), 0u) << type;
    std::unique_ptr<TBasicDataObject> fetched = DataObjectFactory().CreateObject(type, false);
    // The id has to be set before Fetch, as it is what tells this new object which stored one to
    // load.
    fetched->SetId(object->Id());
    Dbstorage::DBStorage().Fetch(*fetched);
    EXPECT_EQ(fetched->ChildCount(), object->ChildCount()) << type;
  }
  tvx::data::testing::ResetStore();
}

// Adds one item, made with its parts, to every list of the tree, down to `depth` levels of lists.
void FillLists(TBasicDataObject& object, int depth) {
  // Recurses through two kinds of children. An ordinary part is entered at the same depth, and
  // only a list uses up a level. With depth 2, a list of the object gets an item, a list inside
  // that item gets one too, and a list one level further down stays empty.
  for (uint32_t c = 0; c < object.ChildCount(); ++c) {
    TBasicDataObject& child = *object.ChildAt(c);
    auto* list = dynamic_cast<TBasicObjectList*>(&child);
    if (!list) {
      // Referential children are passed over, so nothing is added to the objects behind them.
      if (!child.Referential()) FillLists(child, depth);
    } else if (depth > 0 && list->Count() == 0) {
      // AddNew may return null, in which case the list is left as it is. A list that already has
      // items is not touched, nor are its items visited.
      if (TBasicDataObject* item = list->AddNew()) FillLists(*item, depth - 1);
    }
  }
}

// The fetched tree has the stored one's shape: the same types and ids at the same places.
void ExpectSameTree(const TBasicDataObject& stored, const TBasicDataObject& fetched, const std::string& path) {
  // Children are compared by position, so the same parts in a different order count as a
  // difference.
  EXPECT_EQ(fetched.ObjectType(), stored.ObjectType()) << path;
  EXPECT_EQ(fetched.Id(), stored.Id()) << path;
  // Fatal because the loop uses the stored count to index the fetched object. It ends only this
  // call: the caller goes on with the next child, so one run can report several broken branches.
  ASSERT_EQ(fetched.ChildCount(), stored.ChildCount()) << path;
  // The path grows by the child's type number at each step: a child of type 9 under a root of type
  // 5 is reported as 5/9, which tells where in the tree a mismatch lies.
  for (uint32_t c = 0; c < stored.ChildCount(); ++c)
    ExpectSameTree(*stored.ChildAt(c), *fetched.ChildAt(c),
                   path + "/" + std::to_string(ToNumber(stored.ChildAt(c)->ObjectType())));
}

// Stored objects of every table a case names.
uint32_t StoredObjects() {
  // Adds up the objects of all types in kCases that have a container in the store. The set keeps a
  // type from being counted twice if it has more than one row, and types without a container are
  // skipped before Count is called.
  uint32_t count = 0;
  std::set<TObjectType> seen;
  for (const TFactoryCase& c : kCases)
    if (seen.insert(c.Type).second && Dbstorage::DBStorage().ContainerByType(c.Type))
      count += Dbstorage::DBStorage().Count(c.Type);
  return count;
}

// Takes each storable type through a full life: make, fill, insert, fetch, compare and delete. The
// total count before and after shows whether any part is left behind in another table.
TEST(DataObjectFactory, EveryTypeGoesThroughTheStoreAsATreeAndOut) {
  tvx::data::testing::InstallDataTestServices();
  tvx::data::testing::ResetStore();
  auto& store = Dbstorage::DBStorage();
  for (const TFactoryCase& c : kCases) {
    // The sales register is never stored, nor is a bare inventory document.
    if (!store.ContainerByType(c.Type) || c.Type == otInventoryDocument) continue;
    SCOPED_TRACE(c.Type);
    // Taken anew for each type, so a leftover from one type is reported there and does not make
    // the later ones fail as well.
    const uint32_t before = StoredObjects();
    std::unique_ptr<TBasicDataObject> object = DataObjectFactory().CreateObject(c.Type, false);
    // The lists are filled before the insert; with empty lists the test would say nothing about
    // storing and deleting their items.
    FillLists(*object, 2);
    store.InsertTree(*object);
    ASSERT_NE(object->Id(), 0u) << ToNumber(c.Type);
    // Only asks for growth, because the number of objects stored with an owner differs from class
    // to class.
    EXPECT_GT(StoredObjects(), before) << ToNumber(c.Type);
    {
      // The inner block destroys the fetched copy before the delete below, so only the object that
      // was inserted is still in memory by then.
      std::unique_ptr<TBasicDataObject> fetched = DataObjectFactory().CreateObject(c.Type, false);
      fetched->SetId(object->Id());
      store.Fetch(*fetched);
      ExpectSameTree(*object, *fetched, std::to_string(ToNumber(c.Type)));
    }
    // Only the root is named here, so the store itself has to find and remove the parts; the count
    // in the next check covers them too.
    store.Delete(c.Type, object->Id());
    EXPECT_EQ(StoredObjects(), before) << ToNumber(c.Type) << ": every part goes with its owner";
  }
  tvx::data::testing::ResetStore();
}

// Compares the factory with kCases over the whole 16-bit range of type ids, so a case without a
// row fails just as a row without a case does.
TEST(DataObjectFactory, MakesTheTypesOfTheModelAndNoOther) {
  std::set<TObjectType> made;
  for (const TFactoryCase& c : kCases) made.insert(c.Type);
  // A set, so a repeated row would not raise the number. It has to change together with the
  // factory's table whenever a class is added or removed.
  EXPECT_EQ(made.size(), 75u);
  // The counter is wider than the ids it goes through: a 16-bit one would wrap from 65535 to 0 and
  // the loop would not end.
  for (uint32_t type = 0; type <= 0xFFFF; ++type) {
    const bool expected = made.count(ObjectTypeOf(type)) != 0;
    EXPECT_EQ(DataObjectFactory().CreateObject(ObjectTypeOf(type), false) != nullptr, expected) << type;
    EXPECT_EQ(DataObjectFactory().CreateObject(ObjectTypeOf(type), true) != nullptr, expected) << type;
  }
}

TEST(DataObjectFactory, GivesNullForTypesThatNameNoClass) {
  // Written out instead of derived from kCases. If one of these ids were given both a case and a
  // row by mistake, the sweep above would still pass, but this test would fail. The list includes
  // both ends of the 16-bit range.
  for (const uint16_t type : {0, 1, 10, 12, 13, 14, 15, 21, 23, 26, 41, 68, 88, 89, 97, 200, 65535}) {
    EXPECT_EQ(DataObjectFactory().CreateObject(ObjectTypeOf(type), false), nullptr) << type;
    EXPECT_EQ(DataObjectFactory().CreateObject(ObjectTypeOf(type), true), nullptr) << type;
  }
}

// Goes through CreateDataObject and not the factory itself, so it tests the registration. The
// services must be installed first, since this test registers no factory of its own.
TEST(DataObjectFactory, IsTheRegistrysDefault) {
  tvx::data::testing::InstallDataTestServices();
  std::unique_ptr<TBasicDataObject> customer = CreateDataObject(otCustomer, /*withoutParts=*/false);
  // Fatal, as the unchecked cast on the next line is valid only for a TCustomer.
  ASSERT_NE(dynamic_cast<TCustomer*>(customer.get()), nullptr);
  // Finding the list present shows that the request for a full object also reaches the factory by
  // this route.
  EXPECT_NE(static_cast<TCustomer&>(*customer).ActualRecipients(), nullptr);
  // Repeated calls must give the same object, because the registry keeps its address.
  EXPECT_EQ(&DataObjectFactory(), &DataObjectFactory());
  EXPECT_FALSE(PublicListSource());
}

} // namespace
} // namespace Qmdataspace
