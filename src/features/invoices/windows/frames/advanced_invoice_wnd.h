// TAdvancedInvoiceWnd: the settings of one invoice-family document that do not fit its window
// (territoriality, currencies, print language, copies, accounting), and what it asks of its
// currency and recalculation-mode parts.
#pragma once

#include "core/basics/port_registry.h"
#include "features/invoices/rules/advanced_rules.h"
#include "ui/kit/base_form.h"

#include <QWidget>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QSpinBox;
class TCopyHeadersFrame;
class TDocLanguageFrame;
class TInvoiceModeFrame;
class TTDateFrame;
class TTerritorialityFrame;

namespace tvx {
class IPrompter;
} // namespace tvx

namespace Qmdataspace {
class TBasicDocument;
class TBasicInvoice;
} // namespace Qmdataspace

// The copies chosen for printing from one window; they belong to that window.
struct TCopiesChoice {
  int Mode = 0;  // 0..6
  int Count = 1; // further copies
};
// The defaults of the settings ("DEFAULT_INVOICE" / "DefaultPages", "CopyCount").
TCopiesChoice CopiesFromSettings();

// The currency part of the dialog.
class ICurrencyPart {
public:
  virtual ~ICurrencyPart() = default;
  virtual QWidget* Widget() = 0;
  // The document the part works on while the dialog runs; null lets it go.
  virtual void SetDocument(Qmdataspace::TBasicDocument* document) = 0;
  virtual void LoadFromDocument() = 0;
  virtual void StoreToDocument() = 0;
  // The owner's check before StoreToDocument; false after the part has told the user why,
  // through the prompter the dialog hands it.
  virtual bool Validate() = 0;
  virtual void SetPrompter(tvx::IPrompter& prompter) = 0;
  // The two currencies are the zloty and another one (ticked or not).
  virtual bool IsPlnPair() const = 0;
  virtual bool RecalcTicked() const = 0;
  // The recalculation is ticked while neither currency is the zloty.
  virtual bool RecalcWithoutPln() const = 0;
  // The part fires it after every change of its values.
  std::function<void()> OnCurrencyPartChange;
};

// The recalculation mode part (1 each amount, 2 from net, 3 from gross).
class IRecalcModePart {
public:
  virtual ~IRecalcModePart() = default;
  virtual QWidget* Widget() = 0;
  virtual uint32_t GetValue() const = 0;
  virtual void SetValue(uint32_t mode) = 0;
};

// How the dialog makes its currency parts (made with the parent as their Qt parent), a port of the
// program's registry: the plain ones of this folder, by currency id, while none (or an empty
// function) is provided. The invoice documents' module provides the currencies' frames.
struct TAdvancedPartMakers {
  std::function<ICurrencyPart*(QWidget* parent)> Currency;
  std::function<IRecalcModePart*(QWidget* parent)> RecalcMode;
};
inline constexpr tvx::TPortKey<TAdvancedPartMakers> kAdvancedPartMakersPort{"AdvancedPartMakers"};

class TAdvancedInvoiceWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TAdvancedInvoiceWnd(QWidget* owner = nullptr);
  ~TAdvancedInvoiceWnd() override;

  // Shows the dialog on the document and the window's copies; on OK writes both and answers
  // mrOk. The dialog lets the document go when it closes.
  int Execute(Qmdataspace::TBasicInvoice& document, TCopiesChoice& copies);

  virtual void UpdateControls();
  virtual void OnInvoiceModeChanged();
  virtual int GetCopyHeaders() const;
  virtual int GetCopyCount() const;
  virtual void OnCurrencyChanged();
  virtual void OnTerritorialityChanged();
  virtual void LoadFromDocument();
  virtual void LoadCopiesFromSettings();
  virtual void StoreToDocument();

  // The kit's boxes unless a test sets another.
  tvx::IPrompter* Prompter;
  // The document shown; set only while the dialog runs.
  Qmdataspace::TBasicInvoice* Document = nullptr;
  tvx::frames::TAdvancedControls Controls() const { return FControls; }

  QGroupBox* GBTransaction;
  QLabel* LTeritoriality;
  TTerritorialityFrame* TerritorialityFrame;
  ICurrencyPart* CurrencySelectionFrame;
  QLabel* LCurrencyRecalcMode;
  IRecalcModePart* CurrencyRecalcModeFrame;
  QGroupBox* GBDocument;
  QLabel* LLanguage;
  TDocLanguageFrame* DocLanguageFrame;
  TCopyHeadersFrame* CopyHeadersFrame;
  QGroupBox* GBAccountance;
  QCheckBox* CBReverseCharge;
  QLabel* LVatDate;
  TTDateFrame* VatDateFrame;
  QLabel* LInvoiceMode;
  TInvoiceModeFrame* InvoiceModeFrame;
  QLabel* LVatDateRemarks;
  QPushButton* BOK;
  QPushButton* BCancel;

private:
  void BOKClick();
  void CBReverseChargeClick();

  tvx::frames::TAdvancedControls FControls;
  bool FLoading = false;
};
