// The issuer frame's lines: the seller's tax id with its country code on the documents of a
// territoriality the settings tick, as the printout has it.
#include "features/documents/rules/issuer_rules.h"

#include "core/base/settings.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/regular_invoice.h"
#include "core/translation/testing/language_fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qmdataspace;

namespace {

TEST(IssuerLines, TheSellersTaxIdTakesItsCountryCodeOnTheTickedTerritorialities) {
  RegisterQmDataObjectFactory();
  RecreateSettings();
  const tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  TRegularInvoice invoice;
  TCustomer& seller = *invoice.Data()->Seller();
  seller.Name.SetValue("Pracownia Projektowa");
  seller.Nip.SetValue("526-025-09-95");
  Settings().SetSellerAddStateStr(2); // intra-community only
  invoice.InvoiceData()->Territoriality.SetValue(1);
  EXPECT_NE(tvx::docshared::IssuerLines(seller, invoice).find("NIP: PL5260250995"), std::string::npos)
      << tvx::docshared::IssuerLines(seller, invoice);
  invoice.InvoiceData()->Territoriality.SetValue(0);
  EXPECT_NE(tvx::docshared::IssuerLines(seller, invoice).find("NIP: 526-025-09-95"), std::string::npos)
      << tvx::docshared::IssuerLines(seller, invoice);
  RecreateSettings();
}

} // namespace
