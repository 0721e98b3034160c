// Tests of the output windows: the application, scripted services and driver, fresh settings, a
// GUI language of both built-in ones, an A4 printer writing into a file, and documents of any
// number of pages.
#pragma once

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/markup/renderer_script.h"
#include "core/translation/translation.h"
#include "ui/kit/kit_hooks.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/print/pipeline/print_pipeline.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tvx::print::testing {

// A document of n pages, one paragraph each, titled "Faktura <n>/2024".
inline std::vector<std::string> Pages(int n) {
  std::vector<std::string> lines{"<document><head><title>Faktura " + std::to_string(n) + "/2024</title></head>",
                                 "<body>"};
  for (int i = 0; i < n; ++i) {
    if (i) lines.push_back("<pagebreak />");
    lines.push_back("<p fontsize=\"14pt\">Strona " + std::to_string(i + 1) + "</p>");
    lines.push_back("<table cellborder-left=\"0.1mm\" cellborder-bottom=\"0.1mm\"><columns><col width=\"60%\" />"
                    "<col width=\"40%\" textalign=\"right\" /></columns>");
    for (int r = 0; r < 20; ++r)
      lines.push_back("<trow><tcell>Towar " + std::to_string(r + 1) + " zażółć gęślą jaźń</tcell><tcell>" +
                      std::to_string((r + 1) * 12) + ",50 zł</tcell></trow>");
    lines.push_back("</table>");
  }
  lines.push_back("</body></document>");
  return lines;
}

// Clicks the button as the user does (a check box or radio button anywhere on its text), when
// it is enabled and shown; the events it posts are handled.
inline void Press(QWidget* window, const char* name) {
  auto* button = kit::testing::TGuiDriver::Find<QAbstractButton>(window, name);
  if (button->isEnabled() && button->isVisible()) button->click();
  kit::testing::TGuiDriver::ProcessEvents();
}

// Replaces the edit's text by typing.
inline void SetEdit(QWidget* window, const char* name, const QString& text) {
  auto* edit = kit::testing::TGuiDriver::Find<QLineEdit>(window, name);
  edit->setFocus();
  edit->selectAll();
  kit::testing::TGuiDriver::Key(edit, Qt::Key_Backspace);
  kit::testing::TGuiDriver::Type(edit, text);
}

class TPrintWindowsTest : public ::testing::Test {
protected:
  TPrintWindowsTest() {
    kit::testing::EnsureApplication();
    RecreateSettings();
    FPrevious = GTL_GetActiveShell();
    UseLanguage(/*english=*/false);
    FPrinter = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    FPrinter->setOutputFormat(QPrinter::PdfFormat);
    FPrinter->setOutputFileName(FOut.filePath(QStringLiteral("printed.pdf")));
    FPrinter->setPageSize(QPageSize(QPageSize::A4));
    tvx::Ports().Provide<QPrinter*>(kCurrentPrinterPort, FPrinter.get());
    // The sheet checks read the current printer and show their errors in the kit's boxes, as at
    // program start.
    InstallPrinterSheetSource();
    kit::InstallBaseMessageBoxes();
  }
  ~TPrintWindowsTest() override {
    RecreateSettings();
    tvx::Ports().Withdraw(kPrinterSheetSourcePort);
    tvx::Ports().Withdraw(kBaseMessageHandlerPort);
    tvx::Ports().Withdraw(kCurrentPrinterPort);
    GTL_ActivateShell(FPrevious);
    if (FShell) GTL_FreeShell(FShell);
  }

  // Shows the window modally with the script driving it; its modal result.
  template <class T>
  int Show(T& window, std::function<void(T&)> script) {
    Driver.ExpectModal<T>(std::move(script));
    return window.ShowModal();
  }

  // The built-in Polish or English GUI language, all of its parts.
  void UseLanguage(bool english) {
    const std::uint32_t shell = GTL_CreateNewShell();
    GTL_ActivateShell(shell);
    EXPECT_TRUE(english ? GTL_LoadMultiPartShellRes({10103, 10003, 10203})
                        : GTL_LoadMultiPartShellRes({10102, 10002, 10202}));
    if (FShell) GTL_FreeShell(FShell);
    FShell = shell;
  }

  // The printer's sheet, in millimetres.
  void UseSheet(double width, double height) {
    FPrinter->setPageSize(QPageSize(QSizeF(width, height), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
  }

  QPrinter& Printer() { return *FPrinter; }
  std::string OutFolder() const { return FOut.path().toStdString(); }

  kit::testing::TFakeServices Services;
  kit::testing::TGuiDriver Driver;

private:
  QTemporaryDir FOut;
  std::unique_ptr<QPrinter> FPrinter;
  std::uint32_t FPrevious = 0;
  std::uint32_t FShell = 0;
};

} // namespace tvx::print::testing
