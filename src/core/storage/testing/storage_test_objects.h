// Small data classes standing in for the business classes in the store's tests: customers with
// their directory, a document with a data part and a list of lines, currencies, interest rates.
#pragma once

#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_list.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"

#include <memory>

namespace tvx::storage::testing {

// Ids of the test classes that no business class has.
enum : uint16_t {
  kDirItemCustomerId = 3901, // the directory item's customer id
  kChildIdColumn = 2001,     // the result column of the child lookups in the tests
};

class TCustomer : public TBasicDataObject {
public:
  TCustomer() : TBasicDataObject(otCustomer) {}
  bool IsDuplicateOf(const TBasicDataObject& other) const override;
  TVarcharProperty Name{this, "", CUSTOMER_NAME};
  TVarcharProperty Address{this, "", CUSTOMER_ADDRESS, "QM200XAR12"}; // introduced by a later storage format
  TUnsignedIntegerProperty Discount{this, 0, CUSTOMER_DISCOUNT};
};

class TCustomersDirItem : public TBasicDataObject {
public:
  TCustomersDirItem() : TBasicDataObject(otCustomersDirItem) {}
  TUnsignedIntegerProperty CustomerId{this, 0, kDirItemCustomerId};
};

// A document's data part.
class TDocumentData : public TBasicDataObject {
public:
  explicit TDocumentData(TBasicDataObject* parent = nullptr, uint16_t link = 0)
      : TBasicDataObject(otBasicDocumentData, parent, link) {}
  TVarcharProperty SerialNo{this, "", BASICDOCUMENTDATA_SERIAL_NO};
  TDateProperty IssueDate{this, 0, BASICDOCUMENTDATA_DATE_OF_ISSUE};
};

// A line linked to its document by REGINVOICERECORD_INVOICE_DATA.
class TLine : public TBasicDataObject {
public:
  TLine() : TBasicDataObject(otRegInvoiceRecord) {}
  TUnsignedIntegerProperty Parent{this, 0, REGINVOICERECORD_INVOICE_DATA};
  TVarcharProperty Product{this, "", REGINVOICERECORD_PRODUCT};
  TDoubleProperty Quantity{this, 0, REGINVOICERECORD_QUANTITY};
  TCurrencyProperty Net{this, Currency(), REGINVOICERECORD_NET_AMOUNT};
};

// A document's list of lines.
class TLineList : public TBasicObjectList {
public:
  explicit TLineList(TBasicDataObject* owner)
      : TBasicObjectList(otRegInvoiceRecord, owner, REGINVOICERECORD_INVOICE_DATA) {}
  TLine* AddLine() { return static_cast<TLine*>(AddNew()); }
  TLine* Line(uint32_t index) const { return static_cast<TLine*>(ItemAt(index)); }
};

// A payment of a document part of any type: the list link is the part's id, the owner-type
// column its object type.
class TPayment : public TBasicDataObject {
public:
  TPayment() : TBasicDataObject(otPayment) {}
  TUnsignedIntegerProperty DocumentId{this, 0, PAYMENT_DOCUMENT_ID};
  TUnsignedIntegerProperty DocumentType{this, ToNumber(otBasicInvoiceData), PAYMENT_DOCUMENT_TYPE};
  TCurrencyProperty Amount{this, Currency(), PAYMENT_AMOUNT};
};

class TPaymentList : public TBasicObjectList {
public:
  explicit TPaymentList(TBasicDataObject* owner)
      : TBasicObjectList(otPayment, owner, PAYMENT_DOCUMENT_ID, PAYMENT_DOCUMENT_TYPE) {}
  TPayment* AddPayment() { return static_cast<TPayment*>(AddNew()); }
  TPayment* Payment(uint32_t index) const { return static_cast<TPayment*>(ItemAt(index)); }
};

// A document part that is paid in parts (made for otBasicInvoiceData and otInterestNoteData).
class TPaidPart : public TBasicDataObject {
public:
  explicit TPaidPart(TObjectType type, bool withParts = true);
  TPaymentList* Payments = nullptr;
};

// A document with its data part (link BASICDOCUMENT_DATA) and lines.
class TDocument : public TBasicDataObject {
public:
  explicit TDocument(bool withParts = true);
  // Documents of the same non-zero total count as duplicates.
  bool IsDuplicateOf(const TBasicDataObject& other) const override;
  TUnsignedIntegerProperty DataLink{this, 0, BASICDOCUMENT_DATA};
  TCurrencyProperty Total{this, Currency(), BASICINVOICE_NET_VALUE};
  TDocumentData* Data = nullptr;
  TLineList* Lines = nullptr;
};

class TCurrency : public TBasicDataObject {
public:
  TCurrency() : TBasicDataObject(otCurrency) {}
  TVarcharProperty NamePl{this, "", CURRENCY_NAME_PL}, NamePl24{this, "", CURRENCY_NAME_PL_PLURAL_24},
      NamePl59{this, "", CURRENCY_NAME_PL_PLURAL_59}, NameEn{this, "", CURRENCY_NAME_EN}, Iso{this, "", CURRENCY_ISO},
      Sign{this, "", CURRENCY_SIGN}, Table{this, "", CURRENCY_NBP_TABLE};
  TUnsignedIntegerProperty Denominator{this, 1, CURRENCY_DENOMINATOR};
  TDoubleProperty Rate{this, 1, CURRENCY_CURRENT_RATE};
  TDateProperty RateDate{this, 0, CURRENCY_RATE_DATE};
};

class TInterestRate : public TBasicDataObject {
public:
  TInterestRate() : TBasicDataObject(otInterestRate) {}
  TDateProperty Start{this, 0, INTERESTRATE_START_DATE};
  TDoubleProperty Rate{this, 0, INTERESTRATE_RATE};
};

class TFactory : public TDataObjectFactory {
public:
  std::unique_ptr<TBasicDataObject> CreateObject(TObjectType objectType, bool withoutParts) override;
};

// Registers the factory (once per process).
void InstallTestClasses();

} // namespace tvx::storage::testing
