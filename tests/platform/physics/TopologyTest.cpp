/*
 * Changes the scene while the simulation runs and checks that the physics world follows: a
 * rigidbody switched off and on, colliders leaving and joining a body, a static collider moved by
 * its transform. The fixture tests take turns between editing the scene and calling Run, then
 * compare heights worked out from the box sizes. The last test builds its own engines, so that two
 * complete runs can be compared with each other.
 */
#include "PhysicsFixture.h"
#include "common/Advance.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace varn::test {
namespace {

TEST_F(PhysicsTest, ABodyWithoutItsRigidbodyStandsStill) {
    Floor();
    Rigidbody& body = DynamicBox("crate", {0, 5, 0});
    Run(10);
    // Taken while the crate is falling, so any motion left over after the body is disabled would
    // show.
    const float y = body.Position().y;
    body.SetEnabled(false);
    Run(50);
    EXPECT_FLOAT_EQ(body.Position().y, y);
    // Its collider is still there, now static.
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}));
    body.SetEnabled(true);
    Run(100);
    EXPECT_NEAR(body.Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, PartsLeavingAndJoiningABodyChangeItsShape) {
    Floor();
    SceneObject& cart = engine.CreateObject("cart");
    cart.GetTransform().SetPosition({0, 3, 0});
    cart.AddComponent<BoxCollider>();
    SceneObject& leg = engine.CreateObject("leg", &cart);
    leg.GetTransform().SetLocalPosition({0, -1, 0});
    leg.AddComponent<BoxCollider>();
    Rigidbody& body = cart.AddComponent<Rigidbody>();
    // The cart must stay upright: the heights below hold only while the leg points straight down.
    body.constraints = RigidbodyConstraints::FreezeRotation;
    Run(100);
    // The leg's centre rests at 0.5 like any unit box on the floor, and the cart sits one unit
    // above it, at 1.5.
    EXPECT_NEAR(cart.GetTransform().Position().y, 1.5f, 0.05f);  // standing on its leg
    leg.SetActive(false);
    Run(100);
    EXPECT_NEAR(cart.GetTransform().Position().y, 0.5f, 0.05f);  // down on its own box
    // A collider moved under the body by game code joins it (the cart is lifted clear first).
    cart.GetTransform().SetPosition({0, 3, 0});
    // Starts as a separate static box away from the cart; the local position set after SetParent
    // puts it where the leg was, so 1.5 is expected again.
    SceneObject& stilt = StaticBox("stilt", {5, 5, 0}, {1, 1, 1});
    stilt.SetParent(&cart, false);
    stilt.GetTransform().SetLocalPosition({0, -1, 0});
    Run(100);
    EXPECT_NEAR(cart.GetTransform().Position().y, 1.5f, 0.05f);
    EXPECT_EQ(stilt.GetComponent<BoxCollider>()->AttachedRigidbody(), &body);
}

TEST_F(PhysicsTest, StaticColliderMovedByGameCodeIsMetWhereItIs) {
    SceneObject& lift = StaticBox("lift", {0, -5, 0}, {4, 1, 4});
    Rigidbody& crate = DynamicBox("crate", {0, 0.5f, 0});
    // Without gravity, only a push from the lift can raise the crate.
    crate.useGravity = false;
    Run(5);
    // The lift's top is now at 0.5 while the crate's underside is at 0, so the crate has to be
    // pushed up to about y = 1.
    lift.GetTransform().SetPosition({0, 0, 0});  // shoved up into the crate
    Run(30);
    EXPECT_GT(crate.Position().y, 0.95f);
}

// Two identical worlds built and run the same way end in the same state, bit for bit.
TEST(PhysicsDeterminismTest, SameSceneSameResult) {
    auto run = []() {
        Engine engine;
        SceneObject& floor = engine.CreateObject("floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().size = {20, 1, 20};
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 12; ++i) {
            SceneObject& box = engine.CreateObject("box");
            // The boxes start 1.1 apart, from y = 1.0 up to 13.1, shifted sideways and turned, so
            // they collide with each other as they fall.
            box.GetTransform().SetPosition({0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0});
            box.GetTransform().SetEulerAngles({0, 17.0f * static_cast<float>(i), 0});
            box.AddComponent<BoxCollider>();
            bodies.push_back(&box.AddComponent<Rigidbody>());
        }
        AdvanceFrames(engine, 200, 0.02f);
        std::vector<float> state;
        for (Rigidbody* body : bodies) {
            const Vec3 p = body->Position();
            const Quat q = body->Rotation();
            // Seven floats for each of 12 bodies, compared without tolerance.
            state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return state;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace varn::test
