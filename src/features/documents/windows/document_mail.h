// The e-mail of a document window's output: the send dialog's values from the document, and the
// address typed there kept for its purchaser.
#pragma once

namespace Qmdataspace {
class TBasicDocument;
class TCustomer;
} // namespace Qmdataspace

namespace tvx::docshared {

// The send dialog's values: the purchaser's address, the document's number and file name, the
// user's documents folder (nothing for a document without its data).
void PrepareDocumentMail(const Qmdataspace::TBasicDocument& document);
// The address typed in the send dialog, trimmed, into the purchaser (none: nothing).
void KeepTypedRecipient(Qmdataspace::TCustomer* purchaser);

} // namespace tvx::docshared
