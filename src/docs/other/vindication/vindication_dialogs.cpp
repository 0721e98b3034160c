// The vindication documents' advanced dialog, text editors and choice frames.
#include "docs/other/vindication/vindication_dialogs.h"

#include "base/text_lookup.h"
#include "data/document_kinds.h"
#include "data/vindication_document.h"
#include "docs/other/vindication/reminder_rules.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_builder.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/prompter.h"
#include "masterdata/currencies/currency_frames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::vindication;

// --- TVindicationAdvancedWnd

TVindicationAdvancedWnd::TVindicationAdvancedWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "VindicationAdvancedWnd", QStringLiteral("Ustawienia zaawansowane"));
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  GBCurrency = MakeControl<QGroupBox>(this, "GBCurrency");
  CurrencyFrame = new TCurrencyFrame(GBCurrency);
  CurrencyFrame->setObjectName(QStringLiteral("CurrencyFrame"));
  GBInterestRate = MakeControl<QGroupBox>(this, "GBInterestRate");
  // The three radio buttons share the group box as parent, which makes Qt treat them as exclusive:
  // checking one unchecks the others.
  RBSingleInterestRate = MakeControl<QRadioButton>(GBInterestRate, "RBSingleInterestRate");
  ESingleInterestRate = MakeControl<QLineEdit>(GBInterestRate, "ESingleInterestRate");
  ESingleInterestRate->setMinimumWidth(60);
  LSingleInterestRate = MakeControl<QLabel>(GBInterestRate, "LSingleInterestRate");
  RBIndividualInterestRates = MakeControl<QRadioButton>(GBInterestRate, "RBIndividualInterestRates");
  RBAutoInterestRate = MakeControl<QRadioButton>(GBInterestRate, "RBAutoInterestRate");
  GBSerialNo = MakeControl<QGroupBox>(this, "GBSerialNo");
  CBHideSerialNo = MakeControl<QCheckBox>(GBSerialNo, "CBHideSerialNo");
  // Has no closing result of its own, unlike BCancel. BOKClick closes the dialog, and only after
  // the values have been stored.
  BOK = MakeButton(this, this, "BOK", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);

  auto* currency = new QHBoxLayout(GBCurrency);
  currency->addWidget(CurrencyFrame);
  currency->addStretch();
  auto* rates = new QGridLayout(GBInterestRate);
  rates->addWidget(RBSingleInterestRate, 0, 0);
  rates->addWidget(ESingleInterestRate, 0, 1);
  rates->addWidget(LSingleInterestRate, 0, 2);
  // Spans all three columns, as only the single rate has a field and a label beside it.
  rates->addWidget(RBIndividualInterestRates, 1, 0, 1, 3);
  rates->addWidget(RBAutoInterestRate, 2, 0, 1, 3);
  rates->setColumnStretch(0, 1);
  auto* number = new QVBoxLayout(GBSerialNo);
  number->addWidget(CBHideSerialNo);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(GBCurrency);
  layout->addWidget(GBInterestRate);
  layout->addWidget(GBSerialNo);
  layout->addStretch();
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(380, 260);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  // The rate field depends on the chosen mode, so each click on a radio button refreshes the
  // controls.
  for (QRadioButton* radio : {RBSingleInterestRate, RBIndividualInterestRates, RBAutoInterestRate})
    OnClick(radio, [this] { UpdateControls(); });
  OnClick(static_cast<QAbstractButton*>(BOK), [this] { BOKClick(); });
}

// Works without a document too: the currency is then open to change and CBHideSerialNo is
// disabled, because the kind counts as dkNone.
void TVindicationAdvancedWnd::UpdateControls() {
  // The currency is locked as long as the document has linked records.
  const bool linked = FDocument && FDocument->HasLinkedRecords();
  CurrencyFrame->SetEnabled(!linked);
  const bool single = RBSingleInterestRate->isChecked();
  ESingleInterestRate->setEnabled(single);
  LSingleInterestRate->setEnabled(single);
  const TDocumentKind kind = FDocument ? FDocument->DocumentKind() : dkNone;
  // Hiding the number is offered for reminders and demands only.
  CBHideSerialNo->setEnabled(kind == dkPaymentReminder || kind == dkPaymentDemand);
}

void TVindicationAdvancedWnd::LoadFromDocument() {
  // Reset before anything else, even without a document, so that a cancelled dialog doesn't report
  // the change made in an earlier run.
  Change = TAdvancedChange::None;
  if (!FDocument) return;
  const TAdvancedValues values = AdvancedValuesOf(*FDocument);
  CurrencyFrame->SetCurrencyId(values.CurrencyId);
  RBSingleInterestRate->setChecked(values.InterestMode == imSingleRate);
  RBIndividualInterestRates->setChecked(values.InterestMode == imRecordRate);
  RBAutoInterestRate->setChecked(values.InterestMode == imStatutory);
  ESingleInterestRate->setText(QString::fromStdString(values.RateText));
  CBHideSerialNo->setChecked(values.HideSerialNo);
  // The buttons were set by code and not clicked by the user, so the dependent controls are
  // brought in line here.
  UpdateControls();
}

