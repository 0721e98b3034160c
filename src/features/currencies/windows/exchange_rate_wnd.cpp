// The exchange-rate dialog.
#include "features/currencies/windows/exchange_rate_wnd.h"

#include "core/data/currency.h"
#include "features/currencies/rules/exchange_rate_text.h"
#include "features/currencies/windows/rates_download.h"
#include "ui/kit/control_events.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/number_field.h"
#include "ui/kit/prompter.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {

// Lets the user type an exchange rate or download the bank's rate for a date. FLogic holds the
// values: the setters fill it before the dialog is shown, FormShow copies them into the controls,
// and only an accepted OK takes the controls' contents back. A download writes to the controls, so
// Cancel leaves the caller's rate and date as they were.
QFrame* MakeBevel(QWidget* parent, const char* name) {
  auto* bevel = MakeControl<QFrame>(parent, name);
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  return bevel;
}

} // namespace

TExchangeRateWnd::TExchangeRateWnd(QWidget* owner) : TBaseForm(owner), FPrompter(&DefaultPrompter()) {
  SetFormDesign(this, "ExchangeRateWnd");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  SetFormPosition(TPosition::poDesktopCenter);
  LRate = MakeControl<QLabel>(this, "LRate");
  // The label shows the pair of the rate; the window's title names the field.
  ERate = MakeNumberEdit(this, "ERate", TNumberKind::Rate);
  Bevel1 = MakeBevel(this, "Bevel1");
  LNBP = MakeControl<QLabel>(this, "LNBP");
  DateFrame = MakeDateFrame(this, "DateFrame", LNBP);
  BDownload = MakeControl<QPushButton>(this, "BDownload");
  LNBP2 = MakeControl<QLabel>(this, "LNBP2");
  LNBP2->setWordWrap(true);
  Bevel2 = MakeBevel(this, "Bevel2");
  // With mrNone the button does not close the dialog by itself; BOKClick does so once the rate is
  // accepted.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);

  auto* grid = new QGridLayout;
  grid->addWidget(LRate, 0, 0);
  grid->addWidget(ERate, 0, 1, 1, 2);
  grid->addWidget(Bevel1, 1, 0, 1, 3);
  grid->addWidget(LNBP, 2, 0);
  grid->addWidget(DateFrame, 2, 1);
  grid->addWidget(BDownload, 2, 2);
  grid->addWidget(LNBP2, 3, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addLayout(grid);
  layout->addWidget(Bevel2);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(420, 150);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(BDownload, TCommandKind::Acts, [this] { BDownloadClick(); });
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

// The setters do not touch the controls, so values set while the dialog is open would not show
// until it is shown again.
void TExchangeRateWnd::SetRateDate(TDateTime date) { FLogic.SetRateDate(date); }
void TExchangeRateWnd::SetCurrencyId(uint32_t id) { FLogic.SetCurrencyId(id); }
void TExchangeRateWnd::SetRate(double rate) { FLogic.SetRate(rate); }

void TExchangeRateWnd::FormShow() {
  // Runs first, as the fields, the label and the button's state are all read from the logic
  // afterwards.
  FLogic.Prepare();
  ERate->setText(QString::fromStdString(tvx::currencies::ExchangeRateToStr(FLogic.FRate)));
  DateFrame->SetDate(FLogic.FRateDate);
  LRate->setText(QString::fromStdString(FLogic.CurrentRateLabel()));
  // A currency without a table of the bank (the home currency), or none, has nothing to download.
  BDownload->setEnabled(FLogic.CanDownload());
  ERate->setFocus();
}

void TExchangeRateWnd::BDownloadClick() {
  std::optional<tvx::currencies::TDownloadedRate> downloaded;
  {
    // The inner block ends the download object's life before the fields are changed or the method
    // returns.
    tvx::currencies::TRatesDownload download(this);
    downloaded = FLogic.Download(DateFrame->Date(), download.Telling(*FPrompter));
  }
  // A failed download leaves the rate, date and label as they were, so a typed rate is not lost.
  if (!downloaded) return;
  ERate->setText(QString::fromStdString(downloaded->RateText));
  DateFrame->SetDate(downloaded->TableDate);
  // Rebuilt because the table may quote another number of units, such as 100 HUF where the label
  // said 1.
  LRate->setText(QString::fromStdString(FLogic.CurrentRateLabel()));
}

void TExchangeRateWnd::BOKClick() {
  // The number is optional, so unreadable text reaches Accept as no value. On a refusal the dialog
  // stays open with the rate field in focus.
  if (!FLogic.Accept(TypedNumberOf(TNumberKind::Rate, ERate->text().toStdString()), DateFrame->Date(), *FPrompter)) {
    ERate->setFocus();
    return;
  }
  SetModalResult(mrOk);
}
