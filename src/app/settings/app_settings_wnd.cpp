// The program's settings window and its table of pages.
#include "app/settings/app_settings_wnd.h"

#include "app/settings/database_pages.h"
#include "app/settings/email_page.h"
#include "app/settings/payment_pages.h"
#include "app/settings/settings_pages.h"
#include "app/settings/vindication_inventory_pages.h"
#include "base/languages.h"
#include "base/settings.h"
#include "base/wait_cursor.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/form_texts.h"
#include "gui/kit/core/popup_parent.h"
#include "gui/kit/core/window_catalog.h"
#include "gui/lists/core/xdi.h"

#include <array>
#include <cstring>

using namespace tvx::kit;

namespace {

// A page of class T kept in its variable while it exists.
template <class T, T** Variable>
TAppSettingsFrame* MakePage(QWidget* owner) {
  auto* page = new T(owner);
  *Variable = page;
  QObject::connect(page, &QObject::destroyed, [] { *Variable = nullptr; });
  return page;
}

// The pages in list order; the first is selected when the window is made.
constexpr std::array<TSettingsPageRow, 14> kPages{{
    {"TSettingsPageSeller", "SettingsPageSeller", &MakePage<TSettingsPageSeller, &SettingsPageSeller>},
    {"TSettingsPageDatabase", "SettingsPageDatabase", &MakePage<TSettingsPageDatabase, &SettingsPageDatabase>},
    {"TSettingsPageLocalization", "SettingsPageLocalization",
     &MakePage<TSettingsPageLocalization, &SettingsPageLocalization>},
    {"TSettingsPageDocuments", "SettingsPageDocuments", &MakePage<TSettingsPageDocuments, &SettingsPageDocuments>},
    {"TSettingsPageSales", "SettingsPageSales", &MakePage<TSettingsPageSales, &SettingsPageSales>},
    {"TSettingsPageInvoices", "SettingsPageInvoices", &MakePage<TSettingsPageInvoices, &SettingsPageInvoices>},
    {"TSettingsPageInventory", "SettingsPageInventory", &MakePage<TSettingsPageInventory, &SettingsPageInventory>},
    {"TSettingsPageSlips", "SettingsPageSlips", &MakePage<TSettingsPageSlips, &SettingsPageSlips>},
    {"TSettingsPagePaymentReceipts", "SettingsPagePaymentReceipts",
     &MakePage<TSettingsPagePaymentReceipts, &SettingsPagePaymentReceipts>},
    {"TSettingsPagePayments", "SettingsPagePayments", &MakePage<TSettingsPagePayments, &SettingsPagePayments>},
    {"TSettingsPageVindication", "SettingsPageVindication",
     &MakePage<TSettingsPageVindication, &SettingsPageVindication>},
    {"TSettingsPageDigitalSignature", "SettingsPageDigitalSignature",
     &MakePage<TSettingsPageDigitalSignature, &SettingsPageDigitalSignature>},
    {"TSettingsPageEmail", "SettingsPageEmail", &MakePage<TSettingsPageEmail, &SettingsPageEmail>},
    {"TSettingsPageFiscalDevices", "SettingsPageFiscalDevices",
     &MakePage<TSettingsPageFiscalDevices, &SettingsPageFiscalDevices>},
}};

} // namespace

TAppSettingsWnd::TAppSettingsWnd(QWidget* owner) : TAppSettingsWndBase(owner) {
  SetFormDesign(this, "AppSettingsWnd", DesignText(this, "AppSettingsWnd"));
  SetClientSize(760, 690);
  InitializePages();
}

TAppSettingsWnd::~TAppSettingsWnd() = default;

void TAppSettingsWnd::CreatePages() {
  bool first = true;
  for (const TSettingsPageRow* row : tvx::Entries().Of(kSettingsPages)) {
    if (!row->Make) continue;
    AddPage(row->Make(ContentPanel), first);
    first = false;
  }
}

TAppSettingsFrame* TAppSettingsWnd::PageOfClass(const char* className) const {
  for (TAppSettingsFrame* page : FPages)
    if (std::strcmp(page->metaObject()->className(), className) == 0) return page;
  return nullptr;
}

void TAppSettingsWnd::AcceptSettings() {
  TWaitCursor busy;
  if (!ValidatePages()) return;
  const int32_t language = Settings().GUILanguage();
  for (TAppSettingsFrame* page : FPages) page->StoreSettings(nullptr);
  const int32_t chosen = Settings().GUILanguage();
  TLanguageRecord* record = chosen != language ? GUILanguages().FindByCode(chosen) : nullptr;
  if (record && record->Activate() && record->Load()) {
    // Every window made at start takes the new texts now, not at the next start.
    UpdateAllFormTexts();
    XDI().RefreshAll();
  }
  tvx::kit::AppServices().SaveCompanySettings(/*silent=*/false);
  SetModalResult(mrOk);
}

namespace tvx::settings {

int ShowAppSettings(TSettingsStart start, QWidget* parent) {
  auto* window = CatalogWindowAs<TAppSettingsWnd>("TAppSettingsWnd");
  if (!window) return mrCancel;
  TAppSettingsFrame* page =
      start == TSettingsStart::Localization ? window->PageOfClass("TSettingsPageLocalization") : window->GetPage(0);
  if (page) window->SelectPage(page);
  TPopupParent popup(window, parent);
  return window->ShowModal();
}

std::span<const TSettingsPageRow> SettingsPageRows() { return kPages; }

void RegisterSettingsWindows() {
  RegisterWindowClass("TAppSettingsWnd", [] { return new TAppSettingsWnd(); });
  // The send window's settings button opens it.
  RegisterWindowClass("TEmailSettingsWnd", [] { return new TEmailSettingsWnd(); });
}

} // namespace tvx::settings
