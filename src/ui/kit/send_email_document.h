// Preparing the send window's values for one document: the settings' e-mail defaults, the
// default template, the recipient and the attachment's path.
#pragma once

#include <string>

namespace tvx {
struct TSendEmailValues;
} // namespace tvx

namespace tvx::kit {

// What the send window is prepared from for one document.
struct TSendEmailDocument {
  std::string Recipient;       // the recipient party's e-mail
  std::string Number;          // the document's number
  std::string FileName;        // the document's PDF file name, without ".pdf"
  std::string DocumentsFolder; // the user's documents folder
};

// Fills the send window's values for the document: priority and read receipt from the settings,
// the settings' default font, the recipient, the number as the subject with an empty body unless
// the settings' default template gives them (an empty subject is the number again), signing
// offered, and the attachment path in the folder of the last path (else the documents folder)
// named after the document.
void PrepareForDocument(TSendEmailValues& values, const TSendEmailDocument& document);

} // namespace tvx::kit
