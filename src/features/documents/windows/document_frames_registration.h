// Registers the shared dialogs of the document frames in the window catalog.
#pragma once

// TSellerWnd and TActualIssuersWnd.
void RegisterDocumentFrameDialogs();
