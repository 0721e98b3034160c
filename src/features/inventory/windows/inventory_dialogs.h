// The small dialogs of the inventory document windows: the advanced options of a goods dispatched
// note (currency, calculation mode, print language, printed copies) and of a goods received note
// (print language, printed copies), and the remarks editor with the inventory phrases.
#pragma once

#include "ui/kit/base_form.h"
#include "ui/lists/base/remarks_wnd.h"

#include <cstdint>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QPushButton;
class TCurrencyFrame;
class TDocLanguageFrame;
class TInventoryDocumentHeadersFrame;
class TInvoiceModeFrame;

namespace tvx::kit::layout {
class TItem;
} // namespace tvx::kit::layout

namespace Qmdataspace {
class TGoodsDispatchedNote;
class TGoodsReceivedNote;
class TBasicDocument;
} // namespace Qmdataspace

// The phrases kept for inventory remarks (the dictionary's kind; its tag is 1).
inline constexpr uint32_t kInventoryRemarksDictionary = 5;

// The part both advanced windows share: the document group with the language and the copies.
class TInventoryAdvancedWndBase : public TBaseForm {
  Q_OBJECT

public:
  explicit TInventoryAdvancedWndBase(QWidget* owner = nullptr);

  // The printed copies: 1 original, 2 copy, 3 both; 0 none chosen.
  uint32_t GetHeaders() const;
  // The copies of the settings.
  virtual void ResetHeaders() = 0;

  QGroupBox* GBDocument;
  QLabel* LLanguage;
  TDocLanguageFrame* DocLanguageFrame;
  QLabel* LHeaders;
  TInventoryDocumentHeadersFrame* HeadersFrame;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  // The document's language shown; back into it unless none is chosen.
  void LoadLanguage(const Qmdataspace::TBasicDocument& document);
  void StoreLanguage(Qmdataspace::TBasicDocument& document) const;
  // Lays out the window's own groups above the document group and the buttons, captioned in the
  // window's section.
  void LayOut(std::initializer_list<tvx::kit::layout::TItem> groups);
};

class TGoodsDispatchedNoteAdvancedWnd : public TInventoryAdvancedWndBase {
  Q_OBJECT

public:
  explicit TGoodsDispatchedNoteAdvancedWnd(QWidget* owner = nullptr);

  virtual void AfterLoadFromDocument() {}
  virtual void LoadFromDocument();
  virtual void StoreToDocument();
  void ResetHeaders() override;

  QGroupBox* GBCurrency;
  TCurrencyFrame* CurrencyFrame;
  QGroupBox* GBAccountance;
  QLabel* LInvoiceMode;
  TInvoiceModeFrame* InvoiceModeFrame;
  // The note edited; set before each use (not owned).
  Qmdataspace::TGoodsDispatchedNote* FDocument = nullptr;
};

class TGoodsReceivedNoteAdvancedWnd : public TInventoryAdvancedWndBase {
  Q_OBJECT

public:
  explicit TGoodsReceivedNoteAdvancedWnd(QWidget* owner = nullptr);

  virtual void LoadFromDocument();
  virtual void StoreToDocument();
  void ResetHeaders() override;

  Qmdataspace::TGoodsReceivedNote* FDocument = nullptr;
};

class TInventoryRemarksWnd : public TRemarksWnd {
  Q_OBJECT

public:
  explicit TInventoryRemarksWnd(QWidget* owner = nullptr);
};

// The dialogs and the picker in the window catalog.
void RegisterInventoryDialogs();
