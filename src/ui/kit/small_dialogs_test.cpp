// The value, folder and save-file dialogs driven as the user does.
#include "ui/kit/small_dialogs.h"

#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace tvx::kit::testing;

namespace {

// Runs each dialog modally and checks its result and the state left in the window object. A script
// is queued with ExpectModal before each ShowModal call, and acts on the open window. Button
// states are checked inside the script, results and stored values after the window has closed.
TEST(ValueWnd, OkNeedsTextUnlessEmptyIsAllowed) {
  TGuiDriver driver;
  TFakeServices fakes;
  TValueWnd wnd;
  wnd.SetAllowEmpty(false);
  driver.ExpectModal<TValueWnd>([](TValueWnd& w) {
    w.EValue->setText("   ");
    EXPECT_FALSE(w.BOK->isEnabled());
    // Return with OK disabled must leave the window open, so the script can go on to type a real
    // value.
    TGuiDriver::Key(w.EValue, Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    w.EValue->setText("  obraz.png ");
    EXPECT_TRUE(w.BOK->isEnabled());
    TGuiDriver::Key(w.EValue, Qt::Key_Return);
  });
  EXPECT_EQ(wnd.ShowModal(), mrOk);
  EXPECT_EQ(wnd.GetValue(), "obraz.png");
  wnd.SetAllowEmpty(true);
  wnd.SetValue("");
  EXPECT_TRUE(wnd.BOK->isEnabled());
}

TEST(BrowseFoldersWnd, ChosenFolderOnOkAndTheOldOneOnCancel) {
  TGuiDriver driver;
  TFakeServices fakes;
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir(".hidden"));
  TBrowseFoldersWnd wnd;
  // A folder that does not exist makes the tree start at the root, but Folder itself must survive
  // a cancel, since only OK writes it.
  wnd.Folder = "/no/such/folder";
  wnd.Information = "Wybierz folder";
  driver.ExpectModal<TBrowseFoldersWnd>([](TBrowseFoldersWnd& w) { TGuiDriver::Click(w.BCancel); });
  EXPECT_EQ(wnd.ShowModal(), mrCancel);
  EXPECT_EQ(wnd.Folder, "/no/such/folder");
  wnd.Folder = dir.path().toStdString();
  const std::string hidden = dir.path().toStdString() + "/.hidden";
  driver.ExpectModal<TBrowseFoldersWnd>([&](TBrowseFoldersWnd& w) {
    // The cast relies on the window's constructor giving the tree a QFileSystemModel.
    auto* model = static_cast<QFileSystemModel*>(w.DirTree->model());
    EXPECT_EQ(model->filePath(w.DirTree->currentIndex()).toStdString(), dir.path().toStdString());
    // Finding this row also proves that the model's filter lets hidden folders through.
    w.DirTree->setCurrentIndex(model->index(QString::fromStdString(hidden)));
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_EQ(wnd.ShowModal(), mrOk);
  EXPECT_EQ(wnd.Folder, hidden);
}

TEST(SaveFileWnd, BrowsesThroughTheDialogAndReportsCancelWhenClosed) {
  TGuiDriver driver;
  TFakeServices fakes;
  TSaveFileWnd wnd;
  // Spaces trim to an empty name, so Save starts disabled and browsing is given no name to extend.
  wnd.SetFileName("  ");
  fakes.Dialogs->Expect(std::string("/tmp/raport.pdf"));
  driver.ExpectModal<TSaveFileWnd>([&fakes](TSaveFileWnd& w) {
    EXPECT_FALSE(w.BSave->isEnabled());
    w.SBPath->click();
    EXPECT_EQ(w.EPath->text(), "/tmp/raport.pdf");
    EXPECT_TRUE(w.BSave->isEnabled());
    // The window's own Save writes over the file: the browse dialog must not ask first.
    EXPECT_EQ(fakes.Dialogs->AskedOverwrite, std::vector<bool>{false});
    // Ticked before the title bar closes the window: the tick and the path must last into the
    // second showing, which only clicks Save.
    w.CBOpen->setChecked(true);
    TGuiDriver::CloseByTitleBar(&w);
  });
  EXPECT_EQ(wnd.ShowModal(), mrCancel);
  driver.ExpectModal<TSaveFileWnd>([](TSaveFileWnd& w) { TGuiDriver::Click(w.BSave); });
  EXPECT_EQ(wnd.ShowModal(), mrOk);
  EXPECT_EQ(wnd.GetFileName(), "/tmp/raport.pdf");
  EXPECT_TRUE(wnd.GetShowAfterSave());
}

} // namespace
