// Tests of the designer's matrix rules: the layout of the default invoice, drops and size changes.
#include "ui/print/designer/designer_matrix.h"

#include "core/base/layout_templates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Short codes keep the expected matrices readable and name the block in a failure message. There
// is no default branch, so a value outside the listed types ends at "?".
const char* Code(TDocItemType type) {
  switch (type) {
  case diNone: return "-";
  case diGeneric: return "Gen";
  case diDocHeader: return "Hdr";
  case diIssuer: return "Iss";
  case diRecipient: return "Rec";
  case diDateLocation: return "Dat";
  case diLogo: return "Logo";
  case diTable: return "Tab";
  case diIssuerSignature: return "ISig";
  case diRecipientSignature: return "RSig";
  case diPageFooter: return "Foot";
  case diPageHeader: return "PHdr";
  case diForeText: return "Fore";
  case diAfterText: return "After";
  case diStamp: return "Stamp";
  }
  return "?";
}

// The matrix, one "left|right" text a row.
std::vector<std::string> Rows(const TDocumentTemplate& t) {
  // Reads columns 0 and 1 only, which is the width the expected texts are written for.
  std::vector<std::string> rows;
  for (int y = 0; y < t.GetMatrixHeight(); ++y)
    rows.push_back(std::string(Code(t.GetMatrix(0, y))) + "|" + Code(t.GetMatrix(1, y)));
  return rows;
}

// The starting point of most tests below: four rows above and below the table's start are filled,
// five stay empty and the footer holds the last row.
const std::vector<std::string> kDefaultInvoice = {"Hdr|Dat", "Iss|Logo", "Rec|-", "Tab|Tab", "RSig|ISig",
                                                  "-|-",     "-|-",      "-|-",   "-|-",     "Foot|Foot"};

TEST(DesignerMatrix, LaysOutTheDefaultInvoice) {
  TInvoiceTemplate t;
  const TDesignerLayout layout = TDesignerMatrix(t).Layout();
  // The table in row 3 has its top at 10 + 3 * 80 = 250, so U is 250 - 5 and D is 245 + 112 + 10.
  EXPECT_EQ(layout.U, 245);
  EXPECT_EQ(layout.D, 367);
  const TDragLimits above{50, -5, 500, 245};
  const TDragLimits below{50, 367, 500, 695};
  const TDragLimits fixed{};
  struct Case {
    TDocItemType Type;
    int Left, Top, Width, Height;
    bool BoundLeft, BoundRight;
    TDragLimits Limits;
  } cases[] = {
      {diDocHeader, 50, 10, 175, 75, true, false, above},
      {diDateLocation, 325, 10, 175, 75, false, true, above},
      {diIssuer, 50, 90, 175, 75, true, false, above},
      {diLogo, 325, 90, 175, 75, false, true, above},
      {diRecipient, 50, 170, 175, 75, true, false, above},
      {diTable, 50, 250, 450, 112, true, true, fixed},
      {diRecipientSignature, 50, 367, 175, 75, true, false, below},
      {diIssuerSignature, 325, 367, 175, 75, false, true, below},
      {diPageFooter, 50, 700, 450, 75, true, true, fixed},
  };
  // Eleven cells are filled, but the table and the footer take two each and give one box, which
  // leaves nine. The size check also catches a surplus box that the loop would not look for.
  ASSERT_EQ(layout.Boxes.size(), std::size(cases));
  for (const Case& c : cases) {
    const TBoxPlacement* box = layout.Find(c.Type);
    // Has to stop the test on a null, since the following lines read through the pointer.
    ASSERT_NE(box, nullptr) << Code(c.Type);
    EXPECT_EQ(box->Left, c.Left) << Code(c.Type);
    EXPECT_EQ(box->Top, c.Top) << Code(c.Type);
    EXPECT_EQ(box->Width, c.Width) << Code(c.Type);
    EXPECT_EQ(box->Height, c.Height) << Code(c.Type);
    EXPECT_EQ(box->BoundLeft, c.BoundLeft) << Code(c.Type);
    EXPECT_EQ(box->BoundRight, c.BoundRight) << Code(c.Type);
    EXPECT_EQ(box->Limits, c.Limits) << Code(c.Type);
  }
}

