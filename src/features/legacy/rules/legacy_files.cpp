// The old data files: the file frame, the four file containers, the process-wide containers and the
// old backup archive.
#include "features/legacy/rules/legacy_files.h"

#include "core/basics/whole_file.h"

#include <array>

namespace LegacyData {
// These four pointers own nothing here. They start null, are set and put back by
// TLegacy_GlobalContainersScope, and Currencies is also redirected for a while during an archive
// load. Whoever sets one must keep the container alive as long as it stays set.
TLegacy_InvoiceContainer* Invoices = nullptr;
TLegacy_CurrencyContainer* Currencies = nullptr;
TLegacy_ProductContainer* Products = nullptr;
TLegacy_CustomerContainer* Customers = nullptr;
} // namespace LegacyData

namespace {

// Turns the zero-based index into a one-based number for the reader: "document", 0 and 3 give
// "document record 1 of 3: ".
std::string RecordWhere(std::string_view what, int index, int count) {
  return std::string(what) + " record " + std::to_string(index + 1) + " of " + std::to_string(count) + ": ";
}

// Runs `read`; a failure's message gains the prefix.
template <typename Read>
void Prefixed(const std::string& prefix, Read read) {
  try {
    read();
  } catch (const ELegacy_TooManyLines& e) {
    throw ELegacy_TooManyLines(prefix + e.Message());
  } catch (const ELegacy_InvalidFileFormat& e) {
    throw ELegacy_InvalidFileFormat(prefix + e.Message());
  } catch (const ELegacy_InvalidStreamFormat& e) {
    throw ELegacy_InvalidStreamFormat(prefix + e.Message());
  }
}

// Rate is the price of Units pieces of the currency, so the forint's 15000 with 100 units means
// 1.5 for 100 forints. In the table below, a text where a letter from a to f follows a hex escape
// is split into two literals, as in "\xB3" "at", because the escape would otherwise swallow that
// letter.
struct TDefaultCurrency {
  const char* Name;
  const char* Sign;
  const char* ISOCode;
  std::int64_t Rate; // 1/10 000
  std::int32_t Units;
  const char* Single;
  const char* Form24;
  const char* Form59;
};

// The default currencies, texts in Windows-1250.
constexpr std::array<TDefaultCurrency, 15> kDefaultCurrencies{{
    {"z\xB3oty", "z\xB3", "PLN", 10000, 1, "z\xB3oty", "z\xB3ote", "z\xB3otych"},
    {"euro", "\x80", "EUR", 36000, 1, "euro", "euro", "euro"},
    {"dolar ameryka\xF1ski", "$", "USD", 25000, 1, "dolar ameryka\xF1ski", "dolary ameryka\xF1skie",
     "dolar\xF3w ameryka\xF1skich"},
    {"funt szterling", "", "GBP", 56500, 1, "funt szterling", "funty szterlingi", "funt\xF3w szterling\xF3w"},
    {"frank szwajcarski", "", "CHF", 23000, 1, "frank szwajcarski", "franki szwajcarskie", "frank\xF3w szwajcarskich"},
    {"forint", "", "HUF", 15000, 100, "forint", "forinty", "forint\xF3w"},
    {"korona czeska", "", "CZK", 1500, 1, "korona czeska", "korony czeskie", "koron czeskich"},
    {"korona du\xF1ska", "", "DKK", 5000, 1, "korona du\xF1ska", "korony du\xF1skie", "koron du\xF1skich"},
    {"korona esto\xF1ska", "", "EEK", 2500, 1, "korona esto\xF1ska", "korony esto\xF1skie", "koron esto\xF1skich"},
    {"korona norweska", "", "NOK", 5000, 1, "korona norweska", "korony norweskie", "koron norweskich"},
    {"korona szwedzka", "", "SEK", 4000, 1, "korona szwedzka", "korony szwedzkie", "koron szwedzkich"},
    {"lew bu\xB3garski", "", "BGN", 20000, 1, "lew", "lewy", "lew\xF3w"},
    {"lit litewski", "", "LTL", 11000, 1, "lit", "lity", "lit\xF3w"},
    {"\xB3"
     "at \xB3otewski",
     "", "LVL", 55000, 1,
     "\xB3"
     "at",
     "\xB3"
     "aty",
     "\xB3"
     "at\xF3w"},
    {"lej rumu\xF1ski", "", "RON", 12000, 1, "lej", "leje", "lej\xF3w"},
}};

// The caller receives ownership; both users pass the record on towards a container's Add.
TLegacy_CurrencyData* NewCurrency(const TDefaultCurrency& d) {
  auto* currency = new TLegacy_CurrencyData;
  currency->FName = d.Name;
  currency->FSign = d.Sign;
  currency->FISOCode = d.ISOCode;
  currency->FSingleForm = d.Single;
  currency->F24Form = d.Form24;
  currency->F59Form = d.Form59;
  currency->FExchangeRate = Currency::FromRaw(d.Rate);
  currency->FExchangeDenominator = d.Units;
  return currency;
}

} // namespace

