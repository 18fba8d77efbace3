#pragma once

namespace varn {

// Build scene 0, data/scenes/ConsentSplash.scene: the consent panels and the splash
// (AdsConsentFirstController), the ad wrapper that lives on through every later scene, the
// remote ads switch and both analytics wrappers. docs/services.md shows its layout.
class ConsentSplashScene {
public:
    static constexpr int kIndex = 0;
    static constexpr const char* kName = "ConsentSplash";
};

}  // namespace varn
