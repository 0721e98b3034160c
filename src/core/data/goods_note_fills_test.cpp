// Tests of sale documents and fiscal receipts filled from goods dispatched notes, notes merged into
// one document, and notes filled from a document.
#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/goods_notes.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/data_test_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Qmdataspace {
namespace {

// Works on the lines of invoices, receipts and notes alike, since their records share the stock
// managing base. The line stays with its list and is returned so that a test can give it a stock
// item or mark it deleted.
TStockManagingRecordBase* AddLine(TBasicObjectList& lines, const std::string& name, double quantity) {
  auto* line = dynamic_cast<TStockManagingRecordBase*>(lines.AddNew());
  EXPECT_NE(line, nullptr);
  line->Product()->Name.SetValue(name);
  line->Product()->UnitType.SetValue("szt.");
  line->QuantityPart()->Value.SetValue(quantity);
  return line;
}

// (name, quantity) of each line not marked deleted.
std::vector<std::pair<std::string, double>> LinesOf(const TBasicObjectList& lines) {
  std::vector<std::pair<std::string, double>> result;
  for (uint32_t i = 0; i < lines.Count(); ++i) {
    const auto* line = static_cast<const TStockManagingRecordBase*>(lines.ItemAt(i));
    // Leaving out deleted lines here lets the tests compare just the lines that count, in list
    // order.
    if (!line->Deleted()) result.emplace_back(line->Product()->Name.Value(), line->QuantityPart()->Value.Value());
  }
  return result;
}

using TLines = std::vector<std::pair<std::string, double>>;

// Holds the notes of a test in one list, in the order they were made. That order matters to the
// merges, which take the header from the first suitable note.
class GoodsNoteFillsTest : public ::testing::Test {
protected:
  void SetUp() override { tvx::data::testing::InstallDataTestServices(); }

  // A note with an id, a buyer (unless blank) and the lines.
  TGoodsDispatchedNote* Note(uint32_t id, const std::string& buyer, const TLines& lines) {
    TGoodsDispatchedNote* note = notes_.NewItem();
    note->SetId(id);
    note->Data()->BaseCurrency.SetValue(1);
    note->Seller()->Name.SetValue("Firma");
    note->Purchaser()->Name.SetValue(buyer);
    // The order id is ten times the note's id, so a filled document shows which note its header
    // came from: 20 means note 2.
    note->InventoryData()->OrderId.SetValue(id * 10);
    note->NoteData()->CalcMode.SetValue(ToNumber(icmFromNet));
    for (const auto& [name, quantity] : lines) AddLine(*note->Records(), name, quantity);
    return note;
  }

