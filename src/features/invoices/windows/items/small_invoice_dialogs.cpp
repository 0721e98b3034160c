// The small invoice dialogs and frames, and the registration of the shared invoice dialogs.
#include "features/invoices/windows/items/small_invoice_dialogs.h"

#include "core/base/settings.h"
#include "features/invoices/windows/items/discount_wnd.h"
#include "features/invoices/windows/items/funds_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/spin_box.h"
#include "ui/kit/window_catalog.h"
#include "ui/kit/window_door.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {

// Rows of the document kind choice.
constexpr Qmdataspace::TDocumentKind kKindOfRow[] = {Qmdataspace::dkVatInvoice, Qmdataspace::dkVatInvoiceMP,
                                                     Qmdataspace::dkRRInvoice,  Qmdataspace::dkMarginInvoice,
                                                     Qmdataspace::dkReceipt,    Qmdataspace::dkDailyReport};
// Must match the length of kKindOfRow: both conversions below stop at it, so a kind added to the
// table without raising it could be neither read nor set.
constexpr int kKindRows = 6;

} // namespace

TDocumentTypeFrame::TDocumentTypeFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DocumentTypeFrame"));
  // The frame takes the focus by Tab only to hand it to the combo box in focusInEvent.
  setFocusPolicy(Qt::TabFocus);
  CBDocumentType = MakeControl<QComboBox>(this, "CBDocumentType");
  // Row 0 is dkVatInvoice in kKindOfRow, which makes it the starting choice.
  CBDocumentType->setCurrentIndex(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBDocumentType);
}

Qmdataspace::TDocumentKind TDocumentTypeFrame::GetDocumentKind() const {
  const int row = CBDocumentType->currentIndex();
  // Qt reports -1 when nothing is chosen, which the lower bound turns into dkNone; row 3 gives
  // dkMarginInvoice.
  return row >= 0 && row < kKindRows ? kKindOfRow[row] : Qmdataspace::dkNone;
}

void TDocumentTypeFrame::SetDocumentKind(Qmdataspace::TDocumentKind kind) {
  // The reverse of GetDocumentKind: the position in the table is the row, so dkReceipt selects row
  // 4. Running on after a match does no harm, as each kind is listed once.
  for (int row = 0; row < kKindRows; ++row)
    if (kKindOfRow[row] == kind) CBDocumentType->setCurrentIndex(row);
}

void TDocumentTypeFrame::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // A disabled combo box cannot take the focus, so the frame then keeps it.
  if (CBDocumentType->isEnabled()) CBDocumentType->setFocus();
}

TInvoiceRemarksWnd::TInvoiceRemarksWnd(QWidget* owner) : TRemarksWnd(owner) {
  SetFormDesign(this, "InvoiceRemarksWnd");
  // Tag and kind are given the same constant, and both are set in the constructor so that a later
  // LoadDictionary, as in ReloadInvoiceRemarksPhrases, finds them in place.
  SetDictionaryTag(static_cast<int>(kInvoiceRemarksDictionary));
  SetDictionaryKind(kInvoiceRemarksDictionary);
}

