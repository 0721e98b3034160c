// The program's services over its savers, the window manager's list windows and the company
// folders.
#include "app/main/program_services.h"

#include "app/main/app_saving.h"
#include "core/storage/multi_storage.h"
#include "features/currencies/windows/currency_iso_dictionary.h"
#include "ui/lists/base/xdi.h"

// Carries out the services the feature modules ask of the program, mostly by forwarding to the
// savers, the window manager and the company storage. The two data file saves are the exception:
// each runs its overridable write step, keeps the result, and then has the lists follow the store.
// StoreChanged takes the same path through SaveDataFile.
bool TProgramServices::SaveDataFile(bool silent) {
  const bool written = WriteDataFile(silent);
  // Runs after a failed write as well; the caller still gets the write's own result.
  XDI().FollowStoreSoon();
  return written;
}

bool TProgramServices::SaveWholeDataFile(bool silent) {
  const bool written = WriteWholeDataFile(silent);
  XDI().FollowStoreSoon();
  return written;
}

// The leading :: picks the free function. Without it the name would mean the member, which calls
// this method again, without end.
bool TProgramServices::WriteDataFile(bool silent) { return ::SaveDataFile(silent); }

bool TProgramServices::WriteWholeDataFile(bool silent) { return ::SaveWholeDataFile(silent); }

void TProgramServices::StoreChanged() { SaveDataFile(/*silent=*/false); }

void TProgramServices::AutoSaveToDictionary(const TBasicDataObject& object, bool add) {
  ::AutoSaveToDictionary(object, add);
}

void TProgramServices::ReloadAllLists() { XDI().RefreshAll(); }

void TProgramServices::CurrenciesChanged() { tvx::currencies::ReloadCurrencyIsoDictionary(); }

std::string TProgramServices::CompanyFolder() const { return MultiStorage().CurrentDataFolder(); }

bool TProgramServices::SaveCompanySettings(bool silent) { return WriteSettingsFile(silent); }
bool TProgramServices::SaveWindowPlaces() { return WriteWindowPlaces(); }

// The object is made on the first call and lives until the process exits, so pointers to it stay
// valid for the whole run.
TProgramServices& ProgramServices() {
  static TProgramServices services;
  return services;
}
