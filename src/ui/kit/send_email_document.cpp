// Preparing the send window's values for one document.
#include "ui/kit/send_email_document.h"

#include "core/base/message_templates.h"
#include "core/base/settings.h"
#include "core/basics/ascii_text.h"
#include "ui/kit/document_output.h"

#include <algorithm>
#include <filesystem>

namespace tvx::kit {

void PrepareForDocument(TSendEmailValues& values, const TSendEmailDocument& document) {
  const TMySettings& settings = Settings();
  // The settings count the priority 1 (low) to 3 (high); other values leave the window's.
  const int32_t priority = settings.EmailPriority();
  if (priority >= 1 && priority <= 3) values.Priority = priority - 1;
  values.ReadReceipt = settings.EmailReturnReceipt();
  values.FontFace = settings.EmailDefaultFontFace();
  values.FontSize = static_cast<uint32_t>(std::max(0, settings.EmailDefaultFontSize()));
  values.Recipient = std::string(TrimControl(document.Recipient));
  values.DocumentNumber = document.Number;
  values.Subject = document.Number;
  values.Body.clear();
  if (const TMessageTemplate* preset = settings.EmailTemplates().GetDefault()) {
    values.Subject = preset->Title;
    values.Body = preset->Content;
  }
  if (TrimControl(values.Subject).empty()) values.Subject = document.Number;
  values.AllowSign = true;
  // The folder chosen last time stays in use for the run.
  std::string folder = std::filesystem::path(values.AttachmentPath).parent_path().string();
  if (folder.empty()) folder = document.DocumentsFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  values.AttachmentPath = folder + document.FileName + ".pdf";
}

} // namespace tvx::kit
