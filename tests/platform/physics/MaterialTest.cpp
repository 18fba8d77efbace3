#include <cmath>

#include "PhysicsFixture.h"
#include "platform/engine/Log.h"
#include "platform/physics/ContactMaterial.h"

namespace varn::test {
namespace {

class MaterialTest : public PhysicsTest {
protected:
    // Each case on its own strip of floor, `lane` along z, so that the cases never meet.
    float Slide(float boxFriction, float floorFriction, float lane) {
        SceneObject& floor = StaticBox("floor", {0, -0.5f, lane}, {200, 1, 6});
        floor.GetComponent<BoxCollider>()->SetFriction(floorFriction);
        Rigidbody& box = DynamicBox("box", {0, 0.5f, lane});
        box.Object().GetComponent<BoxCollider>()->SetFriction(boxFriction);
        Run(5);
        box.AddForce({8, 0, 0}, ForceMode::VelocityChange);
        Run(100);
        return box.GetTransform().Position().x;
    }
    // Height of the first bounce of a ball dropped from 3 above the floor.
    float BounceHeight(float ballBounce, float floorBounce, float lane) {
        SceneObject& floor = StaticBox("floor", {0, -0.5f, lane}, {6, 1, 6});
        floor.GetComponent<BoxCollider>()->SetBounciness(floorBounce);
        Rigidbody& ball = DynamicSphere("ball", {0, 3.5f, lane});
        ball.Object().GetComponent<SphereCollider>()->SetBounciness(ballBounce);
        float best = 0.0f;
        bool landed = false;
        for (int i = 0; i < 150; ++i) {
            Run(1);
            const float y = ball.GetTransform().Position().y;
            if (y < 0.6f) landed = true;
            if (landed) best = std::max(best, y - 0.5f);
        }
        return best;
    }
};

TEST_F(MaterialTest, FrictionOfBothCollidersDecidesTheSlide) {
    struct Case {
        float box, floor;
        float minDistance, maxDistance;
    };
    // Free of friction on one side the box keeps its 8 per second for the 2 s; at the defaults
    // (0.25 as a pair) it stops after about 13; two rough sides stop it within a few units.
    const Case cases[] = {{0.0f, 0.5f, 15.5f, 16.5f}, {0.5f, 0.5f, 11.0f, 15.0f}, {2.0f, 2.0f, 0.1f, 3.0f}};
    float lane = 0.0f;
    for (const Case& c : cases) {
        const float distance = Slide(c.box, c.floor, lane += 10.0f);
        EXPECT_GT(distance, c.minDistance) << "box " << c.box << " floor " << c.floor;
        EXPECT_LT(distance, c.maxDistance) << "box " << c.box << " floor " << c.floor;
    }
}

TEST_F(MaterialTest, BouncinessOfEitherColliderThrowsTheBallBack) {
    EXPECT_LT(BounceHeight(0.0f, 0.0f, 0.0f), 0.1f);
    // The livelier side wins: a bouncy ball off a dead floor comes back most of the way.
    EXPECT_GT(BounceHeight(0.9f, 0.0f, 10.0f), 1.8f);
    EXPECT_GT(BounceHeight(0.0f, 0.9f, 20.0f), 1.8f);
}

TEST_F(MaterialTest, CombinationRules) {
    EXPECT_FLOAT_EQ(ContactMaterial::CombinedFriction(0.5f, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(ContactMaterial::CombinedFriction(0.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(ContactMaterial::CombinedFriction(5.0f, 5.0f), 10.0f);
    EXPECT_FLOAT_EQ(ContactMaterial::CombinedBounciness(0.2f, 0.7f), 0.7f);
}

TEST_F(MaterialTest, BadSurfaceValuesAreRefusedAndNamed) {
    SceneObject& floor = Floor();
    auto& box = *floor.GetComponent<BoxCollider>();
    box.SetFriction(-1.0f);
    EXPECT_TRUE(Log::Contains("Collider on 'floor': friction must be"));
    EXPECT_FLOAT_EQ(box.friction, Collider::kDefaultFriction);
    box.SetBounciness(1.5f);
    EXPECT_TRUE(Log::Contains("Collider on 'floor': bounciness must lie in 0..1"));
    EXPECT_FLOAT_EQ(box.bounciness, 0.0f);
}

}  // namespace
}  // namespace varn::test
