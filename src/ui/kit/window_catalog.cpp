// The catalog of shared windows by class name.
#include "ui/kit/window_catalog.h"

#include "ui/kit/base_form.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/window_door.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <utility>

namespace tvx::kit {

namespace {

struct TCatalog {
  std::map<std::string, TWindowMaker> Makers;
  std::vector<std::pair<std::string, QPointer<QWidget>>> Made; // in the order made
  bool MakingAll = false; // CreateCatalogWindows runs: its caller gives the windows their texts
};

TCatalog& Catalog() {
  static TCatalog catalog;
  return catalog;
}

} // namespace

void RegisterWindowClass(const std::string& className, TWindowMaker maker) {
  Catalog().Makers[className] = std::move(maker);
}

bool IsWindowClassRegistered(const std::string& className) { return Catalog().Makers.count(className) != 0; }

std::vector<std::string> RegisteredWindowClasses() {
  std::vector<std::string> names;
  for (const auto& [name, maker] : Catalog().Makers)
    if (maker) names.push_back(name);
  return names;
}

QWidget* CatalogWindow(const std::string& className) {
  TCatalog& catalog = Catalog();
  for (auto& [name, window] : catalog.Made)
    if (name == className && window) return window;
  const auto maker = catalog.Makers.find(className);
  if (maker == catalog.Makers.end() || !maker->second) return nullptr;
  QWidget* window = maker->second();
  if (!window) return nullptr;
  catalog.Made.emplace_back(className, window);
  auto* form = qobject_cast<TBaseForm*>(window);
  // The program's windows open where their class was last: the user's hand finds them there.
  if (form) form->SetKeepsPlace(true);
  // A window made when it is first needed speaks the active GUI language as those made at the
  // start do: its controls were made with their design texts.
  if (form && !catalog.MakingAll) UpdateFormTexts(*form);
  return window;
}

bool IsCatalogWindow(const QWidget* window) {
  if (!window) return false;
  for (const auto& [name, made] : Catalog().Made)
    if (made == window) return true;
  return false;
}

std::vector<std::string> CreateCatalogWindows(const std::vector<std::string>& order) {
  std::vector<std::string> made;
  TCatalog& catalog = Catalog();
  const bool wasMakingAll = catalog.MakingAll;
  catalog.MakingAll = true;
  struct TRestore {
    bool& Flag;
    bool Value;
    ~TRestore() { Flag = Value; }
  } restore{catalog.MakingAll, wasMakingAll};
  for (const std::string& name : order)
    if (IsWindowClassRegistered(name) && CatalogWindow(name)) made.push_back(name);
  return made;
}

void DestroyCatalogWindows() {
  // The windows opened from the catalog's go first.
  DestroyDoorWindows();
  TCatalog& catalog = Catalog();
  auto made = std::move(catalog.Made);
  catalog.Made.clear();
  for (auto it = made.rbegin(); it != made.rend(); ++it) delete it->second.data();
}

void ResetWindowCatalog() {
  ResetWindowDoor();
  DestroyCatalogWindows();
  Catalog().Makers.clear();
}

} // namespace tvx::kit
