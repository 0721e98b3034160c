// The registry of fiscal device handlers, each keeping its own section of the settings file, and
// the receipt operations every handler offers with the records of a receipt line and a payment.
#pragma once

#include "base/money.h"
#include "base/owning_list.h"
#include "basics/date_time.h"

#include <cstdint>
#include <string>
#include <string_view>

class TDBSafeMemIniFile;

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

// A fiscal device handler; the fiscal subsystem supplies the concrete ones. The receipt
// operations of this base stand for a handler without a device: no tax rates, and every step of
// a receipt fails.
class TFiscalDeviceHandler : public TCommonObject {
public:
  explicit TFiscalDeviceHandler(std::string name) : FName(std::move(name)) {}
  const std::string& Name() const { return FName; }

  // Reads and writes the handler's own section of the settings file.
  virtual void ReadFromIni(const TDBSafeMemIniFile& ini) = 0;
  virtual void WriteToIni(TDBSafeMemIniFile& ini) = 0;

  // The tax rates programmed in the device, numbered from 0; a rate is a percentage, -1 exempt.
  virtual int GetTaxRateCount() { return 0; }
  virtual double GetTaxRates(int) { return 0.0; }
  virtual TDateTime GetCurrentClock() { return Now(); }
  // The number (of the linked invoice) the device prints on the receipt.
  virtual void SetSystemNumber(const std::string&) {}
  virtual bool OpenReceipt() { return false; }
  virtual bool AddReceiptItem(const TFiscalReceiptItemData&) { return false; }
  virtual bool AddPaymentItem(const TFiscalReceiptPaymentItemData&) { return false; }
  // Finishes and prints the receipt; on success the last receipt's date-time and number are the
  // device's (0 when it gave none).
  virtual bool CloseReceipt() { return false; }
  virtual void AbortReceipt() {}
  virtual std::string GetLastErrorMessage() { return {}; }

  TDateTime LastReceiptDateTime() const { return FLastReceiptDateTime; }
  int32_t LastReceiptNumber() const { return FLastReceiptNumber; }

protected:
  std::string FName;
  TDateTime FLastReceiptDateTime = 0.0;
  int32_t FLastReceiptNumber = 0;
};

class TFiscalDevice {
public:
  // Takes ownership of the handler.
  void RegisterHandler(TFiscalDeviceHandler* handler) { FHandlers.Add(handler); }
  const TTypedCommonContainer<TFiscalDeviceHandler>& Handlers() const { return FHandlers; }

  // Every handler reads (writes) its section; a failing handler is passed over and the next goes on.
  void ReadAllFromIni(const TDBSafeMemIniFile& ini);
  void WriteAllToIni(TDBSafeMemIniFile& ini);

  // The registered handler of that name ("Novitus", "EmuFiscal"); none when there is none.
  TFiscalDeviceHandler* FindHandlerByName(std::string_view name) const;
  // Makes a registered handler (or none) active; any other value is ignored.
  void SetActiveHandler(TFiscalDeviceHandler* handler);
  TFiscalDeviceHandler* ActiveHandler() const { return FActiveHandler; }

private:
  TTypedCommonContainer<TFiscalDeviceHandler> FHandlers;
  TFiscalDeviceHandler* FActiveHandler = nullptr;
};

// The program's fiscal device registry, made on first use.
TFiscalDevice& FiscalDevice();
// Drops the registry and its handlers; the next FiscalDevice() makes an empty one (for tests).
void ResetFiscalDevice();
