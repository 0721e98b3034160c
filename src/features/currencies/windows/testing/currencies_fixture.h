// Tests: the currencies' windows over the in-process server with a fresh store, scripted prompts
// and modal windows, recording program services, the rates date dialog answered by the test, and
// the rates layer pointed at a loopback server that serves the national bank's tables of
// 2017-12-20.
#pragma once

#include "core/base/testing/scripted_prompter.h"
#include "core/basics/date_time.h"
#include "core/rates/testing/loopback_http_server.h"
#include "features/currencies/rules/testing/currency_store.h"
#include "ui/kit/base_form.h"
#include "ui/kit/testing/fake_app_services.h"

#include <optional>

namespace tvx::currencies::testing {

class CurrenciesTest : public CurrencyStoreTest {
protected:
  void SetUp() override;
  void TearDown() override;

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
