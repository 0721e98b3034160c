// The catalog of shared windows by class name.
#include "ui/kit/window_catalog.h"

#include "ui/kit/base_form.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/window_door.h"

#include <QWidget>

#include <utility>

namespace tvx::kit {

namespace {

struct TCatalog {
  TWindowMakers Windows;
  bool MakingAll = false; // CreateCatalogWindows runs: its caller gives the windows their texts
};

TCatalog& Catalog() {
  static TCatalog catalog;
  return catalog;
}

} // namespace

void RegisterWindowClass(const std::string& className, TWindowMaker maker) {
  Catalog().Windows.Register(className, std::move(maker));
}

bool IsWindowClassRegistered(const std::string& className) { return Catalog().Windows.IsRegistered(className); }

std::vector<std::string> RegisteredWindowClasses() { return Catalog().Windows.Classes(); }

QWidget* CatalogWindow(const std::string& className) {
  TCatalog& catalog = Catalog();
  return catalog.Windows.Window(className, [&catalog](QWidget& window) {
    auto* form = qobject_cast<TBaseForm*>(&window);
    if (!form) return;
    // The program's windows open where their class was last: the user's hand finds them there.
    form->SetKeepsPlace(true);
    // A window made when it is first needed speaks the active GUI language as those made at the
    // start do: its controls were made with their design texts.
    if (!catalog.MakingAll) UpdateFormTexts(*form);
  });
}

bool IsCatalogWindow(const QWidget* window) { return Catalog().Windows.Holds(window); }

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
  Catalog().Windows.DestroyAll();
}

void ResetWindowCatalog() {
  ResetWindowDoor();
  Catalog().Windows.Clear();
}

} // namespace tvx::kit
