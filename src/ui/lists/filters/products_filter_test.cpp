// The products filter: one combo entry per group of values that differ only in letter case,
// chosen in the Polish order whatever the order of the rows.
#include "ui/lists/filters/products_filter.h"

#include "core/objects/property_index.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/filters/testing/result_builder.h"

#include <QComboBox>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;
using namespace tvx::lists::testing;

namespace {

// Checks the choice of one spelling per group twice: on plain lists through CaseDistinctValues,
// and through the panel, from a select result to the entries of its combo box. Both ways rest on
// the same ordering, in which a lower-case spelling comes before its capitalised variants.
TEST(ProductsFilter, OneEntryPerGroupOfCaseVariantsInThePolishOrder) {
  struct Case {
    std::vector<std::string> Values;
    std::vector<std::string> Entries;
  };
  // The first three cases are the same spellings in different row orders and must agree. "Papiery"
  // differs by more than case, so it keeps its own entry after "Papier".
  const Case cases[] = {
      {{"PAPIER", "Papier", "papier"}, {"papier"}},
      {{"papier", "PAPIER", "Papier"}, {"papier"}},
      {{"Papier", "papier", "PAPIER"}, {"papier"}},
      {{"ŁÓDŹ", "Łódź"}, {"Łódź"}},
      {{"Papiery", "PAPIER", "Papier"}, {"Papier", "Papiery"}},
      {{"żółw", "Zeszyt", "ąb", "ab"}, {"ab", "ąb", "Zeszyt", "żółw"}},
      {{}, {}},
      {{"Pióro"}, {"Pióro"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaseDistinctValues(c.Values), c.Entries);
  }
}

TEST(ProductsFilter, TheFramesPanelFillsItsComboWithOneSpellingOfEachValue) {
  TGuiDriver driver;
  TSelectResult result;
  SetColumns(result, {{1877, ctVarchar, "Pozycje"}});
  AddRows(result, {{"PAPIER A4"}, {"Zeszyt"}, {"papier a4"}, {"Papier A4"}, {"Pióro"}, {"Zeszyt"}});
  TProductsFilterFrame frame;
  TProductsFilterWnd& filter = *frame.GetFilterWnd();
  // Loading only notes the result and the column, so the result has to live until EnsureValues has
  // read it and filled the box.
  filter.LoadDistinctValues(result, 1877);
  filter.EnsureValues();
  std::vector<std::string> items;
  for (int i = 0; i < filter.CBDictionary->count(); ++i)
    items.push_back(filter.CBDictionary->itemText(i).toStdString());
  // Six rows make three groups: three spellings of "papier a4", "Zeszyt" twice, and "Pióro" once.
  EXPECT_EQ(items, (std::vector<std::string>{"papier a4", "Pióro", "Zeszyt"}));
}

} // namespace
