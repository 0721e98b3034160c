// The payments, cash slips and transfer forms pages.
#include "app/settings/payment_pages.h"

#include "app/settings/settings_page_parts.h"
#include "app/settings/settings_rules.h"
#include "base/settings.h"
#include "docs/other/remittance/remittance_frames.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_table.h"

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

// Builds three settings pages on one pattern. Each constructor makes the controls, lays them out
// and connects the switches; Table() then pairs control names with the getters and setters of
// TMySettings. The name is what ties the parts together: the same string is the control's object
// name, the key of its design text and its entry in the table, so it must be changed in both
// places. UpdateControls greys out what depends on a switch, and the clicks on that switch call it
// again.
TSettingsPagePayments* SettingsPagePayments = nullptr;
TSettingsPagePaymentReceipts* SettingsPagePaymentReceipts = nullptr;
TSettingsPageSlips* SettingsPageSlips = nullptr;

namespace {

constexpr int kMaxMargin = 1000; // millimetres
// Upper end of the copy counter; its lower end is 1, so a print of no copies cannot be entered.
constexpr int kMaxCopies = 100;

// A note under its controls, wrapped and a little apart.
QLabel* MakeNote(TBaseForm* page, QWidget* group, const char* name) {
  // The text is looked up on the page, while the label becomes a child of the group, so both are
  // passed in.
  auto* note = MakeControl<QLabel>(group, name, DesignText(page, name));
  // Without wrapping, a long note would ask for its full length in one line and widen the whole
  // page.
  note->setWordWrap(true);
  return note;
}

} // namespace

// --- payments -----------------------------------------------------------------------------------

TSettingsPagePayments::TSettingsPagePayments(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPagePayments", DesignText(this, "SettingsPagePayments"));
  GBDefaultSettings = MakeControl<QGroupBox>(this, "GBDefaultSettings", DesignText(this, "GBDefaultSettings"));
  QWidget* g = GBDefaultSettings;
  // Takes the one name for both the object and its caption; Table() refers to the box by the same
  // name.
  auto check = [this, g](const char* name) { return MakeControl<QCheckBox>(g, name, DesignText(this, name)); };
  // Qt's default Tab order is the order of creation, so the boxes are made in the order in which
  // the grid shows them.
  CBStorePaymentInformation = check("CBStorePaymentInformation");
  LAutoPaid = MakeNote(this, g, "LAutoPaid");
  CBPaidInCash = check("CBPaidInCash");
  CBAccountSettled = check("CBAccountSettled");
  CBCash = check("CBCash");
  CBAccount = check("CBAccount");
  CBCard = check("CBCard");
  CBCashOnDelivery = check("CBCashOnDelivery");
  CBCompensation = check("CBCompensation");
  CBVoucher = check("CBVoucher");
  CBCheckque = check("CBCheckque");
  CBCredit = check("CBCredit");
  CBSkip = check("CBSkip");
  LAutoPaidNote = MakeNote(this, g, "LAutoPaidNote");

  // Column 0 is an empty indent beside the mode boxes, which fill columns 1 and 2. The switch and
  // the two notes span all three columns.
  auto* grid = new QGridLayout(GBDefaultSettings);
  grid->addWidget(CBStorePaymentInformation, 0, 0, 1, 3);
  grid->addWidget(LAutoPaid, 1, 0, 1, 3);
  // The order here decides the place in the grid, left to right and then down.
  const QCheckBox* modes[] = {CBPaidInCash,   CBAccountSettled, CBCash,     CBAccount, CBCard, CBCashOnDelivery,
                              CBCompensation, CBVoucher,        CBCheckque, CBCredit,  CBSkip};
  int index = 0;
  for (const QCheckBox* box : modes) {
    // Two boxes share a row, starting at row 2. Index 0 (CBPaidInCash) goes to row 2, column 1;
    // index 3 (CBAccount) to row 3, column 2; index 10 (CBSkip) to row 7, column 1. The cast drops
    // the const that the array's type added; the boxes themselves are not const.
    grid->addWidget(const_cast<QCheckBox*>(box), 2 + index / 2, 1 + index % 2);
    ++index;
  }
  // Rounds up so that a half-filled last row counts as a row. After eleven boxes index is 11,
  // which gives 2 + 12 / 2 = 8, just below CBSkip in row 7. Plain index / 2 would give row 7 and
  // put the note over that box.
  grid->addWidget(LAutoPaidNote, 2 + (index + 1) / 2, 0, 1, 3);
  grid->setColumnMinimumWidth(0, 16);
  // The last column takes the spare width, which keeps the first column of boxes close to the
  // indent.
  grid->setColumnStretch(2, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBDefaultSettings);
  // Takes up the height left over, so the group stays at the top of the page instead of being
  // stretched.
  layout->addStretch(1);
  OnClick(CBStorePaymentInformation, [this] { UpdateControls(); });
}

