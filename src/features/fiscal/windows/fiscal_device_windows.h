// TFiscalDeviceSetupWnd: the base of the handlers' setup dialogs (OK and Cancel under the
// descendant's controls, the printing tab they share); TEmuFiscalDeviceSetupWnd: the printer emulator's setup;
// TFiscalDeviceSelectWnd: the choice of the active handler, with the chosen handler's setup.
#pragma once

#include "ui/kit/base_form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TEmuFiscalDeviceHandler;
class TFiscalDeviceHandler;
class TFiscalDeviceHandlersFrame;

namespace tvx {
class IPrompter;
} // namespace tvx

class TFiscalDeviceSetupWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TFiscalDeviceSetupWnd(QWidget* owner = nullptr);

  // The footer's text is edited only while the footer is printed.
  virtual void UpdateInterface();
  virtual void LoadSettings() {}
  virtual void SaveSettings() {}

  // The kit's boxes unless a test sets another.
  void SetPrompter(tvx::IPrompter* prompter);
  tvx::IPrompter& Prompter() const { return *FPrompter; }

  QPushButton* BOK;
  QPushButton* BCancel;
  // --- the printing tab: the receipts' header with the button that programs it into the device,
  // the footer with its switch, the switch of the system number; null until the tab is made
  QWidget* TSPrinting = nullptr;
  QLabel* LHeader = nullptr;
  QPlainTextEdit* MHeader = nullptr;
  QPushButton* BProgramHeader = nullptr;
  QCheckBox* CBPrintFooter = nullptr;
  QPlainTextEdit* MFooter = nullptr;
  QCheckBox* CBPrintSystemNumber = nullptr;

protected:
  // Where the descendant puts its controls, above the buttons.
  QVBoxLayout* Content() const { return FContent; }
  // Makes the printing tab, captioned by "TSPrinting" of the section, as the next tab of pages.
  void AddPrintingTab(QTabWidget& pages, const char* section);
  // The printing tab's values from the handler, and back to it (the texts trimmed).
  void LoadPrinting(const TFiscalDeviceHandler& handler);
  void SavePrinting(TFiscalDeviceHandler& handler) const;

private:
  QVBoxLayout* FContent;
  tvx::IPrompter* FPrompter;
};

class TEmuFiscalDeviceSetupWnd : public TFiscalDeviceSetupWnd {
  Q_OBJECT

public:
  explicit TEmuFiscalDeviceSetupWnd(QWidget* owner = nullptr);

  void LoadSettings() override;
  void SaveSettings() override;
  void OnShellLoaded() override;
  void BProgramHeaderClick();

  TEmuFiscalDeviceHandler* FDeviceHandler = nullptr;

  QTabWidget* PageControl;
  QWidget* TSDevice;
  QLabel* LDevice;
  QLabel* LLibraryVersion;
  QWidget* TSStorage;
  QCheckBox* CBStorePrintedReceipts;

protected:
  void FormShow() override;
};

class TFiscalDeviceSelectWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TFiscalDeviceSelectWnd(QWidget* owner = nullptr);

  virtual void UpdateInterface();
  virtual void HandlerChanged();
  // The registry's active handler becomes the selected one (none when nothing is selected).
  virtual void SaveSettings();
  // The frame refilled from the registry, the active handler selected.
  virtual void LoadSettings();
  // Shows the window modally; true when it closed with OK.
  virtual bool Execute();
  void BSettingsClick();

  QGroupBox* GBDevice;
  TFiscalDeviceHandlersFrame* ProtocolsFrame;
  QPushButton* BSettings;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;
  void FormClose(TCloseAction& action) override;
};

// The window catalog's windows of the fiscal devices, made at their first use.
TFiscalDeviceSelectWnd& FiscalDeviceSelectWnd();
TEmuFiscalDeviceSetupWnd& EmuFiscalDeviceSetupWnd();
