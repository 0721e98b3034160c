// Tests of the fiscal receipt on a fake device handler: tax letters and rates, payments, the
// linked invoice's number, printing once, the device's date and number, a failed close; the
// fills between a receipt and an invoice; the receipt's own lines and defaults.
#include "core/data/fiscal_receipt.h"

#include "core/base/fiscal_registry.h"
#include "core/base/text_lookup.h"
#include "core/data/customer.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/payment_terms.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/testing/data_test_services.h"
#include "core/data/testing/test_amounts.h"
#include "core/objects/object_server.h"
#include "core/storage/db_storage.h"
#include "core/translation/testing/language_fixture.h"
#include "core/translation/translation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Qmdataspace {
namespace {

using tvx::data::testing::Zl;

// A device that records what it is sent and fails where it is told to.
class TFakeFiscalHandler : public TFiscalDeviceHandler {
public:
  // This constructor turns on the setting that lets PrintOnFiscalDevice send the linked invoice's
  // number; one test switches it off again through SetPrintSystemNumber.
  TFakeFiscalHandler() : TFiscalDeviceHandler(nullptr, "Fake", "FAKE") { FPrintSystemNumber = true; }
  void ReadFromIni(const TDBSafeMemIniFile&) override {}
  void WriteToIni(TDBSafeMemIniFile&) override {}

  int GetTaxRateCount() override { return static_cast<int>(Rates.size()); }
  // An index outside the list throws from at(), so a rate read past GetTaxRateCount fails the test
  // instead of returning a stray value.
  double GetTaxRates(int index) override { return Rates.at(static_cast<std::size_t>(index)); }
  // Each reading is counted, so a test can prove that the date and the time of a receipt were not
  // taken from two separate readings.
  TDateTime GetCurrentClock() override {
    ++ClockReads;
    return Clock;
  }
  bool SetSystemNumber(const std::string& number) override {
    SystemNumber = number;
    return true;
  }
  bool OpenReceipt() override {
    ++Calls;
    return !OpenFails;
  }
  bool AddReceiptItem(const TFiscalReceiptItemData& item) override {
    ++Calls;
    Items.push_back(item);
    return true;
  }
  bool AddPaymentItem(const TFiscalReceiptPaymentItemData& payment) override {
    ++Calls;
    Payments.push_back(payment);
    return true;
  }
  // The date and number are recorded before the result is returned, even when CloseFails is set.
  // That lets a test play a device that numbers the receipt and then reports a failure.
  bool CloseReceipt() override {
    ++Calls;
    FLastReceiptDateTime = NextDateTime;
    FLastReceiptNumber = NextNumber;
    return !CloseFails;
  }
  bool AbortReceipt() override {
    ++Aborts;
    return true;
  }
  std::string GetLastErrorMessage() override { return "device says no"; }

  // The position decides the tax letter: here 23 is A, 8 is B, 5 is C and 0 is D. Tests that
  // replace the list therefore also move the letters.
  std::vector<double> Rates{23, 8, 5, 0};
  TDateTime Clock = EncodeDate(2026, 3, 31) + EncodeTime(23, 59, 58);
  // This is initialised from Clock, so it has to stay declared after it. Changing Clock later in a
  // test does not move it.
  TDateTime NextDateTime = Clock;
  // A test sets 0 here to play a device that gives no receipt number.
  int32_t NextNumber = 17;
  bool OpenFails = false;
  bool CloseFails = false;
  // Calls counts the open, item, payment and close steps. Aborts and clock readings are counted
  // apart, and the rate queries and the system number are not counted at all.
  int Calls = 0, Aborts = 0, ClockReads = 0;
  std::vector<TFiscalReceiptItemData> Items;
  std::vector<TFiscalReceiptPaymentItemData> Payments;
  std::string SystemNumber;
};

// A fiscal product line of a receipt or an invoice list.
template <class List>
TRegInvoiceRecordBase* AddLine(List& list, int64_t grossCents, double rate, double quantity = 1.0) {
  // The list hands out a new record which it keeps; the helper fills it in place and returns it so
  // that a test can mark it deleted or change its product. The price is in grosz, so 1000 is
  // 10.00.
  auto* record = dynamic_cast<TRegInvoiceRecordBase*>(list.AddNew());
  EXPECT_NE(record, nullptr);
  TProduct& product = *record->Product();
  product.Name.SetValue("Coffee beans");
  product.FiscalName.SetValue("COFFEE");
  product.Fiscal.SetValue(true);
  product.UnitType.SetValue("kg");
  product.TaxRate.SetValue(rate);
  product.CalcBy.SetValue(pcbGross);
  product.GrossPrice.SetValue(Zl(grossCents));
  // The recalculation works from the rate, the calculation side and the gross price, so it has to
  // follow all three assignments.
  product.RecalcPrices();
  record->QuantityPart()->Value.SetValue(quantity);
  return record;
}

// Gives each test a new receipt, a new fake device and an empty store. Tests that print more than
// once build further receipts and devices of their own, because a receipt prints once and the
// device keeps its counters.
class FiscalReceiptTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
    // The device's errors are texts of the English GUI language.
    ASSERT_TRUE(GTL_ActivateShell(GTL_CreateNewShell()));
    // A fatal failure in SetUp keeps the test body from running, so no test compares error texts
    // that were not loaded.
    ASSERT_TRUE(GTL_LoadMultiPartShellRes({10103, 10003}));
  }
  void TearDown() override { tvx::data::testing::ResetStore(); }
  bool Print() { return receipt_.PrintOnFiscalDevice(device_, error_); }

  TFiscalReceipt receipt_;
  TFakeFiscalHandler device_;
  // The text starts non-empty so that a test can see a successful print clear it.
  std::string error_ = "untouched";
};

