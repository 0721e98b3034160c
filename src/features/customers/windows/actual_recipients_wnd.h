// TActualRecipientsFrame: the payer and receiver groups of a customer (in the customer editor and
// in the dialog); TActualRecipientsWnd: the dialog the party frame of the documents opens.
#pragma once

#include "features/customers/rules/actual_recipients_logic.h"
#include "ui/kit/base_form.h"

#include <QFrame>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tvx {
class IPrompter;
} // namespace tvx

class TActualRecipientsFrame : public QFrame, public tvx::customers::TActualRecipientsLogic {
  Q_OBJECT

public:
  explicit TActualRecipientsFrame(QWidget* parent = nullptr);

  virtual void RequestActivation();
  virtual void StoreControls();
  virtual void LoadControls();
  virtual bool Validate();

  tvx::customers::TActualRecipientsEntries Entries() const;
  void ShowEntries(const tvx::customers::TActualRecipientsEntries& entries);

  QGroupBox* GBPayer;
  QLabel* LPayerName;
  QLabel* LPayerAddress;
  QLabel* LPayerNIP;
  QLineEdit* EPayerName;
  QPlainTextEdit* MPayerAddress;
  QLineEdit* EPayerNIP;
  QCheckBox* CBUsePayer;
  QGroupBox* GBReceiver;
  QLabel* LReceiverName;
  QLabel* LReceiverAddress;
  QLabel* LReceiverNIP;
  QLineEdit* EReceiverName;
  QPlainTextEdit* MReceiverAddress;
  QLineEdit* EReceiverNIP;
  QCheckBox* CBUseReceiver;

  std::function<void(TActualRecipientsFrame* sender)> OnActivateRequest;
  tvx::IPrompter* Prompter; // the kit's boxes unless a test sets another
};

class TActualRecipientsWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TActualRecipientsWnd(QWidget* owner = nullptr);

  virtual void StoreControls();
  virtual void LoadControls();

  TActualRecipientsFrame* ActualRecipientsFrame;
  QPushButton* BOK;
  QPushButton* BCancel;
  Qmdataspace::TCustomer* FCustomer = nullptr; // not owned

private:
  void BOKClick();
};

// A frame's answer to its check: true when it passed; otherwise the owner is asked to show the
// frame (requestActivation) and the named control below the container gets the focus.
bool PassedOrFocused(const tvx::customers::TCheckResult& check, QWidget* container,
                     const std::function<void()>& requestActivation);
