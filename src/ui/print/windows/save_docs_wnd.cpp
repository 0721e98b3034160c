// The dialog of saving documents as PDF files.
#include "ui/print/windows/save_docs_wnd.h"

#include "core/base/settings.h"
#include "core/markup/generator_helpers.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/prompter.h"
#include "ui/kit/services.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/print/windows/copy_headers_frames.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {

bool IsFolder(const std::string& path) { return !path.empty() && QFileInfo(QString::fromStdString(path)).isDir(); }

// The copies and the range: all shown or only the selected documents.
void MakeRangeGroup(TSaveDocsWnd& w) {
  w.GBRange = MakeControl<QGroupBox>(&w, "GBRange");
  w.CopyHeadersFrame = new TCopyHeadersFrame(w.GBRange);
  w.CopyHeadersFrame->setObjectName(QStringLiteral("CopyHeadersFrame"));
  w.RBAll = MakeControl<QRadioButton>(w.GBRange, "RBAll");
  w.RBSelected = MakeControl<QRadioButton>(w.GBRange, "RBSelected");
  w.RBSelected->setChecked(true);
  auto* range = new QVBoxLayout(w.GBRange);
  range->addWidget(w.CopyHeadersFrame);
  range->addWidget(w.RBAll);
  range->addWidget(w.RBSelected);
}

// The layout's note and the printer button.
void MakeLayoutGroup(TSaveDocsWnd& w) {
  w.GBLayout = MakeControl<QGroupBox>(&w, "GBLayout");
  w.LLayout = MakeControl<QLabel>(w.GBLayout, "LLayout");
  w.LLayout->setWordWrap(true);
  w.BPrinter = MakeButton(&w, w.GBLayout, "BPrinter", mrNone);
  auto* layoutRow = new QHBoxLayout(w.GBLayout);
  layoutRow->addWidget(w.LLayout, 1);
  layoutRow->addWidget(w.BPrinter, 0, Qt::AlignVCenter);
}

// The folder, the digital signature and the overwrite prompt.
void MakeDirectoryGroup(TSaveDocsWnd& w) {
  w.GBDirectory = MakeControl<QGroupBox>(&w, "GBDirectory");
  w.LDirectory = MakeControl<QLabel>(w.GBDirectory, "LDirectory");
  w.EDirectory = MakeControl<QLineEdit>(w.GBDirectory, "EDirectory");
  w.SBDirectory = MakeControl<QToolButton>(w.GBDirectory, "SBDirectory");
  w.LDirectory->setBuddy(w.EDirectory);
  w.CBSignDigitally = MakeControl<QCheckBox>(w.GBDirectory, "CBSignDigitally");
  w.CBOverwritePrompt = MakeControl<QCheckBox>(w.GBDirectory, "CBOverwritePrompt");
  w.CBOverwritePrompt->setChecked(true);
  auto* folder = new QGridLayout(w.GBDirectory);
  folder->addWidget(w.LDirectory, 0, 0);
  folder->addWidget(w.EDirectory, 0, 1);
  folder->addWidget(w.SBDirectory, 0, 2);
  folder->addWidget(w.CBSignDigitally, 1, 0, 1, 3);
  folder->addWidget(w.CBOverwritePrompt, 2, 0, 1, 3);
  folder->setColumnStretch(1, 1);
}

} // namespace

TSaveDocsWnd::TSaveDocsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "SaveDocsWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);

  MakeRangeGroup(*this);
  MakeLayoutGroup(*this);
  MakeDirectoryGroup(*this);
  BStart = MakeButton(this, this, "BStart", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(GBRange);
  layout->addWidget(GBLayout);
  layout->addWidget(GBDirectory);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BStart, BCancel}));
  SetClientSize(420, 330);
  SetDefaultButton(BStart);
  SetCancelButton(BCancel);

  CopyHeadersFrame->SetCopyCountVisible(true);
  // The folder of the last batch when it still exists, else the user's documents folder.
  const std::string stored = Settings().PDFMultipleSaveDirectory();
  if (IsFolder(stored))
    EDirectory->setText(QString::fromStdString(stored));
  else
    EDirectory->setText(QString::fromStdString(DocumentsFolder()));
  UpdateStartButton();

  OnChange(EDirectory, [this] { UpdateStartButton(); });
  OnClick(SBDirectory, TCommandKind::Acts, [this] { SBDirectoryClick(); });
  OnClick(BPrinter, TCommandKind::Acts, [this] { SetUpPrinter(this, CurrentPrinter(), {}, WindowShownOver(this)); });
  OnClick(BStart, TCommandKind::Outputs, [this] { BStartClick(); });
}

std::string TSaveDocsWnd::GetDirectory() const { return EDirectory->text().trimmed().toStdString(); }
bool TSaveDocsWnd::GetSignDigitally() const { return CBSignDigitally->isChecked(); }
bool TSaveDocsWnd::GetOverwritePrompt() const { return CBOverwritePrompt->isChecked(); }
bool TSaveDocsWnd::IsAllVisible() const { return RBAll->isChecked(); }
bool TSaveDocsWnd::IsSelectedOnly() const { return RBSelected->isChecked(); }
int TSaveDocsWnd::GetCopyHeaders() const { return CopyHeadersFrame->GetCopyHeaders(); }
int TSaveDocsWnd::GetCopyCount() const { return CopyHeadersFrame->GetCopyCount(); }

void TSaveDocsWnd::UpdateStartButton() { BStart->setEnabled(!GetDirectory().empty()); }

void TSaveDocsWnd::FormShow() {
  CopyHeadersFrame->SetCopyHeaders(Settings().CopyHeaders());
  CopyHeadersFrame->SetCopyCount(Settings().CopyCount());
}

void TSaveDocsWnd::SBDirectoryClick() {
  const std::optional<std::string> chosen =
      KitServices().FileDialogs().FolderName(this, windowTitle().toStdString(), GetDirectory());
  if (!chosen) return;
  EDirectory->setText(QString::fromStdString(*chosen));
  UpdateStartButton();
}

void TSaveDocsWnd::BStartClick() {
  const std::string folder = GetDirectory();
  // The documents folder the dialog proposes is made when missing; no other folder is.
  if (const std::string reason = MakeProposedFolder(folder); !reason.empty()) {
    DefaultPrompter().Error("SAVEDOCSWND", "DirectoryNotMade", {folder, reason});
    return;
  }
  if (!IsFolder(folder)) {
    DefaultPrompter().Error("SAVEDOCSWND", "DirectoryDoesntExist");
    return;
  }
  Settings().SetPDFMultipleSaveDirectory(folder);
  if (CheckInvoicePaperSize()) SetModalResult(mrOk);
}

TSaveDocsWnd& SaveDocsWnd() { return SharedOutputWindow<TSaveDocsWnd>(); }
