// The converter's two roads (the company folder's old data files, an old backup archive), the
// conversion of the old containers' records into the store, and the remarks of old settings.
#include "features/legacy/rules/legacy_converter.h"

#include "core/base/application.h"
#include "core/base/failure_text.h"
#include "core/base/locale_conv.h"
#include "core/base/prompter.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_invoice.h"
#include "core/data/cached_tables.h"
#include "core/data/crt_invoice.h"
#include "core/data/customer.h"
#include "core/data/daily_report.h"
#include "core/data/directory_items.h"
#include "core/data/margin_invoice.h"
#include "core/data/payment_documents.h"
#include "core/data/product.h"
#include "core/data/receipt.h"
#include "core/data/regular_invoice.h"
#include "core/data/rr_invoice.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/dictionary.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/storage/db_storage.h"
#include "core/storage/multi_storage.h"
#include "core/storage/storage_journal.h"
#include "features/legacy/rules/legacy_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

using namespace Qmdataspace;

namespace {

// Whether something of the name lies there: a name that cannot be read as a file is reported
// when it is read.
bool FileExists(const std::string& path) {
  // Whatever makes stat fail, a folder that may not be searched included, counts as no file; a
  // folder of that name counts as one.
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// The old files' description, as the prompts name it.
std::string Description(const TLegacyDataFile& file) { return GTL_LngStr("GENERAL", file.DescriptionKey); }

// The four containers of one conversion, the process-wide pointers at them while it lives.
struct TLegacyContainers {
  TLegacyContainers(std::unique_ptr<TLegacy_InvoiceContainer> invoices,
                    std::unique_ptr<TLegacy_CurrencyContainer> currencies,
                    std::unique_ptr<TLegacy_ProductContainer> products,
                    std::unique_ptr<TLegacy_CustomerContainer> customers)
      : Currencies(std::move(currencies)), Products(std::move(products)), Customers(std::move(customers)),
        Invoices(std::move(invoices)), Scope(Invoices.get(), Currencies.get(), Products.get(), Customers.get()) {}
  TLegacyContainers()
      : TLegacyContainers(std::make_unique<TLegacy_InvoiceContainer>(), std::make_unique<TLegacy_CurrencyContainer>(),
                          std::make_unique<TLegacy_ProductContainer>(), std::make_unique<TLegacy_CustomerContainer>()) {
  }

  // Declared in this order so that the documents, which point at their currency, go first.
  std::unique_ptr<TLegacy_CurrencyContainer> Currencies;
  std::unique_ptr<TLegacy_ProductContainer> Products;
  std::unique_ptr<TLegacy_CustomerContainer> Customers;
  std::unique_ptr<TLegacy_InvoiceContainer> Invoices;
  // Declared last, so it is built when the four containers are already in place and destroyed
  // before any of them is freed.
  TLegacy_GlobalContainersScope Scope;
};

// The store's content kept as a storage stream, so that a conversion that fails can put the
// store back whole as it was.
class TStoreSnapshot {
public:
  // The copy is made at construction, so the object must be created before the first change to the
  // store.
  TStoreSnapshot() { Dbstorage::DBStorage().SaveToStream(FStream, /*zip=*/false); }
  void Restore() const { Dbstorage::DBStorage().LoadFromStream(FStream); }

private:
  std::string FStream;
};

// Whether the signature is that of files whose invoices held their bank-transfer form inside.
bool EmbedsRemittanceForms(const std::string& signature) {
  // The newest signature is ruled out before any comparison. Of the rest, one qualifies that meets
  // the first version named here and neither of the two that follow.
  return signature != kLegacyNewestSignature && Legacy_RequireFileVersion("QM140KWZ06", signature) &&
         !Legacy_RequireFileVersion("QM180KWZ08", signature) && !Legacy_RequireFileVersion("QM181XAR09", signature);
}

} // namespace

std::string RenumberedSlipsText(const std::vector<TLegacyConverter::TRenumberedSlip>& slips) {
  // One line a slip, at most a screenful of them.
  constexpr std::size_t kShown = 20;
  std::string lines;
  for (std::size_t i = 0; i < slips.size() && i < kShown; ++i) {
    if (i != 0) lines += "\r\n";
    lines += slips[i].Document + ": " + slips[i].Slip;
  }
  // With 23 slips the text shows 20 lines and a closing one that speaks of the other 3.
  if (slips.size() > kShown)
    lines += "\r\n" + GTL_LngStr("INIT", "ConvertedSlipsMore", std::to_string(slips.size() - kShown));
  return GTL_LngStr("INIT", "ConvertedSlipsRenumbered", lines);
}

TLegacyConverter& LegacyConverter() {
  // Built at the first call and kept until the program ends, so counters and the list of
  // renumbered slips outlast a conversion; both roads reset them when they start.
  static TLegacyConverter converter;
  return converter;
}

std::string TLegacyConverter::Folder() const {
  // A folder set on the converter takes precedence over that of the current company.
  std::string folder = DataFolder.empty() ? MultiStorage().CurrentDataFolder() : DataFolder;
  // Callers append bare file names, hence the closing slash. An empty folder stays empty, as a
  // lone slash would mean the root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

bool TLegacyConverter::AskToGoOn(const char* key, const std::vector<std::string>& args) const {
  if (Prompter) return Prompter->Ask("INIT", key, args);
  // With neither a prompter nor a callback the answer is no, so an unreadable file stops the
  // conversion instead of being passed over unasked.
  return AskWarning && AskWarning(key, args);
}

void TLegacyConverter::StoreObjectTree(TBasicDataObject& object) { Dbstorage::DBStorage().InsertTree(object); }

void TLegacyConverter::IndexCurrencies() {
  // Old entries must go: the ids may have changed since, when the store was refilled or restored.
  FCurrencyIds.clear();
  const Dbstorage::TGlobalContainer* table = Dbstorage::DBStorage().ContainerByType(otCurrency);
  if (!table) return;
  for (uint32_t i = 0; i < table->Count(); ++i) {
    const TBasicDataObject* currency = table->GetObject(i);
    const TObjectProperty* iso = currency ? currency->PropertyById(CURRENCY_ISO) : nullptr;
    // Keys are lower-cased here and in CurrencyIdOf, so the two must change together or no code is
    // found.
    if (iso) FCurrencyIds.emplace(LowerAscii(iso->AsText()), currency->Id());
  }
}

uint32_t TLegacyConverter::CurrencyIdOf(std::string_view isoCode) const {
  // An empty code and an unknown one both end at id 1. So does every code when IndexCurrencies has
  // not run before.
  if (isoCode.empty()) return 1;
  const auto found = FCurrencyIds.find(LowerAscii(isoCode));
  return found != FCurrencyIds.end() ? found->second : 1;
}

void TLegacyConverter::ReportProgress() {
  // Calls the listeners at each tenth record and at the last: 25 records, counted one by one, give
  // calls at 10, 20 and 25.
  const bool due = FDone % 10 == 0 || FDone == FTotal;
  if (!due) return;
  if (FOnProgress) FOnProgress(*this, FDone, FTotal);
  if (FProgressCallback) FProgressCallback(*this, FDone, FTotal);
}

void TLegacyConverter::ConvertCustomers(const TLegacy_CustomerContainer& customers) {
  for (int i = 0; i < customers.Count(); ++i) {
    TCustomer customer;
    MapEntity(customer, *customers.getPointer(i));
    // The customer goes in before its directory entry, which refers to it by the id read after
    // storing.
    StoreObjectTree(customer);
    TCustomersDirItem entry;
    entry.Customer.SetValue(customer.Id());
    StoreObjectTree(entry);
    ++FDone;
    ReportProgress();
  }
}

void TLegacyConverter::ConvertProducts(const TLegacy_ProductContainer& products) {
  for (int i = 0; i < products.Count(); ++i) {
    TProduct product;
    MapProduct(product, *products.getPointer(i));
    // The same order as for customers: the product first, then the entry that carries its id.
    StoreObjectTree(product);
    TProductsDirItem entry;
    entry.Product.SetValue(product.Id());
    StoreObjectTree(entry);
    ++FDone;
    ReportProgress();
  }
}

void TLegacyConverter::ConvertDocument(const TLegacy_BasicDocument& record) {
  TObjectType objectType = otNone;
  switch (record.FDocumentType) {
  case dtVatInvoice:
  case dtVatMpInvoice:
  case dtProFormaInvoice:
  case dtInternalInvoice: objectType = otRegularInvoice; break;
  case dtReceipt: objectType = otReceipt; break;
  case dtRRInvoice: objectType = otRRInvoice; break;
  case dtMarginInvoice: objectType = otMarginInvoice; break;
  case dtCrtNote: objectType = otCrtNote; break;
  case dtCrtInvoice: objectType = otCrtInvoice; break;
  case dtDailyReport: objectType = otDailyReport; break;
  default: ++FDone; return; // counted and skipped
  }
  std::unique_ptr<TBasicDataObject> made = CreateDataObject(objectType, /*withoutParts=*/false);
  ++FDone;
  auto* document = dynamic_cast<TBasicInvoice*>(made.get());
  if (!document) return;
  // The record's class follows from its type byte (the reader made it so).
  auto mapped = [&](auto* target, const auto* old) {
    // A null on either side ends the whole conversion, not just this document: the exception
    // travels up to the calling road, which puts the store back.
    if (!target || !old) throw ELegacyConversionFailed("document " + record.FSerialNo + " of an unexpected class");
    return std::pair{target, old};
  };
  switch (objectType) {
  case otRegularInvoice: {
    auto [to, from] =
        mapped(dynamic_cast<TRegularInvoice*>(document), dynamic_cast<const TLegacy_RegularInvoice*>(&record));
    MapRegularInvoice(*to, *from);
    break;
  }
  case otReceipt: {
    auto [to, from] = mapped(dynamic_cast<TReceipt*>(document), dynamic_cast<const TLegacy_Receipt*>(&record));
    MapReceipt(*to, *from);
    break;
  }
  case otRRInvoice: {
    auto [to, from] = mapped(dynamic_cast<TRRInvoice*>(document), dynamic_cast<const TLegacy_RRInvoice*>(&record));
    MapRRInvoice(*to, *from);
    break;
  }
  case otMarginInvoice: {
    auto [to, from] =
        mapped(dynamic_cast<TMarginInvoice*>(document), dynamic_cast<const TLegacy_MarginInvoice*>(&record));
    MapMarginInvoice(*to, *from);
    break;
  }
  case otCrtNote: {
    auto [to, from] = mapped(dynamic_cast<TCrtNote*>(document), dynamic_cast<const TLegacy_CrtNote*>(&record));
    MapCrtNote(*to, *from);
    break;
  }
  case otCrtInvoice: {
    auto [to, from] = mapped(dynamic_cast<TCrtInvoice*>(document), dynamic_cast<const TLegacy_CrtInvoice*>(&record));
    MapCrtInvoice(*to, *from);
    break;
  }
  // Only otDailyReport can arrive here, because the first switch returns for the types it does not
  // name. A type added there needs its own case here, or it fails the cast to a daily report.
  default: {
    auto [to, from] = mapped(dynamic_cast<TDailyReport*>(document), dynamic_cast<const TLegacy_DailyReport*>(&record));
    MapDailyReport(*to, *from);
    break;
  }
  }

  // This cast is not checked at run time; it relies on the first switch letting through only
  // records whose classes derive from TLegacy_BasicInvoice.
  const auto& invoice = static_cast<const TLegacy_BasicInvoice&>(record);
  if (const auto* form = dynamic_cast<const TLegacy_RemittanceForm*>(invoice.GetExtras(dtRemittance))) {
    TRemittanceFormsList* forms = document->TransferForms();
    auto* added = forms ? dynamic_cast<TRemittanceForm*>(forms->AddNew()) : nullptr;
    if (!added) throw ELegacyConversionFailed("document " + record.FSerialNo + " takes no bank-transfer form");
    MapRemittanceForm(*added, *form);
    // The attached form is a record of its own in the container and so part of FTotal, but
    // ConvertDocuments skips it; it has to be counted here.
    ++FDone;
  }
  // The numbers the document and its slips hold, as the document windows compare them.
  const std::string own = document->Data() ? document->Data()->SerialNo.Value() : std::string();
  // Starts with the document's own number, so a slip that repeats it is renumbered as well. Lower
  // case makes "fv 1" and "FV 1" the same number.
  std::vector<std::string> taken{LowerCaseLocale(own)};
  // The cash-in slip comes first and therefore keeps a number that both slips share; the cash-out
  // slip gets the new one.
  for (TLegacy_DocumentType kind : {dtCashIn, dtCashOut}) {
    const auto* slip = dynamic_cast<const TLegacy_PaymentReceipt*>(invoice.GetExtras(kind));
    if (!slip) continue;
    TPaymentReceiptsList* slips = document->CashSlips();
    auto* added = slips ? dynamic_cast<TPaymentReceipt*>(slips->AddNew()) : nullptr;
    if (!added || !added->Data()) throw ELegacyConversionFailed("document " + record.FSerialNo + " takes no cash slip");
    added->Data()->DocumentType.SetValue(kind);
    MapPaymentReceipt(*added, *slip);
    std::string number = added->Data()->SerialNo.Value();
    const auto isTaken = [&taken](const std::string& n) {
      return std::find(taken.begin(), taken.end(), LowerCaseLocale(n)) != taken.end();
    };
    // An empty number is left alone, even if the document or the other slip has none either.
    if (!number.empty() && isTaken(number)) {
      const std::string renumbered = std::string(kind == dtCashOut ? "KW " : "KP ") + number;
      number = renumbered;
      // Invoice "KW 5" with both slips numbered "5": the cash-out slip tries "KW 5", finds it
      // taken by the invoice and becomes "KW 5 (2)". The search ends because `taken` holds only a
      // few numbers.
      for (int n = 2; isTaken(number); ++n) number = renumbered + " (" + std::to_string(n) + ")";
      added->Data()->SerialNo.SetValue(number);
      RenumberedSlips.push_back({own, number});
    }
    // The final number is recorded, after any renumbering, so the next slip is compared with what
    // is really stored.
    taken.push_back(LowerCaseLocale(number));
    ++FDone;
  }
  // Stored once, after the form and the slips were added, so that they go in as parts of the
  // document's tree.
  StoreObjectTree(*document);
  // Frees the converted document before the listeners run; `document` must not be used below this
  // line.
  made.reset();
  ReportProgress();
}

void TLegacyConverter::ConvertDocuments(const TLegacy_InvoiceContainer& documents) {
  for (int i = 0; i < documents.Count(); ++i) {
    const TLegacy_BasicDocument* record = documents.getPointer(i);
    if (!record) continue;
    // Payment documents may stand alone or hang on an invoice; all other records go straight to
    // ConvertDocument.
    const auto* attachable = dynamic_cast<const TLegacy_AttachableDocument*>(record);
    if (!attachable) {
      ConvertDocument(*record);
      continue;
    }
    // An attached payment document was converted with its invoice.
    if (attachable->Parent()) continue;
    if (const auto* form = dynamic_cast<const TLegacy_RemittanceForm*>(record)) {
      TRemittanceForm converted;
      MapRemittanceForm(converted, *form);
      StoreObjectTree(converted);
      ++FDone;
    } else if (const auto* slip = dynamic_cast<const TLegacy_PaymentReceipt*>(record)) {
      // A slip standing alone keeps its number, since ConvertDocument compares only a document
      // with its own slips.
      TPaymentReceipt converted;
      if (!converted.Data()) throw ELegacyConversionFailed("a cash slip without its document part");
      converted.Data()->DocumentType.SetValue(slip->FDocumentType == dtCashOut ? 12 : 11);
      MapPaymentReceipt(converted, *slip);
      StoreObjectTree(converted);
      ++FDone;
    }
  }
}

// True means the conversion may go on, either with the file read or, by the user's consent,
// without its records; false means stop.
bool TLegacyConverter::LoadLegacyFile(TLegacy_GlobalContainer& container, const std::string& path,
                                      const std::string& description) {
  const char* key = nullptr;
  std::vector<std::string> args{path, description};
  try {
    container.LoadFromFile(path);
    return true;
  } catch (const ELegacy_TooManyLines&) {
    // Not damaged but too large: the message tells the bound.
    key = "InaccessibleLegacyFilePrompt";
    args.emplace_back(GTL_LngStr("INIT", "LegacyFileTooManyLines", std::to_string(kLegacyFileLineLimit)));
  } catch (const ELegacy_InvalidStreamFormat&) {
    key = "InvalidLegacyFilePrompt";
  } catch (const std::exception& failure) {
    key = "InaccessibleLegacyFilePrompt";
    args.emplace_back(tvx::FailureReason(failure));
  }
  if (!AskToGoOn(key, args)) return false;
  // A read that broke off may have left some records behind, and these must not be converted as if
  // they were the whole file.
  container.Clear();
  // Without its file the currency container gets the default set, just as ConvertOldDataFiles does
  // when the file is absent.
  if (auto* currencies = dynamic_cast<TLegacy_CurrencyContainer*>(&container)) currencies->SetDefault();
  return true;
}

bool TLegacyConverter::IsConversionNeeded() const {
  const std::string folder = Folder();
  // One of the four old files is enough; the others may be absent.
  bool any = false;
  for (const TLegacyDataFile& file :
       {kLegacyCurrenciesFile, kLegacyProductsFile, kLegacyInvoicesFile, kLegacyCustomersFile})
    any = any || FileExists(folder + file.FileName);
  if (!any) return false;
  const std::string dataFile = folder + MyApp().DataFile();
  struct stat info {};
  // Only a storage file that does not exist calls for a conversion. With any other error it may
  // well be there, unreadable, and must not be taken for a new company's.
  if (::stat(dataFile.c_str(), &info) != 0) return errno == ENOENT;
  // An empty storage file with changes saved beside it is a damaged company, not a new one: the
  // start-up's damage road keeps it and its journal.
  return S_ISREG(info.st_mode) && info.st_size == 0 && !FileExists(Dbstorage::TStorageJournal::JournalFileOf(dataFile));
}

// Returns false when the user declines to go on, before anything is written to the store. A
// failure while converting puts the store back and leaves as ELegacyConversionFailed.
bool TLegacyConverter::ConvertOldDataFiles() {
  RenumberedSlips.clear();
  const std::string folder = Folder();
  TLegacyContainers old;
  // The currencies are read before the invoices, whose records point at them.
  const struct {
    TLegacy_GlobalContainer* Container;
    const TLegacyDataFile& File;
  } files[] = {{old.Currencies.get(), kLegacyCurrenciesFile},
               {old.Products.get(), kLegacyProductsFile},
               {old.Customers.get(), kLegacyCustomersFile},
               {old.Invoices.get(), kLegacyInvoicesFile}};
  for (const auto& file : files) {
    const std::string path = folder + file.File.FileName;
    if (!FileExists(path)) {
      // An absent file is no error: its container stays empty, save that the currencies take their
      // default set.
      if (file.Container == old.Currencies.get()) old.Currencies->SetDefault();
      continue;
    }
    if (!LoadLegacyFile(*file.Container, path, Description(file.File))) return false;
  }
  FDone = 0;
  // The currencies are left out because they are only indexed, never converted one by one.
  FTotal = static_cast<unsigned>(old.Invoices->Count() + old.Customers->Count() + old.Products->Count());

  const std::string signature =
      ReadVersionSignature(folder + kLegacyInvoicesFile.FileName, MyApp().VersionSign().size(), MyApp().VersionSign());
  // The question comes only for files of the fitting versions and when a callback is set;
  // otherwise the invoices stay as they were read.
  if (EmbedsRemittanceForms(signature) && AskTranslateRemittances && AskTranslateRemittances()) {
    const int before = old.Invoices->Count();
    old.Invoices->TranslateRemittances();
    // Translating can add records, and the total grows by them. The comparison keeps a negative
    // difference from turning into a huge unsigned number.
    if (old.Invoices->Count() > before) FTotal += static_cast<unsigned>(old.Invoices->Count() - before);
  }

  // Taken after the last question and before the first write, so a refusal above costs no copy of
  // the store.
  const TStoreSnapshot before;
  // Each step's failure names the old file whose records it converted.
  const auto step = [&folder](const TLegacyDataFile& file, const auto& convert) {
    try {
      convert();
    } catch (const ELegacyConversionFailed& failure) {
      // A failure that already names a file passes unchanged; the others get the file of this
      // step.
      if (!failure.File().empty()) throw;
      throw ELegacyConversionFailed(failure.Message(), folder + file.FileName);
    } catch (const std::exception& failure) {
      // Turning other exceptions into this type matters: the handler below catches no other, and
      // without it the store would stay half converted.
      throw ELegacyConversionFailed(failure.what(), folder + file.FileName);
    }
  };
  try {
    step(kLegacyCurrenciesFile, [&] { IndexCurrencies(); });
    step(kLegacyCustomersFile, [&] { ConvertCustomers(*old.Customers); });
    step(kLegacyProductsFile, [&] { ConvertProducts(*old.Products); });
    step(kLegacyInvoicesFile, [&] { ConvertDocuments(*old.Invoices); });
  } catch (const ELegacyConversionFailed&) {
    before.Restore();
    // The restored store has its currency table loaded anew, so the ids are collected again from
    // it.
    IndexCurrencies();
    throw;
  }
  return true;
}

void TLegacyConverter::LoadLegacyBackupArchive(std::string_view stream) {
  TLegacy_BackupTable table;
  table.Invoices = std::make_unique<TLegacy_InvoiceContainer>();
  table.Currencies = std::make_unique<TLegacy_CurrencyContainer>();
  table.Products = std::make_unique<TLegacy_ProductContainer>();
  table.Customers = std::make_unique<TLegacy_CustomerContainer>();
  {
    // The documents are read while the archive's own currencies are the process-wide ones.
    TLegacy_BackupArchive archive;
    try {
      archive.LoadFromBytes(stream);
      archive.Restore(table, rmSynchronize);
    } catch (const ELegacy_TooManyLines& failure) {
      // Read failures leave as storage exceptions. The store has not been touched yet, so there is
      // nothing to put back.
      throw EStorageTooLarge(failure.what(), kLegacyFileLineLimit);
    } catch (const ELegacy_InvalidStreamFormat& failure) {
      throw ECorruptedStorage(failure.what());
    }
  }
  TLegacyContainers old(std::move(table.Invoices), std::move(table.Currencies), std::move(table.Products),
                        std::move(table.Customers));
  FDone = 0;
  FTotal = static_cast<unsigned>(old.Invoices->Count() + old.Customers->Count() + old.Products->Count());
  RenumberedSlips.clear();
  // The store is replaced whole: emptied, the built-in tables, then the archive's content.
  const TStoreSnapshot before;
  try {
    Dbstorage::DBStorage().ClearAll();
    Dbstorage::FillDefaultTables();
    // Must follow the filling of the default tables: the ids gathered have to be those of the new
    // currency table, not of the one just cleared.
    IndexCurrencies();
    ConvertCustomers(*old.Customers);
    ConvertProducts(*old.Products);
    ConvertDocuments(*old.Invoices);
  } catch (const std::exception& failure) {
    // Here each standard exception restores the store, as the content has been wiped by then and
    // not merely added to.
    before.Restore();
    IndexCurrencies();
    throw ECorruptedStorage(failure.what());
  }
  // Reached on success alone; after a failure the store is back to its former currencies and
  // nobody is notified.
  ReloadCurrenciesList();
  if (CurrenciesChanged) CurrenciesChanged();
}

bool TLegacyConverter::MigrateDocumentRemarks(const std::function<bool()>& writeStorage) {
  // A reference into the settings, so the clear() below empties the stored list itself.
  std::vector<std::string>& remarks = Settings().DocumentRemarks();
  if (remarks.empty()) return false;
  // Entries already there stop a second transfer, for instance when the file could not be written
  // last time and the settings kept their list; without this test the remarks would be doubled.
  if (Dbstorage::DBStorage().Count(otMemoDictItem) != 0) return false;
  for (const std::string& line : remarks) {
    TMemoDictItem entry;
    entry.DictNumber.SetValue(kDocumentRemarksDictionary);
    entry.Text.SetAsText(line);
    StoreObjectTree(entry);
  }
  // Only a storage file holding the entries lets the settings forget the list: the settings are
  // written before the storage file at closing.
  if (writeStorage && writeStorage()) remarks.clear();
  // True says that entries were added to the store, whether or not the storage file was written.
  return true;
}
