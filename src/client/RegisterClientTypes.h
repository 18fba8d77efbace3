#pragma once

namespace varn {

// Puts every component type the desktop client can meet in the type registry (the command's,
// as the client draws the same scenes). Called once at start; calling it again changes nothing.
void RegisterClientTypes();

}  // namespace varn
