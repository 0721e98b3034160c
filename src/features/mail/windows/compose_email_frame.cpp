// The compose frame: its controls bound to the toolbar's rules and the template commands.
#include "features/mail/windows/compose_email_frame.h"

#include "core/base/message_templates.h"
#include "core/basics/ascii_text.h"
#include "features/mail/rules/email_markup.h"
#include "features/mail/windows/compose_dialogs.h"
#include "features/mail/windows/preview_email_wnd.h"
#include "ui/kit/base_form.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/prompter.h"
#include "ui/kit/services.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::compose;

namespace {

// The section in which the frame's questions and its error text are looked up by PromptText.
constexpr const char* kFrameSection = "COMPOSEEMAILFRAME";

// What a button shows: a short sign, the hint says what it does.
const char* ButtonSign(TComposeCommand c) {
  // A command without a case falls through to the empty sign, and MakeToolButton then leaves the
  // design caption on the button.
  switch (c) {
  case TComposeCommand::Bold: return "B";
  case TComposeCommand::Italic: return "I";
  case TComposeCommand::Underline: return "U";
  case TComposeCommand::Left: return "|≡";
  case TComposeCommand::Center: return "≡";
  case TComposeCommand::Right: return "≡|";
  case TComposeCommand::Justify: return "☰";
  case TComposeCommand::Font: return "Ff";
  case TComposeCommand::Size: return "aA";
  case TComposeCommand::Color: return "A";
  case TComposeCommand::Image: return "▣";
  case TComposeCommand::Link: return "www";
  case TComposeCommand::MailLink: return "@";
  case TComposeCommand::OrderedList: return "1.";
  case TComposeCommand::UnorderedList: return "•";
  }
  return "";
}

// A flat tool button showing its sign, or its design caption when it has no sign.
QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& sign) {
  auto* button = MakeControl<QToolButton>(parent, name);
  if (!sign.isEmpty()) button->setText(sign);
  button->setAutoRaise(true);
  // A click leaves the keyboard focus where it was, so the user can go on typing in the message.
  button->setFocusPolicy(Qt::NoFocus);
  ApplyDesignHint(button);
  return button;
}

// Puts a CR before every LF: "a\nb" becomes "a\r\nb". It expects text with bare LF, as toPlainText
// gives it; a CR LF already there would get a second CR. Going byte by byte is fine in UTF-8,
// where no part of a longer character equals LF.
std::string ToCrLf(const QString& text) {
  std::string out;
  for (const char c : text.toStdString()) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// The pairs go first and the single CRs after them. In the other order "a\r\nb" would turn into
// "a\n\nb", with an empty line added.
QString FromCrLf(const std::string& text) {
  QString s = QString::fromStdString(text);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return s;
}

QFont FixedFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  // Where Courier New is not installed, the system's own fixed-width font is used instead of
  // whatever Qt would substitute.
  if (!QFontDatabase::hasFamily(font.family())) font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  return font;
}

