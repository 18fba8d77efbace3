/*
 * Sends rays, casts and overlap checks into small known scenes and compares the hits with
 * distances worked out by hand. The tests cover the order and capacity of result buffers, starts
 * inside a shape, layer masks, triggers, bodies made of several colliders, ignored objects and bad
 * arguments. Many of them query straight after building the scene, without a step, so colliders
 * must be findable as soon as they are added. Moves and removals are followed by SyncTransforms or
 * a step in the tests that check those. Result buffers are reused between calls, so just the first
 * count entries belong to the latest query.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/engine/Log.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"

namespace varn::test {
namespace {

TEST_F(PhysicsTest, RaycastReportsTheNearestBlockingHit) {
    StaticBox("near", {0, 0, 5}, {2, 2, 1});
    StaticBox("far", {0, 0, 9}, {2, 2, 1});
    RaycastHit hit;
    // The direction has length 2, yet the distance is in world units: the near face is at 5 - 0.5
    // = 4.5, and a direction used unscaled would give 2.25.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit));
    EXPECT_EQ(hit.collider->Object().Name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_TRUE(Vec3::Approximately(hit.point, {0, 0, 4.5f}, 1e-3f));
    EXPECT_TRUE(Vec3::Approximately(hit.normal, {0, 0, -1}, 1e-3f));
    // A reach of 4.0 ends half a unit before that face.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}));
}

TEST_F(PhysicsTest, RaycastNonAllocListsHitsNearestFirst) {
    // Created farthest first and out of order, so the order of creation cannot pass for the order
    // of distance.
    StaticBox("c", {0, 0, 9}, {2, 2, 1});
    StaticBox("a", {0, 0, 3}, {2, 2, 1});
    StaticBox("b", {0, 0, 6}, {2, 2, 1});
    std::array<RaycastHit, 8> hits{};
    const int count = Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits.data(), 8);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(hits[0].collider->Object().Name(), "a");
    EXPECT_EQ(hits[1].collider->Object().Name(), "b");
    EXPECT_EQ(hits[2].collider->Object().Name(), "c");
}

// Nine walls one unit apart across the path of a cast.
class NineWallsTest : public PhysicsTest {
protected:
    // The centres run from z = 2 to z = 10 and each wall is 0.2 thick, so a buffer of 8 is one
    // short of holding them all.
    NineWallsTest() {
        for (int i = 0; i < 9; ++i) {
            StaticBox(("wall" + std::to_string(i)).c_str(), {0, 0, 2.0f + static_cast<float>(i)}, {4, 4, 0.2f});
        }
    }
};

TEST_F(NineWallsTest, AnEightEntryBufferKeepsTheEightNearest) {
    std::array<RaycastHit, 8> hits{};
    const int spheres = Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, {0, 0, 1}, hits.data(), 8, 50.0f);
    EXPECT_EQ(spheres, 8);
    // wall8, the farthest, is the one that has to be left out; a query that stopped at the first
    // eight it came across could drop a nearer one.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(hits[i].collider->Object().Name(), "wall" + std::to_string(i));
    // A cast's distance is how far the centre travels before the surface touches: 2.0 less half
    // the wall's thickness and less the radius, 1.4.
    EXPECT_NEAR(hits[0].distance, 2.0f - 0.1f - 0.5f, 1e-2f);
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits.data(), 8, 50.0f), 8);
    EXPECT_EQ(Physics::BoxCastNonAlloc({0, 0, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}, hits.data(), 8), 8);
    EXPECT_EQ(Physics::CapsuleCastNonAlloc({0, -0.5f, 0}, {0, 0.5f, 0}, 0.3f, {0, 0, 1}, hits.data(), 8), 8);
    // The buffer now holds the capsule cast's results, the last of the three calls above to write
    // to it.
    EXPECT_EQ(hits[7].collider->Object().Name(), "wall7");
    std::array<RaycastHit, 3> few{};
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, {0, 0, 1}, few.data(), 3), 3);
    EXPECT_EQ(few[2].collider->Object().Name(), "wall2");
}

TEST_F(PhysicsTest, SphereCastStartingInsideAWallReportsItAtDistanceZero) {
    StaticBox("wall", {0, 0, 0}, {4, 4, 1});
    StaticBox("beyond", {0, 0, 5}, {4, 4, 1});
    RaycastHit hit;
    // The sphere begins inside the wall, so there is no surface to travel to. The hit has distance
    // 0 and a normal pointing straight back along the cast.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit, 10.0f));
    EXPECT_EQ(hit.collider->Object().Name(), "wall");
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, Vec3::Zero());
    EXPECT_TRUE(Vec3::Approximately(hit.normal, {0, 0, -1}));
    std::array<RaycastHit, 4> hits{};
    // Starting inside one collider does not end the search: the wall comes first at 0, then the
    // one beyond it.
    ASSERT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.25f, {0, 0, 1}, hits.data(), 4, 10.0f), 2);
    EXPECT_EQ(hits[0].collider->Object().Name(), "wall");
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[1].collider->Object().Name(), "beyond");
    // The far box's near face is at 4.5, and the sphere touches it 0.25 earlier.
    EXPECT_NEAR(hits[1].distance, 4.5f - 0.25f, 1e-2f);
}

TEST_F(PhysicsTest, ZeroDistanceCastsOnlyReportWhatTheyStartIn) {
    StaticBox("wall", {0, 0, 0}, {4, 4, 1});
    StaticBox("beyond", {0, 0, 3}, {4, 4, 1});
    RaycastHit hit;
    // A ray of no length that starts in empty space has nothing to report.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 0.0f));
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 0.0f));
    EXPECT_EQ(hit.collider->Object().Name(), "wall");
    // This sphere covers z = 1.3 to 1.7, in the gap between the wall's back at 0.5 and the next
    // face at 2.5.
    EXPECT_FALSE(Physics::SphereCast({0, 0, 1.5f}, 0.2f, {0, 0, 1}, hit, 0.0f));
}

TEST_F(PhysicsTest, OverlapSphereFindsOnlyTheMaskedLayers) {
    SceneObject& onEight = StaticBox("onEight", {1, 0, 0}, {1, 1, 1});
    onEight.SetLayer(8);
    StaticBox("onDefault", {-1, 0, 0}, {1, 1, 1});
    SceneObject& farAway = StaticBox("farAway", {10, 0, 0}, {1, 1, 1});
    farAway.SetLayer(8);
    std::array<Collider*, 8> found{};
    // The mask is a set of bits, one per layer: 1 << 8 selects layer 8. Both near boxes reach into
    // the sphere, but just one is on that layer, and the far box on the same layer is out of
    // range.
    ASSERT_EQ(Physics::OverlapSphereNonAlloc(Vec3::Zero(), 1.0f, found.data(), 8, 1 << 8), 1);
    EXPECT_EQ(&found[0]->Object(), &onEight);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vec3::Zero(), 1.0f, found.data(), 8), 2);
    // Two boxes overlap, but the buffer holds one, so the count returned is what was written and
    // not the total found.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vec3::Zero(), 1.0f, found.data(), 1), 1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vec3::Zero(), 1.0f, found.data(), 8, 1 << 9), 0);
    EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckSphere({5, 0, 0}, 0.1f));
}

TEST_F(PhysicsTest, IgnoreRaycastLayerIsSkippedByDefault) {
    StaticBox("hidden", {0, 0, 3}, {2, 2, 1}).SetLayer(kIgnoreRaycastLayer);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    // Naming all layers explicitly brings the layer back that the default mask leaves out.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, kAllLayers));
}

// One row of the trigger table: the global setting, the mode passed to the query, and whether the
// trigger should be found under the two together.
struct TriggerModeCase {
    const char* name;
    bool global;
    QueryTriggerInteraction mode;
    bool hitsTrigger;
};

class TriggerModeTest : public PhysicsTest, public ::testing::WithParamInterface<TriggerModeCase> {};

// The trigger stands in front of a solid wall, so the name of the first hit shows whether the
// trigger was seen. When it is skipped, the query must go on and find the wall.
TEST_P(TriggerModeTest, QueriesSeeTriggersAsTold) {
    const TriggerModeCase& c = GetParam();
    StaticBox("volume", {0, 0, 3}, {2, 2, 1}).GetComponent<BoxCollider>()->isTrigger = true;
    StaticBox("wall", {0, 0, 6}, {2, 2, 1});
    Physics::SetQueriesHitTriggers(c.global);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, kAllLayers, c.mode));
    EXPECT_EQ(hit.collider->Object().Name(), c.hitsTrigger ? "volume" : "wall");
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, hit, 100.0f, kAllLayers, c.mode));
    EXPECT_EQ(hit.collider->Object().Name(), c.hitsTrigger ? "volume" : "wall");
    // Nothing but the trigger is at this point, so the answer follows directly from the mode.
    EXPECT_EQ(Physics::CheckSphere({0, 0, 3}, 0.1f, kAllLayers, c.mode), c.hitsTrigger);
}

// The two UseGlobal rows follow the global setting. Ignore is paired with the setting on and
// Collide with it off, so those rows pass just when the mode overrides the setting. The lambda
// turns the row's name into the test's name, so names must be unique.
INSTANTIATE_TEST_SUITE_P(Modes, TriggerModeTest,
                         ::testing::Values(TriggerModeCase{"globalOn", true, QueryTriggerInteraction::UseGlobal, true},
                                           TriggerModeCase{"globalOff", false, QueryTriggerInteraction::UseGlobal,
                                                           false},
                                           TriggerModeCase{"ignore", true, QueryTriggerInteraction::Ignore, false},
                                           TriggerModeCase{"collide", false, QueryTriggerInteraction::Collide, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CastsSeeEveryPartOfABody) {
    SceneObject& cart = engine.CreateObject("cart");
    cart.AddComponent<BoxCollider>();
    SceneObject& arm = engine.CreateObject("arm", &cart);
    arm.GetTransform().SetLocalPosition({0, 0, 3});
    arm.SetLayer(8);
    arm.AddComponent<BoxCollider>();
    cart.AddComponent<Rigidbody>().isKinematic = true;
    RaycastHit hit;
    // The ray comes from z = 10 and meets the arm's face at 3.5 before the cart. The hit names the
    // child's collider, while its attached body is the one on the parent.
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, hit));
    EXPECT_EQ(&hit.collider->Object(), &arm);
    EXPECT_EQ(hit.collider->AttachedRigidbody(), cart.GetComponent<Rigidbody>());
    // Mask 1 is layer 0 alone. The arm is on layer 8, so it is passed over although its body's own
    // object is on an included layer: the layer is judged per collider.
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, {0, 0, -1}, hit, 100.0f, 1));
    EXPECT_EQ(&hit.collider->Object(), &cart);
}

// Shapes at rest against a body of several colliders are tested part by part: each part is
// found where it is, and only there.
TEST_F(PhysicsTest, OverlapsAndCastStartsFindEachPartOfABodyOnItsOwn) {
    SceneObject& cart = engine.CreateObject("cart");
    cart.AddComponent<BoxCollider>();
    SceneObject& arm = engine.CreateObject("arm", &cart);
    arm.GetTransform().SetLocalPosition({0, 0, 3});
    arm.SetLayer(8);
    arm.AddComponent<BoxCollider>();
    SceneObject& tail = engine.CreateObject("tail", &cart);
    tail.GetTransform().SetLocalPosition({0, 0, -3});
    tail.AddComponent<BoxCollider>();
    cart.AddComponent<Rigidbody>().isKinematic = true;
    // Moved after the parts were built, so the queries below must find them around x = 10.
    cart.GetTransform().SetPosition({10, 0, 0});

    // Sorted, so the checks do not depend on the order in which an overlap returns its results.
    auto names = [](Collider** found, int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(found[i]->Object().Name());
        std::sort(out.begin(), out.end());
        return out;
    };
    std::array<Collider*, 8> found{};
    int count = Physics::OverlapSphereNonAlloc({10, 0, 3}, 0.2f, found.data(), 8);
    EXPECT_EQ(names(found.data(), count), (std::vector<std::string>{"arm"}));
    // The sphere covers z = 0.3 to 2.7, so it reaches the cart, which ends at 0.5, and the arm,
    // which starts at 2.5.
    count = Physics::OverlapSphereNonAlloc({10, 0, 1.5f}, 1.2f, found.data(), 8);
    EXPECT_EQ(names(found.data(), count), (std::vector<std::string>{"arm", "cart"}));
    count = Physics::OverlapSphereNonAlloc({10, 0, 1.5f}, 1.2f, found.data(), 8, 1);
    EXPECT_EQ(names(found.data(), count), (std::vector<std::string>{"cart"}));
    // Covers z = 1.2 to 1.8, between the two parts. A test against one box around the whole body
    // would wrongly report a hit here.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({10, 0, 1.5f}, 0.3f, found.data(), 8), 0);

    std::array<RaycastHit, 4> hits{};
    // Starts in the tail and moves up, away from the other parts, so just one hit at distance 0
    // may come back.
    count = Physics::SphereCastNonAlloc({10, 0, -3}, 0.2f, {0, 1, 0}, hits.data(), 4, 5.0f);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(&hits[0].collider->Object(), &tail);
    EXPECT_EQ(hits[0].distance, 0.0f);
}

TEST_F(PhysicsTest, CollidersAddedThisFrameAreQueriedAtTheirPlace) {
    SceneObject& wall = StaticBox("wall", {0, 0, 4}, {2, 2, 1});
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    wall.GetTransform().SetPosition({0, 0, -4});
    // Passes the new position on to the physics world without running a step. The next two rays
    // show that the wall has left its old place and is found at the new one.
    Physics::SyncTransforms();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}));
}

TEST_F(PhysicsTest, MeshAndTerrainCollidersStopRays) {
    SceneObject& ramp = engine.CreateObject("ramp");
    ramp.GetTransform().SetPosition({0, 1, 0});
    // Two triangles make a flat square, facing up. The vertices are at local height 0, so the hit
    // at y = 1 comes from the object's position.
    ASSERT_TRUE(ramp.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                                          {0, 2, 1, 0, 3, 2}));
    SceneObject& hills = engine.CreateObject("hills");
    hills.GetTransform().SetPosition({20, 0, 0});
    TerrainCollider& terrain = hills.AddComponent<TerrainCollider>();
    terrain.size = {10, 4, 10};
    // Nine samples in a 3 by 3 grid, given as fractions of size.y: the middle 1 becomes a height
    // of 4. The field starts at the object's position and runs 10 along x and z, which puts the
    // peak at (25, 5).
    ASSERT_TRUE(terrain.SetHeights(3, {0, 0, 0, 0, 1, 0, 0, 0, 0}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({25, 10, 5}, {0, -1, 0}, hit));
    EXPECT_EQ(&hit.collider->Object(), &hills);
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-2f);  // the peak in the middle of the field
    // Half a unit in from the field's corner at (20, 10), where the samples are 0, so the surface
    // is still low.
    ASSERT_TRUE(Physics::Raycast({20.5f, 10, 9.5f}, {0, -1, 0}, hit));
    EXPECT_LT(hit.point.y, 0.5f);
}

// One bad call: which picks the branch in the test's switch, and message is a piece of the log
// text it must produce.
struct BadQueryCase {
    const char* name;
    int which;
    const char* message;
};

class BadQueryTest : public PhysicsTest, public ::testing::WithParamInterface<BadQueryCase> {};

TEST_P(BadQueryTest, BadArgumentsAreReportedAndFindNothing) {
    // The wall stands where the calls with a usable origin or centre would find it, so an empty
    // result comes from the refusal and not from an empty scene.
    StaticBox("wall", {0, 0, 3}, {2, 2, 1});
    Log::Clear();
    RaycastHit hit;
    std::array<RaycastHit, 2> hits{};
    std::array<Collider*, 2> found{};
    const float nan = std::nanf("");
    bool any = false;
    switch (GetParam().which) {
        case 0:
            any = Physics::Raycast({0, 0, 0}, Vec3::Zero(), hit);
            break;
        case 1:
            any = Physics::SphereCast({0, 0, 0}, -1.0f, {0, 0, 1}, hit);
            break;
        case 2:
            any = Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, nullptr, 4) > 0;
            break;
        case 3:
            any = Physics::Raycast({nan, 0, 0}, {0, 0, 1}, hit);
            break;
        case 4:
            any = Physics::BoxCastNonAlloc({0, 0, 0}, {1, 1, 1}, {0, 0, 1}, hits.data(), -1) > 0;
            break;
        default:
            // Row 5 comes here. The centre is inside the wall, so an ordinary radius would give a
            // hit.
            any = Physics::OverlapSphereNonAlloc({0, 0, 3}, nan, found.data(), 2) > 0;
            break;
    }
    EXPECT_FALSE(any);
    // On failure this prints the last logged line; the check for an empty log keeps back() from
    // being called on nothing.
    EXPECT_TRUE(Log::Contains(GetParam().message)) << (Log::Lines().empty() ? "" : Log::Lines().back().text);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, BadQueryTest,
    ::testing::Values(BadQueryCase{"zeroDirection", 0, "Physics.Raycast: the direction is zero"},
                      BadQueryCase{"negativeRadius", 1, "Physics.SphereCast: radius -1"},
                      BadQueryCase{"noBuffer", 2, "Physics.RaycastNonAlloc: the result buffer is missing"},
                      BadQueryCase{"nanOrigin", 3, "Physics.Raycast: the origin is not a finite point"},
                      BadQueryCase{"negativeCapacity", 4, "capacity -1 is below 0"},
                      BadQueryCase{"nanRadius", 5, "Physics.OverlapSphereNonAlloc: radius nan"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BadMeshIsReportedAndLeftEmpty) {
    Log::Clear();
    SceneObject& object = engine.CreateObject("broken");
    // The third index, at position 2, is 7, while three vertices allow 0 to 2. The mesh is refused
    // as a whole.
    EXPECT_FALSE(object.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}));
    EXPECT_TRUE(Log::Contains("MeshCollider on 'broken': index 2 (7) is outside the 3 vertices"));
    // A resolution of 4 needs 4 x 4 = 16 heights.
    EXPECT_FALSE(object.AddComponent<TerrainCollider>().SetHeights(4, {0, 0}));
    EXPECT_TRUE(Log::Contains("TerrainCollider on 'broken': 2 heights given for resolution 4 (16 expected)"));
    Run(2);
    // The point (0.2, 0.2) lies inside the triangle that was refused, so a hit would mean that
    // part of the bad mesh had been kept.
    EXPECT_FALSE(Physics::Raycast({0.2f, 5, 0.2f}, {0, -1, 0}));
}

// Static colliders with the very same box are kept together by the broadphase; queries must
// still see each of them, and each one that is moved or removed on its own.
TEST_F(PhysicsTest, QueriesSeeEachOfManyStaticCollidersWithOneBox) {
    // All five boxes share one position and size, so their bounds are identical.
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 5; ++i) boxes.push_back(&StaticBox(("box" + std::to_string(i)).c_str(), {0, 0, 5}, {2, 2, 2}));
    std::array<RaycastHit, 8> hits{};
    std::array<Collider*, 8> found{};
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits.data(), 8), 5);
    EXPECT_EQ(Physics::SphereCastNonAlloc({0, 0, 0}, 0.5f, {0, 0, 1}, hits.data(), 8), 5);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 5}, 0.5f, found.data(), 8), 5);

    engine.Destroy(*boxes[0]);
    boxes[1]->GetTransform().SetPosition({0, 0, 9});
    // The step lets the removal and the move reach the physics world before the next queries.
    Run(1);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 5}, 0.5f, found.data(), 8), 3);
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits.data(), 8), 4);
    // Three boxes stay at z = 5 and tie for nearest, so just the moved box has a certain place,
    // the last. Its near face is at 9 - 1 = 8.
    EXPECT_EQ(hits[3].collider->Object().Name(), "box1");
    EXPECT_NEAR(hits[3].distance, 8.0f, 1e-3f);
    boxes[1]->GetTransform().SetPosition({0, 0, 5});  // back into the crowd
    Run(1);
    // Four and not five, because box0 was destroyed.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 0, 5}, 0.5f, found.data(), 8), 4);
}

// A character casting from inside its own capsule: the query leaves out every collider on the
// object it is told to ignore or below it, whatever the query, and nothing else.
TEST_F(PhysicsTest, QueriesLeaveOutTheIgnoredObjectAndItsChildren) {
    Floor();
    SceneObject& hero = engine.CreateObject("hero");
    hero.GetTransform().SetPosition({0, 1, 0});
    hero.AddComponent<CapsuleCollider>().height = 2.0f;
    hero.AddComponent<Rigidbody>().isKinematic = true;
    SceneObject& hand = engine.CreateObject("hand", &hero);
    // The hand is a child of the hero and the glove a child of the hand, so ignoring the hero has
    // to reach two levels down.
    hand.GetTransform().SetLocalPosition({0.6f, 0, 0});
    hand.AddComponent<SphereCollider>().radius = 0.2f;
    SceneObject& gloveTrigger = engine.CreateObject("glove", &hand);
    auto& glove = gloveTrigger.AddComponent<SphereCollider>();
    glove.radius = 0.3f;
    glove.isTrigger = true;
    Rigidbody& friendBody = DynamicBox("friend", {0, 1, 3});
    friendBody.isKinematic = true;
    Run(1);

    std::array<RaycastHit, 8> hits{};
    std::array<Collider*, 8> found{};
    // Joins the first count names with spaces, in result order, so one comparison checks both the
    // content and the number of hits.
    auto names = [&](int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += (i > 0 ? " " : "") + hits[static_cast<std::size_t>(i)].collider->Object().Name();
        return out;
    };
    auto overlapNames = [&](int count) {
        std::string out;
        for (int i = 0; i < count; ++i) out += (i > 0 ? " " : "") + found[static_cast<std::size_t>(i)]->Object().Name();
        return out;
    };
    // Triggers are included throughout, so the glove would show up wherever the ignored object
    // failed to cover it.
    const auto all = QueryTriggerInteraction::Collide;
    // Down through the hero: the floor only, and all of them when nothing is ignored.
    int count =
        Physics::SphereCastNonAlloc({0, 1, 0}, 0.3f, Vec3::Down(), hits.data(), 8, 5.0f, kAllLayers, all, &hero);
    EXPECT_EQ(names(count), "floor");
    // The glove's centre is 0.6 away, exactly the sum of the two radii of 0.3, so it counts as
    // touched at the start. The hand's radius of 0.2 leaves a gap of 0.1, which is why the count
    // is 3 and not 4.
    count = Physics::SphereCastNonAlloc({0, 1, 0}, 0.3f, Vec3::Down(), hits.data(), 8, 5.0f, kAllLayers, all);
    EXPECT_EQ(count, 3) << names(count);  // the capsule and the glove it touches, then the floor
    // Forward from inside the capsule: the friend, never the hero's own parts.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 10.0f, kAllLayers, all, &hero));
    EXPECT_EQ(hit.collider->Object().Name(), "friend");
    ASSERT_TRUE(Physics::SphereCast({0, 1, 0}, 0.2f, {0, 0, 1}, hit, 10.0f, kAllLayers, all, &hero));
    EXPECT_EQ(hit.collider->Object().Name(), "friend");
    // The friend's near face is at z = 2.5, and the sphere touches it 0.2 earlier.
    EXPECT_NEAR(hit.distance, 2.5f - 0.2f, 1e-2f);
    // The sphere spans y = 0.5 to 1.5, so of the scene just the hero's own parts are within its
    // reach.
    count = Physics::OverlapSphereNonAlloc({0.6f, 1, 0}, 0.5f, found.data(), 8, kAllLayers, all, &hero);
    EXPECT_EQ(overlapNames(count), "") << "the hand and its trigger belong to the hero";
    // Ignoring the hand leaves the capsule of the body it belongs to (and the floor) in.
    count = Physics::OverlapSphereNonAlloc({0.6f, 1, 0}, 0.5f, found.data(), 8, kAllLayers, all, &hand);
    EXPECT_EQ(overlapNames(count), "hero");
    // The same sphere is asked twice. Ignoring the hero leaves nothing there, while ignoring the
    // hand leaves the hero's capsule, since ignoring works downward and not up to the parent.
    EXPECT_FALSE(Physics::CheckSphere({0, 1, 0}, 0.3f, kAllLayers, all, &hero));
    EXPECT_TRUE(Physics::CheckSphere({0, 1, 0}, 0.3f, kAllLayers, all, &hand));
}

}  // namespace
}  // namespace varn::test
