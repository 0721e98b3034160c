// The discount window and the discount type frame.
#include "features/invoices/windows/items/discount_wnd.h"

#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/data/basic_invoice.h"
#include "core/data/customer.h"
#include "core/data/goods_notes.h"
#include "features/invoices/rules/grid_document.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/number_field.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::kit;

namespace {

// The discount type and the document discount of an invoice (1857, 1856) or a goods dispatched
// note (1632, 1633); both null for any other document.
struct TDiscountProperties {
  TUnsignedIntegerProperty* Type = nullptr;
  TDoubleProperty* Discount = nullptr;
};

// A null document fails both casts and ends in the empty pair, as does a document whose data are
// null. The pointers lead into the document's own data and must not be kept beyond its life. They
// are either both set or both null, so testing one is enough.
TDiscountProperties DiscountPropertiesOf(TBasicDocument* document) {
  if (auto* invoice = dynamic_cast<TBasicInvoice*>(document); invoice && invoice->InvoiceData())
    return {&invoice->InvoiceData()->DiscountType, &invoice->InvoiceData()->Discount};
  if (auto* note = dynamic_cast<TGoodsDispatchedNote*>(document); note && note->NoteData())
    return {&note->NoteData()->DiscountType, &note->NoteData()->Discount};
  return {};
}

} // namespace

// Builds the controls without a document. The choice and the figures come with LoadControls and go
// back with StoreControls.
TDiscountWnd::TDiscountWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "DiscountWnd");
  SetBorderStyle(TBorderStyle::bsToolWindow);
  SetFormPosition(TPosition::poDesktopCenter);
  SetKeyPreview(true);
  RBCustomer = MakeControl<QRadioButton>(this, "RBCustomer");
  ECustomer = MakeNumberEdit(this, "ECustomer", TNumberKind::Percent, RBCustomer);
  RBProducts = MakeControl<QRadioButton>(this, "RBProducts");
  RBIndividualProducts = MakeControl<QRadioButton>(this, "RBIndividualProducts");
  RBProductsTotal = MakeControl<QRadioButton>(this, "RBProductsTotal");
  EProductsTotal = MakeNumberEdit(this, "EProductsTotal", TNumberKind::Percent, RBProductsTotal);
  RBNoDiscounts = MakeControl<QRadioButton>(this, "RBNoDiscounts");
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  ECustomer->setText(QStringLiteral("0"));
  EProductsTotal->setText(QStringLiteral("0"));
  // Two groups keep the two choices apart. Without them Qt would treat all five buttons of the
  // window as one exclusive set, and choosing RBProductsTotal would uncheck RBProducts, on which
  // it depends.
  auto* outer = new QButtonGroup(this);
  for (QRadioButton* b : {RBCustomer, RBProducts, RBNoDiscounts}) outer->addButton(b);
  auto* inner = new QButtonGroup(this);
  for (QRadioButton* b : {RBIndividualProducts, RBProductsTotal}) inner->addButton(b);

  auto* grid = new QGridLayout;
  grid->addWidget(RBCustomer, 0, 0, 1, 2);
  grid->addWidget(ECustomer, 0, 2);
  grid->addWidget(RBProducts, 1, 0, 1, 3);
  grid->addWidget(RBIndividualProducts, 2, 1, 1, 2);
  grid->addWidget(RBProductsTotal, 3, 1);
  grid->addWidget(EProductsTotal, 3, 2);
  grid->addWidget(RBNoDiscounts, 4, 0, 1, 3);
  // The two inner buttons start in column 1, so the width of column 0 is what indents them under
  // RBProducts.
  grid->setColumnMinimumWidth(0, 16);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addLayout(grid);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(380, 190);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  // What is enabled depends on which buttons are checked, so a click on any of the five works it
  // out again.
  for (QRadioButton* b : {RBCustomer, RBProducts, RBIndividualProducts, RBProductsTotal, RBNoDiscounts})
    OnClick(b, [this] { UpdateInterface(); });
}

// Only stores the set. The controls follow at the next UpdateInterface, for example the one at the
// end of LoadControls.
void TDiscountWnd::SetAllowedKinds(uint8_t kinds) { FAllowedKinds = kinds; }

// A null document or one that is not an invoice gives false, since the cast then yields null.
bool TDiscountWnd::IsCycleTemplate() const {
  const auto* invoice = dynamic_cast<const TBasicInvoice*>(FDocument);
  return invoice && invoice->IsCycleTemplate();
}

uint32_t TDiscountWnd::GetDiscountType() const { return tvx::grid::GetDiscountType(FDocument); }

// Gives 0 for a document that has no such discount. The value is a fraction, so 0.125 stands for
// 12.5 %.
double TDiscountWnd::GetDocumentDiscount() const {
  const TDoubleProperty* discount = DiscountPropertiesOf(FDocument).Discount;
  return discount ? discount->Value() : 0.0;
}

