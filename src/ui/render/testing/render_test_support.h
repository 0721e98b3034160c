// Helpers of the renderer's tests: a Qt application, external tools, image probes.
#pragma once

#include "ui/render/testing/run_tool.h"

#include <QImage>

#include <string>
#include <vector>

namespace tvx::render::testing {

using ::RunTool;

// A fresh empty folder for one test's files.
std::string TempFolder();

// The x positions (pixels) of the starts of dark runs along row y.
std::vector<int> DarkRunsInRow(const QImage& image, int y);
// The bounding box of dark pixels inside an area, empty when there are none.
QRect InkBox(const QImage& image, const QRect& area);

} // namespace tvx::render::testing