// The templates row's controls, the title and the message with the undo and preview buttons.
void MakeComposeControls(TComposeEmailFrame& w) {
  w.LStoredTemplates = MakeControl<QLabel>(&w, "LStoredTemplates");
  w.CBTemplates = MakeControl<QComboBox>(&w, "CBTemplates");
  w.CBTemplates->setEditable(false);
  w.CBTemplates->setMinimumContentsLength(24);
  // The width follows the 24 characters set above and not the longest entry, so a long template
  // name can't widen the frame.
  w.CBTemplates->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  w.SBAdd = MakeToolButton(&w, "SBAdd", QStringLiteral("+"));
  w.SBSave = MakeToolButton(&w, "SBSave", QStringLiteral("✓"));
  w.SBDelete = MakeToolButton(&w, "SBDelete", QStringLiteral("✕"));
  w.BDefault = MakeControl<QPushButton>(&w, "BDefault");
  w.Bevel1 = MakeControl<QFrame>(&w, "Bevel1");
  w.Bevel1->setFrameShape(QFrame::HLine);
  w.Bevel1->setFrameShadow(QFrame::Sunken);
  w.LTitle = MakeControl<QLabel>(&w, "LTitle");
  w.ETitle = MakeControl<QLineEdit>(&w, "ETitle");
  w.LTitle->setBuddy(w.ETitle);
  w.LContent = MakeControl<QLabel>(&w, "LContent");
  w.MMessage = MakeControl<QPlainTextEdit>(&w, "MMessage");
  w.MMessage->setFont(FixedFont());
  w.MMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the next control instead of putting a tab character into the message.
  w.MMessage->setTabChangesFocus(true);
  // The frame sees the message's key presses before the text box does; the shortcuts in
  // eventFilter depend on it.
  w.MMessage->installEventFilter(&w);
  w.LContent->setBuddy(w.MMessage);
  w.SBUndo = MakeToolButton(&w, "SBUndo", QStringLiteral("↶"));
  // The empty sign keeps the design caption, which is why this button is set to show text only.
  w.SBPreview = MakeToolButton(&w, "SBPreview", QString());
  w.SBPreview->setToolButtonStyle(Qt::ToolButtonTextOnly);
}

// The formatting buttons, each running its command, then the undo and preview buttons.
QHBoxLayout* MakeFormatToolbar(TComposeEmailFrame& w) {
  // The toolbar has no parent here; LayOutComposeFrame adds it to the body's layout, which then
  // owns it.
  auto* toolbar = new QHBoxLayout;
  toolbar->setSpacing(1);
  for (const TComposeButton& b : ComposeButtons()) {
    QToolButton* button = MakeToolButton(&w, b.Control, QString::fromUtf8(ButtonSign(b.Command)));
    // The styling below and ShowControls reach the buttons through this map.
    w.FormatButtons[b.Command] = button;
    toolbar->addWidget(button);
    // A copy for the lambda, which outlives the loop variable.
    const TComposeCommand command = b.Command;
    OnClick(button, TCommandKind::Acts, [&w, command] { w.RunCommand(command); });
  }
  // These lookups rely on ComposeButtons listing Bold, Italic, Underline and Color; without such
  // an entry there would be no button to dereference.
  QFont bold = w.FormatButtons[TComposeCommand::Bold]->font();
  bold.setBold(true);
  w.FormatButtons[TComposeCommand::Bold]->setFont(bold);
  QFont italic = w.FormatButtons[TComposeCommand::Italic]->font();
  italic.setItalic(true);
  w.FormatButtons[TComposeCommand::Italic]->setFont(italic);
  QFont underline = w.FormatButtons[TComposeCommand::Underline]->font();
  underline.setUnderline(true);
  w.FormatButtons[TComposeCommand::Underline]->setFont(underline);
  w.FormatButtons[TComposeCommand::Color]->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));
  toolbar->addStretch(1);
  toolbar->addWidget(w.SBUndo);
  toolbar->addWidget(w.SBPreview);
  return toolbar;
}

// The templates row above the bevel, the title and the message under its toolbar.
void LayOutComposeFrame(TComposeEmailFrame& w, QHBoxLayout* toolbar) {
  auto* templatesRow = new QHBoxLayout;
  templatesRow->addWidget(w.LStoredTemplates);
  templatesRow->addWidget(w.CBTemplates, 1);
  templatesRow->addWidget(w.SBAdd);
  templatesRow->addWidget(w.SBSave);
  templatesRow->addWidget(w.SBDelete);
  templatesRow->addWidget(w.BDefault);

  auto* grid = new QGridLayout;
  grid->addWidget(w.LTitle, 0, 0);
  grid->addWidget(w.ETitle, 0, 1);
  // The message cell grows tall, so the label is held at its top instead of being centred beside
  // it.
  grid->addWidget(w.LContent, 1, 0, Qt::AlignTop);
  auto* body = new QVBoxLayout;
  body->addLayout(toolbar);
  body->addWidget(w.MMessage, 1);
  grid->addLayout(body, 1, 1);
  // All spare height goes to the message's row and all spare width to the editors' column; the
  // title row and the labels keep their size.
  grid->setRowStretch(1, 1);
  grid->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(&w);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(templatesRow);
  layout->addWidget(w.Bevel1);
  layout->addLayout(grid, 1);
}

} // namespace

