/*
 * Runs creatures through an engine scene in fixed steps and checks how they move, jump, take
 * damage, attack and hunt. A test sets inputs on a controller or calls it, advances the engine,
 * then reads back position, velocity, health or counters. The controller's events add to one probe
 * counter with different weights, so a single number tells which of them ran and how often. Key
 * states live outside the engine, so the fixture releases them before and after a test.
 */
#include "packages/animal/AnimalController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/Advance.h"
#include "common/Probe.h"
#include "packages/animal/AnimalBiteBrain.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Slider.h"

namespace varn {
namespace {

// Fifty steps make one second, which lets the tests compare distances and angles directly with
// rates per second.
constexpr float kStep = 0.02f;

// A creature on a floor: a box body on a rigid body with the controller, and a probe on the
// same object counting the events the controller's bindings call.
class AnimalControllerTest : public ::testing::Test {
protected:
    AnimalControllerTest() {
        Log::Clear();
        InputState::Current().ReleaseAll();
        engine.BeginBuild();
        SceneObject& floor = engine.CreateObject("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        // One unit thick and centred at y = -0.5, the floor has its top at y = 0. A creature one
        // unit high therefore rests with its centre at y = 0.5.
        floor.AddComponent<BoxCollider>().size = {200, 1, 200};
        animal = &Creature("Animal", {0, 0.5f, 0});
        controller = animal->GetComponent<AnimalController>();
        probe = &animal->AddComponent<test::Probe>();
        // The weights 1, 100 and 10000 keep the three counts apart in one number: 101 is one hit
        // and one death, 20000 is two attacks.
        controller->onHit.Add(*controller, probe->Self(), "AddAmount", Value(1), ValueKind::None);
        controller->onDeath.Add(*controller, probe->Self(), "AddAmount", Value(100), ValueKind::None);
        controller->onAttack.Add(*controller, probe->Self(), "AddAmount", Value(10000), ValueKind::None);
        engine.EndBuild();
        Run(10);
    }
    ~AnimalControllerTest() override { InputState::Current().ReleaseAll(); }

    // Leaves opening and closing the build to the caller, which can then add more components
    // before EndBuild.
    SceneObject& Creature(const char* name, Vec3 at) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<BoxCollider>().size = {0.9f, 1.0f, 1.8f};
        object.AddComponent<Rigidbody>().mass = 50.0f;
        object.AddComponent<AnimalController>();
        return object;
    }
    void Run(int steps) { test::AdvanceFrames(engine, steps, kStep); }
    Vec3 Position() const { return animal->GetTransform().Position(); }