  TGoodsDispatchedNotesList notes_;
};

TEST_F(GoodsNoteFillsTest, CopyTakesTheHeaderTheSourceAndTheLines) {
  TGoodsDispatchedNote* note = Note(7, "Odbiorca", {{"Pióro", 2}, {"Gumka", 1}, {"Ołówek", 4}});
  note->Data()->BaseCurrency.SetValue(3);
  note->Data()->DocumentType.SetValue(ToNumber(dkGoodsDispatchedNoteCorrection));
  note->NoteData()->DiscountType.SetValue(ndtNote);
  note->NoteData()->Discount.SetValue(0.15);
  note->Records()->ItemAt(1)->SetDeleted(true);
  // The buyer gets an id of its own so that the check for 0 below proves the copy dropped it.
  note->Purchaser()->SetId(55);

  TRegularInvoice invoice;
  // A value is set beforehand to show that the copy resets the order mode instead of leaving it.
  invoice.InvoiceData()->OrderMode.SetValue(2);
  // The result counts the copied lines; the deleted one in the middle is left out.
  EXPECT_EQ(invoice.CopyGoodsDispatchedNote(*note), 2u);
  const TBasicInvoiceData& part = *invoice.InvoiceData();
  EXPECT_EQ(invoice.Purchaser()->Name.Value(), "Odbiorca");
  EXPECT_EQ(invoice.Purchaser()->Id(), 0u) << "a new copy";
  EXPECT_EQ(invoice.Data()->BaseCurrency.Value(), 3u);
  EXPECT_EQ(part.CalcMode.Value(), ToNumber(icmFromNet));
  EXPECT_EQ(part.SourceId.Value(), 7u);
  EXPECT_EQ(DocumentKindOf(part.SourceKind.Value()), dkGoodsDispatchedNoteCorrection);
  EXPECT_EQ(part.DiscountType.Value(), ndtNote);
  EXPECT_DOUBLE_EQ(part.Discount.Value(), 0.15);
  EXPECT_EQ(part.OrderMode.Value(), 0u);
  EXPECT_EQ(part.OrderId.Value(), 70u);
  EXPECT_EQ(LinesOf(*invoice.Records()), (TLines{{"Pióro", 2}, {"Ołówek", 4}}));
  EXPECT_TRUE(invoice.Records()->ItemAt(0)->Inserted());
  // The products are separate objects, so editing the invoice later does not change the note.
  EXPECT_NE(invoice.Records()->RecordAt(0)->Product(), note->Records()->RecordAt(0)->Product());
}

TEST_F(GoodsNoteFillsTest, MergeAddsTheSameProductAndCopiesOthers) {
  Note(1, "Odbiorca", {{"Pen", 2}});
  // Products match by name regardless of letter case and a trailing blank, so 2 + 3 + 1 = 6 are
  // gathered in one line, under the first spelling. The repeat within a single note is added up as
  // well.
  Note(2, "Inny", {{"PEN ", 3}, {"pen", 1}});
  Note(3, "", {{"Ink", 5}});
  // A deleted note is passed over with all its lines; its 100 would otherwise show in the sum.
  Note(4, "Skipped", {{"Pen", 100}})->SetDeleted(true);
  TRegularInvoice invoice;
  invoice.MergeGoodsDispatchedNotes(notes_);
  EXPECT_EQ(LinesOf(*invoice.Records()), (TLines{{"Pen", 6}, {"Ink", 5}}));
  EXPECT_EQ(invoice.Purchaser()->Name.Value(), "Odbiorca") << "the first note's header";
  EXPECT_EQ(invoice.InvoiceData()->SourceId.Value(), 1u);
}

TEST_F(GoodsNoteFillsTest, MergeTakesTheHeaderOfALaterNoteWhileAPartyIsBlank) {
  // The first note has no buyer, so the header is taken again from note 2, together with its
  // source and order id. By note 3 both parties are known and the header stays. The lines of all
  // three are kept whichever header wins, Ink adding up to 1 + 1 = 2.
  Note(1, "", {{"Pen", 2}});
  Note(2, "Odbiorca", {{"Ink", 1}});
  Note(3, "Trzeci", {{"Ink", 1}});
  TRegularInvoice invoice;
  invoice.MergeGoodsDispatchedNotes(notes_);
  EXPECT_EQ(invoice.Purchaser()->Name.Value(), "Odbiorca");
  EXPECT_EQ(invoice.InvoiceData()->SourceId.Value(), 2u);
  EXPECT_EQ(invoice.InvoiceData()->OrderId.Value(), 20u);
  EXPECT_EQ(LinesOf(*invoice.Records()), (TLines{{"Pen", 2}, {"Ink", 2}}));
}

TEST_F(GoodsNoteFillsTest, NoteFromASaleDocumentTakesOnlyLinesWithStock) {
  TRegularInvoice invoice;
  invoice.Seller()->Name.SetValue("Firma");
  invoice.Purchaser()->Name.SetValue("Odbiorca");
  invoice.Data()->BaseCurrency.SetValue(2);
  invoice.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromGross));
  invoice.InvoiceData()->DiscountType.SetValue(ndtCustomer);
  invoice.InvoiceData()->Discount.SetValue(0.05);
  invoice.InvoiceData()->OrderId.SetValue(12);
  AddLine(*invoice.Records(), "Pióro", 2)->SetStockItemId(5);
  AddLine(*invoice.Records(), "Usługa", 1); // no stock item
  AddLine(*invoice.Records(), "Atrament", 3)->SetStockItemId(6);
  AddLine(*invoice.Records(), "Gumka", 9)->SetDeleted(true);

  TGoodsDispatchedNote note;
  // The result is not the number of lines in the note: it counts the invoice's three lines that
  // are not deleted, including the one without a stock item, while two arrive.
  EXPECT_EQ(invoice.FillGoodsDispatchedNote(note), 3u);
  EXPECT_EQ(LinesOf(*note.Records()), (TLines{{"Pióro", 2}, {"Atrament", 3}}));
  EXPECT_EQ(note.Seller()->Name.Value(), "Firma");
  EXPECT_EQ(note.Purchaser()->Name.Value(), "Odbiorca");
  EXPECT_EQ(note.Data()->BaseCurrency.Value(), 2u);
  EXPECT_EQ(note.NoteData()->CalcMode.Value(), ToNumber(icmFromGross));
  EXPECT_EQ(note.NoteData()->DiscountType.Value(), ndtCustomer);
  EXPECT_DOUBLE_EQ(note.NoteData()->Discount.Value(), 0.05);
  EXPECT_EQ(note.InventoryData()->OrderId.Value(), 12u);
  // The buyer is known from the invoice, in contrast to a note made from a fiscal receipt.
  EXPECT_FALSE(note.Data()->UndefinedRecipient.Value());
}

