// The local backup window.
#include "mail/backup/backup_wnd.h"

#include "base/application.h"
#include "base/text_lookup.h"
#include "basics/ascii_text.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/calendar_wnd.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/message_boxes.h"
#include "gui/kit/core/prompter.h"
#include "gui/kit/core/services.h"
#include "gui/kit/core/window_catalog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tvx::backup {

using namespace tvx::kit;

namespace {

QString Text(const char* key) { return QString::fromStdString(GTL_LngStr(kBackupSection, key)); }

// The result is a string of its own, because the text it is trimmed from is a temporary that ends
// with this statement.
std::string Trimmed(const QLineEdit* edit) { return std::string(TrimControl(edit->text().toStdString())); }

// The cursor ends up behind the last character, so a path longer than the edit shows its file name
// rather than its first folders.
void SetFileName(QLineEdit* edit, const std::string& fileName) {
  edit->setText(QString::fromStdString(fileName));
  edit->setCursorPosition(static_cast<int>(edit->text().size()));
}

// The folder the file dialogs start in when nothing else is given: the program's own folder.
std::string ProgramFolder() { return MyApp().Directory(); }

template <class T>
T* Designed(const QObject* form, QWidget* parent, const char* name) {
  auto* control = new T(parent);
  SetDesign(form, control, name, name);
  return control;
}

QLabel* Explanation(const QObject* form, QWidget* parent, const char* name) {
  QLabel* label = Designed<QLabel>(form, parent, name);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// The row has no parent until the caller adds it to another layout, which then takes it over. With
// stretch the widgets keep to the left; without it they share the full width.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretch) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  for (QWidget* widget : widgets) row->addWidget(widget);
  if (stretch) row->addStretch(1);
  return row;
}

} // namespace

// Both pages are built before any handler is connected, because the handlers and UpdateControls
// use controls of either page. The first destination is not set here but in FormShow.
TBackupWnd::TBackupWnd(QWidget* owner) : TBaseForm(owner), FController(DefaultPrompter()) {
  SetFormDesign(this, "BackupWnd", DesignText(this, "BackupWnd"));
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);

  // The tab widget must exist before the two page builders run, as both take it as the parent of
  // their page.
  PGC = MakeControl<QTabWidget>(this, "PGC");
  TSBackup = MakeBackupPage();
  TSRestore = MakeRestorePage();
  PGC->addTab(TSBackup, DesignText(this, "TSBackup"));
  PGC->addTab(TSRestore, DesignText(this, "TSRestore"));
  BClose = MakeButton(this, this, "BClose", mrCancel);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(PGC, 1);
  layout->addLayout(ButtonRow({}, {BClose}));
  SetClientSize(460, 330);
  SetCancelButton(BClose);

  // The suggestion depends on the kind of copy, so picking either kind works out the destination
  // anew.
  OnClick(RBDatabase, [this] { SuggestDestination(); });
  OnClick(RBSettings, [this] { SuggestDestination(); });
  // ControlsFor takes the destination's text as input, so the buttons are brought up to date with
  // each change of it.
  OnChange(EDestinationFile, [this] { UpdateControls(); });
  OnClick(SBDestinationFile, [this] { SBDestinationFileClick(); });
  OnClick(SBSourceFile, [this] { SBSourceFileClick(); });
  OnClick(BBackup, [this] { BBackupClick(); });
  OnClick(BRestore, [this] { BRestoreClick(); });
}

QWidget* TBackupWnd::MakeBackupPage() {
  auto* page = new QWidget(PGC);
  page->setObjectName(QStringLiteral("TSBackup"));
  LBackup = Explanation(this, page, "LBackup");
  LTargetType = Designed<QLabel>(this, page, "LTargetType");
  RBDatabase = Designed<QRadioButton>(this, page, "RBDatabase");
  RBSettings = Designed<QRadioButton>(this, page, "RBSettings");
  // Both radio buttons have the page as parent, which makes them exclusive in Qt. With one ticked
  // from the start, one of them stays ticked, and CopyType needs to look only at RBDatabase.
  RBDatabase->setChecked(true);
  LDestinationFile = Designed<QLabel>(this, page, "LDestinationFile");
  EDestinationFile = MakeControl<QLineEdit>(page, "EDestinationFile");
  SBDestinationFile = MakeControl<QToolButton>(page, "SBDestinationFile");
  SBDestinationFile->setText(QStringLiteral("..."));
  CBCompress = Designed<QCheckBox>(this, page, "CBCompress");
  BBackup = MakeButton(this, page, "BBackup", mrNone);
  LTargetType->setBuddy(RBDatabase);
  LDestinationFile->setBuddy(EDestinationFile);

  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(LTargetType, 0, 0);
  grid->addLayout(Row({RBDatabase, RBSettings}, /*stretch=*/true), 0, 1);
  grid->addWidget(LDestinationFile, 1, 0);
  grid->addLayout(Row({EDestinationFile, SBDestinationFile}, /*stretch=*/false), 1, 1);
  grid->addWidget(CBCompress, 2, 1);
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(LBackup);
  layout->addSpacing(6);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BBackup}));
  return page;
}

