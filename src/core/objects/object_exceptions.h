// Failures raised by the object model and reused by the layers above it.
#pragma once

#include "core/basics/exceptions.h"

#include <cstddef>
#include <string>
#include <utility>

// A binary record or storage stream is short or damaged. Carries an empty message: the code that
// loads a storage file shows its own text.
TVX_DECLARE_EXCEPTION(ECorruptedStorage, Exception)

// A storage stream or old archive that holds more than this program reads: not damaged, but too
// large for it. Limit() is the bound passed, in document lines.
class EStorageTooLarge : public ECorruptedStorage {
public:
  EStorageTooLarge(std::string message, std::size_t limit) : ECorruptedStorage(std::move(message)), FLimit(limit) {}
  std::size_t Limit() const noexcept { return FLimit; }

private:
  std::size_t FLimit;
};

// An answer of the database server that cannot be read.
TVX_DECLARE_EXCEPTION(EDatabaseError, Exception)
