// Dictionaries, memo dictionary entries and the public dictionaries and lists.
#include "core/objects/dictionary.h"

#include "core/base/locale_conv.h"
#include "core/base/string_conversion.h"
#include "core/objects/data_object_factory.h"

#include <algorithm>
#include <vector>

namespace {

// The registries are built on first use, so a dictionary or list defined as a global object can
// register during start-up in whatever order the globals are made. As its constructor creates the
// registry, the registry also outlives it, and the destructor can still remove the entry. The
// pointers are not owned.
std::vector<TPublicDictionary*>& Dictionaries() {
  static std::vector<TPublicDictionary*> registry;
  return registry;
}
std::vector<TPublicList*>& Lists() {
  static std::vector<TPublicList*> registry;
  return registry;
}
std::vector<TPublicDictionary::TLanguage>& Languages() {
  static std::vector<TPublicDictionary::TLanguage> registry;
  return registry;
}
// Read by Load alone; 0 leaves the texts as the select returned them.
uint32_t gLanguage = 0;

template <typename T>
bool Unregister(std::vector<T*>& registry, T* entry) {
  // A pointer that is not registered, null included, answers false and changes nothing, so the
  // destructors can call this even after an explicit unregistering.
  auto it = std::find(registry.begin(), registry.end(), entry);
  if (it == registry.end()) return false;
  registry.erase(it);
  return true;
}

} // namespace

// --- items

void TDictionaryItem::GetDBFields(TDBFields& fields) const {
  fields.push_back({FTextColumn, FText});
  if (FNumberColumn != 0) fields.push_back({FNumberColumn, std::to_string(FNumber)});
}

void TDictionaryItem::SetDBFields(const TDBFields& fields) {
  // Fields under other column ids are ignored, and the last field of a repeated column wins. The
  // text column is tested first, so it takes the field if both ids are equal.
  for (const TDBField& field : fields) {
    if (field.Column == FTextColumn)
      FText = field.Value;
    else if (field.Column == FNumberColumn)
      FNumber = static_cast<uint32_t>(StrToIntSafe(field.Value));
  }
}

// The flag for changed columns has no effect: the item always copies in full, its column ids
// included, because its values are plain fields and not registered properties. The read-only flag
// is not taken over. On a source of another class the item stays as it was.
bool TDictionaryItem::Assign(const TBasicDataObject& source, bool) {
  const auto* other = dynamic_cast<const TDictionaryItem*>(&source);
  if (!other) return false;
  SetId(other->Id());
  SetInserted(other->Inserted());
  SetDeleted(other->Deleted());
  FText = other->FText;
  FTextColumn = other->FTextColumn;
  FNumber = other->FNumber;
  FNumberColumn = other->FNumberColumn;
  return true;
}

bool TDictionaryItem::AssignAsNew(const TBasicDataObject& source, bool onlyChanged) {
  // Clearing has to follow the copy, which brings the source's id and flags along.
  if (!Assign(source, onlyChanged)) return false;
  SetId(0);
  SetInserted(false);
  SetDeleted(false);
  return true;
}

// Neither flag changes the output. The column ids written are the fixed ones of the memo entry,
// not FTextColumn and FNumberColumn, which matter only to the field methods. Only the text is
// escaped, since the rest are numbers.
void TDictionaryItem::WriteXML(std::vector<std::string>& lines, bool, bool) const {
  lines.push_back("<record accessmode=\"" + std::string(ReadOnly() ? "0" : "1") + "\" type=\"" +
                  std::to_string(ToNumber(ObjectType())) + "\" id=\"" + std::to_string(Id()) + "\" inserted=\"" +
                  (Inserted() ? "1" : "0") + "\" deleted=\"" + (Deleted() ? "1" : "0") + "\" >");
  lines.push_back("<fld column=\"" + std::to_string(MEMODICTITEM_DICTID) + "\" value=\"" + std::to_string(FNumber) +
                  "\" />");
  lines.push_back("<fld column=\"" + std::to_string(MEMODICTITEM_VALUE) + "\" value=\"" + XmlEscaped(FText) + "\" />");
  lines.emplace_back("</record>");
}

