// Road test: a top-level window opens where the user had the last one of its class, as a new
// company's user meets it with the hints on: an invoice window moved and closed, the next invoice
// window at that place and size; one left off the screen comes back wholly onto it; the place
// lasts into the next start of the program.
#include "app/fixture/startup_fixture.h"
#include "core/base/settings.h"
#include "features/invoices/windows/kinds/regular_invoice_wnd.h"

#include <QRect>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

using namespace tvx::kit::testing;

namespace {

class WindowPlaces : public tvx::app::testing::ProgramRoadFixture {
protected:
  // A new invoice's window from the main menu, which the user moves: where it opened (its frame and
  // its inside on the screen), and its inside as the user closed it.
  struct TOpened {
    QRect Frame;
    QRect Inside;
    QRect Closed;
  };
  TOpened OpenNewInvoice(std::optional<QPoint> moveTo = std::nullopt, QSize grow = {}) {
    TOpened opened;
    InNewDocument<TRegularInvoiceWnd>("ANewVAT", [&](TRegularInvoiceWnd& w) {
      opened.Frame = w.frameGeometry();
      opened.Inside = w.geometry();
      if (!grow.isEmpty()) w.resize(w.size() + grow);
      if (moveTo) {
        w.move(*moveTo);
        // A window manager moves it a moment later.
        (void)QTest::qWaitFor([&] { return w.frameGeometry().topLeft() == *moveTo; }, 2000);
      }
      TGuiDriver::ProcessEvents();
      opened.Closed = w.geometry();
    });
    return opened;
  }
  static QRect InsideKept() {
    const std::optional<TWindowPlace> kept = Settings().WindowPlace("TRegularInvoiceWnd");
    return kept ? QRect(kept->Left, kept->Top, kept->Width, kept->Height) : QRect();
  }
  // The screen the fixture's desktop has.
  QRect Screen() const { return Fakes.Screens->WorkAreas().front(); }
};

TEST_F(WindowPlaces, AnInvoiceWindowOpensWhereTheLastOneWasClosed) {
  ASSERT_EQ(Settings().WindowPlace("TRegularInvoiceWnd"), std::nullopt) << "a new company knows no place";
  const TOpened first = OpenNewInvoice(QPoint(60, 96), QSize(40, 30));
  ASSERT_TRUE(first.Frame.isValid());
  EXPECT_EQ(InsideKept(), first.Closed) << "the window's place was kept as it closed";
  EXPECT_EQ(first.Closed.size(), first.Inside.size() + QSize(40, 30));

  const TOpened again = OpenNewInvoice();
  EXPECT_EQ(again.Frame.topLeft(), QPoint(60, 96));
  EXPECT_EQ(again.Inside, first.Closed);
}

TEST_F(WindowPlaces, AWindowLeftOffTheScreenOpensWhollyOnIt) {
  struct TCase {
    const char* What;
    QPoint At;
    QSize Grown; // the window made larger by the user
  } cases[] = {
      {"right of and below the screen", QPoint(5000, 3000), {}},
      {"left of and above the screen", QPoint(-4000, -900), {}},
      {"larger than the screen", QPoint(-20, 40), QSize(2000, 1500)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    OpenNewInvoice(c.At, c.Grown);
    const QRect opened = OpenNewInvoice().Frame;
    EXPECT_TRUE(Screen().contains(opened))
        << opened.x() << "," << opened.y() << " " << opened.width() << "x" << opened.height();
  }
}

// A window moved and closed just before the program is killed (nothing saved at its end) comes
// back at that place: the place was written as the window closed.
TEST_F(WindowPlaces, ThePlaceIsWrittenAsTheWindowCloses) {
  const QRect closed = OpenNewInvoice(QPoint(48, 120)).Closed;
  TMySettings onDisk;
  onDisk.LoadFromFile(IniFile());
  const std::optional<TWindowPlace> kept = onDisk.WindowPlace("TRegularInvoiceWnd");
  ASSERT_TRUE(kept.has_value()) << "the settings file holds the place";
  EXPECT_EQ(QRect(kept->Left, kept->Top, kept->Width, kept->Height), closed);
}

TEST_F(WindowPlaces, ThePlaceLastsIntoTheNextStart) {
  const QRect closed = OpenNewInvoice(QPoint(40, 130)).Closed;
  // The program ends, saving its settings as it does; its user starts it again.
  ASSERT_TRUE(SaveSettings(/*silent=*/true));
  StartAgain();
  EXPECT_EQ(OpenNewInvoice().Inside, closed);
}

} // namespace
