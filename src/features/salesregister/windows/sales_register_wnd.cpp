// The VAT sales register window.
#include "features/salesregister/windows/sales_register_wnd.h"

#include "core/base/locale_conv.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/objects/property_ids.h"
#include "core/objects/property_index.h"
#include "core/objects/select_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "features/salesregister/rules/sales_register_rules.h"
#include "features/salesregister/windows/new_sales_register_wnd.h"
#include "features/salesregister/windows/sales_register_format.h"
#include "features/salesregister/windows/sales_register_windows.h"
#include "features/salesregister/windows/sales_report_dialogs.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/html_tip_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/lists/base/list_form.h"
#include "ui/lists/base/result_frame.h"
#include "ui/lists/base/xdi.h"
#include "ui/lists/filters/list_search_frame.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>

#include <array>
#include <map>

using namespace tvx::kit;
using namespace tvx::lists;
using namespace tvx::salesregister;

// Builds the VAT register's list window, queries the period chosen in the shared dialog and shapes
// the table script of its reports. RunQuery takes its period and parameters from that dialog, so
// ShowSalesRegister and ANewExecute have it answered first. The query step also notes the
// documents left out, and RefillList warns of them once the rows are in the list. For a report,
// FillTableScriptParams sets the flags that the summary and the rate table read later, and forms
// other than tsXLS get a leading number column.
TSalesRegisterWnd* SalesRegisterWnd = nullptr;
int TSalesRegisterWnd::FMenuClicks = 0;

namespace {

// The columns of the rate's amounts: summed under the list and in the reports.
constexpr std::array<uint32_t, 3> kRateAmountColumns = {SALESREGISTERRECORD_NET_VALUE, SALESREGISTERRECORD_TAX_AMOUNT,
                                                        SALESREGISTERRECORD_GROSS_VALUE};
// The columns without a header filter: the amounts.
constexpr std::array<uint32_t, 6> kAmountColumns = {SALESREGISTERRECORD_TOTAL_NET,   SALESREGISTERRECORD_TOTAL_TAX,
                                                    SALESREGISTERRECORD_TOTAL_GROSS, SALESREGISTERRECORD_NET_VALUE,
                                                    SALESREGISTERRECORD_TAX_AMOUNT,  SALESREGISTERRECORD_GROSS_VALUE};
// The list's widths of the columns in the select's order: number, dates, customer, NIP, the
// document's totals, the rate, the rate's amounts.
const std::vector<double> kColumnWidths = {0.07,  0.07,  0.07, 0.125, 0.145, 0.09, 0.065,
                                           0.065, 0.065, 0.04, 0.065, 0.065, 0.065};
// The number column of the printed, PDF and HTML reports.
constexpr double kNumberColumnWidth = 0.035;
// The digits of the amounts in the list.
constexpr int32_t kAmountDigits = 2;

bool IsRateAmount(uint32_t column) {
  for (uint32_t c : kRateAmountColumns)
    if (c == column) return true;
  return false;
}

// The forms with the number column, the summary row and the rate table.
bool NumberedForm(TTableScriptType form) { return form != tsXLS; }

// Takes the result of IndexOfColumn as it comes: a negative index, for a column the result lacks,
// gives an empty text, as does a record without that field.
std::string FieldValue(const TSelectRecord& record, int32_t column) {
  const TSelectField* field = column >= 0 ? record.FieldAt(static_cast<uint32_t>(column)) : nullptr;
  return field ? std::string(field->Value()) : std::string();
}

} // namespace

