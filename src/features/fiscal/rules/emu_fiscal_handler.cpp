// The fiscal printer emulator: its receipts, their XML files and the device's state file.
#include "features/fiscal/rules/emu_fiscal_handler.h"

#include "core/base/application.h"
#include "core/base/settings_store.h"
#include "core/base/text_lookup.h"
#include "core/basics/whole_file.h"
#include "features/fiscal/rules/fiscal_setup_port.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// Plays a fiscal printer without a device: a receipt is collected in memory and, when closed,
// written as an XML file and counted in a state file. A caller initializes, connects, opens a
// receipt, adds items and payments, and closes it; closing builds the XML, stores it and then
// saves the state. FLastReceipt is the open receipt, and null means that none is open. Most
// failures return false and leave their code in FLastError, which the message functions turn into
// text.
constexpr const char* kStateSection = "RECEIPTS";
constexpr const char* kRatesSection = "TAXRATES";
// Where a rate of the state file is no number.
constexpr double kUnreadableRate = 23.0;

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  // Some other character exists at this point, so the search from the end finds one too. For " ab
  // " the first is at 1 and the last at 2, which gives a length of 2.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Changes only the letters a to z; other bytes, such as those of accented letters in UTF-8, stay
// as they are.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The amount with the given count of decimals (at most 4), "." as separator, rounded half away
// from zero.
std::string AmountText(Currency amount, int decimals) { return AmountDotText(amount, decimals); }

// Puts the content in as it stands, so free text must go through EmuXmlText first.
std::string Element(const char* name, const std::string& content) {
  return std::string("<") + name + ">" + content + "</" + name + ">";
}

// Makes the folder for the user only; raises EFileError when it is missing and cannot be made.
void EnsureFolder(const std::string& folder) {
  // A folder that is already there is the usual case and counts as success. Only the last level is
  // made, so the parent has to exist.
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) return;
  const int error = errno; // before the message's strings are made
  throw EFileError("Cannot create the folder " + folder + ": " + std::strerror(error));
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// The whole trimmed text must be a number: "8" gives 8, while "8%" and an empty text are refused.
// The decimal separator is a dot whatever the locale. Use the rate only when the result is true,
// as a refused text may still have changed it.
bool ParseRate(const std::string& text, double& rate) {
  const std::string value = Trimmed(text);
  if (value.empty()) return false;
  const auto [end, ec] =
      std::from_chars(value.data(), value.data() + value.size(), rate); // untyped: the emulator's own files
  return ec == std::errc() && end == value.data() + value.size();
}

template <class T>
bool ParseNumber(const char* begin, const char* end, T& value) {
  const auto [stop, ec] = std::from_chars(begin, end, value); // untyped: the emulator's own files
  return ec == std::errc() && stop == end;
}

} // namespace

// Works in one pass over the source, so an ampersand it writes is not escaped again. The
// apostrophe stays as it is, which is enough for text placed between tags.
std::string EmuXmlText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
    case '&': out += "&amp;"; break;
    case '<': out += "&lt;"; break;
    case '>': out += "&gt;"; break;
    case '"': out += "&quot;"; break;
    default: out += c;
    }
  }
  return out;
}

// Without milliseconds the text has the 19 characters ParseEmuDateTime expects, such as
// "2024-03-14 09:05:07"; the state file uses that form and the receipts the longer one.
std::string EmuDateTimeText(TDateTime value, bool milliseconds) {
  const TDateParts date = DecodeDate(value);
  TTimeParts time = DecodeTime(value);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.Year, date.Month, date.Day, time.Hour,
                time.Minute, time.Second);
  std::string result = text;
  if (milliseconds) {
    std::snprintf(text, sizeof text, ".%03d", time.MSec);
    result += text;
  }
  return result;
}

