// Failures raised by the object model and reused by the layers above it.
#pragma once

#include "core/basics/exceptions.h"

// A binary record or storage stream is short or damaged. Carries an empty message: the code that
// loads a storage file shows its own text.
TVX_DECLARE_EXCEPTION(ECorruptedStorage, Exception)

// An answer of the database server that cannot be read.
TVX_DECLARE_EXCEPTION(EDatabaseError, Exception)
