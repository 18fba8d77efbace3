#pragma once

namespace varn {

// Build scene 3, data/scenes/Ulk_Loading.scene: the loading screen in front of an animal level;
// it goes on to build scene 5.
class AnimalLoadingScene {
public:
    static constexpr int kIndex = 3;
    static constexpr const char* kName = "Ulk_Loading";
};

}  // namespace varn
