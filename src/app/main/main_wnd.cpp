// The main window: its commands from one table, the menus and tool bars pointing at them, the two
// views, the start-up hints, closing and the company switch.
#include "app/main/main_wnd.h"

#include "app/main/app_saving.h"
#include "app/main/saving_refusal.h"
#include "app/main/stand_in_lists.h"
#include "app/main/startup.h"
#include "core/base/application.h"
#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/data/document_kinds.h"
#include "core/queries/select_executor.h"
#include "core/resources/resource_store.h"
#include "core/storage/multi_storage.h"
#include "features/documents/windows/document_factory.h"
#include "features/documents/windows/payment_document_factory.h"
#include "ui/kit/control_events.h"
#include "ui/kit/document_output.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/window_catalog.h"
#include "ui/lists/base/list_commands.h"
#include "ui/lists/base/object_list_base_wnd.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>
#include <optional>
#include <span>

using namespace Qmdataspace;
using namespace tvx::factory;

// Set by the constructor and cleared by the destructor. The static registration functions at the
// end test it before refreshing the commands, so a subsystem can register its handlers before the
// window exists or after it is gone.
TQM280XAR17* MainWnd = nullptr;
// Shared by the whole class, so the start-up hints are timed once in a program run even if a
// second main window is built. ResetCommandHandlers turns it back on.
bool TQM280XAR17::FFirstActivation = true;

