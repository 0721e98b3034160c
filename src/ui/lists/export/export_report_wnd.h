// The option dialogs of list printing and exports: TExportReportBaseWnd (the tick boxes of the
// offered columns, the range, the title and the target file), the CSV, HTML, spreadsheet, PDF
// and print dialogs on it, and the dialogs of document lists with their amount summary box.
#pragma once

#include "core/objects/cols_range.h"
#include "ui/kit/base_form.h"

#include <QFont>

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TCharsetFrame;
class TDateFormatFrame;
class TPdfExportParamsWnd;
class TPrintReportFormatWnd;
class TSelectResult;

// How a dialog was closed by its output buttons (FAction of the print dialog).
enum TReportAction : uint8_t { raNone = 0, raPrint = 1, raPreview = 2 };

// The row height of the column tick boxes at a screen resolution: dpi x 33 / 120.
int ColumnCheckRowHeight(int dotsPerInch);

class TExportReportBaseWnd : public TBaseForm {
  Q_OBJECT

public:
  ~TExportReportBaseWnd() override;

  // Enables the output buttons from the current choices; also run by every tick box.
  virtual void ValidateInput() = 0;
  virtual void ClearColumnChecks();
  // One ticked box per offered column, unless the offered columns are those of the last build.
  virtual void BuildColumnChecks(QGroupBox* group);
  virtual bool IsSelectedRowsOnly() const;
  virtual void SetSelectedRowsOnly(bool selectedOnly);
  virtual std::string GetTitle() const;
  virtual void SetTitle(const std::string& title);
  virtual TColumnSet GetCheckedColumns() const;
  virtual void SetCheckedColumns(const TColumnSet& columns);
  virtual std::string GetFileName() const;
  virtual void SetFileName(const std::string& fileName);
  virtual int GetCheckedColumnCount() const;
  // The column id of the i-th ticked box; 0 when there is none.
  virtual uint32_t GetCheckedColumn(int index) const;
  virtual bool GetAddSummary() const { return false; }
  virtual void SetAddSummary(bool /*add*/) {}
  // Whether the offered columns differ from those of the last build; they become the last ones.
  virtual bool ColumnSetChanged();
  virtual bool GetShowAfterSave() const;
  virtual bool IsColumnChecked(uint32_t columnId) const;

  const TSelectResult* FResult = nullptr; // not owned; set before every showing, forgotten on hiding
  uint8_t FAction = raNone;
  TColumnSet FExcludedColumns;
  std::vector<QCheckBox*> FColumnChecks;
  QFont FCheckFont;
  TColumnSet FOfferedColumns;
  QScrollArea* FChecksBox = nullptr;

  QGroupBox* GBTitle = nullptr;
  QLineEdit* ETitle = nullptr;
  QGroupBox* GBRange = nullptr;
  QRadioButton* RBAll = nullptr;
  QRadioButton* RBSelected = nullptr;
  QGroupBox* GBColumns = nullptr;
  QWidget* ButtonsPanel = nullptr;
  QGroupBox* GBFile = nullptr;
  QToolButton* SBFile = nullptr;
  QLineEdit* EFile = nullptr;
  QCheckBox* CBShowSaved = nullptr;
  QPushButton* BSave = nullptr;
  QPushButton* BClose = nullptr;

protected:
  TExportReportBaseWnd(QWidget* owner, const char* name);
  void showEvent(QShowEvent* event) override;
  // The result belongs to the list that showed the dialog; the tick boxes stay.
  void hideEvent(QHideEvent* event) override;
  void FormShow() override;
  // The range group with its two buttons ("Wszystkie widoczne" chosen).
  void MakeRange(QWidget* parent);
  void MakeTitle();
  // The target file group: the file button asks with the filter of the key (in the section
  // EXPORTREPORTBASEWND of the GUI language), proposing the extension.
  void MakeFile(QWidget* parent, const char* defaultExtension, const char* filterKey);
  // The range group's own layout (the summary box of document lists goes into it).
  QVBoxLayout* RangeLayout() const { return FRangeLayout; }
  bool AnyColumnChecked() const;

private:
  void SBFileClick();
  QVBoxLayout* FRangeLayout = nullptr;
  std::string FDefaultExtension;
  std::string FFilterKey;
};

class TCsvReportBaseWnd : public TExportReportBaseWnd {
  Q_OBJECT

public:
  virtual char GetSeparator() const = 0;
  virtual char GetDecimalSeparator() const = 0;
  virtual std::string GetDateFormat() const = 0;
  virtual uint8_t GetCharset() const = 0;
  virtual bool GetHeaderRow() const = 0;

protected:
  using TExportReportBaseWnd::TExportReportBaseWnd;
};

class TCsvReportWnd : public TCsvReportBaseWnd {
  Q_OBJECT

public:
  explicit TCsvReportWnd(QWidget* owner = nullptr);

