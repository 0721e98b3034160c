// The local and online backup's feature module: what the program start installs of it.
#pragma once

#include <optional>
#include <string>

namespace tvx::kit {
class TAppServices;
} // namespace tvx::kit

namespace tvx::backup {

// Registers the local and the online backup windows in the window catalog (before the program
// creates the catalog's windows) and gives the online backup client its password prompt.
void Install(tvx::kit::TAppServices& services);

// The account password prompt of a login, modal: the trimmed password, nullopt for Cancel.
std::optional<std::string> AskAccountPassword();

} // namespace tvx::backup
