// Small data classes standing in for the business classes in the store's tests: customers with
// their directory, a document with a data part and a list of lines, currencies, interest rates.
#pragma once

#include "objects/data_object.h"
#include "objects/data_object_factory.h"
#include "storage/object_list_access.h"

#include <memory>
#include <vector>

namespace storagetest {

class TCustomer : public TBasicDataObject {
public:
  TCustomer() : TBasicDataObject(16) {}
  bool IsDuplicateOf(const TBasicDataObject& other) const override;
  TVarcharProperty Name{this, "", 422};
  TVarcharProperty Address{this, "", 423, "QM200XAR12"}; // introduced by a later storage format
  TUnsignedIntegerProperty Discount{this, 0, 437};
};

class TCustomersDirItem : public TBasicDataObject {
public:
  TCustomersDirItem() : TBasicDataObject(18) {}
  TUnsignedIntegerProperty CustomerId{this, 0, 3901};
};

// A document's data part (table 20).
class TDocumentData : public TBasicDataObject {
public:
  explicit TDocumentData(TBasicDataObject* parent = nullptr, uint16_t link = 0) : TBasicDataObject(20, parent, link) {}
  TVarcharProperty SerialNo{this, "", 1793};
  TDateProperty IssueDate{this, 0, 1795};
};

// A line (table 27) linked to its document by 212.
class TLine : public TBasicDataObject {
public:
  TLine() : TBasicDataObject(27) {}
  TUnsignedIntegerProperty Parent{this, 0, 212};
  TVarcharProperty Product{this, "", 213};
  TDoubleProperty Quantity{this, 0, 214};
  TCurrencyProperty Net{this, Currency(), 215};
};

// A child list of lines; the store reaches it through TListAccess.
class TLineList : public TBasicDataObject {
public:
  TLineList(TBasicDataObject* owner, uint16_t link) : TBasicDataObject(27, owner, link) {}
  bool IsObjectList() const override { return true; }
  TLine* AddNew();
  std::vector<TBasicDataObject*> Items;
};

// A document (table 28) with its data part (link 1832) and lines.
class TDocument : public TBasicDataObject {
public:
  explicit TDocument(bool withParts = true);
  // Documents of the same non-zero total count as duplicates.
  bool IsDuplicateOf(const TBasicDataObject& other) const override;
  TUnsignedIntegerProperty DataLink{this, 0, 1832};
  TCurrencyProperty Total{this, Currency(), 1873};
  TDocumentData* Data = nullptr;
  TLineList* Lines = nullptr;
};

class TCurrency : public TBasicDataObject {
public:
  TCurrency() : TBasicDataObject(31) {}
  TVarcharProperty NamePl{this, "", 322}, NamePl24{this, "", 323}, NamePl59{this, "", 324}, NameEn{this, "", 325},
      Iso{this, "", 326}, Sign{this, "", 327}, Table{this, "", 328};
  TUnsignedIntegerProperty Denominator{this, 1, 329};
  TDoubleProperty Rate{this, 1, 330};
  TDateProperty RateDate{this, 0, 331};
};

class TInterestRate : public TBasicDataObject {
public:
  TInterestRate() : TBasicDataObject(90) {}
  TDateProperty Start{this, 0, 2052};
  TDoubleProperty Rate{this, 0, 2053};
};

class TFactory : public TDataObjectFactory {
public:
  std::unique_ptr<TBasicDataObject> CreateObject(uint16_t objectType, bool withoutParts) override;
};

class TListAccess : public Dbstorage::TObjectListAccess {
public:
  uint32_t OwnerTypeColumn(const TBasicDataObject&) const override { return 0; }
  uint32_t Count(const TBasicDataObject& list) const override;
  TBasicDataObject* ItemAt(const TBasicDataObject& list, uint32_t index) const override;
  TBasicDataObject* AddNew(TBasicDataObject& list) const override;
  void Clear(TBasicDataObject& list) const override;
};

// Registers the factory and the list access (once per process).
void InstallTestClasses();

} // namespace storagetest
