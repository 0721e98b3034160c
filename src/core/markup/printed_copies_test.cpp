// Tests of what a print makes of the document's copies and the printer dialog's: one original.
#include "core/markup/printed_copies.h"

#include "core/markup/goods_note_script.h"
#include "core/markup/invoice_script.h"

#include <gtest/gtest.h>

namespace {

using tvx::print::PrintedCopies;
using tvx::print::PrintedNoteCopies;
using tvx::print::TInvoiceCopies;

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

TEST(PrintedCopies, ADailyReportWhoseOnePageHasNoMarkingIsRepeatedWhole) {
  for (const unsigned dialog : {1u, 2u, 3u}) {
    const auto printed = PrintedCopies(Qmdataspace::dkDailyReport, {cmOriginalAndCopies, 1}, dialog);
    EXPECT_EQ(printed.Copies.Mode, cmOriginalAndCopies);
    EXPECT_EQ(printed.Copies.Count, 1u);
    EXPECT_EQ(printed.Sets, dialog);
  }
  const auto invoice = PrintedCopies(Qmdataspace::dkVatInvoice, {cmOriginalAndCopies, 1}, 2);
  EXPECT_EQ(invoice.Copies.Count, 3u);
  EXPECT_EQ(invoice.Sets, 1u);
}

TEST(PrintedCopies, ANotesDialogCopiesAreCopiesAfterItsOneOriginal) {
  struct TCase {
    int32_t Asked;
    unsigned Dialog;
    int32_t Mode;
    uint32_t Count;
    unsigned Sets;
  };
  const TCase cases[] = {
      {ncOriginalAndCopy, 1, ncOriginalAndCopy, 1, 1}, // ORYGINAŁ, KOPIA
      {ncOriginalAndCopy, 2, ncOriginalAndCopy, 3, 1}, // ORYGINAŁ, KOPIA x 3
      {0, 2, ncOriginalAndCopy, 3, 1},                 // any other mode is the original and its copy
      {ncOriginal, 1, ncOriginal, 1, 1},
      {ncOriginal, 3, ncOriginalAndCopy, 2, 1}, // ORYGINAŁ, KOPIA x 2
      {ncCopy, 2, ncCopy, 1, 2},                // no original: the page twice
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << c.Asked << " dialog " << c.Dialog);
    const auto printed = PrintedNoteCopies(c.Asked, c.Dialog);
    EXPECT_EQ(printed.Copies.Mode, c.Mode);
    EXPECT_EQ(printed.Copies.Count, c.Count);
    EXPECT_EQ(printed.Sets, c.Sets);
  }
}

} // namespace