// Each control needs its kind to be allowed and the buttons above it to be checked. With only
// dkbDocument allowed and RBProducts checked, RBProductsTotal is enabled while
// RBIndividualProducts and RBCustomer are not. Without a document nothing is changed.
void TDiscountWnd::UpdateInterface() {
  if (!FDocument) return;
  const bool customer = FAllowedKinds & dkbCustomer;
  const bool document = FAllowedKinds & dkbDocument;
  const bool line = FAllowedKinds & dkbLine;
  RBCustomer->setEnabled(customer);
  ECustomer->setEnabled(RBCustomer->isChecked() && customer && !IsCycleTemplate());
  // The customer's figure is also set to 0 when it does not apply, and not merely disabled, so the
  // window shows no percentage that cannot be used.
  if (!customer || IsCycleTemplate()) ECustomer->setText(QStringLiteral("0"));
  RBProducts->setEnabled(document || line);
  RBIndividualProducts->setEnabled(RBProducts->isChecked() && line);
  RBProductsTotal->setEnabled(RBProducts->isChecked() && document);
  EProductsTotal->setEnabled(RBProducts->isChecked() && RBProductsTotal->isChecked() && document);
  if (!document) EProductsTotal->setText(QStringLiteral("0"));
  RBNoDiscounts->setEnabled(true);
}

// Types 2 and 3 check two buttons, the outer RBProducts and one of the inner pair. Any other
// unknown type leaves the buttons as they were.
void TDiscountWnd::LoadControls() {
  switch (GetDiscountType()) {
  case 0: RBNoDiscounts->setChecked(true); break;
  case 1: RBCustomer->setChecked(true); break;
  case 2:
    RBProducts->setChecked(true);
    RBProductsTotal->setChecked(true);
    break;
  case 3:
    RBProducts->setChecked(true);
    RBIndividualProducts->setChecked(true);
    break;
  default: break;
  }
  const TCustomer* customer = FDocument ? FDocument->Purchaser() : nullptr;
  ECustomer->setText(customer ? QString::fromStdString(PercentToStr(customer->Discount.Value())) : QString());
  EProductsTotal->setText(QString::fromStdString(PercentToStr(GetDocumentDiscount())));
  // Must come last: it sets the enabled states from the buttons checked above and puts 0 over the
  // figures just loaded for kinds that are not allowed.
  UpdateInterface();
}

// Writes the type first and then only the figure that belongs to it. Type 3 has no figure in this
// window, so both stored discounts keep their values.
void TDiscountWnd::StoreControls() {
  const TDiscountProperties properties = DiscountPropertiesOf(FDocument);
  // Also covers a missing document, which makes the uses of FDocument further down valid.
  if (!properties.Type) return;
  // Stays 0 for RBNoDiscounts, and also when RBProducts is checked without either of the inner
  // buttons.
  uint32_t chosen = 0;
  if (RBCustomer->isChecked())
    chosen = 1;
  else if (RBProducts->isChecked() && RBIndividualProducts->isChecked())
    chosen = 3;
  else if (RBProducts->isChecked() && RBProductsTotal->isChecked())
    chosen = 2;
  properties.Type->SetValue(chosen);
  // The data keep every discount within 0..100 %.
  const auto fraction = [](const QLineEdit* edit) -> std::optional<double> {
    // Turns the typed percentage into the stored fraction: 12.5 is rounded to four decimals and
    // times 0.01 becomes 0.125. Text that is not a number gives no value, and the discount stored
    // before is then kept.
    const std::optional<double> percent = TypedNumberOf(TNumberKind::Percent, edit->text().toStdString());
    if (!percent) return std::nullopt;
    return RoundToDecimals(*percent, 4) * 0.01;
  };
  if (chosen == 1) {
    // This figure goes to the purchaser held in the document, unlike the document discount of type
    // 2. A document without a purchaser gets only the type.
    if (TCustomer* customer = FDocument->Purchaser())
      if (const std::optional<double> discount = fraction(ECustomer)) customer->Discount.SetValue(*discount);
  } else if (chosen == 2) {
    if (const std::optional<double> discount = fraction(EProductsTotal)) properties.Discount->SetValue(*discount);
  }
}

// Starts on row 0, which stands for type 1 in kTypeOfRow.
TDiscountTypeFrame::TDiscountTypeFrame(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DiscountTypeFrame"));
  CBDiscountType = MakeControl<QComboBox>(this, "CBDiscountType");
  CBDiscountType->setCurrentIndex(0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBDiscountType);
}

namespace {
// Rows of the combo and their discount types.
constexpr uint32_t kTypeOfRow[] = {1, 3, 2, 0};
} // namespace

// The rows are not in the order of the types, so the table translates: row 1 gives 3 and row 2
// gives 2. A combo with no current row reports -1, which gives 0, the same as the last row.
uint32_t TDiscountTypeFrame::GetDiscountType() const {
  const int row = CBDiscountType->currentIndex();
  return row >= 0 && row < 4 ? kTypeOfRow[row] : 0;
}

// Searches the table the other way round: type 0 selects row 3. Each type stands there once, so at
// most one row matches, and an unknown type leaves the current row alone.
void TDiscountTypeFrame::SetDiscountType(uint32_t type) {
  for (int row = 0; row < 4; ++row)
    if (kTypeOfRow[row] == type) CBDiscountType->setCurrentIndex(row);
}