namespace {

// The section of the language texts from which SwitchView takes its two prompts and CloseQuery its
// saving message.
constexpr const char* kSection = "QM280XAR17";
// The side of a square button in pixels. The bars' icons are three quarters of it in whole
// numbers: 82 gives 61 and 48 gives 36. FitSimpleView and OnXDIChanged also compute window widths
// from these sides.
constexpr int kSimpleButton = 82;
constexpr int kAdvancedButton = 48;
// Marks a tool button that shows its text under its icon.
constexpr const char* kLabelledProperty = "tvxLabelled";

// What a command does.
enum class TCommand : uint8_t {
  NewInvoice, // NewDocument(kind)
  Duplicate,  // NewDocument(kind, duplicate)
  NewPayment, // NewPaymentDocument(kind)
  NewOther,   // the factory of the kind
  List,       // the list window of the command
  View,       // the view it names
  Help,
  About,
  Licence,
  Exit,
  Handler, // served by another subsystem through SetCommandHandler
};

// One row describes one command. Name is the action's object name, its key in FActions and its
// first text. Kind matters to the document commands only and View to the two view commands only;
// other rows leave the defaults.
struct TActionDef {
  const char* Name;
  TCommand Command;
  TDocumentKind Kind = dkNone;
  const char* Shortcut = nullptr;
  TXDIMode View = xmModal; // View: the view it switches to
};

// The array size must equal the number of rows: a larger size would leave rows with a null Name,
// which FindActionDef would then compare. Ctrl+F stands on ANewVAT only until UpdateStatusBar
// moves it to the default kind's command.
const std::array<TActionDef, 65> kActions{{
    {"ANewVAT", TCommand::NewInvoice, dkVatInvoice, "Ctrl+F"},
    {"ANewVATMP", TCommand::NewInvoice, dkVatInvoiceMP},
    {"ANewVATRR", TCommand::NewInvoice, dkRRInvoice},
    {"ANewNote", TCommand::NewInvoice, dkCrtNote},
    {"ANewCrt", TCommand::NewInvoice, dkCrtInvoice},
    {"ANewProForma", TCommand::NewInvoice, dkProFormaInvoice},
    {"ANewReceipt", TCommand::NewInvoice, dkReceipt},
    {"ANewInternal", TCommand::NewInvoice, dkInternalInvoice},
    {"ANewMargin", TCommand::NewInvoice, dkMarginInvoice},
    {"ANewDaily", TCommand::NewInvoice, dkDailyReport},
    {"ADuplicateVAT", TCommand::Duplicate, dkVatInvoice},
    {"ADuplicateVATMP", TCommand::Duplicate, dkVatInvoiceMP},
    {"ADuplicateVATRR", TCommand::Duplicate, dkRRInvoice},
    {"ADuplicateNote", TCommand::Duplicate, dkCrtNote},
    {"ADuplicateCrt", TCommand::Duplicate, dkCrtInvoice},
    {"ADuplicateProForma", TCommand::Duplicate, dkProFormaInvoice},
    {"ADuplicateReceipt", TCommand::Duplicate, dkReceipt},
    {"ADuplicateInternal", TCommand::Duplicate, dkInternalInvoice},
    {"ADuplicateMargin", TCommand::Duplicate, dkMarginInvoice},
    {"ADuplicateDaily", TCommand::Duplicate, dkDailyReport},
    {"ANewKP", TCommand::NewPayment, dkCashInSlip},
    {"ANewKW", TCommand::NewPayment, dkCashOutSlip},
    {"ANewRemittanceForm", TCommand::NewPayment, dkRemittanceForm},
    {"ANewReminder", TCommand::NewOther, dkPaymentReminder},
    {"ANewDemand", TCommand::NewOther, dkPaymentDemand},
    {"ANewInterestNote", TCommand::NewOther, dkInterestNote},
    {"ANewAccountingNote", TCommand::NewOther, dkAccountingNote},
    {"ANewGDN", TCommand::NewOther, dkGoodsDispatchedNote},
    {"ANewGDNCrt", TCommand::NewOther, dkGoodsDispatchedNoteCorrection},
    {"ANewGRN", TCommand::NewOther, dkGoodsReceivedNote},
    {"ANewGRNCrt", TCommand::NewOther, dkGoodsReceivedNoteCorrection},
    {"ANewFiscalReceipt", TCommand::NewOther, dkFiscalReceipt},
    {"AInvoiceList", TCommand::List, dkNone, "Ctrl+L"},
    {"ASlipList", TCommand::List, dkNone, "Ctrl+D"},
    {"AAccountingNotesList", TCommand::List},
    {"AFiscalReceiptList", TCommand::List},
    {"ACyclicInvoices", TCommand::List},
    {"AReminders", TCommand::List, dkNone, "Ctrl+T"},
    {"AInterestNotes", TCommand::List, dkNone, "Ctrl+N"},
    {"AInventoryDocumentsList", TCommand::List, dkNone, "Ctrl+G"},
    {"ARecipientList", TCommand::List, dkNone, "Ctrl+K"},
    {"ACurrencies", TCommand::List, dkNone, "Ctrl+W"},
    {"AProductList", TCommand::List, dkNone, "Ctrl+P"},
    {"AStockProductsList", TCommand::List, dkNone, "Ctrl+M"},
    {"ASalesRegister", TCommand::Handler},
    {"ASettings", TCommand::Handler, dkNone, "Ctrl+U"},
    {"ALanguages", TCommand::Handler},
    {"ABackup", TCommand::Handler},
    {"AOnlineBackup", TCommand::Handler, dkNone, "F2"},
    {"AExchange", TCommand::Handler},
    {"ACompanies", TCommand::Handler, dkNone, "F10"},
    {"ASimpleView", TCommand::View, dkNone, nullptr, xmModal},
    {"AAdvancedView", TCommand::View, dkNone, nullptr, xmMDI},
    {"ALCSalary", TCommand::Handler},
    {"ACCSalary", TCommand::Handler},
    {"ATInterest", TCommand::Handler},
    {"ACInterest", TCommand::Handler},
    {"ADepreciation", TCommand::Handler},
    {"AVerifier", TCommand::Handler},
    {"ACurrenciesCalc", TCommand::Handler},
    {"AMileage", TCommand::Handler},
    {"AVhTeaser", TCommand::Handler},
    {"AHelp", TCommand::Help, dkNone, "F1"},
    {"AAbout", TCommand::About},
    {"ALicence", TCommand::Licence},
}};

// The last command, kept apart so that the table above reads as the commands' own list.
const TActionDef kExitAction{"AExit", TCommand::Exit};

// Searches the tables by exact name. The pointer leads into static data and stays valid for the
// whole run.
const TActionDef* FindActionDef(const std::string& name) {
  if (name == kExitAction.Name) return &kExitAction;
  for (const TActionDef& def : kActions)
    if (name == def.Name) return &def;
  // An unknown name gives null, which Execute takes as nothing to do.
  return nullptr;
}

// The settings' kind of a new invoice (the default one).
TDocumentKind DefaultInvoiceKind() { return DocumentKindOf(static_cast<uint32_t>(Settings().InvoiceType())); }

// The commands that carry Ctrl+F when their kind is the default one.
constexpr std::array<std::pair<TDocumentKind, const char*>, 6> kDefaultKindActions{{{dkVatInvoice, "ANewVAT"},
                                                                                    {dkVatInvoiceMP, "ANewVATMP"},
                                                                                    {dkRRInvoice, "ANewVATRR"},
                                                                                    {dkReceipt, "ANewReceipt"},
                                                                                    {dkMarginInvoice, "ANewMargin"},
                                                                                    {dkDailyReport, "ANewDaily"}}};

// A menu item: a command, a line (""), or a sub-menu of its name and items.
struct TMenuItem {
  // Null for a sub-menu and an empty string for a separator. The menu builder therefore has to
  // look at SubMenu before it reads the first character of Action.
  const char* Action;
  const char* SubMenu = nullptr;
  std::vector<TMenuItem> Items = {};
};
const TMenuItem kLine{""};

// kMainMenu below copies this list, and so do the sub-menus built from the next ones. Objects in
// one file are initialised from top to bottom, so these lists and kLine must stay above it, or it
// would copy vectors that are still empty.
const std::vector<TMenuItem> kNewInvoiceItems{
    {"ANewVAT"},  {"ANewVATMP"}, {"ANewVATRR"}, {"ANewMargin"},   {"ANewReceipt"}, kLine,           {"ANewCrt"},
    {"ANewNote"}, kLine,         {"ANewDaily"}, {"ANewInternal"}, kLine,           {"ANewProForma"}};
const std::vector<TMenuItem> kDuplicateItems{{"ADuplicateVAT"},     {"ADuplicateVATMP"},    {"ADuplicateVATRR"},
                                             {"ADuplicateMargin"},  {"ADuplicateReceipt"},  kLine,
                                             {"ADuplicateCrt"},     {"ADuplicateNote"},     kLine,
                                             {"ADuplicateDaily"},   {"ADuplicateInternal"}, kLine,
                                             {"ADuplicateProForma"}};
// Used twice: as the slip sub-menu of the main menu and as the popSlips drop-down of the advanced
// bar. A command added here appears in both.
const std::vector<TMenuItem> kSlipItems{{"ANewKP"}, {"ANewKW"}, {"ANewRemittanceForm"}};
const std::vector<TMenuItem> kCalcItems{{"ACCSalary"},     {"ALCSalary"},       {"ACInterest"}, {"ATInterest"},
                                        {"ADepreciation"}, {"ACurrenciesCalc"}, {"AMileage"},   kLine,
                                        {"AVerifier"}};

// Top entries use only SubMenu and Items. The names double as object names, and BuildMenus
// recognises "MMView" by its name to hand that menu to the window manager, so renaming it here
// alone would leave MMView null.
const std::vector<TMenuItem> kMainMenu{
    {nullptr,
     "MMInvoices",
     {{nullptr, "MMNewInvoice", kNewInvoiceItems},
      {nullptr, "MMNewDuplicate", kDuplicateItems},
      {nullptr, "MMNewSlip", kSlipItems},
      {"ANewAccountingNote"},
      {"ANewFiscalReceipt"},
      kLine,
      {"AInvoiceList"},
      {"ASlipList"},
      {"AAccountingNotesList"},
      {"AFiscalReceiptList"},
      kLine,
      {"ACyclicInvoices"},
      {"ASalesRegister"},
      kLine,
      {"AExit"}}},
    {nullptr, "MMDictionaries", {{"ARecipientList"}, {"AProductList"}, {"ACurrencies"}}},
    {nullptr,
     "MMInventory",
     {{"AStockProductsList"},
      kLine,
      {nullptr, "MMNewInventoryDocument", {{"ANewGDN"}, {"ANewGDNCrt"}, {"ANewGRN"}, {"ANewGRNCrt"}}},
      {"AInventoryDocumentsList"}}},
    {nullptr,
     "MMPayments",
     {{nullptr, "MMNewPaymentDocument", {{"ANewReminder"}, {"ANewDemand"}, kLine, {"ANewInterestNote"}}},
      kLine,
      {"AReminders"},
      {"AInterestNotes"}}},
    {nullptr,
     "MMTools",
     {{"AOnlineBackup"},
      kLine,
      {"ABackup"},
      {"AExchange"},
      kLine,
      {nullptr, "MMVerifiers", kCalcItems},
      kLine,
      {"ASettings"},
      {"ALanguages"},
      kLine,
      {"ACompanies"}}},
    {nullptr, "MMView", {{"ASimpleView"}, {"AAdvancedView"}, kLine}},
    {nullptr, "MMHelp", {{"AHelp"}, kLine, {"ALicence"}, {"AAbout"}}},
};

// A tool bar button: its name, the mark on its picture, command (null for a menu-only button),
// image and drop-down menu (0 none, 1 popInvoices, 2 popSlips, 3 popCalcs); a null name is a
// separator.
struct TButtonDef {
  // Also the button's object name. UpdateCommands looks up TBNewInvoice and TBNewInvoice2 by it,
  // and kButtonIcons is keyed by it.
  const char* Name;
  const char* Glyph = nullptr;
  const char* Action = nullptr;
  int Image = 0;
  // An index into the menus array of BuildToolBars, so the order there and the numbers here must
  // change together.
  int DropDown = 0;
  // A hidden button is still built and still counts as an item of its bar, so it takes part in the
  // minimum width worked out in OnXDIChanged.
  bool Hidden = false;
};

// The window's width in the simple view follows from this table: FitSimpleView counts the 14
// entries, separators included. Adding or removing an entry changes the width by 82 pixels.
constexpr std::array<TButtonDef, 14> kSimpleButtons{{{"TBNewInvoice", "F+", nullptr, 0, 1},
                                                     {"TBIssuedInvoices", "F", "AInvoiceList", 3},
                                                     {"TBNewFiscalReceipt", "P+", "ANewFiscalReceipt", 9},
                                                     {nullptr},
                                                     {"TBProducts", "T", "AProductList", 7},
                                                     {"TBInventoryDocuments", "M", "AInventoryDocumentsList", 8},
                                                     {"TBCustomers", "K", "ARecipientList", 12},
                                                     {nullptr},
                                                     {"TBOnlineBackup", "☁", "AOnlineBackup", 6},
                                                     {"TBSettings", "⚙", "ASettings", 1},
                                                     {"TBHelp", "?", "AAbout", 2},
                                                     {nullptr},
                                                     {"TBVhTeaser", "V", "AVhTeaser", 11},
                                                     {"TBCalcs", "∑", nullptr, 4, 3}}};

constexpr std::array<TButtonDef, 26> kAdvancedButtons{{{"TBNewInvoice2", "F+", nullptr, 0, 1},
                                                       {"TBNewSlip2", "KP", nullptr, 1, 2},
                                                       {"TBNewFiscalReceipt2", "P+", "ANewFiscalReceipt", 19},
                                                       {nullptr},
                                                       {"TBIssuedInvoices2", "F", "AInvoiceList", 2},
                                                       {"TBSlips2", "KP", "ASlipList", 3},
                                                       {"TBAccountingNotes2", "NK", "AAccountingNotesList", 17},
                                                       {"TBCyclicInvoices2", "FC", "ACyclicInvoices", 15, 0, true},
                                                       {"TBSalesRegister", "R", "ASalesRegister", 14},
                                                       {nullptr},
                                                       {"TBReminders2", "W", "AReminders", 4},
                                                       {"TBInterestNotes2", "NO", "AInterestNotes", 5},
                                                       {nullptr},
                                                       {"TBCustomers2", "K", "ARecipientList", 6},
                                                       {"TBProducts2", "T", "AProductList", 8},
                                                       {"TBInventoryDocuments2", "M", "AInventoryDocumentsList", 18},
                                                       {"TBCurrencies2", "€", "ACurrencies", 7, 0, true},
                                                       {nullptr},
                                                       {"TBOnlineBackup2", "☁", "AOnlineBackup", 16},
                                                       {"TBBackup2", "A", "ABackup", 9},
                                                       {"TBCsv2", "CSV", "AExchange", 10},
                                                       {"TBSettings2", "⚙", "ASettings", 13},
                                                       {"TBHelp2", "?", "AAbout", 11},
                                                       {nullptr},
                                                       {"TBVhTeaser2", "V", "AVhTeaser", 21},
                                                       {"TBCalcs2", "∑", nullptr, 12, 3}}};

// The start-up hints in the order they are offered.
constexpr std::array<const char*, 12> kStartupHints{
    "ShowWelcomeScreen",      "ShowKPHint",     "ShowDLHint",           "ShowLayoutHint",   "ShowPdfHint",
    "ShowPaymentsHint",       "ShowBackupHint", "ShowOnlineBackupHint", "ShowAutoSaveHint", "ShowInternationalHint",
    "ShowCyclicInvoicesHint", "ShowGUIHint"};

// The hint flags a company switch keeps off once the user dismissed them.
using TFlagGetter = const bool& (TMySettings::*)() const;
using TFlagSetter = void (TMySettings::*)(bool);
// Pointers to the getter and setter of one settings flag, which let ReloadCompany read and write
// the flags in a loop. Both must belong to the same flag, or dismissing one hint would switch off
// another.
struct THintFlag {
  TFlagGetter Get;
  TFlagSetter Set;
};
// ReloadCompany matches these rows by position with the list of values it notes before loading. A
// flag missing here simply takes whatever the newly opened company's settings say.
const std::array<THintFlag, 18> kKeptHintFlags{{
    {&TMySettings::ShowWelcomeScreen, &TMySettings::SetShowWelcomeScreen},
    {&TMySettings::DLHint, &TMySettings::SetDLHint},
    {&TMySettings::FocusTransmissionHint, &TMySettings::SetFocusTransmissionHint},
    {&TMySettings::ContextMenusHint, &TMySettings::SetContextMenusHint},
    {&TMySettings::GridNavigationHint, &TMySettings::SetGridNavigationHint},
    {&TMySettings::SerialNoTemplatesHint, &TMySettings::SetSerialNoTemplatesHint},
    {&TMySettings::AutonumberingHint, &TMySettings::SetAutonumberingHint},
    {&TMySettings::SpecimenHint, &TMySettings::SetSpecimenHint},
    {&TMySettings::LayoutHint, &TMySettings::SetLayoutHint},
    {&TMySettings::InternationalHint, &TMySettings::SetInternationalHint},
    {&TMySettings::BackupHint, &TMySettings::SetBackupHint},
    {&TMySettings::OnlineBackupHint, &TMySettings::SetOnlineBackupHint},
    {&TMySettings::AutosaveHint, &TMySettings::SetAutosaveHint},
    {&TMySettings::DocTranslHint, &TMySettings::SetDocTranslHint},
    {&TMySettings::GUIHint, &TMySettings::SetGUIHint},
    {&TMySettings::PdfHint, &TMySettings::SetPdfHint},
    {&TMySettings::PaymentsHint, &TMySettings::SetPaymentsHint},
    {&TMySettings::CyclicInvoicesHint, &TMySettings::SetCyclicInvoicesHint},
}};

// The map is created on the first call, so it already exists for a registration made while static
// objects are still being initialised. Keys are command names; SetCommandHandler erases an entry
// rather than storing an empty function.
std::map<std::string, std::function<void()>>& CommandHandlers() {
  static std::map<std::string, std::function<void()>> handlers;
  return handlers;
}
// A list's own window class and the variable that holds its window.
struct TOwnListWindow {
  // Only the address is kept, so the class object must live as long as its registration.
  const TXDI::TFormClass* FormClass;
  // The address of the variable that holds the window, not the window itself. It is untyped here
  // and is passed on together with its FormClass, which has to be the matching one.
  void* Variable;
};
// List commands served by a window class that SetListWindowClass registered. OwnListWindow looks
// here before it asks the feature's own description.
std::map<std::string, TOwnListWindow>& ListWindowClasses() {
  static std::map<std::string, TOwnListWindow> classes;
  return classes;
}
// List commands that run a function instead of showing a form class. ShowList tries these first,
// so an opener wins over a window class registered for the same command.
std::map<std::string, std::function<void()>>& ListOpeners() {
  static std::map<std::string, std::function<void()>> openers;
  return openers;
}
// A list's own window: the program's, else the one of the feature serving the command.
std::optional<TOwnListWindow> OwnListWindow(const std::string& action) {
  // A registration made through this class replaces the feature's own window for the command.
  if (auto own = ListWindowClasses().find(action); own != ListWindowClasses().end()) return own->second;
  const tvx::lists::TListCommand* command = tvx::lists::FindListCommand(action);
  if (command && command->FormClass && command->Variable) return TOwnListWindow{command->FormClass, command->Variable};
  return std::nullopt;
}
// What a command runs itself: the program's own function of the table, else the function of the
// feature serving the command (given the main window); empty when there is none.
std::function<void()> OwnCommand(const std::map<std::string, std::function<void()>>& table, const std::string& action,
                                 QWidget* mainWindow) {
  // The table's entry takes precedence, so SetCommandHandler and SetListOpener can replace what a
  // feature supplies; erasing the entry brings the feature's function back.
  if (auto it = table.find(action); it != table.end()) return it->second;
  const tvx::lists::TListCommand* command = tvx::lists::FindListCommand(action);
  if (!command || !command->Open) return {};
  // Wraps the feature's function so that callers get a plain call without arguments. The lambda
  // holds a copy of the function but only a pointer to the main window, so it must not be kept
  // longer than that window; the callers here test it or run it at once.
  return [open = command->Open, mainWindow] { open(mainWindow); };
}
// Hints by name. The function's result tells ShowStartupHints whether to stop there (true) or to
// go on to the next name (false).
std::map<std::string, std::function<bool()>>& StartupHintHandlers() {
  static std::map<std::string, std::function<bool()>> hints;
  return hints;
}

// The window manager's class of a list command: its own window, else its stand-in over a select
// the executor serves; null when neither exists.
const TXDI::TFormClass* ListFormClass(const std::string& action) {
  // The window registered or described for the command is preferred. UpdateCommands and ShowList
  // both ask this function, so a list command is enabled on the same terms on which it can be
  // shown.
  if (const std::optional<TOwnListWindow> own = OwnListWindow(action)) return own->FormClass;
  const std::span<const TStandInList> lists = StandInLists();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (action != lists[i].Action) continue;
    // A matching row ends the search even when its select is not served: the result is then null
    // and the command is disabled. The index passed to StandInFormClass is the row's position in
    // StandInLists.
    return Queries::FindSelectBlock(ToNumber(lists[i].SelectId)) ? &StandInFormClass(i) : nullptr;
  }
  return nullptr;
}

