// The old documents: the document base, payment documents and the embedded transfer form; invoice
// lines; regular invoices, daily reports, RR, margin, receipt and correcting documents.
#pragma once

#include "features/legacy/rules/legacy_master.h"

#include <cstdint>
#include <string>
#include <vector>

// The byte in front of every record of "invoices.dat".
enum TLegacy_DocumentType : std::uint8_t {
  // These numbers are the file's bytes, so changing one changes how existing records are read. The
  // codes must stay without gaps up to dtRemittance, because NumToInvoiceType checks just the two
  // ends.
  dtNone = 0,
  dtVatInvoice = 1,
  dtVatMpInvoice = 2,
  dtRRInvoice = 3,
  dtCrtInvoice = 4,
  dtCrtNote = 5,
  dtProFormaInvoice = 6,
  dtReceipt = 7,
  dtInternalInvoice = 8,
  dtMarginInvoice = 9,
  dtDailyReport = 10,
  // Codes 11 to 13 are the payment documents. They also name the three slots of an invoice in
  // GetExtras and Attach.
  dtCashIn = 11,
  dtCashOut = 12,
  dtRemittance = 13
};
// 1 to 13 as themselves, any other byte dtNone.
TLegacy_DocumentType NumToInvoiceType(std::uint8_t code);

// ReadPrintedBy uses pbRecipient as the highest valid byte. On an RR invoice this choice also sets
// the sign of the balances.
enum TLegacy_PrintedBy : std::uint8_t { pbIssuer = 0, pbRecipient = 1 };
enum TLegacy_RemittancePaymentMode : std::uint8_t { pmCash = 0, pmTransfer = 1 };
// A stored byte other than 1 is taken as incoming by GetTransactionType.
enum TLegacy_RemittanceTransactionType : std::uint8_t { ttIncoming = 0, ttOutgoing = 1 };
enum TLegacy_RemittanceFormPurpose : std::uint8_t { fpForCustomer = 0, fpPostal = 1 };
// The embedded form's loader refuses bytes above the last value of this enum and of the recipient
// enum below, so a value added at the end needs its check moved along.
enum TLegacy_OldRemittanceType : std::uint8_t { rtCash = 0, rtTransfer = 1 };
enum TLegacy_OldRemittanceFormRecipient : std::uint8_t { frDocRecipient = 0, frTransporter = 1 };
enum TLegacy_Territoriality : std::uint8_t { itrLocal = 0, itrEU = 1, itrExport = 2 };
// NumToDiscountType checks the ends 1 and 3, so a new kind belongs at the end, with the check
// extended to it.
enum TDiscountType : std::uint8_t { disNone = 0, disCustomer = 1, disTotal = 2, disProducts = 3 };
enum TLegacy_RecipientNote : std::uint8_t { rnNone = 0, rnAcceptance = 1, rnDeclaration = 2 };
enum TLegacy_PartialPayments : std::uint8_t { ppNA = 0, ppDownpayment = 1, ppSummary = 2 };
enum TLegacy_DailyReportType : std::uint8_t { drDetailed = 0, drSummary = 1 };
// TLegacy_RRInvoice keeps the fund and the method as raw bytes, so values beyond these names can
// occur there and a switch over them needs a default.
enum TLegacy_AgriculturalFund : std::uint8_t {
  afMilk = 0,
  afPork = 1,
  afBeef = 2,
  afHorse = 3,
  afSheep = 4,
  afCereal = 5,
  afFruit = 6,
  afPoultry = 7,
  afFish = 8
};
enum TLegacy_AFCompensationMethod : std::uint8_t { afcmNetValue = 0, afcmMeasUnit = 1 };

// Codes 1 to 3 as themselves, any other byte disNone.
TDiscountType NumToDiscountType(std::uint8_t code);

class TLegacy_AttachableDocument;
class TLegacy_BasicInvoice;
class TLegacy_CurrencyContainer;

// The currency a document names by ISO code in `Currencies`, ignoring letter case; one made for a
// code no currency has (its texts the code, the document's rate and denominator), which
// `Currencies` then owns. Null when there is no currency container.
TLegacy_CurrencyData* Legacy_FindDocumentCurrency(std::string_view isoCode, Currency rate, std::int32_t denominator);
// Adds a record without searching first, so two direct calls with one code add two.
// Legacy_FindDocumentCurrency does the search.
TLegacy_CurrencyData* SubstituteVoidCurrency(TLegacy_CurrencyContainer& currencies, std::string_view isoCode,
                                             std::int32_t denominator, Currency rate);

// Common base of invoices and payment documents. The attaching methods are pure virtual because
// the two sides differ: an invoice implements them with slots, an attachable document refuses
// them.
class TLegacy_BasicDocument : public TLegacy_BasicDataObject {
public:
  TLegacy_BasicDocument();
  // Payment documents from files before "QM180KWZ08" store no serial number, so loading does not
  // set their key.
  std::string GetIDKey() const override { return FSerialNo; }
  // The document part of files from "QM180KWZ08".
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;

  virtual int GetAttachedCount() const { return 0; }
  virtual bool Attach(TLegacy_AttachableDocument* document) = 0;
  virtual bool Detach(TLegacy_AttachableDocument* document) = 0;
  virtual bool DetachAll() = 0;
  // Unlike DetachAll, this frees the documents, so pointers to them held elsewhere become invalid.
  virtual void DeleteAttached() = 0;

