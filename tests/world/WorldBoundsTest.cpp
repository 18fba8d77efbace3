#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quat.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "world/Varn_WorldBounds.h"

namespace varn::test {
namespace {

// A world 100 across (ground top at 0, ceiling 80) with a block 4 high at (10, 0, 10); one body
// is put where a case says, moving as it says, and one frame runs.
class WorldBoundsTest : public ::testing::Test {
protected:
    WorldBoundsTest() {
        Log::Clear();
        engine.BeginBuild();
        SceneObject& ground = engine.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, -5, 0});
        // The ground reaches 150 out, well past the world's edge at 50, so a body beyond a side
        // still has ground under it and the side cases don't turn into falls.
        ground.AddComponent<BoxCollider>().size = {300, 10, 300};
        bounds = &ground.AddComponent<Varn_WorldBounds>();
        bounds->halfSize = 50.0f;
        bounds->inset = 5.0f;
        bounds->ceiling = 80.0f;
        SceneObject& block = engine.CreateObject("Block");
        block.GetTransform().SetPosition({10, 2, 10});
        block.AddComponent<BoxCollider>().size = {4, 4, 4};
        SceneObject& object = engine.CreateObject("Car");
        object.AddComponent<BoxCollider>();
        body = &object.AddComponent<Rigidbody>();
        // Without gravity, the velocity changes only through what a case sets and what Keep takes
        // away.
        body->useGravity = false;
        engine.EndBuild();
        engine.Step(0.02f);
    }
    Vec3 Position() const { return body->GetTransform().Position(); }

    Engine engine;
    Varn_WorldBounds* bounds = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(WorldBoundsTest, BringsBackWhatLeftTheWorld) {
    struct Case {
        const char* name;
        Vec3 at;
        Vec3 velocity;
        Vec3 back;
        Vec3 velocityAfter;
    };
    // Sides bring the body to 50 - 5 = 45 and remove only outward speed: x = 60 moving at 20
    // becomes 45 at 0, while the inward 4 on the south side is kept. A fall removes all speed,
    // even the sideways 5, and sets the body 1 above the highest surface there: y = 1 on open
    // ground, y = 5 on the block whose top is 4.
    const Case cases[] = {
        {"past the east side, driving on", {60, 1, 3}, {20, 0, 1}, {45, 1, 3}, {0, 0, 1}},
        {"past the south side, coming back", {3, 1, -55}, {0, 0, 4}, {3, 1, -45}, {0, 0, 4}},
        {"above the ceiling", {0, 95, 0}, {0, 10, 0}, {0, 80, 0}, {0, 0, 0}},
        {"through the ground", {0, -3, 0}, {5, -30, 0}, {0, 1, 0}, {0, 0, 0}},
        {"through the ground under a block", {10, -3, 10}, {0, -30, 0}, {10, 5, 10}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        body->GetTransform().SetPositionAndRotation(c.at, Quat::Euler(30, 70, 20));
        body->velocity = c.velocity;
        EXPECT_TRUE(bounds->Keep(*body));
        EXPECT_LT(Vec3::Distance(Position(), c.back), 1e-3f);
        EXPECT_LT(Vec3::Distance(body->velocity, c.velocityAfter), 1e-3f);
    }
    // The count adds up over the cases, one for each return. It also shows that the frame run
    // during set-up brought nothing back.
    EXPECT_EQ(bounds->broughtBack, 5);
}

TEST_F(WorldBoundsTest, AFallenBodyIsSetDownUprightKeepingItsHeadingAndWhatIsInsideStays) {
    // Pitch 40 and roll 25 must go while yaw 70 stays. The spin is cleared as well, or the body
    // would start tipping again once set down.
    body->GetTransform().SetPositionAndRotation({0, -3, 0}, Quat::Euler(40, 70, 25));
    body->angularVelocity = {3, 1, 2};
    bounds->Keep(*body);
    const Vec3 up = body->GetTransform().Up();
    EXPECT_NEAR(up.y, 1.0f, 1e-4f);
    EXPECT_NEAR(body->GetTransform().EulerAngles().y, 70.0f, 1e-3f);
    EXPECT_EQ(body->angularVelocity, Vec3::Zero());

    // Well within the sides and below the ceiling, so Keep reports false and leaves the position
    // exactly as it was.
    body->GetTransform().SetPosition({20, 3, -20});
    body->velocity = {1, 2, 3};
    EXPECT_FALSE(bounds->Keep(*body));
    EXPECT_EQ(Position(), Vec3(20, 3, -20));
    // The frame's own pass brings back a body found outside.
    body->GetTransform().SetPosition({0, 0, 70});
    engine.Step(1.0f / 60.0f);
    EXPECT_LE(Position().z, 50.0f);
}

// The hero who left the area (a bail-out over the country) is set down on the street nearest
// to where it left, at a stand, and never in a corner of the world; other bodies keep the
// edge rule.
TEST_F(WorldBoundsTest, TheHeroComesBackOnTheNearestStreet) {
    bounds->streets = {{{-20, 0, -40}, {-20, 0, 40}}, {{-40, 0, 20}, {40, 0, 20}}};
    body->Object().SetTag("Player");
    struct Case {
        const char* name;
        Vec3 at;
        Vec3 back;
    };
    const Case cases[] = {
        {"past the north-east corner, high up", {90, 60, 90}, {40, 1, 20}},
        {"past the west side", {-70, 10, -10}, {-20, 1, -10}},
        {"past the south side", {-15, 5, -80}, {-20, 1, -40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        body->GetTransform().SetPosition(c.at);
        body->velocity = {10, -20, 10};
        EXPECT_TRUE(bounds->Keep(*body));
        EXPECT_LT(Vec3::Distance(Position(), c.back), 1e-3f);
        EXPECT_EQ(body->velocity, Vec3::Zero());
    }
    // Sunk through the ground inside the area: set down where it is, as any body.
    body->GetTransform().SetPosition({-5, -3, 5});
    bounds->Keep(*body);
    EXPECT_LT(Vec3::Distance(Position(), {-5, 1, 5}), 1e-3f);
    body->Object().SetTag("Untagged");
    body->GetTransform().SetPosition({90, 1, 90});
    bounds->Keep(*body);
    EXPECT_LT(Vec3::Distance(Position(), {45, 1, 45}), 1e-3f) << "a car keeps the edge rule";
}

}  // namespace
}  // namespace varn::test
