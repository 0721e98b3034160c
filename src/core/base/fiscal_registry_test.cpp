// Tests of the fiscal device registry: finding, activating and indexing handlers, and the
// handlers' settings with the choice of the active one.
#include "core/base/fiscal_registry.h"

#include "core/base/secret_store.h"
#include "core/base/settings.h"
#include "core/base/settings_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// A handler with the base's settings and nothing else.
class TPlainHandler : public TFiscalDeviceHandler {
public:
  TPlainHandler(TFiscalDevice* parent, std::string name, std::string section)
      : TFiscalDeviceHandler(parent, std::move(name), std::move(section)) {}
};

class FiscalRegistryTest : public ::testing::Test {
protected:
  // Optional, so that SetUp can install the port and TearDown can remove it at a chosen moment.
  std::optional<tvx::TScopedPort<std::shared_ptr<TSecretStore>>> SecretsPort;
  void SetUp() override {
    SecretsPort.emplace(kSecretStorePort, std::make_shared<TMemorySecretStore>());
    // The registry is shared by the whole process, so each test starts by dropping whatever an
    // earlier one left.
    RecreateFiscalDevice();
    FNovitus = new TPlainHandler(&FiscalDevice(), "Novitus", "NOVITUS");
    FEmu = new TPlainHandler(&FiscalDevice(), "EmuFiscal", "EMUFISCAL");
    // From here the registry owns the handler; the fixture's pointer is only for comparing and
    // calling.
    FiscalDevice().RegisterHandler(FNovitus);
    FiscalDevice().RegisterHandler(FEmu);
  }
  void TearDown() override {
    // Frees both handlers while the secret store is still installed.
    RecreateFiscalDevice();
    SecretsPort.reset();
  }

  TPlainHandler* FNovitus = nullptr;
  TPlainHandler* FEmu = nullptr;
};

TEST_F(FiscalRegistryTest, FindsActivatesAndIndexesOnlyItsOwnHandlers) {
  TFiscalDevice& device = FiscalDevice();
  // Has the registry as its parent and a registered name, yet is never registered. It lives on the
  // stack, so the registry must not take ownership of it.
  TPlainHandler foreign(&device, "Novitus", "NOVITUS");
  struct Case {
    const char* What;
    std::function<void()> Step;
    TFiscalDeviceHandler* Active;
  } const cases[] = {
      {"activated by itself", [&] { FEmu->Activate(); }, FEmu},
      {"a foreign handler is not activated", [&] { device.SetActiveHandler(&foreign); }, FEmu},
      {"a foreign handler's Activate changes nothing", [&] { foreign.Activate(); }, FEmu},
      {"a registered one is", [&] { device.SetActiveHandler(FNovitus); }, FNovitus},
      {"null clears", [&] { device.SetActiveHandler(nullptr); }, nullptr},
  };
  // The steps build on each other: the two foreign cases expect FEmu because the first step made
  // it active.
  for (const Case& c : cases) {
    c.Step();
    EXPECT_EQ(device.ActiveHandler(), c.Active) << c.What;
  }
  // Letter case counts in the lookup.
  EXPECT_EQ(device.FindHandlerByName("novitus"), nullptr);
  EXPECT_EQ(device.FindHandlerByName("Novitus"), FNovitus);
  EXPECT_EQ(device.FindHandlerByName("EmuFiscal"), FEmu);
  EXPECT_EQ(device.GetHandlerCount(), 2);
  EXPECT_EQ(device.GetHandlers(0), FNovitus);
  EXPECT_EQ(device.GetHandlers(1), FEmu);
  EXPECT_EQ(device.GetHandlers(2), nullptr);
  EXPECT_EQ(device.GetHandlers(-1), nullptr);

  // A new registry has no handlers; the old ones went with the old registry.
  RecreateFiscalDevice();
  // Asks FiscalDevice() again, since `device` and the handler pointers refer to the freed
  // registry.
  EXPECT_EQ(FiscalDevice().GetHandlerCount(), 0);
  EXPECT_EQ(FiscalDevice().ActiveHandler(), nullptr);
}

TEST_F(FiscalRegistryTest, SettingsRestoreAndStoreTheActiveHandler) {
  struct Case {
    const char* Handler;
    TFiscalDeviceHandler* Active;
    // The stored number is the registration index plus one, with 0 for none: "2" selects index 1,
    // FEmu, and is saved as 2. Numbers that fit no handler, such as 7 and -1, select none and are
    // saved as 0.
    int Stored;
  } const cases[] = {{"1", FNovitus, 1}, {"2", FEmu, 2}, {"0", nullptr, 0}, {"7", nullptr, 0}, {"-1", nullptr, 0}};
  for (const Case& c : cases) {
    // Starting with FEmu active shows that the cases expecting null really clear the choice.
    FiscalDevice().SetActiveHandler(FEmu);
    TMySettings settings;
    // Loading the settings acts on the shared registry, which is why the active handler is checked
    // there.
    settings.FromString(std::string("[FISCAL_DEVICES]\r\nHandler=") + c.Handler + "\r\nPaymentMode=3\r\n");
    EXPECT_EQ(FiscalDevice().ActiveHandler(), c.Active) << c.Handler;
    EXPECT_EQ(settings.FiscalPaymentMode(), 3);
    TDBSafeMemIniFile saved;
    saved.SetText(settings.AsString());
    // The default -5 tells a missing key from a stored 0.
    EXPECT_EQ(saved.ReadInteger("FISCAL_DEVICES", "Handler", -5), c.Stored) << c.Handler;
  }
}

TEST_F(FiscalRegistryTest, HandlerSectionsRoundTripEscapedTexts) {
  // Quotes, both kinds of line break and non-ASCII letters are what the escaping has to carry; the
  // footer adds "=", which also separates key from value.
  FEmu->SetHeader("Sklep \"Pod Lipą\"\r\nul. Długa 5\nWarszawa");
  FEmu->SetFooter("Dziękujemy = zapraszamy");
  FEmu->SetPrintFooter(true);
  FEmu->SetPrintSystemNumber(true);
  TDBSafeMemIniFile ini;
  FiscalDevice().WriteAllToIni(ini);
  // Read as text to pin the stored form of the flags: "1" for the handler switched on, "0" for the
  // one left at its default.
  EXPECT_EQ(ini.ReadString("EMUFISCAL", "PrintFooter", ""), "1");
  EXPECT_EQ(ini.ReadString("NOVITUS", "PrintSystemNumber", ""), "0");
  // Each text stays one line of the file.
  EXPECT_EQ(ini.Text().find("Pod Lipą\""), std::string::npos);

  TDBSafeMemIniFile reread;
  reread.SetBytes(ini.Bytes());
  // A fresh handler on the same section starts with empty texts and false flags, so the values
  // compared below can only come from the file.
  TPlainHandler copy(&FiscalDevice(), "EmuFiscal", "EMUFISCAL");
  copy.ReadFromIni(reread);
  EXPECT_EQ(copy.Header(), FEmu->Header());
  EXPECT_EQ(copy.Footer(), FEmu->Footer());
  EXPECT_TRUE(copy.PrintFooter());
  EXPECT_TRUE(copy.PrintSystemNumber());

  // Missing keys keep what the handler had.
  TPlainHandler kept(&FiscalDevice(), "Novitus", "NOVITUS");
  kept.SetHeader("stays");
  // With an empty file the header goes through the encoded default and must come back unchanged.
  kept.ReadFromIni(TDBSafeMemIniFile());
  EXPECT_EQ(kept.Header(), "stays");
}

} // namespace
