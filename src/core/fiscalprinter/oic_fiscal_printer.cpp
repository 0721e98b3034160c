// The fiscal printer over the classic protocol.
#include "core/fiscalprinter/oic_fiscal_printer.h"

#include "core/base/text_lookup.h"
#include "core/fiscalprinter/classic_protocol.h"
#include "core/fiscalprinter/mazovia.h"
#include "core/fiscalprinter/port_config.h"
#include "core/fiscalprinter/transport.h"

#include <charconv>

namespace tvx::fiscalprinter {

namespace {

// Runs a fiscal printer over a serial or TCP connection: it opens the port, reads the printer's
// data and clock, and prints receipts. Receipt lines are only collected in memory between
// OpenReceipt and CloseReceiptEx2, and the closing call sends the whole receipt in one run. Almost
// everything goes through Command, which sends a sequence, reads an answer if one is expected and
// then asks the printer for its error number. Failures return false and leave a code and a detail
// behind, which OICErrorMessage turns into text. The connection's presence decides whether the
// printer is active, and losing it also drops the open receipt.
constexpr const char* kSection = "NOVITUS";
// The printer's error numbers that have a text of their own ("PrinterError1" ...).
constexpr int32_t kLastKnownPrinterError = 35;

// A text for a sequence: Mazovia, without the bytes that would end or break it (control
// characters, 0xFF); line feeds stay where they are allowed.
std::string SequenceText(const std::string& utf8, bool keepLineFeeds = false) {
  std::string text = ToMazovia(utf8);
  for (char& c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Each bad byte becomes one space. CR is replaced even when line feeds are kept, which is why
    // ProgramHeader turns line ends into "\n" beforehand.
    if ((byte < 0x20 && !(keepLineFeeds && c == '\n')) || byte == 0xFF) c = ' ';
  }
  return text;
}

// The whole text must be a number, so trailing characters in an answer make it garbled; value may
// be changed even when the result is false.
bool ReadInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

// The payment form of "$b" for a summary amount's kind; -1 for none.
int PaymentForm(int kind) {
  switch (kind) {
  case 0: return 0;  // cash
  case 1: return 1;  // card
  case 2: return 2;  // cheque
  case 3: return 3;  // voucher
  case 14: return 4; // other
  case 15: return 5; // credit
  default: return -1;
  }
}

// A receipt line as it waits in memory until the receipt is closed.
struct TKeptLine {
  std::string Name;
  std::string Letter;
  Currency Price;
  double Quantity = 0.0;
  Currency Value;
};

// FReceiptOpen says that lines are being collected here, not that the printer has begun a
// transaction. The printer's own state is asked with Enquire whenever it matters.
class TClassicFiscalPrinter : public TOICFiscalPrinter {
public:
  ~TClassicFiscalPrinter() override { Close(); }

  void SetPortConfigString(const std::string& config) override { FPortConfig = config; }
  const std::string& PortConfigString() const override { return FPortConfig; }
  void SetPrinterDriver(const std::string& model) override { FModel = model; }
  const std::string& PrinterDriver() const override { return FModel; }

