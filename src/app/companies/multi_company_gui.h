// TMultiCompanyGUI: the company manager behind the companies command. It switches between one
// company (its files in the data root) and several (a folder each), and creates, edits, deletes
// and opens companies, asking through the prompter and showing its windows through a port. The
// main window does the saving and loading on the manager's events.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TMultiStorage;
class TMultiStorageItem;

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::companies {

// The language sections of the manager's messages.
inline constexpr const char* kManagerSection = "MULTICOMPANYGUI";
inline constexpr const char* kCompaniesWndSection = "MULTIPLECOMPANIESWND";

// What TSingleToMultipleCompaniesWnd offers.
enum class TSingleToMultipleChoice : uint8_t { None = 0, CreateWithImport = 1, CreateEmpty = 2, SwitchOnly = 3 };
// What TMultipleCompaniesWnd ends with.
enum class TCompaniesChoice : uint8_t { None = 0, SwitchToSingle = 1, Open = 2, Created = 3, Deleted = 4, Edited = 5 };
// What TMultipleToSingleCompanyWnd offers.
enum class TMultipleToSingleChoice : uint8_t { None = 0, ImportSelected = 1, SwitchOnly = 2 };
// How TNewCompanyWnd makes the company.
enum class TNewCompanyChoice : uint8_t { None = 0, Empty = 1, ImportFromSingle = 2, ImportFromFolder = 3 };

struct TNewCompanyAnswer {
  TNewCompanyChoice Choice = TNewCompanyChoice::None;
  std::string Name;   // trimmed
  std::string Folder; // trimmed; ImportFromFolder only
};

struct TMultipleToSingleAnswer {
  TMultipleToSingleChoice Choice = TMultipleToSingleChoice::None;
  TMultiStorageItem* Selected = nullptr;
};

class TMultipleCompaniesPresenter;

// The company windows, each shown modally; nullopt or None is Cancel.
class ICompanyWindows {
public:
  virtual ~ICompanyWindows() = default;
  // TSingleCompanyWnd: true when the user pressed its switch button.
  virtual bool SingleCompany() = 0;
  // TSingleToMultipleCompaniesWnd; the switch-only choice offered only when allowed.
  virtual TSingleToMultipleChoice SingleToMultiple(bool switchOnlyAllowed) = 0;
  // TNewCompanyParamsWnd opening with the name: the trimmed name after OK.
  virtual std::optional<std::string> NewCompanyParams(const std::string& name) = 0;
  // TMultipleCompaniesWnd, whose buttons run the presenter's operations; its choice and the
  // company selected when it closed.
  virtual TCompaniesChoice MultipleCompanies(TMultipleCompaniesPresenter& presenter, TMultiStorageItem*& selected) = 0;
  virtual TMultipleToSingleAnswer MultipleToSingle() = 0;
  // TEditCompanyWnd opening with the description: the trimmed new one after OK.
  virtual std::optional<std::string> EditCompany(const std::string& description) = 0;
  // TNewCompanyWnd opening with the values of `start` (empty at first, the refused ones after a
  // name that is taken).
  virtual std::optional<TNewCompanyAnswer> NewCompany(const TNewCompanyAnswer& start) = 0;
};

// True when a company other than `except` has the description, letter case aside.
bool CompanyNameTaken(const TMultiStorage& storage, const std::string& name, const TMultiStorageItem* except);

// What the buttons of TMultipleCompaniesWnd do, over the company folders; the window refills its
// frame and updates its buttons after each.
class TMultipleCompaniesPresenter {
public:
  TMultipleCompaniesPresenter(TMultiStorage& storage, tvx::IPrompter& prompter, ICompanyWindows& windows);

  // On show: nothing chosen yet.
  void Reset() { FChoice = TCompaniesChoice::None; }
  TCompaniesChoice Choice() const { return FChoice; }
  // Open, edit and delete act on a selected company only.
  static bool CanActOn(const TMultiStorageItem* selected) { return selected != nullptr; }

  // Each answers whether the window closes now (with OK).
  bool Open(TMultiStorageItem* selected);
  bool SwitchToSingle();
  // The edited description must not be another company's.
  void Edit(TMultiStorageItem* selected);
  void Delete(TMultiStorageItem* selected);
  void New();

private:
  TMultiStorage& FStorage;
  tvx::IPrompter& FPrompter;
  ICompanyWindows& FWindows;
  TCompaniesChoice FChoice = TCompaniesChoice::None;
};

class TMultiCompanyGUI {
public:
  // Events: a flag preset to its default, acted upon as the handler leaves it.
  std::function<void(bool& goOn)> OnBeforeModeSwitch;
  std::function<void(bool& failed)> OnAfterModeSwitch;
  std::function<void(bool& goOn)> OnBeforeCompanySwitch;
  std::function<void(bool& failed)> OnAfterCompanySwitch;
  std::function<void()> OnCompaniesChanged;
  std::function<void(TMultiStorageItem* previous)> OnCompanySwitchFailed;
  std::function<void()> OnModeSwitchFailed;

  // Runs the dialogue of the current mode over the program's company folders, boxes and windows.
  void Execute();
  void Execute(TMultiStorage& storage, tvx::IPrompter& prompter, ICompanyWindows& windows);

private:
  void ExecuteSingle(TMultiStorage& storage, tvx::IPrompter& prompter, ICompanyWindows& windows);
  void ExecuteMultiple(TMultiStorage& storage, tvx::IPrompter& prompter, ICompanyWindows& windows);
  void SwitchToSingle(TMultiStorage& storage, tvx::IPrompter& prompter, ICompanyWindows& windows);
  void OpenCompany(TMultiStorage& storage, tvx::IPrompter& prompter, TMultiStorageItem* chosen);
  // Raises the after-event of the mode or company switch; true when the reload failed.
  bool Reload(const std::function<void(bool&)>& event);
  // The online backup's session ends before a switch: true to go on.
  static bool DisconnectBackup(tvx::IPrompter& prompter, const char* key);
};

// The one manager, made on first use with no event set.
TMultiCompanyGUI& MultiCompanyGUI();

// The windows of the window catalog (registered by the companies' module); the manager's
// Execute() shows these.
ICompanyWindows& CatalogCompanyWindows();

} // namespace tvx::companies
