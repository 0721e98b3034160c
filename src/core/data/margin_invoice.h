// The VAT margin invoice (document kind 9): gross-only lines under a margin procedure, its data
// part, lines and list.
#pragma once

#include "core/data/gross_only_records.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"

#include <cstdint>

namespace Qmdataspace {

class TMarginInvoice;

// MARGININVOICEDATA_PROCEDURE values.
enum TMarginProcedure : uint32_t {
  mprMargin = 0, // the form used until 31-12-2012
  mprTravelAgencies = 1,
  mprUsedGoods = 2,
  mprWorksOfArt = 3,
  mprCollectorsItems = 4,
};

class TMarginInvoiceRecord : public TGrossOnlyRecordBase {
public:
  // Without `shell` the line owns its product copy and its quantity.
  explicit TMarginInvoiceRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TMarginInvoiceRecord() override;

  // The margin invoice whose list holds the line, or null.
  virtual TMarginInvoice* Invoice() const;

  TUnsignedIntegerProperty InvoiceData{this, 0, MARGININVOICERECORD_DATA};
  TUnsignedIntegerProperty ProductLink{this, 0, MARGININVOICERECORD_PRODUCT};
  TUnsignedIntegerProperty QuantityLink{this, 0, MARGININVOICERECORD_QUANTITYE};
};

// The lines of one margin invoice, filled by select 41.
class TMarginInvoiceRecordsList : public TGrossOnlyRecordsListBase {
public:
  static constexpr uint32_t kSelectId = ToNumber(siMarginInvoiceLines);

  TMarginInvoiceRecordsList(TBasicDataObject* owner, uint16_t linkId = MARGININVOICERECORD_DATA);
  ~TMarginInvoiceRecordsList() override;

  // The list's parent's parent when it is a margin invoice, else null.
  virtual TMarginInvoice* Invoice() const;
  // The gross amounts of the lines whose VAT rate is exactly 0 (not exempt, -1); 0 when it or the
  // sum of all lines (HeldGrossValue) is not held.
  virtual Currency NilRateValue() const;
};

class TMarginInvoiceData : public TBasicDataObject {
public:
  // Without `shell` the part owns its lines list.
  explicit TMarginInvoiceData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TMarginInvoiceData() override;

  // Null for a shell part.
  TMarginInvoiceRecordsList* Records() const { return FRecords; }

  TBooleanProperty ShowNilRateAmount{this, false, MARGININVOICEDATA_SHOW_NIL_RATE_AMOUNT};
  TUnsignedIntegerProperty Procedure{this, mprMargin, MARGININVOICEDATA_PROCEDURE, "QM240XAR12"};

private:
  TMarginInvoiceRecordsList* FRecords = nullptr;
};

// Document kind 9 only: any other kind set in its header leaves 9.
class TMarginInvoice : public TGrossOnlyDocument {
public:
  // Without `shell` the invoice owns its data part with the lines list.
  explicit TMarginInvoice(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TMarginInvoice() override;

  // Null without a data part.
  TMarginInvoiceRecordsList* RecordsList() const;
  TMarginInvoiceData* MarginData() const { return FMarginData; }

  TUnsignedIntegerProperty MarginDataLink{this, 0, MARGININVOICE_DATA};

private:
  TMarginInvoiceData* FMarginData = nullptr;
};

} // namespace Qmdataspace
