// The fiscal printer's double.
#include "core/fiscalprinter/testing/fake_fiscal_printer.h"

#include "core/fiscalprinter/mazovia.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace tvx::fiscalprinter::testing {

namespace {

// Plays the printer on a thread that StartPty or StartTcp starts. ServeConnection answers kEnq and
// kDle bytes at once, gathers the other traffic into sequences and passes each whole body to
// Handle, which updates the printer state and leaves an error number for the following "#n" to
// fetch. The calling side and the thread share that state under FMutex. Stop wakes the thread
// through the FWake pipe and joins it before closing the descriptors it used.
std::string Sequence(const std::string& body) {
  return std::string{kEsc, 'P'} + body + Checksum(body) + std::string{kEsc, '\\'};
}

} // namespace

TFakeFiscalPrinter::TFakeFiscalPrinter() {
  // Made before any start call, because both serving loops poll the read end beside their own
  // descriptor.
  if (::pipe2(FWake, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("pipe");
}

TFakeFiscalPrinter::~TFakeFiscalPrinter() {
  // Comes first: the thread still polls the pipe until it is joined, and destroying a joinable
  // std::thread ends the program.
  Stop();
  ::close(FWake[0]);
  ::close(FWake[1]);
}

std::string TFakeFiscalPrinter::StartPty() {
  // Raw mode keeps the terminal layer from echoing or translating the protocol's control bytes.
  termios raw{};
  ::cfmakeraw(&raw);
  char name[128] = {};
  if (::openpty(&FMaster, &FSlave, name, &raw, nullptr) != 0) throw std::runtime_error("openpty");
  FThread = std::thread([this] { ServeConnection(FMaster); });
  return name;
}

int TFakeFiscalPrinter::StartTcp() {
  FListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // The port stays 0, so the system picks a free one; getsockname then reads it back in network
  // byte order.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (FListen < 0 || ::bind(FListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(FListen, 4) != 0 || ::getsockname(FListen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    throw std::runtime_error("listen");
  FThread = std::thread([this] { Serve(FListen); });
  return ntohs(address.sin_port);
}

void TFakeFiscalPrinter::Stop() {
  if (!FThread.joinable()) return;
  // The flag alone would not end a poll that waits without limit, so a byte follows it. Neither is
  // ever reset, so an object serves only one run.
  FStop = true;
  const char byte = 0;
  (void)!::write(FWake[1], &byte, 1);
  FThread.join();
  for (int* fd : {&FMaster, &FSlave, &FListen})
    if (*fd >= 0) {
      ::close(*fd);
      *fd = -1;
    }
}

// Replaces the whole set, but a fault already moved to FPendingFault still shows.
void TFakeFiscalPrinter::SetFaults(const TFaults& faults) {
  std::lock_guard lock(FMutex);
  FFaults = faults;
}

void TFakeFiscalPrinter::SetFiscal(bool fiscal) {
  std::lock_guard lock(FMutex);
  FFiscal = fiscal;
}

void TFakeFiscalPrinter::SetReceiptCount(long count) {
  std::lock_guard lock(FMutex);
  FReceiptCount = count;
}

std::vector<std::string> TFakeFiscalPrinter::Commands() const {
  std::lock_guard lock(FMutex);
  return FCommands;
}

void TFakeFiscalPrinter::ClearCommands() {
  std::lock_guard lock(FMutex);
  FCommands.clear();
}

long TFakeFiscalPrinter::ReceiptCount() const {
  std::lock_guard lock(FMutex);
  return FReceiptCount;
}

bool TFakeFiscalPrinter::InTransaction() const {
  std::lock_guard lock(FMutex);
  return FInTransaction;
}

int TFakeFiscalPrinter::BadFrames() const {
  std::lock_guard lock(FMutex);
  return FBadFrames;
}

std::string TFakeFiscalPrinter::Header() const {
  std::lock_guard lock(FMutex);
  return FHeader;
}

void TFakeFiscalPrinter::Serve(int listenFd) {
  while (!FStop) {
    pollfd p[2] = {{listenFd, POLLIN, 0}, {FWake[0], POLLIN, 0}};
    if (::poll(p, 2, -1) <= 0) continue;
    // The byte is left in the pipe, so it stays readable whichever of the two loops sees it first.
    if (p[1].revents) return;
    const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    ServeConnection(fd);
    ::close(fd);
  }
}

void TFakeFiscalPrinter::ServeConnection(int fd) {
  // Kept across reads, since a sequence may arrive in pieces.
  std::string frame;
  bool inFrame = false;
  while (!FStop) {
    pollfd p[2] = {{fd, POLLIN, 0}, {FWake[0], POLLIN, 0}};
    if (::poll(p, 2, -1) <= 0) continue;
    if (p[1].revents) return;
    // Data still waiting after a hang-up is read first. A TCP connection then ends, while the
    // pseudo-terminal waits for its next client.
    if (p[0].revents & (POLLHUP | POLLERR) && !(p[0].revents & POLLIN)) {
      if (fd != FMaster) return;
      ::usleep(2000); // the pseudo-terminal's other side is closed until the next open
      continue;
    }
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) {
      if (fd != FMaster) return;
      ::usleep(2000);
      continue;
    }
    std::string out;
    for (ssize_t i = 0; i < n; ++i) {
      const char c = buffer[i];
      if (!inFrame) {
        std::lock_guard lock(FMutex);
        if (c == kEnq)
          out += static_cast<char>(EncodeEnq({FFiscal, FError != 0, FInTransaction, FLastTransactionCorrect}));
        else if (c == kDle)
          out += static_cast<char>(EncodeDle({true, false, false}));
        else if (c == kEsc) {
          inFrame = true;
          frame.assign(1, c);
        }
        continue;
      }
      frame += c;
      // The shortest sequence is ESC P ESC \, four characters; the size check keeps a "\" straight
      // after the opening ESC from counting as the end.
      if (frame.size() >= 4 && frame[frame.size() - 2] == kEsc && c == '\\') {
        inFrame = false;
        std::string body;
        std::size_t used = 0;
        const TAnswerState state = ReadAnswer(frame, body, used);
        std::lock_guard lock(FMutex);
        if (state == TAnswerState::Complete) {
          // Handle takes no lock and relies on the one held here; FMutex is not recursive.
          out += Handle(body);
          // The command has already been recorded and carried out; returning drops everything
          // gathered in out, so the client sees only the closed connection.
          if (FPendingFault == "hangup") {
            FPendingFault.clear();
            return;
          }
        } else {
          ++FBadFrames;
          FError = 2;
        }
      }
    }
    if (out.empty()) continue;
    // A client gone away must not end the test with SIGPIPE.
    if (fd == FMaster)
      (void)!::write(fd, out.data(), out.size());
    else
      (void)!::send(fd, out.data(), out.size(), MSG_NOSIGNAL);
  }
}

std::string TFakeFiscalPrinter::Handle(const std::string& body) {
  // The first "#" or "$" splits the body: "1;0$eAB" gives parameters "1;0", command "$e" and texts
  // "AB".
  const std::size_t at = body.find_first_of("#$");
  if (at == std::string::npos || at + 2 > body.size()) {
    FError = 4;
    return {};
  }
  const std::string parameters = body.substr(0, at);
  const std::string command = body.substr(at, 2);
  const std::string texts = body.substr(at + 2);
  // Handled before recording and before FError is cleared, so asking twice gives the same number.
  // The swap makes a fault show once.
  if (command == "#n") {
    std::string fault;
    fault.swap(FPendingFault);
    if (fault == "stall") return {};
    if (fault == "garbage") return "OK?garbage\r\n";
    const std::string answer = Sequence("1#N" + std::to_string(FError));
    // Overwrites the two characters before the closing ESC \, where the checksum ends.
    if (fault == "checksum") return answer.substr(0, answer.size() - 4) + "00" + answer.substr(answer.size() - 2);
    return answer;
  }
  FCommands.push_back(parameters + command + FromMazovia(texts));
  // The fault is armed for the next "#n", not for this command's own answer, and its name is
  // cleared so that it fires once.
  if (FFaults.StallOn == command) FPendingFault = "stall", FFaults.StallOn.clear();
  if (FFaults.GarbageOn == command) FPendingFault = "garbage", FFaults.GarbageOn.clear();
  if (FFaults.BadChecksumOn == command) FPendingFault = "checksum", FFaults.BadChecksumOn.clear();
  if (FFaults.HangUpOn == command) FPendingFault = "hangup", FFaults.HangUpOn.clear();
  // Each recorded command starts without error, which also clears one left by a bad frame.
  FError = 0;
  if (command == "#e") return {};
  if (command == "#s") {
    TCashRegisterData data;
    data.Fiscal = FFiscal;
    data.InTransaction = FInTransaction;
    data.Rates = {23.0, 8.0, 5.0, 0.0, kRateExempt, 0.0, kRateUnused};
    data.ReceiptCount = FReceiptCount;
    data.SerialNumber = "ABC12345678";
    return Sequence(FormatCashRegisterData(data));
  }
  if (command == "#c") return Sequence("1#C26;12;16;10;30;0");
  if (command == "#v") return Sequence(std::string("1#R") + kDeviceName + "/" + kDeviceVersion);
  // The text must end with the byte 0xFF, which is cut off before storing; otherwise, or during a
  // transaction, the old header stays.
  if (command == "$f") {
    if (FInTransaction || texts.empty() || texts.back() != '\xFF')
      FError = 12;
    else
      FHeader = FromMazovia(texts.substr(0, texts.size() - 1));
    return {};
  }
  if (command == "$h") {
    if (FInTransaction || !FFiscal)
      FError = FInTransaction ? 23 : 6;
    else {
      FInTransaction = true;
      FLinesOfReceipt = 0;
    }
    return {};
  }
  if (!FInTransaction && (command == "$l" || command == "$b")) {
    FError = 21;
    return {};
  }
  if (command == "$l") {
    // Refused lines count too: with RefuseLine 2 the second "$l" gets error 18 and a repeat, being
    // the third, passes. The transaction stays open.
    ++FLinesOfReceipt;
    if (FFaults.RefuseLine == FLinesOfReceipt) {
      FFaults.RefuseLine = 0;
      FError = 18;
    }
    return {};
  }
  if (command == "$b") return {};
  if (command == "$e") {
    if (!FInTransaction) {
      FError = 29;
      return {};
    }
    FInTransaction = false;
    // A first parameter of exactly "0" cancels: "0" and "0;1" do, "01" and "1;0" do not. The
    // receipt counter then stays as it was.
    if (parameters.rfind("0", 0) == 0 && (parameters.size() == 1 || parameters[1] == ';')) {
      FLastTransactionCorrect = false;
      return {};
    }
    // Counted before the fault is applied, so a close can report error 24 although the counter
    // went from 41 to 42.
    ++FReceiptCount;
    FLastTransactionCorrect = true;
    if (FFaults.FailCloseAfterCount) {
      FFaults.FailCloseAfterCount = false;
      FError = 24;
    }
    return {};
  }
  // An unknown command is still in the record, as it was stored before this point.
  FError = 4;
  return {};
}

} // namespace tvx::fiscalprinter::testing