// Reads the frame shared by the four container files: the signature, then a 16-bit record count,
// then eight bytes that are skipped when the version check for QM160KWZ07 accepts the signature.
// The stream is left at the first record.
std::uint16_t TLegacy_GlobalContainer::LoadHeader(TLegacy_Stream& stream) {
  // Kept so that a rejected signature is reported where it starts, not where reading it stopped.
  const std::size_t at = stream.Position();
  const std::string signature = stream.ReadText();
  if (!Legacy_KnownFileVersion(signature)) stream.FailAt(at, "unknown version signature");
  // The record loaders pass this signature to each record, so it must hold the file's version
  // until the last record is read.
  FVersionSignature = signature;
  const std::uint16_t count = stream.ReadCount();
  if (Legacy_RequireFileVersion("QM160KWZ07", signature)) stream.Skip(8);
  return count;
}

void TLegacy_GlobalContainer::LoadFromStream(TLegacy_Stream& stream) {
  // A stream with nothing left to read leaves the present contents alone.
  if (!stream.AtEnd()) Clear();
}

void TLegacy_GlobalContainer::LoadFromBytes(std::string_view bytes) {
  TLegacy_Stream stream(bytes);
  LoadFromStream(stream);
}

void TLegacy_GlobalContainer::LoadFromFile(const std::string& fileName) {
  // An empty file is handed to OnEmptyFile and never reaches the stream loader, which would expect
  // a signature. The read itself stands outside Prefixed, so its own errors gain no prefix here.
  const std::string bytes = ReadWholeFile(fileName, kLegacyFileLimit);
  if (bytes.empty()) {
    OnEmptyFile();
    return;
  }
  Prefixed(fileName + ": ", [&] { LoadFromBytes(bytes); });
}

// Calls `make` once per announced record. `make` must create the record, read it and hand it to
// the container.
template <typename Make>
void TLegacy_GlobalContainer::LoadRecords(TLegacy_Stream& stream, std::uint16_t count, std::string_view what,
                                          Make make) {
  for (int i = 0; i < count; ++i) {
    Prefixed(RecordWhere(what, i, count), [&] {
      // Checked inside the prefixed call so that a file cut short names the first record it lacks,
      // for example "product record 6 of 9: the file ends".
      if (stream.AtEnd()) stream.Fail("the file ends");
      make(stream);
    });
  }
}

TLegacy_CurrencyData* TLegacy_CurrencyContainer::NewHomeCurrency() {
  // Relies on the zloty being the first entry of the default table; reordering the table would
  // change the home currency.
  TLegacy_CurrencyData* home = NewCurrency(kDefaultCurrencies[0]);
  home->FEnglishSingular = "zloty";
  return home;
}

