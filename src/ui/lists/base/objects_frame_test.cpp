// The embedded object list over a list of test records: rows in step with the list, new and
// refused objects, moves with their check marks, deleting, and writing a cell change back.
#include "ui/lists/base/objects_frame.h"

#include "core/objects/object_list.h"
#include "ui/lists/base/testing/records_frame.h"
#include "ui/smartlist/smart_list_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::lists::testing;

namespace {

using ObjectsFrame = RecordsFrameTest;

// The frame is built directly and given no list, so FObjectList keeps its null default. Reload
// still sets the columns up, once. With no rows there is nothing to refuse storing, hence true,
// and with no list to add to, NewObject gives null.
TEST_F(ObjectsFrame, WithoutListShowsNothingAndStoresTrue) {
  TRecordsFrame frame(false);
  frame.Reload();
  EXPECT_EQ(frame.GetItemCount(), 0);
  EXPECT_EQ(frame.Setups, 1);
  EXPECT_TRUE(frame.StoreAllItems(false));
  EXPECT_EQ(frame.NewObject(), nullptr);
}

// The flag is set before MakeFrame, so the first filling of the rows already has to skip "b". The
// object itself stays in the list. A second Reload must replace the column, not append another
// one, and again leave two rows.
TEST_F(ObjectsFrame, DeletedObjectsGetNoRowAndReloadRebuildsColumnsOnce) {
  Fill({"a", "b", "c"});
  List.ItemAt(1)->SetDeleted(true);
  auto frame = MakeFrame(false);
  EXPECT_EQ(frame->Shown(), (std::vector<std::string>{"a", "c"}));
  frame->Reload();
  EXPECT_EQ(frame->ListView()->Columns().Count(), 1);
  EXPECT_EQ(frame->GetItemCount(), 2);
}

TEST_F(ObjectsFrame, NewObjectAddsARowUnlessRefused) {
  auto frame = MakeFrame(false);
  std::vector<TBasicDataObject*> added;
  frame->FOnObjectAdded = [&](TObjectsFrame&, TBasicDataObject* obj) { added.push_back(obj); };
  // Captured by reference, so the one handler refuses the first object and accepts the second.
  bool allow = false;
  frame->FOnNewObject = [&](TObjectsFrame&, TBasicDataObject*, bool& a) { a = allow; };

  // A refusal must leave no trace: no object in the list, no row and no FOnObjectAdded call.
  EXPECT_EQ(frame->NewObject(), nullptr);
  EXPECT_EQ(List.Count(), 0u);
  EXPECT_EQ(frame->GetItemCount(), 0);
  EXPECT_TRUE(added.empty());

  allow = true;
  TBasicDataObject* made = frame->NewObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->Inserted());
  EXPECT_EQ(List.IndexOf(made), 0);
  ASSERT_EQ(frame->GetItemCount(), 1);
  EXPECT_EQ(frame->ListView()->Items()[0]->Data, made);
  EXPECT_EQ(added, std::vector<TBasicDataObject*>{made});

  // FOnNewObject would still accept here, so this null comes from FOnCanCreate alone.
  frame->FOnCanCreate = [](TObjectsFrame&, bool& a) { a = false; };
  EXPECT_EQ(frame->NewObject(), nullptr);
  EXPECT_EQ(List.Count(), 1u);
}

