/*
 * Lays out a one-field password prompt whose OK button follows the edit. Each change of the text
 * runs UpdateControls, and FormShow empties the field, so a caller has to read GetPassword before
 * the window is shown again.
 */
#include "ui/kit/password_wnd.h"

#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tvx::kit {

TPasswordWnd::TPasswordWnd(QWidget* owner, const char* design) : TBaseForm(owner) {
  SetFormDesign(this, design);
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  LPassword = MakeControl<QLabel>(this, "LPassword");
  EPassword = MakeControl<QLineEdit>(this, "EPassword");
  EPassword->setEchoMode(QLineEdit::Password);
  LPassword->setBuddy(EPassword);
  Bevel1 = MakeControl<QFrame>(this, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(LPassword);
  layout->addWidget(EPassword);
  layout->addWidget(Bevel1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(300, 110);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  OnChange(EPassword, [this] { UpdateControls(); });
  // Sets OK before the first change arrives; called from a constructor, this virtual call runs
  // TPasswordWnd's own version, not a derived window's override.
  UpdateControls();
}

std::string TPasswordWnd::GetPassword() const { return EPassword->text().toStdString(); }

void TPasswordWnd::UpdateControls() { BOK->setEnabled(!EPassword->text().isEmpty()); }

void TPasswordWnd::FormShow() {
  EPassword->clear();
  // An edit that was already empty reports no change when cleared, so OK is set here directly.
  UpdateControls();
  EPassword->setFocus();
}

} // namespace tvx::kit