  // Set by the constructors of the concrete classes. The base loader does not read it, since the
  // byte stands in front of the record.
  TLegacy_DocumentType FDocumentType = dtNone;
  std::string FSerialNo;
  TDateTime FDateOfIssue = 0;
  std::string FPlaceOfIssue;
  std::string FAgreement;
  TLegacy_PrintedBy FPrintedBy = pbIssuer;
  bool FDuplicate = false;
  TDateTime FDuplicateDate = 0;
  std::string FComment;
  TLegacy_CurrencyData* FCurrencyRecord = nullptr; // in `Currencies`, not owned
  bool FRecalcToPLN = false;
  // A raw value equal to Scale is 1, so together with the denominator 1 a rate that was not read
  // means one to one.
  Currency FExchangeRate = Currency::FromRaw(Currency::Scale);
  std::int32_t FExchangeDenominator = 1;
  bool FUndefinedRecipient = false;
  std::int32_t FLanguage = 0;

protected:
  // The printed-by byte: 0 or 1, anything else refused.
  void ReadPrintedBy(TLegacy_Stream& stream);
  // The language: 0 to `lastBuiltIn` or 31 to 33, anything else refused.
  void ReadLanguage(TLegacy_Stream& stream, std::int32_t lastBuiltIn);
};

// A document that can belong to an invoice.
class TLegacy_AttachableDocument : public TLegacy_BasicDocument {
public:
  // A payment document cannot hold others, so these methods refuse or do nothing, and
  // GetAttachedCount keeps the base's 0.
  bool Attach(TLegacy_AttachableDocument*) override { return false; }
  bool Detach(TLegacy_AttachableDocument*) override { return false; }
  bool DetachAll() override { return false; }
  void DeleteAttached() override {}

  // Sets the back pointer alone and leaves the invoice's slot as it is; call the invoice's Attach
  // or Detach to change both. Payment documents override it to store the invoice's values when the
  // parent becomes null.
  virtual void SetParent(TLegacy_BasicDocument* parent) { FParent = parent; }
  // Asks the parent to let it go.
  virtual bool DetachSelf();
  TLegacy_BasicDocument* Parent() const { return FParent; }
  // The parent as an invoice, or null.
  const TLegacy_BasicInvoice* ParentInvoice() const;

  // Cleared by FreezeValues when the document leaves its invoice.
  bool FPrintWithParent = false;

protected:
  // Derived loaders call this in place of the base LoadFromStream, which would read fields that
  // older records do not hold.
  void LoadAttachablePart(TLegacy_Stream& stream, std::string_view versign);

  // Not owned. While it is set, the getters may call into the invoice, so the invoice has to clear
  // it before it is freed.
  TLegacy_BasicDocument* FParent = nullptr;

private:
  // The invoice clears FParent directly when it is destroyed or deletes its documents, so that
  // SetParent does not freeze values at that point.
  friend class TLegacy_BasicInvoice;
};

// A cash slip or a bank-transfer form: amount, remitter and recipient, each either stored or taken
// from the invoice it belongs to.
class TLegacy_PaymentDocument : public TLegacy_AttachableDocument {
public:
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;

  // Use the getter for the current value: FAmount can be out of date while FAmountFromParent is
  // set and there is a parent.
  virtual Currency GetAmount() const;
  virtual void SetAmount(Currency amount);
  virtual Currency GetPLNAmount() const;
  virtual TLegacy_CurrencyData* GetCurrencyRecord() const;
  virtual void SetCurrencyRecord(TLegacy_CurrencyData* currency);
  // Carries the direction of the money as its sign: a cash-out slip over 80 gives -80, a cash-in
  // slip 80.
  virtual Currency GetBalanceValue() const = 0;
  virtual std::string GetRemitter() const;
  virtual void SetRemitter(const std::string& text);
  virtual std::string GetRecipient() const;
  virtual void SetRecipient(const std::string& text);
  virtual std::string GetCustomer() const = 0;

  std::string FRemitter;
  // With this flag set but no parent, the stored text still serves. The recipient's and the
  // amount's flags follow the same rule.
  bool FRemitterFromParent = false;
  std::string FRecipient;
  bool FRecipientFromParent = false;
  Currency FAmount;
  // Set by default, unlike the two flags above: a new document takes its amount from the invoice
  // once it has one, but keeps its own names until told otherwise.
  bool FAmountFromParent = true;

protected:
  // The party of the invoice that the text names, by the document's type.
  const TLegacy_Entity* RemitterEntity(const TLegacy_BasicInvoice& invoice) const;
  // Null when the invoice has no such party or the document's type is not 11 to 13; GetRecipient
  // then returns an empty text.
  const TLegacy_Entity* RecipientEntity(const TLegacy_BasicInvoice& invoice) const;
  // Stores what the getters take from the invoice, before the invoice goes.
  void FreezeValues();
};

// A bank transfer. It adds the accounts of both sides, which follow the same flags as the names,
// and a direction that an attached invoice decides by the sign of its gross balance.
class TLegacy_RemittanceForm : public TLegacy_PaymentDocument {
public:
  TLegacy_RemittanceForm() { FDocumentType = dtRemittance; }
  // Detaches here and not in a base destructor, because Detach calls the virtual SetParent, which
  // at this point still resolves to this class's version. The invoice must still exist, or have
  // cleared FParent.
  ~TLegacy_RemittanceForm() override { DetachSelf(); }
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  void SetParent(TLegacy_BasicDocument* parent) override;
  Currency GetBalanceValue() const override;
  std::string GetCustomer() const override;

  virtual std::string GetRemittersAccount() const;
  virtual std::string GetRecipientsAccount() const;
  // Use this and not the raw FTransactionType, which an attached invoice overrides.
  virtual TLegacy_RemittanceTransactionType GetTransactionType() const;
  // FFormPurpose counts just for incoming transfers; an outgoing one is for the customer whatever
  // is stored.
  virtual TLegacy_RemittanceFormPurpose GetFormPurpose() const;

