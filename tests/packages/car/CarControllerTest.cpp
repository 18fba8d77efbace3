/*
 * Drives a rigged car over a flat floor and checks its motion, its gear changes, and what the
 * dashboard and chase camera make of it. Most tests build a car, let it settle, set pedal, clutch,
 * steering or gear fields and advance the engine. With useInput off those fields belong to the
 * test; with it on they are fed from the platform input. Motion comes out of simulated forces, so
 * it is mostly checked against ranges rather than exact values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/Advance.h"
#include "packages/car/CarChaseCamera.h"
#include "packages/car/CarController.h"
#include "packages/car/CarDashboard.h"
#include "packages/car/CarPhysicsRig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/input/InputState.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace varn {
namespace {

constexpr float kStep = 0.02f;

// Pushes the throttle wide open from its PhysicsUpdate, as a boost on the car would.
class ThrottleHolder : public Component {
    VARN_COMPONENT(ThrottleHolder)
    Ref<CarController> car;
    void PhysicsUpdate() override {
        if (CarController* c = car.Get()) {
            c->throttleInput = 1.0f;
            // The clutch must be held at 0 as well, because a pressed clutch leaves the wheels
            // undriven however wide the throttle is.
            c->clutchInput = 0.0f;
        }
    }
};
VARN_REGISTER(ThrottleHolder, Component) {}

class CarTest : public ::testing::Test {
protected:
    CarTest() {
        SceneObject& floor = engine.CreateObject("floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {600, 1, 600};
    }
    // The car starts at y = 1 over a floor whose top is at 0, so it first has to drop onto its
    // suspension. The engine is off until the test sets engineRunning.
    CarController& MakeCar(bool useInput = false) {
        SceneObject& object = engine.CreateObject("car");
        object.GetTransform().SetPosition({0, 1, 0});
        CarController& car = CarPhysicsRig::Fit(object);
        car.useInput = useInput;
        return car;
    }
    void Run(float seconds) { test::AdvanceSeconds(engine, seconds, kStep); }
    static Vec3 Pos(const CarController& car) { return car.GetTransform().Position(); }
    // Gives 0 when facing +z and 90 when facing +x, so a right turn raises the value. Past 180 it
    // wraps to negative, so a check such as "greater than 30" needs a turn of less than half a
    // circle.
    static float Heading(const CarController& car) {
        const Vec3 f = car.GetTransform().Forward();
        return std::atan2(f.x, f.z) * MathUtil::kRad2Deg;
    }

    Engine engine;
};

TEST_F(CarTest, RestsOnItsFourWheelsWithTheBodyOffTheRoad) {
    CarController& car = MakeCar();
    Run(3.0f);
    EXPECT_EQ(car.GroundedWheels(), 4);
    const float y = Pos(car).y;
    EXPECT_GT(y, 0.3f) << "the body box would lie on the floor";
    EXPECT_LT(y, 0.9f);
    Run(1.0f);
    // A further second may shift the height by 0.01 at most, which tells a car at rest from one
    // still sinking or bouncing.
    EXPECT_NEAR(Pos(car).y, y, 0.01f);
    EXPECT_LT(car.speed, 0.5f);
    EXPECT_TRUE(Vec3::Approximately(car.GetTransform().Up(), Vec3::Up(), 0.01f));
}

TEST_F(CarTest, ThrottleAcceleratesForwardOnlyWhileTheEngineRuns) {
    CarController& car = MakeCar();
    Run(1.0f);
    car.throttleInput = 1.0f;
    Run(2.0f);
    EXPECT_LT(car.speed, 0.5f) << "the engine is off";
    car.engineRunning = true;
    Run(3.0f);
    EXPECT_GT(car.speed, 60.0f);
    EXPECT_GT(car.SignedSpeed(), 0.0f);
    EXPECT_GT(Pos(car).z, 20.0f);
    EXPECT_NEAR(Pos(car).x, 0.0f, 0.5f);
}

TEST_F(CarTest, TopSpeedIsHeld) {
    CarController& car = MakeCar();
    car.engineRunning = true;
    car.maxSpeed = 50.0f;
    car.throttleInput = 1.0f;
    Run(8.0f);
    EXPECT_NEAR(car.speed, 50.0f, 3.0f);
}

TEST_F(CarTest, BrakesStopTheCarMuchSoonerThanRolling) {
    // Uses a new car for each call and measures from the moment the throttle closes until the
    // speed is down to 1. The loop ends after 2000 steps, or 40 seconds, so a car that keeps
    // rolling cannot hang the test.
    auto stoppingDistance = [&](float brake) {
        CarController& car = MakeCar();
        car.engineRunning = true;
        Run(1.0f);
        car.throttleInput = 1.0f;
        Run(3.0f);
        car.throttleInput = 0.0f;
        car.brakeInput = brake;
        const float from = Pos(car).z;
        for (int i = 0; i < 2000 && car.speed > 1.0f; ++i) engine.Step(kStep);
        const float travelled = Pos(car).z - from;
        // The distance is taken before this call because car refers to the object being destroyed.
        // The step after it lets the removal happen, so the next run has the floor to itself.
        engine.Destroy(car.Object());
        engine.Step(kStep);
        return travelled;
    };
    const float braked = stoppingDistance(1.0f);
    const float rolled = stoppingDistance(0.0f);
    EXPECT_LT(braked, 20.0f);
    EXPECT_GT(rolled, braked * 3.0f);
}

TEST_F(CarTest, ReverseGearDrivesBackwardsUpToItsLimit) {
    CarController& car = MakeCar();
    car.engineRunning = true;
    Run(1.0f);
    // Reverse is chosen by the direction alone; the throttle stays positive.
    car.direction = -1;
    car.throttleInput = 1.0f;
    Run(6.0f);
    EXPECT_LT(Pos(car).z, -10.0f);
    EXPECT_LT(car.SignedSpeed(), 0.0f);
    EXPECT_LE(car.speed, car.maxReverseSpeed + 2.0f);
}

TEST_F(CarTest, SteeringRightTurnsTheHeadingRight) {
    CarController& car = MakeCar();
    car.engineRunning = true;
    Run(1.0f);
    car.throttleInput = 0.4f;
    Run(2.0f);
    car.steerInput = 1.0f;
    Run(1.5f);
    EXPECT_GT(Heading(car), 30.0f);
    EXPECT_GT(Pos(car).x, 1.0f);
    EXPECT_TRUE(Vec3::Approximately(car.GetTransform().Up(), Vec3::Up(), 0.15f)) << "rolled over";
}

TEST_F(CarTest, DisengagedClutchLeavesTheWheelsUndriven) {
    CarController& car = MakeCar();
    car.engineRunning = true;
    Run(1.0f);
    car.clutchInput = 1.0f;
    car.throttleInput = 1.0f;
    Run(2.0f);
    EXPECT_LT(car.speed, 0.5f);
}

TEST_F(CarTest, ABoostSetInAnotherPhysicsUpdateIsNotLostToThePlatformInput) {
    CarController& car = MakeCar(/*useInput=*/true);
    car.engineRunning = true;
    // Made before the car's own object so that its PhysicsUpdate runs first or last alike.
    engine.CreateObject("boost").AddComponent<ThrottleHolder>().car = Ref<CarController>(&car);
    Run(3.0f);
    // No pedal is pressed on the platform input, so the speed can only come from the throttle that
    // the other component writes.
    EXPECT_GT(car.speed, 40.0f);
}

