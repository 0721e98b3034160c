// The PDF file name of a document and the SMTP account taken from the settings.
#include "features/documents/rules/document_sending.h"

#include "core/base/application.h"
#include "core/base/document_mail.h"
#include "core/base/settings.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/sale_document.h"

#include <gtest/gtest.h>

using namespace Qmdataspace;
using namespace tvx::factory;

namespace {

// A VAT invoice.
class TTestSale : public TSaleDocument {
public:
  // The object type and the document kind are set together to describe one VAT invoice. The
  // slashes in the number give the file name test characters that have to be replaced.
  TTestSale() {
    FObjectType = otRegularInvoice;
    Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
    Data()->SerialNo.SetValue("A/1/2024");
  }
};

class DocumentSending : public ::testing::Test {
protected:
  // Settings are recreated both before and after each test, so an account set by one test does not
  // reach the next.
  void SetUp() override {
    RegisterQmDataObjectFactory();
    RecreateSettings();
  }
  void TearDown() override { RecreateSettings(); }
};

TEST_F(DocumentSending, FileNameJoinsNumberAndBuyersNipSafely) {
  TTestSale sale;
  // The space and hyphens of the tax id are dropped, not replaced, while each slash of the number
  // becomes an underscore.
  sale.Purchaser()->Nip.SetValue("PL 123-456-78-90");
  EXPECT_EQ(DocumentFileName(sale), "A_1_2024_PL1234567890");
  sale.Purchaser()->Nip.SetValue("");
  // With no tax id the separator is left out too. The colon and the seven characters after the 1
  // each become one underscore, so the length stays ten.
  sale.Data()->SerialNo.SetValue("F:1*?\"<>|\\");
  EXPECT_EQ(DocumentFileName(sale), "F_1_______");
  // Not saved yet: no number, and no name made of the buyer's tax id alone.
  sale.Purchaser()->Nip.SetValue("725-18-01-126");
  sale.Data()->SerialNo.SetValue("");
  EXPECT_EQ(DocumentFileName(sale), "");
}

TEST_F(DocumentSending, EmailerTakesTheAccountAndMapsThePriority) {
  TMySettings& s = Settings();
  s.SetEmailLogin("jan");
  s.SetEmailHost("smtp.example.pl");
  s.SetEmailFrom("biuro@example.pl");
  s.SetEmailPort(465);
  s.SetEmailUseSSL(true);
  s.SetEmailReturnReceipt(true);
  // Settings 1 to 3 map to 0 to 2. For 0 and 4 the message keeps its preset 5, a value the mapping
  // cannot produce, so an untouched priority is told apart from a mapped one.
  const std::pair<int32_t, int32_t> priorities[] = {{1, 0}, {2, 1}, {3, 2}, {0, 5}, {4, 5}};
  for (auto [setting, expected] : priorities) {
    s.SetEmailPriority(setting);
    tvx::TEmailMessage message;
    message.Priority = 5;
    FillEmailerFromSettings(message);
    EXPECT_EQ(message.Priority, expected) << setting;
    EXPECT_EQ(message.Login, "jan");
    EXPECT_EQ(message.Host, "smtp.example.pl");
    EXPECT_EQ(message.Sender, "biuro@example.pl");
    EXPECT_EQ(message.Port, 465);
    EXPECT_EQ(message.Security, 1);
    EXPECT_TRUE(message.ReadReceipt);
    EXPECT_EQ(message.MailAgent, MyApp().Title());
    EXPECT_FALSE(message.MailAgent.empty());
  }
}

} // namespace
