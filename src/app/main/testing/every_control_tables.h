// The tables of the catalog-wide walk of every control (EveryControlRoad): the controls it does
// not hold to its contract, the windows that keep nothing of what is typed, the lists that keep
// what their button adds, the choices a user makes first and the windows opened from their list.
#pragma once

#include <QString>

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tvx::walk {

// How a user makes a choice that enables or shows other controls.
enum class TChoiceWay {
  cwTick,   // a check box ticked by a click, when it is not
  cwUntick, // a check box unticked by a click, when it is ticked
  cwClick,  // a radio button or a button clicked
  cwItem,   // a combo box's item chosen by the keys
  cwPick,   // a button clicked, and in the window it opens the row showing Pick clicked and taken
  cwName,   // a button clicked that adds an item to the combo box beside it, Pick typed as its name
            // in the window it opens and taken; where the box lists Pick already, that item chosen
  cwType,   // a field clicked, what it holds selected by its keys and Pick typed over it
};

// One choice: the control (its object name in the window, "FRAME/NAME" for the one inside that
// frame), how it is made, the row of the item chosen; a choice that shows a control (a button that
// shows and hides a block in turn) is made only while the control it shows, named in Shows, is not
// shown yet.
struct TChoice {
  std::string Control;
  TChoiceWay Way;
  int Item = 0;
  std::string Shows = {};
  QString Pick = {};
};

// The controls the walk does not hold to the contract, each with its reason; a key is
// "WINDOW/CONTROL", a "*" standing for any text.
const std::map<std::string, std::string>& SkippedControls();
// The windows that act on what is typed into them and keep none of it, by class, with what they do
// with it.
const std::map<std::string, std::string>& KeepsNothing();
// The choices a user makes first to reach the controls they enable or show, by window class.
const std::multimap<std::string, std::vector<TChoice>>& ChoicesFirst();
// The windows of a road whose owner's button shows only once a set of the owner's ChoicesFirst is
// made: the set's index by the window's class.
const std::map<std::string, std::size_t>& OwnerChoicesFor();
// The edit windows a user opens from their list.
const std::set<std::string>& OpenedFromTheirList();
// The commands whose refusal of a text left refused the walk does not see, each with its reason; a
// key is "WINDOW/COMMAND" (a menu's item "WINDOW/MENU/ITEM"), a "*" standing for any text.
const std::map<std::string, std::string>& SkippedCommands();

} // namespace tvx::walk
