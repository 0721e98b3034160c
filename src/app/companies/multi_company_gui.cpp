// The company manager's dialogue and the operations of the companies window.
#include "app/companies/multi_company_gui.h"

#include "app/companies/companies_ports.h"
#include "core/base/locale_conv.h"
#include "core/base/wait_cursor.h"
#include "core/storage/multi_storage.h"
#include "ui/kit/prompter.h"

namespace tvx::companies {

using tvx::IPrompter;

// Leads the user through switching between single and multiple company mode, and carries out the
// operations of the companies window. The manager collects answers and consents first, then
// changes the mode or selection and reloads through a callback; when that fails, it restores the
// old mode or company and reloads again. The storage's own info is saved only after a successful
// load. The presenter applies edits, deletions and creations at once and remembers a choice for
// the manager. Name checks ignore case and can skip one item, so "north" clashes with "North" but
// a company may keep its own name.
bool CompanyNameTaken(const TMultiStorage& storage, const std::string& name, const TMultiStorageItem* except) {
  const std::string wanted = LowerCaseLocale(name);
  for (std::uint32_t i = 0; i < storage.GetCount(); ++i) {
    const TMultiStorageItem* item = storage.GetItem(i);
    if (item != except && LowerCaseLocale(item->CompanyDescription()) == wanted) return true;
  }
  return false;
}

TMultipleCompaniesPresenter::TMultipleCompaniesPresenter(TMultiStorage& storage, IPrompter& prompter,
                                                         ICompanyWindows& windows)
    : FStorage(storage), FPrompter(prompter), FWindows(windows) {}

// Only records the decision and lets the window close; loading happens afterwards in OpenCompany.
// The active company is refused, as it is already loaded.
bool TMultipleCompaniesPresenter::Open(TMultiStorageItem* selected) {
  if (!CanActOn(selected)) return false;
  if (selected == FStorage.Selected()) {
    FPrompter.Error(kCompaniesWndSection, "ErrorOpeningActiveCompany");
    return false;
  }
  if (!FPrompter.Ask(kCompaniesWndSection, "OpenCompanyPrompt")) return false;
  FChoice = TCompaniesChoice::Open;
  return true;
}

// Agrees without a question, because the manager's SwitchToSingle asks for the details and the
// consent once the window has closed.
bool TMultipleCompaniesPresenter::SwitchToSingle() {
  FChoice = TCompaniesChoice::SwitchToSingle;
  return true;
}

void TMultipleCompaniesPresenter::Edit(TMultiStorageItem* selected) {
  if (!CanActOn(selected)) return;
  std::string name = selected->CompanyDescription();
  for (;;) {
    std::optional<std::string> edited = FWindows.EditCompany(name);
    if (!edited) return;
    // A rejected name becomes the starting text of the next round, so the user can correct it.
    name = *edited;
    // The edited company is left out of the check, so an unchanged name or a mere change of case
    // is accepted.
    if (!CompanyNameTaken(FStorage, name, selected)) break;
    FPrompter.Error(kCompaniesWndSection, "ErrorCompanyAlreadyExists");
  }
  selected->SetCompanyDescription(name);
  selected->SaveInfo();
  FChoice = TCompaniesChoice::Edited;
}

void TMultipleCompaniesPresenter::Delete(TMultiStorageItem* selected) {
  if (!CanActOn(selected)) return;
  if (selected == FStorage.Selected()) {
    FPrompter.Error(kCompaniesWndSection, "ErrorDeletingActiveCompany");
    return;
  }
  // Reached with a single company only when that company is not the active one; the list must keep
  // at least one.
  if (FStorage.GetCount() <= 1) {
    FPrompter.Error(kCompaniesWndSection, "ErrorDeletingLastCompany");
    return;
  }
  if (!FPrompter.Ask(kCompaniesWndSection, "DeleteCompanyPrompt", {}, /*defaultNo=*/true)) return;
  if (!FStorage.RemoveItem(selected)) FPrompter.Error(kCompaniesWndSection, "ErrorDeletingCompany");
  FChoice = TCompaniesChoice::Deleted;
}

void TMultipleCompaniesPresenter::New() {
  // Lives outside the loop, so after a name clash the window reopens with the user's name, folder
  // and option.
  TNewCompanyAnswer answer;
  for (;;) {
    std::optional<TNewCompanyAnswer> given = FWindows.NewCompany(answer);
    if (!given) return;
    answer = *given;
    if (!CompanyNameTaken(FStorage, answer.Name, nullptr)) break;
    FPrompter.Error(kCompaniesWndSection, "ErrorCompanyAlreadyExists");
  }
  // Created only once the name is accepted, so cancelling leaves nothing to undo. From here on, a
  // failure has to remove the item again.
  TMultiStorageItem* item = FStorage.CreateItem();
  item->SetCompanyDescription(answer.Name);
  // Starts as true so that an empty company, which imports nothing, passes the check below.
  bool imported = true;
  if (answer.Choice == TNewCompanyChoice::ImportFromSingle) imported = item->ImportFromProgramFolder();
  if (answer.Choice == TNewCompanyChoice::ImportFromFolder) imported = item->ImportFrom(answer.Folder);
  if (!imported) {
    FPrompter.Error(kCompaniesWndSection, "ErrorImporingData");
    FStorage.RemoveItem(item);
    return;
  }
  if (!item->SaveInfo()) {
    FPrompter.Error(kCompaniesWndSection, "ErrorSavingCompanyInformation");
    FStorage.RemoveItem(item);
    return;
  }
  FChoice = TCompaniesChoice::Created;
  FPrompter.Information(kCompaniesWndSection, "CompanySuccessfullyCreated");
}

// Supplies the shared storage, prompter and catalog windows; the other overload accepts any
// implementation of them.
void TMultiCompanyGUI::Execute() { Execute(MultiStorage(), tvx::kit::DefaultPrompter(), CatalogCompanyWindows()); }

void TMultiCompanyGUI::Execute(TMultiStorage& storage, IPrompter& prompter, ICompanyWindows& windows) {
  if (storage.Mode() == TMultiStorage::kModeMulti)
    ExecuteMultiple(storage, prompter, windows);
  else
    ExecuteSingle(storage, prompter, windows);
}

// Returns true when loading failed, not when it worked. The handler reports failure through its
// argument, and without a handler the load counts as successful.
bool TMultiCompanyGUI::Reload(const std::function<void(bool&)>& event) {
  bool failed = false;
  if (event) event(failed);
  return failed;
}

// True means the caller may go on: either no backup session is logged in, or the user agreed to
// the logout. A refusal stops the switch before anything has changed.
bool TMultiCompanyGUI::DisconnectBackup(IPrompter& prompter, const char* key) {
  const TOnlineBackupSession& session = OnlineBackupSession();
  if (!session.IsLoggedIn || !session.IsLoggedIn()) return true;
  if (!prompter.Ask(kManagerSection, key)) return false;
  if (session.Logout) session.Logout();
  return true;
}

void TMultiCompanyGUI::ExecuteSingle(TMultiStorage& storage, IPrompter& prompter, ICompanyWindows& windows) {
  if (!windows.SingleCompany()) return;
  const TSingleToMultipleChoice choice = windows.SingleToMultiple(/*switchOnlyAllowed=*/storage.GetCount() > 0);
  if (choice == TSingleToMultipleChoice::None) return;
  // Checked again because the answer comes from an interface; the later fallback to the first item
  // needs a company in the list.
  if (choice == TSingleToMultipleChoice::SwitchOnly && storage.GetCount() == 0) return;

  std::string name;
  if (choice != TSingleToMultipleChoice::SwitchOnly) {
    // Asks until the name is free or the user cancels, offering the rejected name again each time.
    for (;;) {
      std::optional<std::string> given = windows.NewCompanyParams(name);
      if (!given) return;
      name = *given;
      if (!CompanyNameTaken(storage, name, nullptr)) break;
      prompter.Error(kManagerSection, "ErrorCompanyAlreadyExists");
    }
  }
  const char* prompt = choice == TSingleToMultipleChoice::CreateWithImport ? "StmCreateWithImportPrompt"
                       : choice == TSingleToMultipleChoice::CreateEmpty    ? "StmCreateEmptyPrompt"
                                                                           : "StmSwitchOnlyPrompt";
  if (!prompter.Ask(kManagerSection, prompt)) return;
  if (!DisconnectBackup(prompter, "ModeSwitchBackupDisconnectPrompt")) return;

  TWaitCursor busy;
  // Starts as true, so the switch goes on unless a handler vetoes it.
  bool goOn = true;
  if (OnBeforeModeSwitch) OnBeforeModeSwitch(goOn);
  if (!goOn) return;

  // Stays null for a plain switch, which later decides which company to select.
  TMultiStorageItem* created = nullptr;
  if (choice != TSingleToMultipleChoice::SwitchOnly) {
    created = storage.CreateItem();
    created->SetCompanyDescription(name);
    // The mode has not changed yet, so removing the new item is all the undoing a failed import
    // needs.
    if (choice == TSingleToMultipleChoice::CreateWithImport && !created->ImportFromProgramFolder()) {
      prompter.Error(kManagerSection, "ErrorImportingFromSingle");
      storage.RemoveItem(created);
      return;
    }
    if (!created->SaveInfo()) {
      prompter.Error(kManagerSection, "ErrorSavingCompanyInformation");
      storage.RemoveItem(created);
      return;
    }
  }
  const std::uint8_t previousMode = storage.Mode();
  storage.SetMode(TMultiStorage::kModeMulti);
  // A new company is selected. A plain switch keeps the storage's selection, or takes the first
  // company if there is none.
  if (created)
    storage.Select(created);
  else if (!storage.Selected())
    storage.Select(storage.GetItem(0));
  if (Reload(OnAfterModeSwitch)) {
    // The store holds what the failed load left: the single company is loaded again before
    // anything may write its files.
    storage.SetMode(previousMode);
    // This second load runs under the restored mode. Its error is shown only if it fails too,
    // while OnModeSwitchFailed is called either way.
    if (Reload(OnAfterModeSwitch)) prompter.Error(kManagerSection, "ErrorReloadingCompany");
    if (OnModeSwitchFailed) OnModeSwitchFailed();
    return;
  }
  // A failed save only warns, since the switch is already in effect and the data loaded.
  if (!storage.SaveInfo(/*withDescriptions=*/false)) prompter.Warning(kManagerSection, "WarnErrorSavingMultiModeInfo");
}

void TMultiCompanyGUI::ExecuteMultiple(TMultiStorage& storage, IPrompter& prompter, ICompanyWindows& windows) {
  TMultipleCompaniesPresenter presenter(storage, prompter, windows);
  TMultiStorageItem* selected = nullptr;
  switch (windows.MultipleCompanies(presenter, selected)) {
  case TCompaniesChoice::None: return;
  case TCompaniesChoice::SwitchToSingle: SwitchToSingle(storage, prompter, windows); return;
  case TCompaniesChoice::Open:
    if (selected) OpenCompany(storage, prompter, selected);
    return;
  // The presenter has already applied these changes, so all that is left is to notify.
  case TCompaniesChoice::Created:
  case TCompaniesChoice::Deleted:
  case TCompaniesChoice::Edited:
    if (OnCompaniesChanged) OnCompaniesChanged();
    return;
  }
}

void TMultiCompanyGUI::SwitchToSingle(TMultiStorage& storage, IPrompter& prompter, ICompanyWindows& windows) {
  const TMultipleToSingleAnswer answer = windows.MultipleToSingle();
  if (answer.Choice == TMultipleToSingleChoice::None) return;
  // An import needs a source company; a plain switch goes on without one.
  if (answer.Choice == TMultipleToSingleChoice::ImportSelected && !answer.Selected) return;
  const bool import = answer.Choice == TMultipleToSingleChoice::ImportSelected;
  if (!prompter.Ask(kManagerSection, import ? "MtsImportFromSelectedPrompt" : "MtsSwitchOnlyPrompt")) return;
  if (!DisconnectBackup(prompter, "ModeSwitchBackupDisconnectPrompt")) return;
  bool goOn = true;
  if (OnBeforeModeSwitch) OnBeforeModeSwitch(goOn);
  if (!goOn) return;
  // The selected company's data goes to the program folder before the mode changes, so a failed
  // export returns with the storage still in multiple mode.
  if (import && !answer.Selected->ExportToProgramFolder()) {
    prompter.Error(kManagerSection, "ErrorImportingFromSelected");
    return;
  }
  storage.SetMode(TMultiStorage::kModeSingle);
  if (Reload(OnAfterModeSwitch)) {
    storage.SetMode(TMultiStorage::kModeMulti);
    if (Reload(OnAfterModeSwitch)) prompter.Error(kManagerSection, "ErrorReloadingCompany");
    if (OnModeSwitchFailed) OnModeSwitchFailed();
    return;
  }
  if (!storage.SaveInfo(/*withDescriptions=*/false)) prompter.Warning(kManagerSection, "WarnErrorSavingSingleModeInfo");
}

void TMultiCompanyGUI::OpenCompany(TMultiStorage& storage, IPrompter& prompter, TMultiStorageItem* chosen) {
  if (!DisconnectBackup(prompter, "CompanySwitchBackupDisconnectPrompt")) return;
  bool goOn = true;
  if (OnBeforeCompanySwitch) OnBeforeCompanySwitch(goOn);
  if (!goOn) return;
  // Kept so that a failed load can select and load this company again, and so that the failure
  // handler learns which one it is.
  TMultiStorageItem* previous = storage.Selected();
  storage.Select(chosen);
  if (Reload(OnAfterCompanySwitch)) {
    // The previous company is loaded again, so that the store holds its data, not what the failed
    // load left, before the next save writes its files.
    storage.Select(previous);
    if (Reload(OnAfterCompanySwitch)) prompter.Error(kManagerSection, "ErrorReloadingCompany");
    if (OnCompanySwitchFailed) OnCompanySwitchFailed(previous);
    return;
  }
  storage.SaveInfo(/*withDescriptions=*/false);
}

// One manager for the whole program, so callbacks set on it apply to every caller of this
// function.
TMultiCompanyGUI& MultiCompanyGUI() {
  static TMultiCompanyGUI manager;
  return manager;
}

} // namespace tvx::companies
