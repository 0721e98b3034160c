// Tests: the currencies' windows over the in-process server with a fresh store, scripted prompts
// and modal windows, recording program services, the rates date dialog answered by the test, and
// the rates layer pointed at a loopback server that serves the national bank's tables of
// 2017-12-20.
#pragma once

#include "core/basics/date_time.h"
#include "core/queries/testing/select_test_store.h"
#include "core/rates/testing/loopback_http_server.h"
#include "ui/kit/base_form.h"
#include "ui/kit/testing/fake_app_services.h"
#include "core/base/testing/scripted_prompter.h"

#include <cstdint>
#include <optional>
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

class CurrenciesTest : public tvx::queries::testing::SelectTest {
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

  tvx::kit::testing::TFakeAppServices Program;
  tvx::testing::TScriptedPrompter Prompter;
  tvx::rates::testing::TLoopbackHttpServer RatesServer;
  int IsoDictionaryReloads = 0;
  std::optional<TDateTime> RatesDateAnswer; // what the rates date dialog answers
  int RatesDateQuestions = 0;

private:
  TBaseForm::TModalRunner FPreviousRunner;
};

} // namespace tvx::currencies::testing
