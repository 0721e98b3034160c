// The vindication documents' advanced dialog, text editors and choice frames.
#include "features/vindication/windows/vindication_dialogs.h"

#include "core/base/number_input.h"
#include "core/base/text_lookup.h"
#include "core/data/document_kinds.h"
#include "core/data/vindication_document.h"
#include "features/currencies/windows/currency_frames.h"
#include "features/vindication/rules/reminder_rules.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/layout_builder.h"
#include "ui/kit/number_field.h"
#include "ui/kit/prompter.h"
#include "ui/kit/window_door.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>

using namespace Qmdataspace;
using namespace tvx::kit;
using namespace tvx::vindication;

// --- TVindicationAdvancedWnd

TVindicationAdvancedWnd::TVindicationAdvancedWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "VindicationAdvancedWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  // The names given to MakeControl are the ones the layout below looks the controls up by, so a
  // rename has to be made in both places.
  GBCurrency = MakeControl<QGroupBox>(this, "GBCurrency");
  CurrencyFrame = MakeControl<TCurrencyFrame>(GBCurrency, "CurrencyFrame");
  GBInterestRate = MakeControl<QGroupBox>(this, "GBInterestRate");
  RBSingleInterestRate = MakeControl<QRadioButton>(GBInterestRate, "RBSingleInterestRate");
  ESingleInterestRate =
      MakeNumberEdit(GBInterestRate, "ESingleInterestRate", TNumberKind::InterestRate, RBSingleInterestRate);
  ESingleInterestRate->setMinimumWidth(60);
  LSingleInterestRate = MakeControl<QLabel>(GBInterestRate, "LSingleInterestRate");
  RBIndividualInterestRates = MakeControl<QRadioButton>(GBInterestRate, "RBIndividualInterestRates");
  RBAutoInterestRate = MakeControl<QRadioButton>(GBInterestRate, "RBAutoInterestRate");
  GBSerialNo = MakeControl<QGroupBox>(this, "GBSerialNo");
  CBHideSerialNo = MakeControl<QCheckBox>(GBSerialNo, "CBHideSerialNo");
  BOK = MakeControl<QPushButton>(this, "BOK");
  BCancel = MakeControl<QPushButton>(this, "BCancel");
  using namespace tvx::kit::layout;
  Column{Group{"GBCurrency", Row{"CurrencyFrame", Stretch{0}}},
         Group{"GBInterestRate", Grid{{"RBSingleInterestRate", "ESingleInterestRate", "LSingleInterestRate"},
                                      {Span("RBIndividualInterestRates", 3)},
                                      {Span("RBAutoInterestRate", 3)}}
                                     .StretchColumn(0)},
         Group{"GBSerialNo", Column{"CBHideSerialNo"}}, Stretch{0}, Row{Stretch{}, "BOK", "BCancel"}}
      .Margin(kDialogMargin)
      .Attach(*this);
  SetClientSize(380, 260);
  // BCancel closes by its modal result alone. BOK gets none, because BOKClick must be able to keep
  // the dialog open.
  SetButtonModalResult(BCancel, mrCancel);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  for (QRadioButton* radio : {RBSingleInterestRate, RBIndividualInterestRates, RBAutoInterestRate})
    OnClick(radio, [this] { UpdateControls(); });
  OnClick(static_cast<QAbstractButton*>(BOK), TCommandKind::Stores, [this] { BOKClick(); });
}

// Works without a document too: the currency is then open, and the number's box is disabled
// because dkNone is neither a reminder nor a demand. With a document, linked records lock the
// currency.
void TVindicationAdvancedWnd::UpdateControls() {
  const bool linked = FDocument && FDocument->HasLinkedRecords();
  CurrencyFrame->SetEnabled(!linked);
  const bool single = RBSingleInterestRate->isChecked();
  ESingleInterestRate->setEnabled(single);
  LSingleInterestRate->setEnabled(single);
  const TDocumentKind kind = FDocument ? FDocument->DocumentKind() : dkNone;
  CBHideSerialNo->setEnabled(kind == dkPaymentReminder || kind == dkPaymentDemand);
}

void TVindicationAdvancedWnd::LoadFromDocument() {
  // Reset before the null check, so that a change reported by an earlier use of this shared dialog
  // does not linger.
  Change = TAdvancedChange::None;
  if (!FDocument) return;
  const TAdvancedValues values = AdvancedValuesOf(*FDocument);
  CurrencyFrame->SetCurrencyId(values.CurrencyId);
  // The three buttons share a parent and exclude each other. In such a group Qt ignores
  // setChecked(false) on the checked button; it goes off when another is set to true.
  RBSingleInterestRate->setChecked(values.InterestMode == imSingleRate);
  RBIndividualInterestRates->setChecked(values.InterestMode == imRecordRate);
  RBAutoInterestRate->setChecked(values.InterestMode == imStatutory);
  ESingleInterestRate->setText(QString::fromStdString(values.RateText));
  CBHideSerialNo->setChecked(values.HideSerialNo);
  // Checking the buttons in code is not a click, so the handlers from the constructor do not run
  // and the enabled states are worked out here.
  UpdateControls();
}

