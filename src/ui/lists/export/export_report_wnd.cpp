// The list export option dialogs.
#include "ui/lists/export/export_report_wnd.h"

#include "core/base/text_lookup.h"
#include "core/objects/select_result.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/services.h"
#include "ui/lists/export/charset_frames.h"
#include "ui/lists/export/list_print_format.h"
#include "ui/lists/export/report_format_wnd.h"
#include "ui/print/pipeline/print_pipeline.h"
#include "ui/print/windows/print_docs_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace tvx::kit;

// Builds the option dialogs that collect what a list export or printout needs: columns, range,
// title, target file and output settings. The base class creates the shared groups on request, and
// each derived constructor lays them out and adds its own buttons. On showing, the base turns the
// columns of FResult into tick boxes, and ValidateInput then decides which output buttons are
// enabled. The callers read the choices back through the getters, which use the controls and not
// FResult, because hiding the dialog clears that pointer. The dialogs are shared instances, so
// choices last from one showing to the next.
int ColumnCheckRowHeight(int dotsPerInch) { return dotsPerInch * 33 / 120; }

namespace {

// Falls back to 96 when there is no primary screen, which gives a row height of 96 * 33 / 120 = 26
// in whole numbers.
int ScreenDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? static_cast<int>(screen->logicalDotsPerInch()) : 96;
}

std::string Trimmed(const QLineEdit* edit) { return edit->text().trimmed().toStdString(); }

