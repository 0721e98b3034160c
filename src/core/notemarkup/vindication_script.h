// The printouts of vindication documents (reminders, demands, interest notes): TVindicationScript,
// the layout-template page with the party, text and signature blocks they share, the frame of the
// records table, the cell formats, the interest columns and the summary amounts. Their words are
// those of the print language's section "VINDICATION", as are the parties, dates, currency marks
// and amounts in words.
#pragma once

#include "core/base/money.h"
#include "core/markup/designed_document_script.h"

#include <cstdint>
#include <string>

namespace Qmdataspace {
class TVindicationDocument;
} // namespace Qmdataspace

class TVindicationScript : public TDesignedDocumentScript {
public:
  // The template to print with (not owned).
  void SetTemplate(const TDocumentTemplate* documentTemplate) { FVindicationTemplate = documentTemplate; }

  // Writes the whole document with its print language active, the GUI language of the settings
  // active again afterwards on every path (also when a service throws). False with the output
  // untouched without a document or a template.
  bool Make(TMarkupLines& output) override;
  // The actual issuers take their labels from the section "COMMONS".
  std::string GetLangSection(Qmdataspace::TDocumentKind) const override { return {}; }
  std::string MakeIssuerBlock() override;
  std::string MakeRecipientBlock() override;
  std::string MakeForeTextBlock() override;
  std::string MakeAfterTextBlock() override;
  std::string MakeIssuerSignatureBlock() override;
  // A vindication document has no recipient's signature.
  std::string MakeRecipientSignatureBlock() override { return {}; }
  bool IsCellPrintable(int column, int row) const override;
  bool IsItemPrintable(TDocItemType type) const override;
  // The upper rows, the records table with its summaries, the lower rows.
  virtual void GeneratePage();

protected:
  // The document being printed (set by the subclass's own field).
  virtual const Qmdataspace::TVindicationDocument* Vindication() const = 0;
  virtual void GenerateRecordsTable() = 0;
  // The headings of the party blocks.
  virtual std::string IssuerHeading() const = 0;
  virtual std::string RecipientHeading() const = 0;

  // The print language's text of the section "VINDICATION", "||" as a line break, with its "%s"
  // filled by the argument when one is given.
  static std::string Text(const char* key);
  static std::string Text(const char* key, const std::string& arg);

  // The text's lines, each its own paragraph in the outer text font.
  std::string TextParagraphs(const std::string& text) const;

  // --- the records table
  // The table element and its col elements.
  void OpenRecordsTable(TColumnSet columns);
  // The opening of the header row and of a record's row.
  std::string HeaderRowStart() const;
  std::string RecordRowStart() const;
  // "<tcell>" + the escaped value + "</tcell>".
  static std::string Cell(const std::string& value);
  // The cell formats: the print language's numeric date, the amount by the user's locale with two
  // decimals, the percentage of a fraction.
  static std::string DateCell(TDateTime date);
  static std::string AmountCell(Currency amount);
  static std::string RateCell(double fraction);

  // --- the two interest columns at the table's end, by the document's interest mode
  bool StatutoryInterest() const;
  // Appends the two columns' descriptions.
  void AddInterestColumns(TColumnSet& columns) const;
  // The escaped caption of the interest header cell.
  std::string InterestCaption() const;
  // The interest cells of a record: the rate (the document's in mode 1, else the record's) and the
  // amount, or the amount alone over both columns in mode 3.
  std::string InterestCells(double recordRate, Currency interest) const;

  // The text of the key with the amount in the document's currency + " (" + the amount in words +
  // ")" in its "%s", escaped.
  std::string SummaryText(const char* key, Currency amount) const;

  const TDocumentTemplate* FVindicationTemplate = nullptr;
};
