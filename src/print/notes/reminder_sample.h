// The sample reminder or demand that the layout designer prints with the layout being designed:
// one overdue invoice, the seller of the settings (or a fictitious one), a fictitious recipient,
// a deadline of 7 days and the layout's own texts. Made in memory only, never stored.
#pragma once

#include <cstdint>

class TDocumentTemplate;

namespace Qmdataspace {
class TReminder;
} // namespace Qmdataspace

namespace tvx::notes {

// Fills a new reminder (of kind 14 or 15) as the sample of that kind.
void FillReminderSample(Qmdataspace::TReminder& reminder, uint32_t kind, const TDocumentTemplate& layout);

} // namespace tvx::notes
