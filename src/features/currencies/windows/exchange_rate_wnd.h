// TExchangeRateWnd: the rate of one foreign currency for a publication date, typed or downloaded
// from the national bank's table of the currency.
//
// Callers: SetCurrencyId, SetRateDate, SetRate, ShowModal; after OK read Rate(), RateDate() and,
// when the user downloaded a table, its DownloadedDenominator().
#pragma once

#include "core/basics/date_time.h"
#include "features/currencies/rules/exchange_rate_logic.h"
#include "ui/kit/base_form.h"

#include <cstdint>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TTDateFrame;

namespace tvx {
class IPrompter;
} // namespace tvx

class TExchangeRateWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TExchangeRateWnd(QWidget* owner = nullptr);

  virtual void SetRateDate(TDateTime date);
  virtual void SetCurrencyId(uint32_t id);
  virtual void SetRate(double rate);

  double Rate() const { return FLogic.FRate; }
  TDateTime RateDate() const { return FLogic.FRateDate; }
  uint32_t CurrencyId() const { return FLogic.FCurrencyId; }
  std::optional<uint32_t> DownloadedDenominator() const { return FLogic.FDownloadedDenominator; }
  // Sets the prompter of the window (tests).
  void SetPrompter(tvx::IPrompter& prompter) { FPrompter = &prompter; }

  QLabel* LRate;
  QLineEdit* ERate;
  QFrame* Bevel1;
  QLabel* LNBP;
  TTDateFrame* DateFrame;
  QPushButton* BDownload;
  QLabel* LNBP2;
  QFrame* Bevel2;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void BDownloadClick();
  void BOKClick();

  tvx::currencies::TExchangeRateLogic FLogic;
  tvx::IPrompter* FPrompter;
};
