// The old data files: the file frame, the currency, document, product and customer containers, the
// process-wide containers documents find their currency through, and the old backup archive.
#pragma once

#include "features/legacy/rules/legacy_documents.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

// The largest old data file or archive read: far above 65 535 real documents.
inline constexpr std::size_t kLegacyFileLimit = std::size_t{256} << 20;

// The base of the four file containers: signature, record count, from "QM160KWZ07" 8 reserved
// bytes, then the records. It owns its records.
class TLegacy_GlobalContainer : public TLegacy_BasicContainer {
public:
  const std::string& VersionSignature() const { return FVersionSignature; }

  // Reads the signature (refusing an unknown one) and the record count, and skips the reserved
  // bytes.
  virtual std::uint16_t LoadHeader(TLegacy_Stream& stream);
  void LoadFromStream(TLegacy_Stream&, std::string_view) override {}
  // Reads the whole container from the stream's position; the base only clears it.
  virtual void LoadFromStream(TLegacy_Stream& stream);
  // Reads the whole file; an empty file loads nothing. ELegacy_InvalidStreamFormat names the file
  // for damaged content, EFileError a file that cannot be read or is too big.
  virtual void LoadFromFile(const std::string& fileName);
  // Reads a container stream held in memory.
  void LoadFromBytes(std::string_view bytes);

protected:
  virtual void OnEmptyFile() {}
  // Reads `count` records made by `make`, checking before each that bytes are left; the records
  // read before a failure stay in the container.
  template <typename Make>
  void LoadRecords(TLegacy_Stream& stream, std::uint16_t count, std::string_view what, Make make);

  std::string FVersionSignature;
  int FAvarageRecordSize = 250;
};

enum TLegacy_CurrencyParam : std::uint8_t { cpName = 0, cpShortCut = 1, cpSymbol = 2 };

// "currencies.dat": the home currency first, then the file's records. An index by upper-case ISO
// code makes each document's currency look-up one step, however many substitutes were made.
class TLegacy_CurrencyContainer : public TLegacy_GlobalContainer {
public:
  using TLegacy_GlobalContainer::LoadFromStream;
  void LoadFromStream(TLegacy_Stream& stream) override;

  void Add(TLegacy_BasicDataObject* record) override;
  bool Remove(TLegacy_BasicDataObject* record, bool free) override;
  void Clear() override;
  void ClearPointers() override;

  // Clears the container and fills it with the 15 default currencies.
  void SetDefault();
  // The first currency whose ISO code equals the text ignoring letter case; null for an empty text.
  TLegacy_CurrencyData* FindByISOCode(std::string_view isoCode) const;
  TLegacy_CurrencyData* getPointer(int index) const { return Legacy_As<TLegacy_CurrencyData>(GetPointer(index)); }
  TLegacy_CurrencyData* getFirst() const { return getPointer(0); }
  TLegacy_CurrencyData* getLast() const { return getPointer(ZeroCount()); }

  // The home currency the reader puts first.
  static TLegacy_CurrencyData* NewHomeCurrency();

protected:
  void OnEmptyFile() override { SetDefault(); }

private:
  void Index(TLegacy_CurrencyData* currency);
  void Reindex();

  std::unordered_map<std::string, TLegacy_CurrencyData*> FByISOCode;
};

// "invoices.dat": documents of every type, each after its type byte.
class TLegacy_InvoiceContainer : public TLegacy_GlobalContainer {
public:
  TLegacy_InvoiceContainer() { FAvarageRecordSize = 750; }
  using TLegacy_GlobalContainer::LoadFromStream;
  void LoadFromStream(TLegacy_Stream& stream) override;

  void Add(TLegacy_BasicDataObject* record) override;
  bool Remove(TLegacy_BasicDataObject* record, bool free) override;
  void Clear() override;
  void ClearPointers() override;

  // Attaches the payment documents at the positions the invoices stored. A position beyond the
  // file, one holding the wrong kind of record (a KW where the KP belongs, a form where a slip
  // does), or one whose record belongs to an invoice already makes the file invalid.
  virtual void RestoreRelationsFromIndices();
  // Makes a separate bank-transfer form of the form embedded in every invoice that has none.
  void TranslateRemittances();
  void CalcCounts();

