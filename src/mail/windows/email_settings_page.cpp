// The e-mail settings page and the e-mail settings window.
#include "mail/windows/email_settings_page.h"

#include "base/locale_conv.h"
#include "base/secret_store.h"
#include "base/settings.h"
#include "base/text_lookup.h"
#include "basics/ascii_text.h"
#include "gui/kit/core/app_services.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/message_boxes.h"
#include "gui/kit/core/window_catalog.h"
#include "gui/settings/settings_page_parts.h"
#include "mail/compose/message_templates_wnd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::settings;

TSettingsPageEmail* SettingsPageEmail = nullptr;

namespace {

constexpr const char* kSection = "SETTINGSPAGEEMAIL";

// An editable combo box's number: no item chosen, the number as its text.
void ShowNumber(QComboBox& combo, int32_t value) {
  // The index is cleared before the text is set, because clearing it empties the edit of an
  // editable combo box.
  combo.setCurrentIndex(-1);
  combo.setEditText(QString::number(value));
}

std::string TextOf(const QComboBox& combo) { return combo.currentText().toStdString(); }

// The account group's controls.
void MakeAccountControls(TSettingsPageEmail& w) {
  // The group box is the parent of these controls, yet the settings table still finds them, as its
  // search goes through all levels below the page. The names given here must match those in
  // Table(); a differing one raises when the page loads or stores.
  QWidget* s = w.GBSMTP;
  w.CBConfigureSMTP = CaptionedControl<QCheckBox>(&w, s, "CBConfigureSMTP");
  w.LLogin = CaptionedControl<QLabel>(&w, s, "LLogin");
  w.ELogin = MakeControl<QLineEdit>(s, "ELogin");
  w.LPassword = CaptionedControl<QLabel>(&w, s, "LPassword");
  w.EPassword = MakeControl<QLineEdit>(s, "EPassword");
  w.EPassword->setEchoMode(QLineEdit::Password);
  // This note and LPasswordWarning take turns: UpdateControls shows one or the other, depending on
  // whether a secret store is available.
  w.LPasswordNotKept = CaptionedControl<QLabel>(&w, s, "LPasswordNotKept");
  w.LPasswordNotKept->setWordWrap(true);
  w.LFrom = CaptionedControl<QLabel>(&w, s, "LFrom");
  w.EFrom = MakeControl<QLineEdit>(s, "EFrom");
  w.LReplyTo = CaptionedControl<QLabel>(&w, s, "LReplyTo");
  w.EReplyTo = MakeControl<QLineEdit>(s, "EReplyTo");
  w.LDescriptiveName = CaptionedControl<QLabel>(&w, s, "LDescriptiveName");
  w.EDescriptiveName = MakeControl<QLineEdit>(s, "EDescriptiveName");
  w.LHost = CaptionedControl<QLabel>(&w, s, "LHost");
  w.EHost = MakeControl<QLineEdit>(s, "EHost");
  w.LPort = CaptionedControl<QLabel>(&w, s, "LPort");
  // The port can be typed freely, so its text is checked by StoredSmtpPort when stored. The
  // encryption box is a fixed list, read by its index.
  w.CBPort = CaptionedBox(&w, s, "CBPort", true);
  w.LSSLMode = CaptionedControl<QLabel>(&w, s, "LSSLMode");
  w.CBUseSSL = CaptionedBox(&w, s, "CBUseSSL", false);
  w.LPasswordWarning = CaptionedControl<QLabel>(&w, s, "LPasswordWarning");
  w.LPasswordWarning->setWordWrap(true);
}

// The message group's controls.
void MakeMessageControls(TSettingsPageEmail& w) {
  QWidget* m = w.GBMessage;
  w.LPriority = CaptionedControl<QLabel>(&w, m, "LPriority");
  w.CBPriority = CaptionedBox(&w, m, "CBPriority", false);
  w.LDefaultFontFace = CaptionedControl<QLabel>(&w, m, "LDefaultFontFace");
  w.CBDefaultFontFace = CaptionedBox(&w, m, "CBDefaultFontFace", false);
  // The size can be typed, unlike the face, and passes through StoredFontSize on its way to the
  // settings.
  w.CBDefaultFontSize = CaptionedBox(&w, m, "CBDefaultFontSize", true);
  w.CBReturnReceipt = CaptionedControl<QCheckBox>(&w, m, "CBReturnReceipt");
  w.BTemplates = MakeButton(&w, m, "BTemplates", mrNone);
}

// The account's switch, its rows, the port with the encryption and the warning.
void LayOutAccountGroup(TSettingsPageEmail& w) {
  auto* account = new QGridLayout(w.GBSMTP);
  account->addWidget(w.CBConfigureSMTP, 0, 0, 1, 2);
  auto* port = new QHBoxLayout;
  port->addWidget(w.CBPort);
  port->addWidget(w.LSSLMode);
  port->addWidget(w.CBUseSSL);
  port->addStretch(1);
  // Row 0 belongs to the switch, so the labelled rows start at 1, and the returned row is where
  // the next part goes on. Login and password take 1 and 2, the note 3, the four address rows 4 to
  // 7, the port 8 and the warning 9.
  int row = AddLabelledRows(account, {{w.LLogin, w.ELogin}, {w.LPassword, w.EPassword}}, 1);
  // Right under the password that it speaks of.
  account->addWidget(w.LPasswordNotKept, row++, 1);
  row = AddLabelledRows(
      account,
      {{w.LFrom, w.EFrom}, {w.LReplyTo, w.EReplyTo}, {w.LDescriptiveName, w.EDescriptiveName}, {w.LHost, w.EHost}},
      row);
  account->addWidget(w.LPort, row, 0);
  account->addLayout(port, row++, 1);
  account->addWidget(w.LPasswordWarning, row, 0, 1, 2);
  account->setColumnStretch(1, 1);
}

// The message's priority, font and return receipt, the templates' button; the groups on the page.
void LayOutMessageGroup(TSettingsPageEmail& w) {
  auto* message = new QGridLayout(w.GBMessage);
  auto* font = new QHBoxLayout;
  font->addWidget(w.CBDefaultFontFace, 1);
  font->addWidget(w.CBDefaultFontSize);
  int row = AddLabelledRows(message, {{w.LPriority, w.CBPriority}});
  message->addWidget(w.LDefaultFontFace, row, 0);
  message->addLayout(font, row++, 1);
  message->addWidget(w.CBReturnReceipt, row++, 1);
  message->addLayout(ButtonRow({w.BTemplates}, {}), row, 0, 1, 2);
  message->setColumnStretch(1, 1);
  // The page's own layout is made here, after both groups have been filled, and stacks them with
  // the spare height below.
  QVBoxLayout* layout = PageLayout(&w);
  layout->addWidget(w.GBSMTP);
  layout->addWidget(w.GBMessage);
  layout->addStretch(1);
}

} // namespace

