// The VAT RR invoice (purchase of agricultural products): its lines TRRInvoiceRecord and their
// list, the data part TRRInvoiceData with the fund settings, and TRRInvoice with the payment
// direction turned round when the purchaser prints it and the fund contribution deducted.
#pragma once

#include "core/data/reg_invoice_record.h"
#include "core/data/regular_invoice.h"
#include "core/data/regular_invoice_records_list.h"
#include "core/objects/select_ids.h"

#include <cstdint>

namespace Qmdataspace {

class TRRInvoice;

// RRINVOICEDATA_FUND_COMPENSATION_METHOD values.
enum TFundCompensationMethod : uint32_t {
  fcmPerUnit = 1,
  fcmNetPercent = 2,
};

class TRRInvoiceRecord : public TRegInvoiceRecordBase {
public:
  // Without `shell` the line owns its product copy and its quantity.
  explicit TRRInvoiceRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TRRInvoiceRecord() override;

  // By the invoice part's discount type: 3 the line's own, 1 the document's Purchaser's, 0 none,
  // else the invoice's; none outside an invoice.
  double DiscountRate() const override;
  // The invoice part's calculation mode; mixed outside an invoice.
  TCalcMode CalcMode() const override;
  // The RR invoice whose lines list holds the line, or null.
  virtual TRRInvoice* Invoice() const;

  TUnsignedIntegerProperty DataLink{this, 0, RRINVOICERECORD_DATA};
  TUnsignedIntegerProperty ProductLink{this, 0, RRINVOICERECORD_PRODUCT};
  TUnsignedIntegerProperty QuantityLink{this, 0, RRINVOICERECORD_QUANTITY};
};

// The lines of one RR invoice, filled by select 43 (by RRINVOICERECORD_DATA).
class TRRInvoiceRecordsList : public TRegularInvoiceRecordsListBase {
public:
  static constexpr uint32_t kSelectId = ToNumber(siRRInvoiceLines);

  explicit TRRInvoiceRecordsList(TBasicDataObject* owner, uint16_t linkId = RRINVOICERECORD_DATA);
  ~TRRInvoiceRecordsList() override;

  // The invoice part's calculation mode; mixed outside an invoice.
  TCalcMode CalcMode() const override;
  // The parent of the list's parent when it is an RR invoice, else null.
  virtual TRRInvoice* Invoice() const;
};

class TRRInvoiceData;

// Whether the header says the purchaser prints the invoice (BASICDOCUMENTDATA_PRINTED_BY 0, the
// default; false without a header): the parties of the payment turn round.
bool RRPrintedByPurchaser(const TBasicDocumentData* header);
// The fund contribution deducted from the amount paid, from the data part as it is, the invoice's
// net value and the sum of its lines' quantities; 0 when compensation is off.
Currency RRFundAmountOf(const TRRInvoiceData& part, Currency net, double units);

class TRRInvoiceData : public TBasicDataObject {
public:
  // Without `shell` the part owns its lines list.
  explicit TRRInvoiceData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TRRInvoiceData() override;

  // Null for a shell part.
  TRRInvoiceRecordsList* Records() const { return FRecords; }

  TBooleanProperty CompensateFund{this, false, RRINVOICEDATA_COMPENSATE_FUND};
  TUnsignedIntegerProperty Fund{this, 0, RRINVOICEDATA_FUND};
  TUnsignedIntegerProperty FundCompensationMethod{this, fcmPerUnit, RRINVOICEDATA_FUND_COMPENSATION_METHOD};
  TDoubleProperty FundNetPercent{this, 0.001, RRINVOICEDATA_FUND_NET_PERCENT};
  TCurrencyProperty FundPerUnitRate{this, Currency::FromRaw(10), RRINVOICEDATA_FUND_PER_UNIT_RATE};
  TBooleanProperty ApproximateFundAmount{this, true, RRINVOICEDATA_APPROXIMATE_FUND_AMOUNT};

private:
  TRRInvoiceRecordsList* FRecords = nullptr;
};

// Document kind 3. Printed by the purchaser (BASICDOCUMENTDATA_PRINTED_BY 0, the default) the
// issuing company pays the supplier: the parties turn round and the values for payments are
// negative.
class TRRInvoice : public TRegularInvoiceBase {
public:
  // Without `shell` the invoice owns its data part with the lines list.
  explicit TRRInvoice(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TRRInvoice() override;

  // The amount due.
  Currency PayableAmount() const override;
  // The base values, negated when printed by the purchaser.
  Currency AbsGrossValue2() const override;
  Currency AbsGrossValue() const override;
  // Printed by the purchaser: the Purchaser (the supplier) is paid and the Seller pays.
  TCustomer* SellingParty() const override;
  TCustomer* BuyingParty() const override;

  // The fund contribution deducted from the amount paid (0 when compensation is off).
  virtual Currency FundAmount() const;
  // The gross value less the fund contribution.
  virtual Currency AmountDue() const;
  // The data part's lines list, null without the part.
  virtual TRRInvoiceRecordsList* Records() const;

  // The data part's properties 712..717; null without the part.
  virtual TBooleanProperty* CompensateFund() const;
  virtual TUnsignedIntegerProperty* Fund() const;
  virtual TUnsignedIntegerProperty* FundCompensationMethod() const;
  virtual TDoubleProperty* FundNetPercent() const;
  virtual TCurrencyProperty* FundPerUnitRate() const;
  virtual TBooleanProperty* ApproximateFundAmount() const;

  // Null for a shell invoice.
  TRRInvoiceData* RRData() const { return FRRData; }

  TUnsignedIntegerProperty RRDataLink{this, 0, RRINVOICE_DATA};

private:
  bool PrintedByPurchaser() const;

  TRRInvoiceData* FRRData = nullptr;
};

} // namespace Qmdataspace
