// The catalog of the program's shared windows: each subsystem registers how its window of a class
// name is made, and the program start creates the registered ones once, in its own order.
#pragma once

#include "ui/kit/window_makers.h"

#include <string>
#include <vector>

class QWidget;

namespace tvx::kit {

// A later registration of the same name replaces the earlier one (tests put fakes in this way).
void RegisterWindowClass(const std::string& className, TWindowMaker maker);
bool IsWindowClassRegistered(const std::string& className);
// The names registered, in the order of their names.
std::vector<std::string> RegisteredWindowClasses();

// The window of className, made at the first call (a window of the kit's base form then takes the
// texts of the active GUI language and keeps its place, TBaseForm::SetKeepsPlace); null when no
// subsystem registered it.
QWidget* CatalogWindow(const std::string& className);
template <class T>
T* CatalogWindowAs(const std::string& className) {
  return dynamic_cast<T*>(CatalogWindow(className));
}

// Whether the catalog made the window.
bool IsCatalogWindow(const QWidget* window);

// Makes, in the given order, those of the named windows that are registered; returns their names.
// The caller gives them the texts of the active GUI language (UpdateAllFormTexts) once made.
std::vector<std::string> CreateCatalogWindows(const std::vector<std::string>& order);

// Destroys the windows made (latest first), those of the door (window_door.h) before them;
// registrations stay.
void DestroyCatalogWindows();
// Forgets the registrations too, the door's with them (tests).
void ResetWindowCatalog();

} // namespace tvx::kit
