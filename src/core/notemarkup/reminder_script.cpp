// The reminder and demand printout: heading, date and place, the records table, the sums and the
// final deadline.
#include "core/notemarkup/reminder_script.h"

#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/data/document_kinds.h"
#include "core/data/due_dates.h"
#include "core/data/reminder.h"

using namespace Qmdataspace;

const TVindicationDocument* TReminderScript::Vindication() const { return Document; }

bool TReminderScript::IsDemand() const { return DocumentKind() != dkPaymentReminder; }

std::string TReminderScript::IssuerHeading() const { return Text(IsDemand() ? "DemandDrawer" : "ReminderDrawer"); }

std::string TReminderScript::RecipientHeading() const {
  return Text(IsDemand() ? "DemandRecipient" : "ReminderRecipient");
}

std::string TReminderScript::MakeDocHeaderBlock() {
  const TBasicDocumentData& data = *Document->Data();
  const bool demand = IsDemand();
  const std::string title = data.HideSerialNo.Value() ? Text(demand ? "DemandHeader" : "ReminderHeader")
                                                      : Text(demand ? "DemandNumberedHeader" : "ReminderNumberedHeader",
                                                             data.SerialNo.Value());
  return "<text fontsize=\"" + std::to_string(FBigFontSize) + "pt\" " + FOuterHeaderFontStr + ">" +
         StrForRender(title) + "</text>";
}

std::string TReminderScript::MakeDateLocationBlock() {
  const TBasicDocumentData& data = *Document->Data();
  const std::string date = DateCell(data.DateOfIssue.Value());
  const std::string text =
      data.PlaceOfIssue.Value().empty()
          ? date
          : GTL_LngStrW("VINDICATION", "PlaceAndDate", GTL_StrArgsW(data.PlaceOfIssue.Value(), date), 2);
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

  Append(HeaderRowStart() + "<tcell>" + StrForRender(Text("ItemNo")) + "</tcell><tcell>" +
         StrForRender(Text("DocumentNo")) + "</tcell><tcell>" + StrForRender(Text("DocumentDate")) +
         "</tcell><tcell textalign=\"center\">" + StrForRender(Text("GrossAmount")) +
         "</tcell><tcell textalign=\"center\">" + StrForRender(Text("Paid")) + "</tcell><tcell textalign=\"center\">" +
         StrForRender(Text("Remaining")) + "</tcell><tcell colspan=\"2\">" + StrForRender(Text("MaturityAndDelay")) +
         "</tcell>");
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
  // The principal is what the table's rows leave to pay, so that the total is the sum of the rows
  // listed, an invoice not yet overdue among them.
  const Currency delayed = records ? records->PendingAmount() : Currency();
  const Currency interest = records ? records->InterestAmount() : Currency();
  const Currency total = records ? records->TotalAmount() : Currency();
  const std::string bold = "<p " + FOuterHeaderFontStr + " fontbold=\"on\">";
  if (!IsDemand()) {
    Append(bold + SummaryText("TotalDue", delayed) + "</p>");
    return;
  }
  if (interest <= Currency()) {
    Append(bold + SummaryText("TotalPrincipal", delayed) + "</p>");
    return;
  }
  const std::string plain = "<p " + FOuterTextFontStr + ">";
  Append(plain + SummaryText("TotalPrincipal", delayed) + "</p>" + plain + SummaryText("TotalInterest", interest) +
         "</p><p " + FOuterHeaderFontStr + ">" + SummaryText("TotalWithInterest", total) + "</p>");
}

void TReminderScript::GenerateDeadline() {
  const TAppointedDate* appointed = Document->AppointedDate();
  if (!appointed) return;
  const uint32_t unit = appointed->TimingMode.Value();
  if (unit != tmFixedDate && appointed->Count.Value() <= 0) return;
  // A counted term runs from the document's reception or from its issue; a date stands alone.
  const char* key = "Deadline";
  if (unit != tmFixedDate) {
    const TReminderData* data = Document->ReminderData();
    key = data && data->RequestedPaymentDateMode.Value() == rpdFromReception ? "DeadlineFromReception"
                                                                             : "DeadlineFromIssue";
  }
  const std::string deadline = appointed->PaymentDateToWords(Document->Data()->DateOfIssue.Value(), false);
  Append("<p " + FOuterTextFontStr + ">" + StrForRender(Text(key, deadline)) + "</p>");
}
