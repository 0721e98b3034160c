// Tests of the goods notes: kinds and their hook, missing parts, product names, the dispatched
// note's line discount and mode, corrections, party roles and the notes through the store.
#include "core/data/goods_notes.h"

#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/testing/data_test_services.h"
#include "core/objects/data_object.h"
#include "core/objects/object_requests.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Qmdataspace {
namespace {

// Checks the goods notes on objects built in memory, and in one test through a store that is
// emptied before each test. The helpers here fill a party or a line just far enough to count as
// complete, so a test can then blank a single field and see which missing-part bit appears. The
// dispatched and received notes are often run through the same steps, because they share their
// base but have their own kinds, lists and bits. Corrections are compared by their list of
// quantities, with the source read again afterwards to show it did not change. The last tests
// cover storing, loading and deleting a whole note and the creation of the bare base document.
void Complete(TCustomer& party, const std::string& name) {
  party.Name.SetValue(name);
  party.Address.SetValue("ul. Prosta 1, Kraków");
}

// A template because the two notes have unrelated list classes. The default unit makes the line
// complete, and passing an empty unit gives a line that lacks just that.
template <class TLines>
TStockManagingRecordBase* AddLine(TLines& lines, const std::string& name, double quantity,
                                  const std::string& unit = "szt.") {
  auto* line = dynamic_cast<TStockManagingRecordBase*>(lines.AddNew());
  EXPECT_NE(line, nullptr);
  line->Product()->Name.SetValue(name);
  line->Product()->UnitType.SetValue(unit);
  line->QuantityPart()->Value.SetValue(quantity);
  return line;
}

// Deleted lines are included, so a result shows what the list really holds and not only what
// counts as a live line. Every item must be a stock line with a quantity part.
std::vector<double> Quantities(const TBasicObjectList& lines) {
  std::vector<double> values;
  for (uint32_t i = 0; i < lines.Count(); ++i)
    values.push_back(static_cast<TStockManagingRecordBase*>(lines.ItemAt(i))->QuantityPart()->Value.Value());
  return values;
}

class GoodsNotesTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    // The tree test compares exact object counts in the store, so nothing may remain from an
    // earlier test.
    tvx::data::testing::ResetStore();
  }
};

TEST_F(GoodsNotesTest, NewNotesHaveTheirKindTypeAndLines) {
  TGoodsDispatchedNote dispatched;
  TGoodsReceivedNote received;
  EXPECT_EQ(dispatched.ObjectType(), otGoodsDispatchedNote);
  EXPECT_EQ(DocumentKindOf(dispatched.Data()->DocumentType.Value()), dkGoodsDispatchedNote);
  // Generic code reaches the lines through Lines() and note code through Records(). Both must give
  // the same list object, not two equal ones.
  EXPECT_EQ(dispatched.Lines(), dispatched.Records());
  EXPECT_EQ(dispatched.NoteData()->CalcMode.Value(), ToNumber(icmMixed));
  EXPECT_EQ(dispatched.InventoryData()->Stock.Value(), 1u);
  EXPECT_FALSE(dispatched.IsAccepted());
  EXPECT_EQ(received.ObjectType(), otGoodsReceivedNote);
  EXPECT_EQ(DocumentKindOf(received.Data()->DocumentType.Value()), dkGoodsReceivedNote);
  EXPECT_EQ(received.Lines(), received.Records());
  EXPECT_EQ(received.Supplier(), received.Purchaser());

  // A shell carries its type and nothing else: each part is null and no child object is created.
  TGoodsDispatchedNote shell(nullptr, 0, /*shell=*/true);
  EXPECT_EQ(shell.ObjectType(), otGoodsDispatchedNote);
  EXPECT_EQ(shell.Data(), nullptr);
  EXPECT_EQ(shell.InventoryData(), nullptr);
  EXPECT_EQ(shell.Records(), nullptr);
  EXPECT_EQ(shell.Lines(), nullptr);
  EXPECT_EQ(shell.ChildCount(), 0u);
}

