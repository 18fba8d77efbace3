#pragma once

namespace varn {

class Engine;

// What the open world's file cannot say and its builder sets outside reflected fields, filled
// in once the file's objects are built (the generator "GamePlayKit"): the animators'
// controllers, the sun and the saved weather. `varn scene diff Varn_GamePlay FILE` lists what
// is still missing (docs/scene-format.md).
class GamePlaySceneFileKit {
public:
    static void Fill(Engine& engine);

private:
    static void SetControllers(Engine& engine);
    static void SetLighting(Engine& engine);
};

}  // namespace varn
