// The seller of a layout designer's sample document: the seller of the settings when they give one,
// otherwise a fictitious one of the sample's own.
#pragma once

#include <string>

namespace Qmdataspace {
class TBasicDocumentData;
class TCustomer;
} // namespace Qmdataspace

namespace tvx::print {

// A fictitious seller of a sample document.
struct TSampleSeller {
  const char* Name;
  const char* Address;
  const char* Nip;
  const char* Phone;
  const char* Account;
};

// The car workshop that issues the sample invoice and the sample goods notes.
inline constexpr TSampleSeller kSampleWorkshop{"Auto-Naprawa Jan Wierzbicki", "ul. Zielna 17\r\n56-130 Rovozuzive",
                                               "100-230-49-17", "040 453 12 90", "43 2835 4291 0000 0000 6303 5256"};

// When the settings' seller has its name, tax id and address: its name, tax id, address, phone,
// fax, e-mail and website, `placeOfIssue` the document's place of issue, and true. Otherwise the
// fictitious seller's name, address, tax id, phone and account, the place left as it is, and false.
bool FillSampleSeller(Qmdataspace::TCustomer& seller, Qmdataspace::TBasicDocumentData& data,
                      const std::string& placeOfIssue, const TSampleSeller& fictitious);

} // namespace tvx::print
