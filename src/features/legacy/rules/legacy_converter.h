// TLegacyConverter: the one-time conversion of the old file-based versions' data into the store,
// from the data files of the company folder at start-up or from an old backup archive, with the
// record mappings from the old records into the current business objects.
#pragma once

#include "core/basics/exceptions.h"
#include "core/objects/document_kind.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TBasicDataObject;
class TLegacy_BasicDocument;
class TLegacy_BasicInvoice;
class TLegacy_CrtDocument;
class TLegacy_CrtInvoice;
class TLegacy_CrtInvoiceRecordsContainer;
class TLegacy_CrtNote;
class TLegacy_CustomerContainer;
class TLegacy_DailyReport;
class TLegacy_Entity;
class TLegacy_GlobalContainer;
class TLegacy_InvoiceContainer;
class TLegacy_MarginInvoice;
class TLegacy_MrgInvoiceRecordsContainer;
class TLegacy_PaymentDocument;
class TLegacy_PaymentReceipt;
class TLegacy_Product;
class TLegacy_ProductContainer;
class TLegacy_ProductQuantity;
class TLegacy_Receipt;
class TLegacy_ReceiptRecordsContainer;
class TLegacy_RegInvoiceRecordsContainer;
class TLegacy_RegularInvoice;
class TLegacy_RemittanceForm;
class TLegacy_RRInvoice;
class TLegacy_SaleDocument;
class TBasicObjectList;

namespace Qmdataspace {
class TBasicDocument;
class TBasicInvoice;
class TCrtDocument;
class TCrtInvoice;
class TCrtNote;
class TCustomer;
class TDailyReport;
class TMarginInvoice;
class TPaymentDocument;
class TPaymentReceipt;
class TProduct;
class TProductQuantity;
class TReceipt;
class TRegularInvoice;
class TRemittanceForm;
class TRRInvoice;
class TSaleDocument;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
}

// A conversion that could not be finished; the store is as it was before it began. The message
// tells in English what could not be converted (for logs); File() is the old data file whose
// records it was, once known, from which the user's message is made.
class ELegacyConversionFailed : public Exception {
public:
  using Exception::Exception;
  ELegacyConversionFailed(std::string message, std::string file)
      : Exception(std::move(message)), FFile(std::move(file)) {}
  const std::string& File() const noexcept { return FFile; }

private:
  std::string FFile;
};

// The old data files of a company folder, in the order they are converted.
struct TLegacyDataFile {
  const char* FileName;
  const char* DescriptionKey; // of section "GENERAL"
};
inline constexpr TLegacyDataFile kLegacyCurrenciesFile{"currencies.dat", "CurrenciesDBName"};
inline constexpr TLegacyDataFile kLegacyProductsFile{"products.dat", "ProductsDBName"};
inline constexpr TLegacyDataFile kLegacyCustomersFile{"customers.dat", "CustomersDBName"};
inline constexpr TLegacyDataFile kLegacyInvoicesFile{"invoices.dat", "InvoicesDBName"};

// The remarks dictionary the old settings' document remarks move into.
inline constexpr uint32_t kDocumentRemarksDictionary = 1;

class TLegacyConverter {
public:
  using TProgressEvent = std::function<void(TLegacyConverter& sender, unsigned done, unsigned total)>;
  using TProgressCallback = void (*)(TLegacyConverter& converter, unsigned done, unsigned total);

  TLegacyConverter() = default;
  TLegacyConverter(const TLegacyConverter&) = delete;
  TLegacyConverter& operator=(const TLegacyConverter&) = delete;
  virtual ~TLegacyConverter() = default;

  // Inserts the object with its parts (before it, their ids in its links) and its list items
  // (after it, its id in theirs) into the store.
  virtual void StoreObjectTree(TBasicDataObject& object);

  // The record mappings: each sets the current object's properties from the old record, the
  // mapping of the old record's base class first.
  virtual void MapEntity(Qmdataspace::TCustomer& party, const TLegacy_Entity& old);
  virtual void MapProduct(Qmdataspace::TProduct& product, const TLegacy_Product& old);
  virtual Qmdataspace::TDocumentKind MapDocumentType(uint8_t oldType) const;
  virtual uint32_t MapPrintedBy(uint8_t oldPrintedBy) const;
  virtual void MapBasicDocument(Qmdataspace::TBasicDocument& document, const TLegacy_BasicDocument& old);
  virtual void MapBasicInvoice(Qmdataspace::TBasicInvoice& document, const TLegacy_BasicInvoice& old);
  virtual void MapSaleDocument(Qmdataspace::TSaleDocument& document, const TLegacy_SaleDocument& old);
  virtual void MapProductQuantity(Qmdataspace::TProductQuantity& quantity, const TLegacy_ProductQuantity& old);
  virtual void MapRegInvoiceRecords(TBasicObjectList& lines, const TLegacy_RegInvoiceRecordsContainer& old);
  virtual void MapRegularInvoice(Qmdataspace::TRegularInvoice& document, const TLegacy_RegularInvoice& old);
  virtual void MapReceiptRecords(TBasicObjectList& lines, const TLegacy_ReceiptRecordsContainer& old);
  virtual void MapReceipt(Qmdataspace::TReceipt& document, const TLegacy_Receipt& old);
  virtual void MapRRInvoice(Qmdataspace::TRRInvoice& document, const TLegacy_RRInvoice& old);
  virtual void MapMarginInvoiceRecords(TBasicObjectList& lines, const TLegacy_MrgInvoiceRecordsContainer& old);
  virtual void MapMarginInvoice(Qmdataspace::TMarginInvoice& document, const TLegacy_MarginInvoice& old);
  virtual void MapCrtDocument(Qmdataspace::TCrtDocument& document, const TLegacy_CrtDocument& old);
  virtual void MapCrtNote(Qmdataspace::TCrtNote& document, const TLegacy_CrtNote& old);
  virtual void MapCrtInvoiceRecords(TBasicObjectList& lines, const TLegacy_CrtInvoiceRecordsContainer& old);
  virtual void MapCrtInvoice(Qmdataspace::TCrtInvoice& document, const TLegacy_CrtInvoice& old);
  virtual void MapDailyReport(Qmdataspace::TDailyReport& document, const TLegacy_DailyReport& old);
  virtual void MapPaymentDocument(Qmdataspace::TPaymentDocument& document, const TLegacy_PaymentDocument& old);
  virtual void MapRemittanceForm(Qmdataspace::TRemittanceForm& document, const TLegacy_RemittanceForm& old);
  virtual void MapPaymentReceipt(Qmdataspace::TPaymentReceipt& document, const TLegacy_PaymentReceipt& old);

