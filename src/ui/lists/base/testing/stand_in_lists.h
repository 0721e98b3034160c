// Tests: a stand-in of every list window of the kit's table of list windows, held by the window
// manager (hidden, as the modal view keeps a list it showed; in the MDI view every window held is
// open), each over a select that counts its runs, so that a test sees which lists follow a change.
#pragma once

#include "core/objects/program_services.h"

#include <memory>
#include <vector>

class TObjectListBaseWnd;

namespace tvx::lists::testing {

class TStandInLists {
public:
  // The stand-ins, each named as its list window and recorded with the window manager.
  TStandInLists();
  // Their records go with them.
  ~TStandInLists();
  TStandInLists(const TStandInLists&) = delete;
  TStandInLists& operator=(const TStandInLists&) = delete;

  // The kinds whose stand-in ran its select, in the table's order.
  std::vector<tvx::TListKind> Reloaded() const;

private:
  struct TStandIn;
  std::vector<std::unique_ptr<TStandIn>> FLists;
};

} // namespace tvx::lists::testing
