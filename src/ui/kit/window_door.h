// The door of the windows a user opens from another window (a document's dialog, a setup's
// sub-window, an object's editor): each class registered once with its road, the window it is
// opened from and the button there; those the window catalog does not make are made here, at
// their first use, through their one maker.
#pragma once

#include "core/objects/document_kind.h"
#include "ui/kit/window_catalog.h"

#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace tvx::kit {

// What the window a door window opens from must hold before its button opens it.
enum class TRoadNeeds {
  rnNothing,       // the owner as it opens
  rnLine,          // a new document with its number, a buyer and a line in its item grid
  rnStoredObject,  // the owner's own new object, named and stored by the road's StoreFirst button
  rnPasswordAsked, // a message the owner sends to a server that asks for a login, no password kept
};

// The road a user takes to a door window: the window it opens from (a catalog window's class, a
// door window's class, or the window of a document kind), the objectName of the button or the
// action there that opens it, and the item a user picks first in a combo box of the owner where
// the button opens the window for that choice.
struct TWindowRoad {
  std::string Owner;                                      // a window class; empty for a document kind's window
  std::optional<Qmdataspace::TDocumentKind> DocumentKind; // the owner when Owner is empty
  std::string Button; // its objectName, or the end of its path of names in the owner ("IssuerFrame/BEdit")
  TRoadNeeds Needs = TRoadNeeds::rnNothing;
  std::string PickBox;    // the combo box's objectName, or empty
  std::string PickItem;   // the text of the item picked in it
  std::string StoreFirst; // rnStoredObject: the owner's button that stores its object (questions agreed to)
};

// A window made here. A later registration of the same name replaces the earlier one (tests put
// fakes in this way); a road without a button registers none.
void RegisterDoorWindow(const std::string& className, TWindowMaker maker, TWindowRoad road);
// The road of a window the catalog makes that a user opens only from another window (on the
// object of that window).
void RegisterWindowRoad(const std::string& className, TWindowRoad road);
bool IsDoorWindowRegistered(const std::string& className);
// The names of the windows made here, in the order of their names.
std::vector<std::string> DoorWindowClasses();
// The names of the windows with a road (made here or by the catalog), in the order of their names.
std::vector<std::string> WindowRoadClasses();
// Null when the class has no road.
const TWindowRoad* WindowRoadOf(const std::string& className);

// The window of className, made at its first use with the texts of the active GUI language; null
// when the class is not registered here.
QWidget* DoorWindow(const std::string& className);
// The window of className as T; a class no module registered (a window's own tests) is made as T,
// without a road.
template <class T>
T& DoorWindowAs(const std::string& className) {
  if (!IsDoorWindowRegistered(className)) RegisterDoorWindow(className, [] { return new T(); }, {});
  return *dynamic_cast<T*>(DoorWindow(className));
}

// Whether the window was made through the door.
bool IsDoorWindow(const QWidget* window);

// Destroys the windows made (latest first); registrations stay.
void DestroyDoorWindows();
// Forgets the registrations too (tests).
void ResetWindowDoor();

} // namespace tvx::kit
