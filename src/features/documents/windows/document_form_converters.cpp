// The converters of the controls every document window has.
#include "features/documents/windows/document_form_converters.h"

#include "core/data/basic_document.h"
#include "core/data/sale_document.h"
#include "core/objects/object_property.h"
#include "features/customers/windows/customer_frame.h"
#include "features/documents/windows/issuer_frame.h"
#include "features/documents/windows/payment_frames.h"
#include "features/documents/windows/serial_no_frame.h"
#include "ui/kit/date_frames.h"

using namespace Qmdataspace;
using namespace tvx::kit;

namespace tvx::docshared {

namespace {

// Pairs of load and store functions that carry values between a document window's controls and the
// edited object, published as the converter constants below. Each function casts the generic
// control to its concrete frame without a check, so a form row must pair a converter with the
// matching control. Number and date are stored through the row's property; the issuer, purchaser
// and payment terms frames are handed a pointer on load and do the storing themselves, so they
// have to be loaded first.
TBasicDocument& Document(TBasicDataObject& object) { return static_cast<TBasicDocument&>(object); }

void LoadNumber(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  auto& frame = static_cast<TSerialNoFrame&>(control);
  frame.SetSearchEnabled(IsDuplicate(object));
  frame.LoadFromDocument(Document(object), Qmdataspace::dkNone);
}
void StoreNumber(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  // Without a property the typed number is dropped.
  if (property) property->SetAsText(static_cast<TSerialNoFrame&>(control).GetSerialNo());
}
void LoadDate(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  // A property of another type leaves the frame's date as it was. StoreDate makes its own,
  // different cast, so a property that passes here but fails there is shown and not written back.
  if (auto* date = PropertyCast<TDateTimeValueProperty>(property))
    static_cast<TTDateFrame&>(control).SetDate(date->Value());
}
void StoreDate(QWidget& control, TObjectProperty* property, TBasicDataObject&) {
  if (auto* date = PropertyCast<TDateProperty>(property)) date->SetValue(static_cast<TTDateFrame&>(control).Date());
}
void LoadIssuer(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  auto& frame = static_cast<TIssuerFrame&>(control);
  frame.Document = &Document(object);
  frame.Reload();
}
void StoreIssuer(QWidget& control, TObjectProperty*, TBasicDataObject&) {
  static_cast<TIssuerFrame&>(control).StoreIssuer();
}
void LoadPurchaser(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  auto& frame = static_cast<TCustomerFrame&>(control);
  frame.FCustomer = Document(object).Purchaser();
  frame.LoadCustomer();
}
void StorePurchaser(QWidget& control, TObjectProperty*, TBasicDataObject&) {
  static_cast<TCustomerFrame&>(control).StoreCustomer();
}
void LoadPaymentTerms(QWidget& control, TObjectProperty*, TBasicDataObject& object) {
  auto& frame = static_cast<TPaymentTermsFrame&>(control);
  // Only sale documents carry payment terms. For others the frame gets null, so it does not keep
  // pointing at the terms of a document loaded earlier.
  auto* sale = dynamic_cast<TSaleDocument*>(&object);
  frame.PaymentTerms = sale ? sale->PaymentTerms() : nullptr;
  frame.LoadTerms();
}
void StorePaymentTerms(QWidget& control, TObjectProperty*, TBasicDataObject&) {
  static_cast<TPaymentTermsFrame&>(control).StoreTerms();
}

} // namespace

// The extern declarations in the header give these constants external linkage; the row templates
// in document_form_groups.h take their addresses.
const TFormConverter kNumberConverter{&LoadNumber, &StoreNumber};
const TFormConverter kDateConverter{&LoadDate, &StoreDate};
const TFormConverter kIssuerConverter{&LoadIssuer, &StoreIssuer};
const TFormConverter kPurchaserConverter{&LoadPurchaser, &StorePurchaser};
const TFormConverter kPaymentTermsConverter{&LoadPaymentTerms, &StorePaymentTerms};

// The object must be a TBasicDocument, as the cast is unchecked. A document without data counts as
// no duplicate.
bool IsDuplicate(const TBasicDataObject& document) {
  const TBasicDocumentData* data = static_cast<const TBasicDocument&>(document).Data();
  return data && data->Duplicate.Value();
}

} // namespace tvx::docshared