TEST_F(GoodsNoteFillsTest, FiscalReceiptOnlyFromAHomeCurrencyNoteOfFiscalProducts) {
  TGoodsDispatchedNote* note = Note(9, "Odbiorca", {{"Pióro", 2}, {"Atrament", 1}});
  for (uint32_t i = 0; i < 2; ++i) {
    TProduct& product = *note->Records()->RecordAt(i)->Product();
    product.Fiscal.SetValue(true);
    product.FiscalName.SetValue("TOWAR");
    // The products start out calculated from net so that the change to gross in the receipt can be
    // seen.
    product.CalcBy.SetValue(pcbNet);
  }
  note->NoteData()->DiscountType.SetValue(ndtCustomer);
  note->Purchaser()->Discount.SetValue(0.1);

  note->Data()->BaseCurrency.SetValue(2); // EUR
  TFiscalReceipt foreign;
  foreign.CopyGoodsDispatchedNote(*note);
  EXPECT_EQ(foreign.Records()->Count(), 0u);
  // A refused copy leaves the receipt as it was: neither the header nor the source of the note is
  // taken over.
  EXPECT_TRUE(foreign.Seller()->Name.Value().empty());
  EXPECT_EQ(foreign.InvoiceData()->SourceId.Value(), 0u);

  note->Data()->BaseCurrency.SetValue(1);
  // The currency is the home one again, so this refusal comes from the second product alone; the
  // fiscal first line is not copied by itself.
  note->Records()->RecordAt(1)->Product()->Fiscal.SetValue(false);
  TFiscalReceipt notFiscal;
  notFiscal.CopyGoodsDispatchedNote(*note);
  EXPECT_EQ(notFiscal.Records()->Count(), 0u);

  note->Records()->RecordAt(1)->Product()->Fiscal.SetValue(true);
  TFiscalReceipt receipt;
  receipt.CopyGoodsDispatchedNote(*note);
  EXPECT_EQ(LinesOf(*receipt.Records()), (TLines{{"Pióro", 2}, {"Atrament", 1}}));
  for (uint32_t i = 0; i < 2; ++i) EXPECT_EQ(receipt.Records()->RecordAt(i)->Product()->CalcBy.Value(), pcbGross);
  EXPECT_EQ(receipt.Seller()->Name.Value(), "Firma");
  EXPECT_EQ(receipt.InvoiceData()->DiscountType.Value(), 2u) << "the customer's discount as the receipt's own";
  EXPECT_DOUBLE_EQ(receipt.InvoiceData()->Discount.Value(), 0.1);
  EXPECT_EQ(receipt.InvoiceData()->SourceId.Value(), 9u);
  EXPECT_EQ(DocumentKindOf(receipt.InvoiceData()->SourceKind.Value()), dkGoodsDispatchedNote);
  EXPECT_EQ(receipt.InvoiceData()->OrderId.Value(), 90u);
}

TEST_F(GoodsNoteFillsTest, NoteFromAFiscalReceiptHasAnUndefinedRecipient) {
  TFiscalReceipt receipt;
  receipt.Seller()->Name.SetValue("Firma");
  receipt.InvoiceData()->DiscountType.SetValue(ndtNote);
  receipt.InvoiceData()->Discount.SetValue(0.2);
  AddLine(*receipt.Records(), "Pióro", 2)->SetStockItemId(5);
  // This line has no stock item: it is counted in the result of 2 but does not reach the note.
  AddLine(*receipt.Records(), "Usługa", 1);
  TGoodsDispatchedNote note;
  EXPECT_EQ(receipt.FillGoodsDispatchedNote(note), 2u);
  EXPECT_TRUE(note.Data()->UndefinedRecipient.Value());
  EXPECT_EQ(note.Seller()->Name.Value(), "Firma");
  EXPECT_EQ(note.Data()->BaseCurrency.Value(), 1u);
  // The note takes over the way the receipt calculates, which is from gross, along with its home
  // currency and its own discount.
  EXPECT_EQ(note.NoteData()->CalcMode.Value(), ToNumber(icmFromGross));
  EXPECT_DOUBLE_EQ(note.NoteData()->Discount.Value(), 0.2);
  EXPECT_EQ(LinesOf(*note.Records()), (TLines{{"Pióro", 2}}));
}

} // namespace
} // namespace Qmdataspace