// Accepts just the fixed layout, with every separator in its place and each field fully numeric.
// The value is set only on success, so a caller keeps its old one otherwise.
bool ParseEmuDateTime(const std::string& text, TDateTime& value) {
  // yyyy-mm-dd hh:nn:ss
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return false;
  const char* p = text.data();
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ParseNumber(p, p + 4, year) || !ParseNumber(p + 5, p + 7, month) || !ParseNumber(p + 8, p + 10, day) ||
      !ParseNumber(p + 11, p + 13, hour) || !ParseNumber(p + 14, p + 16, minute) ||
      !ParseNumber(p + 17, p + 19, second))
    return false;
  TDateTime date = 0.0, time = 0.0;
  // Fields of the right shape can still form no real date or time, such as 30 February; that is
  // refused here.
  if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, 0, time)) return false;
  value = CombineDateTime(date, time);
  return true;
}

TEmuFiscalDeviceHandler::TEmuFiscalDeviceHandler(TFiscalDevice* parent)
    : TFiscalDeviceHandler(parent, std::string(kEmuFiscalHandlerName), "EMUFISCAL"), FClock([] { return Now(); }) {
  // There is no device to look for, so the first condition of DoCheckAccessibility holds from the
  // start.
  FAvailable = true;
}

TEmuFiscalDeviceHandler::~TEmuFiscalDeviceHandler() = default;

void TEmuFiscalDeviceHandler::SetClock(std::function<TDateTime()> clock) {
  // An empty function brings back the system clock, so FClock can be called without a check.
  FClock = clock ? std::move(clock) : std::function<TDateTime()>([] { return Now(); });
}

std::string TEmuFiscalDeviceHandler::GetLastErrorMessage() { return FormatErrorMessage(FLastError); }

std::string TEmuFiscalDeviceHandler::FormatErrorMessage(uint32_t error) const {
  // The error code is the index, so the order must follow the codes; slot 0 is no error. A new
  // code needs its key at the same position.
  static const char* const kKeys[] = {
      nullptr,
      "EMUFISCAL_ERROR_NOT_AVAILABLE",
      "EMUFISCAL_ERROR_NOT_INITIALIZED",
      "EMUFISCAL_ERROR_NOT_CONNECTED",
      "EMUFISCAL_ERROR_NO_OPEN_RECEIPT",
      "EMUFISCAL_ERROR_CANT_LOAD_DEVICE_STATE",
      "EMUFISCAL_ERROR_CANT_SAVE_DEVICE_STATE",
      "EMUFISCAL_ERROR_CANT_SAVE_RECEIPT",
      "EMUFISCAL_ERROR_ITEMS_LIST_EMPTY",
      "EMUFISCAL_ERROR_INVALID_TAX_RATE",
      "EMUFISCAL_ERROR_ZERO_VALUES",
  };
  if (error == 0 || error >= std::size(kKeys)) return {};
  return GTL_LngStr("EMUFISCAL", kKeys[error]);
}

double TEmuFiscalDeviceHandler::GetTaxRates(int index) {
  // An index outside the table gives -3, the value MakeXml prints as a dash.
  if (index < 0 || index >= GetTaxRateCount()) return -3.0;
  return FTaxRates[static_cast<std::size_t>(index)].Rate;
}

std::string TEmuFiscalDeviceHandler::GetTaxRateNames(int index) {
  if (index < 0 || index >= GetTaxRateCount()) return {};
  return FTaxRates[static_cast<std::size_t>(index)].Name;
}

// Replaces the whole table. A negative rate is a marker rather than a percentage: MakeXml prints
// -1 as "zw.".
void TEmuFiscalDeviceHandler::InitializeTaxRates() { FTaxRates = {{"A", 23}, {"B", 8}, {"C", 5}, {"D", 0}, {"E", -1}}; }

// Ignores the case of ASCII letters and gives null for an unknown name. The pointer leads into
// FTaxRates, so it must not be kept across a change of the table.
const TEmuFiscalDeviceHandler::TEmuTaxRate* TEmuFiscalDeviceHandler::FindTaxRateByName(const std::string& name) const {
  const std::string wanted = Upper(name);
  for (const TEmuTaxRate& rate : FTaxRates)
    if (Upper(rate.Name) == wanted) return &rate;
  return nullptr;
}