bool TVindicationAdvancedWnd::StoreToDocument() {
  if (!FDocument) return false;
  TAdvancedValues values;
  values.CurrencyId = CurrencyFrame->FCurrencyId;
  // The casts give the branches one type; 0 means that no button is checked.
  values.InterestMode = RBSingleInterestRate->isChecked()        ? uint32_t{imSingleRate}
                        : RBIndividualInterestRates->isChecked() ? uint32_t{imRecordRate}
                        : RBAutoInterestRate->isChecked()        ? uint32_t{imStatutory}
                                                                 : uint32_t{0};
  values.RateText = ESingleInterestRate->text().toStdString();
  // The text is tested before it is converted, so an unreadable one becomes nullopt and is not
  // mistaken for a typed 0, which the 0.0 fallback alone would allow. A typed 11 ends up in the
  // document as 0.11. This happens in every mode, even with the box disabled.
  values.Rate = IsNumberFieldInput(NumberFieldKind(ESingleInterestRate), values.RateText)
                    ? std::optional<double>(TypedPercentOr(values.RateText, 0.0, NumberFieldKind(ESingleInterestRate)))
                    : std::nullopt;
  values.HideSerialNo = CBHideSerialNo->isChecked();
  return StoreAdvancedValues(*FDocument, values, Prompter ? *Prompter : DefaultPrompter(), Change);
}

void TVindicationAdvancedWnd::BOKClick() {
  // With no modal result set the dialog stays open, and the focus goes to the rate, the value that
  // has to be corrected.
  if (!StoreToDocument()) {
    ESingleInterestRate->setFocus();
    return;
  }
  SetModalResult(mrOk);
}

bool TVindicationAdvancedWnd::Edit(TVindicationDocument& document) {
  // The pointer is kept after the dialog closes, until the next Edit replaces it.
  FDocument = &document;
  LoadFromDocument();
  // The values are stored by OK itself, which refuses an unreadable rate.
  return ShowModal() == mrOk;
}

// --- TVindicationTextEditorWnd

TVindicationTextEditorWnd::TVindicationTextEditorWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "VindicationTextEditorWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetFormPosition(TPosition::poDesktopCenter);
  LInformation = MakeControl<QLabel>(this, "LInformation");
  LInformation->setWordWrap(true);
  PGC = MakeControl<QTabWidget>(this, "PGC");
  TSForeText = MakeControl<QWidget>(PGC, "TSForeText");
  TSAfterText = MakeControl<QWidget>(PGC, "TSAfterText");
  MForeText = MakeControl<QPlainTextEdit>(TSForeText, "MForeText");
  MAfterText = MakeControl<QPlainTextEdit>(TSAfterText, "MAfterText");
  BOK = MakeControl<QPushButton>(this, "BOK");
  BCancel = MakeControl<QPushButton>(this, "BCancel");
  BDefault = MakeControl<QPushButton>(this, "BDefault");
  using namespace tvx::kit::layout;
  Column{"LInformation",
         Stretched(Tabs{"PGC", {Tab{"TSForeText", Column{"MForeText"}}, Tab{"TSAfterText", Column{"MAfterText"}}}}),
         Row{"BDefault", Stretch{}, "BOK", "BCancel"}}
      .Margin(kDialogMargin)
      .Attach(*this);
  SetClientSize(560, 400);
  // Unlike in the advanced dialog, OK only closes. This class calls neither LoadTexts nor
  // StoreTexts itself, so the opener loads before showing and stores after mrOk.
  SetButtonModalResult(BOK, mrOk);
  SetButtonModalResult(BCancel, mrCancel);
  SetCancelButton(BCancel);
  // FOnDefault is looked up at the press, so it can be assigned at any time, and the button does
  // nothing while it is empty.
  OnClick(static_cast<QAbstractButton*>(BDefault), TCommandKind::Acts, [this] {
    if (FOnDefault) FOnDefault(*this);
  });
}

// Indexes 0 and 1 follow the order of the tabs in the constructor's layout, so pages and titles
// have to be reordered together. The section is named outright, so the reminder variant takes the
// same titles.
void TVindicationTextEditorWnd::OnShellLoaded() {
  // The pages' titles are not a control's own text.
  PGC->setTabText(0, QString::fromStdString(GTL_LngStr("VINDICATIONTEXTEDITORWND", "TSForeText")));
  PGC->setTabText(1, QString::fromStdString(GTL_LngStr("VINDICATIONTEXTEDITORWND", "TSAfterText")));
}

void TVindicationTextEditorWnd::showEvent(QShowEvent* event) {
  TBaseForm::showEvent(event);
  // The window is reused, so without this it would open on the page last looked at.
  PGC->setCurrentWidget(TSForeText);
}

// Replaces the whole text, which also clears the undo history, and leaves the cursor before the
// first character. Only the editor changes; the document waits for StoreTexts.
void TVindicationTextEditorWnd::SetForeText(const std::string& text) {
  MForeText->setPlainText(QString::fromStdString(text));
  MForeText->moveCursor(QTextCursor::Start);
}