// The presenter gets the frame as its view before any control exists, so nothing may call it until
// the controls are made. The order below matters too: the toolbar takes in the undo and preview
// buttons made by MakeComposeControls, and the layout needs the finished toolbar.
TComposeEmailFrame::TComposeEmailFrame(QWidget* parent) : QFrame(parent), FPresenter(*this) {
  setObjectName(QStringLiteral("ComposeFrame"));
  MakeComposeControls(*this);
  QHBoxLayout* toolbar = MakeFormatToolbar(*this);
  LayOutComposeFrame(*this, toolbar);
  // The activated signal comes only from the user's choice, even when the same entry is picked
  // again; setCurrentIndex in ShowList doesn't raise it.
  connect(CBTemplates, qOverload<int>(&QComboBox::activated), this, [this](int index) {
    if (!FFilling) FPresenter.PickEntry(index);
  });
  // FFilling is on while the program itself puts texts into the controls, so only the other
  // changes reach the presenter as edits.
  OnChange(MMessage, [this] {
    if (!FFilling) FPresenter.Edited();
  });
  OnChange(ETitle, [this] {
    if (!FFilling) FPresenter.Edited();
  });
  OnClick(SBAdd, TCommandKind::Acts, [this] { FPresenter.AddTemplate(); });
  OnClick(SBSave, TCommandKind::Stores, [this] { SaveTemplate(); });
  OnClick(SBDelete, TCommandKind::Stores, [this] { FPresenter.DeleteTemplate(); });
  OnClick(BDefault, TCommandKind::Stores, [this] { FPresenter.MakeDefault(); });
  // Undo runs without FFilling, so the text it brings back counts as an edit like typed text.
  OnClick(SBUndo, TCommandKind::Acts, [this] { MMessage->undo(); });
  OnClick(SBPreview, TCommandKind::Outputs, [this] { Preview(); });
  // Comes last, because the presenter answers by setting the state of controls that must all exist
  // by now.
  UpdateControls();
}

// The text box holds bare LF line ends and the body leaves with CR LF; FromCrLf does the reverse
// on the way in.
std::string TComposeEmailFrame::GetBody() const { return std::string(TrimControl(ToCrLf(MMessage->toPlainText()))); }

void TComposeEmailFrame::SetBody(const std::string& body) {
  {
    // setPlainText raises the change signal, which would mark the body as edited. The rollback
    // puts back the flag's former value at the closing brace, so nested use doesn't switch it off
    // too early.
    const QScopedValueRollback<bool> filling(FFilling, true);
    MMessage->setPlainText(FromCrLf(body));
    MMessage->moveCursor(QTextCursor::Start);
  }
  // A body set from outside is the new unmodified state. ShowTexts, which the presenter uses to
  // fill the same controls, leaves that mark alone.
  FPresenter.ClearModified();
}

void TComposeEmailFrame::SetTemplates(TMessageTemplates* templates) { FPresenter.SetTemplates(templates); }

void TComposeEmailFrame::UpdateControls() { FPresenter.UpdateControls(); }

// Hands the presenter the templates it already has, so that it goes through SetTemplates again as
// if they were new.
void TComposeEmailFrame::RefillTemplates() { FPresenter.SetTemplates(FPresenter.Templates()); }

void TComposeEmailFrame::SetTitle(const std::string& title) {
  const QScopedValueRollback<bool> filling(FFilling, true);
  ETitle->setText(QString::fromStdString(title));
}