    Engine engine;
    SceneObject* animal = nullptr;
    AnimalController* controller = nullptr;
    test::Probe* probe = nullptr;
};

TEST_F(AnimalControllerTest, WalksRunsAndTurnsOnTheGround) {
    EXPECT_TRUE(controller->grounded);
    struct Case {
        bool run;
        float speed;
    };
    for (const Case c : {Case{false, controller->walkSpeed}, Case{true, controller->runSpeed}}) {
        controller->moveInput = {0, 1};
        controller->runInput = c.run;
        // Ten steps bring it up to speed before the measuring starts. Only the change in z counts,
        // so the run case may begin where the walk ended.
        Run(10);
        const Vec3 before = Position();
        Run(50);
        const float travelled = Position().z - before.z;
        EXPECT_NEAR(travelled, c.speed * 1.0f, c.speed * 0.05f) << (c.run ? "run" : "walk");
        EXPECT_NEAR(Position().y, 0.5f, 0.05f);
    }
    // Turning right for a second turns it by the turn rate, clockwise seen from above.
    controller->moveInput = {1, 0};
    Run(50);
    const Vec3 forward = animal->GetTransform().Forward();
    // Angle from +z towards +x, in degrees between -180 and 180.
    const float heading = std::atan2(forward.x, forward.z) * 57.29578f;
    // A turn rate above 180 wraps in that range: 200 degrees would read as -160, hence the 360
    // taken off.
    EXPECT_NEAR(heading, controller->turnSpeed - 360.0f * (controller->turnSpeed > 180.0f), 3.0f);
    // Running backwards is only walking.
    controller->moveInput = {0, -1};
    controller->runInput = true;
    Run(5);
    EXPECT_FLOAT_EQ(controller->speed, controller->walkSpeed);
}

TEST_F(AnimalControllerTest, JumpsOnlyFromTheGround) {
    controller->Jump();
    Run(1);
    EXPECT_GT(animal->GetComponent<Rigidbody>()->velocity.y, 0.0f);
    Run(10);
    const float high = Position().y;
    EXPECT_GT(high, 1.0f);
    EXPECT_FALSE(controller->grounded);
    // Asked again in the air: no second push, it keeps slowing down.
    const float rising = animal->GetComponent<Rigidbody>()->velocity.y;
    controller->Jump();
    Run(1);
    EXPECT_LT(animal->GetComponent<Rigidbody>()->velocity.y, rising);
    Run(100);
    EXPECT_TRUE(controller->grounded);
    EXPECT_NEAR(Position().y, 0.5f, 0.05f);
}

TEST_F(AnimalControllerTest, KeyboardDrivesThePlayersCreature) {
    controller->playerInput = true;
    InputState::Current().SetKey("W", true);
    InputState::Current().SetKey("LeftShift", true);
    // 1.2 seconds; getting past z = 5 takes an average of more than 4 units per second.
    Run(60);
    EXPECT_GT(Position().z, 5.0f);
    InputState::Current().SetKey("W", false);
    InputState::Current().SetKey("LeftShift", false);
    InputState::Current().SetKey("F", true);
    Run(1);
    EXPECT_EQ(controller->attackMode, AnimalController::kBiteMode);
}

TEST_F(AnimalControllerTest, HealthBarHitAndDeathEvents) {
    Slider& bar = engine.CreateObject("Bar").AddComponent<Slider>();
    controller->SetHealthBar(Ref<Slider>(&bar));
    EXPECT_FLOAT_EQ(bar.MaxValue(), 100.0f);
    EXPECT_FLOAT_EQ(bar.Value(), 100.0f);
    // Only the 30 counts: zero and negative amounts change neither health nor the counter.
    controller->TakeDamage(30);
    controller->TakeDamage(0);
    controller->TakeDamage(-5);
    EXPECT_EQ(controller->health, 70);
    EXPECT_FLOAT_EQ(bar.Value(), 70.0f);
    EXPECT_EQ(probe->counter, 1);
    // Health stops at zero although 500 is far more than the 70 left. The killing blow adds only
    // the death's 100 to the counter, not another hit: 1 + 100 = 101.
    controller->TakeDamage(500);
    EXPECT_EQ(controller->health, 0);
    EXPECT_TRUE(controller->isDead);
    EXPECT_EQ(probe->counter, 101);
    // Dead: no more events, no movement, no attacks.
    controller->TakeDamage(10);
    controller->Attack(AnimalController::kBiteMode);
    controller->moveInput = {0, 1};
    const Vec3 at = Position();
    Run(30);
    EXPECT_EQ(probe->counter, 101);
    EXPECT_EQ(controller->attackMode, 0);
    EXPECT_NEAR(Position().z, at.z, 0.01f);
}

TEST_F(AnimalControllerTest, AttackModesLastTheirDurationAndHitWhatIsInReach) {
    // Another creature just ahead and one far off; each has the operation the hit calls.
    engine.BeginBuild();
    // Bodies are 1.8 long, so centres 2 apart leave a gap of 0.2; the far one is 18.2 away.
    SceneObject& near = Creature("Near", {0, 0.5f, 2.0f});
    SceneObject& far = Creature("Far", {0, 0.5f, 20.0f});
    auto& nearProbe = near.AddComponent<test::Probe>();
    auto& farProbe = far.AddComponent<test::Probe>();
    engine.EndBuild();
    Run(2);
    controller->attackHitOperation = "Tick";
    struct Case {
        int mode;
        int expected;
    };
    for (const Case c : {Case{AnimalController::kBiteMode, 1001}, Case{AnimalController::kPawMode, 1002}}) {
        controller->Attack(c.mode);
        EXPECT_EQ(controller->attackMode, c.expected) << c.mode;
        // A second attack while one runs is refused.
        controller->Attack(AnimalController::kPawMode);
        EXPECT_EQ(controller->attackMode, c.expected);
        // The cast drops a fraction of a step; the two extra steps make up for it and let the
        // attack end.
        Run(static_cast<int>(controller->attackDuration / kStep) + 2);
        EXPECT_EQ(controller->attackMode, 0);
    }
    // Any other mode is no attack.
    controller->Attack(7);
    EXPECT_EQ(controller->attackMode, 0);
    EXPECT_EQ(nearProbe.counter, 2);
    EXPECT_EQ(farProbe.counter, 0);
    // Five calls to Attack, two accepted. This total also proves the refusal in the paw case,
    // where the mode alone would look the same.
    EXPECT_EQ(probe->counter, 20000);
}

TEST_F(AnimalControllerTest, BiteBrainChasesAndBitesItsPrey) {
    animal->SetTag("Player");
    engine.BeginBuild();
    SceneObject& hunter = Creature("Hunter", {6, 0.5f, 8});
    auto& brain = hunter.AddComponent<AnimalBiteBrain>();
    brain.biteDamage = 10;
    engine.EndBuild();
    test::AdvanceSeconds(engine, 6.0, kStep);
    EXPECT_TRUE(brain.chasing);
    EXPECT_LT(Vec3::Distance(hunter.GetTransform().Position(), Position()), brain.biteRange + 0.1f);
    EXPECT_GE(brain.bites, 1);
    // Ties every counted bite to damage done. It can hold for up to ten bites, after which health
    // stays at 0.
    EXPECT_EQ(controller->health, 100 - 10 * brain.bites);
    // Bites come at most once per interval.
    const int bites = brain.bites;
    test::AdvanceSeconds(engine, 3.0, kStep);
    // Exactly two more bites in three seconds fits an interval longer than one second and shorter
    // than three.
    EXPECT_EQ(brain.bites - bites, 2);
    // A prey out of range is left alone.
    animal->GetTransform().SetPosition({0, 0.5f, 150});
    Run(3);
    EXPECT_FALSE(brain.chasing);
}

// A pack attacks in turn: one hunter closes in and bites while the other keeps its distance;
// when the first has had its bites the other comes in.
TEST_F(AnimalControllerTest, BiteBrainsOfAPackTakeTurns) {
    animal->SetTag("Player");
    engine.BeginBuild();
    SceneObject& first = Creature("First", {4, 0.5f, 6});
    // Mirrors the first, so both start about 7.2 units from the prey and neither has a head start.
    SceneObject& second = Creature("Second", {-4, 0.5f, 6});
    auto& a = first.AddComponent<AnimalBiteBrain>();
    auto& b = second.AddComponent<AnimalBiteBrain>();
    for (AnimalBiteBrain* brain : {&a, &b}) {
        brain->biteDamage = 1;
        brain->bitesPerTurn = 2;
        brain->waitDistance = 6.0f;
    }
    engine.EndBuild();
    int bothHeld = 0;
    int biterChanges = 0;
    int lastBiter = 0;
    for (int step = 0; step < static_cast<int>(20.0f / kStep); ++step) {
        const int aBefore = a.bites;
        const int bBefore = b.bites;
        // One step at a time, so a bite can be pinned to the step it happened in and the turn
        // checked right after it.
        test::AdvanceSeconds(engine, kStep, kStep);
        if (a.hasTurn && b.hasTurn) ++bothHeld;
        // Nobody bites without the turn, and the one waiting stays off.
        if (a.bites > aBefore) {
            // Checked after the step, so the turn must still be held when the last bite of a turn
            // lands.
            EXPECT_TRUE(a.hasTurn);
        }
        if (b.bites > bBefore) {
            EXPECT_TRUE(b.hasTurn);
        }
        const int biter = a.bites > aBefore ? 1 : (b.bites > bBefore ? 2 : 0);
        // Counts changes of biter, the first bite included because lastBiter starts at 0. Three
        // changes mean that the turn came back to whoever bit first.
        if (biter != 0 && biter != lastBiter) {
            ++biterChanges;
            lastBiter = biter;
        }
    }
    EXPECT_EQ(bothHeld, 0);
    EXPECT_GE(a.bites, 2);
    EXPECT_GE(b.bites, 2);
    EXPECT_GE(biterChanges, 3);
}

}  // namespace
}  // namespace varn
