// The old document base, payment documents, the embedded transfer form, and the invoice, sale
// document, regular invoice and daily report records.
#include "features/legacy/rules/legacy_documents.h"

#include "features/legacy/rules/legacy_files.h"

// Reads old invoice records field by field in file order and links payment documents to the
// invoice they settle. Derived loaders run their base part first, and version checks decide which
// fields an older file holds. A payment document uses its own remitter, recipient and amount, or
// flags that make its getters ask the parent invoice. Invoices keep such documents in slots
// without owning them; detaching copies the invoice's values into the document before the link
// goes. Currencies come from the shared LegacyData::Currencies, which a load can extend.
TLegacy_DocumentType NumToInvoiceType(std::uint8_t code) {
  // The two-ended test works because the codes run from 1 to 13 without a gap: 13 becomes
  // dtRemittance, while 0 and 14 both become dtNone.
  return code >= dtVatInvoice && code <= dtRemittance ? static_cast<TLegacy_DocumentType>(code) : dtNone;
}

// An unknown byte is not refused here, unlike in ReadPrintedBy: 3 gives disProducts and 4 quietly
// gives disNone.
TDiscountType NumToDiscountType(std::uint8_t code) {
  return code >= disCustomer && code <= disProducts ? static_cast<TDiscountType>(code) : disNone;
}

// Takes the denominator before the rate, the reverse of Legacy_FindDocumentCurrency, so mind the
// order when passing them on.
TLegacy_CurrencyData* SubstituteVoidCurrency(TLegacy_CurrencyContainer& currencies, std::string_view isoCode,
                                             std::int32_t denominator, Currency rate) {
  auto* currency = new TLegacy_CurrencyData;
  // FISOCode is among the texts filled here, so a later search for the same code finds this record
  // instead of adding a second one.
  for (std::string* text : {&currency->FName, &currency->FSign, &currency->FISOCode, &currency->FSingleForm,
                            &currency->F24Form, &currency->F59Form, &currency->FEnglishSingular}) {
    *text = isoCode;
  }
  // The record takes the rate of the document that first named the code. Later documents with that
  // code share the record but keep their own rate in FExchangeRate.
  currency->FExchangeRate = rate;
  currency->FExchangeDenominator = denominator;
  currencies.Add(currency);
  return currency;
}

TLegacy_CurrencyData* Legacy_FindDocumentCurrency(std::string_view isoCode, Currency rate, std::int32_t denominator) {
  // Without a container the document simply has no currency record, so users of FCurrencyRecord
  // must expect null.
  if (!LegacyData::Currencies) return nullptr;
  if (auto* found = LegacyData::Currencies->FindByISOCode(isoCode)) return found;
  return SubstituteVoidCurrency(*LegacyData::Currencies, isoCode, denominator, rate);
}

// Now() is read once and copied, so both dates start equal. This relies on FDateOfIssue being
// declared before FDuplicateDate, since members are initialised in declaration order.
TLegacy_BasicDocument::TLegacy_BasicDocument() : FDateOfIssue(Now()), FDuplicateDate(FDateOfIssue) {}

void TLegacy_BasicDocument::ReadPrintedBy(TLegacy_Stream& stream) {
  // The position is taken before the read, so a refusal names the place of the bad byte and not
  // the one after it.
  const std::size_t at = stream.Position();
  const std::uint8_t code = stream.ReadByte();
  if (code > pbRecipient) stream.FailAt(at, "printed-by code " + std::to_string(code));
  FPrintedBy = static_cast<TLegacy_PrintedBy>(code);
}

void TLegacy_BasicDocument::ReadLanguage(TLegacy_Stream& stream, std::int32_t lastBuiltIn) {
  const std::size_t at = stream.Position();
  const std::int32_t language = stream.ReadInteger();
  // Two separate ranges pass: with `lastBuiltIn` 2 these are 0 to 2 and 31 to 33, while 3 and 30
  // fail. The older invoice layout passes 1, the newer document part 2.
  const bool builtIn = language >= 0 && language <= lastBuiltIn;
  const bool user = language >= 31 && language <= 33;
  if (!builtIn && !user) stream.FailAt(at, "language " + std::to_string(language));
  FLanguage = language;
}