  // Returns nothing, so the caller checks Active and LastError afterwards. If the first command
  // fails, the port is closed again but the error stays readable, since Close does not touch it.
  void SetActive(bool active) override {
    if (!active) {
      Close();
      return;
    }
    // Already active: a changed configuration string takes effect only after deactivating and
    // activating again.
    if (FTransport) return;
    FConfig = ReadPortConfigString(FPortConfig);
    if (FConfig.Kind == TPortKind::Hub) {
      Fail(oeHubNotAvailable);
      return;
    }
    TChannelError error;
    FTransport = OpenTransport(FConfig, error);
    if (!FTransport) {
      FailChannel(oePortOpen, error);
      return;
    }
    // Errors are reported to us, not shown on the printer.
    if (!Command({"1"}, "#e", {})) Close();
  }
  bool Active() const override { return FTransport != nullptr; }
  int32_t LastError() const override { return FLastError; }
  std::string LastErrorMessage() const override { return OICErrorMessage(FLastError, FDetail); }
  bool ReceiptIsOpen() const override { return FReceiptOpen; }
  // The counter from the last RefreshPrinterInfo; the printer is not asked here.
  int32_t ReceiptCount() const override { return static_cast<int32_t>(FData.ReceiptCount); }
  int IRPrnTaxRatesUsed() const override { return FHaveData ? static_cast<int>(FData.Rates.size()) : 0; }
  double IRPrnTaxRates(int index) const override {
    // Before the first successful refresh, and for an index outside the table, the answer is
    // "unused" rather than an error.
    if (!FHaveData || index < 0 || index >= static_cast<int>(FData.Rates.size())) return kRateUnused;
    return FData.Rates[static_cast<std::size_t>(index)];
  }
  std::string IRPrnTaxRateNames(int index) const override {
    // Index 0 is "A" and index 6 is "G", matching the letters ReceiptItem accepts.
    if (index < 0 || index >= 7) return {};
    return std::string(1, static_cast<char>('A' + index));
  }
  TDateTime LastRecordDate() const override { return FLastRecordDate; }
  std::string LibraryVersion() const override { return "1.09"; }

  // Takes two exchanges, the data and then the clock. If only the clock fails, the new rates and
  // counter are already stored although the result is false.
  bool RefreshPrinterInfo() override {
    std::string answer;
    if (!Command({"22"}, "#s", {}, &answer)) return false;
    TCashRegisterData data;
    if (!ParseCashRegisterData(answer, data)) return Fail(oeGarbledAnswer);
    FData = data;
    FHaveData = true;
    TDateTime clock = 0.0;
    if (!ReadClock(clock)) return false;
    // The date is the printer's clock at the moment of this refresh.
    FLastRecordDate = clock;
    return Succeed();
  }

  // Checks that the printer is free and fiscal, then opens the receipt on this side only; the
  // sequence that begins it goes out in SendReceipt.
  bool OpenReceipt() override {
    if (!FTransport) return Fail(oeNotActive);
    TEnqStatus status;
    if (!Enquire(status)) return false;
    if (status.InTransaction) return Fail(oeTransactionOpen);
    if (!status.Fiscal) return Fail(oeNotFiscal);
    // The counter as the receipt begins: a failed close is judged by it.
    if (!RefreshPrinterInfo()) return false;
    // Lines and footer of an earlier receipt are dropped here, so the footer must be set after
    // OpenReceipt, not before.
    FLines.clear();
    FFooter.clear();
    FReceiptOpen = true;
    return Succeed();
  }

  // Checks and stores one line without talking to the printer. The value is taken as given and not
  // compared with price times quantity.
  bool ReceiptItem(const std::string& name, const std::string& taxRate, Currency price, double quantity,
                   const std::string& /*unit*/, Currency value) override {
    if (!FReceiptOpen) return Fail(oeNoReceipt);
    const bool letter = taxRate.size() == 1 && taxRate[0] >= 'A' && taxRate[0] <= 'G';
    // Written as !(quantity > 0.0) so that NaN is refused along with zero and negative quantities.
    // A price or value of zero is allowed.
    if (name.find_first_not_of(' ') == std::string::npos || !letter || !(quantity > 0.0) || price.Raw() < 0 ||
        value.Raw() < 0)
      return Fail(oeInvalidItem);
    FLines.push_back({name, taxRate, price, quantity, value});
    return Succeed();
  }

  bool CloseReceiptEx2(const TOICReceiptSummary& summary) override {
    if (!FReceiptOpen || !FTransport) return Fail(FTransport ? oeNoReceipt : oeNotActive);
    // Cleared before sending, so a failed close cannot be repeated; the caller has to start again
    // with OpenReceipt.
    FReceiptOpen = false;
    if (SendReceipt(summary)) return Succeed();
    // Lines or payments may already have reached the printer, so its transaction is cancelled
    // while the error that caused this is kept.
    CancelTransaction();
    return false;
  }

