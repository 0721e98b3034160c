// Tests: a list report of three columns and three rows (the last a sum) on an A4 sheet, made in
// the form a test asks for.
#pragma once

#include "core/markup/renderer_script.h"
#include "core/reports/table_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::reports::testing {

using Lines = std::vector<std::string>;

class TableScriptTest : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::Ports().Provide<TPrinterSheetSource>(kPrinterSheetSourcePort, [] {
      return TPrinterSheet{4960, 7016, 600, 600};
    }); // A4
    InitTableScriptParams(P);
    P.Output = &Out;
    P.Title = "Faktury";
    P.ColCount = 3;
    P.Fields = {"Numer", "Nabywca", "Kwota", "FV/1", "R&D", "10.5", "FV/2", "Kowalski <Jan>", "7", "Razem", "", "17.5"};
  }
  void TearDown() override { tvx::Ports().Withdraw(kPrinterSheetSourcePort); }

  Lines Make(TTableScriptType form) {
    Out.clear();
    P.OutputForm = form;
    EXPECT_TRUE(MakeTableScript(P));
    return Out;
  }

  TTableScriptParams P;
  Lines Out;
};

} // namespace tvx::reports::testing