const TSettingsTable& TSettingsPagePayments::Table() const {
  using S = TMySettings;
  // The rows hold control names and member functions, not pointers to one page's widgets, so a
  // single static table can serve any instance of the page.
  static const TSettingsTable table{
      CheckRow("CBStorePaymentInformation", Field(&S::StorePaymentInformation, &S::SetStorePaymentInformation)),
      CheckRow("CBPaidInCash", Field(&S::PaidInCashAutoPaid, &S::SetPaidInCashAutoPaid)),
      CheckRow("CBAccountSettled", Field(&S::AccountSettledAutoPaid, &S::SetAccountSettledAutoPaid)),
      CheckRow("CBCash", Field(&S::CashAutoPaid, &S::SetCashAutoPaid)),
      CheckRow("CBAccount", Field(&S::AccountAutoPaid, &S::SetAccountAutoPaid)),
      CheckRow("CBCard", Field(&S::CardAutoPaid, &S::SetCardAutoPaid)),
      CheckRow("CBCashOnDelivery", Field(&S::CashOnDeliveryAutoPaid, &S::SetCashOnDeliveryAutoPaid)),
      CheckRow("CBCompensation", Field(&S::CompensationAutoPaid, &S::SetCompensationAutoPaid)),
      CheckRow("CBVoucher", Field(&S::VoucherAutoPaid, &S::SetVoucherAutoPaid)),
      CheckRow("CBCheckque", Field(&S::CheckqueAutoPaid, &S::SetCheckqueAutoPaid)),
      CheckRow("CBCredit", Field(&S::CreditAutoPaid, &S::SetCreditAutoPaid)),
      CheckRow("CBSkip", Field(&S::SkipAutoPaid, &S::SetSkipAutoPaid)),
  };
  return table;
}

void TSettingsPagePayments::UpdateControls() {
  const bool kept = CBStorePaymentInformation->isChecked();
  // A new payment mode has to be added here as well as in the constructor, its grid array and
  // Table(); left out here, it would stay enabled while the switch is off. The list's type is
  // spelled out because labels and check boxes have different pointer types, from which none could
  // be deduced.
  for (QWidget* control : std::initializer_list<QWidget*>{LAutoPaid, CBPaidInCash, CBAccountSettled, CBCash, CBAccount,
                                                          CBCard, CBCashOnDelivery, CBCompensation, CBVoucher,
                                                          CBCheckque, CBCredit, CBSkip, LAutoPaidNote})
    control->setEnabled(kept);
}

// --- cash slips ---------------------------------------------------------------------------------

