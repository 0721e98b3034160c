// The rules of the CSV window without Qt: what the controls show and enable, the checks and
// the run of "Wykonaj" (options stored in the utility, key columns, the import's confirmation,
// the file read and written), for TCsvWnd (TCsvWndPresenter) and TCsvWndEx
// (TCsvWndExPresenter). The window copies its controls into the state before each event and
// shows the state after it.
#pragma once

#include "core/basics/date_time.h"
#include "core/objects/object_types.h"
#include "features/csv/rules/csv_exchange.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TCsvExchangeItem;
class TCsvExchangeUtility;

namespace tvx {
class IPrompter;
} // namespace tvx

namespace tvx::csvwindows {

// One row of the column list.
struct TCsvColumnRow {
  unsigned Id = 0;
  std::string Caption;
  bool Ticked = false;
};

enum class TSeparatorChoice { Comma, Semicolon, Tabulator, Other };
// The control that a failed check puts the focus on.
enum class TCsvFocus { None, ColumnsList, EOther, EFile };

// Operation indexes of CBOperationType and decimal separator indexes of CBDecimalSeparator.
inline constexpr int kExport = 0;
inline constexpr int kImport = 1;
// The import method offered whenever an import is chosen: "dodaj nowe" (the drop-down's items are
// the server's modes from cimReplaceAll on), which removes nothing the store holds.
inline constexpr int kOfferedImportMode = tvx::csv::cimAddNew - tvx::csv::cimReplaceAll;
inline constexpr int kDecimalComma = 0;
inline constexpr int kDecimalPoint = 1;

// What the controls show; -1 is "no choice" for the drop-downs and the list.
struct TCsvWndState {
  std::vector<std::string> Databases; // CBDatabase's entries, one per item
  int Database = -1;
  int Operation = kExport;
  bool OperationEnabled = true;
  int ImportMode = kOfferedImportMode;
  bool ImportModeEnabled = false;
  std::vector<TCsvColumnRow> Columns;
  int SelectedColumn = -1;
  bool UpEnabled = false;
  bool DownEnabled = false;
  bool HeadingRow = true;
  bool Flatten = true;
  bool FlattenEnabled = true;
  TSeparatorChoice Separator = TSeparatorChoice::Comma;
  std::string Other = ",";
  int DecimalSeparator = kDecimalComma;
  std::string DateFormat = "dd-mm-yyyy"; // the date-format frame's pattern, in lower case
  uint32_t Charset = 12;                 // the character-set frame's code
  std::string File;
  bool ShowFile = true;
  bool ShowFileEnabled = true;
  // TCsvWndEx only
  TDateTime StartDate = 0;
  TDateTime EndDate = 0;
  bool DateRangeEnabled = false;
  // Where a failed check put the focus.
  TCsvFocus Focus = TCsvFocus::None;
};

// What the window does for the rules: the file dialogs and the desktop. The open list windows follow
// what an import stored once the exchange is over.
class ICsvWndHost {
public:
  virtual ~ICsvWndHost() = default;
  // The name chosen in the save dialog (export) or the open dialog (import); none on cancel.
  virtual std::optional<std::string> ChooseFile(bool forExport, const std::string& start) = 0;
  // Opens the file in the program the desktop assigns to it.
  virtual void OpenInDesktop(const std::string& path) = 0;
};

class TCsvWndPresenter {
public:
  // The host may be set later, before the first event.
  TCsvWndPresenter(tvx::IPrompter& prompter, ICsvWndHost* host) : FPrompter(&prompter), FHost(host) {}
  virtual ~TCsvWndPresenter() = default;
  TCsvWndPresenter(const TCsvWndPresenter&) = delete;
  TCsvWndPresenter& operator=(const TCsvWndPresenter&) = delete;

  void SetPrompter(tvx::IPrompter& prompter) { FPrompter = &prompter; }
  void SetHost(ICsvWndHost& host) { FHost = &host; }
  void SetUtility(TCsvExchangeUtility* utility) { FExchangeUtility = utility; }
  TCsvExchangeUtility* Utility() const { return FExchangeUtility; }
  TCsvWndState& State() { return FState; }
  // The item of the chosen entry; null without one.
  TCsvExchangeItem* ChosenItem() const;

  // The window's events.
  void FormShow();
  void CBDatabaseSelect();
  void CBOperationTypeSelect() { UpdateControls(); }
  void ColumnsListSelectItem();
  void SBItemUpClick();
  void SBItemDownClick();
  void SBFileClick();
  // "Wykonaj". A failure answer of the server and a file that cannot be written are raised to the
  // caller (the application shows them); the list windows are then not refreshed.
  void BExecuteClick();

  virtual void FillColumnsList();
  virtual void SwapColumnItems(int first, int second);
  virtual void UpdateControls();
  virtual void SetQueryParameters(TCsvExchangeItem& item);
  virtual bool ConfirmImport(TCsvExchangeItem& item);

protected:
  tvx::IPrompter& Prompter() { return *FPrompter; }
  TCsvWndState FState;

private:
  // The checks before anything is stored; false after the error was shown.
  bool CheckControls();
  void StoreOptions(TCsvExchangeItem& item);
  // Ticks the key columns; false when the run stops here (the user chose to correct them, or
  // declined).
  bool CheckKeyColumns(TCsvExchangeItem& item);
  void RunImport(TCsvExchangeItem& item, const std::string& file);
  void RunExport(TCsvExchangeItem& item, const std::string& file);

  tvx::IPrompter* FPrompter;
  ICsvWndHost* FHost;
  TCsvExchangeUtility* FExchangeUtility = nullptr;
};

class TCsvWndExPresenter : public TCsvWndPresenter {
public:
  using TCsvWndPresenter::TCsvWndPresenter;

  void UpdateControls() override;
  // The issue-date range and whether the select is to give the documents' lines.
  void SetQueryParameters(TCsvExchangeItem& item) override;
  // Refuses replacing every product while the stock uses some.
  bool ConfirmImport(TCsvExchangeItem& item) override;
};

// Whether the object type is that of a document item (the issue-date range applies to it).
bool IsDocumentObjectType(TObjectType objectType);

} // namespace tvx::csvwindows