  std::uint8_t FPaymentMode = pmTransfer; // stored as read
  // Used when the remitter's flag is off or there is no parent, and filled with the invoice's
  // value when the form is detached. The recipient's account works the same way with its own flag.
  std::string FRemittersAccount;
  std::string FRecipientsAccount;
  std::uint8_t FTransactionType = ttIncoming; // stored as read
  std::uint8_t FFormPurpose = fpForCustomer;  // stored as read
};

// A KP (cash in, 11) or KW (cash out, 12) slip.
class TLegacy_PaymentReceipt : public TLegacy_PaymentDocument {
public:
  // A new slip starts as cash in. Choose the type before Attach, which picks the slot by it.
  TLegacy_PaymentReceipt() { FDocumentType = dtCashIn; }
  // Needed at this level for the same reason as in TLegacy_RemittanceForm: the SetParent that
  // stores the values belongs to this class.
  ~TLegacy_PaymentReceipt() override { DetachSelf(); }
  void SetParent(TLegacy_BasicDocument* parent) override;
  // Takes 11 and 12 only.
  virtual void SetDocumentType(TLegacy_DocumentType type);
  Currency GetBalanceValue() const override;
  std::string GetCustomer() const override;
};

// The transfer form that invoices of files before "QM180KWZ08" carry inside them.
class TLegacy_OldRemittanceForm : public TLegacy_BasicDataObject {
public:
  // The parent is a plain back pointer; the invoice that holds the form as a member passes itself.
  explicit TLegacy_OldRemittanceForm(TLegacy_BasicDocument* parent = nullptr) : FParent(parent) {}
  // Reads the amount, title, type, recipient and print flag in that order. Invoices call it for
  // files from "QM140KWZ06" up to, but not including, "QM180KWZ08".
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;

  Currency FAmount = Currency::FromRaw(-Currency::Scale); // negative: the invoice's amount
  std::string FTitle;
  TLegacy_OldRemittanceType FType = rtTransfer;
  TLegacy_OldRemittanceFormRecipient FRecipient = frDocRecipient;
  bool FPrintWithDoc = true;
  TLegacy_BasicDocument* FParent = nullptr;
};

// The lines of a document.
class TLegacy_InvoiceProductRecordsContainer : public TLegacy_LocalContainer {
public:
  // Keeps the parent without using it, so an invoice can pass `this` while it is still being
  // built.
  explicit TLegacy_InvoiceProductRecordsContainer(TLegacy_BasicInvoice* parent) : FParentInvoice(parent) {}
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  // True when some line's name contains the text, ignoring letter case.
  virtual bool ContainsProduct(std::string_view name) const;
  virtual int GetProductNames(std::vector<std::string>& names) const;
  TLegacy_BasicInvoice* ParentInvoice() const { return FParentInvoice; }

  // The effective discount of a line with its own `discount`, by the document's discount type.
  double LineDiscount(double ownDiscount) const;
  Currency ExchangeRate() const;
  std::int32_t ExchangeDenominator() const;

protected:
  // Makes an empty line of the class this container holds. The implementations here pass `this`,
  // so the line can reach its container and through it the invoice.
  virtual TLegacy_BasicDataObject* NewLine() = 0;
  // The inline implementations cast without a check, so pass just lines of the container's own
  // class.
  virtual std::string LineName(const TLegacy_BasicDataObject* line) const = 0;

private:
  // Not owned: the container is itself a member of the invoice it points to.
  TLegacy_BasicInvoice* FParentInvoice;
};

class TLegacy_RegInvoiceRecordsContainer;

// The three figures come from one calculation and belong together; the single getters pick one of
// them out.
struct TLegacy_Totals {
  Currency Net;
  Currency Tax;
  Currency Gross;
};

class TLegacy_RegInvoiceRecord : public TLegacy_Product {
public:
  explicit TLegacy_RegInvoiceRecord(TLegacy_RegInvoiceRecordsContainer* parent = nullptr) : FParentContainer(parent) {}
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  // Stores this price alone. Neither setter recomputes the other price, so a caller that changes
  // one must see to the other.
  void SetNetPrice(Currency price) override { FNetPrice = price; }
  void SetGrossPrice(Currency price) override { FGrossPrice = price; }

  double GetDiscount() const;
  virtual TLegacy_Totals GetAllValues() const;
  virtual TLegacy_Totals GetAllPLNValues() const;
  // Each of these three runs the whole GetAllValues and drops two figures, so call that once when
  // several are needed.
  Currency CalcNetValue() const { return GetAllValues().Net; }
  Currency CalcTaxAmount() const { return GetAllValues().Tax; }
  Currency CalcGrossValue() const { return GetAllValues().Gross; }
  virtual Currency GetPLNNetPrice() const;
  Currency GetDiscountedNetPrice() const;
  Currency GetDiscountedGrossPrice() const;

  // Null for a line made without a container, as the constructor's default allows.
  TLegacy_RegInvoiceRecordsContainer* FParentContainer;
  TLegacy_ProductQuantity FQuantity;

private:
  TLegacy_LineValues Values() const;
};

class TLegacy_RegInvoiceRecordsContainer : public TLegacy_InvoiceProductRecordsContainer {
public:
  using TLegacy_InvoiceProductRecordsContainer::TLegacy_InvoiceProductRecordsContainer;
  TLegacy_RegInvoiceRecord* getPointer(int index) const {
    return Legacy_As<TLegacy_RegInvoiceRecord>(GetPointer(index));
  }
  TLegacy_RegInvoiceRecord* getFirst() const { return getPointer(0); }
  TLegacy_RegInvoiceRecord* getLast() const { return getPointer(ZeroCount()); }

