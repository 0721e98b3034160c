// The windows made by class name: each made once, at its first use, by the maker registered for
// its name, and kept until destroyed. The catalog and the door each keep theirs in one.
#pragma once

#include <QPointer>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace tvx::kit {

using TWindowMaker = std::function<QWidget*()>;

class TWindowMakers {
public:
  // A later registration of the same name replaces the earlier one.
  void Register(const std::string& className, TWindowMaker maker);
  // Whether a maker stands for the name.
  bool IsRegistered(const std::string& className) const;
  // The names with a maker, in the order of their names.
  std::vector<std::string> Classes() const;
  // The window of className, made at the first call and then handed to `made`; null when no maker
  // stands for the name or it made none.
  QWidget* Window(const std::string& className, const std::function<void(QWidget&)>& made);
  // Whether the window is one made here.
  bool Holds(const QWidget* window) const;
  // Destroys the windows made, latest first; the makers stay.
  void DestroyAll();
  // Destroys the windows made and forgets the makers.
  void Clear();

private:
  std::map<std::string, TWindowMaker> FMakers;
  std::vector<std::pair<std::string, QPointer<QWidget>>> FMade; // in the order made
};

} // namespace tvx::kit
