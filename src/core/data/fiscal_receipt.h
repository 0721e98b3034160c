// The fiscal receipt (document kind 22): the record of a receipt printed on a fiscal device, its
// data part, lines and list; its checks against a device, its printing and its fill from an
// invoice.
#pragma once

#include "core/data/regular_invoice.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"

#include <cstdint>
#include <string>
#include <vector>

class TFiscalDeviceHandler;

namespace Qmdataspace {

class TFiscalReceipt;

// FISCALRECEIPTDATA_PAYMENT_MODE values.
enum TFiscalPaymentMode : uint32_t {
  fpmNone = 0, // no payment item is sent
  fpmCash = 1,
  fpmCard = 2,
  fpmVoucher = 3,
  fpmCheque = 4,
  fpmCredit = 5,
  fpmOther = 6,
};

// The caption of a fiscal payment mode (section "DBALIASES") in the GUI language of that index,
// the active one for a negative index; the empty text for mode 0 and any unknown mode.
std::string FiscalPaymentModeName(uint32_t mode, int32_t languageIndex);

// The device's tax letter of its rate index: "A" for 0 to "G" for 6; empty from 7 on.
std::string FiscalTaxLetter(int index);

class TFiscalReceiptData;

// The issue date of the header with the time of day of the receipt's printing in its data part;
// the empty date and time for a missing one.
TDateTime FiscalReceiptDateTime(const TBasicDocumentData* header, const TFiscalReceiptData* part);

// A receipt line: always by gross, always complete.
class TFiscalReceiptRecord : public TRegInvoiceRecordBase {
public:
  // Without `shell` the line owns its product copy and its quantity.
  explicit TFiscalReceiptRecord(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TFiscalReceiptRecord() override;

  // By the receipt's discount type: 3 the product's, 0 none, any other (1 too) the receipt's.
  double DiscountRate() const override;
  TCalcMode CalcMode() const override { return icmFromGross; }
  bool IsComplete() const override { return true; }
  // The receipt whose list holds the line, or null.
  virtual TFiscalReceipt* Receipt() const;

  TUnsignedIntegerProperty ReceiptData{this, 0, FISCALRECEIPTRECORD_DATA};
  TUnsignedIntegerProperty ProductLink{this, 0, FISCALRECEIPTRECORD_PRODUCT};
  TUnsignedIntegerProperty QuantityLink{this, 0, FISCALRECEIPTRECORD_QUANTITY};
};

// The lines of one fiscal receipt, filled by select 92.
class TFiscalReceiptRecordsList : public TRegularInvoiceRecordsListBase {
public:
  static constexpr uint32_t kSelectId = ToNumber(siFiscalReceiptLines);

  TFiscalReceiptRecordsList(TBasicDataObject* owner, uint16_t linkId = FISCALRECEIPTRECORD_DATA);
  ~TFiscalReceiptRecordsList() override;

  TCalcMode CalcMode() const override { return icmFromGross; }
  // The fiscal names (PRODUCT_FISCAL_NAME) of the lines.
  void ProductNames(std::vector<std::string>& names, bool noRepeats) const override;
  // The list's parent's parent when it is a fiscal receipt, else null.
  virtual TFiscalReceipt* Receipt() const;
};

class TFiscalReceiptData : public TBasicDataObject {
public:
  // Without `shell` the part owns its lines list.
  explicit TFiscalReceiptData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TFiscalReceiptData() override;

  // Null for a shell part.
  TFiscalReceiptRecordsList* Records() const { return FRecords; }

  TBooleanProperty Printed{this, false, FISCALRECEIPTDATA_PRINTED};
  TUnsignedIntegerProperty DocumentId{this, 0, FISCALRECEIPTDATA_DOCUMENT_ID};
  TUnsignedIntegerProperty DocumentType{this, 0, FISCALRECEIPTDATA_DOCUMENT_TYPE};
  TUnsignedIntegerProperty PaymentMode{this, fpmNone, FISCALRECEIPTDATA_PAYMENT_MODE};
  TTimeProperty Time{this, EmptyDateTime, FISCALRECEIPTDATA_TIME};
  TIntegerProperty OrdinalNumber{this, 0, FISCALRECEIPTDATA_ORDINAL_NUMBER};

private:
  TFiscalReceiptRecordsList* FRecords = nullptr;
};

// Document kind 22 only, by gross, in the home currency.
class TFiscalReceipt : public TRegularInvoiceBase {
public:
  // Without `shell` the receipt owns its data part with the lines list.
  explicit TFiscalReceipt(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TFiscalReceipt() override;

  // Null without a data part.
  virtual TFiscalReceiptRecordsList* Records() const;
  // The issue date with the printing's time of day.
  virtual TDateTime DateTime() const;
  // Fills this new receipt from a home-currency invoice whose products are all fiscal; false,
  // and nothing changed, for any other invoice.
  virtual bool FillFromInvoice(const TRegularInvoice& invoice);
  // Fills this new receipt from a home-currency note whose products are all fiscal: the seller,
  // the discount (the customer's as the receipt's own), the lines by gross, the note as source;
  // nothing for any other note. The number of lines the receipt then has.
  uint32_t CopyGoodsDispatchedNote(const TGoodsDispatchedNote& note) override;
  // Fills the note from this receipt with an undefined recipient; lines without a stock item are
  // left out. The number of the receipt's lines not marked deleted.
  uint32_t FillGoodsDispatchedNote(TGoodsDispatchedNote& note) const override;
  // Every line's VAT rate is exactly one of the device's rates.
  virtual bool CheckTaxRates(TFiscalDeviceHandler& handler) const;
  // Every line has a non-zero unit gross price and gross amount.
  virtual bool CheckNonZeroValues() const;
  // Prints the receipt on the device once. False with the reason in `error` when it did not print
  // (a receipt printed before leaves `error` as it was). A receipt whose closing failed while the
  // device's receipt number moved on counts as printed: true, with the device's message in
  // `error` as a warning.
  virtual bool PrintOnFiscalDevice(TFiscalDeviceHandler& handler, std::string& error);

  TFiscalReceiptData* ReceiptData() const { return FReceiptData; }

  TUnsignedIntegerProperty ReceiptDataLink{this, 0, FISCALRECEIPT_DATA};

private:
  // Marks the receipt printed and, when the device reported its receipt, takes the device's date,
  // time and number.
  void TakePrintedReceipt(TFiscalDeviceHandler& handler);

  TFiscalReceiptData* FReceiptData = nullptr;
};

} // namespace Qmdataspace
