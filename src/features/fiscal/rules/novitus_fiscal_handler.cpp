// The Novitus handler over the printer object.
#include "features/fiscal/rules/novitus_fiscal_handler.h"

#include "core/base/settings_store.h"
#include "core/base/text_lookup.h"
#include "core/basics/exceptions.h"
#include "features/fiscal/rules/fiscal_setup_port.h"

using tvx::fiscalprinter::TOICFiscalPrinter;
using tvx::fiscalprinter::TOICReceiptSummary;

namespace {

// Handed to the base class and also the section of the handler's own messages, so a change here
// touches both uses.
constexpr const char* kSection = "NOVITUS";

} // namespace

int OicPaymentKind(TFiscalDevicePaymentMode mode) {
  switch (mode) {
  case TFiscalDevicePaymentMode::fdpmCash: return 0;
  case TFiscalDevicePaymentMode::fdpmCard: return 1;
  case TFiscalDevicePaymentMode::fdpmVoucher: return 3;
  case TFiscalDevicePaymentMode::fdpmCheckque: return 2;
  case TFiscalDevicePaymentMode::fdpmCredit: return 15;
  case TFiscalDevicePaymentMode::fdpmOther: return 14;
  }
  // Reached by a value outside the enumerators; it gets the same kind as fdpmOther.
  return 14;
}

// No exception of the factory leaves the constructor: the handler then exists without a printer,
// which is why the methods below test FPrinter before using it.
TNovitusFiscalDeviceHandler::TNovitusFiscalDeviceHandler(TFiscalDevice* parent, TPrinterFactory factory)
    : TFiscalDeviceHandler(parent, std::string(kNovitusHandlerName), kSection) {
  try {
    FPrinter = factory ? factory() : tvx::fiscalprinter::MakeClassicFiscalPrinter();
  } catch (...) {
    FPrinter.reset();
  }
  // A factory that returns null counts the same as one that throws.
  FAvailable = FPrinter != nullptr;
}

TNovitusFiscalDeviceHandler::~TNovitusFiscalDeviceHandler() = default;

// Only the handler's copy changes here; the printer object receives the model in Initialize. The
// comparison has to come before the move, or a change could not be told from a repeat of the same
// model.
void TNovitusFiscalDeviceHandler::SetPrinterDriver(std::string model) {
  if (model != FPrinterDriver) FInitialized = false;
  FPrinterDriver = std::move(model);
}

void TNovitusFiscalDeviceHandler::SetPortConfigString(std::string config) {
  if (config != FPortConfigString) FInitialized = false;
  FPortConfigString = std::move(config);
}

// The message, not the code, decides whose error is reported: as long as FOwnMessage is empty, the
// printer's last error is given.
int32_t TNovitusFiscalDeviceHandler::GetLastError() {
  if (!FOwnMessage.empty()) return FOwnCode;
  return FPrinter ? FPrinter->LastError() : 0;
}

std::string TNovitusFiscalDeviceHandler::GetLastErrorMessage() {
  if (!FOwnMessage.empty()) return FOwnMessage;
  return FPrinter ? FPrinter->LastErrorMessage() : GTL_LngStr(kSection, "ErrorHandlerNotAvailable");
}

int TNovitusFiscalDeviceHandler::GetTaxRateCount() { return FPrinter ? FPrinter->IRPrnTaxRatesUsed() : 0; }

// Rates of 0 and above pass unchanged, so 23.0 stays 23.0. An index outside the count gives 0.0,
// which is also a real rate, so callers should keep to GetTaxRateCount.
double TNovitusFiscalDeviceHandler::GetTaxRates(int index) {
  if (!FPrinter || index < 0 || index >= FPrinter->IRPrnTaxRatesUsed()) return 0.0;
  const double rate = FPrinter->IRPrnTaxRates(index);
  // Tested before the general negative case, which would otherwise turn -2.0 into -3.0.
  if (rate == -2.0) return -1.0; // exempt
  if (rate < 0) return -3.0;     // undefined
  return rate;
}

std::string TNovitusFiscalDeviceHandler::GetTaxRateNames(int index) {
  return FPrinter ? FPrinter->IRPrnTaxRateNames(index) : std::string();
}

