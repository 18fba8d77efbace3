/*
 * Checks the camera's conversions between world, viewport and screen points, its rays, and the
 * choice of the main camera. The fixture tests use a camera with a 60 degree view and an aspect of
 * 2, placed in a fresh engine for each test, then change its pose or projection and compare points
 * with hand-worked values. Viewport x and y run from 0 at the bottom left to 1 at the top right,
 * and z is the depth along the view direction. The MainCameraTest cases build their own engines
 * and switch cameras on and off to see which one Camera::Main() picks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/MathUtil.h"
#include "platform/engine/Quat.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/Camera.h"

namespace varn::test {
namespace {

// Half the view height at depth 1 for a 60 degree field of view, so 10 * kTan30 is the top edge at
// depth 10.
constexpr float kTan30 = 0.57735027f;

class CameraTest : public ::testing::Test {
protected:
    CameraTest() : camera(engine.CreateObject("Camera").AddComponent<Camera>()) {
        camera.fieldOfView = 60.0f;
        camera.aspect = 2.0f;
    }

    // Must stay above camera: members are built in declaration order, and the reference is bound
    // to a component made by this engine.
    Engine engine;
    Camera& camera;
};

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(CameraTest, WorldToViewportFromAnUnturnedCamera) {
    struct Case {
        const char* what;
        Vec3 world;
        Vec3 viewport;
    };
    // The offset from the centre is 0.5 * y / (z * kTan30) upwards; sideways it is also divided by
    // the aspect of 2. Halfway up: 0.5 * 10 / 20 = 0.25, giving 0.75. Behind the camera z is
    // negative and flips both signs: x = 10 * kTan30 at z = -5 gives an offset of -0.5, so 0.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, {0.5f, 0.5f, 10}},
        {"top edge of the view", {0, 10 * kTan30, 10}, {0.5f, 1.0f, 10}},
        {"right edge (wider by the aspect)", {20 * kTan30, 0, 10}, {1.0f, 0.5f, 10}},
        {"bottom-left corner", {-20 * kTan30, -10 * kTan30, 10}, {0.0f, 0.0f, 10}},
        {"halfway up, twice as far", {0, 10 * kTan30, 20}, {0.5f, 0.75f, 20}},
        {"behind: negative depth", {0, 0, -5}, {0.5f, 0.5f, -5}},
        {"behind and up-right: mirrored", {2 * kTan30 * 5, kTan30 * 5, -5}, {0.0f, 0.0f, -5}},
    };
    for (const Case& c : cases) ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport, c.what);
}

TEST_F(CameraTest, TheCameraPoseMovesAndTurnsTheView) {
    camera.GetTransform().SetPosition({0, 0, -10});
    ExpectNear(camera.WorldToViewportPoint({0, 0, 0}), {0.5f, 0.5f, 10}, "moved back");

    // Yaw 90 looks along +x; the camera's right is then -z, its up stays +y.
    camera.GetTransform().SetPosition(Vec3::Zero());
    camera.GetTransform().SetRotation(Quat::Euler(0, 90, 0));
    ExpectNear(camera.WorldToViewportPoint({10, 0, 0}), {0.5f, 0.5f, 10}, "ahead after the turn");
    EXPECT_GT(camera.WorldToViewportPoint({10, 0, -1}).x, 0.5f) << "-z is on the right";
    // The depth is about zero here, where x and y would come from dividing by almost nothing, so
    // only z is checked.
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, 10}).z, 1e-4f) << "old forward is now beside the camera";

    // Pitch 90 looks down.
    camera.GetTransform().SetRotation(Quat::Euler(90, 0, 0));
    ExpectNear(camera.WorldToViewportPoint({0, -7, 0}), {0.5f, 0.5f, 7}, "looking down");
}

TEST_F(CameraTest, ViewportPointsGoBackToTheWorldPointsTheyCameFrom) {
    camera.GetTransform().SetPositionAndRotation({3, 4, -5}, Quat::Euler(20, -35, 10));
    const Vec3 points[] = {{0, 0, 0}, {10, 2, 30}, {-4, 8, 1}};
    for (const Vec3& p : points) {
        // The z that comes out is the depth and has to go back in, because x and y alone only pick
        // a line of points.
        const Vec3 back = camera.ViewportToWorldPoint(camera.WorldToViewportPoint(p));
        EXPECT_TRUE(Vec3::Approximately(back, p, 1e-3f)) << p.x << ", " << p.y << ", " << p.z;
    }
    camera.orthographic = true;
    for (const Vec3& p : points) {
        const Vec3 back = camera.ViewportToWorldPoint(camera.WorldToViewportPoint(p));
        EXPECT_TRUE(Vec3::Approximately(back, p, 1e-3f)) << "orthographic " << p.x << ", " << p.y << ", " << p.z;
    }
}

TEST_F(CameraTest, OrthographicViewsIgnoreDistance) {
    camera.orthographic = true;
    // This is half the view height, so the half width is 5 * 2 = 10 and (10, 5) is the top-right
    // corner at either depth.
    camera.orthographicSize = 5.0f;
    ExpectNear(camera.WorldToViewportPoint({10, 5, 3}), {1.0f, 1.0f, 3}, "top-right corner, near");
    ExpectNear(camera.WorldToViewportPoint({10, 5, 300}), {1.0f, 1.0f, 300}, "top-right corner, far");
    const Ray ray = camera.ViewportPointToRay({0.0f, 0.5f});
    EXPECT_TRUE(Vec3::Approximately(ray.direction, Vec3::Forward()));
    // Viewport x = 0 is half a view left of the centre: (0 - 0.5) * 20 = -10. Orthographic rays
    // are parallel, so the origin moves and the direction does not.
    EXPECT_NEAR(ray.origin.x, -10.0f, 1e-4f);
}

TEST_F(CameraTest, RaysStartOnTheNearPlaneAndPointThroughTheViewport) {
    camera.nearClipPlane = 0.5f;
    const Ray center = camera.ViewportPointToRay({0.5f, 0.5f});
    EXPECT_TRUE(Vec3::Approximately(center.origin, {0, 0, 0.5f}));
    EXPECT_TRUE(Vec3::Approximately(center.direction, Vec3::Forward()));

    const Ray corner = camera.ScreenPointToRay({1280, 720}, {1280, 720});
    const Vec3 far = corner.GetPoint(100.0f);
    // The expected depth comes from the same call, so this really compares only x and y.
    ExpectNear(camera.WorldToViewportPoint(far), {1.0f, 1.0f, camera.WorldToViewportPoint(far).z}, "screen corner");

    // Viewport (0.5, 1) scaled by 1280 x 720 gives pixel (640, 720); the depth of 10 is passed on
    // unscaled.
    const Vec3 screen = camera.WorldToScreenPoint({0, 10 * kTan30, 10}, {1280, 720});
    ExpectNear(screen, {640, 720, 10}, "screen pixels");
    ExpectNear(camera.ScreenToWorldPoint(screen, {1280, 720}), {0, 10 * kTan30, 10}, "and back");
}

TEST_F(CameraTest, ThePointOnTheCameraPlaneStaysFinite) {
    // The depth is 0 here, so a plain perspective divide would give infinity.
    const Vec3 v = camera.WorldToViewportPoint({1, 1, 0});
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
}

TEST(MainCameraTest, IsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& untagged = engine.CreateObject("Overview").AddComponent<Camera>();
    SceneObject& firstObject = engine.CreateObject("HeroCamera");
    firstObject.SetTag("MainCamera");
    Camera& first = firstObject.AddComponent<Camera>();
    SceneObject& secondObject = engine.CreateObject("CarCamera");
    secondObject.SetTag("MainCamera");
    Camera& second = secondObject.AddComponent<Camera>();
    (void)untagged;

    EXPECT_EQ(Camera::Main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &second);
    first.SetEnabled(true);
    EXPECT_EQ(Camera::Main(), &second) << "enable order: the re-enabled camera is now the later one";
    // Switching off the object takes its camera out of the running, although the component itself
    // was not disabled.
    secondObject.SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    firstObject.SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr) << "the tag is read at the time of the call";
    engine.Destroy(firstObject);
    engine.Step(1.0f / 60);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(MainCameraTest, FieldOfViewIsReflected) {
    Engine engine;
    Camera& camera = engine.CreateObject("c").AddComponent<Camera>();
    const FieldInfo* fov = Camera::StaticType().FindField("fieldOfView");
    ASSERT_NE(fov, nullptr);
    // An int value goes into a float field: the set must succeed and convert it to 40.0f.
    EXPECT_TRUE(fov->set(camera, Value(40)));
    EXPECT_EQ(camera.fieldOfView, 40.0f);
}

}  // namespace
}  // namespace varn::test
