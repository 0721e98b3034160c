// The print format and PDF page dialogs of the lists.
#include "ui/lists/export/report_format_wnd.h"

#include "ui/kit/control_events.h"
#include "ui/kit/font_families.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/spin_box.h"
#include "ui/lists/export/list_print_format.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <iterator>

using namespace tvx::kit;

namespace {

// Builds the two list export dialogs and moves their values in and out. The print format dialog
// works on its own widgets: LoadListPrintFormat fills them from the program-wide format and
// StoreListPrintFormat writes them back. The PDF dialog works through its public fields instead:
// the caller sets them before showing, FormShow turns them into selections, and OK turns the
// selections back into fields. Its combo boxes are filled in the order of the tables below, so a
// row number in a box is also an index into its table.
const TPdfPageFormat kPdfPageFormats[] = {
    {"A2", 420, 594}, {"A3", 297, 420},    {"A4", 210, 297},     {"A5", 148, 210},
    {"A6", 105, 148}, {"Legal", 216, 356}, {"Letter", 216, 279},
};
// The position of A4 in the table above, used as the fallback for an unlisted size or a bad index.
// It has to follow the row if the table is reordered or gains an entry before it.
constexpr int kA4 = 2;
constexpr uint32_t kResolutions[] = {150, 300, 600};
// The position of 600 in kResolutions, tied to that order in the same way.
constexpr int k600Dpi = 2;

QSpinBox* MakeSpin(QWidget* parent, const char* name, int low, int high) {
  auto* spin = MakeSpinBox(parent, name);
  spin->setRange(low, high);
  return spin;
}

} // namespace

// Changes copies of the form's current font and palette, so the font size and the other colours
// stay as they were.
void ApplyExportDialogLook(QWidget& form) {
  QFont font = form.font();
  font.setFamily(QStringLiteral("Arial"));
  form.setFont(font);
  QPalette palette = form.palette();
  palette.setColor(QPalette::Text, QColor(0, 0, 128));
  form.setPalette(palette);
}

QStringList ReportFontFamilies() {
  return tvx::kit::InstalledFontFamilies({"Arial", "Courier New", "Helvetica", "Times New Roman"});
}

TPrintReportFormatWnd::TPrintReportFormatWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "PrintReportFormatWnd");
  ApplyExportDialogLook(*this);
  SetBorderStyle(TBorderStyle::bsToolWindow);
  SetFormPosition(TPosition::poDesktopCenter);
  LFontName = MakeControl<QLabel>(this, "LFontName");
  CBFonts = MakeControl<QComboBox>(this, "CBFonts");
  CBFonts->setMaxVisibleItems(20);
  CBFonts->addItems(ReportFontFamilies());
  // Adding items to an empty combo box selects the first one. Clearing that leaves no family
  // chosen until SetFontName finds one.
  CBFonts->setCurrentIndex(-1);
  LFontSize = MakeControl<QLabel>(this, "LFontSize");
  // The spin box clamps what is set in code as well as what is typed: a size of 0 shows as 1, and
  // 30 shows as 20.
  EFontSize = MakeSpin(this, "EFontSize", 1, 20);
  LPageMargins = MakeControl<QLabel>(this, "LPageMargins");
  LMarginLeft = MakeControl<QLabel>(this, "LMarginLeft");
  EMarginLeft = MakeSpin(this, "EMarginLeft", 0, 100);
  LMarginTop = MakeControl<QLabel>(this, "LMarginTop");
  EMarginTop = MakeSpin(this, "EMarginTop", 0, 100);
  LMarginRight = MakeControl<QLabel>(this, "LMarginRight");
  EMarginRight = MakeSpin(this, "EMarginRight", 0, 100);
  LMarginBottom = MakeControl<QLabel>(this, "LMarginBottom");
  EMarginBottom = MakeSpin(this, "EMarginBottom", 0, 100);
  BDefault = MakeButton(this, this, "BDefault", mrNone);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* grid = new QGridLayout;
  grid->addWidget(LFontName, 0, 0);
  grid->addWidget(CBFonts, 0, 1, 1, 3);
  grid->addWidget(LFontSize, 1, 0);
  grid->addWidget(EFontSize, 1, 1);
  grid->addWidget(LPageMargins, 2, 0, 1, 4);
  grid->addWidget(LMarginLeft, 3, 0);
  grid->addWidget(EMarginLeft, 3, 1);
  grid->addWidget(LMarginTop, 3, 2);
  grid->addWidget(EMarginTop, 3, 3);
  grid->addWidget(LMarginRight, 4, 0);
  grid->addWidget(EMarginRight, 4, 1);
  grid->addWidget(LMarginBottom, 4, 2);
  grid->addWidget(EMarginBottom, 4, 3);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({BDefault}, {BOK, BCancel}));
  SetClientSize(330, 170);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  // Only the widgets change here. The program-wide format keeps its values until
  // StoreListPrintFormat is called.
  OnClick(BDefault, TCommandKind::Acts, [this] { LoadDefaults(); });
}

