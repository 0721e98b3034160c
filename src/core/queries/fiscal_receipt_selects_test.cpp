// Selects 93 and 94: the columns, one row per receipt in the list, the line rows of the CSV list,
// the linked invoice, the payment mode and the text forms of a line.
#include "core/base/text_lookup.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/product.h"
#include "core/objects/object_types.h"
#include "core/queries/document_columns.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/result_rows.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Queries;
using tvx::queries::testing::ResultColumn;
using tvx::queries::testing::ResultColumnIds;
using tvx::queries::testing::ResultRows;
using tvx::queries::testing::TResultRow;

namespace {

using Strings = std::vector<std::string>;
using namespace Qmdataspace;

using tvx::queries::testing::Day;

// Each test starts with one customer and two products, a roll and a coffee, and adds its own
// receipts through the helpers before running a select.
class FiscalReceiptSelectsTest : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override {
    SelectTest::SetUp();
    Builder = std::make_unique<tvx::queries::testing::TCompanyBuilder>(Dbstorage::DBStorage());
    Builder->AddCustomer({"Klient detaliczny", "", ""});
    tvx::queries::testing::TProductPlan roll;
    roll.Name = "Bułka kajzerka";
    // At a rate of 0 the gross price equals the net one, 12.50, which keeps the expected amounts
    // easy to follow.
    roll.NetPrice = Currency::FromCents(1250);
    roll.TaxRate = 0;
    roll.PriceDecimals = 0;
    roll.Fiscal = true;
    Roll = Builder->AddProduct(roll);
    // The coffee starts as a copy of the finished roll plan and so inherits its fiscal flag. Its
    // gross price is 40.00 plus 23 %, or 49.20.
    tvx::queries::testing::TProductPlan coffee = roll;
    coffee.Name = "Kawa ziarnista";
    coffee.NetPrice = Currency::FromCents(4000);
    coffee.TaxRate = 23;
    coffee.PriceDecimals = 2;
    Coffee = Builder->AddProduct(coffee);
  }

  // The fiscal number must be text that std::stoi can read, otherwise it throws. Every receipt is
  // issued on 5 March, which the period checks rely on.
  uint32_t AddReceipt(const std::string& fiscalNumber, std::vector<tvx::queries::testing::TLinePlan> lines,
                      const std::function<void(TFiscalReceipt&)>& adjust = {}) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Kind = dkFiscalReceipt;
    plan.Issued = Day(3, 5);
    plan.Lines = std::move(lines);
    // The lambda captures copies, so the plan doesn't depend on the arguments' lifetime. The
    // caller's change runs last and can override the number; it is tested first because calling an
    // empty std::function throws.
    plan.Adjust = [=](TBasicDocument& d) {
      auto& receipt = dynamic_cast<TFiscalReceipt&>(d);
      receipt.ReceiptData()->OrdinalNumber.SetValue(std::stoi(fiscalNumber));
      if (adjust) adjust(receipt);
    };
    return Builder->AddDocument(plan);
  }

  // The kind stays at the plan's default, which the link test relies on being a regular invoice.
  uint32_t AddInvoice(const std::string& number) {
    tvx::queries::testing::TDocumentPlan plan;
    plan.Number = number;
    plan.Issued = Day(3, 4);
    plan.Lines = {{Roll, 1}};
    return Builder->AddDocument(plan);
  }

  // The id and the type are set independently, so a test can pair a real invoice's id with the
  // wrong type.
  static std::function<void(TFiscalReceipt&)> LinkedTo(uint32_t id, TObjectType type) {
    return [=](TFiscalReceipt& r) {
      r.ReceiptData()->DocumentId.SetValue(id);
      r.ReceiptData()->DocumentType.SetValue(ToNumber(type));
    };
  }

  std::unique_ptr<tvx::queries::testing::TCompanyBuilder> Builder;
  // These are the builder's product positions for use in line plans, not ids in the store.
  std::size_t Roll = 0, Coffee = 0;
};

