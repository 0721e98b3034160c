// The printouts of the goods notes: the dispatched note (and its correction) with the items table
// of the invoice-like documents, the received note (and its correction) with a table of products
// and quantities; one page for the original, the copy, or the original and its copies.
#pragma once

#include "core/data/document_kinds.h"
#include "core/markup/invoice_like_script.h"

#include <cstdint>
#include <string>

class TDocumentTemplate;

namespace Qmdataspace {
class TCustomer;
class TGoodsDispatchedNote;
class TGoodsReceivedNote;
class TInventoryDocument;
} // namespace Qmdataspace

// Copies of a goods note: the original, the copy, or (any other value) the original and its
// copies, a page each.
enum TNoteCopies : int32_t {
  ncOriginal = 1,
  ncCopy = 2,
  ncOriginalAndCopy = 3,
};

// What both notes share: the pages by the copies, the heading with its marking and the corrected
// note, dates, the blocks that print and the signature blocks' table.
class TGoodsNoteScript : public TInvoiceLikeScript {
public:
  void SetTemplate(const TDocumentTemplate* noteTemplate) { FNoteTemplate = noteTemplate; }

  // Writes the note with its print language active, the GUI language active again afterwards
  // on every path; false with the output untouched without a note or a template.
  bool Make(TMarkupLines& output) override;
  std::string MakeDocHeaderBlock() override;
  std::string MakeDateLocationBlock() override;
  std::string MakeForeTextBlock() override { return {}; }
  std::string MakeAfterTextBlock() override { return {}; }
  bool IsCellPrintable(int column, int row) const override;
  bool IsItemPrintable(TDocItemType type) const override;
  // The upper rows, the note's body, the lower rows.
  virtual void GeneratePage();

  int32_t CopiesMode = ncOriginalAndCopy;
  // The copies after the original in the mode of both (at least 1).
  uint32_t CopyCount = 1;

protected:
  // The note being printed, the kind of its original (its correction is the next kind).
  virtual const Qmdataspace::TInventoryDocument* Note() const = 0;
  virtual Qmdataspace::TDocumentKind OriginalKind() const = 0;
  virtual void GenerateBody() = 0;
  bool IsCorrection() const;
  // The heading paragraph and the party's text.
  std::string PartyBlock(const char* headingKey, const std::string& party) const;
  // The signature that declares the goods' receipt: its declaration's key.
  virtual const char* DeclarationKey() const = 0;
  enum class TDeclaration { None, OfTheKind };
  // The table of a signature (the issuer's facsimile when its item prints as an image): the
  // declaration over the line when it has one, the caption.
  std::string SignatureTable(TDocItemType type, TDeclaration declaration, const char* captionKey) const;
  // The text of the key of the note's section, escaped.
  std::string Text(const char* key) const;
  std::string Text(const char* key, const std::string& value) const;
  // The remarks paragraph, when the remarks are not blank.
  void AppendRemarks();

  const TDocumentTemplate* FNoteTemplate = nullptr;
  int32_t FMarking = 0; // 0 none, 1 original, 2 copy
};

class TGoodsDispatchedNoteScript : public TGoodsNoteScript {
public:
  std::string GetLangSection(Qmdataspace::TDocumentKind kind) const override;
  std::string MakeIssuerBlock() override;
  // The recipient, or the actual receiver in use: the goods go to it.
  std::string MakeRecipientBlock() override;
  std::string MakeIssuerSignatureBlock() override;
  std::string MakeRecipientSignatureBlock() override;
  Qmdataspace::TCalcMode GetCalculationMode() const override;
  uint32_t GetDiscountType() const override;

  const Qmdataspace::TGoodsDispatchedNote* Document = nullptr;

protected:
  const Qmdataspace::TInventoryDocument* Note() const override;
  Qmdataspace::TDocumentKind OriginalKind() const override;
  const char* DeclarationKey() const override;
  // The currency, the items table with the totals and the remarks.
  void GenerateBody() override;
};

class TGoodsReceivedNoteScript : public TGoodsNoteScript {
public:
  std::string GetLangSection(Qmdataspace::TDocumentKind kind) const override;
  std::string MakeIssuerBlock() override;
  // The supplier.
  std::string MakeRecipientBlock() override;
  std::string MakeIssuerSignatureBlock() override;
  std::string MakeRecipientSignatureBlock() override;
  // The note has no prices: the items table of the invoice-like documents is not used.
  Qmdataspace::TCalcMode GetCalculationMode() const override { return Qmdataspace::icmMixed; }
  uint32_t GetDiscountType() const override { return 0; }

  const Qmdataspace::TGoodsReceivedNote* Document = nullptr;

protected:
  const Qmdataspace::TInventoryDocument* Note() const override;
  Qmdataspace::TDocumentKind OriginalKind() const override;
  const char* DeclarationKey() const override;
  // The table of number, product, unit and quantity, then the remarks.
  void GenerateBody() override;
};
