// A plain stock-managed line and its list for the tests of the stock bookkeeping, a factory that
// makes the line for its object type and leaves every other type to the business factory, and a
// document whose invoice part owns such a list.
#pragma once

#include "core/data/basic_invoice.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/stock_managing_record.h"
#include "core/data/testing/test_invoice.h"
#include "core/objects/data_object_factory.h"

#include <memory>
#include <string>

namespace tvx::data::testing {

class TTestStockLine : public Qmdataspace::TStockManagingRecordBase {
public:
  explicit TTestStockLine(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false)
      : TStockManagingRecordBase(otGoodsReceivedNoteSimpleRecord, owner, linkId) {
    if (shell) return;
    FProduct = new Qmdataspace::TProduct(this, GRNSIMPLERECORD_PRODUCT);
    FQuantity = new Qmdataspace::TProductQuantity(this, GRNSIMPLERECORD_QUANTITY);
  }

  TUnsignedIntegerProperty ProductLink{this, 0, GRNSIMPLERECORD_PRODUCT};
  TUnsignedIntegerProperty QuantityLink{this, 0, GRNSIMPLERECORD_QUANTITY};
  TUnsignedIntegerProperty DataLink{this, 0, GRNSIMPLERECORD_DATA};
};

class TTestStockLines : public Qmdataspace::TStockManagingRecordsListBase {
public:
  explicit TTestStockLines(TBasicDataObject* owner = nullptr)
      : TStockManagingRecordsListBase(otGoodsReceivedNoteSimpleRecord, owner, owner ? GRNSIMPLERECORD_DATA : 0) {}

  // A new line of the product name and quantity.
  TTestStockLine* AddLine(const std::string& name, double quantity) {
    auto* line = static_cast<TTestStockLine*>(AddNew());
    line->Product()->Name.SetAsText(name);
    line->SetQuantity(quantity);
    return line;
  }
  TTestStockLine* Line(uint32_t index) const { return static_cast<TTestStockLine*>(ItemAt(index)); }
};

// The business factory with the test line in place of the goods received note's line.
class TStockTestFactory : public TDataObjectFactory {
public:
  std::unique_ptr<TBasicDataObject> CreateObject(TObjectType objectType, bool withoutParts) override {
    if (objectType == otGoodsReceivedNoteSimpleRecord)
      return std::make_unique<TTestStockLine>(nullptr, 0, withoutParts);
    return Qmdataspace::DataObjectFactory().CreateObject(objectType, withoutParts);
  }
  std::unique_ptr<TBasicDataObject> CreateDictionaryObject(TObjectType objectType, bool withoutParts) override {
    return Qmdataspace::DataObjectFactory().CreateDictionaryObject(objectType, withoutParts);
  }

  // Makes this factory the default one; Restore puts the business factory back.
  static void Install() {
    static TStockTestFactory factory;
    ResetDataObjectFactories();
    RegisterDataObjectFactory(&factory);
  }
  static void Restore() {
    ResetDataObjectFactories();
    RegisterDataObjectFactory(&Qmdataspace::DataObjectFactory());
  }
};

// An invoice-like document whose invoice part owns the test lines: line, list, part, document.
class TStockTestDocument : public TTestInvoice {
public:
  TStockTestDocument(Qmdataspace::TDocumentKind kind, const std::string& serialNo) {
    Data()->DocumentType.SetValue(ToNumber(kind));
    Data()->SerialNo.SetAsText(serialNo);
    Lines = new TTestStockLines(InvoiceData());
  }
  TTestStockLines* Lines;
};

} // namespace tvx::data::testing
