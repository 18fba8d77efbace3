#pragma once

namespace varn {

class Engine;

// Build scene 7, data/scenes/Varn_HeroSelection.scene: the hero-selection screen, reached from the main menu: the
// current form on its turntable, its six skins with both prices, the video unlock and the claim, the accessories of
// forms 0 to 2, free coins, and the way back to the menu.
class HeroSelectionScene {
public:
    static constexpr int kIndex = 7;
    static constexpr const char* kName = "Varn_HeroSelection";
    static constexpr int kSkins = 6;
    // What the scene file cannot hold: the price lists, the skin textures and body materials,
    // and the stand's light and sky in the render settings.
    static void FillKit(Engine& engine);
};

}  // namespace varn
