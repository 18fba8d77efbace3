#pragma once

namespace varn {

// The key table has no component types of its own; this registers those of the libraries it
// stands on, like every library's registration. Calling it again changes nothing.
void RegisterKeysTypes();

}  // namespace varn
