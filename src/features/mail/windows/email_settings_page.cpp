// The e-mail settings page and the e-mail settings window.
#include "features/mail/windows/email_settings_page.h"

#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/base/secret_store.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/basics/ascii_text.h"
#include "features/mail/windows/compose_dialogs.h"
#include "features/mail/windows/message_templates_wnd.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_table.h"
#include "ui/kit/layout_builder.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/number_field.h"
#include "ui/kit/window_catalog.h"
#include "ui/settings/settings_page_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

using namespace tvx::kit;
using namespace tvx::settings;

TSettingsPageEmail* SettingsPageEmail = nullptr;

namespace {

// The text section from which this page's own messages are looked up.
constexpr const char* kSection = "SETTINGSPAGEEMAIL";

// An editable combo box's number: no item chosen, the number as its text.
void ShowNumber(QComboBox& combo, int32_t value) {
  // Clearing the item comes first: on an editable combo box it also empties the text, so in the
  // opposite order the number would be wiped.
  combo.setCurrentIndex(-1);
  combo.setEditText(QString::number(value));
}

std::string TextOf(const QComboBox& combo) { return combo.currentText().toStdString(); }

using S = TMySettings;

TSettingBinding TrimmedText(TField<std::string> field) { return TextSetting(field, TTrim::Trimmed); }

// The casts rely on the table pairing this binding with a combo box. Storing goes through
// StoredSmtpPort, so text that is no port is saved as 25.
TSettingBinding PortSetting() {
  return {[](QWidget& c, const S& s) { ShowNumber(static_cast<QComboBox&>(c), s.EmailPort()); },
          [](QWidget& c, S& s) { s.SetEmailPort(StoredSmtpPort(TextOf(static_cast<QComboBox&>(c)))); }};
}

// Item 1 means TLS/SSL; item 0, or no item, is stored as no encryption. The item order in the list
// must therefore stay as it is.
TSettingBinding EncryptionSetting() {
  return {[](QWidget& c, const S& s) { static_cast<QComboBox&>(c).setCurrentIndex(s.EmailUseSSL() ? 1 : 0); },
          [](QWidget& c, S& s) { s.SetEmailUseSSL(static_cast<QComboBox&>(c).currentIndex() == 1); }};
}

// Reading passes the current item and writing passes the stored priority as fallback, so a value
// outside the known range leaves things as they were: priority 2 shows item 1, while 7 does not
// move the list.
TSettingBinding PrioritySetting() {
  return {[](QWidget& c, const S& s) {
            auto& combo = static_cast<QComboBox&>(c);
            combo.setCurrentIndex(PriorityItem(s.EmailPriority(), combo.currentIndex()));
          },
          [](QWidget& c, S& s) {
            s.SetEmailPriority(PriorityOfItem(static_cast<QComboBox&>(c).currentIndex(), s.EmailPriority()));
          }};
}

// The match is exact, case included: a stored "tahoma" does not select "Tahoma", and findText's -1
// then leaves no item chosen.
TSettingBinding FontFaceSetting() {
  return {[](QWidget& c, const S& s) {
            auto& combo = static_cast<QComboBox&>(c);
            combo.setCurrentIndex(combo.findText(QString::fromStdString(s.EmailDefaultFontFace()),
                                                 Qt::MatchExactly | Qt::MatchCaseSensitive));
          },
          [](QWidget& c, S& s) { s.SetEmailDefaultFontFace(TextOf(static_cast<QComboBox&>(c))); }};
}

TSettingBinding FontSizeSetting() {
  return {[](QWidget& c, const S& s) { ShowNumber(static_cast<QComboBox&>(c), s.EmailDefaultFontSize()); },
          [](QWidget& c, S& s) {
            // While the field holds no whole number, the size already in the settings is written
            // back unchanged.
            s.SetEmailDefaultFontSize(StoredFontSize(WholeNumberFieldValue(&c), s.EmailDefaultFontSize()));
          }};
}

// The account's switch, its rows (the password's note right under the password it speaks of), the
// port with the encryption, and the warning.
TFormGroup AccountGroup() {
  using W = TSettingsPageEmail;
  // Each row names the page member that receives the control, the control's design name and the
  // binding that loads and stores it. Rows with {} are bound to no setting. A new control needs
  // its member in the class and its row here; the member is filled from this table.
  return PageGroup(
      Into<&W::GBSMTP>, "GBSMTP",
      {Captioned(Into<&W::CBConfigureSMTP>, "CBConfigureSMTP",
                 CheckSetting(Field(&S::ConfigureSMTP, &S::SetConfigureSMTP))),
       Labelled(Into<&W::LLogin>, "LLogin", Into<&W::ELogin>, "ELogin",
                TrimmedText(Field(&S::EmailLogin, &S::SetEmailLogin))),
       // A blank at either end may belong to the password.
       Labelled(Into<&W::LPassword>, "LPassword", Into<&W::EPassword>, "EPassword",
                TextSetting(Field(&S::EmailPassword, &S::SetEmailPassword), TTrim::AsTyped)),
       Captioned(Into<&W::LPasswordNotKept>, "LPasswordNotKept", {}, TRowPlace::Indented),
       Labelled(Into<&W::LFrom>, "LFrom", Into<&W::EFrom>, "EFrom",
                TrimmedText(Field(&S::EmailFrom, &S::SetEmailFrom))),
       Labelled(Into<&W::LReplyTo>, "LReplyTo", Into<&W::EReplyTo>, "EReplyTo",
                TrimmedText(Field(&S::EmailReplyTo, &S::SetEmailReplyTo))),
       Labelled(Into<&W::LDescriptiveName>, "LDescriptiveName", Into<&W::EDescriptiveName>, "EDescriptiveName",
                TrimmedText(Field(&S::EmailDescriptiveName, &S::SetEmailDescriptiveName))),
       Labelled(Into<&W::LHost>, "LHost", Into<&W::EHost>, "EHost",
                TrimmedText(Field(&S::EmailHost, &S::SetEmailHost))),
       Labelled(Into<&W::LPort>, "LPort", Into<&W::CBPort>, "CBPort", PortSetting()),
       Captioned(Into<&W::LSSLMode>, "LSSLMode", {}, TRowPlace::Beside),
       Captioned(Into<&W::CBUseSSL>, "CBUseSSL", EncryptionSetting(), TRowPlace::Beside),
       Captioned(Into<&W::LPasswordWarning>, "LPasswordWarning")});
}

// The message's priority, font and return receipt, the templates' button.
TFormGroup MessageGroup() {
  using W = TSettingsPageEmail;
  // The size box has no label of its own and sits beside the face. The templates button has no
  // binding because EditTemplates writes the templates itself, apart from the page's storing.
  return PageGroup(
      Into<&W::GBMessage>, "GBMessage",
      {Labelled(Into<&W::LPriority>, "LPriority", Into<&W::CBPriority>, "CBPriority", PrioritySetting()),
       StretchedRow(Labelled(Into<&W::LDefaultFontFace>, "LDefaultFontFace", Into<&W::CBDefaultFontFace>,
                             "CBDefaultFontFace", FontFaceSetting())),
       Captioned(Into<&W::CBDefaultFontSize>, "CBDefaultFontSize", FontSizeSetting(), TRowPlace::Beside),
       Captioned(Into<&W::CBReturnReceipt>, "CBReturnReceipt",
                 CheckSetting(Field(&S::EmailReturnReceipt, &S::SetEmailReturnReceipt)), TRowPlace::Indented),
       Captioned(Into<&W::BTemplates>, "BTemplates", {}, TRowPlace::Leading)});
}

const std::vector<TFormGroup>& EmailPage() {
  // Built at the first call and shared by all pages. That works because the table holds member
  // pointers and bindings that get their widget as an argument, never a particular page.
  static const std::vector<TFormGroup> groups{AccountGroup(), MessageGroup()};
  return groups;
}

} // namespace

