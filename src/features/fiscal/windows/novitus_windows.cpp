// The Novitus handler's setup window and its port window.
#include "features/fiscal/windows/novitus_windows.h"

#include "core/base/number_input.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/fiscalprinter/port_config.h"
#include "core/fiscalprinter/transport.h"
#include "features/fiscal/rules/novitus_fiscal_handler.h"
#include "features/fiscal/windows/device_exchange.h"
#include "ui/kit/app_services.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_builder.h"
#include "ui/kit/form_table.h"
#include "ui/kit/form_texts.h"
#include "ui/kit/number_field.h"
#include "ui/kit/prompter.h"
#include "ui/kit/qt_text.h"
#include "ui/kit/window_door.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>
#include <optional>

using namespace tvx::kit;
using tvx::fiscalprinter::kDefaultTcpTimeout;
using tvx::fiscalprinter::TPortConfig;
using tvx::fiscalprinter::TPortKind;

namespace {

// The text sections of the two windows: the setup window reads its captions and messages under the
// first, the port window its refusals under the second.
constexpr const char* kSetupSection = "NOVITUSFISCALDEVICESETUPWND";
constexpr const char* kPortSection = "NOVITUSFISCALDEVICECOMMPORTWND";

// A letter's position here is also its item in the parity or flow control box, so the order must
// match the items shown there. With "NOESM", item 2 stands for "E".
constexpr const char* kParities = "NOESM";
constexpr const char* kFlowControls = "NXH";
// An item number in the speed list of MakeSerialPage, not a speed. It has to move with "9600" when
// that list changes.
constexpr int kSpeedDefault = 5; // 9600
// What the number fields take: a port number, and time-outs in milliseconds up to ten minutes.
constexpr TNumberRange kPortRange{1, 65535};
constexpr TNumberRange kTimeoutRange{1, 600000};
// A serial line's speed in bits per second: above any a serial port of a fiscal device runs at.
constexpr TNumberRange kSpeedRange{1, 4000000};

// The item of the letter in the list of letters; -1 when it is none of them.
int LetterIndex(const std::string& letter, const char* letters) {
  // An empty or longer text names no single letter, and the -1 leaves the combo box without a
  // choice.
  if (letter.size() != 1) return -1;
  // The search is bounded by the length, so the terminating zero of the list can't be found as a
  // letter.
  const char* at = std::char_traits<char>::find(letters, std::char_traits<char>::length(letters), letter[0]);
  return at ? static_cast<int>(at - letters) : -1;
}

// The reverse of LetterIndex: item 1 of "NXH" gives "X". An item outside the list, such as the -1
// of a box with nothing chosen, gives an empty text.
std::string IndexLetter(int index, const char* letters) {
  if (index < 0 || index >= static_cast<int>(std::char_traits<char>::length(letters))) return {};
  return std::string(1, letters[index]);
}

// The connection kind above the pages.
void MakeConnectionRow(TNovitusFiscalDeviceCommPortWnd& w) {
  w.TopPanel = MakeControl<QWidget>(&w, "TopPanel");
  w.LConnection = MakeControl<QLabel>(w.TopPanel, "LConnection");
  w.CBConnection = MakeControl<QComboBox>(w.TopPanel, "CBConnection");
  // The buddy lets the label's shortcut key move the focus to the box.
  w.LConnection->setBuddy(w.CBConnection);
  auto* top = new QHBoxLayout(w.TopPanel);
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(w.LConnection);
  top->addWidget(w.CBConnection, 1);
}

// The serial port page.
void MakeSerialPage(TNovitusFiscalDeviceCommPortWnd& w) {
  w.TSRS232 = MakeControl<QWidget>(w.PageControl, "TSRS232");
  w.LPortName = MakeControl<QLabel>(w.TSRS232, "LPortName");
  w.CBPortName = MakeEditableComboBox(w.TSRS232, "CBPortName");
  w.LDataBits = MakeControl<QLabel>(w.TSRS232, "LDataBits");
  w.CBDataBits = MakeControl<QComboBox>(w.TSRS232, "CBDataBits");
  // GetPortConfigString turns an item into data bits by adding 4, and SetPortConfigString
  // subtracts it again. The list must therefore start at 4 and have no gaps.
  w.CBDataBits->addItems({"4", "5", "6", "7", "8"});
  w.LSpeed = MakeControl<QLabel>(w.TSRS232, "LSpeed");
  w.CBSpeed = MakeEditableComboBox(w.TSRS232, "CBSpeed");
  // The box is editable, so these are suggestions and another speed can be typed. "9600" has to
  // stay at item kSpeedDefault.
  w.CBSpeed->addItems({"110", "300", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"});
  MakeNumberField(w.CBSpeed, kSpeedRange, w.LSpeed);
  w.LParity = MakeControl<QLabel>(w.TSRS232, "LParity");
  w.CBParity = MakeControl<QComboBox>(w.TSRS232, "CBParity");
  w.LStopBits = MakeControl<QLabel>(w.TSRS232, "LStopBits");
  w.CBStopBits = MakeControl<QComboBox>(w.TSRS232, "CBStopBits");
  // Stop bits are the item number plus one, in both directions.
  w.CBStopBits->addItems({"1", "2"});
  w.LFlowControl = MakeControl<QLabel>(w.TSRS232, "LFlowControl");
  w.CBFlowControl = MakeControl<QComboBox>(w.TSRS232, "CBFlowControl");
  w.LReadTimeOut = MakeControl<QLabel>(w.TSRS232, "LReadTimeOut");
  w.EReadTimeOut = MakeNumberEdit(w.TSRS232, "EReadTimeOut", kTimeoutRange, w.LReadTimeOut);
  w.LWriteTimeOut = MakeControl<QLabel>(w.TSRS232, "LWriteTimeOut");
  w.EWriteTimeOut = MakeNumberEdit(w.TSRS232, "EWriteTimeOut", kTimeoutRange, w.LWriteTimeOut);
  w.CBUseReadBuffer = MakeControl<QCheckBox>(w.TSRS232, "CBUseReadBuffer");
  auto* serial = new QGridLayout(w.TSRS232);
  // The returned row is the first free one below the labelled rows, and the check box goes there.
  const int row = AddLabelledRows(serial, {{w.LPortName, w.CBPortName},
                                           {w.LDataBits, w.CBDataBits},
                                           {w.LSpeed, w.CBSpeed},
                                           {w.LParity, w.CBParity},
                                           {w.LStopBits, w.CBStopBits},
                                           {w.LFlowControl, w.CBFlowControl},
                                           {w.LReadTimeOut, w.EReadTimeOut},
                                           {w.LWriteTimeOut, w.EWriteTimeOut}});
  serial->addWidget(w.CBUseReadBuffer, row, 0, 1, 2);
  // The empty row below the check box takes the spare height, which keeps the fields together at
  // the top.
  serial->setRowStretch(row + 1, 1);
  serial->setColumnStretch(1, 1);
  // The tab bar is hidden, so the page needs no caption. What matters is the order of the addTab
  // calls: this page must be number 0, the item of the serial connection.
  w.PageControl->addTab(w.TSRS232, {});
}

// The TCP/IP page.
void MakeTcpPage(TNovitusFiscalDeviceCommPortWnd& w) {
  w.TSTCPIP = MakeControl<QWidget>(w.PageControl, "TSTCPIP");
  w.LTCPIPHost = MakeControl<QLabel>(w.TSTCPIP, "LTCPIPHost");
  w.ETCPIPHost = MakeControl<QLineEdit>(w.TSTCPIP, "ETCPIPHost");
  w.LTCPIPPort = MakeControl<QLabel>(w.TSTCPIP, "LTCPIPPort");
  w.ETCPIPPort = MakeNumberEdit(w.TSTCPIP, "ETCPIPPort", kPortRange, w.LTCPIPPort);
  w.LTCPIPConnectionTimeout = MakeControl<QLabel>(w.TSTCPIP, "LTCPIPConnectionTimeout");
  w.ETCPIPConnectionTimeout =
      MakeNumberEdit(w.TSTCPIP, "ETCPIPConnectionTimeout", kTimeoutRange, w.LTCPIPConnectionTimeout);
  w.LTCPIPTimeout = MakeControl<QLabel>(w.TSTCPIP, "LTCPIPTimeout");
  w.ETCPIPTimeout = MakeNumberEdit(w.TSTCPIP, "ETCPIPTimeout", kTimeoutRange, w.LTCPIPTimeout);
  w.LTCPIPConnectionTimeoutUnit = MakeControl<QLabel>(w.TSTCPIP, "LTCPIPConnectionTimeoutUnit");
  w.LTCPIPTimeoutUnit = MakeControl<QLabel>(w.TSTCPIP, "LTCPIPTimeoutUnit");
  auto* tcp = new QGridLayout(w.TSTCPIP);
  const int tcpRow = AddLabelledRows(tcp, {{w.LTCPIPHost, w.ETCPIPHost},
                                           {w.LTCPIPPort, w.ETCPIPPort},
                                           {w.LTCPIPConnectionTimeout, w.ETCPIPConnectionTimeout},
                                           {w.LTCPIPTimeout, w.ETCPIPTimeout}});
  // The units stand beside the last two labelled rows. With four rows added from row 0, tcpRow is
  // 4 and the units land in rows 2 and 3, so a row added after the time-outs would shift these
  // offsets.
  tcp->addWidget(w.LTCPIPConnectionTimeoutUnit, tcpRow - 2, 2);
  tcp->addWidget(w.LTCPIPTimeoutUnit, tcpRow - 1, 2);
  tcp->setRowStretch(tcpRow, 1);
  tcp->setColumnStretch(1, 1);
  // Has to be page 1, the number GetPortConfigString reads as TCP/IP.
  w.PageControl->addTab(w.TSTCPIP, {});
}

// The communication hub page.
void MakeHubPage(TNovitusFiscalDeviceCommPortWnd& w) {
  w.TSOICCommHub = MakeControl<QWidget>(w.PageControl, "TSOICCommHub");
  w.LOICCommHubChannelID = MakeControl<QLabel>(w.TSOICCommHub, "LOICCommHubChannelID");
  w.EOICCommHubChannelID = MakeControl<QLineEdit>(w.TSOICCommHub, "EOICCommHubChannelID");
  w.LOICCommHubChannelName = MakeControl<QLabel>(w.TSOICCommHub, "LOICCommHubChannelName");
  w.EOICCommHubChannelName = MakeControl<QLineEdit>(w.TSOICCommHub, "EOICCommHubChannelName");
  w.LOICCommHubLinkName = MakeControl<QLabel>(w.TSOICCommHub, "LOICCommHubLinkName");
  w.EOICCommHubLinkName = MakeControl<QLineEdit>(w.TSOICCommHub, "EOICCommHubLinkName");
  w.LOICCommTimeOut = MakeControl<QLabel>(w.TSOICCommHub, "LOICCommTimeOut");
  w.EOICCommHubTimeOut = MakeNumberEdit(w.TSOICCommHub, "EOICCommHubTimeOut", kTimeoutRange, w.LOICCommTimeOut);
  w.CBIOCCommHubConnectAsMaster = MakeControl<QCheckBox>(w.TSOICCommHub, "CBIOCCommHubConnectAsMaster");
  auto* hub = new QGridLayout(w.TSOICCommHub);
  const int hubRow = AddLabelledRows(hub, {{w.LOICCommHubChannelID, w.EOICCommHubChannelID},
                                           {w.LOICCommHubChannelName, w.EOICCommHubChannelName},
                                           {w.LOICCommHubLinkName, w.EOICCommHubLinkName},
                                           {w.LOICCommTimeOut, w.EOICCommHubTimeOut}});
  // The check box has no label of its own, so it spans both the label and the field column.
  hub->addWidget(w.CBIOCCommHubConnectAsMaster, hubRow, 0, 1, 2);
  hub->setRowStretch(hubRow + 1, 1);
  hub->setColumnStretch(1, 1);
  // Has to be page 2, the number GetPortConfigString reads as the hub.
  w.PageControl->addTab(w.TSOICCommHub, {});
}

// The OK and Cancel row.
void MakePortButtons(TNovitusFiscalDeviceCommPortWnd& w) {
  w.Panel1 = MakeControl<QWidget>(&w, "Panel1");
  // CloseQuery checks the fields only when the window closes with this result, so Cancel can leave
  // with unfinished values.
  w.BOK = MakeButton(&w, w.Panel1, "BOK", mrOk);
  w.BCancel = MakeButton(&w, w.Panel1, "BCancel", mrCancel);
  auto* buttons = ButtonRow({}, {w.BOK, w.BCancel});
  buttons->setContentsMargins(0, 0, 0, 0);
  w.Panel1->setLayout(buttons);
  w.SetDefaultButton(w.BOK);
  w.SetCancelButton(w.BCancel);
}

} // namespace

// --- the port window

TNovitusFiscalDeviceCommPortWnd::TNovitusFiscalDeviceCommPortWnd(QWidget* owner)
    : TBaseForm(owner), PortLister(&tvx::fiscalprinter::DetectSerialPorts), FPrompter(&DefaultPrompter()) {
  SetFormDesign(this, "NovitusFiscalDeviceCommPortWnd");
  MakeConnectionRow(*this);
  PageControl = MakeControl<QTabWidget>(this, "PageControl");
  // The pages are switched by CBConnection through UpdateInterface, so the tabs themselves are not
  // offered.
  PageControl->tabBar()->hide();

  // The three pages are added in the order of the connection kinds, because the item in
  // CBConnection is used directly as the page number.
  MakeSerialPage(*this);
  MakeTcpPage(*this);
  MakeHubPage(*this);
  MakePortButtons(*this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
  layout->addWidget(TopPanel);
  layout->addWidget(PageControl, 1);
  layout->addWidget(Panel1);
  SetClientSize(400, 330);
  // The activated signal comes only from a choice by the user. Code that sets the item itself, as
  // below and in SetPortConfigString, has to call UpdateInterface afterwards.
  connect(CBConnection, qOverload<int>(&QComboBox::activated), this, [this] { UpdateInterface(); });
  CBConnection->setCurrentIndex(0);
  UpdateInterface();
}

// Fills the port box afresh from PortLister. Without a lister the list stays empty, and a port can
// still be typed.
void TNovitusFiscalDeviceCommPortWnd::DetectSerialPorts() {
  CBPortName->clear();
  if (PortLister)
    for (const std::string& port : PortLister()) CBPortName->addItem(Q(port));
  // Qt makes the first item added to an empty box the current one. Clearing the choice keeps a
  // detected port from looking like the configured one.
  CBPortName->setCurrentIndex(-1);
}

// Fills all three pages from one string, whatever its kind: the page of that kind shows the values
// read, the others their defaults or empty fields. Nothing from an earlier opening is left over
// when the user switches the connection.
void TNovitusFiscalDeviceCommPortWnd::SetPortConfigString(const std::string& config) {
  // Comes before the port is looked up, since the lookup searches the list made here and the
  // refill would clear a port already shown.
  DetectSerialPorts();
  const TPortConfig read = tvx::fiscalprinter::ReadPortConfigString(config);
  const TPortConfig defaults;
  const bool serial = read.Kind == TPortKind::Serial;
  // Serial values: those read for the serial form, the defaults for the others.
  const TPortConfig& s = serial ? read : defaults;
  const QString port = Q(tvx::fiscalprinter::SerialDevicePath(s.PortName));
  // MatchFixedString compares the whole text without regard to case. An empty port is not searched
  // for at all.
  const int portIndex = port.isEmpty() ? -1 : CBPortName->findText(port, Qt::MatchFixedString);
  CBPortName->setCurrentIndex(portIndex);
  // A configured port that is not detected now, for example with its adapter unplugged, is shown
  // as typed text. OK then keeps it instead of losing it.
  if (portIndex < 0) CBPortName->setEditText(port);
  // 8 data bits give item 4. A value outside 4 to 8 matches no item and leaves the box without a
  // choice.
  CBDataBits->setCurrentIndex(s.DataBits - 4);
  const int speed = CBSpeed->findText(QString::number(s.Speed));
  // An unlisted speed first selects the default item and then replaces its text. 14400 thus stands
  // in the field as 14400, and GetPortConfigString reads the text, not the item.
  CBSpeed->setCurrentIndex(speed >= 0 ? speed : kSpeedDefault);
  if (speed < 0) CBSpeed->setEditText(QString::number(s.Speed));
  CBParity->setCurrentIndex(LetterIndex(s.Parity, kParities));
  CBStopBits->setCurrentIndex(s.StopBits - 1);
  CBFlowControl->setCurrentIndex(LetterIndex(s.FlowControl, kFlowControls));
  EReadTimeOut->setText(QString::number(s.ReadTimeout));
  EWriteTimeOut->setText(QString::number(s.WriteTimeout));
  CBUseReadBuffer->setChecked(s.UseReadBuffer);

  // TCP/IP: the string's values, else an empty host and port; a time-out the string leaves out
  // (or gives as 0 or less) shows the one the printer uses then.
  const bool tcp = read.Kind == TPortKind::Tcp;
  // Both 0 and a negative number show kDefaultTcpTimeout. The calls below pass 0 for a string of
  // another kind, so a newly chosen TCP/IP page starts with usable time-outs.
  const auto timeout = [](int ms) { return QString::number(ms > 0 ? ms : kDefaultTcpTimeout); };
  ETCPIPHost->setText(tcp ? Q(read.Host) : QString());
  // Port 0 means none was given, so the field is left empty rather than showing a 0 outside
  // kPortRange.
  ETCPIPPort->setText(tcp && read.Port != 0 ? QString::number(read.Port) : QString());
  ETCPIPConnectionTimeout->setText(timeout(tcp ? read.ConnectionTimeout : 0));
  ETCPIPTimeout->setText(timeout(tcp ? read.Timeout : 0));

  const bool hub = read.Kind == TPortKind::Hub;
  EOICCommHubChannelID->setText(hub ? Q(read.HubChannelID) : QString());
  EOICCommHubChannelName->setText(hub ? Q(read.HubChannelName) : QString());
  EOICCommHubLinkName->setText(hub ? Q(read.HubLinkName) : QString());
  // Unlike the TCP/IP time-outs, this one is shown as read, with no default put in for 0.
  EOICCommHubTimeOut->setText(hub ? QString::number(read.HubTimeout) : QString());
  CBIOCCommHubConnectAsMaster->setChecked(hub && read.ConnectToHubAsMaster);

  // Relies on the kinds being numbered like the items and the pages: serial 0, TCP/IP 1, hub 2.
  // Setting the item from code sends no activated signal, hence the call that follows.
  CBConnection->setCurrentIndex(static_cast<int>(read.Kind));
  UpdateInterface();
}

namespace {

// The whole number a field of the port holds (a speed, a port, a time-out within its bounds), as
// the field took it; 0, which the port refuses, for a text it does not take.
int WholeOf(const QString& text) {
  // The number is read in 64 bits and then checked against int, so a large entry is refused
  // instead of wrapping round. 3000000000 is above 2147483647 and gives 0.
  const std::optional<std::int64_t> value = TypedWholeOf(TNumberKind::Whole, text.toStdString());
  const bool held = value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max();
  return held ? static_cast<int>(*value) : 0;
}

} // namespace

// The reverse of SetPortConfigString for the chosen connection. Fields of the other pages are not
// read, and their members of the config keep their defaults.
std::string TNovitusFiscalDeviceCommPortWnd::GetPortConfigString() const {
  TPortConfig c;
  switch (CBConnection->currentIndex()) {
  case 0:
    c.Kind = TPortKind::Serial;
    c.PortName = Trimmed(CBPortName->currentText());
    // With nothing chosen the item is -1, which would come out as 3 data bits. It is written as 0
    // instead.
    c.DataBits = CBDataBits->currentIndex() >= 0 ? CBDataBits->currentIndex() + 4 : 0;
    // Takes the text because a typed speed need not be an item of the list.
    c.Speed = WholeOf(CBSpeed->currentText());
    c.Parity = IndexLetter(CBParity->currentIndex(), kParities);
    c.StopBits = CBStopBits->currentIndex() >= 0 ? CBStopBits->currentIndex() + 1 : 0;
    c.FlowControl = IndexLetter(CBFlowControl->currentIndex(), kFlowControls);
    c.ReadTimeout = WholeOf(EReadTimeOut->text());
    c.WriteTimeout = WholeOf(EWriteTimeOut->text());
    c.UseReadBuffer = CBUseReadBuffer->isChecked();
    break;
  case 1:
    c.Kind = TPortKind::Tcp;
    c.Host = Trimmed(ETCPIPHost->text());
    c.Port = WholeOf(ETCPIPPort->text());
    c.ConnectionTimeout = WholeOf(ETCPIPConnectionTimeout->text());
    c.Timeout = WholeOf(ETCPIPTimeout->text());
    break;
  case 2:
    c.Kind = TPortKind::Hub;
    c.HubChannelID = Trimmed(EOICCommHubChannelID->text());
    c.HubChannelName = Trimmed(EOICCommHubChannelName->text());
    c.HubLinkName = Trimmed(EOICCommHubLinkName->text());
    c.HubTimeout = WholeOf(EOICCommHubTimeOut->text());
    c.ConnectToHubAsMaster = CBIOCCommHubConnectAsMaster->isChecked();
    break;
  // With no connection chosen there is nothing to describe, so the string is empty.
  default: return {};
  }
  return tvx::fiscalprinter::WritePortConfigString(c);
}

// Brings the page in line with the chosen connection. It has to run after each change of
// CBConnection, whether by the user or by code.
void TNovitusFiscalDeviceCommPortWnd::UpdateInterface() {
  const int index = CBConnection->currentIndex();
  // Guards against a box without a choice (-1) and against an item that has no page.
  if (index < 0 || index >= PageControl->count()) return;
  PageControl->setCurrentIndex(index);
  // Only the chosen connection's fields count: what another page holds is not taken at OK.
  for (int page = 0; page < PageControl->count(); ++page) PageControl->widget(page)->setEnabled(page == index);
}

// A null prompter brings back the default one. The window keeps only the pointer, so the prompter
// passed in must live as long as it is in use here.
void TNovitusFiscalDeviceCommPortWnd::SetPrompter(tvx::IPrompter* prompter) {
  FPrompter = prompter ? prompter : &DefaultPrompter();
}

// Returns the text key of the first TCP/IP field that can't be taken, or null when all can. The
// order host, port, time-outs decides which refusal is told when several fields are wrong.
const char* TNovitusFiscalDeviceCommPortWnd::TcpRefusal() const {
  if (Trimmed(ETCPIPHost->text()).empty()) return "ErrorTCPIPHost";
  if (!NumberFieldHoldsValue(ETCPIPPort)) return "ErrorTCPIPPort";
  // Both time-outs share one key, so CloseQuery has to find out again which of them was meant.
  for (const QLineEdit* timeout : {ETCPIPConnectionTimeout, ETCPIPTimeout})
    if (!NumberFieldHoldsValue(timeout)) return "ErrorTCPIPTimeout";
  return nullptr;
}

bool TNovitusFiscalDeviceCommPortWnd::CloseQuery() {
  // Only OK on a TCP/IP connection is checked here. Cancelling, or OK with another kind, closes at
  // once.
  if (ModalResult() != mrOk || CBConnection->currentIndex() != static_cast<int>(TPortKind::Tcp)) return true;
  const char* refusal = TcpRefusal();
  if (!refusal) return true;
  FPrompter->Error(kPortSection, refusal);
  QLineEdit* field = ETCPIPHost;
  // The keys are compared by content through string_view; comparing the bare pointers would
  // compare addresses.
  if (std::string_view(refusal) == "ErrorTCPIPPort") field = ETCPIPPort;
  if (std::string_view(refusal) == "ErrorTCPIPTimeout")
    field = NumberFieldHoldsValue(ETCPIPConnectionTimeout) ? ETCPIPTimeout : ETCPIPConnectionTimeout;
  // The focus goes to the refused field, and the false result keeps the window open for correcting
  // it.
  field->setFocus();
  return false;
}

// --- the setup window

TNovitusFiscalDeviceSetupWnd::TNovitusFiscalDeviceSetupWnd(QWidget* owner) : TFiscalDeviceSetupWnd(owner) {
  SetFormDesign(this, "NovitusFiscalDeviceSetupWnd");
  auto text = [](const char* key) { return DesignText(kSetupSection, key); };
  PageControl = MakeControl<QTabWidget>(this, "PageControl");

  TSDevice = MakeControl<QWidget>(PageControl, "TSDevice");
  LPrinterDriver = MakeControl<QLabel>(TSDevice, "LPrinterDriver");
  CBPrinterDriver = MakeControl<QComboBox>(TSDevice, "CBPrinterDriver");
  // The items' texts are the model names themselves: LoadSettings finds the stored model by its
  // text, and SelectedModel hands the text back to the handler.
  for (const char* model : kNovitusPrinterModels) CBPrinterDriver->addItem(QString::fromLatin1(model));
  LPrinterDriver->setBuddy(CBPrinterDriver);
  LLibraryVersion = MakeControl<QLabel>(TSDevice, "LLibraryVersion");
  BCommunicationPort = MakeControl<QPushButton>(TSDevice, "BCommunicationPort");
  BCommunicationTest = MakeControl<QPushButton>(TSDevice, "BCommunicationTest");
  BApplyDeviceSettings = MakeControl<QPushButton>(TSDevice, "BApplyDeviceSettings");
  auto* device = new QGridLayout(TSDevice);
  device->addWidget(LPrinterDriver, 0, 0);
  device->addWidget(CBPrinterDriver, 0, 1);
  device->addWidget(LLibraryVersion, 1, 0, 1, 2);
  auto* deviceButtons = new QHBoxLayout;
  deviceButtons->addWidget(BCommunicationPort);
  deviceButtons->addWidget(BCommunicationTest);
  deviceButtons->addStretch(1);
  deviceButtons->addWidget(BApplyDeviceSettings);
  device->addLayout(deviceButtons, 2, 0, 1, 2);
  device->setRowStretch(3, 1);
  device->setColumnStretch(1, 1);
  PageControl->addTab(TSDevice, text("TSDevice"));

  AddPrintingTab(*PageControl, kSetupSection);

  Content()->addWidget(PageControl);
  SetClientSize(540, 360);
  connect(CBPrintFooter, &QCheckBox::toggled, this, [this] { UpdateInterface(); });
  // Since activated comes only from the user, showing the stored model in LoadSettings does not
  // enable Apply.
  connect(CBPrinterDriver, qOverload<int>(&QComboBox::activated), this, [this] { CBPrinterDriverSelect(); });
  OnClick(BApplyDeviceSettings, TCommandKind::Stores, [this] { BApplyDeviceSettingsClick(); });
  OnClick(BCommunicationPort, TCommandKind::Acts, [this] { BCommunicationPortClick(); });
  OnClick(BCommunicationTest, TCommandKind::Acts, [this] { BCommunicationTestClick(); });
  OnClick(BProgramHeader, TCommandKind::Outputs, [this] { BProgramHeaderClick(); });
  UpdateInterface();
}

void TNovitusFiscalDeviceSetupWnd::OnShellLoaded() {
  // The tabs' captions are not controls of their own: they follow the language here.
  const std::pair<QWidget*, const char*> tabs[] = {{TSDevice, "TSDevice"}, {TSPrinting, "TSPrinting"}};
  for (const auto& [page, key] : tabs) {
    // An empty text leaves the tab's present caption alone. The tab is found by its page, so the
    // captions don't depend on the order of the tabs.
    const std::string caption = GTL_LngStr(kSetupSection, key);
    if (!caption.empty()) PageControl->setTabText(PageControl->indexOf(page), Q(caption));
  }
  // The window can be loaded or change its language while no setup is running, and then there is
  // no handler to ask for a version.
  if (FDeviceHandler)
    LLibraryVersion->setText(Q(GTL_LngStr(kSetupSection, "LibraryVersion", FDeviceHandler->GetLibraryVersion())));
}

void TNovitusFiscalDeviceSetupWnd::FormShow() {
  PageControl->setCurrentWidget(TSDevice);
  // Nothing has been changed yet at this point. Choosing a model or confirming the port window
  // enables the button again.
  BApplyDeviceSettings->setEnabled(false);
}

void TNovitusFiscalDeviceSetupWnd::LoadSettings() {
  if (!FDeviceHandler) return;
  // From here the window works on its own copy of the port string. The handler gets it back
  // through Apply, through SaveSettings, or for the length of a test.
  FPortConfigString = FDeviceHandler->PortConfigString();
  LLibraryVersion->setText(Q(GTL_LngStr(kSetupSection, "LibraryVersion", FDeviceHandler->GetLibraryVersion())));
  // A stored model missing from the list gives -1, so the box shows no choice and SelectedModel
  // returns an empty text.
  CBPrinterDriver->setCurrentIndex(CBPrinterDriver->findText(Q(FDeviceHandler->PrinterDriver())));
  LoadPrinting(*FDeviceHandler);
  UpdateInterface();
}

// Hands the port, the model and the printing settings to the handler. It does not store them:
// RunNovitusSetup does that afterwards.
void TNovitusFiscalDeviceSetupWnd::SaveSettings() {
  if (!FDeviceHandler) return;
  FDeviceHandler->SetPortConfigString(FPortConfigString);
  FDeviceHandler->SetPrinterDriver(SelectedModel());
  SavePrinting(*FDeviceHandler);
}

void TNovitusFiscalDeviceSetupWnd::BApplyDeviceSettingsClick() {
  // Applies the port and the model without the printing settings. They stay in the handler even if
  // the window is cancelled later, but RunNovitusSetup then doesn't store the company settings.
  if (FDeviceHandler) {
    FDeviceHandler->SetPortConfigString(FPortConfigString);
    FDeviceHandler->SetPrinterDriver(SelectedModel());
  }
  BApplyDeviceSettings->setEnabled(false);
}

void TNovitusFiscalDeviceSetupWnd::CBPrinterDriverSelect() { BApplyDeviceSettings->setEnabled(true); }

// Uses the port window set in FPortWindow if there is one, and the shared one otherwise.
TNovitusFiscalDeviceCommPortWnd& TNovitusFiscalDeviceSetupWnd::PortWindow() {
  return FPortWindow ? *FPortWindow : NovitusFiscalDeviceCommPortWnd();
}

void TNovitusFiscalDeviceSetupWnd::BCommunicationPortClick() {
  TNovitusFiscalDeviceCommPortWnd& window = PortWindow();
  // The window is reused, so it is filled again at each opening. This drops edits that were
  // cancelled the time before.
  window.SetPortConfigString(FPortConfigString);
  if (window.ShowModal() != mrOk) return;
  // Changes only the window's copy. The handler keeps its own port until Apply or OK.
  FPortConfigString = window.GetPortConfigString();
  BApplyDeviceSettings->setEnabled(true);
}

std::string TNovitusFiscalDeviceSetupWnd::SelectedModel() const {
  return CBPrinterDriver->currentIndex() >= 0 ? CBPrinterDriver->currentText().toStdString() : std::string();
}

// Stops at the first step that fails and returns that step, so ReportStep can tell the matching
// message. FDeviceHandler must be set; both callers check it first.
TNovitusFiscalDeviceSetupWnd::TDeviceStep TNovitusFiscalDeviceSetupWnd::ConnectDevice() {
  if (!FDeviceHandler->Initialize()) return TDeviceStep::Initialize;
  if (!FDeviceHandler->Connect()) return TDeviceStep::Connect;
  return TDeviceStep::Connected;
}

// Tells the failure of the step, if any, and returns true only for a connected device, so callers
// can use it as their condition for going on.
bool TNovitusFiscalDeviceSetupWnd::ReportStep(TDeviceStep step) {
  if (step == TDeviceStep::Initialize) tvx::fiscalwindows::ReportInitializeFailure(*FDeviceHandler, Prompter());
  if (step == TDeviceStep::Connect) tvx::fiscalwindows::ReportConnectFailure(*FDeviceHandler, Prompter());
  return step == TDeviceStep::Connected;
}

namespace {

// For its lifetime the handler speaks with the port and the model the window shows, applied or
// not; its own come back afterwards (and, when they differ, want Initialize again).
class TShownDeviceSettings {
public:
  // The handler's own port and model are copied in the initializer list, before the body
  // overwrites them.
  TShownDeviceSettings(TNovitusFiscalDeviceHandler& handler, std::string port, std::string model)
      : FHandler(handler), FPort(handler.PortConfigString()), FModel(handler.PrinterDriver()) {
    handler.SetPortConfigString(std::move(port));
    handler.SetPrinterDriver(std::move(model));
  }
  // Being a destructor, this restores the settings on every way out of the calling method,
  // including the early return after an abort.
  ~TShownDeviceSettings() {
    FHandler.SetPortConfigString(FPort);
    FHandler.SetPrinterDriver(FModel);
  }
  // A copy would put the old settings back a second time, possibly over newer ones.
  TShownDeviceSettings(const TShownDeviceSettings&) = delete;
  TShownDeviceSettings& operator=(const TShownDeviceSettings&) = delete;

private:
  TNovitusFiscalDeviceHandler& FHandler;
  std::string FPort;
  std::string FModel;
};

} // namespace

void TNovitusFiscalDeviceSetupWnd::BCommunicationTestClick() {
  if (!FDeviceHandler) return;
  TWaitCursor wait;
  // Lets the user try a port or model before applying it. It is declared outside the inner block,
  // so the handler still has the shown settings when a failure is reported, and gets its own back
  // at the return.
  TShownDeviceSettings shown(*FDeviceHandler, FPortConfigString, SelectedModel());
  TDeviceStep step;
  bool read = false;
  bool aborted = false;
  std::string device, version;
  {
    // Lives only for the inner block, which covers the talk with the device and ends before any
    // message is shown.
    tvx::fiscalwindows::TDeviceExchange exchange(this);
    step = ConnectDevice();
    // The version is asked for only on a connected device; after a failed step read stays false.
    read = step == TDeviceStep::Connected && FDeviceHandler->ReadVersion(device, version);
    // Decided by the handler's state rather than by step, so the connection is closed when reading
    // the version fails as well.
    if (FDeviceHandler->GetConnected()) FDeviceHandler->Disconnect();
    // Has to be fetched here, because exchange is gone after the block.
    aborted = exchange.Aborted();
  }
  // The user who aborted knows; a failure is told once the progress is gone.
  if (aborted) return;
  // ReportStep comes first because it also tells the failure. With read tested first, a failed
  // connection would pass without a message.
  if (ReportStep(step) && read)
    Prompter().Information(kSetupSection, "NotifyConnectionTestSuccessful", {device, version});
}

void TNovitusFiscalDeviceSetupWnd::BProgramHeaderClick() {
  // The question comes before anything is touched, so a refusal leaves the handler and the device
  // as they were.
  if (!FDeviceHandler || !Prompter().Ask(kSetupSection, "ProgramHeaderPrompt")) return;
  TWaitCursor wait;
  TShownDeviceSettings shown(*FDeviceHandler, FPortConfigString, SelectedModel());
  TDeviceStep step;
  bool programmed = false;
  bool aborted = false;
  {
    tvx::fiscalwindows::TDeviceExchange exchange(this);
    step = ConnectDevice();
    // Sends the header text as it stands in the window now, saved or not, with the white space at
    // its ends trimmed.
    programmed = step == TDeviceStep::Connected && FDeviceHandler->ProgramHeader(Trimmed(MHeader->toPlainText()), 0, 0);
    if (FDeviceHandler->GetConnected()) FDeviceHandler->Disconnect();
    aborted = exchange.Aborted();
  }
  // After an abort ReportStep is not called at all, so no failure message follows. Past this line
  // the device was connected, and only the programming itself can have failed.
  if (aborted || !ReportStep(step)) return;
  if (programmed)
    Prompter().Information(kSetupSection, "NotifyHeaderProgrammedSuccessfully");
  else
    Prompter().Error(kSetupSection, "ErrorCannotProgramHeader", {FDeviceHandler->GetLastErrorMessage()});
}

// Runs the setup for one handler and returns true only when the user confirmed it and the settings
// were handed on for storing. A handler of another type gives false without opening the window.
bool RunNovitusSetup(TFiscalDeviceHandler& handler) {
  auto* novitus = dynamic_cast<TNovitusFiscalDeviceHandler*>(&handler);
  if (!novitus) return false;
  TNovitusFiscalDeviceSetupWnd& window = NovitusFiscalDeviceSetupWnd();
  // The window outlives the handler (a company opened anew makes the handlers anew), so it forgets
  // the handler when the setup ends: a later language switch must not read a freed one.
  struct TForget {
    // Its destructor runs at each return below, whether the setup was confirmed or cancelled, and
    // also when an exception leaves the function.
    TNovitusFiscalDeviceSetupWnd& Window;
    ~TForget() { Window.FDeviceHandler = nullptr; }
  } forget{window};
  // Must be set before LoadSettings, which returns at once without a handler and would leave the
  // values of the last setup on show.
  window.FDeviceHandler = novitus;
  window.LoadSettings();
  if (window.ShowModal() != mrOk) return false;
  // Goes before the company settings are saved, so that the handler already holds the new values
  // by then.
  window.SaveSettings();
  AppServices().SaveCompanySettings(/*silent=*/false);
  return true;
}

// Gives the window found under its class name, so callers share it rather than create their own.
TNovitusFiscalDeviceSetupWnd& NovitusFiscalDeviceSetupWnd() {
  return tvx::kit::DoorWindowAs<TNovitusFiscalDeviceSetupWnd>("TNovitusFiscalDeviceSetupWnd");
}

TNovitusFiscalDeviceCommPortWnd& NovitusFiscalDeviceCommPortWnd() {
  return tvx::kit::DoorWindowAs<TNovitusFiscalDeviceCommPortWnd>("TNovitusFiscalDeviceCommPortWnd");
}
