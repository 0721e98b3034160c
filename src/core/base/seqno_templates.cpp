// The numbering templates of the document kinds: prefix, counter width and suffix per document type.
#include "core/base/seqno_templates.h"

#include "core/base/seqno_expansion.h"
#include "core/base/settings_store.h"

namespace {

// Keeps the list of numbering templates, saves and loads it by position, and offers the text
// functions for a single number. Key builds the names that SaveToIni and LoadFromIni must agree
// on, such as "Template0Prefix". The document type is not written, so the list must hold the same
// types in the same order before a load. Date codes and matching are handed to the tvx functions.
std::string Key(int32_t position, const char* part) { return "Template" + std::to_string(position) + part; }

} // namespace

// With several templates of one type the earliest added wins. The list keeps ownership of the
// result.
TSeqNoTemplate* TSeqNoTemplates::FindByType(uint32_t type) const {
  for (int32_t i = 0; i < getCount(); ++i)
    if (getPointer(i)->DocumentType == type) return getPointer(i);
  return nullptr;
}

TSeqNoTemplate* TSeqNoTemplates::AddItem(uint32_t docType, std::string prefix, std::string suffix, uint32_t padding) {
  auto* item = new TSeqNoTemplate(docType, std::move(prefix), std::move(suffix), padding);
  Add(item);
  return item;
}

void TSeqNoTemplates::Copy(const TSeqNoTemplates& src) {
  // Clear would destroy the source before it could be copied.
  if (&src == this) return;
  Clear();
  for (int32_t i = 0; i < src.getCount(); ++i) Add(new TSeqNoTemplate(*src.getPointer(i)));
}

void TSeqNoTemplates::SaveToIni(TDBSafeMemIniFile& ini, std::string_view section) const {
  for (int32_t i = 0; i < getCount(); ++i) {
    const TSeqNoTemplate& t = *getPointer(i);
    ini.WriteString(section, Key(i, "Prefix"), TAppSettingsBase::EncodeSpecialChars(t.Prefix));
    ini.WriteString(section, Key(i, "Suffix"), TAppSettingsBase::EncodeSpecialChars(t.Suffix));
    ini.WriteCardinal(section, Key(i, "LPadding"), t.Padding);
  }
}

void TSeqNoTemplates::LoadFromIni(const TDBSafeMemIniFile& ini, std::string_view section) {
  for (int32_t i = 0; i < getCount(); ++i) {
    // All three keys are checked before anything is assigned, so a template never mixes loaded and
    // earlier values.
    if (!ini.ValueExists(section, Key(i, "Prefix")) || !ini.ValueExists(section, Key(i, "Suffix")) ||
        !ini.ValueExists(section, Key(i, "LPadding")))
      continue;
    TSeqNoTemplate& t = *getPointer(i);
    t.Prefix = TAppSettingsBase::DecodeSpecialChars(ini.ReadString(section, Key(i, "Prefix"), t.Prefix));
    t.Suffix = TAppSettingsBase::DecodeSpecialChars(ini.ReadString(section, Key(i, "Suffix"), t.Suffix));
    t.Padding = ini.ReadCardinal(section, Key(i, "LPadding"), t.Padding);
  }
}

std::string TSeqNoTemplates::TranslateSeqNoTemplate(std::string_view templ, TDateTime documentDate) {
  const TDateParts date = DecodeDate(documentDate);
  return tvx::ExpandSeqNoTemplate(templ, date.Year, date.Month, date.Day);
}

bool TSeqNoTemplates::SeqNoMatchesTemplate(std::string_view seqNo, std::string_view prefix, std::string_view suffix) {
  return tvx::SeqNoMatches(seqNo, prefix, suffix);
}

// Skips characters that are not digits, unlike tvx::SeqNoCounter, which returns 0 for such text:
// "FV/00a2/2024" gives 2 here.
uint32_t TSeqNoTemplates::GetSeqNoCounter(std::string_view seqNo, std::string_view prefix, std::string_view suffix) {
  uint64_t value = 0;
  bool any = false;
  for (char c : tvx::SeqNoCounterText(seqNo, prefix, suffix)) {
    if (c < '0' || c > '9') continue;
    any = true;
    value = value * 10 + static_cast<uint64_t>(c - '0');
    // Checked after each digit, so `value` is at most INT32_MAX before the next multiplication and
    // cannot overflow 64 bits.
    if (value > INT32_MAX) return 0;
  }
  return any ? static_cast<uint32_t>(value) : 0;
}
