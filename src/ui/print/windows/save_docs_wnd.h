// TSaveDocsWnd: the choices of saving many documents as PDF files into one folder, kept between
// uses for the quick save actions that do not show it.
#pragma once

#include "ui/kit/base_form.h"

#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TCopyHeadersFrame;

class TSaveDocsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TSaveDocsWnd(QWidget* owner = nullptr);

  // The folder without the blanks around it.
  virtual std::string GetDirectory() const;
  virtual bool GetSignDigitally() const;
  virtual bool GetOverwritePrompt() const;
  virtual bool IsAllVisible() const;
  virtual bool IsSelectedOnly() const;
  virtual int GetCopyHeaders() const;
  virtual int GetCopyCount() const;
  // "Dalej..." is usable exactly while the folder is not empty.
  virtual void UpdateStartButton();

  QGroupBox* GBRange;
  TCopyHeadersFrame* CopyHeadersFrame;
  QRadioButton* RBAll;
  QRadioButton* RBSelected;
  QGroupBox* GBLayout;
  QLabel* LLayout;
  QPushButton* BPrinter;
  QGroupBox* GBDirectory;
  QLabel* LDirectory;
  QLineEdit* EDirectory;
  QToolButton* SBDirectory;
  QCheckBox* CBSignDigitally;
  QCheckBox* CBOverwritePrompt;
  QPushButton* BStart;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void SBDirectoryClick();
  void BStartClick();
};

// The one instance, made on first use and kept until the program ends.
TSaveDocsWnd& SaveDocsWnd();
