// TNovitusFiscalDeviceHandler: the handler of Novitus fiscal printers. It maps the handler
// interface onto the printer object of the classic protocol (TOICFiscalPrinter) and keeps, from
// the opening of a receipt to its close, the payments and the running total.
#pragma once

#include "core/base/fiscal_registry.h"
#include "core/fiscalprinter/oic_fiscal_printer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The printer models the setup window offers; one protocol serves them all.
inline constexpr const char* kNovitusPrinterModels[] = {
    "WIKING PL 1.0",  "WIKING VE 1.0",  "MG3k RO 1.0",    "WIKING PL 2.0", "WIKING PL 3.0",
    "VENTO PL 1.0",   "VENTO PL APT",   "VIVO MKI 1.0",   "VIVO PL 2.0",   "QUARTO PL 1.0",
    "DELIO E PL 1.0", "DELIO E SQ 1.0", "DELIO E PL 2.0", "HD E PL 1.0"};
inline constexpr const char* kNovitusDefaultModel = "DELIO E PL 1.0";

class TNovitusFiscalDeviceHandler : public TFiscalDeviceHandler {
public:
  using TPrinterFactory = std::function<std::unique_ptr<tvx::fiscalprinter::TOICFiscalPrinter>()>;

  // The printer comes from the factory (the classic protocol's when none is given); a factory
  // that fails leaves the handler unavailable.
  explicit TNovitusFiscalDeviceHandler(TFiscalDevice* parent, TPrinterFactory factory = {});
  ~TNovitusFiscalDeviceHandler() override;

  int32_t GetLastError() override;
  std::string GetLastErrorMessage() override;
  int GetTaxRateCount() override;
  double GetTaxRates(int index) override;
  std::string GetTaxRateNames(int index) override;
  bool GetConnected() override;
  TDateTime GetCurrentClock() override;
  // The base's keys plus "PortConfigString" and "PrinterDriver".
  void WriteToIni(TDBSafeMemIniFile& ini) override;
  void ReadFromIni(const TDBSafeMemIniFile& ini) override;
  bool Initialize() override;
  // Raises an exception with "ErrorHandlerNotAvailable" when the handler has no printer.
  bool ExecuteSetup() override;
  bool OpenReceipt() override;
  bool ReceiptIsOpen() override;
  bool AddReceiptItem(const TFiscalReceiptItemData& data) override;
  bool AddPaymentItem(const TFiscalReceiptPaymentItemData& data) override;
  bool SetSystemNumber(const std::string& number) override;
  bool AbortReceipt() override;
  bool CloseReceipt() override;
  bool Connect() override;
  bool Disconnect() override;
  bool ProgramHeader(const std::string& header, int index, int options) override;
  bool ReadVersion(std::string& device, std::string& version) override;
  virtual std::string GetLibraryVersion() const;

  // Another model or port needs Initialize again: setting one that differs clears Initialized().
  const std::string& PrinterDriver() const { return FPrinterDriver; }
  void SetPrinterDriver(std::string model);
  const std::string& PortConfigString() const { return FPortConfigString; }
  void SetPortConfigString(std::string config);
  Currency TotalAmount() const { return FTotalAmount; }

private:
  // The error code of a discounted line, refused without asking the printer.
  static constexpr int32_t kDiscountRefused = 2001;
  // The handler's own failure (a discounted line, a failed close), reported until the printer is
  // asked again.
  void ClearOwnError() {
    FOwnCode = 0;
    FOwnMessage.clear();
  }

  std::string FPrinterDriver = kNovitusDefaultModel;
  std::unique_ptr<tvx::fiscalprinter::TOICFiscalPrinter> FPrinter;
  std::vector<TFiscalReceiptPaymentItemData> FPaymentItems;
  Currency FTotalAmount;
  std::string FPortConfigString;
  int32_t FOwnCode = 0;
  std::string FOwnMessage;
};

// The summary amounts' kind of a payment mode.
int OicPaymentKind(TFiscalDevicePaymentMode mode);
