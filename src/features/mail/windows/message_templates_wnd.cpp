// The message templates window.
#include "features/mail/windows/message_templates_wnd.h"

#include "features/mail/windows/compose_email_frame.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/window_door.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;

// Builds the frame and the buttons, then puts the frame into template editing over FTemplates. The
// frame works on that member by address, so edits stay inside this window until GetTemplates
// copies them out.
TMessageTemplatesWnd::TMessageTemplatesWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "MessageTemplatesWnd");
  SetBorderStyle(TBorderStyle::bsSizeable);
  SetFormPosition(TPosition::poDesktopCenter);
  ComposeFrame = new TComposeEmailFrame(this);
  Bevel1 = MakeControl<QFrame>(this, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(ComposeFrame, 1);
  layout->addWidget(Bevel1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(640, 440);
  SetCancelButton(BCancel);
  ComposeFrame->SetTemplateEditMode(true);
  ComposeFrame->SetTemplates(&FTemplates);
}

std::string TMessageTemplatesWnd::GetFontFace() const { return ComposeFrame->FFontFace; }
void TMessageTemplatesWnd::SetFontFace(const std::string& face) { ComposeFrame->FFontFace = face; }
int32_t TMessageTemplatesWnd::GetFontSize() const { return ComposeFrame->FFontSize; }
void TMessageTemplatesWnd::SetFontSize(int32_t size) { ComposeFrame->FFontSize = size; }

// Clears the texts first, so that nothing typed for the former list stays beside the new one. The
// frame already holds this address, but is given it again after the copy to take in the changed
// contents.
void TMessageTemplatesWnd::SetTemplates(const TMessageTemplates& source) {
  ComposeFrame->SetTitle({});
  ComposeFrame->SetBody({});
  FTemplates.Copy(source);
  ComposeFrame->SetTemplates(&FTemplates);
}

// Copies whatever the window's list holds, however the window was closed, so the caller has to
// check for mrOk first.
void TMessageTemplatesWnd::GetTemplates(TMessageTemplates& target) const { target.Copy(FTemplates); }

// Cancel and other ways of closing pass without a question and leave the caller's list as it was.
// After OK, a false answer from the frame keeps the window open.
bool TMessageTemplatesWnd::CloseQuery() {
  if (ModalResult() != mrOk) return true;
  return ComposeFrame->ConfirmSaveChanges();
}

TMessageTemplatesWnd& MessageTemplatesWnd() {
  return tvx::kit::DoorWindowAs<TMessageTemplatesWnd>("TMessageTemplatesWnd");
}
