// The document header TBasicDocumentData and the document bases TBasicDocument and
// TStockManagingDocument that every document of the program builds on.
#pragma once

#include "core/base/money.h"
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/items_list.h"
#include "core/objects/data_object.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_ids.h"

#include <cstdint>

class TBasicObjectList;

namespace Qmdataspace {

// The actual issuers of a document header, filled by select 96.
using TActualIssuersList = TItemsListBase<Qmdataspace::TActualIssuer, otActualIssuer, ToNumber(siActualIssuers)>;

// The bits of the missing-parts mask; each document class sets those of its required parts.
enum TMissingPart : uint32_t {
  mpSerialNo = 0x1,
  mpSeller = 0x2,
  mpPurchaser = 0x4,
  mpIssuer = 0x8,
  mpRecipient = 0x10,
  mpRemitter = 0x20,
  mpCorrectedNumber = 0x40,
  mpLines = 0x80,
  mpCorrectedContent = 0x100,
  mpIncorrectContent = 0x200,
  mpPayableAmount = 0x400,
  mpRecipientAccount = 0x800,
  mpRemitterAccount = 0x1000,
  mpGoodsSupplier = 0x2000,
};

// BASICDOCUMENTDATA_RECALC_MODE values.
enum TRecalcMode : uint32_t {
  rmEachAmount = 1,
  rmFromNet = 2,
  rmFromGross = 3,
};

// The header of a document: kind, number, dates, currencies, language, and its own copies of the
// seller and the purchaser with the actual issuers.
class TBasicDocumentData : public TBasicDataObject {
public:
  // Without `shell` the header owns its two customer copies and the actual issuers list.
  explicit TBasicDocumentData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TBasicDocumentData() override;

  // Null for a shell header.
  TCustomer* Seller() const { return FSeller; }
  TCustomer* Purchaser() const { return FPurchaser; }
  TActualIssuersList* ActualIssuers() const { return FActualIssuers; }

  // Copies as the base does, then lets the kind hook of the owning document judge the copied kind
  // as if it had been set: a kind the document does not take, read from the store or another
  // object, becomes the one the hook gives.
  bool CopyProperties(const TBasicDataObject& source, bool onlyChanged, bool withLinks) override;

