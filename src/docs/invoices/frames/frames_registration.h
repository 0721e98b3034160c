// Registers the shared dialogs of the invoice frames in the window catalog.
#pragma once

// TSellerWnd, TActualIssuersWnd, TAdvancedInvoiceWnd, TInvoiceModeInfoWnd, TInvoiceModeChartWnd,
// TInvoiceModeWizardWnd and TInvoicesPickWnd.
void RegisterInvoiceFrameDialogs();
