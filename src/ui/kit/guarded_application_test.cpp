// Tests of the guard that keeps the event loop alive when an event handler throws.
#include "ui/kit/guarded_application.h"

#include "ui/kit/testing/gui_driver.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tvx::kit;
using namespace tvx::kit::testing;

TEST(GuardedDelivery, AnEscapedErrorIsShownOnceAndTheDeliveryAnswersFalse) {
  TGuiDriver driver;
  TFakeServices fakes;
  EXPECT_TRUE(DeliverGuarded([] { return true; }));
  EXPECT_TRUE(fakes.Boxes->Shown().empty());

  fakes.Boxes->Expect(IDOK, "Nie można zapisać pliku /x/y.csv");
  EXPECT_FALSE(DeliverGuarded([]() -> bool { throw std::runtime_error("Nie można zapisać pliku /x/y.csv"); }));
  fakes.Boxes->Expect(IDOK);
  EXPECT_FALSE(DeliverGuarded([]() -> bool { throw 42; }));
  ASSERT_EQ(fakes.Boxes->Shown().size(), 2u);
  EXPECT_EQ(fakes.Boxes->Shown()[0].Flags, MB_ICONERROR | MB_OK);
  EXPECT_FALSE(fakes.Boxes->Shown()[1].Text.empty());
}

namespace {

// A box service whose box, while up, lets another handler throw (a repaint behind the box).
class TBoxesThatThrowBehind : public IMessageBoxes {
public:
  int Show(QWidget*, const std::string&, const std::string& text, unsigned) override {
    Texts.push_back(text);
    if (Texts.size() == 1) DeliverGuarded([]() -> bool { throw std::runtime_error("behind the box"); });
    return IDOK;
  }
  std::vector<std::string> Texts;
};

} // namespace

TEST(GuardedDelivery, AnErrorWhileTheBoxIsUpShowsNoSecondBox) {
  TGuiDriver driver;
  auto boxes = std::make_unique<TBoxesThatThrowBehind>();
  TBoxesThatThrowBehind* shown = boxes.get();
  auto previous = KitServices().SetMessageBoxes(std::move(boxes));
  EXPECT_FALSE(DeliverGuarded([]() -> bool { throw std::runtime_error("first"); }));
  EXPECT_EQ(shown->Texts, std::vector<std::string>{"first"});
  // Once the box is gone, the next error is shown again.
  EXPECT_FALSE(DeliverGuarded([]() -> bool { throw std::runtime_error("later"); }));
  EXPECT_EQ(shown->Texts, (std::vector<std::string>{"first", "later"}));
  KitServices().SetMessageBoxes(std::move(previous));
}
