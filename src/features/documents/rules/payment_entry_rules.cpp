// The rules of an entered payment: amounts shown, list cells, sums, typed amounts.
#include "features/documents/rules/payment_entry_rules.h"

#include "core/base/locale_conv.h"
#include "core/base/number_input.h"
#include "core/data/payments.h"

using namespace Qmdataspace;

namespace tvx::payments {

// Turns payments into display text and typed text back into an amount. The list's cells format
// their amounts through AmountText, while summing and reading answer with an empty optional when
// there is no usable amount.
std::string AmountText(Currency amount) { return CurrToStrLng(amount, 2, /*useUserLocale=*/true, /*plusSign=*/false); }

std::optional<Currency> SumOfAmounts(const std::vector<const TPayment*>& payments) {
  // Starts at zero, the answer for no payments. Once an addition fails the sum stays empty, so a
  // later negative amount cannot bring it back.
  std::optional<Currency> sum = Currency();
  for (const TPayment* payment : payments)
    if (sum) sum = CheckedSum(*sum, payment->Amount.Value());
  return sum;
}

std::vector<std::string> PaymentCells(const TPayment& payment) {
  return {DateToStrRegional(payment.Date.Value()), AmountText(payment.Amount.Value()), payment.Remarks.Value()};
}

std::optional<Currency> TypedPaymentAmount(std::string_view text) {
  const std::optional<Currency> amount = TypedAmountOf(TNumberKind::Amount, text);
  // Tested after parsing, so "0,00" and "-0,00" are refused just as "0" is.
  if (!amount || amount->IsZero()) return std::nullopt;
  return amount;
}

} // namespace tvx::payments