// The order matters: the group boxes are the parents of the controls, the layouts place controls
// that must already exist, and the handlers are connected to them last.
TSettingsPageEmail::TSettingsPageEmail(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageEmail", DesignText(this, "SettingsPageEmail"));
  GBSMTP = CaptionedControl<QGroupBox>(this, this, "GBSMTP");
  GBMessage = CaptionedControl<QGroupBox>(this, this, "GBMessage");
  MakeAccountControls(*this);
  MakeMessageControls(*this);
  LayOutAccountGroup(*this);
  LayOutMessageGroup(*this);
  OnClick(CBConfigureSMTP, [this] { UpdateControls(); });
  // Choosing an encryption replaces whatever port is in the edit with the one PortOfEncryption
  // gives. Item 1 means encrypted, as it does in the table's CBUseSSL row.
  OnChange(CBUseSSL, [this] { CBPort->setEditText(QString::number(PortOfEncryption(CBUseSSL->currentIndex() == 1))); });
  OnClick(BTemplates, [this] { EditTemplates(); });
}

const TSettingsTable& TSettingsPageEmail::Table() const {
  using S = TMySettings;
  // The table is built at the first call and shared by all pages of this class. Its functions must
  // therefore capture no page and work only on the control and settings they are given.
  static const TSettingsTable table{
      CheckRow("CBConfigureSMTP", Field(&S::ConfigureSMTP, &S::SetConfigureSMTP)),
      TextRow("ELogin", Field(&S::EmailLogin, &S::SetEmailLogin), TTrim::Trimmed),
      // A blank at either end may belong to the password.
      TextRow("EPassword", Field(&S::EmailPassword, &S::SetEmailPassword), TTrim::AsTyped),
      TextRow("EFrom", Field(&S::EmailFrom, &S::SetEmailFrom), TTrim::Trimmed),
      TextRow("EReplyTo", Field(&S::EmailReplyTo, &S::SetEmailReplyTo), TTrim::Trimmed),
      TextRow("EDescriptiveName", Field(&S::EmailDescriptiveName, &S::SetEmailDescriptiveName), TTrim::Trimmed),
      TextRow("EHost", Field(&S::EmailHost, &S::SetEmailHost), TTrim::Trimmed),
      {"CBPort", [](QWidget& c, const S& s) { ShowNumber(static_cast<QComboBox&>(c), s.EmailPort()); },
       [](QWidget& c, S& s) { s.SetEmailPort(StoredSmtpPort(TextOf(static_cast<QComboBox&>(c)))); }},
      {"CBUseSSL", [](QWidget& c, const S& s) { static_cast<QComboBox&>(c).setCurrentIndex(s.EmailUseSSL() ? 1 : 0); },
       [](QWidget& c, S& s) { s.SetEmailUseSSL(static_cast<QComboBox&>(c).currentIndex() == 1); }},
      {"CBPriority",
       [](QWidget& c, const S& s) {
         auto& combo = static_cast<QComboBox&>(c);
         // The item now chosen is passed along so that a priority outside 1 to 3 leaves the box as
         // it is.
         combo.setCurrentIndex(PriorityItem(s.EmailPriority(), combo.currentIndex()));
       },
       [](QWidget& c, S& s) {
         // The stored priority is the fallback for a box without a chosen item, so storing such a
         // page doesn't change it.
         s.SetEmailPriority(PriorityOfItem(static_cast<QComboBox&>(c).currentIndex(), s.EmailPriority()));
       }},
      {"CBDefaultFontFace",
       [](QWidget& c, const S& s) {
         auto& combo = static_cast<QComboBox&>(c);
         // The face must match an item exactly, including case. When none does, findText gives -1
         // and the box shows no choice.
         combo.setCurrentIndex(combo.findText(QString::fromStdString(s.EmailDefaultFontFace()),
                                              Qt::MatchExactly | Qt::MatchCaseSensitive));
       },
       [](QWidget& c, S& s) { s.SetEmailDefaultFontFace(TextOf(static_cast<QComboBox&>(c))); }},
      {"CBDefaultFontSize",
       [](QWidget& c, const S& s) { ShowNumber(static_cast<QComboBox&>(c), s.EmailDefaultFontSize()); },
       [](QWidget& c, S& s) {
         // A size that isn't a positive number leaves the stored one in place.
         s.SetEmailDefaultFontSize(StoredFontSize(TextOf(static_cast<QComboBox&>(c)), s.EmailDefaultFontSize()));
       }},
      CheckRow("CBReturnReceipt", Field(&S::EmailReturnReceipt, &S::SetEmailReturnReceipt)),
  };
  return table;
}