// --- dictionary

TBasicDataObject* TDictionary::AddNew() {
  auto* item = new TDictionaryItem(ObjectType());
  TBasicObjectList::Add(item);
  return item;
}

bool TDictionary::CopyFrom(const TBasicDataObject& source, bool asNew) {
  const auto* other = dynamic_cast<const TDictionary*>(&source);
  if (!other) return false;
  // The list is emptied only after the type check, so a refused source leaves the old items in
  // place.
  Clear();
  for (uint32_t i = 0; i < other->Count(); ++i) {
    // Copies made as new carry the type otNone instead of the dictionary's; neither assign method
    // of the item changes the type.
    auto* item = new TDictionaryItem(asNew ? otNone : ObjectType());
    if (asNew)
      item->AssignAsNew(*other->ItemAt(i), false);
    else
      item->Assign(*other->ItemAt(i), false);
    item->SetParent(this);
    FListItems.Add(item);
  }
  return true;
}

bool TDictionary::Assign(const TBasicDataObject& source, bool) { return CopyFrom(source, false); }
bool TDictionary::AssignAsNew(const TBasicDataObject& source, bool) { return CopyFrom(source, true); }

// A missing id and an item with an empty text both give an empty string; Contains tells them
// apart.
std::string TDictionary::TextById(uint32_t id) const {
  const auto* item = dynamic_cast<const TDictionaryItem*>(FindById(id));
  return item ? item->FText : std::string();
}

std::string TDictionary::TextOfFlags(uint32_t mask) const {
  std::string text;
  for (uint32_t bit = 0; bit < 32; ++bit) {
    if ((mask & (uint32_t{1} << bit)) == 0) continue;
    // The id looked up is the bit's value, not its position. For mask 5, bits 0 and 2 ask for the
    // ids 1 and 4, giving "A;C" if those are the texts. The separator is added only once there is
    // text, so an empty part leaves no stray semicolon.
    const std::string part = TextById(uint32_t{1} << bit);
    if (part.empty()) continue;
    if (!text.empty()) text += ';';
    text += part;
  }
  return text;
}

// --- public dictionaries

TPublicDictionary::TPublicDictionary(uint32_t selectId, uint32_t idColumn, uint32_t textColumn, uint32_t numberColumn,
                                     TObjectType itemType)
    : FSelectId(selectId), FIdColumn(idColumn), FTextColumn(textColumn), FNumberColumn(numberColumn),
      FItemType(itemType) {
  Dictionaries().push_back(this);
}

TPublicDictionary::~TPublicDictionary() { UnregisterPublicDictionary(this); }

void TPublicDictionary::Load() {
  FDictionary = std::make_unique<TDictionary>(FItemType);
  FQuery.SetObjectType(FSelectId);
  FQuery.Execute();
  // The result stays in the query after loading, because ApplyLanguage takes the texts of other
  // languages from its further columns without a new select.
  const TSelectResult& result = FQuery.FResult;
  for (uint32_t r = 0; r < result.RecordCount(); ++r) {
    const TSelectRecord* record = result.RecordAt(r);
    // The cast holds because TDictionary::AddNew makes nothing but TDictionaryItem. A column
    // absent from the record leaves the item's default value.
    auto* item = static_cast<TDictionaryItem*>(FDictionary->AddNew());
    if (const TSelectField* id = record->FieldBySymbol(FIdColumn)) item->SetId(static_cast<uint32_t>(id->AsInteger()));
    if (const TSelectField* text = record->FieldBySymbol(FTextColumn)) item->FText = text->Value();
    if (FNumberColumn != 0)
      if (const TSelectField* number = record->FieldBySymbol(FNumberColumn)) item->FNumber = number->AsUnsigned();
  }
  // Must come after the loop, since ApplyLanguage needs one item for every record.
  if (gLanguage != 0) ApplyLanguage(gLanguage);
}

// The pointer is good only until the next Load, Reload or Invalidate, so callers should ask again
// rather than keep it.
TDictionary* TPublicDictionary::Items() {
  if (!FDictionary) Load();
  return FDictionary.get();
}

