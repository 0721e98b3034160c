// Registers the shared invoice dialogs (discounts, funds, remarks, list payments) in the window
// catalog.
#pragma once

// The start-up calls it once, before the first document window opens.
void InstallInvoiceGridHooks();