TEST_F(CarTest, PedalsFromThePlatformInputChangeGearAtAStandstill) {
    CarController& car = MakeCar(/*useInput=*/true);
    car.engineRunning = true;
    Run(1.0f);
    InputState::Current().SetTouchButton("CarBrake", true);
    Run(3.0f);
    EXPECT_EQ(car.direction, -1);
    EXPECT_LT(car.SignedSpeed(), -5.0f);
    InputState::Current().SetTouchButton("CarBrake", false);
    InputState::Current().SetAxis("Vertical", 1.0f);
    // A single step is checked by itself because the order matters: while the car still rolls
    // backwards the forward pedal goes to the brake and the gear stays at -1. The change to 1
    // comes later, within the four seconds below.
    engine.Step(kStep);
    EXPECT_EQ(car.direction, -1) << "still rolling backwards: the pedal brakes first";
    EXPECT_GT(car.brakeInput, 0.0f);
    Run(4.0f);
    EXPECT_EQ(car.direction, 1);
    EXPECT_GT(car.SignedSpeed(), 5.0f);
}

TEST_F(CarTest, SetSpeedZeroStopsTheCarDead) {
    CarController& car = MakeCar();
    car.engineRunning = true;
    Run(1.0f);
    car.throttleInput = 1.0f;
    Run(2.0f);
    car.throttleInput = 0.0f;
    car.SetSpeed(0.0f);
    EXPECT_EQ(car.speed, 0.0f);
    // The speed already reads 0 before any step. Stepping once shows that the body has stopped
    // too, since leftover velocity would appear as speed again.
    engine.Step(kStep);
    EXPECT_LT(car.speed, 1.0f);
}

