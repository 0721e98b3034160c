// The currency editor.
#include "features/currencies/windows/currency_wnd.h"

#include "core/data/currency.h"
#include "core/objects/cols_range.h"
#include "core/objects/object_requests.h"
#include "core/objects/object_types.h"
#include "features/currencies/rules/currencies_list_logic.h"
#include "features/currencies/rules/exchange_rate_text.h"
#include "ui/kit/date_frames.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/number_field.h"
#include "ui/kit/prompter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::currencies;

namespace {

// Builds the currency editor's controls and moves one currency's values between them and the
// edited object. LoadControls takes the object from the base editor, fills the fields and decides
// which of them may be edited; SaveObject reads the fields back, has the entries checked and
// stored in the object, and sends an update when an existing own object is edited. Both work on
// FCurrency, so a save succeeds only after a load that found a currency. The window is reused, so
// each load sets the editable state anew.
QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength) {
  auto* edit = MakeControl<QLineEdit>(parent, name);
  edit->setMaxLength(maxLength);
  return edit;
}

// Read-only edits have the button face colour, editable ones the window colour.
void SetEditable(QLineEdit* edit, bool editable) {
  edit->setReadOnly(!editable);
  QPalette palette = edit->palette();
  // The colour comes from the style's standard palette and not from the edit's own, whose Base an
  // earlier call may have changed already. The edit can thus be switched back and forth.
  palette.setColor(QPalette::Base,
                   edit->style()->standardPalette().color(editable ? QPalette::Base : QPalette::Button));
  edit->setPalette(palette);
}

// A group of label and edit rows.
QGroupBox* MakeGroup(QWidget* parent, const char* name, std::initializer_list<std::pair<QLabel*, QWidget*>> rows) {
  auto* group = MakeControl<QGroupBox>(parent, name);
  auto* grid = new QGridLayout(group);
  int row = 0;
  for (const auto& [label, control] : rows) {
    // The controls were created as children of the window; they move into the group so that they
    // are placed, shown and hidden with it.
    label->setParent(group);
    control->setParent(group);
    grid->addWidget(label, row, 0);
    // Only here does the row advance, after the label and its control have both used the same
    // number.
    grid->addWidget(control, row++, 1);
  }
  grid->setColumnStretch(1, 1);
  return group;
}

} // namespace

TCurrencyWnd::TCurrencyWnd(QWidget* owner) : TObjectBaseWndEx(owner), FPrompter(&DefaultPrompter()) {
  SetFormDesign(this, "CurrencyWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  ObjectType = otCurrency;
  BaseCaption = QStringLiteral("Waluta");
  LNamePL = MakeControl<QLabel>(this, "LNamePL");
  ENamePL = MakeEdit(this, "ENamePL", 100);
  LNameEN = MakeControl<QLabel>(this, "LNameEN");
  ENameEN = MakeEdit(this, "ENameEN", 100);
  LISO = MakeControl<QLabel>(this, "LISO");
  EISO = MakeEdit(this, "EISO", 8);
  // Locked once for good, like the denominator below: LoadControls leaves these two out when it
  // sets what can be edited.
  SetEditable(EISO, false);
  LSign = MakeControl<QLabel>(this, "LSign");
  ESign = MakeEdit(this, "ESign", 16);
  GBGeneral = MakeGroup(this, "GBGeneral", {{LNamePL, ENamePL}, {LNameEN, ENameEN}, {LISO, EISO}, {LSign, ESign}});
  LNamePLPlural24 = MakeControl<QLabel>(this, "LNamePLPlural24");
  ENamePLPlural24 = MakeEdit(this, "ENamePLPlural24", 100);
  LNamePLPlural59 = MakeControl<QLabel>(this, "LNamePLPlural59");
  ENamePLPlural59 = MakeEdit(this, "ENamePLPlural59", 100);
  GBGrammar = MakeGroup(this, "GBGrammar", {{LNamePLPlural24, ENamePLPlural24}, {LNamePLPlural59, ENamePLPlural59}});
  GBExchangeRate = MakeControl<QGroupBox>(this, "GBExchangeRate");
  ECurrentRate = MakeEdit(GBExchangeRate, "ECurrentRate", 24);
  MakeNumberField(ECurrentRate, TNumberKind::Rate, GBExchangeRate);
  LColon = MakeControl<QLabel>(GBExchangeRate, "LColon");
  EDenominator = MakeEdit(GBExchangeRate, "EDenominator", 10);
  MakeNumberField(EDenominator, TNumberKind::Count, GBExchangeRate);
  SetEditable(EDenominator, false);
  LRateDate = MakeControl<QLabel>(GBExchangeRate, "LRateDate");
  RateDateFrame = MakeDateFrame(GBExchangeRate, "RateDateFrame", LRateDate);
  // The rate and its denominator on one line, the rate's date under them at the width the date
  // field asks for, so that its whole date shows.
  auto* exchange = new QVBoxLayout(GBExchangeRate);
  auto* rate = new QHBoxLayout;
  rate->addWidget(ECurrentRate, 1);
  rate->addWidget(LColon);
  rate->addWidget(EDenominator);
  exchange->addLayout(rate);
  auto* date = new QHBoxLayout;
  date->addWidget(LRateDate);
  date->addWidget(RateDateFrame);
  date->addStretch(1);
  exchange->addLayout(date);

  BSave->setParent(this);
  BCancel->setParent(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(GBGeneral);
  layout->addWidget(GBGrammar);
  layout->addWidget(GBExchangeRate);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BSave, BCancel}));
  SetClientSize(420, 380);
  SetDefaultButton(BSave);
}

