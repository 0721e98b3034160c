// The margin procedure and printed-by frames on screen: the rows shown for stored values, what is
// read back, and the change told only for a user's pick.
#include "features/invoices/windows/kinds/document_window_frames.h"

#include "ui/kit/testing/gui_driver.h"

#include <QComboBox>

#include <gtest/gtest.h>

using tvx::kit::testing::TGuiDriver;

namespace {

TEST(DocumentWindowFrames, MarginProcedureShowsAndReadsItsRows) {
  tvx::kit::testing::EnsureApplication();
  TMarginProcedureFrame frame;
  int told = 0;
  frame.FOnProcedureChange = [&](TMarginProcedureFrame* sender) {
    EXPECT_EQ(sender, &frame);
    ++told;
  };
  frame.SetProcedure(3);
  EXPECT_EQ(frame.CBMargin->currentText(), QStringLiteral("dzieła sztuki"));
  EXPECT_EQ(frame.GetProcedure(), 3u);
  // A stored value no row names shows row 0 and is read back as 0.
  frame.SetProcedure(7);
  EXPECT_EQ(frame.CBMargin->currentIndex(), 0);
  EXPECT_EQ(frame.GetProcedure(), 0u);
  EXPECT_EQ(told, 0);
  frame.show();
  TGuiDriver::Choose(frame.CBMargin, QStringLiteral("przedmioty kolekcjonerskie"));
  EXPECT_EQ(frame.GetProcedure(), 4u);
  EXPECT_EQ(told, 1);
  frame.SetEnabled(false);
  EXPECT_FALSE(frame.CBMargin->isEnabled());
}

TEST(DocumentWindowFrames, PrintedByKeepsItsRowForAnUnknownValue) {
  tvx::kit::testing::EnsureApplication();
  TRRPrintedByFrame frame;
  frame.SetPrintedBy(1);
  EXPECT_EQ(frame.GetPrintedBy(), 1u);
  frame.SetPrintedBy(9);
  EXPECT_EQ(frame.GetPrintedBy(), 1u);
  frame.SetPrintedBy(0);
  EXPECT_EQ(frame.CBRRPrintedBy->currentText(), QStringLiteral("nabywcę"));
  frame.CBRRPrintedBy->setCurrentIndex(-1);
  EXPECT_EQ(frame.GetPrintedBy(), 0u);
}

} // namespace
