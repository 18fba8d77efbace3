#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/Recording.h"
#include "platform/engine/Vec3.h"

namespace varn {

// Turns a recording into a player script that plays the same game: the launch, then every
// input as the player command that feeds it and every frame with its time, ending on
// expectations of where the game ended. Only a game a player script can start (seed 1, an
// empty store, online, a 1280 x 720 window, a first frame of 1/60 s without input) and inputs a
// player script can give (no touches, controllers, focus losses or captured mouse) can be
// written; anything else is an error naming the frame.
class RecordingScript {
public:
    struct Ending {
        std::string scene;
        std::vector<std::string> shown;  // captions on the screen at the end
        std::string hero;                // the path of the object tagged "Player"; empty when none
        Vec3 heroPosition;
    };

    static bool Write(const Recording& recording, const std::string& source, const Ending& ending, std::ostream& out,
                      std::string& error);
};

}  // namespace varn
