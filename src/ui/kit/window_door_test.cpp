// The door of the windows opened from another window: made once on first use in the active
// language, enumerated with their roads, destroyed with the catalog's windows.
#include "ui/kit/window_door.h"

#include "core/translation/testing/language_fixture.h"
#include "ui/kit/base_form.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/kit/window_catalog.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tvx::kit;
using namespace tvx::kit::testing;
using namespace tvx::translation::testing;

namespace {

// Checks that the door makes windows lazily by class name, lists the roads registered for them,
// and shares its lifetime with the catalog. A small form with a design name gives the language
// test a title to translate; where only identity and ownership matter, bare widgets do. Door and
// catalog are separate process-wide stores, and the fixture empties both through the catalog's
// reset, which resets the door first.
class TDoorSampleWnd : public TBaseForm {
  Q_OBJECT

public:
  TDoorSampleWnd() { SetFormDesign(this, "DoorSampleWnd"); }
};

class WindowDoor : public ::testing::Test {
protected:
  void SetUp() override { EnsureApplication(); }
  void TearDown() override { ResetWindowCatalog(); }
};

TEST_F(WindowDoor, MakesAWindowOnceAtItsFirstUseInTheActiveLanguage) {
  // The title stands under the key equal to the form's design name, in a section of the same name
  // in capitals.
  TActiveLanguage language(kGuiPolishPart1, "\r\n[DOORSAMPLEWND]\r\nDoorSampleWnd=Okno z drzwi\r\n");
  int made = 0;
  RegisterDoorWindow("TDoorSampleWnd",
                     [&] {
                       ++made;
                       return new TDoorSampleWnd();
                     },
                     {.DocumentKind = Qmdataspace::dkVatInvoice, .Button = "BSample"});
  EXPECT_EQ(made, 0) << "made at its first use, not at its registration";
  // The class is registered already, so the template uses the counting maker above and does not
  // register one of its own.
  TDoorSampleWnd& window = DoorWindowAs<TDoorSampleWnd>("TDoorSampleWnd");
  EXPECT_EQ(&DoorWindowAs<TDoorSampleWnd>("TDoorSampleWnd"), &window);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Okno z drzwi"));
  EXPECT_TRUE(IsDoorWindow(&window));
  // Null is refused explicitly: a window deleted elsewhere leaves a null entry in the list, which
  // a plain comparison would match.
  EXPECT_FALSE(IsDoorWindow(nullptr));
  EXPECT_EQ(DoorWindow("TMissingWnd"), nullptr);
}

TEST_F(WindowDoor, EnumeratesTheRoadsOfItsWindowsAndOfTheCatalogsOpenedFromAnother) {
  RegisterDoorWindow("TBDialogWnd", [] { return new QWidget; },
                     {.Owner = "TOwnerWnd", .Button = "BOpen", .PickBox = "CBKind", .PickItem = "second"});
  // A road without a button is not stored, so this class appears among the door's windows but not
  // among the roads.
  RegisterDoorWindow("TProgressLikeWnd", [] { return new QWidget; }, {}); // opened by no button
  RegisterWindowClass("TEditorWnd", [] { return new QWidget; });
  // Only the road goes to the door here; the maker stays with the catalog, which is why DoorWindow
  // gives null for this class below.
  RegisterWindowRoad("TEditorWnd", {.Owner = "TListWnd", .Button = "BEdit", .Needs = TRoadNeeds::rnStoredObject});
  // Both lists come from maps keyed by class name, so they are sorted whatever the order of
  // registration.
  EXPECT_EQ(DoorWindowClasses(), (std::vector<std::string>{"TBDialogWnd", "TProgressLikeWnd"}));
  EXPECT_EQ(WindowRoadClasses(), (std::vector<std::string>{"TBDialogWnd", "TEditorWnd"}));
  const TWindowRoad* road = WindowRoadOf("TBDialogWnd");
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->Owner, "TOwnerWnd");
  EXPECT_EQ(road->Button, "BOpen");
  EXPECT_EQ(road->PickItem, "second");
  EXPECT_EQ(WindowRoadOf("TEditorWnd")->Needs, TRoadNeeds::rnStoredObject);
  EXPECT_EQ(WindowRoadOf("TProgressLikeWnd"), nullptr);
  // The catalog's window stays the catalog's.
  EXPECT_EQ(DoorWindow("TEditorWnd"), nullptr);
  QWidget* editor = CatalogWindow("TEditorWnd");
  EXPECT_TRUE(IsCatalogWindow(editor));
  EXPECT_FALSE(IsDoorWindow(editor));
  EXPECT_FALSE(IsCatalogWindow(DoorWindow("TBDialogWnd")));
}

TEST_F(WindowDoor, AClassNoModuleRegisteredIsMadeWithoutARoad) {
  // Nothing is registered yet, so this call itself registers a maker for the type with an empty
  // road; the class is listed from then on.
  TDoorSampleWnd& window = DoorWindowAs<TDoorSampleWnd>("TDoorSampleWnd");
  EXPECT_TRUE(IsDoorWindow(&window));
  EXPECT_EQ(WindowRoadOf("TDoorSampleWnd"), nullptr);
  EXPECT_EQ(DoorWindowClasses(), std::vector<std::string>{"TDoorSampleWnd"});
}

TEST_F(WindowDoor, ItsWindowsGoWithTheCatalogsAndAreMadeAgain) {
  RegisterDoorWindow("TDialogWnd", [] { return new QWidget; }, {.Owner = "TOwnerWnd", .Button = "BOpen"});
  QPointer<QWidget> first = DoorWindow("TDialogWnd");
  // The catalog destroys the door's windows before its own, so this one call is enough to delete a
  // window the door made.
  DestroyCatalogWindows();
  EXPECT_TRUE(first.isNull());
  EXPECT_NE(DoorWindow("TDialogWnd"), nullptr) << "the registration stays";
  // Unlike the destruction above, the reset drops makers and roads as well, along with the window
  // just made again.
  ResetWindowCatalog();
  EXPECT_FALSE(IsDoorWindowRegistered("TDialogWnd"));
  EXPECT_EQ(WindowRoadOf("TDialogWnd"), nullptr);
}

} // namespace

#include "window_door_test.moc"