TEST(DesignerMatrix, TextsAroundTheTableMoveTheLimits) {
  TReminderTemplate t;
  const TDesignerLayout layout = TDesignerMatrix(t).Layout();
  // Fore-text at row 3 (top 250), table at row 4 (top 330), after-text at row 5 (top 447).
  EXPECT_EQ(layout.Find(diForeText)->Top, 250);
  EXPECT_EQ(layout.Find(diTable)->Top, 330);
  EXPECT_EQ(layout.Find(diAfterText)->Top, 447);
  // Fore-text and table offer 250 - 5 = 245 and 330 - 5 = 325; the smaller one wins, so blocks
  // stay above the fore-text too.
  EXPECT_EQ(layout.U, 245);
  // The table alone would give 325 + 112 + 10 = 447; the after-text standing there pushes the
  // limit below its own box.
  EXPECT_EQ(layout.D, 447 + 75 + 5);
  EXPECT_EQ(layout.Find(diStamp)->Limits, (TDragLimits{50, 527, 500, 695}));
  EXPECT_FALSE(layout.Find(diForeText)->Limits.Draggable());
}

TEST(DesignerMatrix, FixedBlocksHaveNoSizeChanges) {
  for (TDocItemType type : {diTable, diPageFooter, diForeText, diAfterText}) {
    EXPECT_FALSE(TDesignerMatrix::Resizable(type)) << Code(type);
    EXPECT_FALSE(TDesignerMatrix::DragLimits(type, 245, 367).Draggable()) << Code(type);
  }
  TInvoiceTemplate t;
  TDesignerMatrix m(t);
  // The table and the footer do span their rows, so it is the fixed type that refuses the change
  // here, not a missing width.
  EXPECT_FALSE(m.ChangeSize(diTable, disShrinkRight));
  EXPECT_FALSE(m.ChangeSize(diPageFooter, disShrinkLeft));
  EXPECT_EQ(Rows(t), kDefaultInvoice);
}

TEST(DesignerMatrix, DropTargetsOfTheIssuerAroundTheDateCell) {
  TInvoiceTemplate t;
  // DropTarget only reads the matrix, so all the cases can share one template.
  TDesignerMatrix m(t);
  struct Case {
    int X, Y;
    int Column, Row;
    bool Swap;
  } cases[] = {
      {325, 0, 1, 0, true},                           // row 0's boundary 42 lies 42 below: within 37 + 7
      {325, -1, 1, 0, true},                          // 43
      {325, -2, 1, 0, false},                         // 44: inserted before row 0
      {276, -5, 1, 0, false}, {275, 10, 0, 0, true},  // 275 is still the left column
      {50, 90, 0, 1, true},                           // its own cell
      {50, 260, 0, 3, true},                          // the table row's boundary: 5 + 240 + 50
      {50, 251, 0, 3, false}, {50, 360, 0, 4, true},  // below the table: 5 + 320 + 37 + 37
      {50, 300, 0, 4, false}, {50, 900, 0, 0, false}, // below every boundary
  };
  for (const Case& c : cases) {
    // Half of 75 is 37 in whole numbers, so a gap of up to 43 swaps and 44 inserts. At (50, 251)
    // the table's boundary 295 is 44 away; at (50, 300) it is already passed and row 4 with 399 is
    // taken.
    const TDropTarget target = m.DropTarget(c.X, c.Y, kDesignerBoxHeight);
    EXPECT_EQ(target.Column, c.Column) << c.X << "," << c.Y;
    EXPECT_EQ(target.Row, c.Row) << c.X << "," << c.Y;
    EXPECT_EQ(target.Swap, c.Swap) << c.X << "," << c.Y;
  }
}