  THookedUnsignedIntegerProperty DocumentType{this, 0, BASICDOCUMENTDATA_DOCUMENT_TYPE};
  TVarcharProperty SerialNo{this, "", BASICDOCUMENTDATA_SERIAL_NO};
  TBooleanProperty HideSerialNo{this, false, BASICDOCUMENTDATA_HIDE_SERIAL_NO, "QM200XAR12"};
  TDateProperty DateOfIssue{this, Today(), BASICDOCUMENTDATA_DATE_OF_ISSUE};
  TVarcharProperty PlaceOfIssue{this, "", BASICDOCUMENTDATA_PLACE_OF_ISSUE};
  TVarcharProperty Agreement{this, "", BASICDOCUMENTDATA_AGREEMENT};
  TUnsignedIntegerProperty PrintedBy{this, 0, BASICDOCUMENTDATA_PRINTED_BY};
  TBooleanProperty Duplicate{this, false, BASICDOCUMENTDATA_DUPLICATE};
  TDateProperty DuplicateDate{this, Today(), BASICDOCUMENTDATA_DUPLICATE_DATE};
  TTextProperty Remarks{this, "", BASICDOCUMENTDATA_REMARKS};
  TUnsignedIntegerProperty BaseCurrency{this, 0, BASICDOCUMENTDATA_BASE_CURRENCY};
  TBooleanProperty RecalcBetweenCurrencies{this, false, BASICDOCUMENTDATA_RECALC_BETWEEN_CURRENCIES};
  TUnsignedIntegerProperty RecalcCurrency{this, 0, BASICDOCUMENTDATA_RECALC_CURRENCY};
  TDoubleProperty ExchangeRate{this, 1.0, BASICDOCUMENTDATA_EXCHANGE_RATE};
  TIntegerProperty Denominator{this, 1, BASICDOCUMENTDATA_DENOMINATOR};
  TDateProperty ExchangeRateDate{this, EmptyDate, BASICDOCUMENTDATA_EXCHANGE_RATE_DATE};
  TUnsignedIntegerProperty RecalcMode{this, rmEachAmount, BASICDOCUMENTDATA_RECALC_MODE, "QM1910XA11"};
  TUnsignedIntegerProperty Language{this, 0, BASICDOCUMENTDATA_LANGUAGE};
  TUnsignedIntegerProperty Issuer{this, 0, BASICDOCUMENTDATA_ISSUER};
  TUnsignedIntegerProperty Recipient{this, 0, BASICDOCUMENTDATA_RECIPIENT};
  TBooleanProperty UndefinedRecipient{this, false, BASICDOCUMENTDATA_UNDEFINED_RECIPIENT};
  TBooleanProperty PrintWithParent{this, false, BASICDOCUMENTDATA_PRINT_WITH_PARENT};
  TBooleanProperty UseActualIssuers{this, false, BASICDOCUMENTDATA_USE_ACTUAL_ISSUERS, "QM262XAR15", "VH110XAR16"};

private:
  TCustomer* FSeller = nullptr;
  TCustomer* FPurchaser = nullptr;
  TActualIssuersList* FActualIssuers = nullptr;
};

// Accepts only the kinds in `allowed` in the header: any other kind set later leaves the current
// one.
template <class... Kinds>
void KeepKinds(TBasicDocumentData* header, Kinds... allowed) {
  if (!header) return;
  header->DocumentType.OnChange = [header, allowed...](uint32_t* kind) {
    if (((*kind != static_cast<uint32_t>(allowed)) && ...)) *kind = header->DocumentType.Value();
  };
}

// The base rule of TBasicDocument::SecondCurrencyInUse read from a header alone: the
// recalculation is on, both currencies are set and they are not both currency 1.
bool SecondCurrencyInUseOf(const TBasicDocumentData& header);

// Sets the header's kind and keeps it there: every later kind set in the header leaves it.
void LockDocumentKind(TBasicDocumentData* header, TDocumentKind kind);

// The root of every document: a link to its header, which it owns. The object type 21 is only
// seen while a constructor runs; each concrete class sets its own.
class TBasicDocument : public TBasicDataObject {
public:
  // Without `shell` the document owns its header (with the header's parts).
  explicit TBasicDocument(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TBasicDocument() override;

  // Same number, trimmed and lower-cased, and neither a duplicate copy; false for an object that
  // is not a document. A shell document (as the store keeps them) is compared by its stored
  // header.
  bool IsDuplicateOf(const TBasicDataObject& other) const override;

  // The header's customer copies and actual issuers; null for a shell document.
  virtual TCustomer* Seller() const;
  virtual TCustomer* Purchaser() const;
  // The amounts are also kept in a second currency: the recalculation is on, both currencies are
  // set and they are not both currency 1.
  virtual bool SecondCurrencyInUse() const;
  virtual TActualIssuersList* ActualIssuers() const;
  // The missing-parts mask (TMissingPart bits); 0 when the document is complete.
  virtual uint32_t MissingParts() const;

  // On which side of this document the party copy stands (TPartyRole), by identity; each
  // document class answers for its own copies, prNone in the base.
  virtual int PartyRoleOf(const TCustomer& party) const;
  // What the document asks to be paid, against which its payments are counted; 0 in the base.
  virtual Currency AmountToBePaid() const;

  // Null for a shell document.
  TBasicDocumentData* Data() const { return FData; }

  TUnsignedIntegerProperty DataLink{this, 0, BASICDOCUMENT_DATA};

protected:
  // The header: the owned one, or for a shell document the stored header its link names.
  const TBasicDocumentData* Header() const;

private:
  TBasicDocumentData* FData = nullptr;
};

// The kind in the document's header; dkNone for a shell document, which has none.
TDocumentKind KindOf(const TBasicDocument& document);

// A document that moves stock: it reaches its lines list through a pointer that each concrete
// class sets to its own list (the list is owned as a part of the document's data, not here).
class TStockManagingDocument : public TBasicDocument {
public:
  explicit TStockManagingDocument(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TStockManagingDocument() override;

  TBasicObjectList* Lines() const { return FLines; }

protected:
  TBasicObjectList* FLines = nullptr;
};

} // namespace Qmdataspace
