// TCustomerWnd: the editor of one saved customer, with its basic data (the party frame), its
// payer and receiver and its contact data (TCustomerContactFrame) on three pages.
#pragma once

#include "ui/kit/object_base_wnd.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TActualRecipientsFrame;
class TCustomerFrame;

namespace Qmdataspace {
class TCustomer;
} // namespace Qmdataspace

namespace tvx {
class IPrompter;
} // namespace tvx

class TCustomerContactFrame : public QFrame {
  Q_OBJECT

public:
  explicit TCustomerContactFrame(QWidget* parent = nullptr);

  virtual void LoadControls();
  virtual void StoreControls();

  QLabel* LPhone;
  QLabel* LFax;
  QLabel* LWWW;
  QLabel* LEmail;
  QLabel* LRemarks;
  QLabel* LContactNote;
  QLineEdit* EPhone;
  QLineEdit* EFax;
  QLineEdit* EEmail;
  QLineEdit* EWebsite;
  QPlainTextEdit* MRemarks;
  Qmdataspace::TCustomer* FCustomer = nullptr; // not owned
};

class TCustomerWnd : public TObjectBaseWndEx {
  Q_OBJECT

public:
  explicit TCustomerWnd(QWidget* owner = nullptr);

  bool SaveObject(bool closing) override;
  void LoadControls(bool initial) override;
  void OnShellLoaded() override;
  virtual void ShowBasicPage();
  virtual void ShowActualRecipientsPage();
  // Sets the prompter of the window and its frames (tests).
  void SetPrompter(tvx::IPrompter& prompter);

  QTabWidget* PGC;
  QWidget* TSBasic;
  QWidget* TSActualRecipients;
  QWidget* TBContact;
  TCustomerFrame* CustomerFrame;
  TActualRecipientsFrame* ActualRecipientsFrame;
  TCustomerContactFrame* CustomerContactFrame;
  Qmdataspace::TCustomer* FCustomer = nullptr; // not owned

protected:
  void FormShow() override;

private:
  tvx::IPrompter* FPrompter;
};