void TPublicDictionary::ApplyLanguage(uint32_t code) {
  const TLanguage* language = FindPublicLanguage(code);
  const TSelectResult& result = FQuery.FResult;
  // Items and records are matched by position, so unequal counts, as after AddNew on a loaded
  // dictionary, leave the texts alone. The language's column is an index from 0: column 3 needs a
  // result of at least four columns.
  if (!FDictionary || !language || language->Column >= result.ColumnCount() || result.ColumnCount() <= 2 ||
      result.RecordCount() == 0 || FDictionary->Count() != result.RecordCount())
    return;
  for (uint32_t i = 0; i < FDictionary->Count(); ++i) {
    const TSelectField* field = result.RecordAt(i)->FieldAt(language->Column);
    FDictionary->DictItemAt(i)->FText = field ? field->Value() : std::string();
  }
}

// True only for an exact fit: with three languages registered the result must have five columns.
bool TPublicDictionary::HasLanguageColumns() const {
  return PublicLanguageCount() > 0 && FQuery.FResult.ColumnCount() == PublicLanguageCount() + 2;
}

// Runs the select at once, whereas Invalidate leaves that to the next call of Items.
void TPublicDictionary::Reload() {
  FDictionary.reset();
  Load();
}

// --- public lists

TPublicList::TPublicList(uint32_t listKind) : FListKind(listKind) { Lists().push_back(this); }
TPublicList::~TPublicList() { UnregisterPublicList(this); }

void TPublicList::Load() {
  const TPublicListSource* source = tvx::Ports().Find(kPublicListSourcePort);
  // Both a port nobody provided and an empty function are ruled out, as calling an empty
  // std::function throws. Then the list stays null and the next call of Items tries again.
  FList = source && *source ? (*source)(FListKind) : nullptr;
  if (FList) FList->LoadItems(0);
}

TBasicObjectList* TPublicList::Items() {
  if (!FList) Load();
  return FList.get();
}

void TPublicList::Reload() {
  FList.reset();
  Load();
}

// Only drops the cached items; each dictionary loads again when next asked. Item pointers obtained
// earlier are no longer valid afterwards.
void InvalidatePublicDictionaries() {
  for (TPublicDictionary* dictionary : Dictionaries()) dictionary->Invalidate();
}
void InvalidatePublicLists() {
  for (TPublicList* list : Lists()) list->Invalidate();
}
bool UnregisterPublicDictionary(TPublicDictionary* dictionary) { return Unregister(Dictionaries(), dictionary); }
bool UnregisterPublicList(TPublicList* list) { return Unregister(Lists(), list); }

// Adding a language may move the stored entries, so pointers from PublicLanguageAt and
// FindPublicLanguage last only until the next registration.
void RegisterPublicLanguage(TPublicDictionary::TLanguage language) { Languages().push_back(language); }
uint32_t PublicLanguageCount() { return static_cast<uint32_t>(Languages().size()); }
const TPublicDictionary::TLanguage* PublicLanguageAt(uint32_t index) {
  return index < Languages().size() ? &Languages()[index] : nullptr;
}
const TPublicDictionary::TLanguage* FindPublicLanguage(uint32_t code) {
  // If a code is registered twice, the earlier entry is found.
  for (const auto& language : Languages())
    if (language.Code == code) return &language;
  return nullptr;
}
// Dictionaries already loaded keep their texts until they are loaded again or ApplyLanguage is
// called on them.
void SetPublicDictionaryLanguage(uint32_t code) { gLanguage = code; }

void InstallDictionaryObjectMaker() {
  tvx::Ports().Provide<TDictionaryObjectMaker>(kDictionaryObjectMakerPort,
                                               [](TObjectType objectType) -> std::unique_ptr<TBasicDataObject> {
                                                 if (objectType == otMemoDictItem)
                                                   return std::make_unique<TMemoDictItem>();
                                                 // Null lets CreateDataObject go on to the factory's
                                                 // own CreateObject.
                                                 return nullptr;
                                               });
}