// The scrolling frame of the tick boxes: two boxes a row, each row h high, laid out again
// whenever the frame's width changes.
class TColumnChecksBox : public QScrollArea {
public:
  // The panel is not resizable by the scroll area because Place sets its size itself. setWidget
  // hands the panel over to the scroll area, which deletes it.
  TColumnChecksBox(QWidget* parent, int rowHeight) : QScrollArea(parent), FRowHeight(rowHeight) {
    setObjectName(QStringLiteral("FChecksBox"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // One step scrolls half a row, and at least one pixel so that a tiny row height can't stop the
    // scrolling.
    verticalScrollBar()->setSingleStep(std::max(1, rowHeight / 2));
    verticalScrollBar()->setTracking(true);
    setWidgetResizable(false);
    setWidget(new QWidget);
  }

  QWidget* Panel() const { return widget(); }

  // Keeps a copy of the pointers for later resizes. The boxes must be children of Panel(), as
  // their positions are relative to it.
  void Arrange(const std::vector<QCheckBox*>& boxes) {
    FBoxes = boxes;
    Place();
  }

protected:
  // May run before Arrange has been called; the list is then empty and Place only sizes the panel.
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    Place();
  }

private:
  // Fills the rows from left to right. With h = 26 the top gap is 13 * 0.75, cut to 9, so box 4 of
  // five lands on the left of the third row at 9 + 2 * 26 = 61, and the panel becomes 9 + 3 * 26 =
  // 87 high.
  void Place() {
    const int h = FRowHeight;
    // An odd last box takes a row of its own: five boxes give 2 + 1 = 3 rows.
    const int rows = static_cast<int>(FBoxes.size() / 2 + FBoxes.size() % 2);
    int width = this->width();
    // Ten rows is where BuildColumnChecks stops growing the group, so longer lists give up the
    // width of the vertical scroll bar to keep the right column from running under it.
    if (rows > 10) width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int w = width / 2;
    for (std::size_t i = 0; i < FBoxes.size(); ++i) {
      const int top = static_cast<int>((h / 2) * 0.75) + static_cast<int>(i / 2) * h;
      // The boxes are one pixel narrower than their column, and the lower bound keeps the width
      // positive while the frame is still very narrow.
      FBoxes[i]->setGeometry(i % 2 ? w : 0, top, std::max(w - 1, 1), h);
    }
    Panel()->resize(std::max(width, 1), static_cast<int>((h / 2) * 0.75) + rows * h);
  }

  int FRowHeight;
  // Not owned here; ClearColumnChecks deletes the boxes and then this frame.
  std::vector<QCheckBox*> FBoxes;
};

// The CSV format group: the column separator, the decimal separator, the date format, the encoding and the heading row.
void MakeCsvFormatGroup(TCsvReportWnd& w) {
  w.GBFormat = MakeControl<QGroupBox>(w.TSCSV, "GBFormat");
  w.LSeparator = MakeControl<QLabel>(w.GBFormat, "LSeparator");
  w.RBTabulator = MakeControl<QRadioButton>(w.GBFormat, "RBTabulator");
  w.RBSemicolon = MakeControl<QRadioButton>(w.GBFormat, "RBSemicolon");
  w.RBComma = MakeControl<QRadioButton>(w.GBFormat, "RBComma");
  w.RBOther = MakeControl<QRadioButton>(w.GBFormat, "RBOther");
  // The comma is also what GetSeparator falls back to when no other button is chosen or the free
  // field is empty.
  w.RBComma->setChecked(true);
  w.EOther = MakeControl<QLineEdit>(w.GBFormat, "EOther");
  // GetSeparator returns a single char, so the field takes no more than one character.
  w.EOther->setMaxLength(1);
  w.EOther->setText(QStringLiteral(","));
  w.EOther->setMaximumWidth(40);
  w.LDecimalSeparator = MakeControl<QLabel>(w.GBFormat, "LDecimalSeparator");
  w.CBDecimalSeparator = MakeControl<QComboBox>(w.GBFormat, "CBDecimalSeparator");
  // GetDecimalSeparator reads index 1 as the point and any other index as the comma, so the order
  // of the entries matters.
  w.CBDecimalSeparator->setCurrentIndex(0);
  w.LDateFormat = MakeControl<QLabel>(w.GBFormat, "LDateFormat");
  w.DateFormatFrame = new TDateFormatFrame(w.GBFormat);
  w.DateFormatFrame->setObjectName(QStringLiteral("DateFormatFrame"));
  w.LCharset = MakeControl<QLabel>(w.GBFormat, "LCharset");
  w.CharsetFrame = new TCharsetFrame(w.GBFormat);
  w.CharsetFrame->setObjectName(QStringLiteral("CharsetFrame"));
  w.CBIncludeHeadingRow = MakeControl<QCheckBox>(w.GBFormat, "CBIncludeHeadingRow");
  // Four columns: each separator button takes one, while the rows below give two to the label and
  // two to its control.
  auto* format = new QGridLayout(w.GBFormat);
  format->addWidget(w.LSeparator, 0, 0, 1, 4);
  format->addWidget(w.RBTabulator, 1, 0);
  format->addWidget(w.RBSemicolon, 1, 1);
  format->addWidget(w.RBComma, 1, 2);
  auto* other = new QHBoxLayout;
  other->addWidget(w.RBOther);
  other->addWidget(w.EOther);
  format->addLayout(other, 1, 3);
  format->addWidget(w.LDecimalSeparator, 2, 0, 1, 2);
  format->addWidget(w.CBDecimalSeparator, 2, 2, 1, 2);
  format->addWidget(w.LDateFormat, 3, 0, 1, 2);
  format->addWidget(w.DateFormatFrame, 3, 2, 1, 2);
  format->addWidget(w.LCharset, 4, 0, 1, 2);
  format->addWidget(w.CharsetFrame, 4, 2, 1, 2);
  format->addWidget(w.CBIncludeHeadingRow, 5, 0, 1, 4);
}

} // namespace

// ---- the base

TExportReportBaseWnd::TExportReportBaseWnd(QWidget* owner, const char* name)
    : TBaseForm(owner), FCheckFont(QStringLiteral("Arial"), 8) {
  SetFormDesign(this, name);
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  ApplyExportDialogLook(*this);
  // The one group that every dialog has. The title, range and file groups exist only where a
  // derived constructor asks for them, so their pointers can stay null.
  GBColumns = MakeControl<QGroupBox>(this, "GBColumns");
}

TExportReportBaseWnd::~TExportReportBaseWnd() = default;

// Dialogs that skip this call leave ETitle null, which GetTitle and SetTitle allow for.
void TExportReportBaseWnd::MakeTitle() {
  GBTitle = MakeControl<QGroupBox>(this, "GBTitle");
  ETitle = MakeControl<QLineEdit>(GBTitle, "ETitle");
  auto* layout = new QVBoxLayout(GBTitle);
  layout->addWidget(ETitle);
}

