// The PDF file name of a document and the SMTP account of a message.
#include "features/documents/rules/document_sending.h"

#include "core/base/application.h"
#include "core/base/document_mail.h"
#include "core/base/file_names.h"
#include "core/base/settings.h"
#include "core/basics/ascii_text.h"
#include "core/data/basic_document.h"
#include "core/data/customer.h"

using namespace Qmdataspace;

namespace tvx::factory {

std::string DocumentFileName(const TBasicDocument& document) {
  std::string name = document.Data() ? document.Data()->SerialNo.Value() : std::string();
  // A document without its number yet (one not saved) has no name of its own: the buyer's tax id
  // alone would name the file of any of the buyer's documents.
  if (TrimControl(name).empty()) return {};
  if (const TCustomer* buyer = document.Purchaser(); buyer && !buyer->Nip.Value().empty()) {
    name += '_';
    for (char c : buyer->Nip.Value())
      if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) name += c;
  }
  MakeSafeFileName(name);
  return name;
}

void FillEmailerFromSettings(tvx::TEmailMessage& message) {
  const TMySettings& s = Settings();
  message.Login = s.EmailLogin();
  message.Password = s.EmailPassword();
  message.Sender = s.EmailFrom();
  message.ReplyTo = s.EmailReplyTo();
  message.DisplayName = s.EmailDescriptiveName();
  message.Host = s.EmailHost();
  message.Port = s.EmailPort();
  message.Security = s.EmailUseSSL() ? 1 : 0;
  message.ReadReceipt = s.EmailReturnReceipt();
  message.MailAgent = MyApp().Title();
  if (s.EmailPriority() >= 1 && s.EmailPriority() <= 3) message.Priority = s.EmailPriority() - 1;
}

} // namespace tvx::factory