// The icon of each command: a freedesktop icon name, taken from the desktop's icon theme when it
// has one and from the program's own copy otherwise.
constexpr std::pair<const char*, const char*> kCommandIcons[] = {
    {"AInvoiceList", "folder-documents"},
    {"ASlipList", "text-x-generic"},
    {"AAccountingNotesList", "accessories-text-editor"},
    {"AFiscalReceiptList", "printer"},
    {"ACyclicInvoices", "view-refresh"},
    {"AReminders", "appointment-soon"},
    {"AInterestNotes", "appointment-missed"},
    {"AInventoryDocumentsList", "emblem-package"},
    {"ARecipientList", "system-users"},
    {"ACurrencies", "preferences-desktop-locale"},
    {"AProductList", "package-x-generic"},
    {"AStockProductsList", "emblem-package"},
    {"ASalesRegister", "accessories-dictionary"},
    {"ASettings", "preferences-system"},
    {"ALanguages", "preferences-desktop-locale"},
    {"ABackup", "drive-harddisk"},
    {"AOnlineBackup", "folder-remote"},
    {"AExchange", "text-x-generic-template"},
    {"ACompanies", "user-home"},
    {"ALCSalary", "accessories-calculator"},
    {"ACCSalary", "accessories-calculator"},
    {"ATInterest", "accessories-calculator"},
    {"ACInterest", "accessories-calculator"},
    {"ADepreciation", "accessories-calculator"},
    {"AVerifier", "accessories-calculator"},
    {"ACurrenciesCalc", "accessories-calculator"},
    {"AMileage", "accessories-calculator"},
    {"AVhTeaser", "applications-other"},
    {"AHelp", "help-browser"},
    {"AAbout", "help-about"},
    {"ALicence", "text-html"},
    {"AExit", "application-exit"},
    {"ANewFiscalReceipt", "printer"},
    {"ANewKP", "emblem-new"},
    {"ANewKW", "emblem-new"},
    {"ANewRemittanceForm", "emblem-new"},
    {"ANewReminder", "appointment-soon"},
    {"ANewDemand", "appointment-soon"},
    {"ANewInterestNote", "appointment-missed"},
    {"ANewAccountingNote", "accessories-text-editor"},
    {"ANewGDN", "emblem-package"},
    {"ANewGDNCrt", "emblem-package"},
    {"ANewGRN", "emblem-package"},
    {"ANewGRNCrt", "emblem-package"},
};