// Has to be called before the range is read or set, because IsSelectedRowsOnly and
// SetSelectedRowsOnly use the buttons without a null test.
void TExportReportBaseWnd::MakeRange(QWidget* parent) {
  GBRange = MakeControl<QGroupBox>(parent, "GBRange");
  RBAll = MakeControl<QRadioButton>(GBRange, "RBAll");
  RBSelected = MakeControl<QRadioButton>(GBRange, "RBSelected");
  RBAll->setChecked(true);
  FRangeLayout = new QVBoxLayout(GBRange);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(RBAll);
  buttons->addWidget(RBSelected);
  buttons->addStretch(1);
  FRangeLayout->addLayout(buttons);
}

// The extension is given without its dot, which SBFileClick adds. Both strings are copied into
// members because they are needed at each click on the file button.
void TExportReportBaseWnd::MakeFile(QWidget* parent, const char* defaultExtension, const char* filterKey) {
  FDefaultExtension = defaultExtension;
  FFilterKey = filterKey;
  GBFile = MakeControl<QGroupBox>(parent, "GBFile");
  EFile = MakeControl<QLineEdit>(GBFile, "EFile");
  SBFile = MakeControl<QToolButton>(GBFile, "SBFile");
  SBFile->setText(QStringLiteral("..."));
  CBShowSaved = MakeControl<QCheckBox>(GBFile, "CBShowSaved");
  auto* layout = new QVBoxLayout(GBFile);
  auto* row = new QHBoxLayout;
  row->addWidget(EFile, 1);
  row->addWidget(SBFile);
  layout->addLayout(row);
  layout->addWidget(CBShowSaved);
  OnClick(SBFile, TCommandKind::Acts, [this] { SBFileClick(); });
  // ValidateInput uses BSave, which the derived constructors create after this call, so the file
  // name must not change before the buttons exist.
  OnChange(EFile, [this] { ValidateInput(); });
}

void TExportReportBaseWnd::SBFileClick() {
  constexpr const char* kSection = "EXPORTREPORTBASEWND";
  // Looked up at each click, so the filter follows the language in force at that moment.
  const std::string filter = tvx::LanguageText(kSection, FFilterKey);
  std::optional<std::string> chosen =
      KitServices().FileDialogs().SaveFileName(this, windowTitle().toStdString(), GetFileName(), filter,
                                               /*askOverwrite=*/false);
  // A cancelled choice leaves the current file name as it was.
  if (!chosen || chosen->empty()) return;
  std::string path = *chosen;
  const std::size_t slash = path.find_last_of('/');
  // The search for a dot starts after the last slash, so a dot in a folder name doesn't count as
  // an extension. With the extension csv, "/home/a.b/list" becomes "/home/a.b/list.csv", while
  // "/home/a.b/list.txt" is kept.
  if (path.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) path += "." + FDefaultExtension;
  EFile->setText(QString::fromStdString(path));
  ValidateInput();
}

// The boxes go before the frame: deleting a box takes it out of the panel, whereas deleting the
// frame first would destroy its children and leave the loop with dead pointers. FOfferedColumns is
// kept, so a clear alone doesn't make the next BuildColumnChecks rebuild the boxes.
void TExportReportBaseWnd::ClearColumnChecks() {
  for (QCheckBox* box : FColumnChecks) delete box;
  FColumnChecks.clear();
  delete FChecksBox;
  FChecksBox = nullptr;
}

// Compares ids only, so another order or other captions of the same columns don't count as a
// change. The call has a side effect: asked twice for the same result, it returns false the second
// time. Without a result the offered set is empty.
bool TExportReportBaseWnd::ColumnSetChanged() {
  TColumnSet offered;
  if (FResult)
    for (uint32_t c = 0; c < FResult->ColumnCount(); ++c) {
      const uint32_t id = FResult->ColumnSymbol(c);
      if (!FExcludedColumns.Contains(id)) offered.Include(id);
    }
  bool changed = false;
  // Stops at the first difference. If {3} was offered last and {3, 7} is offered now, the loop
  // ends at 7 with changed set.
  for (uint32_t id = 0; id < TColumnSet::Length && !changed; ++id)
    changed = offered.Contains(id) != FOfferedColumns.Contains(id);
  FOfferedColumns = offered;
  return changed;
}

