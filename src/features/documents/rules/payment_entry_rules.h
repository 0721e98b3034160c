// The rules of a payment entered on a document without its controls: the amounts shown, the
// cells of the payments list, the sum of payments and the amount typed into the payment editor.
#pragma once

#include "core/base/money.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Qmdataspace {
class TPayment;
} // namespace Qmdataspace

namespace tvx::payments {

inline constexpr const char* kPaymentSection = "PAYMENTWND";

// An amount of the lists and labels: 2 decimals with the user's separators.
std::string AmountText(Currency amount);

// The exact sum of the payments' amounts; none when it is beyond what an amount holds.
std::optional<Currency> SumOfAmounts(const std::vector<const Qmdataspace::TPayment*>& payments);

// The cells of a payments list's row: date, amount, remarks.
std::vector<std::string> PaymentCells(const Qmdataspace::TPayment& payment);

// The amount typed into the payment editor, read as an amount field reads it; nothing when the text
// is no amount, one of more than two decimals ("12.345" is most often twelve thousand), one
// beyond what an amount holds, or 0 (a payment of nothing records nothing). A
// negative amount is kept: it books money paid back.
std::optional<Currency> TypedPaymentAmount(std::string_view text);

} // namespace tvx::payments
