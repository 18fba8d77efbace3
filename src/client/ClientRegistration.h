#pragma once

namespace varn {

// Hands the `varn` command the desktop client: the windowed `varn play` and
// `varn screenshot`. Called once from main, before the command line is read.
void RegisterDesktopClient();

}  // namespace varn
