// Tests of products: duplicates, value hooks, the price that follows the base price, and records
// written by older storage versions.
#include "core/data/product.h"

#include "core/data/customer.h"
#include "core/data/testing/data_test_services.h"
#include "core/objects/binary_stream.h"
#include "core/storage/db_storage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Qmdataspace {
namespace {

using Dbstorage::DBStorage;

// Checks how products are compared, how their hooks correct values, how one price follows the
// other, and how records are stored and read back. Amount reads a text through the NetPrice
// property of a scratch product, so inputs and expected prices are converted the same way. The
// Product tests work on objects alone. The ProductStore tests use the global store, which their
// fixture resets before and after each one, and start from FullProduct.
Currency Amount(const char* text) {
  TProduct scratch;
  scratch.NetPrice.SetAsText(text);
  return scratch.NetPrice.Value();
}

TEST(Product, DuplicatesByNameOrFiscalName) {
  // The pair with " " as both fiscal names matters: the texts are equal, yet blank names must not
  // make duplicates. The last pair needs case folding beyond ASCII.
  const struct Case {
    const char* NameA;
    const char* FiscalA;
    const char* NameB;
    const char* FiscalB;
    bool Duplicate;
  } cases[] = {
      {"Pen", "", "PEN", "", true},           {"Pen", "PEN BLUE", "Pen blue", "pen blue", true},
      {"Pen", "", "Pencil", "", false},       {"Pen", "PEN", "Pencil", "", false},
      {"Pen", " ", "Pencil", " ", false},     {"Pen", "PEN A", "Pencil", "PEN B", false},
      {"Długopis", "", "DŁUGOPIS", "", true},
  };
  for (const Case& c : cases) {
    TProduct a, b;
    a.Name.SetValue(c.NameA);
    a.FiscalName.SetValue(c.FiscalA);
    b.Name.SetValue(c.NameB);
    b.FiscalName.SetValue(c.FiscalB);
    EXPECT_EQ(a.IsDuplicateOf(b), c.Duplicate) << c.NameA << " / " << c.NameB;
    // Asked both ways round, since the answer must not depend on which product is asked.
    EXPECT_EQ(b.IsDuplicateOf(a), c.Duplicate) << c.NameB << " / " << c.NameA;
  }
  TProduct product;
  TCustomer customer;
  // An object of another class is never a duplicate, whatever its name.
  EXPECT_FALSE(product.IsDuplicateOf(customer));
}

TEST(Product, CompleteWithAName) {
  TProduct product;
  EXPECT_FALSE(product.IsComplete());
  // A name of blanks and line breaks alone counts as blank.
  product.Name.SetValue(" \r\n");
  EXPECT_FALSE(product.IsComplete());
  product.Name.SetValue("Pen");
  EXPECT_TRUE(product.IsComplete());
}

TEST(Product, HooksClampTheDiscountAndNormalizeTheRate) {
  // Only -1, -2 and -3 survive as negative rates; their neighbours -0.5, -4 and -5 become 0.
  const struct Case {
    double In, Stored;
  } discounts[] = {{1.5, 1.0}, {-0.2, 0.0}, {0.3, 0.3}},
    rates[] = {{-5, 0}, {-2, -2}, {-1, -1}, {-3, -3}, {-0.5, 0}, {-4, 0}, {23, 23}, {0, 0}};
  TProduct product;
  for (const Case& c : discounts) {
    product.Discount.SetValue(c.In);
    EXPECT_EQ(product.Discount.Value(), c.Stored) << c.In;
  }
  for (const Case& c : rates) {
    product.TaxRate.SetValue(c.In);
    EXPECT_EQ(product.TaxRate.Value(), c.Stored) << c.In;
  }
  // Values set as text must pass through the same hooks as those set as numbers.
  product.TaxRate.SetAsText("-5");
  EXPECT_EQ(product.TaxRate.Value(), 0.0);
  product.Discount.SetAsText("-0.2");
  EXPECT_EQ(product.Discount.Value(), 0.0);
  product.NetPrice.SetValue(Amount("12.3456"));
  EXPECT_EQ(product.NetPrice.Value(), Amount("12.3456")) << "the price hooks change nothing";
}

TEST(Product, RecalcPricesFollowsTheBasePrice) {
  // Worked figures: 12.30 / 1.23 = 10.00; 1.2345 * 1.08 = 1.33326, which is 1.3333 at four
  // decimals; 0.05 * 1.23 = 0.0615, which is 0.06 at two. Precision 0 behaves as 2. The unknown
  // base 7 changes nothing, just like pcbNone.
  const struct Case {
    uint32_t CalcBy;
    double Rate;
    int Precision;
    const char* Net;
    const char* Gross;
    const char* NetAfter;
    const char* GrossAfter;
  } cases[] = {
      {pcbNet, 23, 0, "10.00", "0", "10.00", "12.30"},      {pcbGross, 23, 0, "0", "12.30", "10.00", "12.30"},
      {pcbNet, -1, 0, "10.00", "0", "10.00", "10.00"},      {pcbGross, -2, 2, "0", "7.77", "7.77", "7.77"},
      {pcbNet, 8, 4, "1.2345", "0", "1.2345", "1.3333"},    {pcbNet, 23, 2, "0.05", "0", "0.05", "0.06"},
      {pcbNone, 23, 0, "10.00", "99.00", "10.00", "99.00"}, {7, 23, 0, "10.00", "99.00", "10.00", "99.00"},
  };
  for (const Case& c : cases) {
    TProduct product;
    product.CalcBy.SetValue(c.CalcBy);
    product.TaxRate.SetValue(c.Rate);
    product.PricePrecision.SetValue(static_cast<uint8_t>(c.Precision));
    product.NetPrice.SetValue(Amount(c.Net));
    product.GrossPrice.SetValue(Amount(c.Gross));
    product.RecalcPrices();
    // The base price is checked as well, because a recalculation must leave it as it was.
    EXPECT_EQ(product.NetPrice.Value(), Amount(c.NetAfter)) << c.CalcBy << " " << c.Rate << " " << c.Net;
    EXPECT_EQ(product.GrossPrice.Value(), Amount(c.GrossAfter)) << c.CalcBy << " " << c.Rate << " " << c.Gross;
  }
}

class ProductStore : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::data::testing::InstallDataTestServices();
    tvx::data::testing::ResetStore();
  }
  void TearDown() override { tvx::data::testing::ResetStore(); }

  // Sets the properties TProduct declares to values other than their defaults, so one that gets
  // lost on the way shows up. The gross fits the net: 45.1234 * 1.08 = 48.7333 at four decimals.
  static std::unique_ptr<TProduct> FullProduct() {
    auto product = std::make_unique<TProduct>();
    product->SetId(5);
    product->Name.SetValue("Kawa ziarnista 1 kg");
    product->Symbol.SetValue("10.83.11");
    product->UnitType.SetValue("szt.");
    product->Discount.SetValue(0.05);
    product->NetPrice.SetValue(Amount("45.1234"));
    product->GrossPrice.SetValue(Amount("48.7333"));
    product->TaxRate.SetValue(8);
    product->CalcBy.SetValue(pcbNet);
    product->PricePrecision.SetValue(4);
    product->Fiscal.SetValue(true);
    product->FiscalName.SetValue("KAWA 1KG");
    return product;
  }
};

