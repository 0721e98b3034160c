// The fiscal receipt: its kind, data part, lines and list; its checks against a fiscal device,
// its printing on one and its fill from an invoice.
#include "core/data/fiscal_receipt.h"

#include "core/base/fiscal_registry.h"
#include "core/base/text_lookup.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/gross_only_records.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/objects/object_server.h"

#include <iterator>

namespace Qmdataspace {

namespace {

// A receipt's discount from its source's: the customer's discount (type 1) as the document's
// discount (type 2), any other type and discount unchanged.
void TakeDiscount(TBasicInvoiceData& target, uint32_t type, double discount, const TCustomer* purchaser) {
  if (type == 1) {
    target.DiscountType.SetValue(2);
    target.Discount.SetValue(purchaser ? purchaser->Discount.Value() : 0.0);
    return;
  }
  target.DiscountType.SetValue(type);
  target.Discount.SetValue(discount);
}

// A copy of every source line not marked deleted, then every line by gross.
void CopyLinesByGross(const TBasicObjectList& source, TFiscalReceiptRecordsList& target) {
  for (uint32_t i = 0; i < source.Count(); ++i) {
    const auto* line = dynamic_cast<const TStockManagingRecordBase*>(source.ItemAt(i));
    if (line && !line->Deleted()) AppendLineCopy(target, *line);
  }
  target.SetCalcByForAll(pcbGross);
}

// The caption keys of the fiscal payment modes, by mode (0 has none).
constexpr const char* kFiscalPaymentModeKeys[] = {
    "",
    "FISCALPAYMENTMODE_CASH",
    "FISCALPAYMENTMODE_CARD",
    "FISCALPAYMENTMODE_VOUCHER",
    "FISCALPAYMENTMODE_CHECKQUE",
    "FISCALPAYMENTMODE_CREDIT",
    "FISCALPAYMENTMODE_OTHER",
};

// The device's payment mode of a fiscal payment mode 1 to 6; cash for any mode above.
TFiscalDevicePaymentMode DevicePaymentMode(uint32_t mode) {
  switch (mode) {
  case fpmCard: return TFiscalDevicePaymentMode::fdpmCard;
  case fpmVoucher: return TFiscalDevicePaymentMode::fdpmVoucher;
  case fpmCheque: return TFiscalDevicePaymentMode::fdpmCheckque;
  case fpmCredit: return TFiscalDevicePaymentMode::fdpmCredit;
  case fpmOther: return TFiscalDevicePaymentMode::fdpmOther;
  default: return TFiscalDevicePaymentMode::fdpmCash;
  }
}

// The fiscal payment mode of an invoice's payment mode: a mode the device has not (a transfer,
// cash on delivery, a compensation) is its other form; none only for an invoice that states none.
uint32_t FiscalModeOfPaymentMode(uint32_t mode) {
  switch (mode) {
  case pmPaidInCash: return fpmCash;
  case pmCreditCard: return fpmCard;
  case pmVoucher: return fpmVoucher;
  case pmCheque: return fpmCheque;
  case pmCredit: return fpmCredit;
  case pmTransfer:
  case pmPaidByTransfer:
  case pmCashOnDelivery:
  case pmCompensation: return fpmOther;
  default: return fpmNone;
  }
}

// The index of the device rate equal to `rate`, -1 when there is none.
int DeviceRateIndex(TFiscalDeviceHandler& handler, double rate) {
  const int count = handler.GetTaxRateCount();
  for (int j = 0; j < count; ++j)
    if (handler.GetTaxRates(j) == rate) return j;
  return -1;
}

} // namespace

std::string FiscalPaymentModeName(uint32_t mode, int32_t languageIndex) {
  if (mode == fpmNone || mode >= std::size(kFiscalPaymentModeKeys)) return {};
  if (languageIndex < 0) return GTL_LngStr("DBALIASES", kFiscalPaymentModeKeys[mode]);
  return GTL_LngStr_2(static_cast<uint32_t>(languageIndex), "DBALIASES", kFiscalPaymentModeKeys[mode]);
}

std::string FiscalTaxLetter(int index) {
  if (index < 0 || index > 6) return {};
  return std::string(1, static_cast<char>('A' + index));
}

// --- the line and the list

TFiscalReceiptRecord::TFiscalReceiptRecord(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TRegInvoiceRecordBase(otFiscalReceiptRecord, owner, linkId) {
  if (shell) return;
  FProduct = new TProduct(this, FISCALRECEIPTRECORD_PRODUCT);
  FQuantity = new TProductQuantity(this, FISCALRECEIPTRECORD_QUANTITY);
}

TFiscalReceiptRecord::~TFiscalReceiptRecord() = default;

double TFiscalReceiptRecord::DiscountRate() const { return DiscountByType(Receipt(), FProduct, false); }

TFiscalReceipt* TFiscalReceiptRecord::Receipt() const { return dynamic_cast<TFiscalReceipt*>(Document()); }

TFiscalReceiptRecordsList::TFiscalReceiptRecordsList(TBasicDataObject* owner, uint16_t linkId)
    : TRegularInvoiceRecordsListBase(otFiscalReceiptRecord, owner, linkId) {
  Query().SetObjectType(kSelectId);
}

TFiscalReceiptRecordsList::~TFiscalReceiptRecordsList() = default;

void TFiscalReceiptRecordsList::ProductNames(std::vector<std::string>& names, bool noRepeats) const {
  CollectLineNames(*this, names, noRepeats, true);
}

TFiscalReceipt* TFiscalReceiptRecordsList::Receipt() const { return dynamic_cast<TFiscalReceipt*>(Document()); }

TFiscalReceiptData::TFiscalReceiptData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otFiscalReceiptData, owner, linkId) {
  if (!shell) FRecords = new TFiscalReceiptRecordsList(this, FISCALRECEIPTRECORD_DATA);
}

TFiscalReceiptData::~TFiscalReceiptData() = default;

// --- the receipt

TFiscalReceipt::TFiscalReceipt(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TRegularInvoiceBase(owner, linkId, shell) {
  FObjectType = otFiscalReceipt;
  if (!shell) {
    FReceiptData = new TFiscalReceiptData(this, FISCALRECEIPT_DATA);
    LockDocumentKind(Data(), dkFiscalReceipt);
    if (InvoiceData()) InvoiceData()->CalcMode.SetValue(ToNumber(icmFromGross));
    if (Data()) {
      Data()->BaseCurrency.SetValue(1);
      Data()->DateOfIssue.SetValue(Today());
    }
    if (SaleData()) SaleData()->DateOfSale.SetValue(Today());
  }
  FRecords = Records();
  FLines = Records();
}

TFiscalReceipt::~TFiscalReceipt() = default;

TFiscalReceiptRecordsList* TFiscalReceipt::Records() const { return FReceiptData ? FReceiptData->Records() : nullptr; }

TDateTime FiscalReceiptDateTime(const TBasicDocumentData* header, const TFiscalReceiptData* part) {
  return CombineDateTime(header ? header->DateOfIssue.Value() : EmptyDateTime,
                         part ? part->Time.Value() : EmptyDateTime);
}

TDateTime TFiscalReceipt::DateTime() const { return FiscalReceiptDateTime(Data(), FReceiptData); }

bool TFiscalReceipt::FillFromInvoice(const TRegularInvoice& invoice) {
  const TRegularInvoiceRecordsList* lines = invoice.Records();
  if (!invoice.Data() || invoice.Data()->BaseCurrency.Value() != 1 || !lines || !lines->AllProductsFiscal())
    return false;
  if (!Data() || !InvoiceData() || !FReceiptData || !Records() || !invoice.InvoiceData()) return false;
  if (Seller() && invoice.Seller()) Seller()->AssignAsNew(*invoice.Seller(), false);

  const TBasicInvoiceData& source = *invoice.InvoiceData();
  TBasicInvoiceData& target = *InvoiceData();
  TakeDiscount(target, source.DiscountType.Value(), source.Discount.Value(), invoice.Purchaser());
  const TPaymentTerms* terms = invoice.PaymentTerms();
  // An invoice that states no payment mode leaves the receipt's own (the settings' default).
  if (const uint32_t mode = FiscalModeOfPaymentMode(terms ? terms->Mode.Value() : pmSkip); mode != fpmNone)
    FReceiptData->PaymentMode.SetValue(mode);

  CopyLinesByGross(*lines, *Records());

  FReceiptData->DocumentId.SetValue(invoice.Id());
  FReceiptData->DocumentType.SetValue(ToNumber(invoice.ObjectType()));
  target.SourceId.SetValue(source.SourceId.Value());
  target.SourceKind.SetValue(source.SourceKind.Value());
  target.DispatchAccepted.SetValue(source.DispatchAccepted.Value());
  target.OrderId.SetValue(source.OrderId.Value());
  target.OrderMode.SetValue(source.OrderMode.Value());
  return true;
}

uint32_t TFiscalReceipt::CopyGoodsDispatchedNote(const TGoodsDispatchedNote& note) {
  const TGoodsDispatchedNoteRecordsList* lines = note.Records();
  if (!note.Data() || note.Data()->BaseCurrency.Value() != 1 || !lines || !lines->AllProductsFiscal()) return 0;
  if (!InvoiceData() || !Records() || !note.NoteData()) return 0;
  if (Seller() && note.Seller()) Seller()->AssignAsNew(*note.Seller(), false);
  TBasicInvoiceData& target = *InvoiceData();
  const TGoodsDispatchedNoteData& source = *note.NoteData();
  TakeDiscount(target, source.DiscountType.Value(), source.Discount.Value(), note.Purchaser());
  CopyLinesByGross(*lines, *Records());
  target.SourceId.SetValue(note.Id());
  target.SourceKind.SetValue(note.Data()->DocumentType.Value());
  target.OrderMode.SetValue(0);
  target.OrderId.SetValue(note.InventoryData() ? note.InventoryData()->OrderId.Value() : 0);
  return Records()->CountNotDeleted();
}

uint32_t TFiscalReceipt::FillGoodsDispatchedNote(TGoodsDispatchedNote& note) const {
  if (note.Seller() && Seller()) note.Seller()->AssignAsNew(*Seller(), false);
  if (note.Data()) note.Data()->UndefinedRecipient.SetValue(true);
  return FillNoteFromDocument(note, *this);
}

bool TFiscalReceipt::CheckTaxRates(TFiscalDeviceHandler& handler) const {
  const TFiscalReceiptRecordsList* lines = Records();
  if (!lines) return true;
  for (uint32_t i = 0; i < lines->Count(); ++i) {
    const TRegInvoiceRecordBase* line = lines->RecordAt(i);
    if (!line || line->Deleted() || !line->Product()) continue;
    if (DeviceRateIndex(handler, line->Product()->TaxRate.Value()) < 0) return false;
  }
  return true;
}

bool TFiscalReceipt::CheckNonZeroValues() const {
  const TFiscalReceiptRecordsList* lines = Records();
  if (!lines) return true;
  for (uint32_t i = 0; i < lines->Count(); ++i) {
    const TRegInvoiceRecordBase* line = lines->RecordAt(i);
    if (!line || line->Deleted()) continue;
    if (line->GrossPrice() == Currency() || line->GrossAmount() == Currency()) return false;
  }
  return true;
}

void TFiscalReceipt::TakePrintedReceipt(TFiscalDeviceHandler& handler) {
  FReceiptData->Printed.SetValue(true);
  if (handler.LastReceiptDateTime() == 0.0 || handler.LastReceiptNumber() == 0) return;
  // One reading of the clock for the dates and the time, so that they cannot fall on two days.
  const TDateTime clock = handler.GetCurrentClock();
  if (Data()) Data()->DateOfIssue.SetValue(DateOf(clock));
  if (SaleData()) SaleData()->DateOfSale.SetValue(DateOf(clock));
  FReceiptData->Time.SetValue(TimeOf(clock));
  FReceiptData->OrdinalNumber.SetValue(handler.LastReceiptNumber());
}

bool TFiscalReceipt::PrintOnFiscalDevice(TFiscalDeviceHandler& handler, std::string& error) {
  if (!FReceiptData || FReceiptData->Printed.Value()) return false;
  error.clear();
  const int32_t numberBefore = handler.LastReceiptNumber();
  if (!handler.OpenReceipt()) {
    error = handler.GetLastErrorMessage();
    return false;
  }
  if (const TFiscalReceiptRecordsList* lines = Records()) {
    int position = 0;
    for (uint32_t i = 0; i < lines->Count(); ++i) {
      const TRegInvoiceRecordBase* line = lines->RecordAt(i);
      if (!line || line->Deleted() || !line->Product()) continue;
      ++position;
      const TProduct& product = *line->Product();
      TFiscalReceiptItemData item;
      item.Name = product.FiscalName.Value();
      item.Price = line->GrossPrice();
      item.Quantity = line->Quantity();
      item.UnitType = product.UnitType.Value();
      item.Amount = line->GrossAmount();
      item.TaxRate = FiscalTaxLetter(DeviceRateIndex(handler, product.TaxRate.Value()));
      if (item.TaxRate.empty()) {
        handler.AbortReceipt();
        error = GTL_LngStr(
            "FISCALRECEIPT", "ErrorNoTaxLetter",
            GTL_StrArgsA(std::to_string(position), item.Name, RoundedDecimalText(product.TaxRate.Value(), 2)), 3);
        return false;
      }
      if (!handler.AddReceiptItem(item)) {
        error = handler.GetLastErrorMessage();
        handler.AbortReceipt();
        return false;
      }
    }
  }
  if (const uint32_t mode = FReceiptData->PaymentMode.Value(); mode != fpmNone) {
    TFiscalReceiptPaymentItemData payment;
    payment.Mode = DevicePaymentMode(mode);
    // The device's record names the payment as the receipt window does; a mode past the known
    // ones goes as cash and is named so.
    payment.Name = FiscalPaymentModeName(mode, -1);
    if (payment.Name.empty()) payment.Name = FiscalPaymentModeName(fpmCash, -1);
    payment.Amount = GrossValue();
    if (!handler.AddPaymentItem(payment)) {
      error = handler.GetLastErrorMessage();
      handler.AbortReceipt();
      return false;
    }
  }
  // The linked invoice's number is printed only where the handler's settings ask for it.
  if (handler.PrintSystemNumber() && ObjectTypeOf(FReceiptData->DocumentType.Value()) == otRegularInvoice &&
      FReceiptData->DocumentId.Value() != 0) {
    try {
      // The number is in the invoice's header, a stored object of its own.
      TRegularInvoice invoice(nullptr, 0, true);
      invoice.SetId(FReceiptData->DocumentId.Value());
      ObjectServer().DirectRetrieve(invoice);
      TBasicDocumentData header(nullptr, 0, true);
      header.SetId(invoice.DataLink.Value());
      ObjectServer().DirectRetrieve(header);
      handler.SetSystemNumber(header.SerialNo.Value());
    } catch (...) {
      // Without the linked invoice the receipt is printed without its number.
    }
  }
  if (!handler.CloseReceipt()) {
    error = handler.GetLastErrorMessage();
    // The device may have printed the receipt before it failed: its receipt number tells.
    if (handler.LastReceiptNumber() != 0 && handler.LastReceiptNumber() != numberBefore) {
      TakePrintedReceipt(handler);
      return true;
    }
    error += (error.empty() ? "" : "\n");
    error += GTL_LngStr("FISCALRECEIPT", "ErrorMayBePrinted");
    return false;
  }
  TakePrintedReceipt(handler);
  return true;
}

} // namespace Qmdataspace
