#pragma once

#include <string_view>

namespace varn {

// Build scene 4, data/scenes/Ulk_Selection.scene: the animal mode's creature selection (five
// display models, unlock and continue buttons, back to the menu). docs/scenes.md has the layout.
class AnimalSelectionScene {
public:
    static constexpr int kIndex = 4;
    static constexpr const char* kName = "Ulk_Selection";
    // The creature kinds by creature index; the display and level models are named after them.
    static constexpr std::string_view kCreatureKinds[5] = {"Wolf", "Bear", "Bison", "Tiger", "Lion"};
};

}  // namespace varn
