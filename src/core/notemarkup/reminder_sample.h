// The sample reminder or demand that the layout designer prints with the layout being designed:
// one overdue invoice, the seller of the settings (or a fictitious one), a fictitious recipient,
// a deadline of 7 days and the layout's own texts. Made in memory only, never stored.
#pragma once

#include "core/base/document_template.h"
#include "core/data/document_kinds.h"

#include <cstdint>
#include <string>

namespace Qmdataspace {
class TBasicDocument;
class TReminder;
} // namespace Qmdataspace

namespace tvx::notes {

// The text of the layout's item, empty when it has none.
std::string SampleItemText(const TDocumentTemplate& layout, TDocItemType type);
// The seller of the settings when its name, tax id and address are set, with the settings' place
// of issue; otherwise a fictitious seller in Warsaw.
void FillSampleSeller(Qmdataspace::TBasicDocument& document);

// Fills a new reminder (of kind 14 or 15) as the sample of that kind.
void FillReminderSample(Qmdataspace::TReminder& reminder, Qmdataspace::TDocumentKind kind,
                        const TDocumentTemplate& layout);

} // namespace tvx::notes
