// The currency frames of the document windows: TCurrencyFrame (one currency, picked from the
// currency list), TCurrencySelectionFrame (a document's currency, its optional recalculation into
// a second currency and the exchange rate) and TCurrencyRecalcModeFrame (the recalculation mode).
// Each takes the texts of its own language section.
#pragma once

#include "core/basics/date_time.h"
#include "core/objects/document_kind.h"

#include <QFrame>

#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Qmdataspace {
class TBasicDocument;
} // namespace Qmdataspace

namespace tvx::currencies {
struct TCurrencySelection;
} // namespace tvx::currencies

namespace tvx {
class IPrompter;
} // namespace tvx

class TCurrencyFrame : public QFrame {
  Q_OBJECT

public:
  explicit TCurrencyFrame(QWidget* parent = nullptr);

  // Shows the currency; an id the currency table does not hold shows none (0, no code).
  virtual void SetCurrencyId(uint32_t id);
  void SetEnabled(bool enabled);
  void ApplyLanguage();

  uint32_t FCurrencyId = 0;
  // Fired after the user picked a currency.
  std::function<void(TCurrencyFrame* sender)> OnChange;

  QLineEdit* EISO;
  QToolButton* SBChange;

private:
  void SBChangeClick();
};

class TCurrencySelectionFrame : public QFrame {
  Q_OBJECT

public:
  explicit TCurrencySelectionFrame(QWidget* parent = nullptr);

  virtual void OnCurrencyChanged();
  virtual bool IsPlnPair() const;
  virtual bool IsRecalcToPln() const;
  virtual bool IsForeignPair() const;
  // The id of the pair's foreign currency; 0 for none.
  virtual uint32_t GetForeignCurrency() const;
  virtual void Changed();
  virtual void Refresh();
  virtual void UpdateControls();
  virtual void LoadFromDocument();
  virtual void StoreToDocument();
  // The owners' check before StoreToDocument: while the rate fields are in use the rate must be
  // above 0 and the denominator at least 1. A failure fires OnActivateRequest and focuses the
  // field after its message.
  virtual bool Validate();
  void ApplyLanguage();
  void SetPrompter(tvx::IPrompter& prompter) { FPrompter = &prompter; }

  Qmdataspace::TBasicDocument* FDocument = nullptr; // not owned
  TDateTime FRateDate = EmptyDate;
  std::function<void(TCurrencySelectionFrame* sender)> OnChange;
  std::function<void(TCurrencySelectionFrame* sender)> OnActivateRequest;
  bool FUpdating = false;

  QLabel* LCurrency;
  TCurrencyFrame* BaseCurrencyFrame;
  QToolButton* SBRevertCurrencies;
  QCheckBox* CBRecalc;
  TCurrencyFrame* RecalcCurrencyFrame;
  QLabel* LExchangeRate;
  QLineEdit* EExchangeRate;
  QLabel* LColon;
  QLineEdit* EDenominator;
  QToolButton* SBDictionaryExchangeRate;
  QToolButton* SBSearchExchangeRate;
  // Under the rate: its date does not fit the document's (not before it, or more than a week
  // older than the working day before it); hidden while it fits.
  QLabel* LRateAge;

private:
  tvx::currencies::TCurrencySelection Selection() const;
  // The note on the rate's date, for the document's date and the rate in use.
  void UpdateRateAge();
  // The rate fields and the rate date from the selection, without change events.
  void ShowRate(const tvx::currencies::TCurrencySelection& selection);
  Qmdataspace::TDocumentKind DocumentKind() const;
  void SBRevertCurrenciesClick();
  void SBDictionaryExchangeRateClick();
  void SBSearchExchangeRateClick();
  void EDenominatorChange();
  void FireChange();

  tvx::IPrompter* FPrompter;
};

class TCurrencyRecalcModeFrame : public QFrame {
  Q_OBJECT

public:
  explicit TCurrencyRecalcModeFrame(QWidget* parent = nullptr);

  // 1 each line separately, 2 from net, 3 from gross; 0 for no choice.
  virtual uint32_t GetRecalcMode() const;
  // Another value leaves the choice as it is.
  virtual void SetRecalcMode(uint32_t mode);
  void SetEnabled(bool enabled);
  void ApplyLanguage();

  QComboBox* CBCurrencyRecalcMode;
};
