// TDocumentOutputWnd: the base of the edit windows of one document of the other kinds (the goods
// notes, the vindication documents, the accounting note): the members of the row of output
// buttons, the prompter a test may replace, the print job named by the document's kind and number,
// and the e-mail of an output: the send dialog's values from the document and the address typed
// there kept for its purchaser.
#pragma once

#include "ui/kit/document_window_parts.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/prompter.h"

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

class TDocumentOutputWnd : public TObjectBaseWndEx, public tvx::kit::TOutputButtonMembers {
  Q_OBJECT

public:
  explicit TDocumentOutputWnd(QWidget* owner = nullptr);
  ~TDocumentOutputWnd() override;

  void PrepareSendEmailWnd() override;
  void BeforeSendEmail(tvx::TEmailMessage& message) override;
  void AfterSendEmailWnd() override;
  // The edited document's file name (its number and its purchaser's NIP).
  std::string OutputFileName() const override;
  // The edited document's kind and number.
  std::string PrintJobTitle() const override;

  // The questions and errors of the window; the kit's boxes unless a test sets another.
  void SetPrompter(tvx::IPrompter* prompter) { FPrompter.Target = prompter; }
  tvx::IPrompter& Prompter() { return FPrompter; }

protected:
  // The document an output mails; null outside an edit.
  virtual Qmdataspace::TBasicDocument* MailedDocument() const = 0;

  tvx::kit::TForwardingPrompter FPrompter;
};