TInvoicesListPaymentsWnd::TInvoicesListPaymentsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "InvoicesListPaymentsWnd");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  CBShowPaymentCol = MakeControl<QCheckBox>(this, "CBShowPaymentCol");
  CBHighlightOverdue = MakeControl<QCheckBox>(this, "CBHighlightOverdue");
  UDOverdue = MakeSpinBox(this, "UDOverdue");
  // QSpinBox clamps to its range, so a stored value of 12000 would show as 10000 and be saved as
  // 10000 on OK.
  UDOverdue->setRange(0, 10000);
  // The edit inside a QSpinBox is a child of its own, found here by type and given its own name.
  UDOverdue->findChild<QLineEdit*>()->setObjectName(QStringLiteral("EOverdue"));
  // Only the inner edit is made read-only; setting this on the spin box itself would stop its
  // arrows too.
  UDOverdue->findChild<QLineEdit*>()->setReadOnly(true);
  LOverdue = MakeControl<QLabel>(this, "LOverdue");
  LPaymentInformation = MakeControl<QLabel>(this, "LPaymentInformation");
  LPaymentInformation->setWordWrap(true);
  // BOK carries mrNone because BOKClick sets the result itself, once the settings have been handed
  // over and saved.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  // Made without a parent; addLayout below gives it to the outer layout, which then owns it.
  auto* grid = new QGridLayout;
  // Spans the three columns that the box, label and number of the next row use.
  grid->addWidget(CBShowPaymentCol, 0, 0, 1, 3);
  grid->addWidget(CBHighlightOverdue, 1, 0);
  grid->addWidget(LOverdue, 1, 1);
  grid->addWidget(UDOverdue, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addLayout(grid);
  layout->addWidget(LPaymentInformation);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(480, 150);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnClick(CBShowPaymentCol, [this] { UpdateControls(); });
  OnClick(CBHighlightOverdue, [this] { UpdateControls(); });
  OnClick(BOK, TCommandKind::Stores, [this] { BOKClick(); });
}

void TInvoicesListPaymentsWnd::UpdateControls() {
  const bool on = CBShowPaymentCol->isChecked();
  // Only the enabled state changes. A tick or number under a switched-off column stays as it was,
  // and BOKClick still stores it.
  for (QWidget* w : std::initializer_list<QWidget*>{CBHighlightOverdue, UDOverdue, LOverdue}) w->setEnabled(on);
}

void TInvoicesListPaymentsWnd::FormShow() {
  CBShowPaymentCol->setChecked(Settings().ShowPaymentTerms());
  CBHighlightOverdue->setChecked(Settings().HilightOverdue());
  UDOverdue->setValue(Settings().PaymentOverdue());
  // Called outright so that the enabled state fits the loaded tick without relying on setChecked
  // to reach the click handlers.
  UpdateControls();
}

void TInvoicesListPaymentsWnd::BOKClick() {
  // The three values go into the settings before SaveCompanySettings, and mrOk comes last. An
  // exception from the save would therefore leave the dialog without its OK result.
  Settings().SetShowPaymentTerms(CBShowPaymentCol->isChecked());
  Settings().SetHilightOverdue(CBHighlightOverdue->isChecked());
  Settings().SetPaymentOverdue(UDOverdue->value());
  AppServices().SaveCompanySettings(/*silent=*/false);
  SetModalResult(mrOk);
}

void ReloadInvoiceRemarksPhrases() {
  // A null result means there is no such window to refresh, and none is made for it here.
  if (auto* remarks = CatalogWindowAs<TInvoiceRemarksWnd>("TInvoiceRemarksWnd")) remarks->LoadDictionary();
}

void RegisterInvoiceDialogs() {
  // Only a factory is handed over; the dialog itself is built when the factory is called. The name
  // is the key that ties a class to its road, and to CatalogWindowAs for the remarks dialog, so
  // the strings must stay the same.
  RegisterWindowClass("TDiscountWnd", [] { return new TDiscountWnd(); });
  // The discount of the item grid's line picked.
  RegisterWindowRoad("TDiscountWnd",
                     {.DocumentKind = Qmdataspace::dkVatInvoice, .Button = "BDiscounts", .Needs = TRoadNeeds::rnLine});
  RegisterWindowClass("TFundsWnd", [] { return new TFundsWnd(); });
  RegisterWindowClass("TInvoiceRemarksWnd", [] { return new TInvoiceRemarksWnd(); });
  // The funds of the VAT RR invoice, the one kind whose grid shows their button.
  RegisterWindowRoad("TFundsWnd", {.DocumentKind = Qmdataspace::dkRRInvoice, .Button = "BFunds"});
  RegisterWindowRoad("TInvoiceRemarksWnd", {.DocumentKind = Qmdataspace::dkVatInvoice, .Button = "BComment"});
  // This dialog gets a class but no road, unlike the three above.
  RegisterWindowClass("TInvoicesListPaymentsWnd", [] { return new TInvoicesListPaymentsWnd(); });
}