// The pictures of the two bars that the GUI language gives in words: their buttons show their
// text (the key of the button's name) under the icon.
constexpr int kSimpleWordImages[] = {0, 3, 5, 8};
// Image numbers count separately for each bar. Number 1 is TBNewSlip2 on the advanced bar and is
// in this list, while on the simple bar it is TBSettings and is not in the list above.
constexpr int kAdvancedWordImages[] = {0, 1, 2, 3, 4, 5, 15, 17, 18, 20};

// Picks the list by bar because the same number means different pictures. For example, image 1
// gives true for the advanced bar and false for the simple one.
bool HasWordImage(bool simple, int image) {
  // The two arrays differ in length and so in type; viewing one as a span gives both branches of
  // the choice a common type.
  const std::span<const int> images = simple ? std::span<const int>(kSimpleWordImages) : kAdvancedWordImages;
  return std::find(images.begin(), images.end(), image) != images.end();
}

// The buttons' icons by button name; a button without one draws its own picture.
constexpr std::pair<const char*, const char*> kButtonIcons[] = {
    {"TBNewInvoice", "document-new"},      {"TBNewInvoice2", "document-new"},      {"TBNewSlip2", "emblem-new"},
    {"TBCalcs", "accessories-calculator"}, {"TBCalcs2", "accessories-calculator"},
};

// Without a program copy the pixmap stays null, and if the theme has no such icon either, the
// result is an empty icon rather than an error.
QIcon NamedIcon(const char* name) {
  QPixmap bundled;
  if (const auto bytes = tvx::FindResource(std::string("Icons/") + name))
    bundled.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<uint>(bytes->size()), "PNG");
  // The desktop's theme is asked first; the program's copy is only the fallback for a name the
  // theme lacks.
  return QIcon::fromTheme(QString::fromLatin1(name), QIcon(bundled));
}

// The table is searched before the name prefixes are tried, which gives ANewKP its own
// "emblem-new" instead of the general "document-new". The two view commands match neither, so they
// get null and no icon.
const char* CommandIconName(const std::string& action) {
  for (const auto& [name, icon] : kCommandIcons)
    if (action == name) return icon;
  // Every other command makes a new document.
  return action.rfind("ANew", 0) == 0 || action.rfind("ADuplicate", 0) == 0 ? "document-new" : nullptr;
}

// Our own tool bar pictures: a rounded square of the image's colour with a sheet and a mark.
QIcon ToolbarIcon(int image, const char* glyph, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // Steps of 47 degrees spread neighbouring image numbers around the colour circle, and the
  // remainder keeps the hue within 0 to 359: image 3 gives 141, image 8 gives 376 and so 16.
  const QColor colour = QColor::fromHsv((image * 47) % 360, 150, 190);
  painter.setPen(colour.darker(140));
  painter.setBrush(colour);
  const qreal margin = size * 0.08;
  painter.drawRoundedRect(QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size * 0.15, size * 0.15);
  painter.setBrush(Qt::white);
  painter.setPen(colour.darker(160));
  const QRectF sheet(size * 0.3, size * 0.22, size * 0.4, size * 0.56);
  painter.drawRect(sheet);
  QFont font = painter.font();
  // The mark is a sixth of the picture but at least 7 pixels high: a picture of 61 gives 10, one
  // of 36 gives 6 and is raised to 7.
  font.setPixelSize(std::max(7, size / 6));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(colour.darker(180));
  painter.drawText(sheet, Qt::AlignCenter, QString::fromUtf8(glyph));
  return QIcon(pixmap);
}

// Swallows the context-menu requests aimed at a browser control, so that no page shown in one
// offers its own menu.
class TBrowserMenuFilter : public QObject {
public:
  using QObject::QObject;

protected:
  // Installed on the application, so it sees the events of its widgets in general and must let
  // them pass quickly: false means the event goes on to its receiver, true means it ends here.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu) return false;
    // The request may be aimed at an inner widget, such as the browser's viewport, so the browser
    // is looked for along the chain of parents and not only at the receiver itself.
    for (QObject* o = watched; o; o = o->parent())
      if (qobject_cast<QTextBrowser*>(o)) return true;
    return false;
  }
};

} // namespace

