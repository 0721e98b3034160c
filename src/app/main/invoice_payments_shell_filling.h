// Connects the invoice windows' payments command to the payments window: the window's host is
// the invoice window, the slips' defaults come from the payment documents' factory.
#pragma once

// The program start calls it once, before the catalog's windows are made.
void InstallInvoicePayments();
