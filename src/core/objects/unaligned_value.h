// A small value kept in bytes of alignment 1: a property's value follows its id and kind with no
// padding between them, and a property follows the one before it with none.
#pragma once

#include <cstring>
#include <type_traits>

template <typename T>
class TUnaligned {
  static_assert(std::is_trivially_copyable_v<T>, "an unaligned value is copied as its bytes");

public:
  TUnaligned() = default;
  TUnaligned(T value) { Set(value); }
  TUnaligned& operator=(T value) {
    Set(value);
    return *this;
  }

  T Get() const {
    T value;
    std::memcpy(&value, FBytes, sizeof value);
    return value;
  }
  operator T() const { return Get(); }
  void Set(T value) { std::memcpy(FBytes, &value, sizeof value); }

private:
  unsigned char FBytes[sizeof(T)];
};
