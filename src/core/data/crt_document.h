// The correction documents: their base TCrtDocument with the part TCrtDocumentData naming the
// corrected invoice, and the correcting note TCrtNote with its two wordings.
#pragma once

#include "core/data/basic_invoice.h"
#include "core/data/customer.h"

#include <cstdint>

namespace Qmdataspace {

// The corrected invoice as written on the correction: its number, dates and its parties' copies.
class TCrtDocumentData : public TBasicDataObject {
public:
  // Without `shell` the part owns the copies of the corrected seller and purchaser.
  explicit TCrtDocumentData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TCrtDocumentData() override;

  // Null for a shell part.
  TCustomer* Seller() const { return FSeller; }
  TCustomer* Purchaser() const { return FPurchaser; }

  TVarcharProperty SerialNo{this, "", CRTDOCUMENTDATA_CI_SERIAL_NO};
  TDateProperty DateOfIssue{this, Today(), CRTDOCUMENTDATA_CI_DATE_OF_ISSUE};
  TDateProperty DateOfSale{this, Today(), CRTDOCUMENTDATA_CI_DATE_OF_SALE};
  TBooleanProperty ContinuousSale{this, false, CRTDOCUMENTDATA_CI_CONTINUOUS_SALE};
  TUnsignedIntegerProperty SellerLink{this, 0, CRTDOCUMENTDATA_CI_SELLER};
  TUnsignedIntegerProperty PurchaserLink{this, 0, CRTDOCUMENTDATA_CI_PURCHASER};
  TUnsignedIntegerProperty Type{this, 0, CRTDOCUMENTDATA_CI_TYPE};

private:
  TCustomer* FSeller = nullptr;
  TCustomer* FPurchaser = nullptr;
};

// The base of the correcting invoice and the correcting note. Its object type 41 is only seen while
// a constructor runs.
class TCrtDocument : public TBasicInvoice {
public:
  // Without `shell` the document owns its correction part.
  explicit TCrtDocument(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TCrtDocument() override;

  // The invoice mask, 0x40 without the corrected number, 0x2 / 0x4 for an incomplete corrected
  // seller / purchaser (on a simplified correction a purchaser with a tax id is complete).
  uint32_t MissingParts() const override;
  // The seller as it stands on the correction as its own party, the purchaser as the other.
  int PartyRoleOf(const TCustomer& party) const override;

  // The corrected invoice's parties; null for a shell document.
  virtual TCustomer* CorrectedSeller() const;
  virtual TCustomer* CorrectedPurchaser() const;

  // Null for a shell document.
  TCrtDocumentData* CorrectionData() const { return FCorrectionData; }

  TUnsignedIntegerProperty CorrectionDataLink{this, 0, CRTDOCUMENT_DATA};

private:
  TCrtDocumentData* FCorrectionData = nullptr;
};

// The wording being corrected and the right wording.
class TCrtNoteData : public TBasicDataObject {
public:
  explicit TCrtNoteData(TBasicDataObject* owner = nullptr, uint16_t linkId = 0);
  ~TCrtNoteData() override;

  TTextProperty IncorrectData{this, "", CRTNOTEDATA_INCORRECT_DATA};
  TTextProperty CorrectedData{this, "", CRTNOTEDATA_CORRECTED_DATA};
};

// Document kind 4, which it keeps. A note names its issuer (Seller) and its addressee (Purchaser)
// and carries no payment.
class TCrtNote : public TCrtDocument {
public:
  // Without `shell` the note owns its wordings part and is of kind 4.
  explicit TCrtNote(TBasicDataObject* owner = nullptr, uint16_t linkId = 0, bool shell = false);
  ~TCrtNote() override;

  // The correction's mask, 0x8 for an issuer without a name or address, 0x10 for an addressee
  // without a name, address or tax id, 0x200 / 0x100 for a blank wrong / right wording.
  uint32_t MissingParts() const override;
  // None: a note carries no payment.
  TCustomer* PurchaserParty() const override;
  TCustomer* SupplierParty() const override;
  // Always the empty date.
  TDateTime DueDate() const override;

  // Null for a shell note.
  virtual TTextProperty* IncorrectContent() const;
  virtual TTextProperty* CorrectedContent() const;

  TCrtNoteData* NoteData() const { return FNoteData; }

  TUnsignedIntegerProperty NoteDataLink{this, 0, CRTNOTE_DATA};

private:
  TCrtNoteData* FNoteData = nullptr;
};

} // namespace Qmdataspace