void TPrintReportFormatWnd::SetFontName(const std::string& name) {
  // MatchFixedString compares whole names without regard to case, so "arial" selects "Arial". A
  // name that is not found gives -1, which clears the choice.
  CBFonts->setCurrentIndex(CBFonts->findText(QString::fromStdString(name), Qt::MatchFixedString));
}

std::string TPrintReportFormatWnd::GetFontName() const {
  return CBFonts->currentIndex() < 0 ? std::string() : CBFonts->currentText().toStdString();
}

void TPrintReportFormatWnd::SetFontSize(int32_t size) { EFontSize->setValue(size); }
int32_t TPrintReportFormatWnd::GetFontSize() const { return EFontSize->value(); }
uint32_t TPrintReportFormatWnd::GetMarginLeft() const { return static_cast<uint32_t>(EMarginLeft->value()); }
// A margin above the range is cut to its upper end, so 150 reads back as 100. The other three
// margins behave alike.
void TPrintReportFormatWnd::SetMarginLeft(uint32_t mm) { EMarginLeft->setValue(static_cast<int>(mm)); }
uint32_t TPrintReportFormatWnd::GetMarginRight() const { return static_cast<uint32_t>(EMarginRight->value()); }
void TPrintReportFormatWnd::SetMarginRight(uint32_t mm) { EMarginRight->setValue(static_cast<int>(mm)); }
uint32_t TPrintReportFormatWnd::GetMarginTop() const { return static_cast<uint32_t>(EMarginTop->value()); }
void TPrintReportFormatWnd::SetMarginTop(uint32_t mm) { EMarginTop->setValue(static_cast<int>(mm)); }
uint32_t TPrintReportFormatWnd::GetMarginBottom() const { return static_cast<uint32_t>(EMarginBottom->value()); }
void TPrintReportFormatWnd::SetMarginBottom(uint32_t mm) { EMarginBottom->setValue(static_cast<int>(mm)); }

void TPrintReportFormatWnd::LoadDefaults() {
  SetFontName(GetDefaultReportFontName());
  SetFontSize(GetDefaultReportFontSize());
  SetMarginLeft(GetDefaultReportMarginLeft());
  SetMarginTop(GetDefaultReportMarginTop());
  SetMarginRight(GetDefaultReportMarginRight());
  SetMarginBottom(GetDefaultReportMarginBottom());
}

// Both sides must match exactly, in portrait order: 297 by 420 gives 1 (A3), while 297 by 210
// matches no row and gives 2 (A4).
int PdfPageFormatIndex(uint32_t width, uint32_t height) {
  for (std::size_t i = 0; i < std::size(kPdfPageFormats); ++i)
    if (kPdfPageFormats[i].Width == width && kPdfPageFormats[i].Height == height) return static_cast<int>(i);
  return kA4;
}

// Accepts a combo box's current index as it is, including the -1 of an empty selection, which
// yields A4. The reference points into the static table, so it stays valid.
const TPdfPageFormat& PdfPageFormat(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kPdfPageFormats))) return kPdfPageFormats[kA4];
  return kPdfPageFormats[index];
}