// The conditions are tested from the most basic on, so the error names the first obstacle. Success
// does not clear an earlier error. Connect and Disconnect pass false, as they must work without a
// connection.
bool TEmuFiscalDeviceHandler::DoCheckAccessibility(bool connection) {
  if (!FAvailable)
    FLastError = efeNotAvailable;
  else if (!FInitialized)
    FLastError = efeNotInitialized;
  else if (connection && !FConnected)
    FLastError = efeNotConnected;
  else
    return true;
  return false;
}

bool TEmuFiscalDeviceHandler::Initialize() {
  if (FInitialized) return true;
  // Comes before the load, because a missing state file leaves the table untouched and the default
  // rates then have to be there.
  InitializeTaxRates();
  // The result is not used: a state that cannot be read leaves its code in FLastError, but the
  // emulator still starts.
  LoadDeviceState();
  FInitialized = true;
  return true;
}

bool TEmuFiscalDeviceHandler::ExecuteSetup() {
  if (!tvx::fiscal::RunFiscalSetupWindow(*this)) return false;
  return tvx::fiscal::InitializeAfterSetup(*this);
}

bool TEmuFiscalDeviceHandler::OpenReceipt() {
  if (!DoCheckAccessibility(true)) return false;
  // With a receipt already open the call succeeds and changes nothing, so its items are kept.
  if (!FLastReceipt) {
    FSystemNumber.clear();
    FLastReceipt = std::make_unique<TEmuReceipt>();
    FLastReceipt->DateTime = FClock();
  }
  return true;
}

bool TEmuFiscalDeviceHandler::ReceiptIsOpen() { return DoCheckAccessibility(true) && FLastReceipt != nullptr; }

bool TEmuFiscalDeviceHandler::AddReceiptItem(const TFiscalReceiptItemData& data) {
  if (!DoCheckAccessibility(true)) return false;
  if (!FLastReceipt) {
    FLastError = efeNoOpenReceipt;
    return false;
  }
  // The values are taken unchecked; zero amounts and unknown tax rates are refused only when
  // MakeXml builds the closed receipt.
  FLastReceipt->Items.push_back({data.Name, data.Price, data.Quantity, data.UnitType, data.Amount, data.TaxRate,
                                 data.Discount, data.DiscountType});
  return true;
}

bool TEmuFiscalDeviceHandler::AddPaymentItem(const TFiscalReceiptPaymentItemData& data) {
  if (!DoCheckAccessibility(true)) return false;
  if (!FLastReceipt) {
    FLastError = efeNoOpenReceipt;
    return false;
  }
  FLastReceipt->PaymentItems.push_back({data.Mode, data.Name, data.Amount});
  return true;
}

bool TEmuFiscalDeviceHandler::AbortReceipt() {
  if (!DoCheckAccessibility(true)) return false;
  if (!FLastReceipt) {
    FLastError = efeNoOpenReceipt;
    return false;
  }
  FLastReceipt.reset();
  return true;
}

bool TEmuFiscalDeviceHandler::CloseReceipt() {
  if (!DoCheckAccessibility(true)) return false;
  if (!FLastReceipt) {
    FLastError = efeNoOpenReceipt;
    return false;
  }
  // A failed close discards the receipt too: the caller opens a new one.
  const std::unique_ptr<TEmuReceipt> receipt = std::move(FLastReceipt);
  if (!PrintReceipt(*receipt)) return false;
  // Saved after printing, since PrintReceipt is what advances the number and the date of the last
  // receipt.
  return SaveDeviceState();
}

bool TEmuFiscalDeviceHandler::Connect() {
  if (!DoCheckAccessibility(false)) return false;
  FConnected = true;
  return true;
}

bool TEmuFiscalDeviceHandler::Disconnect() {
  if (!DoCheckAccessibility(false)) return false;
  FConnected = false;
  return true;
}

bool TEmuFiscalDeviceHandler::ProgramHeader(const std::string& header, int /*index*/, int /*options*/) {
  // Kept so that a failed save can put the old header back, leaving memory and file in agreement.
  std::string old = std::move(FProgrammableHeader);
  FProgrammableHeader = header;
  if (SaveDeviceState()) return true;
  FProgrammableHeader = std::move(old);
  return false;
}

