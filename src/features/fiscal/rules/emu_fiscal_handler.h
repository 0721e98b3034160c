// TEmuFiscalDeviceHandler: the fiscal printer emulator. It needs no hardware: every closed receipt
// becomes an XML file in "EmuFiscal/Receipts" of the data root, and the emulated device keeps its
// receipt number and time, its programmed header and its tax rates in "EmuFiscal/emufiscal.ini".
#pragma once

#include "core/base/fiscal_registry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDBSafeMemIniFile;

// The emulator's error codes; the texts are keys of the language section "EMUFISCAL".
enum TEmuFiscalError : uint32_t {
  efeNone = 0,
  efeNotAvailable = 1,
  efeNotInitialized = 2,
  efeNotConnected = 3,
  efeNoOpenReceipt = 4,
  efeCantLoadDeviceState = 5,
  efeCantSaveDeviceState = 6,
  efeCantSaveReceipt = 7,
  efeItemsListEmpty = 8,
  efeInvalidTaxRate = 9,
  efeZeroValues = 10,
};

// The device's tax id printed on receipts.
inline constexpr const char* kEmuFiscalNip = "1234567890";
inline constexpr const char* kEmuFiscalDevice = "Fiscal Device Emulator";
inline constexpr const char* kEmuFiscalVersion = "1.0.0.16335";

class TEmuFiscalDeviceHandler : public TFiscalDeviceHandler {
public:
  // A tax rate of the device: its letter and percentage (-1 exempt, -2 not subject, -3 undefined).
  struct TEmuTaxRate {
    std::string Name;
    double Rate = 0.0;
  };
  struct TEmuReceiptItem {
    std::string Name;
    Currency Price;
    double Quantity = 0.0;
    std::string UnitType;
    Currency Amount;
    std::string TaxRate = "A";
    double Discount = 0.0;
    TFiscalDeviceDiscountType DiscountType = TFiscalDeviceDiscountType::fddNone;
  };
  struct TEmuPaymentItem {
    TFiscalDevicePaymentMode Mode = TFiscalDevicePaymentMode::fdpmCash;
    std::string Name = "gotówka";
    Currency Amount;
  };
  // The receipt being built: its lines and payments, and what its file gets when it is closed.
  struct TEmuReceipt {
    std::vector<TEmuReceiptItem> Items;
    std::vector<TEmuPaymentItem> PaymentItems;
    uint32_t Index = 1;
    TDateTime DateTime = 0.0;
    uint32_t Number = 0;
  };

  explicit TEmuFiscalDeviceHandler(TFiscalDevice* parent);
  ~TEmuFiscalDeviceHandler() override;

  int32_t GetLastError() override { return static_cast<int32_t>(FLastError); }
  std::string GetLastErrorMessage() override;
  int GetTaxRateCount() override { return static_cast<int>(FTaxRates.size()); }
  double GetTaxRates(int index) override;
  std::string GetTaxRateNames(int index) override;
  bool GetConnected() override { return FConnected; }
  TDateTime GetCurrentClock() override { return FClock(); }
  bool Initialize() override;
  bool ExecuteSetup() override;
  bool OpenReceipt() override;
  bool ReceiptIsOpen() override;
  bool AddReceiptItem(const TFiscalReceiptItemData& data) override;
  bool AddPaymentItem(const TFiscalReceiptPaymentItemData& data) override;
  bool AbortReceipt() override;
  bool CloseReceipt() override;
  bool Connect() override;
  bool Disconnect() override;
  bool ProgramHeader(const std::string& header, int index, int options) override;
  bool ReadVersion(std::string& device, std::string& version) override;
  virtual std::string GetLibraryVersion() const { return kEmuFiscalVersion; }

  bool StorePrintedReceipts() const { return FStorePrintedReceipts; }
  void SetStorePrintedReceipts(bool store) { FStorePrintedReceipts = store; }
  const std::string& ProgrammableHeader() const { return FProgrammableHeader; }
  const std::vector<TEmuTaxRate>& TaxRates() const { return FTaxRates; }
  const TEmuReceipt* LastReceipt() const { return FLastReceipt.get(); }

  // The emulator's folder ("EmuFiscal/" of the data root unless set, with a trailing '/') and its
  // receipts folder; both are made (0700) when missing.
  std::string GetRootDirectory() const;
  std::string GetReceiptsDirectory() const;
  // Another folder for the emulator (tests); empty for the data root's.
  void SetRootDirectory(std::string folder) { FRootOverride = std::move(folder); }
  // The time the receipts are closed at (the program's clock unless set).
  void SetClock(std::function<TDateTime()> clock);

  // The first rate whose letter equals the name without regard to letter case; null when none.
  const TEmuTaxRate* FindTaxRateByName(const std::string& name) const;
  // The receipt's element lines as its file holds them; false with the error code when a line or
  // the receipt cannot be written.
  bool MakeXml(const TEmuReceipt& receipt, std::vector<std::string>& xml, uint32_t& error) const;

  // The device's state file: read (true when there is none; false with error 5 when it cannot be
  // read) and written whole (false with error 6).
  bool LoadDeviceState();
  bool SaveDeviceState();
  // The state as the file holds it, and back (also what the fuzz target feeds).
  void ReadDeviceState(const TDBSafeMemIniFile& ini);
  void WriteDeviceState(TDBSafeMemIniFile& ini) const;

private:
  void InitializeTaxRates();
  void ClearTaxRates() { FTaxRates.clear(); }
  // The handler can work, is initialized and (when asked) connected; else false with the error set.
  bool DoCheckAccessibility(bool connection);
  std::string FormatErrorMessage(uint32_t error) const;
  bool PrintReceipt(TEmuReceipt& receipt);
  std::string StateFileName() const { return GetRootDirectory() + "emufiscal.ini"; }

  bool FConnected = false;
  std::unique_ptr<TEmuReceipt> FLastReceipt;
  std::vector<TEmuTaxRate> FTaxRates;
  uint32_t FLastError = efeNone;
  std::string FProgrammableHeader;
  bool FStorePrintedReceipts = true;
  std::string FNIP = kEmuFiscalNip;
  std::string FRootOverride;
  std::function<TDateTime()> FClock;
};

// The receipt file's text: "&", "<", ">" (and quotes) as entities.
std::string EmuXmlText(const std::string& text);
// A date-time as "yyyy-mm-dd hh:nn:ss" (with ".zzz" when asked), ":" between the time's parts.
std::string EmuDateTimeText(TDateTime value, bool milliseconds);
// "yyyy-mm-dd hh:nn:ss" back; false for any other text.
bool ParseEmuDateTime(const std::string& text, TDateTime& value);
