#pragma once

namespace varn {

class Engine;
class VarnManager;

// What the open world's file cannot say and its builder sets outside reflected fields, filled
// in once the file's objects are built (the generator "GamePlayKit"): the animators'
// controllers, the traffic's car templates, the brawlers' balloon, the
// spline route's and the railway's points, the passers-by, the world manager's clips, mission texts and
// reward pictures, the templates' prefabs, the vehicle guns'
// rounds, sounds and targets, the white shapes' paint, the
// hero cameras' states, the sun and the saved
// weather. The generator "TrafficGraph" fills in the traffic's graph, made by rule from the road grid. `varn scene diff
// Varn_GamePlay FILE` lists what is still missing (docs/scene-format.md).
class GamePlaySceneFileKit {
public:
    static void Fill(Engine& engine);
    static void FillTrafficGraph(Engine& engine);

private:
    static void SetControllers(Engine& engine);
    static void SetLighting(Engine& engine);
    static void SetTrafficTemplates(Engine& engine);
    static void SetEnemyBalloons(Engine& engine);
    static void SetStreetLife(Engine& engine);
    static void SetHeroCameras(Engine& engine);
    static void ArmVehicleGuns(VarnManager& world);
    static void PaintBareShapes(Engine& engine);
};

}  // namespace varn
