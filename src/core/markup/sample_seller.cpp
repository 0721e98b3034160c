// The seller of a layout designer's sample document.
#include "core/markup/sample_seller.h"

#include "core/base/settings.h"
#include "core/data/basic_document.h"
#include "core/data/customer.h"

namespace tvx::print {

bool FillSampleSeller(Qmdataspace::TCustomer& seller, Qmdataspace::TBasicDocumentData& data,
                      const std::string& placeOfIssue, const TSampleSeller& fictitious) {
  const TMySettings& s = Settings();
  if (!s.SellerName().empty() && !s.SellerNIP().empty() && !s.SellerAddress().empty()) {
    seller.Name.SetValue(s.SellerName());
    seller.Nip.SetValue(s.SellerNIP());
    seller.Address.SetValue(s.SellerAddress());
    seller.Phone.SetValue(s.SellerPhone());
    seller.Fax.SetValue(s.SellerFax());
    seller.Email.SetValue(s.SellerEmail());
    seller.Website.SetValue(s.SellerWebsite());
    data.PlaceOfIssue.SetValue(placeOfIssue);
    return true;
  }
  seller.Name.SetValue(fictitious.Name);
  seller.Address.SetValue(fictitious.Address);
  seller.Nip.SetValue(fictitious.Nip);
  seller.Phone.SetValue(fictitious.Phone);
  seller.Account.SetValue(fictitious.Account);
  return false;
}

} // namespace tvx::print