void TExportReportBaseWnd::BuildColumnChecks(QGroupBox* group) {
  // The null test comes first so that a showing without a result doesn't overwrite the remembered
  // set. When the set is unchanged, the old boxes stay with the ticks the user left.
  if (!FResult || !ColumnSetChanged()) return;
  ClearColumnChecks();
  const int h = ColumnCheckRowHeight(ScreenDotsPerInch());
  auto* box = new TColumnChecksBox(group, h);
  FChecksBox = box;
  for (uint32_t c = 0; c < FResult->ColumnCount(); ++c) {
    const uint32_t id = FResult->ColumnSymbol(c);
    // The same exclusion as in ColumnSetChanged; the two must agree, or the remembered set would
    // no longer describe the boxes on screen.
    if (FExcludedColumns.Contains(id)) continue;
    auto* check = new QCheckBox(QString::fromStdString(FResult->ColumnAlias(c)), box->Panel());
    check->setObjectName(QStringLiteral("Column%1").arg(id));
    // The tag carries the column id, and the getters and setters find a column by it, not by the
    // caption or position of its box.
    check->setProperty("tag", id);
    check->setFont(FCheckFont);
    check->setChecked(true);
    OnClick(check, [this] { ValidateInput(); });
    FColumnChecks.push_back(check);
  }
  const int n = static_cast<int>(FColumnChecks.size());
  const int rows = n / 2 + n % 2;
  // One row of spare height for the margins, capped at eleven rows. At h = 26, five boxes make 3
  // rows and a height of 104; thirty boxes make 15 rows, but the height stops at 286 and the frame
  // scrolls.
  group->setFixedHeight(std::min(h * (rows + 1), h * 11));
  // A Qt widget accepts only one layout, so the one from the previous build has to go before the
  // new one is set. Deleting null is harmless on the first build.
  delete group->layout();
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(h / 4, h / 2, h / 4, h / 2);
  layout->addWidget(box);
  box->Arrange(FColumnChecks);
  // Qt doesn't show children by itself when they are added to a parent that is already visible,
  // and this runs from the show event.
  for (QCheckBox* check : FColumnChecks) check->show();
}

// Anything other than RBAll counts as selected rows only.
bool TExportReportBaseWnd::IsSelectedRowsOnly() const { return !RBAll->isChecked(); }

// Ticks one button of the pair instead of clearing the other, because Qt doesn't let the chosen
// button of an exclusive group be switched off directly.
void TExportReportBaseWnd::SetSelectedRowsOnly(bool selectedOnly) {
  (selectedOnly ? RBSelected : RBAll)->setChecked(true);
}

std::string TExportReportBaseWnd::GetTitle() const { return ETitle ? ETitle->text().toStdString() : std::string(); }

void TExportReportBaseWnd::SetTitle(const std::string& title) {
  if (ETitle) ETitle->setText(QString::fromStdString(title));
}

TColumnSet TExportReportBaseWnd::GetCheckedColumns() const {
  TColumnSet set;
  for (const QCheckBox* box : FColumnChecks)
    if (box->isChecked()) set.Include(box->property("tag").toUInt());
  return set;
}

// Replaces all ticks: columns missing from the set are cleared, and ids without a box are ignored.
// It works on the boxes of the last build, so a later rebuild for other columns ticks everything
// again. It doesn't run ValidateInput.
void TExportReportBaseWnd::SetCheckedColumns(const TColumnSet& columns) {
  for (QCheckBox* box : FColumnChecks) box->setChecked(columns.Contains(box->property("tag").toUInt()));
}

// Blanks around the name are dropped, so a name of blanks alone counts as empty and keeps saving
// disabled.
std::string TExportReportBaseWnd::GetFileName() const { return EFile ? Trimmed(EFile) : std::string(); }

void TExportReportBaseWnd::SetFileName(const std::string& fileName) {
  if (EFile) EFile->setText(QString::fromStdString(fileName).trimmed());
}

