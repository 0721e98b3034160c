// The CSV exchange windows: their controls bound to the presenters.
#include "features/csv/windows/csv_wnd.h"

#include "core/base/text_lookup.h"
#include "features/csv/rules/csv_configuration.h"
#include "features/csv/rules/csv_exchange.h"
#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/guarded_application.h"
#include "ui/kit/layout_builder.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/services.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/export/charset_frames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace tvx::kit;
using tvx::csvwindows::TCsvFocus;
using tvx::csvwindows::TCsvWndExPresenter;
using tvx::csvwindows::TCsvWndPresenter;
using tvx::csvwindows::TSeparatorChoice;

namespace {

// The file filter of the language's "a|b|c|d" form in the toolkit's "a;;c" form.
std::string ToolkitFilter(const std::string& pairs) {
  // Splits the text at each '|' and keeps the parts with even numbers, counted from 0. In
  // "a|b|c|d" parts 0 and 2 are kept, which gives "a;;c". The last part has no bar after it, so
  // its end is the end of the text, and start then moves past the size and ends the loop.
  std::string filter;
  std::size_t start = 0;
  for (int part = 0; start <= pairs.size(); ++part) {
    std::size_t end = pairs.find('|', start);
    if (end == std::string::npos) end = pairs.size();
    if (part % 2 == 0) filter += (filter.empty() ? "" : ";;") + pairs.substr(start, end - start);
    start = end + 1;
  }
  return filter;
}

} // namespace

TCsvWnd::TCsvWnd(QWidget* owner) : TCsvWnd(owner, nullptr) {}

// The presenter is passed in so that TCsvWndEx can supply its own rules; a null one means the
// plain TCsvWndPresenter. Either arrives with a null host, and the presenter calls the host to
// choose a file and to open an exported one, so SetHost has to come before any event.
TCsvWnd::TCsvWnd(QWidget* owner, std::unique_ptr<TCsvWndPresenter> presenter) : TBaseForm(owner) {
  FPresenter = presenter ? std::move(presenter) : std::make_unique<TCsvWndPresenter>(DefaultPrompter(), nullptr);
  FPresenter->SetHost(*this);
  Build();
}

TCsvWnd::~TCsvWnd() = default;

// The names given here are the ones the layout in Build refers to, so a control renamed here must
// be renamed there too. The parent matters as well: the four separator buttons share GBData, which
// makes them exclude one another.
void TCsvWnd::MakeControls() {
  GBOperation = MakeControl<QGroupBox>(this, "GBOperation");
  LOperationType = MakeControl<QLabel>(GBOperation, "LOperationType");
  CBOperationType = MakeControl<QComboBox>(GBOperation, "CBOperationType");
  LDatabase = MakeControl<QLabel>(GBOperation, "LDatabase");
  CBDatabase = MakeControl<QComboBox>(GBOperation, "CBDatabase");
  LImportMode = MakeControl<QLabel>(GBOperation, "LImportMode");
  CBImportMode = MakeControl<QComboBox>(GBOperation, "CBImportMode");
  GBData = MakeControl<QGroupBox>(this, "GBData");
  LColumns = MakeControl<QLabel>(GBData, "LColumns");
  ColumnsList = MakeControl<QListWidget>(GBData, "ColumnsList");
  SBItemUp = MakeControl<QToolButton>(GBData, "SBItemUp");
  SBItemDown = MakeControl<QToolButton>(GBData, "SBItemDown");
  CBHeadingRow = MakeControl<QCheckBox>(GBData, "CBHeadingRow");
  CBFlattenMultiLineText = MakeControl<QCheckBox>(GBData, "CBFlattenMultiLineText");
  LSeparator = MakeControl<QLabel>(GBData, "LSeparator");
  RBComma = MakeControl<QRadioButton>(GBData, "RBComma");
  RBSemicolon = MakeControl<QRadioButton>(GBData, "RBSemicolon");
  RBTabulator = MakeControl<QRadioButton>(GBData, "RBTabulator");
  RBOther = MakeControl<QRadioButton>(GBData, "RBOther");
  EOther = MakeControl<QLineEdit>(GBData, "EOther");
  LDecimalSeparator = MakeControl<QLabel>(GBData, "LDecimalSeparator");
  CBDecimalSeparator = MakeControl<QComboBox>(GBData, "CBDecimalSeparator");
  LDateFormat = MakeControl<QLabel>(GBData, "LDateFormat");
  DateFormatFrame = MakeControl<TDateFormatFrame>(GBData, "DateFormatFrame");
  LCharset = MakeControl<QLabel>(GBData, "LCharset");
  CharsetFrame = MakeControl<TCharsetFrame>(GBData, "CharsetFrame");
  GBFile = MakeControl<QGroupBox>(this, "GBFile");
  EFile = MakeControl<QLineEdit>(GBFile, "EFile");
  SBFile = MakeControl<QToolButton>(GBFile, "SBFile");
  CBShowFile = MakeControl<QCheckBox>(GBFile, "CBShowFile");
  BExecute = MakeControl<QPushButton>(this, "BExecute");
  BClose = MakeControl<QPushButton>(this, "BClose");
  CBDatabase->setMaxVisibleItems(16);
  ColumnsList->setSelectionMode(QAbstractItemView::SingleSelection);
  ColumnsList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ColumnsList->setMinimumHeight(200);
  SBItemUp->setArrowType(Qt::UpArrow);
  SBItemDown->setArrowType(Qt::DownArrow);
  // One character here can still be several bytes in the state, which holds UTF-8: "ł" takes two.
  // The presenter's own check of the separator is therefore still needed.
  EOther->setMaxLength(1);
  EOther->setText(QStringLiteral(","));
  EOther->setMaximumWidth(40);
}

