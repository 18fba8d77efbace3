#pragma once

namespace varn {

// Puts every component type the `varn` command can meet in the type registry: the scenes' and
// everything below them. Called once at start; calling it again changes nothing.
void RegisterCommandTypes();

}  // namespace varn
