// Tests: the currencies' rules over the in-process server with a fresh store, scripted prompts,
// recording program services, and the rates layer pointed at a loopback server that serves the
// national bank's tables of 2017-12-20.
#pragma once

#include "core/base/testing/scripted_prompter.h"
#include "core/basics/date_time.h"
#include "core/objects/testing/fake_program_services.h"
#include "core/queries/testing/select_test_store.h"
#include "core/rates/testing/loopback_http_server.h"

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

class CurrencyRulesTest : public tvx::queries::testing::SelectTest {
protected:
  void SetUp() override;
  void TearDown() override;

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
  // The loopback server serves the lists and both tables of 2017-12-20.
  void Serve2017();

  tvx::objects::testing::TFakeProgramServices RulesProgram;
  tvx::testing::TScriptedPrompter Prompter;
  tvx::rates::testing::TLoopbackHttpServer RatesServer;
  int IsoDictionaryReloads = 0;
};

} // namespace tvx::currencies::testing
