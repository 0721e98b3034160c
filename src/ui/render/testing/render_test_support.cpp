// Helpers of the renderer's tests: a Qt application, external tools, image probes.
#include "ui/render/testing/render_test_support.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace tvx::render::testing {

namespace {

// Fonts need a GUI application; the tests run on the offscreen platform.
class TQtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    // Qt picks its platform plugin while the application object is constructed, so the variable
    // has to be set before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv for its whole life, hence statics rather
    // than locals.
    static int argc = 1;
    static char name[] = "tvx_render_test";
    static char* argv[] = {name, nullptr};
    FApp = std::make_unique<QGuiApplication>(argc, argv);
  }
  void TearDown() override { FApp.reset(); }

private:
  std::unique_ptr<QGuiApplication> FApp;
};

// Runs during static initialisation, ahead of the tests; googletest takes ownership of the
// environment and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TQtEnvironment);

// qGray ignores alpha, so a fully transparent black pixel counts as dark.
bool IsDark(QRgb c) { return qGray(c) < 128; }

} // namespace

std::string TempFolder() { return tvx::testing::TempFolder(); }

namespace {} // namespace

std::vector<int> DarkRunsInRow(const QImage& image, int y) {
  std::vector<int> runs;
  bool in = false;
  for (int x = 0; x < image.width(); ++x) {
    const bool d = IsDark(image.pixel(x, y));
    // Only a step from light to dark is recorded: light, dark, dark, light, dark gives 1 and 4. A
    // run touching the left edge starts at 0.
    if (d && !in) runs.push_back(x);
    in = d;
  }
  return runs;
}

QRect InkBox(const QImage& image, const QRect& area) {
  QRect box;
  const QRect a = area.intersected(image.rect());
  for (int y = a.top(); y <= a.bottom(); ++y)
    for (int x = a.left(); x <= a.right(); ++x)
      if (IsDark(image.pixel(x, y))) box = box.united(QRect(x, y, 1, 1));
  return box;
}

} // namespace tvx::render::testing
