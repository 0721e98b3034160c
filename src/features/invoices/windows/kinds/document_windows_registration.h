// The receipt window and the other invoice-family windows beside the regular one: their single
// instances for the document factory's registry, by the kinds each edits.
#pragma once

#include "core/objects/document_kind.h"

#include <cstdint>
#include <vector>

class TInvoiceBaseWnd;

namespace tvx::invoicewindows {

// The kinds these windows edit.
const std::vector<Qmdataspace::TDocumentKind>& DocumentWindowKinds();
// The window of one of those kinds (made on first use); null for another kind.
TInvoiceBaseWnd* DocumentWindowFor(Qmdataspace::TDocumentKind kind);
// Frees the windows made (tests, the end of the program).
void ReleaseDocumentWindows();

// Registers the shared dialogs of these windows in the window catalog (TRRAdvancedWnd), so that
// the program start makes them and gives them the texts of the GUI language.
void RegisterDocumentWindowDialogs();

} // namespace tvx::invoicewindows
