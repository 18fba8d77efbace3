// The renderer's matrices against the engine's own transform and camera maths: if they
// disagree, things are drawn somewhere other than where the game thinks they are.
#include <gtest/gtest.h>

#include "client/Frustum.h"
#include "client/Mat4.h"
#include "client/SceneCollector.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace varn {
namespace {

// Checks the renderer's matrices against answers reached another way: Transform and Camera for
// points, and chosen values for depth, mirroring and culling. Project links the two sides by
// multiplying a world point by projection times view, dividing x and y by w, and returning w
// itself as z. In a perspective matrix that w is the distance ahead of the camera, which is what
// the camera's viewport z holds. The point must not have a w of zero.
Vec3 Project(const Mat4& viewProjection, Vec3 world) {
    const Vec4 clip = viewProjection * Vec4(world.x, world.y, world.z, 1.0f);
    return {clip.x / clip.w, clip.y / clip.w, clip.w};
}

class MatrixAndCameraTest : public ::testing::Test {
protected:
    Engine engine_;
};

TEST_F(MatrixAndCameraTest, WorldMatricesMatchTheTransformsOfAHierarchy) {
    SceneObject& parent = engine_.CreateObject("Parent");
    parent.GetTransform().SetPosition({3, -2, 5});
    parent.GetTransform().SetEulerAngles({10, 40, -25});
    // Uneven scale above a rotated child skews the child's space. Multiplying the two matrices
    // then differs from combining position, rotation and scale separately, which makes this a case
    // worth comparing.
    parent.GetTransform().SetLocalScale({2, 0.5f, 3});
    SceneObject& child = engine_.CreateObject("Child", &parent);
    child.GetTransform().SetLocalPosition({1, 2, -1});
    child.GetTransform().SetLocalEulerAngles({-30, 15, 70});
    child.GetTransform().SetLocalScale({1.5f, 1, 0.25f});
    const Mat4 world = SceneCollector::WorldMatrix(child.GetTransform());
    for (Vec3 local : {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0.3f, -0.7f, 2), Vec3(-5, 4, 1)}) {
        const Vec3 expected = child.GetTransform().TransformPoint(local);
        const Vec3 actual = world.TransformPoint(local);
        EXPECT_TRUE(Vec3::Approximately(actual, expected, 1e-4f)) << local.x << "," << local.y << "," << local.z;
    }
}

TEST_F(MatrixAndCameraTest, ProjectionAgreesWithTheCamerasViewportPoints) {
    struct Case {
        bool orthographic;
        float fieldOfView;
        float aspect;
    };
    for (const Case& c : {Case{false, 60, 16.0f / 9.0f}, Case{false, 35, 1.0f}, Case{true, 60, 4.0f / 3.0f}}) {
        SceneObject& object = engine_.CreateObject("Camera");
        Camera& camera = object.AddComponent<Camera>();
        camera.fieldOfView = c.fieldOfView;
        camera.aspect = c.aspect;
        camera.orthographic = c.orthographic;
        // Has to equal the 7 handed to Mat4::Orthographic below, or the two sides describe
        // different views.
        camera.orthographicSize = 7.0f;
        object.GetTransform().SetPosition({4, 9, -12});
        object.GetTransform().SetEulerAngles({20, -35, 5});
        const Quat rotation = object.GetTransform().Rotation();
        const Mat4 view = Mat4::InverseRigid(object.GetTransform().Position(), rotation);
        const Mat4 projection = c.orthographic ? Mat4::Orthographic(7.0f, c.aspect, 0.3f, 1000.0f)
                                               : Mat4::Perspective(c.fieldOfView, c.aspect, 0.3f, 1000.0f);
        for (Vec3 world : {Vec3(0, 0, 0), Vec3(10, 2, 30), Vec3(-6, 12, 5), Vec3(3, 3, 80)}) {
            const Vec3 expected = camera.WorldToViewportPoint(world);
            // Every sample point must lie ahead of the camera, since dividing by a negative w
            // would mirror it.
            ASSERT_GT(expected.z, 0.0f);
            const Vec3 ndc = Project(projection * view, world);
            // Maps -1..1 to the viewport's 0..1: -1 gives 0, 0 gives 0.5 and 1 gives 1.
            EXPECT_NEAR(ndc.x * 0.5f + 0.5f, expected.x, 1e-4f);
            EXPECT_NEAR(ndc.y * 0.5f + 0.5f, expected.y, 1e-4f);
            // An orthographic matrix leaves w at 1, so it carries no depth to compare.
            if (!c.orthographic) {
                EXPECT_NEAR(ndc.z, expected.z, 1e-3f) << "clip w is the depth along forward";
            }
        }
        engine_.Destroy(object);
    }
}

TEST_F(MatrixAndCameraTest, DepthRunsFromNearToFarPlane) {
    // The camera looks along positive z, and depth after the division follows OpenGL's range: -1
    // at the near plane and 1 at the far one.
    const Mat4 projection = Mat4::Perspective(60, 1, 0.5f, 200.0f);
    const auto depth = [&](float z) {
        const Vec4 clip = projection * Vec4(0, 0, z, 1);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depth(0.5f), -1.0f, 1e-5f);
    EXPECT_NEAR(depth(200.0f), 1.0f, 1e-4f);
    EXPECT_LT(depth(10.0f), depth(20.0f));
}

TEST_F(MatrixAndCameraTest, MirroringScalesHaveANegativeDeterminant) {
    // Rotation contributes 1 and translation lies outside the 3x3 part, so the sign comes from the
    // scale alone: 1 x 2 x 3 is 6, and -1 x 2 x 3 is -6.
    EXPECT_GT(Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {1, 2, 3}).Determinant3x3(), 0.0f);
    EXPECT_LT(Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {-1, 2, 3}).Determinant3x3(), 0.0f);
    EXPECT_GT(Mat4::TRS({}, Quat(), {-1, -1, 1}).Determinant3x3(), 0.0f) << "two flips are a turn";
}

TEST_F(MatrixAndCameraTest, TheFrustumKeepsWhatTheCameraSeesAndDropsTheRest) {
    const Mat4 view = Mat4::InverseRigid({0, 0, 0}, Quat());
    const Frustum frustum(Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 100.0f) * view);
    struct Case {
        Vec3 center;
        float radius;
        bool visible;
    };
    // At z 10 a 60 degree view reaches about 5.8 up and 10.3 sideways. The centre at y 30 is about
    // 21 from the slanted top plane, so radius 1 misses and 26 reaches in. Near the camera, -0.5
    // plus 1 gives 0.5, past the near plane at 0.3.
    const Case cases[] = {
        {{0, 0, 10}, 1, true},      // straight ahead
        {{0, 0, -10}, 1, false},    // behind
        {{0, 0, -0.5f}, 1, true},   // behind, but reaching past the near plane
        {{0, 0, 150}, 1, false},    // beyond the far plane
        {{0, 0, 100.5f}, 1, true},  // straddling it
        {{40, 0, 10}, 1, false},    // off to the right
        {{0, 30, 10}, 1, false},    // above
        {{0, 30, 10}, 26, true},    // above, but big enough to reach in
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frustum.IntersectsSphere(c.center, c.radius), c.visible)
            << c.center.x << "," << c.center.y << "," << c.center.z << " r " << c.radius;
    }
}

}  // namespace
}  // namespace varn
