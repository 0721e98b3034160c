// The prompter on the kit's standard message boxes; the interface and the prompt's text are the
// core's (core/base/prompter.h).
#pragma once

#include "core/base/prompter.h"

namespace tvx::kit {

// The prompter on the kit's standard boxes (MsgBox and its family).
IPrompter& DefaultPrompter();

} // namespace tvx::kit