void TLegacy_CurrencyContainer::LoadFromStream(TLegacy_Stream& stream) {
  if (!stream.AtEnd()) Clear();
  // The home currency goes in ahead of the file's records. Because the index keeps the first
  // record for a code, a PLN record in the file is added to the container but does not replace
  // this one in lookups.
  Add(NewHomeCurrency());
  try {
    const std::uint16_t count = LoadHeader(stream);
    LoadRecords(stream, count, "currency", [this](TLegacy_Stream& s) {
      // Unlike the other containers, this one adds the record only after reading it, since Add
      // indexes it by an ISO code that is known only then. Until that point nobody else owns the
      // record, so a failed read has to delete it here.
      auto* currency = new TLegacy_CurrencyData;
      try {
        currency->LoadFromStream(s, FVersionSignature);
      } catch (...) {
        delete currency;
        throw;
      }
      Add(currency);
    });
  } catch (const ELegacy_InvalidStreamFormat&) {
    // A half-read file is dropped in favour of the default table, so the container stays usable,
    // while the caller still gets the error.
    SetDefault();
    throw;
  }
  // Set only after the last record, as the reads above depend on the file's own signature.
  FVersionSignature = kLegacyNewestSignature;
}

void TLegacy_CurrencyContainer::Index(TLegacy_CurrencyData* currency) {
  // emplace leaves an existing entry untouched, so of several records with the same code the
  // earliest added is the one found. Upper-casing here and in FindByISOCode makes the lookup
  // ignore case.
  FByISOCode.emplace(Legacy_UpperAnsi(currency->FISOCode), currency);
}

void TLegacy_CurrencyContainer::Reindex() {
  FByISOCode.clear();
  for (int i = 0; i < Count(); ++i) Index(getPointer(i));
}

void TLegacy_CurrencyContainer::Add(TLegacy_BasicDataObject* record) {
  TLegacy_GlobalContainer::Add(record);
  if (auto* currency = Legacy_As<TLegacy_CurrencyData>(record)) Index(currency);
}

bool TLegacy_CurrencyContainer::Remove(TLegacy_BasicDataObject* record, bool free) {
  if (!TLegacy_GlobalContainer::Remove(record, free)) return false;
  // The whole index is rebuilt because the removed record may have hidden a later one with the
  // same code, which must now become findable. The record may also be freed already, so its code
  // can no longer be read to erase a single entry.
  Reindex();
  return true;
}

void TLegacy_CurrencyContainer::Clear() {
  // The index holds bare pointers to the records, so it is emptied before they go.
  FByISOCode.clear();
  TLegacy_GlobalContainer::Clear();
}

void TLegacy_CurrencyContainer::ClearPointers() {
  FByISOCode.clear();
  TLegacy_GlobalContainer::ClearPointers();
}

void TLegacy_CurrencyContainer::SetDefault() {
  Clear();
  for (const TDefaultCurrency& d : kDefaultCurrencies) Add(NewCurrency(d));
}

TLegacy_CurrencyData* TLegacy_CurrencyContainer::FindByISOCode(std::string_view isoCode) const {
  // Records without a code are indexed under the empty text too; this keeps a search without a
  // code from returning one of them.
  if (isoCode.empty()) return nullptr;
  const auto found = FByISOCode.find(Legacy_UpperAnsi(isoCode));
  return found == FByISOCode.end() ? nullptr : found->second;
}

// Returns a new, still unread document that the caller must own, or null when the type has no
// class. Several types share a class, so the class alone does not tell the type; the loader sets
// it afterwards for those shared classes.
TLegacy_BasicDocument* TLegacy_InvoiceContainer::NewDocument(std::uint8_t type) {
  switch (NumToInvoiceType(type)) {
  case dtVatInvoice:
  case dtVatMpInvoice:
  case dtProFormaInvoice:
  case dtInternalInvoice: return new TLegacy_RegularInvoice;
  case dtRRInvoice: return new TLegacy_RRInvoice;
  case dtCrtInvoice: return new TLegacy_CrtInvoice;
  case dtCrtNote: return new TLegacy_CrtNote;
  case dtReceipt: return new TLegacy_Receipt;
  case dtMarginInvoice: return new TLegacy_MarginInvoice;
  case dtDailyReport: return new TLegacy_DailyReport;
  case dtCashIn:
  case dtCashOut: return new TLegacy_PaymentReceipt;
  case dtRemittance: return new TLegacy_RemittanceForm;
  case dtNone: return nullptr;
  }
  return nullptr;
}

