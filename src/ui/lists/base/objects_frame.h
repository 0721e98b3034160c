// TObjectsFrame: an embedded list of the sub-objects of an object (document lines, records,
// assignments), one smart list row per object of a TBasicObjectList, with adding, picking from a
// list window, deleting, moving and checking rows. A derived frame gives the columns and the two
// conversions between an object and its row.
#pragma once

#include "core/objects/object_types.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QPushButton;
class QToolButton;
class TBasicDataObject;
class TBasicObjectList;
class TDictionary;
class TObjectListBaseWnd;
class TSmartListDictionary;
class TSmartListItem;
class TSmartListItems;
class TSmartListView;

// How a picked row becomes a row of the frame.
enum TObjectsPickMode : uint8_t {
  pmCopyOfItemType = 0,    // the item type loaded by the picked id, added as a new copy
  pmInitFromPicked = 1,    // the picked type loaded, a new item filled by InitObjectFromPick
  pmObjectsFromPicked = 2, // the picked type loaded, AfterObjectPicked adds any number of items
};

class TObjectsFrame : public QWidget {
  Q_OBJECT

public:
  using TAllowEvent = std::function<void(TObjectsFrame& sender, bool& allow)>;
  using TObjectAllowEvent = std::function<void(TObjectsFrame& sender, TBasicDataObject* obj, bool& allow)>;
  using TObjectEvent = std::function<void(TObjectsFrame& sender, TBasicDataObject* obj)>;
  using TObjectChangedEvent = std::function<void(TObjectsFrame& sender, TBasicDataObject* obj, int column)>;
  using TNotify = std::function<void(TObjectsFrame& sender)>;
  using TSwapAllowEvent =
      std::function<void(TObjectsFrame& sender, TBasicDataObject* a, TBasicDataObject* b, bool& allow)>;
  using TSwapEvent = std::function<void(TObjectsFrame& sender, TBasicDataObject* a, TBasicDataObject* b)>;

  explicit TObjectsFrame(QWidget* parent = nullptr);
  ~TObjectsFrame() override;

  // --- what a derived frame gives
  virtual void ItemDeleting(TSmartListItems* sender, TSmartListItem* item, bool& allow);
  virtual void ObjectToItem(TSmartListItem* item) = 0;
  virtual bool ItemToObject(TSmartListItem* item, bool flag) = 0;
  virtual void SetupColumns() = 0;
  // Each column's width: the whole part of (client width - scroll bar width) x its fraction; only
  // when there are at least as many fractions as columns.
  virtual void SetColumnWidths(const std::vector<double>& fractions);
  virtual void SetColumnAlignments(const std::vector<Qt::Alignment>& alignments);
  virtual void SetObjectList(TBasicObjectList* list) { FObjectList = list; }
  virtual void SetPickWindow(TObjectListBaseWnd* window) { FPickWindow = window; }
  virtual bool IsObjectShown(TBasicDataObject* /*obj*/) { return true; }
  virtual void CellChanged(TSmartListView* sender, TSmartListItem* item, int column);
  virtual void LoadDictionary(TSmartListDictionary& target, const TDictionary& source);
  virtual bool DoAcceptExistingObject(TBasicDataObject* obj);
  virtual bool DoBeforePick();
  // True when the loaded picked object may be used.
  virtual bool DoAcceptPickedObject(TBasicDataObject* obj);
  virtual void AfterObjectPicked(TBasicDataObject* /*picked*/, std::vector<TBasicDataObject*>& /*candidates*/) {}
  virtual void FocusItem(TSmartListItem* item);
  virtual void InitObjectFromPick(TBasicDataObject* /*picked*/, TBasicDataObject* /*made*/) {}
  virtual void DoObjectChanged(TBasicDataObject* obj, int column);
  virtual bool DoNewObject(TBasicDataObject* obj);
  virtual bool DoCanCreate();
  virtual void DoObjectAdded(TBasicDataObject* obj);
  virtual void DoObjectsChanged();
  virtual void DoInitPickedObject(TBasicDataObject* obj);
  virtual QWidget* GetOwnerForm() const;
  virtual int GetItemCount() const;
  virtual int GetCheckedCount() const;
  virtual TSmartListItem* AddItem(TBasicDataObject* obj);
  virtual void LoadItems();
  virtual bool MoveItemUp(TSmartListItem* item);
  virtual bool MoveItemDown(TSmartListItem* item);
  // Exchanges the contents (and the check marks) of two rows; false when either has no object or
  // the swap is refused.
  virtual bool SwapItems(TSmartListItem* a, TSmartListItem* b);
  virtual void PopupAtControl(QWidget* control, QMenu* menu);
  virtual void PopupAtCell(QWidget* control, QMenu* menu);
  virtual bool DoCanDeleteObject(TBasicDataObject* obj);
  virtual TBasicDataObject* GetCheckedObject(int index) const;
  virtual bool DoCanSwap(TBasicDataObject* a, TBasicDataObject* b);
  virtual void DoSwapped(TBasicDataObject* a, TBasicDataObject* b);
  virtual void Reload();
  virtual bool StoreAllItems(bool flag);
  virtual void ClearObjects();
  virtual void ArrangeList();
  virtual void RefreshItems();
  virtual TBasicDataObject* NewObject();
  virtual TBasicDataObject* AddExistingObject(TBasicDataObject* obj);
  virtual bool IsObjectChecked(const TBasicDataObject* obj) const;
  virtual bool IsFirstChecked() const;
  virtual bool IsLastChecked() const;
  virtual bool MoveCheckedItemUp();
  virtual bool MoveCheckedItemDown();
  virtual bool MoveSelectedItemUp();
  virtual bool MoveSelectedItemDown();
  virtual bool DeleteChecked();
  virtual bool DeleteSelected();
  virtual void ReloadItems();
  // The last object added from the pick window, or none.
  virtual TBasicDataObject* PickFromDictionary();

