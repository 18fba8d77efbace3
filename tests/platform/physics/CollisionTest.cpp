/*
 * Drops, pushes and re-layers bodies against a static floor or wall, then checks which contact
 * callbacks arrive and where the bodies end up. A test builds its scene with the fixture's
 * helpers, attaches recorders before stepping where it needs the callbacks, runs a number of 0.02
 * second steps, and reads the shared log or the positions. The step counts matter, because a fall
 * must have ended, or gone far enough, by the time of the check. Several tests keep a second,
 * unaffected body beside the first to show that a setting reaches just the pair it names.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/engine/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace varn::test {
namespace {

TEST_F(PhysicsTest, CollisionEnterCarriesTheImpactVelocity) {
    SceneObject& floor = Floor();
    Record(floor, "floor");
    // The sphere's radius is 0.5, so its lowest point starts 5 above the floor's top at y = 0. The
    // fall takes about 1.01 seconds, some 51 steps, which leaves nearly 50 of the 100 for Stay
    // events.
    Rigidbody& ball = DynamicSphere("ball", {0, 5.5f, 0});
    ContactRecorder& recorder = Record(ball.Object(), "ball");
    Run(100);
    ASSERT_EQ(ContactRecorder::Count("ball:CollisionEnter:floor"), 1);
    // Dropped from 5 above the surface: sqrt(2 g h) = 9.9, within what one step adds.
    const Collision& hit = recorder.lastEnter;
    EXPECT_NEAR(hit.relativeVelocity.Length(), std::sqrt(2.0f * 9.81f * 5.0f), 0.25f);
    // Seen from the ball the floor comes up at it, and pushes it up.
    EXPECT_GT(hit.relativeVelocity.y, 9.0f);
    EXPECT_EQ(hit.object, &floor);
    // The floor has a collider but no Rigidbody, so the hit names its object and carries a null
    // body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GT(hit.contactCount, 0);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.0f, 0.05f);
    EXPECT_GT(hit.impulse.y, 0.0f);
    // The floor hears the same contact from its side.
    EXPECT_EQ(ContactRecorder::Count("floor:CollisionEnter:ball"), 1);
    EXPECT_GT(ContactRecorder::Count("ball:CollisionStay:floor"), 10);
}

TEST_F(PhysicsTest, BodiesLeavingEachOtherHearCollisionExit) {
    Floor();
    Rigidbody& ball = DynamicSphere("ball", {0, 0.5f, 0});
    Record(ball.Object(), "ball");
    Run(10);
    ASSERT_EQ(ContactRecorder::Count("ball:CollisionEnter:floor"), 1);
    // VelocityChange sets the speed regardless of mass. After 10 steps the ball is about 1.4
    // higher (1.6 from the push less 0.2 from gravity), still in the air, so no second landing
    // adds events.
    ball.AddForce({0, 8, 0}, ForceMode::VelocityChange);
    Run(10);
    EXPECT_EQ(ContactRecorder::Count("ball:CollisionExit:floor"), 1);
}

TEST_F(PhysicsTest, IgnoredPairsPassThroughEachOther) {
    SceneObject& floor = Floor();
    Rigidbody& ghost = DynamicBox("ghost", {0, 2, 0});
    // Same height and floor, but not in the ignored pair: it has to land at 0.5 while the ghost
    // falls about 7 units in the same 1.2 seconds.
    Rigidbody& solid = DynamicBox("solid", {3, 2, 0});
    Record(ghost.Object(), "ghost");
    Physics::IgnoreCollision(*ghost.Object().GetComponent<BoxCollider>(), *floor.GetComponent<BoxCollider>());
    // Asked with the two colliders swapped, because the setting belongs to the pair and not to an
    // order.
    EXPECT_TRUE(
        Physics::GetIgnoreCollision(*floor.GetComponent<BoxCollider>(), *ghost.Object().GetComponent<BoxCollider>()));
    Run(60);
    EXPECT_LT(ghost.GetTransform().Position().y, -1.0f);
    EXPECT_NEAR(solid.GetTransform().Position().y, 0.5f, 0.05f);
    // The fragment stops before the event's suffix, so it covers Enter, Stay and Exit at once.
    EXPECT_TRUE(ContactRecorder::Matching("ghost:Collision").empty());
}

TEST_F(PhysicsTest, IgnoringAPairThatTouchesEndsItsContact) {
    SceneObject& floor = Floor();
    Rigidbody& box = DynamicBox("box", {0, 0.5f, 0});
    Record(box.Object(), "box");
    Run(10);
    ASSERT_EQ(ContactRecorder::Count("box:CollisionEnter:floor"), 1);
    // The pair is already in contact here, so the setting has to end that contact and report Exit.
    // The box then falls about 1.8 in 30 steps, which takes it below 0.
    Physics::IgnoreCollision(*box.Object().GetComponent<BoxCollider>(), *floor.GetComponent<BoxCollider>());
    Run(30);
    EXPECT_EQ(ContactRecorder::Count("box:CollisionExit:floor"), 1);
    EXPECT_LT(box.GetTransform().Position().y, 0.0f);
    Physics::IgnoreCollision(*box.Object().GetComponent<BoxCollider>(), *floor.GetComponent<BoxCollider>(), false);
    EXPECT_FALSE(
        Physics::GetIgnoreCollision(*box.Object().GetComponent<BoxCollider>(), *floor.GetComponent<BoxCollider>()));
}

TEST_F(PhysicsTest, IgnoringACollidingPartOfABodyLetsOnlyThatPartThrough) {
    // A plank body with a box on its own object and one on a child: ignoring the child's pair
    // with the wall lets the plank turn about the other end.
    SceneObject& wall = StaticBox("wall", {0, 0, 3}, {10, 10, 1});
    SceneObject& plank = engine.CreateObject("plank");
    plank.AddComponent<BoxCollider>().center = {-2, 0, 0};
    SceneObject& end = engine.CreateObject("end", &plank);
    end.GetTransform().SetLocalPosition({2, 0, 0});
    end.AddComponent<BoxCollider>();
    Rigidbody& body = plank.AddComponent<Rigidbody>();
    body.useGravity = false;
    // The wall's near face is at z = 2.5 and the boxes reach 0.5 ahead of their centres, so at
    // speed 4 they meet it after 0.5 seconds, 25 of the 50 steps. A centre past 2.6 is therefore
    // well inside the wall.
    body.velocity = {0, 0, 4};
    Record(plank, "plank");
    Physics::IgnoreCollision(*end.GetComponent<BoxCollider>(), *wall.GetComponent<BoxCollider>());
    Run(50);
    // Only the part on the plank's own object struck the wall.
    EXPECT_EQ(ContactRecorder::Count("plank:CollisionEnter:wall"), 1);
    EXPECT_GT(end.GetTransform().Position().z, 2.6f);
    // This box sits 2 to the side of the plank's origin, so its centre has to be taken through the
    // transform; the object's position would give the middle of the plank.
    EXPECT_LT(plank.GetComponent<BoxCollider>()->Object().GetTransform().TransformPoint({-2, 0, 0}).z, 2.6f);
}

TEST_F(PhysicsTest, IgnoreCollisionNeedsBothCollidersInTheWorld) {
    Log::Clear();
    SceneObject& a = StaticBox("a", {0, 0, 0}, {1, 1, 1});
    SceneObject& b = StaticBox("b", {0, 0, 0}, {1, 1, 1});
    // Deactivating the object takes its collider out of the physics world, so there is no pair to
    // store and the call logs a message naming 'b'.
    b.SetActive(false);
    Physics::IgnoreCollision(*a.GetComponent<BoxCollider>(), *b.GetComponent<BoxCollider>());
    EXPECT_TRUE(Log::Contains("the collider on 'b' is not in the physics world"));
}

TEST_F(PhysicsTest, LayersThatIgnoreEachOtherDoNotCollide) {
    SceneObject& floor = Floor();
    floor.SetLayer(8);
    Rigidbody& a = DynamicBox("a", {0, 2, 0});
    a.Object().SetLayer(9);
    Rigidbody& b = DynamicBox("b", {3, 2, 0});
    Physics::IgnoreLayerCollision(8, 9);
    // Set as (8, 9) and read as (9, 8): the layer setting works both ways round.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Run(60);
    EXPECT_LT(a.GetTransform().Position().y, -1.0f);
    EXPECT_NEAR(b.GetTransform().Position().y, 0.5f, 0.05f);
    // Turns the layer pair back on, so the setting does not stay behind when the test ends.
    Physics::IgnoreLayerCollision(8, 9, false);
}

TEST_F(PhysicsTest, ChangingALayerAppliesToPairsAlreadyTouching) {
    SceneObject& floor = Floor();
    floor.SetLayer(8);
    Physics::IgnoreLayerCollision(8, 9);
    Rigidbody& box = DynamicBox("box", {0, 0.5f, 0});
    Run(20);
    EXPECT_NEAR(box.GetTransform().Position().y, 0.5f, 0.05f);
    // The box rested on the floor while its layer still collided with layer 8. Moving it to layer
    // 9 must break that standing contact, not just affect later ones.
    box.Object().SetLayer(9);
    Run(30);
    EXPECT_LT(box.GetTransform().Position().y, 0.0f);
    Physics::IgnoreLayerCollision(8, 9, false);
}

TEST_F(PhysicsTest, ContactNamesThePartOfABodyThatTouched) {
    Floor();
    SceneObject& cart = engine.CreateObject("cart");
    cart.GetTransform().SetPosition({0, 3, 0});
    cart.AddComponent<BoxCollider>().size = {2, 0.2f, 1};
    SceneObject& wheel = engine.CreateObject("wheel", &cart);
    wheel.GetTransform().SetLocalPosition({0, -1, 0});
    wheel.AddComponent<SphereCollider>().radius = 0.3f;
    Rigidbody& body = cart.AddComponent<Rigidbody>();
    // The cart stands on a single sphere and would tip over without this, bringing its own box
    // down onto the floor.
    body.constraints = RigidbodyConstraints::FreezeRotation;
    Record(cart, "cart");
    Record(wheel, "wheel");
    Run(100);
    // The wheel's collider touched; both the wheel's and the body's object hear it.
    EXPECT_EQ(ContactRecorder::Count("wheel:CollisionEnter:floor"), 1);
    EXPECT_EQ(ContactRecorder::Count("cart:CollisionEnter:floor"), 1);
    ContactRecorder& cartRecorder = *cart.GetComponent<ContactRecorder>();
    // The cart's recorder hears the contact through the body, yet thisCollider still names the
    // child's sphere that touched.
    EXPECT_EQ(cartRecorder.lastEnter.thisCollider, wheel.GetComponent<SphereCollider>());
    // The wheel hangs 1 below the cart and has radius 0.3, so the cart rests at 1 + 0.3.
    EXPECT_NEAR(cart.GetTransform().Position().y, 1.3f, 0.05f);
}

TEST_F(PhysicsTest, ShapeEditsApplyBeforeTheNextStep) {
    Floor();
    Rigidbody& ball = DynamicSphere("ball", {0, 0.5f, 0});
    Run(30);
    // With its centre at 0.5, the larger sphere suddenly reaches 0.5 into the floor. The next
    // steps have to push it up until it rests at its new radius.
    ball.Object().GetComponent<SphereCollider>()->radius = 1.0f;
    Run(60);
    EXPECT_NEAR(ball.GetTransform().Position().y, 1.0f, 0.05f);
}

TEST_F(PhysicsTest, KinematicBodyPushesDynamicOnes) {
    Floor();
    Rigidbody& pusher = DynamicBox("pusher", {-2, 0.5f, 0});
    pusher.isKinematic = true;
    Rigidbody& crate = DynamicBox("crate", {0, 0.5f, 0});
    // Each target is read from the current position, so a step must follow each move. 50 moves of
    // 0.04 carry the pusher from x = -2 to 0; its front face ends at 0.5, which puts the crate's
    // centre near 1.
    for (int i = 0; i < 50; ++i) {
        pusher.MovePosition(pusher.Position() + Vec3(0.04f, 0, 0));
        Run(1);
    }
    EXPECT_NEAR(pusher.Position().x, 0.0f, 1e-3f);
    EXPECT_GT(crate.Position().x, 0.9f);
}

}  // namespace
}  // namespace varn::test
