// The document kinds: the kind of every document as its header stores it
// (BASICDOCUMENTDATA_DOCUMENT_TYPE) and requests send it. The numbers never change.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>

namespace Qmdataspace {

enum class TDocumentKind : uint32_t {
  dkNone = 0, // no kind: what a select that lists no kind answers, and a filter's "any kind"
  dkVatInvoice = 1,
  dkVatInvoiceMP = 2, // cash accounting
  dkRRInvoice = 3,
  dkCrtNote = 4,
  dkCrtInvoice = 5,
  dkProFormaInvoice = 6,
  dkReceipt = 7,
  dkInternalInvoice = 8,
  dkMarginInvoice = 9,
  dkDailyReport = 10,
  dkCashInSlip = 11,  // KP
  dkCashOutSlip = 12, // KW
  dkRemittanceForm = 13,
  dkPaymentReminder = 14,
  dkPaymentDemand = 15,
  dkInterestNote = 16,
  dkAccountingNote = 17,
  dkGoodsDispatchedNote = 18,
  dkGoodsDispatchedNoteCorrection = 19,
  dkGoodsReceivedNote = 20,
  dkGoodsReceivedNoteCorrection = 21,
  dkFiscalReceipt = 22,
  dkOrder = 23,
};
using enum TDocumentKind;

// The stored number of a kind; the kind of a stored or requested number (any number is taken:
// the callers judge it as they did the number).
constexpr uint32_t ToNumber(TDocumentKind kind) { return static_cast<uint32_t>(kind); }
constexpr TDocumentKind DocumentKindOf(uint32_t number) { return static_cast<TDocumentKind>(number); }
// Writes the kind's number to a stream (messages, test output).
inline std::ostream& operator<<(std::ostream& out, TDocumentKind kind) { return out << ToNumber(kind); }

inline constexpr TDocumentKind kFirstDocumentKind = dkVatInvoice;
inline constexpr TDocumentKind kLastDocumentKind = dkOrder;
// Every kind, 1..23 in their order.
inline constexpr auto kDocumentKinds = [] {
  std::array<TDocumentKind, ToNumber(kLastDocumentKind)> kinds{};
  for (uint32_t number = ToNumber(kFirstDocumentKind); number <= ToNumber(kLastDocumentKind); ++number)
    kinds[number - 1] = DocumentKindOf(number);
  return kinds;
}();
// Whether the number is that of a kind (1..23).
constexpr bool IsDocumentKindNumber(uint32_t number) {
  return number >= ToNumber(kFirstDocumentKind) && number <= ToNumber(kLastDocumentKind);
}
// Whether the kind is one of 1..23 (not dkNone, not a number from outside the kinds).
constexpr bool IsDocumentKind(TDocumentKind kind) { return IsDocumentKindNumber(ToNumber(kind)); }
// The kind's place in kDocumentKinds and in the tables of one row a kind (0 for kind 1); the kind
// is one of 1..23.
constexpr std::size_t DocumentKindIndex(TDocumentKind kind) { return ToNumber(kind) - ToNumber(kFirstDocumentKind); }
// The kind's bit in a set of kinds held as bits (bit n for kind n); the kind is one of 1..23.
constexpr uint32_t DocumentKindBit(TDocumentKind kind) { return 1u << ToNumber(kind); }
// The kinds first..last in their order; both are kinds of 1..23, first not after last.
constexpr std::span<const TDocumentKind> DocumentKindsBetween(TDocumentKind first, TDocumentKind last) {
  return std::span<const TDocumentKind>(kDocumentKinds)
      .subspan(ToNumber(first) - 1, ToNumber(last) - ToNumber(first) + 1);
}

} // namespace Qmdataspace