// Runs the whole path from a pixel position to the changed matrix. At (330, -5) the gap to
// boundary 42 is 47, so the issuer gets a new row. At (330, 170) the gap to 202 is 32, a swap with
// an empty cell, which amounts to a move.
TEST(DesignerMatrix, DropsOnTheDefaultInvoice) {
  struct Case {
    const char* What;
    TDocItemType Type;
    int X, Y;
    bool Changed;
    std::vector<std::string> Rows;
  } cases[] = {
      {"onto its own cell", diIssuer, 50, 90, false, kDefaultInvoice},
      {"onto the date cell near its boundary: swap",
       diIssuer,
       330,
       5,
       true,
       {"Hdr|Iss", "Dat|Logo", "Rec|-", "Tab|Tab", "RSig|ISig", "-|-", "-|-", "-|-", "-|-", "Foot|Foot"}},
      {"above the date cell: a new row before it",
       diIssuer,
       330,
       -5,
       true,
       {"-|Iss", "Hdr|Dat", "-|Logo", "Rec|-", "Tab|Tab", "RSig|ISig", "-|-", "-|-", "-|-", "Foot|Foot"}},
      {"into the free cell beside the recipient: moved there",
       diLogo,
       330,
       170,
       true,
       {"Hdr|Dat", "Iss|-", "Rec|Logo", "Tab|Tab", "RSig|ISig", "-|-", "-|-", "-|-", "-|-", "Foot|Foot"}},
      {"out of its row, which closes",
       diRecipient,
       50,
       -5,
       true,
       {"Rec|-", "Hdr|Dat", "Iss|Logo", "Tab|Tab", "RSig|ISig", "-|-", "-|-", "-|-", "-|-", "Foot|Foot"}},
      {"a signature swapped with the other",
       diRecipientSignature,
       330,
       370,
       true,
       {"Hdr|Dat", "Iss|Logo", "Rec|-", "Tab|Tab", "ISig|RSig", "-|-", "-|-", "-|-", "-|-", "Foot|Foot"}},
  };
  for (const Case& c : cases) {
    // A fresh template for each case keeps one drop from changing the start of the next.
    TInvoiceTemplate t;
    TDesignerMatrix m(t);
    EXPECT_EQ(m.Drop(c.Type, c.X, c.Y, kDesignerBoxHeight), c.Changed) << c.What;
    EXPECT_EQ(Rows(t), c.Rows) << c.What;
  }
}

TEST(DesignerMatrix, WithOneEmptyRowOnlySwapsAreAccepted) {
  TInvoiceTemplate t;
  const std::vector<std::string> full = {"Hdr|Dat", "Iss|Logo", "Rec|-",  "Tab|Tab", "RSig|-",
                                         "-|ISig",  "Gen|-",    "PHdr|-", "-|-",     "Foot|Foot"};
  const struct {
    int X, Y;
    TDocItemType Type;
  } cells[] = {
      {0, 4, diRecipientSignature}, {1, 4, diNone}, {1, 5, diIssuerSignature}, {0, 6, diGeneric}, {0, 7, diPageHeader}};
  // Written straight into the template so that only row 8 stays empty, one row short of what an
  // insertion asks for.
  for (const auto& c : cells) t.SetMatrix(c.X, c.Y, c.Type);
  ASSERT_EQ(Rows(t), full);
  ASSERT_EQ(t.GetEmptyMatrixRowCount(), 1);
  TDesignerMatrix m(t);
  // Gives the target directly, while the next line reaches the same refusal from a pixel position.
  EXPECT_FALSE(m.Drop(diIssuer, {0, 0, /*Swap=*/false}));
  EXPECT_FALSE(m.Drop(diIssuer, 50, -5, kDesignerBoxHeight));
  EXPECT_FALSE(m.ChangeSize(diIssuer, disExpandRight)) << "no room for the neighbour's row";
  // The refusals must come before the first write, so the matrix is compared whole.
  EXPECT_EQ(Rows(t), full);
  EXPECT_TRUE(m.ChangeSize(diRecipient, disExpandRight)) << "into a free cell needs no room";
  // Issuer and header trade cells in column 0; their neighbours Dat and Logo stay where they are.
  EXPECT_TRUE(m.Drop(diIssuer, {0, 0, /*Swap=*/true}));
  EXPECT_EQ(Rows(t), (std::vector<std::string>{"Iss|Dat", "Hdr|Logo", "Rec|Rec", "Tab|Tab", "RSig|-", "-|ISig", "Gen|-",
                                               "PHdr|-", "-|-", "Foot|Foot"}));
}

