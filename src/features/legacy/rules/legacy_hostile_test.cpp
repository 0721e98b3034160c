// Hostile old data: every cut of every fixture loads or is refused cleanly (run under ASan and
// UBSan), and forged values never reach undefined arithmetic.
#include "core/basics/whole_file.h"
#include "features/legacy/rules/legacy_files.h"
#include "features/legacy/rules/testing/legacy_fixture_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <limits>

using namespace tvx::legacy::testing;

namespace {

// Reads the bytes as the four files and as an archive body, touching every computed value.
void LoadEverything(const std::string& bytes) {
  TLegacy_CurrencyContainer currencies;
  TLegacy_InvoiceContainer invoices;
  // Declared after both containers, so it is destroyed first and the pointers it was given never
  // outlive them.
  TLegacy_GlobalContainersScope scope(&invoices, &currencies, nullptr, nullptr);
  currencies.SetDefault();
  try {
    invoices.LoadFromBytes(bytes);
    invoices.TranslateRemittances();
  } catch (const ELegacy_InvalidStreamFormat&) {
  }
  // A refusal may come partway through the load, so this walk covers whatever the container holds
  // by then. The results are discarded: the check is that computing them neither crashes nor trips
  // a sanitizer.
  for (int i = 0; i < invoices.Count(); ++i) {
    if (auto* invoice = dynamic_cast<TLegacy_BasicInvoice*>(invoices.getPointer(i))) {
      (void)invoice->GetPayableAmount();
      (void)invoice->GetTotalPLNGross();
    } else if (auto* payment = dynamic_cast<TLegacy_PaymentDocument*>(invoices.getPointer(i))) {
      (void)payment->GetPLNAmount();
      (void)payment->GetRemitter();
    }
  }
}

TEST(LegacyHostile, EveryPrefixOfEveryDocumentLoadsOrIsRefused) {
  for (const std::string& versign : FixtureSignatures()) {
    const std::string file = EveryDocumentFile(versign);
    // The bound is inclusive, so the uncut file is tried as well. A file of 500 bytes gives 501
    // loads, from length 0 to 500, each into new containers so that one cut leaves nothing behind
    // for the next.
    for (std::size_t length = 0; length <= file.size(); ++length) {
      TLegacy_CurrencyContainer currencies;
      TLegacy_InvoiceContainer invoices;
      TLegacy_GlobalContainersScope scope(&invoices, &currencies, nullptr, nullptr);
      try {
        invoices.LoadFromBytes(std::string_view(file).substr(0, length));
        // Reached only when the load did not throw. The empty input and the whole file may load;
        // any length between them must be refused, because a silent partial load would lose
        // documents unnoticed.
        EXPECT_TRUE(length == file.size() || length == 0) << versign << " cut at " << length << " loaded";
      } catch (const ELegacy_InvalidStreamFormat& e) {
        EXPECT_FALSE(e.Message().empty());
      }
    }
  }
}

// There are no expectations on the amounts: the test passes if the loads and computations end
// without an error. The two lines pull in opposite directions, the largest net amount with rate
// and quantity 1e300, then the smallest gross amount with both at -1e300.
TEST(LegacyHostile, ExtremeAmountsSaturate) {
  const std::string v = "QM182XAR09";
  FRegular huge;
  huge.ExchangeRate = std::numeric_limits<std::int64_t>::max();
  huge.Lines = {
      FRegLine{.Product = {.Net = std::numeric_limits<std::int64_t>::max(), .TaxRate = 1e300}, .Quantity = {1e300, 1}},
      FRegLine{.Product = {.Gross = std::numeric_limits<std::int64_t>::min(), .TaxRate = -1e300, .CalcByte = 1},
               .Quantity = {-1e300, 1}}};
  FPayment slip;
  slip.AmountFromParent = 1;
  huge.KP = 1;
  LoadEverything(ContainerFile(v, {Typed(1, RegularInvoiceRecord(huge, v)), Typed(11, PaymentReceiptRecord(slip, v))}));
  FCrtInvoice correction;
  correction.Lines[0].After =
      FSub{.Quantity = {1e300, 1}, .NetPrice = std::numeric_limits<std::int64_t>::min(), .TaxRate = 1e300};
  LoadEverything(ContainerFile(v, {Typed(4, CrtInvoiceRecord(correction, v))}));
}

// Writes the seed corpus of the fuzz target (run by hand with --gtest_also_run_disabled_tests and
// TVX_LEGACY_CORPUS set to fuzz/corpus/legacy).
TEST(LegacyHostile, DISABLED_WriteFuzzCorpus) {
  const char* folder = std::getenv("TVX_LEGACY_CORPUS");
  ASSERT_NE(folder, nullptr);
  std::filesystem::create_directories(folder);
  // The first byte chooses the reader: 0 documents, 1 currencies, 2 products, 3 customers, 4 archive.
  auto seed = [&](const std::string& name, char reader, const std::string& bytes) {
    // The reader goes in as a raw byte from 0 to 4, not as a digit character. Building it with
    // std::string(1, reader) keeps the zero byte of the invoice seeds, which a C string would
    // drop.
    WriteWholeFile(std::string(folder) + "/" + name, std::string(1, reader) + bytes, 0644);
  };
  for (const char* v : {"QM110KWZ06", "QM140KWZ06", "QM161KWZ07", "QM180KWZ08", "QM182XAR09"}) {
    seed(std::string("invoices_") + v, 0, EveryDocumentFile(v));
    seed(std::string("currencies_") + v, 1,
         ContainerFile(v, {CurrencyRecord({}, v), CurrencyRecord({.ISOCode = "USD"}, v)}));
    seed(std::string("products_") + v, 2, ContainerFile(v, {ProductRecord({}, v)}));
    seed(std::string("customers_") + v, 3, ContainerFile(v, {EntityRecord({}, v)}));
  }
  const std::string v = "QM150KWZ06";
  seed("archive", 4,
       Archive({1, 1, 1, 1}, 39500,
               {ContainerFile(v, {CurrencyRecord({}, v)}), EveryDocumentFile(v),
                ContainerFile(v, {ProductRecord({}, v)}), ContainerFile(v, {EntityRecord({}, v)})}));
}

} // namespace
