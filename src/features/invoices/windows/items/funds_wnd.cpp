// The funds window of VAT RR invoices and the fund choosers.
#include "features/invoices/windows/items/funds_wnd.h"

#include "core/base/locale_conv.h"
#include "core/base/money.h"
#include "core/base/number_input.h"
#include "core/base/text_lookup.h"
#include "core/data/rr_invoice.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/number_field.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qmdataspace;
using namespace tvx::kit;

// Moves an invoice's fund deduction between its RR data and a dialog, and maps the rows of the
// fund combos to fund codes. LoadFromDocument fills the controls and StoreToDocument writes them
// back; both do nothing without a document that has RR data, so SetDocument comes first. The two
// choosers share one combo and differ by one row: the base frame keeps a leading row for no
// deduction, so fund n sits at row n + 1, while TVatRRFundFrame2 drops it and fund n sits at row
// n. A pick reaches the window through FOnSelect and switches the calculation method, and
// CBCompensate enables or disables the other inputs.
TVatRRFundFrame::TVatRRFundFrame(QWidget* parent) : TVatRRFundFrame(parent, /*withNoDeduction=*/true) {}

TVatRRFundFrame::TVatRRFundFrame(QWidget* parent, bool withNoDeduction) : QWidget(parent) {
  setObjectName(withNoDeduction ? QStringLiteral("VatRRFundFrame") : QStringLiteral("FundFrame"));
  // Tab stops on the frame itself, and focusInEvent passes the focus on to the combo.
  setFocusPolicy(Qt::TabFocus);
  CBVatRRFund = MakeControl<QComboBox>(this, "CBVatRRFund");
  // The design items begin with making no deduction, which the funds' own frame leaves out.
  if (!withNoDeduction) CBVatRRFund->removeItem(0);
  CBVatRRFund->setCurrentIndex(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBVatRRFund);
  OnChange(CBVatRRFund, [this] {
    if (FOnSelect) FOnSelect(*this);
  });
}

uint32_t TVatRRFundFrame::GetFund() const {
  const int row = CBVatRRFund->currentIndex();
  // Row 0 and a cleared selection (-1) both read as no deduction. Row 1 is fund 0 and row 9 is
  // fund 8; a row past those is no fund either.
  if (row <= 0 || row > static_cast<int>(kVatRRFundCount)) return kVatRRNoDeduction;
  return static_cast<uint32_t>(row - 1);
}

// Fund 3 selects row 4 and code 100 selects row 0. Codes 9 to 99 match nothing and leave the
// selection as it was.
void TVatRRFundFrame::SetFund(uint32_t fund) {
  if (fund == kVatRRNoDeduction)
    CBVatRRFund->setCurrentIndex(0);
  else if (fund < kVatRRFundCount)
    CBVatRRFund->setCurrentIndex(static_cast<int>(fund) + 1);
}

void TVatRRFundFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  CBVatRRFund->setEnabled(enabled);
}

void TVatRRFundFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // While the combo is disabled the focus stays on the frame.
  if (CBVatRRFund->isEnabled()) CBVatRRFund->setFocus();
}

TVatRRFundFrame2::TVatRRFundFrame2(QWidget* parent) : TVatRRFundFrame(parent, /*withNoDeduction=*/false) {}

// The row is the code here, so row 0 is fund 0. Only a cleared selection gives 100, a code that
// SetFund cannot select.
uint32_t TVatRRFundFrame2::GetFund() const {
  const int row = CBVatRRFund->currentIndex();
  return row >= 0 && row < static_cast<int>(kVatRRFundCount) ? static_cast<uint32_t>(row) : kVatRRNoDeduction;
}

// Code 100 is not below 9, so it is ignored like an unknown code and the current fund stays
// selected.
void TVatRRFundFrame2::SetFund(uint32_t fund) {
  if (fund < kVatRRFundCount) CBVatRRFund->setCurrentIndex(static_cast<int>(fund));
}

