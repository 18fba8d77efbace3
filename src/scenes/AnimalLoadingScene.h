#pragma once

#include <string_view>

namespace varn {

class Engine;

// Build scene 3: the loading screen in front of an animal level; it goes on to build scene 5.
class AnimalLoadingScene {
public:
    static constexpr int kIndex = 3;
    static constexpr const char* kName = "Ulk_Loading";
    static void Build(Engine& engine);
};

}  // namespace varn