  // The distinct VAT rates of the lines, highest first.
  int GetTaxRateCount();
  // A const method cannot change FRates, as the vector is not mutable. Filling it is left to
  // non-const methods such as GetTaxRateCount, which is why asking for the rates needs a non-const
  // container.
  double GetTaxRates(int index) const;
  TLegacy_Totals GetTotalValuesAtRate(int index);
  TLegacy_Totals GetTotalPLNValuesAtRate(int index);
  TLegacy_Totals GetTotalValues() const;
  TLegacy_Totals GetTotalPLNValues() const;
  bool GetComplete() const;

protected:
  TLegacy_BasicDataObject* NewLine() override { return new TLegacy_RegInvoiceRecord(this); }
  std::string LineName(const TLegacy_BasicDataObject* line) const override;

private:
  std::vector<double> FRates;
};

// The invoice as payment documents see it. Derived classes supply the parties, totals and
// balances, while this class handles the three slots, the discount and the common file fields.
class TLegacy_BasicInvoice : public TLegacy_BasicDocument {
public:
  // The embedded form just stores the pointer to the invoice, which is still being built at this
  // point.
  TLegacy_BasicInvoice() : FOldRemittanceForm(this) {}
  // Cuts the links without saving values. A concrete invoice therefore calls DetachAll in its own
  // destructor, while its totals and parties still exist; a new invoice class needs that call too,
  // or its documents lose what they take from it.
  ~TLegacy_BasicInvoice() override;
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;

  int GetAttachedCount() const override;
  // Replaces an occupant of the same slot. False for null, for a type other than 11 to 13 and for
  // a document of the wrong class.
  bool Attach(TLegacy_AttachableDocument* document) override;
  // True even when the document was not attached here, so the result does not tell whether
  // anything changed.
  bool Detach(TLegacy_AttachableDocument* document) override;
  bool DetachAll() override;
  void DeleteAttached() override;

  // The four parties may be null, as in a daily report or a correcting note; payment documents
  // turn that into an empty name or account.
  virtual const TLegacy_Entity* GetPayer() const = 0;
  virtual const TLegacy_Entity* GetPayee() const = 0;
  virtual const TLegacy_Entity* GetCustomer() const = 0;
  virtual const TLegacy_Entity* GetDrawer() const = 0;
  virtual Currency GetTotalNet() const = 0;
  virtual Currency GetTotalGross() const = 0;
  virtual Currency GetTotalTax() const = 0;
  // The amount an attached payment document takes over, less its sign. The RR invoice overrides it
  // with the compensated total.
  virtual Currency GetPayableAmount() const { return GetTotalGross(); }
  virtual Currency GetPayablePLNAmount() const { return GetTotalPLNGross(); }
  // This default drops the sign, so a plain invoice counts as money coming in. RR and correcting
  // invoices override the three balances with values that can be negative, which turns an attached
  // transfer round.
  virtual Currency GetNetBalance() const { return AbsCurr(GetTotalNet()); }
  virtual Currency GetGrossBalance() const { return AbsCurr(GetTotalGross()); }
  virtual Currency GetTaxBalance() const { return AbsCurr(GetTotalTax()); }
  virtual Currency GetTotalPLNNet() const = 0;
  virtual Currency GetTotalPLNGross() const = 0;
  virtual Currency GetTotalPLNTax() const = 0;
  virtual void SetDiscount(double discount);
  // Stored without a check; the daily report overrides this to leave out one type.
  virtual void SetDiscountType(TDiscountType type) { FDiscountType = type; }
  // Null both for an empty slot and for a type that has no slot.
  virtual TLegacy_AttachableDocument* GetExtras(TLegacy_DocumentType type) const;
  // Stores the document in the slot of the type when it is of the slot's class, without making
  // the invoice its parent.
  virtual void SetExtras(TLegacy_DocumentType type, TLegacy_AttachableDocument* document);
  virtual int GetExtrasCount() const { return GetAttachedCount(); }
  virtual bool ContainsProduct(std::string_view name) const = 0;

  TLegacy_RemittanceForm* FRemittance = nullptr; // attached, not owned
  TLegacy_PaymentReceipt* FKP = nullptr;         // attached, not owned
  TLegacy_PaymentReceipt* FKW = nullptr;         // attached, not owned
  // The three indexes are read from files from "QM180KWZ08" and stay -1 otherwise. Loading stores
  // the numbers and does not fill the slots.
  std::int32_t FRemittanceIndex = -1;
  std::int32_t FKPIndex = -1;
  std::int32_t FKWIndex = -1;
  TLegacy_Territoriality FTerritoriality = itrLocal;
  double FDiscount = 0;
  TDiscountType FDiscountType = disNone;
  TLegacy_OldRemittanceForm FOldRemittanceForm;

private:
  // Lets the attached documents go without taking their values (the invoice is being freed).
  void ReleaseAttached();
  // Puts the document into the slot of the type; false when it is not of the slot's class.
  bool SetSlot(TLegacy_DocumentType type, TLegacy_AttachableDocument* document);
};

// Adds the two parties of a sale: the seller draws the document and is paid, the purchaser is both
// customer and payer.
class TLegacy_SaleDocument : public TLegacy_BasicInvoice {
public:
  // Reads the clock apart from the base constructor, so the sale date and the issue date of a new
  // document may differ by a moment.
  TLegacy_SaleDocument();
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  const TLegacy_Entity* GetPayer() const override { return &FPurchaser; }
  const TLegacy_Entity* GetPayee() const override { return &FSeller; }
  const TLegacy_Entity* GetCustomer() const override { return &FPurchaser; }
  const TLegacy_Entity* GetDrawer() const override { return &FSeller; }
  virtual int GetProductNames(std::vector<std::string>& names) const = 0;