bool TEmuFiscalDeviceHandler::ReadVersion(std::string& device, std::string& version) {
  device = kEmuFiscalDevice;
  version = GetLibraryVersion();
  return true;
}

std::string TEmuFiscalDeviceHandler::GetRootDirectory() const {
  std::string root = FRootOverride.empty() ? DataDirectory() + "EmuFiscal/" : FRootOverride;
  // The text cannot be empty here, as an empty override selects the default folder. The slash is
  // added for callers that append names and cut off again for making the folder.
  if (root.back() != '/') root += '/';
  EnsureFolder(root.substr(0, root.size() - 1));
  return root;
}

std::string TEmuFiscalDeviceHandler::GetReceiptsDirectory() const {
  // Asking for the root first also makes it, which the single-level creation of this folder
  // depends on.
  const std::string folder = GetRootDirectory() + "Receipts";
  EnsureFolder(folder);
  return folder + "/";
}

// Adds the lines of one receipt to xml. They are collected apart and appended only at the end, so
// a refused receipt leaves xml as it was and sets only the error.
bool TEmuFiscalDeviceHandler::MakeXml(const TEmuReceipt& receipt, std::vector<std::string>& xml,
                                      uint32_t& error) const {
  if (receipt.Items.empty()) {
    error = efeItemsListEmpty;
    return false;
  }
  std::vector<std::string> out;
  out.push_back("<fiscal-receipt>");
  out.push_back(Element("id", std::to_string(receipt.Index)));
  out.push_back(Element("number", std::to_string(receipt.Number)));
  out.push_back(Element("nip", EmuXmlText(FNIP)));
  if (!Trimmed(FProgrammableHeader).empty()) out.push_back(Element("header", EmuXmlText(FProgrammableHeader)));
  out.push_back(Element("date-time", EmuDateTimeText(receipt.DateTime, /*milliseconds=*/true)));
  out.push_back("<product-items>");
  Currency total;
  // The tax rates used, each once and in order of first appearance, ignoring case. Items B 10.80,
  // a 12.30 and A 24.60 give the letters B and a, and the sum for a is 36.90.
  std::vector<std::string> letters;
  for (std::size_t i = 0; i < receipt.Items.size(); ++i) {
    const TEmuReceiptItem& item = receipt.Items[i];
    if (item.Amount.IsZero() || item.Price.IsZero() || item.Quantity == 0.0) {
      error = efeZeroValues;
      return false;
    }
    // Besides refusing the item, this guarantees that the lookup in the summary below finds each
    // letter, so its result is used without a null check.
    if (!FindTaxRateByName(item.TaxRate)) {
      error = efeInvalidTaxRate;
      return false;
    }
    out.push_back("<product-item>");
    out.push_back(Element("id", std::to_string(i + 1)));
    out.push_back(Element("name", EmuXmlText(item.Name)));
    out.push_back(Element("price", AmountText(item.Price, 4)));
    out.push_back(Element("qty", RoundedDecimalText(item.Quantity, 4)));
    out.push_back(Element("unit-type", EmuXmlText(item.UnitType)));
    out.push_back(Element("amount", AmountText(item.Amount, 2)));
    out.push_back(Element("tax-rate", EmuXmlText(item.TaxRate)));
    out.push_back(Element("discount", RoundedDecimalText(item.Discount, 4)));
    out.push_back(Element("discount-type", std::to_string(static_cast<int>(item.DiscountType))));
    out.push_back("</product-item>");
    total += item.Amount;
    bool known = false;
    for (const std::string& letter : letters) known = known || Upper(letter) == Upper(item.TaxRate);
    if (!known) letters.push_back(item.TaxRate);
  }
  out.push_back("</product-items>");
  out.push_back("<tax-rates>");
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const double rate = FindTaxRateByName(letters[i])->Rate;
    Currency sum;
    for (const TEmuReceiptItem& item : receipt.Items)
      if (Upper(item.TaxRate) == Upper(letters[i])) sum += item.Amount;
    // Stays for a negative rate that is none of the three markers below.
    std::string value = "0.00";
    if (rate >= 0)
      value = RoundedDecimalText(rate, 2);
    else if (rate == -1)
      value = "zw.";
    else if (rate == -2)
      value = "n.p.";
    else if (rate == -3)
      value = "-";
    out.push_back("<tax-rate>");
    out.push_back(Element("id", std::to_string(i + 1)));
    out.push_back(Element("name", EmuXmlText(letters[i])));
    out.push_back(Element("value", value));
    out.push_back(Element("amount", AmountText(sum, 2)));
    // The amounts are gross: the tax is the part of them the rate gives, to the grosz.
    out.push_back(Element("tax", AmountText(VatFromGross(sum, rate), 2)));
    out.push_back("</tax-rate>");
  }
  out.push_back("</tax-rates>");
  out.push_back(Element("total-amount", AmountText(total, 2)));
  out.push_back("<payment-items>");
  for (std::size_t i = 0; i < receipt.PaymentItems.size(); ++i) {
    const TEmuPaymentItem& payment = receipt.PaymentItems[i];
    out.push_back("<payment-item>");
    out.push_back(Element("id", std::to_string(i + 1)));
    out.push_back(Element("name", EmuXmlText(payment.Name)));
    out.push_back(Element("amount", AmountText(payment.Amount, 2)));
    out.push_back("</payment-item>");
  }
  out.push_back("</payment-items>");
  if (FPrintFooter && !Trimmed(FFooter).empty()) out.push_back(Element("footer", EmuXmlText(FFooter)));
  out.push_back("</fiscal-receipt>");
  // Reached only when every item has passed the checks.
  xml.insert(xml.end(), out.begin(), out.end());
  return true;
}