  // The collected lines are dropped first, whatever the printer says. Without a connection that is
  // all there is to do, and it counts as success.
  bool AbortReceipt() override {
    FReceiptOpen = false;
    FLines.clear();
    if (!FTransport) return Succeed();
    TEnqStatus status;
    if (!Enquire(status)) return false;
    // The cancelling "$e" is sent only when the printer reports an open transaction.
    if (status.InTransaction && !Command({"0"}, "$e", {})) return false;
    return Succeed();
  }

  void SetFooterTxtSections(int index, const std::string& text) override {
    // Only section 0 is used; texts for other sections are ignored.
    if (index == 0) FFooter = text;
  }

  bool ReadClock(TDateTime& clock) override {
    std::string answer;
    if (!Command({}, "#c", {}, &answer)) return false;
    // 1#C yy;mm;dd;hh;mm;ss
    if (answer.substr(0, 3) != "1#C") return Fail(oeGarbledAnswer);
    int parts[6] = {};
    std::string_view rest = std::string_view(answer).substr(3);
    for (int i = 0; i < 6; ++i) {
      const std::size_t end = rest.find(';');
      // A separator must follow each of the first five numbers and none the sixth.
      // "26;12;16;10;30;0" passes, while five or seven numbers are refused.
      if ((end == std::string_view::npos) != (i == 5) || !ReadInt(rest.substr(0, end), parts[i]))
        return Fail(oeGarbledAnswer);
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    TDateTime date = 0.0, time = 0.0;
    // The two-digit year counts from 2000, so 26 is 2026. The caller's clock is written only after
    // both date and time have been accepted.
    if (parts[0] < 0 || parts[0] > 99 || !TryEncodeDate(2000 + parts[0], parts[1], parts[2], date) ||
        !TryEncodeTime(parts[3], parts[4], parts[5], 0, time))
      return Fail(oeGarbledAnswer);
    clock = CombineDateTime(date, time);
    return Succeed();
  }

  bool ReadVersion(std::string& device, std::string& version) override {
    std::string answer;
    if (!Command({}, "#v", {}, &answer)) return false;
    // 1#R name / version
    const std::size_t slash = answer.find('/');
    // With "1#R" in front, the first slash cannot stand before index 3, so the length slash - 3
    // below never goes under zero.
    if (answer.substr(0, 3) != "1#R" || slash == std::string::npos) return Fail(oeGarbledAnswer);
    device = FromMazovia(answer.substr(3, slash - 3));
    version = FromMazovia(answer.substr(slash + 1));
    return Succeed();
  }

  // Brings all line ends to "\n": a CR before LF is skipped and a lone CR becomes LF, so
  // "a\r\nb\rc" turns into "a\nb\nc".
  bool ProgramHeader(const std::string& header, int /*index*/, int /*options*/) override {
    std::string text;
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (header[i] == '\r') {
        if (i + 1 < header.size() && header[i + 1] == '\n') continue;
        text += '\n';
      } else {
        text += header[i];
      }
    }
    // The closing 0xFF is added after SequenceText, which would otherwise replace it with a space.
    return Command({"0"}, "$f", SequenceText(text, true) + "\xFF");
  }

private:
  // Always returns false, so callers can report and leave in one statement. Leaving out the detail
  // clears the one from an earlier error.
  bool Fail(int32_t error, std::string detail = {}) {
    FLastError = error;
    FDetail = std::move(detail);
    return false;
  }
  // A failure of the channel (none: nothing came in time); one the user aborted closes the port,
  // since what the printer has done of the sequence is unknown, and so does a connection the
  // printer closed.
  bool FailChannel(int32_t error, const TChannelError& reason) {
    switch (reason.Fault) {
    case TChannelFault::Aborted: Close(); return Fail(oeAborted);
    case TChannelFault::Closed: Close(); return Fail(oeConnectionClosed);
    default: return Fail(error, ChannelErrorText(reason));
    }
  }
  // Wipes the previous error, so that LastError after a successful call does not show an old
  // failure.
  bool Succeed() {
    FLastError = oeNone;
    FDetail.clear();
    return true;
  }

