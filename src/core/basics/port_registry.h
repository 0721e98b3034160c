// The ports of the program: what a library asks of the layers above it (a picker, a printer, an
// output service), each under a key the library defines with the port's type. The feature modules
// provide them when they install; the library finds them and falls back on its own default while
// none is provided. A test provides its own for a scope with TScopedPort.
//
//   inline constexpr tvx::TPortKey<TProductsPicker> kProductsPickerPort{"ProductsPicker"};
//   tvx::Ports().Provide(kProductsPickerPort, picker);             // a module's Install
//   const TProductsPicker& pick = tvx::Ports().Get(kProductsPickerPort, none); // the library
#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <type_traits>
#include <utility>

namespace tvx {

// Defined once as an inline constexpr variable: its address is the key.
template <class T>
struct TPortKey {
  const char* Name;
};

class TPortRegistry {
public:
  template <class T>
  void Provide(const TPortKey<T>& key, T port) {
    FPorts[&key] = std::move(port);
    FGeneration.fetch_add(1, std::memory_order_release);
  }
  // The library's default again.
  template <class T>
  void Withdraw(const TPortKey<T>& key) {
    FPorts.erase(&key);
    FGeneration.fetch_add(1, std::memory_order_release);
  }
  // Null while none is provided.
  template <class T>
  const T* Find(const TPortKey<T>& key) const {
    const auto found = FPorts.find(&key);
    return found == FPorts.end() ? nullptr : std::any_cast<T>(&found->second);
  }
  // The provided port; the fallback while none is provided or the one provided is empty (a null
  // pointer, an empty function).
  template <class T>
  const T& Get(const TPortKey<T>& key, const T& fallback) const {
    const T* port = Find(key);
    if (!port) return fallback;
    if constexpr (std::is_constructible_v<bool, const T&>) {
      if (!static_cast<bool>(*port)) return fallback;
    }
    return *port;
  }
  // Changes whenever a port is provided or withdrawn; what was found before stays valid until then.
  uint64_t Generation() const { return FGeneration.load(std::memory_order_acquire); }

private:
  std::map<const void*, std::any> FPorts;
  std::atomic<uint64_t> FGeneration{1};
};

// The program's one registry.
TPortRegistry& Ports();

// A port read on a hot path (the clock, the select executor): looked up again only when the
// registry has changed since the last read, otherwise one comparison. Keep one per thread where
// threads read the port (a thread_local in the accessor).
template <class T>
class TCachedPort {
public:
  explicit constexpr TCachedPort(const TPortKey<T>& key) : FKey(key) {}
  const T* Find() {
    const uint64_t generation = Ports().Generation();
    if (generation != FGeneration) {
      FPort = Ports().Find(FKey);
      FGeneration = generation;
    }
    return FPort;
  }
  // As TPortRegistry::Get.
  const T& Get(const T& fallback) {
    const T* port = Find();
    if (!port) return fallback;
    if constexpr (std::is_constructible_v<bool, const T&>) {
      if (!static_cast<bool>(*port)) return fallback;
    }
    return *port;
  }

private:
  const TPortKey<T>& FKey;
  uint64_t FGeneration = 0;
  const T* FPort = nullptr;
};

// Provides the port for the guard's lifetime, then puts back what was provided before.
template <class T>
class TScopedPort {
public:
  TScopedPort(const TPortKey<T>& key, T port) : FKey(key) {
    if (const T* previous = Ports().Find(key)) FPrevious = *previous;
    Ports().Provide(key, std::move(port));
  }
  ~TScopedPort() {
    if (FPrevious)
      Ports().Provide(FKey, std::move(*FPrevious));
    else
      Ports().Withdraw(FKey);
  }
  TScopedPort(const TScopedPort&) = delete;
  TScopedPort& operator=(const TScopedPort&) = delete;

private:
  const TPortKey<T>& FKey;
  std::optional<T> FPrevious;
};

} // namespace tvx
