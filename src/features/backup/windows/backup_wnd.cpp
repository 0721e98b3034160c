// The local backup window.
#include "features/backup/windows/backup_wnd.h"

#include "core/base/application.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "ui/kit/app_services.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/layout_builder.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/prompter.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/services.h"
#include "ui/kit/window_catalog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace tvx::backup {

using namespace tvx::kit;

namespace {

// Builds the two-page backup dialog and turns its clicks into calls on FController, which makes
// the copies, examines a chosen source and restores it. The window holds little logic of its own:
// proposed names, extensions and enabling come from free functions of tvx::backup, fed with the
// controls' current values. A change of the destination text leads to UpdateControls, the one
// place where enabling is set. The file work runs inside RunShowingError, so a failure becomes a
// message and the window stays open for another try.
QString BackupText(const char* key) { return QString::fromStdString(GTL_LngStr(kBackupSection, key)); }

void SetFileName(QLineEdit* edit, const std::string& fileName) {
  edit->setText(QString::fromStdString(fileName));
  // With the cursor after the last character, a path wider than the field shows its file name
  // rather than its first folders.
  edit->setCursorPosition(static_cast<int>(edit->text().size()));
}

// The folder the file dialogs start in when nothing else is given: the program's own folder.
std::string ProgramFolder() { return MyApp().Directory(); }

// Where a copy is proposed, away from the company's data folder: the user's documents folder, or
// the home folder when there is none.
std::string OutsideFolder() {
  // The reported folder may be missing on disk, so it is proposed only when it really is a
  // directory; otherwise the home folder serves.
  const QString documents = QString::fromStdString(DocumentsFolder());
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents.toStdString();
  return QDir::homePath().toStdString();
}

QLabel* Explanation(QWidget* parent, const char* name) {
  auto* label = MakeControl<QLabel>(parent, name);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

} // namespace

TBackupWnd::TBackupWnd(QWidget* owner) : TBaseForm(owner), FController(DefaultPrompter()) {
  SetFormDesign(this, "BackupWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);

  // PGC comes first because both pages are made as its children; the layout below then refers to
  // the controls by the names given here.
  PGC = MakeControl<QTabWidget>(this, "PGC");
  TSBackup = MakeBackupPage();
  TSRestore = MakeRestorePage();
  BClose = MakeControl<QPushButton>(this, "BClose");
  using namespace tvx::kit::layout;
  // The strings are the names passed to MakeControl, so renaming a control means changing it here
  // too. Blank{} leaves the label column empty, which puts CBCompress under the destination field.
  const TItem backup = Column{"LBackup", Space{6},
                              Form{{"LTargetType", Row{"RBDatabase", "RBSettings", Stretch{}}},
                                   {"LDestinationFile", Row{"EDestinationFile", "SBDestinationFile"}},
                                   {Blank{}, "CBCompress"}},
                              Stretch{}, Row{Stretch{}, "BBackup"}};
  const TItem restore = Column{"LRestore", Space{6},
                               Form{{"LSourceFile", Row{"ESourceFile", "SBSourceFile"}},
                                    {Blank{}, "LArchiveDateTime"},
                                    {Blank{}, "LSourceType"}},
                               Stretch{}, Row{Stretch{}, "BRestore"}};
  // BClose stands outside the tabs, so it serves both pages, and the tabs take the spare height.
  Column{Stretched(Tabs{"PGC", {Tab{"TSBackup", backup}, Tab{"TSRestore", restore}}}), Row{Stretch{}, "BClose"}}
      .Margin(kDialogMargin)
      .Attach(*this);
  SetClientSize(460, 330);
  SetButtonModalResult(BClose, mrCancel);
  SetCancelButton(BClose);

  // Switching the type changes the proposed extension, so the destination text changes and its
  // OnChange handler brings the enabling up to date; no UpdateControls call is needed here.
  OnClick(RBDatabase, [this] { SuggestDestination(); });
  OnClick(RBSettings, [this] { SuggestDestination(); });
  OnChange(EDestinationFile, [this] { UpdateControls(); });
  OnClick(SBDestinationFile, TCommandKind::Acts, [this] { SBDestinationFileClick(); });
  OnClick(SBSourceFile, TCommandKind::Acts, [this] { SBSourceFileClick(); });
  OnClick(BBackup, TCommandKind::Outputs, [this] { BBackupClick(); });
  OnClick(BRestore, TCommandKind::Stores, [this] { BRestoreClick(); });
}

QWidget* TBackupWnd::MakeBackupPage() {
  auto* page = MakeControl<QWidget>(PGC, "TSBackup");
  LBackup = Explanation(page, "LBackup");
  LTargetType = MakeControl<QLabel>(page, "LTargetType");
  RBDatabase = MakeControl<QRadioButton>(page, "RBDatabase");
  RBSettings = MakeControl<QRadioButton>(page, "RBSettings");
  // One of the pair has to be checked from the start, because CopyType takes "not the database" to
  // mean the settings.
  RBDatabase->setChecked(true);
  LDestinationFile = MakeControl<QLabel>(page, "LDestinationFile");
  EDestinationFile = MakeControl<QLineEdit>(page, "EDestinationFile");
  SBDestinationFile = MakeControl<QToolButton>(page, "SBDestinationFile");
  CBCompress = MakeControl<QCheckBox>(page, "CBCompress");
  BBackup = MakeControl<QPushButton>(page, "BBackup");
  LTargetType->setBuddy(RBDatabase);
  LDestinationFile->setBuddy(EDestinationFile);
  return page;
}

QWidget* TBackupWnd::MakeRestorePage() {
  auto* page = MakeControl<QWidget>(PGC, "TSRestore");
  LRestore = Explanation(page, "LRestore");
  LSourceFile = MakeControl<QLabel>(page, "LSourceFile");
  ESourceFile = MakeControl<QLineEdit>(page, "ESourceFile");
  // Read-only, so the path shown is one that ChooseSource accepted. Restore gets no path and works
  // on the controller's source, which a typed path would not change.
  ESourceFile->setReadOnly(true);
  SBSourceFile = MakeControl<QToolButton>(page, "SBSourceFile");
  LArchiveDateTime = MakeControl<QLabel>(page, "LArchiveDateTime");
  LSourceType = MakeControl<QLabel>(page, "LSourceType");
  BRestore = MakeControl<QPushButton>(page, "BRestore");
  LSourceFile->setBuddy(ESourceFile);
  return page;
}

TArchiveType TBackupWnd::CopyType() const {
  return RBDatabase->isChecked() ? TArchiveType::atDatabase : TArchiveType::atSettings;
}

// The tvx::backup:: prefix picks the free function; without it the call would find this member and
// recurse without end.
TArchiveType TBackupWnd::ArchiveTypeOf(const std::string& fileName) const {
  return tvx::backup::ArchiveTypeOf(fileName);
}

// Safe to repeat at any time, since it only reads the destination, the type and the examined
// source. With an empty destination, the database type and no source, BBackup is off, CBCompress
// on and BRestore off.
void TBackupWnd::UpdateControls() {
  const TBackupControls controls =
      ControlsFor(EDestinationFile->text().toStdString(), CopyType(), FController.Source());
  BBackup->setEnabled(controls.BackupEnabled);
  CBCompress->setEnabled(controls.CompressEnabled);
  LArchiveDateTime->setText(QString::fromStdString(controls.ArchiveDateTime));
  LSourceType->setText(QString::fromStdString(controls.SourceType));
  LArchiveDateTime->setEnabled(controls.SourceEnabled);
  LSourceType->setEnabled(controls.SourceEnabled);
  BRestore->setEnabled(controls.SourceEnabled);
}

// The current text supplies the folder: "/home/ala/kopie/moja.bck" with RBSettings checked becomes
// a settings name ending in .ini in /home/ala/kopie/.
void TBackupWnd::SuggestDestination() {
  SetFileName(EDestinationFile, tvx::backup::SuggestDestination(
                                    EDestinationFile->text().toStdString(), CopyType(), AppServices().CompanyFolder(),
                                    CopiesFolder.empty() ? OutsideFolder() : CopiesFolder, KitNow()));
  // Read back after the field is set, so BBackupClick can tell an untouched proposal from a name
  // the user gave.
  FSuggested = EDestinationFile->text();
}

// Tab captions belong to PGC, not to the page widgets, so they are set by hand. UpdateControls
// follows because the two source labels are composed from texts of the active language.
void TBackupWnd::OnShellLoaded() {
  PGC->setTabText(PGC->indexOf(TSBackup), BackupText("TSBackup"));
  PGC->setTabText(PGC->indexOf(TSRestore), BackupText("TSRestore"));
  UpdateControls();
}

// The window is reused, so each showing proposes a name with the current time. UpdateControls is
// called explicitly because the proposal may equal the text already there, and then no change
// event comes.
void TBackupWnd::FormShow() {
  SuggestDestination();
  UpdateControls();
  PGC->setCurrentWidget(TSBackup);
  RBDatabase->setFocus();
  SetTabWidth();
}

void TBackupWnd::resizeEvent(QResizeEvent* event) {
  TBaseForm::resizeEvent(event);
  SetTabWidth();
}

void TBackupWnd::SetTabWidth() {
  // Multiplied before dividing, as 45 / 100 alone is 0 in integers. A PGC 440 pixels wide gives
  // 198, and a minimum tab width of 174.
  const int width = PGC->width() * 45 / 100;
  PGC->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(width - 24));
}

void TBackupWnd::SBDestinationFileClick() {
  const TArchiveType type = CopyType();
  const bool database = type == TArchiveType::atDatabase;
  std::string start = TrimmedTextOf(EDestinationFile);
  if (start.empty()) start = ProgramFolder();
  // The dialog does not ask about overwriting, because that question comes when the copy is made;
  // asking here too would put it twice.
  const std::optional<std::string> chosen = KitServices().FileDialogs().SaveFileName(
      this, GTL_LngStr(kBackupSection, database ? "DataSaveDialog" : "SettingsSaveDialog"), start,
      GTL_LngStr(kBackupSection, database ? "DataSaveDialogFilter" : "SettingsSaveDialogFilter"),
      /*askOverwrite=*/false);
  if (!chosen) return;
  // A bare "/home/ala/kopia" becomes "/home/ala/kopia.bck" for the database and
  // "/home/ala/kopia.ini" for the settings; an extension already typed stays.
  SetFileName(EDestinationFile, WithDefaultExtension(*chosen, database ? "bck" : "ini"));
}

void TBackupWnd::SBSourceFileClick() {
  std::string start = TrimmedTextOf(ESourceFile);
  if (start.empty()) start = AppServices().CompanyFolder();
  if (start.empty()) start = ProgramFolder();
  const std::optional<std::string> chosen = KitServices().FileDialogs().OpenFileName(
      this, GTL_LngStr(kBackupSection, "OpenDialog"), start, GTL_LngStr(kBackupSection, "OpenDialogFilter"));
  if (!chosen) return;
  // The field is set only after ChooseSource succeeds. If it refuses or throws, the earlier path
  // and its labels stay.
  RunShowingError([&] {
    if (!FController.ChooseSource(*chosen)) return;
    SetFileName(ESourceFile, FController.SourceFile());
    UpdateControls();
  });
}

void TBackupWnd::BBackupClick() {
  // Stays false when MakeCopy throws or the user declines to overwrite, so the name is kept for
  // another try.
  bool written = false;
  RunShowingError([&] {
    written = FController.MakeCopy(EDestinationFile->text().toStdString(), CopyType(), CBCompress->isChecked());
  });
  // The suggested name is now taken: the next copy gets a name of its own.
  if (written && EDestinationFile->text() == FSuggested) SuggestDestination();
}

// Does nothing until a source has been chosen. FEvents goes along so that the controller can call
// the two events around a settings restore.
void TBackupWnd::BRestoreClick() {
  if (TrimmedTextOf(ESourceFile).empty()) return;
  RunShowingError([&] { FController.Restore(FEvents); });
}

void RegisterBackupWindows() {
  // The string is the key under which callers look the window up in the catalog.
  RegisterWindowClass("TBackupWnd", [] { return new TBackupWnd; });
}

} // namespace tvx::backup