  TLegacy_Entity FSeller;
  TLegacy_Entity FPurchaser;
  TDateTime FDateOfSale = 0;
  // Stays false for files before "QM120KWZ06", which do not store it.
  bool FContinuousSale = false;
  TLegacy_PaymentTerms FPaymentTerms;
  bool FInvoiceAcceptance = false;
  bool FDelayedOwnershipTransfer = false;
  TLegacy_RecipientNote FRecipientNote = rnNone;
  // Files before "QM150KWZ06" do not store it, and a byte above 2 is ignored; a fresh document
  // then keeps ppNA.
  TLegacy_PartialPayments FPartialPayments = ppNA;
};

// VAT, VAT MP, pro-forma and internal invoices.
class TLegacy_RegularInvoice : public TLegacy_SaleDocument {
public:
  TLegacy_RegularInvoice() : FProducts(this) { FDocumentType = dtVatInvoice; }
  // Has to happen here: FProducts still exists while this body runs, so a payment document being
  // detached can take its amount from the totals one last time.
  ~TLegacy_RegularInvoice() override { DetachAll(); }
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  // Each of the six total getters asks the container for a full set and keeps one figure. Code
  // that needs several should ask FProducts once.
  Currency GetTotalNet() const override { return FProducts.GetTotalValues().Net; }
  Currency GetTotalGross() const override { return FProducts.GetTotalValues().Gross; }
  Currency GetTotalTax() const override { return FProducts.GetTotalValues().Tax; }
  Currency GetTotalPLNNet() const override { return FProducts.GetTotalPLNValues().Net; }
  Currency GetTotalPLNGross() const override { return FProducts.GetTotalPLNValues().Gross; }
  Currency GetTotalPLNTax() const override { return FProducts.GetTotalPLNValues().Tax; }
  bool ContainsProduct(std::string_view name) const override { return FProducts.ContainsProduct(name); }
  int GetProductNames(std::vector<std::string>& names) const override { return FProducts.GetProductNames(names); }
  // Takes 1, 2, 6 and 8 only.
  virtual void SetInvoiceType(TLegacy_DocumentType type);

  TLegacy_RegInvoiceRecordsContainer FProducts;
};

// Has an issuer but no customer or payer. An attached cash-in slip that takes its remitter from
// the report gets an empty name, while its amount still comes from the total.
class TLegacy_DailyReport : public TLegacy_BasicInvoice {
public:
  TLegacy_DailyReport();
  // Detaches while the issuer and the lines still exist, as payment documents may take values from
  // both.
  ~TLegacy_DailyReport() override { DetachAll(); }
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  const TLegacy_Entity* GetPayer() const override { return nullptr; }
  const TLegacy_Entity* GetPayee() const override { return &FIssuer; }
  const TLegacy_Entity* GetCustomer() const override { return nullptr; }
  const TLegacy_Entity* GetDrawer() const override { return &FIssuer; }
  Currency GetTotalNet() const override { return FProducts.GetTotalValues().Net; }
  Currency GetTotalGross() const override { return FProducts.GetTotalValues().Gross; }
  Currency GetTotalTax() const override { return FProducts.GetTotalValues().Tax; }
  Currency GetTotalPLNNet() const override { return FProducts.GetTotalPLNValues().Net; }
  Currency GetTotalPLNGross() const override { return FProducts.GetTotalPLNValues().Gross; }
  Currency GetTotalPLNTax() const override { return FProducts.GetTotalPLNValues().Tax; }
  bool ContainsProduct(std::string_view name) const override { return FProducts.ContainsProduct(name); }
  // A report has no customer: disCustomer is ignored.
  void SetDiscountType(TDiscountType type) override;

  TDateTime FDateOfSale = 0;
  TLegacy_DailyReportType FReportType = drDetailed;
  TLegacy_Entity FIssuer;
  TLegacy_RegInvoiceRecordsContainer FProducts;
};

// The farmers' VAT RR invoice with its agricultural-fund deduction.
class TLegacy_RRInvoice : public TLegacy_RegularInvoice {
public:
  // The fund fraction's default; only its low half is stored.
  static constexpr double kDefaultFundNetPercent = 0.001;

  // The base constructor has already set dtVatInvoice; this body runs after it and replaces the
  // type.
  TLegacy_RRInvoice() { FDocumentType = dtRRInvoice; }
  // Runs before the base destructor, so the RR versions of the payable amount, customer and drawer
  // still apply to the values being stored. The base's own DetachAll then finds empty slots.
  ~TLegacy_RRInvoice() override { DetachAll(); }
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  // Customer and drawer are swapped against the sale document, but payer and payee are not: the
  // purchaser draws the invoice and pays, and the seller is the customer.
  const TLegacy_Entity* GetCustomer() const override { return &FSeller; }
  const TLegacy_Entity* GetDrawer() const override { return &FPurchaser; }
  // Attached payments therefore show the compensated total and not the plain gross.
  Currency GetPayableAmount() const override { return GetCompensatedTotalGross(); }
  Currency GetPayablePLNAmount() const override { return GetCompensatedTotalPLNGross(); }
  // The qualified call picks the base version, which gives the absolute value; an unqualified one
  // would call this override again without end.
  Currency GetNetBalance() const override { return ByIssuer(TLegacy_RegularInvoice::GetNetBalance()); }
  Currency GetGrossBalance() const override { return ByIssuer(TLegacy_RegularInvoice::GetGrossBalance()); }
  Currency GetTaxBalance() const override { return ByIssuer(TLegacy_RegularInvoice::GetTaxBalance()); }
  void SetInvoiceType(TLegacy_DocumentType type) override;

  virtual Currency GetCompensationValue() const;
  virtual Currency GetCompensatedTotalGross() const;
  virtual Currency GetCompensationPLNValue() const;
  virtual Currency GetCompensatedTotalPLNGross() const;

