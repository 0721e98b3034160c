// What the sales register's selects (44 and 103) read of a document, and how they read the
// documents of their tables.
#pragma once

#include "core/storage/storage_core.h"

#include <cstdint>
#include <functional>

namespace Qmdataspace {
class TBasicDocumentData;
class TBasicInvoiceData;
class TSalesRegister;
} // namespace Qmdataspace

namespace Queries {

struct TDataPartFilter;
struct TDateRange;
struct TPartDay;
struct TSelectContext;

// A document the register's walk lets through: its type, id, header and invoice part, the number
// of its VAT rates, and the records it adds to the register.
class TRegisterDocument {
public:
  TRegisterDocument(TObjectType type, uint32_t id, const Qmdataspace::TBasicDocumentData& header,
                    const Qmdataspace::TBasicInvoiceData* invoicePart)
      : ObjectType(type), Id(id), Header(header), InvoicePart(invoicePart) {}
  TRegisterDocument(const TRegisterDocument&) = default;
  TRegisterDocument& operator=(const TRegisterDocument&) = delete;

  TObjectType ObjectType = otNone;
  uint32_t Id = 0;
  const Qmdataspace::TBasicDocumentData& Header;
  const Qmdataspace::TBasicInvoiceData* InvoicePart = nullptr;

  virtual int RateCount() const = 0;
  virtual void AddTo(Qmdataspace::TSalesRegister& salesRegister) const = 0;

protected:
  ~TRegisterDocument() = default;
};

using TRegisterRow = std::function<void(const TRegisterDocument& document)>;

// How the register reads one of its tables: `row` is given every document of the table whose
// invoice part has its VAT day in `days` (found by `key`) and that passes the filter, in table
// order.
using TRegisterReading = void (*)(TSelectContext& context, TObjectType table, const TPartDay& key,
                                  const TDateRange& days, const TDataPartFilter& filter, const TRegisterRow& row);

// The reading of the stored documents in place: a regular invoice's parts by their links and its
// lines through their key index, each missing part read as a new invoice's; a daily report or
// correcting invoice as ReadStoredInvoice reads it.
void ListStoredRegisterDocuments(TSelectContext& context, TObjectType table, const TPartDay& key,
                                 const TDateRange& days, const TDataPartFilter& filter, const TRegisterRow& row);

} // namespace Queries
