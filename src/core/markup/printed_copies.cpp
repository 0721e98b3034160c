// The copies a print makes: one original, the pages the printer dialog repeats made as copies.
#include "core/markup/printed_copies.h"

#include "core/markup/goods_note_script.h"
#include "core/markup/invoice_script.h"

#include <algorithm>

namespace tvx::print {

// A note's one page reads as the invoice family's page of the same marking.
static_assert(static_cast<int32_t>(ncOriginal) == cmOriginal && static_cast<int32_t>(ncCopy) == cmCopy);

TPrintedCopies PrintedCopies(const TInvoiceCopies& copies, unsigned printerCopies) {
  if (printerCopies <= 1) return {copies, 1};
  switch (copies.Mode) {
  case cmOriginalAndCopies: {
    // The original and its copies (at least one) make one set.
    const uint32_t set = 1 + std::max<uint32_t>(copies.Count, 1);
    return {{cmOriginalAndCopies, set * printerCopies - 1}, 1};
  }
  case cmOriginal: return {{cmOriginalAndCopies, printerCopies - 1}, 1};
  default: return {copies, printerCopies};
  }
}

TPrintedCopies PrintedCopies(Qmdataspace::TDocumentKind kind, const TInvoiceCopies& copies, unsigned printerCopies) {
  if (kind == Qmdataspace::dkDailyReport) return {copies, std::max(printerCopies, 1u)};
  return PrintedCopies(copies, printerCopies);
}

TPrintedNoteCopies PrintedNoteCopies(int32_t copiesMode, unsigned printerCopies) {
  // The note's modes read as the invoice family's: its original and its copy are an original and
  // one copy.
  const bool onePage = copiesMode == ncOriginal || copiesMode == ncCopy;
  const TInvoiceCopies asked = onePage ? TInvoiceCopies{copiesMode, 0} : TInvoiceCopies{cmOriginalAndCopies, 1};
  const TPrintedCopies printed = PrintedCopies(asked, printerCopies);
  if (printed.Copies.Mode == cmOriginalAndCopies) return {{ncOriginalAndCopy, printed.Copies.Count}, printed.Sets};
  return {{printed.Copies.Mode, 1}, printed.Sets};
}

} // namespace tvx::print
