// The door of the windows opened from another window, by class name.
#include "ui/kit/window_door.h"

#include "ui/kit/base_form.h"
#include "ui/kit/form_texts.h"

#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <map>
#include <utility>

namespace tvx::kit {

namespace {

struct TDoor {
  std::map<std::string, TWindowMaker> Makers;
  std::map<std::string, TWindowRoad> Roads;
  std::vector<std::pair<std::string, QPointer<QWidget>>> Made; // in the order made
};

TDoor& Door() {
  static TDoor door;
  return door;
}

bool HasRoad(const TWindowRoad& road) { return !road.Button.empty(); }

} // namespace

void RegisterDoorWindow(const std::string& className, TWindowMaker maker, TWindowRoad road) {
  Door().Makers[className] = std::move(maker);
  RegisterWindowRoad(className, std::move(road));
}

void RegisterWindowRoad(const std::string& className, TWindowRoad road) {
  if (HasRoad(road))
    Door().Roads[className] = std::move(road);
  else
    Door().Roads.erase(className);
}

bool IsDoorWindowRegistered(const std::string& className) {
  const auto found = Door().Makers.find(className);
  return found != Door().Makers.end() && found->second;
}

std::vector<std::string> DoorWindowClasses() {
  std::vector<std::string> names;
  for (const auto& [name, maker] : Door().Makers)
    if (maker) names.push_back(name);
  return names;
}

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
  TDoor& door = Door();
  for (auto& [name, window] : door.Made)
    if (name == className && window) return window;
  const auto maker = door.Makers.find(className);
  if (maker == door.Makers.end() || !maker->second) return nullptr;
  QWidget* window = maker->second();
  if (!window) return nullptr;
  door.Made.emplace_back(className, window);
  // Its controls were made with their design texts: it speaks the active GUI language as the
  // catalog's windows do (a later language reaches it with every other window).
  if (auto* form = qobject_cast<TBaseForm*>(window)) UpdateFormTexts(*form);
  return window;
}

bool IsDoorWindow(const QWidget* window) {
  if (!window) return false;
  const auto& made = Door().Made;
  return std::any_of(made.begin(), made.end(), [window](const auto& m) { return m.second == window; });
}

void DestroyDoorWindows() {
  TDoor& door = Door();
  auto made = std::move(door.Made);
  door.Made.clear();
  for (auto it = made.rbegin(); it != made.rend(); ++it) delete it->second.data();
}

void ResetWindowDoor() {
  DestroyDoorWindows();
  Door().Makers.clear();
  Door().Roads.clear();
}

} // namespace tvx::kit
