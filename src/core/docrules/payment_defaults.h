// The settings' defaults of a new cash slip or transfer form.
#pragma once

#include "core/base/money.h"

namespace Qmdataspace {
class TCustomer;
class TPaymentDocument;
} // namespace Qmdataspace

namespace tvx::rules {

// The settings' defaults; with a customer and no parent document the customer and the seller
// become remitter and recipient by the kind; with a parent the parties follow it and a given
// amount is stored without its sign.
void FillPaymentDocumentDefaults(Qmdataspace::TPaymentDocument& document, const Qmdataspace::TCustomer* customer,
                                 bool amountGiven, Currency amount);

} // namespace tvx::rules
