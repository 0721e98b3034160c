// The CSV exchange window: TCsvWnd (data, operation, columns and their order, separators, date
// pattern, character set, file) and TCsvWndEx (the main window's one, with the issue-date range
// of documents); their rules are the presenters of csv_wnd_presenter.h.
#pragma once

#include "features/csv/rules/csv_wnd_presenter.h"
#include "ui/kit/base_form.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;
class TCharsetFrame;
class TDateFormatFrame;
class TTDateFrame;
class TCsvExchangeUtility;

class TCsvWnd : public TBaseForm, protected tvx::csvwindows::ICsvWndHost {
  Q_OBJECT

public:
  explicit TCsvWnd(QWidget* owner = nullptr);
  ~TCsvWnd() override;

  // The utility being edited; not owned, set before the window is shown.
  void SetExchangeUtility(TCsvExchangeUtility* utility) { FPresenter->SetUtility(utility); }
  TCsvExchangeUtility* ExchangeUtility() const { return FPresenter->Utility(); }
  void SetPrompter(tvx::IPrompter& prompter) { FPresenter->SetPrompter(prompter); }
  tvx::csvwindows::TCsvWndPresenter& Presenter() { return *FPresenter; }

  QGroupBox* GBOperation;
  QLabel* LOperationType;
  QComboBox* CBOperationType;
  QLabel* LDatabase;
  QComboBox* CBDatabase;
  QLabel* LImportMode;
  QComboBox* CBImportMode;
  QGroupBox* GBData;
  QLabel* LColumns;
  QListWidget* ColumnsList;
  QToolButton* SBItemUp;
  QToolButton* SBItemDown;
  QCheckBox* CBHeadingRow;
  QCheckBox* CBFlattenMultiLineText;
  QLabel* LSeparator;
  QRadioButton* RBComma;
  QRadioButton* RBSemicolon;
  QRadioButton* RBTabulator;
  QRadioButton* RBOther;
  QLineEdit* EOther;
  QLabel* LDecimalSeparator;
  QComboBox* CBDecimalSeparator;
  QLabel* LDateFormat;
  TDateFormatFrame* DateFormatFrame;
  QLabel* LCharset;
  TCharsetFrame* CharsetFrame;
  QGroupBox* GBFile;
  QLineEdit* EFile;
  QToolButton* SBFile;
  QCheckBox* CBShowFile;
  QPushButton* BExecute;
  QPushButton* BClose;

protected:
  TCsvWnd(QWidget* owner, std::unique_ptr<tvx::csvwindows::TCsvWndPresenter> presenter);
  void OnBeforeShellLoad() override {}
  void OnShellLoaded() override {}
  void FormShow() override;

  // The controls into the presenter's state, and the state onto the controls.
  virtual void ReadControls();
  virtual void ShowState();
  // Runs a rule between reading and showing the controls.
  void Run(void (tvx::csvwindows::TCsvWndPresenter::*rule)());

  std::optional<std::string> ChooseFile(bool forExport, const std::string& start) override;
  void OpenInDesktop(const std::string& path) override;

  QVBoxLayout* FOperationLayout = nullptr;

private:
  // The named controls, in their groups; Build lays them out and wires them.
  void MakeControls();
  void Build();
  void BExecuteClick();
  std::unique_ptr<tvx::csvwindows::TCsvWndPresenter> FPresenter;
  bool FShowing = false;
};

class TCsvWndEx : public TCsvWnd {
  Q_OBJECT

public:
  explicit TCsvWndEx(QWidget* owner = nullptr);

  QLabel* LIssueDateRange;
  TTDateFrame* StartDateFrame;
  TTDateFrame* EndDateFrame;

protected:
  void ReadControls() override;
  void ShowState() override;
};

// The main window's data-exchange command: the shared TCsvWndEx with the configured utility,
// modal over the parent.
void ShowCsvExchange(QWidget* parent);