// A move exchanges the values and check marks of two neighbouring rows, while the rows and the
// objects behind them keep their places. Pointers taken before a move therefore stay valid but
// show other contents afterwards.
TEST_F(ObjectsFrame, MovesExchangeContentsAndKeepTheCheckMarkWithThem) {
  Fill({"a", "b", "c"});
  auto frame = MakeFrame(true);
  TSmartListItems& rows = frame->ListView()->Items();
  TBasicDataObject* first = List.ItemAt(0);
  int swaps = 0;
  frame->FOnSwapped = [&](TObjectsFrame&, TBasicDataObject*, TBasicDataObject*) { ++swaps; };

  // The first row has no neighbour above and the last none below, so both moves return false
  // before any swap is announced.
  EXPECT_FALSE(frame->MoveItemUp(rows[0]));
  EXPECT_FALSE(frame->MoveItemDown(rows[2]));
  EXPECT_FALSE(frame->MoveCheckedItemDown()); // nothing checked
  EXPECT_EQ(swaps, 0);

  rows[0]->SetChecked(true);
  // The checked "a" in row 0 changes places with "b" in row 1. The capitals come from storing a
  // row into its record, as "kot" becomes "KOT" in the store-on-change test, while the untouched
  // "c" stays small.
  EXPECT_TRUE(frame->MoveCheckedItemDown());
  // Only the two rows that moved are written back.
  EXPECT_EQ(InList(), (std::vector<std::string>{"B", "A", "c"}));
  EXPECT_EQ(frame->Shown(), (std::vector<std::string>{"B", "A", "c"}));
  EXPECT_EQ(List.ItemAt(0), first); // the objects stay, their contents move
  EXPECT_FALSE(rows[0]->Checked());
  EXPECT_TRUE(rows[1]->Checked());
  EXPECT_TRUE(frame->IsObjectChecked(List.ItemAt(1)));
  // The index counts checked rows, not all rows: 0 gives the object of row 1, and 1 is past the
  // only checked row, so null.
  EXPECT_EQ(frame->GetCheckedObject(0), List.ItemAt(1));
  EXPECT_EQ(frame->GetCheckedObject(1), nullptr);
  EXPECT_EQ(swaps, 1);

  // The checked row 1 still has row 2 below it, so this false comes from the handler and not from
  // the end of the list.
  frame->FOnCanSwap = [](TObjectsFrame&, TBasicDataObject*, TBasicDataObject*, bool& a) { a = false; };
  EXPECT_FALSE(frame->MoveCheckedItemDown());
  EXPECT_EQ(frame->Shown(), (std::vector<std::string>{"B", "A", "c"}));
  EXPECT_TRUE(rows[1]->Checked());
}

TEST_F(ObjectsFrame, ARowWithoutObjectIsNotMoved) {
  Fill({"a"});
  auto frame = MakeFrame(false);
  // Its Data is not set. It is tried both as the neighbour a row would move to and as the row to
  // be moved.
  frame->ListView()->Items().Add(); // a row the frame did not make
  EXPECT_FALSE(frame->MoveItemDown(frame->ListView()->Items()[0]));
  EXPECT_FALSE(frame->MoveItemUp(frame->ListView()->Items()[1]));
  EXPECT_EQ(InList(), std::vector<std::string>{"a"});
}

TEST_F(ObjectsFrame, DeleteSelectedSelectsTheNextRowInTheSameColumn) {
  Fill({"a", "b", "c"});
  auto frame = MakeFrame(true);
  frame->ListView()->SetNavigationMode(nmGrid);
  TSmartListItems& rows = frame->ListView()->Items();
  int changes = 0;
  frame->FOnObjectsChanged = [&](TObjectsFrame&) { ++changes; };

  // True here does not mean that something was deleted; the unchanged counter shows that no change
  // was announced.
  EXPECT_TRUE(frame->DeleteSelected()); // nothing selected: nothing happens
  EXPECT_EQ(changes, 0);

  // The last row has no next one, so the selection falls back to row 1, the new last row, and
  // stays in column 1. The object remains in the list, only flagged as deleted.
  rows.Select(rows[2], 1);
  ASSERT_TRUE(frame->DeleteSelected());
  EXPECT_TRUE(List.ItemAt(2)->Deleted());
  ASSERT_EQ(frame->GetItemCount(), 2);
  ASSERT_EQ(rows.Selected(), rows[1]);
  EXPECT_EQ(rows.SelectedCell()->Index(), 1);
  EXPECT_EQ(changes, 1);

  frame->ReloadItems();
  // Row 0 is deleted twice, taking "a" and then "b", since the rows close up after each deletion.
  // After the second one no row is left to select, so Selected is null.
  rows.Select(rows[0], 1);
  ASSERT_TRUE(frame->DeleteSelected());
  rows.Select(rows[0], 1);
  ASSERT_TRUE(frame->DeleteSelected());
  EXPECT_EQ(frame->GetItemCount(), 0);
  EXPECT_EQ(rows.Selected(), nullptr);
  EXPECT_EQ(List.CountNotDeleted(), 0u);
}