// The steps build on each other: every call starts from the matrix the one before it left.
TEST(DesignerMatrix, WideningAndNarrowing) {
  TInvoiceTemplate t;
  TDesignerMatrix m(t);
  EXPECT_TRUE(m.ChangeSize(diIssuer, disExpandRight));
  EXPECT_EQ(Rows(t), (std::vector<std::string>{"Hdr|Dat", "Iss|Iss", "-|Logo", "Rec|-", "Tab|Tab", "RSig|ISig", "-|-",
                                               "-|-", "-|-", "Foot|Foot"}))
      << "the neighbour goes into a new row below";
  EXPECT_TRUE(m.ChangeSize(diIssuer, disShrinkRight));
  // Row 1 was "Iss|Iss"; shrinking right emptied its column 0. Logo stays in the row it was moved
  // to, as that row is not empty.
  EXPECT_EQ(Rows(t)[1], "-|Iss") << "the block keeps the right column";
  EXPECT_FALSE(m.ChangeSize(diIssuer, disShrinkLeft)) << "a one-column box has no shrink";
  // Refused because the first cell found for the block is already in column 1, the one it would
  // expand into.
  EXPECT_FALSE(m.ChangeSize(diIssuer, disExpandRight)) << "already in the right column";
  EXPECT_TRUE(m.ChangeSize(diRecipient, disExpandRight));
  EXPECT_EQ(Rows(t)[3], "Rec|Rec") << "the free cell beside it is taken";
  EXPECT_TRUE(m.ChangeSize(diRecipient, disShrinkLeft));
  EXPECT_EQ(Rows(t)[3], "Rec|-");
}

TEST(DesignerMatrix, ASpanningBoxDroppedFillsTheNewRow) {
  TInvoiceTemplate t;
  TDesignerMatrix m(t);
  // Makes the block span row 2 first; the drop would otherwise fill one cell only.
  ASSERT_TRUE(m.ChangeSize(diRecipient, disExpandRight));
  EXPECT_TRUE(m.Drop(diRecipient, 50, -5, kDesignerBoxHeight));
  // The old row 2 was emptied by the drop and is closed again, so the issuer's row is followed
  // directly by the table.
  EXPECT_EQ(Rows(t), (std::vector<std::string>{"Rec|Rec", "Hdr|Dat", "Iss|Logo", "Tab|Tab", "RSig|ISig", "-|-", "-|-",
                                               "-|-", "-|-", "Foot|Foot"}));
}

TEST(DesignerMatrix, ClearEmptyLinesGathersTheEmptyRowsAboveTheLast) {
  TInvoiceTemplate t;
  // Leaves gaps of one, two and three empty rows between the blocks, so that a single upward move
  // is not enough.
  t.ClearDefaultMatrix();
  t.SetMatrix(1, 1, diIssuer);
  t.SetMatrix(0, 4, diTable);
  t.SetMatrix(1, 4, diTable);
  t.SetMatrix(0, 8, diRecipient);
  t.SetMatrix(0, 9, diPageFooter);
  TDesignerMatrix m(t);
  m.ClearEmptyLines();
  // The footer was set in one cell of row 9 and stays there, while the other blocks close up in
  // their order.
  EXPECT_EQ(Rows(t), (std::vector<std::string>{"-|Iss", "Tab|Tab", "Rec|-", "-|-", "-|-", "-|-", "-|-", "-|-", "-|-",
                                               "Foot|-"}));
  int x = -1, y = -1;
  EXPECT_TRUE(m.FindItemPosition(diTable, x, y));
  // The table fills both cells of its row; the search goes through the columns from the left and
  // reports column 0.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 1);
  EXPECT_FALSE(m.FindItemPosition(diStamp, x, y));
}

} // namespace
