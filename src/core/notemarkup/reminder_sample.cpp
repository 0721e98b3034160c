// The layout designer's sample reminder and demand.
#include "core/notemarkup/reminder_sample.h"

#include "core/base/document_template.h"
#include "core/base/settings.h"
#include "core/data/currency.h"
#include "core/data/customer.h"
#include "core/data/due_dates.h"
#include "core/data/reminder.h"
#include "core/markup/sample_seller.h"

using namespace Qmdataspace;

namespace tvx::notes {

std::string SampleItemText(const TDocumentTemplate& layout, TDocItemType type) {
  const TDocumentTemplateItem* item = layout.FindItem(type);
  return item ? item->Text : std::string();
}

void FillSampleSeller(TBasicDocument& document) {
  static constexpr tvx::print::TSampleSeller kFictitious{"Przedsiębiorstwo Handlowe Przykład Sp. z o.o.",
                                                         "ul. Przykładowa 1\r\n00-001 Warszawa", "111-111-11-11",
                                                         "22 000 00 00", "00 1111 2222 3333 4444 5555 6666"};
  if (!tvx::print::FillSampleSeller(*document.Seller(), *document.Data(), Settings().VindicationPlaceOfIssue(),
                                    kFictitious))
    document.Data()->PlaceOfIssue.SetValue("Warszawa");
}

void FillReminderSample(TReminder& reminder, TDocumentKind kind, const TDocumentTemplate& layout) {
  TBasicDocumentData& data = *reminder.Data();
  data.DocumentType.SetValue(ToNumber(kind));
  data.SerialNo.SetValue("");
  data.HideSerialNo.SetValue(true);
  data.DateOfIssue.SetValue(EncodeDate(2012, 4, 15));
  data.BaseCurrency.SetValue(kHomeCurrencyId);
  FillSampleSeller(reminder);
  TCustomer& recipient = *reminder.Purchaser();
  recipient.Name.SetValue("Odbiorca Przykładowy S.A.");
  recipient.Address.SetValue("ul. Odbiorcy 2\r\n30-001 Kraków");
  recipient.Nip.SetValue("222-222-22-22");
  TVindicationDocumentData& vindication = *reminder.VindicationData();
  vindication.InterestMode.SetValue(imRecordRate);
  vindication.ForeText.SetValue(SampleItemText(layout, diForeText));
  vindication.AfterText.SetValue(SampleItemText(layout, diAfterText));
  TAppointedDate& appointed = *reminder.AppointedDate();
  appointed.TimingMode.SetValue(tmDays);
  appointed.Count.SetValue(7);
  TReminderRecord& record = *reminder.Records()->NewItem();
  record.DocumentSeqNo.SetValue("QM/207/2012");
  record.DocumentDate.SetValue(EncodeDate(2012, 1, 20));
  record.TotalAmount.SetValue(Currency::FromCents(100000));
  record.PaidAmount.SetValue(Currency::FromCents(25000));
  record.PaymentMaturity.SetValue(EncodeDate(2012, 2, 10));
  record.InterestRate.SetValue(0.13);
}

} // namespace tvx::notes