  // May be called when nothing is open. The error and the last data read from the printer survive,
  // so both can still be queried afterwards.
  void Close() {
    if (FTransport) FTransport->Close();
    FTransport.reset();
    FReceiptOpen = false;
  }

  std::chrono::milliseconds AnswerTimeout() const {
    if (FConfig.Kind == TPortKind::Serial) return std::chrono::milliseconds(FConfig.ReadTimeout);
    // A TCP time-out of zero or less, such as -1, means the default.
    return std::chrono::milliseconds(FConfig.Timeout > 0 ? FConfig.Timeout : kDefaultTcpTimeout);
  }
  std::chrono::milliseconds WriteTimeout() const {
    if (FConfig.Kind == TPortKind::Serial) return std::chrono::milliseconds(FConfig.WriteTimeout);
    return AnswerTimeout();
  }

  bool Send(std::string_view bytes) {
    if (!FTransport) return Fail(oeNotActive);
    // Discard has to come before the write; after it, the start of the new answer could be lost.
    FTransport->Discard();
    TChannelError error;
    if (!FTransport->Write(bytes, std::chrono::steady_clock::now() + WriteTimeout(), error))
      return FailChannel(oeWriteFailed, error);
    return true;
  }

  // One answer within the time-out, never more than the cap.
  bool ReadBody(std::string& body) {
    // One deadline covers the whole answer, so a printer that sends a byte now and then cannot
    // stretch the wait.
    const TDeadline deadline = std::chrono::steady_clock::now() + AnswerTimeout();
    std::string bytes;
    char chunk[512];
    while (true) {
      std::size_t used = 0;
      // The first pass sees an empty buffer, gets Incomplete and goes on to read. Bytes after a
      // complete answer are not kept for the next call, as the buffer is local.
      switch (ReadAnswer(bytes, body, used)) {
      case TAnswerState::Complete: return true;
      case TAnswerState::Garbled: return Fail(oeGarbledAnswer);
      case TAnswerState::BadChecksum: return Fail(oeAnswerChecksum);
      case TAnswerState::TooLong: return Fail(oeAnswerTooLong);
      case TAnswerState::Incomplete: break;
      }
      // At least 1 here, because ReadAnswer reports TooLong once the cap is reached. With 4000
      // bytes held, 96 more are asked for instead of 512.
      const std::size_t room = kMaxAnswer - bytes.size();
      TChannelError error;
      const long n = FTransport->Read(chunk, room < sizeof chunk ? room : sizeof chunk, deadline, error);
      if (n <= 0) return FailChannel(oeNoAnswer, error);
      bytes.append(chunk, static_cast<std::size_t>(n));
    }
  }

  // ENQ goes out as a single raw byte and is answered by a single byte, without framing, checksum
  // or a "#n" afterwards.
  bool Enquire(TEnqStatus& status) {
    if (!Send(std::string_view(&kEnq, 1))) return false;
    char byte = 0;
    TChannelError error;
    const long n = FTransport->Read(&byte, 1, std::chrono::steady_clock::now() + AnswerTimeout(), error);
    if (n <= 0) return FailChannel(oeNoAnswer, error);
    // The high half must be 6: 0x6A passes, 0x74 does not. DecodeEnq ignores these bits, so the
    // check has to be made here.
    if ((static_cast<unsigned char>(byte) & 0xF0) != 0x60) return Fail(oeGarbledAnswer);
    status = DecodeEnq(static_cast<unsigned char>(byte));
    return true;
  }