TSalesRegisterWnd::TSalesRegisterWnd(QWidget* owner) : TObjectListBaseWnd(owner), FPrompter(&DefaultPrompter()) {
  using W = TSalesRegisterWnd;
  SetFormDesign(this, "SalesRegisterWnd");
  MakeListActions(*this, {{&W::ASelectAll, "ASelectAll"}, {&W::ARefresh, "ARefresh"}});
  ANew = MakeListActionOf(*this, "ANew");
  OnClick(ANew, TCommandKind::Acts, [this] { ANewExecute(); });
  // The four report dialogs are the catalog's shared windows, so these pointers refer to objects
  // that other code can reach and change as well.
  PrintDialog = &PrintSalesReportWnd();
  PdfDialog = &PdfSalesReportWnd();
  HtmlDialog = &HtmlSalesReportWnd();
  PrintFormatDialog = &PrintSalesReportFormatWnd();
  Query->SetObjectType(ToNumber(siSalesRegister));
  // Hooked on the query itself, so the rates get their display texts as part of a run, before
  // RunQuery goes on to the column data.
  Query->OnAfterRun = [this](TSelectQuery&) { AfterRunQuery(); };

  TSelectResultFrame& frame = *SelectResultFrame;
  frame.FShowIdColumn = false;
  frame.FLocalSort = true;
  frame.FAutoAlign = true;
  frame.FShowSums = true;
  frame.FSumTypes.Include(ctCurrency);
  frame.FSumColumns.Exclude(0); // not every column: only these
  for (uint32_t column : kRateAmountColumns) frame.FSumColumns.Include(column);
  // Without a selected row there is no sum: "-", as the invoices list shows it.
  frame.OnSumsEnabled = [&frame](bool& show) { show = frame.GetSelectedCount() > 0; };
  for (uint32_t column : kAmountColumns) frame.FNoHeaderFilter.Include(column);
  // The document number and the tax id are never cut; the name and the address give way.
  for (uint32_t column : {SALESREGISTERRECORD_SERIAL_NO, SALESREGISTERRECORD_CUSTOMER_NIP})
    frame.FWholeColumns.Include(column);
  frame.SetColumnWidths(kColumnWidths);
  SetListFontNavy(frame);
  // The rate column sorts by its numbers, the special rates below 0.
  frame.OnCompareRows = [&frame](const TSelectRecord& a, const TSelectRecord& b, int& result) {
    const auto column = static_cast<uint32_t>(frame.FSortIndex);
    const TSelectField* fa = a.FieldAt(column);
    const TSelectField* fb = b.FieldAt(column);
    // A missing field compares as an empty text, so the order stays defined for incomplete
    // records.
    const std::string_view va = fa ? std::string_view(fa->Value()) : std::string_view();
    const std::string_view vb = fb ? std::string_view(fb->Value()) : std::string_view();
    if (frame.FSortColumn == SALESREGISTERRECORD_TAX_RATE) {
      // Compared as texts, "23" would come before "8"; as numbers 8 is the smaller.
      result = CompareNumbers(StrToFloatDot(va), StrToFloatDot(vb)); // untyped: the rates the register stored
      return;
    }
    // The type that decides the comparison comes from the result the record belongs to; a record
    // without one is compared with type 0.
    const TSelectResult* owner = a.Result();
    result = CompareValuesByType(va, vb, owner ? static_cast<int>(owner->ColumnType(column)) : 0);
  };

  Panel2 = MakeListBar(*this, {{Into<&W::BMenu>, "BMenu"}, {Into<&W::Button1>, "Button1"}},
                       {{Into<&W::BClose>, "BClose", nullptr, /*Closes=*/true}});
  SearchPanel = SearchFrame;
  OnClick(BMenu, TCommandKind::Acts, [this] { BMenuClick(); });
  // Goes through the action instead of calling ANewExecute, so the button and the action share one
  // path.
  OnClick(Button1, TCommandKind::Acts, [this] { ANew->trigger(); });

  PopupMenu = MakeListPopupMenu(*this, {ASelectAll});
  PopupMenu->addSeparator();
  PopupMenu->addAction(ARefresh);
  AttachPopupMenu(*this, PopupMenu);
  // Wide enough for the number, the dates, the tax id and every amount.
  LayOutListWindow(*this, nullptr, Panel2, {1140, 560});
}

// The base step runs first, so a text for ANew found in the register's section is the one that
// stays. When the active language has none, the action keeps the text it had.
void TSalesRegisterWnd::OnShellLoaded() {
  TObjectListBaseWnd::OnShellLoaded();
  if (auto text = ActiveLanguageLookup()(kRegisterSection, "ANew")) ANew->setText(QString::fromStdString(*text));
  UpdateCaption();
}