std::string TComposeEmailFrame::GetTitle() const { return std::string(TrimControl(ETitle->text().toStdString())); }

void TComposeEmailFrame::SetTemplateEditMode(bool on) { FPresenter.SetTemplateEditMode(on); }

void TComposeEmailFrame::LoadTemplate() { FPresenter.LoadTemplate(); }

void TComposeEmailFrame::SaveTemplate() { FPresenter.SaveTemplate(); }

void TComposeEmailFrame::RefreshTemplateNames() { FPresenter.RefreshTemplateNames(); }

void TComposeEmailFrame::SelectTemplate(const TMessageTemplate* t) { FPresenter.SelectTemplate(t); }

bool TComposeEmailFrame::ConfirmSaveChanges() { return FPresenter.ConfirmSaveChanges(); }

// Cursor positions and the u16string both count UTF-16 units, so the offsets fit the text without
// conversion, also past an emoji, which takes two. With "world" selected in "Hello world", Start
// is 6 and Length 5; with no selection Length is 0 and Start is the cursor.
TBodyEdit TComposeEmailFrame::CurrentEdit() const {
  const QTextCursor cursor = MMessage->textCursor();
  TBodyEdit edit;
  edit.Text = MMessage->toPlainText().toStdU16String();
  edit.Start = static_cast<std::size_t>(cursor.selectionStart());
  edit.Length = static_cast<std::size_t>(cursor.selectionEnd() - cursor.selectionStart());
  return edit;
}

void TComposeEmailFrame::ApplyEdit(const TBodyEdit& edit) {
  // One edit block over the whole text: the text box's undo takes it back in one step.
  QTextCursor all(MMessage->document());
  all.beginEditBlock();
  all.select(QTextCursor::Document);
  // Replaces the whole selected text. setPlainText would do so too, but it would throw away the
  // undo history. FFilling stays off, so the change counts as an edit.
  all.insertText(QString::fromStdU16String(edit.Text));
  all.endEditBlock();
  QTextCursor selection(MMessage->document());
  // The first call sets the anchor and the second moves only the cursor: Start 3 and Length 5
  // select positions 3 to 8. Both must lie within the new text, so the selection is set after the
  // insertion.
  selection.setPosition(static_cast<int>(edit.Start));
  selection.setPosition(static_cast<int>(edit.Start + edit.Length), QTextCursor::KeepAnchor);
  MMessage->setTextCursor(selection);
  MMessage->setFocus();
}

void TComposeEmailFrame::WrapSelection(const std::u16string& opening, const std::u16string& closing) {
  // The namespace is spelled out because the member of the same name hides the free function here.
  ApplyEdit(tvx::compose::WrapSelection(CurrentEdit(), opening, closing));
}

void TComposeEmailFrame::PrepareListSelection() { ApplyEdit(tvx::compose::PrepareListSelection(CurrentEdit())); }

// 0 asks for a picture's address, 1 for a link's, and any other number for an e-mail link's.
// Cancelling gives nullopt, while OK on an empty field gives an empty string, so the caller still
// goes on with its edit.
std::optional<std::u16string> TComposeEmailFrame::AskAddress(int which, const std::string& initial) {
  TValueWnd* window = which == 0   ? static_cast<TValueWnd*>(&ComposeEmailImageWnd())
                      : which == 1 ? static_cast<TValueWnd*>(&ComposeEmailLinkWnd())
                                   : static_cast<TValueWnd*>(&ComposeEmailMailLinkWnd());
  // The window is reused, so the address from its last use has to be overwritten before it is
  // shown.
  window->SetValue(initial);
  TPopupParent popup(window, this);
  if (window->ShowModal() != mrOk) return std::nullopt;
  return QString::fromStdString(window->GetValue()).toStdU16String();
}

