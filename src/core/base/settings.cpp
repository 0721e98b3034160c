// The settings of the open company: defaults, the saving overloads, hints and the printouts' default texts.
#include "core/base/settings.h"

#include "core/base/text_lookup.h"

#include <memory>
#include <string_view>

namespace {

// Builds the company's settings with their defaults and holds the one current instance. The
// constructor fills the numbering templates from a table, then the e-mail templates and the
// printout templates, the latter by applying common attributes first and each kind's differences
// after. The saving overloads all write through TAppSettingsBase and differ in what they leave in
// FSubGroups. Settings() makes the instance when it is first needed, and RecreateSettings()
// replaces it.
struct TDefaultSeqNo {
  uint32_t Type;
  const char* Prefix;
};
// The order matters: TSeqNoTemplates saves and loads by position, not by type, so type 9 at index
// 3 owns "Template3Prefix". Moving or inserting an entry would give saved values to another
// document type.
constexpr TDefaultSeqNo kDefaultSeqNos[] = {{1, "FV/"},   {2, "FV/"},  {3, "FR/"},   {9, "M/"},    {7, "R/"},
                                            {5, "FK/"},   {4, "NK/"},  {6, "PF/"},   {8, "FW/"},   {10, "DZS/"},
                                            {11, "KP/"},  {12, "KW/"}, {14, "UP/"},  {15, "WEZ/"}, {16, "NO/"},
                                            {17, "NKS/"}, {18, "WZ/"}, {19, "WZK/"}, {20, "PZ/"},  {21, "PZK/"}};
// With the prefix "FV/", counter 8 and a date of 7 March 2024 this yields "FV/8/03/2024".
constexpr const char* kDefaultSeqNoSuffix = "/#MM#/#RRRR#";

constexpr std::string_view kBuiltInEmailTemplates = "DEFAULTEMAILTEMPLATES";

// Starts out null; Settings() and RecreateSettings() share this one pointer.
std::unique_ptr<TMySettings>& Instance() {
  static std::unique_ptr<TMySettings> settings;
  return settings;
}

// A template without an item of this type is left as it is, and so it is in SetText.
void SetPrint(TDocumentTemplate& t, TDocItemType type, bool print) {
  if (TDocumentTemplateItem* item = t.FindItem(type)) item->Print = print;
}

void SetText(TDocumentTemplate& t, TDocItemType type, std::string text) {
  if (TDocumentTemplateItem* item = t.FindItem(type)) item->Text = std::move(text);
}

} // namespace

// The virtual SetDefault... methods called here run in this class's own versions, even when a
// derived object is being built, so an override in a derived class has no effect on these first
// defaults.
TMySettings::TMySettings() {
  for (const TDefaultSeqNo& d : kDefaultSeqNos) FSeqNoTemplates.AddItem(d.Type, d.Prefix, kDefaultSeqNoSuffix, 0);
  SetBuiltInEmailTemplates(tvx::DesignText);
  SetCommonTemplateAttributes(FInvoiceTemplate);
  SetPrint(FInvoiceTemplate, diRecipientSignature, true);
  SetDefaultReminderTemplateAttributes(FReminderTemplate);
  SetDefaultDemandTemplateAttributes(FDemandTemplate);
  SetDefaultInterestNoteTemplateAttributes(FInterestNoteTemplate);
  SetDefaultAccountingNoteTemplateAttributes(FAccountingNoteTemplate);
  SetDefaultOrderTemplateAttributes(FOrderTemplate);
  SetDefaultGoodsDispatchedNoteTemplateAttributes(FGoodsDispatchedNoteTemplate);
  SetDefaultGoodsReceivedNoteTemplateAttributes(FGoodsReceivedNoteTemplate);
}

TMySettings::~TMySettings() = default;

// Neither template names a kind of document, so that each fits every document it is sent with; the
// first leaves the subject to the document.
void TMySettings::SetBuiltInEmailTemplates(TBuiltInTextSource text) {
  // Emptied first, so a second call replaces the templates instead of adding two more. Whatever
  // else the list held is lost as well.
  FEmailTemplates.Clear();
  FEmailTemplates.Add(text(kBuiltInEmailTemplates, "FirstName"), "", text(kBuiltInEmailTemplates, "FirstContent"));
  FEmailTemplates.Add(text(kBuiltInEmailTemplates, "SecondName"), "", text(kBuiltInEmailTemplates, "SecondContent"));
}

void TMySettings::SetBuiltInTexts(TBuiltInTextSource text) { SetBuiltInEmailTemplates(text); }

// The overloads without groups reset FSubGroups before saving, so SubGroups() does not go on
// reporting the groups of an earlier save.
void TMySettings::SaveToFile(const std::string& path) {
  FSubGroups = 0;
  TAppSettingsBase::SaveToFile(path);
}

void TMySettings::SaveToStream(std::ostream& stream) {
  FSubGroups = 0;
  TAppSettingsBase::SaveToStream(stream);
}

std::vector<std::string> TMySettings::AsStrings() {
  FSubGroups = 0;
  return TAppSettingsBase::AsStrings();
}

std::string TMySettings::AsString() {
  FSubGroups = 0;
  return TAppSettingsBase::AsString();
}

