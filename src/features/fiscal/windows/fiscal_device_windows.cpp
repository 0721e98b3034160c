// The fiscal device selection window and the setup dialogs.
#include "features/fiscal/windows/fiscal_device_windows.h"

#include "core/base/fiscal_registry.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "features/fiscal/rules/emu_fiscal_handler.h"
#include "features/fiscal/windows/fiscal_device_frames.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/prompter.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/window_door.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace tvx::kit;

namespace {

// Builds the window that chooses the active fiscal device handler and the setup dialogs behind it.
// The dialogs' base supplies the buttons, the prompter and a printing tab that a descendant asks
// for; the emulator's dialog adds its own tabs and moves values between controls and handler. The
// selection window refills its list from the registry when shown, opens the selected handler's
// setup on request, and changes the registry only when it closes with OK.
constexpr const char* kEmuSetupSection = "EMUFISCALDEVICESETUPWND";

} // namespace

// --- the setup dialogs' base

TFiscalDeviceSetupWnd::TFiscalDeviceSetupWnd(QWidget* owner) : TBaseForm(owner), FPrompter(&DefaultPrompter()) {
  // The two buttons carry the modal results, so closing with OK or Cancel needs no click handler
  // here.
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  // This empty layout takes all the spare height, and descendants fill it through Content() so
  // their controls stay above the button row.
  FContent = new QVBoxLayout;
  layout->addLayout(FContent, 1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
}

void TFiscalDeviceSetupWnd::SetPrompter(tvx::IPrompter* prompter) {
  // Null brings back the kit's prompter, so FPrompter is never null and Prompter() may dereference
  // it unchecked.
  FPrompter = prompter ? prompter : &DefaultPrompter();
}

void TFiscalDeviceSetupWnd::UpdateInterface() {
  // MFooter is made after CBPrintFooter in AddPrintingTab, so a non-null MFooter means the check
  // box exists too; a dialog without the tab passes through here unharmed.
  if (MFooter) MFooter->setEnabled(CBPrintFooter->isChecked());
}

// Only builds the controls: the descendant has to connect BProgramHeader and CBPrintFooter itself,
// and may do so only after this call, as the pointers are null before it.
void TFiscalDeviceSetupWnd::AddPrintingTab(QTabWidget& pages, const char* section) {
  TSPrinting = MakeControl<QWidget>(&pages, "TSPrinting");
  LHeader = MakeControl<QLabel>(TSPrinting, "LHeader");
  MHeader = MakeControl<QPlainTextEdit>(TSPrinting, "MHeader");
  BProgramHeader = MakeControl<QPushButton>(TSPrinting, "BProgramHeader");
  CBPrintFooter = MakeControl<QCheckBox>(TSPrinting, "CBPrintFooter");
  MFooter = MakeControl<QPlainTextEdit>(TSPrinting, "MFooter");
  CBPrintSystemNumber = MakeControl<QCheckBox>(TSPrinting, "CBPrintSystemNumber");
  // The Tab key moves on to the next control instead of putting a tab character into the receipt
  // text.
  for (QPlainTextEdit* memo : {MHeader, MFooter}) memo->setTabChangesFocus(true);
  auto* printing = new QVBoxLayout(TSPrinting);
  auto* header = new QHBoxLayout;
  header->addWidget(LHeader);
  header->addStretch(1);
  header->addWidget(BProgramHeader);
  printing->addLayout(header);
  printing->addWidget(MHeader, 1);
  printing->addWidget(CBPrintFooter);
  printing->addWidget(MFooter, 1);
  printing->addWidget(CBPrintSystemNumber);
  pages.addTab(TSPrinting, DesignText(section, "TSPrinting"));
}

void TFiscalDeviceSetupWnd::LoadPrinting(const TFiscalDeviceHandler& handler) {
  MHeader->setPlainText(QString::fromStdString(handler.Header()));
  CBPrintFooter->setChecked(handler.PrintFooter());
  MFooter->setPlainText(QString::fromStdString(handler.Footer()));
  CBPrintSystemNumber->setChecked(handler.PrintSystemNumber());
}

void TFiscalDeviceSetupWnd::SavePrinting(TFiscalDeviceHandler& handler) const {
  // Trimming drops blank space around the text, so a header loaded with stray outer spaces is
  // written back without them even if the user changed nothing.
  handler.SetHeader(Trimmed(MHeader->toPlainText()));
  handler.SetPrintFooter(CBPrintFooter->isChecked());
  handler.SetFooter(Trimmed(MFooter->toPlainText()));
  handler.SetPrintSystemNumber(CBPrintSystemNumber->isChecked());
}

// --- the emulator's setup

TEmuFiscalDeviceSetupWnd::TEmuFiscalDeviceSetupWnd(QWidget* owner) : TFiscalDeviceSetupWnd(owner) {
  SetFormDesign(this, "EmuFiscalDeviceSetupWnd");
  auto text = [](const char* key) { return DesignText(kEmuSetupSection, key); };
  PageControl = MakeControl<QTabWidget>(this, "PageControl");

  TSDevice = MakeControl<QWidget>(PageControl, "TSDevice");
  LDevice = MakeControl<QLabel>(TSDevice, "LDevice");
  LDevice->setWordWrap(true);
  LLibraryVersion = MakeControl<QLabel>(TSDevice, "LLibraryVersion");
  auto* device = new QVBoxLayout(TSDevice);
  device->addWidget(LDevice);
  device->addWidget(LLibraryVersion);
  device->addStretch(1);
  PageControl->addTab(TSDevice, text("TSDevice"));

  // Called between the other two addTab calls because tabs appear in the order they are added:
  // device, printing, storage.
  AddPrintingTab(*PageControl, kEmuSetupSection);

  TSStorage = MakeControl<QWidget>(PageControl, "TSStorage");
  CBStorePrintedReceipts = MakeControl<QCheckBox>(TSStorage, "CBStorePrintedReceipts");
  auto* storage = new QVBoxLayout(TSStorage);
  storage->addWidget(CBStorePrintedReceipts);
  storage->addStretch(1);
  PageControl->addTab(TSStorage, text("TSStorage"));

  Content()->addWidget(PageControl);
  SetClientSize(520, 360);
  connect(CBPrintFooter, &QCheckBox::toggled, this, [this] { UpdateInterface(); });
  OnClick(BProgramHeader, TCommandKind::Outputs, [this] { BProgramHeaderClick(); });
  // A toggled signal comes only when the check box changes, so the footer's first state has to be
  // set by hand.
  UpdateInterface();
}

void TEmuFiscalDeviceSetupWnd::OnShellLoaded() {
  // The tabs' captions are not controls of their own: they follow the language here.
  const std::pair<QWidget*, const char*> tabs[] = {
      {TSDevice, "TSDevice"}, {TSPrinting, "TSPrinting"}, {TSStorage, "TSStorage"}};
  for (const auto& [page, key] : tabs) {
    const std::string caption = GTL_LngStr(kEmuSetupSection, key);
    // An empty text keeps the caption given at construction. The tab is found by its page, so the
    // captions stay right if the tabs are reordered.
    if (!caption.empty()) PageControl->setTabText(PageControl->indexOf(page), QString::fromStdString(caption));
  }
  // The handler must be set before this point for the values to appear here; otherwise the owner
  // calls LoadSettings after setting it.
  if (FDeviceHandler) LoadSettings();
}

// The window is reused between showings, so without this it would open on the tab last left.
void TEmuFiscalDeviceSetupWnd::FormShow() { PageControl->setCurrentWidget(TSDevice); }

void TEmuFiscalDeviceSetupWnd::LoadSettings() {
  if (!FDeviceHandler) return;
  LLibraryVersion->setText(
      QString::fromStdString(GTL_LngStr(kEmuSetupSection, "LibraryVersion", FDeviceHandler->GetLibraryVersion())));
  LoadPrinting(*FDeviceHandler);
  CBStorePrintedReceipts->setChecked(FDeviceHandler->StorePrintedReceipts());
  // Needed even though the check box is connected: loading a value equal to the current one sends
  // no toggled signal.
  UpdateInterface();
}

// Without a handler nothing is written. The edits reach the handler only through this call, apart
// from the header text that BProgramHeaderClick sends to the device directly.
void TEmuFiscalDeviceSetupWnd::SaveSettings() {
  if (!FDeviceHandler) return;
  SavePrinting(*FDeviceHandler);
  FDeviceHandler->SetStorePrintedReceipts(CBStorePrintedReceipts->isChecked());
}

void TEmuFiscalDeviceSetupWnd::BProgramHeaderClick() {
  // The question is asked only when there is a handler, and a refusal leaves the device untouched.
  if (!FDeviceHandler || !Prompter().Ask(kEmuSetupSection, "ProgramHeaderPrompt")) return;
  TWaitCursor wait;
  TEmuFiscalDeviceHandler& handler = *FDeviceHandler;
  // Each step runs only if the one before it succeeded, so exactly one message is shown. If
  // Connect fails, for example, ProgramHeader is never called and the connect error is the one the
  // user sees.
  if (!handler.Initialize()) {
    Prompter().Error("FISCALDEVICES", "ErrorCannotInitializeFiscalDevice");
  } else if (!handler.Connect()) {
    Prompter().Error("FISCALDEVICES", "ErrorCannotConnectWithFiscalDevice");
  } else if (handler.ProgramHeader(Trimmed(MHeader->toPlainText()), 0, 0)) {
    Prompter().Information(kEmuSetupSection, "NotifyHeaderProgrammedSuccessfully");
  } else {
    Prompter().Error(kEmuSetupSection, "ErrorCannotProgramHeader", {handler.GetLastErrorMessage()});
  }
  // Common end of all the branches: a connection opened above is closed whether programming worked
  // or failed, and nothing is done if none was made.
  if (handler.GetConnected()) handler.Disconnect();
}

// --- the selection window

TFiscalDeviceSelectWnd::TFiscalDeviceSelectWnd(QWidget* owner) : TBaseForm(owner) {
  SetFormDesign(this, "FiscalDeviceSelectWnd");
  GBDevice = MakeControl<QGroupBox>(this, "GBDevice");
  ProtocolsFrame = new TFiscalDeviceHandlersFrame(GBDevice);
  BSettings = MakeControl<QPushButton>(GBDevice, "BSettings");
  auto* device = new QHBoxLayout(GBDevice);
  device->addWidget(ProtocolsFrame, 1);
  device->addWidget(BSettings);
  BOK = MakeButton(this, this, "BOK", mrOk);
  BCancel = MakeButton(this, this, "BCancel", mrCancel);
  SetDefaultButton(BOK);
  SetCancelButton(BCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(GBDevice);
  layout->addStretch(1);
  layout->addLayout(ButtonRow({}, {BOK, BCancel}));
  SetClientSize(400, 110);
  // Fires for the user's choice alone, which is why LoadSettings calls UpdateInterface itself
  // after filling the list.
  ProtocolsFrame->OnChange = [this](TFiscalDeviceHandlersFrame*) { HandlerChanged(); };
  OnClick(BSettings, TCommandKind::Acts, [this] { BSettingsClick(); });
  UpdateInterface();
}

void TFiscalDeviceSelectWnd::UpdateInterface() {
  // With nothing selected there is no handler whose setup could be opened.
  BSettings->setEnabled(ProtocolsFrame->GetSelectedHandler() != nullptr);
}

void TFiscalDeviceSelectWnd::HandlerChanged() { UpdateInterface(); }

void TFiscalDeviceSelectWnd::SaveSettings() { FiscalDevice().SetActiveHandler(ProtocolsFrame->GetSelectedHandler()); }

void TFiscalDeviceSelectWnd::LoadSettings() {
  ProtocolsFrame->FillHandlers();
  ProtocolsFrame->SelectHandler(FiscalDevice().ActiveHandler());
  // Comes last because the button's state depends on the selection the lines above leave.
  UpdateInterface();
}

// The result only tells the caller which way the window closed; storing the choice is already done
// by FormClose.
bool TFiscalDeviceSelectWnd::Execute() { return ShowModal() == mrOk; }

void TFiscalDeviceSelectWnd::BSettingsClick() {
  // Opens the setup of the handler selected in the list, which need not be the active one yet.
  // Cancelling this window afterwards doesn't undo what that setup changed.
  if (TFiscalDeviceHandler* handler = ProtocolsFrame->GetSelectedHandler()) handler->ExecuteSetup();
}

void TFiscalDeviceSelectWnd::FormShow() { LoadSettings(); }

void TFiscalDeviceSelectWnd::FormClose(TCloseAction& /*action*/) {
  // Any other way of closing leaves the registry's active handler as it was, whatever was selected
  // in the list.
  if (ModalResult() != mrOk) return;
  // The new handler is made active before the company settings are saved, so that the save runs
  // with the new choice already in the registry.
  SaveSettings();
  AppServices().SaveCompanySettings(/*silent=*/false);
}

TFiscalDeviceSelectWnd& FiscalDeviceSelectWnd() {
  return tvx::kit::DoorWindowAs<TFiscalDeviceSelectWnd>("TFiscalDeviceSelectWnd");
}

TEmuFiscalDeviceSetupWnd& EmuFiscalDeviceSetupWnd() {
  return tvx::kit::DoorWindowAs<TEmuFiscalDeviceSetupWnd>("TEmuFiscalDeviceSetupWnd");
}
