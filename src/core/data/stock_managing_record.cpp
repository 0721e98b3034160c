// Stock-managed lines: their stock and fiscal state asked of the server, the availability check
// and the booking of a document's lines into the stock.
#include "core/data/stock_managing_record.h"

#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_invoice.h"
#include "core/data/product.h"
#include "core/data/product_quantity.h"
#include "core/data/stock.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_server.h"
#include "core/objects/request_actions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Qmdataspace {

namespace {

// The fields of an answer line of exaction 22 (id, quantity, unit) and 30 (id, fiscal flag, VAT
// rate, fiscal name).
constexpr std::size_t kStockAnswerFields = 3;
constexpr std::size_t kFiscalAnswerFields = 4;

// The answer lines of an application request about product names (joined by CR LF).
std::vector<std::string> AskByProductNames(TExtendedAction exaction, const std::string& names) {
  // Callers pair the answer with the names by position: the first line belongs to the first name.
  return ObjectServer().SendForLines(
      {{"action", std::to_string(raExtendedAction)}, {"exaction", std::to_string(exaction)}, {"productnames", names}});
}

// A product name as one name of the request: the names are sent one per line, so a line break
// inside a name (which no listed name can match) becomes a blank instead of asking another name.
std::string OneRequestName(const TProduct& product) {
  std::string name = product.Name.Value();
  for (char& c : name)
    if (c == '\r' || c == '\n') c = ' ';
  return name;
}

// The line's values split at ";" with empty pieces kept, at most `fields` of them: the last field
// is the rest of the line, so that a ";" in a unit or fiscal name stays in it. As with the split of
// the other answers, a separator at the very end adds no empty value.
std::vector<std::string> SplitAnswerLine(std::string_view line, std::size_t fields) {
  // An empty line gives no values at all, which ApplyStockValues turns into item 0 with quantity
  // 0.
  std::vector<std::string> values;
  std::size_t start = 0;
  while (start < line.size()) {
    // One field is left to fill, so the rest is taken unsplit: with three fields "7;2.5;kg;x"
    // gives "7", "2.5" and "kg;x".
    if (values.size() + 1 == fields) {
      values.emplace_back(line.substr(start));
      break;
    }
    const std::size_t end = line.find(';', start);
    if (end == std::string_view::npos) {
      values.emplace_back(line.substr(start));
      break;
    }
    values.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
  return values;
}

// The document that owns the line: line, list, document part, document.
TBasicDocument* DocumentOfLine(const TBasicDataObject& line) {
  // A line outside a document gives null at whichever step the chain ends; callers treat that as
  // having no document.
  const TBasicDataObject* list = line.Parent();
  const TBasicDataObject* part = list ? list->Parent() : nullptr;
  return part ? dynamic_cast<TBasicDocument*>(part->Parent()) : nullptr;
}

// An invoice whose VAT rates the product dictionary must not change: reverse charge, exempted,
// or a territoriality other than domestic.
bool KeepsItsTaxRates(const TBasicDocument* document) {
  // A null document, or one that is not an invoice, ends up with null data and so does not hold
  // back a change of rate.
  const auto* invoice = dynamic_cast<const TBasicInvoice*>(document);
  const TBasicInvoiceData* data = invoice ? invoice->InvoiceData() : nullptr;
  return data && (data->ReverseCharge.Value() || data->Exempted.Value() || data->Territoriality.Value() != 0);
}

// Missing values count as zero, so an empty list detaches the line from the stock. The unit is
// replaced only by one that is not blank: "7;2.5" sets item 7 and quantity 2.5 and leaves the unit
// alone. The line must have a product whenever a third value is given.
void ApplyStockValues(TStockManagingRecordBase& line, const std::vector<std::string>& values) {
  line.SetStockItemId(values.empty() ? 0 : static_cast<uint32_t>(StrToIntSafe(values[0])));
  line.SetStockQuantity(values.size() > 1 ? StrToFloatDot(values[1]) : 0.0);
  if (values.size() > 2 && !TrimControl(values[2]).empty()) line.Product()->UnitType.SetAsText(values[2]);
}

void ApplyFiscalValues(TStockManagingRecordBase& line, const std::vector<std::string>& values, bool updateTaxRate,
                       const TBasicDocument* document) {
  // An answer without id, flag and rate changes nothing on the line, not even the flag. Beyond
  // this point the line must have a product, which the callers check.
  if (values.size() <= 2) return;
  TProduct& product = *line.Product();
  // Set before the rate is looked at, because the condition below reads the new flag.
  product.Fiscal.SetValue(StrToIntSafe(values[1]) != 0);
  if (updateTaxRate) {
    const double rate = StrToFloatDot(values[2]);
    // The rate is taken over only for a fiscal product and only when it differs, so unchanged
    // prices are not calculated again.
    if (rate != product.TaxRate.Value() && product.Fiscal.Value() && !KeepsItsTaxRates(document)) {
      product.TaxRate.SetValue(rate);
      product.RecalcPrices();
    }
  }
  if (values.size() > 3) product.FiscalName.SetAsText(values[3]);
}

void ClearFiscalValues(TProduct& product) {
  product.Fiscal.SetValue(false);
  product.FiscalName.Clear();
}

} // namespace

TStockManagingRecordBase::TStockManagingRecordBase(TObjectType objectType, TBasicDataObject* owner, uint16_t linkId,
                                                   bool referential)
    : TBasicDataObject(objectType, owner, linkId, referential) {}

TStockManagingRecordBase::~TStockManagingRecordBase() = default;

double TStockManagingRecordBase::Quantity() const { return FQuantity ? FQuantity->Value.Value() : 0.0; }

void TStockManagingRecordBase::SetQuantity(double value) {
  if (!FQuantity) return;
  FQuantity->Value.SetValue(value);
  // Digits is derived from the value on every change, so the two stay in step.
  FQuantity->Digits.SetValue(GetDecimalPlaces(value));
}

// Asks for this line alone. A blank name is not sent: the line simply loses its stock item and
// quantity.
void TStockManagingRecordBase::RefreshStockInfo() {
  if (!FProduct) return;
  if (FProduct->Name.IsBlank()) {
    FStockItemId = 0;
    FStockQuantity = 0.0;
    return;
  }
  const std::vector<std::string> lines = AskByProductNames(eaStockByProductNames, OneRequestName(*FProduct));
  // No answer line at all leaves the earlier values standing, unlike an empty line, which resets
  // them to zero.
  if (lines.empty()) return;
  ApplyStockValues(*this, SplitAnswerLine(lines[0], kStockAnswerFields));
}

// Works as RefreshStockInfo does, but writes to the product; a blank name clears the fiscal flag
// and fiscal name without asking. With updateTaxRate the product's rate may change too, unless the
// owning invoice keeps its rates.
void TStockManagingRecordBase::RefreshFiscalInfo(bool updateTaxRate) {
  if (!FProduct) return;
  if (FProduct->Name.IsBlank()) {
    ClearFiscalValues(*FProduct);
    return;
  }
  const std::vector<std::string> lines = AskByProductNames(eaProductsByNames, OneRequestName(*FProduct));
  if (lines.empty()) return;
  ApplyFiscalValues(*this, SplitAnswerLine(lines[0], kFiscalAnswerFields), updateTaxRate, DocumentOfLine(*this));
}

TStockManagingRecordsListBase::TStockManagingRecordsListBase(TObjectType itemType, TBasicDataObject* owner,
                                                             uint16_t linkId, uint32_t ownerTypeColumn)
    : TBasicObjectList(itemType, owner, linkId, ownerTypeColumn) {}

TStockManagingRecordsListBase::~TStockManagingRecordsListBase() = default;

// After the base exchange the stock item, its quantity and the exceeded mark change places as
// well, so that they stay with the line values they belong to. Items that are not stock-managed
// lines get the base exchange alone.
void TStockManagingRecordsListBase::SwapItemValues(TBasicDataObject* a, TBasicDataObject* b) {
  TBasicObjectList::SwapItemValues(a, b);
  auto* first = dynamic_cast<TStockManagingRecordBase*>(a);
  auto* second = dynamic_cast<TStockManagingRecordBase*>(b);
  if (!first || !second) return;
  // The first line's values are held here because the setters below overwrite them before the
  // second line receives them.
  const uint32_t id = first->StockItemId();
  const double quantity = first->StockQuantity();
  const bool exceeds = first->ExceedsStock();
  first->SetStockItemId(second->StockItemId());
  first->SetStockQuantity(second->StockQuantity());
  first->SetExceedsStock(second->ExceedsStock());
  second->SetStockItemId(id);
  second->SetStockQuantity(quantity);
  second->SetExceedsStock(exceeds);
}

TStockManagingRecordBase* TStockManagingRecordsListBase::NotDeletedRecordAt(uint32_t n) const {
  return dynamic_cast<TStockManagingRecordBase*>(NotDeletedItemAt(n));
}

// A line is stock-managed when its stock item id is not 0.
uint32_t TStockManagingRecordsListBase::CountStockManaged() const {
  uint32_t count = 0;
  for (uint32_t i = 0, n = CountNotDeleted(); i < n; ++i) {
    const TStockManagingRecordBase* line = NotDeletedRecordAt(i);
    if (line && line->StockItemId() != 0) ++count;
  }
  return count;
}

// The index counts lines marked deleted too, unlike that of NotDeletedRecordAt, so callers test
// Deleted themselves.
TStockManagingRecordBase* TStockManagingRecordsListBase::StockRecordAt(uint32_t index) const {
  return index < Count() ? dynamic_cast<TStockManagingRecordBase*>(ItemAt(index)) : nullptr;
}

namespace {

// The lines not marked deleted, all with their product, with their names joined by CR LF; empty
// when there is none or one of them has no product (then nothing is asked).
struct TNamedLines {
  std::vector<TStockManagingRecordBase*> Lines;
  std::string Names;
};

TNamedLines CollectNamedLines(const TBasicObjectList& list) {
  TNamedLines named;
  for (uint32_t i = 0, n = list.CountNotDeleted(); i < n; ++i) {
    auto* line = dynamic_cast<TStockManagingRecordBase*>(list.NotDeletedItemAt(i));
    // Everything gathered so far is given up: answers are matched to lines by position, and a
    // skipped line would leave names and lines out of step.
    if (!line || !line->Product()) return {};
    // Tested by index and not by whether Names is empty, so a blank first name still keeps its
    // place in the request.
    if (i) named.Names += "\r\n";
    named.Names += OneRequestName(*line->Product());
    named.Lines.push_back(line);
  }
  return named;
}

} // namespace

// One request serves all the lines, and answer i goes to line i.
void TStockManagingRecordsListBase::RefreshStockInfo() {
  const TNamedLines named = CollectNamedLines(*this);
  if (named.Lines.empty()) return;
  const std::vector<std::string> answer = AskByProductNames(eaStockByProductNames, named.Names);
  // With fewer answers than names the pairing cannot be relied on, so no line is changed.
  if (answer.size() < named.Lines.size()) return;
  for (std::size_t i = 0; i < named.Lines.size(); ++i) {
    // A blank answer becomes an empty list of values, which sets the line's stock item and
    // quantity to 0.
    const std::string_view text = TrimControl(answer[i]);
    ApplyStockValues(*named.Lines[i],
                     text.empty() ? std::vector<std::string>{} : SplitAnswerLine(text, kStockAnswerFields));
  }
}

void TStockManagingRecordsListBase::RefreshFiscalInfo(bool updateTaxRate) {
  const TNamedLines named = CollectNamedLines(*this);
  if (named.Lines.empty()) return;
  const std::vector<std::string> answer = AskByProductNames(eaProductsByNames, named.Names);
  if (answer.size() < named.Lines.size()) return;
  // The lines share one document, so it is looked up once from the list instead of from each line.
  const TBasicDataObject* part = Parent();
  const auto* document = part ? dynamic_cast<const TBasicDocument*>(part->Parent()) : nullptr;
  for (std::size_t i = 0; i < named.Lines.size(); ++i) {
    const std::string_view text = TrimControl(answer[i]);
    // A blank answer clears the fiscal flag and fiscal name, as a blank name does for a single
    // line; the VAT rate stays.
    if (text.empty()) {
      ClearFiscalValues(*named.Lines[i]->Product());
      continue;
    }
    ApplyFiscalValues(*named.Lines[i], SplitAnswerLine(text, kFiscalAnswerFields), updateTaxRate, document);
  }
}

// Books the lines in three steps: it gathers the stock items they refer to and loads them, adds
// one event per line while carrying the item's quantity along, and writes all items in a single
// update. Lines without a stock item are left out, and if that leaves no items, nothing is loaded
// or written.
void TStockManagingRecordsListBase::ApplyToStock(bool receive, uint32_t historyLimit) {
  auto items = std::make_unique<TStockItemsList>(nullptr, 0);
  const uint32_t lineCount = CountNotDeleted();
  for (uint32_t i = 0; i < lineCount; ++i) {
    const TStockManagingRecordBase* line = NotDeletedRecordAt(i);
    // Each stock item is listed once even when several lines share it, so that their changes add
    // up on one object.
    if (!line || line->StockItemId() == 0 || items->FindById(line->StockItemId())) continue;
    if (TStockItem* item = items->NewItem()) item->SetId(line->StockItemId());
  }
  if (items->Count() == 0) return;
  // The ids given above say which items to load, as no select fills such a list.
  items->Query().SetObjectType(0);
  LoadObject(*items, /*mode=*/1);
  // Stored events never change: only the new ones and the trimmed ones are written.
  for (uint32_t i = 0; i < items->Count(); ++i)
    if (TStockItemEventsList* events = items->Item(i) ? items->Item(i)->Events() : nullptr)
      for (uint32_t e = 0; e < events->Count(); ++e) events->ItemAt(e)->SetModified(false);

  for (uint32_t i = 0; i < lineCount; ++i) {
    const TStockManagingRecordBase* line = NotDeletedRecordAt(i);
    if (!line || !line->QuantityPart()) continue;
    TStockItem* item = items->ItemById(line->StockItemId());
    if (!item || !item->Quantity() || !item->Events()) continue;
    TStockItemEvent* event = item->Events()->NewItem();
    if (!event) continue;
    // Marks the event as new, which TrimHistory also reads to know whether a trimmed event leaves
    // the list at once.
    event->SetInserted(true);
    const TProductQuantity& quantity = *line->QuantityPart();
    // Issuing turns the sign: a quantity of 3 is a change of +3 when received and -3 when issued.
    const double change = receive ? quantity.Value.Value() : -quantity.Value.Value();
    // Starts from the quantity the previous line left. Issuing 3 and then 2 from a stock of 10
    // records 7 and then 5.
    const double updated = item->Quantity()->Value.Value() + change;
    event->Change()->Value.SetValue(change);
    event->Change()->Decimal.SetValue(quantity.Decimal.Value());
    event->UpdatedQuantity()->Value.SetValue(updated);
    event->UpdatedQuantity()->Decimal.SetValue(quantity.Decimal.Value());
    if (const TBasicDocument* document = DocumentOfLine(*line)) {
      if (const TBasicDocumentData* data = document->Data()) {
        event->Description.SetAsText(data->SerialNo.Value());
        event->DocumentType.SetValue(data->DocumentType.Value());
      }
      event->DocumentId.SetValue(document->Id());
    }
    // Must be set before the next line, which reads it as its starting quantity.
    item->Quantity()->Value.SetValue(updated);
    // Trimming follows each booking, so the event just added counts towards the limit.
    item->Events()->TrimHistory(historyLimit);
  }

  // One journaled update of the whole list: every item with its events is written, or, when a
  // write fails, what was written is put back and the failure passes on.
  TSmartColsRange all;
  all.Include(0);
  items->SetChangedColumns(all);
  UpdateObject(*items);
  UnlockObject(*items);
}

// Shares out each item's stock among its lines in list order, cutting a quantity that exceeds what
// is left. With 10 in stock, lines of 6, 5 and 2 become 6, 4 and 0, the last two marked, and the
// result is false. A second call finds quantities that fit, clears the marks and returns true, so
// the first result is the one to keep.
bool TStockManagingRecordsListBase::CheckStockAvailability() {
  bool fits = true;
  for (uint32_t i = 0; i < Count(); ++i) {
    const TStockManagingRecordBase* first = StockRecordAt(i);
    if (!first || first->Deleted() || first->StockItemId() == 0) continue;
    const uint32_t stockItem = first->StockItemId();
    bool handled = false;
    // An item is settled as a whole at its first line that is not deleted; a later line of the
    // same item is skipped here.
    for (uint32_t j = 0; j < i && !handled; ++j) {
      const TStockManagingRecordBase* earlier = StockRecordAt(j);
      handled = earlier && !earlier->Deleted() && earlier->StockItemId() == stockItem;
    }
    if (handled) continue;
    // The first line's stock quantity stands for the item; those held by its other lines are not
    // read.
    double available = first->StockQuantity();
    for (uint32_t j = i; j < Count(); ++j) {
      TStockManagingRecordBase* line = StockRecordAt(j);
      if (!line || line->Deleted() || line->StockItemId() != stockItem) continue;
      // A quantity equal to what is left still fits and brings the rest to 0.
      if (line->Quantity() > available) {
        line->SetExceedsStock(true);
        line->SetQuantity(available);
        available = 0.0;
        fits = false;
      } else {
        // Clears a mark left by an earlier check.
        line->SetExceedsStock(false);
        available -= line->Quantity();
      }
    }
  }
  return fits;
}

// True for an empty list, and lines without a product do not count against it. The test is the
// reverse of the one in NonFiscalProductNames, so this is false exactly when that list has a name.
bool TStockManagingRecordsListBase::AllProductsFiscal() const {
  for (uint32_t i = 0, n = CountNotDeleted(); i < n; ++i) {
    const TStockManagingRecordBase* line = NotDeletedRecordAt(i);
    const TProduct* product = line ? line->Product() : nullptr;
    if (product && (!product->Fiscal.Value() || product->FiscalName.IsBlank())) return false;
  }
  return true;
}

// Each name appears once, in the order of its first line; names are compared exactly, so a
// difference in case makes two entries.
std::vector<std::string> TStockManagingRecordsListBase::NonFiscalProductNames() const {
  std::vector<std::string> names;
  for (uint32_t i = 0, n = CountNotDeleted(); i < n; ++i) {
    const TStockManagingRecordBase* line = NotDeletedRecordAt(i);
    const TProduct* product = line ? line->Product() : nullptr;
    if (!product || (product->Fiscal.Value() && !product->FiscalName.IsBlank())) continue;
    const std::string name = product->Name.Value();
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

// A line without a quantity part is passed over, and a quantity of 0 is not negative.
bool TStockManagingRecordsListBase::HasNegativeQuantity() const {
  for (uint32_t i = 0, n = CountNotDeleted(); i < n; ++i) {
    const TStockManagingRecordBase* line = NotDeletedRecordAt(i);
    if (line && line->QuantityPart() && line->QuantityPart()->Value.Value() < 0) return true;
  }
  return false;
}

// Takes over only the product and the quantity. The stock item, stock quantity and exceeded mark
// are not copied, so the new line has to be refreshed before a stock check can count on them.
TStockManagingRecordBase* AppendLineCopy(TBasicObjectList& lines, const TStockManagingRecordBase& line) {
  auto* copy = dynamic_cast<TStockManagingRecordBase*>(lines.AddNew());
  if (!copy) return nullptr;
  copy->SetInserted(true);
  // Each part is copied only when both lines have it, as either may lack one.
  if (line.Product() && copy->Product()) copy->Product()->AssignAsNew(*line.Product(), /*onlyChanged=*/false);
  if (line.QuantityPart() && copy->QuantityPart())
    copy->QuantityPart()->AssignAsNew(*line.QuantityPart(), /*onlyChanged=*/false);
  return copy;
}

// Whatever the vector held is dropped first. With `fiscal` the fiscal names are gathered instead
// of the product names, and repeats are then judged by them: two products sharing a fiscal name
// give one entry. Blank names are kept like others.
void CollectLineNames(const TBasicObjectList& list, std::vector<std::string>& names, bool noRepeats, bool fiscal) {
  names.clear();
  std::unordered_set<std::string> seen;
  for (uint32_t i = 0; i < list.Count(); ++i) {
    const auto* record = dynamic_cast<const TStockManagingRecordBase*>(list.ItemAt(i));
    if (!record || record->Deleted() || !record->Product()) continue;
    const std::string& name = fiscal ? record->Product()->FiscalName.Value() : record->Product()->Name.Value();
    // insert reports false for a name already seen, so the first occurrence stays and the order of
    // the lines is kept.
    if (noRepeats && !seen.insert(name).second) continue;
    names.push_back(name);
  }
}

} // namespace Qmdataspace
