// The regular invoice: totals from its lines, the exemption and simplified switches, its kinds.
#include "core/data/regular_invoice.h"

#include "core/data/crt_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"

namespace Qmdataspace {

// --- the base

TRegularInvoiceBase::~TRegularInvoiceBase() = default;

// Adds the lines' bit to the base's mask. AllComplete is true for a list without lines, so neither
// an empty nor an absent list sets mpLines here.
uint32_t TRegularInvoiceBase::MissingParts() const {
  uint32_t mask = TSaleDocument::MissingParts();
  if (FRecords && !FRecords->AllComplete()) mask |= mpLines;
  return mask;
}

// Nothing is cached: every one of these getters makes the list go through all its lines again.
// Code that needs several values at once does better to take Totals() from RecordsList() and read
// them from that one result.
Currency TRegularInvoiceBase::NetValue() const { return FRecords ? FRecords->NetValue() : Currency(); }
Currency TRegularInvoiceBase::TaxAmount() const { return FRecords ? FRecords->TaxAmount() : Currency(); }
Currency TRegularInvoiceBase::GrossValue() const { return FRecords ? FRecords->GrossValue() : Currency(); }
Currency TRegularInvoiceBase::NetValue2() const { return FRecords ? FRecords->NetValue2() : Currency(); }
Currency TRegularInvoiceBase::TaxAmount2() const { return FRecords ? FRecords->TaxAmount2() : Currency(); }
Currency TRegularInvoiceBase::GrossValue2() const { return FRecords ? FRecords->GrossValue2() : Currency(); }

Currency TRegularInvoiceBase::LargestAmount() const { return FRecords ? FRecords->LargestTotal() : Currency(); }

// Meant to be used together: an index outside 0 to TaxRateCount() - 1 answers 0.0, which a line
// taxed at 0 % answers as well, so the count must bound the loop.
int TRegularInvoiceBase::TaxRateCount() const { return FRecords ? FRecords->TaxRateCount() : 0; }
double TRegularInvoiceBase::TaxRateAt(int index) const { return FRecords ? FRecords->TaxRateAt(index) : 0.0; }

// The vector is emptied when there is no list, so names left from an earlier call cannot pass for
// this invoice's.
void TRegularInvoiceBase::ProductNames(std::vector<std::string>& names, bool noRepeats) const {
  if (FRecords)
    FRecords->ProductNames(names, noRepeats);
  else
    names.clear();
}

// The per-rate getters match the rate exactly, so pass a value obtained from TaxRateAt rather than
// one computed anew. A rate no line has answers zero.
Currency TRegularInvoiceBase::NetValueForRate(double rate) const {
  return FRecords ? FRecords->NetValueForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::TaxAmountForRate(double rate) const {
  return FRecords ? FRecords->TaxAmountForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::GrossValueForRate(double rate) const {
  return FRecords ? FRecords->GrossValueForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::NetValue2ForRate(double rate) const {
  return FRecords ? FRecords->NetValue2ForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::TaxAmount2ForRate(double rate) const {
  return FRecords ? FRecords->TaxAmount2ForRate(rate) : Currency();
}
Currency TRegularInvoiceBase::GrossValue2ForRate(double rate) const {
  return FRecords ? FRecords->GrossValue2ForRate(rate) : Currency();
}

// An invoice already by gross returns at once, and its lines then keep the calc-by they have.
// Otherwise mode and lines change together, so that the prices entered in the lines are of the
// kind the mode counts from.
void TRegularInvoiceBase::CalculateByGross() {
  TBasicInvoiceData* invoiceData = InvoiceData();
  if (!invoiceData || CalcModeOf(invoiceData->CalcMode.Value()) == icmFromGross) return;
  invoiceData->CalcMode.SetValue(ToNumber(icmFromGross));
  if (FRecords) FRecords->SetCalcByForAll(pcbGross);
}

// The base decides whether the kind allows the exemption, and on its refusal nothing below may
// run, since each later step overwrites data. The rates are set here and not in CalculateByGross
// because that returns early when the invoice is by gross already.
bool TRegularInvoiceBase::SetExempted() {
  if (!TSaleDocument::SetExempted()) return false;
  TBasicInvoiceData* invoiceData = InvoiceData();
  if (SaleData() && Data()) SaleData()->DateOfSale.SetValue(Data()->DateOfIssue.Value());
  invoiceData->Territoriality.SetValue(0);
  invoiceData->ReverseCharge.SetValue(false);
  if (FRecords) {
    // Lines marked deleted keep their rate, as they take no part in the totals.
    for (uint32_t i = 0; i < FRecords->Count(); ++i) {
      TRegInvoiceRecordBase* record = FRecords->RecordAt(i);
      if (record && !record->Deleted() && record->Product()) record->Product()->TaxRate.SetValue(TaxRateExempt);
    }
  }
  CalculateByGross();
  return true;
}

// Not a full undo of SetExempted: no earlier values were kept, so the lines stay at the exempt
// rate, the invoice stays by gross, and territoriality and reverse charge stay cleared. Whoever
// calls this must set them again where needed.
bool TRegularInvoiceBase::ClearExempted() {
  TSaleDocument::ClearExempted();
  if (SaleData() && Data()) SaleData()->DateOfSale.SetValue(Data()->DateOfIssue.Value());
  return true;
}

// --- the data part

TRegularInvoiceData::TRegularInvoiceData(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TBasicDataObject(otRegularInvoiceData, owner, linkId) {
  // A shell part gets no list, and Records() then answers null, which is why the callers in this
  // file test it.
  if (!shell) FRecords = new TRegularInvoiceRecordsList(this, REGINVOICERECORD_INVOICE_DATA);
}

TRegularInvoiceData::~TRegularInvoiceData() = default;

// --- the invoice

TRegularInvoice::TRegularInvoice(TBasicDataObject* owner, uint16_t linkId, bool shell)
    : TRegularInvoiceBase(owner, linkId, shell) {
  // Set in the body because the base's constructor takes no object type.
  FObjectType = otRegularInvoice;
  if (!shell) {
    FRegularData = new TRegularInvoiceData(this, REGULARINVOICE_DATA);
    if (TBasicDocumentData* header = Data()) {
      // The type is set before KeepKinds, so the header already holds one of the four kinds when
      // the rule takes effect and has a valid one to fall back to.
      header->DocumentType.SetValue(ToNumber(dkVatInvoice));
      KeepKinds(header, dkVatInvoice, dkVatInvoiceMP, dkProFormaInvoice, dkInternalInvoice);
    }
  }
  // Both inherited pointers refer to the one list held by FRegularData, so this must come after
  // that part is made. Within a constructor the virtual Records() resolves to this class's
  // version, so a derived class's override is not used here. For a shell invoice both are null,
  // and the base's getters answer zero.
  FRecords = Records();
  FLines = Records();
}

TRegularInvoice::~TRegularInvoice() = default;

// When the base refuses the switch, the calculation mode must stay as it is, hence the early
// return.
bool TRegularInvoice::SetSimplified() {
  if (!TRegularInvoiceBase::SetSimplified()) return false;
  CalculateByGross();
  return true;
}

void TRegularInvoice::FillCorrectingInvoice(TBasicInvoice& correcting, bool zeroAfter) const {
  if (auto* crt = dynamic_cast<TCrtInvoice*>(&correcting)) FillCorrectingInvoice(*crt, zeroAfter, std::string());
}

namespace {

// One side of a correction line as the invoice line stands; the prices are the line's after the
// discount or, with `listPrices`, its product's own.
void FillSide(TCrtSubrecord& side, const TRegInvoiceRecord& line, bool listPrices) {
  // Used for both sides of a correction line. With a list price of 10.00 and a 10 % discount, the
  // side gets 10.00 with listPrices and 9.00 without. The amounts are not touched here: the caller
  // either copies them with CopyAmounts or has the side recalculated.
  TProduct* product = side.Product();
  const TProduct* source = line.Product();
  if (!product || !source) return;
  product->UnitType.SetValue(source->UnitType.Value());
  if (side.QuantityPart() && line.QuantityPart()) side.QuantityPart()->AssignValues(*line.QuantityPart(), false);
  product->TaxRate.SetValue(source->TaxRate.Value());
  side.SetDiscountRate(line.DiscountRate());
  product->NetPrice.SetValue(listPrices ? source->NetPrice.Value() : line.NetPrice());
  product->GrossPrice.SetValue(listPrices ? source->GrossPrice.Value() : line.GrossPrice());
  product->PricePrecision.SetValue(source->PricePrecision.Value());
  product->CalcBy.SetValue(source->CalcBy.Value());
}

// Takes over the amounts as the invoice states them instead of forming them again from price and
// quantity, so that rounding cannot move the correction away from the corrected invoice by a cent.
void CopyAmounts(TCrtSubrecord& side, const TRegInvoiceRecord& line) {
  side.NetValue.SetValue(line.NetAmount());
  side.GrossValue.SetValue(line.GrossAmount());
  side.TaxAmount.SetValue(line.TaxAmount());
}

} // namespace

void TRegularInvoice::FillCorrectingInvoice(TCrtInvoice& correcting, bool zeroAfter,
                                            const std::string& lineTitle) const {
  TBasicDocumentData* header = correcting.Data();
  TBasicInvoiceData* part = correcting.InvoiceData();
  TCrtInvoiceRecordsList* lines = correcting.Records();
  // Tested before the first write, so a correcting invoice lacking one of these parts is left
  // wholly unchanged.
  if (!header || !part || !lines || !Data() || !InvoiceData()) return;
  const TBasicDocumentData& ownHeader = *Data();
  const TBasicInvoiceData& ownPart = *InvoiceData();

  // What identifies the corrected invoice goes into the correction's own section. The correcting
  // invoice's serial number and issue date in its header are not touched.
  if (TCrtDocumentData* corrected = correcting.CorrectionData()) {
    corrected->SerialNo.SetValue(ownHeader.SerialNo.Value());
    corrected->DateOfIssue.SetValue(ownHeader.DateOfIssue.Value());
    if (SaleData()) {
      corrected->DateOfSale.SetValue(SaleData()->DateOfSale.Value());
      corrected->ContinuousSale.SetValue(SaleData()->ContinuousSale.Value());
    }
    corrected->Type.SetValue(ownHeader.DocumentType.Value());
  }
  if (correcting.Seller() && SellingParty()) correcting.Seller()->CopyProperties(*SellingParty(), false, true);
  if (correcting.Purchaser() && BuyingParty()) correcting.Purchaser()->CopyProperties(*BuyingParty(), false, true);
  if (correcting.ActualIssuers() && ActualIssuers()) correcting.ActualIssuers()->AssignAsNew(*ActualIssuers(), false);
  header->UseActualIssuers.SetValue(ownHeader.UseActualIssuers.Value());
  // Recipients are read from Purchaser() itself, while the purchaser's properties above come from
  // BuyingParty().
  if (correcting.Purchaser() && Purchaser() && correcting.Purchaser()->ActualRecipients() &&
      Purchaser()->ActualRecipients())
    correcting.Purchaser()->ActualRecipients()->AssignAsNew(*Purchaser()->ActualRecipients(), false);

  part->OrderMode.SetValue(ownPart.OrderMode.Value());
  part->OrderId.SetValue(ownPart.OrderId.Value());
  header->Language.SetValue(ownHeader.Language.Value());
  header->BaseCurrency.SetValue(ownHeader.BaseCurrency.Value());
  header->RecalcBetweenCurrencies.SetValue(ownHeader.RecalcBetweenCurrencies.Value());
  header->RecalcCurrency.SetValue(ownHeader.RecalcCurrency.Value());
  header->ExchangeRate.SetValue(ownHeader.ExchangeRate.Value());
  header->Denominator.SetValue(ownHeader.Denominator.Value());
  part->Territoriality.SetValue(ownPart.Territoriality.Value());
  part->DiscountType.SetValue(ownPart.DiscountType.Value());
  part->Discount.SetValue(ownPart.Discount.Value());
  part->StorePaymentInformation.SetValue(ownPart.StorePaymentInformation.Value());
  // Payments are not carried over: those already in the correcting invoice are marked deleted,
  // even though the setting to store payment information is copied.
  if (correcting.Payments()) correcting.Payments()->MarkAllDeleted();
  // Mode and switches are copied as plain values. Going through switches such as SetSimplified or
  // SetExempted above would also force the mode to by gross, which a simplified or exempted
  // invoice may have left since.
  part->CalcMode.SetValue(ownPart.CalcMode.Value());
  part->ReverseCharge.SetValue(ownPart.ReverseCharge.Value());
  part->Simplified.SetValue(ownPart.Simplified.Value());
  part->Exempted.SetValue(ownPart.Exempted.Value());
  // In the mixed mode the correcting invoice keeps its own recalculation mode.
  if (CalcModeOf(ownPart.CalcMode.Value()) != icmMixed) header->RecalcMode.SetValue(ownHeader.RecalcMode.Value());

  // Lines already present are marked deleted first, so that only those made below count.
  lines->MarkAllDeleted();
  const TRegularInvoiceRecordsList* own = Records();
  for (uint32_t i = 0; own && i < own->Count(); ++i) {
    const auto* line = dynamic_cast<const TRegInvoiceRecord*>(own->ItemAt(i));
    // Deleted lines and lines without a product get no counterpart, so positions in the two lists
    // may differ.
    if (!line || line->Deleted() || !line->Product()) continue;
    auto* record = dynamic_cast<TCrtInvoiceRecord*>(lines->AddNew());
    if (!record || !record->Before() || !record->After()) continue;
    record->SetInserted(true);
    record->Name.SetValue(line->Product()->Name.Value());
    record->Title.SetValue(lineTitle);
    // The before side is a record of what was invoiced: the price after the discount, with the
    // amounts copied.
    FillSide(*record->Before(), *line, /*listPrices=*/false);
    CopyAmounts(*record->Before(), *line);
    // The after side is the one to be changed, so it holds the product's own price beside the
    // discount rate.
    FillSide(*record->After(), *line, /*listPrices=*/true);
    // With quantity 0 the amounts must be formed again, or the side would still show the old ones.
    // Otherwise they are copied, and both sides start with equal amounts: a line of 10.00 net and
    // 12.30 gross shows no difference until it is edited.
    if (zeroAfter) {
      if (record->After()->QuantityPart()) record->After()->QuantityPart()->Value.SetValue(0.0);
      record->After()->Recalculate();
    } else {
      CopyAmounts(*record->After(), *line);
    }
  }
}

TRegularInvoiceRecordsList* TRegularInvoice::Records() const {
  return FRegularData ? FRegularData->Records() : nullptr;
}

namespace {

// The payment mode of the invoice's terms for a fiscal payment mode; skip for none and others.
uint32_t PaymentModeOfFiscalMode(uint32_t mode) {
  switch (mode) {
  case fpmCash: return pmPaidInCash;
  case fpmCard: return pmCreditCard;
  case fpmVoucher: return pmVoucher;
  case fpmCheque: return pmCheque;
  case fpmCredit: return pmCredit;
  default: return pmSkip;
  }
}

} // namespace

// Parts missing on either side are skipped one by one, so the header may be filled although the
// result is 0. A result of 0 therefore means that no line was copied, not that the invoice is
// unchanged.
uint32_t TRegularInvoice::FillInvoiceFromFiscalReceipt(const TFiscalReceipt& receipt) {
  if (Seller() && receipt.Seller()) Seller()->AssignAsNew(*receipt.Seller(), false);
  TBasicInvoiceData* target = InvoiceData();
  const TBasicInvoiceData* source = receipt.InvoiceData();
  if (target && source) target->CalcMode.SetValue(source->CalcMode.Value());
  if (Data() && receipt.Data()) Data()->BaseCurrency.SetValue(receipt.Data()->BaseCurrency.Value());
  if (target && source) {
    target->DiscountType.SetValue(source->DiscountType.Value());
    target->Discount.SetValue(source->Discount.Value());
    target->OrderId.SetValue(source->OrderId.Value());
    target->OrderMode.SetValue(source->OrderMode.Value());
    target->SourceId.SetValue(source->SourceId.Value());
    target->SourceKind.SetValue(source->SourceKind.Value());
    target->DispatchAccepted.SetValue(source->DispatchAccepted.Value());
  }
  if (TPaymentTerms* terms = PaymentTerms()) {
    const TFiscalReceiptData* data = receipt.ReceiptData();
    // A receipt without its data part counts as one with no payment mode. The terms are then set
    // to pmSkip, replacing the mode they had.
    terms->Mode.SetValue(PaymentModeOfFiscalMode(data ? data->PaymentMode.Value() : fpmNone));
  }
  uint32_t copied = 0;
  const TFiscalReceiptRecordsList* lines = receipt.Records();
  if (!lines || !Records()) return copied;
  for (uint32_t i = 0; i < lines->Count(); ++i) {
    const TRegInvoiceRecordBase* line = lines->RecordAt(i);
    // Lines without a product are counted and copied too, unlike in FillCorrectingInvoice.
    if (!line || line->Deleted()) continue;
    ++copied;
    AppendLineCopy(*Records(), *line);
  }
  return copied;
}

} // namespace Qmdataspace
