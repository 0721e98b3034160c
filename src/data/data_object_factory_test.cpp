// Tests of the business factory: the class of each type id, with and without parts, and null
// for the ids that name no class.
#include "data/data_object_factory.h"

#include "data/accounting_note.h"
#include "data/crt_invoice.h"
#include "data/currency.h"
#include "data/customer.h"
#include "data/directory_items.h"
#include "data/interest_note.h"
#include "data/interest_rates.h"
#include "data/invoice_cycle.h"
#include "data/product.h"
#include "data/product_quantity.h"
#include "data/payment_documents.h"
#include "data/regular_invoice.h"
#include "data/reminder.h"
#include "data/rr_invoice.h"
#include "data/testing/data_test_services.h"
#include "objects/data_object.h"
#include "storage/db_storage.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace Qmdataspace {
namespace {

// Holds the data factory to a table that pairs each type id with its exact class and, where the
// class has parts, with a way to reach one of them. The first test makes every row twice, full and
// as a shell, and compares class, type id, parent, id and parts with the row. The others send full
// objects through the store and back, try ids that must give null, and make an object through the
// registry. The store test installs its services and empties the store before use, and empties it
// again at the end.
struct TFactoryCase {
  // Used both ways: it is passed to the factory, and the made object must report the same number.
  uint16_t Type;
  // A reference, because type_info can't be copied; what typeid refers to lives until the program
  // ends.
  const std::type_info& Class;
  // The part a full object owns (null for a class without parts); a shell owns none.
  const void* (*Part)(const TBasicDataObject&);
};

// The lambdas capture nothing, so they convert to the plain function pointer in Part. Each one
// casts without a check to the class of its own row, so it may be called only on an object made
// for that row's type. A new class needs a row here to be covered; a null in the last column says
// that even a full object has no children.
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
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TCustomerToCycleAssignment&>(o).Customer(); }},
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
};

TEST(DataObjectFactory, MakesEachClassByItsTypeWithAndWithoutParts) {
  for (const TFactoryCase& c : kCases) {
    // The flag is handed on as the factory's second argument: false asks for a full object, true
    // for one without parts.
    for (const bool shell : {false, true}) {
      std::unique_ptr<TBasicDataObject> object = DataObjectFactory().CreateObject(c.Type, shell);
      // Fatal, because the checks below use the object.
      ASSERT_NE(object, nullptr) << c.Type;
      // The object is dereferenced so that typeid gives its real class. The match is exact: a
      // class derived from the expected one would fail, which a dynamic_cast would let pass.
      EXPECT_EQ(typeid(*object), c.Class) << c.Type;
      EXPECT_EQ(object->ObjectType(), c.Type);
      EXPECT_EQ(object->Parent(), nullptr);
      // Id 0 marks an object that has not been stored; the store test below expects another number
      // after the insert.
      EXPECT_EQ(object->Id(), 0u);
      // For otCustomer this is true when full and false as a shell; for otProduct, which has no
      // part in the table, it is false both times.
      const bool ownsParts = !shell && c.Part;
      // Only tells some children from none; how many there are is not fixed here.
      EXPECT_EQ(object->ChildCount() != 0, ownsParts) << c.Type << (shell ? " shell" : " full");
      if (c.Part) {
        // In a shell the accessor must give null, so code that receives a shell has to test for it
        // before using the part.
        EXPECT_EQ(c.Part(*object) != nullptr, ownsParts) << c.Type;
      }
    }
  }
}

TEST(DataObjectFactory, NotesRemindersAndCyclesGoThroughTheStoreWhole) {
  // Done before the first use of the store, which the test reaches through DBStorage().
  datatest::InstallDataTestServices();
  datatest::ResetStore();
  // Lists the parts' types beside the documents that hold them, so each is also stored and fetched
  // on its own, without a parent.
  for (const uint16_t type : {otReminder, otReminderData, otReminderRecord, otAppointedDate, otInterestNote,
                              otInterestNoteData, otInterestNoteRecord, otVindicationDocumentData, otInvoiceCycle,
                              otCustomerToCycleAssignment, otAccountingNote, otAccountingNoteData,
                              otAccountingNoteRecord}) {
    std::unique_ptr<TBasicDataObject> object = DataObjectFactory().CreateObject(type, false);
    // Stores the object together with its parts; the object has its id only after this call.
    Dbstorage::DBStorage().InsertTree(*object);
    // Fatal, since the fetch below looks the object up by this id.
    ASSERT_NE(object->Id(), 0u) << type;
    // A second, separate object, so what is compared has come through the store and is not left
    // over in the first one.
    std::unique_ptr<TBasicDataObject> fetched = DataObjectFactory().CreateObject(type, false);
    // The id has to be set before the fetch, as nothing else tells the store which object is
    // wanted.
    fetched->SetId(object->Id());
    Dbstorage::DBStorage().Fetch(*fetched);
    // The fetched object already owned its parts when it was made, so the fetch must fill those
    // and not add a second set beside them. A record without parts compares 0 with 0.
    EXPECT_EQ(fetched->ChildCount(), object->ChildCount()) << type;
  }
  // Leaves no stored objects behind for tests that run later in the same program.
  datatest::ResetStore();
}

TEST(DataObjectFactory, GivesNullForTypesThatNameNoClass) {
  // Takes in 0, numbers lying between used ids, and 65535, the largest value a uint16_t can hold.
  // An id that is given a class later has to leave this list and get a row in the table.
  for (const uint16_t type : {0, 1, 10, 12, 13, 14, 15, 21, 23, 26, 41, 68, 88, 89, 97, 200, 65535}) {
    EXPECT_EQ(DataObjectFactory().CreateObject(type, false), nullptr) << type;
    // Asking for a shell must not change the answer: an unknown id gives null here too, not an
    // empty object.
    EXPECT_EQ(DataObjectFactory().CreateObject(type, true), nullptr) << type;
  }
}

TEST(DataObjectFactory, IsTheRegistrysDefault) {
  datatest::InstallDataTestServices();
  // Goes through the registry's function instead of calling the factory, so it shows which factory
  // the registry uses once the services are installed.
  std::unique_ptr<TBasicDataObject> customer = CreateDataObject(otCustomer, /*withoutParts=*/false);
  // The cast gives null for any other class, and the fatal check guards the unchecked cast on the
  // next line.
  ASSERT_NE(dynamic_cast<TCustomer*>(customer.get()), nullptr);
  // Shows that withoutParts=false reaches the factory unchanged, since a shell would give null
  // here.
  EXPECT_NE(static_cast<TCustomer&>(*customer).ActualRecipients(), nullptr);
  // Both calls must return the same object, so callers share one factory and may keep a reference
  // to it.
  EXPECT_EQ(&DataObjectFactory(), &DataObjectFactory());
  EXPECT_FALSE(PublicListSource());
}

} // namespace
} // namespace Qmdataspace