bool TEmuFiscalDeviceHandler::PrintReceipt(TEmuReceipt& receipt) {
  // Read once, so that the receipt, its file name and the saved state carry the same moment.
  const TDateTime now = FClock();
  // The new number stays local until the end, so a receipt that fails to print does not use it up.
  const uint32_t number = static_cast<uint32_t>(FLastReceiptNumber) + 1;
  // With storing off the receipt is only counted: no XML is built, so the checks of MakeXml do not
  // run either.
  if (FStorePrintedReceipts) {
    std::vector<std::string> xml{"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "<fiscal-receipts>"};
    receipt.DateTime = now;
    receipt.Number = number;
    receipt.Index = 1;
    uint32_t error = efeNone;
    if (!MakeXml(receipt, xml, error)) {
      FLastError = error;
      return false;
    }
    xml.push_back("</fiscal-receipts>");
    std::string text;
    for (const std::string& line : xml) text += line + "\r\n";
    // Making the folders and writing the file can throw; the handler reports failures by code, so
    // the exception ends here.
    try {
      const TDateParts date = DecodeDate(now);
      const TTimeParts time = DecodeTime(now);
      char stamp[32];
      // Gives a name such as "receipt 20240314 090507", 23 characters for a four-digit year.
      std::snprintf(stamp, sizeof stamp, "receipt %04d%02d%02d %02d%02d%02d", date.Year, date.Month, date.Day,
                    time.Hour, time.Minute, time.Second);
      const std::string folder = GetReceiptsDirectory();
      // Two receipts closed within one second keep a file each.
      std::string path = folder + stamp + ".xml";
      // The first copy gets " (2)" before the extension, and the count goes on until a name is
      // free.
      for (int copy = 2; FileExists(path); ++copy) path = folder + stamp + " (" + std::to_string(copy) + ").xml";
      WriteWholeFile(path, text, 0600);
    } catch (...) {
      FLastError = efeCantSaveReceipt;
      return false;
    }
  }
  // From here on the receipt counts as printed; CloseReceipt then writes these two values to the
  // state file.
  FLastReceiptDateTime = now;
  FLastReceiptNumber = static_cast<int32_t>(number);
  return true;
}

void TEmuFiscalDeviceHandler::WriteDeviceState(TDBSafeMemIniFile& ini) const {
  ini.WriteInteger(kStateSection, "LastReceiptNumber", FLastReceiptNumber);
  ini.WriteString(kStateSection, "LastReceiptDateTime", EmuDateTimeText(FLastReceiptDateTime, false));
  ini.WriteString(kStateSection, "ProgrammableHeader", TAppSettingsBase::EncodeSpecialChars(FProgrammableHeader));
  ini.WriteBool(kStateSection, "StorePrintedReceipts", FStorePrintedReceipts);
  // Reading goes on until a pair is missing, so pairs left over from a longer table would come
  // back as rates. The section is therefore emptied before the current ones are written.
  if (ini.SectionExists(kRatesSection)) ini.EraseSection(kRatesSection);
  for (std::size_t i = 0; i < FTaxRates.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    ini.WriteString(kRatesSection, "Name" + n, FTaxRates[i].Name);
    ini.WriteString(kRatesSection, "Rate" + n, SafeIniFloatToStr(FTaxRates[i].Rate));
  }
}

// The present values serve as defaults, so a missing key leaves its field unchanged, and so does a
// date that cannot be parsed.
void TEmuFiscalDeviceHandler::ReadDeviceState(const TDBSafeMemIniFile& ini) {
  FLastReceiptNumber = ini.ReadInteger(kStateSection, "LastReceiptNumber", FLastReceiptNumber);
  TDateTime last = 0.0;
  if (ParseEmuDateTime(ini.ReadString(kStateSection, "LastReceiptDateTime", ""), last)) FLastReceiptDateTime = last;
  // The default is encoded first because the decoding runs on whatever comes back, stored or
  // default.
  FProgrammableHeader = TAppSettingsBase::DecodeSpecialChars(
      ini.ReadString(kStateSection, "ProgrammableHeader", TAppSettingsBase::EncodeSpecialChars(FProgrammableHeader)));
  FStorePrintedReceipts = ini.ReadBool(kStateSection, "StorePrintedReceipts", FStorePrintedReceipts);
  if (ini.SectionExists(kRatesSection)) {
    ClearTaxRates();
    // Pair by pair while both keys of a pair are there; the file's lines bound the loop.
    for (int i = 1;; ++i) {
      // Pairs count from 1, as they are written. A gap ends the list: with pairs 1 and 3 only the
      // first is read.
      const std::string n = std::to_string(i);
      if (!ini.ValueExists(kRatesSection, "Name" + n) || !ini.ValueExists(kRatesSection, "Rate" + n)) break;
      double rate = 0.0;
      // An unreadable rate keeps its name in the table with the fallback rate, so items using that
      // name are still accepted.
      if (!ParseRate(ini.ReadString(kRatesSection, "Rate" + n, ""), rate)) rate = kUnreadableRate;
      FTaxRates.push_back({ini.ReadString(kRatesSection, "Name" + n, ""), rate});
    }
  }
  // A section without a complete pair has just cleared the table; with no rates every item would
  // be refused, so the defaults return.
  if (FTaxRates.empty()) InitializeTaxRates();
}

bool TEmuFiscalDeviceHandler::LoadDeviceState() {
  try {
    const std::string path = StateFileName();
    // No file yet is the normal first start, not an error; the values already in memory stay.
    if (!FileExists(path)) return true;
    TDBSafeMemIniFile ini(path);
    ReadDeviceState(ini);
    return true;
  } catch (...) {
    // The exception may have come after the table was cleared, so the defaults are restored here
    // too.
    if (FTaxRates.empty()) InitializeTaxRates();
    FLastError = efeCantLoadDeviceState;
    return false;
  }
}

bool TEmuFiscalDeviceHandler::SaveDeviceState() {
  try {
    TDBSafeMemIniFile ini(StateFileName());
    WriteDeviceState(ini);
    // Within the try like the steps before it, so a failed write also ends as an error code and a
    // false result.
    ini.UpdateFile();
    return true;
  } catch (...) {
    FLastError = efeCantSaveDeviceState;
    return false;
  }
}
