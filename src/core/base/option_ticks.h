// The ticks of an option's radio buttons (at most three) as a settings page shows them: the rules
// say which buttons an option ticks and which option the ticked ones store
// (ui/settings/settings_bindings.h binds them to the buttons).
#pragma once

namespace tvx::settings {

struct TOptionTicks {
  bool First = false;
  bool Second = false;
  bool Third = false;
};

} // namespace tvx::settings
