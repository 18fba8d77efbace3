/*
 * Pins down the conventions of transforms: axis directions, the sign and range of angles, how a
 * child's pose combines with its parent's, and the order of siblings. Each test builds a small
 * hierarchy in its own engine and compares positions and directions with values that can be worked
 * out by hand. Comparisons go through a helper with a small tolerance, because rotations introduce
 * rounding.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"

namespace varn {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TransformTest, ConventionsForYawAndPitch) {
    Engine engine;
    Transform& t = engine.CreateObject("t").GetTransform();
    // A yaw of 90 degrees turns forward from +Z to +X, and a positive pitch looks down.
    t.SetEulerAngles({0, 90, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    t.SetEulerAngles({90, 0, 0});
    ExpectNear(t.Forward(), {0, -1, 0});
    // Angles read back within one turn: -30 becomes 330 and 400 becomes 40.
    t.SetEulerAngles({-30, 400, 0});
    ExpectNear(t.EulerAngles(), {330, 40, 0}, 1e-3f);
}

TEST(TransformTest, ChildPoseFollowsParentAndReparentingKeepsWorldPose) {
    Engine engine;
    SceneObject& parent = engine.CreateObject("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& child = engine.CreateObject("child", &parent);
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // The parent's yaw turns the child's local +Z into world +X and its scale doubles the offset:
    // 10 + 2 * 1 = 12.
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});

    SceneObject& other = engine.CreateObject("other");
    other.GetTransform().SetPosition({0, 5, 0});
    // By default the world pose stays and the local one is recomputed: (12, 0, 0) minus (0, 5, 0)
    // is (12, -5, 0).
    child.SetParent(&other);
    ExpectNear(child.GetTransform().Position(), {12, 0, 0});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(child.GetTransform().LocalPosition(), {12, -5, 0});
    ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});

    // With false the local values stay instead, so the child moves in the world.
    child.SetParent(&parent, false);
    ExpectNear(child.GetTransform().LocalPosition(), {12, -5, 0});
    ExpectNear(child.GetTransform().InverseTransformPoint(child.GetTransform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST(TransformTest, LookAtAndTranslate) {
    Engine engine;
    Transform& t = engine.CreateObject("t").GetTransform();
    t.SetPosition({1, 0, 1});
    t.LookAt(Vec3{1, 0, 5});
    ExpectNear(t.Forward(), {0, 0, 1});
    t.LookAt(Vec3{5, 0, 1});
    ExpectNear(t.Forward(), {1, 0, 0});
    // Translate uses the object's own axes by default. It faces +X here, so x goes from 1 to 3.
    t.Translate({0, 0, 2});
    ExpectNear(t.Position(), {3, 0, 1});
    // In world space the same vector moves it along +Z, so z goes from 1 to 3.
    t.Translate({0, 0, 2}, Space::World);
    ExpectNear(t.Position(), {3, 0, 3});
}

TEST(TransformTest, CyclesAreRefused) {
    Engine engine;
    SceneObject& a = engine.CreateObject("a");
    SceneObject& b = engine.CreateObject("b", &a);
    // b is already a child of a, so this would close a loop. The call leaves both links as they
    // were and logs the reason.
    a.SetParent(&b);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_TRUE(Log::Contains("inside its own subtree"));
}

TEST(TransformTest, SiblingOrder) {
    Engine engine;
    SceneObject& root = engine.CreateObject("root");
    SceneObject& a = engine.CreateObject("a", &root);
    SceneObject& b = engine.CreateObject("b", &root);
    SceneObject& c = engine.CreateObject("c", &root);
    c.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root.Children(), (std::vector<SceneObject*>{&c, &a, &b}));
    c.GetTransform().SetAsLastSibling();
    EXPECT_EQ(root.Child(2), &c);
    // The order is now a, b, c, and indices count from 0.
    EXPECT_EQ(b.GetTransform().SiblingIndex(), 1);
}

}  // namespace
}  // namespace varn
