// TNewSalesRegisterWnd: the dialog in which the user chooses the VAT sales register's month or
// quarter, its kinds of documents and transactions, and whether documents linked to a fiscal
// receipt are left out. Made once; the choice lasts while the program runs.
#pragma once

#include "features/salesregister/rules/sales_register_rules.h"
#include "ui/kit/base_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TNewSalesRegisterWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TNewSalesRegisterWnd(QWidget* owner = nullptr);

  virtual TDateTime GetPeriodStart() const;
  virtual TDateTime GetPeriodEnd() const;
  virtual bool GetIncludeVat() const;
  virtual bool GetIncludeVatMp() const;
  virtual bool GetIncludeInternal() const;
  virtual bool GetIncludeCorrections() const;
  virtual bool GetIncludeDaily() const;
  virtual bool GetIncludeLocal() const;
  virtual bool GetIncludeExport() const;
  virtual bool GetIncludeEU() const;
  // Enables the create button and the boxes of the chosen period kind.
  virtual void UpdateControls();
  virtual bool GetSkipFiscalReceiptAssociated() const;

  // The boxes as the rules read them.
  tvx::salesregister::TRegisterPeriod Period() const;
  tvx::salesregister::TRegisterSwitches Switches() const;
  // The select's eleven parameters of the choice.
  std::vector<std::string> Parameters() const;

  QGroupBox* GBPeriod;
  QRadioButton* RBMonth;
  QLabel* LMonth;
  QComboBox* CBMonth;
  QLabel* LYearM;
  QSpinBox* EYearM; // with its up-down arrows, 2000 to 2100
  QRadioButton* RBQuarter;
  QLabel* LQuarter;
  QComboBox* CBQuarter;
  QLabel* LYearQ;
  QSpinBox* EYearQ;
  QGroupBox* GBDocuments;
  QCheckBox* CBVat;
  QCheckBox* CBVatMp;
  QCheckBox* CBInternal;
  QCheckBox* CBCrt;
  QCheckBox* CBDaily;
  QGroupBox* GBTransactions;
  QCheckBox* CBLocal;
  QCheckBox* CBEU;
  QCheckBox* CBExport;
  QCheckBox* CBSkipFiscalReceiptAssociated;
  QLabel* LRemarks;
  QPushButton* BCreate;
  QPushButton* BCancel;
};
