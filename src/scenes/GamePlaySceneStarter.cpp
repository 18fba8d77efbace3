/*
 * Builds the ordinary open world plus a Starter object whose component boards a vehicle from a
 * timed sequence. OnStart launches Board, which waits briefly, then uses the world manager's own
 * entry calls, ending early if the manager is absent. Only the helicopter branch goes on to steer,
 * holding full lift for a few seconds before giving control back.
 */
#include "scenes/GamePlaySceneStarter.h"

#include "keys/PrefKeys.h"
#include "packages/flight/HelicopterController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneObject.h"
#include "scenes/GamePlayScene.h"
#include "world/VarnManager.h"

namespace varn {

namespace {
constexpr float kAfterStart = 0.2f;
constexpr float kClimbSeconds = 3.0f;

void BuildWithStarter(Engine& engine, const char* vehicle) {
    GamePlayScene::Build(engine);
    engine.CreateObject("Starter").AddComponent<GamePlaySceneStarter>().vehicle = vehicle;
}
}  // namespace

void GamePlaySceneStarter::BuildInCar(Engine& engine) {
    BuildWithStarter(engine, "car");
}

void GamePlaySceneStarter::BuildInHelicopter(Engine& engine) {
    BuildWithStarter(engine, "heli");
}

void GamePlaySceneStarter::OnStart() {
    StartSequence(Board());
}

Sequence GamePlaySceneStarter::Board() {
    co_await WaitSeconds(kAfterStart);
    VarnManager* world = VarnManager::instance.Get();
    if (world == nullptr) co_return;
    // Any value other than "car" takes the helicopter path below.
    if (vehicle == "car") {
        keys::Write(keys::Car, 0);
        world->EnterCarFuncation();
        co_return;
    }
    keys::Write(keys::Heli, 0);
    keys::Write(keys::Helireward, 1);
    world->HeliEnter();
    SceneObject* heli = world->HeliModel.empty() ? nullptr : world->HeliModel.front().Get();
    auto* flight = heli != nullptr ? heli->GetComponent<HelicopterController>() : nullptr;
    if (flight == nullptr) co_return;
    // With useInput off, the lift set here stands in for the player's during the three-second
    // climb.
    flight->useInput = false;
    flight->liftInput = 1.0f;
    co_await WaitSeconds(kClimbSeconds);
    flight->liftInput = 0.0f;
    flight->useInput = true;
}

VARN_REGISTER(GamePlaySceneStarter, Component) {
    type.Field("vehicle", &GamePlaySceneStarter::vehicle);
}

}  // namespace varn