// Calls the base version by its qualified name, because the override above would reset the groups.
// They are recorded last, so a save that throws leaves the earlier value in place, and a reset
// during the save could not erase them.
void TMySettings::SaveToFile(const std::string& path, TSettingsSubGroups groups) {
  TAppSettingsBase::SaveToFile(path);
  FSubGroups = groups;
}

void TMySettings::SaveToStream(std::ostream& stream, TSettingsSubGroups groups) {
  TAppSettingsBase::SaveToStream(stream);
  FSubGroups = groups;
}

std::string TMySettings::AsString(TSettingsSubGroups groups) {
  // Held in a local so that the groups can still be recorded after the text is made.
  std::string text = TAppSettingsBase::AsString();
  FSubGroups = groups;
  return text;
}

std::vector<std::string> TMySettings::AsStrings(TSettingsSubGroups groups) {
  std::vector<std::string> lines = TAppSettingsBase::AsStrings();
  FSubGroups = groups;
  return lines;
}

// The flags are listed by hand, so a new hint setting stays on after this call until it is added
// here.
void TMySettings::SetHintsAsShown() {
  // FFiscalReceiptsNote is not among them: it keeps its value.
  for (bool* flag : {&FShowWelcomeScreen,
                     &FDLHint,
                     &FKPHint,
                     &FFocusTransmissionHint,
                     &FNipChangesHint,
                     &FContextMenusHint,
                     &FGridNavigationHint,
                     &FSerialNoTemplatesHint,
                     &FAutonumberingHint,
                     &FSpecimenHint,
                     &FLayoutHint,
                     &FInternationalHint,
                     &FBackupHint,
                     &FOnlineBackupHint,
                     &FAutosaveHint,
                     &FDocTranslHint,
                     &FGUIHint,
                     &FPdfHint,
                     &FPaymentsHint,
                     &FCyclicInvoicesHint})
    *flag = false;
}

std::string TMySettings::GetSellerDefaultAccountString() const {
  // The default index is -1, and the account list can be edited without touching the index. Both
  // ends are therefore checked before the cast: index 2 with two accounts gives an empty text.
  if (FSellerDefaultAccount < 0 || FSellerDefaultAccount >= static_cast<int32_t>(FSellerAccounts.size())) return "";
  return FSellerAccounts[static_cast<size_t>(FSellerDefaultAccount)];
}

std::string TMySettings::GetDefaultAdFooter() const { return DefaultAdFooter(); }
// The template methods below fetch their texts through these virtual getters, so on a finished
// object an override changes the templates too.
std::string TMySettings::GetDefaultReminderForeText() const { return DefaultReminderForeText(); }
std::string TMySettings::GetDefaultReminderAfterText() const { return DefaultReminderAfterText(); }
std::string TMySettings::GetDefaultDemandForeText() const { return DefaultDemandForeText(); }
std::string TMySettings::GetDefaultDemandAfterText() const { return DefaultDemandAfterText(); }
std::string TMySettings::GetDefaultInterestNoteForeText() const { return DefaultInterestNoteForeText(); }

// The common attributes go first, so that the stamp flag and the texts set here have the last
// word.
void TMySettings::SetDefaultReminderTemplateAttributes(TDocumentTemplate& t) const {
  SetCommonTemplateAttributes(t);
  SetPrint(t, diStamp, false);
  SetText(t, diForeText, GetDefaultReminderForeText());
  SetText(t, diAfterText, GetDefaultReminderAfterText());
}

void TMySettings::SetDefaultDemandTemplateAttributes(TDocumentTemplate& t) const {
  SetCommonTemplateAttributes(t);
  SetPrint(t, diStamp, false);
  SetText(t, diForeText, GetDefaultDemandForeText());
  SetText(t, diAfterText, GetDefaultDemandAfterText());
}

// Sets no closing text and leaves the stamp flag as the common attributes have it, unlike
// reminders and demands.
void TMySettings::SetDefaultInterestNoteTemplateAttributes(TDocumentTemplate& t) const {
  SetCommonTemplateAttributes(t);
  SetText(t, diForeText, GetDefaultInterestNoteForeText());
}

void TMySettings::SetDefaultAccountingNoteTemplateAttributes(TDocumentTemplate& t) const {
  SetCommonTemplateAttributes(t);
}

void TMySettings::SetDefaultOrderTemplateAttributes(TDocumentTemplate& t) const {
  SetCommonTemplateAttributes(t);
  SetPrint(t, diRecipientSignature, true);
}

// Goes through the order's method, so a change to the order defaults reaches both goods notes as
// well.
void TMySettings::SetDefaultGoodsDispatchedNoteTemplateAttributes(TDocumentTemplate& t) const {
  SetDefaultOrderTemplateAttributes(t);
}

void TMySettings::SetDefaultGoodsReceivedNoteTemplateAttributes(TDocumentTemplate& t) const {
  SetDefaultOrderTemplateAttributes(t);
}

TMySettings& Settings() {
  if (!Instance()) Instance() = std::make_unique<TMySettings>();
  return *Instance();
}

// References obtained from Settings() earlier dangle after this call and must be fetched again.
TMySettings& RecreateSettings() {
  // The old object is destroyed before the new one is built, so the two never exist together.
  // Until the assignment below the pointer is null, and a call to Settings() from the constructor
  // would start building another object.
  Instance().reset();
  Instance() = std::make_unique<TMySettings>();
  return *Instance();
}
