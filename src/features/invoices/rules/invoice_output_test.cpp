// Tests of what a print makes of the document's copies and the printer dialog's: one original.
#include "features/invoices/rules/invoice_output.h"

#include "core/markup/invoice_script.h"

#include <gtest/gtest.h>

namespace {

using tvx::invoicebase::PrintedCopies;
using tvx::invoicebase::TInvoiceCopies;

TEST(PrintedCopies, TheDialogsCopiesAreCopiesAndOnlyDocumentsWithoutAnOriginalRepeatWhole) {
  struct TCase {
    TInvoiceCopies Asked;
    unsigned Dialog;
    TInvoiceCopies Made;
    unsigned Sets;
  };
  const TCase cases[] = {
      {{cmOriginalAndCopies, 1}, 1, {cmOriginalAndCopies, 1}, 1}, // the dialog's one copy changes nothing
      {{cmOriginalAndCopies, 1}, 0, {cmOriginalAndCopies, 1}, 1},
      {{cmOriginalAndCopies, 1}, 2, {cmOriginalAndCopies, 3}, 1}, // ORYGINAŁ, KOPIA x 3
      {{cmOriginalAndCopies, 0}, 2, {cmOriginalAndCopies, 3}, 1}, // no count is one copy
      {{cmOriginalAndCopies, 2}, 3, {cmOriginalAndCopies, 8}, 1},
      {{cmOriginal, 5}, 3, {cmOriginalAndCopies, 2}, 1}, // ORYGINAŁ, KOPIA x 2
      {{cmCopy, 1}, 2, {cmCopy, 1}, 2},                  // no original: the page twice
      {{cmOriginalCopy, 1}, 2, {cmOriginalCopy, 1}, 2},
      {{cmUnmarked, 1}, 3, {cmUnmarked, 1}, 3},
  };
  for (const TCase& c : cases) {
    const auto printed = PrintedCopies(c.Asked, c.Dialog);
    SCOPED_TRACE(::testing::Message() << "mode " << c.Asked.Mode << " count " << c.Asked.Count << " dialog "
                                      << c.Dialog);
    EXPECT_EQ(printed.Copies.Mode, c.Made.Mode);
    EXPECT_EQ(printed.Copies.Count, c.Made.Count);
    EXPECT_EQ(printed.Sets, c.Sets);
  }
}

} // namespace
