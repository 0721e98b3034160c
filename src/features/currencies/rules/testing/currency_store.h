// Tests: stored currencies over the in-process server with a fresh store.
#pragma once

#include "core/queries/testing/select_test_store.h"

#include <cstdint>
#include <string>

namespace Qmdataspace {
class TCurrency;
} // namespace Qmdataspace

namespace tvx::currencies::testing {

// A stored test currency.
struct TCurrencyPlan {
  std::string Iso;
  std::string Name;
  std::string Table = "A";
  double Rate = 1.0;
  uint32_t Denominator = 1;
};

class CurrencyStoreTest : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override;

  // Stores the currency and answers its id (ids follow the order of storing).
  static uint32_t StoreCurrency(const TCurrencyPlan& plan);
  // Removes the stored currency, leaving a gap in the ids.
  static void DeleteCurrency(uint32_t id);
  // PLN 1, EUR 2, USD, CHF and HUF 3..5 stored, then 3 and 4 removed: ids 1, 2 and 5.
  static void StoreCurrenciesWithGap();
  // The stored currency (not the cached one).
  static Qmdataspace::TCurrency* Stored(uint32_t id);
  static Qmdataspace::TCurrency* StoredByCode(const std::string& iso);
  // The built-in currency table, as the server restores it.
  static void RestoreBuiltInCurrencies();
};

} // namespace tvx::currencies::testing