void TVindicationTextEditorWnd::SetAfterText(const std::string& text) {
  MAfterText->setPlainText(QString::fromStdString(text));
  MAfterText->moveCursor(QTextCursor::Start);
}

void TVindicationTextEditorWnd::LoadTexts() {
  // Without a document or its data the editors keep their earlier texts.
  if (!FDocument || !FDocument->VindicationData()) return;
  SetForeText(FDocument->VindicationData()->ForeText.Value());
  SetAfterText(FDocument->VindicationData()->AfterText.Value());
}

void TVindicationTextEditorWnd::StoreTexts() {
  if (!FDocument || !FDocument->VindicationData()) return;
  // Trimming takes spaces and line breaks off both ends only: a text of nothing but blanks is
  // stored as empty, while breaks between paragraphs stay.
  FDocument->VindicationData()->ForeText.SetValue(MForeText->toPlainText().trimmed().toStdString());
  FDocument->VindicationData()->AfterText.SetValue(MAfterText->toPlainText().trimmed().toStdString());
}

TReminderTextEditorWnd::TReminderTextEditorWnd(QWidget* owner) : TVindicationTextEditorWnd(owner) {
  // The base constructor has already set its own design name and made the controls; this call
  // comes after it, so the reminder's name is the last one set.
  SetFormDesign(this, "ReminderTextEditorWnd");
  // The information of this window's own section.
  SetDesign(this, LInformation, nullptr, "LInformation");
}

// --- the type frame

TReminderTypeFrame::TReminderTypeFrame(QWidget* parent, bool withAll) : QFrame(parent), FWithAll(withAll) {
  setObjectName(withAll ? QStringLiteral("DocumentTypeFrame") : QStringLiteral("ReminderTypeFrame"));
  CBReminderType = MakeControl<QComboBox>(this, "CBReminderType");
  // The items of the frame's own section; the base's constructor speaks for the filter's variant too.
  const QString items = DesignText(withAll ? "REMINDERTYPEFRAMEEX" : "REMINDERTYPEFRAME", "CBReminderType");
  SetControlText(CBReminderType, items);
  CBReminderType->setProperty(kDesignTextProperty, items);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CBReminderType);
  setFocusPolicy(Qt::StrongFocus);
  // The prefix is needed: a plain OnChange here would be the member, which is called inside and
  // may still be empty.
  tvx::kit::OnChange(CBReminderType, [this] {
    if (OnChange) OnChange(*this);
  });
}

TDocumentKind TReminderTypeFrame::GetKind() const {
  // FWithAll shifts the items by one: index 1 is the demand (15) in the plain frame but the
  // reminder (14) in the filter, where index 0 is "all".
  return ReminderKindOfItem(CBReminderType->currentIndex(), FWithAll);
}

void TReminderTypeFrame::SetKind(TDocumentKind kind) {
  // Kind 0 has an item only in the filter. In the plain frame the current index comes back as the
  // fallback and the choice stays.
  CBReminderType->setCurrentIndex(ItemOfReminderKind(kind, FWithAll, CBReminderType->currentIndex()));
}

void TReminderTypeFrame::SetEnabled(bool enabled) {
  // This is Qt's setEnabled, which differs from the method only in its first letter. The box is
  // switched as well, since a widget disabled by its own call stays disabled when its parent is
  // enabled.
  setEnabled(enabled);
  CBReminderType->setEnabled(enabled);
}

void TReminderTypeFrame::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  // A disabled box cannot take the focus, which then stays on the frame.
  if (CBReminderType->isEnabled()) CBReminderType->setFocus();
}

namespace {

// The names serve both to register the windows and to find them, so the two uses cannot drift
// apart.
constexpr const char* kAdvancedWndClass = "TVindicationAdvancedWnd";
constexpr const char* kReminderTextEditorWndClass = "TReminderTextEditorWnd";

} // namespace

// Callers share one window, so what is set on it, such as Prompter, stays for the next caller.
// Edit renews the document and Change.
TVindicationAdvancedWnd& VindicationAdvancedWnd() { return DoorWindowAs<TVindicationAdvancedWnd>(kAdvancedWndClass); }

// FDocument, FOnDefault and the editors' texts remain from the previous caller, so each opener
// sets the first two and calls LoadTexts before showing it.
TReminderTextEditorWnd& ReminderTextEditorWnd() {
  return DoorWindowAs<TReminderTextEditorWnd>(kReminderTextEditorWndClass);
}

// Only hands over the functions that make the windows; a window is built when its function is
// called.
void RegisterVindicationDialogs() {
  // The reminder's and the demand's advanced options and texts share the reminder's window.
  RegisterDoorWindow(kAdvancedWndClass, [] { return static_cast<QWidget*>(new TVindicationAdvancedWnd()); },
                     {.DocumentKind = Qmdataspace::dkPaymentReminder, .Button = "BAdvanced"});
  RegisterDoorWindow(kReminderTextEditorWndClass, [] { return static_cast<QWidget*>(new TReminderTextEditorWnd()); },
                     {.DocumentKind = Qmdataspace::dkPaymentReminder, .Button = "BTexts"});
}
