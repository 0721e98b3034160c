// Tests of the fiscal device windows offscreen, by control names: the handlers frame and the
// selection window's three cases, the emulator's setup window and its header programming, and the
// payment mode frame.
#include "features/fiscal/windows/fiscal_device_windows.h"

#include "core/base/fiscal_registry.h"
#include "core/base/testing/scripted_prompter.h"
#include "core/data/fiscal_receipt.h"
#include "core/translation/testing/language_fixture.h"
#include "features/fiscal/rules/emu_fiscal_handler.h"
#include "features/fiscal/rules/fiscal_setup_port.h"
#include "features/fiscal/windows/fiscal_device_frames.h"
#include "ui/kit/testing/gui_driver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

using tvx::TPromptKind;
using tvx::kit::testing::TGuiDriver;
using tvx::testing::TScriptedPrompter;

namespace {

// A handler of the registry with the base's settings only.
class TPlainHandler : public TFiscalDeviceHandler {
public:
  // The first name is what the devices box shows for this handler, so the selection test compares
  // the box's text with "Novitus".
  explicit TPlainHandler(TFiscalDevice* parent) : TFiscalDeviceHandler(parent, "Novitus", "NOVITUS") {}
};

// Gives each test a fresh registry of exactly two handlers, one plain and one emulator. The
// registry is shared by the whole process, so it is rebuilt both before and after a test;
// otherwise a handler left active by one test would decide what the next one sees.
class FiscalDeviceWindows : public ::testing::Test {
protected:
  void SetUp() override {
    tvx::kit::testing::EnsureApplication();
    std::string pattern = (std::filesystem::temp_directory_path() / "tvx_fiscalwnd_XXXXXX").string();
    // mkdtemp writes the folder's final name over the six X characters, so it needs the string's
    // own mutable buffer and not a constant path.
    Folder = mkdtemp(pattern.data());
    RecreateFiscalDevice();
    Novitus = new TPlainHandler(&FiscalDevice());
    Emu = new TEmuFiscalDeviceHandler(&FiscalDevice());
    // The emulator's files go under the test's own folder, which TearDown removes whole.
    Emu->SetRootDirectory(Folder + "/EmuFiscal");
    FiscalDevice().RegisterHandler(Novitus);
    FiscalDevice().RegisterHandler(Emu);
  }
  void TearDown() override {
    // The selection test registers a callback that captures its local counter by reference; it is
    // replaced here so that nothing can call it after the test's locals are gone.
    tvx::fiscal::RegisterFiscalSetupWindow("EmuFiscal", nullptr);
    RecreateFiscalDevice();
    std::filesystem::remove_all(Folder);
  }

