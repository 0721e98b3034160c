// The generated company of the benchmarks: a large store made with the company builder from a
// fixed seed.
#pragma once

#include "core/queries/testing/copying_lists_scope.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Dbstorage {
class TDBStorage;
}

namespace tvx::bench {

struct TCompanySize {
  std::size_t Documents = 100000; // invoice-family documents, 80 % of them VAT invoices
  std::size_t Lines = 300000;
  std::size_t Payments = 80000;
  std::size_t Customers = 5000;
  std::size_t Products = 2000;
  int Months = 36;
  // Cash slips and transfer forms, whatever the number of invoices; most paid invoices hold theirs,
  // the rest stand alone, spread over the months.
  std::size_t PaymentDocuments = 20000;
};

// The full size scaled to TVX_BENCH_INVOICES documents when it is set.
TCompanySize CompanySizeFromEnvironment();
// The full size scaled to this many documents.
TCompanySize CompanySizeOf(std::size_t documents);

// Fills the (empty) store. The margin invoices (kind 9) are all stored first, so that table 20
// holds their kind only at its start; VAT invoices (kind 1) are stored throughout and last.
void GenerateCompany(Dbstorage::TDBStorage& storage, const TCompanySize& size, uint32_t seed = 20240305);

// Makes the business classes the store's, once.
void InstallBusinessClasses();

// The program's store holding the generated company of the environment's size, with the business
// classes and the select executor installed; made on the first call.
Dbstorage::TDBStorage& GeneratedCompanyWithSelects();
// Runs the select over that store; the number of values it appended.
std::size_t RunSelectOnGeneratedCompany(uint32_t selectId, std::vector<std::string> params);

// Sets how the document lists read their rows while it lives: every row through a working copy
// of its document (the tests' reference reading, which the lists had before they read the stored
// objects in place), or in place as the program reads them.
class TListReadingScope {
public:
  explicit TListReadingScope(bool throughCopies) {
    if (throughCopies) FCopying.emplace();
  }

private:
  std::optional<tvx::queries::testing::TCopyingListsScope> FCopying;
};

} // namespace tvx::bench