TEST_F(FiscalReceiptTest, NewReceiptIsKind22ByGrossInTheHomeCurrency) {
  EXPECT_EQ(receipt_.ObjectType(), otFiscalReceipt);
  EXPECT_EQ(DocumentKindOf(receipt_.Data()->DocumentType.Value()), dkFiscalReceipt);
  // The kind of a receipt is fixed: writing another kind is accepted without an error but reads
  // back as the fiscal receipt.
  receipt_.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  EXPECT_EQ(DocumentKindOf(receipt_.Data()->DocumentType.Value()), dkFiscalReceipt);
  EXPECT_EQ(receipt_.InvoiceData()->CalcMode.Value(), ToNumber(icmFromGross));
  EXPECT_EQ(receipt_.Data()->BaseCurrency.Value(), 1u);
  EXPECT_EQ(receipt_.Data()->DateOfIssue.Value(), Today());
  // Both accessors give the same list object, so a line added through one is seen through the
  // other.
  EXPECT_EQ(receipt_.Lines(), receipt_.Records());
  receipt_.Data()->DateOfIssue.SetValue(EncodeDate(2026, 1, 2));
  receipt_.ReceiptData()->Time.SetValue(EncodeTime(10, 30, 0));
  // The date is a whole number of days and the time a fraction of one, so they are simply added:
  // 10:30 is 0.4375 of a day.
  EXPECT_DOUBLE_EQ(receipt_.DateTime(), EncodeDate(2026, 1, 2) + EncodeTime(10, 30, 0));
}

TEST_F(FiscalReceiptTest, LinesDiscountAndFiscalNames) {
  TRegInvoiceRecordBase* line = AddLine(*receipt_.Records(), 1000, 23, 2);
  // The three discounts differ so that the amount shows which one was applied: 50 % on the
  // product, 10 % on the receipt and 25 % on the customer.
  line->Product()->Discount.SetValue(0.5);
  receipt_.InvoiceData()->Discount.SetValue(0.1);
  receipt_.Purchaser()->Discount.SetValue(0.25);
  // The line is 2 x 10.00 = 20.00. Type 0 takes nothing off, types 1 and 2 take the receipt's 10 %
  // and leave 18.00, and type 3 takes the product's 50 % and leaves 10.00. The customer's 25 %
  // would give 15.00, which no type yields.
  struct Case {
    uint32_t Type;
    int64_t Amount;
  } const cases[] = {{0, 2000}, {1, 1800}, {2, 1800}, {3, 1000}}; // type 1 never the customer's
  for (const Case& c : cases) {
    receipt_.InvoiceData()->DiscountType.SetValue(c.Type);
    EXPECT_EQ(line->GrossAmount(), Zl(c.Amount)) << c.Type;
  }
  line->Product()->Name.SetValue("");
  EXPECT_EQ(receipt_.MissingParts() & mpLines, 0u); // a receipt line is always complete
  std::vector<std::string> names;
  // The product's name was blanked above, so COFFEE can only come from its fiscal name.
  receipt_.ProductNames(names, false);
  EXPECT_EQ(names, std::vector<std::string>{"COFFEE"});
}

