// A long list report through the renderer: its header and page number on every page of the PDF.
#include "core/basics/testing/run_tool.h"
#include "core/basics/testing/temp_folder.h"
#include "core/markup/testing/invoice_printing.h"
#include "core/reports/testing/table_script_fixture.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/render/doc_renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using TableScript = tvx::reports::testing::TableScriptTest;

// Both tests drive a list report from cell values to the text of its PDF. The fixture's P is
// filled, Make turns it into markup, the renderer loads, paginates and saves that markup, and
// pdftotext extracts the text that the checks search. Each renderer step needs the one before it,
// so a failed step ends the test and prints the renderer's last error. The first test walks the
// text page by page, the second looks at how one heading is broken into lines.
TEST_F(TableScript, LongMarkupReportHasHeaderAndFooterOnEveryPage) {
  P.Header = "Raport faktur";
  P.Footer = "#pagenum#";
  P.Fields = {"Numer", "Nabywca", "Kwota"};
  // Fields is one flat list, row after row: three headings and 3000 rows of three cells make 9003
  // entries.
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
  // pdftotext ends a page with a form feed, so each pass takes the text from the previous form
  // feed up to the next one as one page.
  for (std::size_t end = text.find('\f'); end != std::string::npos; from = end + 1, end = text.find('\f', from)) {
    ++page;
    const std::string body = text.substr(from, end - from);
    EXPECT_NE(body.find("Raport faktur"), std::string::npos) << "page " << page;
    EXPECT_NE(body.rfind(" " + std::to_string(page) + "\n"), std::string::npos) << "page " << page;
  }
  EXPECT_EQ(page, pages);
  EXPECT_NE(text.find("FV/3000"), std::string::npos);
}

// A narrow column of dates keeps its heading's words whole in the list's PDF.
TEST_F(TableScript, ListPdfHeadingOverDatesWrapsAtAWord) {
  tvx::kit::testing::EnsureApplication();
  P.ColCount = 4;
  P.Fields = {"Numer", "Nabywca", "Data wystawienia", "Kwota"};
  for (int i = 1; i <= 3; ++i)
    P.Fields.insert(P.Fields.end(),
                    {"FV/" + std::to_string(i), "Hurtownia Zielińscy " + std::to_string(i), "15-12-2026", "100,00"});
  // The third column gets 8 percent of the width, which is what puts its two-word heading under
  // pressure to wrap.
  P.ColWidths = {0.2, 0.62, 0.08, 0.1};
  tvx::TDocRenderer renderer;
  ASSERT_TRUE(renderer.LoadXML(tvx::print::testing::JoinedMarkup(Make(tsDocRender)))) << renderer.LastError();
  ASSERT_TRUE(renderer.Paginate(tvx::DOCRENDER{})) << renderer.LastError();
  const std::string path = tvx::testing::TempFolder() + "/dates.pdf";
  ASSERT_TRUE(renderer.SaveToPDF(path, 300)) << renderer.LastError();
  const std::string text = RunTool("pdftotext -raw '" + path + "' -");
  EXPECT_NE(text.find("wystawienia"), std::string::npos) << text;
  // A break inside the word would leave "wystawieni" at the end of a line and its last letter on
  // the next.
  EXPECT_EQ(text.find("wystawieni\n"), std::string::npos) << text;
  EXPECT_NE(text.find("15-12-2026"), std::string::npos) << text;
}

} // namespace