  bool FCompensateFund = false;
  std::uint8_t FFund = afMilk;                         // stored as read
  std::uint8_t FFundCompensationMethod = afcmMeasUnit; // stored as read
  double FFundNetPercent = kDefaultFundNetPercent;
  Currency FFundPerUnitRate = Currency::FromRaw(10); // 0.0010
  bool FApproximateFundAmount = true;

private:
  // Turns an absolute balance into a direction: 200 becomes -200 with pbIssuer and stays 200 with
  // pbRecipient. In the first case an attached transfer is outgoing.
  Currency ByIssuer(Currency balance) const { return FPrintedBy == pbIssuer ? -balance : balance; }
};

// A line of a receipt or margin invoice.
class TLegacy_SimplifiedDocumentRecord : public TLegacy_BasicDataObject {
public:
  explicit TLegacy_SimplifiedDocumentRecord(TLegacy_InvoiceProductRecordsContainer* parent = nullptr)
      : FParentContainer(parent) {}
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;

  double GetDiscount() const;
  void SetDiscount(double discount);
  // Applies the discount from GetDiscount, not the raw FDiscount, to the gross unit price.
  Currency GetDiscountedPrice() const { return GetDiscounted(FPrice, GetDiscount()); }
  virtual Currency GetValue() const;
  virtual Currency GetPLNValue() const;
  virtual Currency GetPLNPrice() const;

  std::string FName;
  std::string FUnitType;
  TLegacy_ProductQuantity FQuantity;
  Currency FPrice; // gross unit price
  double FDiscount = 0;
  TLegacy_InvoiceProductRecordsContainer* FParentContainer;
};

// The inherited fields are enough for a receipt; the separate type lets the container template
// tell receipt lines from margin lines.
class TLegacy_ReceiptRecord : public TLegacy_SimplifiedDocumentRecord {
public:
  using TLegacy_SimplifiedDocumentRecord::TLegacy_SimplifiedDocumentRecord;
};

// Adds a symbol and a VAT rate. The rate does not enter the margin invoice's tax, which is zero,
// but it picks the lines for the zero-rate totals.
class TLegacy_MrgInvoiceRecord : public TLegacy_SimplifiedDocumentRecord {
public:
  using TLegacy_SimplifiedDocumentRecord::TLegacy_SimplifiedDocumentRecord;
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;

  std::string FSymbol;
  // The initial 0 is a real rate here, so a line whose rate was not set is counted in the
  // zero-rate totals.
  double FTaxRate = 0;
};

// Lines of receipts and margin invoices.
template <typename Line>
class TLegacy_SimplifiedRecordsContainer : public TLegacy_InvoiceProductRecordsContainer {
public:
  using TLegacy_InvoiceProductRecordsContainer::TLegacy_InvoiceProductRecordsContainer;
  Line* getPointer(int index) const { return Legacy_As<Line>(GetPointer(index)); }
  Line* getFirst() const { return getPointer(0); }
  Line* getLast() const { return getPointer(ZeroCount()); }
  // `&Line::GetValue` fits Sum because the getter is declared in TLegacy_SimplifiedDocumentRecord.
  // If a line class overrides it, the pointer gets that class's type and no longer converts, so
  // name the base class here instead.
  Currency GetTotalValue() const { return Sum(&Line::GetValue, false); }
  Currency GetTotalPLNValue() const { return Sum(&Line::GetPLNValue, false); }
  // A container without lines counts as complete; a single line lacking its name or unit makes the
  // answer false.
  bool GetComplete() const {
    for (int i = 0; i < Count(); ++i) {
      if (IsEmpty(getPointer(i)->FName) || IsEmpty(getPointer(i)->FUnitType)) return false;
    }
    return true;
  }

protected:
  // Takes the getter as a member pointer, so one loop serves both document currency and PLN. The
  // getters are virtual, so the line's own version still runs. Lines worth 10 at rate 0 and 20 at
  // rate 23 give 30, or 10 with `zeroRateOnly`.
  Currency Sum(Currency (TLegacy_SimplifiedDocumentRecord::*value)() const, bool zeroRateOnly) const {
    Currency total;
    for (int i = 0; i < Count(); ++i) {
      const Line* line = getPointer(i);
      if (zeroRateOnly && !IsZeroRate(*line)) continue;
      total = Legacy_Add(total, (line->*value)());
    }
    return total;
  }
  static bool IsZeroRate(const TLegacy_SimplifiedDocumentRecord& line) {
    // A receipt line has no rate; the cast gives null for it and the line is left out of a
    // zero-rate sum.
    const auto* margin = dynamic_cast<const TLegacy_MrgInvoiceRecord*>(&line);
    return margin && margin->FTaxRate == 0;
  }
  TLegacy_BasicDataObject* NewLine() override { return new Line(this); }
  std::string LineName(const TLegacy_BasicDataObject* line) const override {
    // The cast is unchecked and rests on the container holding lines of type Line, as NewLine
    // makes them.
    return static_cast<const Line*>(line)->FName;
  }
};

class TLegacy_ReceiptRecordsContainer : public TLegacy_SimplifiedRecordsContainer<TLegacy_ReceiptRecord> {
public:
  using TLegacy_SimplifiedRecordsContainer::TLegacy_SimplifiedRecordsContainer;
};

class TLegacy_MrgInvoiceRecordsContainer : public TLegacy_SimplifiedRecordsContainer<TLegacy_MrgInvoiceRecord> {
public:
  using TLegacy_SimplifiedRecordsContainer::TLegacy_SimplifiedRecordsContainer;
  // Only the lines whose VAT rate is exactly 0.
  Currency GetTotalValueAtZeroRate() const { return Sum(&TLegacy_SimplifiedDocumentRecord::GetValue, true); }
  Currency GetTotalPLNValueAtZeroRate() const { return Sum(&TLegacy_SimplifiedDocumentRecord::GetPLNValue, true); }
};

