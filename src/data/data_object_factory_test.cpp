// Tests of the business factory: the class of each type id, with and without parts, and null
// for the ids that name no class.
#include "data/data_object_factory.h"

#include "data/crt_invoice.h"
#include "data/currency.h"
#include "data/customer.h"
#include "data/directory_items.h"
#include "data/goods_notes.h"
#include "data/product.h"
#include "data/product_quantity.h"
#include "data/payment_documents.h"
#include "data/regular_invoice.h"
#include "data/rr_invoice.h"
#include "data/testing/data_test_services.h"
#include "objects/data_object.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace Qmdataspace {
namespace {

struct TFactoryCase {
  uint16_t Type;
  const std::type_info& Class;
  // The part a full object owns (null for a class without parts); a shell owns none.
  const void* (*Part)(const TBasicDataObject&);
};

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
    {otInventoryDocumentData, typeid(TInventoryDocumentData), nullptr},
    {otGoodsDispatchedNoteRecord, typeid(TGoodsDispatchedNoteRecord),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TGoodsDispatchedNoteRecord&>(o).Product(); }},
    {otGoodsDispatchedNoteData, typeid(TGoodsDispatchedNoteData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TGoodsDispatchedNoteData&>(o).Records(); }},
    {otGoodsDispatchedNote, typeid(TGoodsDispatchedNote),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TGoodsDispatchedNote&>(o).Records(); }},
    {otGoodsReceivedNoteSimpleRecord, typeid(TGoodsReceivedNoteSimpleRecord),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TGoodsReceivedNoteSimpleRecord&>(o).Product(); }},
    {otGoodsReceivedNoteData, typeid(TGoodsReceivedNoteData),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TGoodsReceivedNoteData&>(o).Records(); }},
    {otGoodsReceivedNote, typeid(TGoodsReceivedNote),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TGoodsReceivedNote&>(o).Records(); }},
    {otActualIssuer, typeid(TActualIssuer),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TActualIssuer&>(o).Customer(); }},
    {otActualRecipient, typeid(TActualRecipient),
     [](const TBasicDataObject& o) -> const void* { return static_cast<const TActualRecipient&>(o).Customer(); }},
};

TEST(DataObjectFactory, MakesEachClassByItsTypeWithAndWithoutParts) {
  for (const TFactoryCase& c : kCases) {
    for (const bool shell : {false, true}) {
      std::unique_ptr<TBasicDataObject> object = DataObjectFactory().CreateObject(c.Type, shell);
      ASSERT_NE(object, nullptr) << c.Type;
      EXPECT_EQ(typeid(*object), c.Class) << c.Type;
      EXPECT_EQ(object->ObjectType(), c.Type);
      EXPECT_EQ(object->Parent(), nullptr);
      EXPECT_EQ(object->Id(), 0u);
      const bool ownsParts = !shell && c.Part;
      EXPECT_EQ(object->ChildCount() != 0, ownsParts) << c.Type << (shell ? " shell" : " full");
      if (c.Part) {
        EXPECT_EQ(c.Part(*object) != nullptr, ownsParts) << c.Type;
      }
    }
  }
}

TEST(DataObjectFactory, GivesNullForTypesThatNameNoClass) {
  for (const uint16_t type : {0, 1, 10, 12, 13, 14, 15, 21, 23, 26, 41, 68, 88, 89, 97, 200, 65535}) {
    EXPECT_EQ(DataObjectFactory().CreateObject(type, false), nullptr) << type;
    EXPECT_EQ(DataObjectFactory().CreateObject(type, true), nullptr) << type;
  }
}

TEST(DataObjectFactory, IsTheRegistrysDefault) {
  datatest::InstallDataTestServices();
  std::unique_ptr<TBasicDataObject> customer = CreateDataObject(otCustomer, /*withoutParts=*/false);
  ASSERT_NE(dynamic_cast<TCustomer*>(customer.get()), nullptr);
  EXPECT_NE(static_cast<TCustomer&>(*customer).ActualRecipients(), nullptr);
  EXPECT_EQ(&DataObjectFactory(), &DataObjectFactory());
  EXPECT_FALSE(PublicListSource());
}

} // namespace
} // namespace Qmdataspace