void TSalesRegisterWnd::UpdateCaption() {
  // A start of 0 stands for no period yet, and the caption is then left alone.
  if (FPeriodStart == 0) return;
  SetWindowCaption(QString::fromStdString(RegisterCaption(FPeriodStart, FPeriodEnd)));
}

// Reads the shared dialog without showing it, which lets RefreshList run the query again with no
// question asked. It fills no rows: callers follow it with RefillList.
void TSalesRegisterWnd::RunQuery() {
  const TNewSalesRegisterWnd& dialog = NewSalesRegisterWnd();
  FPeriodStart = dialog.GetPeriodStart();
  FPeriodEnd = dialog.GetPeriodEnd();
  FParameters = dialog.Parameters();
  // The query gets the address of the member, not of a local, so the parameters outlive this call;
  // FindLeftOutDocuments passes the same ones.
  Query->SetParameters(&FParameters);
  {
    TWaitCursor wait;
    TObjectListBaseWnd::RunQuery();
    // Has to follow the base run, because the column count is read from the new result.
    SelectResultFrame->FillColumnData(kAmountDigits, static_cast<int>(Query->FResult.ColumnCount()));
    FindLeftOutDocuments();
  }
  UpdateCaption();
}

// Runs a second query, siSalesRegisterCurrencies, with the register's own parameters and keeps one
// serial number per row found. It shows nothing itself but sets FWarnPending for RefillList. In
// the road test March 2024 leaves out FV/0004/03/2024, so one number is kept and the warning is
// due.
void TSalesRegisterWnd::FindLeftOutDocuments() {
  TSelectQuery foreign;
  foreign.SetObjectType(ToNumber(siSalesRegisterCurrencies));
  foreign.SetParameters(&FParameters);
  foreign.Execute();
  const TSelectResult& result = foreign.FResult;
  const int32_t number = result.IndexOfColumn(BASICDOCUMENTDATA_SERIAL_NO);
  // Without this, a run for March followed by one for February would still name March's documents.
  FLeftOut.clear();
  for (uint32_t r = 0; r < result.RecordCount(); ++r) FLeftOut.push_back(FieldValue(*result.RecordAt(r), number));
  FWarnPending = !FLeftOut.empty();
}

// Gives each rate a readable display text and leaves the stored value untouched, since sorting and
// the rate table still read that value as a number.
void TSalesRegisterWnd::AfterRunQuery() {
  const TSelectResult& result = Query->FResult;
  const int32_t column = result.IndexOfColumn(SALESREGISTERRECORD_TAX_RATE);
  if (column < 0) return;
  // A register has few rates: each text is made once.
  std::map<std::string, std::string, std::less<>> texts;
  for (uint32_t r = 0; r < result.RecordCount(); ++r) {
    TSelectField* field = result.RecordAt(r)->FieldAt(static_cast<uint32_t>(column));
    if (!field) continue;
    // The map's std::less<> allows a lookup by the field's value as it is. Two hundred rows with
    // the rates 23 and 8 call TaxRateToText twice.
    auto text = texts.find(field->Value());
    if (text == texts.end()) {
      const double rate = StrToFloatDot(field->Value()); // untyped: a rate the register stored
      text = texts.emplace(field->Value(), TaxRateToText(rate, /*useUserLocale=*/false, /*withPercent=*/true)).first;
    }
    field->SetDisplay(text->second);
  }
}

void TSalesRegisterWnd::RefillList() {
  {
    // The inner block ends the wait cursor before the warning below asks for the user's attention.
    TWaitCursor wait;
    TObjectListBaseWnd::RefillList();
    SelectResultFrame->AutoSizeColumns();
  }
  if (!FWarnPending) return;
  // Cleared before the message appears, so a further refill without a new query does not repeat
  // the warning, even if it comes while the message is up.
  FWarnPending = false;
  FPrompter->Warning(kRegisterSection, "WarnLeftOutForCurrency",
                     {std::to_string(FLeftOut.size()), LeftOutNumbers(FLeftOut)});
}

void TSalesRegisterWnd::RefreshList() {
  RunQuery();
  RefillList();
}

// Asks for the period again and reuses this window. Any answer but mrOk returns before RunQuery,
// so the rows, the caption and the stored parameters stay as they were.
void TSalesRegisterWnd::ANewExecute() {
  TNewSalesRegisterWnd& dialog = NewSalesRegisterWnd();
  {
    TPopupParent popup(&dialog, this);
    if (dialog.ShowModal() != mrOk) return;
  }
  RunQuery();
  RefillList();
}

