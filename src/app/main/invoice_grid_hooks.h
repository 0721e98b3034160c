// Fills the item grid's ports with the shell's line fillers, so that a line added in the grid
// takes the same defaults as a line of a new document, and registers the shared invoice dialogs
// (discounts, funds, remarks, list payments) in the window catalog.
#pragma once

// The start-up calls it once, before the first document window opens.
void InstallInvoiceGridHooks();
