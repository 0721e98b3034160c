/*
 * Two modal dialogs and the functions that show them: one asks whether to convert old data, skip
 * it or exit, the other whether to make the remittances. AskLegacyConversion and
 * AskTranslateRemittances each build a window, run it modally and turn its state into a plain
 * answer. The radio buttons hold the user's choice, and each CloseQuery decides through a rule
 * function declared elsewhere whether the window may close. While a window lives, a global pointer
 * refers to it.
 */
#include "features/legacy/windows/legacy_conversion_windows.h"

#include "core/base/text_lookup.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

TLegacyConversionPromptWnd* LegacyConversionPromptWnd = nullptr;
TRemittancesUpdateWnd* RemittancesUpdateWnd = nullptr;

using namespace tvx::kit;
using namespace tvx::legacywindows;

namespace {

QLabel* Label(TBaseForm* form, const char* name, bool bold, bool wrapped) {
  auto* label = MakeControl<QLabel>(form, name);
  label->setWordWrap(wrapped);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The font is copied, changed and set back, so family and size stay as the form gave them.
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

QRadioButton* Radio(TBaseForm* form, const char* name, bool bold = false) {
  auto* radio = MakeControl<QRadioButton>(form, name);
  if (bold) {
    QFont font = radio->font();
    font.setBold(true);
    radio->setFont(font);
  }
  return radio;
}

QFrame* Bevel(TBaseForm* form) {
  auto* bevel = MakeControl<QFrame>(form, "Bevel1");
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  return bevel;
}

// Constructing the layout with the form as parent installs it there and gives the form ownership.
QVBoxLayout* Layout(TBaseForm* form) {
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  return layout;
}

// Keeps the global pointer at the window while it lives.
template <class W>
struct TShownWindow {
  // Texts are filled in only after the constructor of W has made the named controls.
  TShownWindow(W*& global, QWidget* owner) : Global(global), Window(std::make_unique<W>(owner)) {
    Global = Window.get();
    UpdateFormTexts(*Window);
  }
  // The body runs before the members are destroyed, so the global is null by the time the window
  // goes.
  ~TShownWindow() { Global = nullptr; }
  W*& Global;
  std::unique_ptr<W> Window;
};

} // namespace

TLegacyConversionPromptWnd::TLegacyConversionPromptWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "LegacyConversionPromptWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LHeader = Label(this, "LHeader", true, true);
  LText = Label(this, "LText", false, true);
  Bevel1 = Bevel(this);
  RBConvert = Radio(this, "RBConvert", true);
  RBSkip = Radio(this, "RBSkip");
  RBExit = Radio(this, "RBExit");
  BOK = MakeButton(this, this, "BOK", mrOk);
  RBConvert->setChecked(true);
  QVBoxLayout* layout = Layout(this);
  layout->addWidget(LHeader);
  layout->addWidget(LText);
  // Spare height goes here, which keeps the line and the choices at the bottom next to the button.
  layout->addStretch(1);
  layout->addWidget(Bevel1);
  layout->addWidget(RBConvert);
  layout->addWidget(RBSkip);
  layout->addWidget(RBExit);
  layout->addLayout(ButtonRow({}, {BOK}));
  SetClientSize(560, 400);
  SetDefaultButton(BOK);
}

TConversionChoice TLegacyConversionPromptWnd::Choice() const {
  // RBExit is not passed: it is the case where both flags are false.
  return ConversionChoice(RBConvert->isChecked(), RBSkip->isChecked());
}

bool TLegacyConversionPromptWnd::CloseQuery() {
  const TConversionChoice choice = Choice();
  // Replaces the mrOk of the button with the choice, because AskLegacyConversion reads the answer
  // from the modal result.
  SetModalResult(choice);
  const char* key = ConversionConfirmKey(choice);
  // A choice with a null key shows no question and counts as not confirmed; the rule below then
  // decides from the choice itself.
  const bool confirmed =
      key && MsgBox(GTL_LngStr("LEGACYCONVERSIONPROMPTWND", key), MB_YESNO | MB_ICONQUESTION) == IDYES;
  return ConversionPromptMayClose(choice, confirmed);
}

TRemittancesUpdateWnd::TRemittancesUpdateWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "RemittancesUpdateWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LHeader = Label(this, "LHeader", true, true);
  LText1 = Label(this, "LText1", false, true);
  Bevel1 = Bevel(this);
  RBCreate = Radio(this, "RBCreate");
  RBSkip = Radio(this, "RBSkip");
  LText2 = Label(this, "LText2", false, true);
  BOK = MakeButton(this, this, "BOK", kRemittancesUpdateOk);
  // Skipping is preset, so pressing OK without touching the choices makes no remittances.
  RBSkip->setChecked(true);
  QVBoxLayout* layout = Layout(this);
  layout->addWidget(LHeader);
  layout->addWidget(LText1);
  layout->addStretch(1);
  layout->addWidget(Bevel1);
  layout->addWidget(RBCreate);
  layout->addWidget(RBSkip);
  layout->addWidget(LText2);
  layout->addLayout(ButtonRow({}, {BOK}));
  SetClientSize(560, 340);
  SetDefaultButton(BOK);
}

bool TRemittancesUpdateWnd::GetTranslateRemittances() const { return RBCreate->isChecked(); }

void TRemittancesUpdateWnd::FormShow() { RBSkip->setFocus(); }

bool TRemittancesUpdateWnd::CloseQuery() { return RemittancesUpdateMayClose(ModalResult()); }

namespace tvx::legacywindows {

TConversionChoice AskLegacyConversion(QWidget* owner) {
  TShownWindow<TLegacyConversionPromptWnd> shown(LegacyConversionPromptWnd, owner);
  const int result = shown.Window->ShowModal();
  // Any result other than convert or skip is taken as exit, so an unexpected way of closing never
  // starts a conversion.
  return result == ccConvert || result == ccSkip ? static_cast<TConversionChoice>(result) : ccExit;
}

bool AskTranslateRemittances(QWidget* owner) {
  TShownWindow<TRemittancesUpdateWnd> shown(RemittancesUpdateWnd, owner);
  shown.Window->ShowModal();
  // The answer comes from the radio button, not the modal result, and is read while the window
  // still exists.
  return shown.Window->GetTranslateRemittances();
}

} // namespace tvx::legacywindows
