// The mail feature module: the document windows' mail over the sender.
#pragma once

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::mailwindows {

// The kit's document mail: sending over SMTP with the progress window and the password prompt,
// signing through the printing windows (installed after the printing module).
void Install(tvx::kit::TAppServices& services);

} // namespace tvx::mailwindows
