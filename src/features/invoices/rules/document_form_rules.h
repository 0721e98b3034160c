// The rules of the document form without widgets: when a changed calculation mode recalculates
// the lines, and which payments offer delayed ownership transfer.
#pragma once

#include "core/data/calc_mode.h"

#include <cstdint>

namespace tvx::invoicebase {

// A changed calculation mode recalculates the lines when it became by net or by gross (mixed
// leaves them as typed).
bool CalculationModeRecalculates(Qmdataspace::TCalcMode before, Qmdataspace::TCalcMode after);
// Delayed ownership transfer is offered for cash and transfer payments.
bool DelayedOwnershipOffered(uint32_t paymentMode);

} // namespace tvx::invoicebase
