#include "PhysicsFixture.h"
#include "platform/physics/CameraProbe.h"

namespace varn::test {
namespace {

// A camera 6 behind its pivot along -z; what stands between them decides where it ends.
TEST_F(PhysicsTest, TheCameraProbeStopsInFrontOfWhatIsInTheWayButNotOfWhatItIgnores) {
    SceneObject& wall = StaticBox("wall", {0, 1, -3}, {10, 4, 0.2f});
    SceneObject& gate = StaticBox("gate", {0, 1, -1.5f}, {10, 4, 0.2f});
    gate.GetComponent<BoxCollider>()->isTrigger = true;
    SceneObject& car = StaticBox("car", {0, 1, -1.2f}, {2, 1, 0.6f});
    Run(1);
    const Vec3 pivot{0, 1, 0};
    const Vec3 wanted{0, 1, -6};

    // The wall's near face is at z -2.9; the sphere (0.3) stops before it. The car the
    // camera follows and the trigger are passed by.
    Vec3 placed = CameraProbe::Pull(pivot, wanted, &car);
    EXPECT_NEAR(placed.z, -2.6f, 0.05f);
    // Without the wall the camera gets where it wanted.
    wall.SetActive(false);
    Run(1);
    EXPECT_EQ(CameraProbe::Pull(pivot, wanted, &car), wanted);
    // Not ignoring the car: the camera stays in front of it.
    placed = CameraProbe::Pull(pivot, wanted);
    EXPECT_NEAR(placed.z, -0.6f, 0.05f);
}

TEST_F(PhysicsTest, TheCameraProbeKeepsTheCameraAboveTheGround) {
    Floor();
    Run(1);
    const Vec3 placed = CameraProbe::Pull({0, 1.5f, 0}, {0, -3.0f, -4.0f});
    EXPECT_GT(placed.y, 0.0f);
}

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

// A long car backed against a wall: pulled in front of the wall the camera would sit inside
// the car, so it looks from above instead.
TEST_F(PhysicsTest, TheCameraProbeLooksFromAboveRatherThanFromInsideTheFollowedCar) {
    SceneObject& car = StaticBox("limousine", {0, 0.6f, 0}, {2, 1.2f, 6.2f});
    StaticBox("wall", {0, 2, -3.4f}, {10, 4, 0.2f});
    Run(1);
    const Vec3 pivot{0, 1.0f, 0};
    const Vec3 placed = CameraProbe::Pull(pivot, {0, 1.5f, -7}, &car);
    EXPECT_FALSE(CameraProbe::InsideOf(placed, CameraProbe::kDefaultRadius, &car));
    EXPECT_GT(placed.y, 3.5f);
    // From above and a little back, never straight down (a look straight down has no horizon).
    const Vec3 look = (pivot - placed).Normalized();
    EXPECT_LT(look.y, -0.5f);
    EXPECT_GT(Vec3(look.x, 0, look.z).Length(), 0.2f);
    EXPECT_LT(placed.z, -0.5f);
}

// A helicopter (its pivot at the skids) backed against a wall: from above means above its
// body, rotor and all, never inside it.
TEST_F(PhysicsTest, TheCameraProbeLooksFromAboveATallVehicleNotFromInsideIt) {
    SceneObject& heli = StaticBox("heli", {0, 1.3f, 0}, {3, 2.6f, 9});
    StaticBox("wall", {0, 5, -4.8f}, {20, 10, 0.2f});
    Run(1);
    const Vec3 pivot{0, 0.2f, 0};
    const Vec3 placed = CameraProbe::Pull(pivot, {0, 6, -16}, &heli);
    EXPECT_FALSE(CameraProbe::InsideOf(placed, CameraProbe::kDefaultRadius, &heli));
    EXPECT_GT(placed.y, 2.6f + 1.5f);
    EXPECT_LT((pivot - placed).Normalized().y, -0.5f);
}

}  // namespace
}  // namespace varn::test
