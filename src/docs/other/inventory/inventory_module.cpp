// The inventory documents' feature module.
#include "docs/other/inventory/inventory_module.h"

#include "data/document_kinds.h"
#include "docs/other/inventory/goods_dispatched_note_wnd.h"
#include "gui/kit/core/app_services.h"

namespace tvx::inventory {

void Install(tvx::kit::TAppServices& services) {
  RegisterGoodsDispatchedNoteWnd();
  for (const uint32_t kind : {Qmdataspace::dkGoodsDispatchedNote, Qmdataspace::dkGoodsDispatchedNoteCorrection})
    services.RegisterDocumentWindow(kind, "TGoodsDispatchedNoteWnd");
}

void Uninstall(tvx::kit::TAppServices& services) {
  for (const uint32_t kind : {Qmdataspace::dkGoodsDispatchedNote, Qmdataspace::dkGoodsDispatchedNoteCorrection})
    services.RegisterDocumentWindow(kind, nullptr);
}

} // namespace tvx::inventory
