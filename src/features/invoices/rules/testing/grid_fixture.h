// Tests of the item grid: documents with their line lists, the Polish GUI language and the
// Polish regional settings, and a grid on the lines that types into cells by column kind.
#pragma once

#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/data/data_object_factory.h"
#include "core/objects/data_object_factory.h"
#include "core/translation/testing/language_fixture.h"
#include "features/invoices/rules/products_grid.h"
#include "features/products/rules/products_picker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tvx::grid::testing {

class TGridTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetDataObjectFactories();
    RegisterDataObjectFactory(&Qmdataspace::DataObjectFactory());
    SetRegionalSettings(TRegionalSettings{});
    tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
  }
  void TearDown() override {
    tvx::Ports().Withdraw(tvx::products::kProductsPickerPort);
    ResetDataObjectFactories();
  }

  // The grid on the list, loaded.
  tvx::grid::TProductsGrid& Show(TBasicObjectList* list) {
    EXPECT_TRUE(Grid.SetObjectList(list));
    Grid.Reload();
    return Grid;
  }
  int Column(tvx::grid::TColumnKind kind) const { return Grid.Columns().Indexes.Of(kind); }
  const std::string& Cell(int row, tvx::grid::TColumnKind kind) const {
    static const std::string none = "<no column>";
    const int column = Column(kind);
    return column < 0 ? none : Grid.Row(row).Cells[column];
  }
  // Types the text into the cell and ends the edit, as the table does.
  void Type(int row, tvx::grid::TColumnKind kind, const std::string& text) {
    const int column = Column(kind);
    ASSERT_GE(column, 0) << "no such column";
    ASSERT_TRUE(Grid.IsCellEditable(row, column)) << "cell " << row << "/" << column << " is read-only";
    Grid.SetCellText(row, column, text);
    Grid.OnCellEdited(row, column);
  }

  tvx::translation::testing::TActiveLanguage Polish{tvx::translation::testing::kGuiPolishPart1};
  tvx::grid::TProductsGrid Grid;
};

} // namespace tvx::grid::testing