void TCurrencyWnd::OnShellLoaded() {
  // Without a text in the active language the constructor's "Waluta" stays as the caption.
  if (auto text = ActiveLanguageLookup()(kCurrencySection, "CurrencyWnd")) BaseCaption = QString::fromStdString(*text);
}

void TCurrencyWnd::SetEditMode(int8_t mode) { TObjectBaseWndEx::SetEditMode(mode); }

void TCurrencyWnd::LoadControls(bool) {
  // Gives null when the edited object is missing or is not a currency. The fields then keep their
  // contents, and SaveObject refuses to save.
  FCurrency = dynamic_cast<Qmdataspace::TCurrency*>(EditedObject);
  if (!FCurrency) return;
  const TCurrencyEntries e = LoadCurrencyEntries(*FCurrency);
  // The pairs point into the entries, which therefore have to be a named local that lives until
  // the loop is done.
  const std::pair<QLineEdit*, const std::string*> texts[] = {{ENamePL, &e.NamePl},
                                                             {ENamePLPlural24, &e.NamePlPlural24},
                                                             {ENamePLPlural59, &e.NamePlPlural59},
                                                             {ENameEN, &e.NameEn},
                                                             {EISO, &e.Iso},
                                                             {ESign, &e.Sign}};
  for (const auto& [edit, text] : texts) edit->setText(QString::fromStdString(*text));
  // A currency without a rate is shown with a rate of zero.
  ECurrentRate->setText(QString::fromStdString(ExchangeRateToStr(e.Rate.value_or(0))));
  EDenominator->setText(QString::number(e.Denominator));
  RateDateFrame->SetDate(e.RateDate);
  // The home currency's names and sign are fixed, and a rate against itself has no meaning, so its
  // whole rate group is hidden. Setting both states on each load undoes what the previous currency
  // left.
  const bool editable = !IsHomeCurrency(*FCurrency);
  for (QLineEdit* edit : {ENamePL, ENamePLPlural24, ENamePLPlural59, ENameEN, ESign}) SetEditable(edit, editable);
  GBExchangeRate->setVisible(editable);
}

bool TCurrencyWnd::SaveObject(bool) {
  if (!FCurrency) return false;
  // The code and the denominator are not read from their fields, because neither can be edited
  // here.
  TCurrencyEntries e;
  e.NamePl = ENamePL->text().toStdString();
  e.NamePlPlural24 = ENamePLPlural24->text().toStdString();
  e.NamePlPlural59 = ENamePLPlural59->text().toStdString();
  e.NameEn = ENameEN->text().toStdString();
  e.Sign = ESign->text().toStdString();
  // The result is optional: text that is no number leaves the entry for the check below to refuse.
  e.Rate = TypedNumberOf(TNumberKind::Rate, ECurrentRate->text().toStdString());
  e.RateDate = RateDateFrame->Date();
  if (!StoreCurrencyEntries(e, *FCurrency, *FPrompter)) {
    // The prompter has already told the user what is wrong, so it remains to lead back to the rate
    // field; false keeps the editor open.
    ECurrentRate->setFocus();
    return false;
  }
  if (EditMode == emOwnObject && ObjectId != 0) {
    // Names the columns to send before the update goes out. The denominator is not among them, so
    // one changed elsewhere in the meantime is kept.
    FCurrency->SetChangedColumns(EditedCurrencyColumns());
    UpdateObject(*FCurrency);
  }
  // Reached in the other modes too, where the entries went into the object but no update was sent
  // from here.
  StoreChanged();
  return true;
}
