// Tests of the document kind table: the class of each kind, the predicates and the list selects.
#include "core/data/document_kinds.h"

#include "core/objects/object_types.h"

#include <gtest/gtest.h>

#include <string>

namespace Qmdataspace {
namespace {

// Runs every kind from 1 to 23 through the predicates, plus 0, 24 and 1000 for values without a
// row. Those three expect otNone and only the fifth mark set, while kind 22 also expects otNone
// but no mark at all, which tells a kind without a class from a value outside the table.
TEST(DocumentKinds, ClassesAndPredicatesOfEveryKind) {
  // The predicates in the order IsInvoiceKind, IsPaymentDocumentKind, IsVindicationDocumentKind,
  // IsInventoryDocumentKind, DocumentKindHasPayments, IsVatInvoiceKind, DocumentKindUsesActualIssuers,
  // DocumentKindHasReceiverAndPayer, as "1" for true and "." for false.
  const struct Case {
    // A plain number rather than TDocumentKind, so that the table can also hold values that are no
    // kind; DocumentKindOf converts it at each call.
    uint32_t Kind;
    TObjectType ObjectType;
    // For example "1...1.11" of kind 9 reads: an invoice, with payments, not a VAT invoice, with
    // actual issuers and with receiver and payer.
    const char* Predicates;
  } cases[] = {
      {0, otNone, "....1..."},
      {1, otRegularInvoice, "1...1111"},
      {2, otRegularInvoice, "1...1111"},
      {3, otRRInvoice, "1...1..."},
      {4, otCrtNote, "1......."},
      {5, otCrtInvoice, "1...1111"},
      {6, otRegularInvoice, "1...1111"},
      {7, otReceipt, "1...1..1"},
      {8, otRegularInvoice, "1...1..."},
      {9, otMarginInvoice, "1...1.11"},
      {10, otDailyReport, "1......."},
      {11, otPaymentReceipt, ".1......"},
      {12, otPaymentReceipt, ".1......"},
      {13, otRemittanceForm, ".1......"},
      {14, otReminder, "..1...1."},
      {15, otReminder, "..1...1."},
      {16, otInterestNote, "..1.1.1."},
      {17, otAccountingNote, "....1.1."},
      {18, otGoodsDispatchedNote, "...1...1"},
      {19, otGoodsDispatchedNote, "...1...1"},
      {20, otGoodsReceivedNote, "...1...."},
      {21, otGoodsReceivedNote, "...1...."},
      {22, otNone, "........"},
      {23, otOrder, "....1.11"},
      {24, otNone, "....1..."},
      {1000, otNone, "....1..."},
  };
  for (const Case& c : cases) {
    // The order of these calls must match the order of the marks in Predicates; a new predicate
    // needs a call here and one more mark in each case.
    const bool values[] = {IsInvoiceKind(DocumentKindOf(c.Kind)),
                           IsPaymentDocumentKind(DocumentKindOf(c.Kind)),
                           IsVindicationDocumentKind(DocumentKindOf(c.Kind)),
                           IsInventoryDocumentKind(DocumentKindOf(c.Kind)),
                           DocumentKindHasPayments(DocumentKindOf(c.Kind)),
                           IsVatInvoiceKind(DocumentKindOf(c.Kind)),
                           DocumentKindUsesActualIssuers(DocumentKindOf(c.Kind)),
                           DocumentKindHasReceiverAndPayer(DocumentKindOf(c.Kind))};
    // Joining the results into one text lets a single failure show all eight answers of the kind
    // side by side.
    std::string predicates;
    for (bool v : values) predicates += v ? '1' : '.';
    EXPECT_EQ(predicates, c.Predicates) << "kind " << c.Kind;
    EXPECT_EQ(DocumentKindToObjectType(DocumentKindOf(c.Kind)), c.ObjectType) << "kind " << c.Kind;
    // The two VAT variants have no mark of their own; they are held equal to IsVatInvoiceKind,
    // whose mark was compared above. Giving one of them its own rule means changing this check
    // too.
    EXPECT_EQ(IsVatInvoiceKindForSimplified(DocumentKindOf(c.Kind)), IsVatInvoiceKind(DocumentKindOf(c.Kind)))
        << "kind " << c.Kind;
    EXPECT_EQ(IsVatInvoiceKindForReverseCharge(DocumentKindOf(c.Kind)), IsVatInvoiceKind(DocumentKindOf(c.Kind)))
        << "kind " << c.Kind;
  }
}

// Looks up both selects of each kind, list first and then CSV; kinds 14 and 15 have a list select
// only. The last cases expect 0, among them select 0 itself, which must not match the empty CSV
// column of those two kinds, and 100, which lies between the two selects of kind 23.
TEST(DocumentKinds, ListAndCsvSelectsNameTheirKind) {
  const struct Case {
    uint32_t Select, Kind;
  } cases[] = {
      {25, 1},
      {46, 1},
      {26, 2},
      {47, 2},
      {29, 3},
      {50, 3},
      {33, 4},
      {54, 4},
      {32, 5},
      {53, 5},
      {27, 6},
      {48, 6},
      {31, 7},
      {52, 7},
      {28, 8},
      {49, 8},
      {30, 9},
      {51, 9},
      {34, 10},
      {55, 10},
      {58, 11},
      {62, 11},
      {59, 12},
      {63, 12},
      {60, 13},
      {64, 13},
      {70, 14},
      {71, 15},
      {69, 16},
      {72, 16},
      {76, 17},
      {77, 17},
      {83, 18},
      {88, 18},
      {85, 19},
      {90, 19},
      {84, 20},
      {89, 20},
      {86, 21},
      {91, 21},
      {93, 22},
      {94, 22},
      {99, 23},
      {101, 23},
      // Selects of no single kind.
      {0, 0},
      {35, 0},
      {67, 0},
      {21, 0},
      {65, 0},
      {102, 0},
      {100, 0},
  };
  // ToNumber turns the kind back into a number to compare with the table, where 0 stands for
  // dkNone.
  for (const Case& c : cases) EXPECT_EQ(ToNumber(SelectIdToDocumentKind(c.Select)), c.Kind) << "select " << c.Select;
}

// Checks the size of the result and not just its sign: 5 against 3 must give 2, so returning 1 for
// "greater" would fail.
TEST(DocumentKinds, StateCodesCompareByDifference) {
  EXPECT_EQ(CompareStateCodes(5, 3), 2);
  EXPECT_EQ(CompareStateCodes(3, 5), -2);
  EXPECT_EQ(CompareStateCodes(4, 4), 0);
}

} // namespace
} // namespace Qmdataspace