  int InvoiceCount() const { return FInvoiceCount; }
  int PaymentCount() const { return FPaymentCount; }
  TLegacy_BasicDocument* getPointer(int index) const { return Legacy_As<TLegacy_BasicDocument>(GetPointer(index)); }
  TLegacy_BasicDocument* getFirst() const { return getPointer(0); }
  TLegacy_BasicDocument* getLast() const { return getPointer(ZeroCount()); }

  // The record a type byte makes; null for an unknown byte.
  static TLegacy_BasicDocument* NewDocument(std::uint8_t type);

private:
  void Tally(const TLegacy_BasicDataObject* record, int step);
  void AttachAt(TLegacy_BasicInvoice& invoice, int invoiceIndex, std::int32_t position, TLegacy_DocumentType type);

  int FInvoiceCount = 0;
  int FPaymentCount = 0;
};

// "products.dat" and "customers.dat".
template <typename Record>
class TLegacy_RecordFileContainer : public TLegacy_GlobalContainer {
public:
  using TLegacy_GlobalContainer::LoadFromStream;
  void LoadFromStream(TLegacy_Stream& stream) override;
  Record* getPointer(int index) const { return Legacy_As<Record>(GetPointer(index)); }
  Record* getFirst() const { return getPointer(0); }
  Record* getLast() const { return getPointer(ZeroCount()); }
};

class TLegacy_ProductContainer : public TLegacy_RecordFileContainer<TLegacy_Product> {};
class TLegacy_CustomerContainer : public TLegacy_RecordFileContainer<TLegacy_Entity> {};

// The process-wide containers of a conversion; null outside one. Documents find their currency
// in `Currencies` while they are read.
namespace LegacyData {
extern TLegacy_InvoiceContainer* Invoices;
extern TLegacy_CurrencyContainer* Currencies;
extern TLegacy_ProductContainer* Products;
extern TLegacy_CustomerContainer* Customers;
} // namespace LegacyData

// Points the process-wide containers at the given ones while it lives and puts back what they
// were when it ends, also when an exception passes.
class TLegacy_GlobalContainersScope {
public:
  TLegacy_GlobalContainersScope(TLegacy_InvoiceContainer* invoices, TLegacy_CurrencyContainer* currencies,
                                TLegacy_ProductContainer* products, TLegacy_CustomerContainer* customers);
  ~TLegacy_GlobalContainersScope();
  TLegacy_GlobalContainersScope(const TLegacy_GlobalContainersScope&) = delete;
  TLegacy_GlobalContainersScope& operator=(const TLegacy_GlobalContainersScope&) = delete;

private:
  TLegacy_InvoiceContainer* FInvoices;
  TLegacy_CurrencyContainer* FCurrencies;
  TLegacy_ProductContainer* FProducts;
  TLegacy_CustomerContainer* FCustomers;
};

// What an archive's containers are handed over into.
struct TLegacy_BackupTable {
  std::unique_ptr<TLegacy_InvoiceContainer> Invoices;
  std::unique_ptr<TLegacy_CustomerContainer> Customers;
  std::unique_ptr<TLegacy_ProductContainer> Products;
  std::unique_ptr<TLegacy_CurrencyContainer> Currencies;
};

enum TLegacy_ArchiveRestoreMode : std::uint8_t {
  rmSynchronize = 0,
  rmAddLackingRecords = 1,
  rmRemoveSuperfluousRecords = 2
};

// An old backup archive: its signature, four presence bytes, a date, then the container sections.
class TLegacy_BackupArchive : public TLegacy_BasicDataObject {
public:
  ~TLegacy_BackupArchive() override { Clear(); }
  // `versign` is not used: each section carries its own signature.
  void LoadFromStream(TLegacy_Stream& stream, std::string_view versign = {}) override;
  void LoadFromFile(const std::string& fileName);
  void LoadFromBytes(std::string_view bytes);
  // Hands each container the table and the archive both hold over to the table (documents only
  // together with currencies); the mode is not used.
  void Restore(TLegacy_BackupTable& table, TLegacy_ArchiveRestoreMode mode = rmSynchronize);
  void Clear();

  std::unique_ptr<TLegacy_InvoiceContainer> FInvoices;
  std::unique_ptr<TLegacy_CustomerContainer> FCustomers;
  std::unique_ptr<TLegacy_ProductContainer> FProducts;
  std::unique_ptr<TLegacy_CurrencyContainer> FCurrencies;
  TDateTime FDateTime = 0;
};