  // Each old record into the store, counted in FDone.
  virtual void ConvertCustomers(const TLegacy_CustomerContainer& customers);
  virtual void ConvertProducts(const TLegacy_ProductContainer& products);
  virtual void ConvertDocuments(const TLegacy_InvoiceContainer& documents);

  // Reads one old file into the container. A damaged or unreadable file asks whether to go on
  // without it: Yes empties the container (the currencies get their defaults) and gives true,
  // No gives false.
  virtual bool LoadLegacyFile(TLegacy_GlobalContainer& container, const std::string& path,
                              const std::string& description);
  // The progress event and function, at every tenth record and at the last.
  virtual void ReportProgress();

  // Some old data file lies in the company's data folder and its storage file is missing, or
  // empty without a journal beside it.
  virtual bool IsConversionNeeded() const;
  // Converts the old data files of the company's data folder into the store, which holds only
  // the built-in tables. False when the user declined to go on without a damaged file: the store
  // is then untouched. Every file converts or none does: a failure raises ELegacyConversionFailed
  // with the reason and leaves the store as it was.
  virtual bool ConvertOldDataFiles();
  // Replaces the whole store with the content of an old backup archive; a damaged archive, or
  // one whose content cannot be converted, raises ECorruptedStorage and leaves the store as it
  // was.
  virtual void LoadLegacyBackupArchive(std::string_view stream);
  // Moves the document remarks of the settings into the remarks dictionary, unless it holds
  // entries already. The settings' list is emptied only when `writeStorage` wrote a storage file
  // holding the new entries (it is not called when nothing was moved). True when entries were
  // added.
  virtual bool MigrateDocumentRemarks(const std::function<bool()>& writeStorage);

  // An attached cash slip of an old document that carried the document's own number (or the
  // other slip's), which the document windows refuse, gets a number of its own: its kind's mark
  // before the old number ("KP FV 1/2008"). The last conversion's such slips, for the user to be
  // told.
  struct TRenumberedSlip {
    std::string Document; // the number of the document the slip belongs to
    std::string Slip;     // the slip's new number
  };
  std::vector<TRenumberedSlip> RenumberedSlips;

  // The data folder the old files are looked for in; the current company's when empty.
  std::string DataFolder;
  // The damaged-file questions; AskWarning's box when null.
  tvx::IPrompter* Prompter = nullptr;
  // The damaged-file question (a text key of section "INIT" with its arguments) as a warning box
  // with Yes and No, true for Yes; the windows' module provides it. Without either the conversion
  // does not go on past a damaged file.
  std::function<bool(const char* key, const std::vector<std::string>& args)> AskWarning;
  // The question whether the bank-transfer forms embedded in old invoices become forms of their
  // own (true); without it they are dropped.
  std::function<bool()> AskTranslateRemittances;
  // What the program keeps of the currencies is built anew (after the store's table changed).
  std::function<void()> CurrenciesChanged;

  // Reads the store's currency table for the documents' currency links.
  void IndexCurrencies();

  unsigned FTotal = 0;
  unsigned FDone = 0;
  TProgressEvent FOnProgress;
  TProgressCallback FProgressCallback = nullptr;

protected:
  std::string Folder() const;
  // A damaged file's question (section "INIT"), Yes to go on without it: with a warning icon.
  bool AskToGoOn(const char* key, const std::vector<std::string>& args) const;
  // The store's currency id of an old document's ISO code; 1, the home currency, for none.
  virtual uint32_t CurrencyIdOf(std::string_view isoCode) const;
  void ConvertDocument(const TLegacy_BasicDocument& record);

  // The store's currency ids by lower-case ISO code.
  std::unordered_map<std::string, uint32_t> FCurrencyIds;
};

// The notice of the slips a conversion numbered anew, each beside its document's number (at most a
// screenful of them), in the GUI language.
std::string RenumberedSlipsText(const std::vector<TLegacyConverter::TRenumberedSlip>& slips);

// The program's one converter.
TLegacyConverter& LegacyConverter();
