// Tests: an embedded object list over test records (one name column, a check column in front when
// asked; storing a row upper-cases the name) and the fixture of its tests.
#pragma once

#include "core/objects/object_list.h"
#include "core/objects/testing/recording_server.h"
#include "core/translation/testing/language_fixture.h"
#include "ui/kit/testing/fake_services.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/lists/base/objects_frame.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace tvx::lists::testing {

inline constexpr TObjectType kRecordType = ObjectTypeOf(2001);

class TRecordsFrame : public TObjectsFrame {
public:
  explicit TRecordsFrame(bool withCheck) : FWithCheck(withCheck) {}

  void SetupColumns() override;
  void ObjectToItem(TSmartListItem* item) override;
  bool ItemToObject(TSmartListItem* item, bool flag) override;
  int NameColumn() const { return FWithCheck ? 1 : 0; }
  // The names the rows show, in row order.
  std::vector<std::string> Shown() const;

  int Setups = 0;
  int Stores = 0;
  bool RefuseStore = false;

private:
  bool FWithCheck;
};

class RecordsFrameTest : public ::testing::Test {
protected:
  // Appends stored (not inserted) records with the given names.
  void Fill(std::initializer_list<const char*> names) {
    for (const char* name : names)
      static_cast<tvx::objects::testing::TTestRecord*>(List.AddNew())->Name.SetAsText(name);
  }
  std::vector<std::string> InList() const {
    std::vector<std::string> names;
    for (uint32_t i = 0; i < List.Count(); ++i)
      names.push_back(static_cast<tvx::objects::testing::TTestRecord*>(List.ItemAt(i))->Name.AsText());
    return names;
  }
  std::unique_ptr<TRecordsFrame> MakeFrame(bool withCheck) {
    auto frame = std::make_unique<TRecordsFrame>(withCheck);
    frame->SetObjectList(&List);
    frame->resize(430, 180);
    frame->Reload();
    return frame;
  }

  tvx::kit::testing::TGuiDriver Driver;
  tvx::translation::testing::TActiveLanguage Polish{tvx::translation::testing::kGuiPolishPart1};
  tvx::kit::testing::TFakeServices Services;
  tvx::objects::testing::TRecordingServer Server;
  TBasicObjectList List{kRecordType, nullptr, 0};
};

} // namespace tvx::lists::testing