TEST_F(FiscalReceiptSelectsTest, DeclaresTheListAndTheCsvColumns) {
  // Nothing has been stored as a receipt yet, so this also shows that the columns don't depend on
  // rows.
  const TSelectRequest list = Select(93, {"", "", "1"});
  EXPECT_EQ(ResultColumnIds(list), (std::vector<uint32_t>{1761, 1795, 1757, 1766, 1763, 1764, 1755, 1752, 1767, 1765}));
  const TSelectRequest csv = Select(94, {"", "", "1"});
  EXPECT_EQ(ResultColumnIds(csv), (std::vector<uint32_t>{1757, 1766, 1763, 1764, 1755, 1752, 1767, 472, 1784, 464, 463,
                                                         465, 467, 468, 1786}));
  // The check covers the CSV list only, since the list's id column has an empty caption.
  for (const std::string& caption : csv.Captions) EXPECT_FALSE(caption.empty()) << "no hidden column in the CSV list";
  EXPECT_TRUE(list.Values.empty() && csv.Values.empty());
}

TEST_F(FiscalReceiptSelectsTest, ListGivesEachReceiptOnce) {
  const uint32_t three = AddReceipt("11", {{Roll, 1}, {Coffee, 1}, {Roll, 2}});
  const uint32_t none = AddReceipt("12", {});
  // The third parameter asks for a row per line in select 94; here it must change nothing.
  for (const Strings& params : {Strings{}, Strings{"", "", "0"}, Strings{"", "", "1"}})
    EXPECT_EQ(ResultColumn(Select(93, params), FISCALRECEIPT_ID),
              (Strings{std::to_string(three), std::to_string(none)}))
        << params.size() << " parameters";
  // The period starts one day after the issue date, so nothing is found. The next check uses the
  // issue date as both bounds and finds both receipts, so both bounds are inclusive.
  EXPECT_EQ(ResultColumn(Select(93, {"2024-03-06", "2024-03-31"}), FISCALRECEIPT_ID), Strings{});
  EXPECT_EQ(ResultColumn(Select(93, {"2024-03-05", "2024-03-05"}), 1757), (Strings{"11", "12"}));

  EXPECT_EQ(ResultColumn(Select(94, {}), 1757), (Strings{"11", "12"})) << "the first line of each receipt";
  const TSelectRequest each = Select(94, {"", "", "1"});
  // Three lines give three rows, and the receipt without lines still gives one.
  EXPECT_EQ(ResultColumn(each, 1757), (Strings{"11", "11", "11", "12"}));
  EXPECT_EQ(ResultColumn(each, 1784), (Strings{"1", "1", "2", ""}));
  const TResultRow empty = ResultRows(each).back();
  // These are the eight columns that read from a line. The gross total checked after them belongs
  // to the receipt, so it reads 0 instead of being empty.
  for (uint32_t column : {472u, 1784u, 464u, 463u, 465u, 467u, 468u, 1786u})
    EXPECT_EQ(empty.at(column), "") << "a receipt without lines, column " << column;
  EXPECT_EQ(empty.at(1763), "0");
}

