// The base of the other documents' edit windows.
#include "docs/invoices/base/document_output_wnd.h"

#include "data/basic_document.h"
#include "docs/invoices/base/document_mail.h"
#include "docs/invoices/base/invoice_document_service.h"

// Connects the other documents' windows to e-mailing: the mail is prepared from MailedDocument,
// the document service fills the message, and afterwards the typed recipient is kept for the
// purchaser. Without a mailed document the first and last steps do nothing.
TDocumentOutputWnd::TDocumentOutputWnd(QWidget* owner) : TObjectBaseWndEx(owner) {}

TDocumentOutputWnd::~TDocumentOutputWnd() = default;

void TDocumentOutputWnd::PrepareSendEmailWnd() {
  if (Qmdataspace::TBasicDocument* document = MailedDocument()) tvx::invoicebase::PrepareDocumentMail(*document);
}

void TDocumentOutputWnd::BeforeSendEmail(tvx::kit::TEmailMessage& message) {
  tvx::invoicebase::InvoiceDocumentService().FillEmailer(message);
}

void TDocumentOutputWnd::AfterSendEmailWnd() {
  if (Qmdataspace::TBasicDocument* document = MailedDocument())
    tvx::invoicebase::KeepTypedRecipient(document->Purchaser());
}
