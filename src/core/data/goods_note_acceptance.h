// Accepting a goods note: the stock check of a dispatch, the note stored as accepted and its lines
// applied to the stock, all or nothing.
#pragma once

#include <cstdint>

class TMySettings;

namespace Qmdataspace {

class TInventoryDocument;

enum class TAcceptResult {
  Accepted,
  // The note (in memory or as stored) is accepted already: nothing is booked a second time.
  AlreadyAccepted,
  // A dispatched line asked for more than the stock holds: the lines were cut to the stock and
  // nothing was stored.
  StockShort,
  // The document is not a goods note with its parts.
  NotANote,
};

// The number of stock events each stock item keeps: the settings' item limit in the limited
// history mode (2), else 0 (no limit).
uint32_t StockHistoryLimit(const TMySettings& settings);

// Accepts the note. A dispatched note or its correction first has its lines' stock refreshed and
// checked. Then the note is stored (inserted when it has no id), stored again as accepted, and
// its lines are applied to the stock (out for kinds 18 and 19, in for 20 and 21) keeping
// `historyLimit` events per item. When a store step or the stock step fails the failure passes
// on, the note's flag is put back and, where it had been stored accepted, stored again as not
// accepted; the stock step itself changes every stock item or none.
TAcceptResult AcceptInventoryDocument(TInventoryDocument& note, uint32_t historyLimit);

} // namespace Qmdataspace