TSettingsPageEmail::TSettingsPageEmail(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageEmail");
  // Creates the controls and fills the member pointers, which have no value before; everything
  // below uses them and must stay after it.
  BuildPage(EmailPage());
  EPassword->setEchoMode(QLineEdit::Password);
  ItemsFromDesign(this, {CBPort, CBPriority, CBDefaultFontFace});
  // ShowNumber depends on this: setEditText has no effect on a combo box that is not editable.
  MakeEditable({CBPort, CBDefaultFontSize});
  // A port typed is a port or refused; the encryption's item sets one without a word.
  MakeNumberField(CBPort, TNumberRange{1, kLastPort}, LPort);
  // The size beside the face is the default font's: the face's label names it.
  MakeNumberField(CBDefaultFontSize, kEmailFontSizes, LDefaultFontFace);
  WrapNotes({LPasswordNotKept, LPasswordWarning});
  OnClick(CBConfigureSMTP, [this] { UpdateControls(); });
  // Follows the encryption with the port only when the field is empty or holds a standard port of
  // the other choice: 25 becomes 465 when TLS/SSL is chosen, 2525 stays.
  OnChange(CBUseSSL, [this] {
    const std::optional<int32_t> port = PortAfterEncryptionChange(TextOf(*CBPort), CBUseSSL->currentIndex() == 1);
    if (port) CBPort->setEditText(QString::number(*port));
  });
  OnClick(BTemplates, TCommandKind::Acts, [this] { EditTemplates(); });
}

