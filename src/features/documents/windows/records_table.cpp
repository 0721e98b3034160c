// The records frames' base.
#include "features/documents/windows/records_table.h"

// Each handler lets the base class finish first and then calls UpdateButtons, so the buttons are
// set from the records as the change leaves them.
TRecordsFrame::TRecordsFrame(QWidget* parent) : TObjectsFrame(parent) {}

void TRecordsFrame::DoObjectChanged(TBasicDataObject* obj, int column) {
  TObjectsFrame::DoObjectChanged(obj, column);
  UpdateButtons();
}

void TRecordsFrame::DoObjectAdded(TBasicDataObject* obj) {
  TObjectsFrame::DoObjectAdded(obj);
  UpdateButtons();
}

void TRecordsFrame::DoObjectsChanged() {
  TObjectsFrame::DoObjectsChanged();
  UpdateButtons();
}
