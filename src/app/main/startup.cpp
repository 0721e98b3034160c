// The start-up sequence: languages, settings, the single-instance test and the company lock, the
// store loaded from the company's storage file with its rescue copy, and the rate update question.
#include "app/main/startup.h"

#include "app/main/app_saving.h"
#include "app/main/instance_lock.h"
#include "app/main/program_services.h"
#include "core/base/application.h"
#include "core/base/failure_text.h"
#include "core/base/file_names.h"
#include "core/base/fiscal_registry.h"
#include "core/base/languages.h"
#include "core/base/locale_conv.h"
#include "core/base/message_parts.h"
#include "core/base/settings.h"
#include "core/base/settings_store.h"
#include "core/base/text_lookup.h"
#include "core/base/user_languages.h"
#include "core/basics/whole_file.h"
#include "core/data/cached_tables.h"
#include "core/data/data_object_factory.h"
#include "core/network/client.h"
#include "core/network/object_services.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_types.h"
#include "core/queries/select_executor.h"
#include "core/resources/resource_store.h"
#include "core/storage/db_storage.h"
#include "core/storage/multi_storage.h"
#include "core/storage/storage_journal.h"
#include "features/currencies/windows/currency_iso_dictionary.h"
#include "features/currencies/windows/rates_download.h"
#include "ui/kit/app_services.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/kit_hooks.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/toolkit_language.h"

#include <sys/stat.h>

#include <array>
#include <exception>
#include <string_view>

using Dbstorage::DBStorage;
using Dbstorage::StorageJournal;

const char* const kLanguagesUnusableText =
    "Nie można załadować biblioteki zkling.dll lub jej wersja jest nieprawidłowa. Program nie może kontynuować "
    "pracy. Ponowna instalacja programu może rozwiązać problem.\r\n\r\nCannot load zkling.dll or its version is "
    "other than required. The application will terminate. Reinstallation may fix the problem.";

