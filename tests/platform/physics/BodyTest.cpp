/*
 * Runs rigid bodies through the physics world and compares their transforms and velocities with
 * values worked out by hand. A test builds its scene with the fixture's helpers, sets fields on
 * the body, advances with Run and then reads the same fields back, since velocity and transform
 * are both input and result. The expected numbers rest on a step of 0.02 seconds, so Run(50) is
 * one second, and on a gravity of 9.81. Variants of one behaviour are rows of a case struct whose
 * name becomes part of the test's name.
 */
#include <cmath>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace varn::test {
namespace {

// The resting centre is the height of the body's origin above the floor once it lies still, which
// is half the height of the collider's default shape.
struct DropCase {
    const char* name;
    int shape;  // 0 box, 1 sphere, 2 capsule
    float restingCentre;
};

// TEST_P needs one fixture that brings both the physics world and the parameter.
class DropTest : public PhysicsTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, SettlesOnTheFloorAndStays) {
    const DropCase& c = GetParam();
    Floor();
    SceneObject& object = engine.CreateObject("body");
    object.GetTransform().SetPosition({0, 3, 0});
    if (c.shape == 0) object.AddComponent<BoxCollider>();
    if (c.shape == 1) object.AddComponent<SphereCollider>();
    if (c.shape == 2) object.AddComponent<CapsuleCollider>();
    Rigidbody& body = object.AddComponent<Rigidbody>();
    // Three seconds: falling from 3 to 0.5 takes about 0.7, and the rest is for bounces to die
    // out.
    Run(150);
    EXPECT_NEAR(object.GetTransform().Position().y, c.restingCentre, 0.05f);
    EXPECT_LT(body.velocity.Length(), 0.05f);
    const Vec3 settled = object.GetTransform().Position();
    // A second run catches slow creep or jitter that a single look at the velocity would miss.
    Run(150);
    EXPECT_LT(Vec3::Distance(object.GetTransform().Position(), settled), 0.01f);
    EXPECT_NEAR(object.GetTransform().Position().x, 0.0f, 0.01f);
}

