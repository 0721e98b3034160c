// Creation, loading, alignment and repair of the user document languages.
#include "core/base/user_languages.h"

#include "core/base/languages.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "core/basics/whole_file.h"
#include "core/translation/lang_file.h"
#include "core/translation/translation.h"

#include <sys/stat.h>

#include <algorithm>

namespace {

// Registers the user's document languages and keeps their texts usable by falling back on the
// reference language. RegisterUserDocLanguages calls LoadDocLang for each file, which loads it or
// copies the reference, then aligns and checks the entries and saves what changed. Most GTL calls
// here work on the active shell, which is shared state, so a record is activated right before its
// entries are touched. The reference must be registered beforehand: without it a loaded file is
// not checked and a failed one has nothing to copy.
constexpr std::int32_t kReferenceCode = 0;

// The first character (code point) of a UTF-8 text.
std::string FirstCharacter(const std::string& text) {
  if (text.empty()) return text;
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so a no-break space (C2 A0) is taken as
  // both its bytes and not cut in half.
  std::size_t end = 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(0, end);
}

// The comparison is exact, so callers that ignore case pass the value through LowerAscii first.
bool OneOf(const std::string& value, std::initializer_list<const char*> allowed) {
  for (const char* a : allowed)
    if (value == a) return true;
  return false;
}

// Reads and writes entries of one language, activating its shell first.
class TEntries {
public:
  // The record is held by reference and must outlive this object.
  explicit TEntries(TLanguageRecord& language) : FLanguage(language) {}

  // Two of these objects are used in turn, for the language and the reference, so every access
  // activates its own shell again instead of relying on the last one.
  bool HasSection(const char* section) {
    FLanguage.Activate();
    return GTL_GetSectionIndex(section) >= 0;
  }
  std::string Get(const char* section, const char* key) {
    FLanguage.Activate();
    return GTL_GetString(section, key);
  }
  std::int32_t ListCount(const char* section, const char* key) {
    FLanguage.Activate();
    const std::int32_t index = GTL_GetSectionIndex(section);
    return index < 0 ? 0 : GTL_GetListItemCount(static_cast<std::uint32_t>(index), key);
  }
  // A missing key is added and an existing one overwritten, but a missing section is not created:
  // the call then does nothing.
  void Set(const char* section, const char* key, const std::string& text) {
    FLanguage.Activate();
    const std::int32_t s = GTL_GetSectionIndex(section);
    if (s < 0) return;
    const std::int32_t v = GTL_GetValueIndex(static_cast<std::uint32_t>(s), key);
    if (v < 0)
      GTL_AddValue(static_cast<std::uint32_t>(s), key, text);
    else
      GTL_SetValueW(static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(v), text);
  }

private:
  TLanguageRecord& FLanguage;
};

// The text is fetched first, which activates the reference's shell; Set then switches back to the
// language's shell before writing.
void CopyFromReference(TEntries& language, TEntries& reference, const char* section, const char* key) {
  language.Set(section, key, reference.Get(section, key));
}

bool LanguageFileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// A message of the section "INIT" with the path, in the GUI language.
bool Tell(TBaseMessageKind kind, const char* key, const std::string& path) {
  std::int32_t gui = Settings().GUILanguage();
  // A configured GUI language that is not registered is replaced by language 0.
  if (GUILanguages().FindByCode(gui) == nullptr) gui = 0;
  SwitchToGUILang(gui);
  // The text must be read between the switch to the GUI language and BackToDocLang, since the
  // lookup goes to whichever language is active.
  const std::string text = GTL_LngStrW("INIT", key, path);
  const bool answer = ShowBaseMessage(kind, text);
  BackToDocLang();
  return answer;
}

// Loads the reference's text into the record's (active) shell; the record keeps its path.
void LoadReferenceInto(TLanguageRecord& record, const std::string& path) {
  TLanguageRecord* reference = GetReferentialRes();
  // The record borrows the reference's file name and resource number just for Load; afterwards its
  // own path is put back, so that it stands for the user's file again.
  record.SetFileName(reference ? reference->GetFileName() : std::string());
  record.SetResID(reference ? reference->GetResID() : 0);
  record.Activate();
  record.Load();
  record.SetFileName(path);
  record.SetResID(0);
}

bool SaveRecordShell(TLanguageRecord& record, const std::string& path) {
  record.Activate();
  return GTL_SaveShell(path);
}

} // namespace

// Callers must expect null when language 0 is not registered.
TLanguageRecord* GetReferentialRes() { return DocLanguages().FindByCode(kReferenceCode); }

