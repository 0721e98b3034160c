// The converters of the controls every document window has: the number frame (with its search
// for a duplicate), a date frame, the issuer and purchaser frames, the payment terms frame.
#pragma once

#include "ui/kit/form_table.h"

class TBasicDataObject;

namespace tvx::docshared {

extern const tvx::kit::TFormConverter kNumberConverter;
extern const tvx::kit::TFormConverter kDateConverter;
extern const tvx::kit::TFormConverter kIssuerConverter;
extern const tvx::kit::TFormConverter kPurchaserConverter;
extern const tvx::kit::TFormConverter kPaymentTermsConverter;

// Whether the document is a duplicate (its number frame searches the stored original then).
bool IsDuplicate(const TBasicDataObject& document);

} // namespace tvx::docshared