// Counts the bar's actions, and Qt keeps one for a separator and for a hidden button too. The
// result is therefore larger than the number of buttons on view.
int ToolBarItemCount(const QToolBar& bar) { return static_cast<int>(bar.actions().size()); }

TQM280XAR17::TQM280XAR17(QWidget* owner)
    : TBaseForm(owner), ActionList(new QObject(this)), ActivateTimer(new QTimer(this)) {
  setObjectName(QStringLiteral("QM280XAR17"));
  MainWnd = this;
  ActionList->setObjectName(QStringLiteral("ActionList"));
  ActivateTimer->setObjectName(QStringLiteral("ActivateTimer"));
  ActivateTimer->setSingleShot(true);
  // A quarter of a second after the first show, so that the hints come once the event loop is
  // running and not from inside the show event.
  ActivateTimer->setInterval(250);
  connect(ActivateTimer, &QTimer::timeout, this, [this] { ShowStartupHints(); });

  // The order matters. Menus look their actions up in FActions, and the tool bars need both the
  // actions and the popup menus; built earlier, they would get null pointers.
  BuildActions();
  BuildMenus();
  BuildToolBars();

  Bevel = new QFrame(this);
  Bevel->setObjectName(QStringLiteral("Bevel"));
  Bevel->setFrameShape(QFrame::HLine);
  Bevel->setFrameShadow(QFrame::Sunken);
  Bevel->setFixedHeight(2);
  // Created hidden, since the window starts with the simple view's layout; OnXDIChanged shows it
  // in the MDI view.
  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName(QStringLiteral("MdiArea"));
  MdiArea->hide();
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  StatusBar->setSizeGripEnabled(false);
  StatusPanel = new QLabel(StatusBar);
  StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
  StatusBar->addWidget(StatusPanel, 1);
  StatusBar->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Set as the layout's menu bar rather than added as a widget, so that the layout keeps its place
  // on top and counts its height in totalSizeHint, on which FitSimpleView relies.
  layout->setMenuBar(MainMenu);
  layout->addWidget(Bevel);
  layout->addWidget(SimpleToolBar);
  layout->addWidget(AdvancedToolBar);
  layout->addWidget(MdiArea, 1);
  layout->addWidget(StatusBar);

  setWindowTitle(QString::fromStdString(MyApp().ShortName()));
  // The window manager gets plain pointers to this window's menu and area. The destructor takes
  // them back, so both must stay alive as long as the window does.
  XDI().WindowMenu = MMView;
  XDI().MdiArea = MdiArea;
  // Owned by the main window, so it is destroyed with it, and Qt then drops it from the
  // application's filters.
  qApp->installEventFilter(new TBrowserMenuFilter(this));
  // Comes last because it sets the enabling of the finished actions and finds the new-invoice
  // buttons by name.
  UpdateCommands();
}

TQM280XAR17::~TQM280XAR17() {
  // Each pointer is cleared only if it is still this window's own. When a newer main window has
  // already put itself there, its pointers are left alone.
  if (XDI().MdiArea == MdiArea) XDI().MdiArea = nullptr;
  if (XDI().WindowMenu == MMView) XDI().WindowMenu = nullptr;
  if (MainWnd == this) MainWnd = nullptr;
}

void TQM280XAR17::BuildActions() {
  auto add = [this](const TActionDef& def) {
    // The command's name serves as its first text, until the texts of the GUI language replace it.
    auto* action = new QAction(QString::fromLatin1(def.Name), this);
    action->setObjectName(QString::fromLatin1(def.Name));
    if (def.Shortcut) action->setShortcut(QKeySequence(QString::fromLatin1(def.Shortcut)));
    // F1 asks for help from every window of the program, not only the main one.
    action->setShortcutContext(def.Command == TCommand::Help ? Qt::ApplicationShortcut : Qt::WindowShortcut);
    if (def.Command == TCommand::View) action->setCheckable(true);
    if (const char* icon = CommandIconName(def.Name)) action->setIcon(NamedIcon(icon));
    const std::string name = def.Name;
    // Menu items, shortcuts and tool buttons that use this action all end in Execute with the
    // command's name. The lambda holds its own copy of the name.
    connect(action, &QAction::triggered, this, [this, name] { Execute(name); });
    // Ties the shortcut to the window itself, so that it does not depend on a menu or bar that
    // contains the action.
    addAction(action);
    FActions[name] = action;
  };
  for (const TActionDef& def : kActions) add(def);
  add(kExitAction);
}

void TQM280XAR17::BuildMenus() {
  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName(QStringLiteral("MainMenu"));
  MMView = nullptr;
  // Held in a std::function because it calls itself for nested sub-menus, which a plain lambda
  // cannot do by name. It captures by reference and is used only inside this method.
  std::function<void(QMenu*, const std::vector<TMenuItem>&)> fill = [&](QMenu* menu,
                                                                        const std::vector<TMenuItem>& items) {
    for (const TMenuItem& item : items) {
      if (item.SubMenu) {
        QMenu* sub = menu->addMenu(QString::fromLatin1(item.SubMenu));
        sub->setObjectName(QString::fromLatin1(item.SubMenu));
        fill(sub, item.Items);
      } else if (*item.Action == '\0') {
        menu->addSeparator();
      } else {
        // Menus hold the shared actions, so disabling a command greys it wherever it appears. A
        // name used in the menu tables needs a row in kActions, because Action gives null for an
        // unknown one.
        menu->addAction(Action(item.Action));
      }
    }
  };
  for (const TMenuItem& top : kMainMenu) {
    QMenu* menu = MainMenu->addMenu(QString::fromLatin1(top.SubMenu));
    menu->setObjectName(QString::fromLatin1(top.SubMenu));
    fill(menu, top.Items);
    if (std::string_view(top.SubMenu) == "MMView") MMView = menu;
  }
  // The drop-downs are filled from the same lists as the main menu's sub-menus and share their
  // actions, but are menus of their own, each opened by a tool button.
  auto popup = [&](const char* name, const std::vector<TMenuItem>& items) {
    auto* menu = new QMenu(this);
    menu->setObjectName(QString::fromLatin1(name));
    fill(menu, items);
    return menu;
  };
  popInvoices = popup("popInvoices", kNewInvoiceItems);
  popSlips = popup("popSlips", kSlipItems);
  popCalcs = popup("popCalcs", kCalcItems);
}

