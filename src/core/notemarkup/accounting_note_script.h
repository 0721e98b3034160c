// The printout of an accounting note: the template's rows above and below, between them the
// currency line, the table of titles debited and credited with their totals, the totals in
// words, the settlement and the remarks; one page for the original, the copy, or the original
// and its copies.
#pragma once

#include "core/base/money.h"
#include "core/data/document_kinds.h"
#include "core/markup/designed_document_script.h"

#include <cstdint>
#include <string>

namespace Qmdataspace {
class TAccountingNote;
} // namespace Qmdataspace

class TAccountingNoteScript : public TDesignedDocumentScript {
public:
  // Which pages the note prints: the original, the copy, or (any other value) the original and
  // its copies.
  enum TCopies : int32_t {
    cmOriginal = 1,
    cmCopy = 2,
    cmOriginalAndCopy = 3,
  };

  void SetTemplate(const TDocumentTemplate* noteTemplate) { FNoteTemplate = noteTemplate; }

  // Writes the note with its print language active, the GUI language active again afterwards on
  // every path; false with the output untouched without a note, its data part or a template.
  bool Make(TMarkupLines& output) override;
  std::string GetLangSection(Qmdataspace::TDocumentKind kind) const override;
  std::string MakeDocHeaderBlock() override;
  std::string MakeIssuerBlock() override;
  std::string MakeDateLocationBlock() override;
  std::string MakeRecipientBlock() override;
  std::string MakeForeTextBlock() override { return {}; }
  std::string MakeAfterTextBlock() override { return {}; }
  bool IsCellPrintable(int column, int row) const override;
  bool IsItemPrintable(TDocItemType type) const override;
  std::string MakeIssuerSignatureBlock() override;
  std::string MakeRecipientSignatureBlock() override { return {}; }
  // The upper rows, the note's body, the lower rows.
  virtual void GeneratePage();

  const Qmdataspace::TAccountingNote* FDocument = nullptr; // not owned
  int32_t FCopiesMode = cmOriginalAndCopy;
  // The copies after the original in the mode of both (at least 1).
  uint32_t FCopyCount = 1;

protected:
  // The note being printed (the base keeps it as a document).
  const Qmdataspace::TAccountingNote* Note() const;
  void GenerateNoteBody();
  // The text of a key of the note's section (which includes "COMMONS"), escaped.
  std::string Text(const char* key) const;
  std::string Text(const char* key, const std::string& value) const;
  std::string Text(const char* key, const std::string& first, const std::string& second) const;
  // An amount cell's text: in the user's format, or with its currency code and the second
  // currency's amount on a line below it when the note is recalculated.
  std::string AmountCell(Currency amount, Currency recalculated) const;

  const TDocumentTemplate* FNoteTemplate = nullptr;
  int32_t FPageMarking = 0; // 0 none, 1 original, 2 copy
};