void TLegacy_InvoiceContainer::LoadFromStream(TLegacy_Stream& stream) {
  if (!stream.AtEnd()) Clear();
  const std::uint16_t count = LoadHeader(stream);
  LoadRecords(stream, count, "document", [this](TLegacy_Stream& s) {
    // The position of the type byte, so that an unknown type is reported there.
    const std::size_t at = s.Position();
    const std::uint8_t type = s.ReadByte();
    TLegacy_BasicDocument* document = NewDocument(type);
    if (!document) s.FailAt(at, "document type byte " + std::to_string(type));
    // Held by the container before it is read, so that a failure frees it with the others.
    Add(document);
    document->LoadFromStream(s, FVersionSignature);
    // TLegacy_RegularInvoice serves four types and TLegacy_PaymentReceipt two, so the exact type
    // is taken from the byte that chose the class.
    if (auto* invoice = dynamic_cast<TLegacy_RegularInvoice*>(document)) {
      invoice->SetInvoiceType(static_cast<TLegacy_DocumentType>(type));
    } else if (auto* receipt = dynamic_cast<TLegacy_PaymentReceipt*>(document)) {
      receipt->SetDocumentType(static_cast<TLegacy_DocumentType>(type));
    }
  });
  // Has to wait until all documents are in, because an invoice may refer to a record that comes
  // later in the file.
  RestoreRelationsFromIndices();
  FVersionSignature = kLegacyNewestSignature;
  CalcCounts();
}

// Links the record at the zero-based `position` to the invoice, or throws if it cannot be the slip
// or form asked for. A negative position means the invoice has none.
void TLegacy_InvoiceContainer::AttachAt(TLegacy_BasicInvoice& invoice, int invoiceIndex, std::int32_t position,
                                        TLegacy_DocumentType type) {
  static constexpr std::array<const char*, 3> kSlotNames{"cash-in slip", "cash-out slip", "bank-transfer form"};
  const char* slot = kSlotNames[type == dtCashIn ? 0 : type == dtCashOut ? 1 : 2];
  // Always throws, so the checks below need no return after it. For invoice index 2 and position 4
  // among 10 documents the text begins "document record 3 of 10: cash-in slip position 4 of 10: ".
  auto fail = [&](const std::string& fault) {
    throw ELegacy_InvalidStreamFormat(RecordWhere("document", invoiceIndex, Count()) + slot + " position " +
                                      std::to_string(position) + " of " + std::to_string(Count()) + ": " + fault);
  };
  if (position < 0) return;
  if (position > ZeroCount()) fail("beyond the file");
  TLegacy_BasicDataObject* record = GetPointer(position);
  auto* document = dynamic_cast<TLegacy_AttachableDocument*>(record);
  const bool rightClass = type == dtRemittance ? dynamic_cast<TLegacy_RemittanceForm*>(record) != nullptr
                                               : dynamic_cast<TLegacy_PaymentReceipt*>(record) != nullptr;
  // The class alone is not enough: cash-in and cash-out slips are both TLegacy_PaymentReceipt, so
  // only the type tells them apart.
  if (!document || !rightClass || document->FDocumentType != type) fail("holds another kind of record");
  // One record attached to two invoices would be converted twice and, freed with the first,
  // leave the other holding it.
  if (document->Parent()) fail("belongs to another invoice already");
  invoice.Attach(document);
}

void TLegacy_InvoiceContainer::RestoreRelationsFromIndices() {
  for (int i = 0; i < Count(); ++i) {
    auto* invoice = dynamic_cast<TLegacy_BasicInvoice*>(GetPointer(i));
    if (!invoice) continue;
    AttachAt(*invoice, i, invoice->FKPIndex, dtCashIn);
    AttachAt(*invoice, i, invoice->FKWIndex, dtCashOut);
    AttachAt(*invoice, i, invoice->FRemittanceIndex, dtRemittance);
  }
}

