// TObjectListBaseWnd: the base of every list and pick window: the select query shown in a result
// frame, the standard actions with their enabling, opening, adding and deleting objects through an
// edit window, pick mode, and the adaptation to the window manager's view modes.
// TObjectListBaseWndEx: the same with a ready-made set of actions.
//
// A derived window lays out SelectResultFrame (and its panels) in its constructor, sets EditWnd,
// ObjectType, the query's select and the frame's id column, fills the action members it has and
// calls SetupActions (TObjectListBaseWndEx does that itself).
#pragma once

#include "core/objects/cols_range.h"
#include "core/objects/object_types.h"
#include "core/reports/table_script.h"
#include "ui/kit/base_form.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The section of the list windows' texts in the language files.
inline constexpr const char* kObjectListSection = "BASEOBJECTLISTWND";

class IPrintPreview;
class QAction;
class QMenu;
class TCsvReportBaseWnd;
class TExportReportBaseWnd;
class TPdfReportWnd;
class TPrintReportFormatWnd;
class TPrintReportWnd;
class TProgressWnd;
class TListSearchFrame;
class TObjectBaseWnd;
class TObjListSidePanelFrame;
class TSelectQuery;
class TSelectRecord;
class TSelectResultFrame;
class TBasicDataObject;

// The minimum size of a list window whose layout sets none: 700 x 450 at 120 dpi, scaled.
QSize ListMinimumSize(double dotsPerInch);

// An action of a list window on owner, named, showing the design text of its name in its window's
// section (tvx::kit::ApplyDesignText: its caption until the language's is applied).
QAction* MakeListAction(QObject* owner, const char* name);

class TObjectListBaseWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TObjectListBaseWnd(QWidget* owner = nullptr);
  ~TObjectListBaseWnd() override;

  virtual void ExecuteDefaultAction();
  virtual void OpenSelectedObject();
  virtual void DeleteSelectedObjects();
  virtual void RefreshList();
  virtual void ExportCsv();
  virtual void AddObject();
  virtual void AddExternalObject();
  virtual TBasicDataObject* GetExternalObject() { return nullptr; }
  // The list's printing and exports, as table scripts (CSV through the result frame's writer).
  virtual void AppendTableRow(std::vector<std::string>& lines, const TSelectRecord& record, const TColumnSet& chosen,
                              TTableScriptType form);
  virtual void AppendTableHeader(std::vector<std::string>& lines, const TColumnSet& chosen, TTableScriptType form);
  virtual void AppendTableRows(std::vector<std::string>& lines, bool selectedOnly, const TColumnSet& chosen,
                               TTableScriptType form);
  // Appends summary rows under the table; true when it did (none in the base).
  virtual bool AppendTableSummary(std::vector<std::string>& /*lines*/, bool /*selectedOnly*/,
                                  const TColumnSet& /*chosen*/, TTableScriptType /*form*/) {
    return false;
  }
  virtual void ApplyPrintFormat(TTableScriptParams& params);
  virtual void FillTableScriptParams(TTableScriptParams& params, TExportReportBaseWnd* dialog);
  virtual void BeforeMakeTableScript(TTableScriptParams& /*params*/) {}
  virtual void AfterMakeTableScript(TTableScriptParams& /*params*/) {}
  virtual void PrintList();
  virtual void LoadPrintFormatWnd();
  virtual void StorePrintFormatWnd();
  virtual void EditPrintFormat();
  virtual void PrinterSetup();
  virtual void PreviewList();
  virtual void ExportHtml();
  virtual void PickSelected();
  virtual void ExportXls();
  virtual void ExportPdf();
  // False, after the error box, when PDF files cannot be made here.
  virtual bool CheckPdfSupport();
  virtual void SelectionChanged() { UpdateActions(); }
  virtual void UpdateActions();
  virtual void UpdateAfterEdit();
  virtual bool ConfirmDelete();
  virtual void SetupActions();
  virtual void SetWindowCaption(const QString& text);
  virtual QString GetWindowCaption() const { return windowTitle(); }
  // The window caption as the title, the query's result and the hidden columns into the dialog.
  virtual void PrepareExportWnd(TExportReportBaseWnd& dialog);
  virtual void BeforeExportXls(TExportReportBaseWnd& /*dialog*/) {}
  virtual void BeforeExportCsv(TExportReportBaseWnd& /*dialog*/) {}
  virtual void BeforeExportHtml(TExportReportBaseWnd& /*dialog*/) {}
  virtual void BeforeExportPdf(TExportReportBaseWnd& /*dialog*/) {}
  virtual void MakeDocumentScript(TBasicDataObject& /*object*/, std::vector<std::string>& /*lines*/) {}
  // The markup a batch print sends for a row's document with the printer dialog's copies (at
  // least 1), and how many times its pages go out one after the other in its one job (0: as many
  // as the dialog's copies). By default MakeDocumentScript's, repeated whole.
  virtual unsigned MakeBatchPrintScript(TBasicDataObject& object, std::vector<std::string>& lines,
                                        unsigned printerCopies);
  // The name of a row's document's print job in the print queue (its kind and number); empty: the
  // document's title.
  virtual std::string BatchPrintJobTitle(TBasicDataObject& /*object*/) { return {}; }
  virtual void MakePrintScript(std::vector<std::string>& lines);
  // Prints the documents of the visible (or only the selected) rows one after another, or saves
  // each as a PDF file, signed when asked, behind the progress window. A job no printer took is
  // told once a run, naming the printer, with the printer dialog offered.
  virtual void OutputSelectedDocuments(bool selectedOnly, bool asPdf, bool sign);
  // After a run of outputs, in which the list was disabled under its progress window: the list
  // enabled, its window the active one and its rows focused, so that the rows marked are shown
  // marked and the keys reach them again.
  void ResumeAfterOutputRun();
  virtual bool PrepareDocumentOutput(TBasicDataObject& /*object*/, std::string& /*status*/) { return true; }
  virtual void GetDocumentFileName(TBasicDataObject& /*object*/, std::string& /*folder*/, std::string& /*fileName*/) {}
  virtual TBasicDataObject* GetRowObject(TSelectRecord& /*record*/) { return nullptr; }
  virtual void InitWindow() {}
  virtual void RunQuery();
  virtual void ApplyXDIMode();
  virtual void RefillList();
  virtual void PopupAtControl(QWidget* control, QMenu* menu);
  // Pick windows are tool windows.
  virtual bool IsPickMode() const;

  // Forwarders to the result frame.
  void DeactivateFilters();
  void ClearFilters();
  void SetFilter(uint32_t columnId, const std::string& value, bool active);
  void LockFilter(uint32_t columnId, bool locked);

  void OnShellLoaded() override;
  void MakeActive() override;
  // Puts a query of a class of the window's own in place of Query.
  void ReplaceQuery(std::unique_ptr<TSelectQuery> query);

  TSelectResultFrame* SelectResultFrame;
  QObject* ActionList;
  QAction* AOpen = nullptr;
  QAction* AAdd = nullptr;
  QAction* AAddExternal = nullptr;
  QAction* ADelete = nullptr;
  QAction* ARefresh = nullptr;
  QAction* ACsv = nullptr;
  QAction* APick = nullptr;
  QAction* APrint = nullptr;
  QAction* APrintFormat = nullptr;
  QAction* APrinter = nullptr;
  QAction* APreview = nullptr;
  QAction* AHtml = nullptr;
  QAction* AShowFilters = nullptr;
  QAction* AShowSearch = nullptr;
  QAction* ASelectAll = nullptr;
  QAction* AXls = nullptr;
  QAction* APdf = nullptr;

  bool XDIManaged = false;
  std::unique_ptr<TSelectQuery> Query;
  TObjectBaseWnd* EditWnd = nullptr; // not owned
  TObjectType ObjectType = otNone;
  bool OpenWithoutLock = false;
  TListSearchFrame* SearchFrame = nullptr;
  QWidget* FilterPanel = nullptr;
  bool PdfAsGraphics = false;
  TObjListSidePanelFrame* SidePanel = nullptr;
  bool FirstShow = true;
  bool AskBeforeDelete = true;
  bool ReloadAfterAdd = true;
  bool ReloadAfterOpen = true;
  bool ReloadAfterDelete = true;
  std::vector<std::string> OutputFiles;
  bool PrecisePreview = false;
  // The shared option dialogs of printing and exports and the progress windows of the batch
  // output (not owned); document lists put their own print, HTML and PDF dialogs in place. The
  // signature and password windows of the batch are the kit's document mail windows.
  TPrintReportWnd* PrintDialog;
  TPrintReportFormatWnd* PrintFormatDialog;
  TExportReportBaseWnd* HtmlDialog;
  TCsvReportBaseWnd* CsvDialog;
  TExportReportBaseWnd* XlsDialog;
  TPdfReportWnd* PdfDialog;
  TProgressWnd* PrintProgressWnd;
  TProgressWnd* PdfProgressWnd;
  IPrintPreview* PreviewWnd = nullptr; // null: the shared print preview

  std::function<void(TObjectListBaseWnd& sender)> OnAfterDelete;
  std::function<void(TObjectListBaseWnd& sender, int32_t id, TSelectRecord& record)> OnFillNewRow;
  std::function<void(TObjectListBaseWnd& sender, int32_t id, TSelectRecord& record)> OnUpdateOpenedRow;
  std::function<void(TObjectListBaseWnd& sender, bool& reload)> OnReloadAfterAdd;
  std::function<void(TObjectListBaseWnd& sender, bool& reload)> OnReloadAfterOpen;
  std::function<void(TObjectListBaseWnd& sender, bool& reload)> OnReloadAfterDelete;
  std::function<void(TObjectListBaseWnd& sender)> OnClose;

  // The action handlers.
  void AOpenExecute(QObject* sender);
  void AAddExecute(QObject* sender);
  void AAddExternalExecute(QObject* sender);
  void ADeleteExecute(QObject* sender);
  void ARefreshExecute(QObject* sender);
  void ACsvExecute(QObject* sender);
  void APickExecute(QObject* sender);
  void APrintExecute(QObject* sender);
  void APrintFormatExecute(QObject* sender);
  void APrinterExecute(QObject* sender);
  void APreviewExecute(QObject* sender);
  void AHtmlExecute(QObject* sender);
  void AShowSearchExecute(QObject* sender);
  void AShowFiltersExecute(QObject* sender);
  void ASelectAllExecute(QObject* sender);
  void AXlsExecute(QObject* sender);
  void APdfExecute(QObject* sender);

protected:
  void FormShow() override;
  void FormClose(TCloseAction& action) override;
  // A list closes on Escape as by its title bar (a picker's cancel button answers it first).
  bool EscapeCloses() const override { return true; }
  void changeEvent(QEvent* event) override;
  // The edit window shown modally above this window for one object; its modal result.
  int ShowEditWnd(int8_t mode);
  // Whether the window is a child of the MDI area.
  bool IsMdiChild() const;

private:
  void FitColumnsOnce();
  // Re-runs the query unless the flag and its event say to patch the rows instead; true when rerun.
  bool ReloadIf(bool flag, const std::function<void(TObjectListBaseWnd&, bool&)>& event);
};

// The base with its own actions: the standard 17, AClose and ACancel.
class TObjectListBaseWndEx : public TObjectListBaseWnd {
  Q_OBJECT

public:
  explicit TObjectListBaseWndEx(QWidget* owner = nullptr);

  QAction* AClose;
  QAction* ACancel;
  void ACloseExecute(QObject* sender);
  void ACancelExecute(QObject* sender);
};
