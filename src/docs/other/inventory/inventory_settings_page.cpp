// The settings window's inventory page.
#include "docs/other/inventory/inventory_settings_page.h"

#include "base/settings.h"
#include "base/text_lookup.h"
#include "base/wait_cursor.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/message_boxes.h"
#include "gui/settings/settings_page_parts.h"
#include "network/client.h"
#include "print/windows/copy_headers_frames.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace tvx::kit;
using namespace tvx::settings;

// Runs the settings page for the headers printed on goods notes and for how much inventory history
// is kept. The constructor builds the named controls, and Table() pairs those names with functions
// that load a setting into a control and store it back. UpdateControls opens the limit and the
// clearing button only while the limited history is chosen. Clearing does not wait for the
// settings to be stored: it sends the limit shown on the page through the network client at once.
TSettingsPageInventory* SettingsPageInventory = nullptr;

TSettingsPageInventory::TSettingsPageInventory(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageInventory", DesignText(this, "SettingsPageInventory"));
  auto label = [](QWidget* g, const char* name) { return MakeControl<QLabel>(g, name); };
  GBInventoryDocuments = MakeControl<QGroupBox>(this, "GBInventoryDocuments");
  QWidget* d = GBInventoryDocuments;
  LGDNPrintHeader = label(d, "LGDNPrintHeader");
  // The object names are the keys of the rows in Table(), so a rename has to be made in both
  // places.
  GDNPrintHeaderFrame = Named(new TInventoryDocumentHeadersFrame(d), "GDNPrintHeaderFrame");
  LGRNPrintHeader = label(d, "LGRNPrintHeader");
  GRNPrintHeaderFrame = Named(new TInventoryDocumentHeadersFrame(d), "GRNPrintHeaderFrame");
  GBInventoryEventsHistory = MakeControl<QGroupBox>(this, "GBInventoryEventsHistory");
  QWidget* h = GBInventoryEventsHistory;
  RBStoreFullInventoryHistory = MakeControl<QRadioButton>(h, "RBStoreFullInventoryHistory");
  RBLimitInventoryHistoryByItemCount = MakeControl<QRadioButton>(h, "RBLimitInventoryHistoryByItemCount");
  // The counter starts at 1, so a limit of 0 can't be entered and the value is never negative when
  // it is stored as unsigned.
  UDInventoryHistoryItemLimit =
      MakeCounter(h, "UDInventoryHistoryItemLimit", "EInventoryHistoryItemLimit", 1, kMaxInventoryHistoryItemLimit);
  BClearSuperfluousInventoryHistory = MakeButton(this, h, "BClearSuperfluousInventoryHistory", mrNone);
  LFullInventoryHistoryNote = label(h, "LFullInventoryHistoryNote");
  LFullInventoryHistoryNote->setWordWrap(true);

  auto* documents = new QGridLayout(GBInventoryDocuments);
  AddLabelledRows(documents, {{LGDNPrintHeader, GDNPrintHeaderFrame}, {LGRNPrintHeader, GRNPrintHeaderFrame}});
  documents->setColumnStretch(1, 1);
  auto* history = new QGridLayout(GBInventoryEventsHistory);
  history->addWidget(RBStoreFullInventoryHistory, 0, 0, 1, 3);
  history->addWidget(RBLimitInventoryHistoryByItemCount, 1, 0, 1, 3);
  history->addWidget(UDInventoryHistoryItemLimit, 2, 1);
  history->addWidget(BClearSuperfluousInventoryHistory, 2, 2, Qt::AlignLeft);
  history->addWidget(LFullInventoryHistoryNote, 3, 0, 1, 3);
  // The limit sits in column 1, so this empty strip of 16 pixels indents it under its radio
  // button.
  history->setColumnMinimumWidth(0, 16);
  history->setColumnStretch(2, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBInventoryDocuments);
  layout->addWidget(GBInventoryEventsHistory);
  layout->addStretch(1);

  for (QRadioButton* button : {RBStoreFullInventoryHistory, RBLimitInventoryHistoryByItemCount})
    OnClick(button, [this] { UpdateControls(); });
  OnClick(BClearSuperfluousInventoryHistory, [this] { ClearSuperfluousInventoryHistory(); });
}

