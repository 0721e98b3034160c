// The e-mail of a document window's output.
#include "features/documents/windows/document_mail.h"

#include "core/data/basic_document.h"
#include "core/data/customer.h"
#include "features/documents/rules/document_service.h"
#include "ui/kit/document_output.h"
#include "ui/kit/send_email_document.h"

#include <QStandardPaths>
#include <QString>

namespace tvx::docshared {

// Moves the mail values between a document and the shared SendEmailValues: PrepareDocumentMail
// fills them before the send dialog, and KeepTypedRecipient reads the address back after it.
void PrepareDocumentMail(const Qmdataspace::TBasicDocument& document) {
  if (!document.Data()) return;
  tvx::kit::TSendEmailDocument mail;
  if (document.Purchaser()) mail.Recipient = document.Purchaser()->Email.Value();
  mail.Number = document.Data()->SerialNo.Value();
  mail.FileName = DocumentService().DocumentFileName(document);
  mail.DocumentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  tvx::kit::PrepareForDocument(tvx::DocumentMail().SendEmailValues(), mail);
}

void KeepTypedRecipient(Qmdataspace::TCustomer* purchaser) {
  if (!purchaser) return;
  // An address cleared in the dialog is stored as well and empties the purchaser's; one typed as "
  // a@b " is stored as "a@b".
  const QString typed = QString::fromStdString(tvx::DocumentMail().SendEmailValues().Recipient).trimmed();
  purchaser->Email.SetValue(typed.toStdString());
}

} // namespace tvx::docshared