// The fields carry no tags, so the order of these reads is the format itself: a dropped or swapped
// read shifts all that follows.
void TLegacy_BasicDocument::LoadFromStream(TLegacy_Stream& stream, std::string_view) {
  ReadString(FSerialNo, stream);
  FDateOfIssue = stream.ReadDate();
  ReadString(FPlaceOfIssue, stream);
  ReadString(FAgreement, stream);
  ReadPrintedBy(stream);
  // Just the byte 1 means a duplicate; other values read as false and are not refused.
  FDuplicate = stream.ReadByte() == 1;
  FDuplicateDate = stream.ReadDate();
  ReadString(FComment, stream);
  const std::string isoCode = stream.ReadText();
  FRecalcToPLN = stream.ReadFlag();
  FExchangeRate = stream.ReadAmount();
  FExchangeDenominator = stream.ReadInteger();
  // Comes after the code, rate and denominator are read, because an unknown code has a currency
  // built from all three.
  FCurrencyRecord = Legacy_FindDocumentCurrency(isoCode, FExchangeRate, FExchangeDenominator);
  FUndefinedRecipient = stream.ReadFlag();
  ReadLanguage(stream, 2);
}

// Goes through the parent's Detach so that the slot and the back pointer are cleared together. The
// answer is true without a parent too.
bool TLegacy_AttachableDocument::DetachSelf() {
  if (FParent) FParent->Detach(this);
  return true;
}

// Null covers both no parent and a parent of another kind; callers that must tell them apart test
// FParent first.
const TLegacy_BasicInvoice* TLegacy_AttachableDocument::ParentInvoice() const {
  return dynamic_cast<const TLegacy_BasicInvoice*>(FParent);
}

void TLegacy_AttachableDocument::LoadAttachablePart(TLegacy_Stream& stream, std::string_view versign) {
  // Older records have no document part: the serial number, dates and currency keep their
  // constructor values and reading starts at the print flag.
  if (Legacy_RequireFileVersion("QM180KWZ08", versign)) TLegacy_BasicDocument::LoadFromStream(stream, versign);
  FPrintWithParent = stream.ReadFlag();
}

// A stored value is kept even when its flag is set, since the getters choose between it and the
// invoice at the time of the call.
void TLegacy_PaymentDocument::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  LoadAttachablePart(stream, versign);
  ReadString(FRemitter, stream);
  FRemitterFromParent = stream.ReadFlag();
  ReadString(FRecipient, stream);
  FRecipientFromParent = stream.ReadFlag();
  FAmount = stream.ReadAmount();
  FAmountFromParent = stream.ReadFlag();
}

Currency TLegacy_PaymentDocument::GetAmount() const {
  if (!FAmountFromParent || !FParent) return FAmount;
  const TLegacy_BasicInvoice* invoice = ParentInvoice();
  // The sign is dropped: a correcting invoice payable at -50 gives a payment of 50, and
  // GetBalanceValue tells the direction. A parent that is not an invoice gives zero.
  return invoice ? AbsCurr(invoice->GetPayableAmount()) : Currency();
}

void TLegacy_PaymentDocument::SetAmount(Currency amount) {
  // Stored first, then read back through the getter: if the amount comes from an invoice, the
  // passed value is replaced at once; otherwise it stays. The other setters work the same way.
  FAmount = amount;
  FAmount = GetAmount();
}

Currency TLegacy_PaymentDocument::GetPLNAmount() const {
  return GetExchangedValue(GetAmount(), FExchangeRate, FExchangeDenominator);
}

// The currency follows the amount's flag, so an amount and its currency come from the same
// document.
TLegacy_CurrencyData* TLegacy_PaymentDocument::GetCurrencyRecord() const {
  return FAmountFromParent && FParent ? FParent->FCurrencyRecord : FCurrencyRecord;
}

void TLegacy_PaymentDocument::SetCurrencyRecord(TLegacy_CurrencyData* currency) {
  FCurrencyRecord = currency;
  FCurrencyRecord = GetCurrencyRecord();
}

