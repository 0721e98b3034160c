// Tests: the currencies' windows' fixture.
#include "features/currencies/windows/testing/currencies_fixture.h"

#include "core/basics/date_time.h"
#include "core/basics/testing/read_file.h"
#include "core/data/cached_tables.h"
#include "core/rates/exchange_rates.h"
#include "features/currencies/windows/update_currency_rates_wnd.h"

namespace tvx::currencies::testing {

// Sets the currencies' windows up for tests by putting a modal runner in front of the current one.
// The rates date dialog is answered from RatesDateAnswer without being shown, an empty answer
// meaning Cancel. Other forms go to the previous runner, or to exec when there was none.
void CurrenciesTest::SetUp() {
  CurrencyRulesTest::SetUp();
  Program.OnCurrenciesChanged = [this] { ++IsoDictionaryReloads; };
  // The rates date dialog answers RatesDateAnswer; every other modal window goes on as before.
  FPreviousRunner = TBaseForm::SetModalRunner([this](TBaseForm& form) {
    if (auto* dialog = dynamic_cast<TUpdateCurrencyRatesWnd*>(&form)) {
      ++RatesDateQuestions;
      if (RatesDateAnswer) dialog->SetDate(*RatesDateAnswer);
      dialog->SetModalResult(RatesDateAnswer ? mrOk : mrCancel);
      return;
    }
    if (FPreviousRunner)
      FPreviousRunner(form);
    else
      form.exec();
  });
}

void CurrenciesTest::TearDown() {
  // The runner captures this fixture, so it is taken out before the fixture goes.
  TBaseForm::SetModalRunner(std::move(FPreviousRunner));
  FreeUpdateCurrencyRatesWnd();
  CurrencyRulesTest::TearDown();
}

} // namespace tvx::currencies::testing
