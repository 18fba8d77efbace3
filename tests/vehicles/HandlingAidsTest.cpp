/*
 * Checks driving aids and vehicle extras by stepping physics by hand and reading the state they
 * leave behind: nitro, brake assist, barrel roll, exit button, ramps, a loose door, money and a
 * helicopter rotor. The car tests share one fixture that builds the car and steps once before the
 * test body runs, while the rotor tests build their own blade. Extra objects are added between
 * BeginBuild and EndBuild; after that a test either steps frames or calls a trigger or collision
 * handler directly, so no real contact has to be staged. Saved keys and the world's controls are
 * shared state, so tests set them before judging a change.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "keys/PrefKeys.h"
#include "packages/car/CarController.h"
#include "packages/car/CarDashboard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "StreetLifeWorld.h"
#include "vehicles/Jump.h"
#include "vehicles/Varn_BrakeFuncationality.h"
#include "vehicles/Varn_CarDoorSystem.h"
#include "vehicles/Varn_CarRotation.h"
#include "vehicles/Varn_HeliRotor.h"

namespace varn::test {
namespace {

// A car floating free (no gravity, no ground) with twelve children, the nitro flames on 10
// and 11, heading 30 degrees.
class CarAids : public StreetLifeWorld {
protected:
    // The flames start hidden because children 10 and 11 are made inactive, so seeing them later
    // proves that something switched them on. Player input is turned off so that it cannot compete
    // with what the aids write to the throttle and clutch. The closing step gives the components a
    // frame before a test touches them.
    CarAids() {
        engine.BeginBuild();
        car = &Make("Car");
        car->SetTag("Cars");
        car->GetTransform().SetRotation(Quat::Euler(0.0f, 30.0f, 0.0f));
        for (int i = 0; i < 12; ++i) Make(("part" + std::to_string(i)).c_str(), car, i < 10);
        body = &car->AddComponent<Rigidbody>();
        body->useGravity = false;
        car->AddComponent<BoxCollider>().size = {2.0f, 1.0f, 4.0f};
        controller = &car->AddComponent<CarController>();
        controller->useInput = false;
        stunt = &car->AddComponent<Varn_CarRotation>();
        stunt->ExitButton = Make("ExitButton").Self();
        aids = &Make("Aids").AddComponent<Varn_BrakeFuncationality>();
        aids->Car = car->Self();
        engine.EndBuild();
        PhysicsSteps(1);
    }
    // Needs both flames at once: a single hidden child is enough to make this false.
    bool FlamesShown() const { return car->Child(10)->ActiveSelf() && car->Child(11)->ActiveSelf(); }

    SceneObject* car = nullptr;
    Rigidbody* body = nullptr;
    CarController* controller = nullptr;
    Varn_CarRotation* stunt = nullptr;
    Varn_BrakeFuncationality* aids = nullptr;
};

TEST_F(CarAids, NitroShowsTheFlamesPushesOpensTheThrottleAndCutsOutAbove300) {
    aids->NosON();
    EXPECT_TRUE(aids->boost);
    EXPECT_TRUE(FlamesShown());
    EXPECT_FALSE(aids->gasin);
    PhysicsSteps(3);
    // Still at first: the throttle is held open from the frame after.
    EXPECT_TRUE(aids->gasin);
    EXPECT_FLOAT_EQ(controller->throttleInput, 1.0f);
    EXPECT_FLOAT_EQ(controller->clutchInput, 0.0f);
    // Just the sign of the push along the boost direction is checked, so its strength can be tuned
    // without changing this test.
    const Vec3 forward = controller->BoostForward();
    EXPECT_GT(Vec3::Dot(body->velocity, forward), 0.0f);

    // 90 units per second is 324 km/h.
    body->velocity = forward * 90.0f;
    // The speed is written straight into the body instead of being driven up to, and the steps
    // then give the aid time to notice it and end the boost.
    PhysicsSteps(2);
    EXPECT_FALSE(aids->boost);
    EXPECT_FALSE(FlamesShown());
    // The throttle stays open for good.
    EXPECT_TRUE(aids->gasin);
}

// The assist blends the velocity towards forward at 1 unit per second by a fixed fraction per
// step. From 20 units per second the gap is 19, so one step leaves 20 - 19 * fraction along the
// heading. In reverse gear the velocity must come through untouched.
TEST_F(CarAids, BrakeAssistPullsTowardsOneUnitForwardOnlyInAForwardGear) {
    keys::Write(keys::Car, 1);
    // Both mirrors start inactive, so the checks can tell that Spddown shows the entry at index 1
    // and leaves the one at index 0 alone.
    aids->CarMirror = {Make("mirror0", nullptr, false).Self(), Make("mirror1", nullptr, false).Self()};
    controller->SetEnabled(false);  // no tyre forces: only the assist acts
    const Vec3 forward = body->Rotation() * Vec3::Forward();
    const float fraction = MathUtil::Clamp01(Time::FixedDeltaTime() * aids->DampingVelocity);

    struct Case {
        int direction;
        Vec3 expected;
    } cases[] = {
        {1, forward * 20.0f + (forward - forward * 20.0f) * fraction},
        {-1, forward * 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        controller->direction = c.direction;
        body->velocity = forward * 20.0f;
        aids->Spddown();
        EXPECT_TRUE(aids->CarMirror[1]->ActiveSelf());
        EXPECT_FALSE(aids->CarMirror[0]->ActiveSelf());
        PhysicsSteps(1);
        EXPECT_NEAR((body->velocity - c.expected).Length(), 0.0f, 1e-3f);
        // Releasing the assist here also hides the mirror again, so the next case starts from the
        // same state.
        aids->Spddown1();
        EXPECT_FALSE(aids->CarMirror[1]->ActiveSelf());
    }
    // Held long enough, the car settles at 1 unit per second forward.
    controller->direction = 1;
    aids->Spddown();
    // The gap left by the last case is again 19 and shrinks by the same fraction in each step. To
    // get below 0.01 within 200 steps the fraction has to be about 0.037 or more, so a much
    // smaller DampingVelocity would need more steps here.
    PhysicsSteps(200);
    EXPECT_NEAR((body->velocity - forward).Length(), 0.0f, 1e-2f);
}

TEST_F(CarAids, BarrelRollTakes60StepsAndEndsUprightWithTheHeadingKept) {
    // Hidden by hand, so that its return at the end can be put down to the timer that follows the
    // roll.
    world->carexit->SetActive(false);
    stunt->CarRotation = true;
    // The roll turns 6 degrees a step: 59 steps give 354, and the 60th completes the circle,
    // clears the flag and puts the angle back to 0.
    PhysicsSteps(59);
    EXPECT_TRUE(stunt->CarRotation);
    EXPECT_NEAR(stunt->RotationAngle, 354.0f, 1e-3f);
    PhysicsSteps(1);
    EXPECT_FALSE(stunt->CarRotation);
    EXPECT_FLOAT_EQ(stunt->RotationAngle, 0.0f);
    const Vec3 euler = car->GetTransform().EulerAngles();
    EXPECT_NEAR(euler.x, 0.0f, 1e-2f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-2f);
    // 30 degrees is the heading the fixture gave the car, so the roll must not leak into yaw.
    EXPECT_NEAR(euler.y, 30.0f, 1e-2f);
    // The exit control comes back 5 s after the roll, not before.
    Seconds(4.9f);
    EXPECT_FALSE(world->carexit->ActiveSelf());
    // The two waits add up to 5.1 s, which brackets the 5 s delay from both sides.
    Seconds(0.2f);
    EXPECT_TRUE(world->carexit->ActiveSelf());
}

TEST_F(CarAids, ExitButtonShowsOnlyBelowSixOnTheDashboard) {
    engine.BeginBuild();
    CarDashboard& dashboard = Make("Dashboard").AddComponent<CarDashboard>();
    engine.EndBuild();
    dashboard.SetEnabled(false);  // hold the number it shows
    // 5 and 6 pin the limit: the button shows strictly below 6. Expected values alternate, so from
    // the second entry on the button has to change state and a stale value would be caught.
    for (auto [shown, expected] : {std::pair{5, true}, {6, false}, {0, true}, {120, false}}) {
        SCOPED_TRACE(shown);
        dashboard.speed = shown;
        PhysicsSteps(1);
        EXPECT_EQ(stunt->ExitButton->ActiveSelf(), expected);
    }
}

// A ramp has an effect when its own tag is Climb and the vehicle's tag is Cars or Bike. The match
// is exact, so Car without the s earns nothing. The effect pays 10 dimond (5 becomes 15), leaves
// gold at 7, starts the roll, hides the exit control and shows the cash display.
TEST_F(CarAids, RampsPayTenDimondAndStartTheRollOnlyForCarsAndBikes) {
    struct Case {
        const char* rampTag;
        const char* vehicleTag;
        bool effect;
    } cases[] = {
        {"Climb", "Cars", true},  {"Climb", "Bike", true},      {"Climb", "Player", false},
        {"Climb", "Car", false},  {"Untagged", "Cars", false},
    };
    // The cases reuse one car and one world, so keys, exit control, cash display and roll flag are
    // all put back first; otherwise a paying case would colour the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rampTag) + "/" + c.vehicleTag);
        keys::Write(keys::dimond, 5);
        keys::Write(keys::gold, 7);
        world->carexit->SetActive(true);
        world->Cash->SetActive(false);
        stunt->CarRotation = false;
        engine.BeginBuild();
        SceneObject& rampObject = Make("Ramp");
        rampObject.SetTag(c.rampTag);
        Jump& ramp = rampObject.AddComponent<Jump>();
        engine.EndBuild();
        car->SetTag(c.vehicleTag);
        ramp.OnTriggerEnter(*car->GetComponent<BoxCollider>());
        EXPECT_EQ(keys::Read(keys::dimond), c.effect ? 15 : 5);
        EXPECT_EQ(keys::Read(keys::gold), 7);
        EXPECT_EQ(stunt->CarRotation, c.effect);
        EXPECT_EQ(world->carexit->ActiveSelf(), !c.effect);
        EXPECT_EQ(world->Cash->ActiveSelf(), c.effect);
        engine.Destroy(rampObject);
    }
}

// The limit is on the length of the relative velocity and is exclusive. (0, 6, 8) has length 10
// and leaves the door alone, while (0, 6, 8.01) has a length of about 10.008 and frees it.
TEST_F(CarAids, DoorSwingsLooseOnlyAboveTenAndRepairHoldsItShut) {
    engine.BeginBuild();
    SceneObject& doorObject = Make("Door", car);
    doorObject.AddComponent<Rigidbody>().useGravity = false;
    HingeJoint& hinge = doorObject.AddComponent<HingeJoint>();
    hinge.useLimits = true;
    hinge.SetLimits({-5.0f, 5.0f});
    Varn_CarDoorSystem& door = doorObject.AddComponent<Varn_CarDoorSystem>();
    engine.EndBuild();
    // No frame has been stepped since the door was built, so the original limits and the static
    // ins must already be set by the end of the build.
    EXPECT_FLOAT_EQ(door.OriginalLimits().min, -5.0f);
    EXPECT_EQ(Varn_CarDoorSystem::ins.Get(), &door);

    Collision hit;
    hit.relativeVelocity = {0.0f, 6.0f, 8.0f};  // exactly 10
    door.OnCollisionEnter(hit);
    EXPECT_FALSE(door.IsLoose());
    EXPECT_FLOAT_EQ(hinge.limitMax, 5.0f);
    EXPECT_FALSE(world->DoorLockBtn->ActiveSelf());

    hit.relativeVelocity = {0.0f, 6.0f, 8.01f};
    door.OnCollisionEnter(hit);
    EXPECT_TRUE(door.IsLoose());
    EXPECT_FLOAT_EQ(hinge.limitMin, door.MIN_OPEN);
    EXPECT_FLOAT_EQ(hinge.limitMax, door.MAX_OPEN);
    EXPECT_TRUE(world->DoorLockBtn->ActiveSelf());

    door.repair();
    EXPECT_FALSE(door.IsLoose());
    // Repair closes the hinge to the range 0 to 0. It does not go back to the original -5 to 5, so
    // a repaired door has no play at all.
    EXPECT_FLOAT_EQ(hinge.limitMin, 0.0f);
    EXPECT_FLOAT_EQ(hinge.limitMax, 0.0f);
    EXPECT_FALSE(world->DoorLockBtn->ActiveSelf());
}

TEST_F(CarAids, MoneyPickUpPaysTenOfEachAndHidesTheNote) {
    keys::Write(keys::dimond, 0);
    keys::Write(keys::gold, 0);
    engine.BeginBuild();
    SceneObject& note = Make("Note");
    note.SetTag("Cash");
    BoxCollider& box = note.AddComponent<BoxCollider>();
    box.isTrigger = true;
    engine.EndBuild();
    // The handler sits on the car and receives the note's collider, the reverse of the ramp, whose
    // handler receives the car's. Unlike a ramp, the note pays gold as well as dimond.
    stunt->OnTriggerEnter(box);
    EXPECT_EQ(keys::Read(keys::dimond), 10);
    EXPECT_EQ(keys::Read(keys::gold), 10);
    EXPECT_FALSE(note.ActiveSelf());
    EXPECT_TRUE(world->Cash->ActiveSelf());
}

class Rotor : public StreetLifeWorld {};

TEST_F(Rotor, DefaultSpeedIsUnclampedButThePropertyClamps) {
    engine.BeginBuild();
    SceneObject& blade = Make("Rotor");
    Varn_HeliRotor& rotor = blade.AddComponent<Varn_HeliRotor>();
    engine.EndBuild();
    // Must be read before the first SetRotarSpeed: the default of 5000 lies above the setter's
    // ceiling of 3000, and once the setter has run the value stays within 0 to 3000.
    EXPECT_FLOAT_EQ(rotor.RotarSpeed(), 5000.0f);
    for (auto [set, read] : {std::pair{5000.0f, 3000.0f}, {-5.0f, 0.0f}, {1200.0f, 1200.0f}}) {
        rotor.SetRotarSpeed(set);
        EXPECT_FLOAT_EQ(rotor.RotarSpeed(), read);
    }
}

TEST_F(Rotor, SpinsAboutItsAxisKeepingTheOtherAnglesAndWraps) {
    struct Case {
        Varn_HeliRotor::Axis axis;
        int index;
    } cases[] = {{Varn_HeliRotor::Axis::X, 0}, {Varn_HeliRotor::Axis::Y, 1}, {Varn_HeliRotor::Axis::Z, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        engine.BeginBuild();
        SceneObject& blade = Make("Rotor");
        blade.GetTransform().SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
        Varn_HeliRotor& rotor = blade.AddComponent<Varn_HeliRotor>();
        rotor.RotateAxis = c.axis;
        engine.EndBuild();
        rotor.SetRotarSpeed(3000.0f);
        // This step already turns the blade, so it counts as the first of the ten frames used in
        // the expected angle.
        PhysicsSteps(1);  // starts: the original angles are taken
        const float dt = Time::FixedDeltaTime();
        PhysicsSteps(9);
        // 10 frames at 3000 degrees per second, wrapped into 0..360.
        const float expected = std::fmod(3000.0f * dt * 10.0f, 360.0f);
        EXPECT_NEAR(rotor.rotateDegree, expected, 0.05f);
        Vec3 wanted{10.0f, 20.0f, 30.0f};
        (c.index == 0 ? wanted.x : c.index == 1 ? wanted.y : wanted.z) = rotor.rotateDegree;
        const Quat got = blade.GetTransform().LocalRotation();
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1. Comparing Euler angles could fail on equal rotations
        // written differently.
        EXPECT_NEAR(std::abs(Quat::Dot(got, Quat::Euler(wanted))), 1.0f, 1e-4f);
        engine.Destroy(blade);
    }
}

}  // namespace
}  // namespace varn::test
