#pragma once

namespace varn {

class Engine;

// Build scene 1, "Dorn_MainMenu", as a minimal menu until the front end's menu replaces it: a
// play button that loads the open world, the analytics wrapper, and the rewarded-ad request
// with its loading panel.
class MainMenuScene {
public:
    static constexpr int kIndex = 1;
    static constexpr const char* kName = "Dorn_MainMenu";
    static constexpr const char* kGameplayScene = "Varn_GamePlay";
    static void Build(Engine& engine);
};

}  // namespace varn
