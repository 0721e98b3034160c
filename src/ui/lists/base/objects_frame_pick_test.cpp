// Picking into the embedded object list through a customers pick window: copies in the order of
// the picked rows, a refused pick among others, cancelling.
#include "ui/kit/base_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/testing/records_frame.h"
#include "ui/lists/base/testing/sample_customers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::objects::testing;
using namespace tvx::lists::testing;

namespace {

class ObjectsFramePick : public RecordsFrameTest {
protected:
  void SetUp() override {
    ResetSampleCustomers();
    Frame = MakeFrame(false);
    Frame->SetPickWindow(&Pick);
    Frame->FPickMultiSelect = true;
    // The loaded object is named after its id, so that the copies can be told apart.
    Frame->FOnInitPickedObject = [](TObjectsFrame&, TBasicDataObject* obj) {
      static_cast<TTestRecord*>(obj)->Name.SetAsText("nr " + std::to_string(obj->Id()));
    };
  }
  void PickRows(std::initializer_list<int> picked) {
    std::vector<int> rows(picked);
    Driver.ExpectModal<TSampleCustomersWnd>([rows](TSampleCustomersWnd& w) {
      w.SelectResultFrame->ClearSelection();
      for (int r : rows) w.SelectResultFrame->AddToSelection(r);
      w.SetModalResult(mrOk);
    });
  }

  TSampleCustomersWnd Pick;
  std::unique_ptr<TRecordsFrame> Frame;
};

TEST_F(ObjectsFramePick, ModeZeroAddsACopyPerPickedRowInOrder) {
  PickRows({1, 3});
  TBasicDataObject* last = Frame->PickFromDictionary();
  EXPECT_EQ(InList(), (std::vector<std::string>{"nr 2", "nr 4"}));
  EXPECT_EQ(Frame->Shown(), (std::vector<std::string>{"nr 2", "nr 4"}));
  ASSERT_EQ(List.Count(), 2u);
  EXPECT_EQ(last, List.ItemAt(1));
  for (uint32_t i = 0; i < List.Count(); ++i) {
    EXPECT_TRUE(List.ItemAt(i)->Inserted());
    EXPECT_EQ(List.ItemAt(i)->Id(), 0u) << "a copy is a new object";
  }
  EXPECT_EQ(Server.OfKind("retrieve").size(), 2u);
}

TEST_F(ObjectsFramePick, ARefusedPickDoesNotStopTheOthers) {
  Frame->FOnAcceptPickedObject = [](TObjectsFrame&, TBasicDataObject* obj, bool& reject) { reject = obj->Id() == 1; };
  PickRows({0, 2});
  TBasicDataObject* last = Frame->PickFromDictionary();
  EXPECT_EQ(InList(), std::vector<std::string>{"nr 3"});
  EXPECT_EQ(last, List.ItemAt(0));
}

TEST_F(ObjectsFramePick, CancelOrARefusalBeforePickAddsNothing) {
  Driver.ExpectModal<TSampleCustomersWnd>([](TSampleCustomersWnd& w) { w.SetModalResult(mrCancel); });
  EXPECT_EQ(Frame->PickFromDictionary(), nullptr);
  Frame->FOnBeforePick = [](TObjectsFrame&, bool& allow) { allow = false; };
  EXPECT_EQ(Frame->PickFromDictionary(), nullptr); // the window is not shown at all
  EXPECT_EQ(List.Count(), 0u);
}

// Mode 2: one picked customer gives two records; the frame's owner refuses the second.
class TSplittingFrame : public TRecordsFrame {
public:
  TSplittingFrame() : TRecordsFrame(false) { FPickMode = pmObjectsFromPicked; }
  void AfterObjectPicked(TBasicDataObject* picked, std::vector<TBasicDataObject*>& candidates) override {
    for (const char* part : {"a", "b"}) {
      auto* record = new TTestRecord(kRecordType);
      record->Name.SetAsText(std::to_string(picked->Id()) + part);
      candidates.push_back(record);
    }
  }
};

TEST_F(ObjectsFramePick, ModeTwoAddsTheAcceptedObjectsTheFrameMade) {
  TSplittingFrame frame;
  frame.SetObjectList(&List);
  frame.SetPickWindow(&Pick);
  frame.Reload();
  std::vector<TObjectType> loadedTypes;
  frame.FOnInitPickedObject = [&](TObjectsFrame&, TBasicDataObject* obj) { loadedTypes.push_back(obj->ObjectType()); };
  frame.FOnAcceptExistingObject = [](TObjectsFrame&, TBasicDataObject* obj, bool& accept) {
    accept = static_cast<TTestRecord*>(obj)->Name.AsText().back() == 'a';
  };
  PickRows({2});
  TBasicDataObject* last = frame.PickFromDictionary();
  EXPECT_EQ(InList(), std::vector<std::string>{"3a"});
  EXPECT_EQ(last, List.ItemAt(0));
  EXPECT_EQ(frame.Shown(), std::vector<std::string>{"3a"});
  // The picked object is of the pick window's type, not the list's.
  EXPECT_EQ(loadedTypes, std::vector<TObjectType>{Pick.ObjectType});
}

} // namespace
