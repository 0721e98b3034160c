// What the vindication documents' records frames share: their move, delete and sort buttons
// enabled as the ticked rows allow.
#pragma once

#include "ui/lists/base/objects_frame.h"
#include "ui/smartlist/smart_list_view.h"

#include <QPushButton>

namespace tvx::vindication {

// Up and down with one ticked row that is not already the first or the last, delete with any
// ticked, sort with two rows or more.
inline void EnableRecordButtons(TObjectsFrame& frame, QPushButton* up, QPushButton* down, QPushButton* remove,
                                QPushButton* sort) {
  const int checked = frame.GetCheckedCount();
  const int count = frame.GetItemCount();
  TSmartListItems& items = frame.ListView()->Items();
  up->setEnabled(checked == 1 && count > 0 && !items[0]->Checked());
  down->setEnabled(checked == 1 && count > 0 && !items[count - 1]->Checked());
  remove->setEnabled(checked >= 1);
  sort->setEnabled(count > 1);
}

} // namespace tvx::vindication
