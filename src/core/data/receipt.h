// The receipt (document kind 7): a sale document without VAT, its data part, lines and list.
#pragma once

#include "core/data/gross_only_records.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"

#include <cstdint>

namespace Qmdataspace {

class TReceipt;

class TReceiptRecord : public TGrossOnlyRecordBase {
public:
  // Without `shell` the line owns its product copy and its quantity.
  explicit TReceiptRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TReceiptRecord() override;

  // The receipt whose list holds the line, or null.
  virtual TReceipt* Receipt() const;

  TUnsignedIntegerProperty ReceiptData{this, 0, RECEIPTRECORD_DATA};
  TUnsignedIntegerProperty ProductLink{this, 0, RECEIPTRECORD_PRODUCT};
  TUnsignedIntegerProperty QuantityLink{this, 0, RECEIPTRECORD_QUANTITY};
};

// The lines of one receipt, filled by select 37.
class TReceiptRecordsList : public TGrossOnlyRecordsListBase {
public:
  static constexpr uint32_t kSelectId = ToNumber(siReceiptLines);

  TReceiptRecordsList(TBasicDataObject* owner, uint16_t linkId = RECEIPTRECORD_DATA);
  ~TReceiptRecordsList() override;

  // The list's parent's parent when it is a receipt, else null.
  virtual TReceipt* Receipt() const;
};

// The part that holds a receipt's lines; no properties of its own.
class TReceiptData : public TBasicDataObject {
public:
  // Without `shell` the part owns its lines list.
  explicit TReceiptData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TReceiptData() override;

  // Null for a shell part.
  TReceiptRecordsList* Records() const { return FRecords; }

private:
  TReceiptRecordsList* FRecords = nullptr;
};

// Document kind 7 only: any other kind set in its header leaves 7.
class TReceipt : public TGrossOnlyDocument {
public:
  // Without `shell` the receipt owns its data part with the lines list.
  explicit TReceipt(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TReceipt() override;

  // Null without a data part.
  TReceiptRecordsList* RecordsList() const;
  TReceiptData* ReceiptData() const { return FReceiptData; }

  TUnsignedIntegerProperty ReceiptDataLink{this, 0, RECEIPT_DATA};

private:
  TReceiptData* FReceiptData = nullptr;
};

} // namespace Qmdataspace
