// The language registry over the language engine's shells.
#include "core/base/languages.h"

#include "core/translation/lang_file.h"
#include "core/translation/translation.h"

namespace {

// Shared by SwitchToGUILang, BackToDocLang and ResetLanguages. -1 stands for "nothing put aside",
// so a document language must not be registered under that code.
std::int32_t& PutAsideDocCode() {
  static std::int32_t code = -1;
  return code;
}

// The active shell's sections and entries, copied with their indexes, so that what the other
// shell holds is found without a scan.
tvx::translation::TLangShell ReadActiveShell() {
  tvx::translation::TLangShell copy;
  const std::uint32_t count = GTL_GetSectionCount();
  for (std::uint32_t s = 0; s < count; ++s) {
    // Add gives the index of the new section and At the section itself. The reference is used only
    // until the next Add.
    tvx::translation::TLangSection& section = *copy.At(copy.Add(GTL_GetSectionName(s)));
    const std::uint32_t values = GTL_GetValueCount(s);
    for (std::uint32_t v = 0; v < values; ++v) section.Set(GTL_GetValueName(s, v), GTL_GetValue(s, v));
  }
  return copy;
}

// The list owns the record; the pointer returned is for filling it in. Codes are not checked for
// duplicates, and FindByCode gives the earlier record when two share one.
template <class Record>
Record* Register(TLanguageContainer& list, std::int32_t code) {
  auto* record = new Record();
  record->SetCode(code);
  list.Add(record);
  return record;
}

// The order matters: Load writes into whichever shell is active, so the new shell has to be
// created and activated first. That shell stays active afterwards, and the record stays registered
// even when the load fails.
bool RegisterDoc(TLanguageRecord* record) {
  record->SetDLLIndex(GTL_CreateNewShell());
  record->Activate();
  return record->Load();
}

} // namespace

TActiveShellGuard::TActiveShellGuard() : FShell(GTL_GetActiveShell()) {}
TActiveShellGuard::~TActiveShellGuard() { GTL_ActivateShell(FShell); }

bool TLanguageRecord::Activate() { return GTL_ActivateShell(FDLLIndex); }

// A language loaded from a resource keeps its empty file name. Load prefers a file name to a
// resource id, so setting one here would send the next load to a file.
void TLanguageRecord::TakeHeaderAfterLoad(bool hadFileName) {
  TLangHeader hdr;
  GTL_GetLangHeader(hdr);
  FName = hdr.Name;
  FISOCode = hdr.Symbol;
  if (hadFileName) FFileName = hdr.FileName;
}

// The file name wins over the resource id, and id 0 means no resource. With neither, nothing is
// loaded and the result is false. The caller activates the record's shell beforehand.
bool TLanguageRecord::Load() {
  bool loaded = false;
  if (!FFileName.empty())
    loaded = GTL_LoadShell(FFileName);
  else if (FResID != 0)
    loaded = GTL_LoadShellRes(FResID);
  if (loaded) TakeHeaderAfterLoad(!FFileName.empty());
  return loaded;
}

// Goes through the virtual getters, so a TComplexLanguageRecord reads the header of its first part
// without overriding this method.
bool TLanguageRecord::LoadHeader() {
  TLangHeader hdr;
  bool read = false;
  const std::string fileName = GetFileName();
  if (!fileName.empty())
    read = GTL_LoadShellHdr(fileName, hdr);
  else if (GetResID() != 0)
    read = GTL_LoadShellHdrRes(GetResID(), hdr);
  if (!read) return false;
  FName = hdr.Name;
  FISOCode = hdr.Symbol;
  FFileName = hdr.FileName;
  return true;
}

std::string TComplexLanguageRecord::GetFileName() const {
  return FFileNames.empty() ? std::string() : FFileNames.front();
}

std::int32_t TComplexLanguageRecord::GetResID() const { return FResIDs.empty() ? 0 : FResIDs.front(); }

bool TComplexLanguageRecord::Load() {
  bool loaded = false;
  if (!FFileNames.empty()) {
    loaded = GTL_LoadMultiPartShell(FFileNames);
  } else if (!FResIDs.empty()) {
    loaded = GTL_LoadMultiPartShellRes(std::vector<int>(FResIDs.begin(), FResIDs.end()));
  }
  if (loaded) TakeHeaderAfterLoad(!FFileNames.empty());
  return loaded;
}

std::string TComplexLanguageRecord::GetFileNames(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < FFileNames.size() ? FFileNames[static_cast<std::size_t>(index)]
                                                                           : std::string();
}

std::int32_t TComplexLanguageRecord::GetResIDs(std::int32_t index) const {
  return index >= 0 && static_cast<std::size_t>(index) < FResIDs.size() ? FResIDs[static_cast<std::size_t>(index)] : 0;
}

std::int32_t TComplexLanguageRecord::GetFileNameCount() const { return static_cast<std::int32_t>(FFileNames.size()); }
std::int32_t TComplexLanguageRecord::GetResIDCount() const { return static_cast<std::int32_t>(FResIDs.size()); }
void TComplexLanguageRecord::AddFileName(const std::string& name) { FFileNames.push_back(name); }
void TComplexLanguageRecord::AddResID(std::int32_t id) { FResIDs.push_back(id); }

TLanguageRecord* TLanguageContainer::FindByCode(std::int32_t code) const {
  for (std::int32_t i = 0; i < getCount(); ++i)
    if (TLanguageRecord* record = getPointer(i); record && record->Code() == code) return record;
  return nullptr;
}

