// A line added in the item grid is filled by the rules of new documents.
#include "core/base/settings.h"
#include "core/data/data_object_factory.h"
#include "core/data/document_kinds.h"
#include "core/data/product.h"
#include "core/data/regular_invoice.h"
#include "core/objects/data_object_factory.h"
#include "features/invoices/rules/products_grid.h"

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
