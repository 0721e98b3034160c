// The send window: the recipient, the subject and body in the compose frame with the stored
// templates, where the PDF attachment is kept and whether it is signed; its checks on Send.
#pragma once

#include "ui/kit/base_form.h"

#include <cstdint>
#include <string>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TComposeEmailFrame;
class TMessageTemplate;
class TMessageTemplates;

namespace tvx {
struct TSendEmailValues;
} // namespace tvx

class TSendEmailWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TSendEmailWnd(QWidget* owner = nullptr);

  virtual void SetRecipient(const std::string& recipient);
  virtual std::string GetRecipient() const;
  virtual void SetSubject(const std::string& subject);
  virtual std::string GetSubject() const;
  virtual void SetBody(const std::string& body);
  virtual std::string GetBody() const;
  virtual bool GetStoreAttachment() const;
  virtual void SetStoreAttachment(bool store);
  virtual std::string GetAttachmentPath() const;
  // The caret goes after the last character.
  virtual void SetAttachmentPath(const std::string& path);
  // False while signing is not allowed, whatever the box says.
  virtual bool GetSignAttachment() const;
  virtual void SetSignAttachment(bool sign);
  // False also clears the box.
  virtual void SetSignAllowed(bool allowed);
  virtual TMessageTemplates* GetTemplates() const;
  virtual void SetTemplates(TMessageTemplates* templates);
  virtual void UpdateControls();
  virtual std::string GetFontFace() const;
  virtual void SetFontFace(const std::string& face);
  virtual int32_t GetFontSize() const;
  virtual void SetFontSize(int32_t size);
  virtual void SelectTemplate(const TMessageTemplate* t);

  // The three checks of Send, in order; each error leaves the focus on its field. True closes
  // with OK.
  virtual bool CheckEntries();
  // The file-save dialog for the attachment's path.
  void ChooseAttachmentPath();

  // Puts the window's entries into the values (after OK; the path also after Cancel, so that its
  // folder stays in use).
  void StoreValues(tvx::TSendEmailValues& values) const;

  QGroupBox* GBMessage;
  TComposeEmailFrame* ComposeFrame;
  QFrame* Panel1;
  QLabel* LAddress;
  QLineEdit* EAddress;
  QGroupBox* GBSettings;
  QCheckBox* CBStoreAttachment;
  QLineEdit* EAttachmentPath;
  QToolButton* SBAttachmentPath;
  QCheckBox* CBSign;
  QLabel* LStoreAttachment;
  QFrame* Bevel1;
  QPushButton* BSend;
  QPushButton* BCancel;

  uint8_t FPriority = 1; // 0 low, 1 normal, 2 high
  bool FReturnReceipt = false;
  bool FSignAllowed = true;

protected:
  virtual void SendClicked();
  void FormShow() override;
  // The row of buttons at the bottom, so that a descendant adds its own at the left.
  QWidget* FButtonRow;
};

class TSendEmailWndEx : public TSendEmailWnd {
  Q_OBJECT

public:
  explicit TSendEmailWndEx(QWidget* owner = nullptr);

  // Fills the window from the values prepared for the document (the kit's PrepareForDocument):
  // the settings' templates with the default one selected, then the prepared subject and body.
  virtual void PrepareForDocument(const tvx::TSendEmailValues& prepared);

  // The e-mail settings window (when the program has it); the templates are shown anew after it.
  void OpenSettings();
  // The warning shown while no e-mail account is set up; false when one is.
  bool WarnWhenNotConfigured(bool asError);

  QPushButton* BSettings;

protected:
  void SendClicked() override;
  void FormShow() override;

private:
  // The document's number: the subject that a template picked without one leaves.
  std::string FDocumentNumber;
};

// The program's instance, made on first use.
TSendEmailWndEx& SendEmailWndEx();
