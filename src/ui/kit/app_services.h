// What only the program can do for the features below it: make, copy and show documents in the
// edit window of their kind, write the storage file with its warning (after which the open list
// windows follow what the store changed of the tables their selects read), rebuild what it keeps of the currencies, and
// name the current company and its settings; and the registry of ports and the tables of entries the feature modules
// fill when they install, which the services record by module and take back, the last first. The program sets its own
// services before the feature modules install; until then (and in tests that set none) the base services keep the
// document windows and what the modules add, and do nothing else, answering 0 or false (and true for a save of
// nothing).
#pragma once

#include "core/basics/entry_tables.h"
#include "core/basics/port_registry.h"
#include "core/objects/document_kind.h"
#include "core/objects/object_types.h"
#include "core/objects/program_services.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QWidget;
class TBasicDataObject;
class TMySettings;
class TObjectBaseWnd;

namespace Qmdataspace {
class TBasicDocument;
class TCustomer;
class TProduct;
} // namespace Qmdataspace

namespace tvx::kit {

// The key of the recurring invoice definitions' window in the document windows: no kind of 1..23.
inline constexpr Qmdataspace::TDocumentKind kInvoiceCycleWindow = Qmdataspace::DocumentKindOf(1000);

class TAppServices : public tvx::IProgramServices {
public:
  ~TAppServices() override;

  // --- the edit windows of the document kinds, registered by the feature modules
  // Null unregisters the kind; the services do not own the windows. A window registered is
  // unregistered again by WithdrawModules.
  void RegisterDocumentWindow(Qmdataspace::TDocumentKind kind, TObjectBaseWnd* window);
  // The window catalog's window of the class, made at its first use (after the program made the
  // catalog's windows: the same window).
  void RegisterDocumentWindow(Qmdataspace::TDocumentKind kind, std::string catalogClass);
  // Null when the program has no window for the kind.
  TObjectBaseWnd* DocumentWindow(Qmdataspace::TDocumentKind kind) const;
  // Whether the program has a window for documents of the kind.
  virtual bool HasDocumentWindow(Qmdataspace::TDocumentKind kind) const;

  // --- documents in their windows (each runs the window modally; NewDocument and
  // ShowDocumentWindow are the program services' of tvx::IProgramServices)
  // A copy of the stored invoice-family document (a duplicate, with its payment documents); the
  // copy's id, 0 when nothing was stored; `kind` becomes the copy's kind.
  virtual uint32_t CloneInvoice(TObjectType objectType, uint32_t id, Qmdataspace::TDocumentKind& kind, bool duplicate,
                                bool withSlips, QWidget* parent);
  // A correcting invoice of the regular invoice (to zero); its id, 0 when none.
  virtual uint32_t NewCorrectingInvoice(uint32_t invoiceId, bool toZero, QWidget* parent);
  // A copy of the stored recurring invoice definition; its id after OK, else 0.
  virtual uint32_t CloneInvoiceCycle(uint32_t id, QWidget* parent);
  // --- the storage file, the dictionary copies, the currencies and the current company: the
  // program services' of tvx::IProgramServices, which the program overrides; the base services
  // keep its null answers (no file, no company, the process's settings).

  // --- the ports of the libraries below the program (pickers, outputs, printers), which the
  // feature modules provide when they install: the program's one registry.
  tvx::TPortRegistry& Ports() { return tvx::Ports(); }

  // --- what the feature modules add, recorded with the module installing and taken back by
  // WithdrawModules: their ports, their entries in the program's tables (list commands, settings
  // pages, layout samples: tvx::Entries()), their document windows, and what else they set up.
  // Runs the module's Install with its additions recorded under its name.
  void InstallModule(const char* name, void (*install)(TAppServices&));
  // Provides the port; withdrawn again.
  template <class T>
  void Provide(const TPortKey<T>& key, T port) {
    Ports().Provide(key, std::move(port));
    Record([&key] { tvx::Ports().Withdraw(key); });
  }
  // Adds the entry at the end of its table; removed again.
  template <class T>
  void Add(const TEntryKey<T>& key, T entry) {
    const uint64_t id = tvx::Entries().Add(key, std::move(entry));
    Record([&key, id] { tvx::Entries().Remove(key, id); });
  }
  // What else a module set up (a registration of a library below the kit), taken back with the
  // rest by the function given.
  void OnWithdraw(std::function<void()> withdraw) { Record(std::move(withdraw)); }
  // Takes back every addition, the last first; the modules are installed afresh after it.
  void WithdrawModules();
  // The modules installed since the last WithdrawModules, in their order.
  std::vector<std::string> InstalledModules() const { return FModules; }
  // How many of its additions are still to be taken back.
  std::size_t AdditionsOf(const std::string& module) const;

private:
  void Record(std::function<void()> withdraw);

  struct TAddition {
    std::string Module;
    std::function<void()> Withdraw;
  };
  std::vector<TAddition> FAdditions;
  std::vector<std::string> FModules;
  std::string FInstalling;
  std::map<Qmdataspace::TDocumentKind, TObjectBaseWnd*> FDocumentWindows;
  std::map<Qmdataspace::TDocumentKind, std::string> FCatalogWindows;
};

// A list window that shows what the store holds: its kind and its objectName. What it follows of
// the store is what its select read (TSelectQuery::ReadTypes), kept by no table.
struct TListWindow {
  tvx::TListKind Kind;
  const char* Name;
};
// The one table of the list windows, one row per kind.
const std::vector<TListWindow>& ListWindows();
// The objectName of the list window of the kind.
const char* ListWindowName(tvx::TListKind list);

// The services the program set; the base services until then.
TAppServices& AppServices();
// Sets the program's services (not owned) and answers the previous ones; null puts the base
// services back.
TAppServices* SetAppServices(TAppServices* services);

} // namespace tvx::kit
