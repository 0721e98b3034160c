// The company windows: the single-company window, the switch to several companies, the new
// company's name, the companies window with its buttons, the switch back to one company, the new
// company and edit company windows, the loading window, and the companies frame they share.
#pragma once

#include "app/companies/multi_company_gui.h"
#include "ui/kit/base_form.h"

#include <QWidget>

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// A drop-down list of the companies, their descriptions as texts.
class TCompaniesFrame : public QWidget {
  Q_OBJECT

public:
  explicit TCompaniesFrame(QWidget* parent = nullptr);
  // The company of the selected entry; null when none is selected.
  TMultiStorageItem* GetSelectedCompany() const;
  // One entry per company in list order; the selected company's entry selected.
  void FillCompanies();
  // Each entry's text from its company's description, the selection kept.
  void RefreshCompanyTexts();
  void SetFrameEnabled(bool enabled);

  QComboBox* CBCompanies;
  std::function<void()> OnSelect;

protected:
  void focusInEvent(QFocusEvent* event) override;
};

class TSingleCompanyWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TSingleCompanyWnd(QWidget* owner = nullptr);
  int Choice() const { return FChoice; }

  QLabel* LHeader;
  QLabel* LInformation;
  QPushButton* BSwitch;
  QPushButton* BCancel;

protected:
  void FormShow() override { FChoice = 0; }

private:
  int FChoice = 0;
};

class TSingleToMultipleCompaniesWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TSingleToMultipleCompaniesWnd(QWidget* owner = nullptr);
  void SetSwitchOnlyAllowed(bool allowed) { FSwitchOnlyAllowed = allowed; }
  tvx::companies::TSingleToMultipleChoice Choice() const;

  QLabel* LInformation;
  QRadioButton* RBCreateWithImport;
  QRadioButton* RBCreateEmpty;
  QRadioButton* RBSwitchOnly;
  QLabel* LStorageInfo;
  QPushButton* BNext;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  bool FSwitchOnlyAllowed = false;
};

// The name of a new company: OK enabled while the trimmed name is not empty.
class TNewCompanyParamsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TNewCompanyParamsWnd(QWidget* owner = nullptr);
  virtual void UpdateControls();
  virtual std::string GetCompanyName() const;
  virtual void SetCompanyName(const std::string& name);

  QLabel* LName;
  QLineEdit* EName;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;
};

class TEditCompanyWnd : public TNewCompanyParamsWnd {
  Q_OBJECT

public:
  explicit TEditCompanyWnd(QWidget* owner = nullptr);
};

class TMultipleCompaniesWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TMultipleCompaniesWnd(QWidget* owner = nullptr);
  virtual void UpdateControls();
  virtual TMultiStorageItem* GetSelectedCompany() const;
  // The operations of the buttons; set before the window is shown.
  void SetPresenter(tvx::companies::TMultipleCompaniesPresenter* presenter) { FPresenter = presenter; }
  tvx::companies::TCompaniesChoice Choice() const;

  QLabel* LHeader;
  QLabel* LInformation;
  TCompaniesFrame* CompaniesFrame;
  QPushButton* BOpen;
  QPushButton* BEdit;
  QPushButton* BDelete;
  QPushButton* BNew;
  QPushButton* BSwitch;
  QPushButton* BClose;

protected:
  void FormShow() override;
  void FormClose(TCloseAction& action) override;

private:
  // Runs a button's operation, then refills the frame and updates the buttons.
  void Run(const std::function<void(TMultiStorageItem*)>& operation);

  tvx::companies::TMultipleCompaniesPresenter* FPresenter = nullptr;
};

class TMultipleToSingleCompanyWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TMultipleToSingleCompanyWnd(QWidget* owner = nullptr);
  virtual void UpdateControls();
  virtual TMultiStorageItem* GetSelectedCompany() const;
  tvx::companies::TMultipleToSingleChoice Choice() const { return FChoice; }

  QLabel* LInformation;
  QRadioButton* RBImport;
  QRadioButton* RBSwitchOnly;
  TCompaniesFrame* CompaniesFrame;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  tvx::companies::TMultipleToSingleChoice FChoice = tvx::companies::TMultipleToSingleChoice::None;
};

class TNewCompanyWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TNewCompanyWnd(QWidget* owner = nullptr);
  virtual void UpdateControls();
  virtual std::string GetImportFolder() const;
  virtual std::string GetCompanyName() const;
  virtual void SetImportFolder(const std::string& folder);
  virtual void SetCompanyName(const std::string& name);
  // The radio buttons from a choice (Empty for None).
  void SetChoice(tvx::companies::TNewCompanyChoice choice);
  tvx::companies::TNewCompanyChoice Choice() const { return FChoice; }

  QLabel* LInformation;
  QLabel* LName;
  QLineEdit* EName;
  QRadioButton* RBCreateEmpty;
  QRadioButton* RBImportFromSingle;
  QRadioButton* RBImportFromDirectory;
  QLineEdit* EImportDirectory;
  QToolButton* SBImportDirectory;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void SBImportDirectoryClick();
  void BOKClick();

  tvx::companies::TNewCompanyChoice FChoice = tvx::companies::TNewCompanyChoice::None;
};

// Shown by the main window while another company loads.
class TLoadingCompanyWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TLoadingCompanyWnd(QWidget* owner = nullptr);

  QLabel* LMessage;
};

namespace tvx::companies {

// Registers the company windows in the window catalog.
void RegisterCompanyWindows();

} // namespace tvx::companies