// Works in two stages. A command whose entry in ComposeButtons has a fixed opening tag wraps the
// selection at once and returns; the others go on to the switch, which first asks for a value.
// When the user cancels, the message stays as it was.
void TComposeEmailFrame::RunCommand(TComposeCommand command) {
  for (const TComposeButton& b : ComposeButtons())
    if (b.Command == command && b.Opening) {
      // The list's preparation is applied to the text box first, and WrapSelection then reads the
      // text and selection afresh, so the tags go around the prepared selection. Swapped, the
      // preparation would work on text that already has the tags.
      if (command == TComposeCommand::OrderedList || command == TComposeCommand::UnorderedList) PrepareListSelection();
      WrapSelection(b.Opening, b.Closing);
      return;
    }
  switch (command) {
  case TComposeCommand::Font: {
    TComposeEmailFontFaceWnd& window = ComposeEmailFontFaceWnd();
    // Each opening offers FFontFace again, because the chosen face is not stored in the frame. If
    // the list doesn't have it, the window keeps its previous choice.
    window.SetFontFace(FFontFace);
    TPopupParent popup(&window, this);
    if (window.ShowModal() == mrOk)
      WrapSelection(FontOpening(QString::fromStdString(window.GetFontFace()).toStdU16String()), u"[/FONT]");
    return;
  }
  case TComposeCommand::Size: {
    TComposeEmailFontSizeWnd& window = ComposeEmailFontSizeWnd();
    // This size is also what GetFontSize returns when the field is left without a number.
    window.SetFontSize(FFontSize);
    TPopupParent popup(&window, this);
    if (window.ShowModal() == mrOk) WrapSelection(SizeOpening(window.GetFontSize()), u"[/SIZE]");
    return;
  }
  case TComposeCommand::Color: {
    // The dialog starts from black each time, and an empty result means that nothing was chosen.
    // The colour's parts run from 0 to 255, so they fit uint8_t; its transparency is not used.
    const std::optional<QColor> color = KitServices().ColorDialog().Choose(this, Qt::black);
    if (color)
      WrapSelection(ColorOpening(static_cast<uint8_t>(color->red()), static_cast<uint8_t>(color->green()),
                                 static_cast<uint8_t>(color->blue())),
                    u"[/COLOR]");
    return;
  }
  case TComposeCommand::Image:
    // CurrentEdit is read only after the window has closed, so the edit works on the text as it is
    // then.
    if (const auto address = AskAddress(0, "http://")) ApplyEdit(ApplyImage(CurrentEdit(), *address));
    return;
  case TComposeCommand::Link:
    if (const auto address = AskAddress(1, "http://")) ApplyEdit(ApplyLink(CurrentEdit(), *address, /*mail=*/false));
    return;
  case TComposeCommand::MailLink:
    if (const auto address = AskAddress(2, "")) ApplyEdit(ApplyLink(CurrentEdit(), *address, /*mail=*/true));
    return;
  default: return;
  }
}

void TComposeEmailFrame::Preview() {
  TPreviewEmailWnd& window = PreviewEmailWnd();
  // The size is held at 0 or above before the cast, as a negative one would wrap: -1 would become
  // 4294967295. The HTML must be set before the window is shown.
  window.FHtml = tvx::mail::EmailMarkupToHtml(GetBody(), FFontFace, static_cast<uint32_t>(std::max(0, FFontSize)));
  TPopupParent popup(&window, this);
  window.ShowModal();
}

bool TComposeEmailFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == MMessage && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is masked out, and Ctrl must be the only other modifier: Ctrl+Shift+B goes
    // on to the text box.
    if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
      const TComposeCommand* command = nullptr;
      static constexpr TComposeCommand kBold = TComposeCommand::Bold, kItalic = TComposeCommand::Italic,
                                       kUnderline = TComposeCommand::Underline;
      if (key->key() == Qt::Key_B) command = &kBold;
      if (key->key() == Qt::Key_I) command = &kItalic;
      if (key->key() == Qt::Key_U) command = &kUnderline;
      // The shortcuts follow the same state as the formatting buttons, which ShowControls enables
      // together with the message.
      if (command && MMessage->isEnabled()) {
        RunCommand(*command);
        // Stops the event here, so the text box doesn't act on the same keys as well.
        return true;
      }
    }
  }
  return QFrame::eventFilter(watched, event);
}