// Each group is checked only when its section exists, and the guard brings back the active shell
// that the entry accesses change.
bool VerifyStrictValues(TLanguageRecord& language, TLanguageRecord& reference) {
  TActiveShellGuard keepActive;
  TEntries lang(language);
  TEntries ref(reference);
  bool changed = false;

  if (lang.HasSection("Numbers")) {
    const std::string storedDecimal = lang.Get("Numbers", "DecimalSeparator");
    const std::string storedThousand = lang.Get("Numbers", "ThousandSeparator");
    std::string decimal = FirstCharacter(storedDecimal);
    std::string thousand = FirstCharacter(storedThousand);
    // Separators are compared after shortening, and two empty ones count as equal. A clash
    // replaces both from the reference, because changing one could make it clash with the other
    // again.
    if (decimal == thousand) {
      decimal = ref.Get("Numbers", "DecimalSeparator");
      thousand = ref.Get("Numbers", "ThousandSeparator");
    }
    // Comparing with the stored text also catches a mere shortening: ", " becomes "," and is
    // written back.
    if (decimal != storedDecimal) {
      lang.Set("Numbers", "DecimalSeparator", decimal);
      changed = true;
    }
    if (thousand != storedThousand) {
      lang.Set("Numbers", "ThousandSeparator", thousand);
      changed = true;
    }

    const std::string signPos = LowerAscii(lang.Get("Numbers", "CurrencySignPos"));
    const std::string isoPos = LowerAscii(lang.Get("Numbers", "CurrencyISOCodePos"));
    const std::string toWords = LowerAscii(lang.Get("Numbers", "NumbersToWords"));
    const bool sound = OneOf(signPos, {"after", "before"}) && OneOf(isoPos, {"after", "before"}) &&
                       lang.ListCount("Numbers", "Months") == 12 && lang.ListCount("Numbers", "Digits") == 10 &&
                       OneOf(toWords, {"pl", "en", "de", "generic"});
    // One failing entry replaces all five, so a list of 11 months also brings in the reference's
    // digits, positions and number-to-words code.
    if (!sound) {
      for (const char* key : {"CurrencySignPos", "CurrencyISOCodePos", "NumbersToWords", "Months", "Digits"})
        CopyFromReference(lang, ref, "Numbers", key);
      changed = true;
    }
    // "DateFormat" is accepted as it stands.
  }

  if (lang.HasSection("Payments") &&
      !OneOf(LowerAscii(lang.Get("Payments", "PaymentDateToWords")), {"pl", "en", "de", "generic"})) {
    CopyFromReference(lang, ref, "Payments", "PaymentDateToWords");
    changed = true;
  }

  if (lang.HasSection("Commons")) {
    for (const char* key : {"DrawerVatID", "DrawerName", "DrawerAddress"}) {
      const std::string value = lang.Get("Commons", key);
      // The line must hold "%s" and no other percent sign: "VAT %s" passes, while "%d" and "100%
      // %s" are replaced.
      const auto percents = std::count(value.begin(), value.end(), '%');
      if (value.find("%s") != std::string::npos && percents == 1) continue;
      CopyFromReference(lang, ref, "Commons", key);
      changed = true;
    }
  }
  return changed;
}

void LoadDocLang(std::int32_t code, const std::string& path) {
  auto* record = new TLanguageRecord();
  record->SetFileName(path);
  record->SetCode(code);
  // The record is registered before anything is loaded, so the language exists on every path
  // below, even when its file cannot be used.
  DocLanguages().Add(record);
  // The record needs a shell of its own before Activate, or the load would have no separate place
  // for its texts.
  record->SetDLLIndex(GTL_CreateNewShell());
  record->Activate();

  // A missing file is created from the reference. If saving fails, the copied texts still serve in
  // memory and the user is warned.
  if (!LanguageFileExists(path)) {
    LoadReferenceInto(*record, path);
    if (!SaveRecordShell(*record, path)) Tell(TBaseMessageKind::Warning, "WarnCantSaveCreatedDocTransl", path);
    return;
  }
  // A file that exists but cannot be read is left as it is on disk; the reference's texts stand in
  // for it in memory.
  const std::optional<std::string> bytes = TryReadWholeFile(path);
  if (!bytes) {
    Tell(TBaseMessageKind::Warning, "ErrorDocTranslInaccessible", path);
    LoadReferenceInto(*record, path);
    return;
  }
  record->Activate();
  if (!GTL_LoadShellMem(*bytes)) {
    LoadReferenceInto(*record, path);
    // The damaged file is overwritten only after a yes; the second message follows only a yes
    // whose save failed. With no message handler the question counts as no and the file stays.
    if (Tell(TBaseMessageKind::Question, "DocTranslRestorePrompt", path) && !SaveRecordShell(*record, path))
      Tell(TBaseMessageKind::Warning, "ErrorCannotRestoreDocTransl", path);
    return;
  }
  record->LoadHeader();
  record->SetFileName(path);

  TLanguageRecord* reference = GetReferentialRes();
  if (reference == nullptr) return;
  // Both, so that a file aligned with the reference does not keep bad values for a session.
  const bool aligned = VerifyResource(*reference, *record);
  const bool repaired = VerifyStrictValues(*record, *reference);
  // An unchanged language is not saved, so a good file is not rewritten at each start.
  if (!aligned && !repaired) return;
  if (SaveRecordShell(*record, path))
    Tell(TBaseMessageKind::Information, "WarnDocTranslAdjusted", path);
  else
    Tell(TBaseMessageKind::Warning, "WarnDocTranslAdjustedCantSave", path);
}

void RegisterUserDocLanguages(const std::string& folder) {
  // An empty folder stays empty and gives paths relative to the current directory; a slash is
  // added where the folder lacks one.
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  static const char* const kFiles[] = {"user1.dlng", "user2.dlng", "user3.dlng"};
  for (std::int32_t i = 0; i < 3; ++i) {
    const std::int32_t code = 31 + i;
    if (TLanguageRecord* old = DocLanguages().FindByCode(code)) {
      // The shell number is read from the old record, so the shell is freed before the record is
      // deleted.
      GTL_FreeShell(old->DLLIndex());
      DocLanguages().Delete(old);
    }
    LoadDocLang(code, base + kFiles[i]);
  }
}