TSettingsPagePaymentReceipts::TSettingsPagePaymentReceipts(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPagePaymentReceipts", DesignText(this, "SettingsPagePaymentReceipts"));
  GBPaymentReceipt = MakeControl<QGroupBox>(this, "GBPaymentReceipt", DesignText(this, "GBPaymentReceipt"));
  QWidget* g = GBPaymentReceipt;
  CBPaymentReceiptPrintWithParent =
      MakeControl<QCheckBox>(g, "CBPaymentReceiptPrintWithParent", DesignText(this, "CBPaymentReceiptPrintWithParent"));
  CBPaymentReceiptAutoCreate =
      MakeControl<QCheckBox>(g, "CBPaymentReceiptAutoCreate", DesignText(this, "CBPaymentReceiptAutoCreate"));
  // Qt makes radio buttons with the same parent exclusive, so having both in this group is enough
  // for one to switch off the other.
  RBPaymentReceiptAutoCreatePaidInCash = MakeControl<QRadioButton>(
      g, "RBPaymentReceiptAutoCreatePaidInCash", DesignText(this, "RBPaymentReceiptAutoCreatePaidInCash"));
  RBPaymentReceiptAutoCreateAny =
      MakeControl<QRadioButton>(g, "RBPaymentReceiptAutoCreateAny", DesignText(this, "RBPaymentReceiptAutoCreateAny"));
  LPaymentReceiptAutoCreate = MakeNote(this, g, "LPaymentReceiptAutoCreate");
  auto* grid = new QGridLayout(GBPaymentReceipt);
  grid->addWidget(CBPaymentReceiptPrintWithParent, 0, 0, 1, 2);
  grid->addWidget(CBPaymentReceiptAutoCreate, 1, 0, 1, 2);
  // Column 1 sets the two choices in by the 16 pixels of the empty column 0, showing that they
  // belong to the box above.
  grid->addWidget(RBPaymentReceiptAutoCreatePaidInCash, 2, 1);
  grid->addWidget(RBPaymentReceiptAutoCreateAny, 3, 1);
  grid->addWidget(LPaymentReceiptAutoCreate, 4, 0, 1, 2);
  grid->setColumnMinimumWidth(0, 16);
  grid->setColumnStretch(1, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBPaymentReceipt);
  layout->addStretch(1);
  OnClick(CBPaymentReceiptAutoCreate, [this] { UpdateControls(); });
}

