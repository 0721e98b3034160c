// The registry of fiscal device handlers, each keeping its own section of the settings file, and
// the receipt operations every handler offers with the records of a receipt line and a payment.
#pragma once

#include "core/base/money.h"
#include "core/base/owning_list.h"
#include "core/basics/date_time.h"
#include "core/basics/entry_tables.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class TDBSafeMemIniFile;
class TFiscalDevice;

enum class TFiscalDeviceDiscountType { fddNone, fddPercent, fddAmount };

enum class TFiscalDevicePaymentMode { fdpmCash, fdpmCard, fdpmVoucher, fdpmCheckque, fdpmCredit, fdpmOther };

// One receipt line as the device gets it; `TaxRate` is the device's tax letter "A" to "G".
struct TFiscalReceiptItemData {
  std::string Name;
  Currency Price;
  double Quantity = 0.0;
  std::string UnitType;
  Currency Amount;
  std::string TaxRate;
  double Discount = 0.0;
  TFiscalDeviceDiscountType DiscountType = TFiscalDeviceDiscountType::fddNone;
};

// One payment of a receipt.
struct TFiscalReceiptPaymentItemData {
  TFiscalDevicePaymentMode Mode = TFiscalDevicePaymentMode::fdpmCash;
  std::string Name;
  Currency Amount;
};

// The handlers' names and their settings sections.
inline constexpr std::string_view kNovitusHandlerName = "Novitus";
inline constexpr std::string_view kEmuFiscalHandlerName = "EmuFiscal";

// A fiscal device handler; the fiscal subsystem supplies the concrete ones. Every Boolean result
// is true on success; the text of a failure is GetLastErrorMessage(). The operations of this base
// stand for a handler without a device: not available, no tax rates, and every step fails.
class TFiscalDeviceHandler : public TCommonObject {
public:
  // A handler of the registry (not owned; may be null for a handler outside any registry), with
  // its name ("Novitus", "EmuFiscal") and its section of the settings file.
  TFiscalDeviceHandler(TFiscalDevice* parent, std::string name, std::string iniSectionName);

  TFiscalDevice* Parent() const { return FParent; }
  const std::string& Name() const { return FName; }
  const std::string& IniSectionName() const { return FIniSectionName; }

  virtual int32_t GetLastError() { return 0; }
  virtual std::string GetLastErrorMessage() { return {}; }
  // The tax rates programmed in the device, numbered from 0; a rate is a percentage, -1 exempt,
  // -3 undefined.
  virtual int GetTaxRateCount() { return 0; }
  virtual double GetTaxRates(int) { return -3.0; }
  virtual std::string GetTaxRateNames(int) { return {}; }
  virtual bool GetConnected() { return false; }
  virtual TDateTime GetCurrentClock() { return Now(); }
  // "Header", "PrintFooter", "Footer" and "PrintSystemNumber" of the handler's section; the texts
  // escaped as the settings escape multi-line texts. Reading keeps the current values as defaults.
  virtual void WriteToIni(TDBSafeMemIniFile& ini);
  virtual void ReadFromIni(const TDBSafeMemIniFile& ini);
  // Prepares the device with the current settings; sets Initialized() on success.
  virtual bool Initialize() { return false; }
  // The handler's setup window, modal; true when it closed with OK and Initialize() then succeeded.
  virtual bool ExecuteSetup() { return false; }
  virtual bool OpenReceipt() { return false; }
  virtual bool ReceiptIsOpen() { return false; }
  virtual bool AddReceiptItem(const TFiscalReceiptItemData&) { return false; }
  virtual bool AddPaymentItem(const TFiscalReceiptPaymentItemData&) { return false; }
  // Keeps the number (of the linked invoice) the device prints on the receipt.
  virtual bool SetSystemNumber(const std::string& number) {
    FSystemNumber = number;
    return true;
  }
  virtual bool AbortReceipt() { return false; }
  // Finishes and prints the receipt; on success the last receipt's date-time and number are the
  // device's (0 when it gave none).
  virtual bool CloseReceipt() { return false; }
  virtual bool Connect() { return false; }
  virtual bool Disconnect() { return false; }
  virtual bool ProgramHeader(const std::string& /*header*/, int /*index*/, int /*options*/) { return false; }
  virtual bool ReadVersion(std::string& device, std::string& version) {
    device.clear();
    version.clear();
    return false;
  }
  // Makes this handler the active one of its registry.
  virtual void Activate();

  const std::string& Header() const { return FHeader; }
  void SetHeader(std::string header) { FHeader = std::move(header); }
  bool PrintFooter() const { return FPrintFooter; }
  void SetPrintFooter(bool print) { FPrintFooter = print; }
  const std::string& Footer() const { return FFooter; }
  void SetFooter(std::string footer) { FFooter = std::move(footer); }
  // The numbers of linked invoices go to the device as the receipt's system number.
  bool PrintSystemNumber() const { return FPrintSystemNumber; }
  void SetPrintSystemNumber(bool print) { FPrintSystemNumber = print; }
  const std::string& SystemNumber() const { return FSystemNumber; }
  bool Initialized() const { return FInitialized; }
  bool Available() const { return FAvailable; }
  TDateTime LastReceiptDateTime() const { return FLastReceiptDateTime; }
  int32_t LastReceiptNumber() const { return FLastReceiptNumber; }

protected:
  TFiscalDevice* FParent;
  std::string FName;
  std::string FIniSectionName;
  std::string FSystemNumber;
  std::string FHeader;
  bool FPrintFooter = false;
  std::string FFooter;
  bool FPrintSystemNumber = false;
  bool FInitialized = false;
  bool FAvailable = false;
  TDateTime FLastReceiptDateTime = 0.0;
  int32_t FLastReceiptNumber = 0;
};

class TFiscalDevice {
public:
  // Takes ownership of the handler.
  void RegisterHandler(TFiscalDeviceHandler* handler) { FHandlers.Add(handler); }
  const TTypedCommonContainer<TFiscalDeviceHandler>& Handlers() const { return FHandlers; }
  // The handler at the index in registration order; null outside 0..count-1.
  TFiscalDeviceHandler* GetHandlers(int32_t index) const;
  int32_t GetHandlerCount() const { return FHandlers.getCount(); }

  // Every handler reads (writes) its section; a failing handler is passed over and the next goes on.
  void ReadAllFromIni(const TDBSafeMemIniFile& ini);
  void WriteAllToIni(TDBSafeMemIniFile& ini);

  // The registered handler of that name ("Novitus", "EmuFiscal"; letter case matters); none when
  // there is none.
  TFiscalDeviceHandler* FindHandlerByName(std::string_view name) const;
  // Makes a registered handler (or none) active; any other value is ignored.
  void SetActiveHandler(TFiscalDeviceHandler* handler);
  TFiscalDeviceHandler* ActiveHandler() const { return FActiveHandler; }

private:
  TTypedCommonContainer<TFiscalDeviceHandler> FHandlers;
  TFiscalDeviceHandler* FActiveHandler = nullptr;
};

// The program's fiscal device registry, made empty on first use.
TFiscalDevice& FiscalDevice();
// What registers handlers in the registry made anew for every company, in the order the handler
// lists show them; the fiscal module adds its own. Called before the settings are loaded, which
// restore the handlers' sections and the active handler.
using TFiscalHandlersFiller = std::function<void(TFiscalDevice& device)>;
inline constexpr tvx::TEntryKey<TFiscalHandlersFiller> kFiscalHandlersFillers{"FiscalHandlersFillers"};
// Frees the registry with its handlers and makes a new empty one (every company opened, tests).
void RecreateFiscalDevice();