TEST_F(GoodsNotesTest, KindHookKeepsEachNoteToItsTwoKinds) {
  // Each row gives the kind written and what each note then holds. A kind of the other family is
  // not translated: 21 written to a dispatched note gives 18, not the matching correction 19.
  struct Case {
    uint32_t Set, Dispatched, Received;
  } cases[] = {
      {18, 18, 20}, {19, 19, 20}, {20, 18, 20}, {21, 18, 21}, {1, 18, 20}, {0, 18, 20},
  };
  for (const Case& c : cases) {
    TGoodsDispatchedNote dispatched;
    TGoodsReceivedNote received;
    dispatched.Data()->DocumentType.SetValue(c.Set);
    received.Data()->DocumentType.SetValue(c.Set);
    EXPECT_EQ(dispatched.Data()->DocumentType.Value(), c.Dispatched) << c.Set;
    EXPECT_EQ(received.Data()->DocumentType.Value(), c.Received) << c.Set;
  }
  // Loading goes through the same hook.
  TGoodsDispatchedNote note;
  note.Data()->DocumentType.SetAsText("21");
  EXPECT_EQ(DocumentKindOf(note.Data()->DocumentType.Value()), dkGoodsDispatchedNote);
}

TEST_F(GoodsNotesTest, OnlyTheTwoNotesHaveACorrectionKind) {
  EXPECT_EQ(GoodsNoteCorrectionKind(dkGoodsDispatchedNote), dkGoodsDispatchedNoteCorrection);
  EXPECT_EQ(GoodsNoteCorrectionKind(dkGoodsReceivedNote), dkGoodsReceivedNoteCorrection);
  // Both correction kinds are in the list, so no correction of a correction can be asked for by
  // kind.
  for (TDocumentKind kind : {dkNone, dkVatInvoice, dkGoodsDispatchedNoteCorrection, dkGoodsReceivedNoteCorrection,
                             dkFiscalReceipt, DocumentKindOf(99)})
    EXPECT_EQ(GoodsNoteCorrectionKind(kind), dkNone) << kind;
}

TEST_F(GoodsNotesTest, MissingPartsOfTheDispatchedNote) {
  TGoodsDispatchedNote note;
  note.Data()->SerialNo.SetValue("WZ 1/2026");
  // Both parties are new and empty, so both bits are set. The serial number is filled first to
  // keep its own bit out of the masks that follow.
  EXPECT_EQ(note.MissingParts(), mpRecipient | mpIssuer); // no lines: complete
  Complete(*note.Seller(), "Firma");
  // A name without an address is not enough for a party to be complete.
  note.Purchaser()->Name.SetValue("Odbiorca");
  EXPECT_EQ(note.MissingParts(), uint32_t{mpRecipient});
  note.Data()->UndefinedRecipient.SetValue(true);
  EXPECT_EQ(note.MissingParts(), 0u);
  // The empty unit is the one thing missing from this line, and it is enough to set the lines bit.
  AddLine(*note.Records(), "Pióro", 1, "");
  EXPECT_EQ(note.MissingParts(), uint32_t{mpLines});
  // Marking the line deleted clears the bit although the line is still in the list.
  note.Records()->ItemAt(0)->SetDeleted(true);
  EXPECT_EQ(note.MissingParts(), 0u);
  // A single space counts as blank. This bit comes from the mask of the document base, to which
  // the note adds its own.
  note.Data()->SerialNo.SetValue(" ");
  EXPECT_EQ(note.MissingParts(), uint32_t{mpSerialNo});
}

