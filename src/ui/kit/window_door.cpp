// The door of the windows opened from another window, by class name.
#include "ui/kit/window_door.h"

#include "ui/kit/base_form.h"
#include "ui/kit/form_texts.h"

#include <QWidget>

#include <map>
#include <utility>

namespace tvx::kit {

namespace {

struct TDoor {
  TWindowMakers Windows;
  std::map<std::string, TWindowRoad> Roads;
};

TDoor& Door() {
  static TDoor door;
  return door;
}

bool HasRoad(const TWindowRoad& road) { return !road.Button.empty(); }

} // namespace

void RegisterDoorWindow(const std::string& className, TWindowMaker maker, TWindowRoad road) {
  Door().Windows.Register(className, std::move(maker));
  RegisterWindowRoad(className, std::move(road));
}

void RegisterWindowRoad(const std::string& className, TWindowRoad road) {
  if (HasRoad(road))
    Door().Roads[className] = std::move(road);
  else
    Door().Roads.erase(className);
}

bool IsDoorWindowRegistered(const std::string& className) { return Door().Windows.IsRegistered(className); }

std::vector<std::string> DoorWindowClasses() { return Door().Windows.Classes(); }

std::vector<std::string> WindowRoadClasses() {
  std::vector<std::string> names;
  for (const auto& [name, road] : Door().Roads) names.push_back(name);
  return names;
}

const TWindowRoad* WindowRoadOf(const std::string& className) {
  const auto found = Door().Roads.find(className);
  return found == Door().Roads.end() ? nullptr : &found->second;
}

QWidget* DoorWindow(const std::string& className) {
  return Door().Windows.Window(className, [](QWidget& window) {
    // Its controls were made with their design texts: it speaks the active GUI language as the
    // catalog's windows do (a later language reaches it with every other window).
    if (auto* form = qobject_cast<TBaseForm*>(&window)) UpdateFormTexts(*form);
  });
}

bool IsDoorWindow(const QWidget* window) { return Door().Windows.Holds(window); }

void DestroyDoorWindows() { Door().Windows.DestroyAll(); }

void ResetWindowDoor() {
  Door().Windows.Clear();
  Door().Roads.clear();
}

} // namespace tvx::kit
