#pragma once

#include <string>
#include <string_view>

#include "app/PlayerDevice.h"

namespace varn {

// Finds what a player script names by what the player reads: a control by its caption or its
// key chip, a text anywhere on the screen. Captions compare as shown: rich text tags removed,
// runs of blanks and line breaks as one space, no blanks at the ends, letters as written.
class ScreenCaptions {
public:
    // The text as a player reads it.
    static std::string Plain(std::string_view text);

    struct Match {
        const PlayerScreen::Control* control = nullptr;  // the one control, or null
        std::string error;                               // why none was chosen
    };
    // The one control whose caption or chip reads `caption`; none or several is an error that
    // lists what is on the screen.
    static Match Find(const PlayerScreen& screen, std::string_view caption);
    // The one touch control with this input name.
    static Match FindTouch(const PlayerScreen& screen, std::string_view touchName);
    // Whether a control reads it, or a text on the screen holds it.
    static bool Shows(const PlayerScreen& screen, std::string_view text);
    // The controls as a list for a message: "Play", "Settings", "Jump" [Space].
    static std::string Listing(const PlayerScreen& screen);
};

}  // namespace varn
