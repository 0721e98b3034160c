// The windows made by class name, once each.
#include "ui/kit/window_makers.h"

#include <QWidget>

#include <algorithm>

namespace tvx::kit {

// Keeps makers by class name and the windows they made, in the order of making. A window is made
// at the first request and returned while it lives; if something else deletes it, its entry turns
// null and the next request makes another. Registering a name again leaves a window already made
// in place.
void TWindowMakers::Register(const std::string& className, TWindowMaker maker) {
  FMakers[className] = std::move(maker);
}

bool TWindowMakers::IsRegistered(const std::string& className) const {
  const auto found = FMakers.find(className);
  // An empty function counts as no maker.
  return found != FMakers.end() && found->second;
}

std::vector<std::string> TWindowMakers::Classes() const {
  std::vector<std::string> names;
  for (const auto& [name, maker] : FMakers)
    if (maker) names.push_back(name);
  return names;
}

QWidget* TWindowMakers::Window(const std::string& className, const std::function<void(QWidget&)>& made) {
  for (auto& [name, window] : FMade)
    if (name == className && window) return window;
  const auto maker = FMakers.find(className);
  if (maker == FMakers.end() || !maker->second) return nullptr;
  QWidget* window = maker->second();
  if (!window) return nullptr;
  // Recorded before the callback runs, so a request for the same name from inside it finds this
  // window and does not make a second.
  FMade.emplace_back(className, window);
  if (made) made(*window);
  return window;
}

bool TWindowMakers::Holds(const QWidget* window) const {
  return window && std::any_of(FMade.begin(), FMade.end(), [window](const auto& m) { return m.second == window; });
}

void TWindowMakers::DestroyAll() {
  // A window destroyed may destroy others made here in turn: the list is taken first.
  auto made = std::move(FMade);
  FMade.clear();
  // A window already deleted, perhaps by one destroyed earlier in this loop, gives null here, and
  // deleting null does nothing.
  for (auto it = made.rbegin(); it != made.rend(); ++it) delete it->second.data();
}

void TWindowMakers::Clear() {
  DestroyAll();
  FMakers.clear();
}

} // namespace tvx::kit