QWidget* TBackupWnd::MakeRestorePage() {
  auto* page = new QWidget(PGC);
  page->setObjectName(QStringLiteral("TSRestore"));
  LRestore = Explanation(this, page, "LRestore");
  LSourceFile = Designed<QLabel>(this, page, "LSourceFile");
  ESourceFile = MakeControl<QLineEdit>(page, "ESourceFile");
  // The path can't be typed. It changes only in SBSourceFileClick, after the controller has
  // accepted a file, so the edit and the controller's source stay in step.
  ESourceFile->setReadOnly(true);
  SBSourceFile = MakeControl<QToolButton>(page, "SBSourceFile");
  SBSourceFile->setText(QStringLiteral("..."));
  // These two labels get no design text, as UpdateControls fills them from the archive chosen as
  // source.
  LArchiveDateTime = MakeControl<QLabel>(page, "LArchiveDateTime");
  LSourceType = MakeControl<QLabel>(page, "LSourceType");
  BRestore = MakeButton(this, page, "BRestore", mrNone);
  LSourceFile->setBuddy(ESourceFile);

  auto* grid = new QGridLayout;
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(LSourceFile, 0, 0);
  grid->addLayout(Row({ESourceFile, SBSourceFile}, /*stretch=*/false), 0, 1);
  grid->addWidget(LArchiveDateTime, 1, 1);
  grid->addWidget(LSourceType, 2, 1);
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(LRestore);
  layout->addSpacing(6);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BRestore}));
  return page;
}

TArchiveType TBackupWnd::CopyType() const {
  return RBDatabase->isChecked() ? TArchiveType::atDatabase : TArchiveType::atSettings;
}

// The member hides the free function of the same name, so the call is qualified; without the
// namespace it would call itself without end.
TArchiveType TBackupWnd::ArchiveTypeOf(const std::string& fileName) const {
  return tvx::backup::ArchiveTypeOf(fileName);
}

// What is enabled and shown comes from ControlsFor alone, given the destination's text, the kind
// of copy and the controller's source. Call this after a change to one of the three; a new rule
// belongs in ControlsFor, not here.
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

// The present text is handed in along with the kind, the company folder and the current time, and
// the result replaces it in the edit. The call is qualified for the same reason as in
// ArchiveTypeOf.
void TBackupWnd::SuggestDestination() {
  SetFileName(EDestinationFile, tvx::backup::SuggestDestination(EDestinationFile->text().toStdString(), CopyType(),
                                                                AppServices().CompanyFolder(), KitNow()));
}

void TBackupWnd::OnShellLoaded() {
  // The constructor gave the tabs their design texts; the texts of the language section replace
  // them here. The tabs are found by their page, so their order may change.
  PGC->setTabText(PGC->indexOf(TSBackup), Text("TSBackup"));
  PGC->setTabText(PGC->indexOf(TSRestore), Text("TSRestore"));
  UpdateControls();
}

void TBackupWnd::FormShow() {
  SuggestDestination();
  // This call is needed even though the destination's change handler also leads here: a suggestion
  // equal to the text already in the edit changes nothing and would not trigger it.
  UpdateControls();
  // The window opens on the backup tab whichever was used last, and the tab comes to the front
  // before the focus goes to a control on it.
  PGC->setCurrentWidget(TSBackup);
  RBDatabase->setFocus();
  SetTabWidth();
}

void TBackupWnd::resizeEvent(QResizeEvent* event) {
  TBaseForm::resizeEvent(event);
  SetTabWidth();
}

void TBackupWnd::SetTabWidth() {
  // Each tab is at least 45 percent of the tab widget's width less 24 pixels, in whole numbers: a
  // width of 440 gives 198, and the style sheet gets 174px. The style sheet holds a fixed number,
  // so resizeEvent has to set it again.
  const int width = PGC->width() * 45 / 100;
  PGC->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: %1px; }").arg(width - 24));
}

void TBackupWnd::SBDestinationFileClick() {
  const TArchiveType type = CopyType();
  // The kind is read once, so the dialog's title, its filter and the default extension below all
  // match.
  const bool database = type == TArchiveType::atDatabase;
  std::string start = Trimmed(EDestinationFile);
  if (start.empty()) start = ProgramFolder();
  const std::optional<std::string> chosen = KitServices().FileDialogs().SaveFileName(
      this, GTL_LngStr(kBackupSection, database ? "DataSaveDialog" : "SettingsSaveDialog"), start,
      GTL_LngStr(kBackupSection, database ? "DataSaveDialogFilter" : "SettingsSaveDialogFilter"),
      /*askOverwrite=*/false);
  // A cancelled dialog leaves the destination as it was.
  if (!chosen) return;
  SetFileName(EDestinationFile, WithDefaultExtension(*chosen, database ? "bck" : "ini"));
}

void TBackupWnd::SBSourceFileClick() {
  std::string start = Trimmed(ESourceFile);
  // The dialog starts at the source already shown, else in the company folder, else in the
  // program's own folder.
  if (start.empty()) start = AppServices().CompanyFolder();
  if (start.empty()) start = ProgramFolder();
  const std::optional<std::string> chosen = KitServices().FileDialogs().OpenFileName(
      this, GTL_LngStr(kBackupSection, "OpenDialog"), start, GTL_LngStr(kBackupSection, "OpenDialogFilter"));
  if (!chosen) return;
  RunShowingError([&] {
    // A refused file leaves the earlier source and its path in place. On success the edit takes
    // the path from the controller, not from the dialog, so it shows what a restore will use.
    if (!FController.ChooseSource(*chosen)) return;
    SetFileName(ESourceFile, FController.SourceFile());
    UpdateControls();
  });
}

void TBackupWnd::BBackupClick() {
  RunShowingError(
      [&] { FController.MakeCopy(EDestinationFile->text().toStdString(), CopyType(), CBCompress->isChecked()); });
}

void TBackupWnd::BRestoreClick() {
  // Without a chosen source the click does nothing. The edit serves only for this test; the
  // restore itself works from the source the controller holds.
  if (Trimmed(ESourceFile).empty()) return;
  RunShowingError([&] { FController.Restore(FEvents); });
}

void RegisterBackupWindows() {
  RegisterWindowClass("TBackupWnd", [] { return new TBackupWnd; });
}

} // namespace tvx::backup
