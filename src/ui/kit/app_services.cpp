// The base services: the document windows' registry, nothing else done; the services the program
// set.
#include "ui/kit/app_services.h"

#include "ui/kit/object_base_wnd.h"
#include "ui/kit/window_catalog.h"

#include <algorithm>
#include <utility>

namespace tvx::kit {

// Keeps the edit window of each document kind, either as a pointer or as a catalog class name
// resolved on demand, together with the undo steps for what modules add. Record tags an addition
// with the module named in FInstalling, and WithdrawModules runs the undo steps from the last to
// the first. AppServices answers the object given to SetAppServices, or else a base object whose
// document operations answer 0.
TAppServices::~TAppServices() = default;

void TAppServices::RegisterDocumentWindow(Qmdataspace::TDocumentKind kind, TObjectBaseWnd* window) {
  // A kind stands in at most one of the two maps, so each overload erases it from the other one.
  FCatalogWindows.erase(kind);
  if (!window) {
    FDocumentWindows.erase(kind);
    return;
  }
  FDocumentWindows[kind] = window;
  // The withdrawal calls this method with null, which returns above and so records nothing new.
  Record([this, kind] { RegisterDocumentWindow(kind, nullptr); });
}

void TAppServices::RegisterDocumentWindow(Qmdataspace::TDocumentKind kind, std::string catalogClass) {
  FDocumentWindows.erase(kind);
  FCatalogWindows[kind] = std::move(catalogClass);
  Record([this, kind] { RegisterDocumentWindow(kind, nullptr); });
}

void TAppServices::InstallModule(const char* name, void (*install)(TAppServices&)) {
  FInstalling = name;
  // Listed before the install runs, so a module that throws stays listed, and what it recorded up
  // to then can still be withdrawn.
  FModules.push_back(name);
  try {
    install(*this);
  } catch (...) {
    FInstalling.clear();
    throw;
  }
  FInstalling.clear();
}

void TAppServices::Record(std::function<void()> withdraw) { FAdditions.push_back({FInstalling, std::move(withdraw)}); }

std::size_t TAppServices::AdditionsOf(const std::string& module) const {
  return static_cast<std::size_t>(
      std::count_if(FAdditions.begin(), FAdditions.end(), [&](const TAddition& a) { return a.Module == module; }));
}

void TAppServices::WithdrawModules() {
  // A withdrawal may register nothing anew, but take the list first all the same.
  std::vector<TAddition> additions = std::move(FAdditions);
  // A moved-from vector is valid but not guaranteed to be empty, hence the explicit clear.
  FAdditions.clear();
  for (auto it = additions.rbegin(); it != additions.rend(); ++it) it->Withdraw();
  FModules.clear();
}

TObjectBaseWnd* TAppServices::DocumentWindow(Qmdataspace::TDocumentKind kind) const {
  if (const auto found = FDocumentWindows.find(kind); found != FDocumentWindows.end()) return found->second;
  // Only the class name is stored here, so the catalog is asked again at each call.
  if (const auto found = FCatalogWindows.find(kind); found != FCatalogWindows.end())
    return CatalogWindowAs<TObjectBaseWnd>(found->second);
  return nullptr;
}

bool TAppServices::HasDocumentWindow(Qmdataspace::TDocumentKind kind) const { return DocumentWindow(kind) != nullptr; }
uint32_t TAppServices::CloneInvoice(TObjectType /*objectType*/, uint32_t /*id*/, Qmdataspace::TDocumentKind& /*kind*/,
                                    bool /*duplicate*/, bool /*withSlips*/, QWidget* /*parent*/) {
  return 0;
}
uint32_t TAppServices::NewCorrectingInvoice(uint32_t /*invoiceId*/, bool /*toZero*/, QWidget* /*parent*/) { return 0; }
uint32_t TAppServices::CloneInvoiceCycle(uint32_t /*id*/, QWidget* /*parent*/) { return 0; }

const std::vector<TListWindow>& ListWindows() {
  using enum tvx::TListKind;
  static const std::vector<TListWindow> lists = {
      {Invoices, "InvoicesListWnd"},
      {Slips, "SlipsListWnd"},
      {FiscalReceipts, "FiscalReceiptsListWnd"},
      {InventoryDocuments, "InventoryDocumentsListWnd"},
      {Products, "ProductsListWnd"},
      {Reminders, "RemindersListWnd"},
      {InterestNotes, "InterestNotesListWnd"},
      {AccountingNotes, "AccountingNotesListWnd"},
      {Customers, "CustomersListWnd"},
      {Currencies, "CurrenciesListWnd"},
      {InvoiceCycles, "InvoiceCyclesListWnd"},
  };
  return lists;
}

const char* ListWindowName(tvx::TListKind list) {
  for (const TListWindow& row : ListWindows())
    if (row.Kind == list) return row.Name;
  return "";
}

namespace {

TAppServices*& CurrentServices() {
  // Local to the function, so it is initialised by the first call, even one made during static
  // initialisation.
  static TAppServices* current = nullptr;
  return current;
}

} // namespace

TAppServices& AppServices() {
  static TAppServices base;
  TAppServices* current = CurrentServices();
  return current ? *current : base;
}

TAppServices* SetAppServices(TAppServices* services) {
  TAppServices* previous = CurrentServices();
  CurrentServices() = services;
  tvx::SetProgramServices(services);
  return previous;
}

} // namespace tvx::kit