  std::string Folder;
  TPlainHandler* Novitus = nullptr;
  TEmuFiscalDeviceHandler* Emu = nullptr;
  tvx::translation::testing::TActiveLanguage Polish{tvx::translation::testing::kGuiPolishPart1};
  TGuiDriver Driver;
};

TEST_F(FiscalDeviceWindows, SelectionWindowChoosesOnOkOnly) {
  TFiscalDeviceSelectWnd window;
  // The box belongs to the window, which is run three times below, so one lookup serves all three
  // callbacks.
  auto* devices = TGuiDriver::Find<QComboBox>(&window, "ProtocolsFrame/CBDevices");

  // No active handler: nothing selected, no setup; OK keeps it so.
  Driver.ExpectModal<TFiscalDeviceSelectWnd>([&](TFiscalDeviceSelectWnd& w) {
    EXPECT_EQ(devices->count(), 2);
    EXPECT_EQ(devices->currentIndex(), -1);
    EXPECT_FALSE(w.BSettings->isEnabled());
    TGuiDriver::SaveScreenshot(&w, "fiscal_device_select_wnd.png");
    TGuiDriver::Click(w.BOK);
  });
  // Execute blocks while the window is modal, so its clicks are handed to the driver beforehand.
  // True means OK was pressed, even with no device chosen.
  EXPECT_TRUE(window.Execute());
  EXPECT_EQ(FiscalDevice().ActiveHandler(), nullptr);

  // The emulator chosen, then Cancel: the active handler stays.
  Novitus->Activate();
  Driver.ExpectModal<TFiscalDeviceSelectWnd>([&](TFiscalDeviceSelectWnd& w) {
    EXPECT_EQ(TGuiDriver::Text(devices), "Novitus");
    TGuiDriver::Choose(devices, QStringLiteral("EmuFiscal"));
    EXPECT_TRUE(w.BSettings->isEnabled());
    TGuiDriver::Click(w.BCancel);
  });
  EXPECT_FALSE(window.Execute());
  EXPECT_EQ(FiscalDevice().ActiveHandler(), Novitus);

  // The emulator's setup opens while the other handler is active; OK then makes it active.
  int setups = 0;
  // Stands in for the real setup window: it checks that the handler chosen in the box is passed,
  // not the active one, and returns true as an accepted setup.
  tvx::fiscal::RegisterFiscalSetupWindow("EmuFiscal", [&](TFiscalDeviceHandler& h) {
    EXPECT_EQ(&h, Emu);
    ++setups;
    return true;
  });
  Driver.ExpectModal<TFiscalDeviceSelectWnd>([&](TFiscalDeviceSelectWnd& w) {
    TGuiDriver::Choose(devices, QStringLiteral("EmuFiscal"));
    TGuiDriver::Click(w.BSettings);
    EXPECT_EQ(FiscalDevice().ActiveHandler(), Novitus);
    TGuiDriver::Click(w.BOK);
  });
  EXPECT_TRUE(window.Execute());
  EXPECT_EQ(setups, 1);
  EXPECT_TRUE(Emu->Initialized()); // the setup took effect at once
  EXPECT_EQ(FiscalDevice().ActiveHandler(), Emu);
}

// Follows the settings from the handler into the controls, back again, and then through header
// programming with both answers to its question.
TEST_F(FiscalDeviceWindows, EmulatorSetupLoadsStoresAndProgramsTheHeader) {
  TEmuFiscalDeviceSetupWnd window;
  TScriptedPrompter prompter;
  window.SetPrompter(&prompter);
  Emu->SetHeader("Sklep");
  Emu->SetFooter("Dziękujemy");
  Emu->SetPrintSystemNumber(true);
  window.FDeviceHandler = Emu;
  // The handler must be filled and assigned before this call, which copies its settings into the
  // controls; the expectations below read the controls only.
  window.LoadSettings();
  window.show();
  window.PageControl->setCurrentWidget(window.TSPrinting);
  TGuiDriver::ProcessEvents();
  EXPECT_EQ(window.MHeader->toPlainText().toStdString(), "Sklep");
  // A footer text is set, yet printing it is a separate setting that is still off, so the box is
  // unchecked and the text field disabled.
  EXPECT_FALSE(window.CBPrintFooter->isChecked());
  EXPECT_FALSE(window.MFooter->isEnabled());
  EXPECT_TRUE(window.CBPrintSystemNumber->isChecked());
  EXPECT_TRUE(window.CBStorePrintedReceipts->isChecked());
  EXPECT_NE(TGuiDriver::Text(window.LLibraryVersion).find("1.0.0.16335"), std::string::npos);
  TGuiDriver::Click(window.CBPrintFooter);
  EXPECT_TRUE(window.MFooter->isEnabled());
  window.CBStorePrintedReceipts->setChecked(false);
  // Spaces at both ends are typed on purpose: saving trims them, while the quotes and the line
  // break inside stay.
  window.MHeader->setPlainText(QStringLiteral("  Sklep \"Pod Lipą\"\nul. Długa 5  "));
  window.SaveSettings();
  EXPECT_EQ(Emu->Header(), "Sklep \"Pod Lipą\"\nul. Długa 5");
  EXPECT_TRUE(Emu->PrintFooter());
  EXPECT_FALSE(Emu->StorePrintedReceipts());

  // The answers are scripted before the click because the prompts come while it is handled. Yes
  // must be followed by the success message, and Done checks that both were used.
  prompter.Expect(TPromptKind::Question, "EMUFISCALDEVICESETUPWND", "ProgramHeaderPrompt", true)
      .Expect(TPromptKind::Information, "EMUFISCALDEVICESETUPWND", "NotifyHeaderProgrammedSuccessfully");
  TGuiDriver::Click(window.BProgramHeader);
  EXPECT_TRUE(prompter.Done());
  EXPECT_EQ(Emu->ProgrammableHeader(), "Sklep \"Pod Lipą\"\nul. Długa 5");
  EXPECT_FALSE(Emu->GetConnected());
  // No: nothing is programmed.
  prompter.Expect(TPromptKind::Question, "EMUFISCALDEVICESETUPWND", "ProgramHeaderPrompt", false);
  // The text differs from the programmed header, so the unchanged value below shows that No
  // stopped the programming.
  window.MHeader->setPlainText(QStringLiteral("inny"));
  TGuiDriver::Click(window.BProgramHeader);
  EXPECT_EQ(Emu->ProgrammableHeader(), "Sklep \"Pod Lipą\"\nul. Długa 5");

  TGuiDriver::SaveScreenshot(&window, "emu_fiscal_device_setup_wnd.png");
}

TEST(FiscalPaymentModeFrame, ModesOutsideTheListSkipThePayment) {
  tvx::kit::testing::EnsureApplication();
  TFiscalPaymentModeFrame frame;
  ASSERT_EQ(frame.CBFiscalPaymentMode->count(), 7);
  struct Case {
    uint32_t Mode;
    const char* Shown;
    uint32_t Read;
  } const cases[] = {
      {9, "pomiń", 0}, {0, "pomiń", 0}, {1, "gotówka", 1}, {3, "bon / voucher", 3}, {6, "inna forma", 6}};
  for (const Case& c : cases) {
    // Mode 9 has no entry, so the frame falls back to "pomiń" and reads back 0: an unknown mode is
    // not preserved by a pass through the frame. Modes 1, 3 and 6 come back as they went in.
    frame.SetPaymentMode(c.Mode);
    EXPECT_EQ(TGuiDriver::Text(frame.CBFiscalPaymentMode), c.Shown) << c.Mode;
    EXPECT_EQ(frame.GetPaymentMode(), c.Read) << c.Mode;
  }
}

} // namespace
