// Tests: the text of a printout, as a PDF's text tool lays it out.
#pragma once

#include "core/basics/testing/run_tool.h"
#include "core/markup/testing/invoice_printing.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/render/doc_renderer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace tvx::print::testing {

// A printing test that reads its printouts back from their PDF, written into a folder of its own.
class TPdfPrintoutTest : public TPrintingTest {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    TPrintingTest::SetUp();
  }
  // The text of the markup's PDF as pdftotext lays it out.
  std::string PdfText(const std::vector<std::string>& markup) {
    const std::string path = Folder.filePath("printout.pdf").toStdString();
    std::string error;
    EXPECT_TRUE(tvx::SaveMarkupAsPDF(JoinedMarkup(markup), path, &error)) << error;
    return RunTool("pdftotext -layout '" + path + "' -");
  }

  QTemporaryDir Folder;
};

// Each text in order, from where the previous one ended.
inline void ExpectInOrder(const std::string& text, const std::vector<std::string>& parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    const std::size_t found = text.find(part, at);
    ASSERT_NE(found, std::string::npos) << "\"" << part << "\" missing after byte " << at << " of:\n" << text;
    at = found + part.size();
  }
}

} // namespace tvx::print::testing