TEST_F(ObjectsFrame, DeletingAsksWhenToldAndRemovesNewObjectsAtOnce) {
  Fill({"a", "b"});
  auto frame = MakeFrame(true);
  TSmartListItems& rows = frame->ListView()->Items();
  // The new object becomes row 2. Checking it together with the stored "a" leaves the unchecked
  // "b" between them, which has to survive.
  TBasicDataObject* fresh = frame->NewObject();
  ASSERT_NE(fresh, nullptr);
  rows[0]->SetChecked(true);
  rows[2]->SetChecked(true);

  frame->FConfirmDeleteChecked = true;
  // No text of the frame's own is set yet, so the general question is asked. Answering no returns
  // false and keeps all three rows.
  Services.Boxes->Expect(IDNO, "Na pewno usunąć zaznaczone elementy?");
  EXPECT_FALSE(frame->DeleteChecked());
  EXPECT_EQ(frame->GetItemCount(), 3);

  frame->FDeleteCheckedConfirm = "Usunąć pozycje?";
  Services.Boxes->Expect(IDYES, "Usunąć pozycje?");
  EXPECT_TRUE(frame->DeleteChecked());
  EXPECT_EQ(frame->Shown(), std::vector<std::string>{"b"});
  // The stored object waits to be deleted; the new one is gone from the list.
  EXPECT_EQ(List.Count(), 2u);
  EXPECT_TRUE(List.ItemAt(0)->Deleted());
  EXPECT_EQ(List.IndexOf(fresh), -1);
}

TEST_F(ObjectsFrame, TheRowDeleteButtonAsksTheFrame) {
  Fill({"a", "b"});
  auto frame = MakeFrame(false);
  bool allow = false;
  frame->FOnCanDeleteObject = [&](TObjectsFrame&, TBasicDataObject*, bool& a) { a = allow; };
  TSmartListItems& rows = frame->ListView()->Items();
  // The row is deleted through the list's items, not through DeleteSelected or DeleteChecked, and
  // the frame's handler still decides. When it refuses, both the row and the object's flag stay as
  // they were.
  rows.Delete(rows[0]);
  EXPECT_EQ(frame->GetItemCount(), 2);
  EXPECT_FALSE(List.ItemAt(0)->Deleted());
  allow = true;
  rows.Delete(rows[0]);
  EXPECT_EQ(frame->Shown(), std::vector<std::string>{"b"});
  EXPECT_TRUE(List.ItemAt(0)->Deleted());
}

TEST_F(ObjectsFrame, StoreOnChangeShowsTheObjectsValuesInTheSameRow) {
  Fill({"a"});
  auto frame = MakeFrame(false);
  std::vector<int> changed;
  frame->FOnObjectChanged = [&](TObjectsFrame&, TBasicDataObject*, int column) { changed.push_back(column); };
  TSmartListItem* row = frame->ListView()->Items()[0];

  // The change is announced with its column even though nothing is written to the object.
  row->DoValueChanged(std::string("ala"), 0);
  EXPECT_EQ(InList(), std::vector<std::string>{"a"}); // store-on-change off: the object keeps its value
  EXPECT_EQ(changed, std::vector<int>{0});

  frame->FStoreOnChange = true;
  // The row ends up with "KOT", not the typed "kot": the value goes into the object and the row
  // then shows what the object holds.
  row->DoValueChanged(std::string("kot"), 0);
  EXPECT_EQ(InList(), std::vector<std::string>{"KOT"});
  EXPECT_EQ(frame->Shown(), std::vector<std::string>{"KOT"});
  EXPECT_EQ(changed, (std::vector<int>{0, 0}));
  // Both flags must be down again once the cell change is over.
  EXPECT_FALSE(frame->FUpdating);
  EXPECT_FALSE(frame->FInCellChange);
}

TEST_F(ObjectsFrame, StoreAllItemsStopsAtTheFirstRefusal) {
  Fill({"a", "b"});
  auto frame = MakeFrame(false);
  // Two rows are there to store, but Stores ends at 1: after the first refusal the second row is
  // not tried.
  frame->RefuseStore = true;
  EXPECT_FALSE(frame->StoreAllItems(true));
  EXPECT_EQ(frame->Stores, 1);
}

} // namespace