TEST_F(GoodsNotesTest, MissingPartsOfTheReceivedNote) {
  TGoodsReceivedNote note;
  note.Data()->SerialNo.SetValue("PZ 1/2026");
  Complete(*note.Seller(), "Firma");
  note.Supplier()->Name.SetValue("Dostawca"); // address empty
  EXPECT_EQ(note.MissingParts(), uint32_t{mpGoodsSupplier});
  // The flag is named after the recipient but excuses the supplier here, since the supplier sits
  // in the purchaser part.
  note.Data()->UndefinedRecipient.SetValue(true);
  EXPECT_EQ(note.MissingParts(), 0u);
  // A line with a name but no unit, and one without a name.
  AddLine(*note.Records(), "Pióro", 1, "");
  EXPECT_EQ(note.MissingParts(), uint32_t{mpLines});
  EXPECT_FALSE(note.Records()->RecordAt(0)->IsComplete());
  note.Records()->RecordAt(0)->Product()->UnitType.SetValue("szt.");
  EXPECT_EQ(note.MissingParts(), 0u);
  // The first line is complete by now, so the bit comes from the second one, whose name is only a
  // space.
  AddLine(*note.Records(), " ", 1);
  EXPECT_EQ(note.MissingParts(), uint32_t{mpLines});
  note.Seller()->Address.SetValue("");
  // The issuer is reported although the undefined recipient flag is still set, and bits from
  // separate causes add up in one mask.
  EXPECT_EQ(note.MissingParts(), mpLines | mpIssuer);
}

TEST_F(GoodsNotesTest, ProductNamesWithAndWithoutRepeats) {
  TGoodsDispatchedNote dispatched;
  TGoodsReceivedNote received;
  for (const char* name : {"Pióro", "Ołówek", "Pióro", "Gumka"}) {
    AddLine(*dispatched.Records(), name, 1);
    AddLine(*received.Records(), name, 1);
  }
  dispatched.Records()->ItemAt(3)->SetDeleted(true);
  received.Records()->ItemAt(3)->SetDeleted(true);
  // The calls go through the base pointer, so they also show that both notes override the virtual
  // method.
  for (TInventoryDocument* note :
       {static_cast<TInventoryDocument*>(&dispatched), static_cast<TInventoryDocument*>(&received)}) {
    // The old entry must be gone after the call, which shows that the list is cleared and not
    // added to.
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(note->ProductNames(names, /*unique=*/false), 3u);
    EXPECT_EQ(names, (std::vector<std::string>{"Pióro", "Ołówek", "Pióro"}));
    // Still 3 with only two names left: the result counts the live lines, and the repeated name is
    // dropped from the list alone.
    EXPECT_EQ(note->ProductNames(names, /*unique=*/true), 3u);
    EXPECT_EQ(names, (std::vector<std::string>{"Pióro", "Ołówek"}));
  }
  TInventoryDocument base;
  std::vector<std::string> names{"kept"};
  // The base has no product lines of its own, so it reports none.
  EXPECT_EQ(base.ProductNames(names, false), 0u);
}

TEST_F(GoodsNotesTest, DispatchedLineDiscountAndModeComeFromTheNote) {
  TGoodsDispatchedNote note;
  auto* line = static_cast<TGoodsDispatchedNoteRecord*>(AddLine(*note.Records(), "Pióro", 2));
  // Product, purchaser and note get three different rates, so the rate returned shows which of
  // them was used.
  line->Product()->Discount.SetValue(0.3);
  note.Purchaser()->Discount.SetValue(0.1);
  note.NoteData()->Discount.SetValue(0.2);
  // Type 7 has no name in the enum and must act like the note's own discount.
  struct Case {
    uint32_t Type;
    double Rate;
  } cases[] = {{ndtProduct, 0.3}, {ndtCustomer, 0.1}, {ndtNone, 0.0}, {ndtNote, 0.2}, {7, 0.2}};
  for (const Case& c : cases) {
    note.NoteData()->DiscountType.SetValue(c.Type);
    EXPECT_DOUBLE_EQ(line->DiscountRate(), c.Rate) << c.Type;
  }
  note.NoteData()->CalcMode.SetValue(ToNumber(icmFromGross));
  // The line stores no mode. It follows the note at once, even when the note is changed after the
  // line was added.
  EXPECT_EQ(line->CalcMode(), icmFromGross);
  EXPECT_EQ(note.Records()->CalcMode(), icmFromGross);
  EXPECT_EQ(line->GoodsDispatchedNote(), &note);

  // A line without an owner has no note to ask, and must fall back to no discount and the mixed
  // mode.
  TGoodsDispatchedNoteRecord loose;
  EXPECT_EQ(loose.GoodsDispatchedNote(), nullptr);
  EXPECT_EQ(loose.DiscountRate(), 0.0);
  EXPECT_EQ(loose.CalcMode(), icmMixed);
}

