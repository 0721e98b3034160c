// The duplicate policy of a store or update: what happens to the stored objects that duplicate the
// one stored (the request keys "duplicates" and "duplicationparam"; the numbers are sent and never
// change).
#pragma once

#include <cstdint>

enum class TDuplicateMode : int32_t {
  dmNone = 0,
  dmRefuse = 1,           // the store fails with ERROR_DUPLICATED_OBJECT
  dmDeleteDuplicates = 2, // the duplicates go, with their parts and list items
  dmUpdateDuplicates = 3, // the changed columns are copied into the duplicates, the first is reported
};
using enum TDuplicateMode;

enum class TDuplicateScope : int32_t {
  dsAllObjects = 0,
  dsDirectoryOnly = 1, // only the objects listed in the type's directory table
};
using enum TDuplicateScope;

struct TDuplicatePolicy {
  TDuplicateMode Mode = dmNone;
  TDuplicateScope Scope = dsAllObjects;
};

// The numbers sent; the policy of the numbers read from a request (any number is taken, and one
// that names no mode does what the store does with it).
constexpr int32_t ToNumber(TDuplicateMode mode) { return static_cast<int32_t>(mode); }
constexpr int32_t ToNumber(TDuplicateScope scope) { return static_cast<int32_t>(scope); }
constexpr TDuplicatePolicy DuplicatePolicyOf(int32_t mode, int32_t scope) {
  return {static_cast<TDuplicateMode>(mode), static_cast<TDuplicateScope>(scope)};
}
