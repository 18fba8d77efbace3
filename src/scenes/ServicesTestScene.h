#pragma once

namespace varn {

class Engine;

// A scene the game never loads, for the services' scenarios (tests/scenarios/services): the
// rewarded-ad request with a loading panel of each kind, the interstitial loading panel, an
// interstitial trigger, both analytics wrappers and a ServicesProbe. Scenarios pass build
// scene 0 first, so the ad wrapper it leaves behind is here too. docs/services.md shows the
// layout.
class ServicesTestScene {
public:
    static constexpr int kIndex = 98;
    static constexpr const char* kName = "ServicesTest";
    static void Build(Engine& engine);
};

}  // namespace varn
