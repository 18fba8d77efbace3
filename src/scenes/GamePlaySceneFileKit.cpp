/*
 * Completes an open world built from a file, by finding objects at fixed paths and giving their
 * components the data they lack. Fill runs the private steps in turn; much of the data comes from
 * static functions of GamePlayScene, and the controllers come from GamePlaySceneControllers
 * through the path table below. The path lookups include inactive objects, and one that fails is
 * logged without stopping the remaining steps. The objects have to exist before Fill or
 * FillTrafficGraph is called.
 */
#include "scenes/GamePlaySceneFileKit.h"

#include <string>
#include <vector>

#include "frontend/MusicPlayer.h"
#include "frontend/Varn_PSystem.h"
#include "missions/WeaponController.h"
#include "packages/spline/SplinePath.h"
#include "packages/traffic/TrafficSystem.h"
#include "packages/weapons/WeaponLauncher.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Color.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "scenes/GamePlayScene.h"
#include "scenes/GamePlaySceneControllers.h"
#include "scenes/GamePlaySceneLayout.h"
#include "traversal/gvThirdPersonCamera.h"
#include "vehicles/BalloonAttachment.h"
#include "vehicles/Varn_PeopleIntial.h"
#include "world/VarnManager.h"

namespace varn {
namespace {

// Pairs an object's path with a controller's name. Both are bare pointers, so the text must
// outlive the table, as string literals do. The name has to equal what a controller returns from
// Name(): GateWing1, for instance, and not GateWing.
struct ControllerOf {
    const char* path;
    const char* controller;
};

// Which animator plays which controller, as the builder sets them.
constexpr ControllerOf kControllers[] = {
    {"/Environment/Venues/Showroom/GateWingLeft", "GateWing1"},
    {"/Environment/Venues/Showroom/GateWingRight", "GateWing2"},
    {"/Environment/Venues/Barrier/Arm", "Barrier"},
    {"/Zomba", "Hero"},
    {"/Yeti", "Hero"},
    {"/Bull", "Hero"},
    {"/Tiger", "Hero"},
    {"/Real", "Hero"},
    {"/SeatedZomba", "SeatedFigure"},
    {"/SeatedYeti", "SeatedFigure"},
    {"/SeatedBull", "SeatedFigure"},
    {"/SeatedTiger", "SeatedFigure"},
    {"/SeatedReal", "SeatedFigure"},
    {"/Vehicles/Vintage", "CarDoors"},
    {"/Vehicles/Bugatti", "CarDoors"},
    {"/Vehicles/Pagani", "CarDoors"},
    {"/Vehicles/Mustang", "CarDoors"},
    {"/Vehicles/Limousine", "CarDoors"},
    {"/Vehicles/Mercedes", "CarDoors"},
    {"/Vehicles/SpecialCar", "CarDoors"},
    {"/Vehicles/RiddenBike1/Rider", "Rider"},
    {"/Vehicles/RiddenBike1/FrontWheel", "BikeWheel"},
    {"/Vehicles/RiddenBike1/RearWheel", "BikeWheel"},
    {"/Vehicles/RiddenBike2/Rider", "Rider"},
    {"/Vehicles/RiddenBike2/FrontWheel", "BikeWheel"},
    {"/Vehicles/RiddenBike2/RearWheel", "BikeWheel"},
    {"/Vehicles/Train/TrainDoor", "TrainDoor"},
    {"/Vehicles/Bicycle/Rider", "Rider"},
    {"/PhoneCanvas/Mobile", "Phone"},
    {"/PhoneCanvas/Mobile/MobileModel/Screen/MyMobilApps/AppIcons", "AppIcons"},
};

// The component of type T on the object at `path`, or null with the error in the log.
template <class T>
T* ComponentAt(Engine& engine, const char* path, const char* what) {
    // A missing object and a missing component end in the same null and the same log line, so
    // callers need only one check. `what` serves the message alone.
    SceneObject* object = engine.FindIncludingInactive(path);
    T* component = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (component == nullptr) Log::Error(std::string("GamePlayKit: no ") + what + " at '" + path + "'");
    return component;
}

TrafficSystem* TrafficOf(Engine& engine) {
    SceneObject* object = engine.FindIncludingInactive("/TrafficSystem");
    TrafficSystem* traffic = object != nullptr ? object->GetComponent<TrafficSystem>() : nullptr;
    if (traffic == nullptr) Log::Error("GamePlayKit: no traffic system at '/TrafficSystem'");
    return traffic;
}

// The city's own ambient light, which sunny weather keeps.
const Color kAmbient(0.45f, 0.5f, 0.58f, 1.0f);

}  // namespace

void GamePlaySceneFileKit::Fill(Engine& engine) {
    SetControllers(engine);
    SetTrafficTemplates(engine);
    SetEnemyBalloons(engine);
    SetStreetLife(engine);
    SetHeroCameras(engine);
    // The calls in this block all need the manager, so one failed lookup skips them together.
    // ArmVehicleGuns walks the manager's vehicle lists, which must be filled by then.
    if (auto* world = ComponentAt<VarnManager>(engine, "/GameManager", "world manager")) {
        GamePlayScene::AddAudioClips(*world);
        GamePlayScene::AddMissionTexts(*world);
        GamePlayScene::AddRewardSprites(*world);
        GamePlayScene::ArmTemplateObjects(*world);
        GamePlayScene::ArmShootingTemplates(*world);
        ArmVehicleGuns(*world);
    }
    if (auto* player = ComponentAt<MusicPlayer>(engine, "/GameplayMusic", "music player"))
        GamePlayScene::SetMusicTracks(*player);
    if (auto* effects = ComponentAt<Varn_PSystem>(engine, "/Effects", "effects"))
        GamePlayScene::AddEffectTemplates(*effects);
    SetLighting(engine);
    PaintBareShapes(engine);
}

// A shape the builder paints white reads back as "color 1 1 1 1", which a renderer drawn white
// already (one without paint) takes as nothing to do; the builder gives every shape its paint.
void GamePlaySceneFileKit::PaintBareShapes(Engine& engine) {
    std::vector<MeshRenderer*> renderers;
    engine.FindObjectsOfType(renderers, true);
    for (MeshRenderer* renderer : renderers) {
        // Both tests are needed. An empty material list means the shape has no paint, and a null
        // mesh limits this to shapes drawn from a primitive, so an object with a mesh of its own
        // is left alone.
        if (renderer->materials.empty() && renderer->mesh == nullptr)
            renderer->SetMaterial(Material::Paint(Color::White()));
    }
}

void GamePlaySceneFileKit::SetHeroCameras(Engine& engine) {
    // The form name goes between the two parts of the path: a form called Yeti gives
    // /HeroCameraYeti/Camera. A missing camera is logged and the loop goes on to the next form.
    for (const char* form : gameplay_layout::kFormNames) {
        const std::string path = std::string("/HeroCamera") + form + "/Camera";
        if (auto* camera = ComponentAt<gvThirdPersonCamera>(engine, path.c_str(), "hero camera"))
            GamePlayScene::SetHeroCameraStates(*camera);
    }
}

// Every car, bike and helicopter carries its gun on its child "Weapons", the launcher on the
// gun's child "Launcher".
void GamePlaySceneFileKit::ArmVehicleGuns(VarnManager& world) {
    // The loop runs over addresses because an initializer list cannot hold references. The lists
    // stay with the manager and are only read here.
    for (const std::vector<ObjectRef>* list : {&world.CarModel, &world.BikeModelOrg, &world.HeliModel}) {
        for (const ObjectRef& entry : *list) {
            SceneObject* vehicle = entry.Get();
            // Each step down accepts a null from the one before, so an empty entry, a missing
            // child and a missing component all arrive at the single check below. The
            // WeaponController is expected on Weapons itself, the WeaponLauncher one level deeper.
            SceneObject* mount = vehicle != nullptr ? vehicle->FindChild("Weapons") : nullptr;
            SceneObject* barrel = mount != nullptr ? mount->FindChild("Launcher") : nullptr;
            auto* weapons = mount != nullptr ? mount->GetComponent<WeaponController>() : nullptr;
            auto* launcher = barrel != nullptr ? barrel->GetComponent<WeaponLauncher>() : nullptr;
            // A gun with only one of its two parts is not armed. An empty list entry has no name
            // to print and shows in the log as '?'.
            if (weapons == nullptr || launcher == nullptr) {
                Log::Error("GamePlayKit: no gun on '" + (vehicle != nullptr ? vehicle->Name() : std::string("?")) +
                           "'");
                continue;
            }
            GamePlayScene::ArmMountedGun(*launcher, *weapons);
        }
    }
}

// The three parts do not depend on each other: without a spline route, the railway still gets its
// points and the spawner its templates.
void GamePlaySceneFileKit::SetStreetLife(Engine& engine) {
    if (auto* route = ComponentAt<SplinePath>(engine, "/StreetLife/SplineRoute", "spline route"))
        GamePlayScene::SetSplineRoute(*route);
    if (auto* track = ComponentAt<SplinePath>(engine, "/Environment/TrainTrack", "railway"))
        GamePlayScene::SetTrackPoints(*track);
    if (auto* spawner = ComponentAt<Varn_PeopleIntial>(engine, "/StreetLife/PeopleSpawner", "people spawner"))
        GamePlayScene::AddPasserbyTemplates(*spawner);
}

// Sets the graph only. The car templates come from SetTrafficTemplates, which Fill runs.
void GamePlaySceneFileKit::FillTrafficGraph(Engine& engine) {
    if (TrafficSystem* traffic = TrafficOf(engine)) GamePlayScene::BuildTrafficGraph(*traffic);
}

void GamePlaySceneFileKit::SetTrafficTemplates(Engine& engine) {
    TrafficSystem* traffic = TrafficOf(engine);
    if (traffic == nullptr) return;
    // Arming is given nothing but the traffic system, so the templates have to be in it first.
    GamePlayScene::AddTrafficCarTemplates(*traffic);
    GamePlayScene::ArmTrafficCarTemplates(*traffic);
}

// The fight venue's brawlers float away on the shared balloon.
void GamePlaySceneFileKit::SetEnemyBalloons(Engine& engine) {
    SceneObject* enemies = engine.FindIncludingInactive("/Enemies");
    if (enemies == nullptr) {
        Log::Error("GamePlayKit: no enemy group at '/Enemies'");
        return;
    }
    // Only direct children are visited. One without a BalloonAttachment is passed over without a
    // log line, so the group may also hold other objects.
    for (SceneObject* enemy : enemies->Children()) {
        if (auto* balloons = enemy->GetComponent<BalloonAttachment>())
            balloons->balloonTemplate = GamePlayScene::BalloonTemplate();
    }
}

// An object the file no longer has, or one without an animator, is named in the log and left as
// it is: the rest of the scene still loads.
void GamePlaySceneFileKit::SetControllers(Engine& engine) {
    // SetController receives whatever Named returns, which is null for a name it does not know, so
    // a new row needs a controller of exactly that name. Rows with the same name get the same
    // pointer: the five forms from /Zomba to /Real share one Hero controller.
    for (const ControllerOf& entry : kControllers) {
        SceneObject* object = engine.FindIncludingInactive(entry.path);
        Animator* animator = object != nullptr ? object->GetComponent<Animator>() : nullptr;
        if (animator == nullptr) {
            Log::Error(std::string("GamePlayKit: no animator at '") + entry.path + "' for the controller '" +
                       entry.controller + "'");
            continue;
        }
        animator->SetController(GamePlaySceneControllers::Named(entry.controller));
    }
}

void GamePlaySceneFileKit::SetLighting(Engine& engine) {
    SceneObject* sun = engine.FindIncludingInactive("/Sun");
    Light* light = sun != nullptr ? sun->GetComponent<Light>() : nullptr;
    if (light == nullptr) Log::Error("GamePlayKit: no light at '/Sun'");
    // This runs even when the lookup failed, with null as the sun; the ambient light and the
    // weather are set either way.
    RenderSettings::SetSun(light);
    // This comes before ApplyWeather so that the weather has the last word. In the opposite order,
    // this line would overwrite any ambient light the weather had chosen.
    RenderSettings::SetAmbientLight(kAmbient);
    GamePlayScene::ApplyWeather();
}

}  // namespace varn
