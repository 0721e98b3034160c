// Every configured kind exported with all its possible columns over the test company, in UTF-8
// with "," and in CP1250 with ";" and the decimal ",", compared byte for byte with the recorded
// files (TVX_UPDATE_GOLDEN=1 records them anew).
#include "core/base/string_conversion.h"
#include "core/basics/date_time.h"
#include "core/basics/testing/read_file.h"
#include "core/basics/whole_file.h"
#include "core/objects/property_ids.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"
#include "features/csv/rules/csv_configuration.h"
#include "features/csv/rules/csv_exchange.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

class CsvExportGolden : public tvx::queries::testing::SelectTest {
protected:
  std::optional<tvx::TScopedPort<TClockFunction>> FClock;
  void SetUp() override {
    // The parts' defaults that are today's date (payment terms, VAT dates) stay the same.
    FClock.emplace(kClockPort, [] { return EncodeDate(2024, 4, 2) + 0.5; });
    SelectTest::SetUp();
    tvx::csv::ResetCsvExchangeUtility();
    tvx::queries::testing::BuildTestCompany(Dbstorage::DBStorage());
    tvx::queries::testing::TCompanyBuilder company(Dbstorage::DBStorage());
    // Texts with a lone CR and a lone LF, quotes, separators and leading blanks.
    const tvx::queries::testing::TPartyPlan receiver{"Odbiorca \"Ł\"", "ul. Krótka 1\n00-001 Warszawa", "521"};
    const uint32_t id = company.CustomerId(
        company.AddCustomer({" Zakład; \"Łąka\", s.c.", "ul. Polna 1\r00-950 Warszawa\r\n", "5210000011"},
                            /*listed=*/true, &receiver));
    UpdateFlat(otCustomer, id, {{CUSTOMER_REMARKS, "a\r\n\r\nb\nc\r"}, {CUSTOMER_PHONE, "22\n100"}});
  }
  void TearDown() override {
    tvx::csv::ResetCsvExchangeUtility();
    SelectTest::TearDown();
    FClock.reset();
  }
};

TEST_F(CsvExportGolden, EveryKindIsWrittenAsRecorded) {
  struct TOptions {
    const char* File;
    const char* Charset;
    char Separator, Decimal;
    bool Flatten;
    const char* DateFormat;
  };
  const TOptions cases[] = {{"csv_export_utf8.txt", "utf-8", ',', '.', true, "yyyy-mm-dd"},
                            {"csv_export_cp1250.txt", "windows-1250", ';', ',', false, "dd-mm-yyyy"}};
  const bool update = std::getenv("TVX_UPDATE_GOLDEN") != nullptr;
  for (const TOptions& o : cases) {
    TCsvExchangeUtility* utility = CsvExchangeUtility();
    utility->FCharset = static_cast<uint32_t>(CharsetToCode(o.Charset));
    utility->FSeparator = o.Separator;
    utility->FDecimalSeparator = o.Decimal;
    utility->FFlattenMultiLineText = o.Flatten;
    utility->FDateFormat = o.DateFormat;
    utility->FHeadingRow = true;
    std::string text;
    for (uint32_t i = 0; i < utility->Count(); ++i) {
      TCsvExchangeItem* item = utility->Item(i);
      item->SelectAllPossible();
      item->SetQueryParameters({"2024-02-01", "2024-03-31", "1"});
      std::vector<std::string> lines;
      item->Export(lines);
      text += "== " + std::to_string(ToNumber(item->FQueryId)) + "\r\n" + tvx::csv::JoinCsvFileLines(lines);
    }
    if (update) WriteWholeFile(tvx::testing::TestDataPath(o.File), text, 0644);
    EXPECT_EQ(text, tvx::testing::ReadFixture(o.File)) << o.File;
  }
}

} // namespace
