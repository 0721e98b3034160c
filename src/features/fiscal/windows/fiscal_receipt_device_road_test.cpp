// Road test of the fiscal receipt window in the program as it starts, without a fiscal device: the
// print's refusal names the window's own device button, in either GUI language, and that button
// chooses the device, after which the print goes on to its question.
#include "app/fixture/startup_fixture.h"
#include "core/base/fiscal_registry.h"
#include "core/base/settings.h"
#include "features/fiscal/windows/fiscal_device_frames.h"
#include "features/fiscal/windows/fiscal_device_windows.h"
#include "features/fiscal/windows/fiscal_receipt_wnd.h"
#include "ui/kit/message_boxes.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using tvx::kit::testing::TGuiDriver;

namespace {

class FiscalReceiptDeviceRoad : public tvx::app::testing::ProgramRoadFixture {
protected:
  FiscalReceiptDeviceRoad() {
    Program.InSetUp = false;
    Program.HintsAsInANewCompany = false;
  }
  void TearDown() override {
    Stop();
    FiscalDevice().SetActiveHandler(nullptr);
    ProgramRoadFixture::TearDown();
  }
  void Start(int32_t language) {
    if (Main) {
      Stop();
      Restart();
    }
    // The settings write the registry's active handler: none, as a new company has.
    FiscalDevice().SetActiveHandler(nullptr);
    WriteSettings([language](TMySettings& s) { s.SetGUILanguage(language); });
    ProgramRoadFixture::Start();
  }
  void Stop() {
    if (Main) TGuiDriver::ProcessEvents();
    ProgramRoadFixture::Stop();
  }
};

TEST_F(FiscalReceiptDeviceRoad, WithoutADeviceThePrintNamesTheWindowsDeviceButton) {
  struct Case {
    int32_t Language;
    const char* Refusal;
  };
  const Case cases[] = {
      {0, "Nie wybrano urządzenia fiskalnego. Wybierz je przyciskiem „Urządzenie...” w tym oknie."},
      {1, "No fiscal device is selected. Choose one with the \"Device...\" button of this window."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Language);
    Start(c.Language);
    ASSERT_EQ(FiscalDevice().ActiveHandler(), nullptr) << "a new company has no fiscal device";
    const std::size_t shown = Fakes.Boxes->Shown().size();
    std::string refusal;
    std::string button;
    Driver.ExpectModal<TFiscalReceiptWnd>([&](TFiscalReceiptWnd& w) {
      Fakes.Boxes->Expect(IDOK);
      TGuiDriver::Click(w.BPrint);
      ASSERT_EQ(Fakes.Boxes->Shown().size(), shown + 1);
      refusal = Fakes.Boxes->Shown().back().Text;
      button = w.BFiscalDevice->text().toStdString();
      EXPECT_TRUE(w.BFiscalDevice->isVisible());
      EXPECT_TRUE(w.BFiscalDevice->isEnabled());

      // The button the refusal names chooses the device; the print then asks its question.
      Driver.ExpectModal<TFiscalDeviceSelectWnd>([](TFiscalDeviceSelectWnd& select) {
        TGuiDriver::Choose(TGuiDriver::Find<QComboBox>(&select, "ProtocolsFrame/CBDevices"),
                           QString::fromLatin1(kEmuFiscalHandlerName.data(), kEmuFiscalHandlerName.size()));
        TGuiDriver::Click(select.BOK);
      });
      TGuiDriver::Click(w.BFiscalDevice);
      ASSERT_NE(FiscalDevice().ActiveHandler(), nullptr);
      EXPECT_EQ(FiscalDevice().ActiveHandler()->Name(), kEmuFiscalHandlerName);
      Fakes.Boxes->Expect(IDNO);
      TGuiDriver::Click(w.BPrint);
      ASSERT_EQ(Fakes.Boxes->Shown().size(), shown + 2);
      EXPECT_NE(Fakes.Boxes->Shown().back().Text, refusal);
      w.close();
    });
    Main->Action("ANewFiscalReceipt")->trigger();
    TGuiDriver::ProcessEvents();
    EXPECT_TRUE(Fakes.Boxes->Done());
    EXPECT_EQ(refusal, c.Refusal);
    EXPECT_NE(refusal.find(button), std::string::npos) << button << ": " << refusal;
  }
}

} // namespace