TEST_F(CarTest, DisabledControllerExertsNoForces) {
    CarController& car = MakeCar();
    car.SetEnabled(false);
    Run(3.0f);
    EXPECT_EQ(car.GroundedWheels(), 0);
    EXPECT_LT(Pos(car).y, 0.1f) << "without its suspension it rests on the body box";
}

TEST_F(CarTest, DashboardShowsTheRunningCarsSpeedAsAWholeNumber) {
    CarController& car = MakeCar();
    SceneObject& display = engine.CreateObject("speed");
    Text& text = display.AddComponent<Text>();
    CarDashboard& dashboard = display.AddComponent<CarDashboard>();
    EXPECT_EQ(CarDashboard::instance.Get(), &dashboard);
    Run(1.0f);
    EXPECT_EQ(text.text, "0");
    car.engineRunning = true;
    car.throttleInput = 1.0f;
    Run(2.0f);
    // Both sides round the same way, so a speed of 41.6 has to show as 42. The test hands the
    // dashboard no car, so it finds the car itself.
    EXPECT_EQ(dashboard.speed, MathUtil::RoundToInt(car.speed));
    EXPECT_EQ(text.text, std::to_string(dashboard.speed));
    EXPECT_GT(dashboard.speed, 10);
}

TEST_F(CarTest, ChaseCameraSitsBehindAndAboveTheCarItFollows) {
    CarController& car = MakeCar();
    car.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    CarChaseCamera& camera = engine.CreateObject("CarCamera").AddComponent<CarChaseCamera>();
    camera.distance = 6.0f;
    camera.height = 2.0f;
    camera.SetTarget(Ref<CarController>(&car));
    engine.Step(kStep);
    // Turned by 90 degrees the car faces +x, so behind it is -x and the offset is (-6, 2, 0). With
    // an unturned car, a camera that ignored the heading could pass as well.
    const Vec3 offset = camera.GetTransform().Position() - Pos(car);
    EXPECT_NEAR(offset.x, -6.0f, 0.05f);
    EXPECT_NEAR(offset.y, 2.0f, 0.05f);
    EXPECT_NEAR(offset.z, 0.0f, 0.05f);
    // A camera aimed straight at the car from 6 back and 2 up tilts down about 18 degrees, which
    // gives 0.95, so 0.9 leaves room for that tilt.
    EXPECT_GT(Vec3::Dot(camera.GetTransform().Forward(), Vec3::Right()), 0.9f);
}

}  // namespace
}  // namespace varn