// Slips go by customer and drawer, transfers by payer and payee, as these pairs can differ: on a
// correcting invoice with a negative total the seller pays, yet the purchaser is still the
// customer.
const TLegacy_Entity* TLegacy_PaymentDocument::RemitterEntity(const TLegacy_BasicInvoice& invoice) const {
  switch (FDocumentType) {
  case dtRemittance: return invoice.GetPayer();
  case dtCashIn: return invoice.GetCustomer();
  case dtCashOut: return invoice.GetDrawer();
  default: return nullptr;
  }
}

// Mirrors RemitterEntity; a change to one switch needs the opposite change in the other.
const TLegacy_Entity* TLegacy_PaymentDocument::RecipientEntity(const TLegacy_BasicInvoice& invoice) const {
  switch (FDocumentType) {
  case dtRemittance: return invoice.GetPayee();
  case dtCashIn: return invoice.GetDrawer();
  case dtCashOut: return invoice.GetCustomer();
  default: return nullptr;
  }
}

std::string TLegacy_PaymentDocument::GetRemitter() const {
  if (!FRemitterFromParent || !FParent) return FRemitter;
  const TLegacy_BasicInvoice* invoice = ParentInvoice();
  const TLegacy_Entity* entity = invoice ? RemitterEntity(*invoice) : nullptr;
  // An invoice without such a party, such as a daily report asked for its customer, gives an empty
  // text and not the stored one.
  return entity ? entity->GetPaymentDocString() : std::string();
}

void TLegacy_PaymentDocument::SetRemitter(const std::string& text) {
  FRemitter = text;
  FRemitter = GetRemitter();
}

std::string TLegacy_PaymentDocument::GetRecipient() const {
  if (!FRecipientFromParent || !FParent) return FRecipient;
  const TLegacy_BasicInvoice* invoice = ParentInvoice();
  const TLegacy_Entity* entity = invoice ? RecipientEntity(*invoice) : nullptr;
  return entity ? entity->GetPaymentDocString() : std::string();
}

void TLegacy_PaymentDocument::SetRecipient(const std::string& text) {
  FRecipient = text;
  FRecipient = GetRecipient();
}

// Each getter must run before its flag is cleared, and the amount and currency share one flag.
// FParent must still be set, so the SetParent overrides call this before assigning it.
void TLegacy_PaymentDocument::FreezeValues() {
  FPrintWithParent = false;
  FRemitter = GetRemitter();
  FRemitterFromParent = false;
  FRecipient = GetRecipient();
  FRecipientFromParent = false;
  FAmount = GetAmount();
  FCurrencyRecord = GetCurrencyRecord();
  FAmountFromParent = false;
}

void TLegacy_RemittanceForm::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  TLegacy_PaymentDocument::LoadFromStream(stream, versign);
  FPaymentMode = stream.ReadByte();
  ReadString(FRemittersAccount, stream);
  ReadString(FRecipientsAccount, stream);
  // This byte and the next are kept unchecked; GetTransactionType and GetFormPurpose map unknown
  // values to a default.
  FTransactionType = stream.ReadByte();
  FFormPurpose = stream.ReadByte();
}

void TLegacy_RemittanceForm::SetParent(TLegacy_BasicDocument* parent) {
  // Values are taken just on the change from a parent to none. Attach detaches a document from its
  // earlier invoice first, so a move between invoices passes through here as well.
  if (!parent && FParent) {
    // The accounts and the transaction type are taken before FreezeValues clears the flags they
    // depend on.
    const std::string remittersAccount = GetRemittersAccount();
    const std::string recipientsAccount = GetRecipientsAccount();
    const TLegacy_RemittanceTransactionType transaction = GetTransactionType();
    FreezeValues();
    FRemittersAccount = remittersAccount;
    FRecipientsAccount = recipientsAccount;
    // With the parent gone, GetTransactionType falls back to this field, so the direction the
    // invoice gave has to be kept here.
    FTransactionType = transaction;
  }
  FParent = parent;
}

// Shares the remitter's flag, so the name and the account come from the same source.
std::string TLegacy_RemittanceForm::GetRemittersAccount() const {
  if (!FRemitterFromParent || !FParent) return FRemittersAccount;
  const TLegacy_BasicInvoice* invoice = ParentInvoice();
  const TLegacy_Entity* payer = invoice ? invoice->GetPayer() : nullptr;
  return payer ? payer->FAccount : std::string();
}

