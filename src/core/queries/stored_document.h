// Reading a stored document where the store keeps it: its parts found by their links through the
// tables' id indexes and its list items through the key indexes, in the order a fetch gives them,
// with a part that is missing read as a new part of its class reads.
#pragma once

#include "core/data/document_kinds.h"
#include "core/data/reg_invoice_record.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TBasicDataObject;

namespace Qmdataspace {
class TBasicDocumentData;
class TCustomer;
class TProduct;
class TProductQuantity;
} // namespace Qmdataspace

namespace Queries {

struct TSelectContext;

// The parts a read in place stands in for a missing stored part: one new object of each type
// asked for, made once for a select run, before its rows, and only read by them.
class TNewParts {
public:
  explicit TNewParts(std::initializer_list<TObjectType> types);
  ~TNewParts();
  TNewParts(const TNewParts&) = delete;
  TNewParts& operator=(const TNewParts&) = delete;

  // The new object of the type; the type must be one of those given.
  const TBasicDataObject& Of(TObjectType type) const;
  // A new whole document of the type, with its parts, made on the first ask: its header judges
  // the kinds its class takes, and its parts stand in for those the store lacks.
  const TBasicDataObject& Document(TObjectType type) const;

private:
  std::vector<std::unique_ptr<TBasicDataObject>> FParts;
  mutable std::vector<std::unique_ptr<TBasicDataObject>> FDocuments;
};

// The stored part of the type that the owner's link property names, null when the store holds
// none (a fetch then leaves the part as new and reads none of its lists).
const TBasicDataObject* StoredLinkedPart(const TSelectContext& context, const TBasicDataObject* owner, uint16_t link,
                                         TObjectType partType);

// The stored object of the type with the id, null for the id 0 or an object the store lacks.
const TBasicDataObject* StoredById(const TSelectContext& context, uint32_t id, TObjectType type);

// The kind a copy of a document holds when its stored header has `storedKind`: the kind hook of
// the class's new header (`newHeader`, of a new document of the class) judges it as a fetch into
// a new document does, keeping the new header's kind for one the class does not take.
Qmdataspace::TDocumentKind KindTakenBy(const Qmdataspace::TBasicDocumentData& newHeader, uint32_t storedKind);

// The stored part, or the new one of its type when there is none.
template <typename T>
const T& PartOrNew(const TBasicDataObject* stored, const TNewParts& parts, TObjectType type) {
  const auto* part = dynamic_cast<const T*>(stored);
  return part ? *part : static_cast<const T&>(parts.Of(type));
}

// The stored object of the type with the id, or `fresh` (a new object of its class) where the
// store has none of that class.
template <typename T>
const T& StoredOr(const TSelectContext& context, uint32_t id, TObjectType type, const T& fresh) {
  const auto* stored = dynamic_cast<const T*>(StoredById(context, id, type));
  return stored ? *stored : fresh;
}
// The same for the stored part that the owner's link property names.
template <typename T>
const T& LinkedOr(const TSelectContext& context, const TBasicDataObject& owner, uint16_t link, TObjectType type,
                  const T& fresh) {
  const auto* stored = dynamic_cast<const T*>(StoredLinkedPart(context, &owner, link, type));
  return stored ? *stored : fresh;
}

// A stored document's header and parties as its fetched copy has them: the stored header, or
// `newHeader` (a new document's of the class) where the store lacks it, and the header's issuer
// and recipient, the stored customers or the new header's own.
struct TStoredHeader {
  const Qmdataspace::TBasicDocumentData* Header = nullptr;
  const Qmdataspace::TCustomer* Issuer = nullptr;
  const Qmdataspace::TCustomer* Recipient = nullptr;
};
TStoredHeader StoredHeaderOf(const TSelectContext& context, const TBasicDataObject& stored,
                             const Qmdataspace::TBasicDocumentData& newHeader);

// The stored items of the list of `itemType` that a fetch gives the stored owner (its link
// property `link` holding the owner's id; with `ownerTypeColumn`, and an index over it, only the
// items whose column holds the owner's type), in the order the fetch adds them.
std::vector<const TBasicDataObject*> StoredListItems(const TSelectContext& context, const TBasicDataObject& owner,
                                                     TObjectType itemType, uint16_t link, uint16_t ownerTypeColumn = 0);

// A stored line as a list's rows read it: its product (the stored one, or a new product where the
// store lacks it), the value of its quantity, and the discount and amounts in the document
// currency by its document's rules where the list asks for them.
struct TStoredLine {
  const Qmdataspace::TProduct* Product = nullptr;
  double Quantity = 0;
  double Discount = 0;
  Qmdataspace::TLineAmounts Amounts{};
};

// Where a class of stored documents keeps its lines: the link of its lines part, the part's type,
// and the lines' type with their links to the part, the product and the quantity.
struct TLinesLayout {
  uint16_t PartLink;
  TObjectType PartType, LineType;
  uint16_t LineOwner, LineProduct, LineQuantity;
};

// Each stored line of the stored document in the order a fetch gives them, with its product and
// the value of its quantity (the stored ones, or the new ones given where the store lacks them);
// none without the stored lines part.
void ForStoredLines(const TSelectContext& context, const TBasicDataObject& stored, const TLinesLayout& layout,
                    const Qmdataspace::TProduct& newProduct, const Qmdataspace::TProductQuantity& newQuantity,
                    const std::function<void(const Qmdataspace::TProduct& product, double quantity)>& line);

} // namespace Queries
