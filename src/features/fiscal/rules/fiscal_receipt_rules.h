// The fiscal receipt window's rules without widgets: what the window shows and enables for the
// receipt's state, and the goods dispatched note drawn from a stored receipt.
#pragma once

#include <cstdint>
#include <string>

namespace Qmdataspace {
class TFiscalReceipt;
class TGoodsDispatchedNote;
} // namespace Qmdataspace

namespace tvx::fiscalwindows {

inline constexpr const char* kFiscalReceiptSection = "FISCALRECEIPTWND";

// What the window shows of a receipt's state.
struct TReceiptInterface {
  std::string SeqNo;        // the number padded to 6 digits, "???" without one
  std::string Printed;      // "tak" or "nie" in the GUI language
  std::string Invoice;      // the linked invoice's number, "nie" without one
  bool Editable = false;    // the payment mode, the device and printing
  bool SaveEnabled = false; // unprinted, or printed but not stored yet
  bool InvoiceEnabled = false;
  const char* CancelKey = "BCancel"; // "BClose" once printed
};

// The receipt's number as the lists show it: left-padded with "0" to 6 characters.
std::string PaddedReceiptNumber(int64_t number);

// The window's state: the receipt, the linked invoice's number, whether the printed receipt
// still waits to be stored, whether the goods dispatched note window is showing.
TReceiptInterface ReceiptInterface(const Qmdataspace::TFiscalReceipt& receipt, const std::string& invoiceNumber,
                                   bool printedUnsaved, bool noteWindowShowing);

// Every line not marked deleted sells a product marked fiscal with a fiscal name.
bool AllProductsFiscal(const Qmdataspace::TFiscalReceipt& receipt);
// The receipt has lines not marked deleted.
bool HasProducts(const Qmdataspace::TFiscalReceipt& receipt);

// A goods dispatched note drawn from a stored receipt: the key of the error that refuses it (a
// linked invoice, a note drawn before, the stock issued by the receipt itself), or null.
const char* GoodsNoteRefusal(const Qmdataspace::TFiscalReceipt& receipt);
// `note` becomes a new goods dispatched note (kind 18) with the settings' defaults and the
// receipt's stock-managed lines (their stock asked for first), its recipient left undefined.
bool PrepareGoodsDispatchedNote(Qmdataspace::TFiscalReceipt& receipt, Qmdataspace::TGoodsDispatchedNote& note);
// The stored note becomes the receipt's source document, in the receipt and in the store (the two
// columns of the link alone: the receipt's printed content stays as it was).
void LinkGoodsDispatchedNote(Qmdataspace::TFiscalReceipt& receipt, const Qmdataspace::TGoodsDispatchedNote& note);

} // namespace tvx::fiscalwindows