TFundsWnd::TFundsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "FundsWnd");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  SetFormPosition(TPosition::poDesktopCenter);
  CBCompensate = MakeControl<QCheckBox>(this, "CBCompensate");
  FundFrame = new TVatRRFundFrame2(this);
  LMethod = MakeControl<QLabel>(this, "LMethod");
  RBNetValue = MakeControl<QRadioButton>(this, "RBNetValue");
  ENetPercent = MakeNumberEdit(this, "ENetPercent", TNumberKind::Percent, RBNetValue);
  LNetPercent = MakeControl<QLabel>(this, "LNetPercent");
  RBMeasUnit = MakeControl<QRadioButton>(this, "RBMeasUnit");
  EPerUnitRate = MakeNumberEdit(this, "EPerUnitRate", TNumberKind::Price, RBMeasUnit);
  LPerUnitRate = MakeControl<QLabel>(this, "LPerUnitRate");
  CBApproximate = MakeControl<QCheckBox>(this, "CBApproximate");
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  // The group keeps the two methods exclusive, which lets StoreToDocument read the choice from
  // RBNetValue alone.
  auto* methods = new QButtonGroup(this);
  methods->addButton(RBNetValue);
  methods->addButton(RBMeasUnit);

  auto* grid = new QGridLayout;
  grid->addWidget(CBCompensate, 0, 0, 1, 4);
  grid->addWidget(FundFrame, 1, 1, 1, 3);
  grid->addWidget(LMethod, 2, 1, 1, 3);
  grid->addWidget(RBNetValue, 3, 1);
  grid->addWidget(ENetPercent, 3, 2);
  grid->addWidget(LNetPercent, 3, 3);
  grid->addWidget(RBMeasUnit, 4, 1);
  grid->addWidget(EPerUnitRate, 4, 2);
  grid->addWidget(LPerUnitRate, 4, 3);
  grid->addWidget(CBApproximate, 5, 1, 1, 3);
  // Below the check box, which spans all the columns, column 0 stays empty and indents the
  // settings that depend on it.
  grid->setColumnMinimumWidth(0, 16);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addLayout(grid);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(460, 220);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  FundFrame->FOnSelect = [this](TVatRRFundFrame& sender) { FundChanged(sender); };
  OnClick(CBCompensate, [this] { UpdateInterface(); });
}

void TFundsWnd::FormShow() { UpdateInterface(); }

// Disabled controls keep their contents, and StoreToDocument still writes them.
void TFundsWnd::UpdateInterface() {
  const bool on = CBCompensate->isChecked();
  FundFrame->SetEnabled(on);
  for (QWidget* w : std::initializer_list<QWidget*>{LMethod, RBNetValue, ENetPercent, LNetPercent, RBMeasUnit,
                                                    EPerUnitRate, LPerUnitRate, CBApproximate})
    w->setEnabled(on);
}

// Milk goes by the rate per unit, the other funds by the percentage. GetFund is virtual, so row 0
// of this window's frame reads as fund 0, where the base mapping would give 100.
void TFundsWnd::FundChanged(TVatRRFundFrame& sender) {
  if (sender.GetFund() == kVatRRMilkFund)
    RBMeasUnit->setChecked(true);
  else
    RBNetValue->setChecked(true);
}

void TFundsWnd::LoadFromDocument() {
  const TRRInvoiceData* part = FDocument ? FDocument->RRData() : nullptr;
  if (!part) return;
  CBCompensate->setChecked(part->CompensateFund.Value());
  // The fund is set before the method, so the stored method is the one left checked even where it
  // is not the usual one for that fund.
  FundFrame->SetFund(part->Fund.Value());
  // Only code 2 means the percentage. A different code shows as the rate per unit and is stored as
  // 1 on the way back.
  if (part->FundCompensationMethod.Value() == 2)
    RBNetValue->setChecked(true);
  else
    RBMeasUnit->setChecked(true);
  // The percentage is held as a fraction: 0.025 is shown as 2.5, with the user's decimal
  // separator.
  ENetPercent->setText(QString::fromStdString(
      TrimTrailingZeros(FloatToStrLng(part->FundNetPercent.Value() * 100, 4, /*useUserLocale=*/true, false))));
  EPerUnitRate->setText(QString::fromStdString(
      TrimTrailingZeros(CurrToStrLng(part->FundPerUnitRate.Value(), 4, /*useUserLocale=*/true, false))));
  CBApproximate->setChecked(part->ApproximateFundAmount.Value());
  // Setting a check box from code emits no clicked signal, so the enabled state is refreshed here.
  UpdateInterface();
}

void TFundsWnd::StoreToDocument() {
  TRRInvoiceData* part = FDocument ? FDocument->RRData() : nullptr;
  if (!part) return;
  part->CompensateFund.SetValue(CBCompensate->isChecked());
  part->Fund.SetValue(FundFrame->GetFund());
  part->FundCompensationMethod.SetValue(RBNetValue->isChecked() ? 2 : 1);
  // A plain number, never negative: the words of the special VAT rates are no percentage.
  if (const std::optional<double> percent = TypedNumberOf(TNumberKind::Percent, ENetPercent->text().toStdString()))
    part->FundNetPercent.SetValue(RoundToDecimals(*percent, 4) * 0.01);
  // A text that gives no amount leaves the stored rate alone. The rate is an amount, so it is not
  // scaled as the percentage is.
  if (const std::optional<Currency> rate = TypedAmountOf(TNumberKind::Price, EPerUnitRate->text().toStdString()))
    part->FundPerUnitRate.SetValue(*rate);
  part->ApproximateFundAmount.SetValue(CBApproximate->isChecked());
}
