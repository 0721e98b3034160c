// Tests: the embedded object list over test records.
#include "ui/lists/base/testing/records_frame.h"

#include "ui/smartlist/smart_list_view.h"

#include <cctype>

namespace tvx::lists::testing {

namespace {

// Carries a record's name between a list row and the record behind it, upper-casing it on the way
// back and counting stores so that tests can observe them; the row's untyped data pointer is cast
// unchecked, so it must be null or a test record.
tvx::objects::testing::TTestRecord* RecordOf(const TSmartListItem* item) {
  return static_cast<tvx::objects::testing::TTestRecord*>(item->Data);
}

} // namespace

void TRecordsFrame::SetupColumns() {
  // The check column has to come first, since NameColumn then answers 1 instead of 0.
  if (FWithCheck) ListView()->Columns().Add()->SetDataType(dtCheck);
  ListView()->Columns().Add()->SetDataType(dtStr);
  ++Setups;
}

void TRecordsFrame::ObjectToItem(TSmartListItem* item) {
  if (auto* record = RecordOf(item)) item->SetValues(NameColumn(), record->Name.AsText());
}

bool TRecordsFrame::ItemToObject(TSmartListItem* item, bool) {
  auto* record = RecordOf(item);
  // A row without a record counts as stored, but Stores stays unchanged.
  if (!record) return true;
  const auto* text = std::get_if<std::string>(&item->Values(NameColumn()));
  std::string name = text ? *text : std::string();
  // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the unsigned cast.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  record->Name.SetAsText(name);
  ++Stores;
  // A refusal comes after the name is written and counted, so the record keeps the new text.
  return !RefuseStore;
}

std::vector<std::string> TRecordsFrame::Shown() const {
  std::vector<std::string> names;
  for (int i = 0; i < ListView()->Count(); ++i)
    names.push_back(ValueToText(ListView()->Items()[i]->Values(NameColumn())));
  return names;
}

} // namespace tvx::lists::testing
