#pragma once

namespace varn {

// Puts every component type of this library (and of the libraries it stands on) in the type
// registry, so that they are found by name before any of them was made. Programs and tests
// call it once at start; calling it again changes nothing.
void RegisterInputTypes();

}  // namespace varn
