// Typing into the accounting note's items grid as the user does it.
#pragma once

#include "features/accounting/windows/accounting_note_records_frame.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/smartlist/smart_list_view.h"

#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

namespace tvx::accounting::testing {

// Types the text into a grid cell as the user does: the cell's editor opens, takes the keys and
// closes (the end of the edit).
inline void TypeCell(TAccountingNoteRecordsFrame& frame, int row, int column, const QString& text) {
  TSmartListItem* item = frame.ListView()->Items()[row];
  TSmartListCell* cell = item->Cells(column);
  ASSERT_TRUE(cell->StartEditing());
  QLineEdit* editor = nullptr;
  for (QLineEdit* edit : item->Bar()->findChildren<QLineEdit*>())
    if (edit->property("inPlace").toBool() && !edit->isHidden()) editor = edit;
  ASSERT_NE(editor, nullptr);
  editor->selectAll();
  tvx::kit::testing::TGuiDriver::Type(editor, text);
  cell->EndEditing();
}

} // namespace tvx::accounting::testing