const TSettingsTable& TSettingsPagePaymentReceipts::Table() const {
  using S = TMySettings;
  // The option row takes three button names. There are two choices here, so the third is nullptr;
  // the transfer forms page fills all three.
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

void TSettingsPagePaymentReceipts::UpdateControls() {
  // The two choices matter only when slips are created automatically. The box for printing with
  // the parent document does not depend on this switch and stays enabled.
  const bool options = CBPaymentReceiptAutoCreate->isChecked();
  RBPaymentReceiptAutoCreatePaidInCash->setEnabled(options);
  RBPaymentReceiptAutoCreateAny->setEnabled(options);
}

// --- transfer forms -----------------------------------------------------------------------------

TSettingsPageSlips::TSettingsPageSlips(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageSlips", DesignText(this, "SettingsPageSlips"));
  GBRemittance = MakeControl<QGroupBox>(this, "GBRemittance", DesignText(this, "GBRemittance"));
  QWidget* g = GBRemittance;
  // The label and check helpers take the group as an argument because they serve both groups of
  // this page; the radio helper is tied to GBRemittance, where all the radio buttons are.
  auto label = [this](QWidget* group, const char* name) {
    return MakeControl<QLabel>(group, name, DesignText(this, name));
  };
  auto check = [this](QWidget* group, const char* name) {
    return MakeControl<QCheckBox>(group, name, DesignText(this, name));
  };
  auto radio = [this, g](const char* name) { return MakeControl<QRadioButton>(g, name, DesignText(this, name)); };
  LRemittanceType = label(g, "LRemittanceType");
  // The three choice frames are created with the group as their parent, so Qt deletes them
  // together with it.
  RemittanceTypeFrame = new TRemittanceTypeFrame(g);
  LRemittancePurpose = label(g, "LRemittancePurpose");
  RemittancePurposeFrame = new TRemittancePurposeFrame(g);
  LRemittancePaymentMode = label(g, "LRemittancePaymentMode");
  RemittancePaymentModeFrame = new TRemittancePaymentModeFrame(g);
  CBRemittancePrintWithParent = check(g, "CBRemittancePrintWithParent");
  CBRemittanceAutoCreate = check(g, "CBRemittanceAutoCreate");
  // These three share the group as parent and so exclude one another.
  RBRemittanceAutoCreateTransfer = radio("RBRemittanceAutoCreateTransfer");
  RBRemittanceAutoCreateCashOnDelivery = radio("RBRemittanceAutoCreateCashOnDelivery");
  RBRemittanceAutoCreateAny = radio("RBRemittanceAutoCreateAny");
  LAutoCreate = MakeNote(this, g, "LAutoCreate");
  GBForms = MakeControl<QGroupBox>(this, "GBForms", DesignText(this, "GBForms"));
  QWidget* f = GBForms;
  CBRemittancePrintOnForm = check(f, "CBRemittancePrintOnForm");
  LPrintOnOriginal = MakeNote(this, f, "LPrintOnOriginal");
  LTransferTopMargin = label(f, "LTransferTopMargin");
  // The two names are those of the counter and of its edit, followed by the lowest and the highest
  // value.
  UDTransferTopMargin = MakeCounter(f, "UDTransferTopMargin", "ETransferTopMargin", 0, kMaxMargin);
  LTransferLeftMargin = label(f, "LTransferLeftMargin");
  UDTransferLeftMargin = MakeCounter(f, "UDTransferLeftMargin", "ETransferLeftMargin", 0, kMaxMargin);
  LTransferCopyCount = label(f, "LTransferCopyCount");
  UDTransferCopyCount = MakeCounter(f, "UDTransferCopyCount", "ETransferCopyCount", 1, kMaxCopies);

  auto* grid = new QGridLayout(GBRemittance);
  // The rows below go on from the number returned here. If it is r, the two check boxes take r and
  // r + 1, the radio buttons r + 2 to r + 4 and the note r + 5, so another labelled pair shifts
  // them without further changes.
  int row = AddLabelledRows(grid, {{LRemittanceType, RemittanceTypeFrame},
                                   {LRemittancePurpose, RemittancePurposeFrame},
                                   {LRemittancePaymentMode, RemittancePaymentModeFrame}});
  grid->addWidget(CBRemittancePrintWithParent, row++, 0, 1, 2);
  grid->addWidget(CBRemittanceAutoCreate, row++, 0, 1, 2);
  for (QRadioButton* button :
       {RBRemittanceAutoCreateTransfer, RBRemittanceAutoCreateCashOnDelivery, RBRemittanceAutoCreateAny})
    grid->addWidget(button, row++, 1);
  grid->addWidget(LAutoCreate, row, 0, 1, 2);
  grid->setColumnStretch(1, 1);
  auto* forms = new QGridLayout(GBForms);
  forms->addWidget(CBRemittancePrintOnForm, 0, 0, 1, 3);
  forms->addWidget(LPrintOnOriginal, 1, 0, 1, 3);
  // The closing 2 is the first row to use, since the check box and its note already fill rows 0
  // and 1.
  AddLabelledRows(forms,
                  {{LTransferTopMargin, UDTransferTopMargin},
                   {LTransferLeftMargin, UDTransferLeftMargin},
                   {LTransferCopyCount, UDTransferCopyCount}},
                  2);
  // Column 2 holds nothing of its own and takes the spare width, so the counters in column 1 are
  // not drawn out across the page.
  forms->setColumnStretch(2, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBRemittance);
  layout->addWidget(GBForms);
  layout->addStretch(1);

  // A change of type goes through RemittanceTypeChanged and not straight to UpdateControls,
  // because it can also change the purpose.
  RemittanceTypeFrame->OnChange = [this](TRemittanceChoiceFrame&) { RemittanceTypeChanged(); };
  OnClick(CBRemittanceAutoCreate, [this] { UpdateControls(); });
}

const TSettingsTable& TSettingsPageSlips::Table() const {
  using S = TMySettings;
  using F = TRemittanceChoiceFrame;
  // The three frames share the base class TRemittanceChoiceFrame, so one pair of GetValue and
  // SetValue serves all their rows. The counters' rows use the UD names, not those of their edits.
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
  // The decision is made in the settings rules from two inputs, the type of transfer and the
  // automatic creation box. This method only applies the two answers, one to the purpose frame and
  // one to the radio buttons.
  const TRemittanceEnabling rules =
      RemittanceEnabling(RemittanceTypeFrame->GetValue(), CBRemittanceAutoCreate->isChecked());
  RemittancePurposeFrame->setEnabled(rules.Purpose);
  for (QRadioButton* button :
       {RBRemittanceAutoCreateTransfer, RBRemittanceAutoCreateCashOnDelivery, RBRemittanceAutoCreateAny})
    button->setEnabled(rules.Options);
}

void TSettingsPageSlips::RemittanceTypeChanged() {
  // Only an outgoing transfer forces the purpose; with another type it stays as it is. Going back
  // from an outgoing transfer does not restore the purpose chosen before it.
  if (RemittanceTypeFrame->GetValue() == kOutgoingTransfer) RemittancePurposeFrame->SetValue(kPurposeForCustomer);
  UpdateControls();
}