  // The pages' tabs in the active language.
  void OnShellLoaded() override;
  void ValidateInput() override;
  std::string GetTitle() const override { return {}; }
  void SetTitle(const std::string& /*title*/) override {}
  char GetSeparator() const override;
  char GetDecimalSeparator() const override;
  std::string GetDateFormat() const override;
  uint8_t GetCharset() const override;
  bool GetHeaderRow() const override;

  QTabWidget* PageControl;
  QWidget* TSReport;
  QWidget* TSCSV;
  QGroupBox* GBFormat;
  QLabel* LSeparator;
  QRadioButton* RBTabulator;
  QRadioButton* RBSemicolon;
  QRadioButton* RBComma;
  QRadioButton* RBOther;
  QLineEdit* EOther;
  QLabel* LDecimalSeparator;
  QComboBox* CBDecimalSeparator;
  QLabel* LDateFormat;
  TDateFormatFrame* DateFormatFrame;
  QLabel* LCharset;
  TCharsetFrame* CharsetFrame;
  QCheckBox* CBIncludeHeadingRow;

protected:
  void FormShow() override;
};

// HTML, spreadsheet and PDF: title, range, columns and the target file above the buttons.
class TFileReportWnd : public TExportReportBaseWnd {
  Q_OBJECT

public:
  void ValidateInput() override;

protected:
  TFileReportWnd(QWidget* owner, const char* name, const char* defaultExtension, const char* filterKey);
  QVBoxLayout* FileLayout() const { return FFileLayout; }
  // The row of the buttons under the file group.
  QWidget* ButtonsRow() const { return FButtonsRow; }
  void AddButtons(std::initializer_list<QWidget*> left, std::initializer_list<QWidget*> right);

private:
  QVBoxLayout* FFileLayout = nullptr;
  QWidget* FButtonsRow = nullptr;
};

class THtmlReportWnd : public TFileReportWnd {
  Q_OBJECT

public:
  explicit THtmlReportWnd(QWidget* owner = nullptr);

protected:
  THtmlReportWnd(QWidget* owner, const char* name);
};

class TXlsReportWnd : public TFileReportWnd {
  Q_OBJECT

public:
  explicit TXlsReportWnd(QWidget* owner = nullptr);
  QLabel* LRemarks;
};

class TPdfReportWnd : public TFileReportWnd {
  Q_OBJECT

public:
  explicit TPdfReportWnd(QWidget* owner = nullptr);

  virtual void LoadPrintFormatWnd();
  virtual void StorePrintFormatWnd();
  virtual void LoadPdfParamsWnd();
  virtual void StorePdfParamsWnd();

  QPushButton* BParams;
  QPushButton* BPreview;
  QPushButton* BFormat;
  TPrintReportFormatWnd* FFormatWnd; // the shared dialogs, not owned
  TPdfExportParamsWnd* FParamsWnd;
  bool FPreview = false; // closed with its Preview button

protected:
  TPdfReportWnd(QWidget* owner, const char* name);
};

class TPrintReportWnd : public TExportReportBaseWnd {
  Q_OBJECT

public:
  explicit TPrintReportWnd(QWidget* owner = nullptr);

  void ValidateInput() override;
  std::string GetFileName() const override { return {}; }
  void SetFileName(const std::string& /*fileName*/) override {}
  bool GetShowAfterSave() const override { return false; }
  virtual void LoadPrintFormatWnd();
  virtual void StorePrintFormatWnd();

  QPushButton* BPrinter;
  QPushButton* BPrint;
  QPushButton* BPreview;
  QPushButton* BFormat;
  TPrintReportFormatWnd* FFormatWnd; // the shared dialog, not owned

protected:
  TPrintReportWnd(QWidget* owner, const char* name);
};

// The dialogs of the document lists: an amount summary box inside the range group.
class TDocumentsHtmlReportWnd : public THtmlReportWnd {
  Q_OBJECT

public:
  explicit TDocumentsHtmlReportWnd(QWidget* owner = nullptr);
  bool GetAddSummary() const override;
  void SetAddSummary(bool add) override;
  QCheckBox* CBSummary;
};

class TDocumentsPdfReportWnd : public TPdfReportWnd {
  Q_OBJECT

public:
  explicit TDocumentsPdfReportWnd(QWidget* owner = nullptr);
  bool GetAddSummary() const override;
  void SetAddSummary(bool add) override;
  QCheckBox* CBSummary;
};

class TPrintDocumentsReportWnd : public TPrintReportWnd {
  Q_OBJECT

public:
  explicit TPrintDocumentsReportWnd(QWidget* owner = nullptr);
  bool GetAddSummary() const override;
  void SetAddSummary(bool add) override;
  QCheckBox* CBSummary;
};

// The program's instances, made on first use and kept to the end.
TCsvReportWnd& CsvReportWnd();
THtmlReportWnd& HtmlReportWnd();
TXlsReportWnd& XlsReportWnd();
TPdfReportWnd& PdfReportWnd();
TPrintReportWnd& PrintReportWnd();
TDocumentsHtmlReportWnd& DocumentsHtmlReportWnd();
TDocumentsPdfReportWnd& DocumentsPdfReportWnd();
TPrintDocumentsReportWnd& PrintDocumentsReportWnd();
