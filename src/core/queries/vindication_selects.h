// The rows of the reminder selects (67, 70 and 71) and how the lists read them from the stored
// reminders.
#pragma once

#include "core/base/money.h"
#include "core/data/document_kinds.h"
#include "core/data/reminder.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Queries {

struct TDateRange;
struct TSelectContext;

// An overdue item as its row shows it: the item (null where the list holds another object), its
// delay and its interest.
struct TReminderItem {
  const Qmdataspace::TReminderRecord* Item = nullptr;
  int Delay = 0;
  Currency Interest = {};
};

// One row: the document's id, kind (as its class takes it), header, parties and deadline (stored,
// or a new reminder's where the store lacks them), the sums of its items, and the item it shows
// (none for the list, or without items).
struct TReminderRow {
  uint32_t Id = 0;
  Qmdataspace::TDocumentKind Kind = Qmdataspace::dkNone;
  const Qmdataspace::TBasicDocumentData& Header;
  const Qmdataspace::TCustomer* Issuer = nullptr;
  const Qmdataspace::TCustomer* Recipient = nullptr;
  const Qmdataspace::TAppointedDate* Deadline = nullptr;
  Qmdataspace::TReminderAmounts Totals = {};
  TReminderItem Shown = {};
};

using TReminderItems = std::vector<TReminderItem>;

// What a walk gives for one document: its row without an item, and its items in list order.
using TEmitReminder = std::function<void(TReminderRow& row, std::span<const TReminderItem> items)>;

// How the reminder lists read the reminders: `emit` is given every reminder of the period, in
// table order, with its items.
using TRemindersReading = void (*)(TSelectContext& context, const TDateRange& period, const TEmitReminder& emit);

// The reading of the stored reminders in place: their parts by their links, their items through
// their key index, each missing part read as a new reminder's.
void ListStoredReminders(TSelectContext& context, const TDateRange& period, const TEmitReminder& emit);

} // namespace Queries