// The index is 64 bits wide and signed so that -1 can be told from a real shell; narrowed to the
// 32-bit unsigned DLLIndex it would become 4294967295.
TLanguageRecord* TLanguageContainer::FindByDLLIndex(std::int64_t index) const {
  if (index < 0) return nullptr;
  for (std::int32_t i = 0; i < getCount(); ++i)
    if (TLanguageRecord* record = getPointer(i); record && record->DLLIndex() == index) return record;
  return nullptr;
}

TLanguageRecord* TLanguageContainer::GetActive() const { return FindByDLLIndex(GTL_GetActiveShell()); }

// Created on first use and never deleted, so the list is still there for code that runs while the
// program exits.
TLanguageContainer& GUILanguages() {
  static TLanguageContainer* list = new TLanguageContainer();
  return *list;
}

TLanguageContainer& DocLanguages() {
  static TLanguageContainer* list = new TLanguageContainer();
  return *list;
}

// The records go before the shells, so no registered record is left pointing at a freed shell.
void ResetLanguages() {
  GUILanguages().Clear();
  DocLanguages().Clear();
  PutAsideDocCode() = -1;
  GTL_FreeAllShells();
}

bool ActivateGUILang(std::int32_t code) {
  TLanguageRecord* record = GUILanguages().FindByCode(code);
  return record ? record->Activate() : false;
}

bool ActivateDocLang(std::int32_t code) {
  TLanguageRecord* record = DocLanguages().FindByCode(code);
  return record ? record->Activate() : false;
}

bool LoadEmbeddedGUILang(std::int32_t code, std::int32_t resid) {
  auto* record = Register<TLanguageRecord>(GUILanguages(), code);
  record->SetResID(resid);
  // The GUI languages registered here share shell 0. Activating one therefore only switches to
  // that shell; its text gets there through Load. GetActive on this list gives the first record of
  // shell 0, whichever text the shell holds.
  record->SetDLLIndex(0);
  return record->LoadHeader();
}

bool LoadEmbeddedGUILang(std::int32_t code, const std::vector<std::int32_t>& resids) {
  auto* record = Register<TComplexLanguageRecord>(GUILanguages(), code);
  // The order of the ids counts: the first part supplies the header read below.
  for (std::int32_t id : resids) record->AddResID(id);
  record->SetDLLIndex(0);
  return record->LoadHeader();
}

bool LoadEmbeddedDocLang(std::int32_t code, std::int32_t resid) {
  auto* record = Register<TLanguageRecord>(DocLanguages(), code);
  // Has to be set before RegisterDoc, which loads at once.
  record->SetResID(resid);
  return RegisterDoc(record);
}

bool LoadEmbeddedDocLang(std::int32_t code, const std::vector<std::int32_t>& resids) {
  auto* record = Register<TComplexLanguageRecord>(DocLanguages(), code);
  for (std::int32_t id : resids) record->AddResID(id);
  return RegisterDoc(record);
}

void SwitchToGUILang(std::int32_t code) {
  TLanguageRecord* doc = DocLanguages().GetActive();
  // Also protects the code already put aside: a second call, made while the GUI language is
  // active, returns here instead of overwriting it.
  if (doc == nullptr) return;
  PutAsideDocCode() = doc->Code();
  ActivateGUILang(code);
}

void BackToDocLang() {
  std::int32_t& code = PutAsideDocCode();
  if (code == -1) return;
  ActivateDocLang(code);
  // Forgotten once used, so that a further call changes nothing.
  code = -1;
}

std::string LanguageCodeToString(std::int32_t code) {
  static const char* const kCodes[] = {"PL", "EN", "DE", "IT", "SE", "NL", "ES"};
  if (code < 0 || code >= static_cast<std::int32_t>(std::size(kCodes))) return std::string();
  return kCodes[code];
}

// The engine's calls work on the active shell only, so reference and target cannot be read side by
// side. The reference is copied first, then the target is activated and edited against the copy.
bool VerifyResource(TLanguageRecord& reference, TLanguageRecord& target) {
  TActiveShellGuard keepActive;
  reference.Activate();
  const tvx::translation::TLangShell wanted = ReadActiveShell();
  bool changed = false;
  target.Activate();
  // What the target lacks comes from the reference.
  for (const tvx::translation::TLangSection& section : wanted.Sections()) {
    std::int32_t index = GTL_GetSectionIndex(section.name);
    if (index < 0) {
      index = static_cast<std::int32_t>(GTL_AddSection(section.name));
      changed = true;
    }
    const auto s = static_cast<std::uint32_t>(index);
    for (const tvx::translation::TLangEntry& entry : section.Entries()) {
      // An entry that exists keeps its text, even where it differs from the reference.
      if (GTL_GetValueIndex(s, entry.key) >= 0) continue;
      GTL_AddValue(s, entry.key, entry.value);
      changed = true;
    }
  }
  // What the reference lacks goes, each section and each section's entries in one pass.
  if (GTL_DeleteSectionsIf([&](std::string_view name) { return wanted.IndexOf(name) < 0; }) != 0) changed = true;
  for (std::uint32_t s = 0; s < GTL_GetSectionCount(); ++s) {
    // Find has a match for each section here, because those that wanted lacks were deleted just
    // before. The loop relies on that order, as model is used without a null check.
    const tvx::translation::TLangSection* model = wanted.Find(GTL_GetSectionName(s));
    if (GTL_DeleteValuesIf(s, [&](std::string_view key) { return model->IndexOf(key) < 0; }) != 0) changed = true;
  }
  return changed;
}
