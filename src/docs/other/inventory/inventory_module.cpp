// The inventory documents' feature module.
#include "docs/other/inventory/inventory_module.h"

#include "data/document_kinds.h"
#include "docs/other/inventory/goods_dispatched_note_wnd.h"
#include "docs/other/inventory/goods_received_note_wnd.h"
#include "gui/kit/core/app_services.h"

namespace tvx::inventory {

// Ties the goods notes' windows to the program: Install registers the two window classes and then
// maps four document kinds to them, a note and its correction sharing one window. Uninstall maps
// the same kinds to a null name and leaves the window classes registered.
void Install(tvx::kit::TAppServices& services) {
  RegisterGoodsDispatchedNoteWnd();
  RegisterGoodsReceivedNoteWnd();
  for (const Qmdataspace::TDocumentKind kind :
       {Qmdataspace::dkGoodsDispatchedNote, Qmdataspace::dkGoodsDispatchedNoteCorrection})
    services.RegisterDocumentWindow(kind, "TGoodsDispatchedNoteWnd");
  for (const Qmdataspace::TDocumentKind kind :
       {Qmdataspace::dkGoodsReceivedNote, Qmdataspace::dkGoodsReceivedNoteCorrection})
    services.RegisterDocumentWindow(kind, "TGoodsReceivedNoteWnd");
}

// A kind added to Install must be added here too, or its mapping would outlast the module.
void Uninstall(tvx::kit::TAppServices& services) {
  for (const Qmdataspace::TDocumentKind kind :
       {Qmdataspace::dkGoodsDispatchedNote, Qmdataspace::dkGoodsDispatchedNoteCorrection,
        Qmdataspace::dkGoodsReceivedNote, Qmdataspace::dkGoodsReceivedNoteCorrection})
    services.RegisterDocumentWindow(kind, nullptr);
}

} // namespace tvx::inventory
