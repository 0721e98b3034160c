// The reminder and demand printout: heading, date and place, the records table, the sums and the
// final deadline.
#include "core/notemarkup/reminder_script.h"

#include "core/basics/ascii_text.h"
#include "core/data/document_kinds.h"
#include "core/data/due_dates.h"
#include "core/data/reminder.h"

using namespace Qmdataspace;

const TVindicationDocument* TReminderScript::Vindication() const { return Document; }

bool TReminderScript::IsDemand() const { return DocumentKind() != dkPaymentReminder; }

std::string TReminderScript::IssuerHeading() const { return IsDemand() ? "WIERZYCIEL" : "WYSTAWCA"; }

std::string TReminderScript::RecipientHeading() const { return IsDemand() ? "DŁUŻNIK" : "ADRESAT"; }

std::string TReminderScript::MakeDocHeaderBlock() {
  const TBasicDocumentData& data = *Document->Data();
  std::string title = IsDemand() ? "WEZWANIE DO ZAPŁATY" : "PRZYPOMNIENIE";
  if (!data.HideSerialNo.Value()) title += " nr " + data.SerialNo.Value();
  return "<text fontsize=\"" + std::to_string(FBigFontSize) + "pt\" " + FOuterHeaderFontStr + ">" +
         StrForRender(title) + "</text>";
}

std::string TReminderScript::MakeDateLocationBlock() {
  const TBasicDocumentData& data = *Document->Data();
  const std::string date = DateCell(data.DateOfIssue.Value());
  const std::string text = data.PlaceOfIssue.Value().empty() ? date : data.PlaceOfIssue.Value() + ", dn. " + date;
  return "<text>" + StrForRender(TrimAsciiBlanks(text)) + "</text>";
}

bool TReminderScript::IsItemPrintable(TDocItemType type) const {
  if (type == diStamp) {
    const TDocumentTemplateItem* stamp = Item(diStamp);
    return stamp && stamp->Print;
  }
  return TVindicationScript::IsItemPrintable(type);
}

void TReminderScript::GenerateRecordsTable() {
  const bool demand = IsDemand();
  TColumnSet columns{{0.05, taCenter},       {demand && StatutoryInterest() ? 0.16 : 0.11, taCenter},
                     {0.11, taCenter},       {0.09, taRightJustify},
                     {0.09, taRightJustify}, {0.09, taRightJustify},
                     {0.11, taCenter},       {0.05, taCenter}};
  if (demand) AddInterestColumns(columns);
  OpenRecordsTable(columns);

  Append(HeaderRowStart() + "<tcell>" + StrForRender("Lp.") + "</tcell><tcell>" + StrForRender("Nr\r\ndokumentu") +
         "</tcell><tcell>" + StrForRender("Data\r\nwystawienia") + "</tcell><tcell textalign=\"center\">" +
         StrForRender("Wartość\r\nbrutto") + "</tcell><tcell textalign=\"center\">" + StrForRender("Zapłacono") +
         "</tcell><tcell textalign=\"center\">" + StrForRender("Pozostało") + "</tcell><tcell colspan=\"2\">" +
         StrForRender("Termin płatności\r\n/ zwłoka (dni)") + "</tcell>");
  if (demand) Append("<tcell colspan=\"2\">" + InterestCaption() + "</tcell>");
  Append("</trow>");

  const TReminderRecordsList* records = Document->Records();
  const uint32_t count = records ? records->CountNotDeleted() : 0;
  for (uint32_t i = 0; i < count; ++i) {
    const TReminderRecord& record = *records->NotDeletedItem(i);
    Append(RecordRowStart() + Cell(std::to_string(i + 1)) + Cell(record.DocumentSeqNo.Value()) +
           Cell(DateCell(record.DocumentDate.Value())) + Cell(AmountCell(record.TotalAmount.Value())) +
           Cell(AmountCell(record.PaidAmount.Value())) + Cell(AmountCell(record.PendingAmount())) +
           Cell(DateCell(record.PaymentMaturity.Value())) + Cell(std::to_string(record.Delay())));
    if (demand) Append(InterestCells(record.InterestRate.Value(), record.InterestAmount()));
    Append("</trow>");
  }
  Append("</table>");
  GenerateSummary();
  if (demand) GenerateDeadline();
}

void TReminderScript::GenerateSummary() {
  const TReminderRecordsList* records = Document->Records();
  const Currency delayed = records ? records->DelayedAmount() : Currency();
  const Currency interest = records ? records->InterestAmount() : Currency();
  const Currency total = records ? records->TotalAmount() : Currency();
  const std::string bold = "<p " + FOuterHeaderFontStr + " fontbold=\"on\">";
  if (!IsDemand()) {
    Append(bold + SummaryText("Łączna kwota należna: ", delayed) + "</p>");
    return;
  }
  if (interest <= Currency()) {
    Append(bold + SummaryText("Łącznie zaległe należności główne: ", delayed) + "</p>");
    return;
  }
  const std::string plain = "<p " + FOuterTextFontStr + ">";
  Append(plain + SummaryText("Łącznie zaległe należności główne: ", delayed) + "</p>" + plain +
         SummaryText("Łącznie odsetki za zwłokę: ", interest) + "</p><p " + FOuterHeaderFontStr + ">" +
         SummaryText("Łącznie należności główne + odsetki: ", total) + "</p>");
}

void TReminderScript::GenerateDeadline() {
  const TAppointedDate* appointed = Document->AppointedDate();
  if (!appointed) return;
  const uint32_t unit = appointed->TimingMode.Value();
  if (unit != tmFixedDate && appointed->Count.Value() <= 0) return;
  std::string suffix;
  if (unit != tmFixedDate) {
    const TReminderData* data = Document->ReminderData();
    suffix = data && data->RequestedPaymentDateMode.Value() == rpdFromReception
                 ? " od dnia otrzymania niniejszego dokumentu."
                 : " od dnia wystawienia niniejszego dokumentu.";
  }
  const std::string deadline = appointed->PaymentDateToWords(Document->Data()->DateOfIssue.Value(), false);
  Append("<p " + FOuterTextFontStr + ">" +
         StrForRender("Ostateczny termin uregulowania należności wraz z odsetkami: " + deadline + suffix) + "</p>");
}
