/*
 * Builds the game-play scene for a test, runs it in fixed steps of 1/60 s and answers questions
 * about its objects. The constructor resets state shared by the whole process before it builds,
 * and the destructor clears the static flags again so that the next test does not inherit them.
 * Between the two, Start() must come before Frames() or Seconds(), because it closes the build
 * that the constructor leaves open.
 */
#include "OpenWorld.h"

#include <algorithm>
#include <string>

#include "common/Advance.h"
#include "missions/Varn_MissionHandler.h"
#include "missions/Varn_ShotLevel.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GamePlayScene.h"
#include "services/RewardedLoadingAds.h"

namespace varn::test {

OpenWorld::OpenWorld() {
    Prefs::Close();
    Log::Clear();
    CallLog::Clear();
    // A fixed seed makes the random picks repeat from run to run.
    Random::InitState(1);
    VarnManager::returnopenworld = false;
    Varn_MissionHandler::genericlevel = false;
    Varn_MissionHandler::boolspeed = false;
    Varn_ShotLevel::shootlevel = false;

    // The build stays open until Start(), so the probes are in place and the ad component is
    // disabled before the first frame runs.
    engine.BeginBuild();
    GamePlayScene::Build(engine);
    world = engine.FindObjectOfType<VarnManager>(true);
    for (int form = 0; form < kForms; ++form) {
        world->HeroModel[static_cast<std::size_t>(form)]->AddComponent<Probe>().label = "Hero" + std::to_string(form);
    }
    // With no ad network loaded the rewarded-ad panel would hide itself as soon as it is shown;
    // these tests watch the world manager show it, so its own component is held back.
    world->RewardedLoading->GetComponent<RewardedLoadingAds>()->SetEnabled(false);
}

OpenWorld::~OpenWorld() {
    VarnManager::returnopenworld = false;
    Varn_MissionHandler::genericlevel = false;
    Varn_MissionHandler::boolspeed = false;
    Varn_ShotLevel::shootlevel = false;
    Prefs::Close();
}

void OpenWorld::Start() {
    engine.EndBuild();
    engine.Step(kFrame);
}

void OpenWorld::Frames(int count) {
    AdvanceFrames(engine, count, kFrame);
}

void OpenWorld::Seconds(float seconds) {
    // The small allowance absorbs rounding: sixty steps of 1/60 s may add up to just under 1 s,
    // and without it a 61st frame would run.
    const double until = Time::GameTimeExact() + seconds - 1e-4;
    while (Time::GameTimeExact() < until) engine.Step(kFrame);
}

// An empty reference counts as inactive.
int OpenWorld::ActiveCount(const std::vector<ObjectRef>& list) const {
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [](const ObjectRef& r) { return r.Get() != nullptr && r->ActiveSelf(); }));
}

// Also false when the object has no body, so a false result alone does not prove that there is
// one.
bool OpenWorld::Kinematic(const SceneObject& object) const {
    const auto* body = object.GetComponent<Rigidbody>();
    return body != nullptr && body->isKinematic;
}

// A missing animator reads as false too.
bool OpenWorld::ParamBool(const SceneObject& object, const char* name) const {
    const auto* animator = object.GetComponent<Animator>();
    return animator != nullptr && animator->GetBool(name);
}

int OpenWorld::Enables(const std::string& label) const {
    // The whole entry is compared, so "Hero4" counts only "Hero4:Enable".
    const std::string wanted = label + ":Enable";
    return static_cast<int>(std::count(CallLog::Entries().begin(), CallLog::Entries().end(), wanted));
}

}  // namespace varn::test
