// What the vindication documents' records frames share: their move, delete and sort buttons
// enabled as the ticked rows allow, and a sort that the ticks follow.
#pragma once

#include "ui/lists/base/objects_frame.h"
#include "ui/smartlist/smart_list_view.h"

#include <QPushButton>

#include <cstddef>
#include <functional>
#include <vector>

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

// The rows stored into their records, the records sorted by `sort` (which answers, for each place,
// the place its values came from, empty when nothing moved) and shown again, each tick following
// the values it stood beside.
inline void SortTickedRecords(TObjectsFrame& frame, const std::function<std::vector<std::size_t>()>& sort) {
  frame.StoreAllItems(false);
  TSmartListItems& items = frame.ListView()->Items();
  std::vector<bool> ticks;
  for (int i = 0; i < items.Count(); ++i) ticks.push_back(items[i]->Checked());
  const std::vector<std::size_t> order = sort();
  frame.RefreshItems();
  if (order.size() != ticks.size()) return;
  for (std::size_t i = 0; i < order.size(); ++i) items[static_cast<int>(i)]->SetChecked(ticks[order[i]]);
}

} // namespace tvx::vindication