void TSettingsPageEmail::LoadSettings(TMySettings* settings) {
  TTableSettingsPage::LoadSettings(settings);
  FTemplatesMark = true;
}

// The account switch itself is not in the list, so it can still be ticked again when all the rest
// is off. The two password notes exclude each other: the store's availability decides which is
// visible, the switch only whether it looks enabled.
void TSettingsPageEmail::UpdateControls() {
  const bool account = CBConfigureSMTP->isChecked();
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

// Judges what the fields show, not what the settings hold, so it has to run before storing.
// Password, reply address and descriptive name may stay empty, and an unticked account passes
// whatever its fields contain.
bool TSettingsPageEmail::ValidatePage() {
  if (!CBConfigureSMTP->isChecked()) return true;
  if (SmtpAccountComplete(ELogin->text().toStdString(), EHost->text().toStdString(), EFrom->text().toStdString()))
    return true;
  ErrorMsg(GTL_LngStrW(kSection, "ErrorIncompleteSMTP"));
  return false;
}

// Lends the templates window the font and size chosen on the page, even when they are not stored
// yet, so its preview matches what the user sees here. The window edits a copy, and any result but
// mrOk leaves the settings as they were.
void TSettingsPageEmail::EditTemplates() {
  TMessageTemplatesWnd& dialog = MessageTemplatesWnd();
  dialog.SetFontFace(TextOf(*CBDefaultFontFace));
  dialog.SetFontSize(StoredFontSize(WholeNumberFieldValue(CBDefaultFontSize), Settings().EmailDefaultFontSize()));
  dialog.SetTemplates(Settings().EmailTemplates());
  if (dialog.ShowModal() != mrOk) return;
  // Goes straight into the settings: cancelling the e-mail settings window afterwards does not
  // take the templates back.
  dialog.GetTemplates(Settings().EmailTemplates());
  FTemplatesMark = true;
}

// --- the window

TEmailSettingsWnd::TEmailSettingsWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "EmailSettingsWnd");
  SetBorderStyle(TBorderStyle::bsDialog);
  SetFormPosition(TPosition::poDesktopCenter);
  SetClientSize(540, 500);
  // The page and both buttons must exist before the layout below, which finds them by name.
  SettingsPage = new TSettingsPageEmail(this);
  // With mrNone a click does not close the window by itself; BSaveClick decides that. Cancel
  // closes at once through its own result.
  BSave = MakeButton(this, this, "BSave", mrNone);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  using namespace tvx::kit::layout;
  Column{"SettingsPageEmail", Row{Stretch{}, "BSave", "BCancel"}}.Attach(*this);
  OnClick(BSave, TCommandKind::Stores, [this] { BSaveClick(); });
  TakeTextsBefore(BSave);
}

