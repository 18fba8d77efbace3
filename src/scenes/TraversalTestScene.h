#pragma once

namespace varn {

class Engine;

// A scene the game never loads, for the traversal scenarios (tests/scenarios/traversal): a
// hero with the traversal chain (rope, multi-jump) on open ground facing a tall building,
// its camera rig, a rope pickup with a collect button, and the HUD's rope counter and
// crosshair. docs/traversal.md shows the layout.
class TraversalTestScene {
public:
    static constexpr int kIndex = 97;
    static constexpr const char* kName = "TraversalTest";
    static void Build(Engine& engine);
};

}  // namespace varn
