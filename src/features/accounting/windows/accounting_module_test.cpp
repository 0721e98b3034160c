// The accounting notes' module: it registers the designer's sample accounting note with the
// settings, as the preview that prints only when asked to.
#include "features/accounting/windows/accounting_module.h"

#include "core/base/settings.h"
#include "core/markup/testing/invoice_printing.h"
#include "ui/kit/app_services.h"
#include "ui/kit/layout_samples.h"
#include "ui/kit/testing/fake_document_output.h"

#include <gtest/gtest.h>

namespace {

using AccountingModule = tvx::print::testing::TPrintingTest;

TEST_F(AccountingModule, TheModuleRegistersThePreviewThatPrintsWhenAsked) {
  tvx::kit::ResetLayoutSamples();
  EXPECT_FALSE(tvx::kit::LayoutSample(tvx::kit::TLayoutKind::AccountingNote));
  tvx::accounting::Install(tvx::kit::AppServices());
  const tvx::kit::TLayoutSample sample = tvx::kit::LayoutSample(tvx::kit::TLayoutKind::AccountingNote);
  ASSERT_TRUE(sample);
  tvx::kit::testing::TFakePrinting printing;
  printing.PreviewAnswer = 2;
  sample(Settings().AccountingNoteTemplate());
  EXPECT_EQ(printing.Previews, 1);
  EXPECT_EQ(printing.Prints, 0) << "closed without printing";
  printing.PreviewAnswer = 1;
  sample(Settings().AccountingNoteTemplate());
  EXPECT_EQ(printing.Prints, 1);
  tvx::kit::ResetLayoutSamples();
}

} // namespace
