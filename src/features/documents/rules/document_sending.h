// What mailing and printing a document add around the document windows: the PDF file name of a
// document and the SMTP account of a message.
#pragma once

#include <string>

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

namespace tvx {
struct TEmailMessage;
} // namespace tvx

namespace tvx::factory {

// The serial number, "_" and the buyer's NIP of letters and digits only, made safe for a file name.
std::string DocumentFileName(const Qmdataspace::TBasicDocument& document);

// The SMTP account, read receipt and priority of the settings.
void FillEmailerFromSettings(tvx::TEmailMessage& message);

} // namespace tvx::factory