int TExportReportBaseWnd::GetCheckedColumnCount() const {
  return static_cast<int>(
      std::count_if(FColumnChecks.begin(), FColumnChecks.end(), [](const QCheckBox* box) { return box->isChecked(); }));
}

// The index counts down on ticked boxes only, as the && skips the decrement for the others. With 3
// and 7 ticked and 5 not, index 1 drops to 0 at 3, passes 5 by and returns 7. The order is that of
// the result's columns.
uint32_t TExportReportBaseWnd::GetCheckedColumn(int index) const {
  for (const QCheckBox* box : FColumnChecks)
    if (box->isChecked() && index-- == 0) return box->property("tag").toUInt();
  return 0;
}

bool TExportReportBaseWnd::GetShowAfterSave() const { return CBShowSaved && CBShowSaved->isChecked(); }

// False both for an unticked box and for a column that has no box.
bool TExportReportBaseWnd::IsColumnChecked(uint32_t columnId) const {
  for (const QCheckBox* box : FColumnChecks)
    if (box->property("tag").toUInt() == columnId) return box->isChecked();
  return false;
}

bool TExportReportBaseWnd::AnyColumnChecked() const { return GetCheckedColumnCount() > 0; }

void TExportReportBaseWnd::showEvent(QShowEvent* event) {
  // The boxes first, so that the window takes the height of the grown group.
  BuildColumnChecks(GBColumns);
  TBaseForm::showEvent(event);
}

void TExportReportBaseWnd::hideEvent(QHideEvent* event) {
  TBaseForm::hideEvent(event);
  // The pointer must not outlive the list's data. Reading the ticked columns after closing still
  // works, since the ids are stored in the boxes.
  FResult = nullptr;
}

void TExportReportBaseWnd::FormShow() { ValidateInput(); }

// ---- CSV

