// The base of the other documents' edit windows.
#include "features/documents/windows/document_output_wnd.h"

#include "core/data/basic_document.h"
#include "features/documents/rules/document_service.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/document_mail.h"

// Connects the output steps of an edit window to the document returned by MailedDocument, which a
// derived window supplies. The mail values are prepared before the send dialog and the typed
// address is kept after it; both steps do nothing while there is no document.
TDocumentOutputWnd::TDocumentOutputWnd(QWidget* owner) : TObjectBaseWndEx(owner) {}

TDocumentOutputWnd::~TDocumentOutputWnd() = default;

void TDocumentOutputWnd::PrepareSendEmailWnd() {
  if (Qmdataspace::TBasicDocument* document = MailedDocument()) tvx::docshared::PrepareDocumentMail(*document);
}

void TDocumentOutputWnd::BeforeSendEmail(tvx::TEmailMessage& message) {
  tvx::docshared::DocumentService().FillEmailer(message);
}

std::string TDocumentOutputWnd::OutputFileName() const {
  // Without a document, or when the service gives it an empty name, the window's own PdfFileName
  // is used.
  if (const Qmdataspace::TBasicDocument* document = MailedDocument())
    if (std::string name = tvx::docshared::DocumentService().DocumentFileName(*document); !name.empty()) return name;
  return PdfFileName;
}

std::string TDocumentOutputWnd::PrintJobTitle() const { return tvx::factory::DocumentJobTitle(MailedDocument()); }

void TDocumentOutputWnd::AfterSendEmailWnd() {
  if (Qmdataspace::TBasicDocument* document = MailedDocument())
    tvx::docshared::KeepTypedRecipient(document->Purchaser());
}
