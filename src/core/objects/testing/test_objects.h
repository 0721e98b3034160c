// Small data classes for tests: an invoice-like parent with a data part and a list of lines, and
// a factory that makes them.
#pragma once

#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"

#include <libxml/tree.h>

#include <memory>

namespace tvx::objects::testing {

inline constexpr TObjectType kInvoiceType = ObjectTypeOf(201), kInvoiceDataType = ObjectTypeOf(202),
                             kLineListType = ObjectTypeOf(203), kLineType = ObjectTypeOf(204);

// The property ids (high in the id range so that they meet no business class).
enum : uint16_t {
  kNumberId = 4001,
  kDataLinkId = 4002,
  kTotalId = 4003,
  kRemarksId = 4004,
  kIssueDateId = 4011,
  kPaidId = 4012,
  kRateId = 4013,
  kKindId = 4014,
  kCreatedId = 4015,
  kHourId = 4016,
  kCountId = 4017,
  kNoteId = 4018, // introduced by a later storage format
  kFlagId = 4019, // after the later one, to show the stream stays aligned
  kLineNameId = 4021,
  kLineQuantityId = 4022,
  kLinePriceId = 4023,
};

// The storage tag that introduced kNoteId.
inline constexpr const char* kNoteSince = "QM260XAR13";

// A document's data part: one property of every fixed kind and a newer short text.
class TTestInvoiceData : public TBasicDataObject {
public:
  explicit TTestInvoiceData(TBasicDataObject* parent = nullptr, uint16_t linkId = 0)
      : TBasicDataObject(kInvoiceDataType, parent, linkId) {}
  TDateProperty IssueDate{this, 0.0, kIssueDateId};
  TBooleanProperty Paid{this, false, kPaidId};
  TDoubleProperty Rate{this, 0.23, kRateId};
  TByteProperty Kind{this, 1, kKindId};
  TDateTimeProperty Created{this, 0.0, kCreatedId};
  TTimeProperty Hour{this, 0.0, kHourId};
  TIntegerProperty Count{this, -1, kCountId};
  TVarcharProperty Note{this, "default note", kNoteId, kNoteSince, "VH120XAR16"};
  TBooleanProperty Flag{this, true, kFlagId, "QM190XAR10"};
};

class TTestLine : public TBasicDataObject {
public:
  TTestLine() : TBasicDataObject(kLineType) {}
  TVarcharProperty Name{this, "", kLineNameId};
  TDoubleProperty Quantity{this, 1.0, kLineQuantityId};
  TCurrencyProperty Price{this, Currency(), kLinePriceId};
};

// A container of lines; on reading object XML it makes as many lines as the record holds.
class TTestLineList : public TBasicDataObject {
public:
  TTestLineList() : TBasicDataObject(kLineListType) {}
  TTestLine* AddLine() {
    auto* line = new TTestLine();
    line->SetParent(this);
    return line;
  }
  void ReadXML(_xmlNode* record, bool storedOnly, bool inPlace) override {
    uint32_t nested = 0;
    for (xmlNode* node = record ? record->children : nullptr; node; node = node->next)
      if (node->type == XML_ELEMENT_NODE && std::string_view(reinterpret_cast<const char*>(node->name)) == "record")
        ++nested;
    while (ChildCount() < nested) AddLine();
    TBasicDataObject::ReadXML(record, storedOnly, inPlace);
  }
};

class TTestInvoice : public TBasicDataObject {
public:
  explicit TTestInvoice(bool withoutParts = false) : TBasicDataObject(kInvoiceType) {
    if (withoutParts) return;
    Data = new TTestInvoiceData(this, kDataLinkId);
    Lines = new TTestLineList();
    Lines->SetParent(this);
  }
  TVarcharProperty Number{this, "", kNumberId};
  TUnsignedIntegerProperty DataLink{this, 0, kDataLinkId};
  TCurrencyProperty Total{this, Currency(), kTotalId};
  TTextProperty Remarks{this, "", kRemarksId};
  TTestInvoiceData* Data = nullptr;
  TTestLineList* Lines = nullptr;
};

class TTestFactory : public TDataObjectFactory {
public:
  std::unique_ptr<TBasicDataObject> CreateObject(TObjectType objectType, bool withoutParts) override {
    ++Calls;
    // The test types lie outside the program's enumeration, so they are told apart by comparison.
    if (objectType == kInvoiceType) return std::make_unique<TTestInvoice>(withoutParts);
    if (objectType == kInvoiceDataType) return std::make_unique<TTestInvoiceData>();
    if (objectType == kLineListType) return std::make_unique<TTestLineList>();
    if (objectType == kLineType) return std::make_unique<TTestLine>();
    return nullptr;
  }
  int Calls = 0;
};

// Registers one test factory for the whole test program (the registry keeps the first one).
inline TTestFactory& RegisterTestFactory() {
  static TTestFactory factory;
  RegisterDataObjectFactory(&factory);
  return factory;
}

} // namespace tvx::objects::testing
