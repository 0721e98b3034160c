// The generator of the benchmarks' company.
#include "company_generator.h"

#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/objects/select_request.h"
#include "core/queries/select_executor.h"
#include "core/queries/testing/company_builder.h"
#include "core/storage/db_storage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace tvx::bench {

using namespace Qmdataspace;
using tvx::queries::testing::TCompanyBuilder;
using tvx::queries::testing::TDocumentPlan;

namespace {

// The kinds of the generated documents with their share in thousandths and their prefix.
struct TKindShare {
  TDocumentKind Kind;
  // The shares of kShares add up to 1000. The margin invoices' 10 is not read from here:
  // GenerateCompany counts them apart, as a hundredth of the documents.
  uint32_t PerMille;
  const char* Prefix;
};
constexpr TKindShare kShares[] = {
    {dkVatInvoice, 800, "FV"},      {dkVatInvoiceMP, 50, "FVMP"}, {dkProFormaInvoice, 30, "PRO"},
    {dkInternalInvoice, 20, "WEW"}, {dkRRInvoice, 30, "RR"},      {dkReceipt, 40, "PAR"},
    {dkDailyReport, 20, "RD"},      {dkMarginInvoice, 10, "VM"},
};

// Multiplies before dividing, so small companies keep their proportion: 80000 payments at 500
// documents give 400. A result that rounds down to nothing, such as 2000 products at 10 documents,
// is raised to the minimum.
std::size_t Scaled(std::size_t full, std::size_t documents, std::size_t minimum) {
  return std::max(minimum, full * documents / 100000);
}

// Cash slips (KP and KW) and transfer forms of their own amounts, spread evenly over the period.
void AddLoosePaymentDocuments(TCompanyBuilder& company, std::size_t count, TDateTime start, double days,
                              std::mt19937& random) {
  // Only Kind and Prefix are read here, so the shares stay 0.
  constexpr TKindShare kinds[] = {{dkCashInSlip, 0, "KP"}, {dkCashOutSlip, 0, "KW"}, {dkRemittanceForm, 0, "PP"}};
  for (std::size_t i = 0; i < count; ++i) {
    const TKindShare& kind = kinds[i % std::size(kinds)];
    TDocumentPlan plan;
    plan.Kind = kind.Kind;
    plan.Issued = start + std::floor(days * static_cast<double>(i) / static_cast<double>(count));
    // One counter runs through the three kinds: KP/1, KW/2, PP/3, KP/4.
    plan.Number = std::string(kind.Prefix) + "/" + std::to_string(i + 1);
    plan.Amount = Currency::FromCents(100 + static_cast<int64_t>(random() % 100000));
    company.AddDocument(plan);
  }
}

} // namespace

TCompanySize CompanySizeFromEnvironment() {
  const char* text = std::getenv("TVX_BENCH_INVOICES");
  // Text that is not a number gives 0, which like a negative one means the full size.
  const long documents = text ? std::atol(text) : 0;
  if (documents <= 0) return TCompanySize();
  return CompanySizeOf(static_cast<std::size_t>(documents));
}

TCompanySize CompanySizeOf(std::size_t n) {
  TCompanySize size;
  // For 1000 documents: 3000 lines, 800 payments, 50 customers and 20 products. Months and
  // PaymentDocuments keep their full values.
  size.Lines = Scaled(size.Lines, n, n);
  size.Payments = Scaled(size.Payments, n, 1);
  size.Customers = Scaled(size.Customers, n, 1);
  size.Products = Scaled(size.Products, n, 1);
  size.Documents = n;
  return size;
}

void InstallBusinessClasses() {
  static const bool installed = [] {
    RegisterQmDataObjectFactory();
    return true;
  }();
  (void)installed;
}

Dbstorage::TDBStorage& GeneratedCompanyWithSelects() {
  static Dbstorage::TDBStorage& storage = []() -> Dbstorage::TDBStorage& {
    InstallBusinessClasses();
    Queries::InstallSelectExecutor();
    // GenerateCompany expects an empty store, so the reset comes before it.
    Dbstorage::ResetDBStorage();
    GenerateCompany(Dbstorage::DBStorage(), CompanySizeFromEnvironment());
    return Dbstorage::DBStorage();
  }();
  return storage;
}

std::size_t RunSelectOnGeneratedCompany(uint32_t selectId, std::vector<std::string> params) {
  TSelectRequest request;
  request.SelectId = selectId;
  request.Params = std::move(params);
  // The first call also generates the company, so a timing that includes it measures far more than
  // the select.
  GeneratedCompanyWithSelects().ExecuteSelect(request);
  return request.Values.size();
}

