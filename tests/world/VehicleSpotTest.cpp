#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "world/Varn_WorldBounds.h"
#include "world/VehicleSpot.h"

namespace varn::test {
namespace {

// A flat ground with a building (its roof 10 high), a parked body, a stretch of railway and
// the world's edge at 50; a car-sized box is called to spots round them.
class VehicleSpotTest : public ::testing::Test {
protected:
    VehicleSpotTest() {
        engine.BeginBuild();
        SceneObject& ground = Solid("Ground", {0, -1, 0}, {200, 2, 200});
        auto& bounds = ground.AddComponent<Varn_WorldBounds>();
        bounds.halfSize = 50.0f;
        bounds.inset = 5.0f;
        Solid("Building", {20, 5, 0}, {10, 10, 10});
        SceneObject& parked = Solid("Parked", {0, 0.6f, 20}, {2, 1.2f, 4.4f});
        parked.AddComponent<Rigidbody>().isKinematic = true;
        SceneObject& rail = engine.CreateObject("Rail");
        // The railway box is a trigger, which blocks nothing physically. The tag is what makes the
        // spot search treat it as taken ground.
        rail.SetTag(VehicleSpot::kRailwayTag);
        rail.GetTransform().SetPosition({-20, 1.5f, 0});
        auto& railBox = rail.AddComponent<BoxCollider>();
        railBox.size = {5, 3, 60};
        railBox.isTrigger = true;
        car = &engine.CreateObject("Car");
        auto& box = car->AddComponent<BoxCollider>();
        box.size = {1.9f, 1.2f, 4.4f};
        // Raises the box so that it starts 0.05 above the car's origin. At a wanted height of 0.5
        // its underside is at 0.55, clear of the ground top at 0.
        box.center = {0, 0.65f, 0};
        engine.EndBuild();
        engine.Step(0.02f);
    }
    SceneObject& Solid(const char* name, Vec3 at, Vec3 size) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<BoxCollider>().size = size;
        return object;
    }

    Engine engine;
    SceneObject* car = nullptr;
};

TEST_F(VehicleSpotTest, KeepsAFreeSpotAndStepsAsideFromWhatIsInTheWay) {
    struct Case {
        const char* name;
        Vec3 wanted;
        bool kept;
    };
    // Two cases go beyond plain overlap. On the roof the box hangs 0.55 above the building and is
    // still refused. At x = 48 the car ends at 48.95, inside the half size of 50, but lies past
    // the inset line at 50 - 5 = 45.
    const Case cases[] = {
        {"open ground", {0, 0.5f, 0}, true},
        {"on a parked body", {0, 0.5f, 20}, false},
        {"on the roof of a building", {20, 10.5f, 0}, false},
        {"inside a building", {20, 0.5f, 2}, false},
        {"on the railway", {-20, 0.5f, 5}, false},
        {"past the world's edge", {48, 0.5f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 spot = VehicleSpot::Near(*car, c.wanted, Quat::Identity());
        EXPECT_EQ(spot == c.wanted, c.kept);
        EXPECT_TRUE(VehicleSpot::Fits(*car, spot, Quat::Identity()));
        EXPECT_FLOAT_EQ(spot.y, c.wanted.y);  // the height is kept: only the place on the ground moves
    }
}

// The car already stands on the spot being tested, so its own box overlaps the tried one
// completely. Counting it would push the car away from a free place.
TEST_F(VehicleSpotTest, ItsOwnCollidersAreNoObstacle) {
    car->GetTransform().SetPosition({0, 0.5f, 0});
    engine.Step(0.02f);
    VehicleSpot::StepAside(*car);
    EXPECT_EQ(car->GetTransform().Position(), Vec3(0, 0.5f, 0));
}

// Leaving a car heading along x: its parked copy is wanted 3 along world x, which overlaps the
// driven car (still there for a moment). The car being replaced is no obstacle, so the copy
// goes where it is wanted instead of a ring or more away; anything else there still is one.
TEST_F(VehicleSpotTest, TheCarBeingReplacedIsNoObstacle) {
    SceneObject& driven = Solid("Driven", {0, 0.6f, -20}, {1.9f, 1.2f, 4.4f});
    driven.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    driven.AddComponent<Rigidbody>().isKinematic = true;
    SceneObject& door = engine.CreateObject("Door", &driven);
    door.GetTransform().SetLocalPosition({1.0f, 0, 0});
    door.AddComponent<BoxCollider>().size = {0.2f, 1.0f, 1.2f};
    engine.Step(0.02f);
    const Quat heading = Quat::Euler(0, 90, 0);
    const Vec3 wanted{3, 0.5f, -20};
    EXPECT_NE(VehicleSpot::Near(*car, wanted, heading), wanted);
    EXPECT_EQ(VehicleSpot::Near(*car, wanted, heading, &driven), wanted);
    // Only the replaced car is passed over: the parked body elsewhere still counts.
    const Vec3 onParked{0, 0.5f, 20};
    EXPECT_NE(VehicleSpot::Near(*car, onParked, Quat::Identity(), &driven), onParked);
}

}  // namespace
}  // namespace varn::test