// Collects the controls into one TAdvancedValues and leaves checking and writing to
// StoreAdvancedValues, which also receives Change to report what was altered. Returns false
// without a document or when the values are refused.
bool TVindicationAdvancedWnd::StoreToDocument() {
  if (!FDocument) return false;
  TAdvancedValues values;
  values.CurrencyId = CurrencyFrame->FCurrencyId;
  // The first checked button decides, and 0 stands for none. With only RBIndividualInterestRates
  // checked, the mode is imRecordRate.
  values.InterestMode = RBSingleInterestRate->isChecked()        ? uint32_t{imSingleRate}
                        : RBIndividualInterestRates->isChecked() ? uint32_t{imRecordRate}
                        : RBAutoInterestRate->isChecked()        ? uint32_t{imStatutory}
                                                                 : uint32_t{0};
  // Passed on as typed, in every mode; it isn't converted to a number here.
  values.RateText = ESingleInterestRate->text().toStdString();
  values.HideSerialNo = CBHideSerialNo->isChecked();
  return StoreAdvancedValues(*FDocument, values, Prompter ? *Prompter : DefaultPrompter(), Change);
}

void TVindicationAdvancedWnd::BOKClick() {
  // When storing is refused the dialog stays open with the entered values, and the focus goes to
  // the rate field for correction.
  if (!StoreToDocument()) {
    ESingleInterestRate->setFocus();
    return;
  }
  SetModalResult(mrOk);
}

// Keeps only a pointer to the document, which must therefore outlive the dialog's use of it. The
// pointer has to be set before LoadFromDocument, which fills the controls anew at each run, so
// nothing is left over from the document edited before.
bool TVindicationAdvancedWnd::Edit(TVindicationDocument& document) {
  FDocument = &document;
  LoadFromDocument();
  // The values are stored by OK itself, which refuses an unreadable rate.
  return ShowModal() == mrOk;
}

// --- TVindicationTextEditorWnd

TVindicationTextEditorWnd::TVindicationTextEditorWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "VindicationTextEditorWnd", QStringLiteral("Treść dokumentu"));
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetFormPosition(TPosition::poDesktopCenter);
  LInformation = MakeControl<QLabel>(this, "LInformation");
  LInformation->setWordWrap(true);
  PGC = MakeControl<QTabWidget>(this, "PGC");
  TSForeText = MakeControl<QWidget>(PGC, "TSForeText");
  TSAfterText = MakeControl<QWidget>(PGC, "TSAfterText");
  MForeText = MakeControl<QPlainTextEdit>(TSForeText, "MForeText");
  MAfterText = MakeControl<QPlainTextEdit>(TSAfterText, "MAfterText");
  PGC->addTab(TSForeText, QStringLiteral("Tekst nad listą"));
  PGC->addTab(TSAfterText, QStringLiteral("Tekst pod listą"));
  // Each page gets its own layout, so its memo fills the whole tab and grows with the window.
  for (auto [page, memo] : {std::pair{TSForeText, MForeText}, std::pair{TSAfterText, MAfterText}}) {
    auto* box = new QVBoxLayout(page);
    box->addWidget(memo);
  }
  // Closes the window directly with mrOk. No handler connected here writes the texts back; that is
  // the separate step in StoreTexts.
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  // Has no closing result, so the window stays open and the user can go on editing the default
  // texts.
  BDefault = MakeButton(this, this, "BDefault", mrNone);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(LInformation);
  layout->addWidget(PGC, 1);
  layout->addLayout(ButtonRow({BDefault}, {BOK, BCancel}));
  SetClientSize(560, 400);
  SetCancelButton(BCancel);
  OnClick(static_cast<QAbstractButton*>(BDefault), [this] {
    // Optional: with no function assigned the button does nothing. The function receives the
    // window itself and can fill it through SetForeText and SetAfterText.
    if (FOnDefault) FOnDefault(*this);
  });
}

void TVindicationTextEditorWnd::OnShellLoaded() {
  // The pages' titles are not a control's own text.
  PGC->setTabText(0, QString::fromStdString(GTL_LngStr("VINDICATIONTEXTEDITORWND", "TSForeText")));
  // The indexes follow the addTab order in the constructor: 0 is TSForeText, 1 is TSAfterText.
  // Changing that order means changing these calls too.
  PGC->setTabText(1, QString::fromStdString(GTL_LngStr("VINDICATIONTEXTEDITORWND", "TSAfterText")));
}

