// The document form's rules of the calculation mode and the delayed ownership transfer.
#include "features/invoices/rules/document_form_rules.h"

#include "core/data/basic_invoice.h"
#include "core/data/payment_terms.h"

namespace tvx::invoicebase {

bool CalculationModeRecalculates(Qmdataspace::TCalcMode before, Qmdataspace::TCalcMode after) {
  return before != after && (after == Qmdataspace::icmFromNet || after == Qmdataspace::icmFromGross);
}

bool DelayedOwnershipOffered(uint32_t paymentMode) {
  return paymentMode == Qmdataspace::pmCash || paymentMode == Qmdataspace::pmTransfer;
}

} // namespace tvx::invoicebase