TEST_F(GoodsNotesTest, DispatchedNoteTotalsByItsMode) {
  TGoodsDispatchedNote note;
  note.NoteData()->CalcMode.SetValue(ToNumber(icmFromNet));
  for (int i = 0; i < 3; ++i) {
    auto* line = static_cast<TGoodsDispatchedNoteRecord*>(AddLine(*note.Records(), "Pióro", 1));
    line->Product()->TaxRate.SetValue(23);
    line->Product()->CalcBy.SetValue(pcbNet);
    line->Product()->NetPrice.SetValue(Currency::FromCents(333));
    // Called last, after the rate, the calculation base and the net price it works from have been
    // set.
    line->Product()->RecalcPrices();
  }
  // By net the VAT is taken once from 9.99: 2.30 (by line it would be 3 x 0.77 = 2.31).
  EXPECT_EQ(note.Records()->NetValue(), Currency::FromCents(999));
  // In cents, 23 % of 999 is 229.77, which rounds to 230.
  EXPECT_EQ(note.Records()->TaxAmount(), Currency::FromCents(230));

  // A line of 10^14 to the grosz: 123 456 789 012 345,60 at 23 %.
  TGoodsDispatchedNote large;
  large.NoteData()->CalcMode.SetValue(ToNumber(icmFromNet));
  TProduct& product = *AddLine(*large.Records(), "Dźwig", 1)->Product();
  product.TaxRate.SetValue(23);
  product.CalcBy.SetValue(pcbNet);
  product.NetPrice.SetValue(Currency::FromCents(12'345'678'901'234'560));
  product.RecalcPrices();
  EXPECT_EQ(large.Records()->NetValue(), Currency::FromCents(12'345'678'901'234'560));
  // The exact tax is 2 839 506 147 283 948.8 cents and rounds up to the value here. These amounts
  // lie above 2^53, where a double no longer holds every whole number, so the odd gross value
  // below would be lost if cents passed through one.
  EXPECT_EQ(large.Records()->TaxAmount(), Currency::FromCents(2'839'506'147'283'949));
  EXPECT_EQ(large.Records()->GrossValue(), Currency::FromCents(15'185'185'048'518'509));
}

TEST_F(GoodsNotesTest, CorrectionNegatesTheLinesAndNamesTheSource) {
  TGoodsDispatchedNote source;
  source.Data()->SerialNo.SetValue("WZ 7/2026");
  source.Data()->Language.SetValue(2);
  source.Data()->BaseCurrency.SetValue(3);
  // An older date, so that the check against Today() can tell a fresh date from a copied one.
  source.Data()->DateOfIssue.SetValue(Today() - 10);
  source.InventoryData()->Accepted.SetValue(true);
  source.InventoryData()->OrderId.SetValue(44);
  source.NoteData()->CalcMode.SetValue(ToNumber(icmFromGross));
  source.NoteData()->DiscountType.SetValue(ndtNote);
  source.NoteData()->Discount.SetValue(0.1);
  Complete(*source.Seller(), "Firma");
  Complete(*source.Purchaser(), "Odbiorca");
  // A stored id on the source party, so that the 0 expected in the correction proves that the
  // party was copied as a new object.
  source.Purchaser()->SetId(9);
  // Covers the three cases of a line: 5 and 3 become negative, -2 ends at 0, and the last one is
  // deleted below and must not be carried over.
  for (double q : {5.0, 3.0, -2.0, 4.0}) AddLine(*source.Records(), "Pióro", q);
  source.Records()->ItemAt(3)->SetDeleted(true);

  TGoodsDispatchedNote correction;
  ASSERT_TRUE(correction.MakeCorrection(source));
  EXPECT_EQ(DocumentKindOf(correction.Data()->DocumentType.Value()), dkGoodsDispatchedNoteCorrection);
  EXPECT_EQ(correction.Data()->DateOfIssue.Value(), Today());
  EXPECT_FALSE(correction.IsAccepted());
  EXPECT_EQ(correction.InventoryData()->CorrectedSerialNo.Value(), "WZ 7/2026");
  EXPECT_EQ(correction.Data()->Language.Value(), 2u);
  EXPECT_EQ(correction.Data()->BaseCurrency.Value(), 3u);
  EXPECT_EQ(correction.InventoryData()->OrderId.Value(), 44u);
  EXPECT_EQ(correction.NoteData()->CalcMode.Value(), ToNumber(icmFromGross));
  // The calculation mode is taken over from the source, but the discount type stays at the default
  // of a new note.
  EXPECT_EQ(correction.NoteData()->DiscountType.Value(), ndtNone);
  EXPECT_EQ(correction.Purchaser()->Name.Value(), "Odbiorca");
  EXPECT_EQ(correction.Purchaser()->Id(), 0u);
  EXPECT_EQ(Quantities(*correction.Records()), (std::vector<double>{-5, -3, 0}));
  // The copied lines are marked as new, like the party above.
  EXPECT_TRUE(correction.Records()->ItemAt(0)->Inserted());
  // The source is untouched.
  EXPECT_EQ(Quantities(*source.Records()), (std::vector<double>{5, 3, -2, 4}));

  // A correction of a correction is refused and changes nothing.
  TGoodsDispatchedNote second;
  EXPECT_FALSE(second.MakeCorrection(correction));
  EXPECT_EQ(DocumentKindOf(second.Data()->DocumentType.Value()), dkGoodsDispatchedNote);
  EXPECT_EQ(second.Records()->Count(), 0u);
  // The refusal comes before any write, so kind, lines and corrected number are those of a new
  // note.
  EXPECT_TRUE(second.InventoryData()->CorrectedSerialNo.Value().empty());
}

TEST_F(GoodsNotesTest, ReceivedNoteCorrection) {
  TGoodsReceivedNote source;
  source.Data()->SerialNo.SetValue("PZ 2/2026");
  Complete(*source.Supplier(), "Dostawca");
  for (double q : {1.5, -1.0}) AddLine(*source.Records(), "Papier", q);
  TGoodsReceivedNote correction;
  ASSERT_TRUE(correction.MakeCorrection(source));
  EXPECT_EQ(DocumentKindOf(correction.Data()->DocumentType.Value()), dkGoodsReceivedNoteCorrection);
  EXPECT_EQ(correction.InventoryData()->CorrectedSerialNo.Value(), "PZ 2/2026");
  EXPECT_EQ(correction.Supplier()->Name.Value(), "Dostawca");
  // The received note follows the same rule: -1 would turn into 1 and is held at 0.
  EXPECT_EQ(Quantities(*correction.Records()), (std::vector<double>{-1.5, 0}));
  TGoodsReceivedNote again;
  // The source now has kind 21, and only kind 20 can be corrected.
  EXPECT_FALSE(again.MakeCorrection(correction));
  EXPECT_EQ(DocumentKindOf(again.Data()->DocumentType.Value()), dkGoodsReceivedNote);
}

TEST_F(GoodsNotesTest, PartyRoles) {
  TGoodsDispatchedNote dispatched;
  EXPECT_EQ(dispatched.Seller()->PartyRole(&dispatched), prOwnParty);
  EXPECT_EQ(dispatched.Purchaser()->PartyRole(&dispatched), prCounterparty);
  TActualRecipient* receiver = dispatched.Purchaser()->ActualRecipients()->ReceiverOrNew();
  // The receiver exists already but is not in use, so it has no role until the flag is set.
  EXPECT_EQ(receiver->Customer()->PartyRole(&dispatched), prNone);
  receiver->Use.SetValue(true);
  EXPECT_EQ(receiver->Customer()->PartyRole(&dispatched), prCounterparty);

  TGoodsReceivedNote received;
  EXPECT_EQ(received.Seller()->PartyRole(&received), prOwnParty);
  EXPECT_EQ(received.Supplier()->PartyRole(&received), prCounterparty);
  // Roles hold within one note only: the seller of another note is a different object and gets
  // none.
  EXPECT_EQ(dispatched.Seller()->PartyRole(&received), prNone);
}

// (The received note's data part has no property and goes by a text request, which only the real
// server answers: its store is tested with the acceptance.)
TEST_F(GoodsNotesTest, DispatchedNoteGoesThroughTheStoreAsATree) {
  TGoodsDispatchedNote dispatched;
  dispatched.Data()->SerialNo.SetValue("WZK 1/2026");
  // A correction kind is stored on purpose: after loading it must still be 19 and not the 18 that
  // a new note starts with.
  dispatched.Data()->DocumentType.SetValue(ToNumber(dkGoodsDispatchedNoteCorrection));
  dispatched.InventoryData()->CorrectedSerialNo.SetValue("WZ 1/2026");
  dispatched.NoteData()->CalcMode.SetValue(ToNumber(icmFromNet));
  for (double q : {-2.0, -1.0}) AddLine(*dispatched.Records(), "Pióro", q)->SetInserted(true);
  const uint32_t dispatchedId = InsertObject(dispatched);

  auto& store = Dbstorage::DBStorage();
  // One insert of the note has stored its two lines and its inventory part with it.
  EXPECT_EQ(store.Count(otGoodsDispatchedNoteRecord), 2u);
  EXPECT_EQ(store.Count(otInventoryDocumentData), 1u);

  TGoodsDispatchedNote loaded;
  // The new note gets nothing but the id, so whatever is checked below came from the store.
  loaded.SetId(dispatchedId);
  LoadObject(loaded);
  EXPECT_EQ(DocumentKindOf(loaded.Data()->DocumentType.Value()), dkGoodsDispatchedNoteCorrection);
  EXPECT_EQ(loaded.InventoryData()->CorrectedSerialNo.Value(), "WZ 1/2026");
  EXPECT_EQ(loaded.NoteData()->CalcMode.Value(), ToNumber(icmFromNet));
  // Both the signs and the order of the lines must survive the round trip.
  EXPECT_EQ(Quantities(*loaded.Records()), (std::vector<double>{-2, -1}));
  EXPECT_EQ(loaded.Records()->RecordAt(1)->Product()->Name.Value(), "Pióro");

  DeleteObject(loaded);
  // Deleting the note must take its lines along, so none stay behind without an owner.
  EXPECT_EQ(store.Count(otGoodsDispatchedNoteRecord), 0u);
  EXPECT_EQ(store.Count(otGoodsDispatchedNote), 0u);
}

TEST_F(GoodsNotesTest, FactoryMakesTheInventoryBaseUnderTheDocumentType) {
  std::unique_ptr<TBasicDataObject> base = DataObjectFactory().CreateObject(otInventoryDocument, false);
  auto* document = dynamic_cast<TInventoryDocument*>(base.get());
  ASSERT_NE(document, nullptr);
  // The cast above would also accept a goods note, so the exact class is compared as well.
  EXPECT_EQ(typeid(*document), typeid(TInventoryDocument));
  // The base never sets a type of its own, so it reports the document type although it was
  // requested as an inventory document.
  EXPECT_EQ(document->ObjectType(), otBasicDocument);
  EXPECT_NE(document->InventoryData(), nullptr);
  EXPECT_EQ(DataObjectFactory().CreateObject(otInventoryDocument, true)->ChildCount(), 0u);
}

} // namespace
} // namespace Qmdataspace
