// The list windows the main window shows for the lists whose own windows are not built yet: the
// list base over the list's select, read-only, without an edit window.
#pragma once

#include "core/objects/object_types.h"
#include "core/objects/select_ids.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/xdi.h"

#include <cstddef>
#include <cstdint>
#include <span>

// One list: the main window's command that opens it (its caption names the window) and its
// select with the select's one parameter.
struct TStandInList {
  const char* Action;
  TSelectId SelectId;
  const char* Parameter; // null: the select takes none
  TObjectType ObjectType;
};

std::span<const TStandInList> StandInLists();
// The entry of the command; null when the command has no stand-in.
const TStandInList* FindStandInList(const char* action);

class TStandInListWnd : public TObjectListBaseWndEx {
  Q_OBJECT

public:
  TStandInListWnd(QWidget* owner, const TStandInList& list);

  void OnShellLoaded() override;
  void UpdateActions() override;
  const TStandInList& List() const { return FList; }

private:
  const TStandInList& FList;
};

// The window manager's class of the stand-in of the entry at index in StandInLists().
const TXDI::TFormClass& StandInFormClass(std::size_t index);
