// The new sales register dialog.
#include "features/salesregister/windows/new_sales_register_wnd.h"

#include "ui/kit/calendar_wnd.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/spin_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::salesregister;

namespace {

using W = TNewSalesRegisterWnd;

// A switch of the register: its check box, and the switch it sets.
struct TSwitchRow {
  QCheckBox* W::*Member;
  const char* Name;
  bool TRegisterSwitches::*Switch;
};

// The kinds of documents, then the kinds of transactions.
constexpr TSwitchRow kDocumentRows[] = {
    {&W::CBVat, "CBVat", &TRegisterSwitches::Vat},
    {&W::CBVatMp, "CBVatMp", &TRegisterSwitches::VatMp},
    {&W::CBInternal, "CBInternal", &TRegisterSwitches::Internal},
    {&W::CBCrt, "CBCrt", &TRegisterSwitches::Corrections},
    {&W::CBDaily, "CBDaily", &TRegisterSwitches::Daily},
};
constexpr TSwitchRow kTransactionRows[] = {
    {&W::CBLocal, "CBLocal", &TRegisterSwitches::Local},
    {&W::CBEU, "CBEU", &TRegisterSwitches::EU},
    {&W::CBExport, "CBExport", &TRegisterSwitches::Export},
};
constexpr TSwitchRow kSkipRow{&W::CBSkipFiscalReceiptAssociated, "CBSkipFiscalReceiptAssociated",
                              &TRegisterSwitches::SkipFiscalReceiptAssociated};

constexpr const char* kQuarterItems[] = {"I", "II", "III", "IV"};

// A control with its design text from the dialog's section.
template <class T>
T* Make(QWidget* parent, const char* name) {
  return MakeControl<T>(parent, name);
}

// A year of the period, named in its refusals by its label.
QSpinBox* MakeYear(QWidget* parent, const char* name, QWidget* caption) {
  auto* spin = MakeSpinBox(parent, name, caption);
  spin->setRange(kFirstRegisterYear, kLastRegisterYear);
  return spin;
}

bool Checked(const QCheckBox* box) { return box->isChecked(); }

// The period: a month or a quarter, each with its year.
void MakePeriodGroup(TNewSalesRegisterWnd& w) {
  w.GBPeriod = Make<QGroupBox>(&w, "GBPeriod");
  w.RBMonth = Make<QRadioButton>(w.GBPeriod, "RBMonth");
  w.LMonth = Make<QLabel>(w.GBPeriod, "LMonth");
  w.CBMonth = Make<QComboBox>(w.GBPeriod, "CBMonth"); // the month names, a list of the language
  w.LYearM = Make<QLabel>(w.GBPeriod, "LYearM");
  w.EYearM = MakeYear(w.GBPeriod, "EYearM", w.LYearM);
  w.RBQuarter = Make<QRadioButton>(w.GBPeriod, "RBQuarter");
  w.LQuarter = Make<QLabel>(w.GBPeriod, "LQuarter");
  w.CBQuarter = MakeControl<QComboBox>(w.GBPeriod, "CBQuarter");
  for (const char* item : kQuarterItems) w.CBQuarter->addItem(QString::fromLatin1(item));
  w.LYearQ = Make<QLabel>(w.GBPeriod, "LYearQ");
  w.EYearQ = MakeYear(w.GBPeriod, "EYearQ", w.LYearQ);
  auto* period = new QGridLayout(w.GBPeriod);
  period->addWidget(w.RBMonth, 0, 0);
  period->addWidget(w.LMonth, 0, 1);
  period->addWidget(w.CBMonth, 0, 2);
  period->addWidget(w.LYearM, 0, 3);
  period->addWidget(w.EYearM, 0, 4);
  period->addWidget(w.RBQuarter, 1, 0);
  period->addWidget(w.LQuarter, 1, 1);
  period->addWidget(w.CBQuarter, 1, 2);
  period->addWidget(w.LYearQ, 1, 3);
  period->addWidget(w.EYearQ, 1, 4);
  period->setColumnStretch(2, 1);
}

// The period above the two groups of kinds side by side, the switch, the remarks and the buttons.
void LayOutNewRegisterWindow(TNewSalesRegisterWnd& w) {
  auto* kinds = new QHBoxLayout;
  kinds->addWidget(w.GBDocuments, 1);
  kinds->addWidget(w.GBTransactions, 1);
  auto* layout = new QVBoxLayout(&w);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(w.GBPeriod);
  layout->addLayout(kinds);
  layout->addWidget(w.CBSkipFiscalReceiptAssociated);
  layout->addWidget(w.LRemarks);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {w.BCreate, w.BCancel}));
}

} // namespace

