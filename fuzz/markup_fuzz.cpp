// Fuzz target: document markup parsed, checked against the renderer's limits and laid out.
#include "ui/render/font_catalog.h"
#include "ui/render/markup_parser.h"
#include "ui/render/page_layout.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Set before the application is built, since Qt picks its platform plugin then; offscreen needs
  // no display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Static, so that it outlives this call and is still there for every input laid out later.
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tvx::render;
  TParseResult parsed = ParseMarkup(std::string_view(reinterpret_cast<const char*>(data), size));
  // Layout is reached only with a root and an empty limits message, so markup over the limits
  // stops here.
  if (!parsed.Root || !MarkupLimitsError(*parsed.Root).empty()) return 0;
  // Built at the first input that gets this far, then shared by later ones.
  static TFontCatalog fonts;
  (void)LayoutDocument(*parsed.Root, {}, fonts);
  return 0;
}