  // Sends a sequence, reads its answer when it has one, then asks for its error ("#n").
  bool Command(const std::vector<std::string>& parameters, std::string_view command, std::string_view texts,
               std::string* answer = nullptr) {
    if (!Send(BuildSequence(parameters, command, texts))) return false;
    // If the expected answer cannot be read, the method stops here and "#n" is not sent.
    if (answer && !ReadBody(*answer)) return false;
    if (!Send(BuildSequence({}, "#n", {}))) return false;
    std::string body;
    if (!ReadBody(body)) return false;
    int error = 0;
    // The answer is "1#N" and a number: "1#N0" means success, and "1#N7" makes 7 the last error.
    if (body.substr(0, 3) != "1#N" || !ReadInt(std::string_view(body).substr(3), error) || error < 0)
      return Fail(oeGarbledAnswer);
    if (error != 0) return Fail(error);
    return true;
  }

  // Sends the receipt in order: "$h" begins it, one "$l" goes out per line, one "$b" per payment,
  // and "$e" closes it. It stops at the first failure and leaves the cancelling to
  // CloseReceiptEx2.
  bool SendReceipt(const TOICReceiptSummary& summary) {
    std::vector<std::string> extra;
    if (!summary.SystemNumber.empty()) extra.push_back(summary.SystemNumber);
    std::string texts;
    for (const std::string& line : extra) texts += SequenceText(line) + kCr;
    // The second parameter is the number of extra lines and must match the CR-ended texts that
    // follow, 0 or 1 here.
    if (!Command({"0", std::to_string(extra.size())}, "$h", texts)) return false;

    Currency total;
    bool totalGiven = false;
    for (std::size_t i = 0; i < FLines.size(); ++i) {
      const TKeptLine& line = FLines[i];
      // Quantity 2.5 of letter A at 4.00 gives the name, CR, "2.5", CR and "A/4.00/10.00/". The
      // name has its control characters replaced, so it cannot end its field early.
      const std::string lineTexts = SequenceText(line.Name) + kCr + QuantityText(line.Quantity) + kCr + line.Letter +
                                    "/" + AmountField(line.Price) + AmountField(line.Value);
      // Lines are numbered from 1 in the order they were added.
      if (!Command({std::to_string(i + 1)}, "$l", lineTexts)) return false;
      total += line.Value;
    }
    Currency cash;
    for (const TOICAmount& amount : summary.Amounts) {
      if (amount.Kind == kAmountTotal) {
        // A total in the summary replaces the sum of the lines, which otherwise stands.
        total = amount.Value;
        totalGiven = true;
        continue;
      }
      const int form = PaymentForm(amount.Kind);
      // By now the printer has accepted the beginning and the lines, so a bad payment also ends in
      // a cancelled transaction.
      if (form < 0 || amount.Value.Raw() < 0) return Fail(oeInvalidPayment);
      // Only cash is summed for the closing sequence; other forms are sent with their own "$b"
      // alone.
      if (form == 0) cash += amount.Value;
      if (!Command({"1", std::to_string(form)}, "$b", AmountField(amount.Value) + SequenceText(amount.Name) + kCr))
        return false;
    }
    (void)totalGiven;
    std::vector<std::string> footer;
    std::size_t start = 0;
    // At most three lines are taken and the rest is dropped. A final line feed counts as one more,
    // empty line: "Thanks\n" gives two.
    while (!FFooter.empty() && start <= FFooter.size() && footer.size() < 3) {
      const std::size_t end = FFooter.find('\n', start);
      std::string line = FFooter.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      footer.push_back(line);
      if (end == std::string::npos) break;
      start = end + 1;
    }
    std::string closing(1, kCr); // no cash register code
    for (const std::string& line : footer) closing += SequenceText(line) + kCr;
    // The order of the amounts is fixed: cash, total, then a zero amount.
    closing += AmountField(cash) + AmountField(total) + AmountField(Currency());
    // The third parameter is the number of footer lines and must agree with the CR-ended lines put
    // into the closing text.
    return Command({"1", "0", std::to_string(footer.size()), "1", "1", "1"}, "$e", closing);
  }