void TComposeEmailFrame::ShowTexts(const std::string& title, const std::string& body) {
  SetTitle(title);
  // SetTitle has set and restored the flag for itself, so the message needs its own guard.
  const QScopedValueRollback<bool> filling(FFilling, true);
  MMessage->setPlainText(FromCrLf(body));
  MMessage->moveCursor(QTextCursor::Start);
}

void TComposeEmailFrame::ShowList(const std::vector<std::string>& entries, int selected) {
  const QScopedValueRollback<bool> filling(FFilling, true);
  // With an unchanged number of entries the texts are replaced in place and the list isn't
  // rebuilt, which suits a renamed template. Every text is rewritten, so the result is right even
  // if the entries themselves differ.
  if (CBTemplates->count() != static_cast<int>(entries.size())) {
    CBTemplates->clear();
    for (const std::string& e : entries) CBTemplates->addItem(QString::fromStdString(e));
  } else {
    for (int i = 0; i < CBTemplates->count(); ++i)
      CBTemplates->setItemText(i, QString::fromStdString(entries[static_cast<std::size_t>(i)]));
  }
  // Set in both cases, since clearing the list loses the selection; -1 leaves no entry selected.
  CBTemplates->setCurrentIndex(selected);
}

// Visibility and enabling are set separately, so the template buttons get their enabled state even
// while they are hidden.
void TComposeEmailFrame::ShowControls(const TComposeControls& c) {
  for (QWidget* w : {static_cast<QWidget*>(SBAdd), static_cast<QWidget*>(SBSave), static_cast<QWidget*>(SBDelete),
                     static_cast<QWidget*>(BDefault)})
    w->setVisible(c.TemplateCommandsVisible);
  for (QWidget* w : {static_cast<QWidget*>(ETitle), static_cast<QWidget*>(MMessage), static_cast<QWidget*>(LTitle),
                     static_cast<QWidget*>(LContent)})
    w->setEnabled(c.EditorsEnabled);
  for (auto& [command, button] : FormatButtons) button->setEnabled(c.EditorsEnabled);
  SBPreview->setEnabled(c.PreviewEnabled);
  SBUndo->setEnabled(c.UndoEnabled);
  SBSave->setEnabled(c.SaveEnabled);
  SBDelete->setEnabled(c.DeleteEnabled);
  BDefault->setEnabled(c.DefaultEnabled);
}

TSaveAnswer TComposeEmailFrame::AskSaveChanges() {
  const int answer = MsgBox(tvx::PromptText(kFrameSection, "SaveChangesPrompt", {}), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDYES) return TSaveAnswer::Yes;
  if (answer == IDNO) return TSaveAnswer::No;
  // Any answer but Yes or No counts as Cancel, so a closed box is not taken for a wish to drop the
  // changes.
  return TSaveAnswer::Cancel;
}

bool TComposeEmailFrame::AskDelete() {
  return MsgBox(tvx::PromptText(kFrameSection, "DeletePrompt", {}), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

std::optional<std::string> TComposeEmailFrame::AskNewName() {
  TNewMessageTemplateWnd& window = NewMessageTemplateWnd();
  // Empties the reused window, which would otherwise offer the name typed last time.
  window.SetValue({});
  TPopupParent popup(&window, this);
  if (window.ShowModal() != mrOk) return std::nullopt;
  // The window accepts an empty value, so the name may be empty even after OK; only nullopt means
  // that the user cancelled.
  return window.GetValue();
}

void TComposeEmailFrame::ShowDuplicateError() { ErrorMsg(tvx::PromptText(kFrameSection, "ErrorDuplicate", {})); }
