// The selects over the small reference tables: the remarks dictionary entries (1), the currencies
// (21, 22), the statutory interest rates (95), the recurring invoice definitions (74), and the
// numbered documents of chosen kinds that the same-number check reads (36).
#include "core/data/basic_document.h"
#include "core/data/basic_invoice.h"
#include "core/data/document_kinds.h"
#include "core/data/invoice_cycle.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_property.h"
#include "core/objects/object_types.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/queries/select_executor.h"
#include "core/queries/select_frame.h"
#include "core/queries/select_texts.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Queries {

namespace {

using Qmdataspace::TInvoiceCycle;

// Column ids that stand for no property of their table.
enum TReferenceColumn : uint16_t {
  INTERESTRATE_ID = 2051,
  INVOICECYCLE_ID = 1421,
  INVOICECYCLE_CURRENCY = 1427,
  INVOICECYCLE_CUSTOMER_COUNT = 1428,
};

constexpr uint32_t kDefaultCurrency = 1;

std::string IdOf(const TBasicDataObject& object) { return UnsignedText(object.Id()); }

template <uint32_t PropertyId>
std::string Prop(const TBasicDataObject& object) {
  return PropertyTextOf(object, PropertyId);
}

bool OnlyIn(const TSelectContext& context, TSelectId selectId) { return context.SelectId() == selectId; }

using TReferenceTableColumn = TColumn<TBasicDataObject>;

const TReferenceTableColumn kMemoDictColumns[] = {
    {MEMODICTITEM_ID, ctUnsigned, "MEMODICTITEM_ID", IdOf},
    {MEMODICTITEM_DICTID, ctUnsigned, "MEMODICTITEM_DICTID", Prop<MEMODICTITEM_DICTID>},
    {MEMODICTITEM_VALUE, ctText, "MEMODICTITEM_VALUE", Prop<MEMODICTITEM_VALUE>},
};

const TReferenceTableColumn kCurrencyColumns[] = {
    {CURRENCY_ID, ctUnsigned, "CURRENCY_ID", IdOf},
    {CURRENCY_NAME_PL, ctVarchar, "CURRENCY_NAME_PL", Prop<CURRENCY_NAME_PL>},
    {CURRENCY_NAME_EN, ctVarchar, "CURRENCY_NAME_EN", Prop<CURRENCY_NAME_EN>},
    {CURRENCY_ISO, ctSelectText, "CURRENCY_ISO", Prop<CURRENCY_ISO>},
    {CURRENCY_NBP_TABLE, ctSelectText, "CURRENCY_TABLE", Prop<CURRENCY_NBP_TABLE>,
     [](const TSelectContext& c) { return OnlyIn(c, siCurrenciesWithTables); }},
    {CURRENCY_CURRENT_RATE, ctDouble, "CURRENCY_CURRENT_RATE", Prop<CURRENCY_CURRENT_RATE>,
     [](const TSelectContext& c) { return OnlyIn(c, siCurrenciesList); }},
    {CURRENCY_RATE_DATE, ctDate, "CURRENCY_RATE_DATE", Prop<CURRENCY_RATE_DATE>,
     [](const TSelectContext& c) { return OnlyIn(c, siCurrenciesList); }},
};

const TReferenceTableColumn kInterestRateColumns[] = {
    {INTERESTRATE_ID, ctUnsigned, "INTERESTRATE_ID", IdOf},
};

// Every object of the table that is of the table's own class, in table order, one row each.
void ListTable(TSelectContext& context, TObjectType table, std::span<const TReferenceTableColumn> columns) {
  const TDeclaredColumns<TBasicDataObject> declared(context, columns);
  const Dbstorage::TGlobalContainer* container = context.Storage.ContainerByType(table);
  if (!container) return;
  for (uint32_t i = 0; i < container->Count(); ++i) {
    const TBasicDataObject* object = container->GetObject(i);
    if (object && object->ObjectType() == table) declared.AppendRow(*object);
  }
}

void RunMemoDictItems(TSelectContext& context) { ListTable(context, otMemoDictItem, kMemoDictColumns); }
void RunCurrencies(TSelectContext& context) { ListTable(context, otCurrency, kCurrencyColumns); }
void RunInterestRates(TSelectContext& context) { ListTable(context, otInterestRate, kInterestRateColumns); }

// The currency of the definition's template document for its kind; currency 1 for a kind
// without a template.
uint32_t CycleCurrency(const TInvoiceCycle& cycle) {
  const Qmdataspace::TBasicInvoice* document = cycle.TemplateDocument();
  if (!document || !document->Data()) return kDefaultCurrency;
  return document->Data()->BaseCurrency.Value();
}

const TColumn<TInvoiceCycle> kCycleColumns[] = {
    {INVOICECYCLE_ID, ctUnsigned, "INVOICECYCLE_ID", [](const TInvoiceCycle& c) { return IdOf(c); }},
    {INVOICECYCLE_DESCRIPTION, ctVarchar, "INVOICECYCLE_DESCRIPTION",
     [](const TInvoiceCycle& c) { return Prop<INVOICECYCLE_DESCRIPTION>(c); }},
    {INVOICECYCLE_DOCUMENT_TYPE, ctSelectText, "INVOICECYCLE_DOCUMENT_TYPE",
     [](const TInvoiceCycle& c) {
       return Dbstorage::DBStorage().DocumentTypeCaption(Qmdataspace::DocumentKindOf(c.DocumentType.Value()));
     }},
    {INVOICECYCLE_CURRENCY, ctSelectText, "INVOICECYCLE_CURRENCY",
     [](const TInvoiceCycle& c) { return CurrencyCodeText(CycleCurrency(c)); }},
    {INVOICECYCLE_CUSTOMER_COUNT, ctUnsigned, "INVOICECYCLE_CUSTOMER_COUNT",
     [](const TInvoiceCycle& c) { return UnsignedText(c.Assignments() ? c.Assignments()->Count() : 0); }},
};

// Each stored definition through a temporary copy filled by the store, with its templates and
// its assigned customers.
void RunInvoiceCycles(TSelectContext& context) {
  const TDeclaredColumns<TInvoiceCycle> declared(context, kCycleColumns);
  const Dbstorage::TGlobalContainer* cycles = context.Storage.ContainerByType(otInvoiceCycle);
  if (!cycles) return;
  for (uint32_t i = 0; i < cycles->Count(); ++i) {
    std::unique_ptr<TBasicDataObject> copy = CreateDataObject(otInvoiceCycle, /*withoutParts=*/false);
    auto* cycle = dynamic_cast<TInvoiceCycle*>(copy.get());
    if (!cycle) continue;
    cycle->SetId(cycles->GetObject(i)->Id());
    context.Storage.Fetch(*cycle);
    declared.AppendRow(*cycle);
  }
}

// The kinds and issue days select 36 takes, read by the exact count of its parameters: none or
// four and more take every kind of every day; one gives the kinds; two the first and last day;
// three the kinds and the days.
struct TNumbersFilter {
  bool KindsGiven = false;
  std::vector<int32_t> Kinds;
  TDateTime From = 0;
  TDateTime To = 0;

