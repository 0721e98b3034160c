// The compose frame's small dialogs.
#include "features/mail/windows/compose_dialogs.h"

#include "core/base/locale_conv.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/window_door.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {

// Giving the form to the layout's constructor installs the layout on the form, so a caller only
// adds rows from top to bottom, and the form takes the added widgets as its children.
QVBoxLayout* DialogColumn(QWidget* form) {
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  return layout;
}

// The value windows accept an empty value and open with the caption of their own name.
void AsAddressDialog(TValueWnd* window, const char* design) {
  SetFormDesign(window, design);
  // OK can thus bring back an empty string, so a caller tells a cancelled window from an empty
  // answer by the result of ShowModal, not by the value.
  window->SetAllowEmpty(true);
}

} // namespace

TComposeEmailFontFaceWnd::TComposeEmailFontFaceWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "ComposeEmailFontFaceWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  CBFonts = MakeControl<QComboBox>(this, "CBFonts");
  CBFonts->addItems({"Arial", "Courier New", "Tahoma", "Times New Roman", "Verdana"});
  // Arial is current from the start, so GetFontFace has a face to return even when SetFontFace was
  // not called or found no match.
  CBFonts->setCurrentIndex(0);
  Bevel1 = MakeControl<QFrame>(this, "Bevel1");
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  QVBoxLayout* layout = DialogColumn(this);
  layout->addWidget(CBFonts);
  layout->addWidget(Bevel1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(260, 90);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
}

std::string TComposeEmailFontFaceWnd::GetFontFace() const { return CBFonts->currentText().toStdString(); }

// MatchFixedString compares the whole text without regard to case: "courier new" selects entry 1,
// while "Courier" finds nothing. As the window is reused, the face chosen last time then stays
// selected.
void TComposeEmailFontFaceWnd::SetFontFace(const std::string& face) {
  const int index = CBFonts->findText(QString::fromStdString(face), Qt::MatchFixedString);
  // findText gives -1 for an unknown face; passing that on would clear the selection and make
  // GetFontFace return an empty string.
  if (index >= 0) CBFonts->setCurrentIndex(index);
}

TComposeEmailFontSizeWnd::TComposeEmailFontSizeWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "ComposeEmailFontSizeWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  CBSize = MakeEditableComboBox(this, "CBSize");
  // Without this, pressing Enter on a typed size would add it to the drop-down list.
  CBSize->setInsertPolicy(QComboBox::NoInsert);
  // The list only suggests sizes: the field can be typed into and its range is 1 to 72, so 13 is
  // taken as well.
  CBSize->addItems({"8", "9", "10", "11", "12", "14", "16", "18", "22", "26", "32", "36", "48", "72"});
  // The same size as the initial FGivenSize, so the field and the fallback agree before the first
  // SetFontSize.
  CBSize->setEditText(QStringLiteral("8"));
  // A window of one field: its title names it in a refusal.
  MakeNumberField(CBSize, kEmailFontSizes);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  QVBoxLayout* layout = DialogColumn(this);
  layout->addWidget(CBSize);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(220, 75);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
}

// When the field holds no whole number, for example after its text was deleted, the result is the
// size last passed to SetFontSize, or 8 if there was none.
int32_t TComposeEmailFontSizeWnd::GetFontSize() const {
  const std::optional<int64_t> typed = WholeNumberFieldValue(CBSize);
  return typed ? static_cast<int32_t>(*typed) : FGivenSize;
}

void TComposeEmailFontSizeWnd::SetFontSize(int32_t size) {
  // Kept apart from the field's text, which the user may clear before GetFontSize is called.
  FGivenSize = size;
  // This drops the list entry left from the last use and empties the edit text with it, so the new
  // text has to be set afterwards. A size outside the list, such as 13, then shows with no entry
  // selected.
  CBSize->setCurrentIndex(-1);
  CBSize->setEditText(QString::number(size));
}

TComposeEmailImageWnd::TComposeEmailImageWnd(QWidget* owner) : TValueWnd(owner) {
  AsAddressDialog(this, "ComposeEmailImageWnd");
}

TComposeEmailLinkWnd::TComposeEmailLinkWnd(QWidget* owner) : TValueWnd(owner) {
  AsAddressDialog(this, "ComposeEmailLinkWnd");
}

TComposeEmailMailLinkWnd::TComposeEmailMailLinkWnd(QWidget* owner) : TValueWnd(owner) {
  AsAddressDialog(this, "ComposeEmailMailLinkWnd");
}

TNewMessageTemplateWnd::TNewMessageTemplateWnd(QWidget* owner) : TValueWnd(owner) {
  AsAddressDialog(this, "NewMessageTemplateWnd");
}

using tvx::kit::DoorWindowAs;

// The name is the key under which RegisterComposeDialogs registers the window, and the template
// argument must be the class its factory there makes. The accessors below follow the same rule.
TComposeEmailFontFaceWnd& ComposeEmailFontFaceWnd() {
  return DoorWindowAs<TComposeEmailFontFaceWnd>("TComposeEmailFontFaceWnd");
}
TComposeEmailFontSizeWnd& ComposeEmailFontSizeWnd() {
  return DoorWindowAs<TComposeEmailFontSizeWnd>("TComposeEmailFontSizeWnd");
}
TComposeEmailImageWnd& ComposeEmailImageWnd() { return DoorWindowAs<TComposeEmailImageWnd>("TComposeEmailImageWnd"); }
TComposeEmailLinkWnd& ComposeEmailLinkWnd() { return DoorWindowAs<TComposeEmailLinkWnd>("TComposeEmailLinkWnd"); }
TComposeEmailMailLinkWnd& ComposeEmailMailLinkWnd() {
  return DoorWindowAs<TComposeEmailMailLinkWnd>("TComposeEmailMailLinkWnd");
}
TNewMessageTemplateWnd& NewMessageTemplateWnd() {
  return DoorWindowAs<TNewMessageTemplateWnd>("TNewMessageTemplateWnd");
}

// Each name must stay equal to the one its accessor above passes to DoorWindowAs. The factories
// make the windows without an owner widget.
void RegisterComposeDialogs() {
  using tvx::kit::RegisterDoorWindow;
  // The compose frame's buttons open them, in the composer (and in the templates' window once a
  // template is picked).
  const auto fromComposer = [](const char* button) {
    return tvx::kit::TWindowRoad{.Owner = "TSendEmailWndEx", .Button = button};
  };
  RegisterDoorWindow(
      "TComposeEmailFontFaceWnd", [] { return new TComposeEmailFontFaceWnd(); }, fromComposer("SBFont"));
  RegisterDoorWindow(
      "TComposeEmailFontSizeWnd", [] { return new TComposeEmailFontSizeWnd(); }, fromComposer("SBSize"));
  RegisterDoorWindow(
      "TComposeEmailImageWnd", [] { return new TComposeEmailImageWnd(); }, fromComposer("SBImage"));
  RegisterDoorWindow(
      "TComposeEmailLinkWnd", [] { return new TComposeEmailLinkWnd(); }, fromComposer("SBLink"));
  RegisterDoorWindow(
      "TComposeEmailMailLinkWnd", [] { return new TComposeEmailMailLinkWnd(); }, fromComposer("SBMailLink"));
  // This window is opened from the templates' window and not by a formatting button, so its road
  // is written out instead of coming from fromComposer.
  RegisterDoorWindow("TNewMessageTemplateWnd", [] { return new TNewMessageTemplateWnd(); },
                     {.Owner = "TMessageTemplatesWnd", .Button = "SBAdd"});
}