std::string TLegacy_RemittanceForm::GetRecipientsAccount() const {
  if (!FRecipientFromParent || !FParent) return FRecipientsAccount;
  const TLegacy_BasicInvoice* invoice = ParentInvoice();
  const TLegacy_Entity* payee = invoice ? invoice->GetPayee() : nullptr;
  return payee ? payee->FAccount : std::string();
}

TLegacy_RemittanceTransactionType TLegacy_RemittanceForm::GetTransactionType() const {
  if (const TLegacy_BasicInvoice* invoice = ParentInvoice()) {
    // The invoice overrides the stored byte. The default balance is absolute and counts as
    // incoming; a correcting invoice with a negative total, or an RR invoice printed by its
    // issuer, can make it outgoing.
    return invoice->GetGrossBalance().Raw() < 0 ? ttOutgoing : ttIncoming;
  }
  return FTransactionType == ttOutgoing ? ttOutgoing : ttIncoming;
}

TLegacy_RemittanceFormPurpose TLegacy_RemittanceForm::GetFormPurpose() const {
  // The stored purpose has no effect on an outgoing form.
  if (GetTransactionType() == ttOutgoing) return fpForCustomer;
  return FFormPurpose == fpPostal ? fpPostal : fpForCustomer;
}

Currency TLegacy_RemittanceForm::GetBalanceValue() const {
  return GetTransactionType() == ttOutgoing ? -GetAmount() : GetAmount();
}

std::string TLegacy_RemittanceForm::GetCustomer() const {
  return GetTransactionType() == ttOutgoing ? FRecipient : FRemitter;
}

void TLegacy_PaymentReceipt::SetParent(TLegacy_BasicDocument* parent) {
  if (!parent && FParent) FreezeValues();
  FParent = parent;
}

void TLegacy_PaymentReceipt::SetDocumentType(TLegacy_DocumentType type) {
  if (type == dtCashIn || type == dtCashOut) FDocumentType = type;
}

Currency TLegacy_PaymentReceipt::GetBalanceValue() const {
  return FDocumentType == dtCashOut ? -GetAmount() : GetAmount();
}

std::string TLegacy_PaymentReceipt::GetCustomer() const {
  if (FDocumentType == dtCashIn) return FRemitter;
  if (FDocumentType == dtCashOut) return FRecipient;
  return {};
}

void TLegacy_OldRemittanceForm::LoadFromStream(TLegacy_Stream& stream, std::string_view) {
  FAmount = stream.ReadAmount();
  ReadString(FTitle, stream);
  std::size_t at = stream.Position();
  const std::uint8_t type = stream.ReadByte();
  if (type > rtTransfer) stream.FailAt(at, "embedded form type " + std::to_string(type));
  FType = static_cast<TLegacy_OldRemittanceType>(type);
  // Moved on before the second byte is read, so that its refusal names its own place.
  at = stream.Position();
  const std::uint8_t recipient = stream.ReadByte();
  if (recipient > frTransporter) stream.FailAt(at, "embedded form recipient " + std::to_string(recipient));
  FRecipient = static_cast<TLegacy_OldRemittanceFormRecipient>(recipient);
  FPrintWithDoc = stream.ReadFlag();
}

TLegacy_BasicInvoice::~TLegacy_BasicInvoice() { ReleaseAttached(); }

// Runs when the derived part of the invoice is already destroyed. It writes FParent directly,
// since SetParent would freeze values through getters the derived class no longer provides.
void TLegacy_BasicInvoice::ReleaseAttached() {
  for (TLegacy_DocumentType type : {dtCashIn, dtCashOut, dtRemittance}) {
    if (TLegacy_AttachableDocument* document = GetExtras(type)) document->FParent = nullptr;
    SetSlot(type, nullptr);
  }
}

// A null document empties the slot. A document of the wrong class is refused and leaves the slot
// as it was.
bool TLegacy_BasicInvoice::SetSlot(TLegacy_DocumentType type, TLegacy_AttachableDocument* document) {
  switch (type) {
  case dtCashIn:
  case dtCashOut: {
    auto* receipt = dynamic_cast<TLegacy_PaymentReceipt*>(document);
    if (document && !receipt) return false;
    (type == dtCashIn ? FKP : FKW) = receipt;
    return true;
  }
  case dtRemittance: {
    auto* form = dynamic_cast<TLegacy_RemittanceForm*>(document);
    if (document && !form) return false;
    FRemittance = form;
    return true;
  }
  default: return false;
  }
}