// Gives each invoice that has a payer and a payee but no remittance form a new form, filled from
// its old embedded remittance data. Invoices that already have one are skipped, so a second run
// does not add another.
void TLegacy_InvoiceContainer::TranslateRemittances() {
  // Fixed before the loop, since the forms added below raise Count() and need no visit themselves.
  const int present = Count();
  for (int i = 0; i < present; ++i) {
    auto* invoice = dynamic_cast<TLegacy_BasicInvoice*>(GetPointer(i));
    if (!invoice || invoice->FRemittance || !invoice->GetPayer() || !invoice->GetPayee()) continue;
    auto* form = new TLegacy_RemittanceForm;
    // The container takes the form first and the invoice is linked to it next, the same
    // arrangement as for forms read from a file.
    Add(form);
    invoice->Attach(form);
    const TLegacy_OldRemittanceForm& old = invoice->FOldRemittanceForm;
    form->FPaymentMode = old.FType == rtCash ? ::pmCash : ::pmTransfer;
    form->FFormPurpose = old.FRecipient == frDocRecipient ? fpForCustomer : fpPostal;
    form->FPrintWithParent = old.FPrintWithDoc;
    form->FAgreement = old.FTitle;
    // A negative old amount means "use the invoice's amount". Zero is not negative, so it is kept
    // as an amount of its own.
    form->FAmountFromParent = old.FAmount.Raw() < 0;
    if (!form->FAmountFromParent) form->SetAmount(old.FAmount);
    form->FCurrencyRecord = invoice->FCurrencyRecord;
    form->FRemitterFromParent = true;
    form->FRecipientFromParent = true;
    form->FDateOfIssue = invoice->FDateOfIssue;
  }
}

void TLegacy_InvoiceContainer::Tally(const TLegacy_BasicDataObject* record, int step) {
  // Two separate tests, so a record that is both an invoice and a payment document counts in both
  // totals. A null record counts in neither.
  if (dynamic_cast<const TLegacy_BasicInvoice*>(record)) FInvoiceCount += step;
  if (dynamic_cast<const TLegacy_PaymentDocument*>(record)) FPaymentCount += step;
}

void TLegacy_InvoiceContainer::CalcCounts() {
  FInvoiceCount = 0;
  FPaymentCount = 0;
  for (int i = 0; i < Count(); ++i) Tally(GetPointer(i), 1);
}

void TLegacy_InvoiceContainer::Add(TLegacy_BasicDataObject* record) {
  TLegacy_GlobalContainer::Add(record);
  Tally(record, 1);
}

bool TLegacy_InvoiceContainer::Remove(TLegacy_BasicDataObject* record, bool free) {
  // A record that is not held here must not lower the counts.
  if (GetIndex(record) < 0) return false;
  // Done before the removal, which may free the record; the casts in Tally need a live object.
  Tally(record, -1);
  return TLegacy_GlobalContainer::Remove(record, free);
}

void TLegacy_InvoiceContainer::Clear() {
  TLegacy_GlobalContainer::Clear();
  FInvoiceCount = 0;
  FPaymentCount = 0;
}

void TLegacy_InvoiceContainer::ClearPointers() {
  TLegacy_GlobalContainer::ClearPointers();
  FInvoiceCount = 0;
  FPaymentCount = 0;
}

template <typename Record>
void TLegacy_RecordFileContainer<Record>::LoadFromStream(TLegacy_Stream& stream) {
  if (!stream.AtEnd()) this->Clear();
  const std::uint16_t count = this->LoadHeader(stream);
  this->LoadRecords(stream, count, std::is_same_v<Record, TLegacy_Product> ? "product" : "customer",
                    [this](TLegacy_Stream& s) {
                      auto* record = new Record;
                      // Added before it is read, so the container already owns the record if the
                      // read throws.
                      this->Add(record);
                      record->LoadFromStream(s, this->FVersionSignature);
                    });
  this->FVersionSignature = kLegacyNewestSignature;
}

// The member bodies are in this source file, so each record type used elsewhere must be
// instantiated here. A new record type needs its own line, and its own word in the loader, which
// calls anything but a product "customer".
template class TLegacy_RecordFileContainer<TLegacy_Product>;
template class TLegacy_RecordFileContainer<TLegacy_Entity>;

