/*
 * Checks the ray, sphere, box and capsule casts and the overlap sphere against walls placed across
 * the +z axis. Each cast fills isDetected, hit and distance on the cast object, and the tests read
 * these after the call. Cast goes through a buffer of hits and picks the nearest one that passes
 * the tag and filter checks, while CastOnly judges the first surface alone. The reported distance
 * is measured from the shape's origin and rounded, so it can differ from the raw hit distance. No
 * engine step runs here; Wall brings the physics up to date itself.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "traversal/IKLTColliderFilter.h"
#include "traversal/KLTLayerMask.h"
#include "traversal/gvKLTBoxCast.h"
#include "traversal/gvKLTCapsuleCast.h"
#include "traversal/gvKLTOverlapSphere.h"
#include "traversal/gvKLTRayCast.h"
#include "traversal/gvKLTSphereCast.h"

namespace varn {
namespace {

constexpr Vec3 kForward{0, 0, 1};
constexpr auto kUseGlobal = QueryTriggerInteraction::UseGlobal;

// Rejects colliders by object name.
class NameFilter : public IKLTColliderFilter {
public:
    explicit NameFilter(std::vector<std::string> names) : names_(std::move(names)) {}
    // True means the collider is rejected. Each question is counted, whatever the answer, so
    // `calls` shows how many candidates got as far as the filter.
    bool FilterCollider(Collider& collider) override {
        ++calls;
        for (const std::string& name : names_) {
            if (collider.Object().Name() == name) return true;
        }
        return false;
    }
    int calls = 0;

private:
    std::vector<std::string> names_;
};

// Leaves a query without any accepted candidate even though surfaces are there.
class RejectAll : public IKLTColliderFilter {
public:
    bool FilterCollider(Collider&) override { return true; }
};

class KLTCastTest : public ::testing::Test {
protected:
    // A wall across the +z path whose near face is at z = face.
    BoxCollider& Wall(const char* name, float face, int layer = 0, float depth = 0.2f) {
        SceneObject& object = engine.CreateObject(name);
        object.SetLayer(layer);
        // The centre lies half the depth behind the face: face 1.1 and depth 0.2 give z = 1.2.
        object.GetTransform().SetPosition({0, 0, face + depth * 0.5f});
        auto& box = object.AddComponent<BoxCollider>();
        box.size = {4, 4, depth};
        // Queries run without a step in between, so the new pose has to be passed to the physics
        // here.
        Physics::SyncTransforms();
        return box;
    }
    // Follows hit.collider without a check, so a test has to assert a detection first.
    const std::string& NameOf(const RaycastHit& hit) const { return hit.collider->Object().Name(); }

    Engine engine;
};

// The sphere's centre travels 1.0 before its surface touches the wall at 1.1, and the radius is
// added back to give the distance from the origin. The ray starts at z = 0.1 and travels the same
// 1.0.
TEST_F(KLTCastTest, ASphereReachesFartherThanARayByItsRadius) {
    Wall("wall", 1.1f);
    gvKLTSphereCast sphere;  // radius 0.1, reach 2
    sphere.Cast(kForward, kAllLayers, kUseGlobal);
    ASSERT_TRUE(sphere.isDetected);
    EXPECT_NEAR(1.0f, sphere.hit.distance, 1e-3f);
    EXPECT_FLOAT_EQ(1.1f, sphere.distance);

    gvKLTRayCast ray({0, 0, 0.1f}, 2.0f);  // the same hit distance of 1.0, nothing added
    ray.Cast(kForward, kAllLayers, kUseGlobal);
    ASSERT_TRUE(ray.isDetected);
    EXPECT_FLOAT_EQ(1.0f, ray.distance);
}

// The ray starts at z = -0.5 and meets the face at -0.3, so the hit distance is 0.2. Taking off
// the back-off of 0.5 gives -0.3: a negative distance means the surface lies behind the origin.
TEST_F(KLTCastTest, TheBackOffStartsBehindTheOriginAndMayGiveANegativeDistance) {
    Wall("wall", -0.3f, 0, 1.0f);  // the origin is inside the wall, its face 0.2 beyond the back-off start
    gvKLTRayCast ray({0, 0, 0}, 2.0f, 0.5f);
    ray.Cast(kForward, kAllLayers, kUseGlobal);
    ASSERT_TRUE(ray.isDetected);
    EXPECT_NEAR(0.2f, ray.hit.distance, 1e-3f);
    EXPECT_FLOAT_EQ(-0.3f, ray.distance);
}

TEST_F(KLTCastTest, EachShapeMeasuresFromItsOrigin) {
    Wall("wall", 1.5f);
    gvKLTSphereCast sphere({0, 0, 0}, 0.25f, 3.0f, 0.5f);
    sphere.Cast(kForward, kAllLayers, kUseGlobal);
    EXPECT_FLOAT_EQ(1.5f, sphere.distance);  // (2 - 0.25) + 0.25 - 0.5

    // The box travels 2 - 0.25 = 1.75 from its backed-off start, and 1.75 - 0.5 = 1.25. Unlike a
    // radius, the half extent is not added back.
    gvKLTBoxCast box({0, 0, 0}, {0.5f, 0.5f, 0.25f}, 3.0f, 0.5f);
    box.Cast(kForward, Quat::Identity(), Vec3::One(), kAllLayers, kUseGlobal);
    EXPECT_FLOAT_EQ(1.25f, box.distance);  // the box's front face stops 0.25 short of the centre

    // The radius is added back as for the sphere: 1.75 + 0.25 - 0.5 = 1.5.
    gvKLTCapsuleCast capsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.25f, 3.0f, 0.5f);
    capsule.Cast(kForward, kAllLayers, kUseGlobal);
    EXPECT_FLOAT_EQ(1.5f, capsule.distance);
}

// Injects a fixed hit, so that the rounding of an exact length can be seen.
class FixedHitRay : public gvKLTRayCast {
public:
    explicit FixedHitRay(float hitDistance) : gvKLTRayCast({0, 0, 0}, 2.0f), hitDistance_(hitDistance) {}
    // Cast takes its result from this virtual call, so the length given here goes straight into
    // the distance calculation. No wall is needed, and the hit has no collider.
    int GetClosestHit(int, IKLTColliderFilter*, std::span<const RaycastHit>, RaycastHit& outHit) override {
        outHit = RaycastHit();
        outHit.distance = hitDistance_;
        return 1;
    }

private:
    float hitDistance_;
};

// 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 hundredths go to the even 12
// and 37.5 to the even 38. Rounding ties upwards would give 0.13 for the first.
TEST_F(KLTCastTest, TheDistanceIsRoundedToTwoDecimalsWithTiesToEven) {
    const std::array<std::pair<float, float>, 4> cases = {
        {{0.125f, 0.12f}, {0.375f, 0.38f}, {1.234f, 1.23f}, {0.135f, 0.14f}}};
    for (const auto& [length, expected] : cases) {
        FixedHitRay ray(length);
        ray.Cast(kForward, kAllLayers, kUseGlobal);
        EXPECT_TRUE(ray.isDetected);
        EXPECT_EQ(expected, ray.distance) << length;
    }
}

// The origin lies inside the first wall, which spans z = -0.5 to 0.5. Cast drops such a hit at
// distance 0 and goes on to the next wall, while CastOnly keeps it, so its distance is the radius
// alone.
TEST_F(KLTCastTest, CastRejectsTheWallItStartsInButCastOnlyReportsIt) {
    Wall("inside", -0.5f, 0, 1.0f);
    Wall("ahead", 1.5f);
    gvKLTSphereCast sphere({0, 0, 0}, 0.1f, 3.0f);
    sphere.Cast(kForward, kAllLayers, kUseGlobal);
    ASSERT_TRUE(sphere.isDetected);
    EXPECT_EQ("ahead", NameOf(sphere.hit));
    EXPECT_FLOAT_EQ(1.5f, sphere.distance);

    SceneObject& owner = engine.CreateObject("owner");
    sphere.CastOnly(owner.GetTransform(), kForward, 1);
    ASSERT_TRUE(sphere.isDetected);
    EXPECT_EQ("inside", NameOf(sphere.hit));
    EXPECT_FLOAT_EQ(0.1f, sphere.distance);  // 0 + the radius
}

// The walls stand at 1, 2 and so on up to 9, all within the ray's reach of 20, but the hit buffer
// holds eight. If all eight are rejected, the ninth is not considered, and the result is a miss
// with an empty hit.
TEST_F(KLTCastTest, OnlyTheEightNearestHitsAreExamined) {
    for (int i = 0; i < 9; ++i) {
        Wall(("wall" + std::to_string(i)).c_str(), 1.0f + static_cast<float>(i));
    }
    gvKLTRayCast ray({0, 0, 0}, 20.0f);
    NameFilter firstEight({"wall0", "wall1", "wall2", "wall3", "wall4", "wall5", "wall6", "wall7"});
    ray.Cast(kForward, kAllLayers, kUseGlobal, &firstEight);
    EXPECT_EQ(8, firstEight.calls);
    EXPECT_FALSE(ray.isDetected);  // wall8 lies beyond the buffer
    EXPECT_EQ(0.0f, ray.distance);
    EXPECT_EQ(nullptr, ray.hit.collider);

    NameFilter firstSeven({"wall0", "wall1", "wall2", "wall3", "wall4", "wall5", "wall6"});
    ray.Cast(kForward, kAllLayers, kUseGlobal, &firstSeven);
    ASSERT_TRUE(ray.isDetected);
    EXPECT_EQ("wall7", NameOf(ray.hit));
}

// Tags are checked before the filter, so a collider with an ignored tag costs no filter call.
TEST_F(KLTCastTest, IgnoredTagsAndTheFilterLeaveTheNextSurface) {
    Wall("tagged", 1.0f).Object().SetTag("Player");
    Wall("filtered", 2.0f);
    Wall("kept", 3.0f);
    gvKLTRayCast ray({0, 0, 0}, 5.0f);
    NameFilter filter({"filtered"});
    ray.Cast(kForward, kAllLayers, kUseGlobal, std::vector<std::string>{"Enemy", "Player"}, &filter);
    ASSERT_TRUE(ray.isDetected);
    EXPECT_EQ("kept", NameOf(ray.hit));
    EXPECT_EQ(2, filter.calls);  // asked about "filtered" and "kept": the tag rejected the first wall
}

// The return value counts the accepted hits: four entries less the one at distance 0. The nearest
// is replaced by a strictly smaller distance, so on the tie at 2.0 entry 2 stays ahead of entry 3.
TEST_F(KLTCastTest, OnEqualDistancesTheEarlierEntryWins) {
    BoxCollider& first = Wall("first", 1.0f);
    BoxCollider& second = Wall("second", 5.0f);
    std::array<RaycastHit, 4> buffer{};
    buffer[0] = {{0, 0, 3}, {0, 0, -1}, 3.0f, &second};
    buffer[1] = {{0, 0, 0}, {0, 0, -1}, 0.0f, &second};  // started inside: rejected
    buffer[2] = {{0, 0, 2}, {0, 0, -1}, 2.0f, &first};
    buffer[3] = {{0, 0, 2}, {0, 0, -1}, 2.0f, &second};
    gvKLTRayCast ray;
    RaycastHit best;
    EXPECT_EQ(3, ray.GetClosestHit(4, nullptr, buffer, best));
    EXPECT_EQ(&first, best.collider);
    EXPECT_EQ(2.0f, best.distance);
    // A count beyond the buffer reads no further than the buffer.
    EXPECT_EQ(3, ray.GetClosestHit(99, nullptr, buffer, best));
}

// Switching the cast off clears isDetected and distance but leaves `hit` as it was. Callers must
// therefore check isDetected before they use `hit`.
TEST_F(KLTCastTest, WithUseCastOffNothingIsFoundAndTheLastHitStays) {
    Wall("wall", 1.0f);
    gvKLTSphereCast sphere;
    sphere.Cast(kForward, kAllLayers, kUseGlobal);
    ASSERT_TRUE(sphere.isDetected);
    const RaycastHit before = sphere.hit;
    sphere.useCast = false;
    sphere.Cast(kForward, kAllLayers, kUseGlobal);
    EXPECT_FALSE(sphere.isDetected);
    EXPECT_EQ(0.0f, sphere.distance);
    EXPECT_EQ(before.collider, sphere.hit.collider);
    EXPECT_EQ(before.distance, sphere.hit.distance);

    SceneObject& owner = engine.CreateObject("owner");
    sphere.CastOnly(owner.GetTransform(), kForward, 1);
    EXPECT_FALSE(sphere.isDetected);
    EXPECT_EQ(before.collider, sphere.hit.collider);
}

// CastOnly also sees surfaces off the target layers and then asks whether the first one is on
// them. The blocker at 0.8 stands before the target at 1.5, so the probe fails instead of looking
// through it.
TEST_F(KLTCastTest, CastOnlyIsBlockedByASurfaceOffTheTargetLayers) {
    constexpr int kTargetLayer = 8;
    constexpr int kBlockerLayer = 5;
    Wall("target", 1.5f, kTargetLayer);
    SceneObject& owner = engine.CreateObject("owner");
    gvKLTSphereCast sphere({0, 0, 0}, 0.1f, 3.0f);
    sphere.CastOnly(owner.GetTransform(), kForward, 1 << kTargetLayer);
    EXPECT_TRUE(sphere.isDetected);

    Wall("blocker", 0.8f, kBlockerLayer);
    sphere.CastOnly(owner.GetTransform(), kForward, 1 << kTargetLayer);
    EXPECT_FALSE(sphere.isDetected);
    EXPECT_EQ(0.0f, sphere.distance);
    EXPECT_EQ("blocker", NameOf(sphere.hit));  // what the engine wrote stays

    // Leaving the blocker's layer out of the search lets the target through.
    sphere.CastOnlyExcept(owner.GetTransform(), kForward, 1 << kTargetLayer, 1 << kBlockerLayer);
    ASSERT_TRUE(sphere.isDetected);
    EXPECT_EQ("target", NameOf(sphere.hit));
    EXPECT_FLOAT_EQ(1.5f, sphere.distance);

    // An ignored tag on the nearest surface makes the probe miss, it does not look past it.
    sphere.CastOnly(owner.GetTransform(), kForward, (1 << kTargetLayer) | (1 << kBlockerLayer),
                    std::vector<std::string>{"Untagged"});
    EXPECT_FALSE(sphere.isDetected);
}

// Local (0, 0, 1) is scaled by 2 and moved by -2, which gives world z = 0 and a distance of 4.
// Without a transform the same field is world z = 1, so the distance is 3. Scale counts as well as
// position.
TEST_F(KLTCastTest, WithATransformTheOriginIsInItsLocalSpace) {
    Wall("wall", 4.0f);
    SceneObject& owner = engine.CreateObject("owner");
    owner.GetTransform().SetPosition({0, 0, -2});
    owner.GetTransform().SetLocalScale({2, 2, 2});
    gvKLTRayCast ray({0, 0, 1}, 10.0f);  // (0, 0, 2) scaled, so at world z = 0
    ray.Cast(owner.GetTransform(), kForward, kAllLayers, kUseGlobal);
    ASSERT_TRUE(ray.isDetected);
    EXPECT_FLOAT_EQ(4.0f, ray.distance);
    ray.Cast(kForward, kAllLayers, kUseGlobal);  // the field itself as a world point
    EXPECT_FLOAT_EQ(3.0f, ray.distance);
}

// Both walls enclose the centre of the sphere. Each overlap puts its result in a new list, so a
// caller who kept the earlier one still sees its two colliders after later queries, including one
// that finds nothing.
TEST_F(KLTCastTest, AnOverlapStoresANewListEachTime) {
    Wall("a", -0.5f, 0, 1.0f);
    Wall("b", -0.4f, 0, 1.0f).Object().SetTag("Player");
    gvKLTOverlapSphere overlap({0, 0, 0}, 0.5f, 8);
    overlap.Overlap(kAllLayers, kUseGlobal);
    ASSERT_TRUE(overlap.isDetected);
    const KLTColliderList first = overlap.resultList;
    EXPECT_EQ(2u, first->size());

    overlap.Overlap(kAllLayers, kUseGlobal, std::vector<std::string>{"Player"});
    ASSERT_TRUE(overlap.isDetected);
    ASSERT_EQ(1u, overlap.resultList->size());
    EXPECT_EQ("a", (*overlap.resultList)[0]->Object().Name());

    RejectAll rejectAll;
    overlap.Overlap(kAllLayers, kUseGlobal, &rejectAll);
    EXPECT_FALSE(overlap.isDetected);
    EXPECT_EQ(0.0f, overlap.distance);
    EXPECT_TRUE(overlap.resultList->empty());
    EXPECT_NE(first.get(), overlap.resultList.get());
    EXPECT_EQ(2u, first->size());  // the earlier result is left as it was
}

// Here the list object stays and loses its contents, so a caller holding it sees it become empty.
// An overlap with useCast off also keeps the same list object instead of making a new one.
TEST_F(KLTCastTest, ClearingAnOverlapEmptiesItsListInPlace) {
    Wall("a", -0.5f, 0, 1.0f);
    gvKLTOverlapSphere overlap(0.5f, 4);
    EXPECT_EQ(4u, overlap.results.size());
    overlap.Overlap(kAllLayers, kUseGlobal);
    const KLTColliderList held = overlap.resultList;
    ASSERT_EQ(1u, held->size());
    overlap.ClearResult();
    EXPECT_FALSE(overlap.isDetected);
    EXPECT_EQ(held.get(), overlap.resultList.get());
    EXPECT_TRUE(held->empty());

    overlap.useCast = false;
    overlap.Overlap(kAllLayers, kUseGlobal);
    EXPECT_EQ(held.get(), overlap.resultList.get());
}

// Unlike a cast with useCast off, this also empties `hit`, so no stale collider is left behind.
TEST_F(KLTCastTest, ClearResultForgetsTheHit) {
    Wall("wall", 1.0f);
    gvKLTSphereCast sphere;
    sphere.Cast(kForward, kAllLayers, kUseGlobal);
    ASSERT_TRUE(sphere.isDetected);
    sphere.ClearResult();
    EXPECT_FALSE(sphere.isDetected);
    EXPECT_EQ(0.0f, sphere.distance);
    EXPECT_EQ(nullptr, sphere.hit.collider);
}

// Other tests build shapes without arguments and rely on these values, such as the sphere's radius
// 0.1 and reach 2. The buffer size of 8 is also the limit on examined hits.
TEST(KLTDefaultsTest, EachShapeStartsWithItsDefaults) {
    const gvKLTSphereCast sphere;
    EXPECT_TRUE(sphere.useCast);
    EXPECT_EQ(0.0f, sphere.backOff);
    EXPECT_EQ(0.1f, sphere.radius);
    EXPECT_EQ(2.0f, sphere.maxDistance);
    EXPECT_EQ(8u, sphere.hits.size());
    const gvKLTBoxCast box;
    EXPECT_EQ(Vec3(1.0f, 0.1f, 0.0f), box.halfExtents);
    EXPECT_EQ(2.0f, box.maxDistance);
    const gvKLTCapsuleCast capsule;
    EXPECT_EQ(0.1f, capsule.radius);
    EXPECT_EQ(Vec3::Zero(), capsule.origin2);
    const gvKLTOverlapSphere overlap;
    EXPECT_EQ(8u, overlap.results.size());
    EXPECT_TRUE(overlap.resultList->empty());
}

// Layer 31 uses the sign bit of the mask and must still be found. Layers 32 and -1 lie outside the
// mask's 32 bits, so the answer is false even with all bits set; shifting by such a count would be
// undefined.
TEST(KLTLayerMaskTest, AMaskContainsTheLayersWhoseBitsAreSet) {
    struct Case {
        int mask, layer;
        bool contains;
    };
    const Case cases[] = {
        {1, 0, true},        {1, 1, false}, {0b1010, 1, true}, {0b1010, 2, false}, {~0, 31, true},
        {1 << 31, 31, true}, {0, 0, false}, {~0, 32, false},   {~0, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.contains, LayerMaskContains(c.mask, c.layer)) << c.mask << " / " << c.layer;
    }
}

}  // namespace
}  // namespace varn