const TSettingsTable& TSettingsPageInventory::Table() const {
  using S = TMySettings;
  using F = TDocumentHeadersFrame;
  // The closures end up in the static table and outlive this call, so the field is captured by
  // value; a reference to it would dangle.
  auto headers = [](const char* frame, TField<uint32_t> field) {
    return TSettingsRow{
        frame, [field](QWidget& c, const S& s) { static_cast<F&>(c).SetHeaders(static_cast<int>((s.*field.Get)())); },
        [field](QWidget& c, S& s) { (s.*field.Set)(static_cast<uint32_t>(static_cast<F&>(c).GetHeaders())); }};
  };
  // Built at the first call and shared by every later page, so no row may capture a page. The rows
  // work only on the control and settings they are given.
  static const TSettingsTable table{
      headers("GDNPrintHeaderFrame", Field(&S::GDNHeader, &S::SetGDNHeader)),
      headers("GRNPrintHeaderFrame", Field(&S::GRNHeader, &S::SetGRNHeader)),
      {"GBInventoryEventsHistory",
       [](QWidget& c, const S& s) {
         // The row gets the group box and finds the page as its parent. Putting the group inside
         // another container would make this cast wrong.
         auto& page = static_cast<const TSettingsPageInventory&>(*c.parentWidget());
         // A stored mode that is neither of the two leaves both buttons as they were.
         if (s.InventoryHistoryMode() == kFullInventoryHistory) page.RBStoreFullInventoryHistory->setChecked(true);
         if (s.InventoryHistoryMode() == kLimitedInventoryHistory)
           page.RBLimitInventoryHistoryByItemCount->setChecked(true);
         // The minimum is taken before the cast to int. A stored 4294967295 cast first would
         // become -1 and show as 1, the lowest value; this way it shows as the highest limit
         // allowed.
         page.UDInventoryHistoryItemLimit->setValue(static_cast<int>(
             std::min<uint32_t>(s.InventoryHistoryItemLimit(), static_cast<uint32_t>(kMaxInventoryHistoryItemLimit))));
       },
       [](QWidget& c, S& s) {
         auto& page = static_cast<const TSettingsPageInventory&>(*c.parentWidget());
         // The mode is stored first because the check of the limit below reads it back from the
         // settings. With neither button ticked the stored mode stays and decides about the limit.
         if (page.RBStoreFullInventoryHistory->isChecked())
           s.SetInventoryHistoryMode(kFullInventoryHistory);
         else if (page.RBLimitInventoryHistoryByItemCount->isChecked())
           s.SetInventoryHistoryMode(kLimitedInventoryHistory);
         // With the full history the stored limit stays for the next time.
         if (s.InventoryHistoryMode() == kLimitedInventoryHistory)
           s.SetInventoryHistoryItemLimit(static_cast<uint32_t>(page.UDInventoryHistoryItemLimit->value()));
       }},
  };
  return table;
}

void TSettingsPageInventory::UpdateControls() {
  const bool limited = RBLimitInventoryHistoryByItemCount->isChecked();
  UDInventoryHistoryItemLimit->setEnabled(limited);
  BClearSuperfluousInventoryHistory->setEnabled(limited);
}

void TSettingsPageInventory::ClearSuperfluousInventoryHistory() {
  // The edit shows the limit that is used.
  const int limit = UDInventoryHistoryItemLimit->value();
  if (auto* edit = UDInventoryHistoryItemLimit->findChild<QLineEdit*>()) edit->setText(QString::number(limit));
  if (!ConfirmMsg(GTL_LngStrW("SETTINGSPAGEINVENTORY", "ClearHistoryPrompt"))) return;
  bool done = false;
  {
    // The inner block ends the wait cursor before the closing message appears.
    TWaitCursor busy;
    // A failed request skips StoreChanged and leaves done false, so the user sees the error and no
    // message of success.
    done = RunShowingError([limit] {
      Network::Client().ClearInventoryHistory(static_cast<uint32_t>(limit));
      AppServices().StoreChanged();
    });
  }
  if (done) NotifyMsg(GTL_LngStrW("SETTINGSPAGEINVENTORY", "HistoryClearedSuccessfully"));
}
