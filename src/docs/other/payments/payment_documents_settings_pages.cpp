// The settings window's cash slips and transfer forms pages.
#include "docs/other/payments/payment_documents_settings_pages.h"

#include "base/settings.h"
#include "docs/other/remittance/remittance_frames.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_table.h"
#include "gui/settings/settings_page_parts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::settings;

// Runs the settings pages for cash slips and for transfer forms. Each constructor builds its
// page's controls, Table() ties them by name to the settings, and UpdateControls disables the ones
// that don't apply to the current choice. The radio buttons for automatic creation stand together
// for one stored number, which the plain functions at the end translate in both directions without
// touching a widget. On the transfer page a change of the form's type passes through
// RemittanceTypeChanged, which may replace the purpose before the enabling is worked out again.
TSettingsPagePaymentReceipts* SettingsPagePaymentReceipts = nullptr;
TSettingsPageSlips* SettingsPageSlips = nullptr;

namespace {

constexpr int kMaxMargin = 1000; // millimetres
constexpr int kMaxCopies = 100;

// The remittance group's controls: the form's kind, purpose and payment mode, printing and creating it.
void MakeRemittanceControls(TSettingsPageSlips& w) {
  // The group must exist before this call; unlike the forms' group, it is made by the page's
  // constructor.
  QWidget* g = w.GBRemittance;
  w.LRemittanceType = CaptionedControl<QLabel>(&w, g, "LRemittanceType");
  w.RemittanceTypeFrame = new TRemittanceTypeFrame(g);
  w.LRemittancePurpose = CaptionedControl<QLabel>(&w, g, "LRemittancePurpose");
  w.RemittancePurposeFrame = new TRemittancePurposeFrame(g);
  w.LRemittancePaymentMode = CaptionedControl<QLabel>(&w, g, "LRemittancePaymentMode");
  w.RemittancePaymentModeFrame = new TRemittancePaymentModeFrame(g);
  w.CBRemittancePrintWithParent = CaptionedControl<QCheckBox>(&w, g, "CBRemittancePrintWithParent");
  w.CBRemittanceAutoCreate = CaptionedControl<QCheckBox>(&w, g, "CBRemittanceAutoCreate");
  w.RBRemittanceAutoCreateTransfer = CaptionedControl<QRadioButton>(&w, g, "RBRemittanceAutoCreateTransfer");
  w.RBRemittanceAutoCreateCashOnDelivery =
      CaptionedControl<QRadioButton>(&w, g, "RBRemittanceAutoCreateCashOnDelivery");
  w.RBRemittanceAutoCreateAny = CaptionedControl<QRadioButton>(&w, g, "RBRemittanceAutoCreateAny");
  w.LAutoCreate = MakeNote(&w, g, "LAutoCreate");
}

// The printed forms' group: printing on the form, its margins and copies.
void MakeFormsControls(TSettingsPageSlips& w) {
  w.GBForms = CaptionedControl<QGroupBox>(&w, &w, "GBForms");
  QWidget* f = w.GBForms;
  w.CBRemittancePrintOnForm = CaptionedControl<QCheckBox>(&w, f, "CBRemittancePrintOnForm");
  w.LPrintOnOriginal = MakeNote(&w, f, "LPrintOnOriginal");
  w.LTransferTopMargin = CaptionedControl<QLabel>(&w, f, "LTransferTopMargin");
  w.UDTransferTopMargin = MakeCounter(f, "UDTransferTopMargin", "ETransferTopMargin", 0, kMaxMargin);
  w.LTransferLeftMargin = CaptionedControl<QLabel>(&w, f, "LTransferLeftMargin");
  w.UDTransferLeftMargin = MakeCounter(f, "UDTransferLeftMargin", "ETransferLeftMargin", 0, kMaxMargin);
  w.LTransferCopyCount = CaptionedControl<QLabel>(&w, f, "LTransferCopyCount");
  // Margins may be 0, but the copies start at 1, so a count of 0 can't be set here.
  w.UDTransferCopyCount = MakeCounter(f, "UDTransferCopyCount", "ETransferCopyCount", 1, kMaxCopies);
}

// The remittance rows with the kinds of created forms, the forms' margins and copies.
void LayOutSlipsPage(TSettingsPageSlips& w) {
  auto* grid = new QGridLayout(w.GBRemittance);
  // The returned row is where the grid goes on. After the three labelled rows 0 to 2 the check
  // boxes take rows 3 and 4, the radio buttons 5 to 7 and the note row 8.
  int row = AddLabelledRows(grid, {{w.LRemittanceType, w.RemittanceTypeFrame},
                                   {w.LRemittancePurpose, w.RemittancePurposeFrame},
                                   {w.LRemittancePaymentMode, w.RemittancePaymentModeFrame}});
  grid->addWidget(w.CBRemittancePrintWithParent, row++, 0, 1, 2);
  grid->addWidget(w.CBRemittanceAutoCreate, row++, 0, 1, 2);
  // The options go in column 1, which sets them in from the check box in column 0 that governs
  // them.
  for (QRadioButton* button :
       {w.RBRemittanceAutoCreateTransfer, w.RBRemittanceAutoCreateCashOnDelivery, w.RBRemittanceAutoCreateAny})
    grid->addWidget(button, row++, 1);
  grid->addWidget(w.LAutoCreate, row, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  auto* forms = new QGridLayout(w.GBForms);
  forms->addWidget(w.CBRemittancePrintOnForm, 0, 0, 1, 3);
  forms->addWidget(w.LPrintOnOriginal, 1, 0, 1, 3);
  // The last argument is the first row to use: rows 0 and 1 already hold the check box and its
  // note.
  AddLabelledRows(forms,
                  {{w.LTransferTopMargin, w.UDTransferTopMargin},
                   {w.LTransferLeftMargin, w.UDTransferLeftMargin},
                   {w.LTransferCopyCount, w.UDTransferCopyCount}},
                  2);
  // The spare width goes to the empty third column, so the counters stay next to their labels.
  forms->setColumnStretch(2, 1);
  QVBoxLayout* layout = PageLayout(&w);
  layout->addWidget(w.GBRemittance);
  layout->addWidget(w.GBForms);
  layout->addStretch(1);
}

} // namespace

// --- cash slips ---------------------------------------------------------------------------------

TSettingsPagePaymentReceipts::TSettingsPagePaymentReceipts(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPagePaymentReceipts", DesignText(this, "SettingsPagePaymentReceipts"));
  GBPaymentReceipt = MakeControl<QGroupBox>(this, "GBPaymentReceipt");
  QWidget* g = GBPaymentReceipt;
  CBPaymentReceiptPrintWithParent = MakeControl<QCheckBox>(g, "CBPaymentReceiptPrintWithParent");
  CBPaymentReceiptAutoCreate = MakeControl<QCheckBox>(g, "CBPaymentReceiptAutoCreate");
  RBPaymentReceiptAutoCreatePaidInCash = MakeControl<QRadioButton>(g, "RBPaymentReceiptAutoCreatePaidInCash");
  RBPaymentReceiptAutoCreateAny = MakeControl<QRadioButton>(g, "RBPaymentReceiptAutoCreateAny");
  LPaymentReceiptAutoCreate = MakeNote(this, g, "LPaymentReceiptAutoCreate");
  auto* grid = new QGridLayout(GBPaymentReceipt);
  grid->addWidget(CBPaymentReceiptPrintWithParent, 0, 0, 1, 2);
  grid->addWidget(CBPaymentReceiptAutoCreate, 1, 0, 1, 2);
  grid->addWidget(RBPaymentReceiptAutoCreatePaidInCash, 2, 1);
  grid->addWidget(RBPaymentReceiptAutoCreateAny, 3, 1);
  grid->addWidget(LPaymentReceiptAutoCreate, 4, 0, 1, 2);
  // Column 0 holds nothing of its own beside the radio buttons, so this width becomes their indent
  // under the check box.
  grid->setColumnMinimumWidth(0, 16);
  grid->setColumnStretch(1, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBPaymentReceipt);
  layout->addStretch(1);
  OnClick(CBPaymentReceiptAutoCreate, [this] { UpdateControls(); });
}

const TSettingsTable& TSettingsPagePaymentReceipts::Table() const {
  using S = TMySettings;
  // Built once and shared by later calls, so the rows hold names and member pointers but no page.
  // The option row is keyed by the group because its one number is spread over several buttons;
  // the cash slips have two, and the null name fills the third place, whose tick
  // ReceiptOptionTicks always leaves false.
  static const TSettingsTable table{
      CheckRow("CBPaymentReceiptPrintWithParent",
               Field(&S::PaymentReceiptPrintWithParent, &S::SetPaymentReceiptPrintWithParent)),
      CheckRow("CBPaymentReceiptAutoCreate", Field(&S::PaymentReceiptAutoCreate, &S::SetPaymentReceiptAutoCreate)),
      OptionRow("GBPaymentReceipt", {"RBPaymentReceiptAutoCreatePaidInCash", "RBPaymentReceiptAutoCreateAny", nullptr},
                &ReceiptOptionTicks, &StoredReceiptOption,
                Field(&S::PaymentReceiptAutoCreateOption, &S::SetPaymentReceiptAutoCreateOption)),
  };
  return table;
}

// The buttons are disabled but not unticked, so the chosen option is still there when automatic
// creation is turned on again.
void TSettingsPagePaymentReceipts::UpdateControls() {
  const bool options = CBPaymentReceiptAutoCreate->isChecked();
  RBPaymentReceiptAutoCreatePaidInCash->setEnabled(options);
  RBPaymentReceiptAutoCreateAny->setEnabled(options);
}

// --- transfer forms -----------------------------------------------------------------------------

TSettingsPageSlips::TSettingsPageSlips(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageSlips", DesignText(this, "SettingsPageSlips"));
  GBRemittance = CaptionedControl<QGroupBox>(this, this, "GBRemittance");
  // The order matters: this call fills the group made just above, and LayOutSlipsPage needs the
  // controls of both calls to exist.
  MakeRemittanceControls(*this);
  MakeFormsControls(*this);
  LayOutSlipsPage(*this);
  // Set once all the controls exist, because the handler reaches the purpose frame and, through
  // UpdateControls, the check box and the radio buttons.
  RemittanceTypeFrame->OnChange = [this](TRemittanceChoiceFrame&) { RemittanceTypeChanged(); };
  OnClick(CBRemittanceAutoCreate, [this] { UpdateControls(); });
}

const TSettingsTable& TSettingsPageSlips::Table() const {
  using S = TMySettings;
  using F = TRemittanceChoiceFrame;
  // The three choice frames share one base class, so the same getter and setter serve them all.
  // Here the option row uses all three places, and the numbers behind them are 1, 2 and 4.
  static const TSettingsTable table{
      FrameRow("RemittanceTypeFrame", &F::GetValue, &F::SetValue, Field(&S::RemittanceType, &S::SetRemittanceType)),
      FrameRow("RemittancePurposeFrame", &F::GetValue, &F::SetValue,
               Field(&S::RemittancePurpose, &S::SetRemittancePurpose)),
      FrameRow("RemittancePaymentModeFrame", &F::GetValue, &F::SetValue,
               Field(&S::RemittancePaymentMode, &S::SetRemittancePaymentMode)),
      CheckRow("CBRemittancePrintWithParent", Field(&S::RemittancePrintWithParent, &S::SetRemittancePrintWithParent)),
      CheckRow("CBRemittanceAutoCreate", Field(&S::RemittanceAutoCreate, &S::SetRemittanceAutoCreate)),
      OptionRow("GBRemittance",
                {"RBRemittanceAutoCreateTransfer", "RBRemittanceAutoCreateCashOnDelivery", "RBRemittanceAutoCreateAny"},
                &RemittanceOptionTicks, &StoredRemittanceOption,
                Field(&S::RemittanceAutoCreateOption, &S::SetRemittanceAutoCreateOption)),
      CheckRow("CBRemittancePrintOnForm", Field(&S::RemittancePrintOnForm, &S::SetRemittancePrintOnForm)),
      SpinRow("UDTransferTopMargin", Field(&S::RemittanceTop, &S::SetRemittanceTop)),
      SpinRow("UDTransferLeftMargin", Field(&S::RemittanceLeft, &S::SetRemittanceLeft)),
      SpinRow("UDTransferCopyCount", Field(&S::RemittanceCopyCount, &S::SetRemittanceCopyCount)),
  };
  return table;
}

void TSettingsPageSlips::UpdateControls() {
  // The decision is made by a function that takes only the type and the tick, and this method just
  // applies its answer to the controls.
  const TRemittanceEnabling rules =
      RemittanceEnabling(RemittanceTypeFrame->GetValue(), CBRemittanceAutoCreate->isChecked());
  RemittancePurposeFrame->setEnabled(rules.Purpose);
  for (QRadioButton* button :
       {RBRemittanceAutoCreateTransfer, RBRemittanceAutoCreateCashOnDelivery, RBRemittanceAutoCreateAny})
    button->setEnabled(rules.Options);
}

void TSettingsPageSlips::RemittanceTypeChanged() {
  // The purpose is set before UpdateControls disables its frame, since the user can't change it
  // for an outgoing transfer. Going back to another type opens the frame again but doesn't restore
  // the earlier purpose.
  if (RemittanceTypeFrame->GetValue() == kOutgoingTransfer) RemittancePurposeFrame->SetValue(kPurposeForCustomer);
  UpdateControls();
}

namespace tvx::settings {

// Only 2 ticks the second button; any other number falls to the first, so an unknown 7 gives true,
// false, false and one button is always ticked.
TOptionTicks ReceiptOptionTicks(int32_t option) { return {option != 2, option == 2, false}; }

// The stored number survives only when nothing is ticked. With the ticks that ReceiptOptionTicks
// gives for 7, the result is 1.
int32_t StoredReceiptOption(const TOptionTicks& ticks, int32_t stored) {
  if (ticks.First) return 1;
  if (ticks.Second) return 2;
  return stored;
}

// Each button needs its exact number, and an unknown one ticks none: 3 gives three false values,
// and StoredRemittanceOption then returns the stored 3 unchanged.
TOptionTicks RemittanceOptionTicks(int32_t option) { return {option == 1, option == 2, option == 4}; }

// The inverse of RemittanceOptionTicks: the third button stores 4, not 3. The ticks are tested in
// order, so the first one set wins.
int32_t StoredRemittanceOption(const TOptionTicks& ticks, int32_t stored) {
  if (ticks.First) return 1;
  if (ticks.Second) return 2;
  if (ticks.Third) return 4;
  return stored;
}

// The two answers are independent: the type alone decides about the purpose, the tick alone about
// the options. An outgoing transfer with automatic creation on gives false and true.
TRemittanceEnabling RemittanceEnabling(uint32_t type, bool autoCreate) {
  return {type != kOutgoingTransfer, autoCreate};
}

} // namespace tvx::settings
