// What the network layer installs into the object model at start-up.
#pragma once

namespace Network {

// Provides the database client as the object model's server, the meta-block invalidations of
// the public dictionaries and lists, and the memo entry maker.
void InstallObjectServices();

} // namespace Network