// The argument is only passed on; the base class ignores it and loads from Settings(), then runs
// UpdateControls.
void TSettingsPageEmail::LoadSettings(TMySettings* settings) {
  TTableSettingsPage::LoadSettings(settings);
  FTemplatesMark = true;
}

void TSettingsPageEmail::UpdateControls() {
  const bool account = CBConfigureSMTP->isChecked();
  // The list leaves out CBConfigureSMTP itself, which must stay enabled so that the account can be
  // switched on again. LPasswordNotKept is handled below with its visibility.
  for (QWidget* control : std::initializer_list<QWidget*>{LLogin, ELogin, LPassword, EPassword, LFrom, EFrom, LReplyTo,
                                                          EReplyTo, LDescriptiveName, EDescriptiveName, LHost, EHost,
                                                          LPort, CBPort, LSSLMode, CBUseSSL, LPasswordWarning})
    control->setEnabled(account);
  // Without a store the password lives only until the program ends, and the note that it is kept
  // in the store would not be true.
  const bool kept = SecretStore().Available();
  LPasswordNotKept->setVisible(!kept);
  LPasswordNotKept->setEnabled(account);
  LPasswordWarning->setVisible(kept);
}

// An account that is switched off may stay incomplete, so its fields are not looked at. The test
// reads the controls rather than the settings, which lets the caller run it before anything is
// stored.
bool TSettingsPageEmail::ValidatePage() {
  if (!CBConfigureSMTP->isChecked()) return true;
  if (SmtpAccountComplete(ELogin->text().toStdString(), EHost->text().toStdString(), EFrom->text().toStdString()))
    return true;
  ErrorMsg(GTL_LngStrW(kSection, "ErrorIncompleteSMTP"));
  return false;
}

