#include "app/main/legacy_startup.h"

#include "core/base/text_lookup.h"
#include "core/data/cached_tables.h"
#include "core/storage/db_storage.h"
#include "features/currencies/windows/currency_iso_dictionary.h"
#include "features/legacy/rules/legacy_converter.h"
#include "features/legacy/windows/legacy_conversion_windows.h"
#include "ui/kit/app_services.h"
#include "ui/kit/message_boxes.h"

#include <string>
#include <vector>

namespace {

void SplashText(const std::string& text) {
  if (StartupHooks().SplashLabel) StartupHooks().SplashLabel(text);
}

void ConversionProgress(TLegacyConverter&, unsigned done, unsigned total) {
  SplashText(ConversionProgressText(done, total));
}

// The progress function only for the conversion's duration, also when it raises.
struct TProgressDuringConversion {
  explicit TProgressDuringConversion(TLegacyConverter& converter) : Converter(converter) {
    Converter.FOnProgress = nullptr;
    Converter.FDone = 0;
    Converter.FTotal = 0;
    Converter.FProgressCallback = &ConversionProgress;
  }
  ~TProgressDuringConversion() { Converter.FProgressCallback = nullptr; }
  TLegacyConverter& Converter;
};

// The document remarks of old settings into the remarks dictionary; the settings forget them
// only once a storage file holding them is written.
void MigrateRemarks(bool) {
  LegacyConverter().MigrateDocumentRemarks([] { return tvx::kit::AppServices().SaveDataFile(/*silent=*/true); });
}

} // namespace

std::string ConversionFailedText(const ELegacyConversionFailed& failure) {
  // The failure's English detail is for the log; the user is told which old file did not convert.
  const std::string reason = failure.File().empty() ? GTL_LngStr("INIT", "ConversionFailedUnknown")
                                                    : GTL_LngStr("INIT", "ConversionFailedFile", failure.File());
  return GTL_LngStr("INIT", "ConversionFailed", reason);
}

std::string ConversionProgressText(unsigned done, unsigned total) {
  const unsigned percent = total == 0 ? 100 : done * 100u / total;
  return GTL_LngStr("INIT", "ConvertingDatabaseProgress", std::to_string(percent));
}

TConversionOutcome ConvertLegacyDataAtStartup(bool) {
  TLegacyConverter& converter = LegacyConverter();
  converter.DataFolder.clear();
  converter.Prompter = nullptr;
  if (!converter.IsConversionNeeded()) return TConversionOutcome::NotNeeded;
  Dbstorage::FillDefaultTables();
  tvx::currencies::ReloadCurrencyIsoDictionary();
  Qmdataspace::ReloadCurrenciesList();
  switch (tvx::legacywindows::AskLegacyConversion()) {
  case tvx::legacywindows::ccConvert: break;
  case tvx::legacywindows::ccSkip: return TConversionOutcome::Done;
  default: return TConversionOutcome::EndProgram;
  }
  SplashText(GTL_LngStr("INIT", "ConvertingDatabase"));
  try {
    TProgressDuringConversion progress(converter);
    if (!converter.ConvertOldDataFiles()) {
      // No at a damaged file's question: the user is told what now happens and what to do.
      NotifyMsg(GTL_LngStr("INIT", "ConversionDeclined"));
      return TConversionOutcome::EndProgram;
    }
  } catch (const ELegacyConversionFailed& failure) {
    ErrorMsg(ConversionFailedText(failure));
    return TConversionOutcome::EndProgram;
  }
  // The converted company is on disk at once, not only at closing (the saver warns on a failure;
  // the old files stay as they are either way).
  tvx::kit::AppServices().SaveWholeDataFile(/*silent=*/false);
  if (!converter.RenumberedSlips.empty()) NotifyMsg(RenumberedSlipsText(converter.RenumberedSlips));
  return TConversionOutcome::Done;
}

void InstallLegacyStartup() {
  StartupHooks().ConvertLegacyData = &ConvertLegacyDataAtStartup;
  auto& opened = StartupHooks().CompanyOpened;
  const auto migrate = &MigrateRemarks;
  for (const auto& hook : opened) {
    if (const auto* target = hook.target<void (*)(bool)>(); target && *target == migrate) return;
  }
  opened.push_back(migrate);
}