void TEmailSettingsWnd::LoadSettings() { SettingsPage->LoadSettings(nullptr); }

void TEmailSettingsWnd::StoreSettings() { SettingsPage->StoreSettings(nullptr); }

// Loads at every showing, so entries left in the fields by a cancelled visit are replaced by the
// settings' values.
void TEmailSettingsWnd::FormShow() {
  FTemplatesMark = false;
  LoadSettings();
}

// Runs for Save and Cancel alike: templates confirmed in their own window are already stored even
// when this window is cancelled, and the caller has to learn of it.
void TEmailSettingsWnd::FormClose(TCloseAction& action) {
  TBaseForm::FormClose(action);
  FTemplatesMark = SettingsPage->TemplatesMark();
}

// The order matters: an incomplete account stops before the question, a No stops before anything
// is stored, and both leave the window open with the user's entries.
void TEmailSettingsWnd::BSaveClick() {
  if (!SettingsPage->ValidatePage()) return;
  if (MsgBox(GTL_LngStrW("EMAILSETTINGSWND", "SavePrompt"), MB_YESNO | MB_ICONQUESTION) == IDNO) return;
  StoreSettings();
  // What the user confirmed is on disk before the window goes (a failure is told by the saver).
  AppServices().SaveCompanySettings(/*silent=*/false);
  // Reached only after storing, so mrOk tells the caller that the settings hold the new values.
  SetModalResult(mrOk);
}

namespace tvx::mailwindows {

// Has to run before the catalog is asked for this class name. Each call of the factory makes a new
// window without an owner.
void RegisterEmailSettingsWindow() {
  // The send window's settings button opens it.
  RegisterWindowClass("TEmailSettingsWnd", [] { return new TEmailSettingsWnd(); });
}

} // namespace tvx::mailwindows

namespace tvx::settings {

namespace {

bool Blank(std::string_view text) { return TrimControl(text).empty(); }

} // namespace

// The range is checked on the 64-bit value before narrowing, so a huge number cannot wrap into a
// valid port. "587" gives 587; "0", "70000" and an empty text give 25.
int32_t StoredSmtpPort(std::string_view text) {
  const std::optional<std::int64_t> port = TypedWholeOf(TNumberKind::Count, text);
  return port && *port >= 1 && *port <= kLastPort ? static_cast<int32_t>(*port) : kDefaultSmtpPort;
}

// Compares text, not numbers, after trimming. Choosing TLS/SSL turns "25", "587" or an empty field
// into 465. Choosing none turns "465" into 25 but leaves "587" alone, as it already suits that
// choice. nullopt tells the caller not to touch the field.
std::optional<int32_t> PortAfterEncryptionChange(std::string_view text, bool ssl) {
  const std::string_view port = TrimControl(text);
  const bool otherItems = ssl ? port == std::to_string(kDefaultSmtpPort) || port == std::to_string(kSubmissionSmtpPort)
                              : port == std::to_string(kSslSmtpPort);
  if (!port.empty() && !otherItems) return std::nullopt;
  return PortOfEncryption(ssl);
}

// A field of blanks fails just like an empty one; the form of the address or host is not examined.
bool SmtpAccountComplete(std::string_view login, std::string_view host, std::string_view from) {
  return !Blank(login) && !Blank(host) && !Blank(from);
}

// Priorities count from 1 and items from 0, so 3 gives item 2; 0 or 4 returns current.
int PriorityItem(int32_t priority, int current) { return priority >= 1 && priority <= 3 ? priority - 1 : current; }

// The reverse of PriorityItem: item 0 gives 1, and -1, Qt's index for no selection, returns the
// stored value.
int32_t PriorityOfItem(int item, int32_t stored) { return item >= 0 && item <= 2 ? item + 1 : stored; }

// Narrows without a range check, relying on the number field to hold only sizes within
// kEmailFontSizes.
int32_t StoredFontSize(std::optional<int64_t> held, int32_t stored) {
  return held ? static_cast<int32_t>(*held) : stored;
}

} // namespace tvx::settings
