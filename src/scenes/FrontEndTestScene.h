#pragma once

namespace varn {

class Engine;

// A test scene at an index the game never loads: every front-end component with small scene
// content of its own (controls, ticks, panels, a hero model with an animator, a price, cheat
// codes), so scenarios can drive each one without the open world around it.
class FrontEndTestScene {
public:
    static constexpr int kIndex = 94;
    static constexpr const char* kName = "FrontEndTest";
    static void Build(Engine& engine);
};

}  // namespace varn