void TSettingsPageEmail::EditTemplates() {
  TMessageTemplatesWnd& dialog = MessageTemplatesWnd();
  // The dialog gets the face and size now shown on the page, even when they have not been stored
  // yet.
  dialog.SetFontFace(TextOf(*CBDefaultFontFace));
  dialog.SetFontSize(StrToIntSafe(TextOf(*CBDefaultFontSize)));
  dialog.SetTemplates(Settings().EmailTemplates());
  if (dialog.ShowModal() != mrOk) return;
  // Confirmed templates go straight into the settings object, not through the table, so they don't
  // wait for the page's StoreSettings. With any result but mrOk the settings are not touched here.
  dialog.GetTemplates(Settings().EmailTemplates());
  FTemplatesMark = true;
}

// --- the window

TEmailSettingsWnd::TEmailSettingsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "EmailSettingsWnd", DesignText(this, "EmailSettingsWnd"));
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  SetClientSize(540, 500);
  SettingsPage = new TSettingsPageEmail(this);
  // The save button carries no result of its own, because BSaveClick may still refuse; it sets
  // mrOk once everything is done. Cancel needs no handler here and works through its mrCancel.
  BSave = MakeButton(this, this, "BSave", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SettingsPage);
  layout->addLayout(ButtonRow({}, {BSave, BCancel}));
  OnClick(BSave, [this] { BSaveClick(); });
}

// The page works on Settings() and ignores the pointer, so null is enough here and in
// StoreSettings.
void TEmailSettingsWnd::LoadSettings() { SettingsPage->LoadSettings(nullptr); }

void TEmailSettingsWnd::StoreSettings() { SettingsPage->StoreSettings(nullptr); }

void TEmailSettingsWnd::FormShow() {
  // The mark is cleared at each opening and taken over from the page in FormClose, so it is to be
  // read after the window has closed. The controls are also loaded anew, which drops input left
  // from an earlier cancelled showing.
  FTemplatesMark = false;
  LoadSettings();
}

void TEmailSettingsWnd::FormClose(TCloseAction& action) {
  TBaseForm::FormClose(action);
  FTemplatesMark = SettingsPage->TemplatesMark();
}

void TEmailSettingsWnd::BSaveClick() {
  // Checking comes before asking, and asking before storing. An incomplete account or the answer
  // No returns with the window open, the input still in the controls and the settings unchanged by
  // this click.
  if (!SettingsPage->ValidatePage()) return;
  if (MsgBox(GTL_LngStrW("EMAILSETTINGSWND", "SavePrompt"), MB_YESNO | MB_ICONQUESTION) == IDNO) return;
  StoreSettings();
  // What the user confirmed is on disk before the window goes (a failure is told by the saver).
  AppServices().SaveCompanySettings(/*silent=*/false);
  SetModalResult(mrOk);
}

namespace tvx::mailwindows {

void RegisterEmailSettingsWindow() {
  // The send window's settings button opens it.
  RegisterWindowClass("TEmailSettingsWnd", [] { return new TEmailSettingsWnd(); });
}

} // namespace tvx::mailwindows

namespace tvx::settings {

namespace {

bool Blank(std::string_view text) { return TrimControl(text).empty(); }

} // namespace

// Numbers from 1 to kLastPort are kept, so 587 stays 587; 0 or -5 gives the default port. The old
// port plays no part, unlike in StoredFontSize.
int32_t StoredSmtpPort(std::string_view text) {
  const int32_t port = StrToIntSafe(text);
  return port >= 1 && port <= kLastPort ? port : kDefaultSmtpPort;
}

// The three fields only have to hold something other than blanks; their form is not checked, and
// the password is not among them.
bool SmtpAccountComplete(std::string_view login, std::string_view host, std::string_view from) {
  return !Blank(login) && !Blank(host) && !Blank(from);
}

// Priorities 1 to 3 are items 0 to 2, so 3 gives item 2. Any other value returns the item passed
// in.
int PriorityItem(int32_t priority, int current) { return priority >= 1 && priority <= 3 ? priority - 1 : current; }

// This is the reverse of PriorityItem: item 2 gives 3. A stored 7 with no item chosen stays at
// item -1 on loading and comes back as 7 here.
int32_t PriorityOfItem(int item, int32_t stored) { return item >= 0 && item <= 2 ? item + 1 : stored; }

// With 12 stored, the text 14 gives 14, while 0 or -4 gives 12 again.
int32_t StoredFontSize(std::string_view text, int32_t stored) {
  const int32_t size = StrToIntSafe(text);
  return size > 0 ? size : stored;
}

} // namespace tvx::settings
