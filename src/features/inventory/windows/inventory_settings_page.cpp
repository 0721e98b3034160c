// The settings window's inventory page.
#include "features/inventory/windows/inventory_settings_page.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/network/client.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_table.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/number_field.h"
#include "ui/print/windows/copy_headers_frames.h"
#include "ui/settings/settings_page_parts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

using namespace tvx::kit;
using namespace tvx::settings;

// Shows and stores the print headers of the goods notes and how much inventory history is kept,
// and trims that history on request. A static table describes the rows, and the bindings in it
// carry values between the controls and the settings in both directions. The constructor builds
// the controls from the table and then wires the counter and buttons. Trimming works apart from
// the bindings: it acts on the limit shown on the page and goes straight to the server.
TSettingsPageInventory* SettingsPageInventory = nullptr;

namespace {

using S = TMySettings;

// A goods note's print headers.
TSettingBinding HeadersSetting(TField<uint32_t> field) {
  using F = TDocumentHeadersFrame;
  // The setting is reached through the getter and setter pointers in the field, so one binding
  // serves both kinds of note. The frame works with int and the setting with uint32_t, hence the
  // casts each way.
  return {[field](QWidget& c, const S& s) { static_cast<F&>(c).SetHeaders(static_cast<int>((s.*field.Get)())); },
          [field](QWidget& c, S& s) { (s.*field.Set)(static_cast<uint32_t>(static_cast<F&>(c).GetHeaders())); }};
}

// The history's mode by its two buttons and its limit by the counter.
TSettingBinding HistorySetting() {
  // One binding fills three controls, found through their page, so they must all have been built
  // before it runs. A stored mode that is neither of the two known ones checks no button.
  return {[](QWidget& c, const S& s) {
            auto& page = PageOf<TSettingsPageInventory>(c);
            if (s.InventoryHistoryMode() == kFullInventoryHistory) page.RBStoreFullInventoryHistory->setChecked(true);
            if (s.InventoryHistoryMode() == kLimitedInventoryHistory)
              page.RBLimitInventoryHistoryByItemCount->setChecked(true);
            // Capped while still unsigned, because a very large stored number could turn negative
            // in the cast to int. A limit above the maximum is shown as the maximum, and that
            // lower number is what gets stored if the page is saved in the limited mode.
            page.UDInventoryHistoryItemLimit->setValue(static_cast<int>(std::min<uint32_t>(
                s.InventoryHistoryItemLimit(), static_cast<uint32_t>(kMaxInventoryHistoryItemLimit))));
          },
          [](QWidget& c, S& s) {
            // With neither button checked the stored mode stays. The limit is then decided by the
            // mode now in the settings, not by the buttons, so it is also written when an
            // untouched mode was already the limited one.
            auto& page = PageOf<TSettingsPageInventory>(c);
            if (page.RBStoreFullInventoryHistory->isChecked())
              s.SetInventoryHistoryMode(kFullInventoryHistory);
            else if (page.RBLimitInventoryHistoryByItemCount->isChecked())
              s.SetInventoryHistoryMode(kLimitedInventoryHistory);
            // With the full history the stored limit stays for the next time.
            if (s.InventoryHistoryMode() == kLimitedInventoryHistory)
              s.SetInventoryHistoryItemLimit(static_cast<uint32_t>(page.UDInventoryHistoryItemLimit->value()));
          }};
}

// The goods notes' headers; the history's mode with the limit and its trimming under the second.
const std::vector<TFormGroup>& InventoryPage() {
  using W = TSettingsPageInventory;
  // Built on the first call and shared by later pages, so it may hold member pointers and bindings
  // but no pointer to a particular page's controls. The history binding sits on the first radio
  // button alone, since it already handles the second button and the counter; binding those rows
  // too would do the work twice.
  static const std::vector<TFormGroup> groups{
      PageGroup(Into<&W::GBInventoryDocuments>, "GBInventoryDocuments",
                {Labelled(Into<&W::LGDNPrintHeader>, "LGDNPrintHeader", Into<&W::GDNPrintHeaderFrame>,
                          "GDNPrintHeaderFrame", HeadersSetting(Field(&S::GDNHeader, &S::SetGDNHeader))),
                 Labelled(Into<&W::LGRNPrintHeader>, "LGRNPrintHeader", Into<&W::GRNPrintHeaderFrame>,
                          "GRNPrintHeaderFrame", HeadersSetting(Field(&S::GRNHeader, &S::SetGRNHeader)))}),
      PageGroup(Into<&W::GBInventoryEventsHistory>, "GBInventoryEventsHistory",
                {Captioned(Into<&W::RBStoreFullInventoryHistory>, "RBStoreFullInventoryHistory", HistorySetting()),
                 Captioned(Into<&W::RBLimitInventoryHistoryByItemCount>, "RBLimitInventoryHistoryByItemCount"),
                 Plain(Into<&W::UDInventoryHistoryItemLimit>, "UDInventoryHistoryItemLimit", {}, TRowPlace::Indented),
                 Aligned(Captioned(Into<&W::BClearSuperfluousInventoryHistory>, "BClearSuperfluousInventoryHistory", {},
                                   TRowPlace::NextColumn),
                         Qt::AlignLeft),
                 Captioned(Into<&W::LFullInventoryHistoryNote>, "LFullInventoryHistoryNote")},
                kIndentedThreeColumns),
  };
  return groups;
}

} // namespace