// A sale document whose lines carry gross prices, with no tax worked out of them.
class TLegacy_MarginInvoice : public TLegacy_SaleDocument {
public:
  TLegacy_MarginInvoice() : FProducts(this) { FDocumentType = dtMarginInvoice; }
  // The call belongs here, as the line totals are gone once this class's members are destroyed.
  ~TLegacy_MarginInvoice() override { DetachAll(); }
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  // Net and gross are the same sum and the tax is zero: lines worth 123 in all give 123, 123 and
  // 0.
  Currency GetTotalNet() const override { return FProducts.GetTotalValue(); }
  Currency GetTotalGross() const override { return FProducts.GetTotalValue(); }
  Currency GetTotalTax() const override { return {}; }
  Currency GetTotalPLNNet() const override { return FProducts.GetTotalPLNValue(); }
  Currency GetTotalPLNGross() const override { return FProducts.GetTotalPLNValue(); }
  Currency GetTotalPLNTax() const override { return {}; }
  bool ContainsProduct(std::string_view name) const override { return FProducts.ContainsProduct(name); }
  int GetProductNames(std::vector<std::string>& names) const override { return FProducts.GetProductNames(names); }

  TLegacy_MrgInvoiceRecordsContainer FProducts;
  bool FFlagZeroRate = false;
};

// Built like the margin invoice, but its lines have no VAT rate, so there are no zero-rate totals.
class TLegacy_Receipt : public TLegacy_SaleDocument {
public:
  TLegacy_Receipt() : FProducts(this) { FDocumentType = dtReceipt; }
  // Detaches while the lines can still be summed for a payment that takes its amount from them.
  ~TLegacy_Receipt() override { DetachAll(); }
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  // As on a margin invoice, the gross value of the lines also serves as the net total, with zero
  // tax.
  Currency GetTotalNet() const override { return FProducts.GetTotalValue(); }
  Currency GetTotalGross() const override { return FProducts.GetTotalValue(); }
  Currency GetTotalTax() const override { return {}; }
  Currency GetTotalPLNNet() const override { return FProducts.GetTotalPLNValue(); }
  Currency GetTotalPLNGross() const override { return FProducts.GetTotalPLNValue(); }
  Currency GetTotalPLNTax() const override { return {}; }
  bool ContainsProduct(std::string_view name) const override { return FProducts.ContainsProduct(name); }
  int GetProductNames(std::vector<std::string>& names) const override { return FProducts.GetProductNames(names); }

  TLegacy_ReceiptRecordsContainer FProducts;
};

class TLegacy_CrtInvoiceRecord;

// One side of a corrected line.
class TLegacy_CrtSubrecord : public TLegacy_BasicDataObject {
public:
  explicit TLegacy_CrtSubrecord(TLegacy_CrtInvoiceRecord* parent = nullptr) : FParentRecord(parent) {}
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  // Recomputes the prices and values from the given price, the rate and the quantity.
  void CalculateValues();
  double GetDiscount() const;
  void SetDiscount(double discount);
  Currency GetDiscountedNetPrice() const;
  Currency GetDiscountedGrossPrice() const;

  // These amounts are plain fields that nothing keeps in step: after changing a price, the rate or
  // the quantity, call CalculateValues to bring the others in line.
  Currency FNetPrice;
  Currency FGrossPrice;
  Currency FNetValue;
  Currency FGrossValue;
  Currency FTaxValue;
  double FTaxRate = 0;
  TLegacy_CalculationBase FCalcBy = cbUndefined;
  TLegacy_ProductQuantity FQuantity;
  std::string FUnitType;
  double FDiscount = 0;
  TLegacy_CrtInvoiceRecord* FParentRecord;
};

class TLegacy_CrtInvoiceRecordsContainer;

// A corrected line: side 0 before, side 1 after, side 2 the difference (computed).
class TLegacy_CrtInvoiceRecord : public TLegacy_BasicDataObject {
public:
  explicit TLegacy_CrtInvoiceRecord(TLegacy_CrtInvoiceRecordsContainer* parent = nullptr);
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  TLegacy_CrtSubrecord* GetSubrecord(int index);
  const TLegacy_CrtSubrecord* GetSubrecord(int index) const;
  // Side 2 = side 1 less side 0.
  void CalcCrtValue() const;

  std::string FName;
  std::string FTitle;
  // Side 2 is recomputed by the totals, also on a const line.
  mutable TLegacy_CrtSubrecord FSubrecords[3];
  // Null for a line made without a container.
  TLegacy_CrtInvoiceRecordsContainer* FParentContainer;
};

// The totals are differences and keep their sign: a line going from 100 to 80 adds -20, one going
// from 50 to 60 adds 10, and the total is -10.
class TLegacy_CrtInvoiceRecordsContainer : public TLegacy_InvoiceProductRecordsContainer {
public:
  using TLegacy_InvoiceProductRecordsContainer::TLegacy_InvoiceProductRecordsContainer;
  TLegacy_CrtInvoiceRecord* getPointer(int index) const {
    return Legacy_As<TLegacy_CrtInvoiceRecord>(GetPointer(index));
  }
  TLegacy_CrtInvoiceRecord* getFirst() const { return getPointer(0); }
  TLegacy_CrtInvoiceRecord* getLast() const { return getPointer(ZeroCount()); }

