// The rules of new documents without their windows: the rates of a new line, the template of a
// recurring definition, a reminder of an overdue document, the copies of goods notes and the
// seller of the settings.
#include "core/docrules/document_defaults.h"

#include "core/base/settings.h"
#include "core/data/cached_tables.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/goods_notes.h"
#include "core/data/invoice_cycle.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"
#include "core/data/reminder.h"
#include "core/objects/testing/fetching_server.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qmdataspace;
using namespace tvx::rules;

namespace {

// Builds documents, a cycle, a reminder or a party in memory, hands each to one rule of
// document_defaults.h and reads the filled fields back. Nothing is opened or saved; the rules work
// on the objects passed in and, for places of issue and seller data, on the shared Settings(). A
// test changes those settings before it calls the rule. SetUp and TearDown both rebuild the
// settings and the cached tables, so the tests can run in any order.
class DocumentDefaults : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterQmDataObjectFactory();
    Server = std::make_unique<tvx::objects::testing::TFetchingServer>();
    ResetCachedTables();
    RecreateSettings();
  }
  void TearDown() override {
    // The server goes first, then the tables and the settings are reset, so that nothing a test
    // has cached or set reaches the next one.
    Server.reset();
    ResetCachedTables();
    RecreateSettings();
  }
  std::unique_ptr<tvx::objects::testing::TFetchingServer> Server;
};

// The flags overlap on purpose, to fix the order of precedence. The first row sets all three and
// must give the exempted mark -1; the second drops the exemption and must give the reverse-charge
// mark -3 although territoriality is still 1. The third shows that the kind counts too: an
// exempted internal invoice keeps the plain 23.
TEST_F(DocumentDefaults, LineRatesFollowExemptionThenReverseChargeThenTerritoriality) {
  struct TCase {
    const char* Name;
    TDocumentKind Kind;
    bool Exempted, ReverseCharge;
    uint32_t Territoriality;
    double Rate;
  };
  const TCase cases[] = {
      {"exempted wins", dkVatInvoice, true, true, 1, -1.0},
      {"reverse charge", dkVatInvoice, false, true, 1, -3.0},
      {"exemption outside the VAT kinds", dkInternalInvoice, true, false, 0, 23.0},
      {"territoriality", dkVatInvoice, false, false, 2, 0.0},
      {"plain", dkVatInvoice, false, false, 0, 23.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRegularInvoice invoice;
    // The kind and the flags are set before the line is made, as InitInvoiceLine takes the rate
    // from the invoice it is given.
    invoice.Data()->DocumentType.SetValue(ToNumber(c.Kind));
    invoice.InvoiceData()->Exempted.SetValue(c.Exempted);
    invoice.InvoiceData()->ReverseCharge.SetValue(c.ReverseCharge);
    invoice.InvoiceData()->Territoriality.SetValue(c.Territoriality);
    auto* line = dynamic_cast<TStockManagingRecordBase*>(invoice.RecordsList()->AddNew());
    ASSERT_NE(line, nullptr);
    InitInvoiceLine(*line, nullptr, invoice);
    // Compared exactly: the expected rates are whole numbers, which a double holds without
    // rounding.
    EXPECT_EQ(line->Product()->TaxRate.Value(), c.Rate);
  }
}

TEST_F(DocumentDefaults, CycleTemplateOfTheKindGetsTheDefaultsAndOneLine) {
  // Set before the loop: the values are expected in the template that each call builds, not in one
  // that already exists.
  Settings().SetTerritoriality(1);
  Settings().SetContinuousSale(true);
  Settings().SetPlaceOfIssue("Kraków");
  struct TCase {
    TDocumentKind Kind;
    bool Made;
  };
  for (const TCase c :
       {TCase{dkVatInvoice, true}, TCase{dkReceipt, true}, TCase{dkMarginInvoice, true}, TCase{dkNone, false}}) {
    SCOPED_TRACE(c.Kind);
    TInvoiceCycle cycle;
    EXPECT_EQ(InitCycleTemplate(cycle, c.Kind, EncodeDate(2024, 3, 15)), c.Made);
    // For dkNone the refusal is the whole expectation, so the template is not looked at.
    if (!c.Made) continue;
    TBasicInvoice* document = cycle.TemplateDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->Data()->PlaceOfIssue.Value(), "Kraków");
    EXPECT_EQ(document->InvoiceData()->Territoriality.Value(), 1u);
    EXPECT_EQ(document->Lines()->Count(), 1u);
    // The continuous sale is checked just where the template is a TRegularInvoice; a kind with
    // another class passes by this check.
    if (auto* regular = dynamic_cast<TRegularInvoice*>(document)) {
      EXPECT_TRUE(regular->SaleData()->ContinuousSale.Value());
    }
  }
}

