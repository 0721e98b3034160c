// Fuzz target: an image file read as the logo window and the markup read theirs (within the
// caps), then turned to grey and encoded as the layer's callers do with a small one.
#include "ui/render/image_lib.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t index = ImageLib_CreateFromBuffer(data, static_cast<uint32_t>(size), kImageTypeAuto);
  if (index == kImageLibNoIndex) return 0;
  if (uint64_t{ImageLib_GetWidth(index)} * ImageLib_GetHeight(index) <= 1 << 16) {
    ImageLib_GrayScale(index);
    std::vector<uint8_t> png;
    (void)ImageLib_EncodeToBuffer(index, png, kImageTypePng);
  }
  ImageLib_Destroy(index);
  return 0;
}
