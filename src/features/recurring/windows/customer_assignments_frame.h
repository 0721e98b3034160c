// TCustomerToCycleAssignmentsFrame: the ordered customers of a recurring definition, with the
// check marks that choose them for a run, picking from the customers, sorting by name, moving
// and deleting.
#pragma once

#include "ui/lists/base/objects_frame.h"

class QLabel;
class QPushButton;
class QColor;

class TCustomerToCycleAssignmentsFrame : public TObjectsFrame {
  Q_OBJECT

public:
  explicit TCustomerToCycleAssignmentsFrame(QWidget* parent = nullptr);

  void ObjectToItem(TSmartListItem* item) override;
  // The texts are read-only: nothing is stored back.
  bool ItemToObject(TSmartListItem*, bool) override { return true; }
  void SetupColumns() override;
  bool DoBeforePick() override;
  void InitObjectFromPick(TBasicDataObject* picked, TBasicDataObject* made) override;
  void DoObjectChanged(TBasicDataObject* obj, int column) override;
  void DoObjectAdded(TBasicDataObject* obj) override;
  void DoObjectsChanged() override;
  void Reload() override;

  virtual void UpdateButtons();
  virtual void MultiCheckChanged();

  void BSortClick();
  void BUpClick();
  void BDownClick();
  void BDeleteClick();
  // Ticks exactly the rows of these objects.
  void CheckOnly(const std::vector<const TBasicDataObject*>& objects);

  QPushButton* BSort;
  QPushButton* BUp;
  QPushButton* BDown;
  QPushButton* BDelete;
  QLabel* LOrderInformation;

protected:
  // The columns keep their shares of the list's width.
  void resizeEvent(QResizeEvent* event) override;

private:
  bool FSorting = false;
};
