// The customers' shared windows joining the window catalog by class name.
#pragma once

// Registers TCustomerWnd, TCustomersPickWnd, TActualRecipientsWnd and TCustomersListViewWnd;
// the program start calls it once before it creates the catalog's windows.
void RegisterCustomerWindows();