TSettingsPageInventory::TSettingsPageInventory(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageInventory");
  // Has to come first: the table fills the page's control members, and the lines below use them.
  BuildPage(InventoryPage());
  SetUpCounter(UDInventoryHistoryItemLimit, "EInventoryHistoryItemLimit", 1, kMaxInventoryHistoryItemLimit);
  // The limit has no label of its own: its option names it in a refusal.
  tvx::kit::MakeSpinField(UDInventoryHistoryItemLimit, RBLimitInventoryHistoryByItemCount);
  WrapNotes({LFullInventoryHistoryNote});
  for (QRadioButton* button : {RBStoreFullInventoryHistory, RBLimitInventoryHistoryByItemCount})
    OnClick(button, [this] { UpdateControls(); });
  OnClick(BClearSuperfluousInventoryHistory, TCommandKind::Stores, [this] { ClearSuperfluousInventoryHistory(); });
}

// The limit and the trimming button make sense only in the limited mode, so both follow that one
// radio button.
void TSettingsPageInventory::UpdateControls() {
  const bool limited = RBLimitInventoryHistoryByItemCount->isChecked();
  UDInventoryHistoryItemLimit->setEnabled(limited);
  BClearSuperfluousInventoryHistory->setEnabled(limited);
}

// The limit is read once and captured by value, so the number put in the edit before the question
// is the one sent after it. It comes from the counter, which may differ from the stored setting
// while the page is unsaved. Declining the question leaves the history alone, though the edit has
// already been rewritten.
void TSettingsPageInventory::ClearSuperfluousInventoryHistory() {
  // The edit shows the limit that is used.
  const int limit = UDInventoryHistoryItemLimit->value();
  if (auto* edit = UDInventoryHistoryItemLimit->findChild<QLineEdit*>()) edit->setText(QString::number(limit));
  if (!ConfirmMsg(GTL_LngStrW("SETTINGSPAGEINVENTORY", "ClearHistoryPrompt"))) return;
  bool done = false;
  {
    // Lives in its own block so that the wait cursor is gone before the closing message appears.
    TWaitCursor busy;
    done = RunShowingError([limit] {
      Network::Client().ClearInventoryHistory(static_cast<uint32_t>(limit));
      // Announced only after the clearing call has returned; if that call throws, this line is
      // skipped.
      AppServices().StoreChanged();
    });
  }
  if (done) NotifyMsg(GTL_LngStrW("SETTINGSPAGEINVENTORY", "HistoryClearedSuccessfully"));
}
