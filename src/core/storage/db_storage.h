// TDBStorage: the program's one store with its 78 tables, captions, numbering-template operations,
// the old-archive test, and the seeding of the built-in tables.
#pragma once

#include "core/basics/port_registry.h"
#include "core/objects/document_kind.h"
#include "core/storage/storage_core.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Dbstorage {

// The resource ids of the built-in tables.
inline constexpr int kCurrenciesResource = 11003;
inline constexpr int kInterestRatesResource = 11004;

// The converter of an old backup archive, a port of the program's registry; the old-data import's
// module provides it.
using TLegacyArchiveLoader = std::function<void(std::string_view stream)>;
inline constexpr tvx::TPortKey<TLegacyArchiveLoader> kLegacyArchiveLoaderPort{"LegacyArchiveLoader"};

class TDBStorage;
// The runner of the numbered selects, a port of the program's registry; the queries library
// provides it (InstallSelectExecutor).
using TSelectExecutor = std::function<void(TDBStorage& storage, TSelectRequest& request)>;
inline constexpr tvx::TPortKey<TSelectExecutor> kSelectExecutorPort{"SelectExecutor"};

class TDBStorage : public TDBStorageCore {
public:
  TDBStorage();
  ~TDBStorage() override;

  // A select: runs the executor provided under kSelectExecutorPort; ERROR_QUERY_DOESNT_EXIST
  // without one.
  void ExecuteSelect(TSelectRequest& request) override;
  using TSelectExecutor = Dbstorage::TSelectExecutor;

  TArchiveInformation ReadHeader(std::string_view stream) override;

  std::string TableCaption(TObjectType type) const override;
  std::string QueryCaption(uint32_t selectId) const override;
  std::string PropertyCaption(uint32_t propertyId) const override;
  std::string DocumentTypeCaption(Qmdataspace::TDocumentKind kind) const;

  // Numbering templates: the date codes filled for a date, and numbers matched against an
  // expanded prefix and suffix.
  virtual std::string ExpandSerialTemplate(std::string_view templ, TDateTime date) const;
  virtual int32_t ExtractSerialNumber(std::string_view number, std::string_view prefix, std::string_view suffix) const;
  virtual bool SerialMatchesTemplate(std::string_view number, std::string_view prefix, std::string_view suffix) const;
  virtual void ReplacePlaceholder(std::string& text, std::string_view placeholder, std::string_view replacement) const;

  // Whether the stream is a backup archive of the old program generation ("QM150KWZ06BCK" at 2).
  virtual bool IsOldFormat(std::string_view stream) const;
  // Whether the document's issue date (of its data part, otBasicDocumentData) lies in from..to by date;
  // true when both bounds are 0.
  virtual bool IsDocumentInDateRange(const TBasicDataObject& document, const TDateTime& from,
                                     const TDateTime& to) const;

protected:
  // An old backup archive goes whole to the installed legacy loader (ECorruptedStorage without one).
  bool LoadOtherFormat(std::string_view head, const std::function<std::string_view()>& whole) override;
};

// The program's one store, made on first use.
TDBStorage& DBStorage();
// Drops the store (tests); the next DBStorage() makes a new one.
void ResetDBStorage();
// Makes `storage` the program's store (tests: a store of a class of their own).
void InstallDBStorage(std::unique_ptr<TDBStorage> storage);

// Seeds the currencies (otCurrency) and the interest-rate periods (otInterestRate) from the built-in
// tables when they are empty.
void FillDefaultTables();

} // namespace Dbstorage