bool TNovitusFiscalDeviceHandler::GetConnected() { return FPrinter && FPrinter->Active(); }

// Falls back to the computer's clock when there is no printer or the reading fails; the caller
// gets no sign of which clock answered.
TDateTime TNovitusFiscalDeviceHandler::GetCurrentClock() {
  TDateTime clock = 0.0;
  if (FPrinter && FPrinter->ReadClock(clock)) return clock;
  return Now();
}

void TNovitusFiscalDeviceHandler::WriteToIni(TDBSafeMemIniFile& ini) {
  TFiscalDeviceHandler::WriteToIni(ini);
  ini.WriteString(FIniSectionName, "PortConfigString", TAppSettingsBase::EncodeSpecialChars(FPortConfigString));
  ini.WriteString(FIniSectionName, "PrinterDriver", TAppSettingsBase::EncodeSpecialChars(FPrinterDriver));
}

void TNovitusFiscalDeviceHandler::ReadFromIni(const TDBSafeMemIniFile& ini) {
  TFiscalDeviceHandler::ReadFromIni(ini);
  // The default is the present value, encoded because the result is decoded whether or not the key
  // was found; a missing key thus keeps what the handler had.
  FPortConfigString = TAppSettingsBase::DecodeSpecialChars(
      ini.ReadString(FIniSectionName, "PortConfigString", TAppSettingsBase::EncodeSpecialChars(FPortConfigString)));
  FPrinterDriver = TAppSettingsBase::DecodeSpecialChars(
      ini.ReadString(FIniSectionName, "PrinterDriver", TAppSettingsBase::EncodeSpecialChars(FPrinterDriver)));
}

// Success takes both an open port and a complete reading of the printer's information. Since the
// port is closed again at the end, Connect has to follow before a receipt is printed.
bool TNovitusFiscalDeviceHandler::Initialize() {
  if (!FPrinter) return false;
  ClearOwnError();
  // A port left open is closed first, so that the opening below happens with the model and port
  // set in between.
  FPrinter->SetActive(false);
  FPrinter->SetPrinterDriver(FPrinterDriver);
  FPrinter->SetPortConfigString(FPortConfigString);
  FPrinter->SetActive(true);
  bool result = false;
  if (FPrinter->Active() && FPrinter->RefreshPrinterInfo()) {
    FInitialized = true;
    result = true;
  }
  // Initializing leaves the port closed.
  if (FPrinter->Active()) FPrinter->SetActive(false);
  return result;
}

// False covers a cancelled window, a handler name without a window and a failed initializing; only
// a missing printer raises an exception.
bool TNovitusFiscalDeviceHandler::ExecuteSetup() {
  if (!FAvailable) throw Exception(GTL_LngStr(kSection, "ErrorHandlerNotAvailable"));
  if (!tvx::fiscal::RunFiscalSetupWindow(*this)) return false;
  return tvx::fiscal::InitializeAfterSetup(*this);
}

// The payments, total and system number of the former receipt are dropped only once the printer
// accepts the opening. A system number must therefore be set after this call, or it is lost.
bool TNovitusFiscalDeviceHandler::OpenReceipt() {
  if (!FPrinter) return false;
  ClearOwnError();
  if (!FPrinter->OpenReceipt()) return false;
  FPaymentItems.clear();
  FTotalAmount = Currency();
  FSystemNumber.clear();
  return true;
}

bool TNovitusFiscalDeviceHandler::ReceiptIsOpen() { return FPrinter && FPrinter->ReceiptIsOpen(); }

bool TNovitusFiscalDeviceHandler::AddReceiptItem(const TFiscalReceiptItemData& data) {
  if (!FPrinter) return false;
  if (data.DiscountType != TFiscalDeviceDiscountType::fddNone) {
    // Refused without asking the printer; the message is the handler's own.
    FOwnCode = kDiscountRefused;
    FOwnMessage = GTL_LngStr(kSection, "ErrorDiscountNotSupported");
    return false;
  }
  ClearOwnError();
  if (!FPrinter->ReceiptItem(data.Name, data.TaxRate, data.Price, data.Quantity, data.UnitType, data.Amount))
    return false;
  // Added only after the printer object took the line, so a refused line never enters the total
  // sent at the close.
  FTotalAmount += data.Amount;
  return true;
}