QToolButton* TQM280XAR17::AddToolButton(QToolBar* bar, const char* name, const char* glyph, const char* action,
                                        int image, QMenu* dropDown) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QString::fromLatin1(name));
  const int size = bar->iconSize().width();
  const int side = bar == SimpleToolBar ? kSimpleButton : kAdvancedButton;
  button->setFixedSize(side, side);
  button->setAutoRaise(true);
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setIconSize(bar->iconSize());
  const char* iconName = nullptr;
  for (const auto& [buttonName, icon] : kButtonIcons)
    if (std::string_view(name) == buttonName) iconName = icon;
  // The command's icon is only the second choice: a name in kButtonIcons wins. A button with
  // neither gets the drawn picture with its glyph.
  if (!iconName && action) iconName = CommandIconName(action);
  button->setIcon(iconName ? NamedIcon(iconName) : ToolbarIcon(image, glyph, size));
  if (HasWordImage(bar == SimpleToolBar, image)) {
    // The large square buttons show the text under a smaller icon; the small ones beside it, and
    // their width follows the text (FitLabelledButtons).
    const bool simple = bar == SimpleToolBar;
    button->setToolButtonStyle(simple ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    if (simple) {
      // Leaves room for one line of text and 12 pixels of spacing under the icon. With a font 15
      // pixels high, 82 - 15 - 12 gives an icon of 55; with a very large font it stays at 16.
      const int icon = std::max(16, side - button->fontMetrics().height() - 12);
      button->setIconSize(QSize(icon, icon));
    }
    // Marks the button for FitLabelledButtons, which sets its final width later because the width
    // depends on the text.
    button->setProperty(kLabelledProperty, true);
  }
  // The button runs its command and follows its enabling; its picture stays its own.
  if (QAction* command = action ? Action(action) : nullptr) {
    tvx::kit::OnClickRuns(button, command);
    // The signal also comes for changes of text or icon; setting the same enabled state again then
    // does nothing. With the button as context, the connection ends when the button is destroyed.
    connect(command, &QAction::changed, button, [button, command] { button->setEnabled(command->isEnabled()); });
    // The signal reports later changes only, so the present state is copied once here.
    button->setEnabled(command->isEnabled());
  }
  if (dropDown) {
    button->setMenu(dropDown);
    // The new-invoice buttons make a document of the default kind; the others open their menu.
    const bool newInvoice = dropDown == popInvoices;
    // MenuButtonPopup splits the button: the main part creates a document and the arrow opens the
    // menu. InstantPopup opens the menu wherever the button is pressed, as a button without a
    // command needs.
    button->setPopupMode(newInvoice ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
    if (newInvoice) tvx::kit::OnClick(button, tvx::kit::TCommandKind::Acts, [this] { NewDefaultDocument(); });
  }
  bar->addWidget(button);
  return button;
}

void TQM280XAR17::BuildToolBars() {
  auto make = [this](const char* name, int side) {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(side * 3 / 4, side * 3 / 4));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setContentsMargins(0, 0, 0, 0);
    return bar;
  };
  SimpleToolBar = make("SimpleToolBar", kSimpleButton);
  AdvancedToolBar = make("AdvancedToolBar", kAdvancedButton);
  // The positions are the DropDown numbers of the button tables. The popups must already exist,
  // which is why BuildMenus runs before this method.
  QMenu* menus[] = {nullptr, popInvoices, popSlips, popCalcs};
  auto fill = [&](QToolBar* bar, std::span<const TButtonDef> buttons) {
    for (const TButtonDef& b : buttons) {
      if (!b.Name) {
        bar->addSeparator();
        continue;
      }
      AddToolButton(bar, b.Name, b.Glyph, b.Action, b.Image, menus[b.DropDown]);
      // The action just added by addWidget is the last one. A tool bar shows and hides its widgets
      // through these actions, so the button itself must not be hidden directly.
      if (b.Hidden) bar->actions().back()->setVisible(false);
    }
  };
  fill(SimpleToolBar, kSimpleButtons);
  fill(AdvancedToolBar, kAdvancedButtons);
  AdvancedToolBar->hide();
}

QAction* TQM280XAR17::Action(const std::string& name) const {
  auto it = FActions.find(name);
  return it == FActions.end() ? nullptr : it->second;
}

TObjectListBaseWnd* TQM280XAR17::ListWindow(const std::string& action) const {
  if (const std::optional<TOwnListWindow> own = OwnListWindow(action)) return own->FormClass->Get(own->Variable);
  auto it = FListWindows.find(action);
  return it == FListWindows.end() ? nullptr : it->second;
}

void TQM280XAR17::UpdateCommands() {
  for (const auto& [name, action] : FActions) {
    // Cannot be null here: FActions is filled from the very tables that this function searches.
    const TActionDef* def = FindActionDef(name);
    bool enabled = true;
    switch (def->Command) {
    case TCommand::NewInvoice:
    case TCommand::Duplicate:
    case TCommand::NewPayment:
    // A document command is enabled only when the factory has a window for its kind, so an
    // unregistered kind shows as a greyed item.
    case TCommand::NewOther: enabled = DocumentWindow(def->Kind) != nullptr; break;
    case TCommand::List:
      enabled = static_cast<bool>(OwnCommand(ListOpeners(), name, this)) || ListFormClass(name) != nullptr;
      break;
    case TCommand::Handler: enabled = static_cast<bool>(OwnCommand(CommandHandlers(), name, this)); break;
    case TCommand::About: enabled = tvx::kit::IsWindowClassRegistered("TAboutWnd"); break;
    case TCommand::Licence: enabled = tvx::kit::IsWindowClassRegistered("TLicenceWnd"); break;
    case TCommand::View:
    case TCommand::Help:
    case TCommand::Exit: break;
    }
    action->setEnabled(enabled);
  }
  // These two buttons have no command of their own to follow, so their enabling is set here. It
  // depends on the default kind in the settings and can change without any registration.
  if (auto* button = findChild<QToolButton*>(QStringLiteral("TBNewInvoice")))
    button->setEnabled(DocumentWindow(DefaultInvoiceKind()) != nullptr);
  if (auto* button = findChild<QToolButton*>(QStringLiteral("TBNewInvoice2")))
    button->setEnabled(DocumentWindow(DefaultInvoiceKind()) != nullptr);
}

void TQM280XAR17::Execute(const std::string& name) {
  const TActionDef* def = FindActionDef(name);
  if (!def) return;
  switch (def->Command) {
  case TCommand::NewInvoice: NewDocument(def->Kind, /*duplicate=*/false); return;
  case TCommand::Duplicate: NewDocument(def->Kind, /*duplicate=*/true); return;
  case TCommand::NewPayment: NewPaymentDocument(def->Kind); return;
  case TCommand::NewOther: {
    // The open lists that show the new document follow the store once the command is over.
    const TDocumentKind kind = def->Kind;
    switch (kind) {
    case dkPaymentReminder:
    case dkPaymentDemand: NewReminder(kind, nullptr, nullptr, this); return;
    case dkInterestNote: NewInterestNote(nullptr, this); return;
    case dkAccountingNote: NewAccountingNote(nullptr, this); return;
    case dkGoodsDispatchedNote:
    case dkGoodsDispatchedNoteCorrection: NewGoodsDispatchedNote(kind, nullptr, nullptr, this); return;
    case dkGoodsReceivedNote:
    case dkGoodsReceivedNoteCorrection: NewGoodsReceivedNote(kind, nullptr, nullptr, this); return;
    case dkFiscalReceipt: NewFiscalReceipt(nullptr, nullptr, this); return;
    default: return;
    }
  }
  case TCommand::List: ShowList(name); return;
  case TCommand::View: SwitchView(def->View); return;
  case TCommand::Help: OpenHelpFile(MyApp().Directory() + MyApp().HelpFile()); return;
  case TCommand::About: ShowCatalogDialog("TAboutWnd"); return;
  case TCommand::Licence: ShowCatalogDialog("TLicenceWnd"); return;
  case TCommand::Exit: close(); return;
  case TCommand::Handler:
    // The handler is looked up at the moment of the call, not when the action was built, so the
    // latest registration is the one that runs. With none, the command does nothing.
    if (const std::function<void()> handler = OwnCommand(CommandHandlers(), name, this)) handler();
    return;
  }
}

void TQM280XAR17::ShowCatalogDialog(const char* className) {
  // Null when the catalog has no such window or it is of another type; the command then quietly
  // does nothing.
  auto* window = tvx::kit::CatalogWindowAs<TBaseForm>(className);
  if (!window) return;
  // Must live until ShowModal returns, so it is a named local and not a temporary.
  TPopupParent parent(window, this);
  window->ShowModal();
}

