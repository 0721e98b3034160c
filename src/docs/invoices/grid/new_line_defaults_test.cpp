// A line added in the item grid is filled by the rules of new documents.
#include "base/settings.h"
#include "data/data_object_factory.h"
#include "data/document_kinds.h"
#include "data/product.h"
#include "data/regular_invoice.h"
#include "docs/invoices/grid/grid_ports.h"
#include "docs/invoices/grid/products_grid.h"
#include "objects/data_object_factory.h"

#include <gtest/gtest.h>

using namespace Qmdataspace;

TEST(NewGridLine, TakesTheDocumentDefaults) {
  ResetDataObjectFactories();
  RegisterDataObjectFactory(&DataObjectFactory());
  Settings().SetTaxRate(8);
  TRegularInvoice invoice;
  invoice.Data()->DocumentType.SetValue(ToNumber(dkVatInvoice));
  invoice.InvoiceData()->CalcMode.SetValue(ToNumber(icmFromGross));
  tvx::grid::TProductsGrid grid;
  grid.SetObjectList(invoice.Records());
  grid.Reload();
  auto* line = static_cast<TStockManagingRecordBase*>(grid.NewObject());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Product()->TaxRate.Value(), 8) << "the settings' rate";
  EXPECT_EQ(line->Product()->CalcBy.Value(), pcbGross) << "the document's basis";
  Settings().SetTaxRate(23);
  // The program's factory stays registered: the start-up installs it once per process, so a
  // later test that starts the program would find none.
}
