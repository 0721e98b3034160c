// A long list report through the renderer: its header and page number on every page of the PDF.
#include "core/basics/testing/run_tool.h"
#include "core/basics/testing/temp_folder.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/reports/testing/table_script_fixture.h"
#include "ui/render/doc_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TableScript = tvx::reports::testing::TableScriptTest;

TEST_F(TableScript, LongMarkupReportHasHeaderAndFooterOnEveryPage) {
  P.Header = "Raport faktur";
  P.Footer = "#pagenum#";
  P.Fields = {"Numer", "Nabywca", "Kwota"};
  for (int i = 1; i <= 3000; ++i)
    P.Fields.insert(P.Fields.end(), {"FV/" + std::to_string(i), "Nabywca " + std::to_string(i), std::to_string(i)});
  P.ColWidths = {0.3, 0.5, 0.2};
  const std::string markup = tvx::print::testing::JoinedMarkup(Make(tsDocRender));
  tvx::TDocRenderer renderer;
  ASSERT_TRUE(renderer.LoadXML(markup)) << renderer.LastError();
  ASSERT_TRUE(renderer.Paginate(tvx::DOCRENDER{})) << renderer.LastError();
  const std::string path = tvx::testing::TempFolder() + "/report.pdf";
  ASSERT_TRUE(renderer.SaveToPDF(path, 300)) << renderer.LastError();
  const unsigned pages = renderer.GetPageCount();
  ASSERT_GT(pages, 20u);
  const std::string text = RunTool("pdftotext -layout '" + path + "' -");
  std::size_t page = 0, from = 0;
  for (std::size_t end = text.find('\f'); end != std::string::npos; from = end + 1, end = text.find('\f', from)) {
    ++page;
    const std::string body = text.substr(from, end - from);
    EXPECT_NE(body.find("Raport faktur"), std::string::npos) << "page " << page;
    EXPECT_NE(body.rfind(" " + std::to_string(page) + "\n"), std::string::npos) << "page " << page;
  }
  EXPECT_EQ(page, pages);
  EXPECT_NE(text.find("FV/3000"), std::string::npos);
}

} // namespace
