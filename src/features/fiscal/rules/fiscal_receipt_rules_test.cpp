// What the fiscal receipt window shows and enables for the receipt's state.
#include "features/fiscal/rules/fiscal_receipt_rules.h"

#include "core/data/fiscal_receipt.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Each row sets the printed flag, number and linked document of a fresh receipt, then compares the
// window state derived from them; the note window counts as not showing in every row.
TEST(FiscalReceiptInterface, FollowsThePrintedStateAndTheLink) {
  using namespace tvx::fiscalwindows;
  struct Case {
    bool Printed;
    int32_t Number;
    // A document id other than 0 stands for a linked invoice, 0 for none.
    uint32_t Linked;
    bool Unsaved;
    const char* SeqNo;
    bool Editable, Save, Invoice;
    // A std::string, so that the comparison with the state's const char* key goes by text and not
    // by pointer.
    std::string CancelKey;
  } const cases[] = {
      {false, 0, 0, false, "???", true, true, true, "BCancel"},
      {true, 42, 0, false, "000042", false, false, true, "BClose"},
      {true, 1234567, 0, true, "1234567", false, true, true, "BClose"},
      {true, 7, 15, false, "000007", false, false, false, "BClose"},
  };
  // The third row shows two rules at once: the seven digits of 1234567 are not cut to six, and a
  // printed receipt still unsaved keeps saving enabled though it is no longer editable.
  for (const Case& c : cases) {
    Qmdataspace::TFiscalReceipt receipt;
    receipt.ReceiptData()->Printed.SetValue(c.Printed);
    receipt.ReceiptData()->OrdinalNumber.SetValue(c.Number);
    receipt.ReceiptData()->DocumentId.SetValue(c.Linked);
    const TReceiptInterface state = ReceiptInterface(receipt, c.Linked ? "FV 1/2026" : "", c.Unsaved, false);
    EXPECT_EQ(state.SeqNo, c.SeqNo);
    EXPECT_EQ(state.Editable, c.Editable) << c.SeqNo;
    EXPECT_EQ(state.SaveEnabled, c.Save) << c.SeqNo;
    EXPECT_EQ(state.InvoiceEnabled, c.Invoice) << c.SeqNo;
    EXPECT_EQ(state.CancelKey, c.CancelKey) << c.SeqNo;
    EXPECT_EQ(state.Invoice, c.Linked ? "FV 1/2026" : state.Invoice);
  }
}

} // namespace
