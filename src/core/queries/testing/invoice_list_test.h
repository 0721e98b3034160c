// InvoiceListTest: the test company on the executor's test store under a fixed clock, with the
// readings of list results by column id and the changes of stored parts that the invoice-family
// list tests make.
#pragma once

#include "core/basics/date_time.h"
#include "core/objects/document_kind.h"
#include "core/queries/testing/company_builder.h"
#include "core/queries/testing/select_test_store.h"
#include "core/storage/db_storage.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Qmdataspace {
class TBasicInvoice;
}

namespace tvx::queries::testing {

using Strings = std::vector<std::string>;
using TListRow = std::map<uint32_t, std::string>; // column id -> value

// The fixed clock of the tests: 15 April 2024, noon.
TDateTime TestNow();

// A product at VAT rate 0, so that its totals are its net prices.
TProductPlan Untaxed(const std::string& name, int64_t cents);

// The parameters of an invoice list that show the payments.
inline const Strings kWithPayments = {"", "", "1"};

using TProperties = std::vector<std::pair<uint16_t, std::string>>;

// A select with its parameters and the ids it should give: column ids or listed object ids.
struct TIdsCase {
  uint32_t SelectId;
  Strings Params;
  std::vector<uint32_t> Ids;
};

class InvoiceListTest : public SelectTest {
protected:
  std::optional<tvx::TScopedPort<TClockFunction>> FClock;
  void SetUp() override;
  void TearDown() override;

  static std::vector<uint32_t> ColumnIds(const TSelectRequest& request);
  // The rows of the select by column id; the result keeps the shape of a list.
  static std::vector<TListRow> Rows(uint32_t selectId, const Strings& params = {});
  // The object ids (column 1871) of the rows, in order.
  static std::vector<uint32_t> ListedIds(uint32_t selectId, const Strings& params = {});
  // The row of the document of that id (and object type, when not 0); empty when not listed.
  static TListRow RowOf(uint32_t selectId, uint32_t documentId, const Strings& params,
                        TObjectType documentType = otNone);

  // Each case's select declares exactly these columns, and keeps the shape of a list.
  static void ExpectColumns(const std::vector<TIdsCase>& cases);
  // Each case's select lists exactly these object ids, in this order.
  static void ExpectListed(const std::vector<TIdsCase>& cases);

  // A copy of the stored document with its parts.
  template <class T>
  static std::unique_ptr<T> Fetched(uint32_t id) {
    auto document = std::make_unique<T>();
    document->SetId(id);
    Dbstorage::DBStorage().Fetch(*document);
    return document;
  }
  // A copy of the stored invoice-family document of that object type.
  static std::unique_ptr<Qmdataspace::TBasicInvoice> FetchedDocument(TObjectType documentType, uint32_t id);
  // Changes stored properties of a document's data part, invoice part or payment terms.
  static void UpdateDataPart(TObjectType documentType, uint32_t id, const TProperties& values);
  static void UpdateInvoicePart(TObjectType documentType, uint32_t id, const TProperties& values);
  static void UpdatePaymentTerms(TObjectType documentType, uint32_t id, const TProperties& values);

  // Stores a document of the tests' own (numbered "T/<n>/2024", issued on 14 March unless
  // `adjust` says otherwise) through `Extra`; its id.
  uint32_t AddExtra(Qmdataspace::TDocumentKind kind, std::size_t customer, std::vector<TLinePlan> lines,
                    const std::function<void(TDocumentPlan&)>& adjust = {});

  // Links the stored fiscal receipt to the document of that id and object type.
  static void LinkFiscalReceipt(uint32_t receiptId, uint32_t documentId, TObjectType documentType);

  TTestCompany Company;
  std::unique_ptr<TCompanyBuilder> Extra; // the tests' own customers, products and documents
  int ExtraSerial = 0;
};

} // namespace tvx::queries::testing
