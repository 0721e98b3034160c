// Tests: the currencies' windows over the rules' fixture (the in-process server with a fresh
// store, scripted prompts, the rates layer on a loopback server), with scripted modal windows,
// recording program services of the window kit and the rates date dialog answered by the test.
#pragma once

#include "core/basics/date_time.h"
#include "core/rates/testing/loopback_http_server.h"
#include "features/currencies/rules/testing/currencies_rules_fixture.h"
#include "ui/kit/base_form.h"
#include "ui/kit/testing/fake_app_services.h"

#include <optional>

namespace tvx::currencies::testing {

class CurrenciesTest : public CurrencyRulesTest {
protected:
  void SetUp() override;
  void TearDown() override;

  tvx::kit::testing::TFakeAppServices Program;
  std::optional<TDateTime> RatesDateAnswer; // what the rates date dialog answers
  int RatesDateQuestions = 0;

private:
  TBaseForm::TModalRunner FPreviousRunner;
};

} // namespace tvx::currencies::testing
