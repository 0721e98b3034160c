// TNovitusFiscalDeviceSetupWnd: the Novitus handler's setup (printer model, port, communication
// test, header programming, header and footer); TNovitusFiscalDeviceCommPortWnd: the port window,
// which reads a port configuration string into its controls and builds one from them.
#pragma once

#include "features/fiscal/windows/fiscal_device_windows.h"

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class TFiscalDeviceHandler;
class TNovitusFiscalDeviceHandler;

class TNovitusFiscalDeviceCommPortWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TNovitusFiscalDeviceCommPortWnd(QWidget* owner = nullptr);

  // Fills CBPortName with the ports that open, nothing selected.
  virtual void DetectSerialPorts();
  // The controls from the string (the defaults where it says nothing); the page of its form.
  void SetPortConfigString(const std::string& config);
  // The string of the selected connection; empty when none is selected.
  std::string GetPortConfigString() const;
  // Shows the page of the selected connection.
  virtual void UpdateInterface();
  // The kit's boxes unless a test sets another.
  void SetPrompter(tvx::IPrompter* prompter);
  // The key of what the TCP/IP page lacks (a host, a port 1..65535, time-outs in milliseconds);
  // null when it holds what a connection needs.
  const char* TcpRefusal() const;

  // Where the port list comes from (the system's serial ports unless a test sets another).
  std::function<std::vector<std::string>()> PortLister;

  QWidget* TopPanel;
  QLabel* LConnection;
  QComboBox* CBConnection;
  QTabWidget* PageControl;
  QWidget* TSRS232;
  QLabel* LPortName;
  QComboBox* CBPortName;
  QLabel* LDataBits;
  QComboBox* CBDataBits;
  QLabel* LSpeed;
  QComboBox* CBSpeed;
  QLabel* LParity;
  QComboBox* CBParity;
  QLabel* LStopBits;
  QComboBox* CBStopBits;
  QLabel* LFlowControl;
  QComboBox* CBFlowControl;
  QLabel* LReadTimeOut;
  QLineEdit* EReadTimeOut;
  QLabel* LWriteTimeOut;
  QLineEdit* EWriteTimeOut;
  QCheckBox* CBUseReadBuffer;
  QWidget* TSTCPIP;
  QLabel* LTCPIPHost;
  QLineEdit* ETCPIPHost;
  QLabel* LTCPIPPort;
  QLineEdit* ETCPIPPort;
  QLabel* LTCPIPConnectionTimeout;
  QLineEdit* ETCPIPConnectionTimeout;
  QLabel* LTCPIPTimeout;
  QLineEdit* ETCPIPTimeout;
  QLabel* LTCPIPConnectionTimeoutUnit;
  QLabel* LTCPIPTimeoutUnit;
  QWidget* TSOICCommHub;
  QLabel* LOICCommHubChannelID;
  QLineEdit* EOICCommHubChannelID;
  QLabel* LOICCommHubChannelName;
  QLineEdit* EOICCommHubChannelName;
  QLabel* LOICCommHubLinkName;
  QLineEdit* EOICCommHubLinkName;
  QLabel* LOICCommTimeOut;
  QLineEdit* EOICCommHubTimeOut;
  QCheckBox* CBIOCCommHubConnectAsMaster;
  QWidget* Panel1;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  // OK on the TCP/IP page is refused, with the error box, while TcpRefusal() names something.
  bool CloseQuery() override;

private:
  tvx::IPrompter* FPrompter;
};

class TNovitusFiscalDeviceSetupWnd : public TFiscalDeviceSetupWnd {
  Q_OBJECT

public:
  explicit TNovitusFiscalDeviceSetupWnd(QWidget* owner = nullptr);

  void LoadSettings() override;
  void SaveSettings() override;
  void OnShellLoaded() override;
  // The working port string and the chosen model go to the handler now.
  void BApplyDeviceSettingsClick();
  void CBPrinterDriverSelect();
  void BCommunicationPortClick();
  void BCommunicationTestClick();
  void BProgramHeaderClick();

  // The port window this one opens (the catalog's unless a test sets another).
  void SetPortWindow(TNovitusFiscalDeviceCommPortWnd* window) { FPortWindow = window; }
  TNovitusFiscalDeviceCommPortWnd& PortWindow();

  TNovitusFiscalDeviceHandler* FDeviceHandler = nullptr;
  std::string FPortConfigString;

  QTabWidget* PageControl;
  QWidget* TSDevice;
  QLabel* LPrinterDriver;
  QComboBox* CBPrinterDriver;
  QLabel* LLibraryVersion;
  QPushButton* BCommunicationPort;
  QPushButton* BCommunicationTest;
  QPushButton* BApplyDeviceSettings;

protected:
  void FormShow() override;

private:
  // How far Initialize and Connect came.
  enum class TDeviceStep { Initialize, Connect, Connected };
  TDeviceStep ConnectDevice();
  // The error box of a step that failed; true when the handler connected.
  bool ReportStep(TDeviceStep step);
  // The model chosen in the window; empty with none.
  std::string SelectedModel() const;
  TNovitusFiscalDeviceCommPortWnd* FPortWindow = nullptr;
};

// The Novitus handler's setup in the catalog's window: true after OK, its settings stored in the
// handler.
bool RunNovitusSetup(TFiscalDeviceHandler& handler);

// The window catalog's windows of the Novitus handler, made at their first use.
TNovitusFiscalDeviceSetupWnd& NovitusFiscalDeviceSetupWnd();
TNovitusFiscalDeviceCommPortWnd& NovitusFiscalDeviceCommPortWnd();
