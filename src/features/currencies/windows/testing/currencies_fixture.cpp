// Tests: the currencies' fixture.
#include "features/currencies/windows/testing/currencies_fixture.h"

#include "core/basics/date_time.h"
#include "core/basics/testing/read_file.h"
#include "core/data/cached_tables.h"
#include "core/rates/exchange_rates.h"
#include "features/currencies/windows/update_currency_rates_wnd.h"

#include <memory>

namespace tvx::currencies::testing {

void CurrenciesTest::SetUp() {
  CurrencyStoreTest::SetUp();
  ResetRatesSettings();
  CER_DeleteAllTables();
  RatesSettings().BaseUrl = RatesServer.BaseUrl();
  RatesSettings().TransferTimeout = std::chrono::seconds(5);
  RatesSettings().Clock = [] { return EncodeDate(2017, 12, 21) + 0.4; };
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
  EXPECT_TRUE(Prompter.Done()) << "a scripted prompt was not shown";
  TBaseForm::SetModalRunner(std::move(FPreviousRunner));
  FreeUpdateCurrencyRatesWnd();
  CER_DeleteAllTables();
  ResetRatesSettings();
  CurrencyStoreTest::TearDown();
}

void CurrenciesTest::Serve2017() {
  using tvx::testing::ReadFixture;
  RatesServer.Serve("dir.txt", ReadFixture("conv_dir2017.txt"));
  RatesServer.Serve("dir2016.txt", ReadFixture("conv_dir2016.txt"));
  RatesServer.Serve("a246z171220.xml", ReadFixture("a246z171220.xml"));
  RatesServer.Serve("b051z171220.xml", ReadFixture("b051z171220.xml"));
}

} // namespace tvx::currencies::testing
