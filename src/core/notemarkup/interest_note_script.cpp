// The interest note printout.
#include "core/notemarkup/interest_note_script.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/interest_note.h"
#include "core/data/payment_terms.h"

using namespace Qmdataspace;

// Builds the interest note's own parts on top of the shared vindication script, which reaches the
// note through this method. The records table ends with the total, and the settlement paragraph
// follows it. Text returns unescaped strings here, so each use passes through StrForRender before
// it enters the markup.
const TVindicationDocument* TInterestNoteScript::Vindication() const { return Document; }

std::string TInterestNoteScript::MakeDocHeaderBlock() {
  return "<text fontsize=\"" + std::to_string(FBigFontSize) + "pt\" " + FOuterHeaderFontStr + ">" +
         StrForRender(Text("InterestNoteHeader", Document->Data()->SerialNo.Value())) + "</text>";
}

std::string TInterestNoteScript::MakeDateLocationBlock() {
  const TBasicDocumentData& data = *Document->Data();
  std::string block = "<text>" + StrForRender(Text("IssueDate", DateCell(data.DateOfIssue.Value()))) + "</text>";
  // Trimming only decides whether the line appears; the place itself prints as stored.
  const std::string_view place = TrimAsciiBlanks(data.PlaceOfIssue.Value());
  // The place goes on a line of its own: two texts written one after the other flow into one line.
  if (!place.empty()) block += "<br /><text>" + StrForRender(Text("IssuePlace", data.PlaceOfIssue.Value())) + "</text>";
  return block;
}

void TInterestNoteScript::GenerateRecordsTable() {
  // 5 + 11 + 11 + 9 + 11 + 11 + 5 and the interest columns: 77 in every interest mode, the
  // number column taking the rate column's width in mode 3.
  TColumnSet columns{{0.05, taCenter}, {StatutoryInterest() ? 0.16 : 0.11, taCenter},
                     {0.11, taCenter}, {0.09, taRightJustify},
                     {0.11, taCenter}, {0.11, taCenter},
                     {0.05, taCenter}};
  // The interest columns come last, after the seven above, because each row writes its interest
  // cells at the end. Statutory mode adds 5 + 4 to 68, the other modes 5 + 9 to 63, and both make
  // 77.
  AddInterestColumns(columns);
  OpenRecordsTable(columns);

  Append(HeaderRowStart() + "<tcell>" + StrForRender(Text("ItemNo")) + "</tcell><tcell>" +
         StrForRender(Text("DocumentNo")) + "</tcell><tcell>" + StrForRender(Text("DocumentDate")) +
         "</tcell><tcell textalign=\"center\">" + StrForRender(Text("PaidAmount")) +
         "</tcell><tcell textalign=\"center\">" + StrForRender(Text("Maturity")) +
         "</tcell><tcell textalign=\"center\" colspan=\"2\">" + StrForRender(Text("PaymentDateAndDelay")) + "</tcell>");
  // The caption spans both interest columns, as the caption before it spans payment date and
  // delay, so the header fills all nine.
  Append("<tcell textalign=\"center\" colspan=\"2\">" + InterestCaption() + "</tcell>");
  Append("</trow>");

  const TInterestNoteRecordsList* records = Document->Records();
  // Without a record list no rows are written and the total below is zero, but header, total and
  // settlement still print.
  const uint32_t count = records ? records->CountNotDeleted() : 0;
  for (uint32_t i = 0; i < count; ++i) {
    const TInterestNoteRecord& record = *records->NotDeletedItem(i);
    Append(RecordRowStart() + Cell(std::to_string(i + 1)) + Cell(record.DocumentSeqNo.Value()) +
           Cell(DateCell(record.DocumentDate.Value())) + Cell(AmountCell(record.Amount.Value())) +
           Cell(DateCell(record.PaymentMaturity.Value())) + Cell(DateCell(record.PaymentDate.Value())) +
           Cell(std::to_string(record.Delay())));
    // The rate and amount are handed over together; in statutory mode they become one amount
    // across both columns.
    Append(InterestCells(record.InterestRate.Value(), record.InterestAmount()));
    Append("</trow>");
  }
  Append("</table>");
  const Currency total = records ? records->InterestAmount() : Currency();
  // The total takes the header row's font, not the outer text's.
  Append("<p " + FHeaderTextFontStr + ">" + SummaryText("InterestNoteTotal", total) + "</p>");
  GenerateSettlement();
}

void TInterestNoteScript::GenerateSettlement() {
  const TPaymentTerms* terms = Document->PaymentTerms();
  // Missing terms and the skip mode both end without a paragraph.
  if (!terms || terms->Mode.Value() == pmSkip) return;
  const uint32_t mode = terms->Mode.Value();
  const std::string name = PaymentModeName(mode, -1);
  // Cash and transfer need two values, the mode's name and the term, so that branch calls the
  // lookup directly. Other modes give the name only.
  const std::string text =
      mode == pmCash || mode == pmTransfer
          ? GTL_LngStrW("VINDICATION", "SettlementModeAndTerm",
                        GTL_StrArgsW(name, terms->PaymentDateToWords(Document->Data()->DateOfIssue.Value(),
                                                                     Settings().PaymentTimingAsDate())),
                        2)
          : Text("SettlementMode", name);
  // Escaped once here for both branches.
  Append("<p " + FOuterTextFontStr + ">" + StrForRender(text) + "</p>");
}