  explicit TNumbersFilter(const TSelectParams& params) {
    const std::size_t count = params.Count();
    if (count == 1 || count == 3) {
      KindsGiven = true;
      Kinds = params.Integers(0);
    }
    if (count == 2 || count == 3) {
      From = params.Date(count - 2);
      To = params.Date(count - 1);
    }
  }
  bool TakesKind(Qmdataspace::TDocumentKind kind) const {
    if (!Qmdataspace::IsDocumentKind(kind)) return false;
    return !KindsGiven || std::find(Kinds.begin(), Kinds.end(), static_cast<int32_t>(ToNumber(kind))) != Kinds.end();
  }
  // Only a period with both days set tests the issue day; one empty end takes every day.
  bool TakesDay(const TBasicDataObject& data) const {
    if (From == 0 || To == 0) return true;
    const auto* issued = PropertyCast<TDateTimeValueProperty>(data.PropertyById(BASICDOCUMENTDATA_DATE_OF_ISSUE));
    const double day = std::floor(issued ? issued->Value() : 0);
    return day >= std::floor(From) && day <= std::floor(To);
  }
};

// Every numbered data part that is no duplicate copy, of a taken kind and day: object type of
// the kind's document class, data part id, kind and number.
void RunDocumentNumbers(TSelectContext& context) {
  const Dbstorage::TGlobalContainer* headers = context.Storage.ContainerByType(otBasicDocumentData);
  if (!headers) return;
  const TNumbersFilter filter(context.Params);
  for (uint32_t i = 0; i < headers->Count(); ++i) {
    const TBasicDataObject& data = *headers->GetObject(i);
    if (!filter.TakesDay(data)) continue;
    const auto* number = PropertyCast<TStringProperty>(data.PropertyById(BASICDOCUMENTDATA_SERIAL_NO));
    if (!number || number->IsBlank() || Dbstorage::KeyValueOf(data, BASICDOCUMENTDATA_DUPLICATE) != 0) continue;
    const auto kind = Qmdataspace::DocumentKindOf(Dbstorage::KeyValueOf(data, BASICDOCUMENTDATA_DOCUMENT_TYPE));
    if (!filter.TakesKind(kind)) continue;
    AppendSelectValue(context, UnsignedText(ToNumber(Qmdataspace::DocumentKindToObjectType(kind))));
    AppendSelectValue(context, IdOf(data));
    AppendSelectValue(context, UnsignedText(ToNumber(kind)));
    AppendSelectValue(context, PropertyText(*number));
  }
}

constexpr TSelectBlock kReferenceBlocks[] = {
    {siRemarksDictionary, RunMemoDictItems}, {siCurrenciesWithTables, RunCurrencies},
    {siCurrenciesList, RunCurrencies},       {siDocumentNumbers, RunDocumentNumbers, /*DeclaresColumns=*/false},
    {siInvoiceCycles, RunInvoiceCycles},     {siInterestRates, RunInterestRates},
};

} // namespace

std::span<const TSelectBlock> ReferenceSelectBlocks() { return kReferenceBlocks; }

} // namespace Queries