void TSalesRegisterWnd::BMenuClick() {
  // The counter is static, so it runs on across register windows. The first click opens the menu,
  // the second shows the hint in its place, and from the third on the menu opens again.
  if (++FMenuClicks == 2) {
    ShowContextMenusHint();
    return;
  }
  PopupAtControl(BMenu, PopupMenu);
}

// ---- the reports

void TSalesRegisterWnd::FillTableScriptParams(TTableScriptParams& params, TExportReportBaseWnd* dialog) {
  // The choices are kept in members because AppendTableSummary and AfterMakeTableScript are not
  // given the dialog. Without a dialog the report covers all visible rows and has the summary.
  FReportSelectedOnly = dialog && dialog->IsSelectedRowsOnly();
  FReportSummary = !dialog || dialog->GetAddSummary();
  TObjectListBaseWnd::FillTableScriptParams(params, dialog);
}

void TSalesRegisterWnd::AppendTableHeader(std::vector<std::string>& lines, const TColumnSet& chosen,
                                          TTableScriptType form) {
  if (NumberedForm(form)) {
    // Numbering restarts with the header, so a second report from the same window begins at 1
    // again.
    FRowNumber = 1;
    lines.push_back(GTL_LngStr(kRegisterSection, "ItemNo"));
  }
  TObjectListBaseWnd::AppendTableHeader(lines, chosen, form);
}

void TSalesRegisterWnd::AppendTableRow(std::vector<std::string>& lines, const TSelectRecord& record,
                                       const TColumnSet& chosen, TTableScriptType form) {
  // The number must go in before the base adds the record's cells, matching the place of its
  // heading. Forms without the column leave the counter alone.
  if (NumberedForm(form)) lines.push_back(std::to_string(FRowNumber++));
  TObjectListBaseWnd::AppendTableRow(lines, record, chosen, form);
}

// Adds one cell for each column that is both shown and chosen, after the empty one for the
// numbers, so the sums stay under their columns. With serial number, rate and net value chosen,
// the cells are three empty ones and then the net sum. False means that no summary row was added.
bool TSalesRegisterWnd::AppendTableSummary(std::vector<std::string>& lines, bool selectedOnly, const TColumnSet& chosen,
                                           TTableScriptType form) {
  if (!NumberedForm(form) || !FReportSummary) return false;
  lines.emplace_back(); // under the number column
  const TSelectResult& result = Query->FResult;
  for (uint32_t c = 0; c < result.ColumnCount(); ++c) {
    const uint32_t id = result.ColumnSymbol(c);
    if (!SelectResultFrame->IsColumnShown(id) || !chosen.Contains(id)) continue;
    // The document totals get an empty cell as well, since kRateAmountColumns holds just the
    // amounts of the rate.
    if (!IsRateAmount(id)) {
      lines.emplace_back();
      continue;
    }
    lines.push_back(TSelectResultRows::SumText(SelectResultFrame->GetColumnSumCurrency(id, selectedOnly)));
  }
  return true;
}

void TSalesRegisterWnd::ApplyPrintFormat(TTableScriptParams& params) {
  params.FontName = GetSalesReportFontName();
  params.FontSize = GetSalesReportFontSize();
  // The order is left, top, right, bottom; a swap would compile unnoticed, as all four are plain
  // integers.
  params.PageMargins = {
      static_cast<int32_t>(GetSalesReportMarginLeft()), static_cast<int32_t>(GetSalesReportMarginTop()),
      static_cast<int32_t>(GetSalesReportMarginRight()), static_cast<int32_t>(GetSalesReportMarginBottom())};
}

void TSalesRegisterWnd::LoadPrintFormatWnd() { LoadSalesReportPrintFormat(*PrintFormatDialog); }
void TSalesRegisterWnd::StorePrintFormatWnd() { StoreSalesReportPrintFormat(*PrintFormatDialog); }

