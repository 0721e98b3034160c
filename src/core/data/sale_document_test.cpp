// Tests of the sale document: the seller and purchaser checks of the missing-parts mask for a VAT
// invoice and an RR invoice, and the sides of its parties.
#include "core/data/sale_document.h"

#include "core/data/document_kinds.h"
#include "core/data/testing/data_test_services.h"

#include <gtest/gtest.h>

namespace Qmdataspace {
namespace {

// Starts each test from a document with a serial number and two named, addressed parties, then
// changes the kind and single party fields to see which bits of the missing-parts mask appear. The
// class stays TSaleDocument throughout, so the RR behaviour comes from the kind in the header
// alone. The last test uses a shell instead, which has no sale part.
class SaleDocumentTest : public ::testing::Test {
protected:
  void SetUp() override {
    // These fields are all a VAT invoice needs for an empty mask, so a bit that appears later
    // comes from what the test changed.
    document_.Data()->SerialNo.SetValue("1/2024");
    for (TCustomer* party : {document_.Seller(), document_.Purchaser()}) {
      party->Name.SetValue("Name");
      party->Address.SetValue("Address");
    }
  }
  void SetKind(TDocumentKind kind) { document_.Data()->DocumentType.SetValue(ToNumber(kind)); }

  TSaleDocument document_;
};

TEST_F(SaleDocumentTest, SellerOfAnRRInvoiceNeedsItsIdentity) {
  TCustomer& seller = *document_.Seller();
  SetKind(dkVatInvoice);
  EXPECT_EQ(document_.MissingParts(), 0u);
  SetKind(dkRRInvoice);
  seller.Category.SetValue(ccNaturalPerson);
  EXPECT_EQ(document_.MissingParts(), uint32_t{mpSeller}) << "neither a tax id nor a PESEL";
  seller.Pesel.SetValue("44051401359");
  EXPECT_EQ(document_.MissingParts(), uint32_t{mpSeller}) << "a person without an identity document";
  seller.IdNo.SetValue("ABC123456");
  seller.IdIssuer.SetValue("Mayor");
  EXPECT_EQ(document_.MissingParts(), 0u);
  // The identity number is removed again but the PESEL stays, so the change of category alone
  // explains the empty mask.
  seller.IdNo.SetValue("");
  seller.Category.SetValue(ccOtherParty);
  EXPECT_EQ(document_.MissingParts(), 0u);
}

TEST_F(SaleDocumentTest, UndeterminedBuyerPassesExceptOnAnRRInvoice) {
  document_.Purchaser()->Name.SetValue("");
  document_.Data()->UndefinedRecipient.SetValue(true);
  SetKind(dkVatInvoice);
  EXPECT_EQ(document_.MissingParts(), 0u);
  // The tax id, and the category set below, complete the seller under the RR rules, leaving the
  // purchaser's bit as the only one expected.
  document_.Seller()->Nip.SetValue("5260250274");
  SetKind(dkRRInvoice);
  document_.Seller()->Category.SetValue(ccOtherParty);
  EXPECT_EQ(document_.MissingParts(), uint32_t{mpPurchaser});
}

TEST_F(SaleDocumentTest, OwnPartyIsTheBuyerOnAnRRInvoice) {
  SetKind(dkVatInvoice);
  EXPECT_EQ(document_.Seller()->PartyRole(&document_), prOwnParty);
  EXPECT_EQ(document_.Purchaser()->PartyRole(&document_), prCounterparty);
  SetKind(dkRRInvoice);
  EXPECT_EQ(document_.Seller()->PartyRole(&document_), prCounterparty);
  EXPECT_EQ(document_.Purchaser()->PartyRole(&document_), prOwnParty);
}

TEST(SaleDocument, ShellHasNoSalePart) {
  TSaleDocument shell(nullptr, 0, /*shell=*/true);
  // No sale part means no payment terms, and the due date falls back to the null date from there.
  EXPECT_EQ(shell.SaleData(), nullptr);
  EXPECT_EQ(shell.PaymentTerms(), nullptr);
  EXPECT_EQ(shell.DueDate(), EmptyDateTime);
}

} // namespace
} // namespace Qmdataspace