TEST_F(ProductStore, RoundTripsThroughStoreAndFile) {
  auto product = FullProduct();
  // Clears the fixed id before the insert; the id the product has afterwards is used below to find
  // it again.
  product->SetId(0);
  DBStorage().Insert(*product);
  std::string stream;
  DBStorage().SaveToStream(stream, /*zip=*/false);
  // Emptying the store between saving and loading means the values can only come from the stream.
  tvx::data::testing::ResetStore();
  DBStorage().LoadFromStream(stream);
  TProduct loaded;
  loaded.SetId(product->Id());
  DBStorage().Retrieve(loaded);
  // Walks the properties by index, so a newly declared one is compared too, but it proves
  // something only once FullProduct gives it a value other than its default.
  for (uint32_t i = 0; i < product->PropertyCount(); ++i)
    EXPECT_EQ(loaded.PropertyAt(i)->AsText(), product->PropertyAt(i)->AsText()) << product->PropertyAt(i)->Id();
}

TEST_F(ProductStore, OlderRecordsReadWhatTheirVersionHad) {
  const auto full = FullProduct();
  // The tags surround the versions where properties were added. PricePrecision is read from
  // "QM191XAR11" on, Fiscal and FiscalName from "QM260XAR13" on; before that the defaults 0, false
  // and blank must appear.
  const struct Case {
    const char* Tag;
    int Precision;
    bool Fiscal;
  } cases[] = {
      {"QM190XAR10", 0, false}, {"QM190XAR11", 0, false}, {"QM191XAR11", 4, false}, {"QM230XAR12", 4, false},
      {"QM251XAR13", 4, false}, {"QM260XAR13", 4, true},  {"QM271XAR16", 4, true},
  };
  for (const Case& c : cases) {
    const std::string record = tvx::data::testing::RecordAsOf(*full, c.Tag);
    TBinaryReader reader(record);
    TProduct read;
    read.ReadRecord(reader, c.Tag);
    // The reader must stop exactly at the end of the record; a property read or skipped for the
    // wrong version would leave it elsewhere.
    EXPECT_TRUE(reader.AtEnd()) << c.Tag;
    EXPECT_EQ(read.Id(), 5u);
    EXPECT_EQ(read.Name.Value(), full->Name.Value()) << c.Tag;
    EXPECT_EQ(read.CalcBy.Value(), pcbNet) << c.Tag;
    EXPECT_EQ(read.PricePrecision.Value(), c.Precision) << c.Tag;
    EXPECT_EQ(read.Fiscal.Value(), c.Fiscal) << c.Tag;
    EXPECT_EQ(read.FiscalName.Value(), c.Fiscal ? "KAWA 1KG" : "") << c.Tag;
  }
}

} // namespace
} // namespace Qmdataspace