void TQM280XAR17::ShowList(const std::string& action) {
  // An opener takes over the whole command: the window manager is not involved and no window is
  // noted in FListWindows.
  if (const std::function<void()> open = OwnCommand(ListOpeners(), action, this)) {
    open();
    return;
  }
  const TXDI::TFormClass* formClass = ListFormClass(action);
  if (!formClass) return;
  const std::optional<TOwnListWindow> own = OwnListWindow(action);
  void* variable = own ? own->Variable : &FListWindows[action];
  // Two commands can lead to one products window; the number tells them apart, 1 for the products
  // and 2 for the stock products. Other lists get 0.
  const int argument = action == "AProductList" ? 1 : action == "AStockProductsList" ? 2 : 0;
  // The hook is in place only for this one call and is removed on both ways out. Left set, it
  // would also run for forms opened elsewhere and would hold a pointer to this window.
  XDI().OnFormCreated = [this](TObjectListBaseWnd& window, int arg) { ProductsListCreated(window, arg); };
  try {
    XDI().ShowForm(*formClass, variable, argument);
  } catch (...) {
    XDI().OnFormCreated = nullptr;
    throw;
  }
  XDI().OnFormCreated = nullptr;
}

void TQM280XAR17::NewDocument(TDocumentKind kind, bool duplicate) {
  NewInvoiceDocument(kind, duplicate, nullptr, nullptr, this);
}

void TQM280XAR17::NewPaymentDocument(TDocumentKind kind) { tvx::factory::NewPaymentDocument(kind, nullptr, this); }

// Reads the default kind at the click, so a change in the settings counts at once without
// rebuilding the buttons.
void TQM280XAR17::NewDefaultDocument() { NewDocument(DefaultInvoiceKind(), /*duplicate=*/false); }

void TQM280XAR17::ProductsListCreated(TObjectListBaseWnd&, int) {
  // The stand-in lists show one tab each; the products list window selects its tab here.
}

// The buttons' texts must be in place before this call, because FitLabelledButtons measures them.
void TQM280XAR17::OnShellLoaded() {
  UpdateStatusBar();
  UpdateCommands();
  FitLabelledButtons();
}

void TQM280XAR17::FitLabelledButtons() {
  // A simple view's button keeps its square (the window is as wide as its buttons); a button of
  // the advanced view grows to its icon and text side by side.
  for (QToolBar* bar : {SimpleToolBar, AdvancedToolBar}) {
    const int side = bar == SimpleToolBar ? kSimpleButton : kAdvancedButton;
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
      if (!button->property(kLabelledProperty).toBool()) continue;
      // Allows for the separate arrow part that only the split new-invoice button has.
      const int arrow = button->popupMode() == QToolButton::MenuButtonPopup ? 16 : 0;
      // With an icon of 36 and a text 40 pixels wide this gives 36 + 40 + 16 = 92, or 108 with the
      // arrow. The advanced button takes that width, but never less than its 48.
      const int beside = button->iconSize().width() + button->fontMetrics().horizontalAdvance(button->text()) + 16;
      button->setFixedSize(bar == SimpleToolBar ? side : std::max(side, beside + arrow), side);
    }
  }
}

void TQM280XAR17::UpdateStatusBar() {
  // Ctrl+F is taken from the whole group before it is given to one command. If two actions held it
  // for a moment or for good, Qt would treat the shortcut as ambiguous and trigger neither.
  for (const auto& [kind, name] : kDefaultKindActions) Action(name)->setShortcut(QKeySequence());
  // Gives the shortcut to the command of the default kind. A default kind that is not in the table
  // leaves Ctrl+F unassigned.
  for (const auto& [kind, name] : kDefaultKindActions)
    if (DefaultInvoiceKind() == kind) Action(name)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  std::string caption = MyApp().ShortName();
  const TMultiStorage& companies = MultiStorage();
  // The company's description is added in square brackets only when several companies are in use
  // and one is selected; otherwise the title is the short program name alone.
  if (companies.Mode() == TMultiStorage::kModeMulti && companies.Selected())
    caption += " [" + companies.Selected()->CompanyDescription() + "]";
  setWindowTitle(QString::fromStdString(caption));
}