void TLegacy_BasicInvoice::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  auto readTerritoriality = [&] {
    const std::uint8_t code = stream.ReadByte();
    // The byte is consumed either way; an unknown code leaves the field unchanged, itrLocal on a
    // fresh invoice.
    if (code <= itrExport) FTerritoriality = static_cast<TLegacy_Territoriality>(code);
  };
  // The newer layout ends with three indexes. The older one below has none, so they stay at -1.
  if (Legacy_RequireFileVersion("QM180KWZ08", versign)) {
    TLegacy_BasicDocument::LoadFromStream(stream, versign);
    readTerritoriality();
    FDiscount = stream.ReadReal();
    FDiscountType = NumToDiscountType(stream.ReadByte());
    FKPIndex = stream.ReadInteger();
    FKWIndex = stream.ReadInteger();
    FRemittanceIndex = stream.ReadInteger();
    return;
  }
  if (Legacy_RequireFileVersion("QM140KWZ06", versign)) FOldRemittanceForm.LoadFromStream(stream, versign);
  ReadString(FSerialNo, stream);
  FDateOfIssue = stream.ReadDate();
  ReadString(FPlaceOfIssue, stream);
  ReadString(FAgreement, stream);
  ReadPrintedBy(stream);
  FDuplicate = stream.ReadByte() == 1;
  FDuplicateDate = stream.ReadDate();
  if (Legacy_RequireFileVersion("QM110KWZ06", versign)) ReadString(FComment, stream);
  if (Legacy_RequireFileVersion("QM120KWZ06", versign)) {
    readTerritoriality();
    const std::string isoCode = stream.ReadText();
    FRecalcToPLN = stream.ReadFlag();
    FExchangeRate = stream.ReadAmount();
    // Files without a stored denominator keep the initial 1.
    if (Legacy_RequireFileVersion("QM161KWZ07", versign)) FExchangeDenominator = stream.ReadInteger();
    FCurrencyRecord = Legacy_FindDocumentCurrency(isoCode, FExchangeRate, FExchangeDenominator);
    FUndefinedRecipient = stream.ReadFlag();
    ReadLanguage(stream, 1);
  } else {
    // Files too old to name a currency get the first one in the container.
    FCurrencyRecord = LegacyData::Currencies ? LegacyData::Currencies->getFirst() : nullptr;
  }
  if (Legacy_RequireFileVersion("QM161KWZ07", versign)) {
    FDiscount = stream.ReadReal();
    FDiscountType = NumToDiscountType(stream.ReadByte());
  }
}

int TLegacy_BasicInvoice::GetAttachedCount() const { return (FKP ? 1 : 0) + (FKW ? 1 : 0) + (FRemittance ? 1 : 0); }

bool TLegacy_BasicInvoice::Attach(TLegacy_AttachableDocument* document) {
  if (!document) return false;
  const TLegacy_DocumentType type = document->FDocumentType;
  if (type != dtCashIn && type != dtCashOut && type != dtRemittance) return false;
  TLegacy_AttachableDocument* present = GetExtras(type);
  // Attaching the same document twice must change nothing; without this test it would be detached
  // and its values frozen.
  if (present == document) return true;
  // The occupant is detached, not deleted, and keeps the values it took from this invoice.
  if (present && !Detach(present)) return false;
  if (!SetSlot(type, document)) return false;
  // A document belongs to one invoice at a time: an earlier one lets it go first.
  if (document->FParent && document->FParent != this) document->DetachSelf();
  // Comes last, because the DetachSelf above leaves the document with a null parent.
  document->SetParent(this);
  return true;
}

bool TLegacy_BasicInvoice::Detach(TLegacy_AttachableDocument* document) {
  // Null counts as done, so DetachAll can pass empty slots unchecked.
  if (!document) return true;
  for (TLegacy_DocumentType type : {dtCashIn, dtCashOut, dtRemittance}) {
    // Slots are searched by pointer and not by type, so a receipt whose type changed after
    // attaching is still found.
    if (GetExtras(type) != document) continue;
    SetSlot(type, nullptr);
    // The document's FParent still points here, so it can read this invoice's values before it
    // drops the link.
    document->SetParent(nullptr);
  }
  return true;
}

