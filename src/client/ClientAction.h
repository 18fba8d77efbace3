#pragma once

namespace varn {

// What a key press asks of the client itself rather than of the game.
enum class ClientAction { None, Quit, ToggleHelp, ToggleStats, Screenshot, Pause, ToggleTouchControls };

}  // namespace varn
