// The rules of the CSV window.
#include "features/csv/rules/csv_wnd_presenter.h"

#include "core/base/failure_text.h"
#include "core/base/locale_conv.h"
#include "core/base/message_parts.h"
#include "core/base/prompter.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/basics/ascii_text.h"
#include "core/basics/whole_file.h"
#include "core/network/client.h"
#include "core/objects/object_requests.h"
#include "core/objects/program_services.h"
#include "core/storage/db_storage.h"
#include "features/csv/rules/csv_exchange.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <system_error>

namespace tvx::csvwindows {

namespace {

constexpr const char* kSection = "CSVWND";
constexpr const char* kSectionEx = "CSVWNDEX";

// The document items' object types: regular, RR and margin invoices, receipts, daily reports,
// correcting invoices and notes, payment documents, reminders, interest and accounting notes,
// goods notes and fiscal receipts.
constexpr std::array<TObjectType, 15> kDocumentObjectTypes{
    otRegularInvoice, otReceipt,        otMarginInvoice,       otDailyReport,       otCrtNote,
    otRRInvoice,      otRemittanceForm, otPaymentReceipt,      otCrtInvoice,        otReminder,
    otInterestNote,   otAccountingNote, otGoodsDispatchedNote, otGoodsReceivedNote, otFiscalReceipt};

// The line columns of the documents' CSV lists: one of them asks the select for the lines.
constexpr std::array<unsigned, 41> kLineColumns{213,  214,  464,  465,  455,  456,  565,  566,  463,  468,  1123,
                                                466,  467,  215,  216,  217,  1224, 1225, 1226, 1228, 1231, 1227,
                                                1232, 1229, 1233, 1314, 1315, 1316, 1317, 1318, 1321, 1319, 1322,
                                                1492, 1493, 1494, 1732, 1733, 1784, 1785, 1786};

// The most line numbers a reason of the skipped rows lists; the rest are told as more.
constexpr std::size_t kListedSkippedLines = 20;

// "2 wiersze: 3, 7": how many lines and which, the first of them when they are many.
std::string SkippedLines(const std::vector<uint32_t>& lines) {
  std::string listed;
  for (std::size_t i = 0; i < lines.size() && i < kListedSkippedLines; ++i)
    listed += (i == 0 ? "" : ", ") + std::to_string(lines[i]);
  if (lines.size() > kListedSkippedLines) listed = GTL_LngStr(kSection, "ImportSkippedMore", listed);
  return CountedText(kCountedWordsSection, kCountedRows, lines.size()) + ": " + listed;
}

// What follows the count of an import's message: the rows left out, each reason on a line of its
// own with the lines of its rows; empty when none was.
std::string SkippedRowsText(const Network::TCsvImportResult& result) {
  if (result.Skipped() == 0) return {};
  std::string text =
      "\n" + GTL_LngStr(kSection, "ImportSkipped", CountedText(kCountedWordsSection, kCountedRows, result.Skipped()));
  const std::pair<const char*, const std::vector<uint32_t>*> reasons[] = {{"ImportSkippedRepeated", &result.Repeated},
                                                                          {"ImportSkippedExisting", &result.Existing},
                                                                          {"ImportSkippedMissing", &result.Missing}};
  for (const auto& [key, lines] : reasons)
    if (!lines->empty()) text += "\n" + GTL_LngStr(kSection, key, SkippedLines(*lines));
  return text;
}

// A separator typed into EOther: one printable ASCII character other than the double quote.
bool IsUsableSeparator(const std::string& text) {
  return text.size() == 1 && text[0] > ' ' && text[0] < 0x7F && text[0] != '"';
}

char SeparatorOf(const TCsvWndState& state) {
  switch (state.Separator) {
  case TSeparatorChoice::Comma: return ',';
  case TSeparatorChoice::Semicolon: return ';';
  case TSeparatorChoice::Tabulator: return '\t';
  case TSeparatorChoice::Other: return state.Other.empty() ? ',' : state.Other[0];
  }
  return ',';
}

} // namespace

bool IsDocumentObjectType(TObjectType objectType) {
  return std::find(kDocumentObjectTypes.begin(), kDocumentObjectTypes.end(), objectType) != kDocumentObjectTypes.end();
}

TCsvExchangeItem* TCsvWndPresenter::ChosenItem() const {
  if (!FExchangeUtility || FState.Database < 0 || static_cast<uint32_t>(FState.Database) >= FExchangeUtility->Count())
    return nullptr;
  return FExchangeUtility->Item(static_cast<uint32_t>(FState.Database));
}

void TCsvWndPresenter::FormShow() {
  if (!FExchangeUtility) return;
  if (FState.Databases.empty()) {
    for (uint32_t i = 0; i < FExchangeUtility->Count(); ++i)
      FState.Databases.push_back(Dbstorage::DBStorage().QueryCaption(ToNumber(FExchangeUtility->Item(i)->FQueryId)));
    FState.Database = FState.Databases.empty() ? -1 : 0;
  }
  switch (FExchangeUtility->FSeparator) {
  case ',': FState.Separator = TSeparatorChoice::Comma; break;
  case ';': FState.Separator = TSeparatorChoice::Semicolon; break;
  case '\t': FState.Separator = TSeparatorChoice::Tabulator; break;
  default: FState.Separator = TSeparatorChoice::Other; FState.Other = std::string(1, FExchangeUtility->FSeparator);
  }
  FState.DecimalSeparator = FExchangeUtility->FDecimalSeparator == '.' ? kDecimalPoint : kDecimalComma;
  FState.Charset = FExchangeUtility->FCharset;
  FState.HeadingRow = FExchangeUtility->FHeadingRow;
  FState.Flatten = FExchangeUtility->FFlattenMultiLineText;
  CBDatabaseSelect();
}

void TCsvWndPresenter::CBDatabaseSelect() {
  TCsvExchangeItem* item = ChosenItem();
  if (!item) return;
  if (item->FCanImport && !item->FCanExport) FState.Operation = kImport;
  if (item->FCanExport && !item->FCanImport) FState.Operation = kExport;
  FillColumnsList();
  UpdateControls();
}

void TCsvWndPresenter::FillColumnsList() {
  FState.Columns.clear();
  FState.SelectedColumn = -1;
  if (const TCsvExchangeItem* item = ChosenItem()) {
    for (unsigned id : item->FPossibleColumns)
      FState.Columns.push_back({id, Dbstorage::DBStorage().PropertyCaption(id), item->IsColumnSelected(id)});
    if (!FState.Columns.empty()) FState.SelectedColumn = 0;
  }
  ColumnsListSelectItem();
}

void TCsvWndPresenter::ColumnsListSelectItem() {
  const int count = static_cast<int>(FState.Columns.size());
  const bool selected = FState.SelectedColumn >= 0 && FState.SelectedColumn < count;
  FState.UpEnabled = selected && FState.SelectedColumn > 0;
  FState.DownEnabled = selected && FState.SelectedColumn < count - 1;
}

void TCsvWndPresenter::SBItemUpClick() {
  if (FState.SelectedColumn > 0 && FState.SelectedColumn < static_cast<int>(FState.Columns.size()))
    SwapColumnItems(FState.SelectedColumn, FState.SelectedColumn - 1);
}

void TCsvWndPresenter::SBItemDownClick() {
  if (FState.SelectedColumn >= 0 && FState.SelectedColumn + 1 < static_cast<int>(FState.Columns.size()))
    SwapColumnItems(FState.SelectedColumn, FState.SelectedColumn + 1);
}

void TCsvWndPresenter::SwapColumnItems(int first, int second) {
  TCsvColumnRow& a = FState.Columns.at(static_cast<std::size_t>(first));
  TCsvColumnRow& b = FState.Columns.at(static_cast<std::size_t>(second));
  std::swap(a.Id, b.Id);
  std::swap(a.Ticked, b.Ticked);
  FState.SelectedColumn = second;
  a.Caption = Dbstorage::DBStorage().PropertyCaption(a.Id);
  b.Caption = Dbstorage::DBStorage().PropertyCaption(b.Id);
  ColumnsListSelectItem();
}

void TCsvWndPresenter::UpdateControls() {
  if (const TCsvExchangeItem* item = ChosenItem()) FState.OperationEnabled = item->FCanImport && item->FCanExport;
  const bool exporting = FState.Operation == kExport;
  FState.ShowFileEnabled = exporting;
  FState.FlattenEnabled = exporting;
  FState.ImportModeEnabled = FState.Operation == kImport;
  if (exporting) FState.ImportMode = -1;
  if (FState.Operation == kImport && FState.ImportMode < 0) FState.ImportMode = kOfferedImportMode;
}

void TCsvWndPresenter::SBFileClick() {
  const std::string start(TrimAsciiBlanks(FState.File));
  if (std::optional<std::string> chosen = FHost->ChooseFile(FState.Operation == kExport, start)) FState.File = *chosen;
}

bool TCsvWndPresenter::CheckControls() {
  FState.Focus = TCsvFocus::None;
  const bool ticked =
      std::any_of(FState.Columns.begin(), FState.Columns.end(), [](const TCsvColumnRow& row) { return row.Ticked; });
  if (!ticked) {
    Prompter().Error(kSection, "ErrorNoColumn");
    FState.Focus = TCsvFocus::ColumnsList;
    return false;
  }
  // The separator is one byte of the file: a letter of another alphabet or the quote would
  // become another character, or break every quoted value.
  if (FState.Separator == TSeparatorChoice::Other && !IsUsableSeparator(FState.Other)) {
    Prompter().Error(kSection, "ErrorNoSeparator");
    FState.Focus = TCsvFocus::EOther;
    return false;
  }
  if (TrimAsciiBlanks(FState.File).empty()) {
    Prompter().Error(kSection, "ErrorNoFile");
    FState.Focus = TCsvFocus::EFile;
    return false;
  }
  return true;
}

void TCsvWndPresenter::StoreOptions(TCsvExchangeItem& item) {
  TCsvExchangeUtility& utility = *FExchangeUtility;
  utility.FSeparator = SeparatorOf(FState);
  utility.FDecimalSeparator = FState.DecimalSeparator == kDecimalPoint ? '.' : ',';
  utility.FDateFormat = LowerAscii(FState.DateFormat);
  utility.FCharset = FState.Charset;
  utility.FHeadingRow = FState.HeadingRow;
  utility.FFlattenMultiLineText = FState.Flatten;
  utility.FImportMode = FState.ImportMode >= 0 && FState.ImportMode <= 3
                            ? static_cast<tvx::csv::TCsvImportMode>(FState.ImportMode + 1)
                            : tvx::csv::cimNone;
  item.ClearSelection();
  for (const TCsvColumnRow& row : FState.Columns)
    if (row.Ticked) item.SelectColumn(row.Id);
}

void TCsvWndPresenter::BExecuteClick() {
  TWaitCursor hourglass;
  TCsvExchangeItem* item = ChosenItem();
  if (!item || !CheckControls()) return;
  const std::string file(TrimAsciiBlanks(FState.File));
  StoreOptions(*item);
  if (FState.Operation == kImport) {
    RunImport(*item, file);
    return;
  }
  RunExport(*item, file);
}

bool TCsvWndPresenter::CheckKeyColumns(TCsvExchangeItem& item) {
  const std::vector<int32_t> keys = Network::Client().KeyColumns(item.FObjectType);
  bool correct = false;
  for (int32_t id : keys) {
    if (id <= 0 || item.IsColumnSelected(static_cast<unsigned>(id))) continue;
    if (!Prompter().Ask(kSection, "CorrectColumnsPrompt")) return false;
    correct = true;
    break;
  }
  for (TCsvColumnRow& row : FState.Columns)
    if (std::find(keys.begin(), keys.end(), static_cast<int32_t>(row.Id)) != keys.end()) row.Ticked = true;
  return !correct;
}

void TCsvWndPresenter::RunImport(TCsvExchangeItem& item, const std::string& file) {
  if (!CheckKeyColumns(item) || !ConfirmImport(item)) return;
  // The lines are counted as the file comes in, in the one reading of it: a file of too many lines
  // is refused once its lines pass the bound, for no more than its reading so far costs, however
  // large it is.
  TFileBytes bytes;
  Network::TCsvImportResult result;
  try {
    try {
      tvx::csv::TCsvLineCounter counter;
      bytes = ReadWholeFileBytes(file, kWholeFileLimit, [&](std::string_view piece) { counter.Add(piece); });
    } catch (const EFileError& e) {
      Prompter().Error(kSection, "ErrorCantLoadSource", {tvx::FailureText(e)});
      return;
    }
    result = item.ImportFile(bytes.View());
  } catch (const tvx::csv::ECsvTooManyLines& e) {
    Prompter().Error("DBSERVER", "ERROR_CSV_TO_MANY_IMPORT_LINES", {std::to_string(e.Limit())});
    return;
  } catch (const tvx::csv::ECsvInvalidText& e) {
    Prompter().Error(kSection, "ErrorTextNotInCharset", {std::to_string(e.Line())});
    return;
  }
  // The imported records are on disk before the user is told so; a save that failed was told by
  // the saver itself.
  if (tvx::ProgramServices().SaveDataFile(/*silent=*/false))
    Prompter().Information(
        kSection, "ImportSuccessful",
        {CountedText(kCountedWordsSection, kCountedRecords, result.Stored), SkippedRowsText(result)});
}

void TCsvWndPresenter::RunExport(TCsvExchangeItem& item, const std::string& file) {
  // The name stays when another kind of data is chosen: a prepared file is replaced only when the
  // user says so.
  std::error_code error;
  if (std::filesystem::exists(file, error) && !Prompter().Ask(kSection, "OverwritePrompt", {file}, /*defaultNo=*/true))
    return;
  SetQueryParameters(item);
  std::vector<std::string> lines;
  const tvx::csv::TCsvExportReport report = item.Export(lines);
  // Written whole or not at all: a failure keeps the old file and is raised to the caller.
  WriteWholeFile(file, tvx::csv::JoinCsvFileLines(lines), 0600);
  if (report.Loss)
    Prompter().Warning(kSection, "ExportLostCharacters", {std::to_string(report.Loss->Line), report.Loss->Column});
  if (FState.ShowFile) {
    FHost->OpenInDesktop(file);
    return;
  }
  if (!report.Loss) Prompter().Information(kSection, "ExportSuccessful");
}

void TCsvWndPresenter::SetQueryParameters(TCsvExchangeItem&) {}

// "zastąp całkowicie" removes every record of the kind first: the question says how many, and is
// answered No unless the user says otherwise.
bool TCsvWndPresenter::ConfirmImport(TCsvExchangeItem& item) {
  if (Utility()->FImportMode != tvx::csv::cimReplaceAll) return Prompter().Ask(kSection, "ImportPrompt");
  const int32_t held = std::max(GetDataObjectCount(item.FObjectType), 0);
  return Prompter().Ask(kSection, "ReplaceAllPrompt",
                        {CountedText(kCountedWordsSection, kCountedRecords, static_cast<uint64_t>(held))},
                        /*defaultNo=*/true);
}

void TCsvWndExPresenter::UpdateControls() {
  TCsvWndPresenter::UpdateControls();
  const TCsvExchangeItem* item = ChosenItem();
  FState.DateRangeEnabled = item && FState.Operation == kExport && IsDocumentObjectType(item->FObjectType);
}

void TCsvWndExPresenter::SetQueryParameters(TCsvExchangeItem& item) {
  const bool lines =
      item.FQueryId != TSelectId::siProductsCsv &&
      std::any_of(kLineColumns.begin(), kLineColumns.end(), [&](unsigned id) { return item.IsColumnSelected(id); });
  item.SetQueryParameters({DateToIsoStr(FState.StartDate), DateToIsoStr(FState.EndDate), lines ? "1" : "0"});
}

bool TCsvWndExPresenter::ConfirmImport(TCsvExchangeItem& item) {
  if (item.FObjectType == otProduct && Utility()->FImportMode == tvx::csv::cimReplaceAll &&
      GetDataObjectCount(otStockItem) > 0) {
    Prompter().Error(kSectionEx, "ErrorReplaceStockManagedProducts");
    return false;
  }
  return TCsvWndPresenter::ConfirmImport(item);
}

} // namespace tvx::csvwindows