  // After a refusal: the printer's transaction (when one stands open) is cancelled; the error of
  // the refusal stays.
  void CancelTransaction() {
    // Enquire and Command overwrite the last error, so the original is saved first and put back at
    // the end, even when cancelling fails too.
    const int32_t error = FLastError;
    const std::string detail = FDetail;
    TEnqStatus status;
    if (Enquire(status) && status.InTransaction) Command({"0"}, "$e", {});
    FLastError = error;
    FDetail = detail;
  }

  std::string FPortConfig;
  std::string FModel;
  // Read from FPortConfig when the port is opened; the time-outs come from here, not from a string
  // set later.
  TPortConfig FConfig;
  // Null means not active. Close resets it, also in the middle of a command when the channel is
  // aborted or closed.
  std::unique_ptr<IFiscalTransport> FTransport;
  int32_t FLastError = oeNone;
  std::string FDetail;
  // The last data that parsed; kept after the port closes and replaced by the next successful
  // read.
  TCashRegisterData FData;
  bool FHaveData = false;
  TDateTime FLastRecordDate = 0.0;
  bool FReceiptOpen = false;
  std::vector<TKeptLine> FLines;
  std::string FFooter;
};

} // namespace

std::unique_ptr<TOICFiscalPrinter> MakeClassicFiscalPrinter() { return std::make_unique<TClassicFiscalPrinter>(); }

// Own errors have fixed texts, and the detail appears only in those for opening the port and for
// writing. Every other number is treated as one the printer returned.
std::string OICErrorMessage(int32_t error, const std::string& detail) {
  switch (error) {
  case oeNone: return {};
  case oePortOpen: return GTL_LngStr(kSection, "ErrorPortOpen", detail);
  case oeNotActive: return GTL_LngStr(kSection, "ErrorNotConnected");
  case oeWriteFailed: return GTL_LngStr(kSection, "ErrorWrite", detail);
  case oeNoAnswer: return GTL_LngStr(kSection, "ErrorNoAnswer");
  case oeGarbledAnswer: return GTL_LngStr(kSection, "ErrorGarbledAnswer");
  case oeAnswerTooLong: return GTL_LngStr(kSection, "ErrorAnswerTooLong");
  case oeAnswerChecksum: return GTL_LngStr(kSection, "ErrorAnswerChecksum");
  case oeHubNotAvailable: return GTL_LngStr(kSection, "ErrorHubNotAvailable");
  case oeNotFiscal: return GTL_LngStr(kSection, "ErrorNotFiscal");
  case oeTransactionOpen: return GTL_LngStr(kSection, "ErrorTransactionOpen");
  case oeNoReceipt: return GTL_LngStr(kSection, "ErrorNoReceipt");
  case oeInvalidItem: return GTL_LngStr(kSection, "ErrorInvalidItem");
  case oeInvalidPayment: return GTL_LngStr(kSection, "ErrorInvalidPayment");
  case oeAborted: return GTL_LngStr(kSection, "ErrorAborted");
  case oeConnectionClosed: return GTL_LngStr(kSection, "ErrorConnectionClosed");
  default: break;
  }
  const std::string number = std::to_string(error);
  // Numbers from 1 to 35 have a text of their own: 7 shows the number with the text
  // "PrinterError7". Others, such as 36, get the general text with the number.
  if (error < 1 || error > kLastKnownPrinterError) return GTL_LngStr(kSection, "PrinterErrorUnknown", number);
  return GTL_LngStr(kSection, "PrinterErrorNumber", GTL_StrArgsA(number, GTL_LngStr(kSection, "PrinterError" + number)),
                    2);
}

} // namespace tvx::fiscalprinter
