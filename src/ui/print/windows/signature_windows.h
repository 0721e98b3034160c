// The windows that collect what signing a PDF file needs: the certificate file with the
// signature's reason, location and contact (TDigitalSignatureWnd, TDigitalSignatureWndEx) and
// the certificate's password (TCertificatePasswordWnd); and the signing of a request of the
// document windows.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/kit/password_wnd.h"

#include <string>

class QFrame;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tvx {
struct TPdfSignRequest;
struct TSignatureOptions;
} // namespace tvx

class TDigitalSignatureWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TDigitalSignatureWnd(QWidget* owner = nullptr);

  // Each the edit's text without the blanks around it.
  virtual std::string GetCertificateFile() const;
  virtual std::string GetSignatureReason() const;
  virtual std::string GetSignatureLocation() const;
  virtual std::string GetSignatureContact() const;
  virtual void SetCertificateFile(const std::string& file);
  virtual void SetSignatureReason(const std::string& reason);
  virtual void SetSignatureLocation(const std::string& location);
  virtual void SetSignatureContact(const std::string& contact);
  // "Dalej" is usable only while a certificate file is named; while none is, the window says
  // where one is set.
  virtual void UpdateControls();

  // The four texts as the document windows take them.
  tvx::TSignatureOptions Options() const;

  QGroupBox* GBCertificateFile;
  QLineEdit* ECertificateFile;
  QToolButton* SBFile;
  QLabel* LNoCertificate;
  QGroupBox* GBSignatureOptions;
  QLabel* LSignatureReason;
  QLineEdit* ESignatureReason;
  QLabel* LSignatureLocation;
  QLineEdit* ESignatureLocation;
  QLabel* LSignatureContact;
  QLineEdit* ESignatureContact;
  QPushButton* BCancel;
  QPushButton* BNext;

protected:
  TDigitalSignatureWnd(QWidget* owner, const char* name);
  void FormShow() override;
  // "Dalej" with a certificate file that cannot sign says why and leaves the window open: nothing
  // is written for a signing that cannot be made.
  bool CloseQuery() override;
  // The row of the buttons, which a descendant may add to at its left.
  QHBoxLayout* Buttons() const { return FButtons; }

private:
  void SBFileClick();
  QHBoxLayout* FButtons = nullptr;
};

// Fills the edits from the settings on every show; "Zapamiętaj" stores them there.
class TDigitalSignatureWndEx : public TDigitalSignatureWnd {
  Q_OBJECT

public:
  explicit TDigitalSignatureWndEx(QWidget* owner = nullptr);

  QPushButton* BStore;

protected:
  void FormShow() override;

private:
  void BStoreClick();
};

class TCertificatePasswordWnd : public tvx::kit::TPasswordWnd {
  Q_OBJECT

public:
  explicit TCertificatePasswordWnd(QWidget* owner = nullptr);
};

// The program's instances, made on first use.
TDigitalSignatureWndEx& DigitalSignatureWndEx();
TCertificatePasswordWnd& CertificatePasswordWnd();

// Signs as the document windows ask; raises EPDFSignError with the failure's text.
void SignPdfRequest(const tvx::TPdfSignRequest& request);
