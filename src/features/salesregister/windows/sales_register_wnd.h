// TSalesRegisterWnd: the VAT sales register of one month or quarter (select 44), one row per VAT
// rate of each document, with sums under the rate's amounts; printed, PDF and HTML registers get a
// running number column, a summary row and a table of sums per VAT rate. After each run it warns of
// the documents of the period left out because their amounts are not in złoty (select 103).
#pragma once

#include "core/basics/date_time.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <cstdint>
#include <string>
#include <vector>

class QMenu;
class QPushButton;
class TListSearchFrame;

namespace tvx {
class IPrompter;
} // namespace tvx

class TSalesRegisterWnd : public TObjectListBaseWnd {
  Q_OBJECT

public:
  explicit TSalesRegisterWnd(QWidget* owner = nullptr);

  void OnShellLoaded() override;
  void AppendTableRow(std::vector<std::string>& lines, const TSelectRecord& record, const TColumnSet& chosen,
                      TTableScriptType form) override;
  void AppendTableHeader(std::vector<std::string>& lines, const TColumnSet& chosen, TTableScriptType form) override;
  bool AppendTableSummary(std::vector<std::string>& lines, bool selectedOnly, const TColumnSet& chosen,
                          TTableScriptType form) override;
  void ApplyPrintFormat(TTableScriptParams& params) override;
  void FillTableScriptParams(TTableScriptParams& params, TExportReportBaseWnd* dialog) override;
  void BeforeMakeTableScript(TTableScriptParams& params) override;
  void AfterMakeTableScript(TTableScriptParams& params) override;
  void LoadPrintFormatWnd() override;
  void StorePrintFormatWnd() override;
  // The choice of the new-register dialog into the select, the run, the caption, and the documents
  // left out for their currency looked up.
  void RunQuery() override;
  // The base's refill, the columns sized, then the warning of the left-out documents of the run.
  void RefillList() override;
  // The register run again with the same choice.
  void RefreshList() override;
  // The display texts of the rate column; the values stay for sorting and the sums.
  virtual void AfterRunQuery();

  void ANewExecute();
  void SetPrompter(tvx::IPrompter& prompter) { FPrompter = &prompter; }
  // The numbers of the documents of the last run left out for their currency.
  const std::vector<std::string>& LeftOutDocuments() const { return FLeftOut; }

  QWidget* Panel2 = nullptr;
  QPushButton* BMenu;
  QPushButton* BClose;
  QPushButton* Button1;
  TListSearchFrame* SearchPanel;
  QMenu* PopupMenu;
  QAction* ANew;
  // The running number of the report rows.
  uint32_t FRowNumber = 0;
  // The presses of "Menu..." in this run (the second shows the context-menus hint).
  static int FMenuClicks;

private:
  void BMenuClick();
  void UpdateCaption();
  void FindLeftOutDocuments();

  tvx::IPrompter* FPrompter;
  std::vector<std::string> FParameters;
  TDateTime FPeriodStart = 0;
  TDateTime FPeriodEnd = 0;
  // The range and summary choice of the report being made.
  bool FReportSelectedOnly = false;
  bool FReportSummary = true;
  std::vector<std::string> FLeftOut;
  bool FWarnPending = false;
};

// The register window of the window manager, null until first opened.
extern TSalesRegisterWnd* SalesRegisterWnd;
// The main window's command: closes an open register window, asks for the new register and, on OK,
// opens the window through the window manager.
void ShowSalesRegister(QWidget* parent);