TEST_F(FiscalReceiptSelectsTest, ValuesOfAReceiptAndItsLines) {
  AddReceipt("7", {{Roll, 2}, {Coffee, 0.5}, {Roll, 1}}, [](TFiscalReceipt& r) {
    r.ReceiptData()->PaymentMode.SetValue(fpmCard);
    r.ReceiptData()->Printed.SetValue(true);
    r.ReceiptData()->Time.SetValue(EncodeTime(14, 7, 9));
    // With this discount type each line takes its product's own discount: 0.1 for the coffee
    // changed below and 0 for the roll.
    r.InvoiceData()->DiscountType.SetValue(3);
    auto* lines = r.Records();
    // Two products that share a fiscal name in different letter case.
    dynamic_cast<TFiscalReceiptRecord*>(lines->ItemAt(1))->Product()->FiscalName.SetValue("BUŁKA KAJZERKA");
    dynamic_cast<TFiscalReceiptRecord*>(lines->ItemAt(1))->Product()->Discount.SetValue(0.1);
  });
  AddReceipt("8", {{Roll, 1}}, [](TFiscalReceipt& r) { r.ReceiptData()->PaymentMode.SetValue(fpmNone); });
  const std::vector<TResultRow> list = ResultRows(Select(93));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].at(1795), "2024-03-05");
  EXPECT_EQ(list[0].at(1766), "2024-03-05 14:07:09");
  EXPECT_EQ(list[0].at(1755), GTL_LngStr("DBALIASES", "FISCALPAYMENTMODE_CARD"));
  // The expected caption comes from the same text lookup, so without this check a missing text
  // would compare equal as two empty strings.
  EXPECT_FALSE(list[0].at(1755).empty());
  EXPECT_EQ(list[0].at(1752), "1");
  // Three lines give one name: letter case is ignored, the first spelling is kept, and a line
  // break follows it.
  EXPECT_EQ(list[0].at(1765), "Bułka kajzerka\r\n") << "a fiscal name once, the product names never";
  EXPECT_EQ(list[1].at(1755), "") << "no payment mode";
  EXPECT_EQ(list[1].at(1752), "0");
  // This receipt was given no time, so its date is shown with midnight.
  EXPECT_EQ(list[1].at(1766), "2024-03-05 00:00:00");

  const std::vector<TResultRow> lines = ResultRows(Select(94, {"", "", "1"}));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].at(472), "Bułka kajzerka");
  EXPECT_EQ(lines[0].at(467), "12.50") << "no price decimals give two";
  EXPECT_EQ(lines[0].at(468), "0");
  // Two rolls at 12.50 each, without a discount.
  EXPECT_EQ(lines[0].at(1786), "25");
  EXPECT_EQ(lines[0].at(464), "szt.");
  EXPECT_EQ(lines[1].at(472), "BUŁKA KAJZERKA");
  EXPECT_EQ(lines[1].at(1784), "0.5");
  EXPECT_EQ(lines[1].at(465), "0.1") << "the product's own discount by the receipt's discount type";
  EXPECT_EQ(lines[1].at(468), "0.23");
  // The unit price is 49.20 although the line has a discount of 0.1, so the discount is not taken
  // off this column.
  EXPECT_EQ(lines[1].at(467), "49.20");
  EXPECT_EQ(lines[0].at(465), "0");
  EXPECT_EQ(lines[0].at(1763), list[0].at(1763)) << "the receipt's totals on every line";
}

TEST_F(FiscalReceiptSelectsTest, NumberOfTheLinkedRegularInvoice) {
  const uint32_t invoice = AddInvoice("FV/5/2024");
  const uint32_t gone = AddInvoice("FV/6/2024");
  AddReceipt("1", {{Roll, 1}}, LinkedTo(invoice, otRegularInvoice));
  // The id belongs to a stored invoice, so only the type check can keep its number out.
  AddReceipt("2", {{Roll, 1}}, LinkedTo(invoice, otMarginInvoice));
  AddReceipt("3", {{Roll, 1}}, LinkedTo(gone, otRegularInvoice));
  AddReceipt("4", {{Roll, 1}});
  // The invoice is deleted after the receipt was linked to it, which leaves a link that leads
  // nowhere.
  Dbstorage::DBStorage().Delete(otRegularInvoice, gone);
  EXPECT_EQ(ResultColumn(Select(93), FISCALRECEIPT_INVOICE), (Strings{"FV/5/2024", "", "", ""}));
  // Each receipt has one line, so the CSV list gives the same four rows.
  EXPECT_EQ(ResultColumn(Select(94), FISCALRECEIPT_INVOICE), (Strings{"FV/5/2024", "", "", ""}));
}

} // namespace
