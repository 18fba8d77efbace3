/*
 * Checks how an arrow is placed at the screen edge for a target out of view, first as plain
 * arithmetic and then through the component that keeps the arrows. The table cases project a world
 * point with a camera and hand the result to EdgeArrow::For. The fixture cases go through
 * OffscreenIndicator, where a camera object must be set, then assigned, and an engine step must
 * run before arrows can be read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "packages/indicator/EdgeArrow.h"
#include "packages/indicator/OffscreenIndicator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace varn {
namespace {

struct ArrowCase {
    const char* name;
    Vec3 target;  // camera at the origin looking along +z
    bool onScreen;
    // Viewport coordinates have (0.5, 0.5) at the centre. With the margin of 0.05 used here, an
    // arrow at the edge sits at 0.05 or 0.95.
    Vec2 viewport;
    // Degrees counter-clockwise from the screen's right: 0 points right, 90 up, -90 down.
    float angle;
};

class EdgeArrowTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(EdgeArrowTest, PointsFromTheScreenEdgeTowardsTheTarget) {
    const ArrowCase& c = GetParam();
    Engine engine;
    Camera& camera = engine.CreateObject("camera").AddComponent<Camera>();
    camera.aspect = 16.0f / 9.0f;
    const EdgeArrow arrow = EdgeArrow::For(camera.WorldToViewportPoint(c.target), camera.aspect, 0.05f);
    EXPECT_EQ(arrow.onScreen, c.onScreen);
    EXPECT_NEAR(arrow.viewport.x, c.viewport.x, 0.01f);
    EXPECT_NEAR(arrow.viewport.y, c.viewport.y, 0.01f);
    // 180 and -180 are the same way.
    EXPECT_NEAR(std::remainder(arrow.angleDegrees - c.angle, 360.0f), 0.0f, 0.5f);
}

// A target straight ahead or straight behind has no sideways direction, and both expect -90,
// pointing down. The last case shows why the aspect is passed in: at 135 degrees the arrow goes
// 0.45 up to the top margin, and the same distance to the left is 0.45 / (16/9) = 0.253 of the
// width, which gives x = 0.247.
INSTANTIATE_TEST_SUITE_P(Targets, EdgeArrowTest,
                         ::testing::Values(ArrowCase{"ahead", {0, 0, 10}, true, {0.5f, 0.5f}, -90.0f},
                                           ArrowCase{"farRight", {100, 0, 10}, false, {0.95f, 0.5f}, 0.0f},
                                           ArrowCase{"farLeft", {-100, 0, 10}, false, {0.05f, 0.5f}, 180.0f},
                                           ArrowCase{"farAbove", {0, 100, 10}, false, {0.5f, 0.95f}, 90.0f},
                                           ArrowCase{"straightBehind", {0, 0, -10}, false, {0.5f, 0.05f}, -90.0f},
                                           ArrowCase{"behindToTheRight", {10, 0, -10}, false, {0.95f, 0.5f}, 0.0f},
                                           ArrowCase{
                                               "behindAboveLeft", {-10, 10, -10}, false, {0.247f, 0.95f}, 135.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class OffscreenIndicatorTest : public ::testing::Test {
protected:
    // The Camera sits on a child of the rig, and the tests hand over the rig, so assigning must
    // also search below the object it is given.
    OffscreenIndicatorTest() {
        SceneObject& rig = engine.CreateObject("HeroCamera");
        engine.CreateObject("Camera", &rig).AddComponent<Camera>();
        cameraRig = rig.Self();
        indicator = &engine.CreateObject("TargetIndicate").AddComponent<OffscreenIndicator>();
        target = engine.CreateObject("objective").Self();
    }
    // Declared first and therefore destroyed last, after the references to its objects.
    Engine engine;
    ObjectRef cameraRig;
    ObjectRef target;
    OffscreenIndicator* indicator = nullptr;
};

TEST_F(OffscreenIndicatorTest, DrawsOnlyOnceACameraIsAssigned) {
    indicator->AddTarget(target);
    target->GetTransform().SetPosition({100, 0, 10});
    engine.Step(1.0f / 60);
    EXPECT_TRUE(indicator->Arrows().empty());
    indicator->SetTargetCamera(cameraRig);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(indicator->Arrows().empty()) << "the camera is taken up only when asked to assign it";
    indicator->AssignCamera();
    engine.Step(1.0f / 60);
    ASSERT_EQ(indicator->Arrows().size(), 1u);
    EXPECT_FALSE(indicator->Arrows()[0].edge.onScreen);
    EXPECT_EQ(indicator->OffscreenCount(), 1);
    EXPECT_EQ(OffscreenIndicator::instance.Get(), indicator);
}

TEST_F(OffscreenIndicatorTest, AnObjectWithoutACameraIsReportedAndTheOldCameraKept) {
    indicator->SetTargetCamera(cameraRig);
    indicator->AssignCamera();
    Camera* before = indicator->AssignedCamera();
    ASSERT_NE(before, nullptr);
    // Cleared here so that the message found below can only come from the second assignment.
    Log::Clear();
    indicator->SetTargetCamera(engine.CreateObject("NoCamera").Self());
    indicator->AssignCamera();
    EXPECT_TRUE(Log::Contains("'NoCamera' has no Camera"));
    EXPECT_EQ(indicator->AssignedCamera(), before);
}

TEST_F(OffscreenIndicatorTest, ArrowImageFollowsItsTargetAndHidesWhenTheTargetIsInView) {
    SceneObject& image = engine.CreateObject("arrow");
    RectTransform& rect = image.AddComponent<RectTransform>();
    indicator->arrowImages.push_back(image.Self());
    indicator->AddTarget(target);
    indicator->SetTargetCamera(cameraRig);
    indicator->AssignCamera();

    // Far above the view, so the arrow belongs at the top margin, y = 0.95.
    target->GetTransform().SetPosition({0, 100, 10});
    engine.Step(1.0f / 60);
    EXPECT_TRUE(image.ActiveSelf());
    EXPECT_NEAR(rect.AnchorMin().y, 0.95f, 0.01f);
    // The image's +x turns to point up the screen.
    EXPECT_TRUE(Vec3::Approximately(image.GetTransform().Right(), Vec3::Up(), 1e-3f));

    // The same target moved to the middle of the view: one step must switch the image object off
    // again.
    target->GetTransform().SetPosition({0, 0, 10});
    engine.Step(1.0f / 60);
    EXPECT_FALSE(image.ActiveSelf());
}

TEST_F(OffscreenIndicatorTest, InactiveTargetsGetNoArrow) {
    indicator->AddTarget(target);
    indicator->SetTargetCamera(cameraRig);
    indicator->AssignCamera();
    // The target is switched off after it was added, so it is still registered when the step runs.
    target->SetActive(false);
    engine.Step(1.0f / 60);
    EXPECT_TRUE(indicator->Arrows().empty());
}

}  // namespace
}  // namespace varn
