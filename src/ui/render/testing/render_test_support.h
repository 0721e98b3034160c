// Helpers of the renderer's tests: a Qt application, external tools, image probes.
#pragma once

#include "core/basics/testing/run_tool.h"
#include "core/basics/testing/temp_folder.h"

#include <QImage>

#include <string>
#include <vector>

namespace tvx::render::testing {

using ::RunTool;

// A fresh empty folder for one test's files (tvx::testing::TempFolder). Out of line: a test that
// takes its folders here links this file's object, and with it the Qt application of its test
// environment.
std::string TempFolder();

// The x positions (pixels) of the starts of dark runs along row y.
std::vector<int> DarkRunsInRow(const QImage& image, int y);
// The bounding box of dark pixels inside an area, empty when there are none.
QRect InkBox(const QImage& image, const QRect& area);

} // namespace tvx::render::testing