void TSalesRegisterWnd::BeforeMakeTableScript(TTableScriptParams& params) {
  if (!NumberedForm(params.OutputForm)) return;
  // The number column is one more weight beside the list's widths taken as fractions that sum to
  // 1: the reports scale the weights to the table's width.
  ++params.ColCount;
  // Widths of 50 and 150 add up to 200 and become 0.25 and 0.75; with the number column in front
  // the weights are 0.035, 0.25 and 0.75. The insertion follows the division so that 0.035 is not
  // scaled too. A sum of 0 skips the division.
  if (!params.ColWidths.empty()) {
    double sum = 0;
    for (double width : params.ColWidths) sum += width > 0 ? width : 0;
    if (sum > 0)
      for (double& width : params.ColWidths) width /= sum;
    params.ColWidths.insert(params.ColWidths.begin(), kNumberColumnWidth);
  }
  // An empty list stays empty: one entry put into it would describe the number column and none of
  // the others. A filled one must shift by one to stay in step with ColCount.
  if (!params.ColAligns.empty()) params.ColAligns.insert(params.ColAligns.begin(), tsaCenter);
  if (!params.ColTypes.empty()) params.ColTypes.insert(params.ColTypes.begin(), tctUnsigned);
  // Fourteen columns of amounts, dates and names rarely fit an upright sheet whole.
  TurnSheetForColumns(params);
}

// Puts a table of sums per tax rate before the end of the finished document's body. It collects
// the stored texts of rate, net, tax and gross from the list's visible rows, or from the selected
// ones among them, so the table covers the same choice of rows as the flag set for the report.
void TSalesRegisterWnd::AfterMakeTableScript(TTableScriptParams& params) {
  if (!NumberedForm(params.OutputForm) || !params.Output) return;
  const TSelectResult& result = Query->FResult;
  const int32_t rate = result.IndexOfColumn(SALESREGISTERRECORD_TAX_RATE);
  const int32_t net = result.IndexOfColumn(SALESREGISTERRECORD_NET_VALUE);
  const int32_t tax = result.IndexOfColumn(SALESREGISTERRECORD_TAX_AMOUNT);
  const int32_t gross = result.IndexOfColumn(SALESREGISTERRECORD_GROSS_VALUE);
  std::vector<std::string> values;
  TSelectResultFrame& frame = *SelectResultFrame;
  for (int r = 0; r < frame.GetVisibleRowCount(); ++r) {
    if (FReportSelectedOnly && !frame.IsRowSelected(r)) continue;
    const TSelectRecord& record = *frame.GetVisibleRecord(r);
    for (int32_t column : {rate, net, tax, gross}) values.push_back(FieldValue(record, column));
  }
  std::vector<TRateRow> rows;
  rows.reserve(values.size() / 4);
  // Each row left four texts in a line, so two rows give eight values and the loop starts at 0 and
  // 4.
  for (std::size_t v = 0; v + 3 < values.size(); v += 4)
    rows.push_back({values[v], values[v + 1], values[v + 2], values[v + 3]});
  // The rate table knows two layouts here: HTML keeps its own, and the other numbered forms share
  // tsDocRender.
  const TTableScriptType form = params.OutputForm == tsHTML ? tsHTML : tsDocRender;
  InsertBeforeBody(*params.Output, RateTableLines(SumByRate(rows), form));
}

// ---- the main window's command

void ShowSalesRegister(QWidget* parent) {
  // An open register closes first (in MDI mode it goes; a modal-mode window is hidden already).
  if (SalesRegisterWnd) {
    // In MDI mode the register sits inside a QMdiSubWindow, and that frame is what has to close.
    // With another parent, or none, the cast gives null and the window closes itself.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(SalesRegisterWnd->parentWidget()))
      sub->close();
    else
      SalesRegisterWnd->close();
  }
  TNewSalesRegisterWnd& dialog = NewSalesRegisterWnd();
  {
    TPopupParent popup(&dialog, parent);
    // The old register is closed by now, so cancelling the dialog leaves no register open.
    if (dialog.ShowModal() != mrOk) return;
  }
  // Passes the address of the global pointer so that the new window can be stored in it. This is
  // reached after mrOk, when the shared dialog holds the period that RunQuery reads.
  XDI().ShowForm(&SalesRegisterWnd, 0);
}
