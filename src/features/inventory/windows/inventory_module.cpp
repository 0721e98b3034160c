// The inventory documents' feature module.
#include "features/inventory/windows/inventory_module.h"

#include "core/data/document_kinds.h"
#include "features/inventory/windows/goods_dispatched_note_wnd.h"
#include "features/inventory/windows/goods_received_note_wnd.h"
#include "features/inventory/windows/inventory_documents_list_wnd.h"
#include "features/inventory/windows/inventory_settings_page.h"
#include "ui/kit/app_services.h"
#include "ui/kit/layout_samples.h"
#include "ui/lists/base/list_commands.h"

namespace tvx::inventory {

// Makes the inventory windows reachable from the rest of the program by entering them in the
// shared services. Each note window serves two kinds, the plain note and its correction, so four
// kinds lead to two window names. After that come the two layout examples, the list command and
// the settings page.
void Install(tvx::kit::TAppServices& services) {
  RegisterGoodsDispatchedNoteWnd();
  RegisterGoodsReceivedNoteWnd();
  for (const Qmdataspace::TDocumentKind kind :
       {Qmdataspace::dkGoodsDispatchedNote, Qmdataspace::dkGoodsDispatchedNoteCorrection})
    services.RegisterDocumentWindow(kind, "TGoodsDispatchedNoteWnd");
  for (const Qmdataspace::TDocumentKind kind :
       {Qmdataspace::dkGoodsReceivedNote, Qmdataspace::dkGoodsReceivedNoteCorrection})
    services.RegisterDocumentWindow(kind, "TGoodsReceivedNoteWnd");
  services.Add(tvx::kit::kLayoutSamples, {tvx::kit::TLayoutKind::GoodsDispatchedNote, &ShowGoodsDispatchedNoteExample});
  services.Add(tvx::kit::kLayoutSamples, {tvx::kit::TLayoutKind::GoodsReceivedNote, &ShowGoodsReceivedNoteExample});
  // The address of the global pointer is passed, not its value, because the pointer is still null
  // until the list is first opened.
  services.Add(tvx::lists::kListCommands,
               tvx::lists::ListWindowCommand("AInventoryDocumentsList", &InventoryDocumentsListWnd));
  services.Add(kSettingsPages,
               tvx::settings::PageRow<TSettingsPageInventory, &SettingsPageInventory>("SettingsPageInventory"));
}

} // namespace tvx::inventory
