// Registers the shared dialogs of the invoice frames in the window catalog.
#pragma once

// The document frames' dialogs (RegisterDocumentFrameDialogs), TAdvancedInvoiceWnd,
// TInvoiceModeInfoWnd, TInvoiceModeChartWnd, TInvoiceModeWizardWnd and TInvoicesPickWnd.
void RegisterInvoiceFrameDialogs();
