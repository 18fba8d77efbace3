#pragma once

namespace varn {

class Engine;

// Build scene 1, data/scenes/Dorn_MainMenu.scene: the balances, play (through a loading screen to the mode and
// weather screen), free coins, settings with the volumes, rate, more games, the exit dialog
// and the animal-mode creature unlocks.
class MainMenuScene {
public:
    static constexpr int kIndex = 1;
    static constexpr const char* kName = "Dorn_MainMenu";
    static constexpr const char* kGameplayScene = "Varn_GamePlay";
    // What the scene file cannot hold: the menu's music clip list.
    static void FillKit(Engine& engine);
};

}  // namespace varn
