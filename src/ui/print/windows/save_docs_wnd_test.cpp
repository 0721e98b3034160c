#include "ui/print/windows/save_docs_wnd.h"

#include "core/base/settings.h"
#include "ui/kit/testing/gui_driver.h"
#include "ui/print/windows/copy_headers_frames.h"
#include "ui/print/windows/testing/print_windows_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace tvx::kit::testing;
using namespace tvx::print::testing;

class SaveDocs : public TPrintWindowsTest {
protected:
  int Show(TSaveDocsWnd& wnd, std::function<void(TSaveDocsWnd&)> script) {
    return TPrintWindowsTest::Show<TSaveDocsWnd>(wnd, std::move(script));
  }
  static void SetFolder(TSaveDocsWnd& w, const std::string& text) {
    SetEdit(&w, "EDirectory", QString::fromStdString(text));
  }
  static bool StartEnabled(TSaveDocsWnd& w) { return TGuiDriver::Find(&w, "BStart")->isEnabled(); }
};

TEST_F(SaveDocs, AFolderWithBlanksAroundItIsTrimmedBeforeItIsTestedAndStored) {
  TSaveDocsWnd wnd;
  const std::string folder = OutFolder();
  EXPECT_EQ(Show(wnd,
                 [&](TSaveDocsWnd& w) {
                   SetFolder(w, "  " + folder + " \t");
                   EXPECT_EQ(w.GetDirectory(), folder);
                   Press(&w, "BStart");
                 }),
            mrOk);
  EXPECT_EQ(Settings().PDFMultipleSaveDirectory(), folder);
}

TEST_F(SaveDocs, BlanksOnlyDisableDalej) {
  TSaveDocsWnd wnd;
  Show(wnd, [](TSaveDocsWnd& w) {
    SetFolder(w, "   ");
    EXPECT_FALSE(StartEnabled(w));
    SetFolder(w, "/tmp");
    EXPECT_TRUE(StartEnabled(w));
    SetFolder(w, "");
    EXPECT_FALSE(StartEnabled(w));
    Press(&w, "BCancel");
  });
}

TEST_F(SaveDocs, AMissingFolderIsRefusedAndNothingIsStored) {
  Settings().SetPDFMultipleSaveDirectory("/poprzedni");
  TSaveDocsWnd wnd;
  Services.Boxes->Expect(IDOK, "Podany katalog nie istnieje.");
  EXPECT_EQ(Show(wnd,
                 [&](TSaveDocsWnd& w) {
                   SetFolder(w, OutFolder() + "/brak");
                   Press(&w, "BStart");
                   EXPECT_TRUE(w.isVisible());
                   Press(&w, "BCancel");
                 }),
            mrCancel);
  EXPECT_EQ(Settings().PDFMultipleSaveDirectory(), "/poprzedni");
}

TEST_F(SaveDocs, TheFolderStartsAtTheStoredOneWhenItExistsElseAtTheDocumentsFolder) {
  const std::string documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  ASSERT_FALSE(documents.empty());
  const struct {
    std::string Stored;
    std::string Shown;
  } cases[] = {{"", documents}, {OutFolder() + "/brak", documents}, {OutFolder(), OutFolder()}};
  for (const auto& c : cases) {
    Settings().SetPDFMultipleSaveDirectory(c.Stored);
    TSaveDocsWnd wnd;
    EXPECT_EQ(wnd.GetDirectory(), c.Shown) << c.Stored;
    EXPECT_TRUE(wnd.BStart->isEnabled());
  }
}