// The capsule must also stay upright: lying on its side its centre would be lower than 1. Names
// may hold only letters, digits and underscores, as they become part of the test name.
INSTANTIATE_TEST_SUITE_P(Shapes, DropTest,
                         ::testing::Values(DropCase{"box", 0, 0.5f}, DropCase{"sphere", 1, 0.5f},
                                           DropCase{"capsule", 2, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FallCase {
    const char* name;
    bool kinematic;
    bool useGravity;
    bool falls;
};

class FallTest : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, OnlyDynamicBodiesWithGravityFall) {
    const FallCase& c = GetParam();
    Rigidbody& body = DynamicBox("body", {0, 10, 0});
    body.isKinematic = c.kinematic;
    body.useGravity = c.useGravity;
    Run(50);
    const float y = body.GetTransform().Position().y;
    // The exact fall is 4.905, to y 5.095. Adding up 50 separate steps may differ from that by
    // about 0.1, which the tolerance allows for.
    if (c.falls) {
        // One second of free fall: about g/2.
        EXPECT_NEAR(y, 10.0f - 0.5f * 9.81f, 0.25f);
    } else {
        // Compared as equal rather than near, because a body that does not fall must not drift at
        // all.
        EXPECT_FLOAT_EQ(y, 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, FallTest,
                         ::testing::Values(FallCase{"dynamic", false, true, true},
                                           FallCase{"kinematic", true, true, false},
                                           FallCase{"weightless", false, false, false},
                                           FallCase{"kinematicWeightless", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, KinematicBodyTurnedDynamicStartsFalling) {
    Rigidbody& body = DynamicBox("body", {0, 10, 0});
    body.isKinematic = true;
    Run(10);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().y, 10.0f);
    body.isKinematic = false;
    // Half a second of fall is about 1.2 units, enough to get from 10 to below 9.
    Run(25);
    EXPECT_LT(body.GetTransform().Position().y, 9.0f);
    // The body is moving at nearly 5 units a second here; that speed must not carry it on once it
    // is kinematic.
    body.isKinematic = true;
    const float frozenAt = body.GetTransform().Position().y;
    Run(25);
    EXPECT_FLOAT_EQ(body.GetTransform().Position().y, frozenAt);
}

struct ForceCase {
    const char* name;
    ForceMode mode;
    float afterCall;  // x velocity right after the call
    float afterStep;  // x velocity after one step
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// A body of mass 2 given the vector (10, 0, 0) once.
TEST_P(ForceModeTest, ModesScaleByMassAndTime) {
    const ForceCase& c = GetParam();
    Rigidbody& body = DynamicBox("body", {0, 10, 0});
    body.mass = 2.0f;
    body.useGravity = false;
    Run(1);
    body.AddForce({10, 0, 0}, c.mode);
    // Force and Acceleration wait for the next step, so the velocity is still 0 here. Impulse and
    // VelocityChange act within the call.
    EXPECT_NEAR(body.velocity.x, c.afterCall, 1e-4f);
    Run(1);
    EXPECT_NEAR(body.velocity.x, c.afterStep, 1e-4f);
}

// Worked out for mass 2 and a step of 0.02: Force gives 10 / 2 * 0.02 = 0.1, Acceleration leaves
// the mass out and gives 0.2, Impulse gives 10 / 2 = 5 and VelocityChange the full 10. The last
// two keep their value through the step, so nothing may be applied twice.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"force", ForceMode::Force, 0.0f, 10.0f / 2.0f * 0.02f},
                                           ForceCase{"acceleration", ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
                                           ForceCase{"impulse", ForceMode::Impulse, 5.0f, 5.0f},
                                           ForceCase{"velocityChange", ForceMode::VelocityChange, 10.0f, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ForcesOnKinematicBodiesDoNothing) {
    Rigidbody& body = DynamicBox("body", {0, 0, 0});
    body.isKinematic = true;
    // On a dynamic body this would mean 100 units a second whatever its mass. Gravity is left on
    // too, so neither of them may move the body.
    body.AddForce({0, 100, 0}, ForceMode::VelocityChange);
    Run(10);
    EXPECT_EQ(body.GetTransform().Position(), Vec3::Zero());
}

TEST_F(PhysicsTest, VelocityWrittenByGameCodeMovesTheBody) {
    Rigidbody& body = DynamicBox("body", {0, 0, 0});
    body.useGravity = false;
    body.velocity = {3, 0, 0};
    Run(50);
    // 3 units a second for 50 steps of 0.02 is 3 units; the velocity field still reads 3
    // afterwards, as nothing slows the body.
    EXPECT_NEAR(body.GetTransform().Position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(body.velocity.x, 3.0f, 1e-4f);
}

TEST_F(PhysicsTest, FrozenAxesStayPut) {
    Floor();
    Rigidbody& body = DynamicBox("body", {0, 3, 0});
    // Only x and z may change. The velocity along y, the spin and gravity all push against the
    // frozen axes, while x has to travel its 2 units undisturbed.
    body.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    body.velocity = {2, 5, 0};
    body.angularVelocity = {0, 0, 3};
    Run(50);
    const Vec3 position = body.GetTransform().Position();
    EXPECT_FLOAT_EQ(position.y, 3.0f);
    EXPECT_NEAR(position.x, 2.0f, 1e-3f);
    EXPECT_TRUE(body.GetTransform().Rotation() == Quat::Identity());
    body.constraints = RigidbodyConstraints::FreezeAll;
    Run(10);
    // Freezing everything also clears the velocity that game code reads, not just the movement.
    EXPECT_EQ(body.velocity, Vec3::Zero());
}

TEST_F(PhysicsTest, DragSlowsTheBodyEachStep) {
    Rigidbody& body = DynamicBox("body", {0, 0, 0});
    body.useGravity = false;
    body.drag = 5.0f;
    body.velocity = {10, 0, 0};
    Run(1);
    // Drag divides the velocity: 10 / 1.1 is about 9.09. Multiplying by 1 - 5 * 0.02 would give
    // 9.0, which the tolerance tells apart.
    EXPECT_NEAR(body.velocity.x, 10.0f / (1.0f + 5.0f * 0.02f), 1e-3f);
}

TEST_F(PhysicsTest, ExplosionPushesAwayAndFadesWithDistance) {
    Rigidbody& near = DynamicBox("near", {2, 0, 0});
    Rigidbody& far = DynamicBox("far", {6, 0, 0});
    Rigidbody& outside = DynamicBox("outside", {0, 0, 12});
    for (Rigidbody* body : {&near, &far, &outside}) {
        body->useGravity = false;
        // The arguments are strength, centre, radius, upward modifier and mode. As an impulse it
        // shows in the velocity at once, so no step is run.
        body->AddExplosionForce(100.0f, Vec3::Zero(), 10.0f, 0.0f, ForceMode::Impulse);
    }
    EXPECT_GT(near.velocity.x, far.velocity.x);
    EXPECT_GT(far.velocity.x, 0.0f);
    // The push fades linearly with the distance to the body's position: at 2 of 10 units 80 of the
    // 100 remain. The body at 12 lies beyond the radius and gets nothing.
    EXPECT_NEAR(near.velocity.x, 100.0f * (1.0f - 0.2f), 1e-3f);
    EXPECT_EQ(outside.velocity, Vec3::Zero());
}

TEST_F(PhysicsTest, UpwardModifierLiftsBodiesBesideTheBlast) {
    Rigidbody& body = DynamicBox("body", {3, 0, 0});
    body.useGravity = false;
    // A radius of 0 means no fading, so the full 10 arrives at distance 3. The upward modifier
    // only tilts the direction: the length of the velocity stays 10.
    body.AddExplosionForce(10.0f, Vec3::Zero(), 0.0f, 3.0f, ForceMode::VelocityChange);
    EXPECT_GT(body.velocity.y, 0.0f);
    EXPECT_NEAR(body.velocity.Length(), 10.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovedTransformTeleportsTheBody) {
    Floor();
    Rigidbody& body = DynamicBox("body", {0, 0.5f, 0});
    // Lets the body come to rest on the floor first, so the move also has to set a resting body
    // falling again.
    Run(20);
    body.GetTransform().SetPosition({10, 5, 0});
    Run(1);
    EXPECT_NEAR(body.GetTransform().Position().x, 10.0f, 1e-4f);
    // One step of gravity lowers the body by only about 0.004. Being just under 5 shows that it
    // was moved to the new place and simulated from there, not pulled back to the old one.
    EXPECT_LT(body.GetTransform().Position().y, 5.0f);
    EXPECT_GT(body.GetTransform().Position().y, 4.9f);
}

TEST_F(PhysicsTest, AutomaticCentreOfMassFollowsTheColliders) {
    SceneObject& object = engine.CreateObject("body");
    object.AddComponent<BoxCollider>().center = {0, 0, 1};
    SceneObject& child = engine.CreateObject("part", &object);
    child.GetTransform().SetLocalPosition({0, 0, -1});
    child.AddComponent<BoxCollider>();
    Rigidbody& body = object.AddComponent<Rigidbody>();
    Run(1);
    // Two boxes of equal size at z 1 and z -1 balance at the origin.
    EXPECT_TRUE(Vec3::Approximately(body.centerOfMass, Vec3::Zero(), 1e-5f));
    child.GetComponent<BoxCollider>()->size = {1, 1, 3};  // three times the volume at z = -1
    Run(1);
    // Weighted by volume: (1 * 1 + 3 * -1) / 4 = -0.5. The step before this is what brings the
    // changed size into the centre of mass.
    EXPECT_NEAR(body.centerOfMass.z, -0.5f, 1e-4f);
    // A centre set by hand replaces the automatic one and must survive the next step, although the
    // colliders would still give another.
    body.SetCenterOfMass({0, -1, 0});
    Run(1);
    // Measured against the object's present height, because the body has been falling all along.
    EXPECT_NEAR(body.WorldCenterOfMass().y, object.GetTransform().Position().y - 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, ColliderShapesFollowTheLossyScale) {
    SceneObject& parent = engine.CreateObject("parent");
    parent.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& box = engine.CreateObject("box", &parent);
    box.AddComponent<BoxCollider>();
    Floor();
    Rigidbody& body = box.AddComponent<Rigidbody>();
    // Set in world space after the parent's scale, so the drop starts at height 5 and not at 10.
    box.GetTransform().SetPosition({0, 5, 0});
    Run(150);
    // A unit box under a parent scaled by 2 is 2 high.
    EXPECT_NEAR(box.GetTransform().Position().y, 1.0f, 0.05f);
    (void)body;
}

// A negative mass must not stop the simulation: the log names the object and the value, and the
// body goes on falling with a replacement mass. The log is cleared first so that only this test's
// message can match.
TEST_F(PhysicsTest, InvalidMassIsReportedAndReplaced) {
    Log::Clear();
    Rigidbody& body = DynamicBox("heavy", {0, 5, 0});
    body.mass = -3.0f;
    Run(2);
    EXPECT_TRUE(Log::Contains("Rigidbody on 'heavy': mass -3"));
    EXPECT_LT(body.GetTransform().Position().y, 5.0f);
}

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

// A small box fired at a thin wall fast enough to cross it between two steps: only the
// continuous sweep stops it in front of the wall.
struct TunnelCase {
    // The passes field is the expected result: whether the body ends up behind the wall.
    const char* name;
    bool continuous;
    bool passes;
};

class TunnelTest : public PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {};

TEST_P(TunnelTest, AFastBodyStopsAtAThinWallOnlyWhenSwept) {
    const TunnelCase& c = GetParam();
    // The wall spans z 9.9 to 10.1. Unswept, the body's centre goes 3, 6, 9, 12, so no step finds
    // it at the wall.
    StaticBox("wall", {0, 0, 10}, {20, 20, 0.2f});
    Rigidbody& body = DynamicBox("bullet", {0, 0, 0});
    body.useGravity = false;
    body.continuousCollision = c.continuous;
    body.velocity = {0, 0, 150};  // 3 units a step against a wall 0.2 thick
    // Unhindered, the body would reach z 60, so both outcomes lie well clear of the wall.
    Run(20);
    const float z = body.GetTransform().Position().z;
    if (c.passes) {
        EXPECT_GT(z, 10.0f);
    } else {
        EXPECT_LT(z, 10.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sweeps, TunnelTest,
                         ::testing::Values(TunnelCase{"discrete", false, true}, TunnelCase{"continuous", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varn::test

namespace varn::test {
namespace {

// Pooled cars keep spares of their own: bodies added after the pool was prepared, and a pool
// prepared twice, leave every car whole each time it is switched on again, and the others too.
TEST_F(PhysicsTest, PreparedPoolCarsComeBackWholeAfterOtherBodiesCame) {
    Floor();
    std::vector<std::pair<SceneObject*, SceneObject*>> cars;  // the car and its solid shell
    for (int i = 0; i < 3; ++i) {
        SceneObject& car = engine.CreateObject("car");
        car.GetTransform().SetPosition({static_cast<float>(i) * 4.0f, 0.5f, 0});
        // The car's own box is only a trigger; the solid shape is on the child, so the test can
        // tell whether both came back.
        car.AddComponent<BoxCollider>().isTrigger = true;
        car.AddComponent<Rigidbody>().isKinematic = true;
        SceneObject& shell = engine.CreateObject("shell", &car);
        shell.AddComponent<BoxCollider>();
        // Prepared while switched off, the way a pool keeps its cars. The second Prepare is
        // deliberate and must not upset the spares set aside by the first.
        car.SetActive(false);
        Physics::Prepare(car);
        Physics::Prepare(car);
        cars.emplace_back(&car, &shell);
    }
    std::vector<Rigidbody*> crates;
    // Created only after the cars were prepared, and 10 units away in z so that they stay out of
    // the rays.
    for (int i = 0; i < 5; ++i) crates.push_back(&DynamicBox("crate", {static_cast<float>(i) * 2.0f, 0.5f, 10}));
    Run(2);
    // Repeated because a car has to find its spares again after each time it is switched off, not
    // just the first time.
    for (int round = 0; round < 3; ++round) {
        for (auto& [car, shell] : cars) car->SetActive(true);
        Run(1);
        for (auto& [car, shell] : cars) {
            ASSERT_TRUE(car->GetComponent<Rigidbody>()->IsInWorld()) << "round " << round;
            // The ray starts 5 above the car and passes through its trigger, which is ignored. If
            // the shell had lost its shape, the ray would go on to hit the floor, so the test
            // compares the object that was hit and not merely that something was.
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(car->GetTransform().Position() + Vec3{0, 5, 0}, Vec3::Down(), hit, 10.0f,
                                         kDefaultRaycastLayers, QueryTriggerInteraction::Ignore))
                << "round " << round;
            EXPECT_EQ(&hit.collider->Object(), shell) << "round " << round;
        }
        for (auto& [car, shell] : cars) car->SetActive(false);
        Run(1);
        // Switching the cars off must not take the crates' bodies out of the world along with
        // them.
        for (Rigidbody* crate : crates) EXPECT_TRUE(crate->IsInWorld());
    }
}

}  // namespace
}  // namespace varn::test