  void SetEnabled(bool enabled);

  TSmartListView* ListView() const { return FListView; }
  TBasicObjectList* ObjectList() const { return FObjectList; }
  TObjectListBaseWnd* PickWindow() const { return FPickWindow; }

  QPushButton* BAdd;
  QToolButton* SBPick;

  TAllowEvent FOnCanCreate;
  TAllowEvent FOnBeforePick;
  TObjectAllowEvent FOnNewObject;
  TObjectAllowEvent FOnAcceptExistingObject;
  TObjectEvent FOnInitPickedObject;
  // Setting the flag (Reject) skips the picked object.
  TObjectAllowEvent FOnAcceptPickedObject;
  TObjectAllowEvent FOnCanDeleteObject;
  TObjectEvent FOnObjectAdded;
  TObjectChangedEvent FOnObjectChanged;
  TNotify FOnObjectsChanged;
  TSwapAllowEvent FOnCanSwap;
  TSwapEvent FOnSwapped;

  bool FUpdating = false;
  bool FStoreOnChange = false;
  bool FInCellChange = false;
  uint8_t FPickMode = pmCopyOfItemType;
  bool FPickMultiSelect = false;
  // The column of a picked row whose cell takes what is typed after the pick (its quantity);
  // -1, or a cell that cannot take it: the row's first editable cell.
  int FPickedFocusColumn = -1;
  bool FPicking = false; // picked rows are being added (a frame's own pick sets it as well)
  bool FConfirmDeleteChecked = false;
  bool FConfirmDeleteSelected = false;
  std::string FDeleteCheckedConfirm;
  std::string FDeleteSelectedConfirm;

protected:
  void focusInEvent(QFocusEvent* event) override;
  // The move of a row to a neighbour (-1 up, +1 down).
  bool MoveItem(TSmartListItem* item, int step);
  // Writes both rows back, asks, exchanges the objects' values and the check marks.
  bool ExchangeRows(TSmartListItem* a, TSmartListItem* b);
  // Appends, marks inserted, shows, focuses and announces an object.
  void ShowAdded(TBasicDataObject* obj);
  // What one picked row gives: the candidates to add (owned by the caller until added).
  std::vector<TBasicDataObject*> CandidatesOfPick(TObjectType pickedType, uint32_t pickedId);
  bool Confirm(bool ask, const std::string& own, const char* key) const;

  TSmartListView* FListView;
  TBasicObjectList* FObjectList = nullptr;
  TObjectListBaseWnd* FPickWindow = nullptr;
};
