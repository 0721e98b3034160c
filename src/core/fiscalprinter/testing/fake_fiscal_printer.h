// A double of a fiscal printer speaking the classic protocol on a pseudo-terminal or a loopback
// TCP port, served by a thread of its own: it checks each sequence's checksum, keeps fiscal mode,
// the open transaction, the rates (E exempt, G unused), clock, receipt counter, identification
// and header, records every command in order, and plays the faults it is told.
#pragma once

#include "core/fiscalprinter/classic_protocol.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tvx::fiscalprinter::testing {

class TFakeFiscalPrinter {
public:
  // What the double does wrong, once each, at the command it names.
  struct TFaults {
    int RefuseLine = 0;               // the n-th "$l" of a receipt gets error 18
    bool FailCloseAfterCount = false; // "$e" 1 counts the receipt, then reports error 24
    std::string StallOn;              // the answer of this command ("#n" after it) never comes
    std::string GarbageOn;            // ... comes as garbage
    std::string BadChecksumOn;        // ... comes with a wrong checksum
    std::string HangUpOn;             // the connection is closed at this command instead
  };

  TFakeFiscalPrinter();
  ~TFakeFiscalPrinter();
  TFakeFiscalPrinter(const TFakeFiscalPrinter&) = delete;
  TFakeFiscalPrinter& operator=(const TFakeFiscalPrinter&) = delete;

  // Serves on a new pseudo-terminal; its slave device's path.
  std::string StartPty();
  // Serves on a loopback TCP port; its number.
  int StartTcp();
  void Stop();

  void SetFaults(const TFaults& faults);
  void SetFiscal(bool fiscal);
  void SetReceiptCount(long count);

  // The commands received, each as "<parameters><command>" and its texts with "\r" for CR, the
  // texts in UTF-8 ("#n", ENQ and DLE left out).
  std::vector<std::string> Commands() const;
  void ClearCommands();
  long ReceiptCount() const;
  bool InTransaction() const;
  int BadFrames() const;
  std::string Header() const;

  static constexpr const char* kDeviceName = "DELIO E";
  static constexpr const char* kDeviceVersion = "1.09";

private:
  void Serve(int listenFd);
  void ServeConnection(int fd);
  // The answer to a whole sequence's body (empty: none but the error state).
  std::string Handle(const std::string& body);

  mutable std::mutex FMutex;
  std::thread FThread;
  std::atomic<bool> FStop{false};
  int FWake[2] = {-1, -1};
  int FMaster = -1;
  int FSlave = -1;
  int FListen = -1;

  TFaults FFaults;
  bool FFiscal = true;
  bool FInTransaction = false;
  bool FLastTransactionCorrect = true;
  int FError = 0;
  int FLinesOfReceipt = 0;
  long FReceiptCount = 41;
  std::string FHeader;
  std::string FPendingFault; // the fault the next "#n" answer shows
  std::vector<std::string> FCommands;
  int FBadFrames = 0;
};

} // namespace tvx::fiscalprinter::testing