void GenerateCompany(Dbstorage::TDBStorage& storage, const TCompanySize& size, uint32_t seed) {
  // This one generator serves every draw in turn, so adding, dropping or moving a draw changes all
  // the data generated after it.
  std::mt19937 random(seed);
  TCompanyBuilder company(storage);
  for (std::size_t i = 0; i < size.Customers; ++i)
    company.AddCustomer({"Kontrahent " + std::to_string(i + 1),
                         "ul. Długa " + std::to_string(i % 200 + 1) + "\r\n00-950 Warszawa",
                         std::to_string(5250000000 + i)});
  const double rates[] = {23, 8, 5, 0, -1};
  for (std::size_t i = 0; i < size.Products; ++i) {
    tvx::queries::testing::TProductPlan product;
    product.Name = "Towar " + std::to_string(i + 1);
    product.NetPrice = Currency::FromCents(100 + static_cast<int64_t>(random() % 100000));
    product.TaxRate = rates[i % std::size(rates)];
    product.PriceDecimals = i % 10 == 0 ? 4 : 2;
    product.Fiscal = i % 3 == 0;
    company.AddProduct(product);
  }

  // The kind of each document: the margin invoices first, the rest shuffled, a VAT invoice last.
  std::vector<TDocumentKind> kinds;
  // Each count rounds down. With 150 documents these come to 147, one margin invoice is added, and
  // the resize below fills the last two places with VAT invoices.
  for (const TKindShare& share : kShares)
    if (share.Kind != dkMarginInvoice) kinds.insert(kinds.end(), size.Documents * share.PerMille / 1000, share.Kind);
  const std::size_t margins = std::max<std::size_t>(1, size.Documents / 100);
  std::shuffle(kinds.begin(), kinds.end(), random);
  // Inserted after the shuffle, or the margin invoices would not stay at the front.
  kinds.insert(kinds.begin(), margins, dkMarginInvoice);
  kinds.resize(size.Documents, dkVatInvoice);
  // The shuffle may leave another kind last. At least one document is needed here.
  kinds.back() = dkVatInvoice;

  std::map<std::pair<TDocumentKind, int>, uint32_t> counters; // (kind, month) -> last counter
  const TDateTime start = EncodeDate(2021, 1, 1);
  const double days = size.Months * 30.4;
  std::size_t linesLeft = size.Lines, paymentsLeft = size.Payments;
  // Four in five payment documents are held by the invoices they pay.
  const std::size_t linked = std::min(size.PaymentDocuments * 4 / 5, kinds.size());
  std::size_t linkedLeft = linked;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const std::size_t documentsLeft = kinds.size() - i;
    TDocumentPlan plan;
    plan.Kind = kinds[i];
    // The fraction stays below 1, so dates never go back and, at 36 months, run from 1 January
    // 2021 to 31 December 2023 at most.
    plan.Issued = start + std::floor(days * static_cast<double>(i) / static_cast<double>(kinds.size()));
    const TDateParts date = DecodeDate(plan.Issued);
    // Year * 12 + month differs for every month, so each kind's numbers restart at 1 monthly, as
    // in FV/0001/01/2021.
    const uint32_t counter = ++counters[{plan.Kind, date.Year * 12 + date.Month}];
    const char* prefix = "FV";
    for (const TKindShare& share : kShares)
      if (share.Kind == plan.Kind) prefix = share.Prefix;
    char number[64];
    std::snprintf(number, sizeof number, "%s/%04u/%02d/%04d", prefix, counter, date.Month, date.Year);
    plan.Number = number;
    plan.Customer = random() % company.CustomerCount();
    // One to five lines, three on average, which matches the total of three per document. The last
    // document takes all that remain; if they run out earlier, the later ones get none.
    const std::size_t lineCount = std::min<std::size_t>(linesLeft, documentsLeft == 1 ? linesLeft : 1 + random() % 5);
    linesLeft -= lineCount;
    for (std::size_t l = 0; l < lineCount; ++l)
      plan.Lines.push_back({random() % company.ProductCount(), static_cast<double>(1 + random() % 20)});
    // Drawing with the chance paymentsLeft / documentsLeft spreads the payments over the whole run
    // and still uses up exactly their number, as long as it does not exceed the documents: once
    // the two are equal, every draw succeeds.
    if (paymentsLeft && random() % documentsLeft < paymentsLeft) {
      --paymentsLeft;
      plan.TrackPayments = true;
      plan.Payments.push_back(
          {plan.Issued + random() % 30, Currency::FromCents(1000 + static_cast<int64_t>(random() % 50000))});
    }
    if (linkedLeft && random() % documentsLeft < linkedLeft) {
      // The parity of what is left alternates the two forms: from 16000, the first gives 15999 and
      // a cash slip, the next 15998 and a transfer form.
      if (--linkedLeft % 2)
        plan.CashSlips = 1;
      else
        plan.TransferForms = 1;
    }
    company.AddDocument(plan);
  }
  // linked is at most four fifths of PaymentDocuments, so this cannot wrap: 4000 at full size, but
  // 19000 for 1000 invoices.
  AddLoosePaymentDocuments(company, size.PaymentDocuments - linked, start, days, random);
}

} // namespace tvx::bench
