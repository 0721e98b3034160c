// Tests of the correction documents: the missing parts of a correction and a correcting note, the
// note's kind, parties and due date, and a correction's header filled from a regular invoice.
#include "core/data/crt_document.h"

#include "core/data/document_kinds.h"
#include "core/data/regular_invoice.h"
#include "core/data/testing/data_test_services.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

// The fixture installs the data services before each test body, so the documents that the tests
// build as locals are created with the services in place.
class CrtDocumentTest : public ::testing::Test {
protected:
  void SetUp() override { tvx::data::testing::InstallDataTestServices(); }
};

// Writes the three fields that the missing-parts checks read; an empty string leaves a field blank
// on purpose.
void Fill(TCustomer& party, const char* name, const char* address, const char* nip) {
  party.Name.SetValue(name);
  party.Address.SetValue(address);
  party.Nip.SetValue(nip);
}

TEST_F(CrtDocumentTest, NewCorrectingNoteMissesEveryPart) {
  TCrtNote note;
  // Comparing the whole mask, not single bits, also proves that no further part is reported. The
  // corrected parties and the note's own parties appear as separate bits.
  EXPECT_EQ(note.MissingParts(), uint32_t{mpSerialNo | mpSeller | mpPurchaser | mpIssuer | mpRecipient |
                                          mpCorrectedNumber | mpCorrectedContent | mpIncorrectContent});
}

TEST_F(CrtDocumentTest, FilledNoteIsComplete) {
  TCrtNote note;
  note.Data()->SerialNo.SetValue("N/1");
  note.CorrectionData()->SerialNo.SetValue("F/1");
  // The corrected parties get no tax id here: outside a simplified correction their name and
  // address decide.
  Fill(*note.CorrectedSeller(), "A", "Street 1", "");
  Fill(*note.CorrectedPurchaser(), "B", "Street 2", "");
  Fill(*note.Seller(), "A", "Street 1", "");
  Fill(*note.Purchaser(), "B", "Street 2", "123");
  note.IncorrectContent()->SetValue("wrong");
  note.CorrectedContent()->SetValue("right");
  EXPECT_EQ(note.MissingParts(), 0u);
  // A single space counts as blank, and the result must be the addressee's bit alone.
  note.Purchaser()->Nip.SetValue(" ");
  EXPECT_EQ(note.MissingParts(), uint32_t{mpRecipient}) << "the addressee needs a tax id, the issuer none";
}

TEST_F(CrtDocumentTest, SimplifiedCorrectionPurchaser) {
  struct TCase {
    const char* Name;
    const char* Address;
    const char* Nip;
    bool Missing;
  } const cases[] = {{"", "", "123", false}, {"", "Street", "", true}, {"B", "", "", true}, {"B", "Street", "", false}};
  // The rows show that a tax id stands in for both name and address, but that a name or an address
  // alone is not enough. Each row gets a new note, so no value carries over.
  for (const TCase& c : cases) {
    TCrtNote note;
    note.InvoiceData()->Simplified.SetValue(true);
    Fill(*note.CorrectedPurchaser(), c.Name, c.Address, c.Nip);
    // The note lacks its other parts too, so the purchaser's bit is picked out of the mask before
    // comparing.
    EXPECT_EQ((note.MissingParts() & mpPurchaser) != 0, c.Missing) << c.Name << "/" << c.Address << "/" << c.Nip;
  }
}

TEST_F(CrtDocumentTest, NoteKeepsItsKindAndHasNoPaymentParties) {
  TCrtNote note;
  EXPECT_EQ(note.Data()->DocumentType.Value(), ToNumber(dkCrtNote));
  // The write is expected to have no effect, not to fail: the kind read back is still the note's.
  note.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  EXPECT_EQ(note.Data()->DocumentType.Value(), ToNumber(dkCrtNote));
  EXPECT_EQ(note.PurchaserParty(), nullptr);
  EXPECT_EQ(note.SupplierParty(), nullptr);
  EXPECT_EQ(note.DueDate(), EmptyDate);
  EXPECT_EQ(note.Seller()->PartyRole(&note), prOwnParty);
  EXPECT_EQ(note.Purchaser()->PartyRole(&note), prCounterparty);
  // The corrected seller is a separate object from the note's Seller, so it holds no role on the
  // note even if the texts agree.
  EXPECT_EQ(note.CorrectedSeller()->PartyRole(&note), prNone);
}

TEST_F(CrtDocumentTest, FillCorrectionHeaderFromRegularInvoice) {
  TRegularInvoice invoice;
  invoice.Data()->SerialNo.SetValue("FV/7/2026");
  // The issue and sale dates lie a day apart, so a copy that mixed up the two would be noticed.
  invoice.Data()->DateOfIssue.SetValue(EncodeDate(2026, 3, 2));
  invoice.SaleData()->DateOfSale.SetValue(EncodeDate(2026, 3, 1));
  invoice.SaleData()->ContinuousSale.SetValue(true);
  invoice.InvoiceData()->Exempted.SetValue(true);
  invoice.InvoiceData()->ReverseCharge.SetValue(true);
  invoice.InvoiceData()->OrderId.SetValue(77);
  invoice.InvoiceData()->OrderMode.SetValue(2);
  Fill(*invoice.Seller(), "Seller", "S street", "111");
  Fill(*invoice.Purchaser(), "Buyer", "B street", "222");

  // Both directions use the same invoice, so the corrected parties must come out alike and the
  // note's own Purchaser is what differs.
  for (const bool fromPurchaser : {true, false}) {
    TCrtNote note;
    // These starting values differ from the expected ones. ReverseCharge must end false though
    // both documents had it true, and OrderMode must end 0 though the note had 1 and the invoice
    // 2.
    note.InvoiceData()->ReverseCharge.SetValue(true);
    note.InvoiceData()->OrderMode.SetValue(1);
    invoice.FillCorrectionHeader(note, fromPurchaser);
    const TCrtDocumentData& corrected = *note.CorrectionData();
    EXPECT_EQ(corrected.SerialNo.Value(), "FV/7/2026");
    EXPECT_EQ(corrected.DateOfIssue.Value(), EncodeDate(2026, 3, 2));
    EXPECT_EQ(corrected.DateOfSale.Value(), EncodeDate(2026, 3, 1));
    EXPECT_TRUE(corrected.ContinuousSale.Value());
    EXPECT_EQ(note.CorrectedSeller()->Name.Value(), "Seller");
    EXPECT_EQ(note.CorrectedPurchaser()->Nip.Value(), "222");
    EXPECT_TRUE(note.InvoiceData()->Exempted.Value());
    EXPECT_FALSE(note.InvoiceData()->ReverseCharge.Value());
    EXPECT_EQ(note.InvoiceData()->OrderId.Value(), 77u);
    EXPECT_EQ(note.InvoiceData()->OrderMode.Value(), 0u);
    // With true the addressee is Buyer, with false it is Seller.
    EXPECT_EQ(note.Purchaser()->Name.Value(), fromPurchaser ? "Buyer" : "Seller");
  }
}

} // namespace
} // namespace Qmdataspace