// On a home without a documents folder the folder the dialog proposes is made when the user
// starts; a missing folder the user typed is not (above).
TEST_F(SaveDocs, TheProposedDocumentsFolderIsMadeWhenMissing) {
  const std::string home = OutFolder() + "/home";
  QDir().mkpath(QString::fromStdString(home));
  const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
  const bool hadConfig = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  qputenv("HOME", QByteArray::fromStdString(home));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home + "/.config"));
  Settings().SetPDFMultipleSaveDirectory("");
  const std::string documents = home + "/Documents";
  {
    TSaveDocsWnd wnd;
    EXPECT_EQ(wnd.GetDirectory(), documents);
    EXPECT_EQ(Show(wnd, [](TSaveDocsWnd& w) { Press(&w, "BStart"); }), mrOk);
  }
  qputenv("HOME", oldHome);
  if (hadConfig)
    qputenv("XDG_CONFIG_HOME", oldConfig);
  else
    qunsetenv("XDG_CONFIG_HOME");
  EXPECT_TRUE(QFileInfo(QString::fromStdString(documents)).isDir());
  EXPECT_EQ(QFile::permissions(QString::fromStdString(documents)) & QFile::ReadOther, 0) << "for the user only";
  EXPECT_EQ(Settings().PDFMultipleSaveDirectory(), documents);
}

TEST_F(SaveDocs, TheGettersGiveWhatTheUserLastLeftAndTheCopiesComeFromTheSettings) {
  TSaveDocsWnd wnd;
  EXPECT_TRUE(wnd.IsSelectedOnly());
  EXPECT_FALSE(wnd.GetSignDigitally());
  EXPECT_TRUE(wnd.GetOverwritePrompt());
  Settings().SetCopyHeaders(2);
  Settings().SetCopyCount(4);
  const std::string folder = OutFolder();
  Show(wnd, [&](TSaveDocsWnd& w) {
    EXPECT_EQ(w.GetCopyHeaders(), 2);
    EXPECT_EQ(w.GetCopyCount(), 4);
    EXPECT_TRUE(TGuiDriver::Find(&w, "CopyHeadersFrame/ECopyCount")->isVisible());
    Press(&w, "RBAll");
    Press(&w, "CBSignDigitally");
    Press(&w, "CBOverwritePrompt");
    w.CopyHeadersFrame->SetCopyHeaders(6);
    SetFolder(w, folder);
    Press(&w, "BCancel");
  });
  // The quick save actions read the dialog without showing it.
  EXPECT_EQ(wnd.GetDirectory(), folder);
  EXPECT_TRUE(wnd.IsAllVisible());
  EXPECT_FALSE(wnd.IsSelectedOnly());
  EXPECT_TRUE(wnd.GetSignDigitally());
  EXPECT_FALSE(wnd.GetOverwritePrompt());
  Show(wnd, [&](TSaveDocsWnd& w) {
    EXPECT_EQ(w.GetCopyHeaders(), 2) << "the copies start from the settings again";
    EXPECT_EQ(w.GetDirectory(), folder);
    EXPECT_TRUE(w.GetSignDigitally());
    Press(&w, "BCancel");
  });
}

TEST_F(SaveDocs, TheFolderButtonReplacesTheFolderWithTheOneChosen) {
  TSaveDocsWnd wnd;
  Services.Dialogs->Expect(OutFolder());
  Services.Dialogs->Expect(std::nullopt);
  Show(wnd, [&](TSaveDocsWnd& w) {
    SetFolder(w, "");
    Press(&w, "SBDirectory");
    EXPECT_EQ(w.GetDirectory(), OutFolder());
    EXPECT_TRUE(StartEnabled(w));
    Press(&w, "SBDirectory");
    EXPECT_EQ(w.GetDirectory(), OutFolder()) << "a cancelled picker changes nothing";
    Press(&w, "BCancel");
  });
}

TEST_F(SaveDocs, APaperTooSmallKeepsTheDialogOpenWithTheFolderStored) {
  UseSheet(148, 105);
  TSaveDocsWnd wnd;
  Services.Boxes->Expect(IDOK, "Aby wydrukować fakturę");
  Show(wnd, [&](TSaveDocsWnd& w) {
    SetFolder(w, OutFolder());
    Press(&w, "BStart");
    EXPECT_TRUE(w.isVisible());
    Press(&w, "BCancel");
  });
  EXPECT_EQ(Settings().PDFMultipleSaveDirectory(), OutFolder());
}

} // namespace
