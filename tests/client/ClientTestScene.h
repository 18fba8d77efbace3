#pragma once

#include "platform/engine/BuildList.h"
#include "platform/engine/Color.h"
#include "platform/render/Rect.h"

namespace varn {

class Engine;

// A small city block for the client's tests when the game's open world is not in the build:
// ground, a road, coloured buildings, a car and the hero under a main camera and a sun, a
// rope line and a particle effect; and a canvas with the phone button "MobileBtn" (bound to
// ClickProbe.Tap, which shows and hides the phone panel "Phone"), a hold button "JumpBtn" (touch button "Jump"), a
// pause button bound to ClickProbe.Pause, a label and a slider.
class ClientTestScene {
public:
    static constexpr const char* kName = "ClientTest";
    static constexpr const char* kManager = "Manager";
    static constexpr Color kPhoneButtonColor{0.1f, 0.85f, 0.95f, 1.0f};
    // Where the phone button sits on the 1280 x 720 reference canvas (bottom-left origin).
    static constexpr Rect kPhoneButtonRect{1130, 40, 110, 110};
    static constexpr Color kPhonePanelColor{0.95f, 0.3f, 0.6f, 1.0f};
    // The phone that the phone button raises (hidden at the start).
    static constexpr Rect kPhonePanelRect{880, 170, 300, 420};
    static constexpr Rect kJumpButtonRect{40, 40, 120, 120};
    static constexpr Rect kPauseButtonRect{1180, 630, 70, 70};

    static void Build(Engine& engine);
    // The game's build list when it has the open world; else a list with this scene at 0.
    static BuildList ScenesForClientTests(bool& isOpenWorld);
};

}  // namespace varn