TNewSalesRegisterWnd::TNewSalesRegisterWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "NewSalesRegisterWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);

  MakePeriodGroup(*this);
  const auto makeGroup = [this](QGroupBox*& group, const char* name, const auto& rows) {
    group = Make<QGroupBox>(this, name);
    auto* layout = new QVBoxLayout(group);
    for (const TSwitchRow& row : rows) {
      QCheckBox* box = Make<QCheckBox>(group, row.Name);
      this->*row.Member = box;
      layout->addWidget(box);
    }
  };
  makeGroup(GBDocuments, "GBDocuments", kDocumentRows);
  makeGroup(GBTransactions, "GBTransactions", kTransactionRows);
  CBSkipFiscalReceiptAssociated = Make<QCheckBox>(this, kSkipRow.Name);
  LRemarks = Make<QLabel>(this, "LRemarks");
  LRemarks->setWordWrap(true);
  BCreate = MakeButton(this, this, "BCreate", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);

  LayOutNewRegisterWindow(*this);
  SetClientSize(470, 400);
  SetDefaultButton(BCreate);
  SetCancelButton(BCancel);

  // The defaults: every switch on, the month and the quarter of today.
  const TRegisterSwitches defaults;
  for (const TSwitchRow& row : kDocumentRows) (this->*row.Member)->setChecked(defaults.*row.Switch);
  for (const TSwitchRow& row : kTransactionRows) (this->*row.Member)->setChecked(defaults.*row.Switch);
  CBSkipFiscalReceiptAssociated->setChecked(defaults.*kSkipRow.Switch);
  const TRegisterPeriod today = DefaultRegisterPeriod(KitNow());
  RBMonth->setChecked(true);
  EYearM->setValue(today.MonthYear);
  EYearQ->setValue(today.QuarterYear);
  if (today.Month - 1 < CBMonth->count()) CBMonth->setCurrentIndex(today.Month - 1);
  if (today.Quarter - 1 < CBQuarter->count()) CBQuarter->setCurrentIndex(today.Quarter - 1);

  for (QCheckBox* box : {CBVat, CBVatMp, CBInternal, CBCrt, CBDaily, CBLocal, CBEU, CBExport})
    OnClick(box, [this] { UpdateControls(); });
  OnClick(RBMonth, [this] { UpdateControls(); });
  OnClick(RBQuarter, [this] { UpdateControls(); });
  UpdateControls();
}

TRegisterPeriod TNewSalesRegisterWnd::Period() const {
  TRegisterPeriod period;
  period.Kind = RBQuarter->isChecked() ? TPeriodKind::Quarter : TPeriodKind::Month;
  period.Month = CBMonth->currentIndex() + 1;
  period.MonthYear = EYearM->value();
  period.Quarter = CBQuarter->currentIndex() + 1;
  period.QuarterYear = EYearQ->value();
  return period;
}

TRegisterSwitches TNewSalesRegisterWnd::Switches() const {
  TRegisterSwitches switches;
  for (const TSwitchRow& row : kDocumentRows) switches.*row.Switch = Checked(this->*row.Member);
  for (const TSwitchRow& row : kTransactionRows) switches.*row.Switch = Checked(this->*row.Member);
  switches.*kSkipRow.Switch = Checked(this->*kSkipRow.Member);
  return switches;
}

std::vector<std::string> TNewSalesRegisterWnd::Parameters() const {
  return RegisterParameters(GetPeriodStart(), GetPeriodEnd(), Switches());
}

TDateTime TNewSalesRegisterWnd::GetPeriodStart() const { return PeriodStart(Period()); }
TDateTime TNewSalesRegisterWnd::GetPeriodEnd() const { return PeriodEnd(Period()); }
bool TNewSalesRegisterWnd::GetIncludeVat() const { return CBVat->isChecked(); }
bool TNewSalesRegisterWnd::GetIncludeVatMp() const { return CBVatMp->isChecked(); }
bool TNewSalesRegisterWnd::GetIncludeInternal() const { return CBInternal->isChecked(); }
bool TNewSalesRegisterWnd::GetIncludeCorrections() const { return CBCrt->isChecked(); }
bool TNewSalesRegisterWnd::GetIncludeDaily() const { return CBDaily->isChecked(); }
bool TNewSalesRegisterWnd::GetIncludeLocal() const { return CBLocal->isChecked(); }
bool TNewSalesRegisterWnd::GetIncludeExport() const { return CBExport->isChecked(); }
bool TNewSalesRegisterWnd::GetIncludeEU() const { return CBEU->isChecked(); }
bool TNewSalesRegisterWnd::GetSkipFiscalReceiptAssociated() const { return CBSkipFiscalReceiptAssociated->isChecked(); }

void TNewSalesRegisterWnd::UpdateControls() {
  const TRegisterPeriod period = Period();
  const TNewRegisterEnabling enabling = NewRegisterEnabling(period.Kind, Switches());
  BCreate->setEnabled(enabling.Create);
  for (QWidget* control : {static_cast<QWidget*>(CBMonth), static_cast<QWidget*>(LMonth), static_cast<QWidget*>(LYearM),
                           static_cast<QWidget*>(EYearM)})
    control->setEnabled(enabling.MonthBoxes);
  for (QWidget* control : {static_cast<QWidget*>(CBQuarter), static_cast<QWidget*>(LQuarter),
                           static_cast<QWidget*>(LYearQ), static_cast<QWidget*>(EYearQ)})
    control->setEnabled(enabling.QuarterBoxes);
}
