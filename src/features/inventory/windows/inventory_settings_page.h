// The settings window's inventory page: the print headers of goods notes, the stock history's
// limit and its trimming at once.
#pragma once

#include "ui/settings/settings_page.h"

#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TInventoryDocumentHeadersFrame;

class TSettingsPageInventory : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageInventory(QWidget* owner = nullptr);
  // The limit and the trimming work only with the limited history.
  void UpdateControls() override;
  // After a confirmation, keeps at most the limit shown of every product's stock events, at once.
  void ClearSuperfluousInventoryHistory();

  QGroupBox* GBInventoryDocuments;
  QLabel* LGDNPrintHeader;
  TInventoryDocumentHeadersFrame* GDNPrintHeaderFrame;
  QLabel* LGRNPrintHeader;
  TInventoryDocumentHeadersFrame* GRNPrintHeaderFrame;
  QGroupBox* GBInventoryEventsHistory;
  QRadioButton* RBStoreFullInventoryHistory;
  QRadioButton* RBLimitInventoryHistoryByItemCount;
  QSpinBox* UDInventoryHistoryItemLimit; // its edit is EInventoryHistoryItemLimit
  QPushButton* BClearSuperfluousInventoryHistory;
  QLabel* LFullInventoryHistoryNote;
};

extern TSettingsPageInventory* SettingsPageInventory;

namespace tvx::settings {

inline constexpr uint32_t kFullInventoryHistory = 1;
inline constexpr uint32_t kLimitedInventoryHistory = 2;
inline constexpr int32_t kMaxInventoryHistoryItemLimit = 2500;

} // namespace tvx::settings