TCsvReportWnd::TCsvReportWnd(QWidget* owner) : TCsvReportBaseWnd(owner, "CsvReportWnd") {
  PageControl = MakeControl<QTabWidget>(this, "PageControl");
  TSReport = MakeControl<QWidget>(PageControl, "TSReport");
  TSCSV = MakeControl<QWidget>(PageControl, "TSCSV");
  PageControl->addTab(TSReport, DesignText(this, "TSReport"));
  PageControl->addTab(TSCSV, DesignText(this, "TSCSV"));
  MakeRange(TSReport);
  // The base constructor made the group a child of the dialog, so it is moved to the page that
  // lays it out.
  GBColumns->setParent(TSReport);
  auto* report = new QVBoxLayout(TSReport);
  report->addWidget(GBRange);
  report->addWidget(GBColumns);
  report->addStretch(1);

  // The page must exist first, and the file group is made before the layout below places it.
  MakeFile(TSCSV, "csv", "CsvFilter");
  MakeCsvFormatGroup(*this);
  auto* csv = new QVBoxLayout(TSCSV);
  csv->addWidget(GBFile);
  csv->addWidget(GBFormat);
  csv->addStretch(1);
  // Choosing the free separator moves the cursor straight to its field.
  OnClick(RBOther, [this] {
    if (RBOther->isChecked()) EOther->setFocus();
  });

  BSave = MakeButton(this, this, "BSave", mrOk);
  BClose = MakeButton(this, this, "BClose", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(PageControl);
  layout->addLayout(ButtonRow({}, {BSave, BClose}));
  SetClientSize(460, 200);
  SetDefaultButton(BSave);
  SetCancelButton(BClose);
}

// The constructor sets the tabs from the form's design; here they get the active language's text.
// A page without a translation keeps its present caption.
void TCsvReportWnd::OnShellLoaded() {
  TCsvReportBaseWnd::OnShellLoaded();
  const TTextLookup lookup = ActiveLanguageLookup();
  for (QWidget* page : {TSReport, TSCSV})
    if (const auto text = lookup(FormSection(this), page->objectName().toStdString()))
      PageControl->setTabText(PageControl->indexOf(page), QString::fromStdString(*text));
}

// Saving needs at least one ticked column and a file name.
void TCsvReportWnd::ValidateInput() { BSave->setEnabled(AnyColumnChecked() && !GetFileName().empty()); }

char TCsvReportWnd::GetSeparator() const {
  if (RBTabulator->isChecked()) return '\t';
  if (RBSemicolon->isChecked()) return ';';
  if (RBOther->isChecked()) {
    // Latin-1 stores each character in one byte, so the first byte is the whole separator. A field
    // holding "|" gives '|', and an empty one gives the comma.
    const QByteArray other = EOther->text().toLatin1();
    return other.isEmpty() ? ',' : other[0];
  }
  return ',';
}

char TCsvReportWnd::GetDecimalSeparator() const { return CBDecimalSeparator->currentIndex() == 1 ? '.' : ','; }
std::string TCsvReportWnd::GetDateFormat() const { return DateFormatFrame->GetDateFormat(); }
uint8_t TCsvReportWnd::GetCharset() const { return CharsetFrame->GetCharset(); }
bool TCsvReportWnd::GetHeaderRow() const { return CBIncludeHeadingRow->isChecked(); }

void TCsvReportWnd::FormShow() {
  // The instance is reused, so without this it would open on the page last looked at.
  PageControl->setCurrentWidget(TSReport);
  TCsvReportBaseWnd::FormShow();
}

// ---- HTML, spreadsheet, PDF

TFileReportWnd::TFileReportWnd(QWidget* owner, const char* name, const char* defaultExtension, const char* filterKey)
    : TExportReportBaseWnd(owner, name) {
  MakeTitle();
  MakeRange(this);
  ButtonsPanel = MakeControl<QWidget>(this, "ButtonsPanel");
  MakeFile(ButtonsPanel, defaultExtension, filterKey);
  // The button carries no result of its own; the click handler at the end of the constructor sets
  // mrOk.
  BSave = MakeButton(this, ButtonsPanel, "BSave", mrNone);
  BClose = MakeButton(this, ButtonsPanel, "BClose", mrCancel);
  FFileLayout = new QVBoxLayout(ButtonsPanel);
  FFileLayout->setContentsMargins(0, 0, 0, 0);
  FFileLayout->addWidget(GBFile);
  // Left empty here because derived dialogs may first create further buttons; they fill it through
  // AddButtons.
  FButtonsRow = new QWidget(ButtonsPanel);
  FFileLayout->addWidget(FButtonsRow);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(GBTitle);
  layout->addWidget(GBRange);
  layout->addWidget(GBColumns);
  layout->addWidget(ButtonsPanel);
  SetClientSize(460, 200);
  SetDefaultButton(BSave);
  SetCancelButton(BClose);
  OnClick(BSave, TCommandKind::Outputs, [this] { SetModalResult(mrOk); });
}

// To be called once per dialog, from the derived constructor, since the row widget takes a single
// layout.
void TFileReportWnd::AddButtons(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right) {
  QHBoxLayout* row = ButtonRow(left, right);
  row->setContentsMargins(0, 0, 0, 0);
  FButtonsRow->setLayout(row);
}

void TFileReportWnd::ValidateInput() { BSave->setEnabled(AnyColumnChecked() && !GetFileName().empty()); }

THtmlReportWnd::THtmlReportWnd(QWidget* owner) : THtmlReportWnd(owner, "HtmlReportWnd") {}

THtmlReportWnd::THtmlReportWnd(QWidget* owner, const char* name) : TFileReportWnd(owner, name, "html", "HtmlFilter") {
  AddButtons({}, {BSave, BClose});
}

TXlsReportWnd::TXlsReportWnd(QWidget* owner) : TFileReportWnd(owner, "XlsReportWnd", "xls", "XlsFilter") {
  // The title group, made by the base, names the sheet's title here.
  ApplyDesignText(GBTitle);
  LRemarks = MakeControl<QLabel>(GBFile, "LRemarks");
  LRemarks->setWordWrap(true);
  // The cast relies on MakeFile giving GBFile a QVBoxLayout; the remarks go below the file row and
  // the tick box.
  static_cast<QVBoxLayout*>(GBFile->layout())->addWidget(LRemarks);
  AddButtons({}, {BSave, BClose});
}

TPdfReportWnd::TPdfReportWnd(QWidget* owner) : TPdfReportWnd(owner, "PdfReportWnd") {}

TPdfReportWnd::TPdfReportWnd(QWidget* owner, const char* name)
    : TFileReportWnd(owner, name, "pdf", "PdfFilter"), FFormatWnd(&PrintReportFormatWnd()),
      FParamsWnd(&PdfExportParamsWnd()) {
  BParams = MakeButton(this, ButtonsPanel, "BParams", mrNone);
  BPreview = MakeButton(this, ButtonsPanel, "BPreview", mrNone);
  BFormat = MakeButton(this, ButtonsPanel, "BFormat", mrNone);
  AddButtons({BParams, BFormat, BPreview}, {BSave, BClose});
  // FPreview may still be true from an earlier preview in this same instance, so saving resets it.
  // The closing with mrOk is wired by the base constructor.
  OnClick(BSave, TCommandKind::Outputs, [this] { FPreview = false; });
  OnClick(BPreview, TCommandKind::Outputs, [this] {
    // Both output buttons end in mrOk, so FPreview is what tells a preview from a save.
    FPreview = true;
    SetModalResult(mrOk);
  });
  // The format dialog is shared with the print dialogs, so it is loaded afresh before each
  // showing. The values are stored only after mrOk; cancelling leaves the settings alone.
  OnClick(BFormat, TCommandKind::Acts, [this] {
    LoadPrintFormatWnd();
    if (FFormatWnd->ShowModal() == mrOk) StorePrintFormatWnd();
  });
  OnClick(BParams, TCommandKind::Acts, [this] {
    LoadPdfParamsWnd();
    if (FParamsWnd->ShowModal() == mrOk) StorePdfParamsWnd();
  });
}

void TPdfReportWnd::LoadPrintFormatWnd() { LoadListPrintFormat(*FFormatWnd); }
void TPdfReportWnd::StorePrintFormatWnd() { StoreListPrintFormat(*FFormatWnd); }

// Copies the four saved settings into the shared dialog. StorePdfParamsWnd is its mirror image, so
// a new parameter has to be added to both.
void TPdfReportWnd::LoadPdfParamsWnd() {
  FParamsWnd->FOrientation = GetPdfOrientation();
  FParamsWnd->FResolution = GetPdfResolution();
  FParamsWnd->FPageWidth = GetPdfPageWidth();
  FParamsWnd->FPageHeight = GetPdfPageHeight();
}

void TPdfReportWnd::StorePdfParamsWnd() {
  SetPdfOrientation(FParamsWnd->FOrientation);
  SetPdfResolution(FParamsWnd->FResolution);
  SetPdfPageWidth(FParamsWnd->FPageWidth);
  SetPdfPageHeight(FParamsWnd->FPageHeight);
}

// ---- print

TPrintReportWnd::TPrintReportWnd(QWidget* owner) : TPrintReportWnd(owner, "PrintReportWnd") {}

TPrintReportWnd::TPrintReportWnd(QWidget* owner, const char* name)
    : TExportReportBaseWnd(owner, name), FFormatWnd(&PrintReportFormatWnd()) {
  MakeTitle();
  MakeRange(this);
  ButtonsPanel = MakeControl<QWidget>(this, "ButtonsPanel");
  BPrinter = MakeButton(this, ButtonsPanel, "BPrinter", mrNone);
  BPrint = MakeButton(this, ButtonsPanel, "BPrint", mrNone);
  BClose = MakeButton(this, ButtonsPanel, "BClose", mrCancel);
  BPreview = MakeButton(this, ButtonsPanel, "BPreview", mrNone);
  BFormat = MakeButton(this, ButtonsPanel, "BFormat", mrNone);
  QHBoxLayout* row = ButtonRow({BPrinter, BFormat, BPreview}, {BPrint, BClose});
  row->setContentsMargins(0, 0, 0, 0);
  ButtonsPanel->setLayout(row);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(GBTitle);
  layout->addWidget(GBRange);
  layout->addWidget(GBColumns);
  layout->addWidget(ButtonsPanel);
  SetClientSize(460, 200);
  SetDefaultButton(BPrint);
  SetCancelButton(BClose);
  // Sets up the printer and leaves this dialog open, as no modal result is set.
  OnClick(BPrinter, TCommandKind::Acts, [this] { SetUpPrinter(this, CurrentPrinter()); });
  OnClick(BPrint, TCommandKind::Outputs, [this] {
    // Set before the modal result so that it is in place when the dialog closes. Closing with
    // BClose doesn't reset it, so it means something only together with mrOk.
    FAction = raPrint;
    SetModalResult(mrOk);
  });
  OnClick(BPreview, TCommandKind::Outputs, [this] {
    FAction = raPreview;
    SetModalResult(mrOk);
  });
  OnClick(BFormat, TCommandKind::Acts, [this] {
    LoadPrintFormatWnd();
    if (FFormatWnd->ShowModal() == mrOk) StorePrintFormatWnd();
  });
}

// There is no target file here, so one ticked column is enough for both printing and preview.
void TPrintReportWnd::ValidateInput() {
  const bool any = AnyColumnChecked();
  BPrint->setEnabled(any);
  BPreview->setEnabled(any);
}

void TPrintReportWnd::LoadPrintFormatWnd() { LoadListPrintFormat(*FFormatWnd); }
void TPrintReportWnd::StorePrintFormatWnd() { StoreListPrintFormat(*FFormatWnd); }

// ---- the document lists' dialogs

namespace {

// Called from the initialisers of the document dialogs. That works because the base constructors,
// which create the range group and its layout, have finished by then.
QCheckBox* MakeSummaryBox(TExportReportBaseWnd* wnd, QVBoxLayout* rangeLayout) {
  auto* box = MakeControl<QCheckBox>(wnd->GBRange, "CBSummary");
  rangeLayout->addWidget(box);
  return box;
}

} // namespace

TDocumentsHtmlReportWnd::TDocumentsHtmlReportWnd(QWidget* owner)
    : THtmlReportWnd(owner, "DocumentsHtmlReportWnd"), CBSummary(MakeSummaryBox(this, RangeLayout())) {}
bool TDocumentsHtmlReportWnd::GetAddSummary() const { return CBSummary->isChecked(); }
void TDocumentsHtmlReportWnd::SetAddSummary(bool add) { CBSummary->setChecked(add); }

TDocumentsPdfReportWnd::TDocumentsPdfReportWnd(QWidget* owner)
    : TPdfReportWnd(owner, "DocumentsPdfReportWnd"), CBSummary(MakeSummaryBox(this, RangeLayout())) {}
bool TDocumentsPdfReportWnd::GetAddSummary() const { return CBSummary->isChecked(); }
void TDocumentsPdfReportWnd::SetAddSummary(bool add) { CBSummary->setChecked(add); }

TPrintDocumentsReportWnd::TPrintDocumentsReportWnd(QWidget* owner)
    : TPrintReportWnd(owner, "PrintDocumentsReportWnd"), CBSummary(MakeSummaryBox(this, RangeLayout())) {}
bool TPrintDocumentsReportWnd::GetAddSummary() const { return CBSummary->isChecked(); }
void TPrintDocumentsReportWnd::SetAddSummary(bool add) { CBSummary->setChecked(add); }

// The document variants are instances of their own, so their ticks, titles and file names are kept
// apart from those of the plain dialogs.
TCsvReportWnd& CsvReportWnd() { return SharedOutputWindow<TCsvReportWnd>(); }
THtmlReportWnd& HtmlReportWnd() { return SharedOutputWindow<THtmlReportWnd>(); }
TXlsReportWnd& XlsReportWnd() { return SharedOutputWindow<TXlsReportWnd>(); }
TPdfReportWnd& PdfReportWnd() { return SharedOutputWindow<TPdfReportWnd>(); }
TPrintReportWnd& PrintReportWnd() { return SharedOutputWindow<TPrintReportWnd>(); }
TDocumentsHtmlReportWnd& DocumentsHtmlReportWnd() { return SharedOutputWindow<TDocumentsHtmlReportWnd>(); }
TDocumentsPdfReportWnd& DocumentsPdfReportWnd() { return SharedOutputWindow<TDocumentsPdfReportWnd>(); }
TPrintDocumentsReportWnd& PrintDocumentsReportWnd() { return SharedOutputWindow<TPrintDocumentsReportWnd>(); }