bool TLegacy_BasicInvoice::DetachAll() {
  Detach(FKP);
  Detach(FKW);
  Detach(FRemittance);
  return true;
}

void TLegacy_BasicInvoice::DeleteAttached() {
  for (TLegacy_DocumentType type : {dtCashIn, dtCashOut, dtRemittance}) {
    TLegacy_AttachableDocument* document = GetExtras(type);
    SetSlot(type, nullptr);
    if (!document) continue;
    // Cleared before the delete, so the document's destructor finds no parent to detach from.
    document->FParent = nullptr;
    delete document;
  }
}

void TLegacy_BasicInvoice::SetDiscount(double discount) {
  // Checked before the assignment, so a check that throws leaves the old discount in place.
  VerifyDiscount(discount);
  FDiscount = discount;
}

TLegacy_AttachableDocument* TLegacy_BasicInvoice::GetExtras(TLegacy_DocumentType type) const {
  switch (type) {
  case dtCashIn: return FKP;
  case dtCashOut: return FKW;
  case dtRemittance: return FRemittance;
  default: return nullptr;
  }
}

void TLegacy_BasicInvoice::SetExtras(TLegacy_DocumentType type, TLegacy_AttachableDocument* document) {
  // The result of the class check is dropped: a document of the wrong class changes nothing.
  SetSlot(type, document);
}

TLegacy_SaleDocument::TLegacy_SaleDocument() : FDateOfSale(Now()) {}

void TLegacy_SaleDocument::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  TLegacy_BasicInvoice::LoadFromStream(stream, versign);
  FSeller.LoadFromStream(stream, versign);
  FPurchaser.LoadFromStream(stream, versign);
  FDateOfSale = stream.ReadDate();
  if (Legacy_RequireFileVersion("QM120KWZ06", versign)) FContinuousSale = stream.ReadFlag();
  FPaymentTerms.LoadFromStream(stream, versign);
  FInvoiceAcceptance = stream.ReadFlag();
  FDelayedOwnershipTransfer = stream.ReadFlag();
  if (Legacy_RequireFileVersion("QM1401KW06", versign)) {
    const std::uint8_t note = stream.ReadByte();
    // An unknown note is reset to rnNone, whereas an unknown partial-payment byte below leaves its
    // field unchanged.
    FRecipientNote = note == rnAcceptance || note == rnDeclaration ? static_cast<TLegacy_RecipientNote>(note) : rnNone;
  }
  if (Legacy_RequireFileVersion("QM150KWZ06", versign)) {
    const std::uint8_t partial = stream.ReadByte();
    if (partial <= ppSummary) FPartialPayments = static_cast<TLegacy_PartialPayments>(partial);
  }
}

void TLegacy_RegularInvoice::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  TLegacy_SaleDocument::LoadFromStream(stream, versign);
  FProducts.LoadFromStream(stream, versign);
}

void TLegacy_RegularInvoice::SetInvoiceType(TLegacy_DocumentType type) {
  if (type == dtVatInvoice || type == dtVatMpInvoice || type == dtProFormaInvoice || type == dtInternalInvoice) {
    FDocumentType = type;
  }
}

// The container's constructor just stores the pointer, so the report need not be complete when it
// is handed over.
TLegacy_DailyReport::TLegacy_DailyReport() : FDateOfSale(Now()), FProducts(this) { FDocumentType = dtDailyReport; }

void TLegacy_DailyReport::LoadFromStream(TLegacy_Stream& stream, std::string_view versign) {
  TLegacy_BasicInvoice::LoadFromStream(stream, versign);
  FDateOfSale = stream.ReadDate();
  const std::size_t at = stream.Position();
  const std::uint8_t type = stream.ReadByte();
  if (type > drSummary) stream.FailAt(at, "daily report type " + std::to_string(type));
  FReportType = static_cast<TLegacy_DailyReportType>(type);
  FIssuer.LoadFromStream(stream, versign);
  FProducts.LoadFromStream(stream, versign);
}

void TLegacy_DailyReport::SetDiscountType(TDiscountType type) {
  if (type != disCustomer) FDiscountType = type;
}