// Lines of 10^13 and 10^14 keep every grosz in the line, the VAT of its rate and the totals, and
// the store gives them back so: a double between would keep 15 or 16 of their digits, and the
// product of the rate and the gross would not fit an amount.
TEST_F(FiscalReceiptTest, LargeAmountsAreExactInTheLinesTotalsAndStore) {
  // The tax is the gross x 23 / 123 rounded to a grosz, and the net is the rest. In the first case
  // the tax comes to 186'991'869'918'699.37 grosz and is rounded down; in the second it comes to
  // 2'308'541'583'157'681.95 and is rounded up. Net and tax add up to the gross exactly in both.
  struct Case {
    int64_t GrossCents, NetCents, TaxCents;
  } const cases[] = {
      {1'000'000'000'000'001, 813'008'130'081'302, 186'991'869'918'699},
      {12'345'678'901'234'560, 10'037'137'318'076'878, 2'308'541'583'157'682},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.GrossCents);
    TFiscalReceipt receipt;
    AddLine(*receipt.Records(), c.GrossCents, 23);
    EXPECT_EQ(receipt.Records()->RecordAt(0)->GrossAmount(), Zl(c.GrossCents));
    EXPECT_EQ(receipt.GrossValue(), Zl(c.GrossCents));
    EXPECT_EQ(receipt.TaxAmountForRate(23), Zl(c.TaxCents));
    EXPECT_EQ(receipt.NetValue(), Zl(c.NetCents));
    Dbstorage::DBStorage().InsertTree(receipt);
    // The store is reloaded between the insert and the fetch, so the amounts compared below are
    // those that were written out and not objects still held in memory.
    tvx::data::testing::ReloadStoreFromStream();
    TFiscalReceipt fetched;
    fetched.SetId(receipt.Id());
    Dbstorage::DBStorage().Fetch(fetched);
    // The count is asserted fatally because the next check reads the record at index 0.
    ASSERT_EQ(fetched.Records()->Count(), 1u);
    EXPECT_EQ(fetched.Records()->RecordAt(0)->Product()->GrossPrice.Value(), Zl(c.GrossCents));
    EXPECT_EQ(fetched.GrossValue(), Zl(c.GrossCents));
    EXPECT_EQ(fetched.TaxAmount(), Zl(c.TaxCents));
  }
}

TEST_F(FiscalReceiptTest, ChecksOfValuesAndRatesAreExact) {
  // A receipt without lines passes both checks, as there is no line to fail them.
  EXPECT_TRUE(receipt_.CheckNonZeroValues());
  EXPECT_TRUE(receipt_.CheckTaxRates(device_));
  AddLine(*receipt_.Records(), 1000, 23);
  // The comparison has no tolerance: a device rate of 22.99 does not serve a line at 23. Further
  // down, 23 in second place does, so the position does not matter for this check.
  device_.Rates = {22.99};
  EXPECT_FALSE(receipt_.CheckTaxRates(device_));
  device_.Rates = {8, 23.0};
  EXPECT_TRUE(receipt_.CheckTaxRates(device_));
  EXPECT_TRUE(receipt_.CheckNonZeroValues());
  // One line of zero value fails the whole receipt, although the other line is worth 10.00.
  AddLine(*receipt_.Records(), 0, 23);
  EXPECT_FALSE(receipt_.CheckNonZeroValues());
}

TEST_F(FiscalReceiptTest, PrintsItemsWithTheDevicesTaxLetters) {
  // Rate 7 stands at index 4, the fifth place, and therefore prints as E.
  device_.Rates = {23, 8, 5, 0, 7, -1, 3, 4};
  AddLine(*receipt_.Records(), 1070, 7, 2);
  // A line marked deleted stays in the list but is not sent, which is why the device ends up with
  // one item.
  AddLine(*receipt_.Records(), 100, 23)->SetDeleted(true);
  ASSERT_TRUE(Print()) << error_;
  EXPECT_EQ(error_, "");
  ASSERT_EQ(device_.Items.size(), 1u);
  const TFiscalReceiptItemData& item = device_.Items[0];
  EXPECT_EQ(item.TaxRate, "E");
  EXPECT_EQ(item.Name, "COFFEE");
  EXPECT_EQ(item.UnitType, "kg");
  // Price is that of one unit and Amount that of the whole line: 2 x 10.70 = 21.40.
  EXPECT_EQ(item.Price, Zl(1070));
  EXPECT_EQ(item.Amount, Zl(2140));
  EXPECT_EQ(item.Quantity, 2.0);
  EXPECT_EQ(item.DiscountType, TFiscalDeviceDiscountType::fddNone);
  EXPECT_TRUE(receipt_.ReceiptData()->Printed.Value());
}

// The eighth device rate has no letter: the receipt is cancelled and the error names the line.
TEST_F(FiscalReceiptTest, RateWithoutLetterAbortsAndNamesTheLine) {
  device_.Rates = {23, 8, 5, 0, 7, -1, 3, 4};
  AddLine(*receipt_.Records(), 1000, 23);
  // Rate 4 is known to the device but stands at index 7, one past the last letter G.
  AddLine(*receipt_.Records(), 1000, 4);
  EXPECT_FALSE(Print());
  EXPECT_EQ(device_.Aborts, 1);
  // The lines are sent one after another, so the first has already reached the device when the
  // second fails. The open receipt must then be aborted, or it would stay unfinished on the
  // device.
  EXPECT_EQ(device_.Items.size(), 1u);
  EXPECT_NE(error_.find("Line 2 (COFFEE)"), std::string::npos) << error_;
  EXPECT_NE(error_.find("4.00"), std::string::npos) << error_;
  EXPECT_FALSE(receipt_.ReceiptData()->Printed.Value());
}

TEST_F(FiscalReceiptTest, PaymentItemByTheFiscalPaymentMode) {
  // Modes 1 to 6 each have a device mode of their own; 9 lies outside them and falls back to cash.
  struct Case {
    uint32_t Mode;
    TFiscalDevicePaymentMode Device;
  } const cases[] = {{1, TFiscalDevicePaymentMode::fdpmCash},    {2, TFiscalDevicePaymentMode::fdpmCard},
                     {3, TFiscalDevicePaymentMode::fdpmVoucher}, {4, TFiscalDevicePaymentMode::fdpmCheckque},
                     {5, TFiscalDevicePaymentMode::fdpmCredit},  {6, TFiscalDevicePaymentMode::fdpmOther},
                     {9, TFiscalDevicePaymentMode::fdpmCash}};
  tvx::translation::testing::TActiveLanguage polish{tvx::translation::testing::kGuiPolishPart1};
  for (const Case& c : cases) {
    TFiscalReceipt receipt;
    TFakeFiscalHandler device;
    // The payment covers the whole receipt in one item: 2 x 12.30 + 5.00 = 29.60.
    AddLine(*receipt.Records(), 1230, 23, 2);
    AddLine(*receipt.Records(), 500, 8);
    receipt.ReceiptData()->PaymentMode.SetValue(c.Mode);
    std::string error;
    ASSERT_TRUE(receipt.PrintOnFiscalDevice(device, error)) << c.Mode;
    ASSERT_EQ(device.Payments.size(), 1u) << c.Mode;
    EXPECT_EQ(device.Payments[0].Mode, c.Device) << c.Mode;
    EXPECT_EQ(device.Payments[0].Amount, Zl(2960)) << c.Mode;
    // Named as the receipt window names the mode (a mode past the known ones as cash).
    EXPECT_EQ(device.Payments[0].Name, FiscalPaymentModeName(c.Mode == 9 ? fpmCash : c.Mode, -1)) << c.Mode;
    EXPECT_FALSE(device.Payments[0].Name.empty()) << c.Mode;
  }
  // The payment mode is left as the receipt was created, and then no payment item goes to the
  // device at all.
  AddLine(*receipt_.Records(), 1230, 23);
  ASSERT_TRUE(Print());
  EXPECT_TRUE(device_.Payments.empty());
}

TEST_F(FiscalReceiptTest, TheLinkedInvoicesNumberIsSent) {
  TBasicDocumentData header(nullptr, 0, true);
  header.SerialNo.SetValue("FV 7/2026");
  TRegularInvoice invoice(nullptr, 0, true);
  // The header is stored first because the invoice links to it by the id the insert returns. The
  // serial number lives in that header, so printing has to go from the receipt's document id to
  // the invoice and on through DataLink.
  invoice.DataLink.SetValue(ObjectServer().DirectInsert(header, nullptr, nullptr));
  const uint32_t id = ObjectServer().DirectInsert(invoice, nullptr, nullptr);
  AddLine(*receipt_.Records(), 1000, 23);
  receipt_.ReceiptData()->DocumentType.SetValue(ToNumber(otRegularInvoice));
  receipt_.ReceiptData()->DocumentId.SetValue(id);
  ASSERT_TRUE(Print());
  EXPECT_EQ(device_.SystemNumber, "FV 7/2026");

  // With the handler's setting off the number stays with the invoice.
  TFiscalReceipt unnumbered;
  TFakeFiscalHandler quiet;
  quiet.SetPrintSystemNumber(false);
  AddLine(*unnumbered.Records(), 1000, 23);
  unnumbered.ReceiptData()->DocumentType.SetValue(ToNumber(otRegularInvoice));
  unnumbered.ReceiptData()->DocumentId.SetValue(id);
  std::string quietError;
  ASSERT_TRUE(unnumbered.PrintOnFiscalDevice(quiet, quietError));
  EXPECT_EQ(quiet.SystemNumber, "");

  // An invoice that is not stored only leaves the number unset.
  TFiscalReceipt other;
  TFakeFiscalHandler device;
  other.ReceiptData()->DocumentType.SetValue(ToNumber(otRegularInvoice));
  other.ReceiptData()->DocumentId.SetValue(id + 100);
  std::string error;
  // This receipt also has no lines, and neither that nor the failed lookup stops the print.
  EXPECT_TRUE(other.PrintOnFiscalDevice(device, error));
  EXPECT_EQ(device.SystemNumber, "");
}

TEST_F(FiscalReceiptTest, PrintedOnceWithTheDevicesDateTimeAndNumberFromOneClockReading) {
  AddLine(*receipt_.Records(), 1000, 23);
  ASSERT_TRUE(Print());
  // The clock stands two seconds before midnight. With two readings the date could be 31 March and
  // the time 00:00:00 of the next day, putting the receipt almost a day too early.
  EXPECT_EQ(device_.ClockReads, 1);
  EXPECT_EQ(receipt_.Data()->DateOfIssue.Value(), EncodeDate(2026, 3, 31));
  EXPECT_EQ(receipt_.SaleData()->DateOfSale.Value(), EncodeDate(2026, 3, 31));
  // The time is what is left of a day number of about 46,000, so its last digits are lost to
  // rounding. The tolerance of 1e-9 day is less than a tenth of a millisecond.
  EXPECT_NEAR(receipt_.ReceiptData()->Time.Value(), EncodeTime(23, 59, 58), 1e-9);
  EXPECT_EQ(receipt_.ReceiptData()->OrdinalNumber.Value(), 17);

  const int calls = device_.Calls;
  error_ = "kept";
  // A second print is refused before the device is touched, and the error text is left alone, so
  // the caller learns of it from the result only.
  EXPECT_FALSE(Print());
  EXPECT_EQ(device_.Calls, calls);
  EXPECT_EQ(error_, "kept");
}

TEST_F(FiscalReceiptTest, NoReceiptNumberFromTheDeviceKeepsTheDates) {
  receipt_.Data()->DateOfIssue.SetValue(EncodeDate(2026, 2, 1));
  // Without a number the receipt still counts as printed, but its date of issue and ordinal number
  // stay as they were and the clock is not read.
  device_.NextNumber = 0;
  ASSERT_TRUE(Print());
  EXPECT_TRUE(receipt_.ReceiptData()->Printed.Value());
  EXPECT_EQ(receipt_.Data()->DateOfIssue.Value(), EncodeDate(2026, 2, 1));
  EXPECT_EQ(receipt_.ReceiptData()->OrdinalNumber.Value(), 0);
  EXPECT_EQ(device_.ClockReads, 0);
}

// A close that fails after the device numbered a new receipt has printed it.
TEST_F(FiscalReceiptTest, FailedCloseCountsAsPrintedOnlyWhenTheNumberMoved) {
  device_.CloseFails = true;
  // The close moves the last number to 18 and then reports failure. The changed number decides:
  // the print returns true, and the device's message is still handed over in the error text.
  device_.NextNumber = 18;
  EXPECT_TRUE(Print());
  EXPECT_TRUE(receipt_.ReceiptData()->Printed.Value());
  EXPECT_EQ(receipt_.ReceiptData()->OrdinalNumber.Value(), 18);
  EXPECT_EQ(error_, "device says no");

  TFiscalReceipt unmoved;
  TFakeFiscalHandler device;
  device.CloseFails = true;
  // Zero leaves the number where a new handler has it, so nothing shows that a receipt came out.
  device.NextNumber = 0;
  std::string error;
  EXPECT_FALSE(unmoved.PrintOnFiscalDevice(device, error));
  EXPECT_FALSE(unmoved.ReceiptData()->Printed.Value());
  EXPECT_NE(error.find("device says no"), std::string::npos);
  EXPECT_NE(error.find("check the fiscal device"), std::string::npos);
  // A failed close is not followed by an abort, unlike a line without a tax letter; the user is
  // told to check the device instead.
  EXPECT_EQ(device.Aborts, 0);
}

TEST_F(FiscalReceiptTest, FailedOpenGivesTheDevicesMessage) {
  device_.OpenFails = true;
  EXPECT_FALSE(Print());
  EXPECT_EQ(error_, "device says no");
  EXPECT_FALSE(receipt_.ReceiptData()->Printed.Value());
}

// Adds an invoice ready to be turned into a receipt: home currency, fiscal products, a customer's
// discount and three lines, the middle one deleted. The tests change one condition at a time from
// this state.
class FiscalFillTest : public FiscalReceiptTest {
protected:
  void SetUp() override {
    FiscalReceiptTest::SetUp();
    invoice_.SetId(41);
    invoice_.Data()->BaseCurrency.SetValue(1);
    invoice_.Seller()->Name.SetValue("Our shop");
    invoice_.Purchaser()->Discount.SetValue(0.15);
    // On an invoice type 1 means the customer's discount, while on a receipt it does not. The fill
    // therefore has to turn it into type 2 and copy the 15 % into the receipt's own discount.
    invoice_.InvoiceData()->DiscountType.SetValue(1);
    invoice_.InvoiceData()->OrderId.SetValue(9);
    invoice_.PaymentTerms()->Mode.SetValue(pmCreditCard);
    AddLine(*invoice_.Records(), 1000, 23, 2);
    AddLine(*invoice_.Records(), 500, 8)->SetDeleted(true);
    AddLine(*invoice_.Records(), 300, 5);
  }
  TRegularInvoice invoice_;
};

TEST_F(FiscalFillTest, ReceiptFromAnInvoiceTakesTheCustomersDiscountAsItsOwn) {
  ASSERT_TRUE(receipt_.FillFromInvoice(invoice_));
  EXPECT_EQ(receipt_.InvoiceData()->DiscountType.Value(), 2u);
  EXPECT_DOUBLE_EQ(receipt_.InvoiceData()->Discount.Value(), 0.15);
  EXPECT_EQ(receipt_.ReceiptData()->PaymentMode.Value(), fpmCard);
  EXPECT_EQ(receipt_.ReceiptData()->DocumentId.Value(), 41u);
  EXPECT_EQ(receipt_.ReceiptData()->DocumentType.Value(), ToNumber(otRegularInvoice));
  EXPECT_EQ(receipt_.InvoiceData()->OrderId.Value(), 9u);
  EXPECT_EQ(receipt_.Seller()->Name.Value(), "Our shop");
  ASSERT_EQ(receipt_.Records()->Count(), 2u);
  const TRegInvoiceRecordBase& first = *receipt_.Records()->RecordAt(0);
  EXPECT_TRUE(first.Inserted());
  EXPECT_EQ(first.Product()->CalcBy.Value(), pcbGross);
  // The id is cleared in the copy, so the receipt's product is a new one and not the invoice's.
  EXPECT_EQ(first.Product()->Id(), 0u);
  EXPECT_EQ(receipt_.GrossValue(), Zl(1700 + 255)); // 20.00 and 3.00, each less 15 %
}

// The receipt takes the invoice's payment mode; one the device has not is its other form, and an
// invoice stating none keeps the receipt's default.
TEST_F(FiscalFillTest, ReceiptFromAnInvoiceTakesItsPaymentModeOrTheOtherForm) {
  const struct {
    uint32_t Invoice, Receipt;
  } cases[] = {{pmPaidInCash, fpmCash}, {pmTransfer, fpmOther},       {pmPaidByTransfer, fpmOther},
               {pmCheque, fpmCheque},   {pmCashOnDelivery, fpmOther}, {pmCompensation, fpmOther},
               {pmSkip, fpmCard}};
  for (const auto& c : cases) {
    TFiscalReceipt receipt;
    // No other case expects card, so finding it after pmSkip proves that the default was kept.
    receipt.ReceiptData()->PaymentMode.SetValue(fpmCard); // the default the receipt was made with
    invoice_.PaymentTerms()->Mode.SetValue(c.Invoice);
    ASSERT_TRUE(receipt.FillFromInvoice(invoice_)) << c.Invoice;
    EXPECT_EQ(receipt.ReceiptData()->PaymentMode.Value(), c.Receipt) << c.Invoice;
  }
}

TEST_F(FiscalFillTest, NoReceiptFromAForeignCurrencyOrANonFiscalInvoice) {
  invoice_.Data()->BaseCurrency.SetValue(2);
  EXPECT_FALSE(receipt_.FillFromInvoice(invoice_));
  // The currency is put back so that the second refusal can come from the product alone. One
  // non-fiscal line is enough to refuse the whole invoice.
  invoice_.Data()->BaseCurrency.SetValue(1);
  invoice_.Records()->RecordAt(0)->Product()->Fiscal.SetValue(false);
  EXPECT_FALSE(receipt_.FillFromInvoice(invoice_));
  // Neither refusal left any lines behind in the receipt.
  EXPECT_EQ(receipt_.Records()->Count(), 0u);
}

TEST_F(FiscalFillTest, InvoiceFromAReceiptByItsPaymentMode) {
  // The way back is not symmetrical: an invoice paid by transfer gives a receipt with the other
  // form, and that gives an invoice with pmSkip.
  struct Case {
    uint32_t Fiscal, Mode;
  } const cases[] = {{fpmCash, pmPaidInCash}, {fpmCard, pmCreditCard}, {fpmVoucher, pmVoucher}, {fpmCheque, pmCheque},
                     {fpmCredit, pmCredit},   {fpmOther, pmSkip},      {fpmNone, pmSkip}};
  ASSERT_TRUE(receipt_.FillFromInvoice(invoice_));
  for (const Case& c : cases) {
    receipt_.ReceiptData()->PaymentMode.SetValue(c.Fiscal);
    TRegularInvoice invoice;
    // The result is the number of lines copied, the deleted one having been dropped when the
    // receipt was filled.
    EXPECT_EQ(invoice.FillInvoiceFromFiscalReceipt(receipt_), 2u);
    EXPECT_EQ(invoice.PaymentTerms()->Mode.Value(), c.Mode) << c.Fiscal;
    EXPECT_EQ(invoice.InvoiceData()->CalcMode.Value(), ToNumber(icmFromGross));
    EXPECT_EQ(invoice.InvoiceData()->DiscountType.Value(), 2u);
    EXPECT_EQ(invoice.Records()->Count(), 2u);
    EXPECT_TRUE(invoice.Records()->RecordAt(1)->Inserted());
    EXPECT_EQ(invoice.Seller()->Name.Value(), "Our shop");
  }
}

TEST(FiscalReceiptFactoryTest, TheClassesAndTheirShells) {
  // This test has no fixture, so it installs the services the factory needs itself.
  tvx::data::testing::InstallDataTestServices();
  for (TObjectType type : {otFiscalReceiptData, otFiscalReceipt, otFiscalReceiptRecord}) {
    auto full = DataObjectFactory().CreateObject(type, false);
    ASSERT_NE(full, nullptr) << type;
    EXPECT_EQ(full->ObjectType(), type);
    ASSERT_NE(DataObjectFactory().CreateObject(type, true), nullptr) << type;
  }
  auto shell = DataObjectFactory().CreateObject(otFiscalReceipt, true);
  // A shell is made without its parts, so code that may be given one has to check the list for
  // null.
  EXPECT_EQ(dynamic_cast<TFiscalReceipt&>(*shell).Records(), nullptr);
}

TEST(FiscalTaxLetterTest, LettersAToGThenNone) {
  EXPECT_EQ(FiscalTaxLetter(0), "A");
  EXPECT_EQ(FiscalTaxLetter(4), "E");
  EXPECT_EQ(FiscalTaxLetter(6), "G");
  // Past G the letter is empty rather than an error; printing takes that as the reason to abort.
  EXPECT_EQ(FiscalTaxLetter(7), "");
  // Modes outside 1 to 6 have no name, which is why the payment test asks for the cash name when
  // it sends mode 9.
  EXPECT_EQ(FiscalPaymentModeName(0, -1), "");
  EXPECT_EQ(FiscalPaymentModeName(7, -1), "");
}

} // namespace
} // namespace Qmdataspace
