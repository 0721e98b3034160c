// Helpers of the renderer's tests: a Qt application, external tools, image probes.
#pragma once

#include "core/basics/testing/run_tool.h"
#include "core/basics/testing/temp_folder.h"

#include <QImage>

#include <string>
#include <vector>

namespace tvx::render::testing {

using ::RunTool;
using tvx::testing::TempFolder;

// The x positions (pixels) of the starts of dark runs along row y.
std::vector<int> DarkRunsInRow(const QImage& image, int y);
// The bounding box of dark pixels inside an area, empty when there are none.
QRect InkBox(const QImage& image, const QRect& area);

} // namespace tvx::render::testing
