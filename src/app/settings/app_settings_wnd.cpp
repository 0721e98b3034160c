// The program's settings window, its own pages and the order of all pages.
#include "app/settings/app_settings_wnd.h"

#include "app/settings/database_pages.h"
#include "app/settings/settings_pages.h"
#include "core/base/languages.h"
#include "core/base/settings.h"
#include "core/base/wait_cursor.h"
#include "ui/kit/app_services.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/xdi.h"

#include <QApplication>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

using namespace tvx::kit;

namespace {

using tvx::settings::PageRow;

// The window's pages in list order, by their variables: the program's and the features'; the
// first is selected when the window is made.
constexpr std::array<const char*, 14> kPageOrder{
    "SettingsPageSeller",    "SettingsPageDatabase",      "SettingsPageLocalization",
    "SettingsPageDocuments", "SettingsPageSales",         "SettingsPageInvoices",
    "SettingsPageInventory", "SettingsPageSlips",         "SettingsPagePaymentReceipts",
    "SettingsPagePayments",  "SettingsPageVindication",   "SettingsPageDigitalSignature",
    "SettingsPageEmail",     "SettingsPageFiscalDevices",
};

// A row's place in the window; a page the order does not name comes after the named ones.
std::size_t PlaceOf(const TSettingsPageRow& row) {
  for (std::size_t i = 0; i < kPageOrder.size(); ++i)
    if (std::strcmp(kPageOrder[i], row.Variable) == 0) return i;
  return kPageOrder.size();
}

} // namespace

TAppSettingsWnd::TAppSettingsWnd(QWidget* owner) : TAppSettingsWndBase(owner) {
  SetFormDesign(this, "AppSettingsWnd");
  SetClientSize(760, 690);
  InitializePages();
}

TAppSettingsWnd::~TAppSettingsWnd() = default;

void TAppSettingsWnd::CreatePages() {
  std::vector<const TSettingsPageRow*> rows = tvx::Entries().Of(kSettingsPages);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TSettingsPageRow* a, const TSettingsPageRow* b) { return PlaceOf(*a) < PlaceOf(*b); });
  bool first = true;
  for (const TSettingsPageRow* row : rows) {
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
  // The choice is written first; the windows take the new texts once this one has closed.
  tvx::kit::AppServices().SaveCompanySettings(/*silent=*/false);
  FChosenLanguage = chosen != language ? chosen : kNoLanguageChange;
  SetModalResult(mrOk);
}

int32_t TAppSettingsWnd::TakeChosenLanguage() { return std::exchange(FChosenLanguage, kNoLanguageChange); }

namespace tvx::settings {

int ShowAppSettings(TSettingsStart start, QWidget* parent) {
  auto* window = CatalogWindowAs<TAppSettingsWnd>("TAppSettingsWnd");
  if (!window) return mrCancel;
  TAppSettingsFrame* page =
      start == TSettingsStart::Localization ? window->PageOfClass("TSettingsPageLocalization") : window->GetPage(0);
  if (page) window->SelectPage(page);
  int result = mrCancel;
  {
    TPopupParent popup(window, parent);
    result = window->ShowModal();
  }
  // Switched from the event loop, after the command that opened the window has returned: no
  // window or action then takes new texts, or goes, while one of its signals is being delivered.
  if (const int32_t language = window->TakeChosenLanguage(); language != TAppSettingsWnd::kNoLanguageChange)
    QMetaObject::invokeMethod(
        qApp, [language] { SwitchGuiLanguage(language); }, Qt::QueuedConnection);
  return result;
}

bool SwitchGuiLanguage(int32_t code) {
  TLanguageRecord* record = GUILanguages().FindByCode(code);
  if (!record || !record->Activate() || !record->Load()) return false;
  TWaitCursor busy;
  // Every window made at start takes the new texts now, not at the next start.
  UpdateAllFormTexts();
  XDI().RefreshAll();
  return true;
}

std::span<const TSettingsPageRow> ProgramSettingsPageRows() {
  static const std::array<TSettingsPageRow, 6> rows{
      PageRow<TSettingsPageSeller, &SettingsPageSeller>("SettingsPageSeller"),
      PageRow<TSettingsPageDatabase, &SettingsPageDatabase>("SettingsPageDatabase"),
      PageRow<TSettingsPageLocalization, &SettingsPageLocalization>("SettingsPageLocalization"),
      PageRow<TSettingsPageDocuments, &SettingsPageDocuments>("SettingsPageDocuments"),
      PageRow<TSettingsPageSales, &SettingsPageSales>("SettingsPageSales"),
      PageRow<TSettingsPageInvoices, &SettingsPageInvoices>("SettingsPageInvoices"),
  };
  return rows;
}

std::span<const char* const> SettingsPageOrder() { return kPageOrder; }

void RegisterSettingsWindows() {
  RegisterWindowClass("TAppSettingsWnd", [] { return new TAppSettingsWnd(); });
}

} // namespace tvx::settings