void TVindicationTextEditorWnd::showEvent(QShowEvent* event) {
  TBaseForm::showEvent(event);
  // The window keeps its state between uses, so without this it would open on the page that was
  // viewed last.
  PGC->setCurrentWidget(TSForeText);
}

void TVindicationTextEditorWnd::SetForeText(const std::string& text) {
  MForeText->setPlainText(QString::fromStdString(text));
  // Puts the cursor at the start, so that a long text is shown from its first line.
  MForeText->moveCursor(QTextCursor::Start);
}

void TVindicationTextEditorWnd::SetAfterText(const std::string& text) {
  MAfterText->setPlainText(QString::fromStdString(text));
  MAfterText->moveCursor(QTextCursor::Start);
}

// Without a document or its vindication data nothing is loaded, and the memos keep the text they
// had.
void TVindicationTextEditorWnd::LoadTexts() {
  if (!FDocument || !FDocument->VindicationData()) return;
  SetForeText(FDocument->VindicationData()->ForeText.Value());
  SetAfterText(FDocument->VindicationData()->AfterText.Value());
}

void TVindicationTextEditorWnd::StoreTexts() {
  if (!FDocument || !FDocument->VindicationData()) return;
  // Trimming removes blanks and line breaks at both ends but keeps those inside, so "  Text \n" is
  // stored as "Text" and a text of blanks only as an empty one.
  FDocument->VindicationData()->ForeText.SetValue(MForeText->toPlainText().trimmed().toStdString());
  FDocument->VindicationData()->AfterText.SetValue(MAfterText->toPlainText().trimmed().toStdString());
}

TReminderTextEditorWnd::TReminderTextEditorWnd(QWidget* owner) : TVindicationTextEditorWnd(owner) {
  // The base constructor has already built the controls under its own design name. This second
  // call puts the reminder editor's name and title in their place.
  SetFormDesign(this, "ReminderTextEditorWnd", QStringLiteral("Treść przypomnienia / wezwania do zapłaty"));
  SetControlText(LInformation, QStringLiteral("Teksty drukowane nad i pod listą zaległych faktur."));
  LInformation->setProperty(kDesignTextProperty, QStringLiteral("Teksty drukowane nad i pod listą zaległych faktur."));
}

// --- the type frame

TReminderTypeFrame::TReminderTypeFrame(QWidget* parent, bool withAll) : QFrame(parent), FWithAll(withAll) {
  // The withAll flag decides the object name and the items of the box, and later the mapping
  // between items and kinds, so it stays fixed for the frame's lifetime.
  setObjectName(withAll ? QStringLiteral("DocumentTypeFrame") : QStringLiteral("ReminderTypeFrame"));
  CBReminderType = MakeControl<QComboBox>(this, "CBReminderType");
  // The lists offer all documents first: the items of the list frame's section.
  if (withAll) SetControlText(CBReminderType, DesignText("REMINDERTYPEFRAMEEX", "CBReminderType"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBReminderType);
  // Lets the frame itself take the focus, which focusInEvent then hands on to the combo box.
  setFocusPolicy(Qt::StrongFocus);
  // The full name is needed because the member OnChange hides the function of the same name. The
  // member is read at each change, so it can be assigned after construction, and an empty one is
  // skipped.
  tvx::kit::OnChange(CBReminderType, [this] {
    if (OnChange) OnChange(*this);
  });
}

TDocumentKind TReminderTypeFrame::GetKind() const {
  // FWithAll must be passed here just as in SetKind, because the extra first item of the lists
  // shifts the positions of the kinds.
  return ReminderKindOfItem(CBReminderType->currentIndex(), FWithAll);
}

void TReminderTypeFrame::SetKind(TDocumentKind kind) {
  CBReminderType->setCurrentIndex(ItemOfReminderKind(kind, FWithAll, CBReminderType->currentIndex()));
}

void TReminderTypeFrame::SetEnabled(bool enabled) {
  setEnabled(enabled);
  // Qt keeps a child that was disabled explicitly disabled even when its parent is enabled again,
  // so the box has to be switched together with the frame.
  CBReminderType->setEnabled(enabled);
}

void TReminderTypeFrame::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  // A disabled combo box can't take the focus, so it then stays on the frame.
  if (CBReminderType->isEnabled()) CBReminderType->setFocus();
}

TVindicationAdvancedWnd& VindicationAdvancedWnd() {
  // Created at the first call and kept until the program ends, so every caller shares one dialog
  // and must not delete it.
  static auto* wnd = new TVindicationAdvancedWnd();
  return *wnd;
}

TReminderTextEditorWnd& ReminderTextEditorWnd() {
  // Shared in the same way, so a document's texts remain in the memos until others are loaded.
  static auto* wnd = new TReminderTextEditorWnd();
  return *wnd;
}