// Redirects the process-wide containers for the lifetime of the object. The initialisers save the
// old pointers before the body overwrites them, so scopes can be nested as long as they end in
// reverse order. Nothing is owned: the containers passed in must outlive the scope.
TLegacy_GlobalContainersScope::TLegacy_GlobalContainersScope(TLegacy_InvoiceContainer* invoices,
                                                             TLegacy_CurrencyContainer* currencies,
                                                             TLegacy_ProductContainer* products,
                                                             TLegacy_CustomerContainer* customers)
    : FInvoices(LegacyData::Invoices), FCurrencies(LegacyData::Currencies), FProducts(LegacyData::Products),
      FCustomers(LegacyData::Customers) {
  LegacyData::Invoices = invoices;
  LegacyData::Currencies = currencies;
  LegacyData::Products = products;
  LegacyData::Customers = customers;
}

TLegacy_GlobalContainersScope::~TLegacy_GlobalContainersScope() {
  LegacyData::Invoices = FInvoices;
  LegacyData::Currencies = FCurrencies;
  LegacyData::Products = FProducts;
  LegacyData::Customers = FCustomers;
}

void TLegacy_BackupArchive::Clear() {
  // Documents first: they refer to the currencies.
  FInvoices.reset();
  FCustomers.reset();
  FProducts.reset();
  FCurrencies.reset();
}

void TLegacy_BackupArchive::LoadFromStream(TLegacy_Stream& stream, std::string_view) {
  Clear();
  const std::size_t at = stream.Position();
  if (stream.ReadText() != kLegacyArchiveSignature) stream.FailAt(at, "not an old backup archive");
  // One flag byte per section, in the order documents, products, customers, currencies, which
  // differs from the order in which the sections follow. Only the value 1 marks a section as
  // present.
  std::array<std::uint8_t, 4> present{};
  for (std::uint8_t& byte : present) byte = stream.ReadByte();
  FDateTime = stream.ReadDate();
  // Documents and currencies are loaded only as a pair. Flags 1, 1, 0, 1 read currencies,
  // documents and products, in that order.
  if (present[0] == 1 && present[3] == 1) {
    FCurrencies = std::make_unique<TLegacy_CurrencyContainer>();
    Prefixed("currencies: ", [&] { FCurrencies->LoadFromStream(stream); });
    // The documents find their currencies in the archive's own container while they are read.
    TLegacy_CurrencyContainer* const remembered = LegacyData::Currencies;
    LegacyData::Currencies = FCurrencies.get();
    // The destructor puts the old pointer back at the end of this block, also when a document
    // fails to load, so the global is not left pointing at the archive's container.
    struct TPutBack {
      TLegacy_CurrencyContainer* Value;
      ~TPutBack() { LegacyData::Currencies = Value; }
    } putBack{remembered};
    FInvoices = std::make_unique<TLegacy_InvoiceContainer>();
    Prefixed("documents: ", [&] { FInvoices->LoadFromStream(stream); });
  }
  if (present[1] == 1) {
    FProducts = std::make_unique<TLegacy_ProductContainer>();
    Prefixed("products: ", [&] { FProducts->LoadFromStream(stream); });
  }
  if (present[2] == 1) {
    FCustomers = std::make_unique<TLegacy_CustomerContainer>();
    Prefixed("customers: ", [&] { FCustomers->LoadFromStream(stream); });
  }
}

void TLegacy_BackupArchive::LoadFromBytes(std::string_view bytes) {
  TLegacy_Stream stream(bytes);
  LoadFromStream(stream);
}

void TLegacy_BackupArchive::LoadFromFile(const std::string& fileName) {
  const std::string bytes = ReadWholeFile(fileName, kLegacyFileLimit);
  Prefixed(fileName + ": ", [&] { LoadFromBytes(bytes); });
}

// Replaces a container only when the table already holds one and the archive has loaded its
// counterpart; an empty slot in the table leaves that part alone. The containers are moved out, so
// a second call finds nothing to restore until the archive is loaded again.
void TLegacy_BackupArchive::Restore(TLegacy_BackupTable& table, TLegacy_ArchiveRestoreMode) {
  if (table.Invoices && table.Currencies && FInvoices && FCurrencies) {
    // Documents refer to currency records, so both containers change hands together. Assigning the
    // invoices first frees the old documents while their currencies still exist.
    table.Invoices = std::move(FInvoices);
    table.Currencies = std::move(FCurrencies);
  }
  if (table.Customers && FCustomers) table.Customers = std::move(FCustomers);
  if (table.Products && FProducts) table.Products = std::move(FProducts);
}