// Payments are only collected here; CloseReceipt passes them to the printer in its summary.
bool TNovitusFiscalDeviceHandler::AddPaymentItem(const TFiscalReceiptPaymentItemData& data) {
  FPaymentItems.push_back(data);
  return true;
}

bool TNovitusFiscalDeviceHandler::SetSystemNumber(const std::string& number) {
  FSystemNumber = number;
  return true;
}

bool TNovitusFiscalDeviceHandler::AbortReceipt() {
  if (!FPrinter) return false;
  ClearOwnError();
  return FPrinter->AbortReceipt();
}

bool TNovitusFiscalDeviceHandler::CloseReceipt() {
  if (!FPrinter) return false;
  ClearOwnError();
  TOICReceiptSummary summary = FPrinter->CreateReceiptSummary();
  summary.AddAmount(tvx::fiscalprinter::kAmountTotal, "Razem", FTotalAmount, 0);
  for (const TFiscalReceiptPaymentItemData& payment : FPaymentItems)
    summary.AddAmount(OicPaymentKind(payment.Mode), {}, payment.Amount, 0);
  if (!FSystemNumber.empty()) summary.SystemNumber = FSystemNumber;
  if (FPrintFooter && !FFooter.empty()) FPrinter->SetFooterTxtSections(0, FFooter);
  // The counter as the receipt began: a close that fails after the printer counted the receipt
  // still gives its number, so that it is not printed twice.
  const int32_t countBefore = FPrinter->ReceiptCount();
  const bool closed = FPrinter->CloseReceiptEx2(summary);
  if (closed) {
    // The receipt is closed even if this reading fails; the result stays true and the last number
    // and date keep their earlier values.
    if (FPrinter->RefreshPrinterInfo()) {
      FLastReceiptDateTime = FPrinter->LastRecordDate();
      FLastReceiptNumber = FPrinter->ReceiptCount();
    }
    return true;
  }
  // The close's failure stays the one reported, whatever the reading after it gives.
  const int32_t error = FPrinter->LastError();
  const std::string message = FPrinter->LastErrorMessage();
  // The reading needs a port that is still open. A counter of 41 before and 42 now means the
  // receipt was counted and 42 is its number; an unchanged counter records nothing.
  if (FPrinter->Active() && FPrinter->RefreshPrinterInfo() && FPrinter->ReceiptCount() != countBefore) {
    FLastReceiptDateTime = FPrinter->LastRecordDate();
    FLastReceiptNumber = FPrinter->ReceiptCount();
  }
  // Kept as the handler's own error, because the reading above may have replaced the printer's; it
  // lasts until the next call that clears it.
  FOwnCode = error;
  FOwnMessage = message;
  return false;
}

// Opens the port with the settings of the last Initialize; a string set since then has not reached
// the printer object.
bool TNovitusFiscalDeviceHandler::Connect() {
  if (!FPrinter) return false;
  ClearOwnError();
  FPrinter->SetActive(true);
  return FPrinter->Active();
}

// The handler's own error is not cleared, so the message of a failed close can still be read after
// disconnecting.
bool TNovitusFiscalDeviceHandler::Disconnect() {
  if (!FPrinter) return false;
  FPrinter->SetActive(false);
  return !FPrinter->Active();
}

bool TNovitusFiscalDeviceHandler::ProgramHeader(const std::string& header, int index, int options) {
  if (!FPrinter) return false;
  ClearOwnError();
  return FPrinter->ProgramHeader(header, index, options);
}

bool TNovitusFiscalDeviceHandler::ReadVersion(std::string& device, std::string& version) {
  if (!FPrinter) return false;
  ClearOwnError();
  // Read into locals first, so a failed reading leaves the caller's strings untouched.
  std::string d, v;
  if (!FPrinter->ReadVersion(d, v)) return false;
  device = d;
  version = v;
  return true;
}

std::string TNovitusFiscalDeviceHandler::GetLibraryVersion() const {
  return FPrinter ? FPrinter->LibraryVersion() : std::string();
}