  // The sums of side 2 over the lines (each line's difference computed first).
  TLegacy_Totals GetTotalValues() const;
  // Each of these three has the differences of the lines computed anew, so take GetTotalValues
  // once when several figures are needed.
  Currency GetTotalNet() const { return GetTotalValues().Net; }
  Currency GetTotalGross() const { return GetTotalValues().Gross; }
  Currency GetTotalTax() const { return GetTotalValues().Tax; }
  // The distinct rates of both sides, highest first.
  int GetTaxRateCount();
  double GetTaxRates(int index) const;
  TLegacy_Totals GetTotalValuesAtRate(int index);
  bool GetComplete() const;

protected:
  TLegacy_BasicDataObject* NewLine() override { return new TLegacy_CrtInvoiceRecord(this); }
  std::string LineName(const TLegacy_BasicDataObject* line) const override {
    // Unchecked cast: valid for the lines that NewLine makes, and for no other class.
    return static_cast<const TLegacy_CrtInvoiceRecord*>(line)->FName;
  }

private:
  std::vector<double> FRates;
};

// The corrected invoice's data common to both correcting documents.
class TLegacy_CrtDocument : public TLegacy_BasicInvoice {
public:
  TLegacy_CrtDocument();
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;

  // The FCI fields describe the invoice being corrected; the inherited fields, such as FSerialNo
  // and FDateOfIssue, describe the correcting document itself.
  std::string FCISerialNo;
  TDateTime FCIDateOfIssue = 0;
  TDateTime FCIDateOfSale = 0;
  bool FCIContinuousSale = false;
  TLegacy_Entity FCISeller;
  TLegacy_Entity FCIPurchaser;
  // The type of the corrected invoice. The type of this document is in FDocumentType.
  TLegacy_DocumentType FCIType = dtNone;
};

// Corrects texts and not amounts, so totals and balances are zero and there is no payer or payee.
// A transfer attached to it that takes its amount from the note shows 0 and counts as incoming.
class TLegacy_CrtNote : public TLegacy_CrtDocument {
public:
  TLegacy_CrtNote() { FDocumentType = dtCrtNote; }
  // Detaches while the issuer and recipient still exist, since cash slips may take their names
  // from them.
  ~TLegacy_CrtNote() override { DetachAll(); }
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  const TLegacy_Entity* GetPayer() const override { return nullptr; }
  const TLegacy_Entity* GetPayee() const override { return nullptr; }
  // Customer and drawer are the note's own parties, not the seller and purchaser of the corrected
  // invoice kept in the FCI fields.
  const TLegacy_Entity* GetCustomer() const override { return &FRecipient; }
  const TLegacy_Entity* GetDrawer() const override { return &FIssuer; }
  Currency GetTotalNet() const override { return {}; }
  Currency GetTotalGross() const override { return {}; }
  Currency GetTotalTax() const override { return {}; }
  Currency GetNetBalance() const override { return {}; }
  Currency GetGrossBalance() const override { return {}; }
  Currency GetTaxBalance() const override { return {}; }
  Currency GetTotalPLNNet() const override { return {}; }
  Currency GetTotalPLNGross() const override { return {}; }
  Currency GetTotalPLNTax() const override { return {}; }
  bool ContainsProduct(std::string_view) const override { return false; }

  TLegacy_Entity FIssuer;
  TLegacy_Entity FRecipient;
  std::string FIncorrectData;
  std::string FCorrectedData;
};

// Corrects lines. Its total is a signed difference, and that sign decides who pays and which way
// an attached transfer goes.
class TLegacy_CrtInvoice : public TLegacy_CrtDocument {
public:
  TLegacy_CrtInvoice() : FProducts(this) { FDocumentType = dtCrtInvoice; }
  // Needed while FProducts still exists: the sign of its total picks the payer and payee whose
  // names a detached transfer keeps.
  ~TLegacy_CrtInvoice() override { DetachAll(); }
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign) override;
  // A total of 50 makes the purchaser pay the seller, and -50 makes the seller pay back. Zero
  // falls to the second case, so the seller is named as payer though nothing is due.
  const TLegacy_Entity* GetPayer() const override { return GetTotalGross().Raw() > 0 ? &FCIPurchaser : &FCISeller; }
  // Must use the same test as GetPayer with the results swapped, or both would name one party.
  const TLegacy_Entity* GetPayee() const override { return GetTotalGross().Raw() > 0 ? &FCISeller : &FCIPurchaser; }
  // Customer and drawer do not depend on the sign, so cash slips name the same parties whichever
  // way the correction goes.
  const TLegacy_Entity* GetCustomer() const override { return &FCIPurchaser; }
  const TLegacy_Entity* GetDrawer() const override { return &FCISeller; }
  Currency GetTotalNet() const override { return FProducts.GetTotalNet(); }
  Currency GetTotalGross() const override { return FProducts.GetTotalGross(); }
  Currency GetTotalTax() const override { return FProducts.GetTotalTax(); }
  // The balances keep their sign in place of the base's absolute value: -50 makes an attached
  // transfer outgoing, while its amount reads 50.
  Currency GetNetBalance() const override { return GetTotalNet(); }
  Currency GetGrossBalance() const override { return GetTotalGross(); }
  Currency GetTaxBalance() const override { return GetTotalTax(); }
  Currency GetTotalPLNNet() const override { return {}; }
  Currency GetTotalPLNGross() const override { return {}; }
  Currency GetTotalPLNTax() const override { return {}; }
  bool ContainsProduct(std::string_view name) const override { return FProducts.ContainsProduct(name); }
  // Not an override, as neither base invoice class declares it; it cannot be called through a
  // pointer to them.
  int GetProductNames(std::vector<std::string>& names) const { return FProducts.GetProductNames(names); }

  std::string FSettlement;
  TLegacy_CrtInvoiceRecordsContainer FProducts;
};
