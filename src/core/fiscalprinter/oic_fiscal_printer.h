// TOICFiscalPrinter: the fiscal printer as the Novitus handler drives it (its properties, its
// receipt summary with the amounts, its methods), and the implementation over the classic
// protocol on a serial or TCP port. The receipt is kept from OpenReceipt and sent whole at
// CloseReceiptEx2, so that the linked invoice's number, known only after the lines, opens it.
#pragma once

#include "core/base/money.h"
#include "core/basics/date_time.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tvx::fiscalprinter {

// The printer's own failures; 1..999 are the printer's error numbers ("#n").
enum TOICError : int32_t {
  oeNone = 0,
  oePortOpen = 1001,
  oeNotActive = 1002,
  oeWriteFailed = 1003,
  oeNoAnswer = 1004,
  oeGarbledAnswer = 1005,
  oeAnswerTooLong = 1006,
  oeAnswerChecksum = 1007,
  oeHubNotAvailable = 1008,
  oeNotFiscal = 1009,
  oeTransactionOpen = 1010,
  oeNoReceipt = 1011,
  oeInvalidItem = 1012,
  oeInvalidPayment = 1013,
  oeAborted = 1014,          // the user ended the wait for the printer
  oeConnectionClosed = 1015, // the printer closed the connection
};

// One amount of the receipt summary: a kind code (7 the total, 0 cash, 1 card, 2 cheque,
// 3 voucher, 14 other, 15 credit), a name, the value.
struct TOICAmount {
  int Kind = 0;
  std::string Name;
  Currency Value;
  int Flags = 0;
};

inline constexpr int kAmountTotal = 7;

struct TOICReceiptSummary {
  std::vector<TOICAmount> Amounts;
  std::string SystemNumber;
  TOICAmount& AddAmount(int kind, std::string name, Currency value, int flags) {
    Amounts.push_back({kind, std::move(name), value, flags});
    return Amounts.back();
  }
};

class TOICFiscalPrinter {
public:
  virtual ~TOICFiscalPrinter() = default;

  virtual void SetPortConfigString(const std::string& config) = 0;
  virtual const std::string& PortConfigString() const = 0;
  virtual void SetPrinterDriver(const std::string& model) = 0;
  virtual const std::string& PrinterDriver() const = 0;
  // Opens (true) or closes the port; reading it tells whether it is open.
  virtual void SetActive(bool active) = 0;
  virtual bool Active() const = 0;
  virtual int32_t LastError() const = 0;
  // The last failure's text in the GUI language (section "NOVITUS").
  virtual std::string LastErrorMessage() const = 0;
  virtual bool ReceiptIsOpen() const = 0;
  // Read by RefreshPrinterInfo: the receipt counter, the rates, the time of the last reading.
  virtual int32_t ReceiptCount() const = 0;
  virtual int IRPrnTaxRatesUsed() const = 0;
  // The raw rate: a percentage, -2 exempt, -5 unused.
  virtual double IRPrnTaxRates(int index) const = 0;
  virtual std::string IRPrnTaxRateNames(int index) const = 0;
  virtual TDateTime LastRecordDate() const = 0;
  virtual std::string LibraryVersion() const = 0;

  virtual bool RefreshPrinterInfo() = 0;
  virtual bool OpenReceipt() = 0;
  virtual bool ReceiptItem(const std::string& name, const std::string& taxRate, Currency price, double quantity,
                           const std::string& unit, Currency value) = 0;
  virtual TOICReceiptSummary CreateReceiptSummary() const { return {}; }
  virtual bool CloseReceiptEx2(const TOICReceiptSummary& summary) = 0;
  virtual bool AbortReceipt() = 0;
  virtual void SetFooterTxtSections(int index, const std::string& text) = 0;
  virtual bool ReadClock(TDateTime& clock) = 0;
  virtual bool ReadVersion(std::string& device, std::string& version) = 0;
  virtual bool ProgramHeader(const std::string& header, int index, int options) = 0;
};

// The printer over the classic protocol.
std::unique_ptr<TOICFiscalPrinter> MakeClassicFiscalPrinter();

// The text of an error number (the printer's or one of TOICError) with its detail for "%s".
std::string OICErrorMessage(int32_t error, const std::string& detail);

} // namespace tvx::fiscalprinter