// The two values end up in different places: the serial number in the reminder's one record,
// currency 3 in the reminder's own data.
TEST_F(DocumentDefaults, ReminderOfAnOverdueDocumentTakesItsRecordAndCurrency) {
  TRegularInvoice overdue;
  overdue.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  overdue.Data()->SerialNo.SetValue("FV 7/2024");
  overdue.Data()->BaseCurrency.SetValue(3);
  TReminder reminder;
  reminder.Data()->DocumentType.SetValue(ToNumber(dkPaymentReminder));
  EXPECT_TRUE(InitReminder(reminder, nullptr, &overdue));
  // An assertion, not an expectation: without a record the next line would have nothing to read.
  ASSERT_EQ(reminder.Records()->Count(), 1u);
  EXPECT_EQ(dynamic_cast<TReminderRecord*>(reminder.Records()->ItemAt(0))->DocumentSeqNo.Value(), "FV 7/2024");
  EXPECT_EQ(reminder.Data()->BaseCurrency.Value(), 3u);
}

// The source has a value in each field the copy must lose, so a rule that copied one of them would
// be caught by its expectation below.
TEST_F(DocumentDefaults, GoodsNoteClonesAreNeitherNumberedAcceptedNorLinked) {
  TGoodsDispatchedNote source;
  source.Data()->SerialNo.SetValue("WZ 3/2024");
  source.Data()->DateOfIssue.SetValue(EncodeDate(2024, 1, 2));
  source.InventoryData()->Accepted.SetValue(true);
  source.InventoryData()->CorrectedSerialNo.SetValue("WZ 1/2024");
  source.InventoryData()->OrderId.SetValue(9);
  // The counterpart of the cleared fields: the calculation mode must survive, which proves that
  // the source was copied at all.
  source.NoteData()->CalcMode.SetValue(ToNumber(icmFromNet));
  TGoodsDispatchedNote copy;
  EXPECT_TRUE(PrepareGoodsDispatchedNoteClone(copy, source, EncodeDate(2024, 3, 15)));
  EXPECT_EQ(copy.Data()->SerialNo.Value(), "");
  // The day passed to the call, 15 March, replaces the source's 2 January.
  EXPECT_EQ(copy.Data()->DateOfIssue.Value(), EncodeDate(2024, 3, 15));
  EXPECT_FALSE(copy.InventoryData()->Accepted.Value());
  EXPECT_EQ(copy.InventoryData()->CorrectedSerialNo.Value(), "");
  EXPECT_EQ(copy.InventoryData()->OrderId.Value(), 0u);
  EXPECT_EQ(copy.NoteData()->CalcMode.Value(), ToNumber(icmFromNet));

  // Received notes have a preparing function of their own, so the number and the acceptance are
  // checked again for them.
  TGoodsReceivedNote received;
  received.Data()->SerialNo.SetValue("PZ 3/2024");
  received.InventoryData()->Accepted.SetValue(true);
  TGoodsReceivedNote receivedCopy;
  EXPECT_TRUE(PrepareGoodsReceivedNoteClone(receivedCopy, received, EncodeDate(2024, 3, 15)));
  EXPECT_EQ(receivedCopy.Data()->SerialNo.Value(), "");
  EXPECT_FALSE(receivedCopy.InventoryData()->Accepted.Value());
}

TEST_F(DocumentDefaults, SellerComesFromTheSettings) {
  Settings().SetSellerName("Firma");
  Settings().SetSellerNIP("123");
  Settings().SellerAccounts() = {"11 2222", "33 4444"};
  // The index counts from 0, so 1 selects the second account, "33 4444".
  Settings().SetSellerDefaultAccount(1);
  Settings().SetSellerIDDate(EncodeDate(2020, 5, 6));
  TCustomer party;
  FillSellerFromSettings(party);
  EXPECT_EQ(party.Name.Value(), "Firma");
  EXPECT_EQ(party.Nip.Value(), "123");
  EXPECT_EQ(party.Account.Value(), "33 4444");
  EXPECT_EQ(party.IdDate.Value(), EncodeDate(2020, 5, 6));
}

} // namespace
