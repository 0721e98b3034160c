// The id types: an object type, a document kind, a calculation mode, a duplicate mode and a
// select id are types of their own. None converts to another, no integer converts to one, and each
// goes to and from its stored number only through its named conversion.
#include "core/data/calc_mode.h"
#include "core/data/document_kinds.h"
#include "core/objects/duplicate_policy.h"
#include "core/objects/object_types.h"
#include "core/objects/select_ids.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

namespace {

using Qmdataspace::TCalcMode;
using Qmdataspace::TDocumentKind;

static_assert(!std::is_convertible_v<TDocumentKind, TObjectType>);
static_assert(!std::is_convertible_v<TObjectType, TDocumentKind>);
static_assert(!std::is_convertible_v<TCalcMode, TDocumentKind> && !std::is_convertible_v<TDocumentKind, TCalcMode>);
static_assert(!std::is_convertible_v<TSelectId, TObjectType> && !std::is_convertible_v<TObjectType, TSelectId>);
static_assert(!std::is_convertible_v<TDuplicateMode, TDuplicateScope>);

template <class T>
constexpr bool kNoIntegerConverts = !std::is_convertible_v<int, T> && !std::is_convertible_v<uint16_t, T> &&
                                    !std::is_convertible_v<uint32_t, T> && !std::is_convertible_v<int32_t, T>;
static_assert(kNoIntegerConverts<TObjectType> && kNoIntegerConverts<TDocumentKind>);
static_assert(kNoIntegerConverts<TCalcMode> && kNoIntegerConverts<TDuplicateMode> && kNoIntegerConverts<TSelectId>);

// The new types give no number but through ToNumber.
static_assert(!std::is_convertible_v<TDuplicateMode, int32_t> && !std::is_convertible_v<TSelectId, uint32_t>);
static_assert(!std::is_convertible_v<TCalcMode, uint32_t> && !std::is_convertible_v<TCalcMode, int>);
static_assert(!std::is_convertible_v<TObjectType, uint16_t> && !std::is_convertible_v<TObjectType, uint32_t> &&
              !std::is_convertible_v<TObjectType, int>);
static_assert(!std::is_convertible_v<TDocumentKind, uint32_t> && !std::is_convertible_v<TDocumentKind, int> &&
              !std::is_convertible_v<TDocumentKind, uint16_t> && !std::is_convertible_v<TDocumentKind, bool>);

// The stored numbers stay as they are.
static_assert(ToNumber(otMarginInvoice) == 35 && ObjectTypeOf(35) == otMarginInvoice);
static_assert(ToNumber(Qmdataspace::dkOrder) == 23 && Qmdataspace::DocumentKindOf(9) == Qmdataspace::dkMarginInvoice);
static_assert(Qmdataspace::DocumentKindsBetween(Qmdataspace::dkCashInSlip, Qmdataspace::dkRemittanceForm).size() == 3 &&
              Qmdataspace::DocumentKindsBetween(Qmdataspace::dkCashInSlip, Qmdataspace::dkRemittanceForm)[2] ==
                  Qmdataspace::dkRemittanceForm);
static_assert(Qmdataspace::DocumentKindIndex(Qmdataspace::dkVatInvoice) == 0 &&
              Qmdataspace::kDocumentKinds[Qmdataspace::DocumentKindIndex(Qmdataspace::dkOrder)] ==
                  Qmdataspace::dkOrder);
static_assert(Qmdataspace::DocumentKindBit(Qmdataspace::dkRRInvoice) == 1u << 3);
static_assert(ToNumber(Qmdataspace::icmFromGross) == 2 && ToNumber(Qmdataspace::icmMixed) == 3);
static_assert(ToNumber(dmUpdateDuplicates) == 3 && ToNumber(dsDirectoryOnly) == 1);
static_assert(ToNumber(siAllInvoices) == 35 && SelectIdOf(35) == siAllInvoices);

TEST(IdTypes, ARequestedPolicyKeepsItsNumbers) {
  for (int32_t mode : {0, 1, 2, 3, 7, -1}) {
    const TDuplicatePolicy policy = DuplicatePolicyOf(mode, 1);
    EXPECT_EQ(ToNumber(policy.Mode), mode);
    EXPECT_EQ(policy.Scope, dsDirectoryOnly);
  }
}

} // namespace
