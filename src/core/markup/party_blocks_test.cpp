// Golden party blocks of a VAT invoice's seller and buyer, an RR invoice's buyer with its identity
// lines, and a correcting note without the account line.
#include "core/markup/party_blocks.h"

#include "core/data/customer.h"
#include "core/data/document_kinds.h"
#include "core/data/sale_document.h"
#include "core/translation/testing/language_fixture.h"

#include <gtest/gtest.h>

using namespace Qmdataspace;

namespace {

const std::string kPrintLanguage =
    "[HEAD]\r\nName=Polish\r\nSymbol=PL\r\n\r\n"
    "[COMMONS]\r\nDrawerName=Sprzedawca: %s\r\nDrawerAddress=Adres: %s\r\nDrawerVatID=NIP: %s\r\n"
    "RecipientName=Nabywca: %s\r\nRecipientAddress=Adres: %s\r\nRecipientVatID=NIP: %s\r\n"
    "RecipientPESEL=PESEL: %s\r\nDrawerPhoneFax=Tel.: %s, faks: %s\r\nDrawerPhone=Tel.: %s\r\n"
    "DrawerFax=Faks: %s\r\nDrawerEmail=E-mail: %s\r\nDrawerWebsite=WWW: %s\r\nDrawerAccount=Konto: %s\r\n\r\n"
    "[VATRR]\r\nRecipientPESEL=PESEL dostawcy: %s\r\nRecipientID=Dowód osobisty: %s\r\n"
    "RecipientIDIssuedBy=wydany przez: %s\r\nRecipientIDDate=dnia %s\r\n\r\n"
    "[NUMBERS]\r\nDateFormat=dd.mm.yyyy\r\n\r\n";

void FillParty(TCustomer& party, const std::string& name) {
  party.Name.SetValue(name);
  party.Address.SetValue("ul. Polna 1, 00-001 Warszawa");
  party.Nip.SetValue("123-456-78-90");
  party.Phone.SetValue("22 111 22 33");
  party.Email.SetValue("biuro@example.pl");
  party.Account.SetValue("12 3456");
}

class PartyBlocks : public ::testing::Test {
protected:
  tvx::translation::testing::TActiveLanguage Language{kPrintLanguage};
  TSaleDocument Document;
};

TEST_F(PartyBlocks, VatInvoiceSellerAndBuyer) {
  Document.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  FillParty(*Document.Seller(), "Firma A");
  Document.Seller()->Fax.SetValue("22 111 22 34");
  Document.Seller()->Website.SetValue("example.pl");
  FillParty(*Document.Purchaser(), "Firma B");
  Document.Purchaser()->Nip.SetValue("");
  EXPECT_EQ(AddPartyDetailsBlock(*Document.Seller(), Document),
            "Sprzedawca: Firma A\r\nAdres: ul. Polna 1, 00-001 Warszawa\r\nNIP: 123-456-78-90\r\n"
            "Tel.: 22 111 22 33, faks: 22 111 22 34\r\nE-mail: biuro@example.pl\r\nWWW: example.pl\r\n"
            "Konto: 12 3456");
  EXPECT_EQ(AddPartyDetailsBlock(*Document.Purchaser(), Document),
            "Nabywca: Firma B\r\nAdres: ul. Polna 1, 00-001 Warszawa\r\nTel.: 22 111 22 33\r\n"
            "E-mail: biuro@example.pl\r\nKonto: 12 3456");
  EXPECT_EQ(AddPartyNameBlock(*Document.Seller(), Document),
            "Sprzedawca: Firma A\r\nAdres: ul. Polna 1, 00-001 Warszawa\r\nNIP: 123-456-78-90");
  TCustomer stranger;
  EXPECT_EQ(AddPartyNameBlock(stranger, Document), "");
  EXPECT_EQ(AddPartyDetailsBlock(stranger, Document), "");
}

// The farmer's PESEL prints once, in the name lines, and in the identity lines for a language
// whose "Commons" has no PESEL line.
TEST_F(PartyBlocks, RRInvoiceFarmerPrintsIdentityAndItsPeselOnce) {
  Document.Data()->DocumentType.SetValue(ToNumber(dkRRInvoice));
  TCustomer& farmer = *Document.Seller(); // the counterparty of an RR invoice
  FillParty(farmer, "Jan Rolnik");
  farmer.Nip.SetValue("");
  farmer.Pesel.SetValue("80010112345");
  farmer.Category.SetValue(ccNaturalPerson);
  farmer.IdNo.SetValue("ABC123456");
  farmer.IdIssuer.SetValue("Prezydent m.st. Warszawy");
  farmer.IdDate.SetValue(EncodeDate(2020, 5, 4));
  EXPECT_EQ(AddPartyDetailsBlock(farmer, Document),
            "Nabywca: Jan Rolnik\r\nAdres: ul. Polna 1, 00-001 Warszawa\r\nPESEL: 80010112345\r\n"
            "Dowód osobisty: ABC123456\r\nwydany przez: Prezydent m.st. Warszawy dnia 04.05.2020\r\nKonto: 12 3456");

  std::string withoutCommonsPesel = kPrintLanguage;
  withoutCommonsPesel.erase(withoutCommonsPesel.find("RecipientPESEL=PESEL: %s\r\n"), 26);
  const tvx::translation::testing::TActiveLanguage other{withoutCommonsPesel};
  EXPECT_EQ(AddPartyDetailsBlock(farmer, Document),
            "Nabywca: Jan Rolnik\r\nAdres: ul. Polna 1, 00-001 Warszawa\r\nPESEL dostawcy: 80010112345\r\n"
            "Dowód osobisty: ABC123456\r\nwydany przez: Prezydent m.st. Warszawy dnia 04.05.2020\r\nKonto: 12 3456");
}

TEST_F(PartyBlocks, CorrectingNotePrintsNoAccount) {
  Document.Data()->DocumentType.SetValue(ToNumber(dkCrtNote));
  FillParty(*Document.Seller(), "Firma A");
  const std::string block = AddPartyDetailsBlock(*Document.Seller(), Document);
  EXPECT_EQ(block.find("Konto"), std::string::npos) << block;
  EXPECT_NE(block.find("Tel.: 22 111 22 33"), std::string::npos) << block;
}

} // namespace
