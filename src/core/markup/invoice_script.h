// The printout of every invoice-family document (VAT, VAT MP, VAT RR, pro forma, internal and
// margin invoices, receipts, correcting invoices and notes, daily reports): one page per copy with
// its marking, the template's blocks, the kind's body and the payment summary.
#pragma once

#include "core/base/money.h"
#include "core/data/document_kinds.h"
#include "core/markup/invoice_like_script.h"

#include <cstdint>
#include <string>
#include <vector>

class TInvoiceTemplate;
struct TGrossRow;
struct TGrossTableForm;

namespace Qmdataspace {
class TBasicInvoice;
class TCrtInvoice;
class TCrtNote;
class TDailyReport;
class TCrtInvoiceRecordsList;
class TMarginInvoice;
class TMarginInvoiceRecordsList;
class TReceipt;
class TReceiptRecordsList;
class TRegularInvoice;
class TRRInvoice;
class TSaleDocument;
} // namespace Qmdataspace

// Copies modes of the invoice family (the windows' copies list).
enum TCopiesMode : int32_t {
  cmOriginalAndCopies = 0, // the original and CopyCount copies
  cmOriginal = 1,
  cmCopy = 2,
  cmOriginalCopy = 3, // one page marked original / copy
  cmOriginalCopyTwice = 4,
  cmUnmarked = 5,
  cmUnmarkedTwice = 6, // and any other value
};

// The marking of a page: none is the daily report's heading, unmarked a page without marking.
enum TPageMarking : int8_t {
  pmkNone = 0,
  pmkOriginal = 1,
  pmkCopy = 2,
  pmkOriginalCopy = 3,
  pmkUnmarked = 4,
};

class TInvoiceScript : public TInvoiceLikeScript {
public:
  // Takes the template and the settings' place of issue at this moment.
  void SetTemplate(const TInvoiceTemplate* invoiceTemplate);

  // Writes the document with the print language of the document active, the GUI language active
  // again afterwards on every path. False, with the output untouched and LastError() saying why,
  // when the printer's sheet is smaller than A5, the document's kind is not one of its class or
  // its body cannot be printed yet.
  bool Make(TMarkupLines& output) override;
  const std::string& LastError() const { return FLastError; }

  std::string GetLangSection(Qmdataspace::TDocumentKind kind) const override;
  bool Prepare() override;
  std::string MakeDocHeaderBlock() override;
  // The document and the copy the page is of, as a page after a copy's first says it: the number
  // and the marking.
  std::string PageIdentity() const;
  std::string MakeIssuerBlock() override;
  std::string MakeDateLocationBlock() override;
  std::string MakeRecipientBlock() override;
  std::string MakeForeTextBlock() override;
  std::string MakeAfterTextBlock() override;
  bool IsCellPrintable(int column, int row) const override;
  bool IsItemPrintable(TDocItemType type) const override;
  std::string MakeIssuerSignatureBlock() override;
  std::string MakeRecipientSignatureBlock() override;
  void GenerateUpperRows() override;
  void GenerateLowerRows() override;
  Qmdataspace::TCalcMode GetCalculationMode() const override;
  uint32_t GetDiscountType() const override;

  // Every page of the copies mode, separated by page breaks.
  virtual void GenerateCopies();
  // text, and line after a line break when text is not empty.
  virtual void AppendLine(std::string& text, const std::string& line) const;
  // The paragraph naming the document's currency and its exchange rate; nothing for a document
  // in the home currency without a second one (except the daily report).
  virtual void GenerateCurrencyBlock();
  virtual void GenerateCorrectingNoteBody();
  virtual void GeneratePaymentSummary();
  virtual void GeneratePage(TPageMarking marking);
  virtual void GenerateVatItemsTable(const Qmdataspace::TRegularInvoiceRecordsListBase& lines);
  virtual void GenerateDailyReportTotals();
  // The tables without VAT columns: number, goods, unit, quantity, the discount when the document
  // has one, the unit price (not on a margin invoice) and the amount, each amount with its second
  // line in the recalculation currency.
  virtual void GenerateMarginItemsTable(const Qmdataspace::TMarginInvoiceRecordsList& lines);
  virtual void GenerateExemptItemsTable(const Qmdataspace::TRegularInvoiceRecordsListBase& lines);
  virtual void GenerateReceiptItemsTable(const Qmdataspace::TReceiptRecordsList& lines);
  // The corrected invoice, then three rows per line (before, after, difference) and the total
  // difference, by VAT rate in the net and gross modes.
  virtual void GenerateCorrectionItemsTable(const Qmdataspace::TCrtInvoiceRecordsList& lines, bool simplified,
                                            bool exempt);

  const Qmdataspace::TBasicInvoice* Document = nullptr;
  int32_t CopiesMode = cmOriginalAndCopies;
  uint32_t CopyCount = 0;

protected:
  // The document's kind is the one of its class and its body can be written.
  bool DocumentPrintable();
  // The issuer and recipient blocks: a heading paragraph, the party text and the extra paragraphs.
  std::string PartyBlock(const std::string& heading, const std::string& body) const;
  std::string ExtraParagraph(const std::string& heading, const std::string& text) const;
  // The text of a key under the document's kind section.
  std::string Lng(const char* key) const;
  std::string Lng(const char* key, const std::string& value) const;
  // Paragraph forms of the payment summary: emphasised and plain.
  void AppendParagraph(const std::string& text, bool emphasised);
  // The table of the gross-only forms over the rows gathered from the lines.
  void GenerateGrossItemsTable(const TGrossTableForm& form, const std::vector<TGrossRow>& rows, Currency total,
                               Currency total2);

  TPageMarking FMarking = pmkNone;
  const TInvoiceTemplate* FInvoiceTemplate = nullptr;
  std::string FPlaceOfIssue;
  const Qmdataspace::TRegularInvoice* FRegularInvoice = nullptr;
  const Qmdataspace::TRRInvoice* FRRInvoice = nullptr;
  const Qmdataspace::TDailyReport* FDailyReport = nullptr;
  const Qmdataspace::TReceipt* FReceipt = nullptr;
  const Qmdataspace::TMarginInvoice* FMarginInvoice = nullptr;
  const Qmdataspace::TCrtInvoice* FCrtInvoice = nullptr;
  const Qmdataspace::TCrtNote* FCrtNote = nullptr;
  const Qmdataspace::TSaleDocument* FSaleDocument = nullptr;
  std::string FLastError;
};