TPdfExportParamsWnd::TPdfExportParamsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "PdfExportParamsWnd");
  ApplyExportDialogLook(*this);
  SetBorderStyle(TBorderStyle::bsToolWindow);
  SetFormPosition(TPosition::poDesktopCenter);
  GBPage = MakeControl<QGroupBox>(this, "GBPage");
  LLayout = MakeControl<QLabel>(GBPage, "LLayout");
  RBPortrait = MakeControl<QRadioButton>(GBPage, "RBPortrait");
  RBLandscape = MakeControl<QRadioButton>(GBPage, "RBLandscape");
  LFormat = MakeControl<QLabel>(GBPage, "LFormat");
  CBFormat = MakeControl<QComboBox>(GBPage, "CBFormat");
  for (const TPdfPageFormat& format : kPdfPageFormats) CBFormat->addItem(QString::fromLatin1(format.Name));
  GBResolution = MakeControl<QGroupBox>(this, "GBResolution");
  CBResolution = MakeControl<QComboBox>(GBResolution, "CBResolution");
  for (uint32_t dpi : kResolutions) CBResolution->addItem(QString::number(dpi));
  LDpi = MakeControl<QLabel>(GBResolution, "LDpi");
  LDpi->setText(QStringLiteral("DPI"));
  // OK carries no modal result of its own, because BOKClick sets it once the fields are written.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* page = new QGridLayout(GBPage);
  page->addWidget(LLayout, 0, 0);
  page->addWidget(RBPortrait, 0, 1);
  page->addWidget(RBLandscape, 0, 2);
  page->addWidget(LFormat, 1, 0);
  page->addWidget(CBFormat, 1, 1, 1, 2);
  auto* resolution = new QHBoxLayout(GBResolution);
  resolution->addWidget(CBResolution, 1);
  resolution->addWidget(LDpi);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(GBPage);
  layout->addWidget(GBResolution);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(260, 170);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

// Any orientation other than 0 selects landscape. An unlisted page size or resolution is shown as
// A4 or 600, and OK then stores that shown value.
void TPdfExportParamsWnd::FormShow() {
  (FOrientation == 0 ? RBPortrait : RBLandscape)->setChecked(true);
  CBFormat->setCurrentIndex(PdfPageFormatIndex(FPageWidth, FPageHeight));
  // Stays at the 600 entry unless the loop finds the value: 300 gives index 1, 200 leaves 2.
  int resolution = k600Dpi;
  for (std::size_t i = 0; i < std::size(kResolutions); ++i)
    if (kResolutions[i] == FResolution) resolution = static_cast<int>(i);
  CBResolution->setCurrentIndex(resolution);
}

// Width and height are stored in portrait order even for landscape: A3 landscape leaves
// orientation 1, width 297 and height 420. Cancel does not come through here, so the fields keep
// what the caller set.
void TPdfExportParamsWnd::BOKClick() {
  FOrientation = RBPortrait->isChecked() ? 0 : 1;
  const TPdfPageFormat& format = PdfPageFormat(CBFormat->currentIndex());
  FPageWidth = format.Width;
  FPageHeight = format.Height;
  const int resolution = CBResolution->currentIndex();
  // The index is checked before use, since a combo box with nothing selected reports -1.
  FResolution =
      kResolutions[resolution >= 0 && resolution < static_cast<int>(std::size(kResolutions)) ? resolution : k600Dpi];
  SetModalResult(mrOk);
}

// Call it before the dialog is shown, as the constructor does not read the format in force.
void LoadListPrintFormat(TPrintReportFormatWnd& wnd) {
  wnd.SetFontName(GetReportFontName());
  wnd.SetFontSize(GetReportFontSize());
  wnd.SetMarginLeft(GetReportMarginLeft());
  wnd.SetMarginTop(GetReportMarginTop());
  wnd.SetMarginRight(GetReportMarginRight());
  wnd.SetMarginBottom(GetReportMarginBottom());
}

// Stores what the widgets hold, not what was loaded: a size of 30 loaded into the dialog comes
// back as 20.
void StoreListPrintFormat(const TPrintReportFormatWnd& wnd) {
  SetReportFontName(wnd.GetFontName());
  SetReportFontSize(wnd.GetFontSize());
  SetReportMarginLeft(wnd.GetMarginLeft());
  SetReportMarginTop(wnd.GetMarginTop());
  SetReportMarginRight(wnd.GetMarginRight());
  SetReportMarginBottom(wnd.GetMarginBottom());
}

TPrintReportFormatWnd& PrintReportFormatWnd() { return SharedOutputWindow<TPrintReportFormatWnd>(); }
TPdfExportParamsWnd& PdfExportParamsWnd() { return SharedOutputWindow<TPdfExportParamsWnd>(); }