// The order matters: the controls exist before the layout names them, and their first values are
// set before the handlers are connected, so that filling the form runs no rule.
void TCsvWnd::Build() {
  SetFormDesign(this, "CsvWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  MakeControls();
  using namespace tvx::kit::layout;
  Column{Group{"GBOperation", Column{Form{{"LOperationType", "CBOperationType"},
                                          {"LDatabase", "CBDatabase"},
                                          {"LImportMode", "CBImportMode"}}}},
         Stretched(Group{"GBData",
                         Column{"LColumns",
                                Stretched(Row{Stretched("ColumnsList"), Column{"SBItemUp", "SBItemDown", Stretch{}}}),
                                "CBHeadingRow", "CBFlattenMultiLineText", "LSeparator",
                                Grid{{"RBComma", "RBSemicolon"}, {"RBTabulator", Row{"RBOther", "EOther", Stretch{}}}},
                                Form{{"LDecimalSeparator", "CBDecimalSeparator"},
                                     {"LDateFormat", "DateFormatFrame"},
                                     {"LCharset", "CharsetFrame"}}}}),
         Group{"GBFile", Column{Row{Stretched("EFile"), "SBFile"}, "CBShowFile"}}, Row{Stretch{}, "BExecute", "BClose"}}
      .Margin(kDialogMargin)
      .Attach(*this);
  // TCsvWndEx appends its date row to this layout, so the outermost layout of GBOperation has to
  // stay a vertical box; with another kind the cast gives null.
  FOperationLayout = qobject_cast<QVBoxLayout*>(GBOperation->layout());
  SetClientSize(430, 640);
  SetButtonModalResult(BClose, mrCancel);
  SetDefaultButton(BExecute);
  SetCancelButton(BClose);

  // At first "Przecinek", the tick boxes ticked and each drop-down on its first item.
  RBComma->setChecked(true);
  CBHeadingRow->setChecked(true);
  CBFlattenMultiLineText->setChecked(true);
  CBShowFile->setChecked(true);
  CBOperationType->setCurrentIndex(0);
  CBImportMode->setCurrentIndex(0);
  CBDecimalSeparator->setCurrentIndex(0);

  OnChange(CBDatabase, [this] { Run(&TCsvWndPresenter::CBDatabaseSelect); });
  OnChange(CBOperationType, [this] { Run(&TCsvWndPresenter::CBOperationTypeSelect); });
  // The import mode shares the rule of the operation: UpdateControls sets the mode to -1 while
  // exporting and puts the offered mode back when an import has none.
  OnChange(CBImportMode, [this] { Run(&TCsvWndPresenter::CBOperationTypeSelect); });
  // The list reports a new current row also when ShowState clears, fills or positions it; only a
  // move made outside ShowState is to reach the rule.
  connect(ColumnsList, &QListWidget::currentRowChanged, this, [this] {
    if (!FShowing) Run(&TCsvWndPresenter::ColumnsListSelectItem);
  });
  OnClick(SBItemUp, TCommandKind::Acts, [this] { Run(&TCsvWndPresenter::SBItemUpClick); });
  OnClick(SBItemDown, TCommandKind::Acts, [this] { Run(&TCsvWndPresenter::SBItemDownClick); });
  OnClick(SBFile, TCommandKind::Acts, [this] { Run(&TCsvWndPresenter::SBFileClick); });
  OnUserClick(RBOther, [this] { EOther->setFocus(); });
  // Does not go through Run, because the execution also needs its failures guarded and the focus
  // moved afterwards.
  OnClick(BExecute, TCommandKind::Outputs, [this] { BExecuteClick(); });
}

// The controls are read first because the presenter replaces only the options kept in the utility;
// the file name, the operation and the date format come from the controls. Without a utility the
// presenter changes nothing and the state is shown as it was read.
void TCsvWnd::FormShow() {
  ReadControls();
  FPresenter->FormShow();
  ShowState();
}

// The path of every simple event: controls into the state, one presenter rule, state back into the
// controls. The setters in ShowState raise change signals themselves; without the FShowing test
// these would read half-updated controls back into the state and start the rule again.
void TCsvWnd::Run(void (TCsvWndPresenter::*rule)()) {
  if (FShowing) return;
  ReadControls();
  (FPresenter.get()->*rule)();
  ShowState();
}

void TCsvWnd::BExecuteClick() {
  ReadControls();
  // A failure of the server or of the file is shown as the application shows every escaped
  // failure; the controls show what the run stored up to there.
  DeliverGuarded([this] {
    FPresenter->BExecuteClick();
    return true;
  });
  // Needed after a run that stopped early too: CheckKeyColumns may have ticked key columns in the
  // state, and the user sees them only once the list is written again.
  ShowState();
  // The focus moves last, when the controls already have their final values and enabled states.
  // None leaves it where it is.
  switch (FPresenter->State().Focus) {
  case TCsvFocus::ColumnsList: ColumnsList->setFocus(); break;
  case TCsvFocus::EOther: EOther->setFocus(); break;
  case TCsvFocus::EFile: EFile->setFocus(); break;
  case TCsvFocus::None: break;
  }
}

// Copies what the user can change. Captions, column ids and enabled states belong to the presenter
// and are not read back. A drop-down or list without a choice gives -1, which the rules take as no
// choice.
void TCsvWnd::ReadControls() {
  auto& s = FPresenter->State();
  s.Database = CBDatabase->currentIndex();
  s.Operation = CBOperationType->currentIndex();
  s.ImportMode = CBImportMode->currentIndex();
  s.SelectedColumn = ColumnsList->currentRow();
  // List rows and state columns are matched by position, so the order of the two must agree. Both
  // counts bound the loop because the list may not yet have been rebuilt for the state's columns.
  for (int row = 0; row < ColumnsList->count() && row < static_cast<int>(s.Columns.size()); ++row)
    s.Columns[static_cast<std::size_t>(row)].Ticked = ColumnsList->item(row)->checkState() == Qt::Checked;
  s.HeadingRow = CBHeadingRow->isChecked();
  s.Flatten = CBFlattenMultiLineText->isChecked();
  // Comma is also the result when no button is checked.
  s.Separator = RBSemicolon->isChecked()   ? TSeparatorChoice::Semicolon
                : RBTabulator->isChecked() ? TSeparatorChoice::Tabulator
                : RBOther->isChecked()     ? TSeparatorChoice::Other
                                           : TSeparatorChoice::Comma;
  s.Other = EOther->text().toStdString();
  s.DecimalSeparator = CBDecimalSeparator->currentIndex();
  s.DateFormat = DateFormatFrame->GetDateFormat();
  s.Charset = CharsetFrame->GetCharset();
  s.File = EFile->text().toStdString();
  s.ShowFile = CBShowFile->isChecked();
}

// Writes the whole state into the controls with FShowing set, so that the signals this raises are
// ignored by Run. The date format is not written: the presenter only reads it, and its frame keeps
// the value.
void TCsvWnd::ShowState() {
  const auto& s = FPresenter->State();
  FShowing = true;
  // Only the number of entries is compared. That is enough because the presenter fills Databases
  // once, while it is empty, and does not change it later.
  if (CBDatabase->count() != static_cast<int>(s.Databases.size())) {
    CBDatabase->clear();
    for (const std::string& entry : s.Databases) CBDatabase->addItem(QString::fromStdString(entry));
  }
  CBDatabase->setCurrentIndex(s.Database);
  CBOperationType->setCurrentIndex(s.Operation);
  CBOperationType->setEnabled(s.OperationEnabled);
  LOperationType->setEnabled(s.OperationEnabled);
  CBImportMode->setCurrentIndex(s.ImportMode);
  CBImportMode->setEnabled(s.ImportModeEnabled);
  LImportMode->setEnabled(s.ImportModeEnabled);
  ColumnsList->setUpdatesEnabled(false);
  // Rows are created anew only when their number changes. Otherwise the existing ones are reused,
  // and the loop below rewrites caption, id and tick of each, which also covers a swap or another
  // item with equally many columns.
  if (ColumnsList->count() != static_cast<int>(s.Columns.size())) {
    ColumnsList->clear();
    for (std::size_t i = 0; i < s.Columns.size(); ++i) {
      // Constructing the item with the list as parent appends it and hands over its ownership;
      // clear() above deletes such items.
      auto* item = new QListWidgetItem(ColumnsList);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
  }
  for (std::size_t i = 0; i < s.Columns.size(); ++i) {
    QListWidgetItem* item = ColumnsList->item(static_cast<int>(i));
    item->setText(QString::fromStdString(s.Columns[i].Caption));
    item->setData(Qt::UserRole, s.Columns[i].Id);
    item->setCheckState(s.Columns[i].Ticked ? Qt::Checked : Qt::Unchecked);
  }
  // Set after the rows exist, since clearing the list loses the current row; -1 leaves none
  // selected.
  ColumnsList->setCurrentRow(s.SelectedColumn);
  ColumnsList->setUpdatesEnabled(true);
  SBItemUp->setEnabled(s.UpEnabled);
  SBItemDown->setEnabled(s.DownEnabled);
  CBHeadingRow->setChecked(s.HeadingRow);
  CBFlattenMultiLineText->setChecked(s.Flatten);
  CBFlattenMultiLineText->setEnabled(s.FlattenEnabled);
  switch (s.Separator) {
  case TSeparatorChoice::Comma: RBComma->setChecked(true); break;
  case TSeparatorChoice::Semicolon: RBSemicolon->setChecked(true); break;
  case TSeparatorChoice::Tabulator: RBTabulator->setChecked(true); break;
  case TSeparatorChoice::Other: RBOther->setChecked(true); break;
  }
  EOther->setText(QString::fromStdString(s.Other));
  CBDecimalSeparator->setCurrentIndex(s.DecimalSeparator);
  CharsetFrame->SetCharset(static_cast<int>(s.Charset));
  EFile->setText(QString::fromStdString(s.File));
  CBShowFile->setChecked(s.ShowFile);
  CBShowFile->setEnabled(s.ShowFileEnabled);
  FShowing = false;
}

std::optional<std::string> TCsvWnd::ChooseFile(bool forExport, const std::string& start) {
  const std::string filter = ToolkitFilter(GTL_LngStr("CSVWND", "OpenDlg.Filter"));
  const std::string title = windowTitle().toStdString();
  // The save dialog does not ask about overwriting because RunExport asks itself, for the name it
  // really writes: "list" chosen here becomes "list.csv" below, while "list.txt" stays.
  std::optional<std::string> chosen =
      forExport ? KitServices().FileDialogs().SaveFileName(this, title, start, filter, /*askOverwrite=*/false)
                : KitServices().FileDialogs().OpenFileName(this, title, start, filter);
  // The default extension.
  if (chosen && !chosen->empty() && QFileInfo(QString::fromStdString(*chosen)).suffix().isEmpty()) *chosen += ".csv";
  return chosen;
}

void TCsvWnd::OpenInDesktop(const std::string& path) { KitServices().Shell().Open(path); }

// The base constructor has already run Build, so GBOperation and FOperationLayout are ready for
// the date row, which goes below the rows of the plain window.
TCsvWndEx::TCsvWndEx(QWidget* owner)
    : TCsvWnd(owner, std::make_unique<TCsvWndExPresenter>(DefaultPrompter(), nullptr)) {
  SetFormDesign(this, "CsvWndEx");
  CBDatabase->setMaxVisibleItems(24);
  LIssueDateRange = MakeControl<QLabel>(GBOperation, "LIssueDateRange");
  StartDateFrame = MakeDateFrame(GBOperation, "StartDateFrame");
  EndDateFrame = MakeDateFrame(GBOperation, "EndDateFrame");
  using namespace tvx::kit::layout;
  FOperationLayout->addLayout(
      Row{"LIssueDateRange", Stretched("StartDateFrame"), Stretched("EndDateFrame")}.MakeLayout(*this));
  // The floor drops the fraction, the time of day, so both ends of the range start as the same
  // whole day.
  const TDateTime today = std::floor(KitNow());
  StartDateFrame->SetDate(today);
  EndDateFrame->SetDate(today);
}

// The dates are copied even while their frames are disabled; SetQueryParameters of the presenter
// turns them into ISO text for an export.
void TCsvWndEx::ReadControls() {
  TCsvWnd::ReadControls();
  Presenter().State().StartDate = StartDateFrame->Date();
  Presenter().State().EndDate = EndDateFrame->Date();
}

void TCsvWndEx::ShowState() {
  TCsvWnd::ShowState();
  // True only for an export of a document item, as the presenter's UpdateControls decides; the
  // label follows the two frames.
  const bool enabled = Presenter().State().DateRangeEnabled;
  StartDateFrame->SetEnabled(enabled);
  EndDateFrame->SetEnabled(enabled);
  LIssueDateRange->setEnabled(enabled);
}

// Does nothing when the catalog gives no such window. The utility is set before the window is
// shown, because FormShow takes the item list and the options from it. The popup object is local
// and so lasts until ShowModal has returned.
void ShowCsvExchange(QWidget* parent) {
  auto* window = CatalogWindowAs<TCsvWndEx>("TCsvWndEx");
  if (!window) return;
  window->SetExchangeUtility(CsvExchangeUtility());
  TPopupParent popup(window, parent);
  window->ShowModal();
}
