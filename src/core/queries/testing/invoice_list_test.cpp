// The shared fixture of the invoice-family list tests.
#include "core/queries/testing/invoice_list_test.h"

#include "core/data/basic_invoice.h"
#include "core/data/fiscal_receipt.h"
#include "core/data/sale_document.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/queries/invoice_columns.h"
#include "core/queries/select_frame.h"

namespace tvx::queries::testing {

// Runs selects against a test company and reads their results by column id. SetUp fixes the clock
// and builds the company. Rows then cuts a select's flat values into maps, on which ListedIds and
// RowOf build. The update helpers fetch a document only to learn the id of one of its parts, and
// then change that stored part through UpdateFlat. AddExtra needs the builder that SetUp makes.
TDateTime TestNow() { return EncodeDate(2024, 4, 15) + 0.5; }

TProductPlan Untaxed(const std::string& name, int64_t cents) {
  TProductPlan product;
  product.Name = name;
  product.NetPrice = Currency::FromCents(cents);
  product.TaxRate = 0;
  return product;
}

void InvoiceListTest::SetUp() {
  // The clock is fixed before the base set-up and the company build, so both already run at the
  // test time.
  FClock.emplace(kClockPort, TestNow);
  SelectTest::SetUp();
  Company = BuildTestCompany(Dbstorage::DBStorage());
  Extra = std::make_unique<TCompanyBuilder>(Dbstorage::DBStorage());
}

void InvoiceListTest::TearDown() {
  // Undoes SetUp in reverse: the builder goes before the base tears down, and the clock stays
  // fixed until that is done.
  Extra.reset();
  SelectTest::TearDown();
  FClock.reset();
}

std::vector<uint32_t> InvoiceListTest::ColumnIds(const TSelectRequest& request) {
  std::vector<uint32_t> ids;
  for (const std::string& id : request.ColumnIds) ids.push_back(static_cast<uint32_t>(std::stoul(id)));
  return ids;
}

void InvoiceListTest::ExpectColumns(const std::vector<TIdsCase>& cases) {
  for (const TIdsCase& c : cases) {
    const TSelectRequest request = Select(c.SelectId, c.Params);
    EXPECT_EQ(ColumnIds(request), c.Ids) << c.SelectId << " with " << c.Params.size() << " parameters";
    EXPECT_TRUE(Queries::KeepsColumnsAndValues(request)) << c.SelectId;
  }
}

void InvoiceListTest::ExpectListed(const std::vector<TIdsCase>& cases) {
  for (const TIdsCase& c : cases)
    EXPECT_EQ(ListedIds(c.SelectId, c.Params), c.Ids) << c.SelectId << " with " << c.Params.size() << " parameters";
}

std::vector<TListRow> InvoiceListTest::Rows(uint32_t selectId, const Strings& params) {
  const TSelectRequest request = Select(selectId, params);
  EXPECT_TRUE(Queries::KeepsColumnsAndValues(request)) << selectId;
  const std::vector<uint32_t> ids = ColumnIds(request);
  std::vector<TListRow> rows;
  // Values hold row after row without separators: with 3 columns and 7 values, rows start at 0 and
  // 3, and the odd last value is left out.
  for (std::size_t v = 0; v + ids.size() <= request.Values.size(); v += ids.size()) {
    TListRow row;
    for (std::size_t c = 0; c < ids.size(); ++c) row[ids[c]] = request.Values[v + c];
    rows.push_back(row);
  }
  return rows;
}

std::vector<uint32_t> InvoiceListTest::ListedIds(uint32_t selectId, const Strings& params) {
  std::vector<uint32_t> ids;
  for (const TListRow& row : Rows(selectId, params))
    ids.push_back(static_cast<uint32_t>(std::stoul(row.at(Queries::BASICINVOICE_ID))));
  return ids;
}

// Ids are compared as text and the first match wins. The type column is read only when a type is
// given, so a list without that column can be searched by id alone.
TListRow InvoiceListTest::RowOf(uint32_t selectId, uint32_t documentId, const Strings& params,
                                TObjectType documentType) {
  for (const TListRow& row : Rows(selectId, params))
    if (row.at(Queries::BASICINVOICE_ID) == std::to_string(documentId) &&
        (documentType == otNone || row.at(Queries::LISTED_OBJECT_TYPE) == std::to_string(ToNumber(documentType))))
      return row;
  return {};
}

std::unique_ptr<Qmdataspace::TBasicInvoice> InvoiceListTest::FetchedDocument(TObjectType documentType, uint32_t id) {
  std::unique_ptr<TBasicDataObject> object = CreateDataObject(documentType, /*withoutParts=*/false);
  auto* document = dynamic_cast<Qmdataspace::TBasicInvoice*>(object.get());
  // The cast also gives null when the factory made no object, so both cases end here.
  if (!document) {
    ADD_FAILURE() << "no invoice-family class of type " << documentType;
    return nullptr;
  }
  // Ownership is given up only after the cast succeeded; on the failure path above, `object` still
  // frees what was made.
  object.release();
  document->SetId(id);
  Dbstorage::DBStorage().Fetch(*document);
  return std::unique_ptr<Qmdataspace::TBasicInvoice>(document);
}

void InvoiceListTest::UpdateDataPart(TObjectType documentType, uint32_t id, const TProperties& values) {
  UpdateFlat(otBasicDocumentData, FetchedDocument(documentType, id)->Data()->Id(), values);
}

void InvoiceListTest::UpdateInvoicePart(TObjectType documentType, uint32_t id, const TProperties& values) {
  UpdateFlat(otBasicInvoiceData, FetchedDocument(documentType, id)->InvoiceData()->Id(), values);
}

void InvoiceListTest::UpdatePaymentTerms(TObjectType documentType, uint32_t id, const TProperties& values) {
  // The copy is kept in a local because `sale` points into it until the update is done.
  const auto document = FetchedDocument(documentType, id);
  const auto* sale = dynamic_cast<const Qmdataspace::TSaleDocument*>(document.get());
  // A failed assertion leaves only this helper; the calling test runs on.
  ASSERT_TRUE(sale && sale->PaymentTerms()) << "no payment terms";
  UpdateFlat(otPaymentTerms, sale->PaymentTerms()->Id(), values);
}

uint32_t InvoiceListTest::AddExtra(Qmdataspace::TDocumentKind kind, std::size_t customer, std::vector<TLinePlan> lines,
                                   const std::function<void(TDocumentPlan&)>& adjust) {
  TDocumentPlan plan;
  plan.Kind = kind;
  // The serial is raised first, so a fixture's first extra document is T/1/2024.
  plan.Number = "T/" + std::to_string(++ExtraSerial) + "/2024";
  plan.Issued = EncodeDate(2024, 3, 14);
  plan.Customer = customer;
  plan.Lines = std::move(lines);
  // Runs last, so it can override every value set above; an empty function must not be called, as
  // that would throw.
  if (adjust) adjust(plan);
  return Extra->AddDocument(plan);
}

void InvoiceListTest::LinkFiscalReceipt(uint32_t receiptId, uint32_t documentId, TObjectType documentType) {
  UpdateFlat(otFiscalReceiptData, Fetched<Qmdataspace::TFiscalReceipt>(receiptId)->ReceiptData()->Id(),
             {{FISCALRECEIPTDATA_DOCUMENT_ID, std::to_string(documentId)},
              {FISCALRECEIPTDATA_DOCUMENT_TYPE, std::to_string(ToNumber(documentType))}});
}

} // namespace tvx::queries::testing