void TQM280XAR17::OnXDIChanged() {
  // Noted before the layout changes. A window that was not on screen must not be shown from here;
  // it only gets the state in which it will appear later.
  const bool wasVisible = isVisible();
  if (XDI().Mode == xmMDI) {
    SetBorderStyle(TBorderStyle::bsSizeable);
    SimpleToolBar->hide();
    AdvancedToolBar->show();
    MdiArea->show();
    // Wide enough for the bar's items at 48 pixels each: 26 items give 1248. Separators and hidden
    // buttons are counted as well.
    setMinimumSize(ToolBarItemCount(*AdvancedToolBar) * kAdvancedButton, 4 * AdvancedToolBar->sizeHint().height());
    // Lifts the fixed size that FitSimpleView set; with that limit the window could not be
    // maximised.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Setting the check mark by code does not trigger the action, so this does not lead back into
    // SwitchView.
    Action("AAdvancedView")->setChecked(true);
    Action("ASimpleView")->setChecked(false);
    if (wasVisible)
      showMaximized();
    else
      setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  MdiArea->hide();
  AdvancedToolBar->hide();
  SimpleToolBar->show();
  // The limits of the advanced view have to go before the window is fitted, since its minimum
  // width may exceed the simple view's width.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  setWindowState(windowState() & ~Qt::WindowMaximized);
  SetBorderStyle(TBorderStyle::bsSingle);
  FitSimpleView();
  Action("ASimpleView")->setChecked(true);
  Action("AAdvancedView")->setChecked(false);
  // Done after FitSimpleView, because the centre depends on the final size.
  CenterOnDesktop();
  if (wasVisible) showNormal();
}

// The simple view is as high as its menu, bevel, toolbar and (when shown) status bar need, so
// that none of them is cut.
void TQM280XAR17::FitSimpleView() {
  // The bar has 14 items, so the width is 12 * 82 = 984 pixels. The 11 buttons take 902 of them,
  // which leaves 82 for the three separators.
  const int width = (ToolBarItemCount(*SimpleToolBar) - 2) * kSimpleButton;
  // Brings the layout up to date after bars were shown or hidden; otherwise the hint read next
  // could still count the earlier arrangement.
  layout()->activate();
  const int height = layout()->totalSizeHint().height();
  SetClientSize(width, height);
  // Fixing both limits stops the user from resizing the simple view. A later change of its
  // content, such as the status bar, therefore needs another call of this method.
  setFixedSize(width, height);
}

void TQM280XAR17::ShowStatus(const QString& text) {
  StatusPanel->setText(text);
  // An empty text hides the bar, so ShowStatus({}) is the way to end a message.
  StatusBar->setVisible(!text.isEmpty());
  // The simple view has a fixed height, which must grow or shrink with the status bar. The
  // advanced view's layout finds the room by itself.
  if (XDI().Mode != xmMDI) FitSimpleView();
  // Paints at once: CloseQuery goes straight on to saving, and an ordinary update would wait for
  // the event loop.
  StatusBar->repaint();
}

void TQM280XAR17::SwitchView(int8_t mode) {
  // Choosing the current view asks nothing and changes nothing.
  if (XDI().Mode == mode) return;
  const char* key = mode == xmModal ? "SimpleViewPrompt" : "AdvancedViewPrompt";
  if (MsgBox(GTL_LngStr(kSection, key), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The window manager is switched first and the choice is then stored in the settings, from which
  // ReloadCompany reads the view again.
  XDI().SetMode(mode);
  Settings().SetView(mode);
}

void TQM280XAR17::ShowStartupHints() {
  ActivateTimer->stop();
  // In the advanced view the GUI hint is marked as done before the round starts.
  if (XDI().Mode == xmMDI) Settings().SetGUIHint(false);
  for (const char* name : kStartupHints) {
    auto it = StartupHintHandlers().find(name);
    // The first handler that returns true ends the round, so the hints after it wait for another
    // start. Names without a handler, or whose handler returns false, are passed over.
    if (it != StartupHintHandlers().end() && it->second && it->second()) return;
  }
}

void TQM280XAR17::showEvent(QShowEvent* event) {
  TBaseForm::showEvent(event);
  // A window is shown again after being hidden or minimised, and by OnXDIChanged; only the first
  // show in a run starts the hint timer.
  if (!FFirstActivation) return;
  FFirstActivation = false;
  ActivateTimer->start();
}

bool TQM280XAR17::event(QEvent* event) {
  // Settings and registrations may have changed while another window was active, so the title,
  // Ctrl+F and the enabling are refreshed whenever the user comes back.
  if (event->type() == QEvent::WindowActivate) {
    UpdateStatusBar();
    UpdateCommands();
  }
  return TBaseForm::event(event);
}

bool TQM280XAR17::CloseQuery() {
  ShowStatus(QStringLiteral(" ") + QString::fromStdString(GTL_LngStr(kSection, "Saving")));
  bool canClose = false;
  try {
    canClose = CloseApplicationData();
  } catch (...) {
    // The message is removed on a failure too, or the window would stay open still saying that it
    // saves.
    ShowStatus({});
    throw;
  }
  ShowStatus({});
  return canClose;
}

void TQM280XAR17::SaveBeforeCompanySwitch(bool& goOn) {
  TWaitCursor busy;
  // Document and list windows live inside the main window only in this mode; they are closed
  // before the data is saved and replaced.
  if (XDI().Mode == xmMDI) XDI().CloseAll();
  Autobackup(/*silent=*/true);
  // A save that fails asks as at closing: going on would lose the session's changes.
  if (!SaveDataFileOnExit()) goOn = false;
  // The settings are saved only once the data file is. goOn is never set to true here, so the
  // caller must start it as true, and an earlier false is kept.
  if (goOn && !SaveSettings(/*silent=*/false)) goOn = false;
}

void TQM280XAR17::ReloadCompany(bool& failed) {
  TWaitCursor busy;
  // A certificate's password remembered for the old company is not the new one's.
  tvx::WipeOutputSecrets();
  auto* loading = tvx::kit::CatalogWindowAs<QWidget>("TLoadingCompanyWnd");
  TPopupParent parent(loading, this);
  if (loading) {
    loading->show();
    // Paints the loading window now, since the load below starts before control returns to the
    // event loop.
    loading->repaint();
  }
  // Keeps the user from starting commands while the company is only partly loaded.
  setEnabled(false);
  const int32_t language = Settings().GUILanguage();
  std::vector<bool> dismissed;
  // Read before the load, because afterwards Settings() speaks for the new company. A hint flag
  // that is false counts as dismissed, so the value is stored inverted.
  for (const THintFlag& flag : kKeptHintFlags) dismissed.push_back(!(Settings().*flag.Get)());
  try {
    const TStartupResult result = InitializeApplication(/*atProgramStart=*/false, loading);
    if (result == TStartupResult::Failed) failed = true;
    if (result == TStartupResult::Ready) SetCompanyLoadFailed(false);
    // The user chose to close the program: it ends without saving the half-opened company.
    if (result == TStartupResult::EndProgram) QCoreApplication::exit(0);
    // Only switches flags off: a hint dismissed under the old company stays off, and one that was
    // still on keeps the new company's value. This also runs after a Failed or EndProgram result,
    // since exit merely asks the event loop to end; an exception skips it.
    for (std::size_t i = 0; i < kKeptHintFlags.size(); ++i)
      if (dismissed[i]) (Settings().*kKeptHintFlags[i].Set)(false);
  } catch (const std::exception&) {
    // The store holds part of the company: nothing may be written until one is loaded whole.
    SetCompanyLoadFailed(true);
    failed = true;
  }
  // Reached on success and on failure alike, as the exception is caught above; without it the
  // window would stay dead to input.
  setEnabled(true);
  if (loading) loading->hide();
  // Rewriting the texts of the forms is needed only when the new company uses another GUI language
  // than the old one.
  if (Settings().GUILanguage() != language) tvx::kit::UpdateAllFormTexts();
  // Applies the view stored with the company now loaded, which may differ from the one on screen.
  XDI().SetMode(static_cast<int8_t>(Settings().View()));
  UpdateStatusBar();
  UpdateCommands();
}

void TQM280XAR17::RememberLanguageAndView() {
  FKeptLanguage = Settings().GUILanguage();
  // Takes the view that is actually on screen rather than the stored one. RestoreLanguageAndView
  // relies on this method having been called first.
  FKeptView = XDI().Mode;
}

void TQM280XAR17::RestoreLanguageAndView() {
  // Changes the setting only; the window takes up the view when the mode is next set from the
  // settings, as ReloadCompany does.
  Settings().SetView(FKeptView);
  Settings().SetGUILanguage(FKeptLanguage);
  PushPrintParameters();
}

void TQM280XAR17::SetCommandHandler(const std::string& action, std::function<void()> handler) {
  // An empty function removes the entry, after which the feature's own handler, if there is one,
  // serves the command again.
  if (handler)
    CommandHandlers()[action] = std::move(handler);
  else
    CommandHandlers().erase(action);
  // Enables or greys the command at once. Without a window there is nothing to refresh, and its
  // constructor will take the registration into account.
  if (MainWnd) MainWnd->UpdateCommands();
}

void TQM280XAR17::SetListWindowClass(const std::string& action, const TXDI::TFormClass* formClass, void* variable) {
  // A class without its variable, or the reverse, cannot be used, so a null in either place
  // removes the registration.
  if (formClass && variable)
    ListWindowClasses()[action] = {formClass, variable};
  else
    ListWindowClasses().erase(action);
  if (MainWnd) MainWnd->UpdateCommands();
}

void TQM280XAR17::SetListOpener(const std::string& action, std::function<void()> open) {
  if (open)
    ListOpeners()[action] = std::move(open);
  else
    ListOpeners().erase(action);
  if (MainWnd) MainWnd->UpdateCommands();
}

void TQM280XAR17::SetStartupHint(const std::string& name, std::function<bool()> show) {
  // Only names listed in kStartupHints are ever offered, in the order of that list and not of
  // registration. No command depends on hints, so nothing is refreshed here.
  if (show)
    StartupHintHandlers()[name] = std::move(show);
  else
    StartupHintHandlers().erase(name);
}

void TQM280XAR17::ResetCommandHandlers() {
  // Drops the registrations made through this class; what the features describe themselves
  // remains. The commands are not refreshed here, so an open window follows at its next
  // activation.
  CommandHandlers().clear();
  ListWindowClasses().clear();
  ListOpeners().clear();
  StartupHintHandlers().clear();
  // Lets the next main window that is shown start the hint timer again, as in a fresh run.
  FFirstActivation = true;
}