namespace {

constexpr std::array<std::string_view, 4> kLegacyBackupSigns{"QM190XAR10_BCK", "QM190XAR11_BCK", "QM191XAR11_BCK",
                                                             "QM193XAR12_BCK"};

TStartupResources DefaultResources() {
  return {{{0, {10102, 10002, 10202}}, {1, {10103, 10003, 10203}}},
          {{0, {10111}}, {1, {10112}}, {2, {10113}}},
          {{10111, "lang/doc/pl"},
           {10112, "lang/doc/en"},
           {10113, "lang/doc/de"},
           {1001, "texts/licence.txt"},
           {Dbstorage::kCurrenciesResource, "tables/currencies.csv"},
           {Dbstorage::kInterestRatesResource, "tables/interest_rates.csv"}}};
}

void Splash(std::string_view key) {
  if (StartupHooks().SplashLabel) StartupHooks().SplashLabel(GTL_LngStr("INIT", key));
}

// Registers the built-in GUI languages and loads the first one's texts; false when one fails.
bool LoadBuiltInGuiLanguages() {
  const std::vector<TBuiltInLanguage>& languages = StartupResources().GuiLanguages;
  for (const TBuiltInLanguage& language : languages)
    if (!LoadEmbeddedGUILang(language.Code, language.Resources)) return false;
  if (languages.empty()) return false;
  TLanguageRecord* first = GUILanguages().FindByCode(languages.front().Code);
  return first && first->Activate() && first->Load();
}

// The first required resource that is not embedded; null when all are.
const TRequiredResource* MissingResource() {
  for (const TRequiredResource& resource : StartupResources().Required)
    if (!tvx::FindResource(resource.Id)) return &resource;
  return nullptr;
}

// The settings' GUI language read from the head of a settings file too large to be read whole:
// its first kSettingsFileLimit bytes up to their last whole line. -1 when it is not there.
int32_t GuiLanguageFromHead(const std::string& iniFile) {
  std::string head = ReadFileHead(iniFile, kSettingsFileLimit);
  const std::size_t lastBreak = head.find_last_of("\r\n");
  head.resize(lastBreak == std::string::npos ? 0 : lastBreak + 1);
  TDBSafeMemIniFile ini;
  ini.SetBytes(head);
  return ini.ReadInteger("LANGUAGES", "GUILanguage", -1);
}

// The code stored in the company's settings file; -1 when the file or the key cannot be read. A
// file too large to be read keeps its language when the key is in its head.
int32_t StoredGuiLanguage(const std::string& iniFile) {
  try {
    if (!RegularFileExists(iniFile)) return -1;
    try {
      const TDBSafeMemIniFile ini(iniFile);
      return ini.ReadInteger("LANGUAGES", "GUILanguage", -1);
    } catch (const ESettingsFileError& e) {
      if (e.Refusal().Fault != TFileFailure::TooLarge) return -1;
    }
    return GuiLanguageFromHead(iniFile);
  } catch (...) {
    return -1;
  }
}

// Whether the company's storage file is there and holds something: the company is not new.
bool CompanyDataFileThere(const std::string& folder) {
  struct stat info {};
  return ::stat((folder + MyApp().DataFile()).c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

// Loads the texts of the settings' GUI language, asking for one when it is not registered. A
// company whose settings file the program may not read is no first start: its language is not
// asked for (the texts are the first built-in language's until the file can be read).
void LoadGuiLanguage(const std::string& folder, QWidget* popupParent) {
  Settings().SetGUILanguage(StoredGuiLanguage(folder + MyApp().IniFile()));
  if (!GUILanguages().FindByCode(Settings().GUILanguage())) {
    Settings().SetGUILanguage(-1);
    const bool knownCompany = SettingsFileBarred() && CompanyDataFileThere(folder);
    if (StartupHooks().ChooseLanguage && !knownCompany) StartupHooks().ChooseLanguage(popupParent);
  }
  TLanguageRecord* language = GUILanguages().FindByCode(Settings().GUILanguage());
  if (!language) {
    const std::vector<TBuiltInLanguage>& builtIn = StartupResources().GuiLanguages;
    Settings().SetGUILanguage(builtIn.empty() ? 0 : builtIn.front().Code);
    language = GUILanguages().FindByCode(Settings().GUILanguage());
  }
  if (language && language->Activate()) language->Load();
}

// A copy written whole and read back; false (the target as it was) when it failed.
bool CopyFileChecked(const std::string& from, const std::string& to) {
  try {
    const std::string bytes = ReadWholeFile(from);
    WriteWholeFile(to, bytes, 0600);
    return ReadWholeFile(to) == bytes;
  } catch (const std::exception&) {
    return false;
  }
}

// The rescue copy of a storage file that could not be loaded, under `rescue`; while it does not
// exist the file may not be replaced.
void RescueUnreadableFile(const std::string& file, const std::string& rescue) {
  if (!CopyFileChecked(file, rescue)) RequireRescueCopy(file, rescue);
}

// Tells the user where the journal of the storage file was set aside (refused, or kept whole
// before its damaged tail was cut off), so that changes it may hold are not lost unseen.
void TellSetAsideJournal(const std::string& file, const Dbstorage::TJournalReplay& replay) {
  if (replay.SetAside.empty()) return;
  if (replay.Cut)
    WarnMsg(GTL_LngStr(
        "INIT", "WarnJournalCut",
        GTL_StrArgsA(file, tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedWholeChanges, replay.Batches),
                     replay.SetAside),
        3));
  else if (!replay.SetAsideBase.empty())
    WarnMsg(
        GTL_LngStr("INIT", "WarnJournalRefusedWithBase", GTL_StrArgsA(file, replay.SetAside, replay.SetAsideBase), 3));
  else
    WarnMsg(GTL_LngStr("INIT", "WarnJournalRefused", GTL_StrArgsA(file, replay.SetAside), 2));
}

// A company without a storage file (yet): a journal found beside the missing file belongs to
// nothing that can be loaded; it is set aside, and the user told, before a conversion or the first
// save writes the file whole.
void SetAsideJournalOfMissingFile(const std::string& file) {
  TellSetAsideJournal(file, StorageJournal().Load(DBStorage(), file));
}

void LoadStorageFile(const std::string& folder) {
  const std::string file = folder + MyApp().DataFile();
  if (!RegularFileExists(file)) {
    // The first save writes it whole, not into another's journal.
    SetAsideJournalOfMissingFile(file);
    return;
  }
  try {
    if (IsLegacyBackupSign(DBStorage().ReadHeaderFromFile(file).Signature))
      CopyFileChecked(file, folder + MyApp().LegacyDataFile());
  } catch (...) {
    // The sign test only decides the legacy copy; the load below reports what is wrong.
  }
  try {
    // The journal beside the file holds the changes saved since it was last written whole.
    TellSetAsideJournal(file, StorageJournal().Load(DBStorage(), file));
    return;
  } catch (const ECorruptedStorage&) {
    const std::string rescue = RescueFileName(file);
    WarnMsg(GTL_LngStr("INIT", "ErrorInvalidDataFile", GTL_StrArgsA(file, rescue), 2));
    TellSetAsideJournal(file, StorageJournal().LastLoad());
    RescueUnreadableFile(file, rescue);
  } catch (const std::exception& e) {
    const std::string rescue = RescueFileName(file);
    WarnMsg(GTL_LngStr("INIT", "ErrorInaccessibleDataFile", GTL_StrArgsA(file, tvx::FailureReason(e), rescue), 3));
    TellSetAsideJournal(file, StorageJournal().LastLoad());
    RescueUnreadableFile(file, rescue);
  }
}

// Whether the store holds what a user entered: customers, products or documents (the default
// tables aside).
bool CompanyHoldsData() {
  for (const TObjectType type : {otCustomer, otProduct, otBasicDocumentData})
    if (DBStorage().Count(type) > 0) return true;
  return false;
}

void AskForRateUpdate() {
  if (!Settings().ExchangeRatesAutoUpdate()) return;
  Splash("UpdatingExchangeRates");
  if (MsgBox(GTL_LngStr("INIT", "ExchangeRatesUpdatePrompt"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // Under the download's progress window: painted, and ended at once by its abort button.
    tvx::currencies::TRatesDownload download;
    Network::Client().UpdateExchangeRates(KitNow() - 1);
  }
  if (StartupHooks().SplashLabel) StartupHooks().SplashLabel(std::string());
}

} // namespace

TStartupHooks& StartupHooks() {
  static TStartupHooks hooks;
  return hooks;
}

TStartupResources& StartupResources() {
  static TStartupResources resources = DefaultResources();
  return resources;
}

void ResetStartupResources() { StartupResources() = DefaultResources(); }

bool IsLegacyBackupSign(const std::string& sign) {
  for (std::string_view legacy : kLegacyBackupSigns)
    if (sign == legacy) return true;
  return false;
}

void InstallProgramServices() {
  static const bool installed = [] {
    Qmdataspace::RegisterQmDataObjectFactory();
    tvx::kit::InstallKitHooks();
    return true;
  }();
  (void)installed;
  // Every stored change of a window writes the storage file through the program services.
  tvx::kit::SetAppServices(&ProgramServices());
  Network::InstallObjectServices();
  Queries::InstallSelectExecutor();
}

TStartupResult InitializeApplication(bool atProgramStart, QWidget* popupParent) {
  if (atProgramStart) {
    InstallProgramServices();
    MultiStorage().Initialize(DataDirectory());
    MultiStorage().Load();
    if (!LoadBuiltInGuiLanguages()) {
      ErrorMsg(kLanguagesUnusableText);
      return TStartupResult::EndProgram;
    }
  }
  const std::string folder = MultiStorage().CurrentDataFolder();
  // On a switch the new company's lock comes first, so that a refusal leaves everything as it was.
  if (!atProgramStart && !LockCompanyFolder(folder)) {
    ErrorMsg(GTL_LngStr("STARTUP", "CompanyLocked", folder));
    return TStartupResult::Failed;
  }

  const int32_t view = Settings().View();
  RecreateSettings().SetView(view);
  ExamineSettingsFile();
  LoadGuiLanguage(folder, popupParent);
  // What the company's settings file does not hold (all of it at a first start) starts in the
  // language just chosen, whichever road the start takes (a new company, converted old data).
  Settings().SetBuiltInTexts(&tvx::LanguageText);

  if (atProgramStart) {
    Splash("InitializingApplication");
    if (const TRequiredResource* missing = MissingResource()) {
      ErrorMsg(GTL_LngStr("INIT", "ErrorCantLoadLibrary", missing->Name));
      return TStartupResult::EndProgram;
    }
    // The company's lock first: when another copy has this company open, going on is not
    // possible and the user is told so at once; the question about a second copy comes only
    // when that copy works on another company.
    if (!LockCompanyFolder(folder)) {
      ErrorMsg(GTL_LngStr("STARTUP", "CompanyLocked", folder));
      return TStartupResult::EndProgram;
    }
    if (IsAnotherInstanceRunning() &&
        MsgBox(GTL_LngStr("INIT", "MultipleInstancesPrompt"), MB_YESNO | MB_ICONWARNING) != IDYES) {
      UnlockCompanyFolder();
      return TStartupResult::EndProgram;
    }
    for (const TBuiltInLanguage& language : StartupResources().DocLanguages)
      LoadEmbeddedDocLang(language.Code, language.Resources);
  }

  RegisterUserDocLanguages(folder);
  ActivateGUILang(Settings().GUILanguage());
  tvx::kit::ApplyActiveToolkitLanguage();
  if (atProgramStart) Splash("LoadingSettings");
  RecreateFiscalDevice();
  for (const TFiscalHandlersFiller* fill : tvx::Entries().Of(kFiscalHandlersFillers)) (*fill)(FiscalDevice());
  LoadSettings();

  if (atProgramStart) Splash("LoadingDatabase");
  DBStorage().SetStorageSignature(MyApp().VersionSign());
  DBStorage().SetBackupSignature(MyApp().ArchiveVersionSign());
  DBStorage().ClearAll();
  ClearRescueCopyRequirement();
  // A conversion is offered only beside a missing storage file (or an empty one without a
  // journal): a journal beside the missing file is set aside before anything writes it.
  if (const std::string file = folder + MyApp().DataFile(); !RegularFileExists(file))
    SetAsideJournalOfMissingFile(file);
  const TConversionOutcome conversion = StartupHooks().ConvertLegacyData
                                            ? StartupHooks().ConvertLegacyData(atProgramStart)
                                            : TConversionOutcome::NotNeeded;
  if (conversion == TConversionOutcome::EndProgram) return TStartupResult::EndProgram;
  if (conversion == TConversionOutcome::NotNeeded) LoadStorageFile(folder);
  // Settings missing beside a company's own data were lost, not yet made: told before the closing
  // (or a window's place) writes the defaults over them. Converted old data start new settings.
  if (conversion == TConversionOutcome::NotNeeded && CompanyHoldsData()) TellLostSettings();
  Dbstorage::FillDefaultTables();
  tvx::currencies::ReloadCurrencyIsoDictionary();
  Qmdataspace::ReloadCurrenciesList();

  if (atProgramStart) AskForRateUpdate();
  for (const auto& opened : StartupHooks().CompanyOpened) opened(atProgramStart);
  return TStartupResult::Ready;
}
