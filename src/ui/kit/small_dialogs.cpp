// The small shared dialogs: a value, a folder, a file to save.
#include "ui/kit/small_dialogs.h"

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/services.h"

#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {

// Builds three modal dialogs and keeps their accept buttons in step with what is entered. The
// value and save-file windows read their edits through this trimming, so a text of spaces only
// counts as empty, and an edit's changes re-check the button. The folder window instead takes its
// input from public fields as it is shown and writes the chosen path back only on OK. Callers set
// values first, run the window modally, then read the result from the same object, which still
// holds it after closing.
std::string Trimmed(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

QVBoxLayout* DialogLayout(QWidget* form) {
  // Given the form as its parent, the layout installs itself there and the form owns it; callers
  // only fill it.
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  return layout;
}

} // namespace

// ---- a value

TValueWnd::TValueWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "ValueWnd");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  SetFormPosition(TPosition::poDesktopCenter);
  EValue = MakeControl<QLineEdit>(this, "EValue");
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  QVBoxLayout* layout = DialogLayout(this);
  layout->addWidget(EValue);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(320, 75);
  SetCancelButton(BCancel);
  OnChange(EValue, [this] { UpdateOkButton(); });
  // Enter in the edit is OK, only while OK is enabled.
  connect(EValue, &QLineEdit::returnPressed, this, [this] {
    if (BOK->isEnabled()) BOK->click();
  });
}

std::string TValueWnd::GetValue() const { return Trimmed(EValue); }

void TValueWnd::SetValue(const std::string& value) { EValue->setText(QString::fromStdString(value)); }

// Virtual GetValue supplies the trimmed text: "   " becomes "", which leaves OK disabled unless
// AllowEmpty is set.
void TValueWnd::UpdateOkButton() { BOK->setEnabled(AllowEmpty || !GetValue().empty()); }

void TValueWnd::SetAllowEmpty(bool allow) {
  AllowEmpty = allow;
  // The flag alone changes no text, so no change event would refresh the button.
  UpdateOkButton();
}

void TValueWnd::FormShow() {
  EValue->setFocus();
  // AllowEmpty is a public field and can be set without its setter, so the button is checked again
  // on showing.
  UpdateOkButton();
}

// ---- a folder

TBrowseFoldersWnd::TBrowseFoldersWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "BrowseFoldersWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LCaption = MakeControl<QLabel>(this, "LCaption");
  LCaption->setWordWrap(true);
  DirTree = MakeControl<QTreeView>(this, "DirTree");
  FModel = new QFileSystemModel(this);
  // Without the Hidden flag, folders such as ".hidden" would have no row to select; files are left
  // out.
  FModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::Drives);
  FModel->setRootPath(QDir::rootPath());
  DirTree->setModel(FModel);
  // Column 0 holds the folder's name; the model's further columns are of no use for choosing.
  for (int c = 1; c < FModel->columnCount(); ++c) DirTree->hideColumn(c);
  DirTree->header()->hide();
  DirTree->expand(FModel->index(QDir::rootPath()));
  // No result of its own: BOKClick has to store the folder before it ends the dialog with mrOk.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  QVBoxLayout* layout = DialogLayout(this);
  layout->addWidget(LCaption);
  layout->addWidget(DirTree, 1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(330, 360);
  SetCancelButton(BCancel);
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

void TBrowseFoldersWnd::FormShow() {
  LCaption->setText(QString::fromStdString(Information));
  const QString folder = QString::fromStdString(Folder);
  // An empty path needs its own test, because QDir("") means the current directory and would pass
  // as existing.
  const bool exists = !folder.isEmpty() && QDir(folder).exists();
  const QModelIndex index = FModel->index(exists ? QDir(folder).absolutePath() : QDir::rootPath());
  DirTree->setCurrentIndex(index);
  DirTree->scrollTo(index);
  BOK->setFocus();
}

void TBrowseFoldersWnd::BOKClick() {
  const QModelIndex index = DirTree->currentIndex();
  // With no current row Folder keeps its earlier value, yet the dialog still ends with mrOk.
  if (index.isValid()) Folder = FModel->filePath(index).toStdString();
  SetModalResult(mrOk);
}

// ---- a file to save

TSaveFileWnd::TSaveFileWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "SaveFileWnd");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  SetFormPosition(TPosition::poDesktopCenter);
  EPath = MakeControl<QLineEdit>(this, "EPath");
  SBPath = MakeControl<QToolButton>(this, "SBPath");
  CBOpen = MakeControl<QCheckBox>(this, "CBOpen");
  BSave = MakeButton(this, this, "BSave", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* path = new QHBoxLayout;
  path->addWidget(EPath, 1);
  path->addWidget(SBPath);
  QVBoxLayout* layout = DialogLayout(this);
  layout->addLayout(path);
  layout->addWidget(CBOpen);
  layout->addLayout(ButtonRow({}, {BSave, BCancel}));
  SetClientSize(420, 100);
  SetCancelButton(BCancel);
  OnChange(EPath, [this] { UpdateSaveButton(); });
  OnClick(SBPath, TCommandKind::Acts, [this] { SBPathClick(); });
}

std::string TSaveFileWnd::GetFileName() const { return Trimmed(EPath); }

void TSaveFileWnd::SetFileName(const std::string& fileName) { EPath->setText(QString::fromStdString(fileName)); }

bool TSaveFileWnd::GetShowAfterSave() const { return CBOpen->isChecked(); }

void TSaveFileWnd::UpdateSaveButton() { BSave->setEnabled(!GetFileName().empty()); }

void TSaveFileWnd::FormShow() {
  EPath->setFocus();
  // Puts the cursor after the last character without selecting, so typing extends the path and the
  // file name end of a long one is in view.
  EPath->end(false);
  UpdateSaveButton();
}

void TSaveFileWnd::SBPathClick() {
  std::string name = GetFileName();
  // Only a dot after the last slash counts as an extension: with "pdf", "/tmp/v1.2/raport" becomes
  // "/tmp/v1.2/raport.pdf", while "raport.txt" stays. Without a slash, npos + 1 wraps to 0 and the
  // whole name is searched.
  if (!DefaultExt.empty() && !name.empty() && name.find('.', name.find_last_of('/') + 1) == std::string::npos)
    name += "." + DefaultExt;
  const std::optional<std::string> chosen =
      KitServices().FileDialogs().SaveFileName(this, "", name, Filter, /*askOverwrite=*/false);
  // A cancelled browse leaves the edit as typed, without the extension added above, which only
  // went into the local name.
  if (!chosen) return;
  EPath->setText(QString::fromStdString(*chosen));
  EPath->end(false);
}
