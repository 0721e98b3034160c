// The currency ISO dictionary of the lists and the centred check box of list rows.
#include "app/main/list_helpers.h"

#include "data/cached_tables.h"
#include "gui/kit/core/progress_wnd.h"
#include "gui/kit/smartlist/smart_list_values.h"
#include "objects/property_ids.h"
#include "objects/select_query.h"

#include <memory>

namespace {

// Keeps one id-to-ISO-code dictionary for the whole program, built on first request, and centres a
// check image in a list cell. The getter, the reload and the reset share the single pointer held
// here. A reload or reset destroys the dictionary it held, so a reference fetched earlier must not
// be used afterwards.
std::unique_ptr<TSmartListDictionary>& KeptDictionary() {
  static std::unique_ptr<TSmartListDictionary> dictionary;
  return dictionary;
}

std::unique_ptr<TSmartListDictionary> BuiltDictionary() {
  TSelectQuery query;
  query.SetObjectType(Qmdataspace::kCurrenciesSelect);
  query.Execute();
  auto dictionary = std::make_unique<TSmartListDictionary>();
  for (uint32_t r = 0; r < query.FResult.RecordCount(); ++r) {
    const TSelectRecord& record = *query.FResult.RecordAt(r);
    const TSelectField* id = record.FieldBySymbol(CURRENCY_ID);
    const TSelectField* iso = record.FieldBySymbol(CURRENCY_ISO);
    // A record without the id field is skipped; one without the ISO field still gets an entry,
    // with an empty code.
    if (!id) continue;
    dictionary->Add(id->AsInteger(), iso ? iso->AsUtf8() : std::string());
  }
  return dictionary;
}

// The offset that centres `image` in `room`, when the image is the smaller.
int CentringOffset(int room, int image) {
  const auto free = static_cast<unsigned>(room);
  const auto size = static_cast<unsigned>(image);
  // An odd remainder is halved downwards: room 19 and image 14 give 2.
  return size < free ? static_cast<int>((free - size) >> 1) : 0;
}

} // namespace

TSmartListDictionary& CurrencyIsoDictionary() {
  std::unique_ptr<TSmartListDictionary>& kept = KeptDictionary();
  if (!kept) kept = BuiltDictionary();
  return *kept;
}

void ReloadCurrencyIsoDictionary() {
  std::unique_ptr<TSmartListDictionary>& kept = KeptDictionary();
  // The query finishes before the assignment drops the old dictionary.
  if (kept) kept = BuiltDictionary();
}

void ResetCurrencyIsoDictionary() { KeptDictionary().reset(); }

TCheckPlace CenteredCheckPlace(int left, int top, int right, int bottom, int imageWidth, int imageHeight) {
  // The + 1 counts the inclusive edge: left 10 and right 33 make a room of 24, so an image 14 wide
  // starts at 15.
  return {left + CentringOffset(right - left + 1, imageWidth), top + CentringOffset(bottom - top + 1, imageHeight)};
}

void DrawCenteredCheckBox(int left, int top, int right, int bottom, QPainter& canvas, int state) {
  const TCheckPlace place = CenteredCheckPlace(left, top, right, bottom, ProgressCheckWidth(), ProgressCheckHeight());
  DrawProgressCheck(canvas, place.Left, place.Top, state);
}
